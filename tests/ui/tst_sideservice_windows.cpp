/*
 * Drives the side-service windows for makeup bookings, wedding video and dress rental the way a
 * user would, finding widgets by object name and then checking the rows written to the database.
 * Before each test, init builds a temporary studio from demo data and signs in. After each test,
 * cleanup closes every window, flushes pending deletions and only then drops the studio.
 * RecordingMessages captures each message box and answers questions with the value queued before
 * the click that raises them.
 */
#include "core/sideservices/DressRentals.h"
#include "core/sideservices/ServiceBookings.h"
#include "shooting_fixture.h"
#include "ui/orders/TFormRiLi.h"
#include "ui/sideservices/ServiceBookingWindow.h"
#include "ui/sideservices/TFormhscz.h"
#include "ui/widgets/ListView.h"
#include "ui/widgets/OneWindow.h"
#include "uisupport/RecordingMessages.h"

#include <QDateEdit>
#include <QFrame>
#include <QTabWidget>

using namespace studio;
using namespace studio::ui;
using namespace shooting_test;

class TestSideServiceWindows : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();

    void makeupBookingReachesTheCalendarAndTakesASupplement();
    void cancellingNeedsTheRightAndRemovesThePayments();
    void rentalPaymentsAreReadOnlyOnceBooked();

private:
    // Owns the temporary studio for one test; tests read its tables through value and count after
    // the windows have written to them.
    std::unique_ptr<test::TempStudio> studio_;
};

void TestSideServiceWindows::init() {
    studio_ = std::make_unique<test::TempStudio>(demoStudio());
    QVERIFY2(studio_->ok(), qPrintable(studio_->error()));
    signIn();
}

void TestSideServiceWindows::cleanup() {
    // Closing alone only schedules windows that delete themselves on close; sending DeferredDelete
    // destroys them now, before the studio and its database are released on the next line.
    for (QWidget* w : QApplication::topLevelWidgets()) w->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    studio_.reset();
}

