/*
 * Counts the orders booked between two dates for each customer source area. count queries
 * sourceCounts once and feeds the same list to the bar chart and to the table below it. The dates
 * start as one year back to today.
 */
#include "ui/customers/TFormkeyuanditubiao.h"

#include "core/store/Connections.h"
#include "core/store/DbError.h"
#include "ui/customers/CareCharts.h"
#include "ui/shell/Messages.h"
#include "ui/widgets/ListView.h"
#include "ui/widgets/NamedButton.h"

#include <QBarSeries>
#include <QBoxLayout>
#include <QChart>
#include <QDateEdit>
#include <QLabel>
#include <QPushButton>

namespace studio::ui {

TFormkeyuanditubiao::TFormkeyuanditubiao(QWidget* parent)
    : ChartWindow(QStringLiteral("TFormkeyuanditubiao"), QStringLiteral("客源地分析统计"), parent) {
    const QDate today = dates::today();
    // Starts the range 365 days before today and ends it today.
    from_ = chartDateEdit(this, today.addDays(-365), "fromDate");
    to_ = chartDateEdit(this, today, "toDate");
    auto* fromCaption = new QLabel(QStringLiteral("预约时间从："), this);
    fromCaption->setBuddy(from_);
    auto* toCaption = new QLabel(QStringLiteral("到"), this);
    toCaption->setBuddy(to_);
    QPushButton* run = namedButton(this, QStringLiteral("开始统计"), "countButton");
    connect(run, &QPushButton::clicked, this, &TFormkeyuanditubiao::count);
    for (QWidget* w : std::initializer_list<QWidget*>{fromCaption, from_, toCaption, to_, run})
        controls()->addWidget(w);
    controls()->addStretch(1);
    // The series is created once; each count passes it to showBars to refill.
    series_ = new QBarSeries;
    chart()->addSeries(series_);
    chart()->setTitle(QStringLiteral("客源地分析统计"));
    chart()->legend()->setAlignment(Qt::AlignBottom);
    using C = models::Columns<customers::SourceCount>;
    rows_ = new models::RowModel<customers::SourceCount>(
        {C::text(QStringLiteral("客源地"), &customers::SourceCount::keyuandi),
         C::number(QStringLiteral("人数"), &customers::SourceCount::count)},
        this);
    setTable(new ListView(rows_, QStringLiteral("dataTable"), this));
}

void TFormkeyuanditubiao::count() {
    QList<customers::SourceCount> counts;
    try {
        counts = customers::sourceCounts(store::mainDb(), from_->date(), to_->date());
    } catch (const DbError& e) {
        warn(this, e.userMessage());
        // On a database error the chart and the table keep their previous results.
        return;
    }
    QList<std::pair<QString, double>> bars;
    for (const customers::SourceCount& c : counts)
        bars.append({c.keyuandi.isEmpty() ? QStringLiteral("未填") : c.keyuandi, c.count});
    showBars(chart(), series_, QStringLiteral("人数"), bars, true);
    rows_->setRows(counts);
}

}  // namespace studio::ui
