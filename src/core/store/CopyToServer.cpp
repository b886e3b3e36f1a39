#include "core/store/CopyToServer.h"

#include "core/common/Money.h"
#include "core/store/Connections.h"
#include "core/store/DataFolder.h"
#include "core/store/DbError.h"
#include "core/store/Sql.h"
#include "core/store/Transaction.h"

#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

#include <algorithm>

namespace studio::store {
namespace {

struct Pair {
    schema::DatabaseFile file;
    QString source;
    QString target;
};

// The columns both sides have, in the source's order; the server's rowid is copied
// from SQLite's own, so lists keep their order.
QStringList sharedColumns(const QSqlDatabase& from, const QSqlDatabase& to, const QString& table,
                          const QString& target) {
    const QSqlRecord a = from.record(table), b = to.record(target);
    QStringList names;
    for (int i = 0; i < a.count(); ++i)
        if (b.contains(a.fieldName(i))) names << a.fieldName(i);
    return names;
}

// Sum of cents over every column but blobs: a checksum of the amounts a table holds.
QString amountTotal(const QSqlDatabase& db, const QString& table, const QStringList& columns,
                    const QStringList& blobs) {
    QStringList terms;
    for (const QString& c : columns)
        if (!blobs.contains(c)) terms << QStringLiteral("coalesce(sum(cents(%1)), 0)").arg(c);
    if (terms.isEmpty()) return QStringLiteral("0.00");
    // Names come from the databases' own catalogues, never from input.
    QSqlQuery q = sql::exec(
        db, QStringLiteral("select %1 from %2").arg(terms.join(QStringLiteral(", ")), table));
    Money total;
    if (q.next())
        for (int i = 0; i < terms.size(); ++i)
            total = total + Money::fromCents(q.value(i).toLongLong());
    return total.toString();
}

QStringList blobColumns(const QString& table) {
    QStringList blobs;
    if (const schema::Table* t = schema::findTable(table))
        for (const schema::Column& c : t->columns)
            if (c.type == u"blob") blobs << c.name;
    return blobs;
}

void copyTable(const QSqlDatabase& from, const QSqlDatabase& to, const QString& table,
               const QString& target, const QStringList& columns) {
    // A table the server made with a key of its own (no rowid) takes the columns alone.
    QStringList copied = columns;
    if (to.record(target).contains(QStringLiteral("rowid")))
        copied.prepend(QStringLiteral("rowid"));
    // Many rows per statement: one round trip to the server per batch instead of per
    // row, which is most of the time on a studio of years. A batch stays well under the
    // server's limit of 65,535 values per statement.
    const int columnCount = int(copied.size());
    const int perBatch = std::max(1, std::min(500, 20000 / columnCount));
    QStringList names;
    for (int r = 0; r < perBatch; ++r)
        for (int c = 0; c < columnCount; ++c) names << QStringLiteral(":v%1_%2").arg(r).arg(c);
    auto statementFor = [&](int rowCount) {
        QStringList tuples;
        for (int r = 0; r < rowCount; ++r)
            tuples << u'(' + names.mid(r * columnCount, columnCount).join(QStringLiteral(", ")) +
                          u')';
        return QStringLiteral("insert into %1 (%2) values %3")
            .arg(target, copied.join(QStringLiteral(", ")), tuples.join(QStringLiteral(", ")));
    };
    const QString full = statementFor(perBatch);
    sql::StatementCache cache(to);
    sql::Binds binds;
    binds.reserve(names.size());
    int inBatch = 0;
    auto flush = [&] {
        if (inBatch == 0) return;
        cache.exec(inBatch == perBatch ? full : statementFor(inBatch), binds);
        binds.clear();
        inBatch = 0;
    };
    QSqlQuery rows = sql::exec(from, QStringLiteral("select %1 from %2 order by rowid")
                                         .arg(copied.join(QStringLiteral(", ")), table));
    while (rows.next()) {
        for (int i = 0; i < columnCount; ++i)
            binds.push_back({names[inBatch * columnCount + i], rows.value(i)});
        if (++inBatch == perBatch) flush();
    }
    flush();
}

// New keys continue after the copied ones.
void advanceKeys(const QSqlDatabase& to, const QString& schema, const QString& table) {
    const QStringList identity = sql::column(
        to,
        QStringLiteral("select column_name from information_schema.columns where table_schema "
                       "= :s and table_name = :t and is_identity = 'YES'"),
        {{QStringLiteral(":s"), schema}, {QStringLiteral(":t"), table}});
    for (const QString& c : identity)
        sql::exec(to, QStringLiteral("select setval(pg_get_serial_sequence('%1.%2', '%3'), "
                                     "coalesce((select max(%3) from %1.%2), 0) + 1, false)")
                          .arg(schema, table, c));
}

}  // namespace

CopyReport copyToServer(const QString& folderPath, const ServerSettings& server,
                        const CopyProgress& progress) {
    CopyReport report;
    const DataFolder folder(folderPath);
    if (engineOf(folder.path()).engine != Engine::Sqlite) {
        report.status = Status::failure(
            QStringLiteral("数据文件夹 %1 已经使用 PostgreSQL 数据库。").arg(folder.path()));
        return report;
    }
    std::vector<Pair> pairs{{schema::DatabaseFile::Main, QStringLiteral("copy-from-main"),
                             QStringLiteral("copy-to-main")},
                            {schema::DatabaseFile::Settings, QStringLiteral("copy-from-set"),
                             QStringLiteral("copy-to-set")}};
    if (QFileInfo::exists(folder.pictureDatabase()))
        pairs.push_back({schema::DatabaseFile::Picture, QStringLiteral("copy-from-pic"),
                         QStringLiteral("copy-to-pic")});
    auto pathOf = [&](schema::DatabaseFile f) {
        return f == schema::DatabaseFile::Main       ? folder.mainDatabase()
               : f == schema::DatabaseFile::Settings ? folder.settingsDatabase()
                                                     : folder.pictureDatabase();
    };
    bool made = false;
    auto closeAll = [&] {
        for (const Pair& p : pairs) {
            closeDatabase(p.source);
            closeDatabase(p.target);
        }
    };
    for (const Pair& p : pairs) {
        Status s = openDatabase(p.source, pathOf(p.file), p.file);
        if (s) {
            s = openServerDatabase(p.target, server, p.file, true);
            made = made || s.ok();
        }
        if (!s) {
            closeAll();
            if (made) dropServerSchemas(server);
            report.status = s;
            return report;
        }
    }
    // The schemas are made; the rows go over on one connection in one transaction.
    for (const Pair& p : pairs) closeDatabase(p.target);
    const QString copier = QStringLiteral("copy-to");
    {
        QSqlDatabase to = serverConnection(copier, server, server.database);
        // The server sums whole numbers as numeric: read as text, a studio's amount
        // total stays exact beyond what a double holds.
        to.setNumericalPrecisionPolicy(QSql::HighPrecision);
        try {
            if (!to.open()) throw DbError(server.database, to.lastError().text());
            sql::exec(to,
                      QStringLiteral("set search_path to %1, pg_catalog").arg(functionSchema()));
            Transaction tx(to);
            for (const Pair& p : pairs) {
                const QSqlDatabase from = QSqlDatabase::database(p.source, false);
                const QString schema = schemaName(p.file);
                const QStringList onServer = sql::column(
                    to, QStringLiteral("select tablename from pg_tables where schemaname = :s"),
                    {{QStringLiteral(":s"), schema}});
                for (const QString& table : tableNames(from)) {
                    if (table == u"schema_migrations") continue;
                    if (!onServer.contains(table))
                        throw DbError(table, QStringLiteral("服务器上没有表 ") + table);
                    const QString target = schema + u'.' + table;
                    const QStringList columns = sharedColumns(from, to, table, target);
                    // The rows come as they are: the migrations' own first rows make
                    // way, and triggers stay quiet (the derived sums are copied too).
                    TableCopy t;
                    t.database = schema::fileKindName(p.file);
                    t.table = table;
                    t.sourceRows =
                        sql::scalar(from, QStringLiteral("select count(*) from ") + table)
                            .toLongLong();
                    if (progress) progress(t, false);
                    sql::exec(to,
                              QStringLiteral("alter table %1 disable trigger user").arg(target));
                    sql::exec(to, QStringLiteral("delete from ") + target);
                    copyTable(from, to, table, target, columns);
                    sql::exec(to, QStringLiteral("alter table %1 enable trigger user").arg(target));
                    advanceKeys(to, schema, table);
                    const QStringList blobs = blobColumns(table);
                    t.copiedRows = sql::scalar(to, QStringLiteral("select count(*) from ") + target)
                                       .toLongLong();
                    t.sourceTotal = amountTotal(from, table, columns, blobs);
                    t.copiedTotal = amountTotal(to, target, columns, blobs);
                    report.tables << t;
                    if (progress) progress(t, true);
                }
            }
            for (const TableCopy& t : report.tables) {
                if (t.matches()) continue;
                throw DbError(t.table, QStringLiteral("%1：%2 行 → %3 行，金额合计 %4 → %5")
                                           .arg(t.table)
                                           .arg(t.sourceRows)
                                           .arg(t.copiedRows)
                                           .arg(t.sourceTotal, t.copiedTotal));
            }
            tx.commit();
            // Fresh figures for the planner: a studio of years would otherwise be
            // planned as empty tables until the server's own analyse comes round.
            sql::exec(to, QStringLiteral("analyze"));
        } catch (const DbError& e) {
            report.status = Status::failure(QStringLiteral("复制没有完成，服务器上的数据已撤销：") +
                                            e.driverText());
        }
        to.close();
    }
    QSqlDatabase::removeDatabase(copier);
    if (!report.status) {
        closeAll();
        dropServerSchemas(server);
        return report;
    }
    closeAll();
    writeEngine(folder.path(), {Engine::Postgresql, server});
    return report;
}

}  // namespace studio::store
