/*
 * Checks the storage layer of a studio's data folder: the declared column types of its three
 * database files, the default rows of a new folder, transactions and savepoints, the SQL helper
 * functions, the plain-SQL cents expression, refusal of damaged or foreign files at startup,
 * upgrades of older files, and backups. Most test functions use the TempStudio fixture that init
 * builds, kept across the rows of one data-driven function. Tests that must alter files before the
 * store opens them take a closed copy from closedStudio and call store::openShared themselves.
 * They then check the message and that the files and folder listing stayed unchanged. RawSqlite is
 * used as a standard tool would open the files.
 */
#include "core/access/RightColumns.h"
#include "core/common/Dates.h"
#include "core/store/Backup.h"
#include "core/store/Connections.h"
#include "core/store/DbError.h"
#include "core/store/PlainSql.h"
#include "core/store/Schema.h"
#include "core/store/Sql.h"
#include "core/store/Transaction.h"
#include "support/RawSqlite.h"
#include "support/TempStudio.h"

#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>
#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRandomGenerator>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QtTest>

using namespace studio;
using studio::test::RawSqlite;
using studio::test::TempStudio;

namespace {

// Returns the SHA-256 of the whole file, or an empty array if it cannot be opened. Comparing
// digests proves a refused open left the file byte-for-byte alone.
QByteArray fileDigest(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return {};
    return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
}

// Lists every entry, hidden ones included, sorted by name and without . and ..; comparing the
// listings before and after catches any file created beside the databases.
QStringList folderEntries(const QString& path) {
    return QDir(path).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name);
}

// A new studio in dir/name, closed: a copy of one made once (making one is slow).
QString closedStudio(const QTemporaryDir& dir, const QString& name = QStringLiteral("studio")) {
    // Both statics live until the program exits. If making the template fails, made stays false
    // and every later call returns an empty path, which callers check with isEmpty.
    static QTemporaryDir templateDir;
    static const bool made = store::createDataFolder(templateDir.path(), {}).ok();
    if (!made) return {};
    const QString path = dir.filePath(name);
    // Walks the template recursively. Each path found is made relative to the template and
    // re-rooted under the new folder, so <template>/a/b becomes <path>/a/b.
    QDirIterator it(templateDir.path(), QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    QDir().mkpath(path);
    while (it.hasNext()) {
        const QString from = it.next();
        const QString to = QDir(path).filePath(QDir(templateDir.path()).relativeFilePath(from));
        // Directories are recreated and files copied. Any failure abandons the copy with an empty
        // path. QFile::copy does not overwrite, so each copy needs a fresh folder, which a new
        // QTemporaryDir gives.
        if (it.fileInfo().isDir() ? !QDir().mkpath(to) : !QFile::copy(from, to)) return {};
    }
    return path;
}

// Writes a file of another program in place of path.
QString writeForeignDatabase(const QString& path, const QString& statements) {
    // Removed first because opening with SQLITE_OPEN_CREATE would otherwise open the existing
    // studio file and add the statements' tables to it.
    QFile::remove(path);
    RawSqlite other(path, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
    // Returns the error text of the statements, empty when they all ran.
    return other.exec(statements);
}

}  // namespace

namespace {

// The shared tables as the studio's data model defines them, written in its own
// notation. Some widths are wider on purpose: the password column holds a hash,
// goods lines and package goods take any catalogue number and name, and a
// cancelled order keeps any card.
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
taoxishangpin1: taoxiid text(3), spid1 text(50), shuliang text(15)
taoxishangpin2: taoxiid text(3), spid2 text(50), shuliang text(15)
autoid: leixing int32
kctixing: id autoinc, tixing int32
gs2: id autoinc, gongsiname text
)";

// Same notation as kMainTables, for the settings file. The picture file's columns are listed as
// explicit rows in schemaColumns_data.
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
    // An unknown notation comes back marked with "?", so it can never equal a real type and the
    // row fails with the word visible.
    return types.value(notation, QStringLiteral("?") + notation);
}

// Turns a table list into one data row per column, named table.column; dingdan.kehuid, for
// example, expects INTEGER and a key.
void addTableRows(const char* tables, const QString& file) {
    QString all = QString::fromUtf8(tables);
    // Continuation lines start with a space, so this joins each table's columns onto its own line.
    // The leading empty line of the raw string is dropped by SkipEmptyParts.
    all.replace(QStringLiteral("\n "), QStringLiteral(" "));
    for (const QString& line : all.split(u'\n', Qt::SkipEmptyParts)) {
        const QString table = line.section(u':', 0, 0).trimmed();
        for (const QString& column : line.section(u':', 1).split(u',', Qt::SkipEmptyParts)) {
            // simplified collapses the spaces, so "kehuid autoinc" splits into exactly the name
            // and its notation.
            const QStringList parts = column.simplified().split(u' ');
            QTest::newRow(qPrintable(table + u'.' + parts[0]))
                << file << table << parts[0] << expectedSqlType(parts[1])
                << (parts[1] == u"autoinc");
        }
    }
}

// What table_info says about one column: its declared type and whether it is part of the primary
// key.
struct ColumnInfo {
    QString type;
    bool key = false;
};

// Reads column 2 (type) and column 5 (primary-key position) of table_info. A missing column or
// table returns an empty type, so the comparison fails showing nothing found.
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
        // The function name is compared by content through QByteArray. A new function replaces the
        // studio, while further rows of the same function reuse it. Rows that write, as in
        // datesBindAsTextOrNull, clear their table first for this reason.
        if (!studio_ || fixtureOf_ != QTest::currentTestFunction()) {
            // The old studio is destroyed before the new one is built, so two never exist at once.
            studio_.reset();
            studio_ = std::make_unique<TempStudio>();
            fixtureOf_ = QTest::currentTestFunction();
        }
        // Prints the studio's own error when it could not be made.
        QVERIFY2(studio_->ok(), qPrintable(studio_->error()));
    }
    // Releases the last fixture once every test function has run.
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
    void startupRefusesWhatIsNotOurs_data();
    void startupRefusesWhatIsNotOurs();
    void studioMadeBeforeTheMarkIsMarkedOnOpen();
    void packageGoodsWidenedKeepingRowsAndIndexes();
    void readOnlyFolderIsRefusedWithItsOwnMessage();
    void plainCentsReadsAsTheProgram_data();
    void plainCentsReadsAsTheProgram();
    void plainCentsAgreesOnGeneratedTexts();
    void standardToolsCanWriteTheStudio();
    void failedBackupLeavesNoFolder();

