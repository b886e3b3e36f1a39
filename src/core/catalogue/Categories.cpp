/*
 * Reads and writes goods categories in shangpinlb and keeps the goods in shangpin tied to them by
 * name. A rename or a kind change is copied onto every goods row that carries the old name, and a
 * deletion removes those goods rows first. Both of these run inside one Transaction, so the two
 * tables change together. checkName guards adds and updates against empty or taken names before
 * any write happens.
 */
#include "core/catalogue/Categories.h"

#include "core/store/Sql.h"
#include "core/store/Transaction.h"

#include <QSqlQuery>

namespace studio::catalogue {
namespace {

// Values are read by position, so every select feeding this must list id, name, fenlei in that
// order; any nonzero fenlei counts as physical.
Category read(const QSqlQuery& q) {
    return {q.value(0).toLongLong(), q.value(1).toString(), q.value(2).toInt() != 0};
}

// exceptId lets an update keep its own name: renaming row 3 to the name it already has finds no
// other row and passes, while add passes 0.
Status checkName(const QSqlDatabase& db, const QString& name, qint64 exceptId) {
    if (name.isEmpty()) return Status::failure(QStringLiteral("商品类别名称不能为空！"));
    const QVariant other = sql::scalar(
        db, QStringLiteral("select id from shangpinlb where name = :n and id <> :id limit 1"),
        {{QStringLiteral(":n"), name}, {QStringLiteral(":id"), exceptId}});
    // A valid variant means some other row already holds the name; the select yields nothing
    // otherwise.
    if (other.isValid())
        return Status::failure(
            QStringLiteral("商品类别“%1”已经存在，请输入不同的商品类别名称。").arg(name));
    return Status::success();
}

}  // namespace

std::vector<Category> categories(const QSqlDatabase& db) {
    QSqlQuery q =
        sql::exec(db, QStringLiteral("select id, name, fenlei from shangpinlb order by id"));
    std::vector<Category> list;
    while (q.next()) list.push_back(read(q));
    return list;
}

std::optional<Category> category(const QSqlDatabase& db, qint64 id) {
    QSqlQuery q =
        sql::exec(db, QStringLiteral("select id, name, fenlei from shangpinlb where id = :a"),
                  {{QStringLiteral(":a"), id}});
    if (!q.next()) return std::nullopt;
    return read(q);
}

// order by id picks the earliest row should several share a name, although the unique index on
// name is meant to keep that from happening.
std::optional<Category> categoryByName(const QSqlDatabase& db, const QString& name) {
    QSqlQuery q = sql::exec(
        db,
        QStringLiteral(
            "select id, name, fenlei from shangpinlb where name = :n order by id limit 1"),
        {{QStringLiteral(":n"), name}});
    if (!q.next()) return std::nullopt;
    return read(q);
}

// The name is trimmed before the check, so " 相册 " collides with an existing "相册".
Status addCategory(const QSqlDatabase& db, const QString& typedName, bool physical) {
    const QString name = typedName.trimmed();
    if (Status s = checkName(db, name, 0); !s) return s;
    sql::insert(db, QStringLiteral("insert into shangpinlb (name, fenlei) values (:n, :f)"),
                {{QStringLiteral(":n"), name}, {QStringLiteral(":f"), sql::boolValue(physical)}});
    return Status::success();
}

Status updateCategory(const QSqlDatabase& db, qint64 id, const QString& typedName, bool physical) {
    const QString name = typedName.trimmed();
    // The old name is read before any update because goods are matched on it; reading it
    // afterwards would find the new name and move no goods.
    const auto old = category(db, id);
    if (!old) return Status::failure(QStringLiteral("该商品类别已经不存在了。"));
    if (Status s = checkName(db, name, id); !s) return s;
    Transaction tx(db);
    sql::exec(db, QStringLiteral("update shangpinlb set name = :n, fenlei = :f where id = :id"),
              {{QStringLiteral(":n"), name},
               {QStringLiteral(":f"), sql::boolValue(physical)},
               {QStringLiteral(":id"), id}});
    // Goods take the category's kind as well: bz is overwritten on every goods item filed under
    // the old name.
    sql::exec(db, QStringLiteral("update shangpin set splb = :n, bz = :f where splb = :old"),
              {{QStringLiteral(":n"), name},
               {QStringLiteral(":f"), sql::boolValue(physical)},
               {QStringLiteral(":old"), old->name}});
    tx.commit();
    return Status::success();
}

// A missing id returns quietly and deletes nothing.
void deleteCategory(const QSqlDatabase& db, qint64 id) {
    const auto old = category(db, id);
    if (!old) return;
    Transaction tx(db);
    // Goods are matched by the category's name and go first, in the same transaction as the
    // category row.
    sql::exec(db, QStringLiteral("delete from shangpin where splb = :a"),
              {{QStringLiteral(":a"), old->name}});
    sql::exec(db, QStringLiteral("delete from shangpinlb where id = :id"),
              {{QStringLiteral(":id"), id}});
    tx.commit();
}

}  // namespace studio::catalogue
