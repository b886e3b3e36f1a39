/*
 * Empties business tables of the main database and resets survey counters, driven by two constant
 * tables: kTables yields one clear button per table and kCounters one reset button per counter
 * column. clearOne asks first, then also lists the tables that depend on the chosen one and whose
 * data is deleted with it, and only then clears. resetOne zeroes one counter after a question.
 * clearEverything runs clearAll in the background, with the audit trail included only when its box
 * is ticked.
 */
#include "ui/maintenance/TFormSystemdel.h"

#include "core/maintenance/DataClearing.h"
#include "core/store/Connections.h"
#include "ui/shell/Messages.h"
#include "ui/widgets/BackgroundWork.h"
#include "ui/widgets/FormParts.h"
#include "ui/widgets/Hint.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace studio::ui {
namespace {

// Pairs a button caption with the table it clears; the table name also forms the button's object
// name "clear_<table>".
struct TableButton {
    const char16_t* caption;
    const char* table;
};

// Entry order decides each button's grid cell, six per grid row, so these 18 entries fill three
// rows.
constexpr TableButton kTables[] = {
    {u"补款数据库", "bukuan"},
    {u"总款数据库", "sk"},
    {u"商品入库明细表", "ruku"},
    {u"商品出库明细表", "chuku"},
    {u"员工奖励", "jiangli"},
    {u"员工处罚", "chufa"},
    {u"现金支出数据库", "zhichu"},
    {u"固定费用支出", "gudingfeiyong"},
    {u"毛片数据", "pic"},
    {u"定单表", "dingdan"},
    {u"客户商品1", "txzengjia1"},
    {u"客户商品2", "txzengjia2"},
    {u"客户商品3", "txzengjia3"},
    {u"动态服务人员", "fuwurenyuan"},
    {u"会员表", "member"},
    {u"退单表", "td"},
    {u"退单统计表", "tdyuanyintongji"},
    {u"摄影师业绩", "sheyingshiyeji"},
};

struct CounterButton {
    const char16_t* caption;
    const char* table;
    const char* column;
};

// Each reset button names a table and the column that resetCounter sets back. The tables are all
// different, so the object names "reset_<table>" do not clash.
constexpr CounterButton kCounters[] = {
    {u"入店原因调查清零", "dc1", "cishu"},   {u"比较过几家影楼", "dc2", "cishu"},
    {u"最终选择本店的原因", "dc3", "cishu"}, {u"对本店的感觉", "dc4", "cishu"},
    {u"参加调查的人数", "rc", "renci"},
};

// Gives the caption for a table name in messages. A table that kTables does not list is shown
// under its raw name.
QString tableCaption(const QString& table) {
    for (const TableButton& b : kTables)
        if (table == QLatin1String(b.table)) return QString::fromUtf16(b.caption);
    return table;
}

}  // namespace

