/*
 * Stores one process-wide opener and builds buttons that call it with the order number read at
 * click time.
 */
#include "ui/widgets/OrderHistoryButton.h"

#include "ui/widgets/NamedButton.h"

#include <QPushButton>

namespace studio::ui {
namespace {

OrderHistoryOpener& registered() {
    static OrderHistoryOpener opener;
    return opener;
}

}  // namespace

void setOrderHistoryOpener(OrderHistoryOpener opener) {
    registered() = std::move(opener);
}

QPushButton* orderHistoryButton(QWidget* parent, std::function<qint64()> kehuid) {
    QPushButton* button = namedButton(parent, QStringLiteral("操作记录"), "orderHistoryButton");
    // The enabled state is read once, when the button is made.
    button->setEnabled(bool(registered()));
    QObject::connect(button, &QPushButton::clicked, parent, [parent, kehuid = std::move(kehuid)] {
        const qint64 k = kehuid();
        // Both the order number and the opener are checked again at each click; an order number of
        // 0 opens nothing.
        if (k != 0 && registered()) registered()(parent, k);
    });
    return button;
}

}  // namespace studio::ui
