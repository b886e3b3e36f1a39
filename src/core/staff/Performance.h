#pragma once

#include "core/common/Money.h"
#include "core/finance/FinanceReports.h"

#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

namespace studio::staff {

using finance::Period;

// Package performance of a front-desk employee (the order's fuzeren), dated by the
// booking date: package price less discount.
struct PackagePerformance {
    QString fuzeren;
    Money jiage, dzjine;
    Money actual() const { return jiage - dzjine; }
};
QList<PackagePerformance> packagePerformance(const QSqlDatabase& db, const Period& period);

struct PackageOrder {
    QString fuzeren, taoxiname, yuyuedate;
    Money jiage, dzjine;
};
QList<PackageOrder> packageOrders(const QSqlDatabase& db, const Period& period,
                                  const QString& fuzeren);

// Goods performance: quantity × unit price of the added goods lines credited to an
// employee, dated by the line's date.
struct GoodsPerformance {
    QString ren;
    Money amount;
};
QList<GoodsPerformance> goodsPerformance(const QSqlDatabase& db, const Period& period);

struct GoodsLine {
    QString ren, goods, quantity;
    Money price, amount;
};
QList<GoodsLine> goodsLines(const QSqlDatabase& db, const Period& period, const QString& ren);

// A reward (jiangli) or penalty (chufa) as the statistics list it.
struct RewardRow {
    QString name, yuanyin, jdate;
    Money jine;
};
QList<RewardRow> rewardsOf(const QSqlDatabase& db, const Period& period);
QList<RewardRow> penaltiesOf(const QSqlDatabase& db, const Period& period);

// Cash performance of the branch: first-stage takings of shot orders (the payment
// is marked shot, or its order's shooting staff are recorded, whenever it was
// taken), all second-stage takings, and the packages booked.
finance::PerformanceSummary cashPerformance(const QSqlDatabase& db, const Period& period,
                                            const QString& branch);

// The service roles of an order's staff row (fuwurenyuan).
enum class ServiceRole { Photographer, MakeUp, Assistant, Retoucher };
QString roleCaption(ServiceRole role);  // "摄影师", "化妆师", "摄影助理", "后期数码"
QString roleStatTitle(ServiceRole role);  // "摄影师业绩统计", …

// How many orders an employee served in a role: one per staff row of the period
// naming the code in that role. The name is empty for a code no employee has.
struct ServiceCount {
    QString code, name;
    int count = 0;
};
QList<ServiceCount> serviceCounts(const QSqlDatabase& db, const Period& period, ServiceRole role);

struct ServiceOrder {
    QString kehuid, taoxiname;
};
QList<ServiceOrder> serviceOrders(const QSqlDatabase& db, const Period& period, ServiceRole role,
                                  const QString& code);

// A photographer's prints sold: the photos bought, which already include the
// package's photos, one row per order.
struct PhotographerSales {
    QString sheyingshi;
    qint64 photos = 0;
};
QList<PhotographerSales> photographerSales(const QSqlDatabase& db, const Period& period);

struct PhotographerSale {
    QString kehuid, sheyingshi, taoxizs, goumai, taoxiws;
};
QList<PhotographerSale> photographerSaleRows(const QSqlDatabase& db, const Period& period,
                                             const QString& sheyingshi);

// Sales of one goods name: in package lines and in added lines. Outbound counts
// only lines made in post-production, dated by that day.
struct GoodsSales {
    double packageQuantity = 0, packageArea = 0;
    double addedQuantity = 0, addedArea = 0;
    Money addedAmount;
};
// The goods categories, and the goods names of one category, as offered for it.
QStringList goodsCategories(const QSqlDatabase& db);
QStringList goodsNamesIn(const QSqlDatabase& db, const QString& category);
GoodsSales goodsSales(const QSqlDatabase& db, const Period& period, const QString& goods,
                      bool outbound);

// Orders booked per front-desk employee, the most first.
struct FrontDeskCount {
    QString fuzeren;
    int orders = 0;
};
QList<FrontDeskCount> frontDeskRanking(const QSqlDatabase& db, const Period& period);

}  // namespace studio::staff
