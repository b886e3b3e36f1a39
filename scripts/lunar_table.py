#!/usr/bin/python3
"""Generates the Chinese lunar calendar month table from astronomy.

    /usr/bin/python3 scripts/lunar_table.py           # rewrite the two outputs
    /usr/bin/python3 scripts/lunar_table.py --check   # exit 1 if they are stale

Needs Debian's python3-ephem (hence /usr/bin/python3, not another interpreter).

Outputs
  src/core/common/LunarTable.h     the month table the program looks up
  tests/core/data/lunar_months.txt every lunar month of the lunar years
                                   1900..2099 ("first-day year month leap
                                   length"), the reference the test suite
                                   expands to every day

The rules: new moons and the twelve major solar terms (apparent solar
longitude a multiple of 30 degrees) are taken as calendar dates at UTC+8,
except 1912..1928: the calendars issued in those years were reckoned for the
Beijing meridian (116 deg 25 min E, UTC+7:45:40), which moves the new moons
of 1914-11, 1916-02 and 1920-11 to the day before. (The Qing calendars of
1900..1911 used older methods at Beijing apparent time; their months agree
with the UTC+8 computation day for day.) The month holding the winter solstice
is the 11th. When 13 new moons start between one 11th month and the next, the
first of them without a major term is the leap month and repeats the number
of the month before it.

Three new moons fall within minutes of Beijing midnight, closer than the
uncertainty of the Earth's rotation decades ahead (delta T), so the day of
the month cannot be settled by computation. For them the conventional day is
kept, whatever the ephemeris says (see CONVENTIONAL below).
"""

import argparse
import datetime
import math
import os
import sys

import ephem

FIRST_YEAR = 1900  # epoch of the table: lunar 1900-01-01 is 1900-01-31
LAST_YEAR = 2099
UTC8 = 8 * ephem.hour
BEIJING_MERIDIAN = (7 + 45 / 60 + 40 / 3600) * ephem.hour
# The span reckoned for the Beijing meridian, as UT moments.
MERIDIAN_FROM = ephem.Date("1911/12/31 16:14:20")  # 1912-01-01 00:00 Beijing mean time
MERIDIAN_UNTIL = ephem.Date("1928/12/31 16:00")  # 1929-01-01 00:00 at UTC+8
TWO_PI = 2 * math.pi

# The first days of the months whose new moon lies within minutes of Beijing
# midnight, as the published calendars have them. The ephemeris used here
# agrees on all three (by 11 s, 2 min 47 s and 43 s); a long-integration
# ephemeris puts the 2057 one a few seconds after midnight instead. A choice
# the other way would move the first day one day later and give the month
# before 30 days instead of 29.
CONVENTIONAL = [datetime.date(2057, 9, 28), datetime.date(2089, 9, 4), datetime.date(2097, 8, 7)]

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
TABLE_PATH = os.path.join(ROOT, "src", "core", "common", "LunarTable.h")
REFERENCE_PATH = os.path.join(ROOT, "tests", "core", "data", "lunar_months.txt")

_sun = ephem.Sun()


def local_time(moment):
    """An ephem moment (UT) as civil time in China."""
    offset = BEIJING_MERIDIAN if MERIDIAN_FROM <= moment < MERIDIAN_UNTIL else UTC8
    return ephem.Date(moment + offset).datetime()


def beijing_day(moment):
    return local_time(moment).date()


def conventional_day(moment):
    """The conventional first day when `moment` is one of the new moons too
    close to midnight to settle, else None."""
    t = local_time(moment)
    for day in CONVENTIONAL:
        midnights = (datetime.datetime.combine(day, datetime.time()),
                     datetime.datetime.combine(day + datetime.timedelta(1), datetime.time()))
        if any(abs(t - m) < datetime.timedelta(minutes=30) for m in midnights):
            return day
    return None


