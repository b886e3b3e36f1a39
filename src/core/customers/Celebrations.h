#pragma once

#include "core/reports/XlsxExport.h"

#include <QDate>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

namespace studio::customers {

// The couples to greet: brides' birthdays and wedding anniversaries falling on a
// day or in a month, counted in the solar or the lunar calendar as the studio set.

enum class CelebrationPeriod { Today, Tomorrow, ThisMonth, NextMonth };

// The order columns the birthday and anniversary lists show and export.
struct CelebrationRow {
    qint64 kehuid = 0;
    QString sgid, member, namev, vbir, name, tel, npostb, vtel, vpostb, addr, nwork, taoxiname,
        jiehundate, gsid;
};

// The stored month/day keys ("MM-dd") celebrated on the day. Solar: the day's own,
// and on 28 February of a common year also 29 February. Lunar: the converter's
// rule (never in a leap month; a day 30 is kept on the last day of a 29-day month).
QStringList celebratedKeys(const QDate& day, bool solar);

// "今天是阳历：2026年12月13日 星期日  阴历：2026-10-25".
QString birthdayHeader(const QDate& today);

// Orders whose bride's birthday (vbir) falls in the period around today. In the
// lunar calendar a stored date's month and day are read as lunar ones; the month
// lists go by the lunar month's number. Each order once, by month/day. Throws DbError.
QList<CelebrationRow> birthdays(const QSqlDatabase& db, CelebrationPeriod period,
                                const QDate& today, bool solar);
// Orders whose wedding (jiehundate) has its anniversary in the period; a wedding
// still to come (after the listed day, or after today for the month lists) has
// none yet. Throws DbError.
QList<CelebrationRow> anniversaries(const QSqlDatabase& db, CelebrationPeriod period,
                                    const QDate& today, bool solar);
// The daily reminder's counts: the same rows as the day lists.
int countBirthdaysOn(const QSqlDatabase& db, const QDate& day, bool solar);
int countAnniversariesOn(const QSqlDatabase& db, const QDate& day, bool solar);

// Orders whose bride's (or groom's) name contains the text; every order for "".
QList<CelebrationRow> ordersByName(const QSqlDatabase& db, const QString& text, bool bride);
// Orders whose wedding date lies from..to, both days included.
QList<CelebrationRow> weddingsBetween(const QSqlDatabase& db, const QDate& from, const QDate& to);

// The spreadsheets of the two lists ("女宾生日表", "客 户 婚 庆 资 料").
reports::ExportTable birthdayTable(const QList<CelebrationRow>& rows);
reports::ExportTable anniversaryTable(const QList<CelebrationRow>& rows);

}  // namespace studio::customers
