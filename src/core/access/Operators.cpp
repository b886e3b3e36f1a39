/*
 * Manages the operator table: lists its rows, adds and deletes operators, sets discount rights and
 * changes a login's name and password. Each change runs its checks first and returns a Status or
 * CredentialChange with the message to show, writing only when all checks pass. Passwords are
 * stored as hashPassword hashes and compared with verifyPassword. Login names and passwords are
 * limited by GBK byte length, numbers and real names by character count, and exists keeps numbers
 * and login names unique before anything is written.
 */
#include "core/access/Operators.h"

#include "core/common/Money.h"

#include "core/access/PasswordHash.h"
#include "core/common/Gbk.h"
#include "core/store/Sql.h"

#include <QSqlQuery>

namespace studio::access {
namespace {

// Widths of the operator columns, counted in characters by the store.
constexpr int kNumberWidth = 3;
constexpr int kNameWidth = 8;

// Measured in GBK bytes, so each Chinese character costs two bytes and counts twice against the
// limit.
bool tooLong(const QString& credential) {
    return gbkByteLength(credential) > kCredentialBytes;
}

bool exists(const QSqlDatabase& db, const QString& column, const QString& value,
            const QString& exceptNumber = QString()) {
    // The column is one of this file's own names, never input.
    QString statement = QStringLiteral("select count(*) from czydmb where %1=:v").arg(column);
    sql::Binds binds{{QStringLiteral(":v"), value}};
    // A null exceptNumber adds no exclusion; an empty one would still add the clause.
    if (!exceptNumber.isNull()) {
        statement += QStringLiteral(" and czybh<>:except");
        binds.push_back({QStringLiteral(":except"), exceptNumber});
    }
    return sql::scalar(db, statement, binds).toInt() > 0;
}

}  // namespace

QString credentialTooLongMessage() {
    return QStringLiteral(
        "错误:密码和用户名长度应该小于等于8位,现在超出了.使用汉字不要超过4个汉字!");
}

QList<OperatorRow> listOperators(const QSqlDatabase& db) {
    QSqlQuery q = sql::exec(
        db,
        QStringLiteral("select czybh, czyxm, name, dazhe, zengjiasp from czydmb order by rowid"));
    QList<OperatorRow> rows;
    while (q.next())
        rows.append({q.value(0).toString(), q.value(1).toString(), q.value(2).toString(),
                     q.value(3).toString(), q.value(4).toInt() != 0});
    return rows;
}

// Each number is followed by a comma, e.g. "001,002,"; an empty table gives an empty string.
QString existingNumbersText(const QSqlDatabase& db) {
    QString text;
    for (const QString& number :
         sql::column(db, QStringLiteral("select czybh from czydmb order by rowid")))
        text += number + u',';
    return text;
}

// Returns 10 to the power n, and 1 for n of zero or less.
static qint64 pow10(int n) {
    qint64 r = 1;
    while (n-- > 0) r *= 10;
    return r;
}

Status checkDiscount(const QString& dazhe) {
    // Read as the amounts are, so "NaN" or "inf" is no number at all.
    const auto tenths = Decimal::tryParse(dazhe);
    // The bound 10 is scaled to the value's own decimals: "7.5" has 75 units at scale 1 against
    // 100 and passes, "10.5" has 105 and fails, as does any negative value.
    if (!tenths || tenths->units < 0 || tenths->units > 10 * pow10(tenths->scale))
        return Status::failure(QStringLiteral("打折权限要填0到10之间的数字（0为不限制）！"));
    return Status::success();
}

Status addOperator(const QSqlDatabase& db, const NewOperator& op) {
    // Whitespace-only fields count as empty.
    for (const QString* field : {&op.czyxm, &op.name, &op.password, &op.czybh, &op.dazhe})
        if (field->trimmed().isEmpty()) return Status::failure(QStringLiteral("有空的，要全填！"));
    const QString number = op.czybh.trimmed();
    // Checked after trimming, so " 12 " is stored as "12".
    if (number.size() > kNumberWidth)
        return Status::failure(QStringLiteral("用户编号不能超过3位！"));
    if (tooLong(op.czyxm) || tooLong(op.password))
        return Status::failure(credentialTooLongMessage());
    if (op.name.size() > kNameWidth)
        return Status::failure(QStringLiteral("真实姓名不能超过8个字！"));
    if (Status s = checkDiscount(op.dazhe); !s) return s;
    // Uniqueness is checked last, after the checks needing no query.
    if (exists(db, QStringLiteral("czybh"), number))
        return Status::failure(QStringLiteral("用户编号“%1”已经存在，请换一个编号！").arg(number));
    if (exists(db, QStringLiteral("czyxm"), op.czyxm))
        return Status::failure(
            QStringLiteral("登陆名“%1”已经有人使用，请换一个登陆名！").arg(op.czyxm));
    // Rights keep the table's defaults (none) until an administrator grants them.
    sql::exec(
        db,
        QStringLiteral("insert into czydmb (czybh, czyxm, czymm, czyqx, dazhe, name, zengjiasp) "
                       "values (:czybh, :czyxm, :czymm, 0, :dazhe, :name, :zengjiasp)"),
        {{QStringLiteral(":czybh"), number},
         {QStringLiteral(":czyxm"), op.czyxm},
         {QStringLiteral(":czymm"), hashPassword(op.password)},
         {QStringLiteral(":dazhe"), op.dazhe.trimmed()},
         {QStringLiteral(":name"), op.name},
         {QStringLiteral(":zengjiasp"), sql::boolValue(op.zengjiasp)}});
    return Status::success();
}

Status deleteOperator(const QSqlDatabase& db, const QString& czybh) {
    // Only the super user is protected; an unknown number deletes nothing and still succeeds.
    if (czybh == superUserNumber())
        return Status::failure(
            QStringLiteral("您可以更改超级用户的用户名和密码，但不能删除超级用户！"));
    sql::exec(db, QStringLiteral("delete from czydmb where czybh=:czybh"),
              {{QStringLiteral(":czybh"), czybh}});
    return Status::success();
}

// An unknown number updates nothing and still returns success.
Status setDiscountRights(const QSqlDatabase& db, const QString& czybh, const QString& dazhe,
                         bool zengjiasp) {
    if (Status s = checkDiscount(dazhe); !s) return s;
    sql::exec(
        db,
        QStringLiteral("update czydmb set dazhe=:dazhe, zengjiasp=:zengjiasp where czybh=:czybh"),
        {{QStringLiteral(":dazhe"), dazhe.trimmed()},
         {QStringLiteral(":zengjiasp"), sql::boolValue(zengjiasp)},
         {QStringLiteral(":czybh"), czybh}});
    return Status::success();
}

CredentialChange changeCredentials(const QSqlDatabase& db, const QString& name,
                                   const QString& oldPassword, const QString& newName,
                                   const QString& newPassword) {
    QSqlQuery q =
        sql::exec(db, QStringLiteral("select czybh, czymm from czydmb where czyxm=:aname"),
                  {{QStringLiteral(":aname"), name}});
    // An unknown name and a wrong old password give the same message, and nothing else is checked
    // before they pass.
    if (!q.next() || !verifyPassword(oldPassword, q.value(1).toString()))
        return {CredentialChange::WrongCredentials, QStringLiteral("用户名或密码输入错误！")};
    const QString number = q.value(0).toString();
    if (tooLong(newName) || tooLong(newPassword))
        return {CredentialChange::Refused, credentialTooLongMessage()};
    if (newName.trimmed().isEmpty() || newPassword.isEmpty())
        return {CredentialChange::Refused, QStringLiteral("新用户名和新密码都不能为空！")};
    // The operator's own number is excluded, so keeping the current login name is not a clash.
    if (exists(db, QStringLiteral("czyxm"), newName, number))
        return {CredentialChange::Refused,
                QStringLiteral("用户名“%1”已经有人使用，请换一个！").arg(newName)};
    // The row is addressed by the number found under the old name, since the name itself may
    // change here.
    sql::exec(db, QStringLiteral("update czydmb set czyxm=:czyxm, czymm=:czymm where czybh=:czybh"),
              {{QStringLiteral(":czyxm"), newName},
               {QStringLiteral(":czymm"), hashPassword(newPassword)},
               {QStringLiteral(":czybh"), number}});
    return {CredentialChange::Changed, QStringLiteral("更改密码成功！")};
}

}  // namespace studio::access
