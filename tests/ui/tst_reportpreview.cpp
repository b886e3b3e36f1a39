/*
 * Exercises report filling, PDF rendering and the ui::ReportPreview window against a temporary
 * studio created by test::TempStudio. Results are checked with the pdftotext, pdfinfo and
 * pdfimages command-line tools. Helpers in the anonymous namespace run those tools, build sample
 * data for any template, write the studio lines into the settings database, and answer a modal
 * dialog through test::whenModalOpens, which must be called before the click that opens the
 * dialog. Tests fill a template with fillReport, render it with ui::renderReportPdf or
 * ReportPreview::exportPdf, and compare the extracted text, page count and paper size. The window
 * tests press named tool buttons and actions, read the pageStatus label, and collect shown
 * messages with test::RecordingMessages.
 */
#include "core/reports/ReportCompany.h"
#include "core/reports/ReportFill.h"
#include "core/store/Connections.h"
#include "core/store/DataFolder.h"
#include "core/store/Sql.h"
#include "support/TempStudio.h"
#include "ui/widgets/ReportPreview.h"
#include "ui/widgets/ReportPreviewDocument.h"
#include "uisupport/ModalDriver.h"
#include "uisupport/RecordingMessages.h"

#include <QBuffer>
#include <QDesktopServices>
#include <QDoubleSpinBox>
#include <QFileDialog>
#include <QFontDatabase>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPrintPreviewWidget>
#include <QPrinterInfo>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>
#include <algorithm>
#include "ui/widgets/ReportPreviewPageSetup.h"

using namespace studio;
using namespace studio::reports;

