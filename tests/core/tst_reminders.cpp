/*
 * Tests the reminder counts against a fresh temporary studio in each test. It covers the stage
 * dates of one branch over a whole day, and customer birthdays and wedding anniversaries in the
 * solar or lunar calendar. It also covers bridal makeup and wedding video bookings, staff
 * birthdays of the next day, and the rule that one failing query leaves the other counts. The
 * heading line with its lunar date is tested last. Rows are inserted with plain SQL that sets only
 * the columns a case needs, and each count is compared with a hand-worked number.
 */
#include "core/common/Lunar.h"
#include "core/orders/Reminders.h"
#include "support/TempStudio.h"

#include <QtTest>

using namespace studio;
using namespace studio::orders;

namespace {

const QDate kToday(2026, 12, 13);

// Branch "1", with the same calendar choice in both the birthday and the anniversary flag.
ReminderDay dayOf(const QDate& today, bool solar = true) {
    return {today, QStringLiteral("1"), solar, solar};
}

// An order of a branch with one date column set (the rest empty).
void addOrder(const test::TempStudio& s, const QString& branch, const QString& column,
              const QString& value, bool finished = false) {
    // The two-argument arg fills %1 and %2; then %3 takes the 0 or 1 written unquoted into qjend,
    // and %4 takes the quoted value.
    s.exec(QStringLiteral("insert into dingdan (gsid, qjend, %1) values ('%2', %3, '%4')")
               .arg(column, branch)
               .arg(finished ? 1 : 0)
               .arg(value));
}

// The last day of a lunar month of 29 days in the year: a stored day 30 is kept
// there too.
QDate lastDayOfShortMonth(int year) {
    // Walks each day of the year and returns the first that is day 29 of a non-leap lunar month of
    // 29 days, or an invalid date when none is found.
    for (QDate d(year, 1, 1); d.year() == year; d = d.addDays(1)) {
        const auto l = lunar::fromGregorian(d);
        if (l && !l->leap && l->day == 29 && lunar::monthDays(l->year, l->month) == 29) return d;
    }
    return {};
}

}  // namespace

class TestReminders : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void stageCountsAreTheBranchsWholeDay_data();
    void stageCountsAreTheBranchsWholeDay();
    void birthdaysAndAnniversariesInBothCalendars_data();
    void birthdaysAndAnniversariesInBothCalendars();
    void sideServicesCountTheWholeDay();
    void staffBirthdaysAreTomorrows();
    void aFailingCountLeavesTheOthers();
    void todayLine();
};

void TestReminders::stageCountsAreTheBranchsWholeDay_data() {
    QTest::addColumn<QString>("column");
    QTest::addColumn<int>("count");
    QTest::newRow("shootings") << "paizhaodate" << int(ReminderCount::Shootings);
    QTest::newRow("selections") << "xunpiandate" << int(ReminderCount::Selections);
    QTest::newRow("pickups") << "qujiandate" << int(ReminderCount::Pickups);
}

void TestReminders::stageCountsAreTheBranchsWholeDay() {
    QFETCH(QString, column);
    QFETCH(int, count);
    test::TempStudio s;
    QVERIFY(s.ok());
    const QString one = QStringLiteral("1");
    // Three rows fall on the day in branch 1: a bare date, one with a time and a finished one; the
    // other branch, the previous day's last second and the next day stay out.
    addOrder(s, one, column, QStringLiteral("2026-12-13"));
    addOrder(s, one, column, QStringLiteral("2026-12-13 15:30:00"));
    addOrder(s, one, column, QStringLiteral("2026-12-13 00:00:00"), true);   // picked up: counts
    addOrder(s, QStringLiteral("2"), column, QStringLiteral("2026-12-13"));  // another branch
    addOrder(s, one, column, QStringLiteral("2026-12-12 23:59:59"));
    addOrder(s, one, column, QStringLiteral("2026-12-14"));
    const ReminderCounts counts = reminderCounts(s.main(), dayOf(kToday));
    QCOMPARE(counts.values[count], std::optional<int>(3));
    // The three stage counts sit at indices 0 to 2, and each of the other two must be 0, not
    // empty.
    for (int other = 0; other < 3; ++other)
        if (other != count) QCOMPARE(counts.values[other], std::optional<int>(0));
}

