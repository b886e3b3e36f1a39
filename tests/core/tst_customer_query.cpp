/*
 * Tests the customer order searches, the reading of whole order rows and the list exports, each
 * against a throwaway studio made by test::TempStudio. The read-only text searches share one
 * studio that initTestCase fills once through addSearchFixture, while every case that writes makes
 * its own studio, so rows never pass between cases. found turns each search into order numbers.
 * For contains-searches, plainLike runs a direct like scan that must give the same answer, so the
 * query builder and the trigram index are both held to it. The export cases check progress
 * reports, cancellation and the files written, and that the streaming writers produce what the
 * whole-table writers produce.
 */
#include "core/customers/CustomerExport.h"
#include "core/customers/CustomerQuery.h"
#include "core/maintenance/DataClearing.h"
#include "core/reports/HtmlTableExport.h"
#include "core/reports/TableStream.h"
#include "core/store/Backup.h"
#include "core/store/Engine.h"
#include "core/store/Sql.h"
#include "support/TempStudio.h"
#include "support/XlsxRead.h"

#include <QtTest>
#include <algorithm>
#include <memory>

using namespace studio;
using customers::Match;
using customers::TextField;

// Registering these enums lets the _data functions below use them as QTest columns and lets QFETCH
// read them back.
Q_DECLARE_METATYPE(customers::TextField)
Q_DECLARE_METATYPE(customers::Match)
Q_DECLARE_METATYPE(customers::Stage)

namespace {

// One order with the columns a case is about; the rest stay as the table makes them.
void addOrder(const QSqlDatabase& db, qint64 kehuid, const QVariantHash& columns) {
    // kehuid always comes first. Each other column name and its placeholder are then appended in
    // the hash's iteration order, so names, marks and binds stay paired by position.
    QStringList names{QStringLiteral("kehuid")};
    QStringList marks{QStringLiteral(":kehuid")};
    sql::Binds binds{{QStringLiteral(":kehuid"), kehuid}};
    for (auto it = columns.begin(); it != columns.end(); ++it) {
        names << it.key();
        // The placeholder is the column name with a colon in front, so yuyuedate binds as
        // :yuyuedate. Column names are spliced into the statement text; only the values are bound.
        marks << u':' + it.key();
        binds.push_back({marks.back(), it.value()});
    }
    // With an empty hash this becomes insert into dingdan (kehuid) values (:kehuid), and every
    // other column keeps whatever the table gives it.
    sql::exec(db,
              QStringLiteral("insert into dingdan (%1) values (%2)")
                  .arg(names.join(u','), marks.join(u',')),
              binds);
}

// Copies the vector that orderKeys returns into a QList in the same order, so results compare
// directly with QList literals in QCOMPARE.
QList<qint64> found(const QSqlDatabase& db, const customers::OrderQuery& query) {
    QList<qint64> keys;
    for (const qint64 k : customers::orderKeys(db, query)) keys << k;
    return keys;
}

// Orders whose names and numbers hold the characters a like pattern treats specially.
void addSearchFixture(const QSqlDatabase& db) {
    // Each row covers one escaping hazard. 12 holds % in the groom name and _ in the bride name,
    // and 120 holds the same names without them, so a wildcard match would wrongly add 120. 312
    // holds a single quote and a backslash, 400 holds nothing, 500 holds double quotes and a
    // capital accented letter, and 600 holds characters outside the basic plane and the lowercase
    // accented form.
    const struct {
        qint64 kehuid;
        const char16_t *member, *sgid, *name, *namev, *npostb;
    } rows[] = {
        {12, u"C12", u"S-1", u"王%强", u"李_丽", u"13800000012"},
        {120, u"C120", u"S-10", u"王强", u"李丽", u"13800000120"},
        {312, u"X312", u"s'x", u"O'Brien", u"a\\b", u"13800000312"},
        {400, u"", u"", u"", u"", u""},
        {500, u"", u"", u"说\"你好\"吧", u"Élise", u""},
        {600, u"", u"", u"\U00020000\U00020000强", u"élise", u""},
    };
    for (const auto& r : rows) {
        QVariantHash columns{{QStringLiteral("member"), QString::fromUtf16(r.member)},
                             {QStringLiteral("sgid"), QString::fromUtf16(r.sgid)},
                             {QStringLiteral("name"), QString::fromUtf16(r.name)},
                             {QStringLiteral("namev"), QString::fromUtf16(r.namev)},
                             {QStringLiteral("npostb"), QString::fromUtf16(r.npostb)}};
        // A column never filled holds null, not an empty text.
        for (auto it = columns.begin(); it != columns.end(); ++it)
            if (it.value().toString().isEmpty()) it.value() = QVariant();
        addOrder(db, r.kehuid, columns);
    }
}

// Maps each field to the column that plainLike scans. OrderNumber falls out of the switch to a
// text cast of kehuid, so a contains-search on numbers matches digits anywhere: 12 finds 12, 120
// and 312.
QString searchedColumn(TextField field) {
    switch (field) {
        case TextField::GroomName:
            return QStringLiteral("name");
        case TextField::BrideName:
            return QStringLiteral("namev");
        case TextField::ManualNumber:
            return QStringLiteral("sgid");
        case TextField::Card:
            return QStringLiteral("member");
        case TextField::OrderNumber:
            break;
    }
    return QStringLiteral("cast(kehuid as text)");
}

// The plain scan every contains-search must answer exactly as.
QList<qint64> plainLike(const QSqlDatabase& db, TextField field, const QString& typed) {
    // The typed text is trimmed and passed through sql::likeContains, with backslash as the like
    // escape. The rows in textSearch_data, such as % finding only 12, hold this oracle to treating
    // %, _ and backslash literally.
    QList<qint64> keys;
    QSqlQuery q =
        sql::exec(db,
                  QStringLiteral("select kehuid from dingdan where %1 like :p escape '\\' "
                                 "order by kehuid")
                      .arg(searchedColumn(field)),
                  {{QStringLiteral(":p"), sql::likeContains(typed.trimmed())}});
    while (q.next()) keys << q.value(0).toLongLong();
    // Rows are ordered by kehuid, so the list compares position by position with both the expected
    // list and found.
    return keys;
}

// The orders the trigram index itself holds a text for, without the check on the row.
QList<qint64> indexed(const QSqlDatabase& db, const QString& column, const QString& text) {
    QList<qint64> keys;
    QSqlQuery q =
        sql::exec(db,
                  QStringLiteral("select rowid from dingdan_search where dingdan_search "
                                 "match :q order by rowid"),
                  {{QStringLiteral(":q"), QStringLiteral("{%1} : \"%2\"").arg(column, text)}});
    while (q.next()) keys << q.value(0).toLongLong();
    return keys;
}

}  // namespace

