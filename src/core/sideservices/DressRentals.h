#pragma once

#include "core/common/Dates.h"
#include "core/common/Status.h"
#include "core/reports/ReportData.h"

#include <QDate>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <array>
#include <optional>

namespace studio::sideservices {

// One dress rental: fitting, pickup and return on one record, with up to three rent
// payments that are booked in the journal once each.
struct DressRental {
    qint64 kehuid = 0;  // 0: not saved yet
    QString sgid, name, namev, tel, addr, hsbh;
    QString trydate, jiehundate, qujiandate, huanjiandate;
    QString asize, yajin, huanyajin;
    std::array<QString, 3> zujin;  // 一次交款, 二次交款, 三次交款
    QString jiage, beizhu, menshi;
    bool qjend = false;
};

QList<qint64> rentalIds(const QSqlDatabase& db);  // highest first
qint64 proposedRentalId(const QSqlDatabase& db);  // highest + 1, 1 for none
std::optional<DressRental> loadRental(const QSqlDatabase& db, qint64 id);

// The journal item of the n-th rent payment (0-based).
QString rentPaymentItem(int index);

struct RentalSaveResult {
    Status status = Status::success();
    qint64 kehuid = 0;
    int paymentsBooked = 0;
};
// Saves a new rental (kehuid 0) or a saved one. A rent payment already booked stays
// as it is; one newly filled is stored and booked in the journal. Refuses an empty
// dress number or rent and amounts that are no number, writing nothing. One
// transaction; throws DbError.
RentalSaveResult saveRental(const QSqlDatabase& db, const DressRental& draft, const QString& branch,
                            const QDate& today = dates::today());

// Deletes the rental and every journal row of it. One transaction; throws DbError.
void cancelRental(const QSqlDatabase& db, qint64 id);

// Rentals whose bride's (or groom's) name contains the text.
QList<DressRental> findRentals(const QSqlDatabase& db, bool byBride, const QString& text);
// Rentals with their fitting in a period of whole days, and on one day (the calendar).
QList<DressRental> fittingsBetween(const QSqlDatabase& db, const QDate& from, const QDate& to);
QList<DressRental> fittingsOn(const QSqlDatabase& db, const QDate& day);

// What the rental sheet prints: a2 (the rental under its captions), a1 (the studio)
// and the studio's texts. Throws DbError.
reports::ReportData rentalSheetData(const QSqlDatabase& main, const QSqlDatabase& settings,
                                    qint64 id);

}  // namespace studio::sideservices
