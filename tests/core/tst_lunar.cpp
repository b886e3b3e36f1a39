/*
 * Checks the lunar calendar conversion day by day against a committed month-by-month reference
 * file over the whole supported range. The check runs in both directions and through the range
 * query, as well as against each month's length and each year's leap month. Data-driven slots pin
 * known dates and their display texts, lunar days that do not exist or fall outside the range,
 * month, day and year names, and the rule for which solar day celebrates a stored lunar month and
 * day. The last two slots tie celebrationsBetween to isCelebratedOn and check that every stored
 * month and day falls exactly once in each whole lunar year. Each slot reads what it needs afresh,
 * and no state is shared between slots.
 */
#include "core/common/Lunar.h"

#include <QFile>
#include <QSet>
#include <QTextStream>
#include <QtTest>

using studio::lunar::Celebration;
using studio::lunar::LunarDate;
namespace lunar = studio::lunar;

namespace {

// Formats a result for failure messages as year-month-day, with the leap sign before the month of
// a leap month.
QString show(const std::optional<LunarDate>& d) {
    if (!d) return QStringLiteral("out of range");
    return QStringLiteral("%1-%2%3-%4")
        .arg(d->year)
        .arg(d->leap ? "闰" : "")
        .arg(d->month)
        .arg(d->day);
}

// One lunar month of the committed reference written by scripts/lunar_table.py.
struct RefMonth {
    // Solar date of the month's first day.
    QDate first;
    int year = 0;
    int month = 0;
    bool leap = false;
    // Number of days in the month; the next month's first day is first plus days.
    int days = 0;
};

// Returns an empty list when the file cannot be opened, which the callers turn into a failure.
std::vector<RefMonth> readReference() {
    std::vector<RefMonth> months;
    QFile file(QStringLiteral(YINGLOU_TEST_DATA "/lunar_months.txt"));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) return months;
    QTextStream in(&file);
    while (!in.atEnd()) {
        const QString line = in.readLine();
        if (line.startsWith('#') || line.isEmpty()) continue;
        // Each data line holds five space-separated fields: first day, year, month, leap flag and
        // day count.
        const auto f = line.split(' ');
        months.push_back({QDate::fromString(f[0], Qt::ISODate), f[1].toInt(), f[2].toInt(),
                          f[3] == "1", f[4].toInt()});
    }
    return months;
}

}  // namespace

class TestLunar : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void everyDayAgainstReference();
    void monthShapesAgainstReference();
    void knownDates_data();
    void knownDates();
    void nonexistentAndOutOfRange_data();
    void nonexistentAndOutOfRange();
    void names_data();
    void names();
    void birthdayRule_data();
    void birthdayRule();
    void celebrationsMatchTheRule();
    void eachBirthdayOnceALunarYear();
};

void TestLunar::everyDayAgainstReference() {
    const auto months = readReference();
    QVERIFY2(!months.empty(), "tests/core/data/lunar_months.txt not found");
    // The reference begins before the supported range, so its first days exercise the out-of-range
    // branch below.
    QCOMPARE(months.front().first, QDate(1900, 1, 31));
    QCOMPARE(lunar::firstSupportedDate(), QDate(1901, 1, 1));
    QCOMPARE(lunar::lastSupportedDate(), QDate(2099, 12, 31));

    const auto all = lunar::fromGregorian(lunar::firstSupportedDate(), lunar::lastSupportedDate());
    // The range query returns one entry per day, both ends included, hence the +1 on daysTo.
    QCOMPARE(qint64(all.size()), QDate(1901, 1, 1).daysTo(QDate(2099, 12, 31)) + 1);

    qint64 checked = 0;
    QDate expectedFirst = months.front().first;
    for (const auto& m : months) {
        // Each month must start on the day after the previous one ends.
        QCOMPARE(m.first, expectedFirst);  // the reference itself has no gap or overlap
        expectedFirst = m.first.addDays(m.days);
        for (int day = 1; day <= m.days; ++day) {
            const QDate date = m.first.addDays(day - 1);
            const LunarDate want{m.year, m.month, day, m.leap};
            // For a day outside the range, the reverse conversion of its reference lunar date must
            // give an invalid date.
            if (!lunar::isSupported(date)) {
                if (lunar::toGregorian(want).isValid())
                    QFAIL(qPrintable(date.toString(Qt::ISODate) + " answered out of range"));
                continue;
            }
            const auto got = lunar::fromGregorian(date);
            if (got != want)
                QFAIL(qPrintable(date.toString(Qt::ISODate) + ": " + show(got) + ", reference " +
                                 show(want)));
            if (lunar::toGregorian(want) != date)
                QFAIL(qPrintable(show(want) + ": " +
                                 lunar::toGregorian(want).toString(Qt::ISODate) + ", reference " +
                                 date.toString(Qt::ISODate)));
            // checked counts only supported days and the range query starts at the first supported
            // day, so all[checked] is the range's answer for this same day.
            if (all[checked] != want)
                QFAIL(qPrintable(date.toString(Qt::ISODate) +
                                 " in the range: " + show(all[checked])));
            ++checked;
        }
    }
    // Fails if the reference stops short of the supported range's last day.
    QCOMPARE(checked, qint64(all.size()));
}

