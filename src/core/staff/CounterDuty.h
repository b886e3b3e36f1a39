#pragma once

#include "core/common/Status.h"
#include "core/finance/FinanceReports.h"

#include <QDate>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

namespace studio::staff {

using finance::Period;

// The estimates of a walk-in's chance of signing, in the order offered.
QStringList signingEstimates();
QString defaultEstimate();  // "高"

// A couple that walked in to enquire (zhigui).
struct WalkIn {
    qint64 id = 0;
    QString name, namev, tel, jiehundate, worker, addr, zixunneirong, bijiaoguojijia, vic;
    bool lianxi = false;
    QString menshi, adate;
};

// How many walk-ins were recorded on a day.
int walkInsOn(const QSqlDatabase& db, const QDate& day);
// "保 存": the telephone is required; the visit is dated today. Sets the id.
Status saveWalkIn(const QSqlDatabase& db, WalkIn& walkIn, const QDate& today);

// The studios a couple may have compared, from the store-visit survey; empty when
// the survey is not set up.
QStringList comparedStudioOptions(const QSqlDatabase& db);

// "约单成功率统计": bookings over bookings plus walk-ins.
struct SuccessRate {
    int walkIns = 0, bookings = 0;
    int visitors() const { return walkIns + bookings; }
    QString rateText() const;  // "25.00%"; "0.00%" when there is no visitor
};
SuccessRate successRate(const QSqlDatabase& db, const Period& period);

// The walk-ins of a period: all, those to follow up, or one counter staff member's.
QList<WalkIn> walkIns(const QSqlDatabase& db, const Period& period, bool followUpOnly);
QList<WalkIn> walkInsOf(const QSqlDatabase& db, const Period& period, const QString& menshi);

}  // namespace studio::staff
