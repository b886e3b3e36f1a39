#pragma once

#include <QSqlDatabase>
#include <QString>

namespace studio {

// Scoped write transaction. The first scope on a connection begins the transaction
// and alone commits or rolls it back; scopes opened inside it are savepoints, so
// no caller ever ends another's work. Leaving the scope without commit() rolls
// back (this scope's part only, when nested).
class Transaction {
public:
    explicit Transaction(QSqlDatabase db);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    void commit();
    bool isOuter() const { return savepoint_.isEmpty(); }
    // Whether a transaction is open on the connection (begun by any scope).
    static bool isOpen(const QSqlDatabase& db);

private:
    void run(const QString& statement);
    QSqlDatabase db_;
    QString savepoint_;
    bool done_ = false;
};

}  // namespace studio
