#pragma once

#include "core/common/Status.h"
#include "core/store/Engine.h"

#include <QList>
#include <QString>

#include <functional>

namespace studio::store {

// One table as copied: rows and the sum of every amount in it (cents of each text
// or number column, as cents() reads them) on both sides.
struct TableCopy {
    QString database;  // "主数据库", …
    QString table;
    qint64 sourceRows = 0;
    qint64 copiedRows = 0;
    QString sourceTotal;
    QString copiedTotal;
    bool matches() const { return sourceRows == copiedRows && sourceTotal == copiedTotal; }
};

struct CopyReport {
    Status status = Status::success();
    QList<TableCopy> tables;
};

// Copies the SQLite databases of a data folder into new schemas of a database on
// the server: the schemas made by the program's own migrations, every row of every
// table in one transaction, then rows and amount totals compared table by table;
// any difference rolls the copy back and the schemas are dropped again. On success
// the folder's yinglou.ini names the server (the SQLite files stay as they were;
// the photos stay in the folder).
// Told of each table when its copy starts (only the source's rows known) and again
// when it is copied and compared.
using CopyProgress = std::function<void(const TableCopy& table, bool finished)>;
CopyReport copyToServer(const QString& folderPath, const ServerSettings& server,
                        const CopyProgress& progress = {});

}  // namespace studio::store
