/*
 * Shows employee performance statistics on five tabs: package performance, goods and service
 * performance, rewards and penalties, first- and second-stage cash performance, and the salary
 * sheet, followed by a closing tab. Each tab has its own period row in periods_, indexed by the
 * tab enum, and a "开始统计" button that queries the main database for that period and fills the tab's
 * row model; print buttons turn the shown rows into report data for a preview. On the package and
 * goods tabs, activating a counted summary row loads its details. The salary sheet is computed by
 * staff::runSalary, stored, and read back by loadSalary; openCommission edits a row in
 * TFormgzjisuan and then reloads.
 */
#include "ui/staff/TFormYuanGongYeJiTongJi.h"

#include "core/common/Dates.h"
#include "core/reports/ReportCompany.h"
#include "core/staff/StaffPrints.h"
#include "core/store/Connections.h"
#include "core/store/DbError.h"
#include "ui/finance/FinancePanels.h"
#include "ui/shell/Messages.h"
#include "ui/shell/Navigator.h"
#include "ui/staff/TFormgzjisuan.h"
#include "ui/widgets/FormParts.h"
#include "ui/widgets/Hint.h"
#include "ui/widgets/ListView.h"
#include "ui/widgets/NamedButton.h"
#include "ui/widgets/OneWindow.h"
#include "ui/widgets/ReportPreview.h"

#include <QDateEdit>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSplitter>
#include <QTabWidget>
#include <QVBoxLayout>

