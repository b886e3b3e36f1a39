// The SQL helper functions give the same answers on every engine: each case runs
// on SQLite and, when the tests have a server (YINGLOU_TEST_POSTGRESQL), on it too.
#include "core/common/Dates.h"
#include "core/store/Engine.h"
#include "core/store/Sql.h"
#include "core/store/SqlFunctions.h"
#include "support/TempStudio.h"

#include <QSqlDatabase>
#include <QtTest>

using namespace studio;

// Each data row runs once per connection that engines() returns. server_ keeps an empty database
// name when no test server is configured, and engines() and cleanupTestCase() both rely on that.
class TestSqlFunctions : public QObject {
    Q_OBJECT

private slots:
    // Sets up the connections once for all cases. The SQLite connection always exists; the server
    // connection exists only when test::testServer() yields settings and a fresh database could be
    // made and opened.
    void initTestCase();
    void cleanupTestCase();
    void sameAnswerOnEveryEngine_data();
    void sameAnswerOnEveryEngine();
    void todayIsTheLocalDate();
    void listReadWhileEachRowLooksUpKeepsEveryRow_data();
    void listReadWhileEachRowLooksUpKeepsEveryRow();

private:
    QList<QSqlDatabase> engines() const;
    store::ServerSettings server_;
};

void TestSqlFunctions::initTestCase() {
    // The connection name "lite" is how engines() and cleanupTestCase() find this connection
    // again. With ":memory:", the database lives only as long as the connection.
    QSqlDatabase lite =
        QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("lite"));
    lite.setDatabaseName(QStringLiteral(":memory:"));
    QVERIFY(lite.open());
    // The helper functions reach the SQLite connection only through this registration, so without
    // it every SQLite case fails. It must come before any case runs.
    QVERIFY(registerSqlFunctions(lite));
    const auto server = test::testServer();
    // With no server, server_ stays default and its database name stays empty, so engines() lists
    // SQLite alone.
    if (!server) return;
    server_ = test::newTestDatabase(*server);
    // An empty name here would make engines() quietly skip the server, so the test fails now
    // instead of passing on SQLite alone.
    QVERIFY(!server_.database.isEmpty());
    const Status s = store::openServerDatabase(QStringLiteral("server"), server_,
                                               schema::DatabaseFile::Settings, true);
    QVERIFY2(s.ok(), qPrintable(s.message()));
}

void TestSqlFunctions::cleanupTestCase() {
    // Closes and removes both names even when "server" was never added. database(name, false) does
    // not open a connection, and the temporary handle is gone before removeDatabase runs, as Qt
    // requires.
    for (const QString& name : {QStringLiteral("lite"), QStringLiteral("server")}) {
        QSqlDatabase::database(name, false).close();
        QSqlDatabase::removeDatabase(name);
    }
    test::dropTestDatabase(server_);
}

QList<QSqlDatabase> TestSqlFunctions::engines() const {
    // SQLite always comes first. Passing false hands back the open connection without reopening
    // it.
    QList<QSqlDatabase> list{QSqlDatabase::database(QStringLiteral("lite"), false)};
    if (!server_.database.isEmpty())
        list << QSqlDatabase::database(QStringLiteral("server"), false);
    return list;
}

