/*
 * Drives the studio program's order-record windows against a temporary demo studio, using QtTest.
 * The tests cover hub buttons that open windows depending on the operator's rights, the
 * TFormTanChu reminder's counts and buttons, TFormEditDingDan saving without side effects,
 * TFormChaKan listing every order of one card, and TFormshenhe recording its reviewer. Shared
 * helpers build a fully paid order, turn every order-owned table into one text snapshot, and log
 * in an operator who holds only the chosen rights. init resets the current operator before each
 * test, and messages shown during a test are read back through a RecordingMessages object.
 */
#include "core/access/CurrentOperator.h"
#include "core/catalogue/DemoStudio.h"
#include "core/common/Dates.h"
#include "core/orders/Booking.h"
#include "core/orders/OrderVersion.h"
#include "core/orders/Payments.h"
#include "core/orders/ServiceStaff.h"
#include "core/store/Connections.h"
#include "core/store/Sql.h"
#include "support/BookedOrder.h"
#include "support/TempStudio.h"
#include "ui/orders/TFormChaKan.h"
#include "ui/orders/TFormEditDingDan.h"
#include "ui/orders/TFormTanChu.h"
#include "ui/orders/TFormshenhe.h"
#include "ui/shell/Guard.h"
#include "ui/shell/Navigator.h"
#include "ui/shell/Tfmmain.h"
#include "uisupport/ModalDriver.h"
#include "uisupport/RecordingMessages.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTabWidget>
#include <QtTest>

using namespace studio;
using namespace studio::ui;

namespace {

// Card number shared by every order the tests create, so that the viewer and the review find
// orders by it.
const QString kCard = QStringLiteral("W-07");

// Setup options that seed the temporary studio with the demo catalogue rather than leaving it
// empty.
store::SetupOptions demo() {
    store::SetupOptions o;
    o.seed = catalogue::seedDemoStudio;
    return o;
}

// Booked on package 1 with its goods and a 500.00 deposit, shot today with a
// shooting payment and an 80.00 goods supplement: every table a correction could
// touch has a row.
qint64 paidOrder(const QSqlDatabase& db, const QString& card, const QString& groom) {
    // One date feeds the goods lines, the booking defaults and, as text, every payment and staff
    // date, so all rows of the order fall on the same day.
    const QDate today = dates::today();
    orders::GoodsLines lines(db, orders::GoodsVariant::booking());
    lines.fillFromPackage(QStringLiteral("1"), today);
    orders::BookingForm f;
    f.member = card;
    f.name = groom;
    f.namev = QStringLiteral("刘丽");
    f.taoxiid = QStringLiteral("1");
    f.taoxiname = QStringLiteral("浪漫经典");
    f.jiage = QStringLiteral("1999");
    f.zengsongzhangshu = QStringLiteral("20");
    f.fuzeren = QStringLiteral("王芳");
    f.dingjin = QStringLiteral("500");
    orders::applyBookingDefaults(f, today);
    // The kehuid returned here is the key every later payment and staff row is attached to.
    const qint64 k = test::bookedOrder(db, f, &lines);
    const QString day = dates::toText(today);
    orders::takeShootingPayment(db, k, {QStringLiteral("王芳"), day, QStringLiteral("300")},
                                QStringLiteral("1"));
    orders::ShootStaffInput staff;
    staff.photoCount = QStringLiteral("120");
    staff.shootDate = day;
    staff.selectionDate = day;
    staff.roles.sheyingshi = QStringLiteral("003");
    // Only the sheyingshi role is filled in, so the staff rows hold one named role.
    orders::saveShootStaff(db, k, staff);
    orders::takeGoodsSupplement(db, k, {QStringLiteral("80"), day, QStringLiteral("王芳")},
                                QStringLiteral("1"));
    return k;
}

// Every row of the tables an order owns, as text: equal digests mean nothing changed.
QString digest(const QSqlDatabase& db) {
    QStringList out;
    // dingdan is the order row itself; the other tables hold rows attached to orders. Ordering by
    // the first column makes the digest independent of the order in which the database returns
    // rows.
    for (const char* table : {"dingdan", "txzengjia1", "txzengjia2", "txzengjia3", "sk", "bukuan",
                              "sheyingshiyeji", "fuwurenyuan", "liucheng"}) {
        QSqlQuery q = sql::exec(
            db, QStringLiteral("select * from %1 order by 1").arg(QString::fromLatin1(table)));
        while (q.next()) {
            QStringList row;
            // Every column is read by index as text, joined with '|' and prefixed with the table
            // name, so a row of one table can never match a row of another.
            for (int i = 0; i < q.record().count(); ++i) row << q.value(i).toString();
            out << QString::fromLatin1(table) + u':' + row.join(u'|');
        }
    }
    return out.join(u'\n');
}

// An operator "05" holding only the given rights, logged in.
void logInWith(const test::TempStudio& s, const QStringList& rights) {
    // Columns and values are built in step: each right becomes one more column set to 1. For
    // example, {"shenhe"} gives ", shenhe" and ", 1", and an empty list inserts no right columns
    // at all.
    QString columns, values;
    for (const QString& r : rights) {
        columns += QStringLiteral(", ") + r;
        values += QStringLiteral(", 1");
    }
    // The rights are spliced in unquoted as column names, so each one must name a column of
    // czydmb.
    s.exec(QStringLiteral("insert into czydmb (czybh, czyxm, dazhe, name%1) values "
                          "('05', 'clerk', '0', '李婷'%2)")
               .arg(columns, values));
    // Switches the operator whose rights the windows check to the row just inserted, replacing the
    // administrator that init set.
    CurrentOperator = {QStringLiteral("05"), QStringLiteral("0"), QStringLiteral("李婷")};
}

// Only visible windows match, so a window of the same name closed earlier is not picked up.
QWidget* topLevel(const QString& objectName) {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == objectName && w->isVisible()) return w;
    return nullptr;
}

