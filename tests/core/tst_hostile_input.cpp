/*
 * Feeds each refusal rule of the orders, catalogue and access layers every text in a list of
 * hostile texts, and checks two things: the call refuses, and a SHA-256 digest of the tables' rows
 * is unchanged afterwards. One Fixture per test object holds a temporary studio seeded with the
 * demo catalogue and one booked order. Every case acts on that same order, so a value wrongly
 * accepted in one data row would also change what later rows see. Other slots check three more
 * things: searches match texts literally and write nothing, an over-long text rolls a whole save
 * back, and quote, comment, wildcard and invisible-character texts are stored exactly as typed.
 */
#include "core/access/Operators.h"
#include "core/catalogue/Categories.h"
#include "core/catalogue/DemoStudio.h"
#include "core/catalogue/Goods.h"
#include "core/common/Dates.h"
#include "core/orders/Booking.h"
#include "core/orders/Cancellation.h"
#include "core/orders/CustomerDetail.h"
#include "core/orders/OrderLookup.h"
#include "core/orders/Payments.h"
#include "core/orders/ServiceStaff.h"
#include "core/orders/Workflow.h"
#include "core/store/DbError.h"
#include "core/store/Sql.h"
#include "support/BookedOrder.h"
#include "support/TempStudio.h"

#include <QCryptographicHash>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QtTest>
#include <functional>

using namespace studio;

