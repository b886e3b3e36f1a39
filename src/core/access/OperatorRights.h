#pragma once

#include <QHash>
#include <QList>
#include <QSqlDatabase>
#include <QString>

namespace studio::access {

struct OperatorChoice {
    QString czybh;
    QString name;
};

// The rights of one operator by column, as the rights editor shows them.
using RightValues = QHash<QString, bool>;

// Every operator but the super user, in table order.
QList<OperatorChoice> editableOperators(const QSqlDatabase& db);
// The editor's columns of one operator's row; all false when the row is gone.
// Throws DbError.
RightValues readRights(const QSqlDatabase& db, const QString& czybh);
// Writes the editor's columns given in values to the operator's row; other keys
// are ignored. Throws DbError.
void storeRights(const QSqlDatabase& db, const QString& czybh, const RightValues& values);
// The columns the editor shows, each once, in editor order.
const QStringList& editorColumns();

}  // namespace studio::access
