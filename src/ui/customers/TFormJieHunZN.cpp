/*
 * Sets up the wedding-anniversary window as a CelebrationWindow driven by a Setup: the captions,
 * four period tabs, the export caption, the lunar notice, the solar flag, the query and table
 * functions, and the list columns. The constructor then adds two notes and two search tabs. Each
 * of the three search slots runs one core query on the main database and passes its rows to
 * showRows. On a DbError it instead warns with the error's message and never calls showRows.
 */
#include "ui/customers/TFormJieHunZN.h"

#include "core/common/CalendarFlags.h"
#include "core/store/Connections.h"
#include "core/store/DbError.h"
#include "ui/shell/Messages.h"
#include "ui/widgets/Hint.h"
#include "ui/widgets/NamedButton.h"

#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace studio::ui {

namespace {

using Row = customers::CelebrationRow;
using C = models::Columns<Row>;

CelebrationWindow::Setup anniversarySetup() {
    CelebrationWindow::Setup s;
    s.objectName = QStringLiteral("TFormJieHunZN");
    s.caption = QStringLiteral("客户婚庆");
    // Lists the period tabs in this order: today, tomorrow, this month, next month.
    s.periodTabs = {QStringLiteral("今天婚庆名单"), QStringLiteral("明天婚庆名单"),
                    QStringLiteral("本月婚庆名单"), QStringLiteral("下个月婚庆名单")};
    s.exportCaption = QStringLiteral("倒出到Excel打印");
    s.lunarNotice =
        QStringLiteral("提示：您采用的是阴历婚庆的设置，所以下面将显示婚庆日期是阴历的。");
    // The flag is read each time this callable is invoked, not copied when the setup is built.
    s.solar = [] { return AnniversaryBySolarCalendar; };
    // The period query and the table function are handed to the base as plain function references.
    s.query = customers::anniversaries;
    s.table = customers::anniversaryTable;
    s.calendarTab = QStringLiteral("阴阳历设置");
    s.closeTab = QStringLiteral(" 关 闭 ");
    // Columns appear in this order. The customer number is numeric, the wedding date and the
    // bride's birthday are dates, and all other columns are text.
    s.columns = {C::number(QStringLiteral("客户编号"), &Row::kehuid),
                 C::text(QStringLiteral("手工编号"), &Row::sgid),
                 C::text(QStringLiteral("会员卡号"), &Row::member),
                 C::text(QStringLiteral("女宾姓名"), &Row::namev),
                 C::text(QStringLiteral("男宾姓名"), &Row::name),
                 C::date(QStringLiteral("结婚日期"), &Row::jiehundate),
                 C::date(QStringLiteral("女宾生日"), &Row::vbir),
                 C::text(QStringLiteral("女宾电话"), &Row::vtel),
                 C::text(QStringLiteral("男宾电话"), &Row::tel),
                 C::text(QStringLiteral("邮编"), &Row::npostb),
                 C::text(QStringLiteral("套系名称"), &Row::taoxiname),
                 C::text(QStringLiteral("通信地址"), &Row::addr),
                 C::text(QStringLiteral("工作单位"), &Row::nwork),
                 C::text(QStringLiteral("第几分店"), &Row::gsid)};
    return s;
}

}  // namespace

TFormJieHunZN::TFormJieHunZN(Opener calendar, QWidget* parent)
    : CelebrationWindow(anniversarySetup(), std::move(calendar), parent) {
    auto* note = noteLabel(
        QStringLiteral("客户结婚周年是影楼回访客户的一个最好时机，带上一些得体的礼物的会让客户"
                       "有很大的意外惊喜，通过这个方式锁定客户成功率非常高。\n以后的宝宝满月照，"
                       "全家福，以至他妹妹他弟弟他同学结婚还不都是咱的？中国人最重感情，"
                       "投我桃李报之琼瑶，说的就是这个。"),
        this);
    note->setObjectName(QStringLiteral("note"));
    // Inserts the note at index 1 of the window's own layout. static_cast does not check the type,
    // so the base must give both the window and period page 3 a QVBoxLayout.
    static_cast<QVBoxLayout*>(layout())->insertWidget(1, note);
    static_cast<QVBoxLayout*>(periodPage(3)->layout())
        ->addWidget(noteLabel(QStringLiteral("倒出到EXCEL需要您的电脑安装EXCEL，您如果没有安装，"
                                             "请找张OFFICE 2000光盘安装。"),
                              this));
    insertTab(buildNamePage(), QStringLiteral("客户婚庆查询"));
    insertTab(buildDatePage(), QStringLiteral("按结婚日期查询"));
}

