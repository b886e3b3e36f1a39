/*
 * Tests the side services: make-up and video bookings, which share one code path chosen by a
 * Service value, and dress rentals. Each booking is saved in texts(service).table, and its
 * payments go to sk under a key made of texts(service).keyPrefix plus the booking number. Rentals
 * post under 'hscz' plus the rental key. The tests check that period reports count whole days,
 * that keys are not reused after a cancel, and how supplements and refusals behave. They also
 * check that rent payments are posted once and that the printed sheets fill every value.
 */
#include "core/catalogue/DemoStudio.h"
#include "core/reports/ReportFill.h"
#include "core/reports/ReportTemplate.h"
#include "core/sideservices/DressRentals.h"
#include "core/sideservices/ServiceBookings.h"
#include "core/store/Connections.h"
#include "core/store/Sql.h"
#include "support/TempStudio.h"

#include <QtTest>

using namespace studio;
using namespace studio::sideservices;

// Registers Service so it can be a QTest data column and be read back with QFETCH.
Q_DECLARE_METATYPE(studio::sideservices::Service)

namespace {

// A valid booking by default (price 800, deposit 200, type and both names set). Tests override the
// date, artist, price or deposit, or one field to make it invalid.
ServiceBooking booking(const QString& when, const QString& artist = QStringLiteral("李婷"),
                       const QString& price = QStringLiteral("800"),
                       const QString& deposit = QStringLiteral("200")) {
    ServiceBooking b;
    b.name = QStringLiteral("张伟");
    b.namev = QStringLiteral("刘丽");
    b.paishedate = when;
    b.shexiangshi = artist;
    b.leixing = QStringLiteral("中式");
    b.jiage = price;
    b.dingjin = deposit;
    return b;
}

// Returns the saved kehuid. A refusal only prints a warning, so tests that need a saved booking
// check the returned id themselves.
qint64 book(const test::TempStudio& s, Service service, const ServiceBooking& b) {
    const SaveResult r = saveBooking(s.main(), service, b, QStringLiteral("1"));
    if (!r.status.ok()) qWarning() << r.status.message();
    return r.kehuid;
}

// Counts sk rows whose kehuid equals the given text exactly, such as 'xnhz1'.
int journalRows(const test::TempStudio& s, const QString& key) {
    return s.count(QStringLiteral("sk"), QStringLiteral("kehuid='%1'").arg(key));
}

// First and optional second rent payments go in zujin[0] and zujin[1], and the third stays empty.
// The fitting date 2026-03-10 is what fittingsOn finds later.
DressRental rental(const QString& first, const QString& second = QString()) {
    DressRental r;
    r.name = QStringLiteral("张伟");
    r.namev = QStringLiteral("刘丽");
    r.hsbh = QStringLiteral("HS-08");
    r.jiage = QStringLiteral("600");
    r.trydate = QStringLiteral("2026-03-10");
    r.menshi = QStringLiteral("王芳");
    r.zujin = {first, second, QString()};
    return r;
}

}  // namespace

class SideServicesTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void periodCoversWholeDays_data();
    void periodCoversWholeDays();
    void cancelThenBookKeepsJournalKeys_data();
    void cancelThenBookKeepsJournalKeys();
    void cancelMatchesTheWholeKey();
    void supplement_data();
    void supplement();
    void bookingRefusals_data();
    void bookingRefusals();
    void rentPaymentsAreBookedOnce();
    void rentalRefusalsWriteNothing();
    void sheetsHaveEveryValue();
};

// The rows sit on the edges of March 2026: 00:30 on the 1st and 23:55 on the 31st are inside;
// midnight on 04-01 and 23:59:59 on 02-28 are outside. Video rows use plain dates.
void SideServicesTest::periodCoversWholeDays_data() {
    QTest::addColumn<Service>("service");
    QTest::addColumn<QString>("when");
    QTest::addColumn<bool>("inside");
    const Service m = Service::BridalMakeup, v = Service::WeddingVideo;
    QTest::newRow("make-up 00:30 on the first day") << m << "2026-03-01 00:30" << true;
    QTest::newRow("make-up 23:55 on the last day") << m << "2026-03-31 23:55" << true;
    QTest::newRow("make-up at midnight after the period") << m << "2026-04-01 00:00" << false;
    QTest::newRow("make-up a second before the period") << m << "2026-02-28 23:59:59" << false;
    QTest::newRow("video on the last day") << v << "2026-03-31" << true;
    QTest::newRow("video the day after") << v << "2026-04-01" << false;
}