TFormSystemdel::TFormSystemdel(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("TFormSystemdel"));
    setWindowTitle(QStringLiteral("清除数据"));
    auto* layout = new QVBoxLayout(this);

    auto* title = new QLabel(QStringLiteral("数 据 清 除        请慎用！"), this);
    title->setObjectName(QStringLiteral("title"));
    QFont big = title->font();
    big.setPointSize(big.pointSize() + 6);
    big.setBold(true);
    title->setFont(big);
    layout->addWidget(title);
    addHint(layout, this,
            QStringLiteral("该操作不会清除基础设置，只删除在流程录入的一些数据。\n"
                           "该操作只适合正式使用前,正式使用后请不要在操作！\n"
                           "通常在安装完该软件后，您都会输入一些数据进行测试，"
                           "所以在正式使用前您一定要把这些测试的数据清空"));

    auto* tables = new QGroupBox(this);
    auto* grid = new QGridLayout(tables);
    int i = 0;
    for (const TableButton& b : kTables) {
        auto* button = new QPushButton(QString::fromUtf16(b.caption), tables);
        const QString table = QLatin1String(b.table);
        button->setObjectName(QStringLiteral("clear_") + table);
        button->setAutoDefault(false);
        // The table name is captured by value, so each button keeps its own table after the loop
        // has ended.
        connect(button, &QPushButton::clicked, this, [this, table] { clearOne(table); });
        // Index i goes to grid row i / 6 and column i % 6; the eighth button (i = 7) lands at row
        // 1, column 1.
        grid->addWidget(button, i / 6, i % 6);
        ++i;
    }
    layout->addWidget(tables);

    auto* counters = new QGroupBox(QStringLiteral("把数据置为初始状态"), this);
    auto* row = new QHBoxLayout(counters);
    for (const CounterButton& b : kCounters) {
        auto* button = new QPushButton(QString::fromUtf16(b.caption), counters);
        const QString table = QLatin1String(b.table);
        const QString column = QLatin1String(b.column);
        button->setObjectName(QStringLiteral("reset_") + table);
        button->setAutoDefault(false);
        connect(button, &QPushButton::clicked, this,
                [this, table, column] { resetOne(table, column); });
        row->addWidget(button);
    }
    layout->addWidget(counters);

    auto* all = new QGroupBox(this);
    auto* allLayout = new QVBoxLayout(all);
    addHint(allLayout, all,
            QStringLiteral("否则会影响统计数据的正确性，该功能只适用正式使用前数据清空，"
                           "正式使用后请不要使用该功能。该操作\n"
                           "不会删除基础设置，如：商品设置、套系设置、员工设置等。"),
            "allHint");
    // The box is read only when "一键清除数据" is clicked, so ticking it alone changes nothing.
    withAuditTrail_ = new QCheckBox(QStringLiteral("同时清除操作记录"), all);
    withAuditTrail_->setObjectName(QStringLiteral("withAuditTrail"));
    allLayout->addWidget(withAuditTrail_);
    auto* clearAll = new QPushButton(QStringLiteral("一键清除数据"), all);
    clearAll->setObjectName(QStringLiteral("clearAll"));
    clearAll->setAutoDefault(false);
    connect(clearAll, &QPushButton::clicked, this, &TFormSystemdel::clearEverything);
    allLayout->addWidget(clearAll);
    layout->addWidget(all);

    addCommandRow(layout, this, {});
}

void TFormSystemdel::clearOne(const QString& table) {
    // The first question covers the chosen table itself; refusing it leaves the data as it is.
    if (!ask(this, QStringLiteral("该操作将删除数据库所有数据，真的要删除吗？"))) return;
    const QSqlDatabase db = store::mainDb();
    // Dependant tables are found before anything is deleted, so a second question can name them.
    // Refusing that question also leaves every table untouched.
    const QStringList dependants = maintenance::dependantsOf(db, table);
    if (!dependants.isEmpty()) {
        QStringList names;
        for (const QString& d : dependants) names << tableCaption(d);
        // An order's payments, lines and staff rows would point at nothing.
        if (!ask(this, QStringLiteral("%1的数据被其他表引用，这些表的数据也将一起删除：\n%2\n"
                                      "继续吗？")
                           .arg(tableCaption(table), names.join(QStringLiteral("、")))))
            return;
    }
    // clearTable receives the data folder as well as the connection; the result is reported either
    // way.
    const Status s = maintenance::clearTable(db, store::dataFolder(), table);
    if (s)
        info(this, maintenance::clearedMessage());
    else
        warn(this, s.message());
}

void TFormSystemdel::resetOne(const QString& table, const QString& column) {
    if (!ask(this, QStringLiteral("该操作将把数据置为初始状态，继续该操作吗？"))) return;
    const Status s = maintenance::resetCounter(store::mainDb(), {table, column});
    // A successful reset is silent; only a failure is reported.
    if (!s) warn(this, s.message());
}

void TFormSystemdel::clearEverything() {
    if (!ask(this, QStringLiteral("该操作将删除数据库中除基础设置外所有数据，真的要删除吗？")))
        return;
    maintenance::ClearAllOptions options;
    options.withAuditTrail = withAuditTrail_->isChecked();
    const DataFolder folder = store::dataFolder();
    // The clearing runs in the background behind a progress message; its status decides between
    // the cleared message and the warning.
    const auto result = runInBackground<maintenance::ClearAllResult>(
        this, QStringLiteral("正在备份并清除数据……"),
        [folder, options](const std::function<void(int, int)>& progress) {
            return maintenance::clearAll(folder, options, progress);
        });
    if (result.status)
        info(this, maintenance::clearedMessage());
    else
        warn(this, result.status.message());
}

}  // namespace studio::ui