QWidget* TFormJieHunZN::buildNamePage() {
    auto* page = new QWidget(this);
    auto* h = new QHBoxLayout(page);
    name_ = new QLineEdit(page);
    name_->setObjectName(QStringLiteral("nameBox"));
    auto* caption = new QLabel(QStringLiteral("姓名："), page);
    caption->setBuddy(name_);
    QPushButton* bride = namedButton(page, QStringLiteral("按女宾姓名模糊查询"), "brideButton");
    QPushButton* groom = namedButton(page, QStringLiteral("按男宾姓名模糊查询"), "groomButton");
    connect(bride, &QPushButton::clicked, this, &TFormJieHunZN::searchBride);
    connect(groom, &QPushButton::clicked, this, &TFormJieHunZN::searchGroom);
    // Pressing Enter in the name box runs the bride search, the same as its button.
    connect(name_, &QLineEdit::returnPressed, this, &TFormJieHunZN::searchBride);
    h->addWidget(caption);
    h->addWidget(name_);
    h->addWidget(bride);
    h->addWidget(groom);
    h->addStretch(1);
    return page;
}

QWidget* TFormJieHunZN::buildDatePage() {
    auto* page = new QWidget(this);
    auto* h = new QHBoxLayout(page);
    auto date = [page](const QDate& d, const char* name) {
        auto* edit = new QDateEdit(d, page);
        edit->setObjectName(QString::fromLatin1(name));
        edit->setDisplayFormat(QString::fromLatin1(dates::kFormat));
        edit->setCalendarPopup(true);
        return edit;
    };
    // The range defaults to the 30 days up to today. If today is the 31st of a 31-day month, from
    // is the 1st.
    from_ = date(today().addDays(-30), "fromDate");
    to_ = date(today(), "toDate");
    auto* fromCaption = new QLabel(QStringLiteral("从"), page);
    fromCaption->setBuddy(from_);
    auto* toCaption = new QLabel(QStringLiteral("到"), page);
    toCaption->setBuddy(to_);
    QPushButton* run = namedButton(page, QStringLiteral("开始查询"), "dateButton");
    QPushButton* out = namedButton(page, QStringLiteral("倒入Excel打印"), "dateExportButton");
    connect(run, &QPushButton::clicked, this, &TFormJieHunZN::searchDates);
    connect(out, &QPushButton::clicked, this, &TFormJieHunZN::exportList);
    // Widgets run left to right: 从, from date, 到, to date, search, export. The stretch after them
    // keeps them packed to the left.
    for (QWidget* w : std::initializer_list<QWidget*>{fromCaption, from_, toCaption, to_, run, out})
        h->addWidget(w);
    h->addStretch(1);
    return page;
}

void TFormJieHunZN::searchBride() {
    try {
        // The last argument picks the name field: true for this bride search, false in
        // searchGroom.
        showRows(customers::ordersByName(store::mainDb(), name_->text(), true));
    } catch (const DbError& e) {
        warn(this, e.userMessage());
    }
}

void TFormJieHunZN::searchGroom() {
    try {
        showRows(customers::ordersByName(store::mainDb(), name_->text(), false));
    } catch (const DbError& e) {
        warn(this, e.userMessage());
    }
}

void TFormJieHunZN::searchDates() {
    try {
        // The two dates are passed as picked, without checking or swapping their order.
        showRows(customers::weddingsBetween(store::mainDb(), from_->date(), to_->date()));
    } catch (const DbError& e) {
        warn(this, e.userMessage());
    }
}

}  // namespace studio::ui
