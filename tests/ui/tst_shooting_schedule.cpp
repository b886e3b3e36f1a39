/*
 * Drives the booking-schedule windows against a temporary demo studio. It covers the service-staff
 * and sales pages, the day lists of who shoots, selects or picks up, and the month calendar. It
 * also covers cancelling and withdrawing an order and the list of cancellation reasons. Before
 * every test, init() builds a fresh studio and signs in; each test then books its own orders with
 * book(), clicks widgets found by object name, and checks both the texts shown and the rows
 * counted in the database. Message texts and answers go through a RecordingMessages instance, and
 * modal dialogs are driven by callbacks registered with whenModalOpens before the click that opens
 * them.
 */
#include "core/orders/Cancellation.h"
#include "shooting_fixture.h"
#include "ui/orders/TFormPaiZhao.h"
#include "ui/orders/TFormRiLi.h"
#include "ui/orders/TFormTDtongji.h"
#include "ui/orders/TFormTDyuanyin.h"
#include "ui/orders/TFormTDyuanyinluru.h"
#include "ui/orders/TFormpaizhaoAnPai.h"
#include "ui/orders/TFormpaizhaofuwurenyuan.h"
#include "ui/widgets/ListView.h"
#include "uisupport/ModalDriver.h"
#include "uisupport/RecordingMessages.h"

#include <QAction>
#include <QDateEdit>
#include <QLabel>
#include <QPieSeries>
#include <QPieSlice>
#include <QRadioButton>
#include <QTabWidget>

using namespace studio;
using namespace studio::ui;
using namespace shooting_test;

// Qt Test runs each private slot as a test, wrapping every one, and every data row, in init() and
// cleanup(), so the studio database never carries rows from one run to the next.
class TestShootingSchedule : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup() { studio_.reset(); }

    void staffWindowRefusesAndRecordsASecondShoot();
    void dayListTitlesAndDays_data();
    void dayListTitlesAndDays();
    void dayListMenuOpensTheStageWindows_data();
    void dayListMenuOpensTheStageWindows();
    void calendarCountsEveryDayAndOpensTheShootingWindow();
    void realCancellationRefundsAndIsCounted();
    void cancellationRefusals_data();
    void cancellationRefusals();
    void withdrawalKeepsOnlyTheArchiveAndClosingCancelsNothing();
    void reasonsAreAddedAndDeleted();

private:
    // Owns the temporary studio; released in cleanup() and rebuilt by the next init().
    std::unique_ptr<test::TempStudio> studio_;
};

// Builds the demo studio, stops the test with the studio's own error text if that failed, and then
// signs in, so every test starts with an operator set.
void TestShootingSchedule::init() {
    studio_ = std::make_unique<test::TempStudio>(demoStudio());
    QVERIFY2(studio_->ok(), qPrintable(studio_->error()));
    signIn();
}

