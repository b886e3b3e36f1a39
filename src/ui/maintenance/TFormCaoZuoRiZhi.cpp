/*
 * Shows the audit trail. A filter row offers a date range or all dates, operator, action, card
 * number and order number; below it are a list of matching rows, a summary line and a list of
 * totals per operator and action. query builds an audit::Filter from the widgets, fetches the rows
 * and totals and keeps both, so export and print work on what is shown rather than querying again.
 * setFilter does the reverse of filter and is used by showOrder, which narrows the view to one
 * order, and by checkChain, which on a broken chain clears every filter and selects the broken
 * row. fillChoices fills the operator and action lists from the trail during construction.
 */
#include "ui/maintenance/TFormCaoZuoRiZhi.h"

#include "core/audit/AuditExport.h"
#include "core/common/Dates.h"
#include "core/reports/ReportCompany.h"
#include "core/store/Connections.h"
#include "core/store/DbError.h"
#include "ui/shell/Messages.h"
#include "ui/widgets/FormParts.h"
#include "ui/widgets/ListView.h"
#include "ui/widgets/NamedButton.h"
#include "ui/widgets/ReportPreview.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace studio::ui {
namespace {

using audit::Row;
using audit::Total;

// Rows written with no operator logged in (the demo studio, the generator) are
// the program's own.
QString operatorText(const QString& czybh, const QString& name) {
    // Both empty gives （程序）. A code with no name shows the code alone, for example 001. Otherwise
    // the code, a space and the name are shown.
    if (czybh.isEmpty() && name.isEmpty()) return QStringLiteral("（程序）");
    return name.isEmpty() ? czybh : czybh + u' ' + name;
}

// Column order matters: the window stretches column 8 (改动后) and sizes column 7 (改动前) by index, so
// inserting a column here shifts both. An order number of 0 shows as an empty cell.
QList<models::Column<Row>> rowColumns() {
    using C = models::Columns<Row>;
    return {C::number(QStringLiteral("记录号"), &Row::id),
            C::text(QStringLiteral("时间"), &Row::time),
            C::text(QStringLiteral("操作员"),
                    [](const Row& r) { return operatorText(r.czybh, r.operatorName); }),
            C::text(QStringLiteral("操作"), &Row::action),
            C::text(QStringLiteral("定单编号"),
                    [](const Row& r) { return r.kehuid ? QString::number(r.kehuid) : QString(); }),
            C::text(QStringLiteral("会员卡号"), &Row::card),
            C::money(QStringLiteral("金额"), &Row::amount),
            C::text(QStringLiteral("改动前"), &Row::before),
            C::text(QStringLiteral("改动后"), &Row::after)};
}

// One row per operator and action. The summary line above adds up their amounts.
QList<models::Column<Total>> totalColumns() {
    using C = models::Columns<Total>;
    return {C::text(QStringLiteral("操作员"),
                    [](const Total& t) { return operatorText(t.czybh, t.operatorName); }),
            C::text(QStringLiteral("操作"), &Total::action),
            C::number(QStringLiteral("笔数"), &Total::count),
            C::money(QStringLiteral("金额合计"), &Total::amount)};
}

// Uses a fixed yyyy-MM-dd display with a calendar popup.
QDateEdit* dateBox(QWidget* parent, const char* name, const QDate& date) {
    auto* box = new QDateEdit(date, parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    box->setCalendarPopup(true);
    return box;
}

}  // namespace

TFormCaoZuoRiZhi::TFormCaoZuoRiZhi(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("TFormCaoZuoRiZhi"));
    setWindowTitle(QStringLiteral("操作日志"));
    auto* layout = new QVBoxLayout(this);

