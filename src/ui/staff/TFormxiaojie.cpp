/*
 * Builds a chart window that ranks front-desk staff by the number of orders they took in a date
 * range, and shows the result both as a labelled pie and as a two-column table. The constructor
 * puts the date boxes, the query button and the note into the window's control row, creates the
 * pie series and the row model, and then runs query once so the window opens filled. query reads
 * the ranking once, replaces every slice, titles the chart after the first entry and gives the
 * same list to the table, so the chart and the table always show the same read.
 */
#include "ui/staff/TFormxiaojie.h"

#include "core/common/Dates.h"
#include "core/store/Connections.h"
#include "core/store/DbError.h"
#include "ui/shell/Messages.h"
#include "ui/staff/StaffParts.h"
#include "ui/widgets/Hint.h"
#include "ui/widgets/ListView.h"
#include "ui/widgets/NamedButton.h"

#include <QBoxLayout>
#include <QChart>
#include <QDateEdit>
#include <QLabel>
#include <QPieSeries>
#include <QPieSlice>
#include <QPushButton>

namespace studio::ui {

TFormxiaojie::TFormxiaojie(QWidget* parent)
    : ChartWindow(QStringLiteral("TFormxiaojie"), QStringLiteral("最受欢迎的门市小姐"), parent) {
    // The default range runs from 360 days before today up to today; opened on day D, the from box
    // shows D-360.
    const QDate today = dates::today();
    from_ = staffDateBox(today.addDays(-360), "fromDate", this);
    to_ = staffDateBox(today, "toDate", this);
    auto* fromCaption = new QLabel(QStringLiteral("从"), this);
    fromCaption->setBuddy(from_);
    auto* toCaption = new QLabel(QStringLiteral("到"), this);
    toCaption->setBuddy(to_);
    QPushButton* run = namedButton(this, QStringLiteral("查询"), "queryButton");
    connect(run, &QPushButton::clicked, this, &TFormxiaojie::query);
    controls()->addWidget(fromCaption);
    controls()->addWidget(from_);
    controls()->addWidget(toCaption);
    controls()->addWidget(to_);
    controls()->addWidget(run);
    controls()->addWidget(
        noteLabel(
            QStringLiteral("门市小姐能力的强弱，直接影响着公司的收益，通过接单量来评比最受客户"
                           "欢迎") +
                QStringLiteral("的门市小姐，借以互相交流门市接单经验，相互学习，加强业务能力的"
                               "培养。"),
            this),
        1);
    series_ = new QPieSeries;
    series_->setName(QStringLiteral("定单数"));
    chart()->addSeries(series_);
    using C = models::Columns<staff::FrontDeskCount>;
    rows_ = new models::RowModel<staff::FrontDeskCount>(
        {C::text(QStringLiteral("姓名"), &staff::FrontDeskCount::fuzeren),
         C::number(QStringLiteral("定单数"), &staff::FrontDeskCount::orders)},
        this);
    setTable(new ListView(rows_, QStringLiteral("dataTable"), this));
    query();
}

void TFormxiaojie::query() {
    QList<staff::FrontDeskCount> ranking;
    try {
        // On a database error the warning is shown and the return comes before the clear, so the
        // earlier slices, title and rows stay as they were.
        ranking = staff::frontDeskRanking(store::mainDb(), {from_->date(), to_->date()});
    } catch (const DbError& e) {
        warn(this, e.userMessage());
        return;
    }
    // Clearing first keeps slices from an earlier query out of the pie; each entry then adds one
    // slice labelled "name count" and sized by its count.
    series_->clear();
    for (const staff::FrontDeskCount& r : ranking) {
        QPieSlice* slice =
            series_->append(QStringLiteral("%1 %2").arg(r.fuzeren).arg(r.orders), r.orders);
        slice->setLabelVisible(true);
    }
    // The title names whichever entry frontDeskRanking returned first; on an empty result the
    // title ends after the colon with no name.
    chart()->setTitle(QStringLiteral("目前最受欢迎的门市小姐是：") +
                      (ranking.isEmpty() ? QString() : ranking.first().fuzeren));
    rows_->setRows(ranking);
}

}  // namespace studio::ui
