/*
 * Builds the satisfaction statistics window on ChartWindow: a tab widget in its controls area,
 * plus the chart and a table of staff scores. The count page loads per-staff scores for the picked
 * role and period into the table and draws their averages as bars. The rank page loads a Ranking
 * for its own period into the person and department lists and the overall label, then draws the
 * person scores as bars. Both pages share one bar series, so each run replaces the bars of the
 * other. Selecting the last tab closes the window.
 */
#include "ui/customers/TFormManYiDuTJ.h"

#include "core/store/Connections.h"
#include "core/store/DbError.h"
#include "ui/customers/CareCharts.h"
#include "ui/shell/Messages.h"
#include "ui/widgets/Hint.h"
#include "ui/widgets/ListView.h"
#include "ui/widgets/NamedButton.h"

#include <QBarSeries>
#include <QBoxLayout>
#include <QChart>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>

namespace studio::ui {

namespace {

using customers::RatedRole;

// Formats with three decimals, so an average of 840/9 shows as 93.333.
QString scoreText(double v) {
    return QString::number(v, 'f', 3);
}

}  // namespace

TFormManYiDuTJ::TFormManYiDuTJ(QWidget* parent)
    : ChartWindow(QStringLiteral("TFormManYiDuTJ"), QStringLiteral("满意度统计"), parent) {
    tabs_ = new QTabWidget(this);
    tabs_->setObjectName(QStringLiteral("tabs"));
    tabs_->addTab(buildCountPage(), QStringLiteral("满意度统计"));
    tabs_->addTab(buildRankPage(), QStringLiteral("个人评比、部门评比、综合评比"));
    // Captures the close tab's index, 2; switching to that tab closes the window.
    const int closeTab = tabs_->addTab(new QWidget(tabs_), QStringLiteral("  关 闭  "));
    connect(tabs_, &QTabWidget::currentChanged, this, [this, closeTab](int index) {
        if (index == closeTab) close();
    });
    controls()->addWidget(tabs_, 1);

    // This is the single series that both count and rank redraw through showBars.
    series_ = new QBarSeries;
    chart()->addSeries(series_);
    chart()->setTitle(QStringLiteral("满意度平均分"));
    chart()->legend()->setAlignment(Qt::AlignBottom);
    using C = models::Columns<customers::StaffScore>;
    // The average column is text from scoreText rather than a number, so it always shows three
    // decimals.
    scores_ = new models::RowModel<customers::StaffScore>(
        {C::text(QStringLiteral("姓名"), &customers::StaffScore::name),
         C::number(QStringLiteral("满意度总分"), &customers::StaffScore::total),
         C::number(QStringLiteral("服务次数"), &customers::StaffScore::count),
         C::text(QStringLiteral("满意度平均分"),
                 [](const customers::StaffScore& s) { return scoreText(s.average()); })},
        this);
    setTable(new ListView(scores_, QStringLiteral("dataTable"), this));
    resize(980, 700);
}

QWidget* TFormManYiDuTJ::buildCountPage() {
    auto* page = new QWidget(tabs_);
    auto* v = new QVBoxLayout(page);
    auto* h = new QHBoxLayout;
    role_ = new QComboBox(page);
    role_->setObjectName(QStringLiteral("roleBox"));
    // Stores each role as item data. count converts it back to a RatedRole, so the query does not
    // depend on the captions.
    role_->addItem(QStringLiteral("门市"), int(RatedRole::FrontDesk));
    role_->addItem(QStringLiteral("摄影师"), int(RatedRole::Photographer));
    role_->addItem(QStringLiteral("化妆师"), int(RatedRole::MakeUp));
    role_->addItem(QStringLiteral("摄影助理"), int(RatedRole::Assistant));
    role_->addItem(QStringLiteral("整体满意度"), int(RatedRole::Overall));
    const QDate today = dates::today();
    // Both pages default to the 30 days ending today, each with its own pair of date edits.
    from_ = chartDateEdit(page, today.addDays(-30), "fromDate");
    to_ = chartDateEdit(page, today, "toDate");
    auto* fromCaption = new QLabel(QStringLiteral("从"), page);
    fromCaption->setBuddy(from_);
    auto* toCaption = new QLabel(QStringLiteral("到"), page);
    toCaption->setBuddy(to_);
    QPushButton* run = namedButton(page, QStringLiteral("开始统计"), "countButton");
    connect(run, &QPushButton::clicked, this, &TFormManYiDuTJ::count);
    for (QWidget* w :
         std::initializer_list<QWidget*>{role_, fromCaption, from_, toCaption, to_, run})
        h->addWidget(w);
    h->addStretch(1);
    v->addLayout(h);
    auto* note = noteLabel(
        QStringLiteral(
            "客户评定分数的规定和计算方法，假设您设定的：很满意为100分 、 满意为70分 、 "
            "一般为40分 、   不满意为10分 、   很不满意为-20分。\n现在以门市05号分数的计算"
            "（服务计算）为例：门市05号服务次数  7次 很满意，2次满意，05号平均分数为"
            "(7×100+2×70)÷(7+2)==93.3分"),
        page);
    // Word wrap lets the long scoring example fit the page width.
    note->setWordWrap(true);
    v->addWidget(note);
    return page;
}

QWidget* TFormManYiDuTJ::buildRankPage() {
    auto* page = new QWidget(tabs_);
    auto* v = new QVBoxLayout(page);
    auto* h = new QHBoxLayout;
    const QDate today = dates::today();
    rankFrom_ = chartDateEdit(page, today.addDays(-30), "rankFromDate");
    rankTo_ = chartDateEdit(page, today, "rankToDate");
    auto* fromCaption = new QLabel(QStringLiteral("从"), page);
    fromCaption->setBuddy(rankFrom_);
    auto* toCaption = new QLabel(QStringLiteral("到"), page);
    toCaption->setBuddy(rankTo_);
    QPushButton* run = namedButton(page, QStringLiteral("开始评比"), "rankButton");
    connect(run, &QPushButton::clicked, this, &TFormManYiDuTJ::rank);
    overall_ = new QLabel(page);
    overall_->setObjectName(QStringLiteral("overallScore"));
    for (QWidget* w :
         std::initializer_list<QWidget*>{fromCaption, rankFrom_, toCaption, rankTo_, run, overall_})
        h->addWidget(w);
    h->addStretch(1);
    v->addLayout(h);
    using C = models::Columns<customers::RankedPerson>;
    // Builds one score column definition and uses it in both rank tables.
    auto score = C::text(QStringLiteral("分数"),
                         [](const customers::RankedPerson& p) { return scoreText(p.score); });
    people_ = new models::RowModel<customers::RankedPerson>(
        {C::text(QStringLiteral("个人评比"), &customers::RankedPerson::name),
         C::text(QStringLiteral("部门"), &customers::RankedPerson::department), score},
        this);
    // Departments reuse RankedPerson but show only its department and score.
    departments_ = new models::RowModel<customers::RankedPerson>(
        {C::text(QStringLiteral("部门评比"), &customers::RankedPerson::department), score}, this);
    auto* lists = new QHBoxLayout;
    auto* peopleList = new ListView(people_, QStringLiteral("peopleList"), page);
    auto* departmentList = new ListView(departments_, QStringLiteral("departmentList"), page);
    peopleList->setMaximumHeight(150);
    departmentList->setMaximumHeight(150);
    // The people list gets twice the width of the department list, and both are capped at 150
    // pixels high.
    lists->addWidget(peopleList, 2);
    lists->addWidget(departmentList, 1);
    v->addLayout(lists);
    return page;
}

void TFormManYiDuTJ::count() {
    const auto role = RatedRole(role_->currentData().toInt());
    QList<customers::StaffScore> rows;
    try {
        rows = customers::satisfactionScores(store::mainDb(), role, from_->date(), to_->date());
    } catch (const DbError& e) {
        warn(this, e.userMessage());
        return;
    }
    QList<std::pair<QString, double>> bars;
    // Makes one bar per staff row, in row order, valued by that row's average.
    for (const customers::StaffScore& s : rows) bars.append({s.name, s.average()});
    // The title is prefixed with the role caption, e.g. 摄影师满意度平均分.
    chart()->setTitle(role_->currentText() + QStringLiteral("满意度平均分"));
    showBars(chart(), series_, QStringLiteral("满意度平均分"), bars, false);
    scores_->setRows(rows);
}

void TFormManYiDuTJ::rank() {
    try {
        // The result is kept in the member so ranking() returns the last successful run. A thrown
        // error leaves it, the lists and the label unchanged.
        ranking_ =
            customers::satisfactionRanking(store::mainDb(), rankFrom_->date(), rankTo_->date());
    } catch (const DbError& e) {
        warn(this, e.userMessage());
        return;
    }
    people_->setRows(ranking_.people);
    departments_->setRows(ranking_.departments);
    overall_->setText(QStringLiteral("综合评比分数：") + scoreText(ranking_.overall));
    QList<std::pair<QString, double>> bars;
    // Draws the bars from each person's score in the order of ranking_.people, while the series
    // keeps the name 满意度平均分.
    for (const customers::RankedPerson& p : ranking_.people) bars.append({p.name, p.score});
    chart()->setTitle(QStringLiteral("个人评比"));
    showBars(chart(), series_, QStringLiteral("满意度平均分"), bars, false);
}

}  // namespace studio::ui