    auto* filters = new QHBoxLayout;
    const QDate today = dates::today();
    // The range starts on the first of the current month: on the 17th, addDays(1 - 17) moves back
    // 16 days to the 1st.
    from_ = dateBox(this, "fromDate", today.addDays(1 - today.day()));
    to_ = dateBox(this, "toDate", today);
    everyDate_ = new QCheckBox(QStringLiteral("全部日期"), this);
    everyDate_->setObjectName(QStringLiteral("everyDate"));
    // Ticking 全部日期 only greys the date boxes; their dates are kept for when it is unticked, and
    // filter() sends no dates while it is ticked.
    connect(everyDate_, &QCheckBox::toggled, this, [this](bool every) {
        from_->setEnabled(!every);
        to_->setEnabled(!every);
    });
    operator_ = new QComboBox(this);
    operator_->setObjectName(QStringLiteral("operatorChoice"));
    action_ = new QComboBox(this);
    action_->setObjectName(QStringLiteral("actionChoice"));
    card_ = new QLineEdit(this);
    card_->setObjectName(QStringLiteral("member"));
    card_->setMaxLength(50);
    card_->setMaximumWidth(110);
    order_ = new QLineEdit(this);
    order_->setObjectName(QStringLiteral("kehuid"));
    order_->setMaxLength(12);
    order_->setMaximumWidth(80);
    // Enter in either text box runs the query, just as the 查询 button does.
    for (QLineEdit* box : {card_, order_})
        connect(box, &QLineEdit::returnPressed, this, &TFormCaoZuoRiZhi::query);
    filters->addWidget(new QLabel(QStringLiteral("从"), this));
    filters->addWidget(from_);
    filters->addWidget(new QLabel(QStringLiteral("到"), this));
    filters->addWidget(to_);
    filters->addWidget(everyDate_);
    filters->addWidget(new QLabel(QStringLiteral("操作员"), this));
    filters->addWidget(operator_);
    filters->addWidget(new QLabel(QStringLiteral("操作"), this));
    filters->addWidget(action_);
    filters->addWidget(new QLabel(QStringLiteral("卡号"), this));
    filters->addWidget(card_);
    filters->addWidget(new QLabel(QStringLiteral("定单编号"), this));
    filters->addWidget(order_);
    auto* queryButton = namedButton(this, QStringLiteral("查询"), "queryButton");
    connect(queryButton, &QPushButton::clicked, this, &TFormCaoZuoRiZhi::query);
    filters->addWidget(queryButton);
    filters->addStretch();
    layout->addLayout(filters);

    rowModel_ = new models::RowModel<Row>(rowColumns(), this);
    rowList_ = new ListView(rowModel_, QStringLiteral("rowList"), this);
    // Column 8, the last one, takes the spare width.
    rowList_->horizontalHeader()->setSectionResizeMode(8, QHeaderView::Stretch);
    layout->addWidget(rowList_, 3);
    summary_ = new QLabel(this);
    summary_->setObjectName(QStringLiteral("summary"));
    layout->addWidget(summary_);
    totalModel_ = new models::RowModel<Total>(totalColumns(), this);
    totalList_ = new ListView(totalModel_, QStringLiteral("totalList"), this);
    layout->addWidget(totalList_, 1);

    addHint(layout, this,
            QStringLiteral("每一笔收款、退款、改款和定单的改动都记在这里，程序不会修改或删除它们。"
                           "“校验”检查记录是否在程序以外被改过或删过。"));
    addCommandRow(layout, this,
                  {{{QStringLiteral("校验"), "checkButton", [this] { checkChain(); }},
                    {QStringLiteral("倒出到Excel"), "exportButton", [this] { exportToExcel(); }},
                    {QStringLiteral("打印"), "printButton", [this] { print(); }}},
                   QStringLiteral("关闭"),
                   CommandRowSpec::Close::Reject});
    // Runs once every widget exists. Each list starts with 全部, whose empty data filter() passes on
    // as an empty code or action.
    fillChoices();
    fitToScreen(this, QSize(1000, 700));
}

void TFormCaoZuoRiZhi::fillChoices() {
    // Clears both lists first, so it can run again without duplicates. A DbError leaves whatever
    // was added before it, at least the 全部 entries.
    operator_->clear();
    action_->clear();
    operator_->addItem(QStringLiteral("全部"), QString());
    action_->addItem(QStringLiteral("全部"), QString());
    try {
        const QSqlDatabase db = store::mainDb();
        for (const audit::OperatorName& o : audit::operators(db))
            operator_->addItem(operatorText(o.czybh, o.name), o.czybh);
        for (const QString& a : audit::actions(db)) action_->addItem(a, a);
    } catch (const DbError& e) {
        warn(this, e.userMessage());
    }
}

// An order box that is empty or not a number gives 0 from toLongLong, the same as no order.
audit::Filter TFormCaoZuoRiZhi::filter() const {
    audit::Filter f;
    if (!everyDate_->isChecked()) {
        f.from = dates::toText(from_->date());
        f.to = dates::toText(to_->date());
    }
    f.czybh = operator_->currentData().toString();
    f.action = action_->currentData().toString();
    f.card = card_->text().trimmed();
    f.kehuid = order_->text().trimmed().toLongLong();
    return f;
}

// Both dates empty ticks 全部日期. A code or action not in the lists (findData gives -1) falls back to
// index 0, 全部. Order 0 empties the box. A default Filter therefore clears every choice but keeps
// the dates in the boxes.
void TFormCaoZuoRiZhi::setFilter(const audit::Filter& f) {
    everyDate_->setChecked(f.from.isEmpty() && f.to.isEmpty());
    if (!f.from.isEmpty()) from_->setDate(dates::fromText(f.from));
    if (!f.to.isEmpty()) to_->setDate(dates::fromText(f.to));
    operator_->setCurrentIndex(std::max(0, operator_->findData(f.czybh)));
    action_->setCurrentIndex(std::max(0, action_->findData(f.action)));
    card_->setText(f.card);
    order_->setText(f.kehuid ? QString::number(f.kehuid) : QString());
}