private:
    // The fixture shared by the rows of the current test function, rebuilt by init when the
    // function changes.
    std::unique_ptr<TempStudio> studio_;
    // Name of the test function that built studio_, used by init to decide whether to rebuild.
    QByteArray fixtureOf_;
};

void TestStore::schemaColumns_data() {
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("column");
    QTest::addColumn<QString>("type");
    QTest::addColumn<bool>("key");
    // Every column of both lists becomes a row, so a column added to the schema without a row here
    // goes unchecked.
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
    // These rows read the third file, opened by schemaColumns through its own connection.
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
    // Declared before db so that the connection outlives the handle copied from it.
    std::unique_ptr<store::ScopedConnection> picture;
    // Any file other than main starts from settings, and a picture row replaces that below.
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
    // Both lists hold 96 entries, and each right column must be declared BOOLEAN in czydmb.
    QCOMPARE(access::rightColumns().size(), 96);
    QCOMPARE(access::rightBoxes().size(), size_t(96));
    for (const QString& right : access::rightColumns())
        QCOMPARE(columnInfo(studio_->main(), QStringLiteral("czydmb"), right).type,
                 QStringLiteral("BOOLEAN"));
    // e6 stands behind four boxes of the editor.
    int e6 = 0;
    // qstrcmp compares the box's column as a C string, and each match adds 1 to the count.
    for (const auto& box : access::rightBoxes()) e6 += qstrcmp(box.column, "e6") == 0;
    QCOMPARE(e6, 4);
}

void TestStore::newDataFolderHasItsDefaultRows() {
    // The single iset row of a new folder carries gsid '1'.
    QCOMPARE(sql::scalar(studio_->settings(), QStringLiteral("select gsid from iset")).toString(),
             QStringLiteral("1"));
    QCOMPARE(sql::scalar(studio_->settings(), QStringLiteral("select count(*) from iset")).toInt(),
             1);
    QCOMPARE(studio_->count(QStringLiteral("skin")), 1);
    QCOMPARE(studio_->value(QStringLiteral("select leixing from autoid")).toInt(), 0);
    QCOMPARE(studio_->count(QStringLiteral("kctixing")), 1);
    // The operator '01' is the only operator a new folder has, as createRefusesAnExistingStudio
    // also relies on.
    QCOMPARE(studio_->count(QStringLiteral("czydmb"), QStringLiteral("czybh='01'")), 1);
    // The super user's password is never kept as typed.
    const QString stored =
        studio_->value(QStringLiteral("select czymm from czydmb where czybh='01'")).toString();
    // Only the prefix of the stored value is checked, never the hash itself.
    QVERIFY(stored.startsWith(QStringLiteral("pbkdf2-sha256$")));
    // The main file runs in WAL mode, which is why other tests remove or check the -wal and -shm
    // files beside it.
    QCOMPARE(studio_->value(QStringLiteral("pragma journal_mode")).toString(),
             QStringLiteral("wal"));
    QCOMPARE(studio_->value(QStringLiteral("pragma synchronous")).toInt(), 2);  // FULL
    QVERIFY(QFile::exists(studio_->folder().logoIni()));
    QVERIFY(QDir(studio_->folder().photosFolder()).exists());
    QVERIFY(!studio_->folder().mainKey().isEmpty());
}

void TestStore::textWidthIsEnforcedWithAClearMessage() {
    try {
        // Fifteen characters against taoxiname's width of 10 must be refused before anything is
        // stored.
        sql::exec(studio_->main(),
                  QStringLiteral("insert into taoxi (taoxiid, taoxiname) values ('1', :n)"),
                  {{QStringLiteral(":n"), QStringLiteral("超过十个字的套系名称真的太长了")}});
        QFAIL("a too long text was stored");
    } catch (const DbError& e) {
        // The message names the field by its label and gives the width, rather than naming the raw
        // column.
        QCOMPARE(e.userMessage(), QStringLiteral("“套系名称”的内容太长了，最多只能有10个字。"));
    }
    QCOMPARE(studio_->count(QStringLiteral("taoxi")), 0);
}

void TestStore::failedWriteLeavesNothing() {
    const QSqlDatabase db = studio_->main();
    try {
        // tx lives inside the try block. When the third statement throws, tx is destroyed during
        // unwinding without commit, so both earlier inserts must be rolled back.
        Transaction tx(db);
        sql::exec(db, QStringLiteral("insert into dingdan (member) values ('A001')"));
        sql::exec(db, QStringLiteral("insert into sk (kehuid, xiangmu) values ('1', '预约收款')"));
        // A missing table makes the third statement fail after two successful ones.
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
            // A Transaction made while another is active on the same connection is nested, not
            // outer.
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
        // Before the outer commit the second connection sees no row at all.
        QCOMPARE(sql::scalar(other.db(), QStringLiteral("select count(*) from bumen")).toInt(), 0);
        outer.commit();
        // After the outer commit it sees two: '摄影部' and '门市部'. '化妆部' went back with its own scope.
        QCOMPARE(sql::scalar(other.db(), QStringLiteral("select count(*) from bumen")).toInt(), 2);
    }
    // Ordered by id, the surviving rows keep their insertion order.
    QCOMPARE(sql::column(db, QStringLiteral("select name from bumen order by id")),
             QStringList({QStringLiteral("摄影部"), QStringLiteral("门市部")}));
}