// Defaults to QPushButton because most lookups here are buttons.
template <typename T = QPushButton>
T* child(const QWidget* window, const QString& name) {
    return window->findChild<T*>(name);
}

}  // namespace

class TestOrderRecordWindows : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Runs before every test function and resets the operator to "01", so rights given by
    // logInWith in one test never carry into the next.
    void init() {
        CurrentOperator = {QStringLiteral("01"), QStringLiteral("10"), QStringLiteral("管理员")};
    }
    void hubEntriesOpenWithTheirRight_data();
    void hubEntriesOpenWithTheirRight();
    void reminderCountsAndItsButtons();
    void correctionSavedUnchangedLeavesEveryRow();
    void viewerListsEveryOrderOfTheCard();
    void reviewRecordsTheOperatorOnly();
};

// Each row gives a hub, the key behind its button (named "hub_" plus the key), the rights granted,
// and the object name of the window expected to open.
void TestOrderRecordWindows::hubEntriesOpenWithTheirRight_data() {
    QTest::addColumn<int>("hub");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QStringList>("rights");
    QTest::addColumn<QString>("opens");  // the window's object name, "" = refused
    const QString none;
    const int front = Tfmmain::MenShiLiuCheng;
    QTest::newRow("history needs no right")
        << front << "TFormChaKan" << QStringList() << "TFormChaKan";
    QTest::newRow("flow status with editliucheng")
        << front << "TFormEditLiuCheng" << QStringList{"editliucheng"} << "TFormEditLiuCheng";
    QTest::newRow("flow status without") << front << "TFormEditLiuCheng" << QStringList() << none;
    QTest::newRow("review with shenhe")
        << front << "TFormshenhe" << QStringList{"shenhe"} << "TFormshenhe";
    // Grants the unrelated right e1, so the operator row still has a right column set, just not
    // shenhe.
    QTest::newRow("review without") << front << "TFormshenhe" << QStringList{"e1"} << none;
    QTest::newRow("reminder from customer service")
        << int(Tfmmain::KeFuZhongXin) << "TFormTanChu" << QStringList() << "TFormTanChu";
}

