// Two windows, or two seats, on one order: whichever saves second from an order
// it read before the first save is refused and changes nothing; payments taken at
// the same moment from two programs all count.
#include "core/access/CurrentOperator.h"
#include "core/catalogue/DemoStudio.h"
#include "core/common/Dates.h"
#include "core/orders/Booking.h"
#include "core/orders/GoodsLinesStore.h"
#include "core/orders/OrderCorrection.h"
#include "core/orders/OrderEditing.h"
#include "core/orders/OrderFigures.h"
#include "core/orders/OrderReview.h"
#include "core/orders/OrderVersion.h"
#include "core/orders/Payments.h"
#include "core/orders/ServiceStaff.h"
#include "core/orders/StageOrder.h"
#include "core/orders/Workflow.h"
#include "core/production/StageLines.h"
#include "core/store/Connections.h"
#include "core/store/DbError.h"
#include "core/store/Sql.h"
#include "support/BookedOrder.h"
#include "support/TempStudio.h"

#include <QProcess>
#include <QtTest>
#include <functional>
#include <memory>

using namespace studio;
using namespace studio::orders;

namespace {

// A fixed day keeps booking dates, stage dates and generated card numbers the same on every run.
const QDate kToday(2026, 12, 13);
const QString kBranch = QStringLiteral("1");

// Every order and window below refers to packages and catalogue items by id, so the studio is set
// up with the demo seed.
store::SetupOptions demo() {
    store::SetupOptions o;
    o.seed = catalogue::seedDemoStudio;
    return o;
}

// An order far enough along for every save: booked on package 1 with a frame
// added, shot and paid, staff recorded, every line finished by post-production.
qint64 anOrder(const QSqlDatabase& db, const QString& card = QStringLiteral("K1")) {
    GoodsLines lines(db, GoodsVariant::booking());
    lines.fillFromPackage(QStringLiteral("1"), kToday);
    BookingForm f;
    f.member = card;
    f.taoxiid = QStringLiteral("1");
    f.taoxiname = QStringLiteral("浪漫经典");
    f.jiage = QStringLiteral("1999");
    f.zengsongzhangshu = QStringLiteral("20");
    f.dingjin = QStringLiteral("500");
    // Returns the new order's kehuid. Every later step in this function writes to that order.
    const qint64 k = test::bookedOrder(db, f, &lines, kBranch);
    takeShootingPayment(
        db, k, {QStringLiteral("王芳"), dates::toText(kToday), QStringLiteral("500")}, kBranch);
    ShootStaffInput staff;
    staff.photoCount = QStringLiteral("120");
    staff.shootDate = dates::toText(kToday);
    staff.selectionDate = dates::toText(kToday);
    staff.roles.sheyingshi = QStringLiteral("003");
    saveShootStaff(db, k, staff);
    GoodsLines stage(db, GoodsVariant::selection());
    // The selection grid is loaded from what the booking saved before catalogue item 201 is added
    // as a consumption line.
    loadLines(stage, k);
    stage.addFromCatalogue(QStringLiteral("201"), AddTarget::Consumption, kToday);
    stage.commitStaff(0, QStringLiteral("王芳"));
    // The version slot is std::nullopt here, whereas the windows pass the version they read at
    // load.
    saveStageGoods(db, {k, std::nullopt, &stage, std::nullopt});
    QList<production::StageLine> made = production::stageLines(db, k);
    // Every stage line is marked finished, so the pickup window has lines it can mark collected.
    for (production::StageLine& l : made) production::toggleFinished(l, kToday);
    production::saveProduction(db, {k, std::nullopt, {}, made});
    return k;
}

// Everything the saves touch, as text: equal digests mean nothing changed.
QString digest(const QSqlDatabase& db) {
    QStringList out;
    for (const char* table : {"dingdan", "txzengjia1", "txzengjia2", "txzengjia3", "sk", "bukuan",
                              "sheyingshiyeji", "fuwurenyuan"}) {
        QSqlQuery q = sql::exec(
            db, QStringLiteral("select * from %1 order by 1").arg(QString::fromLatin1(table)));
        while (q.next()) {
            QStringList row;
            for (int i = 0; i < q.record().count(); ++i) row << q.value(i).toString();
            out << QString::fromLatin1(table) + u':' + row.join(u'|');
        }
    }
    return out.join(u'\n');
}

// One window's save: it reads the order (load) and later saves what the operator
// did there from what it read (save). The save says whether it was refused because
// the order changed, and whether it succeeded.
struct SaveResult {
    bool ok = false;
    bool stale = false;
};
// Load and save are separate calls so a test can interleave two windows: both load, one saves,
// then the other saves from what it read earlier.
struct Window {
    std::function<void(const QSqlDatabase&, qint64)> load;
    std::function<SaveResult(const QSqlDatabase&, qint64)> save;
};
using MakeWindow = std::function<Window()>;

// These overloads bring the two result types that saves return into one shape, so every window's
// save has the same signature.
SaveResult of(const SaveOutcome& o) {
    return {o.ok(), o.stale};
}
SaveResult of(const PaymentResult& r) {
    return {r.ok, r.stale};
}

// The windows that write an order, each with what its operator does.
QList<std::pair<QString, MakeWindow>> windows() {
    // Each entry pairs a row label with a factory. Each call to a factory makes a new Window with
    // state of its own, so two windows of the same kind never share what they read.
    QList<std::pair<QString, MakeWindow>> list;
    auto goodsWindow = [](GoodsVariant variant, bool changePackage) {
        return [variant, changePackage]() {
            // The state is held in shared_ptr because std::function copies the lambdas. Sharing
            // keeps the version and lines written by load visible to save.
            auto version = std::make_shared<qint64>(0);
            // The GoodsLines object can only be built once a database is known, so load creates it
            // and this holder starts empty.
            auto lines = std::make_shared<std::unique_ptr<GoodsLines>>();
            Window w;
            w.load = [=](const QSqlDatabase& db, qint64 k) {
                *version = *orderVersion(db, k);
                *lines = std::make_unique<GoodsLines>(db, variant);
                loadLines(**lines, k);
            };
            w.save = [=](const QSqlDatabase& db, qint64 k) {
                GoodsLines& l = **lines;
                // The package-change window refills the grid from package 2 and submits it with
                // the version captured at load.
                if (changePackage) {
                    l.fillFromPackage(QStringLiteral("2"), kToday);
                    PackageChange change;
                    change.taoxiid = QStringLiteral("2");
                    change.taoxiname = QStringLiteral("唯美韩式");
                    change.jiage = QStringLiteral("2999");
                    change.zengsongzhangshu = QStringLiteral("30");
                    change.lines = &l;
                    change.version = *version;
                    return of(orders::changePackage(db, k, change, kBranch, kToday));
                }
                // Every other goods window raises the first added line's quantity to 2 and saves
                // with the version it loaded.
                l.commitTyped(GoodsGrid::Added, 0, AddedCol::Quantity, QStringLiteral("2"));
                return of(saveStageGoods(db, {k, *version, &l, std::nullopt}));
            };
            return w;
        };
    };
    list.append({QStringLiteral("shooting goods"), goodsWindow(GoodsVariant::shooting(), false)});
    list.append({QStringLiteral("selection goods"), goodsWindow(GoodsVariant::selection(), false)});
    list.append({QStringLiteral("package change"), goodsWindow(GoodsVariant::shooting(), true)});
    auto stageWindow = [](bool pickup) {
        return [pickup]() {
            auto version = std::make_shared<qint64>(0);
            auto read = std::make_shared<QList<production::StageLine>>();
            Window w;
            w.load = [=](const QSqlDatabase& db, qint64 k) {
                *version = *orderVersion(db, k);
                *read = production::stageLines(db, k);
            };
            w.save = [=](const QSqlDatabase& db, qint64 k) {
                // Works on a copy so that *read still holds the lines exactly as loaded. Both
                // saves receive the loaded list and the edited one.
                QList<production::StageLine> lines = *read;
                if (pickup) {
                    // lines[0] requires at least one stage line, which anOrder guarantees by
                    // adding catalogue item 201.
                    production::toggleCollected(lines[0], kToday);
                    return of(production::savePickup(
                        db, {k, *version, *read, lines, QStringLiteral("李婷")}));
                }
                lines[0].finishedBy = QStringLiteral("赵后期");
                return of(production::saveProduction(db, {k, *version, *read, lines}));
            };
            return w;
        };
    };
    list.append({QStringLiteral("post-production"), stageWindow(false)});
    list.append({QStringLiteral("pickup"), stageWindow(true)});
    // A payment window reads the order when it opens and pays on 保 存 (so do the
    // small editing windows, whose saves give a SaveOutcome).
    auto payment = [](auto pay) {
        return [pay]() {
            auto version = std::make_shared<qint64>(0);
            Window w;
            w.load = [=](const QSqlDatabase& db, qint64 k) { *version = *orderVersion(db, k); };
            w.save = [=](const QSqlDatabase& db, qint64 k) { return of(pay(db, k, *version)); };
            return w;
        };
    };
    const QString day = dates::toText(kToday);
    list.append(
        {QStringLiteral("套系补款"), payment([day](const QSqlDatabase& db, qint64 k, qint64 v) {
             ShootingPaymentInput in{QStringLiteral("王芳"), day, QStringLiteral("100")};
             in.version = v;
             return takeShootingPayment(db, k, in, kBranch);
         })});
    list.append(
        {QStringLiteral("选片收款"), payment([day](const QSqlDatabase& db, qint64 k, qint64 v) {
             SelectionPaymentInput in{QStringLiteral("300"),
                                      QStringLiteral("25"),
                                      QStringLiteral("0"),
                                      day,
                                      day,
                                      day,
                                      QStringLiteral("李婷"),
                                      QString()};
             in.version = v;
             return takeSelectionPayment(db, k, in, kBranch);
         })});
    list.append(
        {QStringLiteral("取件收款"), payment([day](const QSqlDatabase& db, qint64 k, qint64 v) {
             PickupPaymentInput in{QStringLiteral("100"), day, day, QStringLiteral("李婷")};
             in.version = v;
             return takePickupPayment(db, k, in, kBranch);
         })});
    list.append(
        {QStringLiteral("商品补款"), payment([day](const QSqlDatabase& db, qint64 k, qint64 v) {
             GoodsSupplementInput in{QStringLiteral("80"), day, QStringLiteral("王芳")};
             in.version = v;
             return takeGoodsSupplement(db, k, in, kBranch);
         })});
    list.append(
        {QStringLiteral("取件补款"), payment([day](const QSqlDatabase& db, qint64 k, qint64 v) {
             PickupSupplementInput in{QStringLiteral("50"), day, QStringLiteral("李婷"),
                                      QStringLiteral("2")};
             in.version = v;
             return takePickupSupplement(db, k, in, kBranch);
         })});
    list.append(
        {QStringLiteral("修改收款"), payment([](const QSqlDatabase& db, qint64 k, qint64 v) {
             return correctStageAmount(db, k, StageAmount::Deposit, QStringLiteral("600"), v);
         })});
    // The order-record windows keep the version with what they read.
    list.append(
        {QStringLiteral("修改流程状态"), payment([](const QSqlDatabase& db, qint64 k, qint64 v) {
             // The flow status is read at save time, but the version passed with it is the one
             // from load, so a change made in between still marks this save stale.
             FlowStatusDraft d{*flowStatus(db, k), v};
             d.status.liuchengbeizhu = QStringLiteral("改过");
             return saveFlowStatus(db, d);
         })});
    list.append(
        {QStringLiteral("修改流程时间"), payment([](const QSqlDatabase& db, qint64 k, qint64 v) {
             FlowDates d = *flowDates(db, k);
             d.qujiandate = QStringLiteral("2027-03-01");
             return saveFlowDates(db, d, v);
         })});
    list.append(
        {QStringLiteral("修改客户资料"), payment([](const QSqlDatabase& db, qint64 k, qint64 v) {
             OrderCouple c = *orderCouple(db, k);
             c.vaddr = QStringLiteral("城东");
             return saveOrderCouple(db, c, v);
         })});
    list.append(
        {QStringLiteral("审核定单"), payment([](const QSqlDatabase& db, qint64 k, qint64 v) {
             return saveReview(db, {k, v, QStringLiteral("已审")});
         })});
    // The order-correction window copies the whole order record at load. Date columns go through
    // shownDate, and the draft's version comes from the record's version column, not from
    // orderVersion.
    list.append({QStringLiteral("修改定单"), [] {
                     auto draft = std::make_shared<OrderCorrectionDraft>();
                     auto lines = std::make_shared<std::unique_ptr<GoodsLines>>();
                     Window w;
                     w.load = [=](const QSqlDatabase& db, qint64 k) {
                         const QSqlRecord order = orderRecord(db, k);
                         *draft = {};
                         draft->kehuid = k;
                         draft->version = order.value(QStringLiteral("version")).toLongLong();
                         for (const QString& c : correctionColumns())
                             draft->fields.insert(c, c.endsWith(QStringLiteral("date"))
                                                         ? shownDate(order.value(c))
                                                         : order.value(c).toString());
                         draft->taoxiid = order.value(QStringLiteral("taoxiid")).toString();
                         *lines = std::make_unique<GoodsLines>(db, GoodsVariant::correction());
                         loadLines(**lines, k);
                         draft->lines = lines->get();
                         draft->supplements = supplementEdits(db, k);
                     };
                     // The order id is ignored here because the draft already carries kehuid from
                     // load.
                     w.save = [=](const QSqlDatabase& db, qint64) {
                         draft->fields[QStringLiteral("sgid")] = QStringLiteral("S1");
                         return of(saveOrderCorrection(db, *draft, kToday));
                     };
                     return w;
                 }});
    return list;
}

}  // namespace