void TestLunar::monthShapesAgainstReference() {
    const auto months = readReference();
    QVERIFY(!months.empty());
    QHash<int, int> yearDays;
    QHash<int, int> leapOf;
    for (const auto& m : months) {
        // Month lengths are asked even for months outside the supported solar range.
        QCOMPARE(lunar::monthDays(m.year, m.month, m.leap), m.days);
        yearDays[m.year] += m.days;
        if (m.leap) leapOf[m.year] = m.month;
    }
    // Starts at 1900 because the reference's first months belong to lunar 1900; a missing year
    // sums to 0 through QHash::value.
    for (int year = 1900; year <= 2099; ++year) {
        QCOMPARE(lunar::yearDays(year), yearDays.value(year));
        QCOMPARE(lunar::leapMonth(year), leapOf.value(year));
        // Month 6 serves as a probe: a leap month that the year lacks must have 0 days.
        if (!leapOf.contains(year)) QCOMPARE(lunar::monthDays(year, 6, true), 0);
    }
}

void TestLunar::knownDates_data() {
    QTest::addColumn<QDate>("date");
    QTest::addColumn<int>("year");
    QTest::addColumn<int>("month");
    QTest::addColumn<bool>("leap");
    QTest::addColumn<int>("day");
    QTest::addColumn<QString>("text");
    QTest::newRow("new year 2024")
        << QDate(2024, 2, 10) << 2024 << 1 << false << 1 << "甲辰年正月初一";
    QTest::newRow("eve 2024") << QDate(2024, 2, 9) << 2023 << 12 << false << 30 << "癸卯年腊月三十";
    QTest::newRow("new year 2025")
        << QDate(2025, 1, 29) << 2025 << 1 << false << 1 << "乙巳年正月初一";
    QTest::newRow("new year 2026")
        << QDate(2026, 2, 17) << 2026 << 1 << false << 1 << "丙午年正月初一";
    QTest::newRow("new year 2027")
        << QDate(2027, 2, 6) << 2027 << 1 << false << 1 << "丁未年正月初一";
    QTest::newRow("new year 2028")
        << QDate(2028, 1, 26) << 2028 << 1 << false << 1 << "戊申年正月初一";
    QTest::newRow("二月三十 2023")
        << QDate(2023, 3, 21) << 2023 << 2 << false << 30 << "癸卯年二月三十";
    QTest::newRow("闰二月 2023 begins")
        << QDate(2023, 3, 22) << 2023 << 2 << true << 1 << "癸卯年闰二月初一";
    QTest::newRow("闰二月 2023 ends")
        << QDate(2023, 4, 19) << 2023 << 2 << true << 29 << "癸卯年闰二月廿九";
    QTest::newRow("三月 2023 after it")
        << QDate(2023, 4, 20) << 2023 << 3 << false << 1 << "癸卯年三月初一";
    QTest::newRow("闰四月 2020") << QDate(2020, 5, 23) << 2020 << 4 << true << 1
                                 << "庚子年闰四月初一";
    QTest::newRow("闰六月 2025") << QDate(2025, 7, 25) << 2025 << 6 << true << 1
                                 << "乙巳年闰六月初一";
    QTest::newRow("六月三十 2025")
        << QDate(2025, 7, 24) << 2025 << 6 << false << 30 << "乙巳年六月三十";
    QTest::newRow("闰冬月 2033") << QDate(2033, 12, 22) << 2033 << 11 << true << 1
                                 << "癸丑年闰冬月初一";
    QTest::newRow("first day") << QDate(1901, 1, 1) << 1900 << 11 << false << 11
                               << "庚子年冬月十一";
    QTest::newRow("last day") << QDate(2099, 12, 31) << 2099 << 11 << false << 20
                              << "己未年冬月二十";
}

