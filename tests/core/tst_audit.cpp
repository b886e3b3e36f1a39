/*
 * Tests the audit trail. Each action on a freshly booked order adds exactly one row that records
 * the operator, the action name, the money moved and JSON before and after values of the changed
 * fields. A refused action adds nothing. An edit made to the trail outside the program breaks the
 * hash chain at the row that verifyChain reports. Clearing data keeps the trail unless asked to
 * clear it, and the tests also check the filter and totals queries. Each helper in the anonymous
 * namespace wraps one action as an Action taking the database and the order's kehuid and returning
 * whether it succeeded, so one data-driven test can run them all.
 */
#include "core/access/CurrentOperator.h"
#include "core/audit/AuditTrail.h"
#include "core/finance/Expenses.h"
#include "core/maintenance/DataClearing.h"
#include "core/orders/Cancellation.h"
#include "core/orders/CustomerDetail.h"
#include "core/orders/OrderCorrection.h"
#include "core/orders/OrderEditing.h"
#include "core/orders/OrderVersion.h"
#include "core/orders/Payments.h"
#include "core/sideservices/ServiceBookings.h"
#include "core/staff/PaymentCheck.h"
#include "core/store/Sql.h"
#include "support/BookedOrder.h"
#include "support/RawSqlite.h"
#include "support/TempStudio.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QtTest>
#include <functional>

using namespace studio;
using namespace studio::orders;