namespace {

// Returns the tool's standard output. If the tool does not finish within a minute or exits
// non-zero, it returns a marker naming the program, so callers fail on a content check.
QString run(const QString& program, const QStringList& arguments) {
    QProcess p;
    p.start(program, arguments);
    if (!p.waitForFinished(60000) || p.exitCode() != 0)
        return QStringLiteral("<%1 failed>").arg(program);
    return QString::fromUtf8(p.readAllStandardOutput());
}

// Without -layout the reader emits text in reading order. page 0 means all pages; otherwise -f and
// -l both set to page limit output to that one page. The final "-" sends the text to standard
// output.
QString pdfText(const QString& pdf, int page = 0, bool layout = true) {
    QStringList args;
    if (layout) args << QStringLiteral("-layout");
    if (page > 0)
        args << QStringLiteral("-f") << QString::number(page) << QStringLiteral("-l")
             << QString::number(page);
    return run(QStringLiteral("pdftotext"), args << pdf << QStringLiteral("-"));
}

// The text without white space (where spaces fall is the reader's guess) nor
// picture marks.
QString withoutSpace(const QString& text) {
    QString out;
    for (const QChar c : text)
        if (!c.isSpace() && c != QChar::ObjectReplacementCharacter) out += c;
    return out;
}

// Texts the PDF text layer used to lose: digits after a letter, and characters whose
// glyph the CJK fonts share with a radical.
const QStringList kTrickyTexts{
    QStringLiteral("W34"),     QStringLiteral("p1.jpg"),       QStringLiteral("门页户"),
    QStringLiteral("A0012"),   QStringLiteral("王强"),         QStringLiteral("1234.50"),
    QStringLiteral("VIP-007"), QStringLiteral("马长风见车黄"), QStringLiteral("水一二"),
    QStringLiteral("x9y8"),    QStringLiteral("￥68.00"),      QStringLiteral("李梅")};

// Data for any template: each placeholder answered by a text of its own (pictures
// stay empty). values receives the texts that stand in the page's text, not in a tag.
ReportData sampleData(const QString& layout, QStringList* values) {
    // Captures an optional section marker and the trimmed name between double braces. For
    // "{{#lines}}" kind is "#" and name is "lines"; for "{{ spname }}" kind is empty and name is
    // "spname".
    static const QRegularExpression placeholder(
        QStringLiteral("\\{\\{\\s*([#^/]?)\\s*([^{}]*?)\\s*\\}\\}"));
    QStringList texts, sections;
    QHash<QString, QStringList> columns;
    for (const auto& m : placeholder.globalMatch(layout)) {
        const QString kind = m.captured(1), name = m.captured(2);
        // Names starting with @, such as @row or @page, are filled by the report itself. A closing
        // marker only repeats a section already seen.
        if (name.startsWith(u'@') || kind == u"/") continue;
        // A name ending in .@columns or .@cells only registers its data set, with no named
        // columns. A dotted name such as lines.spname adds column spname to data set lines. A
        // section opener goes to sections, and anything else is a plain text.
        if (name.endsWith(QStringLiteral(".@columns")) || name.endsWith(QStringLiteral(".@cells")))
            columns[name.section(u'.', 0, 0)];
        else if (!kind.isEmpty())
            sections << name;
        else if (name.contains(u'.'))
            columns[name.section(u'.', 0, 0)] << name.section(u'.', 1);
        else
            texts << name;
    }
    // A text used several times in the layout is set only once.
    texts.removeDuplicates();
    // True when the placeholder sits inside an HTML tag, as in style="font-weight: {{bold}}". Such
    // a value never shows as page text, so it is not expected in the PDF.
    auto inTag = [&](const QString& name) {
        return QRegularExpression(QStringLiteral("<[^<>]*\\{\\{\\s*%1\\s*\\}\\}[^<>]*>")
                                      .arg(QRegularExpression::escape(name)))
            .match(layout)
            .hasMatch();
    };
    // True when the placeholder is an img src. Such a name gets no value, so the picture stays
    // empty.
    auto picture = [&](const QString& name) {
        return layout.contains(
            QRegularExpression(QStringLiteral("src\\s*=\\s*\"\\{\\{\\s*%1\\s*\\}\\}")
                                   .arg(QRegularExpression::escape(name))));
    };
    ReportData data;
    QHash<QString, QString> valueOf;
    int n = 0;
    // Gives each name one value for all its uses: the next tricky text followed by the counter.
    // The first name gets W340, the second p1.jpg1, and the thirteenth wraps round to W3412, so
    // values stay distinct after wrapping.
    auto sample = [&](const QString& name) {
        if (!valueOf.contains(name)) {
            valueOf.insert(name, kTrickyTexts[n % kTrickyTexts.size()] + QString::number(n));
            ++n;
        }
        return valueOf.value(name);
    };
    for (const QString& name : texts) {
        if (picture(name)) continue;
        data.setText(name, sample(name));
        // Only texts that print outside tags are expected in the PDF text.
        if (!inTag(name)) *values << sample(name);
    }
    // A section with no dotted columns still gets a data set, unless it names a picture, so its
    // block renders once.
    for (const QString& name : sections)
        if (!picture(name) && !columns.contains(name)) columns[name];
    // Each data set gets one row holding its own columns plus every plain text name, because a
    // section body may use outer texts as bare placeholders. Since sample keeps one value per
    // name, a text shows the same value inside and outside the row. Only the set's own columns are
    // added to values.
    for (auto it = columns.begin(); it != columns.end(); ++it) {
        QStringList names = it.value() + texts;
        names.removeDuplicates();
        QStringList row;
        for (const QString& column : names) {
            row << sample(column);
            if (!inTag(it.key() + u'.' + column) && it.value().contains(column))
                *values << sample(column);
        }
        data.setDataSet(it.key(), ReportDataSet::fromRows(names, {row}));
    }
    values->removeDuplicates();
    return data;
}

// Reads the Pages line printed by pdfinfo. Returns -1 when the line is absent, which includes
// pdfinfo failing.
int pdfPages(const QString& pdf) {
    const QString info = run(QStringLiteral("pdfinfo"), {pdf});
    const auto m = QRegularExpression(QStringLiteral(R"(Pages:\s+(\d+))")).match(info);
    return m.hasMatch() ? m.captured(1).toInt() : -1;
}

// Reads pdfinfo's page size line. "Page size: 595.276 x 841.89 pts" gives QSizeF(595.276, 841.89).
// An empty size is returned when the line is not found.
QSizeF pdfPagePoints(const QString& pdf) {
    const QString info = run(QStringLiteral("pdfinfo"), {pdf});
    const auto m =
        QRegularExpression(QStringLiteral(R"(Page size:\s+([\d.]+) x ([\d.]+) pts)")).match(info);
    return m.hasMatch() ? QSizeF(m.captured(1).toDouble(), m.captured(2).toDouble()) : QSizeF();
}

// Overwrites name, address, first phone and logo in every iset row of the current settings
// database. An empty logo binds as a null value of byte-array type, not as empty bytes.
void setStudio(const QByteArray& logo = QByteArray()) {
    sql::exec(store::settingsDb(),
              QStringLiteral("update iset set gsname=:n, gsaddr=:a, gstel1=:t, logo=:l"),
              {{QStringLiteral(":n"), QStringLiteral("玫瑰婚纱摄影")},
               {QStringLiteral(":a"), QStringLiteral("中山路8号")},
               {QStringLiteral(":t"), QStringLiteral("0571-88886666")},
               {QStringLiteral(":l"),
                logo.isEmpty() ? QVariant(QMetaType(QMetaType::QByteArray)) : QVariant(logo)}});
}

// The generic list with the studio's lines and rows rows of goods.
ReportData listData(int rows) {
    // Starts from companyValues, so the studio lines written by setStudio are present. Row i holds
    // the name 水晶相册i号, the price 100+i with ".00", and the quantity i%7+1. Row 4 therefore gives
    // 104.00 and 5, which the text export check looks for.
    ReportData data = companyValues(store::settingsDb());
    data.setText(QStringLiteral("title"), QStringLiteral("商品价目表"));
    data.setText(QStringLiteral("subtitle"), QStringLiteral("统计日期：2024-05-01 到 2024-05-31"));
    // note is given an empty value so the template's placeholder is answered. exportThroughTheMenu
    // replaces it with markup.
    data.setText(QStringLiteral("note"), QString());
    ReportDataSet lines(
        {QStringLiteral("商品名称"), QStringLiteral("单价"), QStringLiteral("数量")});
    for (int i = 1; i <= rows; ++i)
        lines.addRow(QStringList{QStringLiteral("水晶相册%1号").arg(i),
                                 QStringLiteral("%1.00").arg(100 + i), QString::number(i % 7 + 1)});
    data.setDataSet(QStringLiteral("lines"), lines);
    return data;
}

// Finds the button by object name, so the names used here must match those the window sets.
QToolButton* button(QWidget* w, const char* name) {
    return w->findChild<QToolButton*>(QString::fromLatin1(name));
}

QString statusLine(QWidget* w) {
    return w->findChild<QLabel*>(QStringLiteral("pageStatus"))->text();
}

// A 120×80 solid red image encoded as PNG in memory, used as the studio logo.
QByteArray pngLogo() {
    QImage image(120, 80, QImage::Format_RGB32);
    image.fill(Qt::red);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// Answers the next file dialog with a path.
void answerFileDialog(const QString& path) {
    // The callback runs when the next modal opens. It types the full path into the dialog's file
    // name field and accepts, as an operator would.
    test::whenModalOpens([path](QWidget* w) {
        auto* dialog = qobject_cast<QFileDialog*>(w);
        QVERIFY(dialog);
        auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        QVERIFY(name);
        name->setText(path);
        QMetaObject::invokeMethod(dialog, "accept");
    });
}

// Receives file URLs once registered with QDesktopServices::setUrlHandler for the file scheme.
// open records each local path instead of opening it.
class OpenedFiles : public QObject {
    Q_OBJECT
public:
    QStringList paths;
public Q_SLOTS:
    void open(const QUrl& url) { paths << url.toLocalFile(); }
};

}  // namespace

class TestReportPreview : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void pdfHoldsTheStudioAndTheRows();
    void pdfTextIsTheFilledText();
    void everyReportKeepsItsTextInThePdf_data();
    void everyReportKeepsItsTextInThePdf();
    void pdfPaper_data();
    void pdfPaper();
    void receiptCopiesOnePageEach();
    void pdfToAFolderThatIsNotThere();
    void previewCountsAndTurnsPages();
    void zoomCommands_data();
    void zoomCommands();
    void exportMenu();
    void exportThroughTheMenu_data();
    void exportThroughTheMenu();
    void printWithoutAPrinterSaysSo();
    void pageSetupChangesThePaper();
    void pageSetupRefusesMarginsThatLeaveNoRoom();
    void designOpensTheStudiosCopyAndRereadsIt();
    void designWithNothingToOpenItSaysWhere();
    void missingTemplateIsShownAndNothingOpens();
};