void TestLunar::knownDates() {
    QFETCH(QDate, date);
    QFETCH(int, year);
    QFETCH(int, month);
    QFETCH(bool, leap);
    QFETCH(int, day);
    QFETCH(QString, text);
    const LunarDate want{year, month, day, leap};
    const auto got = lunar::fromGregorian(date);
    QVERIFY2(got == want, qPrintable(show(got)));
    QCOMPARE(lunar::toGregorian(want), date);
    // got is dereferenced only after QVERIFY2 has returned on a mismatch, so it holds a value
    // here.
    QCOMPARE(lunar::displayText(*got), text);
}

void TestLunar::nonexistentAndOutOfRange_data() {
    QTest::addColumn<int>("year");
    QTest::addColumn<int>("month");
    QTest::addColumn<bool>("leap");
    QTest::addColumn<int>("day");
    QTest::addColumn<QDate>("date");  // invalid when there is no answer
    QTest::newRow("day 30 of a 29-day month") << 2025 << 2 << false << 30 << QDate();
    QTest::newRow("day 30 of a 29-day leap month") << 2023 << 2 << true << 30 << QDate();
    QTest::newRow("leap month the year lacks") << 2024 << 6 << true << 1 << QDate();
    QTest::newRow("day 0") << 2024 << 1 << false << 0 << QDate();
    QTest::newRow("month 13") << 2024 << 13 << false << 1 << QDate();
    QTest::newRow("before 1901") << 1900 << 11 << false << 10 << QDate();
    QTest::newRow("first supported") << 1900 << 11 << false << 11 << QDate(1901, 1, 1);
    QTest::newRow("last supported") << 2099 << 11 << false << 20 << QDate(2099, 12, 31);
    QTest::newRow("after 2099") << 2099 << 11 << false << 21 << QDate();
    QTest::newRow("lunar 2100") << 2100 << 1 << false << 1 << QDate();
}

void TestLunar::nonexistentAndOutOfRange() {
    QFETCH(int, year);
    QFETCH(int, month);
    QFETCH(bool, leap);
    QFETCH(int, day);
    QFETCH(QDate, date);
    // The four-argument overload takes leap before day, while LunarDate lists day before leap.
    QCOMPARE(lunar::toGregorian(year, month, leap, day), date);
    // Only the two edge rows have a valid date, so only they reach the checks below.
    if (!date.isValid()) return;
    const LunarDate back{year, month, day, leap};
    QVERIFY(lunar::fromGregorian(date) == back);
    // The day beyond the supported end has no lunar answer.
    const QDate outside = date.addDays(date.year() == 1901 ? -1 : 1);
    QVERIFY(!lunar::isSupported(outside));
    QVERIFY(!lunar::fromGregorian(outside));
    // A two-day range that straddles the edge yields nothing at all, not just the single supported
    // day.
    QVERIFY(lunar::fromGregorian(std::min(date, outside), std::max(date, outside)).empty());
    QVERIFY(lunar::celebrationsBetween(std::min(date, outside), std::max(date, outside)).empty());
    QVERIFY(!lunar::isCelebratedOn(back.month, back.day, outside));
}

