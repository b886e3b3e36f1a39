/*
 * Qt Test cases for an order's payment windows: shooting, goods, selection and pickup payments, a
 * refund, stage-amount corrections, receipt reprints and the receipt layouts. init gives each case
 * a fresh test::TempStudio built from demoStudio(), signs in, and installs a RecordingMessages
 * whose default answer is No. cleanup then releases the recorder and afterwards the studio. A case
 * books an order with book(), fills a window's named fields and clicks its save button. It then
 * checks the recorded messages and queries dingdan, sk, bukuan and other tables for what was
 * stored.
 */
#include "core/orders/OrderFigures.h"
#include "shooting_fixture.h"
#include "ui/orders/TFormBuKuan.h"
#include "ui/orders/TFormEditMoney.h"
#include "ui/orders/TFormPaiZhaoSk.h"
#include "ui/orders/TFormQuJianBK.h"
#include "ui/orders/TFormQuJianSK.h"
#include "ui/orders/TFormXuanPianBK.h"
#include "ui/orders/TFormXuanPianSK.h"
#include "ui/orders/TFormbuda.h"
#include "ui/orders/TFormpaizhaoskdayin.h"
#include "ui/orders/TFormpaizhaoskdayin2.h"
#include "ui/widgets/ListView.h"
#include "ui/widgets/ReportPreview.h"
#include "uisupport/ModalDriver.h"
#include "uisupport/RecordingMessages.h"

#include <QCheckBox>
#include <QLabel>
#include <QListWidget>
#include <QSignalSpy>

using namespace studio;
using namespace studio::ui;
using namespace shooting_test;

namespace {

// A payment window's save with its question answered No (no receipt).
void save(PaymentWindow& window) {
    // Clicks the window's saveButton child; whatever the save refuses or asks ends up in the
    // recorder.
    button(&window, QStringLiteral("saveButton"))->click();
}

}  // namespace

// Each case runs between init and cleanup, so no order or payment carries over from one case to
// the next.
class TestShootingPayments : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup() {
        recorded_.reset();
        studio_.reset();
    }

    void shootingPaymentsAddUp();
    void amountThatIsNoNumberIsRefused_data();
    void amountThatIsNoNumberIsRefused();
    void failedPaymentLeavesTheOrderAsItWas();
    void refundIsStoredNegative();
    void selectionPaymentNeedsThePhotographer();
    void pickupPaymentsEndTheOrderOrLowerTheArrears();
    void correctionMovesTheJournalRow_data();
    void correctionMovesTheJournalRow();
    void reprintShowsTheChosenPaymentsReceipt();
    void receiptsCarryTheirTexts();

private:
    std::unique_ptr<test::TempStudio> studio_;
    // Non-owning shortcut to recorded_, valid from init until cleanup.
    test::RecordingMessages* messages_ = nullptr;
    std::unique_ptr<test::RecordingMessages> recorded_;
};

void TestShootingPayments::init() {
    // QVERIFY2 shows the setup error if the demo studio could not be built.
    studio_ = std::make_unique<test::TempStudio>(demoStudio());
    QVERIFY2(studio_->ok(), qPrintable(studio_->error()));
    signIn();
    recorded_ = std::make_unique<test::RecordingMessages>();
    // With No as default answer, every question a window asks is declined.
    recorded_->setDefaultAnswer(false);
    messages_ = recorded_.get();
}