namespace studio::ui {
namespace {

using staff::GoodsLine;
using staff::GoodsPerformance;
using staff::PackageOrder;
using staff::PackagePerformance;
using staff::RewardRow;
using staff::SalaryRow;

// Company values from the settings database are merged into the report data first; if reading them
// fails, a warning is shown and no preview opens.
void preview(QWidget* parent, const QString& caption, reports::ReportData data,
             const QString& templateName = QStringLiteral("通用列表")) {
    try {
        data.merge(reports::companyValues(store::settingsDb()));
    } catch (const DbError& e) {
        warn(parent, e.userMessage());
        return;
    }
    previewReport(parent, caption, templateName, data);
}

// A summary list goes on the left and its detail list on the right, with stretch 2:3, so the
// detail side gets three fifths of any spare width.
QSplitter* sideBySide(QWidget* left, QWidget* right, QWidget* parent) {
    auto* split = new QSplitter(Qt::Horizontal, parent);
    split->addWidget(left);
    split->addWidget(right);
    split->setStretchFactor(0, 2);
    split->setStretchFactor(1, 3);
    return split;
}

}  // namespace

TFormYuanGongYeJiTongJi::TFormYuanGongYeJiTongJi(QWidget* parent, Navigator* navigator)
    : QDialog(parent), navigator_(navigator) {
    setObjectName(QStringLiteral("TFormYuanGongYeJiTongJi"));
    setWindowTitle(QStringLiteral("员工业绩统计"));
    // The dialog is registered with OneWindow under its object name, which is the same for every
    // instance.
    OneWindow::claim(this, objectName());
    auto* layout = new QVBoxLayout(this);
    tabs_ = new QTabWidget(this);
    tabs_->setObjectName(QStringLiteral("tabs"));
    layout->addWidget(tabs_);
    tabs_->addTab(packagePage(), QStringLiteral("套系业绩统计"));
    tabs_->addTab(goodsPage(), QStringLiteral("商品服务业绩"));
    tabs_->addTab(rewardPage(), QStringLiteral("员工奖罚统计"));
    tabs_->addTab(cashPage(), QStringLiteral("一次业绩、二次业绩"));
    tabs_->addTab(salaryPage(), QStringLiteral("员工工资"));
    tabs_->addTab(new QWidget(tabs_), QStringLiteral(" 关 闭 "));
    // Close is the index of the sixth, empty tab; selecting it closes the dialog.
    connect(tabs_, &QTabWidget::currentChanged, this, [this](int index) {
        if (index == Close) close();
    });
    fitToScreen(this, QSize(1000, 700));
}

QWidget* TFormYuanGongYeJiTongJi::packagePage() {
    auto* page = new QWidget(tabs_);
    auto* v = new QVBoxLayout(page);
    v->addWidget(noteLabel(
        QStringLiteral(
            "套系业绩统计，是指客户预约成功后，客户所选择的套系金额减去套系打折金额，就是"
            "该门市小姐的理论套系业绩。这种方式统计出来的数字代表一定") +
            QStringLiteral("的理想性，因为客户只是预约完成了，并不代表套系款全部交清，仅作为参考，"
                           "可以参照一次业绩进行比较分析。"),
        page));
    // The new row is stored in periods_ and p refers to the stored element, so the buttons added
    // to p.row and the later period reads use the same pickers.
    PeriodBoxes& p = periods_[Packages] = addPeriodRow(v, page, "package");
    QPushButton* run = namedButton(page, QStringLiteral("开始统计"), "countPackages");
    QPushButton* print = namedButton(page, QStringLiteral("打 印"), "printPackages");
    connect(run, &QPushButton::clicked, this, &TFormYuanGongYeJiTongJi::countPackages);
    connect(print, &QPushButton::clicked, this, &TFormYuanGongYeJiTongJi::printPackages);
    p.row->addWidget(run);
    p.row->addWidget(print);
    p.row->addStretch();

    using C = models::Columns<PackagePerformance>;
    packageRows_ = new models::RowModel<PackagePerformance>(
        {C::text(QStringLiteral("员工姓名"), &PackagePerformance::fuzeren),
         C::money(QStringLiteral("套系金额汇总"), &PackagePerformance::jiage),
         C::money(QStringLiteral("套系打折汇总"), &PackagePerformance::dzjine),
         C::money(QStringLiteral("实际套系业绩"),
                  [](const PackagePerformance& r) { return r.actual(); })
             .redWhen([](const PackagePerformance& r) { return r.actual().cents() < 0; })},
        this);
    packageList_ = new ListView(packageRows_, QStringLiteral("packageList"), page);
    using O = models::Columns<PackageOrder>;
    packageOrderRows_ = new models::RowModel<PackageOrder>(
        {O::text(QStringLiteral("员工姓名"), &PackageOrder::fuzeren),
         O::text(QStringLiteral("套系名称"), &PackageOrder::taoxiname),
         O::money(QStringLiteral("套系金额"), &PackageOrder::jiage),
         O::money(QStringLiteral("套系打折"), &PackageOrder::dzjine),
         O::date(QStringLiteral("预约日期"), &PackageOrder::yuyuedate)},
        this);
    packageOrderList_ = new ListView(packageOrderRows_, QStringLiteral("packageOrderList"), page);
    v->addWidget(sideBySide(packageList_, packageOrderList_, page), 1);
    // Details load only after countPackages has filled the summary. They use the pickers' current
    // dates, which may have been changed since the count.
    connect(packageList_, &ListView::rowActivated, this, [this](int row) {
        if (!packagesCounted_ || row < 0) return;
        try {
            packageOrderRows_->setRows(staff::packageOrders(
                store::mainDb(), periods_[Packages].period(), packageRows_->rowAt(row).fuzeren));
        } catch (const DbError& e) {
            warn(this, e.userMessage());
        }
    });
    v->addWidget(noteLabel(QStringLiteral("说明：下面的时间是指预约时间。双击套系业绩里的员工姓名可"
                                          "以查看该员工具体套系业绩明细。"),
                           page));
    return page;
}

QWidget* TFormYuanGongYeJiTongJi::goodsPage() {
    auto* page = new QWidget(tabs_);
    auto* v = new QVBoxLayout(page);
    PeriodBoxes& p = periods_[Goods] = addPeriodRow(v, page, "goods");
    QPushButton* run = namedButton(page, QStringLiteral("开始统计"), "countGoods");
    QPushButton* print = namedButton(page, QStringLiteral("打 印"), "printGoods");
    connect(run, &QPushButton::clicked, this, &TFormYuanGongYeJiTongJi::countGoods);
    connect(print, &QPushButton::clicked, this, &TFormYuanGongYeJiTongJi::printGoods);
    p.row->addWidget(run);
    p.row->addWidget(print);
    p.row->addStretch();
    using C = models::Columns<GoodsPerformance>;
    goodsRows_ = new models::RowModel<GoodsPerformance>(
        {C::text(QStringLiteral("员工姓名"), &GoodsPerformance::ren),
         C::money(QStringLiteral("商品业绩"), &GoodsPerformance::amount)},
        this);
    goodsList_ = new ListView(goodsRows_, QStringLiteral("goodsList"), page);
    using L = models::Columns<GoodsLine>;
    goodsLineRows_ =
        new models::RowModel<GoodsLine>({L::text(QStringLiteral("员工姓名"), &GoodsLine::ren),
                                         L::text(QStringLiteral("商品名称"), &GoodsLine::goods),
                                         L::money(QStringLiteral("商品单价"), &GoodsLine::price),
                                         L::number(QStringLiteral("数量"), &GoodsLine::quantity),
                                         L::money(QStringLiteral("商品业绩"), &GoodsLine::amount)},
                                        this);
    goodsLineList_ = new ListView(goodsLineRows_, QStringLiteral("goodsLineList"), page);
    v->addWidget(sideBySide(goodsList_, goodsLineList_, page), 1);
    // As on the package tab, details need a prior count and query with the pickers as they stand
    // now, for the activated employee's name.
    connect(goodsList_, &ListView::rowActivated, this, [this](int row) {
        if (!goodsCounted_ || row < 0) return;
        try {
            goodsLineRows_->setRows(staff::goodsLines(store::mainDb(), periods_[Goods].period(),
                                                      goodsRows_->rowAt(row).ren));
        } catch (const DbError& e) {
            warn(this, e.userMessage());
        }
    });
    v->addWidget(noteLabel(QStringLiteral("提示：商品服务业绩是按照流程里录入的商品服务人员进行分类"
                                          "汇总的，可以作为二次业绩的参考。"),
                           page));
    v->addWidget(
        noteLabel(QStringLiteral("说明：双击员工姓名可以查看该员工具体商品业绩明细。"), page));
    return page;
}

QWidget* TFormYuanGongYeJiTongJi::rewardPage() {
    auto* page = new QWidget(tabs_);
    auto* v = new QVBoxLayout(page);
    PeriodBoxes& p = periods_[Rewards] = addPeriodRow(v, page, "reward");
    QPushButton* run = namedButton(page, QStringLiteral("开始统计"), "countRewards");
    QPushButton* print = namedButton(page, QStringLiteral("打 印"), "printRewards");
    connect(run, &QPushButton::clicked, this, &TFormYuanGongYeJiTongJi::countRewards);
    connect(print, &QPushButton::clicked, this, &TFormYuanGongYeJiTongJi::printRewards);
    p.row->addWidget(run);
    p.row->addWidget(print);
    p.row->addStretch();
    // Reward and penalty lists share one column layout; only the captions for reason, amount and
    // date differ.
    auto columns = [](const QString& reason, const QString& amount, const QString& date) {
        using C = models::Columns<RewardRow>;
        return QList<models::Column<RewardRow>>{
            C::text(QStringLiteral("员工姓名"), &RewardRow::name),
            C::text(reason, &RewardRow::yuanyin), C::money(amount, &RewardRow::jine),
            C::date(date, &RewardRow::jdate)};
    };
    rewardRows_ = new models::RowModel<RewardRow>(
        columns(QStringLiteral("奖励原因"), QStringLiteral("奖励金额"), QStringLiteral("奖励时间")),
        this);
    penaltyRows_ = new models::RowModel<RewardRow>(
        columns(QStringLiteral("出发原因"), QStringLiteral("处罚金额"), QStringLiteral("处罚日期")),
        this);
    rewardList_ = new ListView(rewardRows_, QStringLiteral("rewardList"), page);
    penaltyList_ = new ListView(penaltyRows_, QStringLiteral("penaltyList"), page);
    auto* split = new QSplitter(Qt::Horizontal, page);
    split->addWidget(captioned(QStringLiteral("员工奖励"), rewardList_, split));
    split->addWidget(captioned(QStringLiteral("员工处罚"), penaltyList_, split));
    v->addWidget(split, 1);
    return page;
}

QWidget* TFormYuanGongYeJiTongJi::cashPage() {
    auto* page = new QWidget(tabs_);
    auto* v = new QVBoxLayout(page);
    PeriodBoxes& p = periods_[Cash] = addPeriodRow(v, page, "cash");
    QPushButton* run = namedButton(page, QStringLiteral("开始统计"), "countCash");
    connect(run, &QPushButton::clicked, this, &TFormYuanGongYeJiTongJi::countCash);
    p.row->addWidget(run);
    p.row->addStretch();
    // A read-only summary panel fills the cash tab; countCash replaces its contents on each run.
    cash_ = new SummaryPanel(false, page);
    v->addWidget(cash_, 1);
    v->addWidget(noteLabel(QStringLiteral("说明：这里的门市业绩和“财务报表”里的门市业绩相同，所以没"
                                          "有提供打印功能，如果您想打印请在财务报表打印。"),
                           page));
    v->addWidget(noteLabel(QStringLiteral("这里的门市业绩和影楼实际计算方式相同，就是把预约收款和套"
                                          "系补款作为一次业绩，而把选片和商品消费作为二次业绩，并按"
                                          "照实际收款来统计的。"),
                           page));
    return page;
}

QWidget* TFormYuanGongYeJiTongJi::salaryPage() {
    auto* page = new QWidget(tabs_);
    auto* v = new QVBoxLayout(page);
    // Only the salary row overrides the default captions; it keeps the default 30 days back.
    PeriodBoxes& p = periods_[Salary] =
        addPeriodRow(v, page, "salary", QStringLiteral("起始时间："), QStringLiteral("结束时间："));
    QPushButton* run = namedButton(page, QStringLiteral("开始统计"), "countSalary");
    QPushButton* exportButton =
        namedButton(page, QStringLiteral("倒出到Excel打印"), "exportSalary");
    QPushButton* print = namedButton(page, QStringLiteral("打 印"), "printSalary");
    QPushButton* check = namedButton(page, QStringLiteral("数据排错"), "checkData");
    connect(run, &QPushButton::clicked, this, &TFormYuanGongYeJiTongJi::countSalary);
    connect(exportButton, &QPushButton::clicked, this, &TFormYuanGongYeJiTongJi::exportSalaryAsked);
    connect(print, &QPushButton::clicked, this, &TFormYuanGongYeJiTongJi::printSalary);
    const QString checkKey = QStringLiteral("TFormgongzipaicuo");
    // The check button is enabled only when a navigator was given and it has an opener for this
    // key; a window built without a navigator keeps it disabled.
    check->setEnabled(navigator_ && navigator_->has(checkKey));
    connect(check, &QPushButton::clicked, this, [this, checkKey] {
        if (navigator_) navigator_->open(checkKey, this);
    });
    for (QPushButton* b : {run, exportButton, print, check}) p.row->addWidget(b);
    p.row->addStretch();

    using C = models::Columns<SalaryRow>;
    salaryRows_ = new models::RowModel<SalaryRow>(
        {C::text(QStringLiteral("员工姓名"), &SalaryRow::name),
         C::text(QStringLiteral("部门"), &SalaryRow::department),
         C::money(QStringLiteral("一次业绩"), &SalaryRow::ye1),
         C::money(QStringLiteral("一次提成"), &SalaryRow::t1),
         C::money(QStringLiteral("二次业绩"), &SalaryRow::ye2),
         C::money(QStringLiteral("二次提成"), &SalaryRow::t2),
         C::money(QStringLiteral("基本工资"), &SalaryRow::base),
         C::money(QStringLiteral("工龄工资"), &SalaryRow::seniority),
         C::money(QStringLiteral("岗位工资"), &SalaryRow::post),
         C::money(QStringLiteral("加班费"), &SalaryRow::overtime),
         C::money(QStringLiteral("奖励"), &SalaryRow::rewards),
         C::money(QStringLiteral("处罚"), &SalaryRow::penalties),
         C::money(QStringLiteral("养老保险"), &SalaryRow::pension),
         C::money(QStringLiteral("医疗保险"), &SalaryRow::medical),
         C::money(QStringLiteral("考勤（旷工）"), &SalaryRow::absence),
         C::money(QStringLiteral("应发工资"), [](const SalaryRow& r) { return r.due(); })
             .redWhen([](const SalaryRow& r) { return r.due().cents() < 0; })},
        this);
    salaryList_ = new ListView(salaryRows_, QStringLiteral("salaryList"), page);
    v->addWidget(salaryList_, 1);
    // Activating a salary row opens the commission calculation for that row.
    connect(salaryList_, &ListView::rowActivated, this, &TFormYuanGongYeJiTongJi::openCommission);
    v->addWidget(noteLabel(
        QStringLiteral(
            "应发工资：＝一次提成＋二次提成＋基本工资＋奖励+加班费－处罚-养老保险-医疗保险"
            "-考勤。双击表格里的行，会弹出提成比例计算方案。如果您已经完成了工资") +
            QStringLiteral("的统计请倒出到Excel，然后以月份命名保存该工资表（好备用），否则当你再次"
                           "点“开始统计”的时候先前计算好的提成就清零了。"),
        page));
    // The sheet of the last run stays until the next: show it at once.
    loadSalary();
    return page;
}

// A count replaces the summary, empties the detail list and sets packagesCounted_ so activation
// may load details; if the query throws, the tab keeps its earlier state.
void TFormYuanGongYeJiTongJi::countPackages() {
    try {
        packageRows_->setRows(
            staff::packagePerformance(store::mainDb(), periods_[Packages].period()));
        packageOrderRows_->clear();
        packagesCounted_ = true;
    } catch (const DbError& e) {
        warn(this, e.userMessage());
    }
}

void TFormYuanGongYeJiTongJi::countGoods() {
    try {
        goodsRows_->setRows(staff::goodsPerformance(store::mainDb(), periods_[Goods].period()));
        goodsLineRows_->clear();
        goodsCounted_ = true;
    } catch (const DbError& e) {
        warn(this, e.userMessage());
    }
}

void TFormYuanGongYeJiTongJi::countRewards() {
    try {
        // One connection serves both queries, and both use the same period.
        const QSqlDatabase db = store::mainDb();
        rewardRows_->setRows(staff::rewardsOf(db, periods_[Rewards].period()));
        penaltyRows_->setRows(staff::penaltiesOf(db, periods_[Rewards].period()));
    } catch (const DbError& e) {
        warn(this, e.userMessage());
    }
}

void TFormYuanGongYeJiTongJi::countCash() {
    try {
        // Cash performance is counted only for this installation's branch.
        cash_->showSummary(
            staff::cashPerformance(store::mainDb(), periods_[Cash].period(), currentBranch()));
    } catch (const DbError& e) {
        warn(this, e.userMessage());
    }
}

void TFormYuanGongYeJiTongJi::countSalary() {
    const finance::Period period = periods_[Salary].period();
    try {
        const QSqlDatabase db = store::mainDb();
        // A stored sheet with exactly the same from and to dates prompts first, since rerunning
        // clears the commissions, overtime and attendance already entered; a different period, or
        // no stored sheet, reruns without asking.
        const std::optional<finance::Period> stored = staff::salarySheetPeriod(db);
        if (stored && stored->from == period.from && stored->to == period.to &&
            !ask(this, QStringLiteral("该时间段的工资表已经统计过，重新统计会清零已经计算好的提成、"
                                      "加班费和考勤，继续吗？")))
            return;
        // The list is disabled while runSalary works, so no row can be activated mid-run; it is
        // enabled again on both the error path and the success path.
        salaryList_->setEnabled(false);
        staff::runSalary(db, period, currentBranch());
    } catch (const DbError& e) {
        salaryList_->setEnabled(true);
        warn(this, e.userMessage());
        return;
    }
    salaryList_->setEnabled(true);
    // The rows shown come from the stored sheet, read back after the run.
    loadSalary();
}

// If reading fails, the previous rows stay shown.
void TFormYuanGongYeJiTongJi::loadSalary() {
    try {
        salaryRows_->setRows(staff::salarySheet(store::mainDb()));
    } catch (const DbError& e) {
        warn(this, e.userMessage());
    }
}

void TFormYuanGongYeJiTongJi::printPackages() {
    QList<QStringList> rows;
    // Printing uses the model's current rows, so printing before a count gives an empty list under
    // the picker dates.
    for (const PackagePerformance& r : packageRows_->rows())
        rows.append({r.fuzeren, r.jiage.toString(), r.dzjine.toString(), r.actual().toString()});
    const PeriodBoxes& p = periods_[Packages];
    preview(this, QStringLiteral("套系业绩统计"),
            staff::statListData(QStringLiteral("套 系 业 绩 统 计 打 印"),
                                dates::toText(p.from->date()), dates::toText(p.to->date()),
                                {QStringLiteral("员工姓名"), QStringLiteral("套系金额汇总"),
                                 QStringLiteral("套系打折汇总"), QStringLiteral("实际套系业绩")},
                                rows));
}

void TFormYuanGongYeJiTongJi::printGoods() {
    QList<QStringList> rows;
    for (const GoodsPerformance& r : goodsRows_->rows()) rows.append({r.ren, r.amount.toString()});
    const PeriodBoxes& p = periods_[Goods];
    // This print writes dates as "yyyy-M-dd" instead of dates::toText: the month has no leading
    // zero but the day does.
    const QString format = QStringLiteral("yyyy-M-dd");
    preview(this, QStringLiteral("商品服务业绩"),
            staff::statListData(QStringLiteral("商品服务人员业绩统计打印"),
                                p.from->date().toString(format), p.to->date().toString(format),
                                {QStringLiteral("员工姓名"), QStringLiteral("合计金额")}, rows));
}

void TFormYuanGongYeJiTongJi::printRewards() {
    QList<QStringList> rows;
    // Rewards come first, then penalties, and each row's first column tags it as "奖励" or "处罚".
    for (const RewardRow& r : rewardRows_->rows())
        rows.append({QStringLiteral("奖励"), r.name, r.jine.toString(), r.yuanyin});
    for (const RewardRow& r : penaltyRows_->rows())
        rows.append({QStringLiteral("处罚"), r.name, r.jine.toString(), r.yuanyin});
    const PeriodBoxes& p = periods_[Rewards];
    preview(this, QStringLiteral("员工奖罚统计"),
            staff::statListData(QStringLiteral("员工奖励与处罚统计打印"),
                                dates::toText(p.from->date()), dates::toText(p.to->date()),
                                {QStringLiteral("奖励统计"), QStringLiteral("员工姓名"),
                                 QStringLiteral("奖励金额"), QStringLiteral("奖励原因")},
                                rows));
}

void TFormYuanGongYeJiTongJi::printSalary() {
    // The printed period is the stored sheet's own period; when none is stored or reading it
    // fails, the salary tab's picker period is used.
    const std::optional<finance::Period> period = [] {
        try {
            return staff::salarySheetPeriod(store::mainDb());
        } catch (const DbError&) {
            return std::optional<finance::Period>();
        }
    }();
    preview(this, QStringLiteral("员工工资"),
            staff::salarySheetData(period.value_or(periods_[Salary].period()), salaryRows_->rows()),
            QStringLiteral("员工工资表"));
}

bool TFormYuanGongYeJiTongJi::exportSalary(const QString& path) {
    // Writes the rows currently shown; on a failed Status the message is shown and false is
    // returned.
    const Status s = reports::writeXlsx(path, staff::salaryExport(salaryRows_->rows()));
    if (!s) warn(this, s.message());
    return s.ok();
}

void TFormYuanGongYeJiTongJi::exportSalaryAsked() {
    // The suggested file name is "员工工资表" plus the end picker's date as yyyy-MM; a cancelled dialog
    // returns an empty path and nothing is written.
    const QString path = QFileDialog::getSaveFileName(
        this, QStringLiteral("倒出到Excel"),
        QStringLiteral("员工工资表%1.xlsx")
            .arg(periods_[Salary].to->date().toString(QStringLiteral("yyyy-MM"))),
        QStringLiteral("Excel 工作簿 (*.xlsx)"));
    if (!path.isEmpty()) exportSalary(path);
}

void TFormYuanGongYeJiTongJi::openCommission(int row) {
    // A negative row means no row was activated, so nothing opens.
    if (row < 0) return;
    QList<SalaryRow> shown;
    // The commission dialog gets a copy of every shown row, together with the index of the
    // activated one.
    for (int i = 0; i < salaryRows_->rowCount(); ++i) shown.append(salaryRows_->rowAt(i));
    TFormgzjisuan dialog(shown, row, this);
    dialog.exec();
    // After the modal dialog closes, the sheet is read back from the database and the same row is
    // selected again, so changes made there appear in place.
    loadSalary();
    salaryList_->selectRowIndex(row);
}

}  // namespace studio::ui