void TestLunar::names_data() {
    QTest::addColumn<int>("number");
    QTest::addColumn<QString>("month");
    QTest::addColumn<QString>("leapMonth");
    QTest::addColumn<QString>("day");
    // Numbers 0 and 31 have no name at all; 13 to 30 are day names but not month names.
    QTest::newRow("0") << 0 << ""
                       << ""
                       << "";
    QTest::newRow("1") << 1 << "正月"
                       << "闰正月"
                       << "初一";
    QTest::newRow("6") << 6 << "六月"
                       << "闰六月"
                       << "初六";
    QTest::newRow("10") << 10 << "十月"
                        << "闰十月"
                        << "初十";
    QTest::newRow("11") << 11 << "冬月"
                        << "闰冬月"
                        << "十一";
    QTest::newRow("12") << 12 << "腊月"
                        << "闰腊月"
                        << "十二";
    QTest::newRow("13") << 13 << ""
                        << ""
                        << "十三";
    QTest::newRow("20") << 20 << ""
                        << ""
                        << "二十";
    QTest::newRow("21") << 21 << ""
                        << ""
                        << "廿一";
    QTest::newRow("29") << 29 << ""
                        << ""
                        << "廿九";
    QTest::newRow("30") << 30 << ""
                        << ""
                        << "三十";
    QTest::newRow("31") << 31 << ""
                        << ""
                        << "";
}

void TestLunar::names() {
    QFETCH(int, number);
    QFETCH(QString, month);
    QFETCH(QString, leapMonth);
    QFETCH(QString, day);
    QCOMPARE(lunar::monthName(number), month);
    QCOMPARE(lunar::monthName(number, true), leapMonth);
    QCOMPARE(lunar::dayName(number), day);
    // The year names do not depend on the row's number: 1984 and 2043 are the first and last years
    // of one sixty-year cycle.
    QCOMPARE(lunar::yearName(1984) + lunar::zodiacAnimal(1984), QStringLiteral("甲子鼠"));
    QCOMPARE(lunar::yearName(2043) + lunar::zodiacAnimal(2043), QStringLiteral("癸亥猪"));
    // numericText writes no leap sign, so the leap month's first day reads as 2025-6-1.
    QCOMPARE(lunar::numericText({2025, 6, 1, true}), QStringLiteral("2025-6-1"));
}

void TestLunar::birthdayRule_data() {
    QTest::addColumn<int>("month");
    QTest::addColumn<int>("day");
    QTest::addColumn<QDate>("date");
    QTest::addColumn<bool>("celebrated");
    // 腊月 of lunar 2024 has 29 days (廿九 is 2025-01-28), that of 2023 has 30.
    QTest::newRow("腊月三十 on 廿九 of a 29-day 腊月") << 12 << 30 << QDate(2025, 1, 28) << true;
    QTest::newRow("腊月廿九 there too") << 12 << 29 << QDate(2025, 1, 28) << true;
    QTest::newRow("腊月三十 not again on 正月初一") << 12 << 30 << QDate(2025, 1, 29) << false;
    QTest::newRow("腊月三十 not on 廿九 of a 30-day 腊月")
        << 12 << 30 << QDate(2024, 2, 8) << false;
    QTest::newRow("腊月三十 on its own day") << 12 << 30 << QDate(2024, 2, 9) << true;
    // 2025 has 六月 (30 days) and then 闰六月 (29 days).
    QTest::newRow("六月初一 in 六月") << 6 << 1 << QDate(2025, 6, 25) << true;
    QTest::newRow("六月初一 not in 闰六月") << 6 << 1 << QDate(2025, 7, 25) << false;
    QTest::newRow("六月三十 in 六月") << 6 << 30 << QDate(2025, 7, 24) << true;
    QTest::newRow("六月三十 not on 闰六月廿九") << 6 << 30 << QDate(2025, 8, 22) << false;
    QTest::newRow("六月廿九 not on 闰六月廿九") << 6 << 29 << QDate(2025, 8, 22) << false;
    // 二月 of 2025 has 29 days: 二月三十 has no day of its own.
    QTest::newRow("二月三十 on 廿九 of a 29-day 二月") << 2 << 30 << QDate(2025, 3, 28) << true;
    QTest::newRow("二月三十 not on 三月初一") << 2 << 30 << QDate(2025, 3, 29) << false;
    QTest::newRow("二月三十 on its day in 2023") << 2 << 30 << QDate(2023, 3, 21) << true;
    QTest::newRow("二月三十 not on 闰二月廿九") << 2 << 30 << QDate(2023, 4, 19) << false;
    QTest::newRow("day 31 never") << 2 << 31 << QDate(2023, 3, 21) << false;
    QTest::newRow("month 0 never") << 0 << 1 << QDate(2024, 2, 10) << false;
}