namespace {

// Branch passed to every action that takes one.
const QString kBranch = QStringLiteral("1");

// A booked order on card C1: package 3000, deposit 1000, so 2000 owed.
qint64 bookC1(const QSqlDatabase& db, const QString& card = QStringLiteral("C1")) {
    BookingForm f;
    f.member = card;
    f.name = QStringLiteral("王强");
    f.namev = QStringLiteral("李梅");
    f.jiage = QStringLiteral("3000");
    f.dingjin = QStringLiteral("1000");
    // The booking itself writes the first trail row, with the 1000 deposit as its amount.
    return test::bookedOrder(db, f);
}

int trailRows(const QSqlDatabase& db) {
    // Counts every row, with no filter applied.
    return sql::scalar(db, QStringLiteral("select count(*) from audit_trail")).toInt();
}

audit::Row lastRow(const QSqlDatabase& db) {
    // Relies on rows coming back in id order; an empty trail yields a default Row.
    const QList<audit::Row> all = audit::rows(db, {});
    return all.isEmpty() ? audit::Row{} : all.last();
}

QJsonObject json(const QString& text) {
    // Empty or invalid text gives an empty object, so a field missing from one half of a row reads
    // as "", which matches the "" in the expected data.
    return QJsonDocument::fromJson(text.toUtf8()).object();
}

using Action = std::function<bool(const QSqlDatabase&, qint64)>;

// Paying 500 against the 2000 owed lowers qiankuan from 2000 to 1500.
bool shootingPayment(const QSqlDatabase& db, qint64 k) {
    return takeShootingPayment(
               db, k, {QStringLiteral("张丽"), QStringLiteral("2026-12-13"), QStringLiteral("500")},
               kBranch)
        .ok;
}

bool pickupPayment(const QSqlDatabase& db, qint64 k) {
    // A pickup payment of 300, expected to raise qjsk from 0 to 300.
    return takePickupPayment(db, k,
                             {QStringLiteral("300"), QStringLiteral("2026-12-20"),
                              QStringLiteral("2026-12-20"), QStringLiteral("张丽")},
                             kBranch)
        .ok;
}

bool goodsRefund(const QSqlDatabase& db, qint64 k) {
    // With the final flag set, the 120 is booked as a refund: the trail amount is -120 and
    // qiankuan rises from 2000 to 2120.
    GoodsSupplementInput in{QStringLiteral("120"), QStringLiteral("2026-12-14"),
                            QStringLiteral("张丽"), true};
    return takeGoodsSupplement(db, k, in, kBranch).ok;
}

bool pickupSupplement(const QSqlDatabase& db, qint64 k) {
    // A supplement of 200, expected to lower qiankuan from 2000 to 1800.
    return takePickupSupplement(db, k,
                                {QStringLiteral("200"), QStringLiteral("2026-12-14"),
                                 QStringLiteral("张丽"), QStringLiteral("2")},
                                kBranch)
        .ok;
}

bool depositCorrection(const QSqlDatabase& db, qint64 k) {
    // Correcting the deposit from 1000 to 800 logs only the difference, -200.
    return correctStageAmount(db, k, StageAmount::Deposit, QStringLiteral("800")).ok;
}

bool cancellation(const QSqlDatabase& db, qint64 k) {
    // Refunds 600; dingjin then appears only in the before half of the row.
    return bool(cancelOrder(
        db, k, {QStringLiteral("2026-12-15"), QStringLiteral("600"), QStringLiteral("退定金")},
        kBranch));
}

bool withdrawal(const QSqlDatabase& db, qint64 k) {
    // No version is given, so no staleness check applies; the trail logs the whole 1000 deposit as
    // -1000.
    return bool(withdrawBooking(db, k, std::nullopt));
}

bool deletion(const QSqlDatabase& db, qint64 k) {
    // With k + 1 as the last argument the deletion goes through; the same call with k is one of
    // the refused cases below.
    return deleteOrder(db, k, std::nullopt, k + 1).ok();
}

bool cardChange(const QSqlDatabase& db, qint64) {
    // Ignores k; the row's card is the new number C9.
    return bool(changeCardNumber(db, QStringLiteral("C1"), QStringLiteral("C9")));
}

bool statusEdit(const QSqlDatabase& db, qint64 k) {
    // Reads the order's flow status, flips xpend and saves it; no money moves, so the amount is
    // 0.00.
    FlowStatusDraft d{*flowStatus(db, k)};
    d.status.xpend = true;
    return saveFlowStatus(db, d).ok();
}

bool cashExpense(const QSqlDatabase& db, qint64) {
    // An expense belongs to no order, so the expected row has kehuid 0 and an empty card.
    finance::CashExpenseDraft d;
    d.reason = QStringLiteral("买胶卷");
    d.amount = QStringLiteral("45.5");
    d.date = QStringLiteral("2026-12-13");
    d.drawnBy = QStringLiteral("张丽");
    d.branch = kBranch;
    return bool(finance::addCashExpense(db, d));
}

// A make-up booking of the fixture's own (100 paid of 800), then its supplement.
bool makeupSupplement(const QSqlDatabase& db, qint64) {
    const qint64 id =
        sql::insert(db, QStringLiteral("insert into xinniangzhuang (name, jiage, "
                                       "bukuan) values ('王强', '800.00', '100.00')"));
    // Raises bukuan from 100 to 400; the card column holds "xnhz1" rather than a C card, so kehuid
    // is expected to be 0.
    return bool(sideservices::takeSupplement(db, sideservices::Service::BridalMakeup, id,
                                             QStringLiteral("300"), kBranch, QDate(2026, 12, 13))
                    .status);
}

// The payment data check mends the booking's deposit from 1000 to 900.
bool paymentMend(const QSqlDatabase& db, qint64 k) {
    staff::PaymentMend m;
    // The lowest sk id for the order is the booking's own deposit payment; lowering it by 100 logs
    // -100.
    m.id = sql::scalar(db, QStringLiteral("select min(id) from sk where kehuid = :k"),
                       {{QStringLiteral(":k"), k}})
               .toLongLong();
    m.bukuan = QStringLiteral("900");
    return staff::mendPayments(db, {m}).ok();
}

}  // namespace

class TestAudit : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void eachActionWritesOneRow_data();
    void eachActionWritesOneRow();
    void refusedActionWritesNothing_data();
    void refusedActionWritesNothing();
    void editOutsideTheProgramIsFoundAtThatRow_data();
    void editOutsideTheProgramIsFoundAtThatRow();
    void clearingKeepsTheTrailUnlessAsked();
    void filtersAndTotals_data();
    void filtersAndTotals();
};

