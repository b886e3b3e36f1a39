#pragma once

#include "core/common/Status.h"

#include <QByteArray>
#include <QSqlDatabase>
#include <QString>

namespace studio::catalogue {

// The single iset row of the settings database: the studio's name, address,
// telephones, header text and logo, printed on every form.
struct CompanySettings {
    QString gsid;  // branch number, "1" in a single shop
    QString gsname;
    QString gsaddr;
    QString gstel1;
    QString gstel2;
    QString neirong;
    QByteArray logo;  // picture bytes
};

CompanySettings companySettings(const QSqlDatabase& settings);
// Stores the row (made when missing). Throws DbError.
void saveCompanySettings(const QSqlDatabase& settings, CompanySettings s);

// A logo file is a .bmp or .jpg (any case) smaller than 50000 bytes.
inline constexpr qint64 kLogoLimitBytes = 50000;
Status checkLogoFile(const QString& path);

// How card numbers are made (autoid.leixing).
enum class CardMode { Typed = 0, Generated = 1 };
CardMode cardMode(const QSqlDatabase& main);
void setCardMode(const QSqlDatabase& main, CardMode mode);

// Whether birthdays and wedding anniversaries are kept in the solar calendar.
struct CalendarSetting {
    bool birthdaySolar = false;
    bool anniversarySolar = false;
};
CalendarSetting calendarSetting(const QSqlDatabase& main);
// Stores skin1/skin2 and sets the two process-wide flags at once, so the birthday
// and anniversary lists follow without a restart.
void saveCalendarSetting(const QSqlDatabase& main, CalendarSetting setting);

}  // namespace studio::catalogue
