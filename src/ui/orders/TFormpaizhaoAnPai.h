#pragma once

#include "core/orders/Schedule.h"
#include "ui/models/OrderColumns.h"

#include <QDialog>

class QAction;
class QLabel;

namespace studio::ui {

class ListView;

// "今拍": the orders due today or tomorrow for shooting, selection or pickup,
// with the way into each stage window from the list's menu.
class TFormpaizhaoAnPai : public QDialog {
    Q_OBJECT
public:
    explicit TFormpaizhaoAnPai(QWidget* parent = nullptr);

    // The one day list, shown beside its opener (made when there is none).
    static TFormpaizhaoAnPai* showList(QWidget* parent);
    // From the hub: the open day list is brought up, else a new one runs modally.
    static void runModal(QWidget* parent);

    ListView* list() const { return list_; }
    QLabel* title() const { return title_; }
    // Fills the list with the orders due on today + dayOffset for a stage.
    void showDay(orders::DueStage stage, int dayOffset);

public Q_SLOTS:
    void enterShooting();
    // A modal list closes the windows it opened first (each asks about its own
    // unsaved changes) and stays when one of them stays.
    void done(int result) override;

private:
    QString chosenCard() const;
    // Where the windows opened from here belong: beside the opener of a list shown
    // beside it, inside a modal list (else the list would block them).
    QWidget* host();
    // The stage window of the chosen row's card, when the right allows.
    template <typename StageWindow>
    void enterStage(const QString& right);

    models::OrderModel* rows_;
    ListView* list_;
    QLabel* title_;
};

}  // namespace studio::ui