// The list, the turnover and each artist's detail count the same bookings, and a
// booking counts in the day it falls on.
void SideServicesTest::periodCoversWholeDays() {
    QFETCH(Service, service);
    QFETCH(QString, when);
    QFETCH(bool, inside);
    test::TempStudio s;
    QVERIFY(s.ok());
    // A fixed booking on 03-15 at 500 is always inside, so there is one artist in the totals. The
    // total is 500.00 when the probe falls outside and 500 + 800.50 = 1300.50 when it is inside.
    book(
        s, service,
        booking(QStringLiteral("2026-03-15 10:00"), QStringLiteral("李婷"), QStringLiteral("500")));
    const qint64 id =
        book(s, service, booking(when, QStringLiteral("李婷"), QStringLiteral("800.50")));
    QVERIFY(id > 0);
    const QDate from(2026, 3, 1), to(2026, 3, 31);

    const auto listed = bookingsBetween(s.main(), service, from, to);
    QCOMPARE(listed.size(), inside ? 2 : 1);
    const auto totals = turnover(s.main(), service, from, to);
    QCOMPARE(totals.size(), 1);
    QCOMPARE(totals[0].total.toString(), inside ? QStringLiteral("1300.50") : "500.00");
    // The artist's detail must list the same bookings as the period list, and their prices must
    // add up to the turnover total.
    const auto detail = staffBookings(s.main(), service, totals[0].staff, from, to);
    QCOMPARE(detail.size(), listed.size());
    Money sum;
    for (const ServiceBooking& b : detail) sum += Money::parse(b.jiage);
    QCOMPARE(sum, totals[0].total);
    // Whether or not the probe is in the period, it is the only booking on its own day; the fixed
    // one is on 03-15.
    QCOMPARE(countOn(s.main(), service, QDate::fromString(when.left(10), Qt::ISODate)), 1);
}

void SideServicesTest::cancelThenBookKeepsJournalKeys_data() {
    QTest::addColumn<Service>("service");
    QTest::newRow("make-up") << Service::BridalMakeup;
    QTest::newRow("video") << Service::WeddingVideo;
}

void SideServicesTest::cancelThenBookKeepsJournalKeys() {
    QFETCH(Service, service);
    test::TempStudio s;
    QVERIFY(s.ok());
    const QString prefix = texts(service).keyPrefix;
    // The supplement gives the first booking 2 sk rows (deposit and supplement), while the kept
    // booking has only its deposit.
    const qint64 kept = book(s, service, booking(QStringLiteral("2026-03-02")));
    const qint64 first = book(s, service, booking(QStringLiteral("2026-03-03")));
    QVERIFY(takeSupplement(s.main(), service, first, QStringLiteral("50"), QStringLiteral("1"))
                .status.ok());
    QCOMPARE(journalRows(s, prefix + QString::number(first)), 2);

    cancelBooking(s.main(), service, first);
    QCOMPARE(journalRows(s, prefix + QString::number(first)), 0);
    QCOMPARE(journalRows(s, prefix + QString::number(kept)), 1);
    // The window offers the cancelled number again; the new booking gets a key of
    // its own and its payments follow that key.
    QCOMPARE(proposedId(s.main(), service), first);
    // The offered number is the cancelled one, yet the saved booking gets a larger key. The
    // cancelled key therefore stays free of payments, and the new deposit row carries bukuan
    // 300.00, the deposit item text, the prefix as member and yeji '1'.
    const qint64 second = book(s, service,
                               booking(QStringLiteral("2026-03-04"), QStringLiteral("李婷"),
                                       QStringLiteral("900"), QStringLiteral("300")));
    QVERIFY(second > first);
    QCOMPARE(journalRows(s, prefix + QString::number(first)), 0);
    QCOMPARE(s.value(QStringLiteral("select bukuan || '|' || xiangmu || '|' || member || '|' || "
                                    "yeji from sk where kehuid='%1'")
                         .arg(prefix + QString::number(second)))
                 .toString(),
             QStringLiteral("300.00|%1|%2|1").arg(texts(service).depositItem, prefix));
    // A cancelled booking cannot be loaded again.
    QVERIFY(!loadBooking(s.main(), service, first));

    // The same for rentals.
    const RentalSaveResult r1 = saveRental(s.main(), rental(QStringLiteral("100")), "1");
    QVERIFY(r1.status.ok());
    cancelRental(s.main(), r1.kehuid);
    const RentalSaveResult r2 = saveRental(s.main(), rental(QStringLiteral("120")), "1");
    QVERIFY(r2.kehuid > r1.kehuid);
    QCOMPARE(journalRows(s, QStringLiteral("hscz%1").arg(r1.kehuid)), 0);
    QCOMPARE(journalRows(s, QStringLiteral("hscz%1").arg(r2.kehuid)), 1);
}

