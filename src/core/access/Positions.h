#pragma once

#include "core/common/Status.h"

#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <optional>

namespace studio::access {

// A position with the discount and gift rights an operator in it starts with.
struct Position {
    qint64 id = 0;  // 0 for a row not stored yet
    QString zhiwei;
    QString dazhe;
    bool zengjiasp = false;

    bool isBlank() const { return zhiwei.isEmpty() && dazhe.isEmpty() && !zengjiasp; }
    bool operator==(const Position&) const = default;
};

QList<Position> listPositions(const QSqlDatabase& db);
std::optional<Position> positionNamed(const QSqlDatabase& db, const QString& zhiwei);
// Inserts a new position (id 0, the new key is set) or updates a stored one;
// refuses an empty or repeated name and a bad discount right. Throws DbError.
Status savePosition(const QSqlDatabase& db, Position& position);
// Throws DbError.
void deletePosition(const QSqlDatabase& db, qint64 id);

}  // namespace studio::access
