#pragma once

#include "core/common/Dates.h"
#include "core/common/Money.h"
#include "core/common/Status.h"
#include "core/reports/ReportData.h"

#include <QDate>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <optional>

namespace studio::sideservices {

// Bridal make-up and wedding video are booked the same way; they differ in their
// tables, journal texts and how precise their date is.
enum class Service { BridalMakeup, WeddingVideo };

struct ServiceTexts {
    QString table;           // xinniangzhuang / hunlishexiang
    QString typesTable;      // the list of kinds
    QString keyPrefix;       // the journal's kehuid and member: "xnhz" / "hlsx"
    QString depositItem;     // journal item of the deposit (performance class "1")
    QString supplementItem;  // journal item of a supplementary payment ("2")
    QString missingFields;   // the message when a required field is empty
    bool withTime = false;   // the make-up has a time of day, the filming a date only
};
const ServiceTexts& texts(Service service);

// One booking, as stored (texts as the window shows them).
struct ServiceBooking {
    qint64 kehuid = 0;  // 0: not saved yet
    QString name, namev;
    QString yuyuedate, jiehundate;
    QString paishedate;  // make-up "yyyy-MM-dd HH:mm:ss", filming "yyyy-MM-dd"
    QString dingjin;
    QString addr, addrv, tel, tel1;
    QString shexiangshi, leixing;
    QString jiage, guangpan, bukuan, beizhu;
};

// Booking ids, highest first, and the id a new booking is shown with (the highest
// + 1, 1 for none; the saved booking gets its real key from the insert).
QList<qint64> bookingIds(const QSqlDatabase& db, Service service);
qint64 proposedId(const QSqlDatabase& db, Service service);
std::optional<ServiceBooking> loadBooking(const QSqlDatabase& db, Service service, qint64 id);

// The service time as stored, read from what the operator typed ("yyyy-MM-dd" and,
// for the make-up, an optional "hh:mm[:ss]"); empty when it is no date.
QString serviceTimeText(Service service, const QString& typed);

struct SaveResult {
    Status status = Status::success();
    qint64 kehuid = 0;
};
// Saves a new booking (kehuid 0, with its deposit's journal row) or the editable
// fields of a saved one (deposit and supplements stay as booked). Refuses empty
// required fields and a price or deposit that is no number, writing nothing. One
// transaction; throws DbError.
// The journal rows are dated today (the generator passes its own day).
SaveResult saveBooking(const QSqlDatabase& db, Service service, const ServiceBooking& draft,
                       const QString& branch, const QDate& today = dates::today());

struct SupplementResult {
    Status status = Status::success();
    QString total;  // the booking's new 补款汇总
};
// Adds a supplementary payment (may be negative) to a saved booking and books it in
// the journal. One transaction; throws DbError.
SupplementResult takeSupplement(const QSqlDatabase& db, Service service, qint64 id,
                                const QString& amount, const QString& branch,
                                const QDate& today = dates::today());
// 补款汇总 as the operator types an amount: stored total + amount (an empty or
// unreadable amount counts 0).
QString supplementPreview(const QString& storedTotal, const QString& typed);

// Deletes the booking and every journal row of it. One transaction; throws DbError.
void cancelBooking(const QSqlDatabase& db, Service service, qint64 id);

// The kinds of make-up or video.
struct ServiceType {
    qint64 id = 0;
    QString leixing;
};
QList<ServiceType> serviceTypes(const QSqlDatabase& db, Service service);
// Refused when the name is empty or already listed.
Status addServiceType(const QSqlDatabase& db, Service service, const QString& name);
void deleteServiceType(const QSqlDatabase& db, Service service, qint64 id);

// Periods run from the first day's 00:00 to the day after the last day's 00:00, so
// a total and the bookings it sums always cover the same rows.
struct StaffTurnover {
    QString staff;
    Money total;
};
QList<StaffTurnover> turnover(const QSqlDatabase& db, Service service, const QDate& from,
                              const QDate& to);
QList<ServiceBooking> staffBookings(const QSqlDatabase& db, Service service, const QString& staff,
                                    const QDate& from, const QDate& to);
QList<ServiceBooking> bookingsBetween(const QSqlDatabase& db, Service service, const QDate& from,
                                      const QDate& to);
// Bookings on one day (reminders, calendar).
int countOn(const QSqlDatabase& db, Service service, const QDate& day);

// What the booking sheet prints: data set a2 (the booking under its captions), a1
// (the studio) and the studio's texts (dianhua = "电话：" + telephone). Throws DbError.
reports::ReportData bookingSheetData(const QSqlDatabase& main, const QSqlDatabase& settings,
                                     Service service, qint64 id);
QString sheetTemplate(Service service);
QString sheetCaption(Service service);

// The couple's names, telephones, wedding date and addresses from the first order
// of a card, for a new booking; nullopt when the card has no order.
struct CoupleFromOrder {
    QString name, namev, npostb, vpostb, jiehundate, addr, vaddr;
};
std::optional<CoupleFromOrder> coupleOfCard(const QSqlDatabase& db, const QString& card);

// The studio's settings row under the captions every side-service sheet uses.
reports::ReportDataSet studioSheetRow(const QSqlDatabase& settings);

}  // namespace studio::sideservices
