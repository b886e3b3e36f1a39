#pragma once

#include "core/common/Status.h"

#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <optional>

namespace studio::orders {

// What a window says when the order it shows was changed by another window or seat
// since it was read.
QString staleOrderMessage();

// The order's change counter, raised by the store on every write to the order and
// its goods lines; nullopt when there is no such order. Throws DbError.
std::optional<qint64> orderVersion(const QSqlDatabase& db, qint64 kehuid);

// The outcome of a save of an order: done, refused with a message, or refused
// because the order is no longer the one the window read (stale).
struct SaveOutcome {
    Status status = Status::success();
    bool stale = false;
    qint64 version = 0;  // the order's version after the save
    QString arrears;     // the stored arrears after the save, where the save keeps them

    bool ok() const { return status.ok() && !stale; }
    static SaveOutcome refused(const QString& message) {
        SaveOutcome o;
        o.status = Status::failure(message);
        return o;
    }
    static SaveOutcome staleOrder() {
        SaveOutcome o = refused(staleOrderMessage());
        o.stale = true;
        return o;
    }
};

// Inside a save's transaction: the refusal to return when the order is gone or no
// longer has the version the window read (nothing is checked without one).
std::optional<SaveOutcome> versionRefusal(const QSqlDatabase& db, qint64 kehuid,
                                          std::optional<qint64> expected);

// (Re)creates the trigger that raises the order's version when any of its columns
// changes, except the photo-import mark drend (an import changes nothing a save
// writes) and the version itself. A migration that adds columns to dingdan calls it
// again so they count too. Throws DbError.
void createOrderVersionTrigger(const QSqlDatabase& db);

// The same for the saves that answer with a Status: failure with the message.
Status versionStatus(const QSqlDatabase& db, qint64 kehuid, std::optional<qint64> expected);

// Cards that hold more than one unfinished order.
QStringList cardsWithSeveralOpenOrders(const QSqlDatabase& db);
// Makes the store refuse a second unfinished order on a card, when the data allows
// it; returns the cards that stop it (empty when the rule is in force). Throws DbError.
QStringList ensureOneOpenOrderPerCard(const QSqlDatabase& db);

}  // namespace studio::orders