// Ten make-up bookings get keys xnhz1 to xnhz10, one deposit row each. Cancelling booking 1 must
// delete only 'xnhz1' and not 'xnhz10', which shares that text as a prefix, leaving 9 rows.
void SideServicesTest::cancelMatchesTheWholeKey() {
    test::TempStudio s;
    QVERIFY(s.ok());
    for (int i = 1; i <= 10; ++i) book(s, Service::BridalMakeup, booking("2026-03-02 09:00"));
    cancelBooking(s.main(), Service::BridalMakeup, 1);
    QCOMPARE(journalRows(s, QStringLiteral("xnhz1")), 0);
    QCOMPARE(journalRows(s, QStringLiteral("xnhz10")), 1);
    QCOMPARE(s.count(QStringLiteral("sk")), 9);
}

// A saved booking first takes a supplement of 150, so -100 leaves 50.00 and 20.5 gives 170.50.
// Refused amounts leave 150.00, and booking id 0 stands for a booking that was never saved.
void SideServicesTest::supplement_data() {
    QTest::addColumn<Service>("service");
    QTest::addColumn<bool>("saved");
    QTest::addColumn<QString>("amount");
    QTest::addColumn<QString>("message");  // empty: taken
    QTest::addColumn<QString>("total");
    const Service m = Service::BridalMakeup, v = Service::WeddingVideo;
    QTest::newRow("negative lowers the total") << m << true << "-100"
                                               << ""
                                               << "50.00";
    QTest::newRow("decimal adds") << v << true << "20.5"
                                  << ""
                                  << "170.50";
    QTest::newRow("not a number") << m << true << "abc"
                                  << "输入非法金额，请检查！"
                                  << "150.00";
    QTest::newRow("empty") << v << true << " "
                           << "补款金额不能为空！"
                           << "150.00";
    QTest::newRow("booking not saved") << m << false << "100"
                                       << "请先保存该客户的资料，再补款！"
                                       << "";
}

void SideServicesTest::supplement() {
    QFETCH(Service, service);
    QFETCH(bool, saved);
    QFETCH(QString, amount);
    QFETCH(QString, message);
    QFETCH(QString, total);
    test::TempStudio s;
    QVERIFY(s.ok());
    qint64 id = 0;
    if (saved) {
        id = book(s, service, booking(QStringLiteral("2026-03-05")));
        QVERIFY(takeSupplement(s.main(), service, id, QStringLiteral("150"), QStringLiteral("1"))
                    .status.ok());
    }
    const int rowsBefore = s.count(QStringLiteral("sk"));
    // An accepted supplement adds exactly one sk row and a refused one adds none. The booking's
    // bukuan holds the running total of supplements.
    const SupplementResult r = takeSupplement(s.main(), service, id, amount, QStringLiteral("1"));
    QCOMPARE(r.status.message(), message);
    QCOMPARE(s.count(QStringLiteral("sk")), rowsBefore + (message.isEmpty() ? 1 : 0));
    if (!saved) return;
    QCOMPARE(loadBooking(s.main(), service, id)->bukuan, total);
    if (message.isEmpty()) {
        QCOMPARE(r.total, total);
        // The newest sk row holds the amount formatted through Money (for example 20.5 becomes
        // 20.50), the service's supplement item and yeji '2'.
        QCOMPARE(s.value(QStringLiteral("select bukuan || '|' || xiangmu || '|' || yeji from sk "
                                        "order by id desc limit 1"))
                     .toString(),
                 QStringLiteral("%1|%2|2").arg(Money::parse(amount).toString(),
                                               texts(service).supplementItem));
    }
}

