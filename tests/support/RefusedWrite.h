#pragma once

#include <QSqlDatabase>
#include <QString>

namespace studio::test {

// Makes the store refuse a write, as a full disk or a lock would, so a test can see
// what a failure half-way through a save leaves: a trigger named name, before event
// ("INSERT", "DELETE", "UPDATE", "UPDATE OF a") on table, when the condition holds
// (empty: always), fails the statement with message. Written for the engine of db.
void refuseWrites(const QSqlDatabase& db, const QString& name, const QString& event,
                  const QString& table, const QString& condition = {},
                  const QString& message = QStringLiteral("disk full"));
// Makes every transaction that writes table (insert, update or delete) fail at its
// commit, after each of its statements went through: a deferred check the write
// breaks. The objects it makes are named after name.
void refuseCommits(const QSqlDatabase& db, const QString& name, const QString& table);

}  // namespace studio::test
