/*
 * Builds the three pages that the daily and the period finance reports share: a performance
 * summary, a detail page of income, expense and cost lists, and a month calendar. Each panel owns
 * RowModel instances and shows them through ListView widgets. showSummary and showDetail only push
 * figures that core already computed into those models and into read-only figure boxes.
 * DetailPanel keeps the last period and detail it was given, so its print buttons print what is on
 * screen. CalendarPanel keeps the last calendar it fetched and a ran_ flag, and its print runs the
 * query first when none has succeeded. Every print merges the company values from the settings
 * database into the report data before the preview opens.
 */
#include "ui/finance/FinancePanels.h"

#include "core/common/Dates.h"
#include "core/finance/FinancePrints.h"
#include "core/reports/ReportCompany.h"
#include "core/store/Connections.h"
#include "core/store/DbError.h"
#include "ui/shell/Guard.h"
#include "ui/shell/Messages.h"
#include "ui/widgets/ListView.h"
#include "ui/widgets/NamedButton.h"
#include "ui/widgets/ReportPreview.h"

#include <QApplication>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

namespace studio::ui {
namespace {

using finance::CalendarDay;
using finance::CostRow;
using finance::ExpenseRow;
using finance::IncomeRow;
using finance::PackageCount;
using finance::StaffTotal;

// A list under its caption.
QGroupBox* titled(const QString& caption, QWidget* content, QWidget* parent) {
    // The box is owned by parent. Adding content to the box's layout reparents content into the
    // box, so callers may create content under any parent.
    auto* box = new QGroupBox(caption, parent);
    auto* layout = new QVBoxLayout(box);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(content);
    return box;
}

// A caption and its figure box on one line of a grid.
QLineEdit* addFigure(QGridLayout* grid, int row, int column, const QString& caption,
                     const char* name, QWidget* parent) {
    // The label is the box's buddy, so its mnemonic moves focus to the box. Caption and box fill
    // columns column and column+1, which is why callers step the column by 2 (0, 2, 4) and stretch
    // column 6 to push the figures left.
    auto* label = new QLabel(caption, parent);
    QLineEdit* box = figureBox(parent, name);
    label->setBuddy(box);
    grid->addWidget(label, row, column);
    grid->addWidget(box, row, column + 1);
    return box;
}

// Draws a column's text in one colour.
class ColouredColumn : public QStyledItemDelegate {
public:
    // Used only when CalendarPanel is built with coloured set. It is created with grid_ as parent,
    // so it is deleted with the grid.
    ColouredColumn(const QColor& colour, QObject* parent)
        : QStyledItemDelegate(parent), colour_(colour) {}

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
        QStyledItemDelegate::initStyleOption(option, index);
        // Both roles are set so the colour also holds on a selected row, where HighlightedText
        // would otherwise replace it.
        option->palette.setColor(QPalette::Text, colour_);
        option->palette.setColor(QPalette::HighlightedText, colour_);
    }

private:
    QColor colour_;
};

// Takes the report by value and returns it with the company values merged in. The settings read
// can throw DbError, so callers put this call inside the same try as the data call, and either
// failure ends in one warning.
reports::ReportData withCompany(reports::ReportData report) {
    report.merge(reports::companyValues(store::settingsDb()));
    return report;
}

}  // namespace