void TestSideServiceWindows::makeupBookingReachesTheCalendarAndTakesASupplement() {
    test::RecordingMessages messages;
    {
        // Scoped so the window is gone before the database is checked below.
        TFormXinNiangZhuang window;
        window.show();
        QCOMPARE(window.bookingChoice()->currentText(), QStringLiteral("1"));
        // A kind is added on its page and offered at once.
        window.pages()->setCurrentIndex(ServiceBookingWindow::TypesPage);
        type(edit(&window, QStringLiteral("typeName")), QStringLiteral("中式"));
        button(&window, QStringLiteral("addTypeButton"))->click();
        window.pages()->setCurrentIndex(ServiceBookingWindow::BookingPage);
        // Checking for an index above 0 requires the new kind to appear after the first entry of
        // the list, not merely somewhere in it.
        QVERIFY(list(&window, QStringLiteral("leixing"))->findText(QStringLiteral("中式")) > 0);

        type(edit(&window, QStringLiteral("namev")), QStringLiteral("刘丽"));
        // Today at 00:30 keeps the booking on today's date, which the calendar and the today query
        // below depend on.
        type(edit(&window, QStringLiteral("paishedate")),
             dates::todayText() + QStringLiteral(" 00:30"));
        list(&window, QStringLiteral("leixing"))->setCurrentText(QStringLiteral("中式"));
        QComboBox* artist = list(&window, QStringLiteral("shexiangshi"));
        // Index 1 is chosen blindly, so the next check confirms the demo staff list actually has
        // an entry there.
        artist->setCurrentIndex(1);
        QVERIFY(!artist->currentText().isEmpty());
        type(edit(&window, QStringLiteral("jiage")), QStringLiteral("800"));
        type(edit(&window, QStringLiteral("dingjin")), QStringLiteral("abc"));
        QCOMPARE(edit(&window, QStringLiteral("dingjin"))->text(), QString());  // not typeable
        type(edit(&window, QStringLiteral("dingjin")), QStringLiteral("200"));
        messages.answer(false);  // no print
        // The answer was queued first because the print question opens during this click, and
        // answering no still saves and closes the window.
        button(&window, QStringLiteral("saveButton"))->click();
        QCOMPARE(messages.last(), QStringLiteral("是否打印？"));
        QVERIFY(!window.isVisible());
    }
    QCOMPARE(value(*studio_, QStringLiteral("select bukuan || '|' || xiangmu from sk where "
                                            "kehuid='xnhz1'")),
             QStringLiteral("200.00|新娘化妆定金"));

    // The calendar lists it on its day; a double click opens it for editing.
    TFormRiLi calendar;
    calendar.month()->setDate(dates::today());
    button(&calendar, QStringLiteral("queryButton"))->click();
    // Calendar rows are zero-based, one per day of the month: on the 15th this is row 14.
    const int day = dates::today().day() - 1;
    QCOMPARE(cell(calendar.table(), day, 4), QStringLiteral("1"));
    emit calendar.table()->clicked(calendar.table()->model()->index(day, 1));
    ListView* makeups = calendar.dayList(TFormRiLi::BridalMakeup);
    QCOMPARE(makeups->model()->rowCount(), 1);
    QCOMPARE(cell(makeups, 0, 3), QStringLiteral("刘丽"));
    emit makeups->doubleClicked(makeups->model()->index(0, 0));
    auto* window = OneWindow::current<TFormXinNiangZhuang>();
    QVERIFY(window && window->isVisible());
    QCOMPARE(window->shownId(), 1);
    // Once the booking is saved, its deposit can only be changed through a supplement.
    QVERIFY(edit(window, QStringLiteral("dingjin"))->isReadOnly());

    // A negative supplement lowers the total as it is typed and when saved.
    button(window, QStringLiteral("supplementButton"))->click();
    QVERIFY(window->supplementPanel()->isVisible());
    type(edit(window, QStringLiteral("supplementAmount")), QStringLiteral("-100"));
    // The total follows the typed amount before anything is saved.
    QCOMPARE(edit(window, QStringLiteral("bukuan"))->text(), QStringLiteral("-100.00"));
    button(window, QStringLiteral("saveSupplementButton"))->click();
    QVERIFY(!window->supplementPanel()->isVisible());
    QCOMPARE(value(*studio_, QStringLiteral("select bukuan from xinniangzhuang")),
             QStringLiteral("-100.00"));
    // Two payment rows: the 200 deposit and the -100 supplement.
    QCOMPARE(studio_->count(QStringLiteral("sk"), QStringLiteral("kehuid='xnhz1'")), 2);

    // The reminders' way in: today's bookings on the query page.
    window->showTodayQuery();
    QCOMPARE(window->pages()->currentIndex(), int(ServiceBookingWindow::QueryPage));
    QCOMPARE(window->queryList()->model()->rowCount(), 1);
}

