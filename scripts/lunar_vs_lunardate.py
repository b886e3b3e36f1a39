#!/usr/bin/python3
"""Compares the lunar reference with Debian's python3-lunardate on every day.

    /usr/bin/python3 scripts/lunar_vs_lunardate.py [tests/core/data/lunar_months.txt]

The reference is the month list scripts/lunar_table.py writes and the test
suite checks the program's converter against, day by day. python3-lunardate
carries a month table of its own with known wrong months in 1933, 1954, 1956
and 1978; days of those Gregorian years are counted apart. Exit status 1 when
any other day differs.
"""

import datetime
import os
import sys

import lunardate

KNOWN_WRONG_YEARS = {1933, 1954, 1956, 1978}
FIRST = datetime.date(1901, 1, 1)
LAST = datetime.date(2099, 12, 31)


def reference_days(path):
    days = {}
    with open(path, encoding="utf-8") as f:
        for line in f:
            if line.startswith("#") or not line.strip():
                continue
            first, year, month, leap, length = line.split()
            first = datetime.date.fromisoformat(first)
            for i in range(int(length)):
                days[first + datetime.timedelta(i)] = (int(year), int(month), i + 1, leap == "1")
    return days


def main():
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    path = sys.argv[1] if len(sys.argv) > 1 else os.path.join(root, "tests", "core", "data",
                                                              "lunar_months.txt")
    reference = reference_days(path)
    compared, differing, known = 0, [], {}
    day = FIRST
    while day <= LAST:
        theirs = lunardate.LunarDate.fromSolarDate(day.year, day.month, day.day)
        got = (theirs.year, theirs.month, theirs.day, bool(theirs.isLeapMonth))
        try:
            back = lunardate.LunarDate(*reference[day]).toSolarDate()
        except ValueError:  # a lunar day its table does not have
            back = None
        if day.year in KNOWN_WRONG_YEARS:
            if got != reference[day] or back != day:
                known[day.year] = known.get(day.year, 0) + 1
        else:
            compared += 1
            if got != reference[day] or back != day:
                differing.append((day, reference[day], got, back))
        day += datetime.timedelta(1)

    print(f"days compared: {compared}, differences: {len(differing)}")
    for day, ours, theirs, back in differing[:20]:
        print(f"  {day}: reference {ours}, lunardate {theirs}, lunardate back {back}")
    for year in sorted(KNOWN_WRONG_YEARS):
        print(f"  {year} (lunardate's known wrong months, not compared): {known.get(year, 0)} days differ")
    return 1 if differing else 0


if __name__ == "__main__":
    sys.exit(main())