void TestSqlFunctions::sameAnswerOnEveryEngine_data() {
    // expected is compared as text, so integer expectations such as 1250 match whatever integer
    // type each driver returns.
    QTest::addColumn<QString>("expression");
    QTest::addColumn<QVariant>("a");
    QTest::addColumn<QVariant>("b");
    QTest::addColumn<QVariant>("expected");  // null: SQL NULL
    // none is an invalid QVariant, which is null. It fills the unused :b and also marks an
    // expected SQL NULL. nullText instead binds a NULL typed as text.
    const QVariant none;
    const QVariant nullText(QMetaType(QMetaType::QString));
    auto text = [](const char* t) { return QVariant(QString::fromUtf8(t)); };
    auto row = [&](const char* name, const char* expression, QVariant a, QVariant b,
                   QVariant expected) {
        QTest::newRow(name) << QString::fromLatin1(expression) << a << b << expected;
    };
    row("cents plain", "cents(:a)", text("12.5"), none, 1250);
    row("cents as stored", "cents(:a)", text("1234.50"), none, 123450);
    row("cents as stored, negative", "cents(:a)", text("-0.50"), none, -50);
    row("cents as stored, leading zeros", "cents(:a)", text("007.10"), none, 710);
    row("cents as stored, the largest", "cents(:a)", text("999999999999.99"), none,
        Q_INT64_C(99999999999999));
    row("cents as stored, a sign inside", "cents(:a)", text("1-2.00"), none, 0);
    row("cents as stored, no units", "cents(:a)", text("-.50"), none, -50);
    row("cents as stored, thirteen digits", "cents(:a)", text("1000000000000.00"), none,
        Q_INT64_C(100000000000000));
    // The input is trimmed and rounded half away from zero: " 12.345 " is 1234.5 cents and gives
    // 1235, while "-0.005" is -0.5 cents and gives -1. Unparsable or out-of-range input gives 0,
    // not NULL.
    row("cents half away up", "cents(:a)", text(" 12.345 "), none, 1235);
    row("cents half away down", "cents(:a)", text("-0.005"), none, -1);
    row("cents below half", "cents(:a)", text("0.0049"), none, 0);
    row("cents exponent", "cents(:a)", text("1e2"), none, 10000);
    row("cents negative exponent", "cents(:a)", text("1E-2"), none, 1);
    row("cents exponent 40", "cents(:a)", text("0e0040"), none, 0);
    row("cents exponent 41", "cents(:a)", text("1e41"), none, 0);
    row("cents leading dot", "cents(:a)", text("+.5"), none, 50);
    row("cents trailing dot", "cents(:a)", text("5."), none, 500);
    row("cents empty", "cents(:a)", text(""), none, 0);
    row("cents null", "cents(:a)", nullText, none, 0);
    row("cents word", "cents(:a)", text("abc"), none, 0);
    row("cents two dots", "cents(:a)", text("1.2.3"), none, 0);
    row("cents sign only", "cents(:a)", text("-"), none, 0);
    row("cents exponent without digits", "cents(:a)", text("1e"), none, 0);
    // Only some blanks are trimmed. A vertical tab makes the text invalid, while U+3000 around the
    // digits is stripped; full-width digits are not read as digits.
    row("cents vertical tab is no blank", "cents(:a)", text("\v12"), none, 0);
    row("cents ideographic blanks", "cents(:a)", text("\u3000 12 \u3000"), none, 1200);
    row("cents full-width digits", "cents(:a)", text("\uff11\uff12"), none, 0);
    // 1000000000000 is the top amount and gives 100000000000000 cents; one cent more gives 0. A
    // fraction of 30 digits is still read (0.1234… gives 12 cents), but 31 digits give 0.
    row("cents the largest amount", "cents(:a)", text("1000000000000"), none,
        Q_INT64_C(100000000000000));
    row("cents above the largest", "cents(:a)", text("1000000000000.01"), none, 0);
    row("cents 30 digits", "cents(:a)", text("0.123456789012345678901234567895"), none, 12);
    row("cents 31 digits", "cents(:a)", text("0.1234567890123456789012345678951"), none, 0);
    // Leading zeros do not count against the digit limit: this long run of zeros still gives 100.
    row("cents leading zeros", "cents(:a)", text("000000000000000000000000000000000001"), none,
        100);
    // Numbers bound directly go through the same rounding: 12 gives 1200, and the double 0.005
    // gives 1.
    row("cents whole number", "cents(:a)", 12, none, 1200);
    row("cents fraction", "cents(:a)", 0.005, none, 1);
    // money turns integer cents into two-decimal text: 123456 gives "1234.56" and -5 gives
    // "-0.05".
    row("money", "money(:a)", Q_INT64_C(123456), none, text("1234.56"));
    row("money negative", "money(:a)", -5, none, text("-0.05"));
    // sum over no rows is SQL NULL; money still returns "0.00" for it, not NULL.
    row("money of no rows", "money(sum(cents(:a))) from (select 1 as x) as t where 1 = 0",
        text("1"), none, text("0.00"));
    // Adding in cents keeps 0.10 + 0.20 exactly 30 cents, so the result is "0.30".
    row("money of a sum", "money(cents(:a) + cents(:b))", text("0.10"), text("0.20"), text("0.30"));
    // days_between counts from :a to :b. 2024 is a leap year, so 28 Feb to 1 Mar is 2 days. Any
    // time part is ignored, and an impossible or malformed date gives NULL.
    row("days across february", "days_between(:a, :b)", text("2024-02-28"), text("2024-03-01"), 2);
    row("days backwards", "days_between(:a, :b)", text("2024-03-01"), text("2024-02-28"), -2);
    row("days with a time", "days_between(:a, :b)", text("2024-01-01 10:00:00"), text("2024-01-02"),
        1);
    row("days with a T", "days_between(:a, :b)", text("2024-01-01T10:00"), text("2024-01-02"), 1);
    row("days no such day", "days_between(:a, :b)", text("2023-02-29"), text("2024-01-02"), none);
    row("days trailing text", "days_between(:a, :b)", text("2024-01-01x"), text("2024-01-02"),
        none);
    row("days empty", "days_between(:a, :b)", text(""), text("2024-01-02"), none);
    row("days null", "days_between(:a, :b)", nullText, text("2024-01-02"), none);
    // Months are counted by calendar month, not by days elapsed: 31 Jan to 1 Feb counts as 1, and
    // 15 Dec 2023 to 1 Feb 2024 counts as 2.
    row("months over a month end", "months_between(:a, :b)", text("2024-01-31"), text("2024-02-01"),
        1);
    row("months over a year end", "months_between(:a, :b)", text("2023-12-15"), text("2024-02-01"),
        2);
    row("months backwards", "months_between(:a, :b)", text("2024-02-01"), text("2023-12-15"), -2);
    row("months no date", "months_between(:a, :b)", text("2024-13-01"), text("2024-02-01"), none);
    // is_integer trims, accepts a sign with digits after it, and gives 0 rather than NULL for NULL
    // input.
    row("integer text", "is_integer(:a)", text(" -3 "), none, 1);
    row("integer plus", "is_integer(:a)", text("+12"), none, 1);
    row("integer decimal", "is_integer(:a)", text("1.0"), none, 0);
    row("integer empty", "is_integer(:a)", text(""), none, 0);
    row("integer sign only", "is_integer(:a)", text("+"), none, 0);
    row("integer null", "is_integer(:a)", nullText, none, 0);
    row("integer number", "is_integer(:a)", 5, none, 1);
    // key_number reads the leading digits after trimming and gives 0 when there are none. Unlike
    // cents, it keeps NULL as NULL.
    row("key of an order", "key_number(:a)", text("1234"), none, 1234);
    row("key with blanks", "key_number(:a)", text(" 56 "), none, 56);
    row("key of a make-up booking", "key_number(:a)", text("xnhz965"), none, 0);
    row("key with a tail", "key_number(:a)", text("12ab"), none, 12);
    row("key empty", "key_number(:a)", text(""), none, 0);
    row("key null", "key_number(:a)", nullText, none, none);
}

