#pragma once

#include "core/production/StageLines.h"

#include <QDialog>
#include <QHash>
#include <QList>
#include <QPointer>

class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace studio::ui {

class OrderFieldsPanel;
class OrderSearchPanel;

// "后期": the workshop ticks each goods line of an order as finished, with the
// date and the person who made it.
//
// The ticks are kept in the window until "保 存" writes them in one transaction;
// leaving the window or loading another order with unsaved ticks asks first and
// otherwise discards them. No transaction stays open while the window waits.
class TFormhouqi : public QDialog {
    Q_OBJECT
public:
    enum Column { NameCol, QuantityCol, FinishedCol, DateCol, PersonCol };

    explicit TFormhouqi(QWidget* parent = nullptr);
    ~TFormhouqi() override;

    // The customer query and the schedule open the window for a card, modeless,
    // as with "确定"; an open window is reused.
    static TFormhouqi* openForCard(QWidget* parent, const QString& card);
    static TFormhouqi* instance();

    QLineEdit* cardField() const { return card_; }
    qint64 kehuid() const { return kehuid_; }
    bool changed() const { return changed_; }
    QTableWidget* packageGrid() const { return grids_[0]; }
    QTableWidget* addedGrid() const { return grids_[1]; }
    const QList<production::StageLine>& lines() const { return lines_; }

public Q_SLOTS:
    void findByCard();      // "确定" and Enter in the card field
    void save();            // "保 存"
    void openUnfinished();  // "未完成件查询"
    void toggleSearch();    // "查找"
    void reject() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* buildCardRow();
    QWidget* buildSummary();
    QWidget* buildGrids();
    QWidget* buildBar();
    void loadOrder(qint64 kehuid);
    void clearOrder();
    void showOrderParts(bool shown);
    void fillGrids();
    void showLine(int index);
    int lineIndex(const QTableWidget* grid, int row) const;
    void cellClicked(QTableWidget* grid, int row, int column);
    void personChosen(QTableWidget* grid, int row, const QString& name);
    void setChanged(bool changed);
    bool mayDiscard();

    qint64 kehuid_ = 0;
    bool changed_ = false;
    QList<production::StageLine> lines_;
    QStringList staff_;

    QLineEdit* card_ = nullptr;
    QPushButton* standAloneExit_ = nullptr;
    OrderSearchPanel* search_ = nullptr;
    OrderFieldsPanel* summary_ = nullptr;
    QWidget* gridsBox_ = nullptr;
    QWidget* bar_ = nullptr;
    QLineEdit* qiankuan_ = nullptr;
    QPushButton* save_ = nullptr;
    QTableWidget* grids_[2] = {};

    static QPointer<TFormhouqi> instance_;
};

}  // namespace studio::ui