void TestAudit::init() {
    // QtTest calls init before every test function, once per data row, and every expected row
    // names operator 07.
    CurrentOperator = {QStringLiteral("07"), QStringLiteral("0"), QStringLiteral("赵敏")};
}

// Each row: the action on a freshly booked order (card C1, 1000 paid of 3000), the
// trail's name for it, the money it moved, and one changed field with its before
// and after as the trail must show them ("" = not in that half).
void TestAudit::eachActionWritesOneRow_data() {
    QTest::addColumn<Action>("action");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("amount");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("was");
    QTest::addColumn<QString>("now");
    QTest::addColumn<QString>("card");

    // name, amount, field, before, after, card
    const struct {
        const char* tag;
        Action action;
        const char* expected[6];
    } rows[] = {
        {"shooting payment",
         shootingPayment,
         {"套系补款", "500.00", "qiankuan", "2000.00", "1500.00", "C1"}},
        {"pickup payment", pickupPayment, {"取件收款", "300.00", "qjsk", "0.00", "300.00", "C1"}},
        {"goods refund",
         goodsRefund,
         {"商品退款", "-120.00", "qiankuan", "2000.00", "2120.00", "C1"}},
        {"pickup supplement",
         pickupSupplement,
         {"取件补款", "200.00", "qiankuan", "2000.00", "1800.00", "C1"}},
        {"money correction moves the difference",
         depositCorrection,
         {"修改收款", "-200.00", "dingjin", "1000.00", "800.00", "C1"}},
        {"cancellation refunds", cancellation, {"退单", "-600.00", "dingjin", "1000.00", "", "C1"}},
        {"withdrawn booking takes its deposit out",
         withdrawal,
         {"删除约单", "-1000.00", "qiankuan", "2000.00", "", "C1"}},
        {"order deleted", deletion, {"删除定单", "-1000.00", "jiage", "3000.00", "", "C1"}},
        {"card changed", cardChange, {"修改卡号", "0.00", "member", "C1", "C9", "C9"}},
        {"status edit", statusEdit, {"修改状态", "0.00", "xpend", "0", "1", "C1"}},
        {"cash expense", cashExpense, {"现金支出", "-45.50", "yuanyin", "", "买胶卷", ""}},
        {"make-up supplement, keyed by its journal key",
         makeupSupplement,
         {"新娘化妆补款", "300.00", "bukuan", "100.00", "400.00", "xnhz1"}},
        {"payment data mended",
         paymentMend,
         {"修改收款数据", "-100.00", "bukuan", "1000.00", "900.00", "C1"}},
    };
    // Each row's expected strings go in the same order as the columns: name, amount, field, was,
    // now, card.
    for (const auto& r : rows) {
        QTestData& row = QTest::newRow(r.tag) << r.action;
        for (const char* e : r.expected) row << QString::fromUtf8(e);
    }
}

void TestAudit::eachActionWritesOneRow() {
    QFETCH(Action, action);
    QFETCH(QString, name);
    QFETCH(QString, amount);
    QFETCH(QString, field);
    QFETCH(QString, was);
    QFETCH(QString, now);
    QFETCH(QString, card);
    test::TempStudio s;
    QVERIFY(s.ok());
    const QSqlDatabase db = s.main();
    const qint64 k = bookC1(db);
    QCOMPARE(trailRows(db), 1);  // the booking
    const audit::Row booking = lastRow(db);
    QCOMPARE(booking.action, QStringLiteral("预约开单"));
    QCOMPARE(booking.amount, QStringLiteral("1000.00"));

    // The action must succeed and add exactly one row after the booking's.
    QVERIFY(action(db, k));
    QCOMPARE(trailRows(db), 2);
    const audit::Row r = lastRow(db);
    QCOMPARE(r.action, name);
    QCOMPARE(r.amount, amount);
    QCOMPARE(r.card, card);
    // Orders are keyed by number; sales, expenses and side services have none.
    QCOMPARE(r.kehuid, card.startsWith(u'C') ? k : 0);
    QCOMPARE(r.czybh, QStringLiteral("07"));
    QCOMPARE(r.operatorName, QStringLiteral("赵敏"));
    // Values pass through QVariant to text, so numbers and strings are compared in the same form
    // as the expected data.
    QCOMPARE(json(r.before).value(field).toVariant().toString(), was);
    QCOMPARE(json(r.after).value(field).toVariant().toString(), now);
    // The row's time must parse in this exact format.
    QVERIFY(QDateTime::fromString(r.time, QStringLiteral("yyyy-MM-dd HH:mm:ss")).isValid());
    // The chain must still verify after the new row.
    QVERIFY(audit::verifyChain(db).intact);
}