// Saving with every required field empty is refused and writes no fuwurenyuan row; a filled save
// accepts the dialog. Opening the same order again edits that first shoot, and the add button
// starts a second one, so two rows end up stored.
void TestShootingSchedule::staffWindowRefusesAndRecordsASecondShoot() {
    test::RecordingMessages messages;
    const qint64 k = book(QStringLiteral("A1"));
    // The shot count is typed key by key so it passes through the field's input handling, while
    // the two dates are set directly; the photographer is picked by visible name in role list 0.
    auto fill = [](TFormpaizhaofuwurenyuan& w, const QString& count, const QString& day,
                   const QString& photographer) {
        type(edit(&w, QStringLiteral("paizhaozhangshu")), count);
        edit(&w, QStringLiteral("paizhaodate"))->setText(day);
        edit(&w, QStringLiteral("xunpiandate"))->setText(QStringLiteral("2026-12-28"));
        w.roleList(0)->setCurrentIndex(w.roleList(0)->findText(photographer));
    };
    {
        // Scoped in a block so the first dialog is destroyed before the same order is opened again
        // from what was saved.
        TFormpaizhaofuwurenyuan window(k, true);
        QVERIFY(window.pages()->isTabEnabled(1));
        button(&window, QStringLiteral("saveStaffButton"))->click();
        QCOMPARE(messages.last(),
                 QStringLiteral("拍照张数、拍照时间、选片时间、摄影师不能为空，请填写！"));
        QCOMPARE(studio_->count(QStringLiteral("fuwurenyuan")), 0);
        fill(window, QStringLiteral("200"), QStringLiteral("2026-12-20"), QStringLiteral("陈建国"));
        button(&window, QStringLiteral("saveStaffButton"))->click();
        QCOMPARE(window.result(), int(QDialog::Accepted));
    }
    // Opened again, the first shoot is edited; "增 加" starts the second.
    TFormpaizhaofuwurenyuan window(k, true);
    QCOMPARE(window.roleList(0)->currentText(), QStringLiteral("陈建国"));
    QCOMPARE(edit(&window, QStringLiteral("paizhaozhangshu"))->text(), QStringLiteral("200"));
    // Page 2 lists the stored shoots, with the photographer's name in column 2.
    window.pages()->setCurrentIndex(2);
    QTableWidget* shoots = window.findChild<QTableWidget*>(QStringLiteral("shootsList"));
    QCOMPARE(shoots->rowCount(), 1);
    QCOMPARE(shoots->item(0, 2)->text(), QStringLiteral("陈建国"));
    // The add button returns to page 0 so the fields can take a new shoot instead of editing the
    // first.
    button(&window, QStringLiteral("addShootButton"))->click();
    QCOMPARE(window.pages()->currentIndex(), 0);
    fill(window, QStringLiteral("80"), QStringLiteral("2026-12-22"), QStringLiteral("刘洋"));
    button(&window, QStringLiteral("saveStaffButton"))->click();
    // sheyingshi holds the value stored for each photographer, not the displayed name, so the two
    // shoots read back as 003 and 004; ordering by id shows the second save added a row rather
    // than overwriting the first.
    QCOMPARE(sql::column(
                 store::mainDb(),
                 QStringLiteral("select date2 || ' ' || sheyingshi from fuwurenyuan order by id")),
             (QStringList{QStringLiteral("2026-12-20 003"), QStringLiteral("2026-12-22 004")}));

    // The photographer's sales need what the staff page records.
    TFormpaizhaofuwurenyuan sales(k, true);
    // Tab 1 is the sales page, and its photographer defaults to the latest shoot's, 刘洋 rather than
    // 陈建国.
    sales.pages()->setCurrentIndex(1);
    QCOMPARE(list(&sales, QStringLiteral("salesPhotographer"))->currentText(),
             QStringLiteral("刘洋"));
    // Saving while the purchase field is still empty is refused with a message titled 错误.
    button(&sales, QStringLiteral("saveSalesButton"))->click();
    QCOMPARE(messages.shown().last().title, QStringLiteral("错误"));
    QCOMPARE(messages.last(), QStringLiteral("请先操作录入服务人员"));
    type(edit(&sales, QStringLiteral("goumai")), QStringLiteral("45"));
    button(&sales, QStringLiteral("saveSalesButton"))->click();
    // One save with 45 typed writes the count both to the order's xuanpianzhangshu and to the
    // sheyingshiyeji row.
    QCOMPARE(value(*studio_, QStringLiteral("select xuanpianzhangshu from dingdan")),
             QStringLiteral("45"));
    QCOMPARE(value(*studio_, QStringLiteral("select goumai || '|' || taoxizs from sheyingshiyeji")),
             QStringLiteral("45|30"));
}

// Each row names the button to press, the title it must show and the only card expected in its
// list.
void TestShootingSchedule::dayListTitlesAndDays_data() {
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("card");
    QTest::newRow("today shooting") << "todayShooting"
                                    << "今天拍照的客户"
                                    << "T0";
    QTest::newRow("tomorrow shooting") << "tomorrowShooting"
                                       << "明天拍照的客户"
                                       << "T1";
    QTest::newRow("today selection") << "todaySelection"
                                     << "今天选片的客户"
                                     << "S0";
    QTest::newRow("tomorrow pickup") << "tomorrowPickup"
                                     << "明天取件的客户"
                                     << "P1";
}

