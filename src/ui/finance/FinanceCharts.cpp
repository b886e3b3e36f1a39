/*
 * Defines the concrete finance charts on top of ChartWindow. MonthlyChartWindow takes a query
 * function at construction and calls it with the main database and the chosen year. Months with
 * positive totals become pie slices, negative ones are listed in the note line, and the table
 * shows every month. The income and expense windows differ only in their query and captions, and
 * both count as they open. TFormTaoXiPX ranks packages over a date range as bars and rebuilds its
 * axes on every run.
 */
#include "ui/finance/FinanceCharts.h"

#include "core/common/Dates.h"
#include "core/store/Connections.h"
#include "core/store/DbError.h"
#include "ui/shell/Messages.h"
#include "ui/widgets/FormParts.h"
#include "ui/widgets/Hint.h"
#include "ui/widgets/ListView.h"
#include "ui/widgets/NamedButton.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QBoxLayout>
#include <QChart>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QPieSeries>
#include <QPieSlice>
#include <QPushButton>
#include <QValueAxis>

namespace studio::ui {
namespace {

// The first year a studio could have kept its books here.
constexpr int kFirstYear = 2004;

QString monthName(int month) {
    // For example, month 3 gives "3月".
    return QStringLiteral("%1月").arg(month);
}

}  // namespace

// ---- months of a year

MonthlyChartWindow::MonthlyChartWindow(const QString& objectName, const QString& caption,
                                       const QString& chartTitle, const QString& amountCaption,
                                       Query query, QWidget* parent)
    : ChartWindow(objectName, caption, parent), query_(std::move(query)) {
    auto* yearCaption = new QLabel(QStringLiteral("请选择年份："), this);
    year_ = new QComboBox(this);
    year_->setObjectName(QStringLiteral("yearBox"));
    const int thisYear = dates::today().year();
    // The max keeps kFirstYear in the list even if today's year is earlier.
    for (int y = kFirstYear; y <= std::max(thisYear, kFirstYear); ++y)
        year_->addItem(QString::number(y), y);
    year_->setCurrentIndex(year_->findData(thisYear));
    yearCaption->setBuddy(year_);
    QPushButton* run = namedButton(this, QStringLiteral("开始统计"), "countButton");
    connect(run, &QPushButton::clicked, this, &MonthlyChartWindow::count);
    controls()->addWidget(yearCaption);
    controls()->addWidget(year_);
    controls()->addWidget(run);
    controls()->addStretch();

    series_ = new QPieSeries;
    series_->setName(amountCaption);
    chart()->addSeries(series_);
    chart()->setTitle(chartTitle);

    using C = models::Columns<finance::MonthAmount>;
    rows_ = new models::RowModel<finance::MonthAmount>(
        {C::text(QStringLiteral("月份"),
                 [](const finance::MonthAmount& m) { return monthName(m.month); }),
         C::money(amountCaption, &finance::MonthAmount::amount)},
        this);
    // Rows with a negative amount are shown in red.
    rows_->setRedWhen([](const finance::MonthAmount& m) { return m.amount.cents() < 0; });
    setTable(new ListView(rows_, QStringLiteral("dataTable"), this));
}

void MonthlyChartWindow::count() {
    const int year = year_->currentData().toInt();
    try {
        // On a database error the chart and table keep the previous year's figures.
        months_ = query_(store::mainDb(), year);
    } catch (const DbError& e) {
        warn(this, e.userMessage());
        return;
    }
    series_->clear();
    QStringList apart;
    for (const finance::MonthAmount& m : months_) {
        // A pie cannot show zero or negative shares: with 3月 500, 4月 0 and 5月 -120, only 3月
        // becomes a slice, 5月 goes to the note, and 4月 appears only in the table.
        if (m.amount.cents() > 0) {
            QPieSlice* slice = series_->append(
                QStringLiteral("%1 %2").arg(monthName(m.month), m.amount.toString()),
                m.amount.toDouble());
            slice->setLabelVisible(true);
        } else if (m.amount.cents() < 0) {
            apart << QStringLiteral("%1 %2").arg(monthName(m.month), m.amount.toString());
        }
    }
    // An empty list hides the note line.
    setApart(apart.isEmpty() ? QString()
                             : QStringLiteral("合计为负数的月份（不在饼图中）：") +
                                   apart.join(QStringLiteral("，")));
    // The table gets every month that the query returned, including zero and negative ones.
    rows_->setRows(months_);
}

TFormYueShouRuPX::TFormYueShouRuPX(QWidget* parent)
    : MonthlyChartWindow(QStringLiteral("TFormYueShouRuPX"), QStringLiteral("月收入评比"),
                         QStringLiteral("全年月收入(淡旺季评比)"), QStringLiteral("收入合计"),
                         finance::incomeByMonth, parent) {
    // Counts the current year as soon as the window opens.
    count();
}

TFormquannianzhichu::TFormquannianzhichu(QWidget* parent)
    : MonthlyChartWindow(QStringLiteral("TFormquannianzhichu"), QStringLiteral("全年支出评比"),
                         QStringLiteral("全年月支出评比"), QStringLiteral("支出合计"),
                         finance::expensesByMonth, parent) {
    auto* note = noteLabel(
        QStringLiteral("该支出目前不包含固定费用和经营费用的支出，只包含日常支出。"), this);
    controls()->addWidget(note);
    count();
}

// ---- packages

QString packageBarLabel(const finance::PackagePopularity& p) {
    // The count comes first, and the package id stands in for a missing name: count 12, empty
    // name, id "A1" gives "12 A1".
    return QStringLiteral("%1 %2").arg(p.count).arg(p.name.isEmpty() ? p.taoxiid : p.name);
}

TFormTaoXiPX::TFormTaoXiPX(QWidget* parent)
    : ChartWindow(QStringLiteral("TFormTaoXiPX"), QStringLiteral("统计最受欢迎的套系"), parent) {
    const QDate today = dates::today();
    // Defaults to the year up to today.
    from_ = dateBox(this, "fromDate", today.addDays(-365));
    to_ = dateBox(this, "toDate", today);
    auto* fromCaption = new QLabel(QStringLiteral("从"), this);
    fromCaption->setBuddy(from_);
    auto* toCaption = new QLabel(QStringLiteral("到"), this);
    toCaption->setBuddy(to_);
    QPushButton* run = namedButton(this, QStringLiteral("开始评比"), "rankButton");
    connect(run, &QPushButton::clicked, this, &TFormTaoXiPX::rank);
    controls()->addWidget(fromCaption);
    controls()->addWidget(from_);
    controls()->addWidget(toCaption);
    controls()->addWidget(to_);
    controls()->addWidget(run);
    controls()->addWidget(
        noteLabel(
            QStringLiteral("还是门市小姐推销力度不够？套系前面的数字代表有多少客户选择该套系。"),
            this),
        1);

    series_ = new QBarSeries;
    chart()->addSeries(series_);
    chart()->setTitle(QStringLiteral("套系欢迎程度"));
    chart()->legend()->setAlignment(Qt::AlignBottom);

    using C = models::Columns<finance::PackagePopularity>;
    rows_ = new models::RowModel<finance::PackagePopularity>(
        {C::text(QStringLiteral("套系编号"), &finance::PackagePopularity::taoxiid),
         C::text(QStringLiteral("套系名称"), &finance::PackagePopularity::name),
         C::number(QStringLiteral("套系数量"), &finance::PackagePopularity::count)},
        this);
    setTable(new ListView(rows_, QStringLiteral("dataTable"), this));
    // Ranks the default period as soon as the window opens.
    rank();
}

void TFormTaoXiPX::rank() {
    try {
        packages_ = finance::packagePopularity(store::mainDb(), {from_->date(), to_->date()});
    } catch (const DbError& e) {
        warn(this, e.userMessage());
        return;
    }
    series_->clear();
    // Axes from the previous run are removed and deleted, so each run leaves exactly one category
    // axis and one value axis.
    for (QAbstractAxis* axis : chart()->axes()) {
        chart()->removeAxis(axis);
        delete axis;
    }
    // A single set carries every package, with one category per package.
    auto* set = new QBarSet(QStringLiteral("套系数量"));
    QStringList labels;
    int most = 0;
    for (const finance::PackagePopularity& p : packages_) {
        *set << p.count;
        labels << packageBarLabel(p);
        most = std::max(most, p.count);
    }
    set->setLabelColor(Qt::black);
    series_->append(set);
    series_->setLabelsVisible(true);
    series_->setLabelsPosition(QAbstractBarSeries::LabelsOutsideEnd);
    auto* categories = new QBarCategoryAxis;
    categories->append(labels);
    auto* values = new QValueAxis;
    // Leaves room above the tallest bar for its label: most 25 gives 25 + 2 + 1 = 28; with no
    // packages the range is 0 to 1.
    values->setRange(0, std::max(1, most + most / 10 + 1));
    values->setLabelFormat(QStringLiteral("%d"));
    values->setTitleText(QStringLiteral("套系数量"));
    chart()->addAxis(categories, Qt::AlignBottom);
    chart()->addAxis(values, Qt::AlignLeft);
    // The series is attached only after both axes are on the chart.
    series_->attachAxis(categories);
    series_->attachAxis(values);
    // The table lists the packages in the same order as the bars.
    rows_->setRows(packages_);
}

}  // namespace studio::ui
