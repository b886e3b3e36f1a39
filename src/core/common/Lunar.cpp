/*
 * Converts between Gregorian dates and the lunar calendar through a month table built at compile
 * time from per-year codes. Each code gives a year's leap month and which of its months have 30
 * days. buildCalendar lays every month end to end as a start offset from the epoch, closes the run
 * with a sentinel, and records in firstMonth where each year begins. A Gregorian date becomes an
 * offset, a binary search finds its month, and the day is the distance from that month's start;
 * the reverse path finds the month index arithmetically. Naming helpers turn numbers into Chinese
 * month, day and sexagenary-year texts.
 */
#include "core/common/Lunar.h"

#include "core/common/LunarTable.h"

#include <algorithm>
#include <array>
#include <cstdint>

namespace studio::lunar {

namespace {

using detail::kEpochJulianDay;
using detail::kFirstYear;
using detail::kLastYear;
using detail::kYearCodes;

constexpr int kYears = kLastYear - kFirstYear + 1;
// Ties the code table's length to the year range, so code(year) stays inside the table for every
// year that passes the range checks.
static_assert(std::size(kYearCodes) == kYears);

constexpr std::uint32_t code(int year) {
    return kYearCodes[year - kFirstYear];
}
// Year code layout as read here: the low four bits give the leap month (0 for none); bit (16 − m)
// set gives month m 30 days, otherwise 29; bit 16 gives the leap month's length.
constexpr int leapOf(std::uint32_t c) {
    return static_cast<int>(c & 0xf);
}
constexpr int ordinaryDays(std::uint32_t c, int month) {
    return (c & (0x10000u >> month)) ? 30 : 29;
}
constexpr int leapDays(std::uint32_t c) {
    return leapOf(c) ? ((c & 0x10000u) ? 30 : 29) : 0;
}

// One entry a lunar month, in calendar order, with its first day as days after
// the epoch; looked up by binary search so a conversion costs a dozen compares.
struct Month {
    std::int32_t start = 0;
    std::int16_t year = 0;
    std::int8_t number = 0;
    bool leap = false;
};

constexpr int countMonths() {
    int n = 0;
    for (auto c : kYearCodes) n += leapOf(c) ? 13 : 12;
    return n;
}
constexpr int kMonthCount = countMonths();

struct Calendar {
    // kMonthCount months and a sentinel whose start ends the last one.
    std::array<Month, kMonthCount + 1> months{};
    // Index in months of each year's 正月, and of the sentinel after the last year.
    std::array<std::int16_t, kYears + 1> firstMonth{};
};

constexpr Calendar buildCalendar() {
    Calendar cal;
    int i = 0;
    std::int32_t start = 0;
    for (int year = kFirstYear; year <= kLastYear; ++year) {
        const auto c = code(year);
        cal.firstMonth[year - kFirstYear] = static_cast<std::int16_t>(i);
        for (int m = 1; m <= 12; ++m) {
            cal.months[i++] = {start, static_cast<std::int16_t>(year), static_cast<std::int8_t>(m),
                               false};
            start += ordinaryDays(c, m);
            // A leap month is placed right after the ordinary month it repeats, which is the order
            // monthIndex counts on.
            if (leapOf(c) == m) {
                cal.months[i++] = {start, static_cast<std::int16_t>(year),
                                   static_cast<std::int8_t>(m), true};
                start += leapDays(c);
            }
        }
    }
    cal.firstMonth[kYears] = static_cast<std::int16_t>(i);
    // The sentinel's start closes the last month, so lengthOf and the index + 1 reads in
    // forEachDay stay inside the array.
    cal.months[i] = {start, static_cast<std::int16_t>(kLastYear + 1), 1, false};
    return cal;
}

constexpr Calendar kCalendar = buildCalendar();

// 1901-01-01 and 2099-12-31 as days after the epoch 1900-01-31.
constexpr std::int64_t kFirstOffset = 2415386 - kEpochJulianDay;
constexpr std::int64_t kLastOffset = 2488069 - kEpochJulianDay;
// Every supported offset therefore lies before the sentinel, so any month found for it has a
// following entry.
static_assert(kCalendar.months[kMonthCount].start > kLastOffset);

int lengthOf(int index) {
    return kCalendar.months[index + 1].start - kCalendar.months[index].start;
}

// The month holding the day `offset` days after the epoch (offset within the table).
int monthIndexOf(std::int64_t offset) {
    const auto* begin = kCalendar.months.begin();
    const auto* end = begin + kMonthCount;
    // upper_bound finds the first month starting after the offset, and the entry before it holds
    // the day. For example, an offset equal to months[1].start gives index 1, and one less gives
    // 0.
    const auto* after = std::upper_bound(
        begin, end, offset, [](std::int64_t o, const Month& m) { return o < m.start; });
    return static_cast<int>(after - begin) - 1;
}

LunarDate lunarOf(int index, int day) {
    const Month& m = kCalendar.months[index];
    return {m.year, m.number, day, m.leap};
}

std::optional<std::int64_t> offsetOf(const QDate& date) {
    if (!date.isValid()) return std::nullopt;
    const std::int64_t offset = date.toJulianDay() - kEpochJulianDay;
    if (offset < kFirstOffset || offset > kLastOffset) return std::nullopt;
    return offset;
}

// The month index of (year, month, leap), or -1 when the year has no such month.
int monthIndex(int year, int month, bool leap) {
    if (year < kFirstYear || year > kLastYear || month < 1 || month > 12) return -1;
    const int l = leapOf(code(year));
    if (leap && l != month) return -1;
    // Counts the entries before the wanted month within its year. With leap month 4, ordinary
    // month 6 is entry 5 + 1 = 6, and leap month 4 is entry 3 + 1 = 4, right after ordinary month
    // 4.
    const int before = (month - 1) + ((l != 0 && l < month) ? 1 : 0) + (leap ? 1 : 0);
    return kCalendar.firstMonth[year - kFirstYear] + before;
}

// Walks the days of a supported span month by month, calling visit(lunar, date).
template <typename Visit>
bool forEachDay(const QDate& first, const QDate& last, Visit&& visit) {
    const auto from = offsetOf(first);
    const auto to = offsetOf(last);
    if (!from || !to || *to < *from) return false;
    int index = monthIndexOf(*from);
    QDate date = first;
    for (std::int64_t o = *from; o <= *to; ++o, date = date.addDays(1)) {
        // Months last at least 29 days, so at most one step per day is needed. visit also receives
        // the month index, which callers use for month lengths.
        if (o >= kCalendar.months[index + 1].start) ++index;
        visit(lunarOf(index, static_cast<int>(o - kCalendar.months[index].start) + 1), index, date);
    }
    return true;
}

const char16_t* const kMonthNames[] = {u"正月", u"二月", u"三月", u"四月", u"五月", u"六月",
                                       u"七月", u"八月", u"九月", u"十月", u"冬月", u"腊月"};
const char16_t* const kDigits[] = {u"",   u"一", u"二", u"三", u"四",
                                   u"五", u"六", u"七", u"八", u"九"};

}  // namespace

QDate firstSupportedDate() {
    return QDate::fromJulianDay(kEpochJulianDay + kFirstOffset);
}
QDate lastSupportedDate() {
    return QDate::fromJulianDay(kEpochJulianDay + kLastOffset);
}
bool isSupported(const QDate& date) {
    return offsetOf(date).has_value();
}

std::optional<LunarDate> fromGregorian(const QDate& date) {
    const auto offset = offsetOf(date);
    if (!offset) return std::nullopt;
    const int index = monthIndexOf(*offset);
    return lunarOf(index, static_cast<int>(*offset - kCalendar.months[index].start) + 1);
}

QDate toGregorian(int year, int month, bool leap, int day) {
    const int index = monthIndex(year, month, leap);
    // Checking the day against the month's real length makes day 30 of a 29-day month invalid.
    if (index < 0 || day < 1 || day > lengthOf(index)) return {};
    const std::int64_t offset = kCalendar.months[index].start + day - 1;
    // The table's months before 1901-01-01 exist, but their days are refused like any date outside
    // the span.
    if (offset < kFirstOffset || offset > kLastOffset) return {};
    return QDate::fromJulianDay(kEpochJulianDay + offset);
}

QDate toGregorian(const LunarDate& date) {
    return toGregorian(date.year, date.month, date.leap, date.day);
}

std::vector<LunarDate> fromGregorian(const QDate& first, const QDate& last) {
    std::vector<LunarDate> out;
    // Reserves only for a valid span; otherwise forEachDay does nothing and the vector stays
    // empty.
    if (isSupported(first) && isSupported(last) && first <= last)
        out.reserve(static_cast<std::size_t>(first.daysTo(last) + 1));
    forEachDay(first, last, [&](const LunarDate& d, int, const QDate&) { out.push_back(d); });
    return out;
}

int leapMonth(int year) {
    if (year < kFirstYear || year > kLastYear) return 0;
    return leapOf(code(year));
}

int monthDays(int year, int month, bool leap) {
    const int index = monthIndex(year, month, leap);
    return index < 0 ? 0 : lengthOf(index);
}

int yearDays(int year) {
    if (year < kFirstYear || year > kLastYear) return 0;
    const int i = year - kFirstYear;
    // A year runs from its 正月 to the next year's 正月; for the last year, the end is the sentinel
    // reached through firstMonth[kYears].
    return kCalendar.months[kCalendar.firstMonth[i + 1]].start -
           kCalendar.months[kCalendar.firstMonth[i]].start;
}

QString monthName(int month, bool leap) {
    if (month < 1 || month > 12) return {};
    const auto name = QString::fromUtf16(kMonthNames[month - 1]);
    return leap ? QStringLiteral("闰") + name : name;
}

QString dayName(int day) {
    if (day < 1 || day > 30) return {};
    if (day == 10) return QStringLiteral("初十");
    if (day == 20) return QStringLiteral("二十");
    if (day == 30) return QStringLiteral("三十");
    static const char16_t* const kTens[] = {u"初", u"十", u"廿"};
    // day / 10 picks the tens prefix and day % 10 the digit, so 15 gives 十五 and 21 gives 廿一. Days
    // 10, 20 and 30 are handled above because their digit entry is empty.
    return QString::fromUtf16(kTens[day / 10]) + QString::fromUtf16(kDigits[day % 10]);
}

QString yearName(int year) {
    if (year < 1) return {};
    static const char16_t kStems[] = u"甲乙丙丁戊己庚辛壬癸";
    static const char16_t kBranches[] = u"子丑寅卯辰巳午未申酉戌亥";
    // 4 CE was a 甲子 year.
    const int cycle = ((year - 4) % 60 + 60) % 60;
    return QString(QChar(kStems[cycle % 10])) + QChar(kBranches[cycle % 12]);
}

QString zodiacAnimal(int year) {
    if (year < 1) return {};
    static const char16_t kAnimals[] = u"鼠牛虎兔龙蛇马羊猴鸡狗猪";
    // Uses the same cycle as yearName: 2024 gives index 4, which is 龙.
    return QString(QChar(kAnimals[((year - 4) % 12 + 12) % 12]));
}

QString displayText(const LunarDate& date) {
    const QString month = monthName(date.month, date.leap);
    const QString day = dayName(date.day);
    // Any out-of-range part yields empty text instead of a partial name.
    if (month.isEmpty() || day.isEmpty() || date.year < 1) return {};
    return yearName(date.year) + QStringLiteral("年") + month + day;
}

QString numericText(const LunarDate& date) {
    return QStringLiteral("%1-%2-%3").arg(date.year).arg(date.month).arg(date.day);
}

bool isCelebratedOn(int month, int day, const QDate& date) {
    if (month < 1 || month > 12 || day < 1 || day > 30) return false;
    const auto lunar = fromGregorian(date);
    // A day inside a leap month never counts, even when its month number matches.
    if (!lunar || lunar->leap || lunar->month != month) return false;
    if (lunar->day == day) return true;
    // A day-30 date is kept on the last day of a 29-day month.
    return day == 30 && lunar->day == 29 && monthDays(lunar->year, month) == 29;
}

std::vector<Celebration> celebrationsBetween(const QDate& first, const QDate& last) {
    std::vector<Celebration> out;
    forEachDay(first, last, [&](const LunarDate& d, int index, const QDate& date) {
        if (d.leap) return;
        out.push_back({{d.month, d.day}, date});
        // The last day of a 29-day month also serves a stored day 30, so it yields two entries for
        // the same date.
        if (d.day == 29 && lengthOf(index) == 29) out.push_back({{d.month, 30}, date});
    });
    return out;
}

}  // namespace studio::lunar
