/*
 * Empties the studio's business data while keeping its settings. toClear takes each file's own
 * table list, drops the kept tables and, unless asked, the audit trail, and orders the rest by
 * customaryOrder and then by name. clearTable empties one table and, for dingdan, every table
 * holding an order number. clearAll attaches the picture file to the main connection and empties
 * both files in a single transaction, resets the survey counters and records the clear there. Both
 * read the order numbers before deleting, and remove the matching photo folders only after the
 * commit.
 */
#include "core/maintenance/DataClearing.h"

#include "core/audit/AuditTrail.h"
#include "core/store/Backup.h"
#include "core/store/Connections.h"
#include "core/store/DbError.h"
#include "core/store/Engine.h"
#include "core/store/Sql.h"
#include "core/store/Transaction.h"

#include <QDateTime>
#include <QDir>
#include <QSet>

namespace studio::maintenance {
namespace {

// Basic settings survive a clear; so do derived figures kept by triggers
// (goods_usage follows the goods lines as they are deleted) and the engine's own
// tables (sqlite_sequence keeps every key from being handed out again).
const QSet<QString>& keptTables() {
    // Matched by exact name against the files' table lists; a table named nowhere here is cleared.
    // The dc and rc counters are kept so that their rows survive and only their counts are set to
    // "0".
    static const QSet<QString> kept = {
        // catalogue and packages
        QStringLiteral("shangpin"), QStringLiteral("shangpinlb"), QStringLiteral("taoxi"),
        QStringLiteral("taoxishangpin1"), QStringLiteral("taoxishangpin2"),
        QStringLiteral("goods_usage"), QStringLiteral("kctixing"),
        // staff, operators, rights
        QStringLiteral("renyuan"), QStringLiteral("bumen"), QStringLiteral("czydmb"),
        QStringLiteral("zhiwei"), QStringLiteral("yuangongpic"),
        // studio settings and choice lists
        QStringLiteral("gs"), QStringLiteral("gs2"), QStringLiteral("skin"),
        QStringLiteral("autoid"), QStringLiteral("mbmoney"), QStringLiteral("keyuandi"),
        QStringLiteral("tdyuanyin"), QStringLiteral("yongtu"), QStringLiteral("dalei"),
        QStringLiteral("xuqiu"), QStringLiteral("kehuxuqiudaan"), QStringLiteral("ticheng1"),
        QStringLiteral("ticheng2"), QStringLiteral("gudingfeiyongxiangmu"),
        QStringLiteral("dcfenlei1"), QStringLiteral("dcfenlei2"), QStringLiteral("dcfenlei3"),
        QStringLiteral("dcfenlei4"), QStringLiteral("hsku"), QStringLiteral("kehuxiuqiu"),
        QStringLiteral("manyidufenshu"),
        // the kinds of make-up and wedding video offered
        QStringLiteral("xinniangzhuangleixing"), QStringLiteral("hunlishexiangleixing"),
        // survey counters: reset, not emptied
        QStringLiteral("dc1"), QStringLiteral("dc2"), QStringLiteral("dc3"), QStringLiteral("dc4"),
        QStringLiteral("rc"),
        // the files' own bookkeeping
        QStringLiteral("schema_migrations")};
    return kept;
}

// Any table whose name begins with "audit" counts as trail, so it is spared unless withAuditTrail
// is set, and dependantsOf never picks it.
bool isAuditTrail(const QString& table) {
    return table.startsWith(QStringLiteral("audit"));
}

// The order in which the studio has always cleared; tables not named here follow
// by name.
const QStringList& customaryOrder() {
    // Only the position matters: toClear puts the chosen tables found here first, in this order,
    // and skips names the file lacks.
    static const QStringList order = {QStringLiteral("bukuan"),
                                      QStringLiteral("sk"),
                                      QStringLiteral("ruku"),
                                      QStringLiteral("chuku"),
                                      QStringLiteral("jiangli"),
                                      QStringLiteral("pic"),
                                      QStringLiteral("zhichu"),
                                      QStringLiteral("gudingfeiyong"),
                                      QStringLiteral("chufa"),
                                      QStringLiteral("txzengjia1"),
                                      QStringLiteral("txzengjia2"),
                                      QStringLiteral("txzengjia3"),
                                      QStringLiteral("fuwurenyuan"),
                                      QStringLiteral("member"),
                                      QStringLiteral("td"),
                                      QStringLiteral("tdyuanyintongji"),
                                      QStringLiteral("sheyingshiyeji"),
                                      QStringLiteral("dingdan"),
                                      QStringLiteral("liuwai"),
                                      QStringLiteral("manyidu"),
                                      QStringLiteral("liucheng"),
                                      QStringLiteral("xq"),
                                      QStringLiteral("fanli"),
                                      QStringLiteral("zhigui"),
                                      QStringLiteral("hunlishexiang"),
                                      QStringLiteral("xinniangzhuang"),
                                      QStringLiteral("hscz")};
    return order;
}

// Ordinary tables only: a full-text index (a virtual table and the tables behind
// it) follows its table through triggers, and emptying its parts would break it.
QStringList tablesOf(const QSqlDatabase& db, const QString& schemaName = QStringLiteral("main")) {
    if (schemaName == u"main") return store::tableNames(db);
    return sql::column(db,
                       QStringLiteral("select name from pragma_table_list where schema = :s and "
                                      "type = 'table' and name not like 'sqlite\\_%' escape '\\' "
                                      "order by name"),
                       {{QStringLiteral(":s"), schemaName}});
}

// Example: tables {audit_trail, dingdan, gs, sk, zzz} without the trail gives chosen {dingdan, sk,
// zzz}. gs is kept and audit_trail is left out. The result is ordered sk, dingdan (both in
// customaryOrder, sk first), then zzz.
QStringList toClear(const QStringList& tables, bool withAuditTrail) {
    QStringList chosen;
    for (const QString& t : tables)
        if (!keptTables().contains(t) && (withAuditTrail || !isAuditTrail(t))) chosen << t;
    QStringList ordered;
    for (const QString& t : customaryOrder())
        if (chosen.contains(t)) ordered << t;
    for (const QString& t : chosen)
        if (!ordered.contains(t)) ordered << t;
    return ordered;
}

// Table and column names cannot be bound parameters, so they are spliced into the SQL as quoted
// identifiers with any inner quote doubled: a"b becomes "a""b".
QString quoted(const QString& name) {
    return u'"' + QString(name).replace(u'"', QStringLiteral("\"\"")) + u'"';
}

bool hasColumn(const QSqlDatabase& db, const QString& table, const QString& column) {
    return sql::scalar(db, QStringLiteral("select 1 from pragma_table_info(:t) where name = :c"),
                       {{QStringLiteral(":t"), table}, {QStringLiteral(":c"), column}})
        .isValid();
}

// schemaName is spliced unquoted; the callers pass only "main".
QStringList orderNumbers(const QSqlDatabase& db, const QString& schemaName) {
    return sql::column(db, QStringLiteral("select kehuid from %1.dingdan").arg(schemaName));
}

// Photo folders go after the rows are gone for good; a folder that cannot be
// removed costs disk space, never data.
void removePhotoFolders(const DataFolder& folder, const QStringList& orders) {
    // An order number that is empty, holds a path separator or begins with a dot is skipped. An
    // empty one would name the photos folder itself, and ".." or "a/b" would name a folder outside
    // an order's own.
    const QDir photos(folder.photosFolder());
    for (const QString& id : orders) {
        if (id.isEmpty() || id.contains(u'/') || id.contains(u'\\') || id.startsWith(u'.'))
            continue;
        QDir(photos.filePath(id)).removeRecursively();
    }
}

// The trail keeps who cleared what; the tables are named in the row.
void recordClearing(const QSqlDatabase& db, const QStringList& tables) {
    // The action text depends on whether audit_trail itself is among the emptied tables. The full
    // table list goes into the entry as one comma-joined value.
    audit::Entry entry{tables.contains(QStringLiteral("audit_trail"))
                           ? QStringLiteral("清除操作日志")
                           : QStringLiteral("清除数据")};
    entry.after.insert(QStringLiteral("tables"), tables.join(u','));
    audit::record(db, entry);
}

}  // namespace

// A picture connection that is invalid or closed gives an empty pictureTables rather than a
// failure.
ClearPlan clearPlan(const QSqlDatabase& main, const QSqlDatabase& picture, bool withAuditTrail) {
    ClearPlan plan;
    plan.mainTables = toClear(tablesOf(main), withAuditTrail);
    if (picture.isValid() && picture.isOpen())
        plan.pictureTables = toClear(tablesOf(picture), withAuditTrail);
    return plan;
}

// Each pair is table and column. The rc table keeps its count in renci, and the dc tables keep
// theirs in cishu.
const QList<Counter>& surveyCounters() {
    static const QList<Counter> counters = {{QStringLiteral("dc1"), QStringLiteral("cishu")},
                                            {QStringLiteral("dc2"), QStringLiteral("cishu")},
                                            {QStringLiteral("dc3"), QStringLiteral("cishu")},
                                            {QStringLiteral("dc4"), QStringLiteral("cishu")},
                                            {QStringLiteral("rc"), QStringLiteral("renci")}};
    return counters;
}

// Only dingdan has dependants. A table qualifies when it has any one of the four order-number
// columns, checked column by column until one is found. Kept and audit tables are skipped, so
// settings or a trail with such a column are never emptied through it.
QStringList dependantsOf(const QSqlDatabase& db, const QString& table) {
    if (table != u"dingdan") return {};
    QStringList dependants;
    for (const QString& t : tablesOf(db)) {
        if (t == table || keptTables().contains(t) || isAuditTrail(t)) continue;
        for (const char* c : {"kehuid", "kehuid1", "kehuid2", "kehuid3"}) {
            if (hasColumn(db, t, QLatin1String(c))) {
                dependants << t;
                break;
            }
        }
    }
    return dependants;
}

Status clearTable(const QSqlDatabase& db, const DataFolder& folder, const QString& table) {
    // A table the file does not have yet counts as already empty.
    if (!tablesOf(db).contains(table)) return Status::success();
    QStringList orders;
    try {
        Transaction t(db);
        // The order numbers are read inside the transaction, before any delete, so they are
        // exactly those of the rows about to go.
        if (table == u"dingdan") orders = orderNumbers(db, QStringLiteral("main"));
        // Dependants are emptied whole, not only their rows that match an order, and before the
        // table itself.
        for (const QString& d : dependantsOf(db, table))
            sql::exec(db, QStringLiteral("delete from %1").arg(quoted(d)));
        sql::exec(db, QStringLiteral("delete from %1").arg(quoted(table)));
        // The audit row is written in the same transaction, so it is committed together with the
        // clear.
        if (tablesOf(db).contains(QStringLiteral("audit_trail"))) recordClearing(db, {table});
        t.commit();
    } catch (const DbError& e) {
        return Status::failure(clearFailedMessage() + u'\n' + e.userMessage());
    }
    // Reached only after the commit, so a failed clear never costs photos; orders is empty unless
    // dingdan was cleared.
    removePhotoFolders(folder, orders);
    return Status::success();
}

// A single statement, so it needs no transaction. The count is written as the text '0'.
Status resetCounter(const QSqlDatabase& db, const Counter& counter) {
    if (!tablesOf(db).contains(counter.table)) return Status::success();
    try {
        sql::exec(db, QStringLiteral("update %1 set %2 = '0'")
                          .arg(quoted(counter.table), quoted(counter.column)));
    } catch (const DbError& e) {
        return Status::failure(e.userMessage());
    }
    return Status::success();
}

ClearAllResult clearAll(const DataFolder& folder, const ClearAllOptions& options,
                        const std::function<void(int, int)>& progress) {
    ClearAllResult result;
    // Returns result as it stands, so a failure after the backup still reports backupFolder.
    auto fail = [&](const QString& why) {
        result.status = Status::failure(clearFailedMessage() + u'\n' + why);
        return result;
    };
    // The backup is taken before the connection opens; if it fails, nothing has been touched yet.
    if (options.backupFirst) {
        const auto backup = store::backupDatabases(folder, QDateTime::currentDateTime());
        if (!backup.status) return fail(backup.status.message());
        result.backupFolder = backup.folder;
    }
    store::ScopedConnection main(folder.mainDatabase(), schema::DatabaseFile::Main);
    if (!main.isOpen()) return fail(main.status().message());
    const QSqlDatabase db = main.db();
    QStringList orders;
    bool attached = false;
    try {
        // One transaction over both files: either every table is emptied or none.
        sql::exec(db, QStringLiteral("attach database :path as picdb"),
                  {{QStringLiteral(":path"), folder.pictureDatabase()}});
        attached = true;
        const QStringList mainTables = toClear(tablesOf(db), options.withAuditTrail);
        const QStringList pictureTables =
            toClear(tablesOf(db, QStringLiteral("picdb")), options.withAuditTrail);
        // One step per emptied table plus one for counters, audit and commit. Example: 30 main and
        // 4 picture tables give total 35. progress gets 0…33 before each delete, then (35, 35)
        // after the commit.
        const int total = int(mainTables.size() + pictureTables.size()) + 1;
        int done = 0;
        Transaction t(db);
        if (mainTables.contains(QStringLiteral("dingdan")))
            orders = orderNumbers(db, QStringLiteral("main"));
        for (const QString& table : mainTables) {
            if (progress) progress(done, total);
            sql::exec(db, QStringLiteral("delete from main.%1").arg(quoted(table)));
            ++done;
        }
        for (const QString& table : pictureTables) {
            if (progress) progress(done, total);
            sql::exec(db, QStringLiteral("delete from picdb.%1").arg(quoted(table)));
            ++done;
        }
        // Lists the main schema only, so the counters are reset in the main file.
        const QStringList present = tablesOf(db);
        for (const Counter& c : surveyCounters()) {
            if (present.contains(c.table))
                sql::exec(db, QStringLiteral("update main.%1 set %2 = '0'")
                                  .arg(quoted(c.table), quoted(c.column)));
        }
        // The clear itself is the first row of an emptied trail.
        if (present.contains(QStringLiteral("audit_trail"))) recordClearing(db, mainTables);
        t.commit();
        if (progress) progress(total, total);
    } catch (const DbError& e) {
        // Detach is tried only if the attach succeeded. Its own error is swallowed so the message
        // reports the failure that stopped the clear.
        if (attached) {
            try {
                sql::exec(db, QStringLiteral("detach database picdb"));
            } catch (const DbError&) {
            }
        }
        return fail(e.userMessage());
    }
    try {
        // Detached only after the commit.
        sql::exec(db, QStringLiteral("detach database picdb"));
    } catch (const DbError&) {
        // The connection closes with the scope anyway.
    }
    // orders is empty when dingdan was not among the emptied tables.
    removePhotoFolders(folder, orders);
    return result;
}

QString clearedMessage() {
    return QStringLiteral("数据清除成功!");
}

QString clearFailedMessage() {
    return QStringLiteral("数据清除失败,请退出当前打开的其他窗体,在试一次!\n数据没有任何改动。");
}

}  // namespace studio::maintenance