void TestReminders::birthdaysAndAnniversariesInBothCalendars_data() {
    QTest::addColumn<QDate>("today");
    QTest::addColumn<bool>("solar");
    QTest::addColumn<QStringList>("stored");
    QTest::addColumn<int>("expected");
    // Two matches: the same month and day with or without a time; a day off and a month off do not
    // count.
    QTest::newRow("solar: month and day of any year, any time")
        << kToday << true
        << QStringList{"1990-12-13", "2001-12-13 08:00:00", "1990-12-14", "1990-11-13"} << 2;
    const QDate midAutumn = lunar::toGregorian(2026, 8, false, 15);
    // Stored month-days are read as lunar, so both eighth-month fifteenths count and the Gregorian
    // text of that day itself does not.
    QTest::newRow("lunar: the stored month and day are lunar")
        << midAutumn << false
        << QStringList{"1990-08-15", "1988-08-15", "1990-08-14",
                       midAutumn.toString(QStringLiteral("yyyy-MM-dd"))}
        << 2;
    // 2025-07-25 is the first day of the leap sixth month: a sixth-month birthday
    // is kept in the ordinary sixth month only.
    QTest::newRow("lunar: a leap month keeps no birthday")
        << QDate(2025, 7, 25) << false << QStringList{"1990-06-01", "1990-07-01"} << 0;
    QTest::newRow("lunar: an ordinary month after which the leap month comes")
        << lunar::toGregorian(2025, 6, false, 1) << false << QStringList{"1990-06-01"} << 1;
    // md uses the lunar month of that day, so day 29 and day 30 both count, once each, and day 28
    // does not.
    const QDate shortEnd = lastDayOfShortMonth(2026);
    const auto l = lunar::fromGregorian(shortEnd);
    const QString md = QStringLiteral("1990-%1-").arg(l ? l->month : 0, 2, 10, QLatin1Char('0'));
    QTest::newRow("lunar: day 30 is kept on the 29th of a short month, each once")
        << shortEnd << false << QStringList{md + "29", md + "30", md + "28"} << 2;
}

void TestReminders::birthdaysAndAnniversariesInBothCalendars() {
    QFETCH(QDate, today);
    QFETCH(bool, solar);
    QFETCH(QStringList, stored);
    QFETCH(int, expected);
    QVERIFY(today.isValid());
    test::TempStudio s;
    QVERIFY(s.ok());
    // The same values go into both the birthday and the wedding column, on branch 2 while the day
    // is branch 1, so these counts ignore the branch.
    for (const char* column : {"vbir", "jiehundate"})
        for (const QString& value : stored)
            addOrder(s, QStringLiteral("2"), QLatin1String(column), value);  // any branch counts
    // An order with no dates at all must neither count nor break the counts.
    addOrder(s, QStringLiteral("1"), QStringLiteral("name"), QStringLiteral("无日期"));
    ReminderDay day = dayOf(today);
    day.birthdaySolar = solar;
    day.anniversarySolar = solar;
    QCOMPARE(countCustomerBirthdays(s.main(), day), expected);
    QCOMPARE(countWeddingAnniversaries(s.main(), day), expected);
    // Each calendar setting is its own: the other one counts in the solar calendar.
    day.anniversarySolar = true;
    // Characters 5 to 9 of a yyyy-MM-dd value are its month and day, which is what a solar count
    // compares with today.
    const int solarCount = int(std::count_if(stored.begin(), stored.end(), [&](const QString& v) {
        return v.mid(5, 5) == today.toString(QStringLiteral("MM-dd"));
    }));
    QCOMPARE(countWeddingAnniversaries(s.main(), day), solarCount);
}