def solar_longitude(moment):
    _sun.compute(moment)
    ecl = ephem.Ecliptic(ephem.Equatorial(_sun.g_ra, _sun.g_dec, epoch=moment), epoch=moment)
    return float(ecl.lon)


def next_major_term(moment):
    """The first moment after `moment` at which the apparent solar longitude
    is a multiple of 30 degrees, and that multiple in degrees."""
    step = math.radians(30)
    lon = solar_longitude(moment)
    target = (math.floor(lon / step + 1e-9) + 1) * step % TWO_PI

    def f(d):
        return (solar_longitude(d) - target + math.pi) % TWO_PI - math.pi

    guess = ephem.Date(moment + 365.2422 * ((target - lon) % TWO_PI) / TWO_PI)
    found = ephem.newton(f, guess, guess + ephem.hour)
    return ephem.Date(found), round(math.degrees(target)) % 360


def new_moons(start, end):
    """Civil first days of the lunar months starting in [start, end], and the
    new moons replaced by their conventional day (moment, computed day, day)."""
    days, settled = [], []
    moment = ephem.Date(start)
    while True:
        moment = ephem.next_new_moon(moment)
        day = beijing_day(moment)
        if day > end:
            return days, settled
        kept = conventional_day(moment)
        if kept is not None:
            settled.append((local_time(moment), day, kept))
            day = kept
        days.append(day)


def major_terms(start, end):
    """(Beijing day, longitude) of every major solar term in [start, end]."""
    terms = []
    moment = ephem.Date(start)
    while True:
        moment, lon = next_major_term(moment)
        day = beijing_day(moment)
        if day > end:
            return terms
        terms.append((day, lon))
        moment = ephem.Date(moment + 1)


def lunar_months():
    """Every lunar month from the 11th month of 1899 on, as dicts with the
    first day, lunar year, number, leap flag and length."""
    moons, settled = new_moons(datetime.date(1899, 10, 1), datetime.date(2101, 6, 1))
    terms = major_terms(datetime.date(1899, 10, 1), datetime.date(2101, 6, 1))
    solstices = [day for day, lon in terms if lon == 270]
    term_days = sorted(day for day, _ in terms)

    def month_index(day):  # the month holding `day`
        return max(i for i, first in enumerate(moons) if first <= day)

    def has_major_term(i):
        return any(moons[i] <= d < moons[i + 1] for d in term_days)

    months = []
    for ws, next_ws in zip(solstices, solstices[1:]):
        a, b = month_index(ws), month_index(next_ws)
        leap = None
        if b - a == 13:
            leap = next(i for i in range(a + 1, b) if not has_major_term(i))
        elif b - a != 12:
            raise SystemExit(f"{b - a} months between the solstices {ws} and {next_ws}")
        number = 10
        for i in range(a, b):
            is_leap = i == leap
            if not is_leap:
                number = number % 12 + 1
            months.append({"first": moons[i], "number": number, "leap": is_leap,
                           "days": (moons[i + 1] - moons[i]).days})
    year = None
    for m in months:
        if m["number"] == 1 and not m["leap"]:
            year = m["first"].year
        m["year"] = year
    months = [m for m in months if m["year"] is not None and FIRST_YEAR <= m["year"] <= LAST_YEAR]
    return months, settled


def encode(months):
    """The classic compact form per lunar year: bit 16-m set when month m has
    30 days, the low four bits the leap month (0 for none), bit 16 set when the
    leap month has 30 days."""
    codes = {}
    for m in months:
        code = codes.get(m["year"], 0)
        if m["leap"]:
            code |= m["number"]
            if m["days"] == 30:
                code |= 0x10000
        elif m["days"] == 30:
            code |= 1 << (16 - m["number"])
        codes[m["year"]] = code
    return [codes[y] for y in range(FIRST_YEAR, LAST_YEAR + 1)]


MONTH_NAMES = ["正月", "二月", "三月", "四月", "五月", "六月", "七月", "八月", "九月", "十月", "冬月",
               "腊月"]


