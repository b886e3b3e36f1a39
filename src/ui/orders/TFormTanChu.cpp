/*
 * Builds the daily reminder dialog. Its first tab holds counts for today, plus staff birthdays
 * tomorrow, and each further tab holds one group of questions; every row leads through the
 * Navigator to another window by key and is guarded by a right. countEntries() and questionTabs()
 * are the tables of caption, right, key and, for some rows, a modal flag; declareKeys() registers
 * them with the navigator, and the pages build their buttons from them. A pressed button either
 * opens a modal window over the dialog at once, or records the entry and closes the dialog,
 * leaving openFollowUp() to open the window over the main window. recount() fills the counts from
 * orders::reminderCounts, shows ? for any count it could not get, and lists the errors under the
 * grid.
 */
#include "ui/orders/TFormTanChu.h"

#include "core/common/CalendarFlags.h"
#include "core/store/Connections.h"
#include "ui/orders/StageFields.h"
#include "ui/shell/Guard.h"
#include "ui/shell/Navigator.h"
#include "ui/widgets/FormParts.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace studio::ui {

using orders::ReminderCount;

// Row i here is count i in recount() and the labels count{i+1} and view{i+1} built from it, so
// inserting or reordering an entry shifts every row against its number.
QList<TFormTanChu::Entry> TFormTanChu::countEntries() {
    // In ReminderCount order; the day list, birthday, anniversary, make-up, video
    // and staff windows each answer their row.
    return {
        {QStringLiteral("个拍照客户"), QStringLiteral("e1"),
         QStringLiteral("TFormpaizhaoAnPai.shooting")},
        {QStringLiteral("个选片客户"), QStringLiteral("e1"),
         QStringLiteral("TFormpaizhaoAnPai.selection")},
        {QStringLiteral("个取件客户"), QStringLiteral("e1"),
         QStringLiteral("TFormpaizhaoAnPai.pickup")},
        {QStringLiteral("个过生日的客户"), QStringLiteral("kehushengri"),
         QStringLiteral("TFormShengRi.today")},
        {QStringLiteral("个婚庆客户"), QStringLiteral("hunqingkehu"),
         QStringLiteral("TFormJieHunZN.today")},
        {QStringLiteral("个客户化新娘妆"), QStringLiteral("xinniangzhuang"),
         QStringLiteral("TFormXinNiangZhuang.today")},
        {QStringLiteral("个客户婚礼摄像"), QStringLiteral("hunlishexiang"),
         QStringLiteral("TFormHunLiSheXiang.today")},
        {QStringLiteral("个员工过生日"), QStringLiteral("f21"),
         QStringLiteral("TFormRenYuanshezhi.birthdays")},
    };
}