void TestSideServiceWindows::cancellingNeedsTheRightAndRemovesThePayments() {
    test::RecordingMessages messages;
    const QSqlDatabase db = store::mainDb();
    sideservices::ServiceBooking b;
    b.paishedate = dates::todayText();
    b.shexiangshi = QStringLiteral("李婷");
    b.leixing = QStringLiteral("全程");
    b.jiage = QStringLiteral("3000");
    b.dingjin = QStringLiteral("500");
    // The booking is created through the core function, without a window; its kehuid is the id the
    // windows select.
    const qint64 id =
        sideservices::saveBooking(db, sideservices::Service::WeddingVideo, b, QStringLiteral("1"))
            .kehuid;
    QVERIFY(id > 0);

    // The right td is read at the moment of the command.
    CurrentOperator.czybh = QStringLiteral("99");
    // Never shown, yet cancelling still checks the right and reports its refusal.
    TFormHunLiSheXiang refused;
    refused.chooseBooking(id);
    button(&refused, QStringLiteral("cancelButton"))->click();
    QCOMPARE(messages.last(), QStringLiteral("您没有操作该项目的权限，谢谢合作！"));
    QCOMPARE(studio_->count(QStringLiteral("hunlishexiang")), 1);

    // Signs in again as the operator with the right, replacing operator 99.
    signIn();
    TFormHunLiSheXiang window;
    window.show();
    window.chooseBooking(id);
    // isVisibleTo is only meaningful because the window was shown.
    QVERIFY(edit(&window, QStringLiteral("guangpan"))->isVisibleTo(&window));
    messages.answer(true);
    button(&window, QStringLiteral("cancelButton"))->click();
    QCOMPARE(messages.last(), QStringLiteral("该操作将删除该客户的一切记录，真的要删除吗？"));
    QCOMPARE(studio_->count(QStringLiteral("hunlishexiang")), 0);
    // Cancelling removes the booking together with its payments, not just the booking row.
    QCOMPARE(studio_->count(QStringLiteral("sk"), QStringLiteral("member='hlsx'")), 0);
}

void TestSideServiceWindows::rentalPaymentsAreReadOnlyOnceBooked() {
    test::RecordingMessages messages;
    {
        TFormhscz window;
        window.show();
        // Nothing is filled in yet, so saving stops at the required-field message.
        button(&window, QStringLiteral("saveButton"))->click();
        QCOMPARE(messages.last(), QStringLiteral("婚纱编号，实际租价不能为空！"));
        type(edit(&window, QStringLiteral("hsbh")), QStringLiteral("HS-1"));
        type(edit(&window, QStringLiteral("jiage")), QStringLiteral("600"));
        type(edit(&window, QStringLiteral("zujin1")), QStringLiteral("100"));
        messages.answer(false);
        button(&window, QStringLiteral("saveButton"))->click();
        QCOMPARE(messages.last(), QStringLiteral("是否打印？"));
    }
    TFormhscz window;
    // Reopens the rental saved in the block above, which is rental 1 in this fresh studio.
    window.chooseRental(1);
    // A payment already recorded can no longer be edited; the next instalment stays open.
    QVERIFY(window.payment(0)->isReadOnly());
    QVERIFY(!window.payment(1)->isReadOnly());
    type(window.payment(1), QStringLiteral("50"));
    messages.answer(false);
    button(&window, QStringLiteral("saveButton"))->click();
    // The ordered subquery makes group_concat list the payments in id order: first instalment,
    // then second.
    QCOMPARE(value(*studio_, QStringLiteral("select group_concat(xiangmu || ':' || bukuan, ',') "
                                            "from (select * from sk where kehuid='hscz1' order by "
                                            "id)")),
             QStringLiteral("婚纱出租一次收款:100.00,婚纱出租二次收款:50.00"));

    // Found by the bride's name and opened from the list.
    TFormhscz search;
    search.chooseRental(0);
    // The bride's name is set through the core layer, so the search has a stored name to match;
    // the dereference relies on rental 1 existing.
    sideservices::DressRental r = *sideservices::loadRental(store::mainDb(), 1);
    r.namev = QStringLiteral("刘丽");
    sideservices::saveRental(store::mainDb(), r, QStringLiteral("1"));
    // A single character is enough: the search matches part of the name.
    edit(&search, QStringLiteral("brideName"))->setText(QStringLiteral("丽"));
    button(&search, QStringLiteral("findBrideButton"))->click();
    QCOMPARE(search.foundList()->model()->rowCount(), 1);
    emit search.foundList()->doubleClicked(search.foundList()->model()->index(0, 0));
    QCOMPARE(search.shownId(), 1);
    QCOMPARE(edit(&search, QStringLiteral("namev"))->text(), QStringLiteral("刘丽"));
}

QTEST_MAIN(TestSideServiceWindows)
#include "tst_sideservice_windows.moc"
