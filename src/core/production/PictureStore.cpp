/*
 * Keeps the pic rows that mark an order's photos as chosen, together with their usage, category
 * and remark, and the usage and category lists the viewer offers. pic.kehuid is a text column, so
 * every pic query binds the order number as text through key. choosePhoto checks the name and
 * looks for an existing row before inserting, and saveRemark works only on a row that exists.
 * countPhotos and notChosenNames combine a folder listing with the rows chosenPhotos returns;
 * photoOrder and markPhotosImported read and set the order's drend flag.
 */
#include "core/production/PictureStore.h"

#include "core/audit/AuditTrail.h"
#include "core/production/PhotoFolder.h"
#include "core/store/Schema.h"
#include "core/store/Sql.h"
#include "core/store/Transaction.h"

#include <QSet>
#include <QSqlQuery>

namespace studio::production {
namespace {

QString key(qint64 kehuid) {
    return QString::number(kehuid);
}

// Column order follows the select lists of chosenPhotos and findChosenPhoto: id, fname, yongtu,
// dalei, beizhu.
ChosenPhoto rowOf(const QSqlQuery& q) {
    return {q.value(0).toLongLong(), q.value(1).toString(), q.value(2).toString(),
            q.value(3).toString(), q.value(4).toString()};
}

Status tooLong(const QString& table, const QString& column, const QString& text) {
    const int width = schema::columnWidth(table, column);
    // A width of 0 or less lets any text pass.
    if (width > 0 && text.size() > width)
        return Status::failure(QStringLiteral("%1最多%2个字符！")
                                   .arg(schema::columnCaption(table, column))
                                   .arg(width));
    return Status::success();
}

}  // namespace

std::vector<ChosenPhoto> chosenPhotos(const QSqlDatabase& db, qint64 kehuid) {
    QSqlQuery q = sql::exec(
        db,
        QStringLiteral(
            "select id, fname, yongtu, dalei, beizhu from pic where kehuid=:aa order by id"),
        {{QStringLiteral(":aa"), key(kehuid)}});
    std::vector<ChosenPhoto> rows;
    while (q.next()) rows.push_back(rowOf(q));
    return rows;
}

bool findChosenPhoto(const QSqlDatabase& db, qint64 kehuid, const QString& fname,
                     ChosenPhoto* out) {
    // When several rows share one name, order by id with limit 1 picks the oldest.
    QSqlQuery q = sql::exec(db,
                            QStringLiteral("select id, fname, yongtu, dalei, beizhu from pic "
                                           "where kehuid=:aa and fname=:bb order by id limit 1"),
                            {{QStringLiteral(":aa"), key(kehuid)}, {QStringLiteral(":bb"), fname}});
    if (!q.next()) return false;
    // out may be null when only the yes or no is needed, as in choosePhoto.
    if (out) *out = rowOf(q);
    return true;
}

int chosenCount(const QSqlDatabase& db, qint64 kehuid) {
    return sql::scalar(db, QStringLiteral("select count(*) from pic where kehuid=:aa"),
                       {{QStringLiteral(":aa"), key(kehuid)}})
        .toInt();
}

Status choosePhoto(const QSqlDatabase& db, qint64 kehuid, const QString& fname, ChosenFrom from) {
    if (!isBareFileName(fname))
        return Status::failure(QStringLiteral("图片文件名不正确，不能选中该图片！"));
    const int width = schema::columnWidth(QStringLiteral("pic"), QStringLiteral("fname"));
    if (fname.size() > width)
        return Status::failure(
            QStringLiteral("图片文件名太长（最多%1个字符），不能选中该图片！").arg(width));
    // The duplicate lookup and the insert run in one transaction; a refusal returns before commit
    // is reached.
    Transaction tx(db);
    if (findChosenPhoto(db, kehuid, fname, nullptr))
        return Status::failure(from == ChosenFrom::Gallery
                                   ? QStringLiteral("不能重复选片，该图片已经选中了！")
                                   : QStringLiteral("不能重复选片，因为这个图片已经选中过了！"));
    sql::exec(db, QStringLiteral("insert into pic (kehuid, fname) values (:aa, :bb)"),
              {{QStringLiteral(":aa"), key(kehuid)}, {QStringLiteral(":bb"), fname}});
    tx.commit();
    return Status::success();
}

void dropPhoto(const QSqlDatabase& db, qint64 kehuid, const QString& fname) {
    // Deletes every row with this name for the order, duplicates included.
    sql::exec(db, QStringLiteral("delete from pic where kehuid=:aa and fname=:bb"),
              {{QStringLiteral(":aa"), key(kehuid)}, {QStringLiteral(":bb"), fname}});
}

Status saveRemark(const QSqlDatabase& db, qint64 kehuid, const QString& fname,
                  const PhotoRemark& remark, bool* written) {
    // Cleared first, so every refusal path reports that nothing was written.
    if (written) *written = false;
    ChosenPhoto row;
    if (fname.isEmpty() || !findChosenPhoto(db, kehuid, fname, &row))
        return Status::failure(QStringLiteral("该图片还没有选中，请先选中后，然后在操作该项目！"));
    // An empty usage is a success that writes nothing, not a refusal; the caller tells the two
    // apart through written.
    if (remark.yongtu.isEmpty()) return Status::success();
    if (Status s = tooLong(QStringLiteral("pic"), QStringLiteral("yongtu"), remark.yongtu); !s)
        return s;
    // An empty category keeps the row's stored one; when that is empty too, NULL is bound rather
    // than an empty string.
    const QString dalei = remark.dalei.isEmpty() ? row.dalei : remark.dalei;
    if (Status s = tooLong(QStringLiteral("pic"), QStringLiteral("dalei"), dalei); !s) return s;
    sql::exec(db, QStringLiteral("update pic set yongtu=:yt, dalei=:dl, beizhu=:bz where id=:id"),
              {{QStringLiteral(":yt"), remark.yongtu},
               {QStringLiteral(":dl"), dalei.isEmpty() ? QVariant() : QVariant(dalei)},
               {QStringLiteral(":bz"), remark.beizhu},
               {QStringLiteral(":id"), row.id}});
    if (written) *written = true;
    return Status::success();
}

PhotoCounts countPhotos(const QStringList& folderNames, int folderTotal,
                        const std::vector<ChosenPhoto>& chosen) {
    // Only chosen names that are among the listed names count, each once. total takes the larger
    // of the full file count and the listed names, since a truncated listing holds fewer. For
    // example, 12000 files listed as 10000, with 3 rows naming 2 distinct listed files, give total
    // 12000, chosen 2 and notChosen 11998.
    const QSet<QString> inFolder(folderNames.begin(), folderNames.end());
    QSet<QString> counted;
    for (const ChosenPhoto& c : chosen)
        if (inFolder.contains(c.fname)) counted.insert(c.fname);
    PhotoCounts counts;
    counts.total = qMax(folderTotal, int(folderNames.size()));
    counts.chosen = int(counted.size());
    counts.notChosen = qMax(0, counts.total - counts.chosen);
    return counts;
}

QStringList notChosenNames(const QStringList& folderNames, const std::vector<ChosenPhoto>& chosen) {
    // Every chosen name is excluded, whether or not it is in the folder; folder order and repeated
    // listing names are kept.
    QSet<QString> names;
    for (const ChosenPhoto& c : chosen) names.insert(c.fname);
    QStringList rest;
    for (const QString& n : folderNames)
        if (!names.contains(n)) rest << n;
    return rest;
}

PhotoOrder photoOrder(const QSqlDatabase& db, qint64 kehuid) {
    QSqlQuery q = sql::exec(
        db, QStringLiteral("select name, namev, qujiandate, drend from dingdan where kehuid=:k"),
        {{QStringLiteral(":k"), kehuid}});
    PhotoOrder order;
    // With no dingdan row, found stays false and every field keeps its default.
    if (!q.next()) return order;
    order.found = true;
    order.name = q.value(0).toString();
    order.namev = q.value(1).toString();
    // Only the first ten characters of qujiandate are kept.
    order.qujiandate = q.value(2).toString().left(10);
    order.imported = q.value(3).toInt() != 0;
    return order;
}

void markPhotosImported(const QSqlDatabase& db, qint64 kehuid) {
    Transaction tx(db);
    const QStringList columns{QStringLiteral("drend")};
    // The change is opened before the update and recorded after it, inside the same transaction,
    // with drend as its column.
    audit::OrderChange change(db, QStringLiteral("导入相片"), kehuid, columns);
    sql::exec(db, QStringLiteral("update dingdan set drend=1 where kehuid=:k"),
              {{QStringLiteral(":k"), kehuid}});
    change.record();
    tx.commit();
}

std::vector<Usage> usages(const QSqlDatabase& db) {
    QSqlQuery q = sql::exec(db, QStringLiteral("select id, yongtu from yongtu order by id"));
    std::vector<Usage> rows;
    while (q.next()) rows.push_back({q.value(0).toLongLong(), q.value(1).toString()});
    return rows;
}

Status addUsage(const QSqlDatabase& db, const QString& yongtu, qint64* newId) {
    const QString text = yongtu.trimmed();
    if (text.isEmpty()) return Status::failure(QStringLiteral("请输入图片用途！"));
    if (Status s = tooLong(QStringLiteral("yongtu"), QStringLiteral("yongtu"), text); !s) return s;
    // sql::insert returns the new row's id, which is handed back through newId when newId is not
    // null.
    const qint64 id = sql::insert(db, QStringLiteral("insert into yongtu (yongtu) values (:y)"),
                                  {{QStringLiteral(":y"), text}});
    if (newId) *newId = id;
    return Status::success();
}

void deleteUsage(const QSqlDatabase& db, qint64 id) {
    // pic rows keep usage as text, so deleting a choice leaves photos that already have it
    // unchanged.
    sql::exec(db, QStringLiteral("delete from yongtu where id=:a"), {{QStringLiteral(":a"), id}});
}

std::vector<Category> categories(const QSqlDatabase& db) {
    QSqlQuery q = sql::exec(db, QStringLiteral("select id, dalei from dalei order by id"));
    std::vector<Category> rows;
    while (q.next()) rows.push_back({q.value(0).toLongLong(), q.value(1).toString()});
    return rows;
}

Status renameCategory(const QSqlDatabase& db, qint64 id, const QString& name) {
    const QString text = name.trimmed();
    if (text.isEmpty()) return Status::failure(QStringLiteral("请输入图片大类名称！"));
    if (Status s = tooLong(QStringLiteral("dalei"), QStringLiteral("dalei"), text); !s) return s;
    // No function here adds or deletes a dalei row; categories are only renamed.
    sql::exec(db, QStringLiteral("update dalei set dalei=:d where id=:id"),
              {{QStringLiteral(":d"), text}, {QStringLiteral(":id"), id}});
    return Status::success();
}

CategoryChoices categoryChoices(const QSqlDatabase& db) {
    CategoryChoices choices;
    const std::vector<Category> rows = categories(db);
    // An empty dalei table keeps the struct's default names; with one row, first and last are the
    // same name.
    if (!rows.empty()) {
        choices.first = rows.front().dalei;
        choices.last = rows.back().dalei;
    }
    return choices;
}

}  // namespace studio::production