void TestShootingSchedule::dayListTitlesAndDays() {
    QFETCH(QString, command);
    QFETCH(QString, title);
    QFETCH(QString, card);
    // Four orders are booked with shoot days 0, 1, 5 and 9 days from today; S0 and P1 lie far
    // enough ahead to fall in neither shooting list, so each command matches exactly one card.
    Booked b;
    for (const auto& [c, offset] :
         {std::pair{"T0", 0}, std::pair{"T1", 1}, std::pair{"S0", 5}, std::pair{"P1", 9}}) {
        b.card = QString::fromLatin1(c);
        b.shootDay = dates::today().addDays(offset);
        book(b);
    }
    // S0 is made due for selection today and P1 for pickup tomorrow; the localtime modifier keeps
    // SQLite's date in step with dates::today().
    studio_->exec(QStringLiteral(
        "update dingdan set xunpiandate=date('now', 'localtime') where member='S0'"));
    studio_->exec(QStringLiteral(
        "update dingdan set qujiandate=date('now', 'localtime', '+1 day') where member='P1'"));
    TFormpaizhaoAnPai window;
    button(&window, command)->click();
    QCOMPARE(window.title()->text(), title);
    QCOMPARE(window.list()->model()->rowCount(), 1);
    // Column 1 holds the card and the last column the shooting state, 未拍 here since no order has
    // been shot.
    QCOMPARE(cell(window.list(), 0, 1), card);
    QCOMPARE(cell(window.list(), 0, window.list()->model()->columnCount() - 1),
             QStringLiteral("未拍"));
}

// Each row pairs a context-menu action with the object name of the stage window it opens and the
// czydmb column that grants it.
void TestShootingSchedule::dayListMenuOpensTheStageWindows_data() {
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("right");
    QTest::newRow("拍照") << "enterShooting"
                          << "TFormPaiZhao"
                          << "pzqx";
    QTest::newRow("选片") << "enterSelection"
                          << "TFormXuanPian"
                          << "xpqx";
    QTest::newRow("后期") << "enterPostProduction"
                          << "TFormhouqi"
                          << "menshihouqi";
    QTest::newRow("取件") << "enterPickup"
                          << "TFormqujian2"
                          << "qjqx";
}

void TestShootingSchedule::dayListMenuOpensTheStageWindows() {
    QFETCH(QString, action);
    QFETCH(QString, window);
    QFETCH(QString, right);
    test::RecordingMessages messages;
    // Any question asked is answered no unless a step sets otherwise.
    messages.setDefaultAnswer(false);
    book(QStringLiteral("M1"));
    // A clerk with every right but this one.
    studio_->exec(QStringLiteral(
        "insert into czydmb (czybh, czyxm, dazhe, name, pzqx, xpqx, menshihouqi, qjqx) "
        "values ('07', 'clerk', '10', '小李', 1, 1, 1, 1)"));
    // The right under test is switched off by its column name, taken from the data row and spliced
    // into the SQL.
    studio_->exec(QStringLiteral("update czydmb set %1=0 where czybh='07'").arg(right));
    // CurrentOperator is global state outside the studio, so it survives cleanup(); signIn() at
    // the end puts the usual operator back for the next row.
    CurrentOperator = {QStringLiteral("07"), QStringLiteral("10"), QStringLiteral("小李")};
    TFormpaizhaoAnPai list;
    list.show();
    list.list()->selectRow(0);
    QAction* enter = list.list()->findChild<QAction*>(action);
    QVERIFY(enter && enter->isEnabled());
    // Finds a visible top-level widget named as the expected stage window; a hidden window counts
    // as none.
    auto openStage = [&]() -> QWidget* {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName() == window && w->isVisible()) return w;
        return nullptr;
    };
    // With the right off, the action only shows the refusal and opens nothing.
    enter->trigger();
    QCOMPARE(messages.last(), QStringLiteral("您没有操作该项目的权限，谢谢合作！"));
    QVERIFY(!openStage());
    // The right is read again on the next trigger, so restoring it in the table is enough for the
    // same action to open the window.
    studio_->exec(QStringLiteral("update czydmb set %1=1 where czybh='07'").arg(right));
    enter->trigger();
    QWidget* stage = openStage();
    QVERIFY(stage);
    stage->close();
    // Runs deferred deletions now so the closed stage window is gone before the next data row
    // looks for it.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    signIn();
}

