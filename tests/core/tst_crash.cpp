/*
 * Runs the separate crash_writer program against one generated studio folder and kills it with
 * SIGKILL after a random delay, for six rounds. The writer's standard output, READY first, then
 * ORDER and PAYMENT lines, is folded into a map of what it claimed to have saved, and this map
 * grows across rounds. After each kill checkStudio opens the main database and checks four things:
 * SQLite integrity, that no order lacks its linked rows, that totals agree with their journal
 * rows, and that every reported save is present. The folder is never regenerated between rounds,
 * so each check covers every round so far.
 */
#include "core/orders/OrderFigures.h"
#include "core/store/Connections.h"
#include "core/store/Sql.h"
#include "testdata/SyntheticStudio.h"

#include <QCoreApplication>
#include <QDir>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QtTest>
#include <csignal>

using namespace studio;

namespace {

// What the writer reported as stored for one order.
struct Reported {
    // Goods lines the writer reported for this order, compared exactly with its txzengjia1 rows.
    int lines = 0;
    // Highest payment count reported for this order; the stored count only has to reach it,
    // because rows can be stored after the last line the writer printed.
    int payments = 0;
};

}  // namespace

// A writer killed at random moments must never leave a torn order behind, and
// every payment it reported as saved must survive.
class TestCrash : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void killedWriterLosesNothing();

private:
    void checkStudio(const QHash<qint64, Reported>& reported);
    // Owns the generated studio; QTemporaryDir removes the directory when the test object goes
    // away.
    QTemporaryDir dir_;
    QString folder_;
};

void TestCrash::initTestCase() {
    folder_ = dir_.filePath(QStringLiteral("studio"));
    testdata::SyntheticSummary summary;
    // Builds the studio once for all rounds from the smallStudio preset and fails early if it
    // holds fewer than 2000 orders.
    const Status s = testdata::generateStudio(folder_, testdata::smallStudio(), &summary);
    QVERIFY2(s.ok(), qPrintable(s.message()));
    QVERIFY(summary.orders >= 2000);
}

