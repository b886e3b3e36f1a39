#pragma once

#include <QSqlDatabase>
#include <QString>

namespace studio::access {

// The logged-in operator, filled once by the login and kept for the whole run.
struct OperatorIdentity {
    QString czybh;  // operator number: the key of every rights check
    QString dazhe;  // discount right in tenths of the list price ("0" = no floor)
    QString name;   // employee name, recorded as the acting operator
};

}  // namespace studio::access

// Process-wide, as every window reads it.
extern studio::access::OperatorIdentity CurrentOperator;

namespace studio::access {

// Reads the operator's row anew and returns one right column; false when the row
// or the column does not exist. Rights changed in the editor apply at the next call.
bool HasRight(const QSqlDatabase& db, const QString& czybh, const QString& column);
// The same for CurrentOperator on the shared main connection.
bool HasRight(const QString& column);

}  // namespace studio::access
