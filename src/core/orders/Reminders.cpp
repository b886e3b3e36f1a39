/*
 * Builds the daily reminder: a header line with the Gregorian and lunar date, and eight counts of
 * orders, customers, side-service bookings and staff for one day. Each count is a plain function
 * of the database and a ReminderDay. reminderCounter maps the enum to these functions, and
 * reminderCounts runs them all, so that a failed count stays empty with its message instead of
 * stopping the rest.
 */
#include "core/orders/Reminders.h"

#include "core/catalogue/Staff.h"
#include "core/common/Dates.h"
#include "core/common/Lunar.h"
#include "core/customers/Celebrations.h"
#include "core/orders/StageOrder.h"
#include "core/sideservices/ServiceBookings.h"
#include "core/store/DbError.h"
#include "core/store/Sql.h"

#include <QStringList>

namespace studio::orders {
namespace {

// Half-open day from the day's date up to the next day's, so stored times within the day still
// match.
sql::Binds dayRange(const QDate& day) {
    return {{QStringLiteral(":from"), dates::toText(day)},
            {QStringLiteral(":until"), dates::toText(day.addDays(1))}};
}

// Orders of the branch with a stage date on the day (finished ones too).
int countStageDay(const QSqlDatabase& db, const ReminderDay& day, const char* column) {
    sql::Binds binds = dayRange(day.today);
    binds.push_back({QStringLiteral(":gsid"), day.branch});
    // The column comes only from the three literals passed below before it is spliced in; finished
    // orders are not filtered out.
    return sql::scalar(db,
                       QStringLiteral("select count(*) from dingdan where %1 >= :from and "
                                      "%1 < :until and gsid = :gsid")
                           .arg(QLatin1String(column)),
                       binds)
        .toInt();
}

// Monday first, matching QDate::dayOfWeek values 1 to 7, hence the -1 below.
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
    // The lunar label is always appended; the date after it only when the converter returns one.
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
    return customers::countBirthdaysOn(db, day.today, day.birthdaySolar);
}

int countWeddingAnniversaries(const QSqlDatabase& db, const ReminderDay& day) {
    return customers::countAnniversariesOn(db, day.today, day.anniversarySolar);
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
    // Entries must follow the ReminderCount order, since the enum value is the index into this
    // table.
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
            // Only DbError is caught: that count stays nullopt, its userMessage joins errors, and
            // the loop goes on to the next count.
            counts.values[i] = reminderCounter(static_cast<ReminderCount>(i))(db, day);
        } catch (const DbError& e) {
            counts.errors << e.userMessage();
        }
    }
    return counts;
}

}  // namespace studio::orders