void TestShootingPayments::shootingPaymentsAddUp() {
    const qint64 k = book(QStringLiteral("A1"));
    // Two separate windows each pay once; each save emits moneyChanged exactly once and then asks
    // about printing the receipt.
    for (const char* amount : {"500", "300"}) {
        TFormPaiZhaoSk window(k);
        QSignalSpy changed(&window, &PaymentWindow::moneyChanged);
        type(edit(&window, QStringLiteral("payment")), QString::fromLatin1(amount));
        save(window);
        QCOMPARE(changed.count(), 1);
        QCOMPARE(messages_->last(), QStringLiteral("   是否打印收款凭证？"));
    }
    // 500 + 300 gives pzsk 800.00 on the order, and sk holds one 套系补款 row per payment in id order.
    QCOMPARE(value(*studio_, QStringLiteral("select pzsk from dingdan")), QStringLiteral("800.00"));
    QCOMPARE(
        sql::column(store::mainDb(),
                    QStringLiteral("select bukuan from sk where xiangmu='套系补款' order by id")),
        (QStringList{QStringLiteral("500.00"), QStringLiteral("300.00")}));
    // A third window starts from the stored 800.00 and previews the total while typing: -50 shows
    // 750.00. It is never saved.
    TFormPaiZhaoSk third(k);
    QCOMPARE(edit(&third, QStringLiteral("pzsk"))->text(), QStringLiteral("800.00"));
    type(edit(&third, QStringLiteral("payment")), QStringLiteral("-50"));
    QCOMPARE(edit(&third, QStringLiteral("pzsk"))->text(), QStringLiteral("750.00"));
}

// Each row gives a payment window, an amount that is not a number and that window's refusal text;
// an empty amount is refused just like '.'.
void TestShootingPayments::amountThatIsNoNumberIsRefused_data() {
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("amount");
    QTest::addColumn<QString>("text");
    QTest::newRow("套系补款") << "TFormPaiZhaoSk"
                              << "."
                              << "套系补款不能为空！";
    QTest::newRow("套系补款, empty") << "TFormPaiZhaoSk"
                                     << ""
                                     << "套系补款不能为空！";
    QTest::newRow("商品补款") << "TFormBuKuan"
                              << "-"
                              << "补款金额不能为空，请检查！";
    QTest::newRow("选片商品补款") << "TFormXuanPianBK"
                                  << "1.2.3"
                                  << "补款金额不能为空，请检查！";
    QTest::newRow("取件补款") << "TFormQuJianBK"
                              << "--5"
                              << "补款金额、补款时间、门市不能为空，请检查！";
}

void TestShootingPayments::amountThatIsNoNumberIsRefused() {
    QFETCH(QString, window);
    QFETCH(QString, amount);
    QFETCH(QString, text);
    const qint64 k = book(QStringLiteral("A1"));
    std::unique_ptr<PaymentWindow> w;
    // Builds the window named by the row.
    if (window == u"TFormPaiZhaoSk") w = std::make_unique<TFormPaiZhaoSk>(k);
    if (window == u"TFormBuKuan") w = std::make_unique<TFormBuKuan>(k);
    if (window == u"TFormXuanPianBK") w = std::make_unique<TFormXuanPianBK>(k);
    if (window == u"TFormQuJianBK") w = std::make_unique<TFormQuJianBK>(k);
    // Windows with an employee list get its first entry, so the refusal comes from the amount.
    if (auto* employee = w->findChild<QComboBox*>(QStringLiteral("employee")))
        employee->setCurrentIndex(0);
    // The amount field is named payment in some windows and amount in others.
    QLineEdit* field = w->findChild<QLineEdit*>(QStringLiteral("payment"));
    if (!field) field = edit(w.get(), QStringLiteral("amount"));
    field->setText(amount);
    save(*w);
    QCOMPARE(messages_->last(), text);
    QVERIFY(!w->saved());
    QCOMPARE(studio_->count(QStringLiteral("sk")), 1);  // the deposit only
    QCOMPARE(studio_->count(QStringLiteral("bukuan")), 0);
    // pzsk stays NULL, which coalesce turns into '' because || with NULL yields NULL, and pzend
    // stays 0, giving |0.
    QCOMPARE(
        value(*studio_, QStringLiteral("select coalesce(pzsk, '') || '|' || pzend from dingdan")),
        QStringLiteral("|0"));
}