// Prefixes "select " to the expression and checks each engine against the same expected value. The
// driver name is in the failure message, so a mismatch shows which engine gave it.
void TestSqlFunctions::sameAnswerOnEveryEngine() {
    QFETCH(QString, expression);
    QFETCH(QVariant, a);
    QFETCH(QVariant, b);
    QFETCH(QVariant, expected);
    sql::Binds binds{{QStringLiteral(":a"), a}};
    // Only placeholders that the expression uses get bound. Rows that take one argument therefore
    // send just :a.
    if (expression.contains(QLatin1String(":b"))) binds.push_back({QStringLiteral(":b"), b});
    for (const QSqlDatabase& db : engines()) {
        const QVariant got = sql::scalar(db, QStringLiteral("select ") + expression, binds);
        if (expected.isNull()) {
            QVERIFY2(got.isNull(), qPrintable(db.driverName() + u' ' + got.toString()));
        } else {
            QVERIFY2(!got.isNull(), qPrintable(db.driverName()));
            // Both sides are compared as text, which absorbs the different integer and string
            // types that the drivers return.
            QCOMPARE(got.toString(), expected.toString());
        }
    }
}

void TestSqlFunctions::todayIsTheLocalDate() {
    // Both engines must agree with the application's own idea of today's date.
    for (const QSqlDatabase& db : engines())
        QCOMPARE(sql::scalar(db, QStringLiteral("select today()")).toString(), dates::todayText());
}

void TestSqlFunctions::listReadWhileEachRowLooksUpKeepsEveryRow_data() {
    // Covers both ways sql::exec can run the list: prepared with bound values, or run as plain
    // text.
    QTest::addColumn<bool>("withValues");
    QTest::newRow("prepared with values") << true;
    QTest::newRow("run as it is") << false;
}

// A list whose rows each run another statement on the same connection (a common
// shape: orders, then each order's lines) reads every row on every engine.
void TestSqlFunctions::listReadWhileEachRowLooksUpKeepsEveryRow() {
    QFETCH(bool, withValues);
    const QString rows = QStringLiteral(
        "select x from (select 1 as x union all select 2 union all select 3 union all select 4 "
        "union all select 5) as t");
    for (const QSqlDatabase& db : engines()) {
        // The list query stays active while each sql::scalar below runs another statement on the
        // same connection.
        QSqlQuery q = withValues ? sql::exec(db, rows + QStringLiteral(" where x > :a order by x"),
                                             {{QStringLiteral(":a"), 0}})
                                 : sql::exec(db, rows + QStringLiteral(" order by x"));
        int read = 0, looked = 0;
        while (q.next()) {
            ++read;
            looked += sql::scalar(db, QStringLiteral("select :b + 1"),
                                  {{QStringLiteral(":b"), q.value(0).toInt()}})
                          .toInt();
        }
        QVERIFY2(read == 5, qPrintable(db.driverName()));
        // Each lookup returns x + 1 for x from 1 to 5, so the sum is 20. A row lost to the nested
        // statements would lower both read and this sum.
        QCOMPARE(looked, 2 + 3 + 4 + 5 + 6);
    }
}

// The .moc include is needed because this Q_OBJECT class is declared in the .cpp file itself.
QTEST_GUILESS_MAIN(TestSqlFunctions)
#include "tst_sql_functions.moc"
