#pragma once

#include "core/production/StageLines.h"
#include "ui/models/RowModel.h"

#include <QDialog>
#include <QList>

namespace studio::ui {

class ListView;

// "后期未完成的商品查询": every goods line not yet finished of the orders that
// have chosen their photos and are not picked up, package goods and added goods in
// two lists, and their export to a spreadsheet file.
class TFormhouqichaxun : public QDialog {
    Q_OBJECT
public:
    explicit TFormhouqichaxun(QWidget* parent = nullptr);

    // Opens the window maximised and modeless, deleted when closed; with query the
    // lists are filled at once (the daily reminders). The caller checks the right
    // houqichaxun first.
    static TFormhouqichaxun* open(QWidget* parent, bool query);

    ListView* packageList() const { return lists_[0]; }
    ListView* addedList() const { return lists_[1]; }
    const QList<production::UnfinishedItem>& items() const { return items_; }

    // Writes the lists to a spreadsheet file; shows what went wrong.
    bool exportTo(const QString& path);

public Q_SLOTS:
    void query();          // "查询"
    void exportToExcel();  // "倒出到Excel"

private:
    QList<production::UnfinishedItem> items_;
    models::RowModel<production::UnfinishedItem>* rows_[2] = {};
    ListView* lists_[2] = {};
};

}  // namespace studio::ui