namespace {

// Texts a careless or hostile operator might type into any field.
const QStringList& hostileTexts() {
    // The list holds quote and LIKE wildcard characters, an SQL comment and an injection fragment,
    // a backslash, a 5000-character text, numbers too large for a double or not numbers at all, a
    // calendar date that does not exist, and a blank text.
    static const QStringList texts{
        QStringLiteral("'"),     QStringLiteral("\""),
        QStringLiteral("%"),     QStringLiteral("_"),
        QStringLiteral(";--"),   QStringLiteral("x'); drop table dingdan;--"),
        QStringLiteral("\\"),    QString(5000, QChar(u'长')),
        QStringLiteral("1e999"), QStringLiteral("abc"),
        QStringLiteral("-"),     QStringLiteral("."),
        QStringLiteral("NaN"),   QStringLiteral("2026-02-30"),
        QStringLiteral("   ")};
    // A function-local static, so every data row and every slot walks the same fifteen texts in
    // the same order.
    return texts;
}

// A digest of every row of every table, to prove a refused call changed nothing.
QByteArray digest(const QSqlDatabase& db) {
    QCryptographicHash hash(QCryptographicHash::Sha256);
    // Sorting the names makes the hash independent of the order in which db.tables() lists them.
    QStringList tables = db.tables();
    tables.sort();
    // A full-text index's own tables hold what its table holds, hashed already.
    const QStringList derived =
        sql::column(db, QStringLiteral("select name from pragma_table_list where type = 'shadow'"));
    for (const QString& t : tables) {
        if (derived.contains(t)) continue;
        // The table name is hashed as well, so identical rows moved into a different table still
        // change the digest.
        hash.addData(t.toUtf8());
        // Rows are read in rowid order so that unchanged data always hashes in the same sequence;
        // the table name is spliced into the text because names cannot be bound.
        QSqlQuery q = sql::exec(db, QStringLiteral("select * from %1 order by rowid").arg(t));
        while (q.next())
            for (int i = 0; i < q.record().count(); ++i)
                hash.addData(q.value(i).toString().toUtf8() + '\x1f');
    }
    return hash.result();
}

// Members are built in declaration order, so the studio and its seeded catalogue exist before the
// constructor body books into it.
struct Fixture {
    test::TempStudio studio{[] {
        store::SetupOptions o;
        o.seed = catalogue::seedDemoStudio;
        return o;
    }()};
    // Key of the booked order, as returned by test::bookedOrder; every case below acts on this
    // order.
    qint64 order = 0;
    Fixture() {
        orders::BookingForm f;
        f.member = QStringLiteral("C1");
        f.taoxiid = QStringLiteral("1");
        f.jiage = QStringLiteral("1999");
        f.zengsongzhangshu = QStringLiteral("20");
        f.bumen = QStringLiteral("1");
        f.fuzeren = QStringLiteral("张丽");
        // Defaults are applied for a fixed day, so the booking does not depend on the clock.
        orders::applyBookingDefaults(f, QDate(2026, 12, 13));
        order = test::bookedOrder(studio.main(), f);
    }
};

// Each case feeds one text to one rule; it must refuse (false) or throw, and leave
// the data exactly as it was.
using Refuses = std::function<bool(Fixture&, const QString&)>;

// The position of a Case in cases() is the number each data row carries in its rule column; name
// only prefixes the row's name.
struct Case {
    const char* name;
    Refuses refuses;
};

// A fixed day for the slots that build their own inputs, matching the day the fixture's booking
// used.
const QDate kToday(2026, 12, 13);

const std::vector<Case>& cases() {
    // Each lambda sets the other inputs to values that pass the rule and puts the hostile text
    // into the one field its name gives, so a refusal can only come from that field.
    static const std::vector<Case> list{
        {"shooting payment amount",
         [](Fixture& f, const QString& t) {
             // The payment calls return a result with a plain ok field, while cancelOrder and the
             // calls after it are asked through ok().
             return !orders::takeShootingPayment(
                         f.studio.main(), f.order,
                         {QStringLiteral("张丽"), QStringLiteral("2026-12-13"), t},
                         QStringLiteral("1"))
                         .ok;
         }},
        {"shooting payment date",
         [](Fixture& f, const QString& t) {
             return !orders::takeShootingPayment(f.studio.main(), f.order,
                                                 {QStringLiteral("张丽"), t, QStringLiteral("100")},
                                                 QStringLiteral("1"))
                         .ok;
         }},
        {"goods supplement amount",
         [](Fixture& f, const QString& t) {
             return !orders::takeGoodsSupplement(
                         f.studio.main(), f.order,
                         {t, QStringLiteral("2026-12-13"), QStringLiteral("张丽"), true},
                         QStringLiteral("1"))
                         .ok;
         }},
        {"pickup remainder amount",
         [](Fixture& f, const QString& t) {
             return !orders::takePickupSupplement(f.studio.main(), f.order,
                                                  {t, QStringLiteral("2026-12-13"),
                                                   QStringLiteral("张丽"), QStringLiteral("2")},
                                                  QStringLiteral("1"))
                         .ok;
         }},
        {"money correction",
         [](Fixture& f, const QString& t) {
             // The hostile text is the new deposit amount for the fixture's order.
             return !orders::correctStageAmount(f.studio.main(), f.order,
                                                orders::StageAmount::Deposit, t)
                         .ok;
         }},
        {"refund amount",
         [](Fixture& f, const QString& t) {
             return !orders::cancelOrder(
                         f.studio.main(), f.order,
                         {QStringLiteral("2026-12-13"), t, QStringLiteral("退款"), 0, 0},
                         QStringLiteral("1"))
                         .ok();
         }},
        {"cancellation date",
         [](Fixture& f, const QString& t) {
             return !orders::cancelOrder(f.studio.main(), f.order,
                                         {t, QStringLiteral("100"), QStringLiteral("退款"), 0, 0},
                                         QStringLiteral("1"))
                         .ok();
         }},
        {"shoot date",
         [](Fixture& f, const QString& t) {
             // Every other field holds a workable value: a photo count, a second date and one
             // staff number.
             orders::ShootStaffInput in{0,  QStringLiteral("100"),  t, QStringLiteral("2026-12-20"),
                                        {}, {QStringLiteral("101")}};
             return !orders::saveShootStaff(f.studio.main(), f.order, in).ok();
         }},
        {"production step date",
         [](Fixture& f, const QString& t) {
             // Step 1 with a valid person; only the date is hostile.
             return !orders::saveProductionStep(f.studio.main(), f.order, 1, QStringLiteral("赵"),
                                                t)
                         .ok();
         }},
        {"old card number",
         [](Fixture& f, const QString& t) {
             // The hostile text is the old card number, and no order carries such a card.
             return !orders::changeCardNumber(f.studio.main(), t, QStringLiteral("NEWCARD")).ok();
         }},
        {"customer detail without mobile",
         [](Fixture& f, const QString& t) {
             orders::CoupleData d;
             d.name = t;
             d.keyuandi = t;
             // No mobile is set, so the save is expected to be refused whatever name and keyuandi
             // hold.
             return !orders::saveCustomerDetail(f.studio.main(), f.order, d, true).ok();
         }},
        {"booking without package",
         [](Fixture& f, const QString& t) {
             orders::BookingForm b;
             b.member = t;
             b.name = t;
             // validateBooking is given no database, so this case tests the form check alone;
             // taoxiid is left empty.
             return !orders::validateBooking(b).ok();
         }},
        {"card opening of an open order's card",
         [](Fixture& f, const QString&) {
             // Ignores the text: on every row it asks to open C1, the card of the fixture's order,
             // which is still open.
             return !orders::openCard(f.studio.main(), QStringLiteral("C1")).status.ok();
         }},
        {"goods without a name",
         [](Fixture& f, const QString& t) {
             catalogue::Goods g;
             g.spid = t;
             g.splb = QStringLiteral("相册");
             // spid is hostile, splb is set and no name is given.
             return !catalogue::addGoods(f.studio.main(), g).ok();
         }},
        {"operator with a hostile number",
         [](Fixture& f, const QString& t) {
             // The same text fills all five text fields of the operator, with the flag false.
             return !access::addOperator(f.studio.main(), {t, t, t, t, t, false}).ok();
         }},
    };
    return list;
}

}  // namespace

