#include "core/access/RightColumns.h"
#include "core/common/Dates.h"
#include "core/store/Backup.h"
#include "core/store/Connections.h"
#include "core/store/DbError.h"
#include "core/store/Schema.h"
#include "core/store/Sql.h"
#include "core/store/Transaction.h"
#include "support/TempStudio.h"

#include <QDir>
#include <QFile>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QtTest>

using namespace studio;
using studio::test::TempStudio;

namespace {

// The shared tables as the studio's data model defines them, written in its own
// notation. Some widths are wider on purpose: the password column holds a hash,
// goods lines take any catalogue number and name, and a cancelled order keeps any
// card.
const char* const kMainTables = R"(
dingdan: kehuid autoinc, member text(50), sgid text(20), gsid text(2), name text(10), namev text(10),
 tel text(15), npostb text(11), vtel text(50), vpostb text(11), addr text(50), vaddr text(50),
 nwork text(50), vwork text(50), nbir datetime, vbir datetime, jiehundate datetime, keyuandi text(20),
 tuijianren text(15), yuyuedate datetime, paizhaodate datetime, xunpiandate datetime,
 qujiandate datetime, taoxiid text(3), taoxiname text(10), jiage text(15), zengsongzhangshu text(5),
 paizhaozhangshu text(5), xuanpianzhangshu text(5), dzjine text(12), dingjin text(12), pzsk text(12),
 xpsk text(12), qjsk text(12), xuanpiandazhe text(12), qiankuan text(10), yyskdate datetime,
 pzskdate datetime, xpskdate datetime, qjskdate datetime, fuzeren text(8), bumen text(12),
 pzskr text(50), er text(8), yyskr text(8), shoukuanren text(8), qujianfuzeren text(8),
 shenheren text(8), liuchengbeizhu memo, shenhebeizhu memo, yyend bool, fuwurenyuanend bool,
 xpend bool, qjend bool, pzend bool, drend bool, aend bool, xinniangzhuang bool
sk: id autoinc, kehuid text(20), member text(50), kehuname text(10), kehuname1 text(10),
 xiangmu text(20), bukuan text(50), bukuandate datetime, ren text(8), yeji text(2), yipai bool, gsid text(2)
bukuan: id autoinc, kehuid text(20), kehuname text(10), kehuname1 text(10), xiangmu text(80),
 bukuan double, bukuandate datetime, qujiandate datetime, addr text(50), tel text(20)
txzengjia1: id autoinc, kehuid1 text(50), zspid1 text(50), kehuname text(50), shuliang text(15),
 taoxiid text(3), member text(50), date1 datetime, pdf bool, qjf bool, mianji text(20), houqi bool,
 houqidate datetime, houqiren text(8)
txzengjia2: id autoinc, kehuid2 text(50), zspid2 text(50), kehuname text(50), shuliang text(3),
 jiage text, taoxiid text(3), qjf bool, mianji text(20), houqi bool, houqidate datetime, houqiren text(8)
txzengjia3: id autoinc, kehuid3 text(50), zspid3 text(50), kehuname text(50), shuliang text(50),
 jiage text(15), ren text(8), taoxiid text(3), member text(50), date1 datetime, pdf bool, qjf bool,
 mianji text(20), houqi bool, houqidate datetime, houqiren text(8), dayin bool
fuwurenyuan: id autoinc, kehuid text(10), date2 datetime, sheyingshi text(10), zaoxingshi text(10),
 huazhuangshi text(10), huazhuangzhuli text(8), houqi text(10), meigongzhuli text(8), man text(10),
 women text(10)
liucheng: id autoinc, kehuid text(50), ren1 text, date1 text, ren2 text, date2 text, ren3 text,
 date3 text, ren4 text, date4 text, ren5 text, date5 text, ren6 text, date6 text, ren7 text,
 date7 text, ren8 text, date8 text
center: id autoinc, spid1 text(50), sl1 text(50), spid2 text(50), sl2 text(50), spid3 text(50),
 spname text(50), jiage text(50), sl3 text(50)
skin: id int32, skin1 bool, skin2 bool, skin3 bool, skin4 bool, skin5 bool
renyuan: id autoinc, bm text(50), name text(50), bm1 text(50), gsid text(2), jibie text(20), age text(3),
 shengri datetime, shenfenzheng text(20), tel text(20), addr text(30), xueli text(10),
 hetongdate datetime, jibengongzi text(10), gangweigongzi text(10), gonglinggongzi text(10),
 peixunfei text(10), yanglao text(10), yiliao text(10), bz memo
bumen: id autoinc, name text(50)
czydmb: czybh text(3), czyxm text(8), czymm text(128), czyqx int16, dazhe text(10), name text(8)
zhiwei: id autoinc, zhiwei text(20), dazhe text(10), zengjiasp bool
shangpinlb: id autoinc, name text(50), fenlei bool
shangpin: spid text(50), spname text(50), splb text(50), spdanwei text(50), spjiaga1 text(20),
 spjiage2 text(50), sl text(50), mianji text(20), bz bool, spbz memo
taoxi: taoxiid text(3), taoxiname text(10), taoxijiage text(9), zs text(5)
taoxishangpin1: taoxiid text(3), spid1 text(15), shuliang text(15)
taoxishangpin2: taoxiid text(3), spid2 text(15), shuliang text(15)
autoid: leixing int32
kctixing: id autoinc, tixing int32
gs2: id autoinc, gongsiname text
)";

