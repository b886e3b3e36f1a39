#pragma once

#include "core/common/Status.h"
#include "core/finance/FinanceReports.h"

#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <optional>

namespace studio::staff {

using finance::Period;

// A payment row of the journal as the data check shows and edits it.
struct PaymentRecord {
    qint64 id = 0;
    QString kehuid, member, kehuname, xiangmu;
    QString bukuan, bukuandate, yeji, ren;  // as stored: these are what break the statistics
};

// One fault found: the message as shown and the line of the report.
struct PaymentFault {
    QString kehuid;  // empty for a fault of an employee's pay settings
    QString message, reportLine;
};

// "开始排错": every payment of the period, what is wrong with them and with the
// pay settings of the employees they name (each employee once), and the order
// numbers of the faulty payments.
struct PaymentCheck {
    QList<PaymentRecord> payments;
    QList<PaymentFault> faults;
    QStringList faultyOrders;
};
PaymentCheck checkPayments(const QSqlDatabase& db, const Period& period);

// The payments of one order, for mending.
QList<PaymentRecord> paymentsOf(const QSqlDatabase& db, const QString& kehuid);

// The mended fields of one payment; a field left empty (nullopt) is not touched.
// asRead is the payment as the window showed it: a mend of a payment changed or
// removed since (at another seat) is refused rather than written over it.
struct PaymentMend {
    qint64 id = 0;
    std::optional<QString> bukuan, bukuandate, yeji, ren;
    std::optional<PaymentRecord> asRead;
};
// Stores the mends in one transaction after checking every field: an amount,
// a date, a performance class "1" or "2" and a staff name. Nothing is written
// when one of them is wrong or one payment is no longer as it was read.
Status mendPayments(const QSqlDatabase& db, const QList<PaymentMend>& mends);
QString paymentChangedElsewhere();

}  // namespace studio::staff