// Each private slot is a QtTest case. initTestCase runs once before all of them, and each slot
// ending in _data supplies the rows for the slot of the same name.
class TestCustomerQuery : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void textSearch_data();
    void textSearch();
    void mobileSearchIsExact();
    void searchIndexFollowsTheOrders();
    void stageSearch_data();
    void stageSearch();
    void arrearsListAndTotalAgree();
    void resultsReadInTheirOrder();
    void exportLongerThanALegacySheetIsComplete();
    void cancelledExportLeavesNoFile();
    void streamsWriteWhatTheWholeTableWritersWrite();

private:
    // The searches only read, so their cases share one studio.
    std::unique_ptr<test::TempStudio> searched_;
};

// Runs once for every case. If the studio fails to open, QVERIFY stops here, QtTest skips the
// cases, and the fixture is never written.
void TestCustomerQuery::initTestCase() {
    searched_ = std::make_unique<test::TempStudio>();
    QVERIFY(searched_->ok());
    addSearchFixture(searched_->main());
}

void TestCustomerQuery::textSearch_data() {
    QTest::addColumn<TextField>("field");
    QTest::addColumn<Match>("match");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QList<qint64>>("expected");
    using L = QList<qint64>;
    const auto E = Match::Exact;
    const auto C = Match::Contains;
    // Contains on the number matches digits anywhere in the text cast, so 312 counts as well as 12
    // and 120.
    QTest::newRow("number contains") << TextField::OrderNumber << C << "12" << L{12, 120, 312};
    // Exact compares the whole number, so 120 and 312 drop out.
    QTest::newRow("number exact") << TextField::OrderNumber << E << "12" << L{12};
    QTest::newRow("number exact, spaces around") << TextField::OrderNumber << E << " 12 " << L{12};
    // Typed text that is not a plain number finds nothing, rather than failing or matching every
    // row.
    QTest::newRow("number exact with letters") << TextField::OrderNumber << E << "12a" << L{};
    QTest::newRow("number exact, sql text") << TextField::OrderNumber << E << "12 or 1=1" << L{};
    QTest::newRow("number exact, empty") << TextField::OrderNumber << E << "" << L{};
    // A typed % is literal, and no order number contains one.
    QTest::newRow("number contains, wildcard") << TextField::OrderNumber << C << "%" << L{};
    // Only 12 holds a literal %. 120 has the same name without it and must not match.
    QTest::newRow("groom contains %") << TextField::GroomName << C << "%" << L{12};
    QTest::newRow("groom contains quote") << TextField::GroomName << C << "'" << L{312};
    QTest::newRow("groom contains part") << TextField::GroomName << C << "强" << L{12, 120, 600};
    // An empty contains-text matches every name that is not null. 400 is absent because the
    // fixture stores null for it.
    QTest::newRow("groom contains nothing: every name held")
        << TextField::GroomName << C << "" << L{12, 120, 312, 500, 600};
    // Three characters or more go through the trigram index: the same answers.
    QTest::newRow("groom contains % among three") << TextField::GroomName << C << "王%强" << L{12};
    QTest::newRow("groom contains quote among three")
        << TextField::GroomName << C << "O'B" << L{312};
    // Leading and trailing spaces are trimmed and ASCII case is folded, so BRIEN matches O'Brien.
    QTest::newRow("groom contains, latin case folded as like does")
        << TextField::GroomName << C << " BRIEN " << L{312};
    QTest::newRow("groom contains double quotes")
        << TextField::GroomName << C << "\"你好\"" << L{500};
    // Pairs with the next row: two or three characters outside the basic plane must find the same
    // order, whichever path handles them.
    QTest::newRow("groom contains two characters beyond the basic plane")
        << TextField::GroomName << C << "\U00020000\U00020000" << L{600};
    QTest::newRow("groom contains three characters beyond the basic plane")
        << TextField::GroomName << C << "\U00020000\U00020000强" << L{600};
    // Folding covers ASCII letters only, as like does, so the lowercase accented name finds 600
    // and not the capitalised one in 500.
    QTest::newRow("bride contains, accented capital not folded")
        << TextField::BrideName << C << "élise" << L{600};
    QTest::newRow("bride contains _ among three") << TextField::BrideName << C << "李_丽" << L{12};
    QTest::newRow("bride contains backslash among three")
        << TextField::BrideName << C << "a\\b" << L{312};
    // The typed % and _ are literal, and no bride name holds that sequence.
    QTest::newRow("bride contains a longer pattern text")
        << TextField::BrideName << C << "李%_丽" << L{};
    QTest::newRow("bride contains _") << TextField::BrideName << C << "_" << L{12};
    QTest::newRow("bride contains backslash") << TextField::BrideName << C << "\\" << L{312};
    QTest::newRow("bride contains pattern text") << TextField::BrideName << C << "李%丽" << L{};
    QTest::newRow("manual exact") << TextField::ManualNumber << E << "S-1" << L{12};
    // S-1 is contained in S-10, so contains also finds 120, which the exact row above does not.
    QTest::newRow("manual contains") << TextField::ManualNumber << C << "S-1" << L{12, 120};
    QTest::newRow("manual exact quote") << TextField::ManualNumber << E << "s'x" << L{312};
    QTest::newRow("card exact") << TextField::Card << E << "C12" << L{12};
    QTest::newRow("card contains") << TextField::Card << C << "12" << L{12, 120, 312};
    // Three characters, so this goes through the index. Lowercase c12 matches C12 and C120 but not
    // X312.
    QTest::newRow("card contains three, either case")
        << TextField::Card << C << "c12" << L{12, 120};
}