class TestHostileInput : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { QVERIFY(fixture_.studio.ok()); }
    void refusedAndUnchanged_data();
    void refusedAndUnchanged();
    void searchesMatchLiterallyAndChangeNothing();
    void tooLongTextsNeverHalfSave();
    void acceptedTextsAreStoredLiterally_data();
    void acceptedTextsAreStoredLiterally();

private:
    Fixture fixture_;
};

// One row per case and text: 15 cases times 15 texts gives 225 rows.
void TestHostileInput::refusedAndUnchanged_data() {
    QTest::addColumn<int>("rule");
    QTest::addColumn<QString>("text");
    for (int r = 0; r < int(cases().size()); ++r) {
        for (const QString& t : hostileTexts()) {
            // Texts over 20 characters are shown by length, so the long row is named "5000 chars"
            // and stays readable and unique.
            const QString shown = t.size() > 20 ? QStringLiteral("%1 chars").arg(t.size()) : t;
            QTest::newRow(
                qPrintable(QStringLiteral("%1: %2").arg(QLatin1String(cases()[r].name), shown)))
                << r << t;
        }
    }
}

void TestHostileInput::refusedAndUnchanged() {
    QFETCH(int, rule);
    QFETCH(QString, text);
    const QByteArray before = digest(fixture_.studio.main());
    bool refused = false;
    try {
        // refuses returns true when the call reported failure through its result.
        refused = cases()[rule].refuses(fixture_, text);
    } catch (const DbError&) {
        refused = true;  // the store's own refusal; the transaction took nothing in
    }
    QVERIFY2(refused, "a hostile or malformed value was accepted");
    // The comparison runs after both branches, so it proves that a thrown DbError also left no row
    // behind.
    QCOMPARE(digest(fixture_.studio.main()), before);
}

void TestHostileInput::searchesMatchLiterallyAndChangeNothing() {
    const QByteArray before = digest(fixture_.studio.main());
    for (const QString& t : hostileTexts()) {
        // Each text is tried against all four search fields that the loop below reads back.
        for (auto by : {orders::SearchBy::BrideName, orders::SearchBy::GroomName,
                        orders::SearchBy::BrideMobile, orders::SearchBy::GroomMobile}) {
            for (const orders::OrderRow& o : orders::searchOrders(fixture_.studio.main(), by, t)) {
                const QString value = by == orders::SearchBy::BrideName     ? o.namev
                                      : by == orders::SearchBy::GroomName   ? o.name
                                      : by == orders::SearchBy::BrideMobile ? o.vpostb
                                                                            : o.npostb;
                // Every hit must contain the text literally in the searched column, so % and _ do
                // not act as wildcards and a quote does not break the query.
                QVERIFY2(value.contains(t), qPrintable(value));
            }
        }
        // openCard must succeed for every text that is not blank; the digest checked at the end
        // means a successful openCard wrote nothing either.
        QVERIFY(orders::openCard(fixture_.studio.main(), t).status.ok() || t.trimmed().isEmpty());
        // The result is discarded: the call only has to return without throwing and without
        // writing.
        orders::findOpenOrderByCard(fixture_.studio.main(), t);
    }
    QCOMPARE(digest(fixture_.studio.main()), before);
}