const char* const kSettingsTables = R"(
iset: id autoinc, gsid text(50), gsname text(50), gsaddr text(50), gstel1 text(50), gstel2 text(50),
 logo blob, neirong memo, path text(50), backuppath text(50), servername text(50)
)";

QString expectedSqlType(const QString& notation) {
    static const QRegularExpression text(QStringLiteral("^text\\((\\d+)\\)$"));
    if (const auto m = text.match(notation); m.hasMatch())
        return QStringLiteral("TEXT(%1)").arg(m.captured(1));
    static const QHash<QString, QString> types{
        {QStringLiteral("autoinc"), QStringLiteral("INTEGER")},
        {QStringLiteral("int32"), QStringLiteral("INTEGER")},
        {QStringLiteral("int16"), QStringLiteral("SMALLINT")},
        {QStringLiteral("text"), QStringLiteral("TEXT")},
        {QStringLiteral("memo"), QStringLiteral("MEMO TEXT")},
        {QStringLiteral("double"), QStringLiteral("DOUBLE")},
        {QStringLiteral("bool"), QStringLiteral("BOOLEAN")},
        {QStringLiteral("datetime"), QStringLiteral("DATETIME TEXT")},
        {QStringLiteral("blob"), QStringLiteral("BLOB")}};
    return types.value(notation, QStringLiteral("?") + notation);
}

void addTableRows(const char* tables, const QString& file) {
    QString all = QString::fromUtf8(tables);
    all.replace(QStringLiteral("\n "), QStringLiteral(" "));
    for (const QString& line : all.split(u'\n', Qt::SkipEmptyParts)) {
        const QString table = line.section(u':', 0, 0).trimmed();
        for (const QString& column : line.section(u':', 1).split(u',', Qt::SkipEmptyParts)) {
            const QStringList parts = column.simplified().split(u' ');
            QTest::newRow(qPrintable(table + u'.' + parts[0]))
                << file << table << parts[0] << expectedSqlType(parts[1])
                << (parts[1] == u"autoinc");
        }
    }
}

struct ColumnInfo {
    QString type;
    bool key = false;
};

ColumnInfo columnInfo(const QSqlDatabase& db, const QString& table, const QString& column) {
    QSqlQuery q(db);
    q.exec(QStringLiteral("PRAGMA table_info(%1)").arg(table));
    while (q.next())
        if (q.value(1).toString() == column) return {q.value(2).toString(), q.value(5).toInt() > 0};
    return {};
}

}  // namespace