// The hubs are built and shown before logInWith. Button enablement therefore cannot depend on
// rights: rights are only checked when the button is clicked.
void TestOrderRecordWindows::hubEntriesOpenWithTheirRight() {
    QFETCH(int, hub);
    QFETCH(QString, key);
    QFETCH(QStringList, rights);
    QFETCH(QString, opens);
    test::TempStudio s(demo());
    QVERIFY2(s.ok(), qPrintable(s.error()));
    Tfmmain main;
    QVERIFY(main.initialise(s.folder(), QSize(1024, 768)).ok());
    main.show();
    main.prepareHubs();
    main.revealHubs();
    main.showHub(Tfmmain::Hub(hub));
    logInWith(s, rights);
    test::RecordingMessages messages;

    // Every entry of the hub is enabled exactly when a window is attached to its key.
    QWidget* shown = main.hub(Tfmmain::Hub(hub));
    QVERIFY(shown);
    int keyed = 0;
    for (QWidget* w : shown->findChildren<QWidget*>()) {
        const QString k = w->property("hubKey").toString();
        if (k.isEmpty()) continue;
        ++keyed;
        QVERIFY2(w->isEnabled() == main.navigator()->has(k), qPrintable(k));
    }
    // Requires more than five keyed entries, so the loop above cannot pass just because no widget
    // carries the property.
    QVERIFY(keyed > 5);

    auto* button = shown->findChild<QPushButton*>(QStringLiteral("hub_") + key);
    QVERIFY(button && button->isEnabled());
    QString modal;
    // Records the name of any modal that opens and rejects it if it is a dialog, so click()
    // returns. The second argument, 1500, is passed to whenModalOpens.
    test::whenModalOpens(
        [&modal](QWidget* w) {
            modal = w->objectName();
            if (auto* d = qobject_cast<QDialog*>(w)) d->reject();
        },
        1500);
    button->click();
    QWidget* beside = topLevel(key);
    // A modal's name takes precedence, then a visible top-level window named after the key. If
    // neither appeared, the result is empty, meaning the entry was refused.
    const QString opened = !modal.isEmpty() ? modal : beside ? beside->objectName() : QString();
    if (beside) beside->close();
    QCOMPARE(opened, opens);
    // A refusal shows exactly one message, noRightMessage(); a window that opens shows no message.
    QCOMPARE(messages.texts(), opens.isEmpty() ? QStringList{noRightMessage()} : QStringList());
    // Waits until no modal remains before the main window is closed.
    QTRY_VERIFY(!QApplication::activeModalWidget());
    main.closeWithoutConfirmation();
}

void TestOrderRecordWindows::reminderCountsAndItsButtons() {
    test::TempStudio s(demo());
    QVERIFY2(s.ok(), qPrintable(s.error()));
    Tfmmain main;
    QVERIFY(main.initialise(s.folder(), QSize(1024, 768)).ok());
    // A fixed date makes the date text, the weekday and the counts predictable. Only the start of
    // the lunar date is checked.
    const QDate today(2026, 12, 13);
    const QString day = dates::toText(today);
    // Two shootings of the branch today (one at half past midnight), one of another
    // branch, one tomorrow; a selection with no time.
    for (const auto& [branch, when] :
         {std::pair{"1", "2026-12-13 00:30"}, std::pair{"1", "2026-12-13 23:59"},
          std::pair{"2", "2026-12-13 10:00"}, std::pair{"1", "2026-12-14 00:00"}})
        s.exec(QStringLiteral("insert into dingdan (gsid, paizhaodate) values ('%1', '%2')")
                   .arg(QLatin1String(branch), QLatin1String(when)));
    // A date without a time still counts as today, which gives the single selection. No pickup
    // rows exist, so the pickup count is 0.
    s.exec(QStringLiteral("insert into dingdan (gsid, xunpiandate) values ('1', '%1')").arg(day));
    logInWith(s, {QStringLiteral("shenhe")});
    test::RecordingMessages messages;

    // today is passed in rather than read from the clock, which keeps the expected texts fixed.
    TFormTanChu reminder(main.navigator(), today);
    QVERIFY(reminder.todayLine()->text().startsWith(
        QStringLiteral("今天是2026年12月13日 星期日  阴历：2026-")));
    QCOMPARE(reminder.countLabel(orders::ReminderCount::Shootings)->text(), QStringLiteral("2"));
    QCOMPARE(reminder.countLabel(orders::ReminderCount::Selections)->text(), QStringLiteral("1"));
    QCOMPARE(reminder.countLabel(orders::ReminderCount::Pickups)->text(), QStringLiteral("0"));
    QVERIFY(reminder.errorNote()->isHidden());
    QCOMPARE(reminder.tabs()->count(), 7);  // the counts, five questions, the calendars

    // A button waits for its window; the others are enabled.
    const auto buttons = reminder.findChildren<QPushButton*>();
    // The same rule as for the hubs: a button with a navKey is enabled only when a window is
    // attached to that key.
    for (QPushButton* b : buttons) {
        const QString key = b->property("navKey").toString();
        if (key.isEmpty()) continue;
        QVERIFY2(b->isEnabled() == main.navigator()->has(key), qPrintable(key));
    }
    // The shooting day list is attached, so its view button is enabled, and the refusal below
    // comes from the missing right rather than a missing window.
    QVERIFY(main.navigator()->has(QStringLiteral("TFormpaizhaoAnPai.shooting")));

    // Without the day list's right the reminder says so in its own words and stays.
    reminder.show();
    // The operator holds only shenhe, so viewing shootings is refused with the reminder's own
    // wording rather than noRightMessage(). No follow-up is set.
    reminder.viewButton(orders::ReminderCount::Shootings)->click();
    QCOMPARE(messages.last(), QStringLiteral("您没有查看该项目的权限，请与管理员联系！"));
    QVERIFY(reminder.isVisible());
    QVERIFY(reminder.followUp().key.isEmpty());
    // With the right the reminder closes and leaves the window to open after it.
    auto* review = reminder.findChild<QPushButton*>(QStringLiteral("enter_TFormshenhe"));
    QVERIFY(review && review->isEnabled());
    // Accepting stores the key to open next. openFollowUp then opens that window from the main
    // window once the reminder is done.
    review->click();
    QCOMPARE(reminder.result(), int(QDialog::Accepted));
    QCOMPARE(reminder.followUp().key, QStringLiteral("TFormshenhe"));
    reminder.openFollowUp(&main);
    QWidget* opened = topLevel(QStringLiteral("TFormshenhe"));
    QVERIFY(opened);
    opened->close();
    main.closeWithoutConfirmation();
}

