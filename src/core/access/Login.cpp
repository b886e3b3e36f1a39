#include "core/access/Login.h"

#include "core/access/PasswordHash.h"
#include "core/store/Sql.h"

#include <QSqlQuery>

namespace studio::access {
namespace {

// An unknown name costs the same hash as a wrong password, so the time of a
// refusal does not tell which login names exist.
const QString& decoyHash() {
    static const QString hash = hashPassword(QStringLiteral("decoy"));
    return hash;
}

}  // namespace

std::optional<OperatorIdentity> authenticate(const QSqlDatabase& db, const QString& name,
                                             const QString& password) {
    QSqlQuery q = sql::exec(db,
                            QStringLiteral("select czybh, czymm, dazhe, name from czydmb "
                                           "where czyxm=:czyxm"),
                            {{QStringLiteral(":czyxm"), name}});
    if (!q.next()) {
        verifyPassword(password, decoyHash());
        return std::nullopt;
    }
    if (!verifyPassword(password, q.value(1).toString())) return std::nullopt;
    return OperatorIdentity{q.value(0).toString(), q.value(2).toString(), q.value(3).toString()};
}

LoginSession::Outcome LoginSession::attempt(const QSqlDatabase& db, const QString& name,
                                            const QString& password) {
    if (const auto who = authenticate(db, name, password)) {
        identity_ = *who;
        return Outcome::LoggedIn;
    }
    return limit_.failAndCheckExhausted() ? Outcome::Exhausted : Outcome::TryAgain;
}

}  // namespace studio::access