void TestCustomerQuery::textSearch() {
    QFETCH(TextField, field);
    QFETCH(Match, match);
    QFETCH(QString, typed);
    QFETCH(QList<qint64>, expected);
    QCOMPARE(found(searched_->main(), customers::textSearch(field, match, typed)), expected);
    // Checking the like oracle as well means an expected list that is wrong for like itself fails
    // here too, not only the search under test.
    if (match == Match::Contains) QCOMPARE(plainLike(searched_->main(), field, typed), expected);
}

// npostb holds the number the groom search finds. The full number finds 120, a prefix one digit
// short finds nothing, and the same number finds nothing in the bride's column.
void TestCustomerQuery::mobileSearchIsExact() {
    const QSqlDatabase db = searched_->main();
    QCOMPARE(found(db, customers::mobileSearch(customers::Mobile::Groom, "13800000120")),
             QList<qint64>{120});
    QCOMPARE(found(db, customers::mobileSearch(customers::Mobile::Groom, "1380000012")),
             QList<qint64>{});
    QCOMPARE(found(db, customers::mobileSearch(customers::Mobile::Bride, "13800000120")),
             QList<qint64>{});
}

// Uses its own studio because it writes. Inserts, updates to the searched column, updates to other
// columns and deletes must each leave the index in step with dingdan.
void TestCustomerQuery::searchIndexFollowsTheOrders() {
    test::TempStudio studio;
    QVERIFY(studio.ok());
    const QSqlDatabase db = studio.main();
    const QString name = QStringLiteral("name");
    auto groomsWith = [&](const QString& typed) {
        return found(db, customers::textSearch(TextField::GroomName, Match::Contains, typed));
    };
    addOrder(db, 1, {{name, QStringLiteral("张大伟")}});
    addOrder(db, 2, {{name, QStringLiteral("李大伟")}});
    addOrder(db, 3, {{name, QStringLiteral("王小明")}});
    // Renaming order 1 must drop its old trigrams; deleting 2 below removes the last row that
    // still holds the old text.
    studio.exec(QStringLiteral("update dingdan set name = '张大同' where kehuid = 1"));
    // An update that does not touch name must keep order 3 indexed under its unchanged name.
    studio.exec(QStringLiteral("update dingdan set member = 'K3' where kehuid = 3"));
    studio.exec(QStringLiteral("delete from dingdan where kehuid = 2"));
    QCOMPARE(groomsWith(QStringLiteral("大伟")), QList<qint64>{});
    QCOMPARE(groomsWith(QStringLiteral("张大同")), QList<qint64>{1});
    // On a server the trigram index belongs to the column, which the server itself
    // keeps; the full-text table below is SQLite's own.
    if (store::isPostgresql(db)) return;
    // Reads the index directly, without the search's check on the row, so stale entries would show
    // up here.
    QCOMPARE(indexed(db, name, QStringLiteral("大伟")), QList<qint64>{});
    QCOMPARE(indexed(db, name, QStringLiteral("王小明")), QList<qint64>{3});

    // Emptying the orders empties their index, so numbers given again later are
    // not found by the texts of the orders that went.
    QVERIFY(maintenance::clearTable(db, studio.folder(), QStringLiteral("dingdan")).ok());
    QCOMPARE(indexed(db, name, QStringLiteral("张大同")), QList<qint64>{});
    // Number 1 is given again with a new name. Its old text must not come back in the index.
    addOrder(db, 1, {{name, QStringLiteral("赵大同")}});
    QCOMPARE(groomsWith(QStringLiteral("大同")), QList<qint64>{1});
    QCOMPARE(indexed(db, name, QStringLiteral("张大同")), QList<qint64>{});
    QCOMPARE(indexed(db, name, QStringLiteral("赵大同")), QList<qint64>{1});

    // Clearing everything must empty the index and keep exactly one config row. The FTS5
    // integrity-check command is then run on the emptied index.
    QVERIFY(maintenance::clearAll(studio.folder(), {false, false}).status.ok());
    QCOMPARE(indexed(db, name, QStringLiteral("赵大同")), QList<qint64>{});
    QCOMPARE(studio.value(QStringLiteral("select count(*) from dingdan_search_config")).toInt(), 1);
    studio.exec(
        QStringLiteral("insert into dingdan_search (dingdan_search) values ('integrity-check')"));

    // A repair makes an index that lost its entries again from the orders.
    addOrder(db, 7, {{name, QStringLiteral("钱多多")}});
    // delete-all empties the index without touching dingdan, so the new order is not found until
    // compactDatabase rebuilds the index from the orders.
    studio.exec(
        QStringLiteral("insert into dingdan_search (dingdan_search) values ('delete-all')"));
    QCOMPARE(groomsWith(QStringLiteral("钱多多")), QList<qint64>{});
    QVERIFY(store::compactDatabase(studio.folder().mainDatabase()).ok());
    QCOMPARE(groomsWith(QStringLiteral("钱多多")), QList<qint64>{7});
    // A shorter part of the name finds it after the rebuild as well.
    QCOMPARE(groomsWith(QStringLiteral("多多")), QList<qint64>{7});
}

