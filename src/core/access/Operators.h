#pragma once

#include "core/common/Status.h"

#include <QList>
#include <QSqlDatabase>
#include <QString>

namespace studio::access {

// The number of the super user, who cannot be deleted and is left out of the
// rights editor.
inline QString superUserNumber() {
    return QStringLiteral("01");
}

// Login names and passwords are limited to 8 bytes of the Chinese code page.
inline constexpr int kCredentialBytes = 8;
QString credentialTooLongMessage();

// An operator as the operator windows list it; the password never leaves the store.
struct OperatorRow {
    QString czybh;
    QString czyxm;
    QString name;
    QString dazhe;
    bool zengjiasp = false;
};

struct NewOperator {
    QString czybh;
    QString czyxm;     // login name
    QString name;      // employee name
    QString password;  // as typed; stored as a hash
    QString dazhe;
    bool zengjiasp = false;
};

// Every operator in table order.
QList<OperatorRow> listOperators(const QSqlDatabase& db);
// Every operator number followed by a comma ("01,02,").
QString existingNumbersText(const QSqlDatabase& db);

// A discount right is a number of tenths from 0 (no floor) to 10.
Status checkDiscount(const QString& dazhe);

// Adds an operator with no rights; refuses empty fields, too long texts, a bad
// discount right and a number or login name already in use. Throws DbError.
Status addOperator(const QSqlDatabase& db, const NewOperator& op);
// Refuses the super user. Throws DbError.
Status deleteOperator(const QSqlDatabase& db, const QString& czybh);
// The discount and gift rights of one operator. Throws DbError.
Status setDiscountRights(const QSqlDatabase& db, const QString& czybh, const QString& dazhe,
                         bool zengjiasp);

// Changing a login name and password: the account is the one whose current name
// and password are given, whoever is logged in.
struct CredentialChange {
    enum Result { Changed, WrongCredentials, Refused };
    Result result;
    QString message;  // what to show
};
// Throws DbError.
CredentialChange changeCredentials(const QSqlDatabase& db, const QString& name,
                                   const QString& oldPassword, const QString& newName,
                                   const QString& newPassword);

}  // namespace studio::access
