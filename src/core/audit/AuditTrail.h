#pragma once

#include "core/common/Money.h"

#include <QJsonObject>
#include <QList>
#include <QSqlDatabase>
#include <QString>

// The trail of who changed what: one row per action that moves money or writes an
// order, appended inside the action's own transaction, never updated or deleted by
// the program. Each row's hash chains over the previous row's hash and the row's
// own content, so a row edited or deleted with another tool breaks the chain there.
//
// Adding an action to the trail is one call before the action's commit:
//     audit::record(db, {QStringLiteral("套系补款"), kehuid, card, amount, before, after});
// before/after hold only the fields the action changed (audit::changedFields keeps
// the differing ones); the operator is the logged-in one unless the entry names one.
namespace studio::audit {

struct Entry {
    QString action;      // fixed Chinese name of the action: "套系补款", "删除约单", …
    qint64 kehuid = 0;   // the order's key; 0 when the action has no order
    QString card;        // the order's card (member), as it was when acting
    Money amount;        // money moved: a payment, a refund negative, a correction's difference
    QJsonObject before;  // changed fields as they were
    QJsonObject after;   // … and as they are now
    // The acting operator; empty takes CurrentOperator.
    QString czybh;
    QString operatorName;
};

// Appends the entry with the time (local, to the second) and the chain hash. Run it
// inside the action's Transaction, so an action that rolls back leaves no row.
// Throws DbError.
void record(const QSqlDatabase& db, const Entry& entry);

// Keeps the keys whose values differ between before and after, in both.
void changedFields(QJsonObject& before, QJsonObject& after);
// The card of an order, "" when it does not exist.
QString cardOf(const QSqlDatabase& db, qint64 kehuid);
// An order's couple, package and money as stored: the "before" of an action that
// removes the order or rewrites it wholesale. Empty when the order does not exist.
QJsonObject orderSnapshot(const QSqlDatabase& db, qint64 kehuid);
// The named columns of an order as stored (text), for an action's before and after.
// The names are the code's own, never typed text.
QJsonObject orderFields(const QSqlDatabase& db, qint64 kehuid, const QStringList& columns);
// Records an action that may have changed nothing: keeps the differing fields and
// appends the row unless no field differs and no money moved.
void recordChanges(const QSqlDatabase& db, Entry entry);
// An order's columns watched across an action: read when made, read again and
// recorded by record() when something changed. Fields the caller adds to entry()
// (lines, a count) go into the row beside the columns.
class OrderChange {
public:
    OrderChange(const QSqlDatabase& db, const QString& action, qint64 kehuid,
                const QStringList& columns);
    Entry& entry() { return entry_; }
    void record();

private:
    QSqlDatabase db_;
    QStringList columns_;
    Entry entry_;
};
// What the order's journal holds (sk), the money a deletion takes out of the books.
Money journalTotal(const QSqlDatabase& db, qint64 kehuid);

// The hash of a row: SHA-256 over the previous row's hash and the row's content,
// as lowercase hex. The first row's previous hash is empty.
struct Row {
    qint64 id = 0;
    QString time;  // "yyyy-MM-dd HH:mm:ss"
    QString czybh;
    QString operatorName;
    QString action;
    qint64 kehuid = 0;
    QString card;
    QString amount;  // "0.00"
    QString before;  // compact JSON
    QString after;
    QString hash;
};
QString chainHash(const QString& previousHash, const Row& row);

// The tamper check: walks the trail in key order and reports the first row whose
// stored hash is not the one its content and its predecessor give.
struct ChainCheck {
    bool intact = true;
    qint64 rowsChecked = 0;
    qint64 brokenId = 0;  // the first row where the chain breaks
    QString message() const;
};
ChainCheck verifyChain(const QSqlDatabase& db);

// The list window's filter. Empty fields do not filter; dates are "yyyy-MM-dd",
// both ends included.
struct Filter {
    QString from, to;
    QString czybh;
    QString action;
    QString card;
    qint64 kehuid = 0;
};
// Matching rows in time order (oldest first).
QList<Row> rows(const QSqlDatabase& db, const Filter& filter);

// Money moved per operator and action over the filter's rows.
struct Total {
    QString czybh;
    QString operatorName;
    QString action;
    qint64 count = 0;
    Money amount;
};
QList<Total> totals(const QSqlDatabase& db, const Filter& filter);

// The actions and operators the trail holds, for the filter's choice lists.
QStringList actions(const QSqlDatabase& db);
struct OperatorName {
    QString czybh, name;
};
QList<OperatorName> operators(const QSqlDatabase& db);

}  // namespace studio::audit