// C1 and C2 share 15 January 2027, but C2 is marked finished through qjend and C3 falls on the
// 31st, so the month shows 1 on both days and 0 on the others.
void TestShootingSchedule::calendarCountsEveryDayAndOpensTheShootingWindow() {
    test::RecordingMessages messages;
    Booked b;
    const QDate day(2027, 1, 15);
    for (const char* card : {"C1", "C2"}) {
        b.card = QString::fromLatin1(card);
        b.shootDay = day;
        book(b);
    }
    studio_->exec(
        QStringLiteral("update dingdan set qjend=1 where member='C2'"));  // finished: not counted
    b.card = QStringLiteral("C3");
    b.shootDay = QDate(2027, 1, 31);
    book(b);
    TFormRiLi calendar;
    calendar.month()->setDate(day);
    button(&calendar, QStringLiteral("queryButton"))->click();
    ListView* table = calendar.table();
    // One row per day of January: 31 rows, day d at row d − 1, so row 14 is the 15th and row 30
    // the 31st.
    QCOMPARE(table->model()->rowCount(), 31);
    QCOMPARE(cell(table, 14, 0), QStringLiteral("2027-1-15"));
    QCOMPARE(cell(table, 14, 1), QStringLiteral("1"));
    QCOMPARE(cell(table, 30, 1), QStringLiteral("1"));
    QCOMPARE(cell(table, 0, 1), QStringLiteral("0"));
    // The day's detail panel stays hidden until a count cell is clicked.
    QVERIFY(!calendar.details()->isVisibleTo(&calendar));
    emit table->clicked(table->model()->index(14, 1));
    QVERIFY(calendar.details()->isVisibleTo(&calendar));
    // The chosen-day label pads month and day to two digits, while the table's day column does
    // not.
    QCOMPARE(calendar.findChild<QLabel*>(QStringLiteral("chosenDay"))->text(),
             QStringLiteral("2027-01-15"));
    ListView* shooting = calendar.dayList(TFormRiLi::Shooting);
    QCOMPARE(shooting->model()->rowCount(), 1);
    QCOMPARE(cell(shooting, 0, 1), QStringLiteral("C1"));

    // A double click opens the shooting window through its shared instance and loads C1's order.
    emit shooting->doubleClicked(shooting->model()->index(0, 0));
    TFormPaiZhao* window = TFormPaiZhao::instance();
    QVERIFY(window && window->isVisible());
    QCOMPARE(window->findChild<QLineEdit*>(QStringLiteral("namev"))->text(),
             QStringLiteral("李梅"));
    // The same window serves the next day chosen.
    emit table->clicked(table->model()->index(30, 1));
    emit shooting->doubleClicked(shooting->model()->index(0, 0));
    // The same instance is reused and reloaded with C3 from the 31st.
    QCOMPARE(TFormPaiZhao::instance(), window);
    QCOMPARE(edit(window, QStringLiteral("cardNumber"))->text(), QStringLiteral("C3"));
    window->close();
    // Closing deletes the window on the deferred-delete pass, after which instance() is null, so
    // later tests cannot pick up a stale window.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!TFormPaiZhao::instance());
}