void TestAudit::refusedActionWritesNothing_data() {
    QTest::addColumn<Action>("action");
    QTest::newRow("payment on an order changed since it was read")
        << Action([](const QSqlDatabase& db, qint64 k) {
               ShootingPaymentInput in{QStringLiteral("张丽"), QStringLiteral("2026-12-13"),
                                       QStringLiteral("500")};
               // One version behind the current one, so the payment is reported as stale.
               in.version = orderVersion(db, k).value_or(0) - 1;
               const PaymentResult r = takeShootingPayment(db, k, in, kBranch);
               return r.stale;
           });
    // With no amount given, the payment fails.
    QTest::newRow("payment without an amount") << Action([](const QSqlDatabase& db, qint64 k) {
        return !takeShootingPayment(
                    db, k, {QStringLiteral("张丽"), QStringLiteral("2026-12-13"), QString()},
                    kBranch)
                    .ok;
    });
    QTest::newRow("cancellation of a changed order")
        << Action([](const QSqlDatabase& db, qint64 k) {
               CancellationInput in{QStringLiteral("2026-12-15"), QStringLiteral("600"),
                                    QStringLiteral("退定金")};
               // One version ahead of the current one is also refused.
               in.version = orderVersion(db, k).value_or(0) + 1;
               return !cancelOrder(db, k, in, kBranch);
           });
    QTest::newRow("deleting the newest order") << Action(
        [](const QSqlDatabase& db, qint64 k) { return !deleteOrder(db, k, std::nullopt, k).ok(); });
    QTest::newRow("card change from a card no order has")
        << Action([](const QSqlDatabase& db, qint64) {
               // No order uses card C7, so nothing is changed.
               return !changeCardNumber(db, QStringLiteral("C7"), QStringLiteral("C9"));
           });
}

void TestAudit::refusedActionWritesNothing() {
    QFETCH(Action, action);
    test::TempStudio s;
    QVERIFY(s.ok());
    const QSqlDatabase db = s.main();
    const qint64 k = bookC1(db);
    // Read without a where clause: the single booked order is the only row in dingdan.
    const QString arrears =
        sql::scalar(db, QStringLiteral("select qiankuan from dingdan")).toString();
    const int before = trailRows(db);
    QVERIFY(action(db, k));
    // A refusal must add no row and leave the order's arrears unchanged.
    QCOMPARE(trailRows(db), before);
    QCOMPARE(sql::scalar(db, QStringLiteral("select qiankuan from dingdan where kehuid=:k"),
                         {{QStringLiteral(":k"), k}})
                 .toString(),
             arrears);
}

// A tool that knows nothing of the chain edits the file; the check names the row.
void TestAudit::editOutsideTheProgramIsFoundAtThatRow_data() {
    QTest::addColumn<QString>("statement");
    QTest::addColumn<qint64>("broken");
    // A changed amount is reported at the row that was changed.
    QTest::newRow("amount lowered") << "update audit_trail set amount='50.00' where id=3" << 3LL;
    QTest::newRow("operator changed") << "update audit_trail set czyname='张丽' where id=2" << 2LL;
    // Deleting row 2 is reported at row 3, the next row left, whose link to the row before it no
    // longer holds.
    QTest::newRow("row deleted") << "delete from audit_trail where id=2" << 3LL;
    // With rows 1 and 2 gone, row 3 is still not accepted as the start of a chain.
    QTest::newRow("first rows deleted") << "delete from audit_trail where id<=2" << 3LL;
    // The copy of row 4, with the amount changed and its hash carried over, becomes row 5 and
    // fails there.
    QTest::newRow("row forged with a made-up hash")
        << "insert into audit_trail (shijian, czybh, czyname, action, kehuid, member, amount, "
           "before, after, hash) select shijian, czybh, czyname, action, kehuid, member, "
           "'-500.00', before, after, hash from audit_trail where id=4"
        << 5LL;
}