class TestConcurrency : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() {
        // Set once, before the shared studio is created, for every test in this class.
        CurrentOperator.dazhe = QStringLiteral("0");
        // A single demo studio serves all tests, so each test books its own order on a new card to
        // avoid interfering with the others.
        studio_ = std::make_unique<test::TempStudio>(demo());
        QVERIFY2(studio_->ok(), qPrintable(studio_->error()));
    }
    void cleanupTestCase() { studio_.reset(); }
    void staleSaveIsRefused_data();
    void staleSaveIsRefused();
    void versionFollowsEveryWrite();
    void oneOpenOrderPerCard();
    void paymentsFromTwoProgramsAllCount();

private:
    // One studio for the pairs; each pair works on an order of its own.
    std::unique_ptr<test::TempStudio> studio_;
    // Numbers each new order's card, so no booking meets the one-open-order-per-card refusal that
    // oneOpenOrderPerCard shows.
    int orders_ = 0;
};

// Every ordered pair of the 16 windows, each window with itself included, gives 256 rows.
void TestConcurrency::staleSaveIsRefused_data() {
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("second");
    const auto all = windows();
    for (int a = 0; a < all.size(); ++a)
        for (int b = 0; b < all.size(); ++b)
            QTest::newRow(qPrintable(all[a].first + QStringLiteral(" then ") + all[b].first))
                << a << b;
}

