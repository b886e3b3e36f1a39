/*
 * Reads and writes departments and employees in the main database, and keeps each employee's
 * photographs in a separate picture database under the employee number (bm). Every employee query
 * uses the same column list and join, and read decodes each row by column position. Adding or
 * updating an employee first runs withDefaults and then checkEmployee, so the check sees the form
 * that will be stored. Writes that change photographs do the row write inside a main transaction
 * and then pass the photograph work to commitWithPhotos, which commits the pictures first and puts
 * them back if the main commit throws.
 */
#include "core/catalogue/Staff.h"

#include "core/common/Dates.h"
#include "core/common/Money.h"
#include "core/store/DbError.h"
#include "core/store/Sql.h"
#include "core/store/Transaction.h"

#include <QRegularExpression>
#include <QSqlQuery>
#include <functional>
#include <tuple>

namespace studio::catalogue {
namespace {

// Column order is a contract with read: id is read at index 0 and the other columns at positions 1
// to 18, in the order of its fields array, with b.name last becoming departmentName. The left join
// keeps employees whose bm1 matches no department, and their department name reads as empty.
const QString kEmployeeColumns = QStringLiteral(
    "r.id, r.bm, r.name, r.bm1, r.gsid, r.jibie, r.shengri, r.shenfenzheng, r.tel, r.addr, "
    "r.hetongdate, r.jibengongzi, r.gangweigongzi, r.gonglinggongzi, r.peixunfei, r.yanglao, "
    "r.yiliao, r.bz, b.name");
// bm1 holds the department id as text.
const QString kEmployeeFrom =
    QStringLiteral(" from renyuan r left join bumen b on cast(b.id as text) = r.bm1");

// Turns a row from kEmployeeColumns into an Employee. shengri and hetongdate pass through the
// dates helpers, so they come back in the form dates::toText writes, whatever text the columns
// hold.
Employee read(const QSqlQuery& q) {
    Employee e;
    e.id = q.value(0).toLongLong();
    QString* fields[] = {&e.bm,
                         &e.name,
                         &e.bm1,
                         &e.gsid,
                         &e.jibie,
                         &e.shengri,
                         &e.shenfenzheng,
                         &e.tel,
                         &e.addr,
                         &e.hetongdate,
                         &e.jibengongzi,
                         &e.gangweigongzi,
                         &e.gonglinggongzi,
                         &e.peixunfei,
                         &e.yanglao,
                         &e.yiliao,
                         &e.bz,
                         &e.departmentName};
    // The index is offset by one because column 0 is the id, which is already read as an integer.
    for (int i = 0; i < int(std::size(fields)); ++i) *fields[i] = q.value(i + 1).toString();
    e.shengri = dates::toText(dates::fromText(e.shengri));
    e.hetongdate = dates::toText(dates::fromText(e.hetongdate));
    return e;
}

// An empty date is bound as a null QVariant, so the column stores NULL rather than an empty
// string. The id is not bound here; updateEmployee appends :id itself.
sql::Binds binds(const Employee& e) {
    return {{QStringLiteral(":bm"), e.bm},
            {QStringLiteral(":name"), e.name},
            {QStringLiteral(":bm1"), e.bm1},
            {QStringLiteral(":gsid"), e.gsid},
            {QStringLiteral(":jibie"), e.jibie},
            {QStringLiteral(":shengri"), e.shengri.isEmpty() ? QVariant() : QVariant(e.shengri)},
            {QStringLiteral(":shenfenzheng"), e.shenfenzheng},
            {QStringLiteral(":tel"), e.tel},
            {QStringLiteral(":addr"), e.addr},
            {QStringLiteral(":hetongdate"),
             e.hetongdate.isEmpty() ? QVariant() : QVariant(e.hetongdate)},
            {QStringLiteral(":jibengongzi"), e.jibengongzi},
            {QStringLiteral(":gangweigongzi"), e.gangweigongzi},
            {QStringLiteral(":gonglinggongzi"), e.gonglinggongzi},
            {QStringLiteral(":peixunfei"), e.peixunfei},
            {QStringLiteral(":yanglao"), e.yanglao},
            {QStringLiteral(":yiliao"), e.yiliao},
            {QStringLiteral(":bz"), e.bz}};
}

// The photograph rows of some employee numbers as they were before a write, so
// the write can be undone in the picture database when the main database fails
// to commit: the two files cannot share one transaction.
struct PhotoRows {
    // The deduplicated numbers that were snapshotted. putBack deletes every row under each of them
    // before reinserting, so rows the write added under any of these numbers are also removed.
    QStringList numbers;
    // Each row's id, renyuanid and picture bytes; they are reinserted with their original ids.
    std::vector<std::tuple<qint64, QString, QByteArray>> rows;
};

// numbers is taken by value, so removeDuplicates leaves the caller's list alone. updateEmployee
// passes {old, new}, which are equal when the number did not change; without deduplication those
// rows would be snapshotted twice and inserted twice by putBack.
PhotoRows photoRows(const QSqlDatabase& pictures, QStringList numbers) {
    numbers.removeDuplicates();
    PhotoRows kept{numbers, {}};
    for (const QString& bm : kept.numbers) {
        QSqlQuery q = sql::exec(
            pictures,
            QStringLiteral("select id, renyuanid, pic from yuangongpic where renyuanid = :aa"),
            {{QStringLiteral(":aa"), bm}});
        while (q.next())
            kept.rows.emplace_back(q.value(0).toLongLong(), q.value(1).toString(),
                                   q.value(2).toByteArray());
    }
    return kept;
}

// The deletes and reinserts run in one transaction on the picture database, committed at the end.
void putBack(const QSqlDatabase& pictures, const PhotoRows& kept) {
    Transaction tx(pictures);
    for (const QString& bm : kept.numbers)
        sql::exec(pictures, QStringLiteral("delete from yuangongpic where renyuanid = :aa"),
                  {{QStringLiteral(":aa"), bm}});
    for (const auto& [id, bm, pic] : kept.rows)
        sql::exec(
            pictures,
            QStringLiteral("insert into yuangongpic (id, renyuanid, pic) values (:id, :aa, :pic)"),
            {{QStringLiteral(":id"), id},
             {QStringLiteral(":aa"), bm},
             {QStringLiteral(":pic"), pic}});
    tx.commit();
}

// Finishes a write of both files: the main database's writes are done but not
// committed; writePhotos makes the photograph changes. The photographs are
// committed first (a failure there rolls back the main writes with mainTx), then
// the main database; when that commit fails, the photographs are put back as they
// were. Throws DbError.
void commitWithPhotos(Transaction& mainTx, const QSqlDatabase& pictures, const QStringList& numbers,
                      const std::function<void(const QSqlDatabase&)>& writePhotos) {
    // With the picture database closed, the main database commits alone and writePhotos never
    // runs. needPictures has already refused a photo in this case, so only photograph renames and
    // deletes are skipped here.
    if (!pictures.isOpen()) {
        mainTx.commit();
        return;
    }
    PhotoRows before;
    {
        // The snapshot is taken inside the same picture transaction, just before writePhotos. It
        // therefore records the rows exactly as they stood before this write.
        Transaction photoTx(pictures);
        before = photoRows(pictures, numbers);
        writePhotos(pictures);
        photoTx.commit();
    }
    // Photographs are restored only when the main commit throws DbError. If the restore also
    // fails, that error is swallowed, and the bare throw rethrows the main database's error.
    try {
        mainTx.commit();
    } catch (const DbError&) {
        try {
            putBack(pictures, before);
        } catch (const DbError&) {
            // The main database's failure is the one the operator must hear of.
        }
        throw;
    }
}

// A photograph cannot be stored without its database.
void needPictures(const QSqlDatabase& pictures, const QByteArray& photo) {
    // This runs before any transaction opens, so a photo given while the picture database is
    // closed fails with DbError before the main database is touched.
    if (!photo.isEmpty() && !pictures.isOpen())
        throw DbError(QStringLiteral("yuangongpic"), QStringLiteral("照片库无法打开"));
}

// No id is bound, so the database assigns one. employeePhoto picks the highest id, which makes the
// latest insert the photo that is shown.
void insertPhoto(const QSqlDatabase& pictures, const QString& bm, const QByteArray& photo) {
    sql::exec(pictures,
              QStringLiteral("insert into yuangongpic (renyuanid, pic) values (:aa, :pic)"),
              {{QStringLiteral(":aa"), bm}, {QStringLiteral(":pic"), photo}});
}

}  // namespace

std::vector<Department> departments(const QSqlDatabase& db) {
    QSqlQuery q = sql::exec(db, QStringLiteral("select id, name from bumen order by id"));
    std::vector<Department> list;
    while (q.next()) list.push_back({q.value(0).toLongLong(), q.value(1).toString()});
    return list;
}

// The name is trimmed before the check and before storage, so a name of only spaces is refused. id
// may be null when the caller does not need the new id.
Status addDepartment(const QSqlDatabase& db, const QString& typedName, qint64* id) {
    const QString name = typedName.trimmed();
    if (name.isEmpty()) return Status::failure(QStringLiteral("部门名称不能为空！"));
    const qint64 newId = sql::insert(db, QStringLiteral("insert into bumen (name) values (:n)"),
                                     {{QStringLiteral(":n"), name}});
    if (id) *id = newId;
    return Status::success();
}

// The id is not checked: an unknown id updates nothing and the call still returns success.
Status renameDepartment(const QSqlDatabase& db, qint64 id, const QString& typedName) {
    const QString name = typedName.trimmed();
    if (name.isEmpty()) return Status::failure(QStringLiteral("部门名称不能为空！"));
    sql::exec(db, QStringLiteral("update bumen set name = :n where id = :id"),
              {{QStringLiteral(":n"), name}, {QStringLiteral(":id"), id}});
    return Status::success();
}

// Employees are matched on bm1 as text; department 7, for example, matches bm1 "7". Both deletes
// sit in one transaction, so employees and their department go together.
void deleteDepartment(const QSqlDatabase& db, qint64 id) {
    Transaction tx(db);
    sql::exec(db, QStringLiteral("delete from renyuan where bm1 = :id"),
              {{QStringLiteral(":id"), QString::number(id)}});
    sql::exec(db, QStringLiteral("delete from bumen where id = :id"),
              {{QStringLiteral(":id"), id}});
    tx.commit();
}

std::vector<Employee> employees(const QSqlDatabase& db) {
    QSqlQuery q = sql::exec(db, QStringLiteral("select ") + kEmployeeColumns + kEmployeeFrom +
                                    QStringLiteral(" order by r.bm, r.id"));
    std::vector<Employee> list;
    while (q.next()) list.push_back(read(q));
    return list;
}

namespace {

// A stored date's month and day ("MM-dd"): birthdays compare on it, and an index
// on the same expression finds them without reading every row.
QString monthDayKey(const QDate& day) {
    // For example, 1990-03-07 gives "03-07".
    return day.toString(QStringLiteral("MM-dd"));
}

}  // namespace

// substr(shengri, 6, 5) takes characters 6 to 10 of "yyyy-MM-dd", the month and day: "1990-03-07"
// becomes "03-07". The year is ignored, and a NULL shengri never matches. Someone born on 29
// February is found only when the day asked about is a 29 February.
std::vector<Employee> employeesBornOn(const QSqlDatabase& db, const QDate& day) {
    QSqlQuery q = sql::exec(db,
                            QStringLiteral("select ") + kEmployeeColumns + kEmployeeFrom +
                                QStringLiteral(" where substr(r.shengri, 6, 5) = :md "
                                               "order by r.bm, r.id"),
                            {{QStringLiteral(":md"), monthDayKey(day)}});
    std::vector<Employee> list;
    while (q.next()) list.push_back(read(q));
    return list;
}

// Uses the same predicate as employeesBornOn, without the join, so the count matches the length of
// that list. The two must change together.
int countEmployeesBornOn(const QSqlDatabase& db, const QDate& day) {
    return sql::scalar(db,
                       QStringLiteral("select count(*) from renyuan where substr(shengri, 6, 5) = "
                                      ":md"),
                       {{QStringLiteral(":md"), monthDayKey(day)}})
        .toInt();
}

// Returns nullopt when no row has this id.
std::optional<Employee> employee(const QSqlDatabase& db, qint64 id) {
    QSqlQuery q = sql::exec(db,
                            QStringLiteral("select ") + kEmployeeColumns + kEmployeeFrom +
                                QStringLiteral(" where r.id = :id"),
                            {{QStringLiteral(":id"), id}});
    if (!q.next()) return std::nullopt;
    return read(q);
}

// Blank amounts are filled in before amounts are reformatted. peixunfei is not defaulted, so a
// blank stays blank. An amount Money cannot parse is left as typed, for checkEmployee to reject. A
// date is rewritten only when it is valid; an invalid one stays trimmed for the check to refuse.
// toUpper turns a trailing identity-card "x" into "X".
Employee withDefaults(Employee e) {
    e.bm = e.bm.trimmed();
    e.name = e.name.trimmed();
    e.tel = e.tel.trimmed();
    if (e.gsid.trimmed().isEmpty()) e.gsid = QStringLiteral("1");
    for (QString* amount :
         {&e.yanglao, &e.yiliao, &e.gonglinggongzi, &e.gangweigongzi, &e.jibengongzi}) {
        if (amount->trimmed().isEmpty()) *amount = QStringLiteral("0.00");
    }
    for (QString* amount : {&e.yanglao, &e.yiliao, &e.gonglinggongzi, &e.gangweigongzi,
                            &e.jibengongzi, &e.peixunfei}) {
        if (const auto m = Money::tryParse(*amount)) *amount = m->toString();
    }
    e.shenfenzheng = e.shenfenzheng.trimmed().toUpper();
    for (QString* date : {&e.shengri, &e.hetongdate}) {
        *date = date->trimmed();
        if (dates::isValidText(*date)) *date = dates::toText(dates::fromText(*date));
    }
    return e;
}

// Every test trims first, so text of only spaces counts as empty and stray spaces do not fail a
// format test. A blank amount is allowed; an amount that does not parse, or that parses to fewer
// than zero cents, is refused with its caption. The identity pattern requires at least one
// character, all digits except the last, which may be X or x: "12345X" passes and "X12" fails.
Status checkEmployee(const Employee& e) {
    if (e.bm.trimmed().isEmpty() || e.name.trimmed().isEmpty() || e.tel.trimmed().isEmpty() ||
        e.bm1.trimmed().isEmpty())
        return Status::failure(QStringLiteral("编号、姓名、电话、部门、基本工资不允许空！"));
    const struct {
        const QString* text;
        const char16_t* caption;
    } amounts[] = {{&e.jibengongzi, u"基本工资"},    {&e.gangweigongzi, u"岗位工资"},
                   {&e.gonglinggongzi, u"工龄工资"}, {&e.yanglao, u"养老保险"},
                   {&e.yiliao, u"医疗保险"},         {&e.peixunfei, u"培训费"}};
    for (const auto& a : amounts) {
        if (a.text->trimmed().isEmpty()) continue;
        const auto m = Money::tryParse(*a.text);
        if (!m || m->cents() < 0)
            return Status::failure(QString::fromUtf16(a.caption) + QStringLiteral("必须是数字！"));
    }
    if (!e.shengri.trimmed().isEmpty() && !dates::isValidText(e.shengri.trimmed()))
        return Status::failure(
            QStringLiteral("出生日期不是正确的日期，请按“yyyy-MM-dd”的格式输入。"));
    if (!e.hetongdate.trimmed().isEmpty() && !dates::isValidText(e.hetongdate.trimmed()))
        return Status::failure(
            QStringLiteral("合同日期不是正确的日期，请按“yyyy-MM-dd”的格式输入。"));
    static const QRegularExpression identity(QStringLiteral("^[0-9]*[0-9Xx]$"));
    if (!e.shenfenzheng.trimmed().isEmpty() && !identity.match(e.shenfenzheng.trimmed()).hasMatch())
        return Status::failure(QStringLiteral("身份证号只能是数字，最后一位可以是X！"));
    return Status::success();
}

// A validation failure returns a Status before either database is touched; database failures throw
// DbError. Without a photo, the picture database is never used, even when it is closed.
Status addEmployee(const QSqlDatabase& main, const QSqlDatabase& pictures, Employee e,
                   const QByteArray& photo, qint64* id) {
    e = withDefaults(std::move(e));
    if (Status s = checkEmployee(e); !s) return s;
    needPictures(pictures, photo);
    Transaction tx(main);
    const qint64 newId = sql::insert(main, QStringLiteral(R"(
insert into renyuan (bm, name, bm1, gsid, jibie, shengri, shenfenzheng, tel, addr, hetongdate,
  jibengongzi, gangweigongzi, gonglinggongzi, peixunfei, yanglao, yiliao, bz)
values (:bm, :name, :bm1, :gsid, :jibie, :shengri, :shenfenzheng, :tel, :addr, :hetongdate,
  :jibengongzi, :gangweigongzi, :gonglinggongzi, :peixunfei, :yanglao, :yiliao, :bz))"),
                                     binds(e));
    if (photo.isEmpty())
        tx.commit();
    else
        commitWithPhotos(tx, pictures, {e.bm},
                         [&](const QSqlDatabase& pic) { insertPhoto(pic, e.bm, photo); });
    if (id) *id = newId;
    return Status::success();
}

Status updateEmployee(const QSqlDatabase& main, const QSqlDatabase& pictures, Employee e,
                      const QByteArray& photo) {
    e = withDefaults(std::move(e));
    if (Status s = checkEmployee(e); !s) return s;
    // The old row is read before any write: its number decides whether photographs must follow a
    // renumbering, and a vanished id fails before anything changes.
    const auto old = employee(main, e.id);
    if (!old) return Status::failure(QStringLiteral("该员工已经不存在了。"));
    needPictures(pictures, photo);
    Transaction tx(main);
    sql::Binds b = binds(e);
    b.push_back({QStringLiteral(":id"), e.id});
    sql::exec(main, QStringLiteral(R"(
update renyuan set bm = :bm, name = :name, bm1 = :bm1, gsid = :gsid, jibie = :jibie,
  shengri = :shengri, shenfenzheng = :shenfenzheng, tel = :tel, addr = :addr,
  hetongdate = :hetongdate, jibengongzi = :jibengongzi, gangweigongzi = :gangweigongzi,
  gonglinggongzi = :gonglinggongzi, peixunfei = :peixunfei, yanglao = :yanglao,
  yiliao = :yiliao, bz = :bz
where id = :id)"),
              b);
    const bool renumbered = old->bm != e.bm;
    // With the same number and no new photo, the photographs need no change, so only the main
    // database commits.
    if (!renumbered && photo.isEmpty()) {
        tx.commit();
        return Status::success();
    }
    // Both the old and the new number are snapshotted, because the rename moves rows from one to
    // the other. A new photo then deletes every row under the new number, including the ones just
    // renamed, before inserting itself.
    commitWithPhotos(tx, pictures, {old->bm, e.bm}, [&](const QSqlDatabase& pic) {
        // The photographs follow the employee's number; a new one replaces them.
        if (renumbered)
            sql::exec(
                pic,
                QStringLiteral("update yuangongpic set renyuanid = :new where renyuanid = :old"),
                {{QStringLiteral(":new"), e.bm}, {QStringLiteral(":old"), old->bm}});
        if (photo.isEmpty()) return;
        sql::exec(pic, QStringLiteral("delete from yuangongpic where renyuanid = :aa"),
                  {{QStringLiteral(":aa"), e.bm}});
        insertPhoto(pic, e.bm, photo);
    });
    return Status::success();
}

// An unknown id returns quietly. With the picture database closed, commitWithPhotos commits the
// row deletion alone and the photographs stay.
void deleteEmployee(const QSqlDatabase& main, const QSqlDatabase& pictures, qint64 id) {
    const auto old = employee(main, id);
    if (!old) return;
    Transaction tx(main);
    sql::exec(main, QStringLiteral("delete from renyuan where id = :id"),
              {{QStringLiteral(":id"), id}});
    commitWithPhotos(tx, pictures, {old->bm}, [&](const QSqlDatabase& pic) {
        sql::exec(pic, QStringLiteral("delete from yuangongpic where renyuanid = :aa"),
                  {{QStringLiteral(":aa"), old->bm}});
    });
}

// When no row exists, the scalar is an invalid QVariant and toByteArray gives an empty array.
QByteArray employeePhoto(const QSqlDatabase& pictures, const QString& bm) {
    return sql::scalar(
               pictures,
               QStringLiteral(
                   "select pic from yuangongpic where renyuanid = :aa order by id desc limit 1"),
               {{QStringLiteral(":aa"), bm}})
        .toByteArray();
}

}  // namespace studio::catalogue