// Two reasons exist but only the first is chosen, so the statistics must show a single slice.
void TestShootingSchedule::realCancellationRefundsAndIsCounted() {
    test::RecordingMessages messages;
    const qint64 k = book(QStringLiteral("D1"));
    // The id returned here is what the reason list keeps as item data, which is why findData below
    // can select it.
    const qint64 price = orders::addCancellationReason(store::mainDb(), QStringLiteral("价格太高"));
    orders::addCancellationReason(store::mainDb(), QStringLiteral("搬家"));
    TFormPaiZhao window;
    window.show();
    type(edit(&window, QStringLiteral("cardNumber")), QStringLiteral("D1"));
    QTest::keyClick(edit(&window, QStringLiteral("cardNumber")), Qt::Key_Return);
    // Registered before the click that opens the cancellation dialog, since that dialog runs
    // modally inside the click; the callback fills the form and saves it.
    test::whenModalOpens([&](QWidget* modal) {
        auto* form = qobject_cast<TFormTDyuanyinluru*>(modal);
        QVERIFY(form);
        QCOMPARE(edit(form, QStringLiteral("name"))->text(), QStringLiteral("王强"));
        form->findChild<QRadioButton*>(QStringLiteral("cancelChoice"))->setChecked(true);
        QComboBox* reason = list(form, QStringLiteral("reason1"));
        reason->setCurrentIndex(reason->findData(price));
        type(edit(form, QStringLiteral("refundAmount")), QStringLiteral("800"));
        type(edit(form, QStringLiteral("refundNote")), QStringLiteral("D1退定金"));
        button(form, QStringLiteral("saveButton"))->click();
    });
    button(&window, QStringLiteral("cancelButton"))->click();
    // A finished cancellation closes the shooting window, removes the dingdan row and keeps one td
    // row for this customer and card.
    QVERIFY(!window.isVisible());
    QCOMPARE(studio_->count(QStringLiteral("dingdan")), 0);
    QCOMPARE(
        studio_->count(QStringLiteral("td"), QStringLiteral("kehuid=%1 and member='D1'").arg(k)),
        1);
    // The refund goes into sk as a negative amount carrying the typed note.
    QCOMPARE(
        studio_->count(QStringLiteral("sk"),
                       QStringLiteral("bukuan='-800.00' and xiangmu='D1退定金' and ren='李婷'")),
        1);
    QCOMPARE(studio_->count(QStringLiteral("sk"), QStringLiteral("xiangmu='预约收款'")),
             1);  // earlier payments stay
    QCOMPARE(studio_->count(QStringLiteral("tdyuanyintongji")), 1);

    TFormTDtongji statistics;
    button(&statistics, QStringLiteral("countButton"))->click();
    // 搬家 was added but never used, so only one slice appears, its label carrying the count in
    // brackets.
    QCOMPARE(statistics.series()->count(), 1);
    QCOMPARE(statistics.series()->slices().first()->label(), QStringLiteral("价格太高（1）"));
    // listButton toggles the list of cancelled orders: shown on the first press, hidden on the
    // second; column 2 holds the card.
    button(&statistics, QStringLiteral("listButton"))->click();
    QVERIFY(statistics.listShown());
    QCOMPARE(statistics.cancelledList()->model()->rowCount(), 1);
    QCOMPARE(cell(statistics.cancelledList(), 0, 2), QStringLiteral("D1"));
    button(&statistics, QStringLiteral("listButton"))->click();
    QVERIFY(!statistics.listShown());
}

// Each row leaves one refund field empty or non-numeric; a lone dot does not count as a number.
void TestShootingSchedule::cancellationRefusals_data() {
    QTest::addColumn<QString>("amount");
    QTest::addColumn<QString>("note");
    QTest::addColumn<QString>("text");
    QTest::newRow("no amount") << ""
                               << "退款"
                               << "退款金额不能为空！";
    QTest::newRow("no note") << "800"
                             << ""
                             << "退款备注不能为空！";
    QTest::newRow("no number") << "."
                               << "退款"
                               << "退款金额必须是数字！";
}

void TestShootingSchedule::cancellationRefusals() {
    QFETCH(QString, amount);
    QFETCH(QString, note);
    QFETCH(QString, text);
    test::RecordingMessages messages;
    const qint64 k = book(QStringLiteral("D1"));
    // Built directly with the order id and its details, without going through the shooting window.
    TFormTDyuanyinluru form(k, QStringLiteral("王强"), QStringLiteral("李梅"), dates::today(),
                            QStringLiteral("D1"), QStringLiteral("李婷"));
    form.findChild<QRadioButton*>(QStringLiteral("cancelChoice"))->setChecked(true);
    edit(&form, QStringLiteral("refundAmount"))->setText(amount);
    edit(&form, QStringLiteral("refundNote"))->setText(note);
    button(&form, QStringLiteral("saveButton"))->click();
    QCOMPARE(messages.last(), text);
    // After any refusal nothing changes: the order stays, no td row exists and sk still holds only
    // the booking's one payment.
    QVERIFY(!form.cancelled());
    QCOMPARE(studio_->count(QStringLiteral("dingdan")), 1);
    QCOMPARE(studio_->count(QStringLiteral("td")), 0);
    QCOMPARE(studio_->count(QStringLiteral("sk")), 1);
}