void TestConcurrency::staleSaveIsRefused() {
    QFETCH(int, first);
    QFETCH(int, second);
    const test::TempStudio& s = *studio_;
    const qint64 k = anOrder(s.main(), QStringLiteral("P%1").arg(++orders_));
    QVERIFY(k > 0);
    // The second window is on a connection of its own, as another seat would be.
    store::ScopedConnection other(s.folder().mainDatabase(), schema::DatabaseFile::Main);
    QVERIFY(other.isOpen());

    const auto all = windows();
    // The late window loads first, so by the time it saves, the early window's save has already
    // changed the order under it.
    Window late = all[second].second();
    late.load(other.db(), k);
    Window early = all[first].second();
    early.load(s.main(), k);
    const SaveResult saved = early.save(s.main(), k);
    QVERIFY(saved.ok);
    const QString afterFirst = digest(s.main());

    const SaveResult refused = late.save(other.db(), k);
    QVERIFY(refused.stale);
    QVERIFY(!refused.ok);
    // The digest is read through s.main(), the connection that made the first save, so this shows
    // the refused save left all eight tables as they were.
    QCOMPARE(digest(s.main()), afterFirst);

    // Read anew, the same save goes through.
    Window again = all[second].second();
    again.load(other.db(), k);
    QVERIFY(again.save(other.db(), k).ok);
}