QList<QPair<QString, QList<TFormTanChu::Entry>>> TFormTanChu::questionTabs() {
    using E = Entry;
    // Two entries use this right with the same TFormshenhe key, so that window is reachable from
    // two tabs.
    const QString shenhe = QStringLiteral("shenhe");
    // Entries are written as {caption, right, key} with an optional fourth field. The three 财务知道
    // entries that set it to true are modal, and enter() opens them over this dialog. 门市工作日历 is
    // given no right.
    return {
        {QStringLiteral("老板知道"),
         {
             E{QStringLiteral("我今天挣了多少钱？约了几个套系？"), QStringLiteral("ricaiwubiao"),
               QStringLiteral("TFormRiBaoBiao.today")},
             E{QStringLiteral("我这个月挣了多少钱？我这一年挣了多少钱？"), QStringLiteral("c1"),
               QStringLiteral("TFormYueBaoBiao.summary")},
             E{QStringLiteral("我这个月支出多少？经营性支持和日常支出各是多少？"),
               QStringLiteral("c1"), QStringLiteral("TFormYueBaoBiao.detail")},
             E{QStringLiteral("欠款客户有哪些？一共欠了多少钱？"), QStringLiteral("c3"),
               QStringLiteral("TFormChaXun.arrears")},
             E{QStringLiteral("一年下来我哪个月收入是全年中最好的？"), QStringLiteral("d1"),
               QStringLiteral("TFormYueShouRuPX.thisYear")},
             E{QStringLiteral("我想知道每个客户的套系成本和二消的成本是多少？"), shenhe,
               QStringLiteral("TFormshenhe")},
             E{QStringLiteral("我想知道哪个门市接单最多？"), QStringLiteral("d4"),
               QStringLiteral("TFormxiaojie")},
         }},
        {QStringLiteral("策划知道"),
         {
             E{QStringLiteral("我的客户都来自哪里？哪个小区？"), QStringLiteral("keyuandifenxi"),
               QStringLiteral("TFormkeyuanditubiao.run")},
             E{QStringLiteral("我的客户是通过什么方式知道我的？"), QStringLiteral("d5"),
               QStringLiteral("TFormdiaochaTJ")},
             E{QStringLiteral("我的客户选择我的原因是什么？"), QStringLiteral("d7"),
               QStringLiteral("TFormdiaocha3TJ")},
             E{QStringLiteral("我的客户对我的影楼满意吗？"), QStringLiteral("d8"),
               QStringLiteral("TFormdiaocha4TJ")},
             E{QStringLiteral("我的客户对我的员工服务满意吗？"), QStringLiteral("manyidutj"),
               QStringLiteral("TFormManYiDuTJ.service")},
             E{QStringLiteral("在本行业我最强劲的竞争对手是谁？"), QStringLiteral("d6"),
               QStringLiteral("TFormdiaocha2TJ")},
             E{QStringLiteral("客户选择的最多的套系是哪些？"), QStringLiteral("d3"),
               QStringLiteral("TFormTaoXiPX.run")},
         }},
        {QStringLiteral("客服知道"),
         {
             E{QStringLiteral("今天有几个客户过生日？"), QStringLiteral("kehushengri"),
               QStringLiteral("TFormShengRi.today")},
             E{QStringLiteral("需要跟单的客户回访了吗？"), QStringLiteral("zhiguitj"),
               QStringLiteral("TFormZhiGuiTJ.followUp")},
             E{QStringLiteral("退单客户有哪些？是什么原因退单的？电话跟踪了吗？"),
               QStringLiteral("tuidankehu"), QStringLiteral("TFormTDtongji.run")},
             E{QStringLiteral("今天有几个客户是结婚周年？"), QStringLiteral("hunqingkehu"),
               QStringLiteral("TFormJieHunZN")},
         }},
        {QStringLiteral("后期知道"),
         {
             E{QStringLiteral(
                   "截止到目前,没有制作完成或没有返回的件有哪些？只列出已选完片的客户的件"),
               QStringLiteral("houqichaxun"), QStringLiteral("TFormhouqichaxun")},
         }},
        {QStringLiteral("财务知道"),
         {
             E{QStringLiteral("我要设置经营性支出项目！"), QStringLiteral("f73"),
               QStringLiteral("TFormGuDingFYSZ"), true},
             E{QStringLiteral("我要录入经营性支出！"), QStringLiteral("f71"),
               QStringLiteral("TFormGuDingFeiYong"), true},
             E{QStringLiteral("我要录入日常支出！"), QStringLiteral("xianjinzhiqu"),
               QStringLiteral("TFormzhichu"), true},
             E{QStringLiteral("我要计算员工工资！"), QStringLiteral("c8"),
               QStringLiteral("TFormYuanGongYeJiTongJi.salary")},
             E{QStringLiteral("我要审核每天的约单！"), shenhe, QStringLiteral("TFormshenhe")},
         }},
        {QStringLiteral(" 日 历"),
         {
             E{QStringLiteral("门市工作日历"), QString(), QStringLiteral("TFormRiLi")},
             E{QStringLiteral("财务收支日历"), QStringLiteral("c1"),
               QStringLiteral("TFormYueBaoBiao.calendar")},
         }},
    };
}

void TFormTanChu::declareKeys(Navigator& navigator) {
    // Every key is declared with its right once per listing, so keys listed twice, such as
    // TFormShengRi.today and TFormshenhe, are declared twice.
    for (const Entry& e : countEntries()) navigator.declare(e.key, e.right);
    for (const auto& tab : questionTabs())
        for (const Entry& e : tab.second) navigator.declare(e.key, e.right);
}