// With first = n, second is n + 1 and is deleted at once. Plain SQLite rowid assignment would then
// give the next insert max + 1 = n + 1 again, but third must be n + 2.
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
    // cents reads a money text into whole cents: '12.50' gives 1250.
    QTest::newRow("cents of text") << "cents('12.50')" << QVariant(1250);
    // A text is only read if all of it is a number, so '5abc' gives 0, as empty and null do.
    QTest::newRow("cents of mixed text") << "cents('5abc')" << QVariant(0);
    QTest::newRow("cents of empty") << "cents('')" << QVariant(0);
    QTest::newRow("cents of null") << "cents(null)" << QVariant(0);
    QTest::newRow("cents of a real") << "cents(0.1)" << QVariant(10);
    // money formats cents with two decimals: -5 gives "-0.05".
    QTest::newRow("money") << "money(-5)" << QVariant(QStringLiteral("-0.05"));
    QTest::newRow("money of zero") << "money(0)" << QVariant(QStringLiteral("0.00"));
    // The time part is ignored: from the 1st to the 13th is 12 days, and backwards is -12.
    QTest::newRow("days forward") << "days_between('2026-12-01', '2026-12-13 00:00:00')"
                                  << QVariant(12);
    QTest::newRow("days back") << "days_between('2026-12-13', '2026-12-01')" << QVariant(-12);
    // An empty date gives null, and the row checks that through "is null" giving 1.
    QTest::newRow("days of nothing") << "days_between('', '2026-12-01') is null" << QVariant(1);
    // From January 31 to March 1 counts as 2 months in these rows.
    QTest::newRow("months") << "months_between('2026-01-31', '2026-03-01')" << QVariant(2);
    QTest::newRow("whole number") << "is_integer('10')" << QVariant(1);
    QTest::newRow("not whole") << "is_integer('1.5')" << QVariant(0);
    QTest::newRow("today") << "today() = :today" << QVariant(1);
}