void TestReportPreview::initTestCase() {
    // Stops the whole run at once when the reports' font is missing, with a hint on how to install
    // it.
    QVERIFY2(QFontDatabase::hasFamily(QStringLiteral("WenQuanYi Micro Hei")),
             "reports are set in WenQuanYi Micro Hei (fonts-wqy-microhei, installed by "
             "scripts/install-deps.sh)");
}

void TestReportPreview::pdfHoldsTheStudioAndTheRows() {
    test::TempStudio studio;
    QVERIFY(studio.ok());
    // The {{#logo}} block renders only when logo has a value, which pngLogo supplies here.
    setStudio(pngLogo());
    const ReportTemplate layout = ReportTemplate::fromText(
        QStringLiteral("约单"),
        QStringLiteral("<html><head><meta charset=\"utf-8\"></head><body>"
                       "{{#logo}}<img src=\"{{logo}}\" width=\"113\" height=\"76\">{{/logo}}"
                       "<h2>{{gsname}}</h2><p>{{gsaddr}} {{dianhua}}</p><p>{{yingshou}}</p>"
                       "<table "
                       "border=\"1\">{{#center}}<tr><td>{{@row}}</td><td>{{spname}}</"
                       "td><td>{{jiage}}</td></tr>{{/center}}</table>"
                       "</body></html>"));
    ReportData data = companyValues(store::settingsDb());
    // The leading and inner spaces must come through as typed.
    data.setText(QStringLiteral("yingshou"), QStringLiteral("  应 收 款：3200.00"));
    // A row holding "<大>" checks that a value is printed literally and not taken as markup.
    studio.exec(
        QStringLiteral("insert into center (spname, jiage) values ('水晶相册', '880.00'), ('实木框 "
                       "<大>', '120.50')"));
    // Ordering by id keeps the rows in insertion order.
    data.setDataSet(QStringLiteral("center"),
                    ReportDataSet::fromQuery(sql::exec(
                        studio.main(), QStringLiteral("select * from center order by id"))));
    const FilledReport filled = fillReport(layout, data);
    QVERIFY(filled.check.ok());

    QTemporaryDir out;
    const QString pdf = out.filePath(QStringLiteral("约单.pdf"));
    const Status written = ui::renderReportPdf(filled, pdf);
    QVERIFY2(written.ok(), qPrintable(written.message()));
    QCOMPARE(pdfPages(pdf), 1);
    const QString text = pdfText(pdf);
    // The template writes only {{dianhua}}, so the "电话：" prefix must come from companyValues.
    for (const char16_t* expected :
         {u"玫瑰婚纱摄影", u"中山路8号", u"电话：0571-88886666", u"应 收 款：3200.00", u"水晶相册",
          u"880.00", u"实木框 <大>", u"120.50"})
        QVERIFY2(text.contains(QString::fromUtf16(expected)), qPrintable(text));
    const QString images = run(QStringLiteral("pdfimages"), {QStringLiteral("-list"), pdf});
    QCOMPARE(images.split(u'\n', Qt::SkipEmptyParts).size(), 3);  // two heading lines and the logo
}

// Alternate lines switch font weight through an attribute placeholder. Changing weight must not
// change the extracted characters.
void TestReportPreview::pdfTextIsTheFilledText() {
    const QStringList lines{QStringLiteral("W34"),
                            QStringLiteral("p1.jpg"),
                            QStringLiteral("门、页、户"),
                            QStringLiteral("会员卡号：A0012"),
                            QStringLiteral("客户姓名：王强 李梅"),
                            QStringLiteral("应收款：3343.00 已收款：500.00"),
                            QStringLiteral("门市人员：马长风"),
                            QStringLiteral("IMG_0815.JPG 放大 入册"),
                            QStringLiteral("户外 W12 页 3")};
    ReportDataSet rows({QStringLiteral("text"), QStringLiteral("bold")});
    for (int i = 0; i < lines.size(); ++i)
        rows.addRow(
            QStringList{lines[i], i % 2 ? QStringLiteral("bold") : QStringLiteral("normal")});
    ReportData data;
    data.setDataSet(QStringLiteral("lines"), rows);
    const FilledReport filled =
        fillReport(ReportTemplate::fromText(
                       QStringLiteral("t"),
                       QStringLiteral("<html><body>{{#lines}}<p style=\"font-weight: {{bold}}\">"
                                      "{{text}}</p>{{/lines}}</body></html>")),
                   data);
    QVERIFY(filled.check.ok());
    QTemporaryDir out;
    const QString pdf = out.filePath(QStringLiteral("t.pdf"));
    QVERIFY(ui::renderReportPdf(filled, pdf).ok());
    // Without -layout and with form feeds removed, the non-empty text lines must equal the input
    // lines one for one, in order.
    QCOMPARE(pdfText(pdf, 0, false).remove(u'\f').split(u'\n', Qt::SkipEmptyParts), lines);
}