void TestShootingPayments::failedPaymentLeavesTheOrderAsItWas() {
    const qint64 k = book(QStringLiteral("A1"));
    // A trigger that aborts every insert into sk makes the save fail inside the database.
    studio_->exec(
        QStringLiteral("create trigger no_payments before insert on sk begin select raise(abort, "
                       "'disk full'); end"));
    TFormPaiZhaoSk window(k);
    QSignalSpy changed(&window, &PaymentWindow::moneyChanged);
    window.show();
    type(edit(&window, QStringLiteral("payment")), QStringLiteral("500"));
    save(window);
    // The failure raises a 交易错误 box, keeps the window open and emits no moneyChanged.
    QCOMPARE(messages_->shown().last().title, QStringLiteral("交易错误"));
    QVERIFY(messages_->last().startsWith(QStringLiteral("请关闭该窗口，从新进入！")));
    QVERIFY(window.isVisible());
    QCOMPARE(changed.count(), 0);
    // None of the order's shooting columns changed: NULL pzsk and pzskr read as '' and pzend stays
    // 0, giving |0|.
    QCOMPARE(value(*studio_, QStringLiteral("select coalesce(pzsk, '') || '|' || pzend || '|' || "
                                            "coalesce(pzskr, '') from dingdan")),
             QStringLiteral("|0|"));
}

void TestShootingPayments::refundIsStoredNegative() {
    const qint64 k = book(QStringLiteral("A1"));
    // Read before the refund so the drop can be checked at the end.
    const Money receivedBefore = orders::storedFigures(store::mainDb(), k).received;
    // Refund mode changes the title and both captions, as checked below.
    TFormBuKuan window(k, TFormBuKuan::Mode::Refund);
    QCOMPARE(window.windowTitle(), QStringLiteral("商品退款"));
    QCOMPARE(child<QLabel>(&window, QStringLiteral("amountCaption"))->text(),
             QStringLiteral("退款金额"));
    QCOMPARE(child<QLabel>(&window, QStringLiteral("dateCaption"))->text(),
             QStringLiteral("退款时间"));
    type(edit(&window, QStringLiteral("amount")), QStringLiteral("120"));
    list(&window, QStringLiteral("employee"))->setCurrentIndex(1);
    save(window);
    QCOMPARE(messages_->last(), QStringLiteral("  是否打印？"));
    // newTotal reports the refund with its sign: 120 typed gives -120.00.
    QCOMPARE(window.newTotal(), QStringLiteral("-120.00"));
    // The refund is stored twice: as -120 under 商品退款 in bukuan, and as -120.00 under 商品补款 in sk
    // with yeji '2'.
    QCOMPARE(studio_->count(QStringLiteral("bukuan"),
                            QStringLiteral("xiangmu='商品退款' and bukuan=-120")),
             1);
    QCOMPARE(studio_->count(QStringLiteral("sk"),
                            QStringLiteral("xiangmu='商品补款' and bukuan='-120.00' and yeji='2'")),
             1);
    // Money received falls by 12000 cents, that is 120.00.
    QCOMPARE(orders::storedFigures(store::mainDb(), k).received,
             receivedBefore - Money::fromCents(12000));
}

