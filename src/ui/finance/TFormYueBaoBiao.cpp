/*
 * Builds the finance report dialog with three working tabs (summary, detail and calendar) and a
 * fourth tab whose selection closes the window. The summary and detail tabs each have their own
 * pair of date boxes, which start at 30 days before today and end today. Each tab also has a
 * compute command that reads its period from those boxes, queries the main database for the
 * current branch and hands the result to its panel. openOn selects a tab and computes it at once.
 * printSummary runs both the summary and the detail queries for the summary tab's period and
 * previews them as one report.
 */
#include "ui/finance/TFormYueBaoBiao.h"

#include "core/common/Dates.h"
#include "core/finance/FinancePrints.h"
#include "core/orders/Booking.h"
#include "core/reports/ReportCompany.h"
#include "core/store/Connections.h"
#include "core/store/DbError.h"
#include "ui/finance/FinancePanels.h"
#include "ui/shell/Messages.h"
#include "ui/shell/Navigator.h"
#include "ui/widgets/Hint.h"
#include "ui/widgets/NamedButton.h"
#include "ui/widgets/OneWindow.h"
#include "ui/widgets/ReportPreview.h"

#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace studio::ui {
namespace {

// Called at each compute and print rather than stored at construction, so every query asks the
// settings database for the branch at that moment.
QString branch() {
    return orders::branchId(store::settingsDb());
}

// Every date box of the window gets the shared display format from dates::kFormat and a calendar
// popup.
QDateEdit* dateBox(const QDate& day, const QString& name, QWidget* parent) {
    auto* edit = new QDateEdit(day, parent);
    edit->setObjectName(name);
    edit->setDisplayFormat(QString::fromLatin1(dates::kFormat));
    edit->setCalendarPopup(true);
    return edit;
}

// "从：" … "到：" … and the command that computes the period.
QHBoxLayout* periodRow(QWidget* page, QDateEdit* from, QDateEdit* to, QPushButton* run) {
    // Each caption is the buddy of its box, so a mnemonic on the caption moves focus to the box.
    // The closing stretch keeps the row packed to the left.
    auto* row = new QHBoxLayout;
    auto* fromCaption = new QLabel(QStringLiteral("从："), page);
    fromCaption->setBuddy(from);
    auto* toCaption = new QLabel(QStringLiteral("到："), page);
    toCaption->setBuddy(to);
    row->addWidget(fromCaption);
    row->addWidget(from);
    row->addWidget(toCaption);
    row->addWidget(to);
    row->addWidget(run);
    row->addStretch();
    return row;
}

// Takes both dates as they stand in the boxes; nothing here orders or checks them.
finance::Period periodOf(const QDateEdit* from, const QDateEdit* to) {
    return {from->date(), to->date()};
}

}  // namespace