void TestHostileInput::tooLongTextsNeverHalfSave() {
    const QByteArray before = digest(fixture_.studio.main());
    orders::BookingForm f;
    // A 60-digit card number is longer than the store accepts, so the booking must throw instead
    // of returning a failed result.
    f.member = QString(60, QChar(u'9'));
    f.name = QStringLiteral("王");
    f.taoxiid = QStringLiteral("1");
    f.jiage = QStringLiteral("1999");
    f.zengsongzhangshu = QStringLiteral("20");
    f.bumen = QStringLiteral("1");
    f.fuzeren = QStringLiteral("张丽");
    orders::applyBookingDefaults(f, kToday);
    // Together with the changeCardNumber call, this is followed by the digest comparison, which
    // shows neither failed write left anything behind.
    QVERIFY_THROWS_EXCEPTION(DbError, test::bookOrder(fixture_.studio.main(), f));
    QVERIFY_THROWS_EXCEPTION(DbError,
                             orders::changeCardNumber(fixture_.studio.main(), QStringLiteral("C1"),
                                                      QString(60, QChar(u'8'))));
    QCOMPARE(digest(fixture_.studio.main()), before);
    // A text too long for the last table a save writes fails after the order and
    // the journal were already written: the whole payment goes, not half of it.
    orders::ShootStaffInput staff;
    // The staff save here is meant to succeed: it gives the order a photographer, 003, whose row
    // the selection payment writes last.
    staff.photoCount = QStringLiteral("100");
    staff.shootDate = staff.selectionDate = dates::toText(kToday);
    staff.roles.sheyingshi = QStringLiteral("003");
    QVERIFY(orders::saveShootStaff(fixture_.studio.main(), fixture_.order, staff).ok());
    // A new baseline, because the successful staff save changed the data on purpose.
    const QByteArray staffed = digest(fixture_.studio.main());
    orders::SelectionPaymentInput selection{
        QStringLiteral("300"),  QStringLiteral("25"),         QStringLiteral("0"),
        dates::toText(kToday),  dates::toText(kToday),        dates::toText(kToday),
        QStringLiteral("张丽"), QStringLiteral("12345678901")};  // a number, too long for the
                                                                 // photographer's row
    QVERIFY_THROWS_EXCEPTION(
        DbError, orders::takeSelectionPayment(fixture_.studio.main(), fixture_.order, selection,
                                              QStringLiteral("1")));
    // The comparison is against staffed, not before: the staff save is meant to remain, while
    // nothing of the failed payment may.
    QCOMPARE(digest(fixture_.studio.main()), staffed);
}

// Texts that pass every rule and must reach the database exactly as typed.
void TestHostileInput::acceptedTextsAreStoredLiterally_data() {
    QTest::addColumn<QString>("text");
    QTest::newRow("quotes") << QStringLiteral("O'B\"r");
    QTest::newRow("comment") << QStringLiteral("a;--b");
    QTest::newRow("like signs") << QStringLiteral("%_\\");
    QTest::newRow("injection") << QStringLiteral("');drop");
    // U+202E is the right-to-left override and, in the next row, U+200B is the zero-width space;
    // invisible characters must come back unchanged.
    QTest::newRow("right to left") << QStringLiteral("\u202E王强");
    QTest::newRow("zero width") << QStringLiteral("王\u200B强");
}

