#include "core/orders/Reminders.h"

#include "core/catalogue/Staff.h"
#include "core/common/Dates.h"
#include "core/common/Lunar.h"
#include "core/orders/StageOrder.h"
#include "core/sideservices/ServiceBookings.h"
#include "core/store/DbError.h"
#include "core/store/Sql.h"

#include <QStringList>

namespace studio::orders {
namespace {

sql::Binds dayRange(const QDate& day) {
    return {{QStringLiteral(":from"), dates::toText(day)},
            {QStringLiteral(":until"), dates::toText(day.addDays(1))}};
}

// Orders of the branch with a stage date on the day (finished ones too).
int countStageDay(const QSqlDatabase& db, const ReminderDay& day, const char* column) {
    sql::Binds binds = dayRange(day.today);
    binds.push_back({QStringLiteral(":gsid"), day.branch});
    return sql::scalar(db,
                       QStringLiteral("select count(*) from dingdan where %1 >= :from and "
                                      "%1 < :until and gsid = :gsid")
                           .arg(QLatin1String(column)),
                       binds)
        .toInt();
}

// The stored month/day keys ("MM-dd") celebrated on the day: the day's own in the
// solar calendar; in the lunar one, the lunar month/days kept that day (none in a
// leap month, both 29 and 30 on the last day of a 29-day month).
QStringList celebratedKeys(const QDate& day, bool solar) {
    if (solar) return {day.toString(QStringLiteral("MM-dd"))};
    QStringList keys;
    for (const lunar::Celebration& c : lunar::celebrationsBetween(day, day))
        keys << QStringLiteral("%1-%2")
                    .arg(c.monthDay.month, 2, 10, QLatin1Char('0'))
                    .arg(c.monthDay.day, 2, 10, QLatin1Char('0'));
    return keys;
}

// Orders whose date column's month/day is among the keys. The expression is the
// one the migration indexes, so the count reads only the matching rows.
int countMonthDay(const QSqlDatabase& db, const char* column, const QStringList& keys) {
    if (keys.isEmpty()) return 0;
    QStringList placeholders;
    sql::Binds binds;
    for (int i = 0; i < keys.size(); ++i) {
        placeholders << QStringLiteral(":k%1").arg(i);
        binds.push_back({placeholders.last(), keys[i]});
    }
    return sql::scalar(db,
                       QStringLiteral("select count(*) from dingdan where substr(%1, 6, 5) in (%2)")
                           .arg(QLatin1String(column), placeholders.join(u',')),
                       binds)
        .toInt();
}

const QString kWeekdays[] = {QStringLiteral("星期一"), QStringLiteral("星期二"),
                             QStringLiteral("星期三"), QStringLiteral("星期四"),
                             QStringLiteral("星期五"), QStringLiteral("星期六"),
                             QStringLiteral("星期日")};

}  // namespace

QString reminderTodayLine(const QDate& today) {
    QString line = QStringLiteral("今天是%1年%2月%3日 %4")
                       .arg(today.year())
                       .arg(today.month())
                       .arg(today.day())
                       .arg(kWeekdays[today.dayOfWeek() - 1]);
    line += QStringLiteral("  阴历：");
    if (const auto lunarDate = lunar::fromGregorian(today)) line += lunar::numericText(*lunarDate);
    return line;
}

int countShootings(const QSqlDatabase& db, const ReminderDay& day) {
    return countStageDay(db, day, "paizhaodate");
}

int countSelections(const QSqlDatabase& db, const ReminderDay& day) {
    return countStageDay(db, day, "xunpiandate");
}

int countPickups(const QSqlDatabase& db, const ReminderDay& day) {
    return countStageDay(db, day, "qujiandate");
}

int countCustomerBirthdays(const QSqlDatabase& db, const ReminderDay& day) {
    return countMonthDay(db, "vbir", celebratedKeys(day.today, day.birthdaySolar));
}

int countWeddingAnniversaries(const QSqlDatabase& db, const ReminderDay& day) {
    return countMonthDay(db, "jiehundate", celebratedKeys(day.today, day.anniversarySolar));
}

int countBridalMakeup(const QSqlDatabase& db, const ReminderDay& day) {
    return sideservices::countOn(db, sideservices::Service::BridalMakeup, day.today);
}

int countWeddingVideo(const QSqlDatabase& db, const ReminderDay& day) {
    return sideservices::countOn(db, sideservices::Service::WeddingVideo, day.today);
}

int countStaffBirthdaysTomorrow(const QSqlDatabase& db, const ReminderDay& day) {
    return catalogue::countEmployeesBornOn(db, day.today.addDays(1));
}

ReminderCounter reminderCounter(ReminderCount which) {
    static constexpr ReminderCounter kCounters[kReminderCounts] = {
        countShootings,
        countSelections,
        countPickups,
        countCustomerBirthdays,
        countWeddingAnniversaries,
        countBridalMakeup,
        countWeddingVideo,
        countStaffBirthdaysTomorrow,
    };
    return kCounters[static_cast<int>(which)];
}

ReminderCounts reminderCounts(const QSqlDatabase& db, const ReminderDay& day) {
    ReminderCounts counts;
    for (int i = 0; i < kReminderCounts; ++i) {
        try {
            counts.values[i] = reminderCounter(static_cast<ReminderCount>(i))(db, day);
        } catch (const DbError& e) {
            counts.errors << e.userMessage();
        }
    }
    return counts;
}

}  // namespace studio::orders
