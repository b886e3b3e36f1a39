/*
 * Shows cancellation statistics in one dialog: a pie chart of how often each reason was given
 * between two chosen dates and, behind it in a stacked widget, the list of cancelled orders. 开始统计
 * runs count(), which rebuilds the pie from orders::reasonTally and brings the chart forward.
 * 显示退单客户 runs toggleCancelled(), which loads orders::cancelledOrders into the list or, when the
 * list is already in front, goes back through count(). A DbError is reported with warn and leaves
 * the current page in front.
 */
#include "ui/orders/TFormTDtongji.h"

#include "ui/widgets/FormParts.h"
#include "ui/widgets/NamedButton.h"

#include "core/common/Dates.h"
#include "core/orders/Cancellation.h"
#include "core/store/Connections.h"
#include "core/store/DbError.h"
#include "ui/orders/StageFields.h"
#include "ui/shell/Messages.h"
#include "ui/widgets/ListView.h"

#include <QChart>
#include <QChartView>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPieSeries>
#include <QPieSlice>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace studio::ui {
namespace {

// The names are split on single spaces, and their order is the order handed to
// models::orderColumns for the list.
const QStringList kColumns =
    QStringLiteral(
        "kehuid sgid member name namev jiehundate tel addr npostb nwork taoxiname jiage yuyuedate "
        "paizhaodate xunpiandate qujiandate xuanpianzhangshu dingjin pzsk xpsk qjsk fuzeren")
        .split(u' ');

}  // namespace

TFormTDtongji::TFormTDtongji(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("TFormTDtongji"));
    setWindowTitle(QStringLiteral("退单统计分析"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(
        noteLabel(QStringLiteral("退单原因统计分析可以统计一段时间内客户退单数量和退单原因，为经营"
                                 "者提供分析和帮助，找到不足，提升企业竞争力。"),
                  this));
    auto* row = new QHBoxLayout;
    auto* fromCaption = new QLabel(QStringLiteral("起始日期："), this);
    // The period starts 360 days before today and ends today, so pressing 开始统计 straight away
    // covers about the last year.
    from_ = dateBox(this, "fromDate", dates::today().addDays(-360));
    fromCaption->setBuddy(from_);
    auto* toCaption = new QLabel(QStringLiteral("结束日期："), this);
    to_ = dateBox(this, "toDate", dates::today());
    toCaption->setBuddy(to_);
    auto* run = namedButton(this, QStringLiteral("开始统计"), "countButton");
    auto* showList = namedButton(this, QStringLiteral("显示退单客户"), "listButton");
    auto* close = namedButton(this, QStringLiteral("关 闭"), "closeButton");
    row->addWidget(fromCaption);
    row->addWidget(from_);
    row->addWidget(toCaption);
    row->addWidget(to_);
    row->addWidget(run);
    row->addWidget(showList);
    row->addStretch();
    row->addWidget(close);
    layout->addLayout(row);
    connect(run, &QPushButton::clicked, this, &TFormTDtongji::count);
    connect(showList, &QPushButton::clicked, this, &TFormTDtongji::toggleCancelled);
    connect(close, &QPushButton::clicked, this, &QDialog::accept);

    // The chart takes ownership of the series it is given, and the view takes ownership of the
    // chart, so neither is deleted here.
    series_ = new QPieSeries;
    series_->setName(QStringLiteral("原因"));
    auto* chart = new QChart;
    chart->addSeries(series_);
    chart->setTitle(QStringLiteral("退单原因统计"));
    chart->legend()->setAlignment(Qt::AlignRight);
    chart_ = new QChartView(chart, this);
    chart_->setObjectName(QStringLiteral("reasonChart"));
    chart_->setRenderHint(QPainter::Antialiasing);
    rows_ = new models::OrderModel(models::orderColumns(kColumns), this);
    list_ = new ListView(rows_, QStringLiteral("cancelledList"), this);
    list_->verticalHeader()->setDefaultSectionSize(20);
    // The chart is added first, so it is the page in front when the dialog opens. listShown()
    // tells the two pages apart by comparing the current widget with list_.
    stack_ = new QStackedWidget(this);
    stack_->addWidget(chart_);
    stack_->addWidget(list_);
    layout->addWidget(stack_, 1);
    resize(900, 600);
}

bool TFormTDtongji::listShown() const {
    return stack_->currentWidget() == list_;
}

void TFormTDtongji::count() {
    // The series is cleared before the query, so a failed query leaves an empty chart rather than
    // the previous period's slices.
    series_->clear();
    QList<orders::ReasonCount> tally;
    try {
        tally = orders::reasonTally(store::mainDb(), from_->date(), to_->date());
    } catch (const DbError& e) {
        warn(this, e.userMessage());
        return;
    }
    // Each slice's value is the count, and its label shows the reason with the count. The series
    // works out the shares: counts 3 and 1 become 75% and 25%.
    for (const orders::ReasonCount& r : tally) {
        QPieSlice* slice =
            series_->append(QStringLiteral("%1（%2）").arg(r.reason).arg(r.count), r.count);
        slice->setLabelVisible(true);
    }
    stack_->setCurrentWidget(chart_);
}

void TFormTDtongji::toggleCancelled() {
    // A second press while the list is in front acts as a way back: count() queries again and
    // switches to the chart.
    if (listShown()) {
        count();
        return;
    }
    // The rows are emptied first, so if the query fails the list stays empty and the chart stays
    // in front.
    rows_->clear();
    try {
        rows_->setRows(orders::cancelledOrders(store::mainDb()));
    } catch (const DbError& e) {
        warn(this, e.userMessage());
        return;
    }
    stack_->setCurrentWidget(list_);
}

}  // namespace studio::ui