void TestStore::sqlHelpers() {
    QFETCH(QString, expression);
    QFETCH(QVariant, expected);
    sql::Binds binds;
    // Only the today row binds a value, formatted like the dates the helpers take.
    if (expression.contains(u":today"))
        binds.push_back({QStringLiteral(":today"),
                         QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"))});
    const QVariant actual =
        sql::scalar(studio_->main(), QStringLiteral("select ") + expression, binds);
    // Compared as strings, so integer results and texts such as "-0.05" compare the same way.
    QCOMPARE(actual.toString(), expected.toString());
}

void TestStore::datesBindAsTextOrNull_data() {
    QTest::addColumn<bool>("asTyped");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("stored");  // "NULL" for a null column
    // typedDateOrNull trims a typed date and keeps it as typed ("2026-1-5"), and blanks alone
    // become null.
    QTest::newRow("typed, nothing") << true << "  "
                                    << "NULL";
    QTest::newRow("typed, kept as typed") << true << " 2026-1-5 "
                                          << "2026-1-5";
    // dateOrNull keeps only the date of a date-time and turns an invalid date such as month 13
    // into null.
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
    // The studio is shared by this function's rows, so the previous row's line is removed first.
    sql::exec(db, QStringLiteral("delete from sk"));
    sql::exec(
        db, QStringLiteral("insert into sk (bukuandate) values (:d)"),
        {{QStringLiteral(":d"), asTyped ? dates::typedDateOrNull(text) : dates::dateOrNull(text)}});
    // coalesce turns a null column into the text NULL so one string comparison covers both
    // outcomes.
    QCOMPARE(
        sql::scalar(db, QStringLiteral("select coalesce(bukuandate, 'NULL') from sk")).toString(),
        stored);
}

void TestStore::moneyTextsSumByValue() {
    const QSqlDatabase db = studio_->main();
    // Readable amounts are 500.00 + 300 - 120.00 + 0.1 + 0.2. In cents that is 50000 + 30000 -
    // 12000 + 10 + 20 = 68030, shown as "680.30". 'abc', '', '5abc' and null add nothing, and
    // summing whole cents avoids any floating-point remainder.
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
    // :n appears twice in the statement but is bound once. Both uses must take the same value.
    const QVariant n =
        sql::scalar(db, QStringLiteral("select count(*) from bumen where name=:n or :n=''"),
                    {{QStringLiteral(":n"), QStringLiteral("门市部")}});
    QCOMPARE(n.toInt(), 1);
}

void TestStore::likePatternsMatchLiterally() {
    const QSqlDatabase db = studio_->main();
    // The quote, percent, underscore and backslash names are written as parameters, so none needs
    // escaping here.
    for (const char* name : {"O'Brien", "100%", "a_b", "axb", "back\\slash"})
        sql::exec(db, QStringLiteral("insert into dingdan (name) values (:n)"),
                  {{QStringLiteral(":n"), QString::fromLatin1(name)}});
    // likeContains must escape the typed text for the escape '\' clause, so % and _ match only
    // themselves.
    auto matches = [&](const QString& typed) {
        return sql::column(
            db,
            QStringLiteral(
                "select name from dingdan where name like :p escape '\\' order by kehuid"),
            {{QStringLiteral(":p"), sql::likeContains(typed)}});
    };
    QCOMPARE(matches(QStringLiteral("O'B")), QStringList{QStringLiteral("O'Brien")});
    // "%" finds only "100%", not every name.
    QCOMPARE(matches(QStringLiteral("%")), QStringList{QStringLiteral("100%")});
    // "_" finds "a_b" but not "axb", which an unescaped underscore would also match.
    QCOMPARE(matches(QStringLiteral("_")), QStringList{QStringLiteral("a_b")});
    QCOMPARE(matches(QStringLiteral("\\")), QStringList{QStringLiteral("back\\slash")});
}

void TestStore::missingSettingsFileIsReportedNotCreated() {
    const DataFolder folder = studio_->folder();
    // The store is closed first so that no open connection holds the file while it is deleted.
    store::closeShared();
    QVERIFY(QFile::remove(folder.settingsDatabase()));
    // WAL mode leaves -wal and -shm files beside the database, and they are removed too so that
    // only the missing file is left to report.
    QFile::remove(folder.settingsDatabase() + QStringLiteral("-wal"));
    QFile::remove(folder.settingsDatabase() + QStringLiteral("-shm"));
    const Status s = store::openShared(folder);
    QVERIFY(!s.ok());
    // The message must name both the missing file and the folder it was looked for in.
    QVERIFY2(s.message().contains(QStringLiteral("set.mdb")), qPrintable(s.message()));
    QVERIFY2(s.message().contains(folder.path()), qPrintable(s.message()));
    // Opening must not leave an empty settings file behind in place of the missing one.
    QVERIFY(!QFile::exists(folder.settingsDatabase()));
    QVERIFY(!store::sharedIsOpen());
}

void TestStore::secondConnectionSeesCommittedRows() {
    sql::exec(studio_->main(),
              QStringLiteral("insert into sk (kehuid, bukuan) values ('7', '100')"));
    // A separate connection to the same main file sees the row once its insert has committed:
    // '100' reads as "100.00".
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
    // A fixed time gives a known folder name, 20261213-183005.
    const QDateTime when(QDate(2026, 12, 13), QTime(18, 30, 5));
    const auto first = store::backupDatabases(studio_->folder(), when);
    QVERIFY2(first.status.ok(), qPrintable(first.status.message()));
    QVERIFY(first.folder.endsWith(QStringLiteral("backup/20261213-183005")));
    // A second backup at the same second gets the suffix "-2" instead of reusing the first folder.
    const auto second = store::backupDatabases(studio_->folder(), when);
    QVERIFY(second.status.ok());
    QVERIFY(second.folder != first.folder);  // a backup never overwrites another
    for (const char* file : {"sysdata.dll", "set.mdb", "pic.mdb"})
        QVERIFY(QFile::exists(QDir(first.folder).filePath(QString::fromLatin1(file))));
    // The copied main file is opened on its own to show that it holds the row written before the
    // backup.
    store::ScopedConnection copy(QDir(first.folder).filePath(QStringLiteral("sysdata.dll")),
                                 schema::DatabaseFile::Main);
    QVERIFY(copy.isOpen());
    QCOMPARE(sql::scalar(copy.db(), QStringLiteral("select name from bumen")).toString(),
             QStringLiteral("摄影部"));
    // Exactly the two backup folders exist, sorted by name.
    QCOMPARE(folderEntries(studio_->folder().backupsFolder()),
             (QStringList{QStringLiteral("20261213-183005"), QStringLiteral("20261213-183005-2")}));
}

void TestStore::createRefusesAnExistingStudio() {
    // The empty second argument is the same as closedStudio uses for a new folder.
    const Status again = store::createDataFolder(studio_->path(), {});
    QVERIFY(!again.ok());
    // The refused creation left the existing operator table at its single row.
    QCOMPARE(studio_->count(QStringLiteral("czydmb")), 1);
}

void TestStore::startupRefusesWhatIsNotOurs_data() {
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("damage");
    QTest::addColumn<QString>("expected");
    // Several rows expect this same fragment, so it is named once.
    const QString notOurs = QStringLiteral("不是本程序的数据库");
    // A zero-byte file is reported with its size rather than as foreign.
    QTest::newRow("empty main") << "sysdata.dll"
                                << "empty"
                                << "是空的（0 字节）";
    QTest::newRow("empty settings") << "set.mdb"
                                    << "empty"
                                    << "是空的（0 字节）";
    QTest::newRow("text file") << "sysdata.dll"
                               << "text" << notOurs;
    // A valid SQLite file with tables of its own.
    QTest::newRow("another program's database") << "sysdata.dll"
                                                << "foreign" << notOurs;
    // A schema_migrations table with a version column, unlike the id and applied columns the
    // studio's own table has.
    QTest::newRow("another program's migrations table") << "set.mdb"
                                                        << "foreign log" << notOurs;
    // The studio's own file with a different application_id only.
    QTest::newRow("another program's mark") << "sysdata.dll"
                                            << "foreign mark" << notOurs;
    // A real settings file in the place of the main file gets its own message.
    QTest::newRow("settings file as main") << "sysdata.dll"
                                           << "settings copy"
                                           << "是本程序的设置数据库，不是主数据库";
    // A migration row the program has not applied itself.
    QTest::newRow("newer main") << "sysdata.dll"
                                << "newer"
                                << "较新版本的程序";
    QTest::newRow("newer settings") << "set.mdb"
                                    << "newer"
                                    << "较新版本的程序";
    // Half of the file, cut off at its end.
    QTest::newRow("truncated main") << "sysdata.dll"
                                    << "truncated"
                                    << "已损坏";
    QTest::newRow("truncated settings") << "set.mdb"
                                        << "truncated"
                                        << "已损坏";
    // 100 bytes, the size of an SQLite file header, with no page after it.
    QTest::newRow("header only") << "sysdata.dll"
                                 << "header only"
                                 << "已损坏";
}

void TestStore::startupRefusesWhatIsNotOurs() {
    QFETCH(QString, file);
    QFETCH(QString, damage);
    QFETCH(QString, expected);
    QTemporaryDir dir;
    // A closed copy, so nothing has these files open while they are damaged.
    const QString folder = closedStudio(dir);
    QVERIFY(!folder.isEmpty());
    const DataFolder data(folder);
    const QString path = data.file(file);
    // The undamaged size, from which the truncated row keeps half.
    const qint64 size = QFileInfo(path).size();
    QString error;
    if (damage == u"empty") {
        QFile f(path);
        // Opening with Truncate alone leaves the file at zero bytes.
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    } else if (damage == u"text") {
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write("kehuid,member\n1,A001\n");
    } else if (damage == u"foreign") {
        error = writeForeignDatabase(
            path, QStringLiteral("create table kunden (id integer primary key, name text);"
                                 "insert into kunden (name) values ('x')"));
    } else if (damage == u"foreign log") {
        error = writeForeignDatabase(
            path, QStringLiteral("create table schema_migrations (version text primary key);"
                                 "insert into schema_migrations values ('20240101')"));
    } else if (damage == u"foreign mark") {
        // Opens the studio's own file and changes only its application_id.
        error = RawSqlite(path).exec(QStringLiteral("PRAGMA application_id = 1234"));
    } else if (damage == u"settings copy") {
        QVERIFY(QFile::remove(path));
        // QFile::copy does not overwrite, so the main file is removed before the settings file
        // takes its place.
        QVERIFY(QFile::copy(data.settingsDatabase(), path));
    } else if (damage == u"newer") {
        error = RawSqlite(path).exec(QStringLiteral(
            "insert into schema_migrations (id, applied) values ('later-1-step', '2030-01-01')"));
    } else if (damage == u"truncated" || damage == u"header only") {
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadWrite));
        // The truncated row keeps size / 2 bytes, and the header-only row keeps 100.
        QVERIFY(f.resize(damage == u"truncated" ? size / 2 : 100));
    }
    // Any damage written through SQLite must have succeeded, or the row would test something else.
    QVERIFY2(error.isEmpty(), qPrintable(error));
    // No -wal file exists, so the file alone holds the database and its digest covers everything.
    QVERIFY(!QFile::exists(path + QStringLiteral("-wal")));

    // Taken after the damage, so any later change is the failed open's doing.
    const QByteArray before = fileDigest(path);
    const QStringList entries = folderEntries(folder);
    const Status s = store::openShared(data);
    QVERIFY(!s.ok());
    QVERIFY2(s.message().contains(expected), qPrintable(s.message()));
    // The message must name the damaged file and the data folder.
    QVERIFY2(s.message().contains(file), qPrintable(s.message()));
    QVERIFY2(s.message().contains(data.path()), qPrintable(s.message()));
    QVERIFY(!store::sharedIsOpen());
    // The refused open may not rewrite, repair or truncate the file.
    QCOMPARE(fileDigest(path), before);
    QCOMPARE(folderEntries(folder), entries);  // no -wal, -shm or -journal left
}