class TestStore : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // A fresh studio for every test function; the rows of one data-driven test
    // only read, so they share it.
    void init() {
        if (!studio_ || fixtureOf_ != QTest::currentTestFunction()) {
            studio_.reset();
            studio_ = std::make_unique<TempStudio>();
            fixtureOf_ = QTest::currentTestFunction();
        }
        QVERIFY2(studio_->ok(), qPrintable(studio_->error()));
    }
    void cleanupTestCase() { studio_.reset(); }

    void schemaColumns_data();
    void schemaColumns();
    void everyRightIsABooleanColumnOfTheOperatorTable();
    void newDataFolderHasItsDefaultRows();
    void textWidthIsEnforcedWithAClearMessage();
    void failedWriteLeavesNothing();
    void nestedScopeNeverEndsTheOuterTransaction();
    void keysAreNeverReused();
    void sqlHelpers_data();
    void sqlHelpers();
    void moneyTextsSumByValue();
    void datesBindAsTextOrNull_data();
    void datesBindAsTextOrNull();
    void namedPlaceholderMayRepeat();
    void likePatternsMatchLiterally();
    void missingSettingsFileIsReportedNotCreated();
    void secondConnectionSeesCommittedRows();
    void backupCopiesEveryDatabase();
    void createRefusesAnExistingStudio();

private:
    std::unique_ptr<TempStudio> studio_;
    QByteArray fixtureOf_;
};

void TestStore::schemaColumns_data() {
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("column");
    QTest::addColumn<QString>("type");
    QTest::addColumn<bool>("key");
    addTableRows(kMainTables, QStringLiteral("main"));
    addTableRows(kSettingsTables, QStringLiteral("settings"));
    // A cancelled order mirrors every order column, keeping the order's own number.
    QTest::newRow("td.kehuid") << "main"
                               << "td"
                               << "kehuid"
                               << "INTEGER" << false;
    QTest::newRow("td.member") << "main"
                               << "td"
                               << "member"
                               << "TEXT(50)" << false;
    QTest::newRow("td.qjend") << "main"
                              << "td"
                              << "qjend"
                              << "BOOLEAN" << false;
    QTest::newRow("td.shenhebeizhu") << "main"
                                     << "td"
                                     << "shenhebeizhu"
                                     << "MEMO TEXT" << false;
    QTest::newRow("yuangongpic.renyuanid") << "picture"
                                           << "yuangongpic"
                                           << "renyuanid"
                                           << "TEXT(50)" << false;
    QTest::newRow("yuangongpic.pic") << "picture"
                                     << "yuangongpic"
                                     << "pic"
                                     << "BLOB" << false;
}

void TestStore::schemaColumns() {
    QFETCH(QString, file);
    QFETCH(QString, table);
    QFETCH(QString, column);
    QFETCH(QString, type);
    QFETCH(bool, key);
    std::unique_ptr<store::ScopedConnection> picture;
    QSqlDatabase db = file == u"main" ? studio_->main() : studio_->settings();
    if (file == u"picture") {
        picture = std::make_unique<store::ScopedConnection>(studio_->folder().pictureDatabase(),
                                                            schema::DatabaseFile::Picture);
        QVERIFY(picture->isOpen());
        db = picture->db();
    }
    const ColumnInfo info = columnInfo(db, table, column);
    QCOMPARE(info.type, type);
    QCOMPARE(info.key, key);
}

void TestStore::everyRightIsABooleanColumnOfTheOperatorTable() {
    QCOMPARE(access::rightColumns().size(), 95);
    QCOMPARE(access::rightBoxes().size(), size_t(95));
    for (const QString& right : access::rightColumns())
        QCOMPARE(columnInfo(studio_->main(), QStringLiteral("czydmb"), right).type,
                 QStringLiteral("BOOLEAN"));
    // e6 stands behind four boxes of the editor.
    int e6 = 0;
    for (const auto& box : access::rightBoxes()) e6 += qstrcmp(box.column, "e6") == 0;
    QCOMPARE(e6, 4);
}

