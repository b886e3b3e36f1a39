#pragma once

#include "core/common/Status.h"

#include <QDate>
#include <QSqlDatabase>
#include <QString>
#include <array>
#include <functional>

namespace studio::orders {

// The eight production steps of an order's photographs (liucheng row).
inline constexpr int kProductionSteps = 8;
QString productionStepCaption(int step);  // 1..8: "导入片" … "验收"

struct ProductionStep {
    QString person, date;
};
std::array<ProductionStep, kProductionSteps> productionSteps(const QSqlDatabase& db, qint64 kehuid);
// A step is stored once: both fields are needed, and a step that already names its
// employee is not overwritten.
Status saveProductionStep(const QSqlDatabase& db, qint64 kehuid, int step, const QString& person,
                          const QString& date);

// The order's stage marks and remark, as the flow panel shows them.
struct FlowState {
    bool booked = false, shot = false, selected = false, pickedUp = false;
    QString branch, remark;
};
FlowState flowState(const QSqlDatabase& db, qint64 kehuid);
void saveRemark(const QSqlDatabase& db, qint64 kehuid, const QString& remark);

// Promotes the couple of an order to VIP from the order's own data; refused when
// the card is already a member.
Status promoteToVip(const QSqlDatabase& db, qint64 kehuid);

// A change of package: the order takes the new package's number, name, price and
// photo count; its package lines are rewritten by the callback; with a payment,
// a supplementary row and a journal row "更换套系补款" (second-stage performance)
// are added; the arrears are stored. One transaction; throws DbError.
struct PackageChange {
    QString taoxiid, taoxiname, jiage, zengsongzhangshu;
    bool payNow = false;
    QString amount, employee;
};
Status changePackage(const QSqlDatabase& db, qint64 kehuid, const PackageChange& change,
                     const QString& branch, const QDate& today,
                     const std::function<void(const QString& member)>& rewritePackageLines,
                     QString* arrears = nullptr);

}  // namespace studio::orders