void SideServicesTest::bookingRefusals_data() {
    QTest::addColumn<Service>("service");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("message");
    const Service m = Service::BridalMakeup, v = Service::WeddingVideo;
    // A blank ' ' counts as empty. An impossible date, 2026-02-30, is refused with the same
    // required-fields message as a missing field.
    QTest::newRow("deposit abc") << m << "dingjin"
                                 << "abc"
                                 << "输入非法定金，请检查！";
    QTest::newRow("price with letters") << v << "jiage"
                                        << "12x"
                                        << "输入非法价格，请检查！";
    QTest::newRow("no artist") << m << "shexiangshi"
                               << ""
                               << "化妆日期、化妆类型、总体价格、化妆师不能为空！";
    QTest::newRow("no videographer") << v << "shexiangshi"
                                     << " "
                                     << "拍摄日期、拍摄类型、总体价格、摄像师不能为空！";
    QTest::newRow("time not a date") << m << "paishedate"
                                     << "2026-02-30 10:00"
                                     << "化妆日期、化妆类型、总体价格、化妆师不能为空！";
    QTest::newRow("no type") << v << "leixing"
                             << ""
                             << "拍摄日期、拍摄类型、总体价格、摄像师不能为空！";
}

void SideServicesTest::bookingRefusals() {
    QFETCH(Service, service);
    QFETCH(QString, field);
    QFETCH(QString, value);
    QFETCH(QString, message);
    test::TempStudio s;
    QVERIFY(s.ok());
    // Only the field named in the data row is overridden, so each refusal comes from that field
    // alone.
    ServiceBooking b = booking(QStringLiteral("2026-03-05 09:00"));
    if (field == u"dingjin") b.dingjin = value;
    if (field == u"jiage") b.jiage = value;
    if (field == u"shexiangshi") b.shexiangshi = value;
    if (field == u"paishedate") b.paishedate = value;
    if (field == u"leixing") b.leixing = value;
    const SaveResult r = saveBooking(s.main(), service, b, QStringLiteral("1"));
    QCOMPARE(r.status.message(), message);
    // A refused booking writes neither its service table nor any sk payment.
    QCOMPARE(s.count(texts(service).table), 0);
    QCOMPARE(s.count(QStringLiteral("sk")), 0);
}

void SideServicesTest::rentPaymentsAreBookedOnce() {
    test::TempStudio s;
    QVERIFY(s.ok());
    // The first payment is posted once, with the first-payment item text, the amount formatted as
    // 100.00, ren taken from menshi and member 'hscz'.
    const RentalSaveResult made = saveRental(s.main(), rental(QStringLiteral("100")), "1");
    QVERIFY(made.status.ok());
    QCOMPARE(made.paymentsBooked, 1);
    const QString key = QStringLiteral("hscz%1").arg(made.kehuid);
    QCOMPARE(s.value(QStringLiteral("select xiangmu || '|' || bukuan || '|' || ren || '|' || "
                                    "member from sk where kehuid='%1'")
                         .arg(key))
                 .toString(),
             QStringLiteral("婚纱出租一次收款|100.00|王芳|hscz"));

    // Reopened: the booked first payment stays as it was; the second is new.
    DressRental edit = *loadRental(s.main(), made.kehuid);
    QCOMPARE(edit.zujin[0], QStringLiteral("100.00"));
    edit.zujin[0] = QStringLiteral("999");
    edit.zujin[1] = QStringLiteral("50");
    edit.qjend = true;
    const RentalSaveResult again = saveRental(s.main(), edit, "1");
    QCOMPARE(again.paymentsBooked, 1);
    QCOMPARE(journalRows(s, key), 2);
    QCOMPARE(s.value(QStringLiteral("select xiangmu || '|' || bukuan from sk where kehuid='%1' "
                                    "order by id desc limit 1")
                         .arg(key))
                 .toString(),
             QStringLiteral("婚纱出租二次收款|50.00"));
    const DressRental stored = *loadRental(s.main(), made.kehuid);
    QCOMPARE(stored.zujin[0], QStringLiteral("100.00"));
    QVERIFY(stored.qjend);
    // Saving once more books nothing.
    QCOMPARE(saveRental(s.main(), stored, "1").paymentsBooked, 0);
    // One fitting on 03-10. A search for '丽' with true finds the rental, and a search for '%' with
    // false finds none.
    QCOMPARE(fittingsOn(s.main(), QDate(2026, 3, 10)).size(), 1);
    QCOMPARE(findRentals(s.main(), true, QStringLiteral("丽")).size(), 1);
    QCOMPARE(findRentals(s.main(), false, QStringLiteral("%")).size(), 0);

    // Cancelling removes the rental and every sk row under its 'hscz' key.
    cancelRental(s.main(), made.kehuid);
    QCOMPARE(journalRows(s, key), 0);
    QVERIFY(!loadRental(s.main(), made.kehuid));
}