void TestStore::studioMadeBeforeTheMarkIsMarkedOnOpen() {
    QTemporaryDir dir;
    const QString folder = closedStudio(dir);
    QVERIFY(!folder.isEmpty());
    const DataFolder data(folder);
    // As the program wrote its files before they carried a mark.
    for (const QString& path : {data.mainDatabase(), data.settingsDatabase()}) {
        // Clears the mark and removes the store-2-mark-* migration rows, so the files look as they
        // did before marking.
        const QString error = RawSqlite(path).exec(
            QStringLiteral("PRAGMA application_id = 0;"
                           "delete from schema_migrations where id like 'store-2-mark-%'"));
        QVERIFY2(error.isEmpty(), qPrintable(error));
    }
    // Opening succeeds and writes each file's own application_id.
    const Status s = store::openShared(data);
    QVERIFY2(s.ok(), qPrintable(s.message()));
    QCOMPARE(sql::scalar(store::mainDb(), QStringLiteral("PRAGMA application_id")).toLongLong(),
             qint64(schema::applicationId(schema::DatabaseFile::Main)));
    QCOMPARE(sql::scalar(store::settingsDb(), QStringLiteral("PRAGMA application_id")).toLongLong(),
             qint64(schema::applicationId(schema::DatabaseFile::Settings)));
    // The files were backed up as they were before the upgrade: unmarked.
    const QString backup = store::lastUpgradeBackup();
    QVERIFY(!backup.isEmpty());
    {
        // A separately named connection, so it does not clash with the connections the store keeps
        // open.
        QSqlDatabase copy =
            QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("raw"));
        copy.setDatabaseName(QDir(backup).filePath(QStringLiteral("sysdata.dll")));
        // The backed-up main file must still carry id 0, showing the copy was made before marking.
        QVERIFY(copy.open());
        QCOMPARE(sql::scalar(copy, QStringLiteral("PRAGMA application_id")).toLongLong(), 0);
        copy.close();
    }
    // removeDatabase comes after the block, once the copy handle no longer exists, as Qt requires
    // for removing a connection.
    QSqlDatabase::removeDatabase(QStringLiteral("raw"));
    // Closes the store this test opened on its own folder.
    store::closeShared();
}

// Studios made while package goods numbers were text(15) get them as wide as the
// catalogue's on their next open, with their lines, order and indexes.
void TestStore::packageGoodsWidenedKeepingRowsAndIndexes() {
    QTemporaryDir dir;
    const QString folder = closedStudio(dir);
    QVERIFY(!folder.isEmpty());
    const DataFolder data(folder);
    {
        // The raw connection lives only in this block, so it is closed before the store opens the
        // file.
        RawSqlite old(data.mainDatabase());
        // Rebuilds the old table with width-15 checks, an index and a trigger. The three rows are
        // deliberately not in key order, so the upgrade must keep rowid order rather than sort.
        const QString error = old.exec(QStringLiteral(
            "delete from schema_migrations where id = 'catalogue-2-package-goods-width';"
            "drop table taoxishangpin1;"
            "create table taoxishangpin1 (taoxiid TEXT(3) CONSTRAINT w_taoxishangpin1__taoxiid__3 "
            "CHECK(length(taoxiid)<=3), spid1 TEXT(15) CONSTRAINT w_taoxishangpin1__spid1__15 "
            "CHECK(length(spid1)<=15), shuliang TEXT(15) CONSTRAINT "
            "w_taoxishangpin1__shuliang__15 CHECK(length(shuliang)<=15));"
            "create index ix_taoxishangpin1_taoxiid on taoxishangpin1(taoxiid);"
            "insert into taoxishangpin1 values ('2', 'B', '1'), ('1', 'A', '2'), ('2', 'C', '3');"
            "create trigger t_kept after delete on taoxishangpin1 begin select 1; end;"));
        QVERIFY2(error.isEmpty(), qPrintable(error));
        // The old check must refuse a 16-character goods number, proving the rebuilt table really
        // has the narrow width.
        QVERIFY(!old.exec(QStringLiteral("insert into taoxishangpin1 values ('9', "
                                         "'1234567890123456', '1')"))
                     .isEmpty());
    }
    const Status s = store::openShared(data);
    QVERIFY2(s.ok(), qPrintable(s.message()));
    const QSqlDatabase db = store::mainDb();
    QCOMPARE(columnInfo(db, QStringLiteral("taoxishangpin1"), QStringLiteral("spid1")).type,
             QStringLiteral("TEXT(50)"));
    // "2B1,1A2,2C3" is the insertion order, so the rows were copied in their original order.
    QCOMPARE(
        sql::scalar(db, QStringLiteral("select group_concat(taoxiid || spid1 || shuliang, ',') "
                                       "from taoxishangpin1 order by rowid"))
            .toString(),
        QStringLiteral("2B1,1A2,2C3"));
    // The index and the trigger of the old table exist again on the widened one.
    QCOMPARE(sql::column(db, QStringLiteral("select name from sqlite_master where tbl_name = "
                                            "'taoxishangpin1' and type <> 'table' order by name")),
             QStringList({"ix_taoxishangpin1_taoxiid", "t_kept"}));
    QCOMPARE(schema::columnWidth(QStringLiteral("taoxishangpin1"), QStringLiteral("spid1")), 50);
    // Exactly 50 characters fit, and one more must be refused with the width in the message.
    const QString fifty(50, u'9');
    sql::exec(db, QStringLiteral("insert into taoxishangpin1 values ('3', :sp, '1')"),
              {{QStringLiteral(":sp"), fifty}});
    try {
        sql::exec(db, QStringLiteral("insert into taoxishangpin1 values ('3', :sp, '1')"),
                  {{QStringLiteral(":sp"), fifty + u'9'}});
        QFAIL("a too long goods number was stored");
    } catch (const DbError& e) {
        QCOMPARE(e.userMessage(), QStringLiteral("“商品编号”的内容太长了，最多只能有50个字。"));
    }
    store::closeShared();
}

