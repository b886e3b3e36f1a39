/*
 * Exercises the customer-care dialogs against a temporary studio database: the birthday list under
 * solar and lunar settings, anniversary searches and export, the satisfaction survey that pickup
 * asks for before closing, the points rebate's questions, and the store-visit survey's tick
 * counts. Each test builds its own TempStudio, fills rows with direct SQL or with the helpers in
 * the anonymous namespace, and installs a RecordingMessages so it can read the messages shown and
 * queue the answers to questions. One test changes the global calendar flags, and cleanup puts
 * them back so the next test starts with solar dates.
 */
#include "core/catalogue/DemoStudio.h"
#include "core/common/CalendarFlags.h"
#include "core/common/Dates.h"
#include "core/common/Lunar.h"
#include "core/orders/Booking.h"
#include "core/orders/ServiceStaff.h"
#include "core/store/Sql.h"
#include "support/BookedOrder.h"
#include "support/TempStudio.h"
#include "ui/customers/TFormDiaoCha.h"
#include "ui/customers/TFormJieHunZN.h"
#include "ui/customers/TFormManYuDU.h"
#include "ui/customers/TFormShengRi.h"
#include "ui/customers/TFormfanli2.h"
#include "ui/orders/TFormqujian2.h"
#include "uisupport/ModalDriver.h"
#include "uisupport/RecordingMessages.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QtTest>

using namespace studio;
using namespace studio::ui;

namespace {

// Card used for the booked order and typed into the pickup window's card field, so entering it
// finds that order.
const QString kCard = QStringLiteral("C-01");

// Setup options whose seed fills the demo studio; tests that need catalogue data pass them to
// TempStudio.
store::SetupOptions demo() {
    store::SetupOptions o;
    o.seed = catalogue::seedDemoStudio;
    return o;
}

// Finds a child widget by object name, as a QPushButton unless another type is given; findChild
// yields null when no child of that name and type exists.
template <typename T = QPushButton>
T* child(const QWidget* window, const char* name) {
    return window->findChild<T*>(QString::fromLatin1(name));
}

// Collects the bride name (namev) of each listed row in list order, so a comparison checks both
// which orders are shown and their order.
QStringList brides(const CelebrationWindow& w) {
    QStringList names;
    for (const customers::CelebrationRow& r : w.rows()) names << r.namev;
    return names;
}

// A shot order whose staff is complete, as the pickup finds it.
qint64 shotOrder(const QSqlDatabase& db) {
    orders::BookingForm f;
    f.member = kCard;
    f.name = QStringLiteral("张伟");
    f.namev = QStringLiteral("刘丽");
    f.taoxiid = QStringLiteral("1");
    f.taoxiname = QStringLiteral("浪漫经典");
    f.jiage = QStringLiteral("1999");
    f.bumen = QStringLiteral("1");
    f.fuzeren = QStringLiteral("王芳");
    // Fills the booking fields not set above, using today as the reference date.
    orders::applyBookingDefaults(f, dates::today());
    const qint64 k = test::bookedOrder(db, f);
    orders::ShootStaffInput staff;
    staff.photoCount = QStringLiteral("120");
    staff.shootDate = dates::toText(dates::today());
    staff.selectionDate = staff.shootDate;
    staff.roles = {QStringLiteral("003"), QStringLiteral("004"),
                   QStringLiteral("005"), QString(),
                   QStringLiteral("006"), QString()};
    // Returns 0 when the staff cannot be saved, which the caller's k > 0 check catches.
    if (!orders::saveShootStaff(db, k, staff)) return 0;
    // No where clause: this sets the arrears of every order in the database to zero, not only k's.
    sql::exec(db, QStringLiteral("update dingdan set qiankuan = '0.00'"));
    return k;
}

}  // namespace

class TestCustomerCareWindows : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Runs after each test function, including one that failed midway, so a lunar setting cannot
    // leak into later tests.
    void cleanup() {
        BirthdayBySolarCalendar = true;
        AnniversaryBySolarCalendar = true;
    }
    void birthdayListsFollowTheCalendarSetting();
    void anniversarySearchesAndExport();
    void pickupAsksForTheSurveyBeforeLeaving();
    void rebateOverThePointsIsAskedTwice();
    void storeVisitSurveyCountsTicks();
};