void TestReportPreview::everyReportKeepsItsTextInThePdf_data() {
    QTest::addColumn<QString>("name");
    // One row per .htm template in 打印报表 under the program folder, named by file base name.
    const QDir folder(QDir(DataFolder::programFolder()).filePath(QStringLiteral("打印报表")));
    const QStringList files = folder.entryList({QStringLiteral("*.htm")}, QDir::Files, QDir::Name);
    // At least ten templates must be found, so a wrong folder fails instead of testing nothing.
    QVERIFY2(files.size() >= 10, qPrintable(folder.path()));
    for (const QString& file : files)
        QTest::newRow(qPrintable(file)) << QFileInfo(file).completeBaseName();
}

void TestReportPreview::everyReportKeepsItsTextInThePdf() {
    QFETCH(QString, name);
    test::TempStudio studio;
    QVERIFY(studio.ok());
    // Each template is loaded by name from the data folder of the temporary studio.
    const ReportTemplate layout = ReportTemplate::load(store::dataFolder(), name);
    QVERIFY(layout.ok());
    QStringList values;
    const FilledReport filled = fillReport(layout, sampleData(layout.text(), &values));
    // The template must print at least one sampled value as page text, or the checks below would
    // prove nothing.
    QVERIFY(!values.isEmpty());
    QTemporaryDir out;
    const QString pdf = out.filePath(QStringLiteral("r.pdf"));
    QVERIFY(ui::renderReportPdf(filled, pdf).ok());
    // Whitespace is dropped before comparing, since where spaces fall in the text layer is the
    // reader's guess.
    const QString text = withoutSpace(pdfText(pdf, 0, false));
    for (const QString& value : values)
        QVERIFY2(text.contains(value), qPrintable(value + QStringLiteral(" not in ") + text));

    // Every other character of the pages comes back too: none lost, none swapped.
    QImage device(10, 10, QImage::Format_RGB32);
    // Lays out the filled report for a 10×10 image device with a 1000×1400 page size; only its
    // plain text is used.
    const ui::ReportPreviewDocument document(filled, &device, QSizeF(1000, 1400));
    QString drawn = document.plainText();
    const int pages = pdfPages(pdf);
    // Each page's footer is printed but is not part of the document text, so one footer per PDF
    // page is appended.
    for (int page = 1; page <= pages; ++page) drawn += filled.page.footerFor(page, pages);
    // Sorting the characters compares the two texts as multisets. Extraction order does not
    // matter, but any lost, extra or swapped character changes the result.
    auto sorted = [](QString t) {
        t = withoutSpace(t);
        std::sort(t.begin(), t.end());
        return t;
    };
    QCOMPARE(sorted(text), sorted(drawn));
}

// Expected sizes in points: A4 is 210×297 mm, the receipt is 241×140 mm (241/25.4×72 ≈ 683.1), and
// A5 landscape is 210×148 mm laid sideways.
void TestReportPreview::pdfPaper_data() {
    QTest::addColumn<QString>("head");
    QTest::addColumn<QSizeF>("points");
    QTest::newRow("A4 by default") << "" << QSizeF(595.3, 841.9);
    QTest::newRow("receipt") << "<meta name=\"page-size\" content=\"receipt\">"
                             << QSizeF(683.1, 396.9);
    QTest::newRow("A5 landscape") << "<meta name=\"page-size\" content=\"A5\"><meta "
                                     "name=\"page-orientation\" content=\"landscape\">"
                                  << QSizeF(595.3, 419.5);
}

// With no page-size meta the paper defaults to A4.
void TestReportPreview::pdfPaper() {
    QFETCH(QString, head);
    QFETCH(QSizeF, points);
    QTemporaryDir out;
    const QString pdf = out.filePath(QStringLiteral("p.pdf"));
    const FilledReport filled =
        fillReport(ReportTemplate::fromText(
                       QStringLiteral("p"),
                       QStringLiteral("<html><head>%1</head><body>收据</body></html>").arg(head)),
                   ReportData());
    QVERIFY(ui::renderReportPdf(filled, pdf).ok());
    const QSizeF size = pdfPagePoints(pdf);
    // A 1.5 point tolerance absorbs rounding in the mm-to-point conversion and in pdfinfo's
    // output.
    QVERIFY2(
        qAbs(size.width() - points.width()) < 1.5 && qAbs(size.height() - points.height()) < 1.5,
        qPrintable(QStringLiteral("%1 x %2").arg(size.width()).arg(size.height())));
}

