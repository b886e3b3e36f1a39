#pragma once

#include "core/production/StageLines.h"

#include <QDialog>
#include <QHash>
#include <QList>
#include <QPointer>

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
class OrderSearchPanel;

// "取件": the couple collects their finished goods. Each line is ticked as
// collected (only when post-production finished it); the save closes the order
// (qjend) once every line is collected. Leaving, the window offers to take what
// is still owed as a pickup supplementary payment.
//
// Ticks stay in the window until "保 存" writes them in one transaction; leaving
// or loading another order with unsaved ticks asks first. No transaction stays
// open while the window waits.
class TFormqujian2 : public QDialog {
    Q_OBJECT
public:
    enum Column { NameCol, QuantityCol, DateCol, FinishedCol, CollectedCol };

    explicit TFormqujian2(QWidget* parent = nullptr);
    ~TFormqujian2() override;

    // The calendar, the schedule and the customer query open the window for a card,
    // modeless, as with "确定"; an open window is reused.
    static TFormqujian2* openForCard(QWidget* parent, const QString& card);
    static TFormqujian2* instance();

    QLineEdit* cardField() const { return card_; }
    qint64 kehuid() const { return kehuid_; }
    bool changed() const { return changed_; }
    QTableWidget* packageGrid() const { return grids_[0]; }
    QTableWidget* addedGrid() const { return grids_[1]; }
    QComboBox* pickupClerk() const { return clerk_; }
    QLineEdit* arrearsField() const { return qiankuan_; }
    const QList<production::StageLine>& lines() const { return lines_; }

public Q_SLOTS:
    void findByCard();        // "确定" and Enter in the card field
    void save();              // "保 存"
    void toggleStatus();      // "备注"
    void saveRemark();        // "保存备注"
    void printUncollected();  // "打印未取走的件"
    void toggleSearch();      // "查找"
    void reject() override;   // "退 出"

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* buildCardRow();
    QWidget* buildSummary();
    QWidget* buildGrids();
    QWidget* buildStatusPanel();
    QWidget* buildBar();
    void loadOrder(qint64 kehuid);
    void readOrderFields();
    void clearOrder();
    void showOrderParts(bool shown);
    void fillGrids();
    void showLine(int index);
    int lineIndex(const QTableWidget* grid, int row) const;
    void cellClicked(QTableWidget* grid, int row, int column);
    void setChanged(bool changed);
    bool mayDiscard();
    bool takeArrears();

    qint64 kehuid_ = 0;
    bool changed_ = false;
    bool savedOnce_ = false;  // 保 存 stays off after a save until a tick changes
    QList<production::StageLine> lines_;

    QLineEdit* card_ = nullptr;
    QPushButton* standAloneExit_ = nullptr;
    OrderSearchPanel* search_ = nullptr;
    OrderFieldsPanel* summary_ = nullptr;
    QWidget* gridsBox_ = nullptr;
    QWidget* bar_ = nullptr;
    QLineEdit* qiankuan_ = nullptr;
    QComboBox* clerk_ = nullptr;
    QPushButton* save_ = nullptr;
    QTableWidget* grids_[2] = {};
    QLabel* addedCaption_ = nullptr;
    QStackedWidget* addedPages_ = nullptr;
    QCheckBox* marks_[4] = {};
    QLabel* branch_ = nullptr;
    QPlainTextEdit* remark_ = nullptr;

    static QPointer<TFormqujian2> instance_;
};

}  // namespace studio::ui