void TestCustomerCareWindows::birthdayListsFollowTheCalendarSetting() {
    test::TempStudio s;
    QVERIFY(s.ok());
    // A fixed date keeps the lunar conversion the same on every run; the solar row's birthday has
    // the same month and day.
    const QDate today(2026, 12, 13);
    // The lunar row's birthday is built from this month and day, zero-padded to two digits, so it
    // matches only when birthdays are read as lunar.
    const auto l = lunar::fromGregorian(today);
    QVERIFY(l);
    s.exec(QStringLiteral("insert into dingdan (namev, vbir, qjend) values ('阳历', '1990-12-13', "
                          "0), ('阴历', '1991-%1-%2', 0)")
               .arg(l->month, 2, 10, QLatin1Char('0'))
               .arg(l->day, 2, 10, QLatin1Char('0')));
    test::RecordingMessages messages;
    TFormShengRi w;
    w.setToday(today);
    BirthdayBySolarCalendar = true;
    w.runToday();
    QCOMPARE(brides(w), QStringList{"阳历"});
    // In solar mode the window shows no message at all.
    QVERIFY(messages.shown().isEmpty());
    BirthdayBySolarCalendar = false;
    w.runToday();
    QCOMPARE(messages.last(),
             QStringLiteral("提示：您采用的是阴历过生日的设置，所以下面将显示的阴历生日。"));
    QCOMPARE(brides(w), QStringList{"阴历"});
    // Another tab starts from an empty list.
    w.tabs()->setCurrentIndex(2);
    QVERIFY(w.rows().isEmpty());
}

void TestCustomerCareWindows::anniversarySearchesAndExport() {
    test::TempStudio s;
    QVERIFY(s.ok());
    s.exec(
        QStringLiteral("insert into dingdan (name, namev, jiehundate, qjend) values "
                       "('张伟', '刘丽', '2020-05-01', 0), ('王强', '李娜', '2026-05-02', 0)"));
    test::RecordingMessages messages;
    TFormJieHunZN w;
    w.searchBride();
    QCOMPARE(w.rows().size(), 2);  // no text: every order
    w.nameBox()->setText(QStringLiteral("伟"));
    w.searchGroom();
    QCOMPARE(brides(w), QStringList{"刘丽"});
    // With both ends on the same day, only the second order's wedding date, 2026-05-02, falls
    // inside the range.
    w.fromDate()->setDate(QDate(2026, 5, 2));
    w.toDate()->setDate(QDate(2026, 5, 2));
    w.searchDates();
    QCOMPARE(brides(w), QStringList{"李娜"});
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("婚庆.xlsx"));
    QVERIFY(w.exportTo(path));
    QVERIFY(QFileInfo(path).size() > 0);
    // The path is in a folder that does not exist, so this export fails.
    QVERIFY(!w.exportTo(dir.filePath(QStringLiteral("没有/婚庆.xlsx"))));
    // Exactly one message is recorded over the whole test.
    QCOMPARE(messages.shown().size(), 1);
}

void TestCustomerCareWindows::pickupAsksForTheSurveyBeforeLeaving() {
    test::TempStudio s(demo());
    QVERIFY2(s.ok(), qPrintable(s.error()));
    const qint64 k = shotOrder(s.main());
    QVERIFY(k > 0);
    test::RecordingMessages messages;
    TFormqujian2 pickup;
    pickup.show();
    pickup.cardField()->setText(kCard);
    QTest::keyClick(pickup.cardField(), Qt::Key_Return);
    QCOMPARE(pickup.kehuid(), k);

    // Yes: the survey opens; a group left out is refused, then the rating is stored.
    messages.answer(true);
    // Set inside the modal callback and checked after reject returns, proving the survey was
    // really opened.
    bool surveyed = false;
    // The callback runs when the next modal dialog opens, which here is the survey that reject
    // leads to.
    test::whenModalOpens([&](QWidget* modal) {
        auto* survey = qobject_cast<TFormManYuDU*>(modal);
        QVERIFY(survey);
        for (auto g : {TFormManYuDU::FrontDesk, TFormManYuDU::Photographer, TFormManYuDU::MakeUp,
                       TFormManYuDU::Assistant})
            QVERIFY(survey->choose(g, QStringLiteral("满意")));
        survey->save();
        const QString refusal = messages.last();
        QVERIFY(survey->choose(TFormManYuDU::Overall, QStringLiteral("很满意")));
        messages.answer(false);  // not printed
        survey->save();
        surveyed = survey->saved();
        // If the second save did not succeed, the survey is rejected so the pickup's reject can
        // return.
        if (!surveyed) survey->reject();
        QCOMPARE(refusal, QStringLiteral("有漏选的，请检查！"));
    });
    pickup.reject();
    QVERIFY(surveyed);
    // The first message is the question asked on leaving, answered yes above.
    QCOMPARE(messages.shown().first().text, QStringLiteral("必须做满意度调查才能退出！"));
    QVERIFY(!pickup.isVisible());
    // The stored row joins menshi, mt1 and zh; menshi is expected to be the responsible person set
    // in shotOrder.
    QCOMPARE(
        s.value(QStringLiteral("select menshi || '/' || mt1 || '/' || zh from manyidu")).toString(),
        QStringLiteral("王芳/70/100"));

    // Rated: leaving asks nothing, and the survey button says it was done.
    TFormqujian2 again;
    again.show();
    again.cardField()->setText(kCard);
    QTest::keyClick(again.cardField(), Qt::Key_Return);
    // Messages from loading the order are cleared so only the survey button's message is compared.
    messages.clear();
    child(&again, "surveyButton")->click();
    QCOMPARE(messages.texts(), QStringList{"已经做过满意度调查了！"});
    messages.clear();
    again.reject();
    QVERIFY(messages.shown().isEmpty());
    QVERIFY(!again.isVisible());
}