void TestOrderRecordWindows::correctionSavedUnchangedLeavesEveryRow() {
    test::TempStudio s(demo());
    QVERIFY2(s.ok(), qPrintable(s.error()));
    // The first order is marked finished with qjend=1 and a second order is booked on the same
    // card, so the window must pick the newest one.
    const qint64 first = paidOrder(s.main(), kCard, QStringLiteral("张伟"));
    s.exec(QStringLiteral("update dingdan set qjend=1 where kehuid=%1").arg(first));
    const qint64 k = paidOrder(s.main(), kCard, QStringLiteral("张伟"));
    // The snapshot is taken once both orders exist and before any window opens, so it includes
    // every row either order owns.
    const QString before = digest(s.main());
    test::RecordingMessages messages;

    TFormEditDingDan window;
    QCOMPARE(window.shownOrder(), k);  // the newest first
    QCOMPARE(window.field(QStringLiteral("name"))->text(), QStringLiteral("张伟"));
    // Saving an unchanged order still reports success, but every row of every owned table must
    // come out identical, including the order's version.
    child(&window, QStringLiteral("saveButton"))->click();
    QCOMPARE(messages.last(), QStringLiteral("修改成功！"));
    QCOMPARE(digest(s.main()), before);

    // One field changed: that column and the order's version, nothing else.
    TFormEditDingDan again;
    again.field(QStringLiteral("sgid"))->setText(QStringLiteral("S-9"));
    child(&again, QStringLiteral("saveButton"))->click();
    QCOMPARE(messages.last(), QStringLiteral("修改成功！"));
    QCOMPARE(s.value(QStringLiteral("select sgid from dingdan where kehuid=%1").arg(k)).toString(),
             QStringLiteral("S-9"));
    // Drops the dingdan rows, where sgid and the order's version change. Every other table must
    // match the snapshot taken before.
    const auto withoutOrders = [](QString d) {
        QStringList rows = d.split(u'\n');
        rows.removeIf([](const QString& r) { return r.startsWith(QStringLiteral("dingdan:")); });
        return rows;
    };
    QCOMPARE(withoutOrders(digest(s.main())), withoutOrders(before));
}

