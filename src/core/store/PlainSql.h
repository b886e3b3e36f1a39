#pragma once

#include <QSqlDatabase>
#include <QString>

namespace studio::sql {

// A plain-SQL expression giving exactly what the program's cents() gives for the
// value of operand (a column or NEW./OLD. reference written by the program, never
// typed text): whole cents of an amount text, 0 for NULL, empty, not wholly a
// number or out of range. Triggers and constraints use it instead of cents(), so the
// files stay writable by tools that do not have the program's SQL functions.
QString plainCents(const QString& operand);
// The same for a connection's engine: on a server the helper functions live in the
// database itself, so every tool that writes it has cents().
QString plainCents(const QSqlDatabase& db, const QString& operand);

}  // namespace studio::sql