void TestCustomerQuery::stageSearch_data() {
    QTest::addColumn<customers::Stage>("stage");
    QTest::addColumn<QList<qint64>>("expected");
    using S = customers::Stage;
    using L = QList<qint64>;
    // Period 2026-12-01 … 2026-12-10; see the fixture below.
    QTest::newRow("booked, both days and a stored time count") << S::Booked << L{1, 2, 3};
    // Order 2's agreed shooting day is after the period, but its staff record in fuwurenyuan falls
    // inside it. Order 1's agreed day inside the period does not count.
    QTest::newRow("shot by the staff's date, not the agreed one") << S::Shot << L{2};
    // Order 3 has xpend 1 and a paid selection day inside the period. Order 2's agreed selection
    // day is inside too, but its xpend is 0.
    QTest::newRow("selected") << S::Selected << L{3};
    // Order 1 has qjend 1 and a pickup on the last day. Order 3 has qjend 1 but its pickup is the
    // day after the period.
    QTest::newRow("picked up") << S::PickedUp << L{1};
    // Orders 1 and 3 have agreed shooting days inside the period and fuwurenyuanend 0.
    QTest::newRow("not shot") << S::NotShot << L{1, 3};
    // Order 2 alone has xpend 0 with a selection day inside the period; order 4's days lie outside
    // it.
    QTest::newRow("not selected") << S::NotSelected << L{2};
    QTest::newRow("not picked up") << S::NotPickedUp << L{2};
}

