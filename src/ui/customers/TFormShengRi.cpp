/*
 * Builds the birthday lookup window on CelebrationWindow. birthdaySetup supplies the captions,
 * period tabs, birthdays query and table, calendar flag and columns. The constructor only adds a
 * note after the first item of the inherited layout, and it passes the calendar opener to the base
 * window unchanged.
 */
#include "ui/customers/TFormShengRi.h"

#include "core/common/CalendarFlags.h"
#include "ui/widgets/Hint.h"

#include <QLabel>
#include <QVBoxLayout>

namespace studio::ui {

namespace {

using Row = customers::CelebrationRow;
using C = models::Columns<Row>;

CelebrationWindow::Setup birthdaySetup() {
    CelebrationWindow::Setup s;
    s.objectName = QStringLiteral("TFormShengRi");
    s.caption = QStringLiteral("客户生日查询");
    s.periodTabs = {QStringLiteral("今天过生日客户"), QStringLiteral("明天过生日客户"),
                    QStringLiteral("本月过生日客户"), QStringLiteral("下个月过生日客户")};
    s.exportCaption = QStringLiteral("倒入excel打印");
    s.lunarNotice = QStringLiteral("提示：您采用的是阴历过生日的设置，所以下面将显示的阴历生日。");
    // Because it is wrapped in a lambda, the flag is read each time the window calls it, not once
    // when the setup is built.
    s.solar = [] { return BirthdayBySolarCalendar; };
    s.query = customers::birthdays;
    s.table = customers::birthdayTable;
    s.calendarTab = QStringLiteral("阴历和阳历设置");
    s.closeTab = QStringLiteral(" 关 闭 ");
    // Each column pairs a header with a CelebrationRow member; text, number and date choose the
    // column kind.
    s.columns = {C::text(QStringLiteral("会员卡号"), &Row::member),
                 C::number(QStringLiteral("客户编号"), &Row::kehuid),
                 C::text(QStringLiteral("女宾姓名"), &Row::namev),
                 C::date(QStringLiteral("生日日期"), &Row::vbir),
                 C::text(QStringLiteral("男宾姓名"), &Row::name),
                 C::text(QStringLiteral("男宾电话"), &Row::tel),
                 C::text(QStringLiteral("男宾手机"), &Row::npostb),
                 C::text(QStringLiteral("女宾电话"), &Row::vtel),
                 C::text(QStringLiteral("女宾手机"), &Row::vpostb),
                 C::text(QStringLiteral("通信地址"), &Row::addr),
                 C::text(QStringLiteral("工作单位"), &Row::nwork),
                 C::text(QStringLiteral("第几分店"), &Row::gsid)};
    return s;
}

}  // namespace

TFormShengRi::TFormShengRi(Opener calendar, QWidget* parent)
    : CelebrationWindow(birthdaySetup(), std::move(calendar), parent) {
    auto* note = noteLabel(QStringLiteral("给客户生日写封信，发个贺卡，是商家经常使用的法宝，"
                                          "借以提醒客户不要忘记我们。"),
                           this);
    note->setObjectName(QStringLiteral("note"));
    // The cast assumes that the base window's top layout is a QVBoxLayout; index 1 places the note
    // just after its first item.
    static_cast<QVBoxLayout*>(layout())->insertWidget(1, note);
}

}  // namespace studio::ui
