/*
 * Builds the salary sheet kept in gongzi2 and the data it is figured from. runSalary replaces the
 * sheet for a period and branch with one row per name from kSheet. salarySheet reads it back
 * joined with each employee's fixed pay, and saveCommission then writes one row's commissions,
 * overtime and absence from rates the user enters. Commission schemes (ticheng1/ticheng2) and
 * rewards and penalties (jiangli/chufa) are edited here too, and the rewards and penalties feed
 * the next run of kSheet. Sheet runs and commission changes are written to the audit trail in the
 * same transaction as the change.
 */
#include "core/staff/Salary.h"

#include "core/audit/AuditTrail.h"
#include "core/common/Dates.h"
#include "core/store/Sql.h"
#include "core/store/Transaction.h"

#include <QSqlQuery>

namespace studio::staff {
namespace {

// Spliced into statements with arg(), so only these two constants may be returned.
QString schemeTable(Stage stage) {
    return stage == Stage::First ? QStringLiteral("ticheng1") : QStringLiteral("ticheng2");
}

QString rewardTable(RewardKind kind) {
    return kind == RewardKind::Reward ? QStringLiteral("jiangli") : QStringLiteral("chufa");
}

// Sheet and employee amounts are stored as text, not cents.
Money moneyAt(const QSqlQuery& q, int column) {
    return Money::parse(q.value(column).toString());
}

bool blank(const QString& s) {
    return s.trimmed().isEmpty();
}

// One statement builds the sheet: each kind of contribution in cents per employee,
// added up per name. Service credits count each order once per employee and role
// however many staff rows name them. Payments of served orders are found by a join on
// the order's key, not "exists", which the server answers by hashing every order.
const char* const kSheet =
    "insert into gongzi2 (name, ye1, ye2, t1, t2, jiangli, chufa, jiaban, kaoqin, qdate1, "
    "qdate2) select name, money(sum(c1)), money(sum(c2)), '0.00', '0.00', money(sum(cj)), "
    "money(sum(cc)), '0.00', '0.00', :d1, :d2 from ("
    " select sk.ren as name, sum(cents(sk.bukuan)) as c1, 0 as c2, 0 as cj, 0 as cc from sk"
    " left join dingdan d on d.kehuid = key_number(sk.kehuid) and d.fuwurenyuanend = 1"
    " where sk.bukuandate >= :from and sk.bukuandate < :end and sk.gsid = :b and"
    " sk.yeji = '1' and (sk.yipai = 1 or d.kehuid is not null) group by sk.ren"
    " union all select ren, 0, sum(cents(bukuan)), 0, 0 from sk where bukuandate >= :from"
    " and bukuandate < :end and gsid = :b and yeji = '2' group by ren"
    " union all select coalesce((select r.name from renyuan r where r.bm = s.code order by"
    " r.id limit 1), s.code), cents(d.dingjin) + cents(d.pzsk), 0, 0, 0 from ("
    "  select kehuid, 1 as role, sheyingshi as code from fuwurenyuan where date2 >= :from and"
    " date2 < :end and coalesce(sheyingshi, '') <> ''"
    "  union select kehuid, 2, zaoxingshi from fuwurenyuan where date2 >= :from and"
    " date2 < :end and coalesce(zaoxingshi, '') <> ''"
    "  union select kehuid, 3, huazhuangshi from fuwurenyuan where date2 >= :from and"
    " date2 < :end and coalesce(huazhuangshi, '') <> ''"
    "  union select kehuid, 4, houqi from fuwurenyuan where date2 >= :from and"
    " date2 < :end and coalesce(houqi, '') <> ''"
    " ) s join dingdan d on d.kehuid = key_number(s.kehuid)"
    " union all select name, 0, 0, sum(cents(jine)), 0 from jiangli where jdate >= :from and"
    " jdate < :end group by name"
    " union all select name, 0, 0, 0, sum(cents(jine)) from chufa where jdate >= :from and"
    " jdate < :end group by name"
    ") as parts group by name order by name";

}  // namespace

// qdate2 holds period.to as runSalary writes it, so the Period read back has the bounds the sheet
// was run for; an empty sheet gives nullopt.
std::optional<Period> salarySheetPeriod(const QSqlDatabase& db) {
    QSqlQuery q = sql::exec(db, QStringLiteral("select qdate1, qdate2 from gongzi2 order by id "
                                               "limit 1"));
    if (!q.next()) return std::nullopt;
    return Period{dates::fromText(q.value(0).toString()), dates::fromText(q.value(1).toString())};
}

// The whole sheet is deleted, so a run for one branch replaces a sheet made for any other.
// Commissions, overtime and absence entered earlier are lost and restart at 0.00 from kSheet.
void runSalary(const QSqlDatabase& db, const Period& period, const QString& branch) {
    Transaction tx(db);
    // The scratch table of older versions is left empty.
    sql::exec(db, QStringLiteral("delete from gongzi1"));
    sql::exec(db, QStringLiteral("delete from gongzi2"));
    // ":from" and ":end" feed the half-open filters, while ":d1" and ":d2" store the first and
    // last day shown with the sheet.
    sql::exec(db, QString::fromLatin1(kSheet),
              {{QStringLiteral(":from"), period.fromText()},
               {QStringLiteral(":end"), period.endText()},
               {QStringLiteral(":b"), branch},
               {QStringLiteral(":d1"), period.fromText()},
               {QStringLiteral(":d2"), dates::toText(period.to)}});
    // The row count is read inside the same transaction, so it counts the rows just inserted.
    audit::record(
        db, {QStringLiteral("工资计算"),
             0,
             {},
             {},
             {},
             {{QStringLiteral("qdate1"), period.fromText()},
              {QStringLiteral("qdate2"), dates::toText(period.to)},
              {QStringLiteral("gsid"), branch},
              {QStringLiteral("rows"),
               sql::scalar(db, QStringLiteral("select count(*) from gongzi2")).toLongLong()}}});
    tx.commit();
}

// Each row takes fixed pay and insurance from the lowest-id employee of the same name, and the
// department from bumen, whose id is compared as text with bm1.
QList<SalaryRow> salarySheet(const QSqlDatabase& db) {
    QSqlQuery q = sql::exec(
        db,
        QStringLiteral("select g.id, g.name, b.name, g.ye1, g.t1, g.ye2, g.t2, r.jibengongzi, "
                       "r.gonglinggongzi, r.gangweigongzi, g.jiaban, g.jiangli, g.chufa, "
                       "r.yanglao, r.yiliao, g.kaoqin from gongzi2 g left join renyuan r on r.id = "
                       "(select min(id) from renyuan x where x.name = g.name) left join bumen b "
                       "on cast(b.id as text) = r.bm1 order by g.id"));
    QList<SalaryRow> rows;
    while (q.next()) {
        SalaryRow r;
        r.id = q.value(0).toLongLong();
        r.name = q.value(1).toString();
        r.department = q.value(2).toString();
        r.ye1 = moneyAt(q, 3);
        r.t1 = moneyAt(q, 4);
        r.ye2 = moneyAt(q, 5);
        r.t2 = moneyAt(q, 6);
        r.base = moneyAt(q, 7);
        r.seniority = moneyAt(q, 8);
        r.post = moneyAt(q, 9);
        r.overtime = moneyAt(q, 10);
        r.rewards = moneyAt(q, 11);
        r.penalties = moneyAt(q, 12);
        r.pension = moneyAt(q, 13);
        r.medical = moneyAt(q, 14);
        r.absence = moneyAt(q, 15);
        rows.append(r);
    }
    return rows;
}

// A rate is units × 10^-scale, so the denominator is 10^scale: 0.05 has units 5 and scale 2, and
// 1234.00 × 5 / 100 gives 61.70. The callers refuse scales above nine, which keeps 10^scale within
// qint64.
Money commission(const Money& performance, const Decimal& rate) {
    qint64 denominator = 1;
    for (int i = 0; i < rate.scale; ++i) denominator *= 10;
    return performance.timesQuantity(rate.units, denominator);
}

// Blank fields are refused before any parsing, so an empty entry gets the "enter 0" message rather
// than the number message.
Status saveCommission(const QSqlDatabase& db, qint64 sheetId, const CommissionInput& in) {
    if (blank(in.rate1) || blank(in.rate2) || blank(in.overtime) || blank(in.absence))
        return Status::failure(QStringLiteral("提成方案、加班费、考勤不能为空！如果没有可以输入0"));
    const std::optional<Decimal> rate1 = Decimal::tryParse(in.rate1.trimmed());
    const std::optional<Decimal> rate2 = Decimal::tryParse(in.rate2.trimmed());
    const std::optional<Money> overtime = Money::tryParse(in.overtime.trimmed());
    const std::optional<Money> absence = Money::tryParse(in.absence.trimmed());
    if (!rate1 || !rate2 || rate1->scale > 9 || rate2->scale > 9)
        return Status::failure(QStringLiteral("提成比例请用小数表示，如1%等于0.01！"));
    if (!overtime || !absence) return Status::failure(QStringLiteral("加班费和考勤只能是数字！"));
    Transaction tx(db);
    QSqlQuery q = sql::exec(
        db,
        QStringLiteral("select ye1, ye2, name, t1, t2, jiaban, kaoqin from gongzi2 where id = :id"),
        {{QStringLiteral(":id"), sheetId}});
    // The row is gone when runSalary rebuilt the sheet after the window read it.
    if (!q.next()) return Status::failure(QStringLiteral("工资表已经重新统计，请重新选择员工！"));
    const Money ye1 = moneyAt(q, 0), ye2 = moneyAt(q, 1);
    audit::Entry entry{QStringLiteral("工资提成"),
                       0,
                       {},
                       {},
                       {{QStringLiteral("name"), q.value(2).toString()},
                        {QStringLiteral("t1"), moneyAt(q, 3).toString()},
                        {QStringLiteral("t2"), moneyAt(q, 4).toString()},
                        {QStringLiteral("jiaban"), moneyAt(q, 5).toString()},
                        {QStringLiteral("kaoqin"), moneyAt(q, 6).toString()}}};
    // Ends the read on this connection before the update runs.
    q.finish();
    // Uses the same Money::toString form as before, so old and new values compare as text.
    entry.after = {{QStringLiteral("t1"), commission(ye1, *rate1).toString()},
                   {QStringLiteral("t2"), commission(ye2, *rate2).toString()},
                   {QStringLiteral("jiaban"), overtime->toString()},
                   {QStringLiteral("kaoqin"), absence->toString()}};
    sql::exec(db,
              QStringLiteral("update gongzi2 set t1 = :t1, t2 = :t2, jiaban = :jiaban, "
                             "kaoqin = :kaoqin where id = :id"),
              {{QStringLiteral(":t1"), commission(ye1, *rate1).toString()},
               {QStringLiteral(":t2"), commission(ye2, *rate2).toString()},
               {QStringLiteral(":jiaban"), overtime->toString()},
               {QStringLiteral(":kaoqin"), absence->toString()},
               {QStringLiteral(":id"), sheetId}});
    // The employee's name stays in the row so the trail says whose pay changed.
    const QJsonValue name = entry.before.value(QStringLiteral("name"));
    audit::changedFields(entry.before, entry.after);
    // Put back after changedFields, since after has no name to compare it with.
    entry.before.insert(QStringLiteral("name"), name);
    audit::record(db, entry);
    tx.commit();
    return Status::success();
}

QList<Scheme> schemes(const QSqlDatabase& db, Stage stage) {
    // The table name is one of two constants.
    QSqlQuery q = sql::exec(
        db, QStringLiteral("select id, jine, ti from %1 order by id").arg(schemeTable(stage)));
    QList<Scheme> rows;
    while (q.next())
        rows.append({q.value(0).toLongLong(), q.value(1).toString(), q.value(2).toString()});
    return rows;
}

// Trims the fields in place, so the caller sees what was stored and, for a new scheme, its id. The
// rate must parse, not be negative and have at most nine decimals; jine must not be empty but is
// not parsed. An id above zero updates, which changes nothing yet reports success when that id no
// longer exists.
Status saveScheme(const QSqlDatabase& db, Stage stage, Scheme& scheme) {
    scheme.jine = scheme.jine.trimmed();
    scheme.ti = scheme.ti.trimmed();
    const std::optional<Decimal> rate = Decimal::tryParse(scheme.ti);
    if (scheme.jine.isEmpty() || !rate || rate->scale > 9 || rate->units < 0)
        return Status::failure(
            QStringLiteral("提成比例就是我们的所说的百分比，如1%等于0.01,请用小数的表达方式。"));
    const sql::Binds binds{{QStringLiteral(":jine"), scheme.jine},
                           {QStringLiteral(":ti"), scheme.ti},
                           {QStringLiteral(":id"), scheme.id}};
    Transaction tx(db);
    if (scheme.id > 0) {
        sql::exec(db,
                  QStringLiteral("update %1 set jine = :jine, ti = :ti where id = :id")
                      .arg(schemeTable(stage)),
                  binds);
    } else {
        // Passes only ":jine" and ":ti", since the insert has no ":id".
        scheme.id = sql::insert(
            db,
            QStringLiteral("insert into %1 (jine, ti) values (:jine, :ti)").arg(schemeTable(stage)),
            {binds[0], binds[1]});
    }
    tx.commit();
    return Status::success();
}

// Runs without a transaction; a missing id is still a success.
Status deleteScheme(const QSqlDatabase& db, Stage stage, qint64 id) {
    sql::exec(db, QStringLiteral("delete from %1 where id = :id").arg(schemeTable(stage)),
              {{QStringLiteral(":id"), id}});
    return Status::success();
}

// Checks blanks, then amount, then date, and stores the date normalised and the amount as Money
// text. kSheet sums rewards and penalties by name and date without gsid, so the branch stored here
// does not limit which sheet counts them.
Status saveReward(const QSqlDatabase& db, RewardKind kind, const RewardDraft& draft) {
    if (blank(draft.name) || blank(draft.reason) || blank(draft.amount))
        return Status::failure(kind == RewardKind::Reward
                                   ? QStringLiteral("姓名、奖励原因、金额不能为空！")
                                   : QStringLiteral("姓名、处罚原因、金额不能为空！"));
    const std::optional<Money> amount = Money::tryParse(draft.amount.trimmed());
    if (!amount) return Status::failure(QStringLiteral("金额只能是数字！"));
    if (!dates::isValidText(draft.date))
        return Status::failure(QStringLiteral("日期格式不正确，请按“年-月-日”填写！"));
    Transaction tx(db);
    sql::insert(db,
                QStringLiteral("insert into %1 (name, yuanyin, jine, qianzi, jdate, gsid) values "
                               "(:name, :why, :jine, :sign, :date, :gsid)")
                    .arg(rewardTable(kind)),
                {{QStringLiteral(":name"), draft.name.trimmed()},
                 {QStringLiteral(":why"), draft.reason.trimmed()},
                 {QStringLiteral(":jine"), amount->toString()},
                 {QStringLiteral(":sign"), draft.signature.trimmed()},
                 {QStringLiteral(":date"), dates::toText(dates::fromText(draft.date))},
                 {QStringLiteral(":gsid"), draft.branch}});
    tx.commit();
    return Status::success();
}

// There are fifteen headings, one for each cell of a row, and seniority and post come after
// absence. The last column is SalaryRow::due().
reports::ExportTable salaryExport(const QList<SalaryRow>& rows) {
    reports::ExportTable t;
    t.title = QStringLiteral("员 工 工 资 表");
    t.headings = {
        QStringLiteral("员工姓名"), QStringLiteral("一次业绩"), QStringLiteral("一次提成"),
        QStringLiteral("二次业绩"), QStringLiteral("二次提成"), QStringLiteral("基本工资"),
        QStringLiteral("加班费"),   QStringLiteral("奖励"),     QStringLiteral("处罚"),
        QStringLiteral("养老保险"), QStringLiteral("医疗保险"), QStringLiteral("考勤（旷工）"),
        QStringLiteral("工龄工资"), QStringLiteral("岗位工资"), QStringLiteral("应发工资")};
    using C = reports::TableCell;
    for (const SalaryRow& r : rows)
        t.rows.push_back({C(r.name), C::money(r.ye1), C::money(r.t1), C::money(r.ye2),
                          C::money(r.t2), C::money(r.base), C::money(r.overtime),
                          C::money(r.rewards), C::money(r.penalties), C::money(r.pension),
                          C::money(r.medical), C::money(r.absence), C::money(r.seniority),
                          C::money(r.post), C::money(r.due())});
    return t;
}

}  // namespace studio::staff
