/*
 * Limits line edits to a set of characters through regular-expression validators, and chains
 * widgets so that Enter moves the focus to the next one.
 */
#include "ui/widgets/KeyFilter.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <QRegularExpressionValidator>

namespace studio::ui {
namespace {

// The validator matches the whole text, and every pattern accepts the empty text. For
// IdentityCard, "12345X" is accepted but "12X3" is not, because X may only come last.
QString pattern(KeySet keys) {
    switch (keys) {
        case KeySet::Digits:
            return QStringLiteral("[0-9]*");
        case KeySet::DigitsAndPoint:
            return QStringLiteral("[0-9.]*");
        case KeySet::SignedAmount:
            return QStringLiteral("[0-9.-]*");
        case KeySet::Date:
            return QStringLiteral("[0-9-]*");
        case KeySet::IdentityCard:
            return QStringLiteral("[0-9]*[Xx]?");
    }
    return QString();
}

class EnterMovesFocus : public QObject {
public:
    EnterMovesFocus(QWidget* next, QObject* parent) : QObject(parent), next_(next) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            // next_ is a QPointer: if the next widget is deleted or disabled, Enter goes on to the
            // watched widget as usual.
            if ((key == Qt::Key_Return || key == Qt::Key_Enter) && next_ && next_->isEnabled()) {
                next_->setFocus(Qt::TabFocusReason);
                // Consuming the key stops the watched widget from acting on Enter as well.
                return true;
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QPointer<QWidget> next_;
};

}  // namespace

void restrictKeys(QLineEdit* edit, KeySet keys) {
    edit->setValidator(new QRegularExpressionValidator(QRegularExpression(pattern(keys)), edit));
}

// Each filter is owned by the widget it watches. The last widget gets none, and a list of fewer
// than two widgets installs nothing.
void chainEnter(const QList<QWidget*>& widgets) {
    for (int i = 0; i + 1 < widgets.size(); ++i)
        widgets[i]->installEventFilter(new EnterMovesFocus(widgets[i + 1], widgets[i]));
}

}  // namespace studio::ui