void TestAudit::editOutsideTheProgramIsFoundAtThatRow() {
    QFETCH(QString, statement);
    QFETCH(qint64, broken);
    test::TempStudio s;
    QVERIFY(s.ok());
    const QSqlDatabase db = s.main();
    const qint64 k = bookC1(db);
    // The booking plus three payments make four rows, ids 1 to 4.
    for (const char* amount : {"500", "300", "200"})
        QVERIFY(takeShootingPayment(db, k,
                                    {QStringLiteral("张丽"), QStringLiteral("2026-12-13"),
                                     QString::fromLatin1(amount)},
                                    kBranch)
                    .ok);
    const audit::ChainCheck intact = audit::verifyChain(db);
    QVERIFY(intact.intact);
    QCOMPARE(intact.rowsChecked, 4);

    {
        // The tool goes out of scope at the end of this block, before verifyChain reads the
        // database again.
        test::RawSqlite tool(s.folder().mainDatabase());
        QVERIFY2(tool.isOpen(), qPrintable(tool.error()));
        const QString error = tool.exec(statement);
        QVERIFY2(error.isEmpty(), qPrintable(error));
    }
    const audit::ChainCheck check = audit::verifyChain(db);
    QVERIFY(!check.intact);
    QCOMPARE(check.brokenId, broken);
    // The message must name the broken id.
    QVERIFY(check.message().contains(QString::number(broken)));
}

void TestAudit::clearingKeepsTheTrailUnlessAsked() {
    test::TempStudio s;
    QVERIFY(s.ok());
    bookC1(s.main());
    maintenance::ClearAllOptions keep;
    // No backup is made, so only the clearing itself is tested.
    keep.backupFirst = false;
    // Clearing data adds a row recording the clearing; its after value lists the tables cleared,
    // dingdan among them, and the chain stays intact.
    QVERIFY(maintenance::clearAll(s.folder(), keep).status.ok());
    QList<audit::Row> rows = audit::rows(s.main(), {});
    QCOMPARE(rows.size(), 2);
    QCOMPARE(rows.at(0).action, QStringLiteral("预约开单"));
    QCOMPARE(rows.at(1).action, QStringLiteral("清除数据"));
    QVERIFY(json(rows.at(1).after).value(QStringLiteral("tables")).toString().contains(u"dingdan"));
    QVERIFY(audit::verifyChain(s.main()).intact);

    maintenance::ClearAllOptions all = keep;
    // Clearing the trail as well leaves one row, written by the current operator 07, from which
    // the chain verifies again.
    all.withAuditTrail = true;
    QVERIFY(maintenance::clearAll(s.folder(), all).status.ok());
    rows = audit::rows(s.main(), {});
    QCOMPARE(rows.size(), 1);
    QCOMPARE(rows.at(0).action, QStringLiteral("清除操作日志"));
    QCOMPARE(rows.at(0).czybh, QStringLiteral("07"));
    QVERIFY(audit::verifyChain(s.main()).intact);
}