void TestReportPreview::receiptCopiesOnePageEach() {
    test::TempStudio studio;
    QVERIFY(studio.ok());
    setStudio();
    const ReportTemplate layout = ReportTemplate::fromText(
        QStringLiteral("套系补款"),
        QStringLiteral(
            "<html><head><meta name=\"page-size\" content=\"receipt\">"
            "<meta name=\"page-footer\" content=\"第 {{@page}} 页  共 {{@pages}} 页\"></head><body>"
            "{{#copies}}<div style=\"page-break-before: {{break}}\"><p>{{gsname}}（{{copy}}）</p>"
            "<p>交费项目：{{item}}　付款金额：{{amount}}</p>"
            "{{#staff}}<p>门市人员：{{staff}}</p>{{/staff}}</div>{{/copies}}</body></html>"));
    ReportData data = companyValues(store::settingsDb());
    data.setText(QStringLiteral("item"), QStringLiteral("更换套系补款"));
    data.setText(QStringLiteral("amount"), QStringLiteral("500.00"));
    data.setText(QStringLiteral("staff"), QStringLiteral("李四"));
    // The first copy breaks automatically and each later copy with always, so every copy starts a
    // new page: three copies give three pages.
    data.setDataSet(QStringLiteral("copies"),
                    ReportDataSet::fromRows({QStringLiteral("copy"), QStringLiteral("break")},
                                            {{QStringLiteral("存根"), QStringLiteral("auto")},
                                             {QStringLiteral("财务"), QStringLiteral("always")},
                                             {QStringLiteral("顾客"), QStringLiteral("always")}}));
    QTemporaryDir out;
    const QString pdf = out.filePath(QStringLiteral("r.pdf"));
    QVERIFY(ui::renderReportPdf(fillReport(layout, data), pdf).ok());
    QCOMPARE(pdfPages(pdf), 3);
    const QStringList copies{QStringLiteral("存根"), QStringLiteral("财务"),
                             QStringLiteral("顾客")};
    for (int page = 1; page <= 3; ++page) {
        const QString text = pdfText(pdf, page);
        QVERIFY2(text.contains(QStringLiteral("玫瑰婚纱摄影（%1）").arg(copies[page - 1])),
                 qPrintable(text));
        QVERIFY(text.contains(QStringLiteral("付款金额：500.00")));
        QVERIFY(text.contains(QStringLiteral("门市人员：李四")));
        // Spaces are removed because the footer's spacing in the text layer varies. Page 2 must
        // read 第2页共3页.
        QVERIFY2(QString(text).remove(u' ').contains(QStringLiteral("第%1页共3页").arg(page)),
                 qPrintable(text));
    }
}

void TestReportPreview::pdfToAFolderThatIsNotThere() {
    QTemporaryDir out;
    // The 没有 folder does not exist, so the render has nowhere to write.
    const QString pdf = out.filePath(QStringLiteral("没有/a.pdf"));
    const Status written = ui::renderReportPdf(
        fillReport(ReportTemplate::fromText(QStringLiteral("t"), QStringLiteral("x")),
                   ReportData()),
        pdf);
    QVERIFY(!written.ok());
    // The failure message must name the target in native separators, and no file may be left
    // behind.
    QVERIFY2(written.message().contains(QDir::toNativeSeparators(pdf)),
             qPrintable(written.message()));
    QVERIFY(!QFileInfo::exists(pdf));
}

void TestReportPreview::previewCountsAndTurnsPages() {
    test::TempStudio studio;
    QVERIFY(studio.ok());
    setStudio();
    const ReportTemplate layout =
        ReportTemplate::load(store::dataFolder(), QStringLiteral("通用列表"));
    QVERIFY(layout.ok());
    // 150 rows of the generic list must fill at least three pages.
    ui::ReportPreview preview(QStringLiteral("商品价目表打印"), layout, listData(150));
    preview.show();
    QVERIFY(QTest::qWaitForWindowExposed(&preview));
    QCOMPARE(preview.windowTitle(), QStringLiteral("商品价目表打印"));
    QVERIFY2(preview.report().check.ok(), qPrintable(preview.report().check.unknown.join(u',')));

    // The page count the preview shows is that of the printed file.
    QTemporaryDir out;
    const QString pdf = out.filePath(QStringLiteral("list.pdf"));
    QVERIFY(preview.exportPdf(pdf).ok());
    const int pages = pdfPages(pdf);
    QVERIFY2(pages >= 3, qPrintable(QString::number(pages)));
    // The page count the window shows must equal the exported PDF's.
    QCOMPARE(preview.pageCount(), pages);
    // The last row must land on the last page.
    QVERIFY(pdfText(pdf, pages).contains(QStringLiteral("水晶相册150号")));
    // Spaces in the text layer are the reader's guess; the words are what count.
    QVERIFY(pdfText(pdf, 2).remove(u' ').contains(QStringLiteral("第2页共%1页").arg(pages)));

    QCOMPARE(statusLine(&preview), ui::pageStatusText(1, pages));
    // pageStatusText yields "第 1 页  共 N 页", with two spaces between the parts.
    QCOMPARE(statusLine(&preview), QStringLiteral("第 1 页  共 %1 页").arg(pages));
    // On the first page the first and previous buttons are disabled.
    QVERIFY(!button(&preview, "firstPageButton")->isEnabled());
    QVERIFY(!button(&preview, "previousPageButton")->isEnabled());

    // Each press with the page it must lead to: from 1, next gives 2, last gives pages, previous
    // gives pages−1, next gives pages, first gives 1, and next gives 2 again.
    const struct {
        const char* press;
        int page;
    } steps[] = {
        {"nextPageButton", 2},     {"lastPageButton", pages}, {"previousPageButton", pages - 1},
        {"nextPageButton", pages}, {"firstPageButton", 1},    {"nextPageButton", 2}};
    for (const auto& step : steps) {
        button(&preview, step.press)->click();
        QCOMPARE(preview.currentPage(), step.page);
        QCOMPARE(statusLine(&preview),
                 QStringLiteral("第 %1 页  共 %2 页").arg(step.page).arg(pages));
    }
    button(&preview, "lastPageButton")->click();
    // On the last page next and last are disabled, while first is enabled again.
    QVERIFY(!button(&preview, "nextPageButton")->isEnabled());
    QVERIFY(!button(&preview, "lastPageButton")->isEnabled());
    QVERIFY(button(&preview, "firstPageButton")->isEnabled());
}