void TestReminders::sideServicesCountTheWholeDay() {
    test::TempStudio s;
    QVERIFY(s.ok());
    QCOMPARE(countBridalMakeup(s.main(), dayOf(kToday)), 0);
    QCOMPARE(countWeddingVideo(s.main(), dayOf(kToday)), 0);
    for (const char* table : {"xinniangzhuang", "hunlishexiang"})
        for (const char* when : {"2026-12-13 00:30:00", "2026-12-13 23:59:00", "2026-12-13",
                                 "2026-12-12 23:59:59", "2026-12-14 00:00:00"})
            s.exec(QStringLiteral("insert into %1 (paishedate) values ('%2')")
                       .arg(QLatin1String(table), QLatin1String(when)));
    // Of the five times per table, three are on the day: just after midnight, just before the
    // next, and a bare date.
    QCOMPARE(countBridalMakeup(s.main(), dayOf(kToday)), 3);
    QCOMPARE(countWeddingVideo(s.main(), dayOf(kToday)), 3);
}

void TestReminders::staffBirthdaysAreTomorrows() {
    test::TempStudio s;
    QVERIFY(s.ok());
    for (const char* born : {"1990-02-01", "1985-02-01 00:00:00", "1990-01-31", "1990-03-01"})
        s.exec(QStringLiteral("insert into renyuan (bm, name, shengri) values ('1', 'x', '%1')")
                   .arg(QLatin1String(born)));
    // The next day's month and day are matched: the day before the first of February matches two
    // rows, one of them with a time; the end of February in a non-leap year matches one; and the
    // first of February matches none.
    QCOMPARE(countStaffBirthdaysTomorrow(s.main(), dayOf(QDate(2027, 1, 31))), 2);
    QCOMPARE(countStaffBirthdaysTomorrow(s.main(), dayOf(QDate(2027, 2, 28))), 1);
    QCOMPARE(countStaffBirthdaysTomorrow(s.main(), dayOf(QDate(2027, 2, 1))), 0);
}

void TestReminders::aFailingCountLeavesTheOthers() {
    test::TempStudio s;
    QVERIFY(s.ok());
    addOrder(s, QStringLiteral("1"), QStringLiteral("paizhaodate"), QStringLiteral("2026-12-13"));
    // Renaming the staff table makes only the staff birthday query fail.
    s.exec(QStringLiteral("alter table renyuan rename to renyuan_gone"));
    const ReminderCounts counts = reminderCounts(s.main(), dayOf(kToday));
    QCOMPARE(counts[ReminderCount::StaffBirthdaysTomorrow], std::nullopt);
    // One error is recorded for it, while every count before it still has a value.
    QCOMPARE(counts.errors.size(), 1);
    QCOMPARE(counts[ReminderCount::Shootings], std::optional<int>(1));
    for (int i = 0; i < int(ReminderCount::StaffBirthdaysTomorrow); ++i)
        QVERIFY2(counts.values[i].has_value(), qPrintable(QString::number(i)));
}

void TestReminders::todayLine() {
    QCOMPARE(reminderTodayLine(QDate(2026, 2, 17)),
             QStringLiteral("今天是2026年2月17日 星期二  阴历：2026-1-1"));
    // The first day of a leap sixth month is shown as 6-1, with no leap mark.
    QCOMPARE(reminderTodayLine(QDate(2025, 7, 25)),
             QStringLiteral("今天是2025年7月25日 星期五  阴历：2025-6-1"));
    QVERIFY(reminderTodayLine(QDate(2026, 12, 13))
                .startsWith(QStringLiteral("今天是2026年12月13日 星期日  阴历：2026-")));
}

QTEST_GUILESS_MAIN(TestReminders)
#include "tst_reminders.moc"
