#pragma once

#include "core/common/Status.h"
#include "core/orders/OrderRows.h"

#include <QDate>
#include <QList>
#include <QSqlDatabase>
#include <QString>

namespace studio::production {

// A package or added goods line as post-production and pickup see it.
struct StageLine {
    qint64 id = 0;
    bool package = true;  // txzengjia1; false: txzengjia3
    QString spid, name, quantity;
    bool finished = false;   // houqi
    QString finishedOn;      // houqidate
    QString finishedBy;      // houqiren
    bool collected = false;  // qjf
    QString collectedOn;     // date1
    bool serviceGoods = false;
};

// The package lines, then the added lines, of an order, in table order.
QList<StageLine> stageLines(const QSqlDatabase& db, qint64 kehuid);

// Post-production: ticking a line finished keeps a date already given, or puts
// today; unticking clears date and person. A line the couple has already
// collected cannot be unticked.
Status toggleFinished(StageLine& line, const QDate& today);
// Writes the post-production columns of every line, in one transaction.
void saveProduction(const QSqlDatabase& db, const QList<StageLine>& lines);

// An unfinished item of an order that has chosen its photos and is not yet picked up.
struct UnfinishedItem {
    bool package = true;
    QString member, kehuid, name, namev, qujiandate, goodsName, quantity;
};
QList<UnfinishedItem> unfinishedItems(const QSqlDatabase& db);

// Pickup: only a finished line can be collected.
Status toggleCollected(StageLine& line, const QDate& today);
// The pickup save: the responsible employee is required; collected lines are
// written with their date, collected service goods are closed (pdf), and the order
// is finished when every package and added line is collected. One transaction.
// closed tells whether the order was finished.
Status savePickup(const QSqlDatabase& db, qint64 kehuid, const QList<StageLine>& lines,
                  const QString& employee, bool* closed);
// Outstanding arrears are asked for only when they are a number above zero.
bool arrearsOutstanding(const QString& qiankuan);
bool hasSatisfactionSurvey(const QSqlDatabase& db, qint64 kehuid);
// Open orders of the branch whose agreed pickup date is today or earlier, earliest
// first, with what the list and its print show: numbers, names, telephones,
// address, work, package, pickup date, fuzeren and er.
QList<orders::OrderRow> overduePickups(const QSqlDatabase& db, const QDate& today,
                                       const QString& branch);
// Refills the print sheet with the order's lines not yet collected (package goods
// beside added goods). Returns the number of rows.
int fillUncollectedSheet(const QSqlDatabase& db, qint64 kehuid);

}  // namespace studio::production