void TestStore::newDataFolderHasItsDefaultRows() {
    QCOMPARE(sql::scalar(studio_->settings(), QStringLiteral("select gsid from iset")).toString(),
             QStringLiteral("1"));
    QCOMPARE(sql::scalar(studio_->settings(), QStringLiteral("select count(*) from iset")).toInt(),
             1);
    QCOMPARE(studio_->count(QStringLiteral("skin")), 1);
    QCOMPARE(studio_->value(QStringLiteral("select leixing from autoid")).toInt(), 0);
    QCOMPARE(studio_->count(QStringLiteral("kctixing")), 1);
    QCOMPARE(studio_->count(QStringLiteral("czydmb"), QStringLiteral("czybh='01'")), 1);
    // The super user's password is never kept as typed.
    const QString stored =
        studio_->value(QStringLiteral("select czymm from czydmb where czybh='01'")).toString();
    QVERIFY(stored.startsWith(QStringLiteral("pbkdf2-sha256$")));
    QCOMPARE(studio_->value(QStringLiteral("pragma journal_mode")).toString(),
             QStringLiteral("wal"));
    QCOMPARE(studio_->value(QStringLiteral("pragma synchronous")).toInt(), 2);  // FULL
    QVERIFY(QFile::exists(studio_->folder().logoIni()));
    QVERIFY(QDir(studio_->folder().photosFolder()).exists());
    QVERIFY(!studio_->folder().mainKey().isEmpty());
}

void TestStore::textWidthIsEnforcedWithAClearMessage() {
    try {
        sql::exec(studio_->main(),
                  QStringLiteral("insert into taoxi (taoxiid, taoxiname) values ('1', :n)"),
                  {{QStringLiteral(":n"), QStringLiteral("超过十个字的套系名称真的太长了")}});
        QFAIL("a too long text was stored");
    } catch (const DbError& e) {
        QCOMPARE(e.userMessage(), QStringLiteral("“套系名称”的内容太长了，最多只能有10个字。"));
    }
    QCOMPARE(studio_->count(QStringLiteral("taoxi")), 0);
}

void TestStore::failedWriteLeavesNothing() {
    const QSqlDatabase db = studio_->main();
    try {
        Transaction tx(db);
        sql::exec(db, QStringLiteral("insert into dingdan (member) values ('A001')"));
        sql::exec(db, QStringLiteral("insert into sk (kehuid, xiangmu) values ('1', '预约收款')"));
        sql::exec(db, QStringLiteral("insert into no_such_table values (1)"));
        tx.commit();
        QFAIL("the failing statement did not throw");
    } catch (const DbError&) {
    }
    QCOMPARE(studio_->count(QStringLiteral("dingdan")), 0);
    QCOMPARE(studio_->count(QStringLiteral("sk")), 0);
    // The connection is usable again and not left inside a transaction.
    Transaction again(db);
    sql::exec(db, QStringLiteral("insert into dingdan (member) values ('A002')"));
    again.commit();
    QCOMPARE(studio_->count(QStringLiteral("dingdan")), 1);
}

void TestStore::nestedScopeNeverEndsTheOuterTransaction() {
    const QSqlDatabase db = studio_->main();
    {
        Transaction outer(db);
        sql::exec(db, QStringLiteral("insert into bumen (name) values ('摄影部')"));
        {
            Transaction inner(db);
            QVERIFY(!inner.isOuter());
            sql::exec(db, QStringLiteral("insert into bumen (name) values ('化妆部')"));
            // leaves without commit: only its own row goes
        }
        {
            Transaction inner(db);
            sql::exec(db, QStringLiteral("insert into bumen (name) values ('门市部')"));
            inner.commit();  // releases the savepoint; nothing is committed yet
        }
        TempStudio* s = studio_.get();
        // A second connection sees nothing until the outer scope commits.
        store::ScopedConnection other(s->folder().mainDatabase(), schema::DatabaseFile::Main);
        QCOMPARE(sql::scalar(other.db(), QStringLiteral("select count(*) from bumen")).toInt(), 0);
        outer.commit();
        QCOMPARE(sql::scalar(other.db(), QStringLiteral("select count(*) from bumen")).toInt(), 2);
    }
    QCOMPARE(sql::column(db, QStringLiteral("select name from bumen order by id")),
             QStringList({QStringLiteral("摄影部"), QStringLiteral("门市部")}));
}

void TestStore::keysAreNeverReused() {
    const QSqlDatabase db = studio_->main();
    const qint64 first =
        sql::insert(db, QStringLiteral("insert into dingdan (member) values ('A')"));
    const qint64 second =
        sql::insert(db, QStringLiteral("insert into dingdan (member) values ('B')"));
    sql::exec(db, QStringLiteral("delete from dingdan where kehuid=:k"),
              {{QStringLiteral(":k"), second}});
    const qint64 third =
        sql::insert(db, QStringLiteral("insert into dingdan (member) values ('C')"));
    QCOMPARE(second, first + 1);
    QCOMPARE(third, second + 1);  // the deleted number is not given out again
}