void TestShootingSchedule::withdrawalKeepsOnlyTheArchiveAndClosingCancelsNothing() {
    test::RecordingMessages messages;
    const qint64 k = book(QStringLiteral("W1"));
    TFormPaiZhao window;
    window.show();
    type(edit(&window, QStringLiteral("cardNumber")), QStringLiteral("W1"));
    QTest::keyClick(edit(&window, QStringLiteral("cardNumber")), Qt::Key_Return);
    // This first time the dialog is only closed: the shooting window stays open and nothing is
    // archived.
    test::whenModalOpens(
        [](QWidget* modal) { button(modal, QStringLiteral("closeButton"))->click(); });
    button(&window, QStringLiteral("cancelButton"))->click();
    QVERIFY(window.isVisible());
    QCOMPARE(studio_->count(QStringLiteral("td")), 0);

    // Nothing is chosen beforehand and 保 存 waits for a choice; deleting asks first,
    // naming the order and its payments.
    test::whenModalOpens([&messages, k](QWidget* modal) {
        auto* withdraw = modal->findChild<QRadioButton*>(QStringLiteral("withdrawChoice"));
        QVERIFY(!withdraw->isChecked());
        QVERIFY(!modal->findChild<QRadioButton*>(QStringLiteral("cancelChoice"))->isChecked());
        QVERIFY(button(modal, QStringLiteral("saveButton"))->isHidden());
        withdraw->setChecked(true);
        QVERIFY(!button(modal, QStringLiteral("saveButton"))->isHidden());
        // The one-off no keeps the dialog open and deletes nothing; the question must name the
        // order id and its single payment.
        messages.answer(false);
        button(modal, QStringLiteral("saveButton"))->click();
        QVERIFY(messages.last().contains(QString::number(k)));
        QVERIFY(messages.last().contains(QStringLiteral("1 条收款记录")));
        QVERIFY(modal->isVisible());
        // Answering yes this time carries out the withdrawal.
        messages.answer(true);
        button(modal, QStringLiteral("saveButton"))->click();
    });
    button(&window, QStringLiteral("cancelButton"))->click();
    QCOMPARE(studio_->count(QStringLiteral("dingdan")), 0);
    QVERIFY(!window.isVisible());
    // Only the td archive row for the order remains; its dingdan, sk, txzengjia1 and liucheng rows
    // are all gone.
    QCOMPARE(studio_->count(QStringLiteral("td"), QStringLiteral("kehuid=%1").arg(k)), 1);
    for (const char* table : {"dingdan", "sk", "txzengjia1", "liucheng"})
        QCOMPARE(studio_->count(QString::fromLatin1(table)), 0);
}

void TestShootingSchedule::reasonsAreAddedAndDeleted() {
    test::RecordingMessages messages;
    TFormTDyuanyin window;
    ListView* reasons = window.list();
    QCOMPARE(reasons->model()->rowCount(), 0);
    button(&window, QStringLiteral("addButton"))->click();  // nothing typed: nothing stored
    QCOMPARE(studio_->count(QStringLiteral("tdyuanyin")), 0);
    // The second text holds quotes and a percent sign, which must be stored and shown literally;
    // the input clears after each add.
    for (const char* text : {"价格太高", "O'Brien's 100%"}) {
        window.input()->setText(QString::fromUtf8(text));
        button(&window, QStringLiteral("addButton"))->click();
        QVERIFY(window.input()->text().isEmpty());
    }
    QCOMPARE(reasons->model()->rowCount(), 2);
    QCOMPARE(cell(reasons, 1, 1), QStringLiteral("O'Brien's 100%"));
    // Deleting row 0 removes the first reason and leaves only the other.
    reasons->selectRow(0);
    button(&window, QStringLiteral("deleteButton"))->click();
    QCOMPARE(sql::column(store::mainDb(), QStringLiteral("select tdyuanyin from tdyuanyin")),
             QStringList{QStringLiteral("O'Brien's 100%")});
    // The reason input accepts at most 50 characters.
    QCOMPARE(window.input()->maxLength(), 50);
}

QTEST_MAIN(TestShootingSchedule)
#include "tst_shooting_schedule.moc"