void TestShootingPayments::selectionPaymentNeedsThePhotographer() {
    const qint64 k = book(QStringLiteral("A1"));
    {
        // Scoped so this window is gone before the next opens. With no photographer row for the
        // order, the save is refused with a title pointing to the shooting flow.
        TFormXuanPianSK window(k);
        type(edit(&window, QStringLiteral("payment")), QStringLiteral("600"));
        save(window);
        QCOMPARE(messages_->shown().last().title, QStringLiteral("摄影师不能为空"));
        QCOMPARE(messages_->last(), QStringLiteral("请到拍照流程录入摄影师!"));
    }
    // Gives the order a photographer row with taoxiws 5, which the next window reads.
    studio_->exec(
        QStringLiteral(
            "insert into sheyingshiyeji (kehuid, sheyingshi, taoxiws) values ('%1', '陈建国', '5')")
            .arg(k));
    TFormXuanPianSK window(k);
    QCOMPARE(edit(&window, QStringLiteral("photographer"))->text(), QStringLiteral("陈建国"));
    type(edit(&window, QStringLiteral("payment")), QStringLiteral("600"));
    save(window);
    // Refused because the other selection fields are still empty.
    QCOMPARE(messages_->last(), QStringLiteral("除套系外赠送张数可以为空，其他的都填！"));
    // taoxiws is cleared on purpose, as the one field allowed to stay empty.
    type(edit(&window, QStringLiteral("taoxiws")), QString());
    type(edit(&window, QStringLiteral("xuanpianzhangshu")), QStringLiteral("45"));
    type(edit(&window, QStringLiteral("xuanpiandazhe")), QStringLiteral("100"));
    edit(&window, QStringLiteral("xunpiandate"))->setText(dates::todayText());
    edit(&window, QStringLiteral("qujiandate"))->setText(dates::toText(dates::today().addDays(20)));
    list(&window, QStringLiteral("employee"))->setCurrentIndex(1);
    save(window);
    // Now saved: xpsk 600.00, xpend 1, xuanpianzhangshu 45 and xuanpiandazhe 100.00 land on the
    // order.
    QCOMPARE(messages_->last(), QStringLiteral("是否打印收款？"));
    QCOMPARE(window.newTotal(), QStringLiteral("600.00"));
    QCOMPARE(
        value(*studio_, QStringLiteral("select xpsk || '|' || xpend || '|' || xuanpianzhangshu || "
                                       "'|' || xuanpiandazhe from dingdan")),
        QStringLiteral("600.00|1|45|100.00"));
    // An empty 套系外赠送张数 keeps what the photographer's row had.
    QCOMPARE(value(*studio_, QStringLiteral("select goumai || '|' || taoxiws from sheyingshiyeji")),
             QStringLiteral("45|5"));
}

void TestShootingPayments::pickupPaymentsEndTheOrderOrLowerTheArrears() {
    Booked b;
    b.card = QStringLiteral("A1");
    b.added = QStringList{QStringLiteral("201:1:280.00"), QStringLiteral("503:1:200.00")};
    // Books card A1 with two added goods lines in the fixture's format.
    const qint64 k = book(b);
    {
        // Cancelling without paying leaves handedBack at 0.
        TFormQuJianBK remainder(k);
        QCOMPARE(edit(&remainder, QStringLiteral("qiankuan"))->text(), QStringLiteral("2979.00"));
        remainder.reject();
        QCOMPARE(remainder.handedBack(), QStringLiteral("0"));
    }
    TFormQuJianBK remainder(k);
    type(edit(&remainder, QStringLiteral("amount")), QStringLiteral("979"));
    save(remainder);
    QCOMPARE(messages_->last(),
             QStringLiteral("补款金额、补款时间、门市不能为空，请检查！"));  // no employee yet
    // With employee and performance class chosen, the same amount goes through.
    list(&remainder, QStringLiteral("employee"))->setCurrentIndex(0);
    list(&remainder, QStringLiteral("performanceClass"))->setCurrentIndex(0);
    save(remainder);
    QCOMPARE(messages_->last(), QStringLiteral("是否打印？"));
    // 2979.00 owed less 979.00 paid leaves 2000.00, stored as the new qiankuan, with one 取件补款 row
    // in sk.
    QCOMPARE(remainder.handedBack(), QStringLiteral("979.00"));
    QCOMPARE(remainder.newTotal(), QStringLiteral("2000.00"));
    QCOMPARE(value(*studio_, QStringLiteral("select qiankuan from dingdan")),
             QStringLiteral("2000.00"));
    QCOMPARE(
        studio_->count(QStringLiteral("sk"), QStringLiteral("xiangmu='取件补款' and yeji='1'")), 1);

    // Paying the remaining 2000.00 with today's pickup date ends the pickup stage, setting qjend
    // to 1.
    TFormQuJianSK pickup(k);
    type(edit(&pickup, QStringLiteral("qjsk")), QStringLiteral("2000"));
    edit(&pickup, QStringLiteral("qujiandate"))->setText(dates::todayText());
    list(&pickup, QStringLiteral("employee"))->setCurrentIndex(0);
    save(pickup);
    QVERIFY(messages_->last().startsWith(QStringLiteral("取件收款填完代表取件流程结束")));
    QCOMPARE(value(*studio_, QStringLiteral("select qjsk || '|' || qjend from dingdan")),
             QStringLiteral("2000.00|1"));
    // Only the service goods are handed over with the payment.
    QCOMPARE(studio_->count(QStringLiteral("txzengjia3"), QStringLiteral("pdf=1")), 1);
    // Of the two added lines, only the one for 503 is marked pdf=1.
    QCOMPARE(studio_->count(QStringLiteral("txzengjia3"), QStringLiteral("pdf=1 and zspid3='503'")),
             1);
}

