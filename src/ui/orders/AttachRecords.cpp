/*
 * Registers the order-record windows with the main window's navigator: the daily reminder (modal
 * or left open), the three day lists, the statistics run, the plain modal editors and the empty
 * review. Most openers ignore the parent they are handed and work on the main window captured by
 * reference, so the main window must outlive these openers.
 */
#include "ui/shell/WindowCatalog.h"

#include "core/common/Dates.h"
#include "ui/orders/TFormChaKan.h"
#include "ui/orders/TFormDatetimeEdit.h"
#include "ui/orders/TFormEditDingDan.h"
#include "ui/orders/TFormEditLiuCheng.h"
#include "ui/orders/TFormTDtongji.h"
#include "ui/orders/TFormTanChu.h"
#include "ui/orders/TFormpaizhaoAnPai.h"
#include "ui/orders/TFormshenhe.h"
#include "ui/shell/Navigator.h"
#include "ui/shell/Tfmmain.h"

namespace studio::ui {
namespace {

// Builds an opener that runs the window modally on the parent it is given; the window is destroyed
// when exec returns.
template <typename Window>
Navigator::Opener modal() {
    return [](QWidget* parent) {
        Window window(parent);
        window.exec();
    };
}

}  // namespace

void attachOrderRecordWindows(Tfmmain& main) {
    Navigator& n = *main.navigator();
    TFormTanChu::declareKeys(n);
    // The daily reminder, after every login and from the hubs: closing it brings
    // the hubs, then whatever window one of its buttons asked for.
    n.attach(QStringLiteral("TFormTanChu"), [&main](QWidget*) {
        TFormTanChu reminder(main.navigator(), dates::today(), &main);
        reminder.exec();
        // The order matters: the hubs appear only after the reminder has closed, and then the
        // window a reminder button asked for opens above them.
        main.revealHubs();
        reminder.openFollowUp(&main);
    });
    // The same left open beside the main window (the screenshot of a login).
    n.attach(QStringLiteral("TFormTanChu.beside"), [&main](QWidget*) {
        auto* reminder = new TFormTanChu(main.navigator(), dates::today(), &main);
        // The reminder frees itself on close, so the hubs are revealed from its finished signal
        // rather than after an exec.
        reminder->setAttribute(Qt::WA_DeleteOnClose);
        QObject::connect(reminder, &QDialog::finished, &main, [&main] { main.revealHubs(); });
        reminder->show();
    });
    const struct {
        const char* key;
        orders::DueStage stage;
    } dayLists[] = {{"TFormpaizhaoAnPai.shooting", orders::DueStage::Shooting},
                    {"TFormpaizhaoAnPai.selection", orders::DueStage::Selection},
                    {"TFormpaizhaoAnPai.pickup", orders::DueStage::Pickup}};
    // Each key opens the shared day list on its own stage; the lambda copies the stage because
    // dayLists ends with this function.
    for (const auto& d : dayLists)
        n.attach(QLatin1String(d.key), [&main, stage = d.stage](QWidget*) {
            TFormpaizhaoAnPai::showList(&main)->showDay(stage, 0);
        });
    n.attach(QStringLiteral("TFormTDtongji.run"), [&main](QWidget*) {
        auto* window = new TFormTDtongji(&main);
        window->setAttribute(Qt::WA_DeleteOnClose);
        window->show();
        window->count();
    });

    n.attach(QStringLiteral("TFormEditLiuCheng"), modal<TFormEditLiuCheng>());
    n.attach(QStringLiteral("TFormDatetimeEdit"), modal<TFormDatetimeEdit>());
    n.attach(QStringLiteral("TFormEditDingDan"), modal<TFormEditDingDan>());
    n.attach(QStringLiteral("TFormChaKan"), modal<TFormChaKan>());
    n.attach(QStringLiteral("TFormshenhe"), [&main](QWidget*) { TFormshenhe::showEmpty(&main); });
}

}  // namespace studio::ui