def month_name(m):
    return ("闰" if m["leap"] else "") + MONTH_NAMES[m["number"] - 1]


def table_source(codes, months, settled):
    by_first = {m["first"]: m for m in months}
    uncertain = "\n".join(
        f"//   {kept:%Y-%m}: new moon {when:%Y-%m-%d %H:%M:%S} by ephem; {by_first[kept]['year']} "
        f"{month_name(by_first[kept])} starts on {kept}"
        + ("" if kept == computed else f" (ephem: {computed})")
        for when, computed, kept in settled)
    rows = []
    for i in range(0, len(codes), 10):
        chunk = ", ".join(f"0x{c:05x}" for c in codes[i:i + 10])
        rows.append(f"    // {FIRST_YEAR + i}..{FIRST_YEAR + i + 9}\n    {chunk},")
    body = "\n".join(rows)
    return f"""#pragma once
// Generated by scripts/lunar_table.py; do not edit. Regenerate with
//   /usr/bin/python3 scripts/lunar_table.py
// (Debian python3-ephem): new moons and major solar terms as civil dates in
// China (UTC+8; the Beijing meridian in 1912..1928, as the calendars of those
// years were reckoned), the winter-solstice month is the 11th, the first month
// without a major term in a year of 13 months is the leap month.
//
// Three new moons lie so close to Beijing midnight that delta T decades ahead
// cannot settle their day; the conventional calendar's day is kept (the
// other choice would start each month a day later and give the month before
// it 30 days):
{uncertain}

#include <cstdint>

namespace studio::lunar::detail {{

inline constexpr int kFirstYear = {FIRST_YEAR};
inline constexpr int kLastYear = {LAST_YEAR};
// Lunar year kFirstYear begins on 1900-01-31 (Julian day 2415051).
inline constexpr std::int64_t kEpochJulianDay = 2415051;

// One entry per lunar year: bit 16-m set when month m has 30 days, the low four
// bits the leap month (0 for none), bit 16 set when the leap month has 30 days.
// clang-format off
inline constexpr std::uint32_t kYearCodes[] = {{
{body}
}};
// clang-format on

}}  // namespace studio::lunar::detail
"""


def reference_text(months):
    lines = ["# first-day lunar-year month leap days; generated by scripts/lunar_table.py"]
    lines += [f"{m['first']} {m['year']} {m['number']} {int(m['leap'])} {m['days']}" for m in months]
    return "\n".join(lines) + "\n"


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--check", action="store_true", help="compare with the committed files")
    args = parser.parse_args()

    months, settled = lunar_months()
    if months[0]["first"] != datetime.date(1900, 1, 31):
        raise SystemExit(f"lunar 1900 starts on {months[0]['first']}, not on the epoch 1900-01-31")
    if sorted(kept for _, _, kept in settled) != sorted(CONVENTIONAL):
        raise SystemExit(f"the conventional days did not each meet one new moon: {settled}")
    outputs = {TABLE_PATH: table_source(encode(months), months, settled),
               REFERENCE_PATH: reference_text(months)}

    stale = []
    for path, text in outputs.items():
        old = open(path, encoding="utf-8").read() if os.path.exists(path) else None
        if old != text:
            stale.append(path)
            if not args.check:
                os.makedirs(os.path.dirname(path), exist_ok=True)
                with open(path, "w", encoding="utf-8") as out:
                    out.write(text)
    for when, computed, kept in settled:
        print(f"new moon {when:%Y-%m-%d %H:%M:%S}: ephem's day {computed}, kept {kept}")
    if args.check:
        for path in stale:
            print(f"stale: {os.path.relpath(path, ROOT)}", file=sys.stderr)
        return 1 if stale else 0
    print(f"{len(months)} months of lunar years {FIRST_YEAR}..{LAST_YEAR}; "
          f"{len(stale)} file(s) rewritten")
    return 0


if __name__ == "__main__":
    sys.exit(main())
