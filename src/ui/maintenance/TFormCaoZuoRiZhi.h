#pragma once

#include "core/audit/AuditTrail.h"
#include "ui/models/RowModel.h"

#include <QDialog>

class QComboBox;
class QDateEdit;
class QCheckBox;
class QLabel;
class QLineEdit;

namespace studio::ui {

class ListView;

// "操作日志": who changed which money or order and when. Filters by period,
// operator, action, card and order; lists the rows in time order with the money
// totals per operator and action beneath; exports, prints and runs the tamper
// check. Opened on one order it shows that order's whole history.
class TFormCaoZuoRiZhi : public QDialog {
    Q_OBJECT
public:
    explicit TFormCaoZuoRiZhi(QWidget* parent = nullptr);

    // The window showing one order's history (every date).
    void showOrder(qint64 kehuid);
    void setFilter(const audit::Filter& filter);
    audit::Filter filter() const;

    ListView* rowList() const { return rowList_; }
    ListView* totalList() const { return totalList_; }
    const QList<audit::Row>& rows() const { return rowsShown_; }
    // Writes the rows shown to a spreadsheet file; shows what went wrong.
    bool exportTo(const QString& path);

public Q_SLOTS:
    void query();          // "查询"
    void checkChain();     // "校验"
    void exportToExcel();  // "倒出到Excel"
    void print();          // "打印"

private:
    void fillChoices();

    QDateEdit* from_ = nullptr;
    QDateEdit* to_ = nullptr;
    QCheckBox* everyDate_ = nullptr;
    QComboBox* operator_ = nullptr;
    QComboBox* action_ = nullptr;
    QLineEdit* card_ = nullptr;
    QLineEdit* order_ = nullptr;
    QLabel* summary_ = nullptr;
    QList<audit::Row> rowsShown_;
    QList<audit::Total> totalsShown_;
    models::RowModel<audit::Row>* rowModel_ = nullptr;
    models::RowModel<audit::Total>* totalModel_ = nullptr;
    ListView* rowList_ = nullptr;
    ListView* totalList_ = nullptr;
};

}  // namespace studio::ui
