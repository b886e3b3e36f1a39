/*
 * Shows the daily finance report for the day the window was opened. It has four tabs: a
 * performance summary, an income and expense detail, a finance calendar, and a last tab that only
 * closes the dialog. Switching tabs re-runs that tab's query, so figures are fresh each time a tab
 * is shown. Every query reads the main database for the branch named in the settings database. Any
 * DbError turns into a warning, and the panel keeps its previous contents. printReport runs the
 * summary and detail queries again and previews them together with the company values.
 */
#include "ui/finance/TFormRiBaoBiao.h"

#include "core/common/Dates.h"
#include "core/finance/FinancePrints.h"
#include "core/orders/Booking.h"
#include "core/reports/ReportCompany.h"
#include "core/store/Connections.h"
#include "core/store/DbError.h"
#include "ui/finance/FinancePanels.h"
#include "ui/shell/Messages.h"
#include "ui/widgets/Hint.h"
#include "ui/widgets/NamedButton.h"
#include "ui/widgets/ReportPreview.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMainWindow>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace studio::ui {
namespace {

// The branch is read again on every call, not cached.
QString branch() {
    return orders::branchId(store::settingsDb());
}

}  // namespace

// day_ is fixed here, so a window left open past midnight still reports the day it was opened.
TFormRiBaoBiao::TFormRiBaoBiao(QWidget* parent) : QDialog(parent), day_(dates::today()) {
    setObjectName(QStringLiteral("TFormRiBaoBiao"));
    setWindowTitle(QStringLiteral("日财务报表"));
    auto* layout = new QVBoxLayout(this);
    tabs_ = new QTabWidget(this);
    tabs_->setObjectName(QStringLiteral("tabs"));
    layout->addWidget(tabs_);

    auto* summaryPage = new QWidget(tabs_);
    auto* summaryLayout = new QVBoxLayout(summaryPage);
    auto* today = new QLabel(QStringLiteral("今天是") + dates::toText(day_), summaryPage);
    today->setObjectName(QStringLiteral("todayLabel"));
    markAsHint(today, QStringLiteral("font-size: 12pt; font-weight: bold;"));
    summaryLayout->addWidget(today);
    summary_ = new SummaryPanel(true, summaryPage);
    summaryLayout->addWidget(summary_, 1);
    summaryLayout->addWidget(noteLabel(
        QStringLiteral("说明：一次业绩加上二次业绩就是当天的营业额，其中在流程里录入的预约收款和套"
                       "系补款都算一次业绩，二次业绩包括选片收款和商品补款。如果您想查看昨天或者") +
            QStringLiteral(
                "前几天的日报表，请点击进入“财务报表”，然后设置起始日期和结束日期为统计的"
                "日期即可。"),
        summaryPage));
    auto* printRow = new QHBoxLayout;
    QPushButton* print = namedButton(summaryPage, QStringLiteral("打印日报表"), "printReport");
    connect(print, &QPushButton::clicked, this, &TFormRiBaoBiao::printReport);
    printRow->addWidget(print);
    printRow->addStretch();
    summaryLayout->addLayout(printRow);
    tabs_->addTab(summaryPage, QStringLiteral("日报表汇总"));

    auto* detailPage = new QWidget(tabs_);
    auto* detailLayout = new QVBoxLayout(detailPage);
    detail_ = new DetailPanel(QStringLiteral("该日毛利："), detailPage);
    detailLayout->addWidget(detail_, 1);
    detailLayout->addWidget(
        noteLabel(QStringLiteral("说明：日报表明细里会自动计算当日的收入明细、支出明细、固定费用"
                                 "支出明细。在左下面有打印按钮，您可以选择打印。"),
                  detailPage));
    tabs_->addTab(detailPage, QStringLiteral("日报表明细"));

    calendar_ = new CalendarPanel(false, tabs_);
    tabs_->addTab(calendar_, QStringLiteral("财务报表日历"));
    // This empty page serves as the close button: selecting it reaches the default case of
    // tabShown, which closes the dialog.
    tabs_->addTab(new QWidget(tabs_), QStringLiteral("  关  闭     "));
    // The connection is made only after all tabs exist, so building them runs no queries. The
    // first figures come from the explicit computeSummary call at the end.
    connect(tabs_, &QTabWidget::currentChanged, this, &TFormRiBaoBiao::tabShown);

    // The report takes the main window's working area when it has one, leaving room
    // for the frame on a 1024x768 screen.
    auto* main = qobject_cast<QMainWindow*>(parent ? parent->window() : nullptr);
    if (main && main->centralWidget()) {
        const QRect area = main->centralWidget()->geometry();
        // Each dimension is clamped between 900x600 and 1000x700. For example, an area of 1200x800
        // gives 1000x700, and an area of 800x500 gives 900x600.
        resize(area.size().boundedTo(QSize(1000, 700)).expandedTo(QSize(900, 600)));
    } else {
        // Without a main window or working area, a fixed size is used.
        resize(1000, 680);
    }
    computeSummary();
}

void TFormRiBaoBiao::tabShown(int index) {
    // The cases follow the addTab order above, so reordering the tabs means changing these
    // indices.
    switch (index) {
        case 0:
            computeSummary();
            break;
        case 1:
            computeDetail();
            break;
        case 2:
            // The calendar is rebuilt each time its tab is shown.
            calendar_->run();
            break;
        default:
            close();
            break;
    }
}

void TFormRiBaoBiao::computeSummary() {
    try {
        summary_->showSummary(
            finance::performanceSummary(store::mainDb(), finance::Period::day(day_), branch()));
    } catch (const DbError& e) {
        warn(this, e.userMessage());
    }
}

void TFormRiBaoBiao::computeDetail() {
    const finance::Period day = finance::Period::day(day_);
    try {
        detail_->showDetail(day, finance::periodDetail(store::mainDb(), day, branch()));
    } catch (const DbError& e) {
        warn(this, e.userMessage());
    }
}

void TFormRiBaoBiao::printReport() {
    const finance::Period day = finance::Period::day(day_);
    reports::ReportData report;
    try {
        // One connection serves both queries.
        const QSqlDatabase db = store::mainDb();
        // The report recomputes both summary and detail instead of reading the panels, so it
        // reflects the database at print time even if a tab was never opened.
        report = finance::financeReportData(QStringLiteral("日财务报表"), day,
                                            finance::performanceSummary(db, day, branch()),
                                            finance::periodDetail(db, day, branch()));
        report.merge(reports::companyValues(store::settingsDb()));
    } catch (const DbError& e) {
        warn(this, e.userMessage());
        // On a database error, no preview is shown.
        return;
    }
    previewReport(this, QStringLiteral("日财务报表"), QStringLiteral("财务报表"), report);
}

}  // namespace studio::ui
