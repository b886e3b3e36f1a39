#pragma once

#include "core/common/Money.h"
#include "core/common/Status.h"
#include "core/finance/FinanceReports.h"
#include "core/reports/XlsxExport.h"

#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <optional>

namespace studio::staff {

using finance::Period;

// One employee's line of the salary sheet (gongzi2) with the pay settings of the
// employee of that name.
struct SalaryRow {
    qint64 id = 0;
    QString name, department;
    Money ye1, t1, ye2, t2;
    Money base, seniority, post, overtime, rewards, penalties, pension, medical, absence;
    // "应发工资"
    Money due() const {
        return t1 + t2 + base + rewards + overtime - penalties - pension - medical - absence +
               seniority + post;
    }
};

// The period the stored sheet was computed for; none when there is no sheet.
std::optional<Period> salarySheetPeriod(const QSqlDatabase& db);

// "开始统计": replaces the sheet with the period's: first-stage takings of shot
// orders and all second-stage takings of the branch, each order's deposit and
// shooting payment for every employee who served it (once per employee and role),
// rewards and penalties; commissions, overtime and absence start at 0. One
// transaction: a failure leaves the previous sheet. Throws DbError.
void runSalary(const QSqlDatabase& db, const Period& period, const QString& branch);

// The sheet, by employee name.
QList<SalaryRow> salarySheet(const QSqlDatabase& db);

// What "提成计算" stores for one line: the two rates as decimal fractions (1 % =
// "0.01"), overtime pay and absence deduction.
struct CommissionInput {
    QString rate1, rate2, overtime, absence;
};
// Commissions are rate × performance, rounded once, half up, to the cent.
Money commission(const Money& performance, const Decimal& rate);
Status saveCommission(const QSqlDatabase& db, qint64 sheetId, const CommissionInput& in);

// Commission schemes: ticheng1 for first-stage, ticheng2 for second-stage
// performance.
enum class Stage { First, Second };
struct Scheme {
    qint64 id = 0;  // 0: a new scheme
    QString jine, ti;
    // "满1万以下 提 0.05": as the commission dialog offers it.
    QString label() const { return jine + QStringLiteral(" 提 ") + ti; }
};
QList<Scheme> schemes(const QSqlDatabase& db, Stage stage);
// Inserts or updates; the rate must be a decimal fraction. Sets the id of a new one.
Status saveScheme(const QSqlDatabase& db, Stage stage, Scheme& scheme);
Status deleteScheme(const QSqlDatabase& db, Stage stage, qint64 id);

// A reward (jiangli) or a penalty (chufa) as "员工奖罚" enters it.
enum class RewardKind { Reward, Penalty };
struct RewardDraft {
    QString name, reason, amount, signature, date, branch;
};
Status saveReward(const QSqlDatabase& db, RewardKind kind, const RewardDraft& draft);

// "倒出到Excel打印": the sheet in the export's column order.
reports::ExportTable salaryExport(const QList<SalaryRow>& rows);

}  // namespace studio::staff
