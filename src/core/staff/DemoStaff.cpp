/*
 * Fills the demo studio with staff data: three commission schemes, service staff on every order
 * whose shooting payment was taken, rewards and penalties, and six walk-ins. Each row goes through
 * the same save functions the windows use, and must turns any refusal into a DbError, so seeding
 * stops at the first refused row.
 */
#include "core/staff/DemoStaff.h"

#include "core/common/Dates.h"
#include "core/orders/ServiceStaff.h"
#include "core/staff/CounterDuty.h"
#include "core/staff/Salary.h"
#include "core/store/DbError.h"
#include "core/store/Sql.h"

#include <QSqlQuery>

namespace studio::staff {
namespace {

// Throws with the step's label and the refusal message; a success status passes through.
void must(const Status& s, const char* what) {
    if (!s) throw DbError(QString::fromLatin1(what), s.message());
}

}  // namespace

void seedDemoStaff(const QSqlDatabase& main, const QDate& today) {
    const std::pair<Stage, const char16_t*> schemes[] = {
        {Stage::First, u"满1万以下|0.03"},
        {Stage::First, u"满1万以上|0.05"},
        {Stage::Second, u"二次业绩|0.08"},
    };
    for (const auto& [stage, text] : schemes) {
        // Each text is name|rate, split into the scheme's name and rate and saved with id 0.
        const QStringList parts = QString::fromUtf16(text).split(u'|');
        Scheme s{0, parts[0], parts[1]};
        must(saveScheme(main, stage, s), "demo scheme");
    }
    // The orders whose shooting payment was taken have been shot: their service
    // staff are recorded, so the sheet credits photographers, assistants, make-up
    // artists and retouchers.
    QSqlQuery shot = sql::exec(main, QStringLiteral("select kehuid, pzskdate from dingdan where "
                                                    "pzskdate is not null order by kehuid"));
    QList<std::pair<qint64, QDate>> orders;
    while (shot.next())
        orders.append({shot.value(0).toLongLong(), dates::fromText(shot.value(1).toString())});
    for (int i = 0; i < orders.size(); ++i) {
        orders::ShootStaffInput in;
        in.photoCount = QStringLiteral("60");
        in.shootDate = dates::toText(orders[i].second);
        // The selection is dated one week after the shooting day.
        in.selectionDate = dates::toText(orders[i].second.addDays(7));
        // Roles alternate by position: the first order gets photographer 003, make-up 005 and
        // retoucher 008, the second 004, 006 and 007; 008 returns on every third order.
        in.roles.sheyingshi = i % 2 ? QStringLiteral("004") : QStringLiteral("003");
        in.roles.zaoxingshi = QStringLiteral("012");
        in.roles.huazhuangshi = i % 2 ? QStringLiteral("006") : QStringLiteral("005");
        in.roles.houqi = i % 3 ? QStringLiteral("007") : QStringLiteral("008");
        must(orders::saveShootStaff(main, orders[i].first, in), "demo shooting staff");
    }
    QStringList names;
    for (const orders::Employee& e : orders::allEmployees(main)) names << e.name;
    // With no employees there is no one to name, so rewards, penalties and walk-ins are all
    // skipped; this also keeps someone's modulo off zero.
    if (names.isEmpty()) return;
    auto someone = [&names](int i) { return names.at(i % names.size()); };
    // Rewards fall 3, 9, 15 and 21 days before today, worth 50, 75, 100 and 125; on the first and
    // third of those days the next employee in the list also gets a penalty of 20.
    for (int i = 0; i < 4; ++i) {
        const QString day = dates::toText(today.addDays(-3 - 6 * i));
        must(saveReward(main, RewardKind::Reward,
                        {someone(i), QStringLiteral("客户好评"), QString::number(50 + 25 * i),
                         QString(), day, QStringLiteral("1")}),
             "demo reward");
        if (i % 2 == 0)
            must(saveReward(main, RewardKind::Penalty,
                            {someone(i + 1), QStringLiteral("迟到"), QStringLiteral("20"),
                             QString(), day, QStringLiteral("1")}),
                 "demo penalty");
    }
    for (int i = 0; i < 6; ++i) {
        WalkIn w;
        w.name = QStringLiteral("陈先生");
        w.namev = QStringLiteral("林小姐");
        w.tel = QStringLiteral("1390571%1").arg(1000 + i);
        w.jiehundate = dates::toText(today.addDays(60 + 10 * i));
        w.vic = signingEstimates().value(i % 5);
        w.lianxi = i % 2 == 0;
        w.menshi = someone(i);
        w.zixunneirong = QStringLiteral("咨询套系价格和外景安排");
        // Visits are dated today and every fourth day back to 20 days ago; telephones end in 1000
        // to 1005, weddings lie 60 to 110 days ahead, estimates cycle through the list so the
        // sixth takes the first, and every other walk-in is marked for follow-up.
        must(saveWalkIn(main, w, today.addDays(-4 * i)), "demo walk-in");
    }
}

}  // namespace studio::staff