// Each stage runs against a fresh studio of four orders whose days sit on the edges of the period.
// The first and last days count, a time stored on the last day still counts, and order 4 has every
// day one outside.
void TestCustomerQuery::stageSearch() {
    QFETCH(customers::Stage, stage);
    QFETCH(QList<qint64>, expected);
    test::TempStudio studio;
    QVERIFY(studio.ok());
    const QSqlDatabase db = studio.main();
    const auto s = [](const char* text) { return QString::fromLatin1(text); };
    // 1: booked on the first day, picked up on the last; never shot.
    addOrder(db, 1,
             {{s("yuyuedate"), s("2026-12-01")},
              {s("paizhaodate"), s("2026-12-05")},
              {s("fuwurenyuanend"), 0},
              {s("xpend"), 1},
              {s("xunpiandate"), s("2026-11-20")},
              {s("qjend"), 1},
              {s("qujiandate"), s("2026-12-10")}});
    // 2: booked on the last day with a time; agreed shooting outside the period,
    // shot inside it; selection agreed inside and not paid.
    addOrder(db, 2,
             {{s("yuyuedate"), s("2026-12-10 18:30:00")},
              {s("paizhaodate"), s("2026-12-20")},
              {s("fuwurenyuanend"), 1},
              {s("xpend"), 0},
              {s("xunpiandate"), s("2026-12-06")},
              {s("qjend"), 0},
              {s("qujiandate"), s("2026-12-01")}});
    // This staff record is what Shot goes by for order 2; the records for 3 and 4 fall outside the
    // period.
    sql::exec(db, s("insert into fuwurenyuan (kehuid, date2) values ('2', '2026-12-08')"));
    // 3: selection paid inside the period; shot only after it.
    addOrder(db, 3,
             {{s("yuyuedate"), s("2026-12-04")},
              {s("paizhaodate"), s("2026-12-10")},
              {s("fuwurenyuanend"), 0},
              {s("xpend"), 1},
              {s("xpskdate"), s("2026-12-09")},
              {s("qjend"), 1},
              {s("qujiandate"), s("2026-12-11")}});
    sql::exec(db, s("insert into fuwurenyuan (kehuid, date2) values ('3', '2026-12-11')"));
    // 4: everything a day outside the period.
    addOrder(db, 4,
             {{s("yuyuedate"), s("2026-11-30")},
              {s("paizhaodate"), s("2026-12-11")},
              {s("fuwurenyuanend"), 0},
              {s("xpend"), 0},
              {s("xpskdate"), s("2026-11-30")},
              {s("xunpiandate"), s("2026-12-11")},
              {s("qjend"), 0},
              {s("qujiandate"), s("2026-12-11")}});
    sql::exec(db, s("insert into fuwurenyuan (kehuid, date2) values ('4', '2026-11-30')"));
    // Both bounds are inclusive, as the edge-day rows expect.
    QCOMPARE(found(db, customers::stageSearch(stage, QDate(2026, 12, 1), QDate(2026, 12, 10))),
             expected);
}