void TestHostileInput::acceptedTextsAreStoredLiterally() {
    QFETCH(QString, text);
    const QSqlDatabase db = fixture_.studio.main();
    // Only these five tables are hashed, because this slot adds bookings and payments on purpose
    // and a full digest would change.
    auto catalogueDigest = [&] {
        QCryptographicHash hash(QCryptographicHash::Sha256);
        for (const char* table : {"shangpin", "taoxi", "taoxishangpin1", "renyuan", "czydmb"}) {
            QSqlQuery q = sql::exec(
                db,
                QStringLiteral("select * from %1 order by rowid").arg(QString::fromLatin1(table)));
            while (q.next())
                for (int i = 0; i < q.record().count(); ++i)
                    hash.addData(q.value(i).toString().toUtf8() + '\x1f');
        }
        return hash.result();
    };
    const QByteArray catalogue = catalogueDigest();
    const int ordersBefore = fixture_.studio.count(QStringLiteral("dingdan"));
    // A static counter that lives across data rows. Its number is appended to the card so that
    // each row's booking gets a card no earlier row used, since all bookings stay in the shared
    // studio. For example, the second row stores member "a;--b2".
    static int serial = 0;
    const QString day = dates::toText(kToday);

    // Booking: card, manual number, names, referrer and a 5,000-character remark.
    orders::BookingForm f;
    f.member = text + QString::number(++serial);
    f.sgid = text;
    f.name = text;
    f.namev = text;
    f.tuijianren = text;
    // The remark carries the text plus 5000 characters, to show that a long text is also stored
    // whole.
    f.liuchengbeizhu = text + QString(5000, QChar(u'长'));
    // No defaults are applied here, unlike in the fixture; bookOrder returns the full
    // BookingResult, so a failure's message can be shown.
    const orders::BookingResult booked = test::bookOrder(db, f);
    QVERIFY2(booked.ok(), qPrintable(booked.status.message()));
    const qint64 k = booked.kehuid;
    auto stored = [&](const QString& column) {
        // The column name is spliced into the query, while the order key is bound as :k.
        return sql::scalar(db, QStringLiteral("select %1 from dingdan where kehuid=:k").arg(column),
                           {{QStringLiteral(":k"), k}})
            .toString();
    };
    for (const char* column : {"member", "sgid", "name", "namev", "tuijianren"})
        QCOMPARE(stored(QString::fromLatin1(column)).remove(QString::number(serial)), text);
    QCOMPARE(stored(QStringLiteral("liuchengbeizhu")), f.liuchengbeizhu);
    // The booking also wrote an sk row whose kehuname must be the text; here kehuid is bound as a
    // text, not as a number.
    QCOMPARE(sql::scalar(db, QStringLiteral("select kehuname from sk where kehuid=:k"),
                         {{QStringLiteral(":k"), QString::number(k)}})
                 .toString(),
             text);

    // The payment's employee, the remark, the couple's data and the refund note.
    QVERIFY(
        orders::takeShootingPayment(db, k, {text, day, QStringLiteral("10")}, QStringLiteral("1"))
            .ok);
    QCOMPARE(
        sql::scalar(db, QStringLiteral("select ren from sk where kehuid=:k and xiangmu='套系补款'"),
                    {{QStringLiteral(":k"), QString::number(k)}})
            .toString(),
        text);
    // saveRemark replaces the whole liuchengbeizhu, including the 5000-character tail written at
    // booking.
    QVERIFY(orders::saveRemark(db, k, text).ok());
    QCOMPARE(stored(QStringLiteral("liuchengbeizhu")), text);
    // The couple is loaded first, so only the three fields set below change.
    orders::CoupleData couple = orders::coupleOfOrder(db, k);
    couple.addr = text;
    couple.vpostb = text;
    couple.keyuandi = text;
    QVERIFY(orders::saveCustomerDetail(db, k, couple, false).ok());
    for (const char* column : {"addr", "vpostb", "keyuandi"})
        QCOMPARE(stored(QString::fromLatin1(column)), text);
    // The text is the cancellation's note, which is then looked up as an sk row's xiangmu and must
    // appear exactly once. After the cancellation the order is no longer counted in dingdan, which
    // the count check below relies on.
    QVERIFY(orders::cancelOrder(db, k, {day, QStringLiteral("10"), text, 0, 0}, QStringLiteral("1"))
                .ok());
    QCOMPARE(
        sql::scalar(db, QStringLiteral("select count(*) from sk where kehuid=:k and xiangmu=:t"),
                    {{QStringLiteral(":k"), QString::number(k)}, {QStringLiteral(":t"), text}})
            .toInt(),
        1);
    // Nothing else moved: the other orders and the catalogue are as they were.
    QCOMPARE(fixture_.studio.count(QStringLiteral("dingdan")), ordersBefore);
    QCOMPARE(catalogueDigest(), catalogue);
}

// Runs the tests without a GUI application; the .moc include is needed because the Q_OBJECT class
// is declared in this file.
QTEST_GUILESS_MAIN(TestHostileInput)
#include "tst_hostile_input.moc"
