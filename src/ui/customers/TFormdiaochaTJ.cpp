/*
 * Charts one of the four survey questions. The constructor picks the title and caption by question
 * index, then adds an empty pie series and a two-column table. reload fetches the question's
 * options and the number of customers surveyed, then redraws the pie and refills the table from
 * the same list. question must be 0 to 3, since it indexes kTitles and kCaptions.
 */
#include "ui/customers/TFormdiaochaTJ.h"

#include "core/store/Connections.h"
#include "core/store/DbError.h"
#include "ui/shell/Messages.h"
#include "ui/widgets/ListView.h"

#include <QChart>
#include <QLabel>
#include <QPieSeries>
#include <QPieSlice>

namespace studio::ui {

namespace {
const QString kTitles[] = {QStringLiteral("入店原因调查统计图表"), QStringLiteral("竞争对手排名"),
                           QStringLiteral("最终选择本店的原因统计图表"),
                           QStringLiteral("对本店的感觉统计图表")};
const QString kCaptions[] = {QStringLiteral("入店原因调查"), QStringLiteral("比较过几家影楼"),
                             QStringLiteral("最终选择本店的原因"), QStringLiteral("对本店的感觉")};
}  // namespace

// Question 0 keeps the plain name, and the others are numbered from one: 1 gives TFormdiaocha2TJ
// and 3 gives TFormdiaocha4TJ.
QString TFormdiaochaTJ::windowName(int question) {
    return question == 0 ? QStringLiteral("TFormdiaochaTJ")
                         : QStringLiteral("TFormdiaocha%1TJ").arg(question + 1);
}

TFormdiaochaTJ::TFormdiaochaTJ(int question, QWidget* parent)
    : ChartWindow(windowName(question), kCaptions[question], parent), question_(question) {
    series_ = new QPieSeries;
    chart()->addSeries(series_);
    chart()->setTitle(kTitles[question]);
    using C = models::Columns<customers::SurveyOption>;
    rows_ = new models::RowModel<customers::SurveyOption>(
        {C::text(QStringLiteral("项目"), &customers::SurveyOption::xiangmu),
         C::number(QStringLiteral("次数"), &customers::SurveyOption::cishu)},
        this);
    setTable(new ListView(rows_, QStringLiteral("dataTable"), this));
    reload();
}

void TFormdiaochaTJ::reload() {
    QList<customers::SurveyOption> options;
    int taken = 0;
    try {
        // Both reads finish before the chart is touched, so a database error leaves the previous
        // pie and table as they were.
        options = customers::surveyOptions(store::mainDb(), question_);
        taken = customers::surveysTaken(store::mainDb());
    } catch (const DbError& e) {
        warn(this, e.userMessage());
        return;
    }
    series_->clear();
    for (const customers::SurveyOption& o : options) {
        // Options that were never chosen get no slice, though the table still lists them with
        // their count.
        if (o.cishu <= 0) continue;
        QPieSlice* slice =
            series_->append(QStringLiteral("%1 %2").arg(o.xiangmu).arg(o.cishu), o.cishu);
        slice->setLabelVisible(true);
    }
    rows_->setRows(options);
    setApart(QStringLiteral("参与统计的客户有%1个").arg(taken));
}

}  // namespace studio::ui
