// Times the lunar converter on every day of 1901..2099 against ICU's Chinese
// calendar (ucal) on the same dates, in one run:
//   bench_lunar [repetitions]
// Prints the median time of each, their ratio, whether the target (under 10 ms
// for all the days) is met, and the days on which ICU and the table disagree.
#include "core/common/Lunar.h"

#include <unicode/ucal.h>
#include <QDate>
#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

using studio::lunar::LunarDate;
namespace lunar = studio::lunar;

namespace {

constexpr qint64 kUnixEpochJulianDay = 2440588;
constexpr double kMsPerDay = 86400000.0;
// ICU counts Chinese years from 2637 BCE.
constexpr int kIcuYearOffset = 2637;

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// One Gregorian date through ICU's Chinese calendar; the calendar is kept open
// across calls, as a program would.
LunarDate icuLunar(UCalendar* cal, const QDate& date) {
    UErrorCode status = U_ZERO_ERROR;
    // Noon UTC of the day: the calendar runs in UTC, so the day is the date itself.
    ucal_setMillis(cal, (date.toJulianDay() - kUnixEpochJulianDay) * kMsPerDay + kMsPerDay / 2,
                   &status);
    LunarDate d;
    d.year = ucal_get(cal, UCAL_EXTENDED_YEAR, &status) - kIcuYearOffset;
    d.month = ucal_get(cal, UCAL_MONTH, &status) + 1;
    d.day = ucal_get(cal, UCAL_DATE, &status);
    d.leap = ucal_get(cal, UCAL_IS_LEAP_MONTH, &status) != 0;
    if (U_FAILURE(status)) d = {};
    return d;
}

}  // namespace

int main(int argc, char** argv) {
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 3;
    const QDate first = lunar::firstSupportedDate();
    const QDate last = lunar::lastSupportedDate();
    std::vector<QDate> dates;
    for (QDate d = first; d <= last; d = d.addDays(1)) dates.push_back(d);
    const auto n = dates.size();

    std::vector<LunarDate> ours(n), icu(n);
    std::vector<double> oursMs, rangeMs, icuMs;
    long long checksum = 0;
    for (int r = 0; r < runs; ++r) {
        QElapsedTimer t;
        t.start();
        for (std::size_t i = 0; i < n; ++i) ours[i] = *lunar::fromGregorian(dates[i]);
        oursMs.push_back(t.nsecsElapsed() / 1e6);

        t.start();
        const auto range = lunar::fromGregorian(first, last);
        rangeMs.push_back(t.nsecsElapsed() / 1e6);
        checksum += range.back().day;
    }

    UErrorCode status = U_ZERO_ERROR;
    UCalendar* cal = ucal_open(u"UTC", -1, "zh_CN@calendar=chinese", UCAL_DEFAULT, &status);
    if (U_FAILURE(status)) {
        std::fprintf(stderr, "ICU Chinese calendar unavailable: %s\n", u_errorName(status));
        return 1;
    }
    for (int r = 0; r < runs; ++r) {
        QElapsedTimer t;
        t.start();
        for (std::size_t i = 0; i < n; ++i) icu[i] = icuLunar(cal, dates[i]);
        icuMs.push_back(t.nsecsElapsed() / 1e6);
    }
    ucal_close(cal);

    const double o = median(oursMs), g = median(rangeMs), u = median(icuMs);
    std::printf("%zu dates %s..%s, median of %d runs (checksum %lld)\n\n", n,
                qPrintable(first.toString(Qt::ISODate)), qPrintable(last.toString(Qt::ISODate)),
                runs, checksum);
    std::printf("%-40s %10s %10s\n", "conversion", "ms", "ratio");
    std::printf("%-40s %10.3f %9.5fx\n", "table, one date a call", o, o / u);
    std::printf("%-40s %10.3f %9.5fx\n", "table, the whole range in one call", g, g / u);
    std::printf("%-40s %10.3f %9.5fx\n", "ICU ucal Chinese calendar (baseline)", u, 1.0);
    std::printf("\nthe table is %.0f times as fast as ICU, one date a call\n", u / o);
    std::printf("\ntarget: every date under 10 ms: %s\n", o < 10.0 && g < 10.0 ? "met" : "NOT met");

    // Disagreements, one line for each run of consecutive differing days.
    std::size_t differing = 0;
    std::printf("\nICU disagrees with the table on:\n");
    for (std::size_t i = 0; i < n;) {
        if (icu[i] == ours[i]) {
            ++i;
            continue;
        }
        std::size_t j = i;
        while (j < n && !(icu[j] == ours[j])) ++j;
        differing += j - i;
        std::printf("  %s..%s (%zu days): table %d-%s%d-%d, ICU %d-%s%d-%d\n",
                    qPrintable(dates[i].toString(Qt::ISODate)),
                    qPrintable(dates[j - 1].toString(Qt::ISODate)), j - i, ours[i].year,
                    ours[i].leap ? "leap " : "", ours[i].month, ours[i].day, icu[i].year,
                    icu[i].leap ? "leap " : "", icu[i].month, icu[i].day);
        i = j;
    }
    std::printf("ICU disagrees on %zu of %zu days\n", differing, n);
    return 0;
}