// Expected view and zoom mode for each zoom button.
void TestReportPreview::zoomCommands_data() {
    QTest::addColumn<QString>("press");
    QTest::addColumn<int>("viewMode");
    QTest::addColumn<int>("zoomMode");
    QTest::newRow("100%") << "zoom100Button" << int(QPrintPreviewWidget::SinglePageView)
                          << int(QPrintPreviewWidget::CustomZoom);
    QTest::newRow("整页") << "wholePageButton" << int(QPrintPreviewWidget::SinglePageView)
                          << int(QPrintPreviewWidget::FitInView);
    QTest::newRow("页宽") << "pageWidthButton" << int(QPrintPreviewWidget::SinglePageView)
                          << int(QPrintPreviewWidget::FitToWidth);
    QTest::newRow("多页") << "multiPageButton" << int(QPrintPreviewWidget::AllPagesView)
                          << int(QPrintPreviewWidget::FitInView);
}

void TestReportPreview::zoomCommands() {
    QFETCH(QString, press);
    QFETCH(int, viewMode);
    QFETCH(int, zoomMode);
    test::TempStudio studio;
    QVERIFY(studio.ok());
    ui::ReportPreview preview(QStringLiteral("列表"),
                              ReportTemplate::load(store::dataFolder(), QStringLiteral("通用列表")),
                              listData(80));
    preview.show();
    QVERIFY(QTest::qWaitForWindowExposed(&preview));
    // Start from a view none of the commands gives.
    preview.previewWidget()->setFacingPagesViewMode();
    // Combined with facing pages, a factor of 0.37 matches none of the expected results.
    preview.previewWidget()->setZoomFactor(0.37);
    button(&preview, press.toLatin1().constData())->click();
    QCOMPARE(int(preview.previewWidget()->viewMode()), viewMode);
    QCOMPARE(int(preview.previewWidget()->zoomMode()), zoomMode);
    // Only 100% sets a custom zoom, and its factor must be exactly 1.0.
    if (zoomMode == QPrintPreviewWidget::CustomZoom)
        QCOMPARE(preview.previewWidget()->zoomFactor(), 1.0);
}

void TestReportPreview::exportMenu() {
    test::TempStudio studio;
    QVERIFY(studio.ok());
    ui::ReportPreview preview(QStringLiteral("列表"),
                              ReportTemplate::load(store::dataFolder(), QStringLiteral("通用列表")),
                              listData(3));
    QMenu* menu = button(&preview, "exportButton")->menu();
    QVERIFY(menu);
    QStringList texts;
    QStringList enabled;
    for (QAction* a : menu->actions()) {
        texts << a->text();
        if (a->isEnabled()) enabled << a->text();
    }
    // The menu lists eight export entries in this order.
    QCOMPARE(texts, (QStringList{"Excel-电子表格", "RTF-Word 文件", "Html--网页文件", "PDF---文件",
                                 "BMP---图片", "JPG---图片", "TIF---图片", "纯文本 点阵打印机"}));
    // PDF and HTML are enabled, while the Excel entry is not.
    QVERIFY(enabled.contains(QStringLiteral("PDF---文件")));
    QVERIFY(enabled.contains(QStringLiteral("Html--网页文件")));
    QVERIFY(!enabled.contains(QStringLiteral("Excel-电子表格")));
}

void TestReportPreview::exportThroughTheMenu_data() {
    QTest::addColumn<QString>("action");
    QTest::addColumn<int>("rows");
    QTest::addColumn<QString>("file");         // as typed in the file dialog
    QTest::addColumn<QStringList>("written");  // the files that must exist
    // A name typed without a suffix gets .pdf. With 40 rows the JPG export spans two pages and
    // writes 价目表-1.jpg and 价目表-2.jpg.
    QTest::newRow("pdf") << "exportPdf" << 4 << "价目表.pdf" << QStringList{"价目表.pdf"};
    QTest::newRow("pdf, suffix added") << "exportPdf" << 4 << "价目表" << QStringList{"价目表.pdf"};
    QTest::newRow("html") << "exportHtml" << 4 << "价目表.html" << QStringList{"价目表.html"};
    QTest::newRow("text") << "exportText" << 4 << "价目表.txt" << QStringList{"价目表.txt"};
    QTest::newRow("bmp, one page") << "exportBmp" << 4 << "价目表.bmp" << QStringList{"价目表.bmp"};
    QTest::newRow("jpg, a picture a page")
        << "exportJpg" << 40 << "价目表.jpg" << QStringList{"价目表-1.jpg", "价目表-2.jpg"};
}

