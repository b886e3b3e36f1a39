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

QDate fromText(const QString& text) {
    const QString trimmed = text.trimmed();
    if (trimmed.size() < 10) return {};
    const QString datePart = trimmed.left(10);
    if (trimmed.size() > 10 && trimmed[10] != u' ' && trimmed[10] != u'T') return {};
    return QDate::fromString(datePart, QLatin1String(kFormat));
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
    return (b.year() - a.year()) * 12 + (b.month() - a.month());
}

}  // namespace studio::dates