void TestConcurrency::versionFollowsEveryWrite() {
    const test::TempStudio& s = *studio_;
    const qint64 k = anOrder(s.main(), QStringLiteral("Q%1").arg(++orders_));
    auto version = [&] { return *orderVersion(s.main(), k); };
    qint64 before = version();
    // Written by hand, as a repair with the standard sqlite3 shell would.
    s.exec(QStringLiteral("update dingdan set liuchengbeizhu='x' where kehuid=%1").arg(k));
    QVERIFY(version() > before);
    before = version();
    s.exec(QStringLiteral("update txzengjia3 set shuliang='3' where kehuid3='%1'").arg(k));
    QVERIFY(version() > before);
    before = version();
    // A delete that matches no rows must not move the version.
    s.exec(QStringLiteral("delete from txzengjia2 where kehuid2='%1'").arg(k));  // nothing there
    QCOMPARE(version(), before);
    s.exec(QStringLiteral("insert into txzengjia2 (kehuid2, zspid2) values ('%1', 'X')").arg(k));
    QVERIFY(version() > before);
    // The photo import's mark changes nothing a save writes.
    before = version();
    // drend is outside what digest covers and what the saves write, so changing it leaves the
    // version unchanged.
    s.exec(QStringLiteral("update dingdan set drend=1 where kehuid=%1").arg(k));
    QCOMPARE(version(), before);
}