QString TFormTanChu::refusalFor(const QString& right) {
    // The rights of the count rows, e1, kehushengri and f21, get a message asking the user to
    // contact the administrator; every other right gets noRightMessage().
    if (right == u"e1" || right == u"kehushengri" || right == u"f21")
        return QStringLiteral("您没有查看该项目的权限，请与管理员联系！");
    return noRightMessage();
}

TFormTanChu::TFormTanChu(Navigator* navigator, const QDate& today, QWidget* parent)
    : QDialog(parent), navigator_(navigator), today_(today) {
    setObjectName(QStringLiteral("TFormTanChu"));
    setWindowTitle(QStringLiteral("每日提醒"));
    auto* layout = new QVBoxLayout(this);
    tabs_ = new QTabWidget(this);
    tabs_->setObjectName(QStringLiteral("PageControl1"));
    // Tab 0 is the counts page, and tabs 1 onward follow the order of questionTabs();
    // setCurrentIndex(0) below opens the dialog on the counts.
    tabs_->addTab(buildCountsPage(), QStringLiteral("每日提醒"));
    for (const auto& [title, entries] : questionTabs())
        tabs_->addTab(buildQuestionsPage(entries), title);
    layout->addWidget(tabs_, 1);
    addCommandRow(layout, this, {{}, QStringLiteral("关闭")});
    tabs_->setCurrentIndex(0);
    // The count labels exist only after buildCountsPage has run, so recount() has to come after
    // the tabs are built.
    recount();
    resize(660, 480);
}

QWidget* TFormTanChu::buildCountsPage() {
    auto* page = new QWidget(tabs_);
    auto* layout = new QVBoxLayout(page);
    todayLine_ = new QLabel(page);
    todayLine_->setObjectName(QStringLiteral("todayLine"));
    todayLine_->setStyleSheet(QStringLiteral("font-size: 13pt; font-weight: bold;"));
    layout->addWidget(todayLine_);
    layout->addSpacing(8);

    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(10);
    grid->setVerticalSpacing(6);
    const QList<Entry> rows = countEntries();
    for (int i = 0; i < rows.size(); ++i) {
        // Only the staff birthday row counts tomorrow, so it alone reads 明天有 and all other rows
        // read 今天有.
        const bool tomorrow = i == static_cast<int>(ReminderCount::StaffBirthdaysTomorrow);
        grid->addWidget(
            new QLabel(tomorrow ? QStringLiteral("明天有") : QStringLiteral("今天有"), page), i, 0);
        // Each count starts as ? and keeps it for any count recount() could not get. Names are
        // one-based, so row 0 is count1 and its button is view1.
        auto* count = new QLabel(QStringLiteral("?"), page);
        count->setObjectName(QStringLiteral("count%1").arg(i + 1));
        count->setMinimumWidth(40);
        count->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        count->setStyleSheet(QStringLiteral("color: #c00000; font-size: 13pt; font-weight: bold;"));
        counts_[i] = count;
        grid->addWidget(count, i, 1);
        auto* text = new QLabel(rows[i].caption, page);
        grid->addWidget(text, i, 2);
        QPushButton* view = entryButton(QStringLiteral("查看"), rows[i], page);
        view->setObjectName(QStringLiteral("view%1").arg(i + 1));
        // Every row's button says the same word, so the accessible name joins the row text with 查看
        // to tell the buttons apart.
        view->setAccessibleName(text->text() + QStringLiteral(" 查看"));
        views_[i] = view;
        grid->addWidget(view, i, 3);
    }
    grid->setColumnStretch(4, 1);
    layout->addLayout(grid);
    errors_ = new QLabel(page);
    errors_->setObjectName(QStringLiteral("countErrors"));
    errors_->setStyleSheet(QStringLiteral("color: #c00000;"));
    errors_->setWordWrap(true);
    errors_->hide();
    layout->addWidget(errors_);
    layout->addStretch();
    return page;
}