void TestStore::readOnlyFolderIsRefusedWithItsOwnMessage() {
    QTemporaryDir dir;
    const QString folder = closedStudio(dir);
    QVERIFY(!folder.isEmpty());
    const DataFolder data(folder);
    const QByteArray before = fileDigest(data.mainDatabase());
    const QStringList entries = folderEntries(folder);
    // Read and execute for everyone, with no write anywhere.
    const auto readOnly = QFile::ReadOwner | QFile::ExeOwner | QFile::ReadGroup | QFile::ExeGroup |
                          QFile::ReadOther | QFile::ExeOther;
    // The temporary folder keeps owner write so that its contents can still be removed at the end.
    QVERIFY(QFile::setPermissions(dir.path(), readOnly | QFile::WriteOwner));
    QVERIFY(QFile::setPermissions(folder, readOnly));
    store::closeShared();  // nothing open is carried into a child
    QString message;
    // For a user other than root, opening in this process is enough to see the refusal.
    if (::geteuid() != 0) {
        message = store::openShared(data).message();
    } else {
        // The super user writes anywhere: the operator's view is taken by an
        // unprivileged child.
        int pipeFds[2];
        QVERIFY(::pipe(pipeFds) == 0);
        // Only the child changes its identity. The parent keeps root for the remaining checks and
        // cleanup.
        const pid_t child = ::fork();
        QVERIFY(child >= 0);
        if (child == 0) {
            ::close(pipeFds[0]);
            // The group is changed before the user because, once the user id is dropped, the group
            // could no longer be changed.
            const QByteArray text = ::setgid(65534) == 0 && ::setuid(65534) == 0
                                        ? store::openShared(data).message().toUtf8()
                                        : QByteArrayLiteral("could not become an ordinary user");
            // The child sends its message through the pipe and leaves with _exit. That skips
            // static destructors, such as closedStudio's template folder, which a normal exit
            // would delete.
            [[maybe_unused]] const auto n = ::write(pipeFds[1], text.constData(), text.size());
            ::_exit(0);
        }
        ::close(pipeFds[1]);
        QByteArray text;
        char buffer[4096];
        // Reads until end of file, which comes once the child has exited and closed its end of the
        // pipe.
        for (ssize_t n; (n = ::read(pipeFds[0], buffer, sizeof buffer)) > 0;)
            text.append(buffer, n);
        ::close(pipeFds[0]);
        int status = 0;
        ::waitpid(child, &status, 0);
        message = QString::fromUtf8(text);
    }
    // Gives the folder owner write again so that the temporary folder can be removed.
    QFile::setPermissions(folder, readOnly | QFile::WriteOwner);
    // The read-only folder has a message of its own rather than a general open failure.
    QVERIFY2(message.contains(QStringLiteral("数据文件夹是只读的")), qPrintable(message));
    QVERIFY2(message.contains(data.path()), qPrintable(message));
    QCOMPARE(fileDigest(data.mainDatabase()), before);
    QCOMPARE(folderEntries(folder), entries);
}

void TestStore::plainCentsReadsAsTheProgram_data() {
    QTest::addColumn<QVariant>("text");
    QTest::addColumn<qint64>("cents");
    // Each row passes a value for the query parameter and the cents both readings must give.
    auto row = [](const char* name, const QVariant& text, qint64 cents) {
        QTest::newRow(name) << text << cents;
    };
    row("null", QVariant(), 0);
    row("empty", QString(), 0);
    row("whole", QStringLiteral("1"), 100);
    row("decimal", QStringLiteral("1.5"), 150);
    row("negative", QStringLiteral("-2.25"), -225);
    row("plus sign", QStringLiteral("+7"), 700);
    row("minus zero", QStringLiteral("-0"), 0);
    row("trailing letters", QStringLiteral("5abc"), 0);
    row("blanks around", QStringLiteral(" 3 "), 300);
    row("tab and line ends", QStringLiteral("\t4\r\n"), 400);
    // A vertical tab on its own stops the reading (0), yet beside a wide blank the same text reads
    // as 400. The expression must copy both outcomes.
    row("vertical tab", QStringLiteral("\v4"), 0);
    row("ideographic space", QStringLiteral("4\u3000"), 400);
    row("no-break space", QStringLiteral("\u00a04"), 400);
    row("vertical tab beside a wide blank", QStringLiteral("\v4\u3000"), 400);
    row("full-width digit", QStringLiteral("\uff14"), 0);
    row("embedded NUL", QString(QStringLiteral("5") + QChar(0)), 0);
    // Exponents are read: 1e3 is 1000, or 100000 cents.
    row("exponent", QStringLiteral("1e3"), 100000);
    row("capital exponent", QStringLiteral("1E+2"), 10000);
    row("negative exponent", QStringLiteral("1e-2"), 1);
    row("fraction and exponent", QStringLiteral("12.5e-1"), 125);
    row("exponent without digits", QStringLiteral("1e"), 0);
    row("exponent alone", QStringLiteral("e5"), 0);
    // 1e-28 times 1e40 is 1e12, the largest amount, so an exponent of 40 is still read.
    row("exponent of 40", QStringLiteral("0.0000000000000000000000000001e40"), 100000000000000);
    // An exponent of 41 is refused, even written with a leading zero.
    row("exponent over 40", QStringLiteral("1e041"), 0);
    row("zero with a large exponent", QStringLiteral("0e999"), 0);
    row("tiny", QStringLiteral("1e-40"), 0);
    row("leading point", QStringLiteral(".5"), 50);
    row("trailing point", QStringLiteral("1."), 100);
    row("point alone", QStringLiteral("."), 0);
    row("sign alone", QStringLiteral("-"), 0);
    row("two signs", QStringLiteral("--1"), 0);
    row("two points", QStringLiteral("1.2.3"), 0);
    row("thousands separator", QStringLiteral("1,000"), 0);
    row("hexadecimal", QStringLiteral("0x10"), 0);
    row("infinity", QStringLiteral("inf"), 0);
    // Half a cent rounds away from zero: 0.005 gives 1 and -0.005 gives -1.
    row("half a cent up", QStringLiteral("0.005"), 1);
    row("half a cent down", QStringLiteral("-0.005"), -1);
    row("under half a cent", QStringLiteral("0.0049"), 0);
    // 1.235 gives 123.5 cents, which rounds up to 124.
    row("rounds up", QStringLiteral("1.235"), 124);
    // 1e12 units, or 1e14 cents, is the largest amount either sign may have.
    row("largest amount", QStringLiteral("1000000000000"), 100000000000000);
    row("largest negative", QStringLiteral("-1000000000000"), -100000000000000);
    // An amount that rounds up to the largest is still accepted.
    row("rounds to the largest", QStringLiteral("999999999999.995"), 100000000000000);
    row("over the largest", QStringLiteral("1000000000000.01"), 0);
    row("huge", QStringLiteral("123456789012345678901234567890"), 0);
    row("huge with exponent", QStringLiteral("999999999999999999999999999999e28"), 0);
    // Thirty-one significant digits are refused even though the value is 1. Forty leading zeros in
    // the next row are not counted, so 1 is read as 100.
    row("31 significant digits", QStringLiteral("1.000000000000000000000000000000"), 0);
    row("leading zeros", QStringLiteral("0000000000000000000000000000000000000001"), 100);
}

