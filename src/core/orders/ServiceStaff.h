#pragma once

#include "core/common/Status.h"

#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <optional>

namespace studio::orders {

// The six roles of a shoot, each an employee number (renyuan.bm).
struct ShootRoles {
    QString sheyingshi;      // 摄影师
    QString zaoxingshi;      // 摄影助理
    QString huazhuangshi;    // 化妆师
    QString huazhuangzhuli;  // 化妆助理
    QString houqi;           // 数码美工
    QString meigongzhuli;    // 美工助理
};

struct ShootStaffRow {
    qint64 id = 0;
    QString date2;
    ShootRoles roles;
};

struct Employee {
    QString bm, name;
};
// Every employee, for the role lists (shown by name, stored by number).
QList<Employee> allEmployees(const QSqlDatabase& db);
QString employeeName(const QSqlDatabase& db, const QString& bm);

QList<ShootStaffRow> shootStaffRows(const QSqlDatabase& db, qint64 kehuid);

struct ShootStaffInput {
    qint64 rowId = 0;  // the staff row edited; 0 starts a new one (a further shoot)
    QString photoCount, shootDate, selectionDate, pickupDate;
    ShootRoles roles;
    std::optional<qint64> version{};  // the order's version as read
};

// Records who served at a shoot and ends the shooting stage: the order's dates and
// photo count, fuwurenyuanend, the staff row, the photographer's sales row, and
// every first-stage payment of the order marked as shot. One transaction; throws
// DbError. Returns the staff row's id in rowId on success.
Status saveShootStaff(const QSqlDatabase& db, qint64 kehuid, ShootStaffInput& input);

// The photographer's sales of an order: photographer, selection date and the sold
// count are required.
struct PhotographerSales {
    QString photographer, selectionDate, extraPhotos, sold;
    std::optional<qint64> version{};  // the order's version as read
};
Status savePhotographerSales(const QSqlDatabase& db, qint64 kehuid, const PhotographerSales& sales);

}  // namespace studio::orders