void TestConcurrency::oneOpenOrderPerCard() {
    const test::TempStudio& s = *studio_;
    // Two seats opened the same card before either saved.
    BookingForm f;
    f.member = QStringLiteral("TWIN");
    QVERIFY(openCard(s.main(), f.member).status.ok());
    QVERIFY(test::bookedOrder(s.main(), f) > 0);
    // A second booking on a card whose order has not been picked up is refused, and exactly one
    // dingdan row exists for the card.
    const BookingResult second = test::bookOrder(s.main(), f);
    QVERIFY(!second.ok());
    QVERIFY(second.status.message().startsWith(QStringLiteral("该卡号的客户没有完成取件操作")));
    QCOMPARE(s.count(QStringLiteral("dingdan"), QStringLiteral("member='TWIN'")), 1);
    // The store itself refuses a second open order of a card, whatever writes it.
    QVERIFY_THROWS_EXCEPTION(
        DbError, s.exec(QStringLiteral("insert into dingdan (member, qjend) values ('TWIN', 0)")));
    s.exec(QStringLiteral("insert into dingdan (member, qjend) values ('TWIN', 1)"));
    // Generated cards are taken inside the save: two bookings never share one.
    BookingDraft draft;
    draft.form.taoxiid = QStringLiteral("1");
    draft.form.jiage = QStringLiteral("0");
    draft.form.zengsongzhangshu = QStringLiteral("0");
    draft.form.bumen = QStringLiteral("1");
    draft.form.fuzeren = QStringLiteral("张丽");
    // nextGeneratedCard only predicts the card. With generatedCard set, book claims a card during
    // the save itself.
    draft.form.member = nextGeneratedCard(s.main(), kToday);
    draft.generatedCard = true;
    draft.branch = kBranch;
    draft.today = kToday;
    const BookingResult a = book(s.main(), draft);
    const BookingResult b = book(s.main(), draft);  // still showing the same predicted card
    QVERIFY(a.ok() && b.ok());
    QCOMPARE(a.member, QStringLiteral("20261213001"));
    // The same draft, still holding the predicted card, books twice and receives consecutive cards
    // ending 001 and 002.
    QCOMPARE(b.member, QStringLiteral("20261213002"));
}

void TestConcurrency::paymentsFromTwoProgramsAllCount() {
    const test::TempStudio& s = *studio_;
    const qint64 k = anOrder(s.main(), QStringLiteral("Q%1").arg(++orders_));
    const QString writer =
        QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("payment_writer"));
    const int rounds = 150;
    QProcess one, two;
    for (QProcess* p : {&one, &two})
        p->start(writer, {s.path(), QString::number(k), QString::number(rounds)});
    for (QProcess* p : {&one, &two}) {
        // Waits up to 120000 ms, which is two minutes, for each process. Both must exit normally
        // with code 0.
        QVERIFY(p->waitForFinished(120000));
        QCOMPARE(p->exitStatus(), QProcess::NormalExit);
        QCOMPARE(p->exitCode(), 0);
    }
    const QString key = QString::number(k);
    // Each program paid 1.00 a round: the running total is every journal row's sum.
    QCOMPARE(s.count(QStringLiteral("sk"),
                     QStringLiteral("kehuid='%1' and xiangmu='套系补款'").arg(key)),
             2 * rounds + 1);
    QCOMPARE(s.value(QStringLiteral("select pzsk from dingdan where kehuid=%1").arg(k)).toString(),
             s.value(QStringLiteral("select money(sum(cents(bukuan))) from sk where kehuid='%1' "
                                    "and xiangmu='套系补款'")
                         .arg(key))
                 .toString());
    // Worked through: 500 from anOrder plus 300 × 1.00 equals 800.00. A payment lost to a race
    // would show here as a lower total.
    QCOMPARE(s.value(QStringLiteral("select pzsk from dingdan where kehuid=%1").arg(k)).toString(),
             QStringLiteral("800.00"));
    // The stored arrears must match what storedFigures computes from the order, so the concurrent
    // payments kept it consistent as well.
    QCOMPARE(
        s.value(QStringLiteral("select qiankuan from dingdan where kehuid=%1").arg(k)).toString(),
        storedFigures(s.main(), k).arrears().toString());
}

QTEST_GUILESS_MAIN(TestConcurrency)
#include "tst_concurrency.moc"