void TestCrash::checkStudio(const QHash<qint64, Reported>& reported) {
    store::ScopedConnection c(DataFolder(folder_).mainDatabase(), schema::DatabaseFile::Main);
    QVERIFY2(c.isOpen(), qPrintable(c.status().message()));
    const QSqlDatabase db = c.db();
    // SQLite's integrity check returns the single row "ok" only when it finds no corruption.
    QCOMPARE(sql::scalar(db, QStringLiteral("PRAGMA integrity_check")).toString(),
             QStringLiteral("ok"));
    // Every check below is a count of offending rows that must be zero.
    auto none = [&](const char* statement) {
        return sql::scalar(db, QString::fromUtf8(statement)).toInt();
    };
    // Every order is whole.
    QCOMPARE(none("select count(*) from dingdan d where not exists (select 1 from sk where "
                  "sk.kehuid = cast(d.kehuid as text) "
                  "and sk.xiangmu = '预约收款')"),
             0);
    QCOMPARE(none("select count(*) from dingdan d where not exists (select 1 from liucheng l where "
                  "l.kehuid = cast(d.kehuid as text))"),
             0);
    // The writer books every order with its package's goods: saved or not reported,
    // an order never lacks them.
    QCOMPARE(none("select count(*) from dingdan d where d.member like 'CRASH%' and (select "
                  "count(*) from txzengjia1 where kehuid1 = cast(d.kehuid as text)) <> (select "
                  "count(*) from taoxishangpin1 t where t.taoxiid = d.taoxiid)"),
             0);
    // Nothing points at an order that is neither open nor archived as cancelled, nor
    // at a side-service booking that is gone.
    QCOMPARE(none("select count(*) from sk where member not in ('xnhz', 'hlsx', 'hscz') and "
                  "kehuid not in (select cast(kehuid as text) from dingdan) "
                  "and kehuid not in (select cast(kehuid as text) from td) "
                  "and kehuid not in (select kehuid from liuwai)"),
             0);
    // Side-service payments prefix the key with their member code: a row with member 'xnhz' and
    // kehuid 'xnhz5' must match kehuid 5 in xinniangzhuang.
    QCOMPARE(none("select count(*) from sk where member in ('xnhz', 'hlsx', 'hscz') and kehuid "
                  "not in (select 'xnhz' || kehuid from xinniangzhuang union all select 'hlsx' || "
                  "kehuid from hunlishexiang union all select 'hscz' || kehuid from hscz)"),
             0);
    QCOMPARE(none("select count(*) from txzengjia1 where kehuid1 not in (select cast(kehuid as "
                  "text) from dingdan) "
                  "and kehuid1 not in (select cast(kehuid as text) from td)"),
             0);
    // Unlike txzengjia1, txzengjia3 rows may also belong to a liuwai sale.
    QCOMPARE(none("select count(*) from txzengjia3 where kehuid3 not in (select cast(kehuid as "
                  "text) from dingdan) "
                  "and kehuid3 not in (select cast(kehuid as text) from td) "
                  "and kehuid3 not in (select kehuid from liuwai)"),
             0);
    // Every single-item sale has its number, its lines and its deposit.
    QCOMPARE(none("select count(*) from liuwai l where l.kehuid <> 'LW' || l.id "
                  "or not exists (select 1 from sk where sk.kehuid = l.kehuid and "
                  "sk.xiangmu = '流外收款') "
                  "or not exists (select 1 from txzengjia3 t where t.kehuid3 = l.kehuid)"),
             0);
    // The running totals are their journal rows' sums, and the stored arrears the
    // order's own figure: payments keep them in the transaction that writes the row.
    for (const char* stage : {"pzsk|套系补款", "xpsk|选片收款"}) {
        // "pzsk|套系补款" splits into the dingdan column pzsk and the sk item 套系补款. The column is
        // formatted into the text, since a name cannot be bound, while the item is bound as :item.
        const QStringList parts = QString::fromUtf8(stage).split(u'|');
        // coalesce turns an order with no matching sk rows into a sum of 0, so its column must
        // then be 0 too.
        QCOMPARE(sql::scalar(db,
                             QStringLiteral("select count(*) from dingdan d where cents(d.%1) <> "
                                            "coalesce((select sum(cents(bukuan)) from sk where "
                                            "sk.kehuid = cast(d.kehuid as text) and "
                                            "sk.xiangmu = :item), 0)")
                                 .arg(parts[0]),
                             {{QStringLiteral(":item"), parts[1]}})
                     .toInt(),
                 0);
    }
    QSqlQuery orders = sql::exec(db, QStringLiteral("select kehuid, qiankuan from dingdan"));
    int wrongArrears = 0;
    // Recomputes each order's arrears with orders::storedFigures and compares it as text with the
    // stored qiankuan.
    while (orders.next())
        if (orders::storedFigures(db, orders.value(0).toLongLong()).arrears().toString() !=
            orders.value(1).toString())
            ++wrongArrears;
    QCOMPARE(wrongArrears, 0);
    // Every reported save is there.
    for (auto it = reported.constBegin(); it != reported.constEnd(); ++it) {
        // sk and txzengjia1 hold kehuid as text, so those queries bind the string key while
        // dingdan gets the integer.
        const QString key = QString::number(it.key());
        QCOMPARE(sql::scalar(db, QStringLiteral("select count(*) from dingdan where kehuid=:k"),
                             {{QStringLiteral(":k"), it.key()}})
                     .toInt(),
                 1);
        QVERIFY(sql::scalar(db,
                            QStringLiteral(
                                "select count(*) from sk where kehuid=:k and xiangmu='套系补款'"),
                            {{QStringLiteral(":k"), key}})
                    .toInt() >= it->payments);
        QCOMPARE(sql::scalar(db, QStringLiteral("select count(*) from txzengjia1 where kehuid1=:k"),
                             {{QStringLiteral(":k"), key}})
                     .toInt(),
                 it->lines);
    }
}

void TestCrash::killedWriterLosesNothing() {
    const QString writer =
        QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("crash_writer"));
    QVERIFY(QFile::exists(writer));
    // Fixed seed, so the kill delays are the same on every run.
    QRandomGenerator random(4242);
    QHash<qint64, Reported> reported;
    for (int round = 0; round < 6; ++round) {
        QProcess child;
        child.start(writer, {folder_, QString::number(round + 1)});
        QVERIFY(child.waitForStarted());
        // Waits for the writer's first output (READY) before starting the delay.
        QVERIFY(child.waitForReadyRead(20000));
        // bounded excludes the upper end, so the delay is 100 to 1199 ms.
        QTest::qWait(int(random.bounded(100, 1200)));
        ::kill(static_cast<pid_t>(child.processId()), SIGKILL);
        QVERIFY(child.waitForFinished(20000));
        // CrashExit shows the writer died from the signal rather than finishing on its own.
        QCOMPARE(child.exitStatus(), QProcess::CrashExit);
        const QStringList lines =
            QString::fromUtf8(child.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
        QVERIFY(lines.value(0) == u"READY");
        for (const QString& line : lines) {
            const QStringList f = line.split(u' ');
            // "ORDER id n" sets the line count; "PAYMENT id n" keeps the largest count seen across
            // all rounds.
            if (f[0] == u"ORDER") reported[f[1].toLongLong()].lines = f.value(2).toInt();
            if (f[0] == u"PAYMENT")
                reported[f[1].toLongLong()].payments =
                    std::max(reported.value(f[1].toLongLong()).payments, f[2].toInt());
        }
        checkStudio(reported);
        // Later rounds build on the same folder, so the test stops at the first failing round.
        if (QTest::currentTestFailed()) return;
    }
    // Asks for more than three reported orders in total across all rounds.
    QVERIFY2(reported.size() > 3, "the writer saved too little to test anything");
}

QTEST_GUILESS_MAIN(TestCrash)
#include "tst_crash.moc"