void TestCustomerCareWindows::rebateOverThePointsIsAskedTwice() {
    test::TempStudio s(demo());
    QVERIFY(s.ok());
    customers::MemberPoints member;
    member.member.member = QStringLiteral("V1");
    member.points = 80.0;
    test::RecordingMessages messages;
    TFormfanli2 w(member);
    w.addGoods(QStringLiteral("305"));  // 50.00
    w.addGoods(QStringLiteral("305"));
    // Two goods at 50.00 give a rebate of 100.00, and 80 points minus 100.00 leaves -20.00.
    QCOMPARE(w.rebateLabel()->text(), QStringLiteral("100.00"));
    QCOMPARE(w.remainingLabel()->text(), QStringLiteral("-20.00"));
    // Yes goes back to editing; No stores, after the lines are checked.
    messages.answer(true);
    // Answering yes to the over-points question returns to editing, so nothing is stored.
    w.save();
    QCOMPARE(s.count(QStringLiteral("fanli")), 0);
    messages.answer(false);
    // Answering no passes the points question, but column 4 of the lines is still empty, so the
    // save is refused as incomplete.
    w.save();
    QCOMPARE(messages.shown().last().title, QStringLiteral("增加商品录入不完整"));
    QCOMPARE(s.count(QStringLiteral("fanli")), 0);
    // Column 4 of every line gets the same person, which the final count filters on.
    for (int r = 0; r < w.grid()->rowCount(); ++r)
        w.grid()->item(r, 4)->setText(QStringLiteral("李婷"));
    // The first no answers the over-points question, the second the print question after saving.
    messages.answer(false);
    messages.answer(false);  // not printed
    w.save();
    QCOMPARE(messages.last(), QStringLiteral("保存成功！是否打印？"));
    // Both lines are stored for member V1 with the person entered.
    QCOMPARE(s.count(QStringLiteral("fanli"), QStringLiteral("member = 'V1' and ren = '李婷'")), 2);
}

void TestCustomerCareWindows::storeVisitSurveyCountsTicks() {
    test::TempStudio s;
    QVERIFY(s.ok());
    TFormDiaoCha w;
    // Group 1 offers twelve boxes.
    QCOMPARE(w.boxes(1).size(), 12);
    // Ticks the third box of group 0 and the first box of group 3.
    w.boxes(0)[2]->setChecked(true);
    w.boxes(3)[0]->setChecked(true);
    w.save();
    QCOMPARE(w.result(), int(QDialog::Accepted));
    // The dc1 counts joined in row order with no separator; the expected string fixes both the
    // number of rows and which one was counted.
    QCOMPARE(s.value(QStringLiteral("select group_concat(cishu, '') from dc1")).toString(),
             QStringLiteral("001000"));
    // Saving records one visit in rc.
    QCOMPARE(s.value(QStringLiteral("select renci from rc")).toInt(), 1);
}

QTEST_MAIN(TestCustomerCareWindows)
#include "tst_customer_care_windows.moc"