// Rows: the stage to correct, its dingdan column, its sk item, the amount expected on the order
// after entering 450, and the expected first sk row of that item.
void TestShootingPayments::correctionMovesTheJournalRow_data() {
    QTest::addColumn<int>("stage");
    QTest::addColumn<QString>("column");
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("journal");
    QTest::newRow("预约收款") << int(orders::StageAmount::Deposit) << "dingjin"
                              << "预约收款"
                              << "450.00"
                              << "450.00";
    QTest::newRow("套系补款") << int(orders::StageAmount::Shooting) << "pzsk"
                              << "套系补款"
                              << "450.00"
                              << "50.00";
    QTest::newRow("选片收款") << int(orders::StageAmount::Selection) << "xpsk"
                              << "选片收款"
                              << "450.00"
                              << "450.00";
}

void TestShootingPayments::correctionMovesTheJournalRow() {
    QFETCH(int, stage);
    QFETCH(QString, column);
    QFETCH(QString, item);
    QFETCH(QString, stored);
    QFETCH(QString, journal);
    const qint64 k = book(QStringLiteral("A1"));
    // Two shooting payments, 300 and 400: the first row takes the whole correction.
    for (const char* amount : {"300", "400"}) {
        TFormPaiZhaoSk pay(k);
        type(edit(&pay, QStringLiteral("payment")), QString::fromLatin1(amount));
        save(pay);
    }
    // Opens with the booked order as the current list item.
    TFormEditMoney window;
    QCOMPARE(window.orderList()->currentItem()->text(), QString::number(k));
    // For the shooting stage pzsk is 700, and entering 450 takes the 250 difference from the first
    // 套系补款 row: 300 becomes 50.00. The deposit and selection rows expect their first row to read
    // 450.00.
    const auto s = static_cast<orders::StageAmount>(stage);
    // The amount stays read-only and its save disabled until the unlock box is ticked.
    QVERIFY(window.amountField(s)->isReadOnly());
    QVERIFY(!window.saveButton(s)->isEnabled());
    window.unlockBox(s)->setChecked(true);
    QVERIFY(window.saveButton(s)->isEnabled());
    window.amountField(s)->setText(QStringLiteral("450"));
    window.saveButton(s)->click();
    QCOMPARE(messages_->last(), QStringLiteral("保存成功！"));
    QCOMPARE(value(*studio_, QStringLiteral("select %1 from dingdan").arg(column)), stored);
    QCOMPARE(value(*studio_,
                   QStringLiteral("select bukuan from sk where xiangmu='%1' order by id limit 1")
                       .arg(item)),
             journal);
    // qiankuan must equal the arrears recomputed from the stored figures after the change.
    QCOMPARE(value(*studio_, QStringLiteral("select qiankuan from dingdan")),
             orders::storedFigures(store::mainDb(), k).arrears().toString());
    // After saving, the box unticks itself and the field shows the stored amount.
    QVERIFY(!window.unlockBox(s)->isChecked());
    QCOMPARE(window.amountField(s)->text(), stored);
}