void TestStore::sqlHelpers_data() {
    QTest::addColumn<QString>("expression");
    QTest::addColumn<QVariant>("expected");
    QTest::newRow("cents of text") << "cents('12.50')" << QVariant(1250);
    QTest::newRow("cents of mixed text") << "cents('5abc')" << QVariant(0);
    QTest::newRow("cents of empty") << "cents('')" << QVariant(0);
    QTest::newRow("cents of null") << "cents(null)" << QVariant(0);
    QTest::newRow("cents of a real") << "cents(0.1)" << QVariant(10);
    QTest::newRow("money") << "money(-5)" << QVariant(QStringLiteral("-0.05"));
    QTest::newRow("money of zero") << "money(0)" << QVariant(QStringLiteral("0.00"));
    QTest::newRow("days forward") << "days_between('2026-12-01', '2026-12-13 00:00:00')"
                                  << QVariant(12);
    QTest::newRow("days back") << "days_between('2026-12-13', '2026-12-01')" << QVariant(-12);
    QTest::newRow("days of nothing") << "days_between('', '2026-12-01') is null" << QVariant(1);
    QTest::newRow("months") << "months_between('2026-01-31', '2026-03-01')" << QVariant(2);
    QTest::newRow("whole number") << "is_integer('10')" << QVariant(1);
    QTest::newRow("not whole") << "is_integer('1.5')" << QVariant(0);
    QTest::newRow("today") << "today() = :today" << QVariant(1);
}

