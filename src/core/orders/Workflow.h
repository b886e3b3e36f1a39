#pragma once

#include "core/common/Status.h"
#include "core/orders/StageOrder.h"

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
// Throws DbError; refused when the order is no longer as read.
SaveOutcome saveRemark(const QSqlDatabase& db, qint64 kehuid, const QString& remark,
                       std::optional<qint64> version = std::nullopt);

// Promotes the couple of an order to VIP from the order's own data; refused when
// the card is already a member.
Status promoteToVip(const QSqlDatabase& db, qint64 kehuid);

// A change of package: the order takes the new package's number, name, price and
// photo count; its lines are saved by difference (the new package lines replace
// the old ones, with any other unsaved change of the lists); with a payment, a
// supplementary row and a journal row "更换套系补款" (second-stage performance)
// are added; the arrears are stored. One transaction, refused when the order is
// no longer as read; throws DbError.
struct PackageChange {
    QString taoxiid, taoxiname, jiage, zengsongzhangshu;
    bool payNow = false;
    QString amount, employee;
    const GoodsLines* lines = nullptr;  // the lists with the new package's lines
    std::optional<qint64> version{};    // the order's version as read
};
StageGoodsResult changePackage(const QSqlDatabase& db, qint64 kehuid, const PackageChange& change,
                               const QString& branch, const QDate& today);

}  // namespace studio::orders