// A small trail over three days, two operators and three actions.
void TestAudit::filtersAndTotals_data() {
    QTest::addColumn<audit::Filter>("filter");
    QTest::addColumn<QList<qint64>>("ids");
    QTest::addColumn<QStringList>("totals");  // "czybh action count amount"

    // Totals are grouped by operator and action in sorted order; operator 01's two 套系补款 rows add
    // up to 500 + 300 = 800.
    QTest::newRow("everything") << audit::Filter{} << QList<qint64>{1, 2, 3, 4, 5, 6}
                                << QStringList{"01 套系补款 2 800.00", "01 退单 1 -100.00",
                                               "02 套系补款 1 50.00", "02 预约开单 2 1500.00"};
    // An end date includes that day up to 23:59:59 (id 4), but not 00:00:00 on the next day (id
    // 5).
    QTest::newRow("one day, its last second included")
        << audit::Filter{"2026-03-02", "2026-03-02"} << QList<qint64>{3, 4}
        << QStringList{"01 套系补款 1 300.00", "02 预约开单 1 500.00"};
    QTest::newRow("from a day on") << audit::Filter{"2026-03-02", {}} << QList<qint64>{3, 4, 5, 6}
                                   << QStringList{"01 套系补款 1 300.00", "01 退单 1 -100.00",
                                                  "02 套系补款 1 50.00", "02 预约开单 1 500.00"};
    QTest::newRow("operator") << audit::Filter{{}, {}, "01"} << QList<qint64>{2, 3, 6}
                              << QStringList{"01 套系补款 2 800.00", "01 退单 1 -100.00"};
    QTest::newRow("action") << audit::Filter{{}, {}, {}, "套系补款"} << QList<qint64>{2, 3, 5}
                            << QStringList{"01 套系补款 2 800.00", "02 套系补款 1 50.00"};
    // Spaces around the card are trimmed, so rows 1, 2, 3 and 6 match; 02's total is the single
    // 1000 booking.
    QTest::newRow("card, typed with spaces")
        << audit::Filter{{}, {}, {}, {}, " C1 "} << QList<qint64>{1, 2, 3, 6}
        << QStringList{"01 套系补款 2 800.00", "01 退单 1 -100.00", "02 预约开单 1 1000.00"};
    // The sixth field filters by kehuid, here order 2 combined with operator 02.
    QTest::newRow("order and operator")
        << audit::Filter{{}, {}, "02", {}, {}, 2} << QList<qint64>{4, 5}
        << QStringList{"02 套系补款 1 50.00", "02 预约开单 1 500.00"};
    // The card must match whole; "C" alone matches no row.
    QTest::newRow("card matched whole, not in part")
        << audit::Filter{{}, {}, {}, {}, "C"} << QList<qint64>{} << QStringList{};
}

void TestAudit::filtersAndTotals() {
    QFETCH(audit::Filter, filter);
    QFETCH(QList<qint64>, ids);
    QFETCH(QStringList, totals);
    test::TempStudio s;
    QVERIFY(s.ok());
    // Fixture rows with times of their own; the chain is not what this is about.
    for (const char* row : {
             "'2026-03-01 09:00:00','02','钱芳','预约开单',1,'C1','1000.00'",
             "'2026-03-01 18:30:00','01','孙丽','套系补款',1,'C1','500.00'",
             "'2026-03-02 10:00:00','01','孙丽','套系补款',1,'C1','300.00'",
             "'2026-03-02 23:59:59','02','钱芳','预约开单',2,'C2','500.00'",
             "'2026-03-03 00:00:00','02','钱芳','套系补款',2,'C2','50.00'",
             "'2026-03-04 12:00:00','01','孙丽','退单',1,'C1','-100.00'",
         })
        s.exec(QStringLiteral("insert into audit_trail (shijian, czybh, czyname, action, kehuid, "
                              "member, amount) values (%1)")
                   .arg(QString::fromUtf8(row)));
    QList<qint64> got;
    // Ids are collected in the order rows returns them, so the order is checked too.
    for (const audit::Row& r : audit::rows(s.main(), filter)) got << r.id;
    QCOMPARE(got, ids);
    QStringList sums;
    for (const audit::Total& t : audit::totals(s.main(), filter))
        sums << QStringLiteral("%1 %2 %3 %4")
                    .arg(t.czybh, t.action)
                    .arg(t.count)
                    .arg(t.amount.toString());
    QCOMPARE(sums, totals);
}

// Runs the tests without a GUI application object.
QTEST_GUILESS_MAIN(TestAudit)
#include "tst_audit.moc"
