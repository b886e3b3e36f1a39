#pragma once

#include <QDate>
#include <QString>
#include <optional>
#include <vector>

// The Chinese lunar calendar (农历) from 1901-01-01 to 2099-12-31, looked up in a
// month table generated from astronomy by scripts/lunar_table.py. Nothing outside
// that span is answered: conversions give nullopt or an invalid QDate there, never
// a guessed date.
namespace studio::lunar {

struct LunarDate {
    int year = 0;       // the Gregorian year in which this lunar year's 正月初一 falls
    int month = 0;      // 1..12; a leap month carries the number of the month before it
    int day = 0;        // 1..30
    bool leap = false;  // 闰月
    friend bool operator==(const LunarDate&, const LunarDate&) = default;
};

// The Gregorian span the converter answers for.
QDate firstSupportedDate();  // 1901-01-01
QDate lastSupportedDate();   // 2099-12-31
bool isSupported(const QDate& date);

// nullopt for an invalid date or one outside the supported span.
std::optional<LunarDate> fromGregorian(const QDate& date);
// An invalid QDate when there is no such lunar day (a leap month the year does
// not have, day 30 of a 29-day month, ...) or it lies outside the supported span.
QDate toGregorian(const LunarDate& date);
QDate toGregorian(int year, int month, bool leap, int day);

// The lunar dates of every day from first to last inclusive, in order. Empty when
// last is before first or either end lies outside the supported span.
std::vector<LunarDate> fromGregorian(const QDate& first, const QDate& last);

// Month and year shapes of the lunar years 1900..2099 (the table); 0 outside it
// or for a month the year does not have.
int leapMonth(int year);  // the month number its leap month repeats, 0 for none
int monthDays(int year, int month, bool leap = false);  // 29 or 30
int yearDays(int year);                                 // 353..385

// Display texts: "正月" .. "十月", "冬月", "腊月", with "闰" before a leap month;
// "初一" .. "初十", "十一" .. "十九", "二十", "廿一" .. "廿九", "三十". Empty when out
// of range.
QString monthName(int month, bool leap = false);
QString dayName(int day);
// "甲辰年正月初一", "乙巳年闰六月初一".
QString displayText(const LunarDate& date);
// Year, month and day in decimal joined by "-", no leading zeros ("2024-1-1"), as
// the daily reminder and the birthday window show today's lunar date.
QString numericText(const LunarDate& date);
// The year's sexagenary name ("甲辰") and its animal ("龙"); empty for years before 1.
QString yearName(int year);
QString zodiacAnimal(int year);

// Birthdays and anniversaries kept in the lunar calendar are stored as a month
// (1..12) and day (1..30) without a leap flag. One is celebrated in the ordinary
// month of that number, never in the leap month that repeats it, and a day 30
// falls back to day 29 in a month of 29 days.
struct MonthDay {
    int month = 0;
    int day = 0;
    int key() const { return month * 100 + day; }  // 腊月三十 → 1230
    friend bool operator==(const MonthDay&, const MonthDay&) = default;
};

// Whether a stored lunar month/day is celebrated on the Gregorian date. False for
// a month or day out of 1..12 / 1..30 or a date outside the supported span.
bool isCelebratedOn(int month, int day, const QDate& date);

struct Celebration {
    MonthDay monthDay;  // a stored month/day celebrated that day
    QDate date;
    friend bool operator==(const Celebration&, const Celebration&) = default;
};
// Every stored month/day celebrated from first to last inclusive, in date order,
// so a list can ask the database for those keys instead of converting each row.
// A day 29 ending a 29-day month yields both day/29 and day/30; leap months yield
// nothing. Empty when the span is not wholly supported.
std::vector<Celebration> celebrationsBetween(const QDate& first, const QDate& last);

}  // namespace studio::lunar