void TestReportPreview::exportThroughTheMenu() {
    QFETCH(QString, action);
    QFETCH(int, rows);
    QFETCH(QString, file);
    QFETCH(QStringList, written);
    test::TempStudio studio;
    QVERIFY(studio.ok());
    setStudio();
    test::RecordingMessages messages;
    ReportData data = listData(rows);
    // A note holding markup and an ampersand checks escaping: HTML must escape it, plain text must
    // keep it verbatim.
    data.setText(QStringLiteral("note"), QStringLiteral("备注：<b>不是粗体</b> & 合计"));
    ui::ReportPreview preview(QStringLiteral("价目表打印"),
                              ReportTemplate::load(store::dataFolder(), QStringLiteral("通用列表")),
                              data);
    QTemporaryDir out;
    // The dialog answer is queued before the action opens the file dialog.
    answerFileDialog(out.filePath(file));
    preview.findChild<QAction*>(action)->trigger();
    QStringList paths;
    for (const QString& f : written) paths << QDir::toNativeSeparators(out.filePath(f));
    // One message reports all written files in native separators, one per line, after the heading
    // line.
    QCOMPARE(messages.texts(), QStringList{QStringLiteral("已倒出到：\n") + paths.join(u'\n')});
    for (const QString& p : paths) QVERIFY2(QFileInfo::exists(p), qPrintable(p));
    const QString path = out.filePath(written.first());

    if (action == u"exportPdf") {
        const QString text = pdfText(path);
        QVERIFY2(text.contains(QStringLiteral("商品价目表")) &&
                     text.contains(QStringLiteral("水晶相册4号")),
                 qPrintable(text));
    } else if (action == u"exportHtml" || action == u"exportText") {
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QString content = QString::fromUtf8(f.readAll());
        QVERIFY(content.contains(QStringLiteral("水晶相册4号")));
        if (action == u"exportHtml") {
            QVERIFY(content.contains(QStringLiteral("<meta charset=\"utf-8\">")));
            QVERIFY(
                content.contains(QStringLiteral("备注：&lt;b&gt;不是粗体&lt;/b&gt; &amp; 合计")));
        } else {
            // Text export writes tab-separated columns led by the row number. Row 4 gives price
            // 104.00 and quantity 4%7+1 = 5.
            QVERIFY2(content.contains(QStringLiteral("4\t水晶相册4号\t104.00\t5")),
                     qPrintable(content));
            QVERIFY(content.contains(QStringLiteral("备注：<b>不是粗体</b> & 合计")));
        }
    } else {
        for (const QString& p : paths) {
            QImage page(p);
            QVERIFY(!page.isNull());
            // Each page image is A4 at 150 dots per inch: 210/25.4×150 rounds to 1240 pixels and
            // 297/25.4×150 rounds to 1754.
            QCOMPARE(page.size(), QSize(qRound(210 / 25.4 * 150), qRound(297 / 25.4 * 150)));
        }
        // A single-page export gets no -1 suffix, and the two-page JPG export writes no third
        // file.
        QVERIFY(!QFileInfo::exists(out.filePath(
            written.size() == 1 ? QStringLiteral("价目表-1.") + QFileInfo(path).suffix()
                                : QStringLiteral("价目表-3.jpg"))));
    }
}

void TestReportPreview::printWithoutAPrinterSaysSo() {
    // The test only runs where no printer is installed.
    if (!QPrinterInfo::availablePrinters().isEmpty()) QSKIP("this machine has a printer");
    test::TempStudio studio;
    QVERIFY(studio.ok());
    test::RecordingMessages messages;
    ui::ReportPreview preview(QStringLiteral("列表"),
                              ReportTemplate::load(store::dataFolder(), QStringLiteral("通用列表")),
                              listData(3));
    preview.show();
    QVERIFY(QTest::qWaitForWindowExposed(&preview));
    // Three rows fit on one page.
    QCOMPARE(preview.pageCount(), 1);
    button(&preview, "printButton")->click();
    // Printing shows exactly one message, a warning that starts with the no-printer text.
    QCOMPARE(messages.shown().size(), 1);
    QCOMPARE(messages.shown().first().kind, QStringLiteral("warning"));
    QVERIFY2(messages.last().startsWith(QStringLiteral("这台电脑没有安装打印机，不能打印。")),
             qPrintable(messages.last()));
}

void TestReportPreview::pageSetupChangesThePaper() {
    test::TempStudio studio;
    QVERIFY(studio.ok());
    ui::ReportPreview preview(QStringLiteral("列表"),
                              ReportTemplate::load(store::dataFolder(), QStringLiteral("通用列表")),
                              listData(60));
    preview.show();
    QVERIFY(QTest::qWaitForWindowExposed(&preview));
    // Counts the pages in portrait before the page setup dialog is answered.
    const int upright = preview.pageCount();
    QCOMPARE(preview.pageLayout().orientation(), QPageLayout::Portrait);
    bool seen = false;
    test::whenModalOpens([&seen](QWidget* w) {
        auto* dialog = qobject_cast<ui::ReportPreviewPageSetup*>(w);
        QVERIFY(dialog);
        auto* landscape = dialog->findChild<QRadioButton*>(QStringLiteral("landscape"));
        QVERIFY(landscape);
        landscape->click();
        seen = true;
        dialog->findChild<QPushButton*>(QStringLiteral("okButton"))->click();
    });
    // The dialog answer, choosing landscape and OK, runs when this click opens the modal.
    button(&preview, "setupButton")->click();
    QVERIFY(seen);
    QCOMPARE(preview.pageLayout().orientation(), QPageLayout::Landscape);
    // A landscape page holds fewer rows, so 60 rows need more pages.
    QVERIFY2(preview.pageCount() > upright,
             qPrintable(QStringLiteral("%1 %2").arg(upright).arg(preview.pageCount())));
    // After the change the status returns to page 1 of the new count.
    QCOMPARE(statusLine(&preview), ui::pageStatusText(1, preview.pageCount()));

    QTemporaryDir out;
    const QString pdf = out.filePath(QStringLiteral("l.pdf"));
    QVERIFY(preview.exportPdf(pdf).ok());
    const QSizeF size = pdfPagePoints(pdf);
    // The exported PDF follows the new orientation.
    QVERIFY(size.width() > size.height());
}