QWidget* TFormTanChu::buildQuestionsPage(const QList<Entry>& entries) {
    auto* page = new QWidget(tabs_);
    auto* grid = new QGridLayout(page);
    grid->setVerticalSpacing(8);
    int row = 0;
    for (const Entry& e : entries) {
        // The two calendar entries put their caption on the button itself, in column 0 with no
        // question label. TFormhouqichaxun gets its own button caption, and every other entry gets
        // a 进入 button in column 1 beside its question.
        const bool calendar = e.key == u"TFormRiLi" || e.key == u"TFormYueBaoBiao.calendar";
        const bool postProduction = e.key == u"TFormhouqichaxun";
        QString caption = calendar         ? e.caption
                          : postProduction ? QStringLiteral("后期加工查询")
                                           : QStringLiteral("进入");
        if (!calendar) {
            auto* question = new QLabel(e.caption, page);
            question->setWordWrap(true);
            grid->addWidget(question, row, 0);
        }
        QPushButton* button = entryButton(caption, e, page);
        // Object names are enter_ plus the key, so the two TFormshenhe entries give two buttons
        // with the same name.
        button->setObjectName(QStringLiteral("enter_") + e.key);
        if (!calendar) button->setAccessibleName(e.caption);
        grid->addWidget(button, row, calendar ? 0 : 1, Qt::AlignLeft);
        questionButtons_.append(button);
        ++row;
    }
    grid->setColumnStretch(0, 1);
    // A stretch row after the last entry keeps the entries at the top of the page.
    grid->setRowStretch(row, 1);
    return page;
}

QPushButton* TFormTanChu::entryButton(const QString& caption, const Entry& entry, QWidget* parent) {
    auto* button = new QPushButton(caption, parent);
    // Without this, a QPushButton in a QDialog is auto-default, and Enter would press whichever
    // entry button had focus.
    button->setAutoDefault(false);
    button->setProperty("navKey", entry.key);
    // A window that is not part of the program yet: the button waits for it.
    button->setEnabled(navigator_->has(entry.key));
    // The entry is captured by value, so the lambda keeps its own copy after the caller's list is
    // gone.
    connect(button, &QPushButton::clicked, this, [this, entry] { enter(entry); });
    return button;
}

void TFormTanChu::enter(const Entry& entry) {
    // enter() repeats the has() test, so nothing opens for an unknown key even when enter() is
    // reached without the enabled button.
    if (!navigator_->has(entry.key)) return;
    const QString refusal = refusalFor(entry.right);
    // Modal entries open over this dialog at once, with the refusal text passed along, and the
    // dialog stays open.
    if (entry.modal) {
        navigator_->open(entry.key, this, refusal);
        return;
    }
    // Other entries check the right here, remember the entry and close the dialog. The caller then
    // has to call openFollowUp() to open the window over the main window.
    if (!allowed(this, entry.right, refusal)) return;
    followUp_ = entry;
    accept();
}

void TFormTanChu::openFollowUp(QWidget* mainWindow) {
    // An empty key means the dialog closed without a chosen entry.
    if (followUp_.key.isEmpty()) return;
    const Entry entry = followUp_;
    // followUp_ is cleared before opening, so a second call to openFollowUp() opens nothing.
    followUp_ = {};
    navigator_->open(entry.key, mainWindow, refusalFor(entry.right));
}

void TFormTanChu::recount() {
    // The heading and the counts both use today_, the date given to the constructor, and not the
    // clock at the time recount() runs.
    todayLine_->setText(orders::reminderTodayLine(today_));
    orders::ReminderDay day;
    day.today = today_;
    day.branch = branch();
    day.birthdaySolar = BirthdayBySolarCalendar;
    day.anniversarySolar = AnniversaryBySolarCalendar;
    // Each of the kReminderCounts values is optional, and a missing one shows ?; for example,
    // values 3, none and 0 show as 3, ? and 0.
    const orders::ReminderCounts counts = orders::reminderCounts(store::mainDb(), day);
    for (int i = 0; i < orders::kReminderCounts; ++i)
        counts_[i]->setText(counts.values[i] ? QString::number(*counts.values[i])
                                             : QStringLiteral("?"));
    // Errors are joined one per line, and the label shows only when there is at least one; for
    // example, two failed counts give two lines.
    errors_->setText(counts.errors.join(u'\n'));
    errors_->setVisible(!counts.errors.isEmpty());
}

}  // namespace studio::ui
