/*
 * Converts between QDate and the program's fixed text formats, and measures gaps between dates.
 * fromText is the single reader that the other text helpers build on. It reads a leading
 * yyyy-MM-dd digit by digit and calls QDate::fromString only when that shape does not match. Of
 * the two NULL helpers, one binds the trimmed text just as it was typed, while the other binds
 * only a normalised valid date.
 */
#include "core/common/Dates.h"

namespace studio::dates {

QDate today() {
    return QDate::currentDate();
}

QString todayText() {
    return toText(today());
}

QString toText(const QDate& date) {
    return date.isValid() ? date.toString(QLatin1String(kFormat)) : QString();
}

QString nowText() {
    return QDateTime::currentDateTime().toString(QLatin1String(kDateTimeFormat));
}

namespace {

// The digits of text[from, from + count) as a number; -1 when any is not a digit.
int digits(QStringView text, int from, int count) {
    int value = 0;
    for (int i = from; i < from + count; ++i) {
        const char16_t c = text[i].unicode();
        if (c < u'0' || c > u'9') return -1;
        value = value * 10 + (c - u'0');
    }
    return value;
}

}  // namespace

QDate fromText(const QString& text) {
    const QStringView trimmed = QStringView(text).trimmed();
    if (trimmed.size() < 10) return {};
    const QStringView datePart = trimmed.left(10);
    // Anything after the ten date characters must begin with a space or a T, so "2024-01-015" is
    // refused rather than read as the first of the month.
    if (trimmed.size() > 10 && trimmed[10] != u' ' && trimmed[10] != u'T') return {};
    // Lists read thousands of stored dates: the usual form is read directly.
    const int year = digits(datePart, 0, 4), month = digits(datePart, 5, 2),
              day = digits(datePart, 8, 2);
    if (year > 0 && month >= 0 && day >= 0 && datePart[4] == u'-' && datePart[7] == u'-')
        return QDate(year, month, day);
    return QDate::fromString(datePart.toString(), QLatin1String(kFormat));
}

bool isValidText(const QString& text) {
    return fromText(text).isValid();
}

QVariant typedDateOrNull(const QString& text) {
    const QString trimmed = text.trimmed();
    return trimmed.isEmpty() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(trimmed);
}

QVariant dateOrNull(const QString& text) {
    const QDate d = fromText(text);
    return d.isValid() ? QVariant(toText(d)) : QVariant(QMetaType(QMetaType::QString));
}

qint64 daysBetween(const QDate& a, const QDate& b) {
    return a.daysTo(b);
}

int monthsBetween(const QDate& a, const QDate& b) {
    // Days are ignored: 2024-01-31 to 2024-02-01 gives 1, and 2024-01-01 to 2024-01-31 gives 0.
    return (b.year() - a.year()) * 12 + (b.month() - a.month());
}

}  // namespace studio::dates