// A missing dress number is refused with the required-fields message, and '1O0' (letter O) with
// the illegal-amount message; neither writes hscz or sk.
void SideServicesTest::rentalRefusalsWriteNothing() {
    test::TempStudio s;
    QVERIFY(s.ok());
    DressRental noDress = rental(QStringLiteral("100"));
    noDress.hsbh.clear();
    QCOMPARE(saveRental(s.main(), noDress, "1").status.message(),
             QStringLiteral("婚纱编号，实际租价不能为空！"));
    QCOMPARE(saveRental(s.main(), rental(QStringLiteral("1O0")), "1").status.message(),
             QStringLiteral("输入非法金额，请检查！"));
    QCOMPARE(s.count(QStringLiteral("hscz")), 0);
    QCOMPARE(s.count(QStringLiteral("sk")), 0);
}

void SideServicesTest::sheetsHaveEveryValue() {
    store::SetupOptions o;
    o.seed = catalogue::seedDemoStudio;
    // Seeded with the demo studio so the report templates exist in the data folder.
    test::TempStudio s(o);
    QVERIFY(s.ok());
    struct Sheet {
        QString name;
        reports::ReportData data;
    };
    ServiceBooking b = booking(QStringLiteral("2026-03-05 09:00"));
    b.guangpan = QStringLiteral("2");
    const qint64 makeup = book(s, Service::BridalMakeup, b);
    const qint64 video = book(s, Service::WeddingVideo, b);
    const qint64 dress = saveRental(s.main(), rental(QStringLiteral("100")), "1").kehuid;
    // Each sheet pairs a template name with the data built for one saved make-up booking, video
    // booking or rental.
    const Sheet sheets[] = {
        {sheetTemplate(Service::BridalMakeup),
         bookingSheetData(s.main(), s.settings(), Service::BridalMakeup, makeup)},
        {sheetTemplate(Service::WeddingVideo),
         bookingSheetData(s.main(), s.settings(), Service::WeddingVideo, video)},
        {QStringLiteral("婚纱出租"), rentalSheetData(s.main(), s.settings(), dress)}};
    for (const Sheet& sheet : sheets) {
        const auto layout = reports::ReportTemplate::load(store::dataFolder(), sheet.name);
        QVERIFY2(layout.ok(), qPrintable(sheet.name));
        // checkReport must find no field unknown to the data and no errors, and the filled page
        // must contain the bride's name.
        const reports::ReportCheck check = reports::checkReport(layout, sheet.data);
        QVERIFY2(check.ok(), qPrintable(sheet.name + u' ' + check.unknown.join(u',') +
                                        check.errors.join(u',')));
        const QString html = reports::fillReport(layout, sheet.data).html;
        QVERIFY2(html.contains(QStringLiteral("刘丽")), qPrintable(sheet.name));
    }
    // The guangpan value '2' must appear as its own table cell in the filled '婚礼摄像' template.
    QVERIFY(reports::fillReport(reports::ReportTemplate::load(store::dataFolder(), "婚礼摄像"),
                                sheets[1].data)
                .html.contains(QStringLiteral("<td>2</td>")));
}

QTEST_GUILESS_MAIN(SideServicesTest)
#include "tst_sideservices.moc"