// Covers zero in several spellings, a negative amount, a non-number and amounts a day outside the
// period. The list and the total must pick the same orders.
void TestCustomerQuery::arrearsListAndTotalAgree() {
    test::TempStudio studio;
    QVERIFY(studio.ok());
    const QSqlDatabase db = studio.main();
    const struct {
        qint64 kehuid;
        const char* booked;
        const char* arrears;
    } rows[] = {
        {1, "2026-12-01", "0"},      {2, "2026-12-02", "0.0"},    {3, "2026-12-03", "-0.00"},
        {4, "2026-12-04", "0.00"},   {5, "2026-12-05", "150.00"}, {6, "2026-12-06", "-20.50"},
        {7, "2026-12-07", "abc"},    {8, "2026-12-10", "0.01"},   {9, "2026-11-30", "99.00"},
        {10, "2026-12-11", "99.00"}, {11, "2026-12-08", "1000"},
    };
    for (const auto& r : rows)
        addOrder(db, r.kehuid,
                 {{QStringLiteral("yuyuedate"), QString::fromLatin1(r.booked)},
                  {QStringLiteral("qiankuan"), QString::fromLatin1(r.arrears)}});
    const QDate from(2026, 12, 1), to(2026, 12, 10);
    const QList<qint64> listed = found(db, customers::arrearsSearch(from, to));
    // 5, 6, 8 and 11 are inside the period and nonzero. Every zero spelling, the text abc, and 9
    // and 10 a day outside are left out; the negative 6 stays.
    QCOMPARE(listed, (QList<qint64>{5, 6, 8, 11}));
    const Money total = customers::arrearsTotal(db, from, to);
    // 150.00 - 20.50 + 0.01 + 1000 = 1129.51.
    QCOMPARE(total.toString(), QStringLiteral("1129.51"));
    // Summing cents over the rows read back must give the total: 15000 - 2050 + 1 + 100000 =
    // 112951, so nothing is lost to rounding or left out.
    qint64 listedCents = 0;
    for (const orders::OrderRow& row :
         customers::ordersOfKeys(db, customers::orderKeys(db, customers::arrearsSearch(from, to))))
        listedCents += row.qiankuan.cents();
    QCOMPARE(listedCents, total.cents());
}

void TestCustomerQuery::resultsReadInTheirOrder() {
    test::TempStudio studio;
    QVERIFY(studio.ok());
    const QSqlDatabase db = studio.main();
    for (qint64 k = 1; k <= 1203; ++k)
        addOrder(db, k, {{QStringLiteral("name"), QStringLiteral("N%1").arg(k)}});
    // Across the page size and with a number that is not there.
    std::vector<qint64> keys;
    // Odd numbers from 1203 down to 1 make 602 keys, and 99999 is then inserted at index 300.
    for (qint64 k = 1203; k >= 1; k -= 2) keys.push_back(k);
    keys.insert(keys.begin() + 300, 99999);
    const QList<orders::OrderRow> rows = customers::ordersOfKeys(db, keys);
    // 603 keys give 602 rows, so the missing number is skipped rather than returned empty.
    // rows[300] is 603 because the absent key that sat at index 300 left no row.
    QCOMPARE(rows.size(), qsizetype(602));
    QCOMPARE(rows.first().kehuid, 1203);
    QCOMPARE(rows[300].kehuid, 603);
    QCOMPARE(rows.last().name, QStringLiteral("N1"));
    // Sorted by a field, ties by number.
    customers::OrderSort byName{customers::OrderField::Name, true};
    // The expected first key shows this flag gives descending text order: N999 is the greatest
    // text, above N1203.
    const std::vector<qint64> sorted = customers::orderKeys(db, customers::allOrders(), byName);
    QCOMPARE(sorted.front(), 999);  // "N999" sorts last as text
    QCOMPARE(sorted.size(), size_t(1203));
}

