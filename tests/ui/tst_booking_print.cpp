/*
 * Drives the booking print options window from start to finish for three layouts and checks the
 * PDFs it produces. Each data row books one order into a fresh demo studio that has a logo stored
 * in its settings. It then picks a radio option and clicks OK. A chain of modal hooks saves the
 * sheet preview as a PDF, and once the receipt question is answered yes, it saves the receipt
 * preview too. Both files go to a temporary folder. The PDFs are turned into text with pdftotext
 * and searched for strings that must appear and strings that must not, and pdfimages confirms the
 * logo on the two newer layouts.
 */
#include "core/catalogue/DemoStudio.h"
#include "core/common/Dates.h"
#include "core/orders/Booking.h"
#include "core/orders/GoodsLines.h"
#include "core/orders/GoodsLinesStore.h"
#include "core/store/Connections.h"
#include "core/store/Sql.h"
#include "support/BookedOrder.h"
#include "support/TempStudio.h"
#include "ui/orders/TFormyuyuedayinxuanxiang.h"
#include "ui/widgets/ReportPreview.h"
#include "uisupport/ModalDriver.h"
#include "uisupport/RecordingMessages.h"

#include <QBuffer>
#include <QImage>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QtTest>

using namespace studio;
using namespace studio::orders;

namespace {

// Closes a modal window however the checks on it end, so a failed check cannot
// leave the test waiting on it.
struct CloseAtEnd {
    QWidget* window;
    ~CloseAtEnd() {
        if (window->isVisible()) window->close();
    }
};

// Runs an external tool and returns its standard output, waiting at most 60 seconds. A timeout or
// a non-zero exit returns a marker naming the program instead, so a text check against it fails
// and prints that marker rather than an empty string.
QString run(const QString& program, const QStringList& arguments) {
    QProcess p;
    p.start(program, arguments);
    if (!p.waitForFinished(60000) || p.exitCode() != 0)
        return QStringLiteral("<%1 failed>").arg(program);
    return QString::fromUtf8(p.readAllStandardOutput());
}

// The text of a PDF without any white space (the layout decides where spaces fall).
QString pdfText(const QString& pdf) {
    // -layout keeps each printed line in its physical order, and "-" sends the text to standard
    // output, where run() collects it.
    QString text =
        run(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    text.remove(QRegularExpression(QStringLiteral("\\s")));
    return text;
}

// Builds a 90×60 solid red PNG in memory. The test stores it as the studio logo, so the newer
// sheets carry an embedded image that pdfimages can list.
QByteArray redLogo() {
    QImage image(90, 60, QImage::Format_RGB32);
    image.fill(Qt::red);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// 唯美韩式 for 张伟 and 刘丽: 迷你相册 taken out (2 × 168), 36寸油画框 added at 680.00,
// 500.00 paid; receivable 3343.00.
qint64 book(const QSqlDatabase& db) {
    // Expected money, traced: the package's 2999, less 2 × 168 = 336 for the removed lines, plus
    // 680.00 for the added frame, gives 3343.00. With the 500 deposit, that leaves 3343.00 −
    // 500.00 = 2843.00 owed, which are the figures the sheet rows look for.
    const QDate today = dates::today();
    GoodsLines lines(db, GoodsVariant::booking());
    lines.fillFromPackage(QStringLiteral("2"), today);
    lines.replaceLine(1);
    lines.addFromCatalogue(QStringLiteral("303"), AddTarget::Consumption, today);
    lines.commitStaff(0, QStringLiteral("王芳"));
    BookingForm f;
    f.member = QStringLiteral("20260520001");
    f.name = QStringLiteral("张伟");
    f.namev = QStringLiteral("刘丽");
    f.taoxiid = QStringLiteral("2");
    f.taoxiname = QStringLiteral("唯美韩式");
    f.jiage = QStringLiteral("2999");
    f.zengsongzhangshu = QStringLiteral("30");
    f.bumen = QStringLiteral("1");
    f.fuzeren = QStringLiteral("王芳");
    f.dingjin = QStringLiteral("500");
    // Defaults for today fill the remaining fields before the order and its goods lines are
    // written. The returned kehuid is what the print window is opened on.
    applyBookingDefaults(f, today);
    return test::bookedOrder(db, f, &lines);
}

// Saves the preview of the next modal window as PDF and closes it; checks its name.
void savePreview(const QString& windowName, const QString& pdf, bool* seen,
                 std::function<void()> next = {}) {
    // The hook runs when the next modal window opens. A failing QCOMPARE or QVERIFY returns only
    // from this lambda, so CloseAtEnd is what still closes the window on that path.
    test::whenModalOpens([=](QWidget* w) {
        const CloseAtEnd closer{w};
        QCOMPARE(w->objectName(), windowName);
        auto* preview = qobject_cast<ui::ReportPreview*>(w);
        QVERIFY(preview);
        QVERIFY(preview->report().check.ok());
        QVERIFY(preview->exportPdf(pdf).ok());
        *seen = true;
        // next runs while this window is still open, so any hook it registers is already waiting
        // when this window's closing leads on to the following modal window.
        if (next) next();
        w->close();
    });
}

}  // namespace

class TestBookingPrintWindows : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void printedFormAndReceipt_data();
    void printedFormAndReceipt();
};

void TestBookingPrintWindows::printedFormAndReceipt_data() {
    QTest::addColumn<QString>("option");
    QTest::addColumn<QString>("sheetWindow");
    QTest::addColumn<QString>("receiptWindow");
    QTest::addColumn<QStringList>("sheetTexts");
    QTest::addColumn<QStringList>("notInSheet");
    QTest::addColumn<QStringList>("receiptTexts");
    const QStringList studio{QStringLiteral("玫瑰婚纱摄影"),
                             QStringLiteral("杭州市西湖区幸福路88号"),
                             QStringLiteral("电话：0571-88886666")};
    const QStringList couple{QStringLiteral("张伟"), QStringLiteral("刘丽"),
                             QStringLiteral("20260520001"), QStringLiteral("唯美韩式")};
    const QStringList goods{QStringLiteral("韩式水晶相册"), QStringLiteral("迷你相册"),
                            QStringLiteral("36寸油画框"), QStringLiteral("680.00")};
    const QStringList money{QStringLiteral("应收款：3343.00"), QStringLiteral("已收款：500.00"),
                            QStringLiteral("欠款：2843.00")};
    const QStringList receipt{
        QStringLiteral("预约收款凭证"),     QStringLiteral("女宾姓名：刘丽"),
        QStringLiteral("男宾姓名：张伟"),   QStringLiteral("所约套系：唯美韩式"),
        QStringLiteral("约单门市：王芳"),   QStringLiteral("会员卡号：20260520001"),
        QStringLiteral("付款金额：500.00"), QStringLiteral("贵宾签字："),
        QStringLiteral("收银签字：")};
    // The rows differ only in the radio button chosen, the expected window names and the text
    // lists. The two newer layouts share their window names and their receipt.
    QTest::newRow("with the package goods")
        << "withPackage"
        << "TFormyuyuedayinC"
        << "TFormyuyuedayinB"
        << studio + couple + goods + money + QStringList{QStringLiteral("贵宾签字：")}
        << QStringList() << studio + receipt;
    // Here the whole goods list, including the added frame and its 680.00, must be absent from the
    // sheet, while the money totals still appear.
    QTest::newRow("without the package goods")
        << "withoutPackage"
        << "TFormyuyuedayinC"
        << "TFormyuyuedayinB" << studio + couple + money << goods << studio + receipt;
    // The older layout puts the studio name only in the sheet title and on the receipt's last
    // line, and names both people in one field. 客户编号：1 expects the kehuid that book() receives in
    // a fresh studio.
    QTest::newRow("older layout") << "oldLayout"
                                  << "TFormyuyuedayinOld"
                                  << "TFormyuyuedayinOldB"
                                  << couple + goods +
                                         QStringList{QStringLiteral("玫瑰婚纱摄影预约单"),
                                                     QStringLiteral("补款合计：0.00")}
                                  << QStringList()
                                  << QStringList{QStringLiteral("预约收款"),
                                                 QStringLiteral("顾客姓名：张伟刘丽"),
                                                 QStringLiteral("消费项目：预约收款"),
                                                 QStringLiteral("收款金额：500.00"),
                                                 QStringLiteral("交款日期：") + dates::todayText(),
                                                 QStringLiteral("负责人：王芳"),
                                                 QStringLiteral("客户编号：1"),
                                                 QStringLiteral("收款人签字：____________"),
                                                 QStringLiteral("玫瑰婚纱摄影")};
}

void TestBookingPrintWindows::printedFormAndReceipt() {
    QFETCH(QString, option);
    QFETCH(QString, sheetWindow);
    QFETCH(QString, receiptWindow);
    QFETCH(QStringList, sheetTexts);
    QFETCH(QStringList, notInSheet);
    QFETCH(QStringList, receiptTexts);
    store::SetupOptions options;
    options.seed = catalogue::seedDemoStudio;
    test::TempStudio studio(options);
    QVERIFY2(studio.ok(), qPrintable(studio.error()));
    // The logo is written into the settings database's iset table, which is where the sheet's logo
    // check below expects it to come from.
    sql::exec(studio.settings(), QStringLiteral("update iset set logo=:l"),
              {{QStringLiteral(":l"), redLogo()}});
    const qint64 kehuid = book(studio.main());
    QTemporaryDir dir;
    const QString sheetPdf = dir.filePath(QStringLiteral("sheet.pdf"));
    const QString receiptPdf = dir.filePath(QStringLiteral("receipt.pdf"));

    test::RecordingMessages messages;
    ui::TFormyuyuedayinxuanxiang window(kehuid);
    window.show();
    window.findChild<QRadioButton*>(option)->setChecked(true);
    bool sheetSeen = false, receiptSeen = false;
    // The receipt hook is registered only from inside the sheet hook, so it binds to the second
    // modal window and not to the sheet preview.
    savePreview(sheetWindow, sheetPdf, &sheetSeen,
                [&] { savePreview(receiptWindow, receiptPdf, &receiptSeen); });
    // The receipt question is answered yes ahead of the click. The click returns only after both
    // previews have been shown and closed, which the two flags then confirm.
    messages.answer(true);
    window.findChild<QPushButton*>(QStringLiteral("okButton"))->click();
    QVERIFY(sheetSeen);
    QVERIFY(receiptSeen);
    QCOMPARE(messages.texts().size(), 1);
    QVERIFY(messages.last().endsWith(QStringLiteral("是否打印收款凭证？")));
    QCOMPARE(window.result(), int(QDialog::Accepted));

    const QString sheet = pdfText(sheetPdf);
    for (const QString& text : sheetTexts)
        QVERIFY2(sheet.contains(text), qPrintable(text + QStringLiteral(" in ") + sheet));
    for (const QString& text : notInSheet) QVERIFY2(!sheet.contains(text), qPrintable(text));
    const QString receipt = pdfText(receiptPdf);
    for (const QString& text : receiptTexts)
        QVERIFY2(receipt.contains(text), qPrintable(text + QStringLiteral(" in ") + receipt));
    // The old layout gets no logo check; each newer layout must list at least one image in the
    // sheet PDF.
    if (option != u"oldLayout")
        QVERIFY2(run(QStringLiteral("pdfimages"), {QStringLiteral("-list"), sheetPdf})
                         .count(QStringLiteral("image")) >= 1,
                 "the studio's logo");
    // The print built its rows itself; no shared table holds them for another print.
    QCOMPARE(studio.count(QStringLiteral("center")), 0);
}

// QTEST_MAIN creates the application object the widgets need and runs printedFormAndReceipt once
// for each data row.
QTEST_MAIN(TestBookingPrintWindows)
#include "tst_booking_print.moc"
