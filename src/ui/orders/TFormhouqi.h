#pragma once

#include "core/production/StageLines.h"

#include "ui/orders/StageLineGrids.h"
#include "ui/orders/StageWindow.h"

#include <QList>
#include <QStringList>

class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace studio::ui {

class OrderFieldsPanel;

// "后期": the workshop ticks each goods line of an order as finished, with the
// date and the person who made it.
//
// The ticks are kept in the window until "保 存" writes them in one transaction;
// leaving the window or loading another order with unsaved ticks asks first and
// otherwise discards them. No transaction stays open while the window waits.
class TFormhouqi : public StageWindow {
    Q_OBJECT
public:
    enum Column { NameCol, QuantityCol, FinishedCol, DateCol, PersonCol };

    explicit TFormhouqi(QWidget* parent = nullptr);
    ~TFormhouqi() override;

    // The customer query and the schedule open the window for a card, modeless,
    // as with "确定"; an open window is reused.
    static TFormhouqi* openForCard(QWidget* parent, const QString& card) {
        return StageWindow::openForCard<TFormhouqi>(parent, card);
    }
    static TFormhouqi* instance() { return StageWindow::instance<TFormhouqi>(); }

    bool changed() const { return changed_; }
    QTableWidget* packageGrid() const { return grids_->packageGrid(); }
    QTableWidget* addedGrid() const { return grids_->addedGrid(); }
    const QList<production::StageLine>& lines() const { return lines_; }

public Q_SLOTS:
    void save();            // "保 存"
    void openUnfinished();  // "未完成件查询"

protected:
    void showOrder() override;
    void clearOrder() override;
    bool hasUnsavedChanges() const override { return changed_; }

private:
    QWidget* buildBar();
    void lineClicked(int index, int column);
    void personChosen(int index, const QString& name);
    void setChanged(bool changed);

    bool changed_ = false;
    QList<production::StageLine> lines_;
    QList<production::StageLine> read_;  // as read, for the save to compare
    QStringList staff_;

    OrderFieldsPanel* summary_ = nullptr;
    StageLineGrids* grids_ = nullptr;
    QWidget* bar_ = nullptr;
    QLineEdit* qiankuan_ = nullptr;
    QPushButton* save_ = nullptr;
};

}  // namespace studio::ui