void TestCustomerQuery::exportLongerThanALegacySheetIsComplete() {
    test::TempStudio studio;
    QVERIFY(studio.ok());
    const QSqlDatabase db = studio.main();
    constexpr int kRows = 70000;
    // A recursive common table expression inserts all 70000 rows in one statement.
    studio.exec(QStringLiteral("with recursive n(k) as (select 1 union all select k + 1 from n "
                               "where k < %1) insert into dingdan (kehuid, name) select k, "
                               "'新郎' || k from n")
                    .arg(kRows));
    const std::vector<qint64> keys = customers::orderKeys(db, customers::allOrders());
    QCOMPARE(keys.size(), size_t(kRows));
    const QList<customers::ListColumn> columns{
        {customers::OrderField::Name, QStringLiteral("男宾姓名")}};
    qint64 lastDone = -1;
    const QString chosen = studio.path() + QStringLiteral("/全部客户.xls");
    const customers::ExportOutcome outcome = customers::exportOrderList(
        db, keys, columns, QStringLiteral("显示全部客户"), chosen,
        customers::ListFiles::XlsxAndHtml, [&](qint64 done, qint64 total) {
            // Returning false stops the export. A report with the wrong total, or progress going
            // backwards, therefore makes the outcome fail.
            if (total != kRows || done < lastDone) return false;
            lastDone = done;
            return true;
        });
    QVERIFY2(outcome.ok(), qPrintable(outcome.status.message()));
    // The last report must reach the full count.
    QCOMPARE(lastDone, qint64(kRows));
    QCOMPARE(outcome.written,
             customers::listExportFiles(chosen, customers::ListFiles::XlsxAndHtml));

    // Choosing an .xls name yields an .xlsx file, with an .html file beside it.
    const test::XlsxSheet sheet = test::readXlsx(studio.path() + QStringLiteral("/全部客户.xlsx"));
    QVERIFY(sheet.ok());
    QCOMPARE(sheet.cell("A1").value, QStringLiteral("显示全部客户"));
    QCOMPARE(sheet.cell("B2").value, QStringLiteral("男宾姓名"));
    // Two cells per row over kRows + 2 rows, which is 140004 cells.
    QCOMPARE(sheet.cells.size(), qsizetype(2 * (kRows + 2)));
    // Data row n sits on sheet row n + 2, with its number in column 1 and its name in column 2.
    // Row 65536 is checked as the old sheet row limit.
    for (const int n : {1, 65536, kRows}) {
        QCOMPARE(sheet.cell(test::cellRef(n + 2, 1)).value.toInt(), n);
        QCOMPARE(sheet.cell(test::cellRef(n + 2, 2)).value, QStringLiteral("新郎%1").arg(n));
    }
    QFile html(studio.path() + QStringLiteral("/全部客户.html"));
    QVERIFY(html.open(QIODevice::ReadOnly));
    const QString page = QString::fromUtf8(html.readAll());
    QVERIFY(page.contains(QStringLiteral("新郎%1<").arg(kRows)));
    QCOMPARE(page.count(QStringLiteral("<tr")), kRows + 1);  // the headings, then the rows
}

void TestCustomerQuery::cancelledExportLeavesNoFile() {
    test::TempStudio studio;
    QVERIFY(studio.ok());
    const QSqlDatabase db = studio.main();
    // 1200 orders holding only kehuid.
    for (qint64 k = 1; k <= 1200; ++k) addOrder(db, k, {});
    const std::vector<qint64> keys = customers::orderKeys(db, customers::allOrders());
    const QString chosen = studio.path() + QStringLiteral("/list");
    // An earlier file of the name stays as it was.
    QFile earlier(chosen + QStringLiteral(".html"));
    QVERIFY(earlier.open(QIODevice::WriteOnly));
    earlier.write("earlier");
    earlier.close();
    const customers::ExportOutcome outcome = customers::exportOrderList(
        db, keys, customers::customerBandColumns(), QStringLiteral("t"), chosen,
        customers::ListFiles::XlsxAndHtml, [](qint64 done, qint64) { return done < 500; });
    QVERIFY(outcome.cancelled);
    QVERIFY(!outcome.ok());
    // A cancelled export leaves no spreadsheet, leaves the earlier page's bytes unchanged, and
    // leaves no .part file, hidden ones included.
    QVERIFY(!QFile::exists(chosen + QStringLiteral(".xlsx")));
    QVERIFY(earlier.open(QIODevice::ReadOnly));
    QCOMPARE(earlier.readAll(), QByteArray("earlier"));
    QCOMPARE(QDir(studio.path()).entryList({QStringLiteral("*.part")}, QDir::Hidden | QDir::Files),
             QStringList());
    earlier.close();

    // The spreadsheet alone leaves the web page of that name alone too.
    const customers::ExportOutcome sheetOnly =
        customers::exportOrderList(db, keys, customers::customerBandColumns(), QStringLiteral("t"),
                                   chosen + QStringLiteral(".html"), customers::ListFiles::Xlsx);
    QVERIFY(sheetOnly.ok());
    QCOMPARE(sheetOnly.written, QStringList{chosen + QStringLiteral(".xlsx")});
    // 1202 rows of six cells: the title row, the headings row and the 1200 orders.
    QCOMPARE(test::readXlsx(chosen + QStringLiteral(".xlsx")).cells.size(), qsizetype(1202 * 6));
    QVERIFY(earlier.open(QIODevice::ReadOnly));
    QCOMPARE(earlier.readAll(), QByteArray("earlier"));
}