void TestShootingPayments::reprintShowsTheChosenPaymentsReceipt() {
    const qint64 k = book(QStringLiteral("A1"));
    {
        TFormPaiZhaoSk pay(k);
        type(edit(&pay, QStringLiteral("payment")), QStringLiteral("700"));
        save(pay);
    }
    // Opens the reprint window for the order and card A1.
    TFormbuda window(k, QStringLiteral("A1"));
    ListView* payments = window.payments();
    // Two payments listed: the booking deposit and the 700 shooting payment.
    QCOMPARE(payments->model()->rowCount(), 2);
    // Printing with no row selected is refused.
    button(&window, QStringLiteral("printReceiptButton"))->click();
    QCOMPARE(messages_->last(), QStringLiteral("请先选择补打的项目！"));
    // Finds the row whose column 1 reads 套系补款.
    const int row = rowWith(payments, 1, QStringLiteral("套系补款"));
    payments->selectRow(row);
    QString shown;
    QString html;
    // Records which modal opened and, for a ReportPreview, its HTML, then closes it so the click
    // returns.
    test::whenModalOpens([&](QWidget* modal) {
        shown = modal->objectName();
        if (auto* preview = qobject_cast<ReportPreview*>(modal)) html = preview->report().html;
        modal->close();
    });
    button(&window, QStringLiteral("printReceiptButton"))->click();
    // A shooting payment reprints through TFormpaizhaoskdayin2 with its 700.00; the deposit row
    // opens TFormyuyuedayinB instead.
    QCOMPARE(shown, QStringLiteral("TFormpaizhaoskdayin2"));
    QVERIFY(html.contains(QStringLiteral("700.00")));

    payments->selectRow(rowWith(payments, 1, QStringLiteral("预约收款")));
    test::whenModalOpens([&](QWidget* modal) {
        shown = modal->objectName();
        modal->close();
    });
    button(&window, QStringLiteral("printReceiptButton"))->click();
    QCOMPARE(shown, QStringLiteral("TFormyuyuedayinB"));
}

void TestShootingPayments::receiptsCarryTheirTexts() {
    const qint64 k = book(QStringLiteral("A1"));
    // The 套系补款 layout is loaded from the data folder; on failure its status message is shown.
    const reports::ReportTemplate layout =
        reports::ReportTemplate::load(store::dataFolder(), QStringLiteral("套系补款"));
    QVERIFY2(layout.ok(), qPrintable(layout.status().message()));
    {
        TFormpaizhaoskdayin2 receipt(layout, k, QStringLiteral("500"), QStringLiteral("套系补款"),
                                     QStringLiteral("王芳"));
        const reports::FilledReport& r = receipt.report();
        // On failure, the check's unknown and errors lists are printed.
        QVERIFY2(r.check.ok(), qPrintable(r.check.unknown.join(u',') + r.check.errors.join(u',')));
        // Three labelled copies. The amount and the order's name each occur three times, once per
        // copy, and this item has no 门市人员 line.
        for (const char* copy : {"存根", "财务", "顾客"})
            QVERIFY(r.html.contains(QString::fromUtf8(copy)));
        QCOMPARE(r.html.count(QStringLiteral("500.00")), 3);
        QCOMPARE(r.html.count(QStringLiteral("李梅")), 3);
        QVERIFY(!r.html.contains(QStringLiteral("门市人员")));
    }
    {
        TFormpaizhaoskdayin2 change(layout, k, QStringLiteral("300"),
                                    QStringLiteral("更换套系补款"), QStringLiteral("王芳"));
        // With item 更换套系补款, the 门市人员 line appears once per copy.
        QCOMPARE(change.report().html.count(QStringLiteral("门市人员")), 3);
        QCOMPARE(change.report().html.count(QStringLiteral("更换套系补款")),
                 4);  // the title and three copies
    }
    // forOrder fills the fixed receipt from the order plus the item, amount, date, label and
    // employee name passed in.
    TFormpaizhaoskdayin fixed(TFormpaizhaoskdayin::forOrder(
        k, QStringLiteral("取件补款"), QStringLiteral("88"), QStringLiteral("2026-01-05"),
        QStringLiteral("门　市："), QStringLiteral("王芳")));
    const reports::FilledReport& r = fixed.report();
    QVERIFY(r.check.ok());
    // The HTML must carry each passed value, the amount formatted as 88.00, the order's own
    // details such as card A1, and both signature lines.
    for (const char* text : {"取件补款", "88.00", "2026-01-05", "门　市：", "王芳", "A1", "王强",
                             "李梅", "玫瑰婚纱摄影", "收银签字：_________", "客户签字：_________"})
        QVERIFY2(r.html.contains(QString::fromUtf8(text)), text);
}

QTEST_MAIN(TestShootingPayments)
#include "tst_shooting_payments.moc"
