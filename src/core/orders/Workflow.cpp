/*
 * Tracks an order after booking. Production steps 1 to kProductionSteps are stored as paired
 * renN/dateN columns in one liucheng row, and each step can be submitted only once. The file also
 * reads the order's stage flags and saves the workflow remark. It can copy the order's customer
 * into member as a VIP. changePackage swaps the package and can take a payment at the same time.
 * The remark and package saves check the order version inside a transaction and return the new
 * version. The step save writes an audit entry without a version check, and the VIP promotion runs
 * with neither.
 */
#include "core/orders/Workflow.h"

#include "core/audit/AuditTrail.h"
#include "core/common/Dates.h"
#include "core/common/Money.h"
#include "core/orders/OrderFigures.h"
#include "core/orders/OrderVersion.h"
#include "core/store/Sql.h"
#include "core/store/Transaction.h"

#include <QSqlQuery>
#include <optional>

namespace studio::orders {

QString productionStepCaption(int step) {
    static const char16_t* const captions[] = {u"导入片", u"粗选", u"调色", u"核对",
                                               u"选片",   u"美工", u"装裱", u"验收"};
    // Step n shows captions[n - 1], so step 1 is the first caption. Any step outside the range
    // gets an empty string.
    return step >= 1 && step <= kProductionSteps ? QString::fromUtf16(captions[step - 1])
                                                 : QString();
}

std::array<ProductionStep, kProductionSteps> productionSteps(const QSqlDatabase& db,
                                                             qint64 kehuid) {
    std::array<ProductionStep, kProductionSteps> steps;
    QSqlQuery q =
        sql::exec(db, QStringLiteral("select * from liucheng where kehuid=:k order by id limit 1"),
                  {{QStringLiteral(":k"), QString::number(kehuid)}});
    // With no liucheng row every step keeps its default, meaning no person and no date.
    if (!q.next()) return steps;
    for (int i = 1; i <= kProductionSteps; ++i) {
        // Column names come from the step number. For example, step 3 reads ren3 and date3.
        steps[i - 1].person = q.value(QStringLiteral("ren%1").arg(i)).toString();
        steps[i - 1].date = q.value(QStringLiteral("date%1").arg(i)).toString();
    }
    return steps;
}

Status saveProductionStep(const QSqlDatabase& db, qint64 kehuid, int step, const QString& person,
                          const QString& date) {
    // The range check comes first because the step number is later formatted into the column names
    // of the SQL.
    if (step < 1 || step > kProductionSteps)
        return Status::failure(QStringLiteral("没有这个流程步骤！"));
    if (person.trimmed().isEmpty() || date.trimmed().isEmpty())
        return Status::failure(QStringLiteral("不能有空的！"));
    if (!dates::isValidText(date))
        return Status::failure(QStringLiteral("日期格式不正确，请按“年-月-日”填写！"));
    const QString key = QString::number(kehuid);
    Transaction tx(db);
    // The order gets an empty liucheng row on its first step, so the update below has a row to
    // change.
    if (sql::scalar(db, QStringLiteral("select count(*) from liucheng where kehuid=:k"),
                    {{QStringLiteral(":k"), key}})
            .toInt() == 0)
        sql::exec(db, QStringLiteral("insert into liucheng (kehuid) values (:k)"),
                  {{QStringLiteral(":k"), key}});
    const QString ren = QStringLiteral("ren%1").arg(step), day = QStringLiteral("date%1").arg(step);
    // A non-empty person means the step was already submitted, and it is never overwritten. This
    // refusal returns before the commit, so a row inserted just above is not kept.
    if (!sql::scalar(
             db,
             QStringLiteral(
                 "select coalesce(%1, '') from liucheng where kehuid=:k order by id limit 1")
                 .arg(ren),
             {{QStringLiteral(":k"), key}})
             .toString()
             .isEmpty())
        return Status::failure(QStringLiteral("该步骤已经提交，不能修改！"));
    // The date is stored in the normalised text form, not as typed.
    const QString stepDate = dates::toText(dates::fromText(date));
    sql::exec(db, QStringLiteral("update liucheng set %1=:p, %2=:d where kehuid=:k").arg(ren, day),
              {{QStringLiteral(":p"), person.trimmed()},
               {QStringLiteral(":d"), stepDate},
               {QStringLiteral(":k"), key}});
    // Only the after values are recorded, because a step can only be written while its person is
    // empty.
    audit::record(db, {QStringLiteral("后期流程"),
                       kehuid,
                       audit::cardOf(db, kehuid),
                       {},
                       {},
                       {{ren, person.trimmed()}, {day, stepDate}}});
    tx.commit();
    return Status::success();
}

FlowState flowState(const QSqlDatabase& db, qint64 kehuid) {
    FlowState f;
    QSqlQuery q = sql::exec(db,
                            QStringLiteral("select yyend, fuwurenyuanend, xpend, qjend, gsid, "
                                           "liuchengbeizhu from dingdan where kehuid=:k"),
                            {{QStringLiteral(":k"), kehuid}});
    // A missing order gives a default FlowState.
    if (!q.next()) return f;
    // Each stage flag counts as done when its column holds any non-zero value.
    f.booked = q.value(0).toInt() != 0;
    f.shot = q.value(1).toInt() != 0;
    f.selected = q.value(2).toInt() != 0;
    f.pickedUp = q.value(3).toInt() != 0;
    f.branch = q.value(4).toString();
    f.remark = q.value(5).toString();
    return f;
}

SaveOutcome saveRemark(const QSqlDatabase& db, qint64 kehuid, const QString& remark,
                       std::optional<qint64> version) {
    Transaction tx(db);
    // The version check runs inside the transaction, and a refusal returns before the commit.
    if (auto refusal = versionRefusal(db, kehuid, version)) return *refusal;
    const QStringList columns{QStringLiteral("liuchengbeizhu")};
    // Built before the update so it holds the remark's old value. record() then compares that with
    // the new one.
    audit::OrderChange change(db, QStringLiteral("流程备注"), kehuid, columns);
    sql::exec(db, QStringLiteral("update dingdan set liuchengbeizhu=:r where kehuid=:k"),
              {{QStringLiteral(":r"), remark}, {QStringLiteral(":k"), kehuid}});
    change.record();
    SaveOutcome outcome;
    outcome.version = orderVersion(db, kehuid).value_or(0);
    tx.commit();
    return outcome;
}

Status promoteToVip(const QSqlDatabase& db, qint64 kehuid) {
    const QString card =
        sql::scalar(db, QStringLiteral("select member from dingdan where kehuid=:k"),
                    {{QStringLiteral(":k"), kehuid}})
            .toString();
    // An order with an empty card is refused with the same message as a missing order.
    if (card.isEmpty()) return Status::failure(QStringLiteral("找不到这个定单！"));
    if (sql::scalar(db, QStringLiteral("select count(*) from member where member=:m"),
                    {{QStringLiteral(":m"), card}})
            .toInt() > 0)
        return Status::failure(QStringLiteral("已经为贵宾了,不用在提升了!"));
    // The order's customer fields are copied into member, with the order number cast to text.
    sql::exec(db,
              QStringLiteral("insert into member (kehuid, name, namev, member, tel, addr, npostb, "
                             "nwork, jiehundate, vaddr, vwork, keyuandi, vbir) "
                             "select cast(kehuid as text), name, namev, member, tel, addr, npostb, "
                             "nwork, jiehundate, vaddr, vwork, keyuandi, vbir "
                             "from dingdan where kehuid=:k"),
              {{QStringLiteral(":k"), kehuid}});
    return Status::success();
}

StageGoodsResult changePackage(const QSqlDatabase& db, qint64 kehuid, const PackageChange& c,
                               const QString& branch, const QDate& today) {
    StageGoodsResult result;
    // Sets a failure status and returns a copy of the result, so every early exit shares one path.
    auto refuse = [&result](const QString& message) {
        result.status = Status::failure(message);
        return result;
    };
    if (c.taoxiid.trimmed().isEmpty()) return refuse(QStringLiteral("请先选择套系！"));
    // Only the price is checked here. Package id, name and gift count are stored as given.
    if (!Money::tryParse(c.jiage)) return refuse(QStringLiteral("套系价格必须是数字！"));
    std::optional<Money> amount;
    // The payment amount and the employee are required only when paying now. amount stays empty
    // otherwise, and that decides below whether any payment rows are written.
    if (c.payNow) {
        amount = Money::tryParse(c.amount);
        if (!amount) return refuse(QStringLiteral("补款金额不能为空!"));
        if (c.employee.trimmed().isEmpty()) return refuse(QStringLiteral("推单人员不能为空!"));
    }
    if (c.lines) {
        // Other unsaved changes of the lists are saved with the package lines and so
        // face the full check; the package lines alone only need their quantities.
        const SaveCheck check = c.lines->changed() ? SaveCheck::Stage : SaveCheck::PackageChange;
        if (auto issue = checkBeforeSave(*c.lines, check)) {
            result.goodsIssue = issue;
            return refuse(issue->text);
        }
    }
    Transaction tx(db);
    if (auto refusal = versionRefusal(db, kehuid, c.version)) {
        static_cast<SaveOutcome&>(result) = *refusal;
        return result;
    }
    QSqlQuery o = sql::exec(
        db, QStringLiteral("select member, name, namev, qujiandate from dingdan where kehuid=:k"),
        {{QStringLiteral(":k"), kehuid}});
    // A missing order is refused inside the transaction, before anything is written.
    if (!o.next()) return refuse(QStringLiteral("找不到这个定单！"));
    const QString member = o.value(0).toString(), name = o.value(1).toString(),
                  namev = o.value(2).toString();
    const QVariant pickupDate = o.value(3);
    const QString key = QString::number(kehuid);
    static const QStringList kPackageColumns{
        QStringLiteral("taoxiid"), QStringLiteral("taoxiname"), QStringLiteral("jiage"),
        QStringLiteral("zengsongzhangshu"), QStringLiteral("qiankuan")};
    // The entry carries the payment amount, or a zero Money when nothing is paid. The before state
    // covers the package columns and the arrears.
    audit::Entry entry{QStringLiteral("更换套系"), kehuid, member, amount.value_or(Money()),
                       audit::orderFields(db, kehuid, kPackageColumns)};
    if (c.lines) {
        // The line changes are noted before they are saved. The after object is rebuilt below, and
        // they are put back into it.
        entry.after.insert(QStringLiteral("goods"), c.lines->changed());
        result.keys = saveLineChanges(db, *c.lines, kehuid, member);
    }
    sql::exec(db,
              QStringLiteral("update dingdan set taoxiid=:id, taoxiname=:name, jiage=:price, "
                             "zengsongzhangshu=:zs where kehuid=:k"),
              {{QStringLiteral(":id"), c.taoxiid},
               {QStringLiteral(":name"), c.taoxiname},
               {QStringLiteral(":price"), Money::parse(c.jiage).toString()},
               {QStringLiteral(":zs"), c.zengsongzhangshu},
               {QStringLiteral(":k"), kehuid}});
    // One payment writes two rows with the same item and day: a bukuan row, with the amount as a
    // double and the order's pickup date, and an sk row, with the amount as Money text, the
    // employee, yeji '2' and the branch.
    if (amount) {
        const QString day = dates::toText(today);
        sql::exec(db,
                  QStringLiteral("insert into bukuan (bukuan, kehuid, xiangmu, bukuandate, "
                                 "kehuname, kehuname1, qujiandate) "
                                 "values (:b, :k, '更换套系补款', :d, :n, :nv, :q)"),
                  {{QStringLiteral(":b"), amount->toDouble()},
                   {QStringLiteral(":k"), key},
                   {QStringLiteral(":d"), day},
                   {QStringLiteral(":n"), name},
                   {QStringLiteral(":nv"), namev},
                   {QStringLiteral(":q"), pickupDate}});
        sql::exec(
            db,
            QStringLiteral("insert into sk (kehuid, xiangmu, bukuandate, kehuname, kehuname1, "
                           "bukuan, ren, member, yeji, gsid) "
                           "values (:k, '更换套系补款', :d, :n, :nv, :b, :ren, :m, '2', :gsid)"),
            {{QStringLiteral(":k"), key},
             {QStringLiteral(":d"), day},
             {QStringLiteral(":n"), name},
             {QStringLiteral(":nv"), namev},
             {QStringLiteral(":b"), amount->toString()},
             {QStringLiteral(":ren"), c.employee},
             {QStringLiteral(":m"), member},
             {QStringLiteral(":gsid"), branch}});
    }
    // The arrears are recomputed after the package, goods and payment writes, so the new price and
    // the payment both count.
    result.arrears = storeArrears(db, kehuid);
    const QJsonValue goods = entry.after.value(QStringLiteral("goods"));
    entry.after = audit::orderFields(db, kehuid, kPackageColumns);
    audit::changedFields(entry.before, entry.after);
    // An undefined value means no lines were given, and then no goods key is recorded.
    if (!goods.isUndefined()) entry.after.insert(QStringLiteral("goods"), goods);
    audit::record(db, entry);
    result.version = orderVersion(db, kehuid).value_or(0);
    tx.commit();
    return result;
}

}  // namespace studio::orders