void TestStore::plainCentsReadsAsTheProgram() {
    QFETCH(QVariant, text);
    QFETCH(qint64, cents);
    const QSqlDatabase db = studio_->main();
    // The parameter is bound once in a subquery, so cents and the plain expression both read the
    // same column x.
    QSqlQuery q = sql::exec(db,
                            QStringLiteral("select cents(x), %1 from (select :x as x)")
                                .arg(sql::plainCents(QStringLiteral("x"))),
                            {{QStringLiteral(":x"), text}});
    QVERIFY(q.next());
    // The program's function and the plain SQL expression must both give the expected cents.
    QCOMPARE(q.value(0).toLongLong(), cents);
    QCOMPARE(q.value(1).toLongLong(), cents);
}

// Every character of the basic plane beside a number, and random texts near the
// grammar of an amount, including bytes that are not UTF-8.
void TestStore::plainCentsAgreesOnGeneratedTexts() {
    const QSqlDatabase db = studio_->main();
    // A temporary table, so the many generated texts never enter the studio's own tables.
    sql::exec(db, QStringLiteral("create temp table texts (x)"));
    {
        // One transaction around all the inserts, so each insert does not commit on its own.
        Transaction tx(db);
        QSqlQuery text(db), bytes(db);
        text.prepare(QStringLiteral("insert into texts values (:x)"));
        // A bound QByteArray would be stored as a blob. The cast stores its bytes as text,
        // including bytes that are not UTF-8 and embedded NULs.
        bytes.prepare(QStringLiteral("insert into texts values (cast(:x as text))"));
        auto add = [&](const QString& t) {
            text.bindValue(QStringLiteral(":x"), t);
            QVERIFY(text.exec());
        };
        // Stops below 0xd800, because a lone surrogate is not a character.
        for (char16_t c = 1; c < 0xd800; ++c) {
            const QString ch(QChar{c});
            add(ch + QStringLiteral("5") + ch);
            add(QStringLiteral("1.5") + ch);
        }
        // char16_t wraps from 0xffff to 0, which ends the loop after the last character of the
        // plane.
        for (char16_t c = 0xe000; c != 0; ++c) add(QChar{c} + QStringLiteral("-2"));
        // A fixed seed, so every run generates the same texts and a difference can be reproduced.
        QRandomGenerator random(2612);
        const QStringList pieces{
            QStringLiteral("0"),      QStringLiteral("1"),      QStringLiteral("5"),
            QStringLiteral("9"),      QStringLiteral("."),      QStringLiteral("e"),
            QStringLiteral("E"),      QStringLiteral("+"),      QStringLiteral("-"),
            QStringLiteral(" "),      QStringLiteral("\t"),     QStringLiteral("\v"),
            QStringLiteral("\u3000"), QStringLiteral("\u00a0"), QStringLiteral("x")};
        const QStringList blanks{QStringLiteral(" "), QStringLiteral("\t"), QStringLiteral("\v"),
                                 QStringLiteral("\u3000"), QStringLiteral("\u00a0")};
        const QList<QByteArray> raw{"5",
                                    "0",
                                    ".",
                                    "e",
                                    "-",
                                    " ",
                                    "\x80",
                                    "\xc2",
                                    "\xa0",
                                    "\xe3\x80\x80",
                                    "\xe3\x80",
                                    "\xc2\xa0",
                                    QByteArray(1, '\0')};
        for (int i = 0; i < 40000; ++i) {
            // Every fourth text is built from raw bytes and stored through the cast statement.
            if (i % 4 == 3) {
                QByteArray b;
                // From 1 to 13 byte pieces are joined, since bounded excludes its upper limit.
                for (int k = int(random.bounded(1, 14)); k > 0; --k)
                    b += raw[random.bounded(raw.size())];
                bytes.bindValue(QStringLiteral(":x"), b);
                QVERIFY(bytes.exec());
                continue;
            }
            // An amount as typed, sometimes with one piece of noise put in.
            auto digits = [&](int most) {
                QString d;
                for (int k = int(random.bounded(most + 1)); k > 0; --k)
                    d += QChar(u'0' + random.bounded(10));
                return d;
            };
            // Gives the piece one time in three, otherwise nothing.
            auto maybe = [&](const QString& piece) {
                return random.bounded(3) == 0 ? piece : QString();
            };
            // Builds blank, sign, digits, fraction, exponent and blank, each part optional, in the
            // order an amount is typed.
            QString t = maybe(blanks[random.bounded(blanks.size())]) +
                        maybe(random.bounded(2) ? QStringLiteral("-") : QStringLiteral("+")) +
                        digits(10) + maybe(u'.' + digits(5)) +
                        maybe(QStringLiteral("e") + maybe(QStringLiteral("-")) + digits(2)) +
                        maybe(blanks[random.bounded(blanks.size())]);
            // In one text of three, a single piece of noise is inserted at a random position.
            if (random.bounded(3) == 0)
                t.insert(random.bounded(t.size() + 1), pieces[random.bounded(pieces.size())]);
            add(t);
        }
        tx.commit();
    }
    const int numbers =
        sql::scalar(db, QStringLiteral("select count(*) from texts where cents(x) <> 0")).toInt();
    // More than 15000 texts must read as non-zero, so the agreement is not just both sides giving
    // 0.
    QVERIFY2(numbers > 15000, qPrintable(QString::number(numbers)));
    // Shows up to ten disagreeing texts as bytes, with both readings, so a failure can be read off
    // directly.
    const QStringList differing =
        sql::column(db, QStringLiteral("select quote(cast(x as blob)) || ' ' || cents(x) || "
                                       "' ' || %1 from texts where cents(x) <> %1 limit 10")
                            .arg(sql::plainCents(QStringLiteral("x"))));
    QVERIFY2(differing.isEmpty(), qPrintable(differing.join(u'\n')));
    sql::exec(db, QStringLiteral("drop table texts"));
}