// Writes one table through the whole-table writers and through the streaming writers. The two HTML
// files must match byte for byte; the two sheets must match cell by cell in value and number
// format, and in column widths.
void TestCustomerQuery::streamsWriteWhatTheWholeTableWritersWrite() {
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    using reports::TableCell;
    reports::ExportTable table;
    table.titleCells = {QStringLiteral("客户<列表>"), QStringLiteral("共 3 条")};
    table.headings = {QStringLiteral("序号"), QStringLiteral("姓名"), QStringLiteral("金额"),
                      QStringLiteral("数")};
    // The rows cover markup characters, a control character, a tab, a long name that widens its
    // column, -0.0, very large numbers, text that looks like a formula, an empty string and
    // non-money text in the money column.
    table.rows = {
        {TableCell::number(1), QStringLiteral("<b>王&\"强\"</b>"),
         TableCell::money(Money::fromCents(-1250)), TableCell::number(-0.0)},
        {TableCell::number(2), QStringLiteral("李\x01丽\t") + QString(70, u'长'),
         TableCell::money(Money::fromCents(0)), TableCell::number(0.1)},
        {TableCell::number(999999999999999.0), QStringLiteral("\U00020000=1+1"),
         TableCell::moneyOrText(QStringLiteral("abc")), TableCell::number(1e15)},
        {TableCell::number(-42), QString(), TableCell::number(12.5), TableCell::number(1.0 / 3)},
    };
    const QString wholeHtml = dir.filePath(QStringLiteral("whole.html"));
    const QString wholeXlsx = dir.filePath(QStringLiteral("whole.xlsx"));
    QVERIFY(reports::writeHtmlTable(wholeHtml, table).ok());
    QVERIFY(reports::writeXlsx(wholeXlsx, table).ok());

    reports::HtmlTableStream html;
    reports::XlsxTableStream xlsx;
    const QString streamedHtml = dir.filePath(QStringLiteral("streamed.html"));
    const QString streamedXlsx = dir.filePath(QStringLiteral("streamed.xlsx"));
    // Each stream needs begin first, then addRow per row, then finish.
    QVERIFY(html.begin(streamedHtml, table.titleCells, table.headings).ok());
    QVERIFY(xlsx.begin(streamedXlsx, table.titleCells, table.headings).ok());
    for (const auto& row : table.rows) {
        html.addRow(row);
        xlsx.addRow(row);
    }
    QVERIFY(html.finish().ok());
    QVERIFY(xlsx.finish().ok());

    auto bytes = [](const QString& path) {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    };
    QVERIFY(!bytes(wholeHtml).isEmpty());
    // Checking that the whole file is not empty first keeps two empty reads from passing as equal.
    QCOMPARE(bytes(streamedHtml), bytes(wholeHtml));
    const test::XlsxSheet whole = test::readXlsx(wholeXlsx);
    const test::XlsxSheet streamed = test::readXlsx(streamedXlsx);
    QVERIFY(whole.ok());
    // Counts are compared first, so looping over whole's cells also proves streamed has no extra
    // cells.
    QCOMPARE(streamed.cells.size(), whole.cells.size());
    for (auto it = whole.cells.begin(); it != whole.cells.end(); ++it) {
        const test::XlsxCell cell = streamed.cell(it.key());
        QCOMPARE(cell.value, it->value);
        QCOMPARE(cell.numberFormat, it->numberFormat);
    }
    // The long name sets its column's width, so widths worked out while streaming must equal those
    // worked out from the whole table.
    QCOMPARE(streamed.widths, whole.widths);
}

QTEST_GUILESS_MAIN(TestCustomerQuery)
#include "tst_customer_query.moc"
