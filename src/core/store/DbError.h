#pragma once

#include <QString>
#include <stdexcept>

#include "core/common/Status.h"

namespace studio {

// A failed statement or transaction step. Core write functions throw it; the scoped
// Transaction rolls back as the exception leaves its scope, and the window shows
// its "交易错误" prompt.
class DbError : public std::runtime_error {
public:
    DbError(QString statement, QString driverText);
    const QString& statement() const { return statement_; }
    const QString& driverText() const { return driverText_; }
    // A Chinese description of the failure for the operator.
    QString userMessage() const;

private:
    QString statement_;
    QString driverText_;
};

}  // namespace studio
