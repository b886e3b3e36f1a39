#pragma once

#include "core/common/Status.h"
#include "core/orders/GoodsLinesStore.h"
#include "core/orders/OrderRows.h"
#include "core/orders/OrderVersion.h"

#include <QDate>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <optional>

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
// "保 存" of post-production: the lines as read and as the operator left them.
struct ProductionDraft {
    qint64 kehuid = 0;
    std::optional<qint64> version{};  // the order's version as read; nothing checked without
    QList<StageLine> read;            // as read (empty: every line is written)
    QList<StageLine> lines;           // as ticked
};
// Writes the post-production columns of the lines that changed, in one transaction,
// if the order is still as read. Throws DbError.
orders::SaveOutcome saveProduction(const QSqlDatabase& db, const ProductionDraft& draft);

// An unfinished item of an order that has chosen its photos and is not yet picked up.
struct UnfinishedItem {
    bool package = true;
    QString member, kehuid, name, namev, qujiandate, goodsName, quantity;
};
QList<UnfinishedItem> unfinishedItems(const QSqlDatabase& db);

// Pickup: only a finished line can be collected, and once the order is closed its
// collected lines stay collected.
Status toggleCollected(StageLine& line, const QDate& today, bool orderClosed = false);
// "保 存" of pickup.
struct PickupDraft {
    qint64 kehuid = 0;
    std::optional<qint64> version{};  // the order's version as read
    QList<StageLine> read;            // as read (empty: every line is written)
    QList<StageLine> lines;           // as ticked
    QString employee;                 // 取件门市
};
struct PickupOutcome : orders::SaveOutcome {
    bool closed = false;  // the save finished the order
};
// The responsible employee is required; changed lines are written with their date,
// collected service goods are closed (pdf), and the order is finished when every
// package and added line is collected. One transaction, refused when the order is
// no longer as read or when it would untick a line of a closed order.
PickupOutcome savePickup(const QSqlDatabase& db, const PickupDraft& draft);
// Outstanding arrears are asked for only when they are a number above zero.
bool arrearsOutstanding(const QString& qiankuan);
bool hasSatisfactionSurvey(const QSqlDatabase& db, qint64 kehuid);
// Open orders of the branch whose agreed pickup date is today or earlier, earliest
// first, with what the list and its print show: numbers, names, telephones,
// address, work, package, pickup date, fuzeren and er.
QList<orders::OrderRow> overduePickups(const QSqlDatabase& db, const QDate& today,
                                       const QString& branch);
// The order's lines not yet collected, package goods beside added goods, for the
// print of what is still to come (built per print; the replaced columns stay null).
std::vector<orders::PrintSheetRow> uncollectedSheet(const QSqlDatabase& db, qint64 kehuid);

}  // namespace studio::production