// objectName must be set before OneWindow::claim, because the claim is made under that name.
TFormYueBaoBiao::TFormYueBaoBiao(QWidget* parent, Navigator* navigator)
    : QDialog(parent), navigator_(navigator) {
    setObjectName(QStringLiteral("TFormYueBaoBiao"));
    setWindowTitle(QStringLiteral("财务报表"));
    OneWindow::claim(this, objectName());
    const QDate today = dates::today();
    auto* layout = new QVBoxLayout(this);
    tabs_ = new QTabWidget(this);
    tabs_->setObjectName(QStringLiteral("tabs"));
    layout->addWidget(tabs_);

    auto* summaryPage = new QWidget(tabs_);
    auto* s = new QVBoxLayout(summaryPage);
    // Both pages start with a period from today minus 30 days through today, so the two boxes are
    // 30 days apart.
    summaryFrom_ = dateBox(today.addDays(-30), QStringLiteral("summaryFrom"), summaryPage);
    summaryTo_ = dateBox(today, QStringLiteral("summaryTo"), summaryPage);
    QPushButton* runSummary = namedButton(summaryPage, QStringLiteral("开始统计"), "runSummary");
    connect(runSummary, &QPushButton::clicked, this, &TFormYueBaoBiao::computeSummary);
    s->addLayout(periodRow(summaryPage, summaryFrom_, summaryTo_, runSummary));
    summary_ = new SummaryPanel(false, summaryPage);
    s->addWidget(summary_, 1);
    s->addWidget(noteLabel(
        QStringLiteral("说明：一次业绩加上二次业绩就是该时间段的营业额，通过修改统计时间段可以实现"
                       "日财务报表、月财务报表和季度、年财务报表的实现。"),
        summaryPage));
    auto* checkRow = new QHBoxLayout;
    checkRow->addWidget(noteLabel(QStringLiteral("如果在统计报表的时候出现数据类型转换错误，统计无"
                                                 "法进行下去，请点“数据排错”。"),
                                  summaryPage),
                        1);
    QPushButton* check = namedButton(summaryPage, QStringLiteral("数据排错"), "checkData");
    const QString checkKey = QStringLiteral("TFormgongzipaicuo");
    // Enabled only when a navigator was passed in and has a window attached under this key. The
    // click handler still guards against a null navigator.
    check->setEnabled(navigator_ && navigator_->has(checkKey));
    connect(check, &QPushButton::clicked, this, [this, checkKey] {
        if (navigator_) navigator_->open(checkKey, this);
    });
    QPushButton* print = namedButton(summaryPage, QStringLiteral("打印财务报表"), "printSummary");
    connect(print, &QPushButton::clicked, this, &TFormYueBaoBiao::printSummary);
    checkRow->addWidget(check);
    checkRow->addWidget(print);
    s->addLayout(checkRow);
    tabs_->addTab(summaryPage, QStringLiteral("财务报表汇总"));

    auto* detailPage = new QWidget(tabs_);
    auto* d = new QVBoxLayout(detailPage);
    detailFrom_ = dateBox(today.addDays(-30), QStringLiteral("detailFrom"), detailPage);
    detailTo_ = dateBox(today, QStringLiteral("detailTo"), detailPage);
    QPushButton* runDetail = namedButton(detailPage, QStringLiteral("开始统计"), "runDetail");
    connect(runDetail, &QPushButton::clicked, this, &TFormYueBaoBiao::computeDetail);
    d->addLayout(periodRow(detailPage, detailFrom_, detailTo_, runDetail));
    detail_ = new DetailPanel(QStringLiteral("该时段毛利："), detailPage);
    d->addWidget(detail_, 1);
    d->addWidget(noteLabel(QStringLiteral("用户可以自己定义统计的时间段，来实现月报表、季度报表，"
                                          "年财务报表的实现。"),
                           detailPage));
    tabs_->addTab(detailPage, QStringLiteral("财务报表明细"));

    calendar_ = new CalendarPanel(true, tabs_);
    tabs_->addTab(calendar_, QStringLiteral("财务报表日历"));
    // The last tab is an empty page that acts as a close command: selecting index 3 closes the
    // dialog. Adding or reordering tabs changes that index and breaks the close.
    tabs_->addTab(new QWidget(tabs_), QStringLiteral("  关  闭     "));
    connect(tabs_, &QTabWidget::currentChanged, this, [this](int index) {
        if (index == 3) close();
    });
    resize(1000, 680);
}

// YearSummary first resets the summary period to 1 January of the current year through today, then
// falls through to Summary, which shows and computes the summary tab. Detail and Calendar each
// compute only their own tab.
void TFormYueBaoBiao::openOn(Opening opening) {
    switch (opening) {
        case Opening::YearSummary:
            summaryFrom_->setDate(QDate(dates::today().year(), 1, 1));
            summaryTo_->setDate(dates::today());
            [[fallthrough]];
        case Opening::Summary:
            tabs_->setCurrentIndex(0);
            computeSummary();
            break;
        case Opening::Detail:
            tabs_->setCurrentIndex(1);
            computeDetail();
            break;
        case Opening::Calendar:
            tabs_->setCurrentIndex(2);
            calendar_->run();
            break;
    }
}

// The query runs while the argument is built, before showSummary is called. A DbError therefore
// leaves the panel's previous figures in place and shows the error message instead.
void TFormYueBaoBiao::computeSummary() {
    try {
        summary_->showSummary(finance::performanceSummary(
            store::mainDb(), periodOf(summaryFrom_, summaryTo_), branch()));
    } catch (const DbError& e) {
        warn(this, e.userMessage());
    }
}

void TFormYueBaoBiao::computeDetail() {
    // The period is read once, so the panel's labels and the query use the same dates.
    const finance::Period period = periodOf(detailFrom_, detailTo_);
    try {
        detail_->showDetail(period, finance::periodDetail(store::mainDb(), period, branch()));
    } catch (const DbError& e) {
        warn(this, e.userMessage());
    }
}

// Both queries share one connection and the summary tab's period, and the company values from the
// settings database are merged in before previewing. A DbError at any step warns and returns
// before the preview, so no partial report appears.
void TFormYueBaoBiao::printSummary() {
    const finance::Period period = periodOf(summaryFrom_, summaryTo_);
    reports::ReportData report;
    try {
        const QSqlDatabase db = store::mainDb();
        report = finance::financeReportData(QStringLiteral("财务报表"), period,
                                            finance::performanceSummary(db, period, branch()),
                                            finance::periodDetail(db, period, branch()));
        report.merge(reports::companyValues(store::settingsDb()));
    } catch (const DbError& e) {
        warn(this, e.userMessage());
        return;
    }
    previewReport(this, QStringLiteral("财务报表"), QStringLiteral("财务报表"), report);
}

}  // namespace studio::ui
