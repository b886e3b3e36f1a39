/*
 * Checks and mends the payments booked in the journal sk. checkPayments reads one period's
 * payments, keeps them all, and collects a fault for each bad amount or date, missing performance
 * number or person, unknown employee, and blank pay setting of an employee, along with a list of
 * the orders that have faults. paymentsOf lists one order's payments. mendPayments validates every
 * mend first, then in one transaction reads each payment with the engine's lock clause, refuses it
 * if it changed since it was read, records an audit entry and writes only the fields the mend
 * carries.
 */
#include "core/staff/PaymentCheck.h"

#include "core/audit/AuditTrail.h"
#include "core/common/Dates.h"
#include "core/common/Money.h"
#include "core/store/Engine.h"
#include "core/store/Sql.h"
#include "core/store/Transaction.h"

#include <QHash>
#include <QSet>
#include <QSqlQuery>

namespace studio::staff {
namespace {

// Nine columns, in the order recordAt reads them by index to build a PaymentRecord.
const QString kColumns = QStringLiteral(
    "select id, kehuid, member, kehuname, xiangmu, bukuan, bukuandate, yeji, ren from sk ");

PaymentRecord recordAt(const QSqlQuery& q) {
    return {q.value(0).toLongLong(), q.value(1).toString(), q.value(2).toString(),
            q.value(3).toString(),   q.value(4).toString(), q.value(5).toString(),
            q.value(6).toString(),   q.value(7).toString(), q.value(8).toString()};
}

bool blank(const QString& s) {
    return s.trimmed().isEmpty();
}

// An employee's pay settings, by name; missing when no employee has the name.
struct PaySettings {
    QString post, seniority, base, pension, medical;
};

// Rows come highest id first and QHash::insert replaces an earlier key, so of several employees
// with one name the one with the lowest id is kept.
QHash<QString, PaySettings> paySettings(const QSqlDatabase& db) {
    QSqlQuery q = sql::exec(db, QStringLiteral("select name, gangweigongzi, gonglinggongzi, "
                                               "jibengongzi, yanglao, yiliao from renyuan "
                                               "order by id desc"));
    QHash<QString, PaySettings> byName;
    // The first employee of a name wins, as the salary sheet reads it.
    while (q.next())
        byName.insert(q.value(0).toString(),
                      {q.value(1).toString(), q.value(2).toString(), q.value(3).toString(),
                       q.value(4).toString(), q.value(5).toString()});
    return byName;
}

}  // namespace

PaymentCheck checkPayments(const QSqlDatabase& db, const Period& period) {
    PaymentCheck check;
    const QHash<QString, PaySettings> staff = paySettings(db);
    QSet<QString> employeesChecked;
    // Faults with a null order number, the pay-setting faults, stay out of faultyOrders; each
    // order enters that list once, in the order its first fault is found.
    auto fault = [&check](const QString& kehuid, const QString& message, const QString& line) {
        check.faults.append({kehuid, message, line});
        if (!kehuid.isNull() && !check.faultyOrders.contains(kehuid))
            check.faultyOrders.append(kehuid);
    };
    // Sorted by payment date, then id, so the payments and their faults come in booking order.
    QSqlQuery q = sql::exec(
        db,
        kColumns + QStringLiteral("where bukuandate >= :from and "
                                  "bukuandate < :end order by bukuandate, id"),
        {{QStringLiteral(":from"), period.fromText()}, {QStringLiteral(":end"), period.endText()}});
    while (q.next()) {
        const PaymentRecord p = recordAt(q);
        check.payments.append(p);
        const QString order = QStringLiteral("出错的客户编号是: ") + p.kehuid;
        // An amount that is no number and a date that is not valid share one fault.
        if (!Money::tryParse(p.bukuan.trimmed()) || !dates::isValidText(p.bukuandate)) {
            const QString why = QStringLiteral("出错原因收款的录入的值不合法： ") + p.bukuan;
            fault(p.kehuid, QStringLiteral("出错的编号是: ") + p.kehuid + QLatin1Char('\n') + why,
                  order + QStringLiteral("   ") + why);
        }
        if (blank(p.yeji)) {
            const QString why = QStringLiteral("出错原因--业绩号没有填写： ") + p.yeji;
            fault(p.kehuid, order + QLatin1Char('\n') + why, order + QStringLiteral("  ") + why);
        }
        if (blank(p.ren)) {
            const QString why = QStringLiteral("出错原因--业绩人没有填写： ") + p.ren;
            fault(p.kehuid, order + QLatin1Char('\n') + why, order + QStringLiteral("  ") + why);
            // With no person there is no employee to look up, so the employee checks are skipped
            // for this payment.
            continue;
        }
        const auto employee = staff.constFind(p.ren);
        if (employee == staff.cend()) {
            const QString why = QStringLiteral("没有该员工，请在员工设置里添加该员工：") + p.ren;
            fault(p.kehuid, why, QStringLiteral("出错的客户编号是：") + p.kehuid + why);
            continue;
        }
        // Pay settings are checked once per employee per run, at that employee's first payment: an
        // employee with blank base pay and pension gets two faults however many payments name
        // them.
        if (employeesChecked.contains(p.ren)) continue;
        employeesChecked.insert(p.ren);
        const std::pair<const QString*, const char*> settings[] = {
            {&employee->post, "请到员工设置里设置该员工的岗位工资："},
            {&employee->seniority, "请到员工设置里设置该员工的工龄工资："},
            {&employee->base, "请到员工设置里设置该员工的基本工资："},
            {&employee->pension, "请到员工设置里设置该员工的养老保险："},
            {&employee->medical, "请到员工设置里设置该员工的医疗保险："}};
        for (const auto& [value, text] : settings)
            if (blank(*value)) {
                const QString why = QString::fromUtf8(text) + p.ren;
                // A setting belongs to the employee, not to an order, so this fault carries a null
                // order number.
                fault(QString(), why, why);
            }
    }
    return check;
}

// Rows come in id order, with every field as stored text.
QList<PaymentRecord> paymentsOf(const QSqlDatabase& db, const QString& kehuid) {
    QSqlQuery q = sql::exec(db, kColumns + QStringLiteral("where kehuid = :k order by id"),
                            {{QStringLiteral(":k"), kehuid}});
    QList<PaymentRecord> rows;
    while (q.next()) rows.append(recordAt(q));
    return rows;
}

// The refusal mendPayments returns when a payment's stored values no longer match the values as
// read.
QString paymentChangedElsewhere() {
    return QStringLiteral("该收款已经被其他窗口修改，请重新读入后再保存！");
}

// Every mend is checked before the transaction opens, so one bad field refuses the whole batch and
// nothing is written. Each field is optional: only the fields present are checked, audited and
// written.
Status mendPayments(const QSqlDatabase& db, const QList<PaymentMend>& mends) {
    for (const PaymentMend& m : mends) {
        if (m.bukuan && !Money::tryParse(m.bukuan->trimmed()))
            return Status::failure(QStringLiteral("收款金额只能是数字：") + *m.bukuan);
        if (m.bukuandate && !dates::isValidText(m.bukuandate->trimmed()))
            return Status::failure(QStringLiteral("收款日期格式不正确，请按“年-月-日”填写：") +
                                   *m.bukuandate);
        // After trimming, the performance number may only be 1 or 2.
        if (m.yeji && m.yeji->trimmed() != u"1" && m.yeji->trimmed() != u"2")
            return Status::failure(QStringLiteral("业绩号只能是1（一次业绩）或2（二次业绩）！"));
        if (m.ren && blank(*m.ren)) return Status::failure(QStringLiteral("业绩人不能为空！"));
    }
    Transaction tx(db);
    for (const PaymentMend& m : mends) {
        // The payment as it was, for the trail (a mend of an amount moves money) and
        // to see that no one changed it since it was read.
        QSqlQuery was = sql::exec(
            db,
            QStringLiteral("select kehuid, bukuan, bukuandate, yeji, ren from sk where id = :id") +
                store::lockForUpdate(db),
            {{QStringLiteral(":id"), m.id}});
        const bool found = was.next();
        // When the mend carries the values as read, a vanished row or a change in any of the four
        // columns refuses it, and the function returns before commit.
        if (m.asRead &&
            (!found || was.value(1).toString() != m.asRead->bukuan ||
             was.value(2).toString() != m.asRead->bukuandate ||
             was.value(3).toString() != m.asRead->yeji || was.value(4).toString() != m.asRead->ren))
            return Status::failure(paymentChangedElsewhere());
        // Without values as read, a payment that is no longer there is passed over.
        if (!found) continue;
        const qint64 kehuid = was.value(0).toLongLong();
        // The old amount goes through Money so that the audit's before and after amounts are in
        // the same format.
        const QString oldAmount = Money::parse(was.value(1).toString()).toString();
        QJsonObject before, after;
        // Only the fields the mend carries enter the audit, each new value trimmed as it will be
        // written.
        auto note = [&before, &after](const char* column, const QString& old,
                                      const std::optional<QString>& now) {
            if (!now) return;
            before.insert(QLatin1String(column), old);
            after.insert(QLatin1String(column), now->trimmed());
        };
        note("bukuan", oldAmount,
             m.bukuan ? std::optional<QString>(Money::parse(m.bukuan->trimmed()).toString())
                      : std::nullopt);
        note("bukuandate", was.value(2).toString(), m.bukuandate);
        note("yeji", was.value(3).toString(), m.yeji);
        note("ren", was.value(4).toString(), m.ren);
        audit::changedFields(before, after);
        if (!before.isEmpty() || !after.isEmpty()) {
            audit::Entry entry{QStringLiteral("修改收款数据"), kehuid, audit::cardOf(db, kehuid)};
            // The entry's amount is the change: a payment mended from 100 to 150 records 50.
            if (m.bukuan)
                entry.amount = Money::parse(m.bukuan->trimmed()) - Money::parse(oldAmount);
            entry.before = before;
            entry.after = after;
            audit::record(db, entry);
        }
        // Only the column name is spliced into the statement; the value and the id are bound.
        auto set = [&db, &m](const char* column, const QString& value) {
            // The column is one of the four constants below.
            sql::exec(db,
                      QStringLiteral("update sk set %1 = :v where id = :id")
                          .arg(QString::fromLatin1(column)),
                      {{QStringLiteral(":v"), value}, {QStringLiteral(":id"), m.id}});
        };
        if (m.bukuan) set("bukuan", Money::parse(m.bukuan->trimmed()).toString());
        // A typed text longer than a ten-character day is stored as typed; a day alone is read and
        // written back as day text.
        if (m.bukuandate) {
            // Keep a stored time of day when only the day was mended.
            const QString text = m.bukuandate->trimmed();
            set("bukuandate", text.size() > 10 ? text : dates::toText(dates::fromText(text)));
        }
        if (m.yeji) set("yeji", m.yeji->trimmed());
        if (m.ren) set("ren", m.ren->trimmed());
    }
    tx.commit();
    return Status::success();
}

}  // namespace studio::staff