// Starts at "0.00", so a panel shows zeros before its first showSummary or showDetail. The object
// name lets DetailPanel::showDetail find the box again through findChild.
QLineEdit* figureBox(QWidget* parent, const char* name) {
    auto* box = new QLineEdit(QStringLiteral("0.00"), parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setReadOnly(true);
    box->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    box->setMaximumWidth(120);
    return box;
}

// ---- summary

SummaryPanel::SummaryPanel(bool daily, QWidget* parent) : QWidget(parent) {
    using S = models::Columns<StaffTotal>;
    using P = models::Columns<PackageCount>;
    // Stays empty for the period report, so the captions read "门市一次业绩汇总" there and "当日门市一次业绩汇总" in
    // the daily report.
    const QString day = daily ? QStringLiteral("当日") : QString();
    // The first- and second-stage models hold the same StaffTotal rows and differ only in the
    // caption of the amount column.
    firstRows_ = new models::RowModel<StaffTotal>(
        {S::text(QStringLiteral("员工姓名"), &StaffTotal::ren),
         S::money(QStringLiteral("一次业绩"), &StaffTotal::amount)},
        this);
    secondRows_ = new models::RowModel<StaffTotal>(
        {S::text(QStringLiteral("员工姓名"), &StaffTotal::ren),
         S::money(QStringLiteral("二次业绩"), &StaffTotal::amount)},
        this);
    packageRows_ = new models::RowModel<PackageCount>(
        {P::text(QStringLiteral("套系名称"), &PackageCount::taoxiname),
         P::number(QStringLiteral("套系个数"), &PackageCount::count)},
        this);
    first_ = new ListView(firstRows_, QStringLiteral("firstList"), this);
    second_ = new ListView(secondRows_, QStringLiteral("secondList"), this);
    packages_ = new ListView(packageRows_, QStringLiteral("packageList"), this);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* lists = new QHBoxLayout;
    lists->addWidget(titled(day + QStringLiteral("门市一次业绩汇总"), first_, this));
    lists->addWidget(titled(day + QStringLiteral("门市二次业绩汇总"), second_, this));
    lists->addWidget(
        titled(daily ? QStringLiteral("当日预约套系汇总") : QStringLiteral("预约套系汇总"),
               packages_, this));
    // Stretch factor 1 gives the lists all spare height, while the totals grid keeps its natural
    // height.
    layout->addLayout(lists, 1);
    auto* totals = new QGridLayout;
    firstTotal_ = addFigure(totals, 0, 0, QStringLiteral("一次业绩汇总"), "firstTotal", this);
    secondTotal_ = addFigure(totals, 0, 2, QStringLiteral("二次业绩汇总"), "secondTotal", this);
    bothTotal_ = addFigure(totals, 0, 4, QStringLiteral("一次和二次汇总"), "bothTotal", this);
    totals->setColumnStretch(6, 1);
    layout->addLayout(totals);
}

// Each call replaces all rows of the three models. The combined total comes from s.total() rather
// than from adding the two boxes here.
void SummaryPanel::showSummary(const finance::PerformanceSummary& s) {
    firstRows_->setRows(s.first);
    secondRows_->setRows(s.second);
    packageRows_->setRows(s.packages);
    firstTotal_->setText(s.firstTotal.toString());
    secondTotal_->setText(s.secondTotal.toString());
    bothTotal_->setText(s.total().toString());
}

// ---- detail

DetailPanel::DetailPanel(const QString& profitCaption, QWidget* parent) : QWidget(parent) {
    using I = models::Columns<IncomeRow>;
    using E = models::Columns<ExpenseRow>;
    using C = models::Columns<CostRow>;
    incomeRows_ = new models::RowModel<IncomeRow>(
        {I::text(QStringLiteral("客户编号"), &IncomeRow::kehuid),
         I::text(QStringLiteral("男宾姓名"), &IncomeRow::kehuname),
         I::text(QStringLiteral("女宾姓名"), &IncomeRow::kehuname1),
         I::text(QStringLiteral("收款项目"), &IncomeRow::xiangmu),
         I::money(QStringLiteral("金额"), &IncomeRow::amount),
         I::date(QStringLiteral("交款日期"), &IncomeRow::bukuandate),
         I::text(QStringLiteral("负责人"), &IncomeRow::ren)},
        this);
    // An amount that is not a number counts 0 and stands out until it is mended.
    incomeRows_->setRedWhen([](const IncomeRow& r) { return r.unreadable; });
    expenseRows_ = new models::RowModel<ExpenseRow>(
        {E::text(QStringLiteral("支出原因"), &ExpenseRow::yuanyin),
         E::money(QStringLiteral("支出金额"), &ExpenseRow::amount),
         E::date(QStringLiteral("支出时间"), &ExpenseRow::zdate),
         E::text(QStringLiteral("支款人"), &ExpenseRow::zhikuanren)},
        this);
    costRows_ =
        new models::RowModel<CostRow>({C::text(QStringLiteral("支出项目"), &CostRow::xiangmu),
                                       C::money(QStringLiteral("支出金额"), &CostRow::amount),
                                       C::date(QStringLiteral("支出时间"), &CostRow::yue)},
                                      this);
    // The three views show the models built just above. Sorting a view does not change the order
    // of the rows kept in detail_ for printing.
    income_ = new ListView(incomeRows_, QStringLiteral("incomeList"), this);
    expenses_ = new ListView(expenseRows_, QStringLiteral("expenseList"), this);
    costs_ = new ListView(costRows_, QStringLiteral("costList"), this);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* top = new QHBoxLayout;
    top->addWidget(titled(QStringLiteral("收入明细"), income_, this), 3);
    auto* right = new QVBoxLayout;
    right->addWidget(titled(QStringLiteral("日常支出明细"), expenses_, this));
    right->addWidget(titled(QStringLiteral("固定费用与经营费用支出明细"), costs_, this));
    top->addLayout(right, 2);
    layout->addLayout(top, 1);

    auto* result = new QGroupBox(QStringLiteral("统计结果"), this);
    auto* grid = new QGridLayout(result);
    // These boxes are not kept in members. showDetail finds them by the object names given here,
    // so a name changed here but not in showDetail leaves findChild with nothing to find.
    addFigure(grid, 0, 0, QStringLiteral("收入合计："), "incomeTotal", result);
    addFigure(grid, 0, 2, QStringLiteral("日常支出合计"), "expenseTotal", result);
    addFigure(grid, 0, 4, QStringLiteral("固定与经营费用支出合计"), "costTotal", result);
    addFigure(grid, 1, 0, QStringLiteral("支出合计："), "spendingTotal", result);
    addFigure(grid, 1, 2, profitCaption, "profit", result);
    // The order count is a whole number, so its box starts at "0" instead of the "0.00" that
    // figureBox puts in.
    auto* orders = addFigure(grid, 1, 4, QStringLiteral("定单个数："), "orderCount", result);
    orders->setText(QStringLiteral("0"));
    grid->setColumnStretch(6, 1);
    layout->addWidget(result);

    auto* prints = new QHBoxLayout;
    // Button i prints list i: print casts i straight to finance::DetailList. The order of names
    // and captions therefore has to follow that enumeration's values 0, 1 and 2.
    const char* names[] = {"printIncome", "printExpenses", "printCosts"};
    const QString captions[] = {QStringLiteral("打印收入明细"), QStringLiteral("打印日常支出"),
                                QStringLiteral("打印固定支出")};
    for (int i = 0; i < 3; ++i) {
        QPushButton* b = namedButton(this, captions[i], names[i]);
        // i is captured by value, so each button keeps its own index after the loop ends.
        connect(b, &QPushButton::clicked, this, [this, i] { print(i); });
        prints->addWidget(b);
    }
    prints->addStretch();
    layout->addLayout(prints);
}

// The period and detail are stored so that a later print works from exactly the rows and totals
// shown now, without reading the database again.
void DetailPanel::showDetail(const finance::Period& period, const finance::PeriodDetail& d) {
    period_ = period;
    detail_ = d;
    incomeRows_->setRows(d.income);
    expenseRows_->setRows(d.expenses);
    costRows_->setRows(d.costs);
    // Looks up the figure box whose object name was set in the constructor, for example "profit"
    // for the box captioned by profitCaption.
    auto set = [this](const char* name, const QString& text) {
        findChild<QLineEdit*>(QString::fromLatin1(name))->setText(text);
    };
    set("incomeTotal", d.incomeTotal.toString());
    set("expenseTotal", d.expenseTotal.toString());
    set("costTotal", d.costTotal.toString());
    set("spendingTotal", d.spending().toString());
    set("profit", d.profit().toString());
    set("orderCount", QString::number(d.orders));
}

// On DbError from the data or the company values the operator is warned and no preview opens. The
// preview title comes from detailListTitle for the same list.
void DetailPanel::print(int list) {
    const auto which = static_cast<finance::DetailList>(list);
    reports::ReportData report;
    try {
        report = withCompany(finance::detailListData(which, period_, detail_));
    } catch (const DbError& e) {
        warn(this, e.userMessage());
        return;
    }
    previewReport(this, finance::detailListTitle(which), QStringLiteral("通用列表"), report);
}

// ---- calendar

CalendarPanel::CalendarPanel(bool coloured, QWidget* parent) : QWidget(parent) {
    using D = models::Columns<CalendarDay>;
    // The label and gross-profit columns use lambdas because their values come from CalendarDay
    // methods, not from fields.
    rows_ = new models::RowModel<CalendarDay>(
        {D::text(QStringLiteral("日期/项目"), [](const CalendarDay& d) { return d.label(); }),
         D::money(QStringLiteral("营业收入"), &CalendarDay::income),
         D::money(QStringLiteral("日常支出"), &CalendarDay::expenses),
         D::money(QStringLiteral("经营支出"), &CalendarDay::costs),
         D::money(QStringLiteral("该日毛利"), [](const CalendarDay& d) { return d.profit(); })},
        this);
    grid_ = new ListView(rows_, QStringLiteral("calendarGrid"), this);
    // The total stays the last line.
    grid_->setSortingEnabled(false);
    if (coloured) {
        // Column 1 is 营业收入 and column 4 is 该日毛利 in the column list above. Adding or reordering
        // columns means updating these indices.
        grid_->setItemDelegateForColumn(1, new ColouredColumn(Qt::red, grid_));
        grid_->setItemDelegateForColumn(4, new ColouredColumn(Qt::blue, grid_));
    }

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* row = new QHBoxLayout;
    auto* caption = new QLabel(QStringLiteral("请选择查询月份："), this);
    // Only the year and month of this date are used, both by run and by print.
    month_ = new QDateEdit(dates::today(), this);
    month_->setObjectName(QStringLiteral("monthPicker"));
    month_->setDisplayFormat(QStringLiteral("yyyy-MM"));
    caption->setBuddy(month_);
    QPushButton* query = namedButton(this, QStringLiteral("查询"), "queryButton");
    QPushButton* printButton = namedButton(this, QStringLiteral("打印"), "printButton");
    connect(query, &QPushButton::clicked, this, &CalendarPanel::run);
    connect(printButton, &QPushButton::clicked, this, &CalendarPanel::print);
    row->addWidget(caption);
    row->addWidget(month_);
    row->addWidget(query);
    row->addWidget(printButton);
    row->addStretch();
    layout->addLayout(row);
    layout->addWidget(grid_, 1);
}

void CalendarPanel::run() {
    // The right "e6" is checked before anything else, so an operator without it triggers no
    // database read.
    if (!allowed(this, QStringLiteral("e6"), noFinanceCalendarRightMessage())) return;
    const QDate month = month_->date();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    try {
        calendar_ = finance::monthCalendar(store::mainDb(), month.year(), month.month());
    } catch (const DbError& e) {
        // The wait cursor is restored before the warning, so the message box is not shown under
        // it. On failure calendar_ and ran_ keep their previous values.
        QApplication::restoreOverrideCursor();
        warn(this, e.userMessage());
        return;
    }
    // calendar_ keeps the days and the total apart, because print passes the whole calendar on.
    // Only the displayed copy gets the total appended as its last row.
    QList<CalendarDay> lines = calendar_.days;
    lines.append(calendar_.total);
    rows_->setRows(lines);
    // Set only after a successful fetch, which is what print relies on to tell whether there is
    // anything to print.
    ran_ = true;
    QApplication::restoreOverrideCursor();
}

void CalendarPanel::print() {
    // If nothing has run yet, print runs the query once. If that was refused or failed, ran_ is
    // still false and print stops.
    if (!ran_) run();
    if (!ran_) return;
    const QDate month = month_->date();
    reports::ReportData report;
    try {
        // The rows come from calendar_ as stored by the last successful run, and the year and
        // month are read from the picker at print time.
        report = withCompany(
            finance::calendarData(month.year(), month.month(), calendar_, dates::today()));
    } catch (const DbError& e) {
        warn(this, e.userMessage());
        return;
    }
    previewReport(this, QStringLiteral("财务日历"), QStringLiteral("财务日历"), report);
}

}  // namespace studio::ui