void TestReportPreview::pageSetupRefusesMarginsThatLeaveNoRoom() {
    test::TempStudio studio;
    QVERIFY(studio.ok());
    test::RecordingMessages messages;
    ui::ReportPreview preview(
        QStringLiteral("收据"),
        ReportTemplate::fromText(
            QStringLiteral("收据"),
            QStringLiteral("<meta name=\"page-size\" content=\"receipt\">收据")),
        ReportData());
    const QPageLayout before = preview.pageLayout();
    bool stayedOpen = false;
    test::whenModalOpens([&](QWidget* w) {
        auto* dialog = qobject_cast<ui::ReportPreviewPageSetup*>(w);
        QVERIFY(dialog);
        // 140 mm of paper less 60 + 70 mm leaves less than the 20 mm a line needs.
        dialog->findChild<QDoubleSpinBox*>(QStringLiteral("marginTop"))->setValue(60);
        dialog->findChild<QDoubleSpinBox*>(QStringLiteral("marginBottom"))->setValue(70);
        dialog->findChild<QPushButton*>(QStringLiteral("okButton"))->click();
        // OK with margins that leave no room must keep the dialog open. Cancel then closes it.
        stayedOpen = dialog->isVisible();
        dialog->findChild<QPushButton*>(QStringLiteral("cancelButton"))->click();
    });
    button(&preview, "setupButton")->click();
    QVERIFY(stayedOpen);
    QCOMPARE(messages.texts(),
             QStringList{QStringLiteral("页边距太大，纸上留不出打印的地方。请把页边距改小。")});
    // The refused margins must leave the page layout unchanged.
    QVERIFY(preview.pageLayout().isEquivalentTo(before));
    // The receipt paper in the layout is 241 mm wide.
    QCOMPARE(qRound(before.pageSize().size(QPageSize::Millimeter).width()), 241);
}

void TestReportPreview::designOpensTheStudiosCopyAndRereadsIt() {
    test::TempStudio studio;
    QVERIFY(studio.ok());
    // A studio that never changed the list template has no copy of its own yet.
    const QString own =
        studio.folder().file(ReportTemplate::relativePath(QStringLiteral("通用列表")));
    // Removing the studio's own copy makes load fall back to the installed template.
    QFile::remove(own);
    const ReportTemplate installed =
        ReportTemplate::load(store::dataFolder(), QStringLiteral("通用列表"));
    // The loaded template must come from somewhere other than the studio's own path.
    QVERIFY(installed.path() != QFileInfo(own).absoluteFilePath());

    OpenedFiles opened;
    // Design's open request is caught here instead of reaching the desktop.
    QDesktopServices::setUrlHandler(QStringLiteral("file"), &opened, "open");
    ui::ReportPreview preview(QStringLiteral("列表"), installed, listData(3));
    preview.show();
    QVERIFY(QTest::qWaitForWindowExposed(&preview));
    button(&preview, "designButton")->click();
    // The handler is removed at once, so it does not affect later tests.
    QDesktopServices::unsetUrlHandler(QStringLiteral("file"));

    // Design must open the studio's own copy by absolute path, not the installed file.
    QCOMPARE(opened.paths, QStringList{QFileInfo(own).absoluteFilePath()});
    QVERIFY(QFileInfo(opened.paths.first()).isAbsolute());
    QFile copy(own);
    QVERIFY(copy.open(QIODevice::ReadOnly));
    // The studio's copy must be a byte-for-byte copy of the installed template.
    QCOMPARE(copy.readAll(), [&] {
        QFile f(installed.path());
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }());
    copy.close();

    // The operator saves a changed layout and comes back to the preview.
    QVERIFY(copy.open(QIODevice::WriteOnly | QIODevice::Truncate));
    copy.write(QStringLiteral("<h1>改过的 {{title}}</h1>").toUtf8());
    copy.close();
    // Reactivating the window makes it reread the template and fill it again. {{title}} becomes
    // 商品价目表 from listData.
    QEvent activate(QEvent::WindowActivate);
    QApplication::sendEvent(&preview, &activate);
    QCOMPARE(preview.report().html, QStringLiteral("<h1>改过的 商品价目表</h1>"));
    // The short rewritten layout fits on one page.
    QCOMPARE(statusLine(&preview), ui::pageStatusText(1, 1));
}

void TestReportPreview::designWithNothingToOpenItSaysWhere() {
    test::TempStudio studio;
    QVERIFY(studio.ok());
    test::RecordingMessages messages;
    const ReportTemplate layout =
        ReportTemplate::load(store::dataFolder(), QStringLiteral("通用列表"));
    ui::ReportPreview preview(QStringLiteral("列表"), layout, listData(3));
    // The offscreen platform has no desktop to open files with.
    button(&preview, "designButton")->click();
    QCOMPARE(messages.shown().size(), 1);
    QVERIFY2(messages.last().startsWith(QStringLiteral("没有找到可以打开报表模板的程序。")),
             qPrintable(messages.last()));
    QVERIFY(messages.last().contains(QDir::toNativeSeparators(layout.path())));

    // A layout built in code has nothing to design.
    ui::ReportPreview built(QStringLiteral("收据"),
                            ReportTemplate::fromText(QStringLiteral("收据"), QStringLiteral("x")),
                            ReportData());
    // A template built from text has no file, so its design button is disabled.
    QVERIFY(!button(&built, "designButton")->isEnabled());
}

void TestReportPreview::missingTemplateIsShownAndNothingOpens() {
    test::TempStudio studio;
    QVERIFY(studio.ok());
    test::RecordingMessages messages;
    // A missing template makes previewReport return false without opening a window.
    QVERIFY(!ui::previewReport(nullptr, QStringLiteral("预约收款打印"),
                               QStringLiteral("没有这个模板"), ReportData()));
    // Exactly one message is shown, titled 错误, and it names the missing template's relative path.
    QCOMPARE(messages.shown().size(), 1);
    QCOMPARE(messages.shown().first().title, QStringLiteral("错误"));
    QVERIFY(messages.last().contains(QStringLiteral("打印报表/没有这个模板.htm")));
}

// Widgets need a full QApplication, which QTEST_MAIN provides.
QTEST_MAIN(TestReportPreview)
#include "tst_reportpreview.moc"
