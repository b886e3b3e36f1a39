#pragma once

#include "core/access/CurrentOperator.h"

#include <QSqlDatabase>
#include <QString>
#include <optional>

namespace studio::access {

// Finds the operator by login name and verifies the typed password against the
// stored hash; nothing when the name is unknown or the password is wrong.
std::optional<OperatorIdentity> authenticate(const QSqlDatabase& db, const QString& name,
                                             const QString& password);

// Wrong attempts a window allows in one run before it closes.
class AttemptLimit {
public:
    static constexpr int kAllowed = 3;
    // Counts a wrong attempt; true when it was the last one allowed.
    bool failAndCheckExhausted() { return ++failures_ >= kAllowed; }
    int failures() const { return failures_; }

private:
    int failures_ = 0;
};

// The login of one start of the program: three attempts.
class LoginSession {
public:
    enum class Outcome { LoggedIn, TryAgain, Exhausted };

    Outcome attempt(const QSqlDatabase& db, const QString& name, const QString& password);
    // The operator of the successful attempt.
    const OperatorIdentity& identity() const { return identity_; }
    int failures() const { return limit_.failures(); }

private:
    AttemptLimit limit_;
    OperatorIdentity identity_;
};

}  // namespace studio::access
