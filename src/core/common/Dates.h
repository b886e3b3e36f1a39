#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QVariant>

namespace studio::dates {

// The program's one date format; never the operating system's locale setting.
inline constexpr auto kFormat = "yyyy-MM-dd";
inline constexpr auto kDateTimeFormat = "yyyy-MM-dd HH:mm:ss";

// Today in local time (a studio's day ends at its own midnight, not at UTC's).
QDate today();
QString todayText();
QString toText(const QDate& date);  // "" for an invalid date
QString nowText();                  // "yyyy-MM-dd HH:mm:ss", local
// Reads "yyyy-MM-dd", optionally followed by a time; invalid QDate otherwise.
QDate fromText(const QString& text);
bool isValidText(const QString& text);
// Dates as bound to a statement: NULL (a null text value) instead of "".
//
// The typed text as it is (trimmed); NULL when nothing was typed.
QVariant typedDateOrNull(const QString& text);
// The date read from the text, "yyyy-MM-dd" (any time dropped); NULL when the text
// is not a date.
QVariant dateOrNull(const QString& text);

// Whole days from a to b (b later gives a positive number).
qint64 daysBetween(const QDate& a, const QDate& b);
// Calendar months from a to b, counting month boundaries only.
int monthsBetween(const QDate& a, const QDate& b);

}  // namespace studio::dates