void TestOrderRecordWindows::viewerListsEveryOrderOfTheCard() {
    test::TempStudio s(demo());
    QVERIFY2(s.ok(), qPrintable(s.error()));
    // The two orders carry different groom names, so the name field shows which one is displayed.
    const qint64 first = paidOrder(s.main(), kCard, QStringLiteral("张伟"));
    s.exec(QStringLiteral("update dingdan set qjend=1 where kehuid=%1").arg(first));
    const qint64 second = paidOrder(s.main(), kCard, QStringLiteral("李强"));
    // An operator with no rights at all: the viewer itself needs none, but the picture buttons
    // further down do.
    logInWith(s, {});
    test::RecordingMessages messages;

    TFormChaKan viewer;
    viewer.show();
    // An unknown card shows its message, leaves kehuid at 0 and the supplement total at 0.00.
    viewer.cardField()->setText(QStringLiteral("NOPE"));
    child(&viewer, QStringLiteral("okButton"))->click();
    QCOMPARE(messages.last(), QStringLiteral("没有该卡号，请检查卡号是否输入有误。"));
    QCOMPARE(viewer.kehuid(), 0);
    QCOMPARE(viewer.field(QStringLiteral("bukuanTotal"))->text(), QStringLiteral("0.00"));

    viewer.cardField()->setText(kCard);
    child(&viewer, QStringLiteral("okButton"))->click();
    // The entry list holds each order's kehuid as item data, in booking order. The first entry,
    // the finished order, is the one shown after the lookup.
    QCOMPARE(viewer.entryList()->count(), 2);
    QCOMPARE(viewer.entryList()->itemData(0).toLongLong(), first);
    QCOMPARE(viewer.entryList()->itemData(1).toLongLong(), second);
    // The finished order shows like any other, with its supplement total.
    QCOMPARE(viewer.kehuid(), first);
    QCOMPARE(viewer.field(QStringLiteral("name"))->text(), QStringLiteral("张伟"));
    // 80.00 is the goods supplement that paidOrder took.
    QCOMPARE(viewer.field(QStringLiteral("bukuanTotal"))->text(), QStringLiteral("80.00"));
    viewer.entryList()->setCurrentIndex(1);
    // setCurrentIndex does not emit activated, so the signal is emitted by hand to act like a user
    // choosing the entry.
    emit viewer.entryList()->activated(1);
    QCOMPARE(viewer.kehuid(), second);
    QCOMPARE(viewer.field(QStringLiteral("name"))->text(), QStringLiteral("李强"));

    // The pictures are the selection window's: its right guards them here too.
    messages.clear();
    // Both buttons are refused, giving exactly two noRightMessage() texts.
    for (const char* b : {"startChoosingButton", "exportPhotosButton"})
        child(&viewer, QLatin1String(b))->click();
    QCOMPARE(messages.texts(), QStringList(2, noRightMessage()));
}

void TestOrderRecordWindows::reviewRecordsTheOperatorOnly() {
    test::TempStudio s(demo());
    QVERIFY2(s.ok(), qPrintable(s.error()));
    const qint64 k = paidOrder(s.main(), kCard, QStringLiteral("张伟"));
    logInWith(s, {QStringLiteral("shenhe")});
    test::RecordingMessages messages;

    TFormshenhe review;
    review.show();
    // Nothing loaded: saving does nothing.
    const QString before = digest(s.main());
    child(&review, QStringLiteral("saveButton"))->click();
    QVERIFY(messages.texts().isEmpty());
    QCOMPARE(digest(s.main()), before);

    review.cardField()->setText(kCard);
    child(&review, QStringLiteral("okButton"))->click();
    QCOMPARE(review.kehuid(), k);
    // A supplement taken while the review is open keeps its arrears.
    orders::takeGoodsSupplement(s.main(), k,
                                {QStringLiteral("20"), dates::todayText(), QStringLiteral("王芳")},
                                QStringLiteral("1"));
    const QString arrears =
        s.value(QStringLiteral("select qiankuan from dingdan where kehuid=%1").arg(k)).toString();
    review.reviewRemark()->setPlainText(QStringLiteral("价格核对无误"));
    // The first save finds the order changed: it is read anew, the remark stays.
    child(&review, QStringLiteral("saveButton"))->click();
    QCOMPARE(messages.last(), orders::staleOrderMessage());
    QCOMPARE(review.reviewRemark()->toPlainText(), QStringLiteral("价格核对无误"));
    QCOMPARE(review.field(QStringLiteral("bukuanTotal"))->text(), QStringLiteral("100.00"));
    child(&review, QStringLiteral("saveButton"))->click();
    QCOMPARE(messages.last(), QStringLiteral("审核保存成功！"));
    // Joining three columns with '/' checks them together: the logged-in operator's name as
    // reviewer, the remark, and arrears unchanged from the value after the outside supplement.
    QCOMPARE(s.value(QStringLiteral("select shenheren || '/' || shenhebeizhu || '/' || qiankuan "
                                    "from dingdan where kehuid=%1")
                         .arg(k))
                 .toString(),
             QStringLiteral("李婷/价格核对无误/") + arrears);
    QCOMPARE(review.reviewer()->text(), QStringLiteral("李婷"));
}

// Q_OBJECT is declared in this .cpp, so the generated moc file must be included after the class.
QTEST_MAIN(TestOrderRecordWindows)
#include "tst_order_records_windows.moc"