// Starts from a default filter, so only the order is set. The window is then renamed after the
// order, and export and print carry that title.
void TFormCaoZuoRiZhi::showOrder(qint64 kehuid) {
    audit::Filter f;
    f.kehuid = kehuid;
    setFilter(f);
    setWindowTitle(QStringLiteral("操作日志 - 定单 %1 的操作记录").arg(kehuid));
    query();
}

// Both reads finish before any model is touched, so a DbError leaves the previous rows, totals and
// summary on screen.
void TFormCaoZuoRiZhi::query() {
    const audit::Filter f = filter();
    try {
        const QSqlDatabase db = store::mainDb();
        rowsShown_ = audit::rows(db, f);
        totalsShown_ = audit::totals(db, f);
    } catch (const DbError& e) {
        warn(this, e.userMessage());
        return;
    }
    rowModel_->setRows(rowsShown_);
    totalModel_->setRows(totalsShown_);
    // Before and after share the room left, however long the changes of one row.
    rowList_->horizontalHeader()->resizeSection(7, 240);
    // The newest rows are the ones asked about most.
    rowList_->scrollToBottom();
    // The sum is taken from the per-operator totals, not from the rows; totals of 12.50 and 7.50
    // give 20.00.
    Money sum;
    for (const Total& t : std::as_const(totalsShown_)) sum += t.amount;
    summary_->setText(QStringLiteral("共 %1 条记录，金额合计 %2。按操作员和操作合计：")
                          .arg(rowsShown_.size())
                          .arg(sum.toString()));
}

// An intact chain is only reported. A broken one warns, resets every filter to all dates and all
// choices, runs the query again and selects the row whose id is brokenId.
void TFormCaoZuoRiZhi::checkChain() {
    audit::ChainCheck check;
    try {
        check = audit::verifyChain(store::mainDb());
    } catch (const DbError& e) {
        warn(this, e.userMessage());
        return;
    }
    if (check.intact) {
        info(this, check.message(), QStringLiteral("操作日志校验"));
        return;
    }
    warn(this, check.message(), QStringLiteral("操作日志校验"));
    audit::Filter around;
    setFilter(around);
    query();
    // A linear search over the shown rows; if brokenId is not among them, nothing is selected.
    for (int row = 0; row < rowModel_->rowCount(); ++row) {
        if (rowModel_->rowAt(row).id == check.brokenId) {
            rowList_->selectRow(row);
            rowList_->scrollTo(rowModel_->index(row, 0));
            break;
        }
    }
}

// Offers 操作日志.xlsx in the home folder as the default. Cancelling gives an empty path, and nothing
// is written.
void TFormCaoZuoRiZhi::exportToExcel() {
    const QString path = QFileDialog::getSaveFileName(
        this, QStringLiteral("倒出到Excel"), QDir::home().filePath(QStringLiteral("操作日志.xlsx")),
        QStringLiteral("Excel 文件 (*.xlsx)"));
    if (path.isEmpty()) return;
    if (exportTo(path)) info(this, QStringLiteral("已经倒出到：\n%1").arg(path));
}

// Writes the rows from the last query, titled with the window title. A failed write is warned
// about here, so the caller only has to report success.
bool TFormCaoZuoRiZhi::exportTo(const QString& path) {
    const Status written = reports::writeXlsx(path, audit::rowsTable(rowsShown_, windowTitle()));
    if (!written) {
        warn(this, written.message(), QStringLiteral("程序提示"));
        return false;
    }
    return true;
}

// Prints the rows and totals already shown. The period reads 全部日期 when the filter has no from
// date, otherwise "from 至 to". A DbError while reading the company values stops before the
// preview.
void TFormCaoZuoRiZhi::print() {
    const audit::Filter f = filter();
    const QString period = f.from.isEmpty() ? QStringLiteral("全部日期")
                                            : QStringLiteral("%1 至 %2").arg(f.from, f.to);
    reports::ReportData report = audit::rowsReport(rowsShown_, totalsShown_, windowTitle(), period);
    try {
        report.merge(reports::companyValues(store::settingsDb()));
    } catch (const DbError& e) {
        warn(this, e.userMessage());
        return;
    }
    previewReport(this, windowTitle(), QStringLiteral("通用列表"), report);
}

}  // namespace studio::ui