void TestLunar::birthdayRule() {
    QFETCH(int, month);
    QFETCH(int, day);
    QFETCH(QDate, date);
    QFETCH(bool, celebrated);
    // The slot checks that the single-day rule and a one-day celebrationsBetween agree: the entry
    // appears once when the day is celebrated and not at all otherwise.
    QCOMPARE(lunar::isCelebratedOn(month, day, date), celebrated);
    const auto listed = lunar::celebrationsBetween(date, date);
    const Celebration entry{{month, day}, date};
    QCOMPARE(std::count(listed.begin(), listed.end(), entry), celebrated ? 1 : 0);
}

void TestLunar::celebrationsMatchTheRule() {
    // Two lunar years around the 2023 and 2025 leap months: the keys listed for each
    // day are exactly the stored month/days the rule celebrates that day.
    const QDate first(2023, 1, 1), last(2025, 12, 31);
    const auto listed = lunar::celebrationsBetween(first, last);
    QVERIFY(
        std::is_sorted(listed.begin(), listed.end(),
                       [](const Celebration& a, const Celebration& b) { return a.date < b.date; }));
    QHash<QDate, QSet<int>> byDate;
    // The comparison below holds only if key() equals month * 100 + day, for example 1230 for
    // month 12, day 30.
    for (const auto& c : listed) byDate[c.date].insert(c.monthDay.key());
    for (QDate date = first; date <= last; date = date.addDays(1)) {
        QSet<int> expected;
        // The expected set is built by brute force over all 360 month and day pairs, including day
        // 30 of months that have only 29 days.
        for (int month = 1; month <= 12; ++month)
            for (int day = 1; day <= 30; ++day)
                if (lunar::isCelebratedOn(month, day, date)) expected.insert(month * 100 + day);
        // A day with no celebration must be missing from byDate, and then value() gives the empty
        // set.
        if (byDate.value(date) != expected)
            QFAIL(qPrintable(date.toString(Qt::ISODate) + " lists other keys than the rule"));
    }
}

void TestLunar::eachBirthdayOnceALunarYear() {
    // Every stored month/day comes round exactly once in each whole lunar year.
    for (int year = 1901; year <= 2098; ++year) {
        const QDate first = lunar::toGregorian(year, 1, false, 1);
        // The last day of the lunar year is the day before the next new year.
        const QDate last = lunar::toGregorian(year + 1, 1, false, 1).addDays(-1);
        QHash<int, int> seen;
        for (const auto& c : lunar::celebrationsBetween(first, last)) ++seen[c.monthDay.key()];
        // All 12 times 30 keys must appear. Day 30 of a short month still counts because the rule
        // moves it to day 29, and leap months add no keys of their own.
        QCOMPARE(seen.size(), 12 * 30);
        for (auto it = seen.cbegin(); it != seen.cend(); ++it)
            if (it.value() != 1)
                QFAIL(qPrintable(QStringLiteral("lunar %1: key %2 listed %3 times")
                                     .arg(year)
                                     .arg(it.key())
                                     .arg(it.value())));
    }
}

// Runs the tests without a GUI application; the .moc include is needed for the Q_OBJECT class
// declared in this file.
QTEST_GUILESS_MAIN(TestLunar)
#include "tst_lunar.moc"
