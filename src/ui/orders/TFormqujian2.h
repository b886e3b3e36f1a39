#pragma once

#include "core/production/StageLines.h"

#include "ui/orders/StageLineGrids.h"
#include "ui/orders/StageWindow.h"

#include <QList>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QStackedWidget;
class QTableWidget;

namespace studio::ui {

class OrderFieldsPanel;

// "取件": the couple collects their finished goods. Each line is ticked as
// collected (only when post-production finished it); the save closes the order
// (qjend) once every line is collected. Leaving, the window offers to take what
// is still owed as a pickup supplementary payment.
//
// Ticks stay in the window until "保 存" writes them in one transaction; leaving
// or loading another order with unsaved ticks asks first. No transaction stays
// open while the window waits.
class TFormqujian2 : public StageWindow {
    Q_OBJECT
public:
    enum Column { NameCol, QuantityCol, DateCol, FinishedCol, CollectedCol };

    explicit TFormqujian2(QWidget* parent = nullptr);
    ~TFormqujian2() override;

    // The calendar, the schedule and the customer query open the window for a card,
    // modeless, as with "确定"; an open window is reused.
    static TFormqujian2* openForCard(QWidget* parent, const QString& card) {
        return StageWindow::openForCard<TFormqujian2>(parent, card);
    }
    static TFormqujian2* instance() { return StageWindow::instance<TFormqujian2>(); }

    bool changed() const { return changed_; }
    QTableWidget* packageGrid() const { return grids_->packageGrid(); }
    QTableWidget* addedGrid() const { return grids_->addedGrid(); }
    QComboBox* pickupClerk() const { return clerk_; }
    QLineEdit* arrearsField() const { return qiankuan_; }
    const QList<production::StageLine>& lines() const { return lines_; }

public Q_SLOTS:
    void save();              // "保 存"
    void toggleStatus();      // "备注"
    void saveRemark();        // "保存备注"
    void printUncollected();  // "打印未取走的件"
    void reject() override;   // "退 出"

protected:
    void showOrder() override;
    void clearOrder() override;
    bool hasUnsavedChanges() const override { return changed_; }
    void readOrderFields() override;

private:
    QWidget* buildStatusPanel();
    QWidget* buildBar();
    void lineClicked(int index, int column);
    void setChanged(bool changed);
    bool takeArrears();
    bool rated() const;  // the order has its satisfaction rating

    bool changed_ = false;
    bool savedOnce_ = false;  // 保 存 stays off after a save until a tick changes
    bool closed_ = false;     // the order's pickup is finished (qjend)
    QList<production::StageLine> lines_;
    QList<production::StageLine> read_;  // as read, for the save to compare

    OrderFieldsPanel* summary_ = nullptr;
    StageLineGrids* grids_ = nullptr;
    QWidget* bar_ = nullptr;
    QLineEdit* qiankuan_ = nullptr;
    QComboBox* clerk_ = nullptr;
    QPushButton* save_ = nullptr;
    QCheckBox* marks_[4] = {};
    QLabel* branch_ = nullptr;
    QPlainTextEdit* remark_ = nullptr;
};

}  // namespace studio::ui