void TestStore::sqlHelpers() {
    QFETCH(QString, expression);
    QFETCH(QVariant, expected);
    sql::Binds binds;
    if (expression.contains(u":today"))
        binds.push_back({QStringLiteral(":today"),
                         QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"))});
    const QVariant actual =
        sql::scalar(studio_->main(), QStringLiteral("select ") + expression, binds);
    QCOMPARE(actual.toString(), expected.toString());
}

void TestStore::datesBindAsTextOrNull_data() {
    QTest::addColumn<bool>("asTyped");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("stored");  // "NULL" for a null column
    QTest::newRow("typed, nothing") << true << "  "
                                    << "NULL";
    QTest::newRow("typed, kept as typed") << true << " 2026-1-5 "
                                          << "2026-1-5";
    QTest::newRow("read, time dropped") << false << "2026-01-05 10:00:00"
                                        << "2026-01-05";
    QTest::newRow("read, not a date") << false << "2026-13-01"
                                      << "NULL";
    QTest::newRow("read, nothing") << false << ""
                                   << "NULL";
}

void TestStore::datesBindAsTextOrNull() {
    QFETCH(bool, asTyped);
    QFETCH(QString, text);
    QFETCH(QString, stored);
    const QSqlDatabase db = studio_->main();
    sql::exec(db, QStringLiteral("delete from sk"));
    sql::exec(
        db, QStringLiteral("insert into sk (bukuandate) values (:d)"),
        {{QStringLiteral(":d"), asTyped ? dates::typedDateOrNull(text) : dates::dateOrNull(text)}});
    QCOMPARE(
        sql::scalar(db, QStringLiteral("select coalesce(bukuandate, 'NULL') from sk")).toString(),
        stored);
}

void TestStore::moneyTextsSumByValue() {
    const QSqlDatabase db = studio_->main();
    for (const char* amount : {"500.00", "300", "abc", "", "5abc", "-120.00", "0.1", "0.2"})
        sql::exec(db, QStringLiteral("insert into sk (bukuan) values (:b)"),
                  {{QStringLiteral(":b"), QString::fromLatin1(amount)}});
    sql::exec(db, QStringLiteral("insert into sk (bukuan) values (null)"));
    QCOMPARE(sql::scalar(db, QStringLiteral("select money(sum(cents(bukuan))) from sk")).toString(),
             QStringLiteral("680.30"));
}

void TestStore::namedPlaceholderMayRepeat() {
    const QSqlDatabase db = studio_->main();
    sql::exec(db, QStringLiteral("insert into bumen (name) values (:n)"),
              {{QStringLiteral(":n"), QStringLiteral("门市部")}});
    const QVariant n =
        sql::scalar(db, QStringLiteral("select count(*) from bumen where name=:n or :n=''"),
                    {{QStringLiteral(":n"), QStringLiteral("门市部")}});
    QCOMPARE(n.toInt(), 1);
}

void TestStore::likePatternsMatchLiterally() {
    const QSqlDatabase db = studio_->main();
    for (const char* name : {"O'Brien", "100%", "a_b", "axb", "back\\slash"})
        sql::exec(db, QStringLiteral("insert into dingdan (name) values (:n)"),
                  {{QStringLiteral(":n"), QString::fromLatin1(name)}});
    auto matches = [&](const QString& typed) {
        return sql::column(
            db,
            QStringLiteral(
                "select name from dingdan where name like :p escape '\\' order by kehuid"),
            {{QStringLiteral(":p"), sql::likeContains(typed)}});
    };
    QCOMPARE(matches(QStringLiteral("O'B")), QStringList{QStringLiteral("O'Brien")});
    QCOMPARE(matches(QStringLiteral("%")), QStringList{QStringLiteral("100%")});
    QCOMPARE(matches(QStringLiteral("_")), QStringList{QStringLiteral("a_b")});
    QCOMPARE(matches(QStringLiteral("\\")), QStringList{QStringLiteral("back\\slash")});
}

void TestStore::missingSettingsFileIsReportedNotCreated() {
    const DataFolder folder = studio_->folder();
    store::closeShared();
    QVERIFY(QFile::remove(folder.settingsDatabase()));
    QFile::remove(folder.settingsDatabase() + QStringLiteral("-wal"));
    QFile::remove(folder.settingsDatabase() + QStringLiteral("-shm"));
    const Status s = store::openShared(folder);
    QVERIFY(!s.ok());
    QVERIFY2(s.message().contains(QStringLiteral("set.mdb")), qPrintable(s.message()));
    QVERIFY2(s.message().contains(folder.path()), qPrintable(s.message()));
    QVERIFY(!QFile::exists(folder.settingsDatabase()));
    QVERIFY(!store::sharedIsOpen());
}

void TestStore::secondConnectionSeesCommittedRows() {
    sql::exec(studio_->main(),
              QStringLiteral("insert into sk (kehuid, bukuan) values ('7', '100')"));
    store::ScopedConnection second(studio_->folder().mainDatabase(), schema::DatabaseFile::Main);
    QVERIFY(second.isOpen());
    QCOMPARE(
        sql::scalar(second.db(),
                    QStringLiteral("select money(sum(cents(bukuan))) from sk where kehuid='7'"))
            .toString(),
        QStringLiteral("100.00"));
}

void TestStore::backupCopiesEveryDatabase() {
    sql::exec(studio_->main(), QStringLiteral("insert into bumen (name) values ('摄影部')"));
    const QDateTime when(QDate(2026, 12, 13), QTime(18, 30, 5));
    const auto first = store::backupDatabases(studio_->folder(), when);
    QVERIFY2(first.status.ok(), qPrintable(first.status.message()));
    QVERIFY(first.folder.endsWith(QStringLiteral("backup/20261213-183005")));
    const auto second = store::backupDatabases(studio_->folder(), when);
    QVERIFY(second.status.ok());
    QVERIFY(second.folder != first.folder);  // a backup never overwrites another
    for (const char* file : {"sysdata.dll", "set.mdb", "pic.mdb"})
        QVERIFY(QFile::exists(QDir(first.folder).filePath(QString::fromLatin1(file))));
    store::ScopedConnection copy(QDir(first.folder).filePath(QStringLiteral("sysdata.dll")),
                                 schema::DatabaseFile::Main);
    QVERIFY(copy.isOpen());
    QCOMPARE(sql::scalar(copy.db(), QStringLiteral("select name from bumen")).toString(),
             QStringLiteral("摄影部"));
}

void TestStore::createRefusesAnExistingStudio() {
    const Status again = store::createDataFolder(studio_->path(), {});
    QVERIFY(!again.ok());
    QCOMPARE(studio_->count(QStringLiteral("czydmb")), 1);
}

QTEST_GUILESS_MAIN(TestStore)
#include "tst_store.moc"
