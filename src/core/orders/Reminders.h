#pragma once

#include <QDate>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <array>
#include <optional>

namespace studio::orders {

// The daily reminder: today's line and the day's counts.

// "今天是2026年12月13日 星期日  阴历：2026-10-25" (no leading zeros; the lunar date
// as year-month-day of the converter, left out beyond the span it answers for).
QString reminderTodayLine(const QDate& today);

// The reminder's counts, in screen order.
enum class ReminderCount {
    Shootings,               // 今天有 N 个拍照客户 (this branch)
    Selections,              // 个选片客户 (this branch)
    Pickups,                 // 个取件客户 (this branch)
    CustomerBirthdays,       // 个过生日的客户 (the bride's birthday, every branch)
    WeddingAnniversaries,    // 个婚庆客户 (every branch)
    BridalMakeup,            // 个客户化新娘妆
    WeddingVideo,            // 个客户婚礼摄像
    StaffBirthdaysTomorrow,  // 明天有 N 个员工过生日
};
inline constexpr int kReminderCounts = 8;

// What every count is asked with: the day, the branch and the calendar settings.
struct ReminderDay {
    QDate today;
    QString branch;                // iset.gsid
    bool birthdaySolar = true;     // BirthdayBySolarCalendar
    bool anniversarySolar = true;  // AnniversaryBySolarCalendar
};

// One count. Each is one count(*) over an indexed range or key; a day is
// [00:00, next 00:00), so stored times anywhere in the day count. Throws DbError.
using ReminderCounter = int (*)(const QSqlDatabase& db, const ReminderDay& day);

int countShootings(const QSqlDatabase& db, const ReminderDay& day);
int countSelections(const QSqlDatabase& db, const ReminderDay& day);
int countPickups(const QSqlDatabase& db, const ReminderDay& day);
// The same orders as the birthday and anniversary windows' "today" lists
// (customers::celebratedKeys): 29 February kept on the 28th in common years, the
// lunar converter's rule, and no anniversary of a wedding still to come.
int countCustomerBirthdays(const QSqlDatabase& db, const ReminderDay& day);
int countWeddingAnniversaries(const QSqlDatabase& db, const ReminderDay& day);
// The side services count 0 while the studio has no table for them.
int countBridalMakeup(const QSqlDatabase& db, const ReminderDay& day);
int countWeddingVideo(const QSqlDatabase& db, const ReminderDay& day);
int countStaffBirthdaysTomorrow(const QSqlDatabase& db, const ReminderDay& day);

// The counter behind each row. This table is where an area that owns a count's
// data (make-up, video, the customer-care birthdays) puts its own function.
ReminderCounter reminderCounter(ReminderCount which);

// Every count, each by itself: one whose query fails is nullopt (the window shows
// "?"), its reason is kept, and it never keeps the others from being counted.
struct ReminderCounts {
    std::array<std::optional<int>, kReminderCounts> values;
    QStringList errors;  // the database's own texts of the failed counts
    const std::optional<int>& operator[](ReminderCount which) const {
        return values[static_cast<int>(which)];
    }
};
ReminderCounts reminderCounts(const QSqlDatabase& db, const ReminderDay& day);

}  // namespace studio::orders