// What a standard tool opens: the engine without the program's functions. Every
// trigger, check and index of the three files compiles there, and goods lines
// written there keep the stock figures right.
void TestStore::standardToolsCanWriteTheStudio() {
    const DataFolder folder = studio_->folder();
    // All three files of the folder are checked.
    for (const QString& path :
         {folder.mainDatabase(), folder.settingsDatabase(), folder.pictureDatabase()}) {
        RawSqlite tool(path);
        QVERIFY2(tool.isOpen(), qPrintable(tool.error()));
        const QStringList tables = tool.column(QStringLiteral(
            "select name from sqlite_master where type = 'table' and name not like 'sqlite_%'"));
        QVERIFY(!tables.isEmpty());
        for (const QString& table : tables) {
            const QStringList columns =
                tool.column(QStringLiteral("select name from pragma_table_info('%1')").arg(table));
            QStringList sets;
            // Setting each column to itself touches every column, so each column's update triggers
            // take part.
            for (const QString& c : columns) sets << c + u'=' + c;
            for (const QString& statement :
                 {QStringLiteral("insert into %1 default values").arg(table),
                  QStringLiteral("update %1 set %2").arg(table, sets.join(u',')),
                  QStringLiteral("delete from %1").arg(table)}) {
                // Preparing is enough. SQLite compiles the triggers a statement would fire when it
                // prepares it, so a trigger or check that calls a function only the program
                // registers fails here.
                const QString error = tool.prepare(statement);
                QVERIFY2(error.isEmpty(), qPrintable(statement + QStringLiteral(": ") + error));
            }
        }
        // Each view is compiled by selecting from it.
        for (const QString& view :
             tool.column(QStringLiteral("select name from sqlite_master where type = 'view'"))) {
            const QString error = tool.prepare(QStringLiteral("select * from %1").arg(view));
            QVERIFY2(error.isEmpty(), qPrintable(view + QStringLiteral(": ") + error));
        }
    }

    // Goods lines written through the tool, to check that the triggers keep goods_usage right
    // without the program's own functions.
    RawSqlite tool(folder.mainDatabase());
    const QString error = tool.exec(
        QStringLiteral("begin;"
                       "insert into txzengjia1 (kehuid1, zspid1, shuliang, pdf, houqi) values "
                       "('1', 'A', '2', 0, 1), ('1', 'A', ' 1.5 ', 0, 0), ('1', 'B', '5abc', 0, 1);"
                       "insert into txzengjia3 (kehuid3, zspid3, shuliang, pdf, houqi) values "
                       "('1', 'B', '3', 1, 1), ('2', 'A', '1e1', 0, 1);"
                       "update txzengjia1 set shuliang = '4' where shuliang = '2';"
                       "update txzengjia3 set houqi = 0, zspid3 = 'C' where kehuid3 = '1';"
                       "delete from txzengjia1 where shuliang = '5abc';"
                       "commit;"));
    QVERIFY2(error.isEmpty(), qPrintable(error));
    const QSqlDatabase db = studio_->main();
    // The figures the triggers kept, in cents, for each spid.
    const QStringList kept = sql::column(
        db, QStringLiteral("select spid || ':' || produced || ':' || pending from goods_usage "
                           "order by spid"));
    // The same figures recounted from the lines: produced where houqi is 1, pending where pdf is
    // 0.
    const QStringList recomputed = sql::column(
        db, QStringLiteral("select spid || ':' || sum(p) || ':' || sum(q) from ("
                           "select zspid1 as spid, case when houqi = 1 then cents(shuliang) else "
                           "0 end as p, case when pdf = 0 then cents(shuliang) else 0 end as q "
                           "from txzengjia1 union all select zspid3, case when houqi = 1 then "
                           "cents(shuliang) else 0 end, case when pdf = 0 then cents(shuliang) "
                           "else 0 end from txzengjia3) group by spid order by spid"));
    // A: the line changed to 4 adds 400 produced and 400 pending, ' 1.5 ' adds 150 pending, and
    // '1e1' adds 1000 to both, giving 1400 and 1550. C got the moved line with houqi 0 and pdf 1,
    // so 0 and 0.
    QCOMPARE(recomputed, (QStringList{QStringLiteral("A:1400:1550"), QStringLiteral("C:0:0")}));
    // B had its lines deleted or moved: its figures went back to nothing.
    QCOMPARE(kept.filter(QRegularExpression(QStringLiteral("^[ABC]:"))),
             (QStringList{QStringLiteral("A:1400:1550"), QStringLiteral("B:0:0"),
                          QStringLiteral("C:0:0")}));
}

// A copy that cannot be made (here a damaged picture database, after the other two
// were copied) leaves no folder a restore could mistake for a backup.
void TestStore::failedBackupLeavesNoFolder() {
    const DataFolder folder = studio_->folder();
    const QString pictures = folder.pictureDatabase();
    {
        // Cut to 4096 bytes, which damages the picture file.
        QFile f(pictures);
        QVERIFY(f.open(QIODevice::ReadWrite));
        QVERIFY(f.resize(4096));
    }
    // The main and settings files are copied first, then the picture file fails.
    const auto result = store::backupDatabases(folder, QDateTime(QDate(2026, 12, 13), QTime(9, 0)));
    QVERIFY(!result.status.ok());
    // The failure names the file that could not be copied.
    QVERIFY2(result.status.message().contains(QStringLiteral("pic.mdb")),
             qPrintable(result.status.message()));
    // No folder is returned, and none is left in the backups folder.
    QVERIFY(result.folder.isEmpty());
    QCOMPARE(folderEntries(folder.backupsFolder()), QStringList());
}

QTEST_GUILESS_MAIN(TestStore)
#include "tst_store.moc"
