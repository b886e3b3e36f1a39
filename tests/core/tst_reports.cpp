/*
 * Tests the report templates. fillReport fills {{...}} placeholders from a ReportData of named
 * texts and data sets: it escapes values for HTML, repeats a section per row or shows it for a
 * non-empty text, and leaves page tokens for the printer. checkReport lists unknown names and
 * structural errors without filling. Further tests cover the page meta tags readPage reads, where
 * ReportTemplate::load finds a file, how it decodes bytes and the charset tag standaloneHtml adds.
 * The last ones cover data sets made from queries and the company values read from the settings
 * database. orderData is the shared input of the filling and checking rows.
 */
#include "core/reports/ReportCompany.h"
#include "core/reports/ReportFill.h"
#include "core/reports/ReportTemplate.h"
#include "core/store/Sql.h"
#include "support/TempStudio.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QStringEncoder>
#include <QtTest>

using namespace studio;
using namespace studio::reports;

namespace {

// The data a booking form is filled from, in small.
ReportData orderData() {
    // Holds the awkward cases the rows need: markup characters, leading spaces, a line break with
    // a double space, quotes, and an empty text. It also holds a name that is both a text and a
    // data set column, a short second row, and a data set with a column but no rows.
    ReportData data;
    data.setText(QStringLiteral("gsname"), QStringLiteral("A&B <影楼>"));
    data.setText(QStringLiteral("yingshou"), QStringLiteral("  应 收 款：1200.00"));
    data.setText(QStringLiteral("beizhu"), QStringLiteral("第一行\n第二行  两个空格"));
    data.setText(QStringLiteral("quote"), QStringLiteral("\"x\" 'y'"));
    data.setText(QStringLiteral("logo"), QString());
    data.setText(QStringLiteral("item"), QStringLiteral("套系补款"));
    data.setText(QStringLiteral("copy"), QStringLiteral("文本"));
    data.setDataSet(
        QStringLiteral("dingdan"),
        ReportDataSet::fromRows({QStringLiteral("kehuid"), QStringLiteral("name")},
                                {{QStringLiteral("7"), QStringLiteral("<script>张三")}}));
    data.setDataSet(QStringLiteral("center"),
                    ReportDataSet::fromRows(
                        {QStringLiteral("spid1"), QStringLiteral("sl1"), QStringLiteral("name")},
                        {{QStringLiteral("A1"), QStringLiteral("1"), QStringLiteral("相册")},
                         {QStringLiteral("B2"), QStringLiteral("2")},
                         {QStringLiteral("C3"), QStringLiteral("3"), QStringLiteral("框")}}));
    data.setDataSet(QStringLiteral("copies"),
                    ReportDataSet::fromRows({QStringLiteral("copy")}, {{QStringLiteral("存根")},
                                                                       {QStringLiteral("财务")},
                                                                       {QStringLiteral("顾客")}}));
    data.setDataSet(QStringLiteral("empty"), ReportDataSet({QStringLiteral("spid1")}));
    return data;
}

// Fills a template made from the given text against orderData and keeps only the HTML.
QString fill(const QString& text) {
    return fillReport(ReportTemplate::fromText(QStringLiteral("t"), text), orderData()).html;
}

}  // namespace

class TestReports : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void filling_data();
    void filling();
    void check_data();
    void check();
    void pageTags_data();
    void pageTags();
    void footerTakesValuesAndPageNumbers();
    void templateFromDataFolderElseBesideTheProgram();
    void templateText_data();
    void templateText();
    void standaloneHtml_data();
    void standaloneHtml();
    void missingTemplateNamesTheFile();
    void dataSetFromQuery();
    void companyValues_data();
    void companyValues();
};

void TestReports::filling_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("html");
    // Ampersand and angle brackets become entities; the Chinese text passes through unchanged.
    QTest::newRow("value escaped") << "<b>{{gsname}}</b>"
                                   << "<b>A&amp;B &lt;影楼&gt;</b>";
    // Both quote kinds become entities, so a value can sit inside an attribute of either quoting.
    QTest::newRow("quotes escaped, fit for attributes")
        << "<i title=\"{{quote}}\">"
        << "<i title=\"&quot;x&quot; &#39;y&#39;\">";
    // Each leading space becomes &nbsp;, while spaces between words stay as they are.
    QTest::newRow("leading spaces kept") << "{{yingshou}}"
                                         << "&nbsp;&nbsp;应 收 款：1200.00";
    // A line break becomes <br>; in a run of spaces the first stays and each later one becomes
    // &nbsp;.
    QTest::newRow("line breaks and space runs") << "{{beizhu}}"
                                                << "第一行<br>第二行 &nbsp;两个空格";
    // Outside its section, dataset.column reads the first row.
    QTest::newRow("column of the first row outside its section")
        << "{{dingdan.kehuid}}/{{dingdan.name}}"
        << "7/&lt;script&gt;张三";
    QTest::newRow("column names ignore letter case") << "{{dingdan.NAME}}"
                                                     << "&lt;script&gt;张三";
    QTest::newRow("spaces inside braces") << "{{ dingdan.kehuid }}"
                                          << "7";
    // @row counts from 1, and inside the section a column resolves either bare or qualified by the
    // data set's name.
    QTest::newRow("one line per row") << "{{#center}}[{{@row}} {{spid1}} {{center.sl1}}]{{/center}}"
                                      << "[1 A1 1][2 B2 2][3 C3 3]";
    QTest::newRow("short row padded") << "{{#center}}<{{name}}>{{/center}}"
                                      << "<相册><><框>";
    // Inside copies, the row's column hides the text of the same name; outside it, the text is
    // used.
    QTest::newRow("row column before a text of the same name")
        << "{{copy}}|{{#copies}}{{copy}},{{/copies}}"
        << "文本|存根,财务,顾客,";
    QTest::newRow("empty data set repeats nothing") << "a{{#empty}}x{{spid1}}{{/empty}}b"
                                                    << "ab";
    // An inverted section shows only when its data set has no rows; center has three, so that part
    // prints nothing.
    QTest::newRow("inverted section of an empty data set")
        << "{{^empty}}没有数据{{/empty}}{{^center}}x{{/center}}"
        << "没有数据";
    QTest::newRow("empty text hides its section")
        << "{{#logo}}<img src=\"{{logo}}\">{{/logo}}{{^logo}}无{{/logo}}"
        << "无";
    QTest::newRow("non-empty text shows its section once") << "{{#item}}交费项目：{{item}}{{/item}}"
                                                           << "交费项目：套系补款";
    // Each outer row runs the whole inner section, and a qualified name reads the first row of
    // another data set.
    QTest::newRow("three copies of a receipt, each with all lines")
        << "{{#copies}}{{copy}}:{{#center}}{{spid1}}{{/center}}:{{dingdan.kehuid}};{{/copies}}"
        << "存根:A1B2C3:7;财务:A1B2C3:7;顾客:A1B2C3:7;";
    QTest::newRow("inner section sees the outer row")
        << "{{#copies}}{{#center}}{{copy}}{{/center}}|{{/copies}}"
        << "存根存根存根|财务财务财务|顾客顾客顾客|";
    // @columns repeats over the column names and @cells over the current row's values, with a
    // short row giving an empty cell.
    QTest::newRow("headings and cells of a data set")
        << "{{#center.@columns}}<th>{{@value}}</th>{{/center.@columns}}"
           "{{#center}}<tr>{{#center.@cells}}<td>{{@value}}</td>{{/center.@cells}}</tr>{{/center}}"
        << "<th>spid1</th><th>sl1</th><th>name</th><tr><td>A1</td><td>1</td><td>相册</td></tr>"
           "<tr><td>B2</td><td>2</td><td></td></tr><tr><td>C3</td><td>3</td><td>框</td></tr>";
    QTest::newRow("unknown placeholder prints nothing")
        << "[{{gsnmae}}][{{dingdan.nmae}}][{{nothing.x}}]"
        << "[][][]";
    // The tokens stay for the printer, with the spaces inside the braces dropped.
    QTest::newRow("page tokens left for the printer") << "{{@page}}/{{ @pages }}"
                                                      << "{{@page}}/{{@pages}}";
    QTest::newRow("today") << "{{@date}}"
                           << QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"));
    // Text that only looks like a placeholder prints as it stands.
    QTest::newRow("single braces are text") << "{a} {{gsname}"
                                            << "{a} {{gsname}";
}

void TestReports::filling() {
    QFETCH(QString, text);
    QFETCH(QString, html);
    QCOMPARE(fill(text), html);
}

void TestReports::check_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("unknown");
    QTest::addColumn<int>("errors");
    QTest::newRow("all known")
        << "{{gsname}}{{#center}}{{@row}}{{spid1}}{{copy}}{{/center}}{{dingdan.name}}{{@date}}"
        << QStringList() << 0;
    // Unknown names are listed once each, in order of first use, and the stray closing tag is the
    // one error.
    QTest::newRow("misspelt names, each once") << "{{gsnmae}}{{dingdan.nmae}}{{gsnmae}}{{/center}}"
                                               << QStringList{"gsnmae", "dingdan.nmae"} << 1;
    // Names inside a data set with no rows are still checked against its columns.
    QTest::newRow("inside a data set without rows")
        << "{{#empty}}{{spid2}}{{/empty}}" << QStringList{"spid2"} << 0;
    // logo is a text, so logo.width names nothing.
    QTest::newRow("inside a hidden text section")
        << "{{#logo}}{{logo.width}}{{/logo}}" << QStringList{"logo.width"} << 0;
    QTest::newRow("row number outside any rows")
        << "{{@row}}{{@value}}" << QStringList{"@row", "@value"} << 0;
    QTest::newRow("column outside its section") << "{{spid1}}" << QStringList{"spid1"} << 0;
    QTest::newRow("section not closed") << "{{#center}}{{spid1}}" << QStringList() << 1;
    // Crossed sections give two errors, where an unclosed one gives one.
    QTest::newRow("sections crossed")
        << "{{#center}}{{#copies}}{{/center}}{{/copies}}" << QStringList() << 2;
    // A section over a name that does not exist is reported as unknown, not as an error.
    QTest::newRow("section over nothing")
        << "{{#lines}}x{{/lines}}{{#lines.@cells}}{{/lines.@cells}}"
        << QStringList{"lines", "lines.@cells"} << 0;
    QTest::newRow("braces not closed") << "{{gsname" << QStringList() << 1;
    // An unknown page size counts as an error in checking, while readPage keeps the defaults for
    // it.
    QTest::newRow("unreadable paper")
        << "<meta name=\"page-size\" content=\"A9\">" << QStringList() << 1;
}

void TestReports::check() {
    QFETCH(QString, text);
    QFETCH(QStringList, unknown);
    QFETCH(int, errors);
    const ReportCheck check =
        checkReport(ReportTemplate::fromText(QStringLiteral("t"), text), orderData());
    QCOMPARE(check.unknown, unknown);
    QCOMPARE(check.errors.size(), errors);
    // ok() holds exactly when there are no unknown names and no errors.
    QCOMPARE(check.ok(), unknown.isEmpty() && errors == 0);
}

void TestReports::pageTags_data() {
    QTest::addColumn<QString>("head");
    QTest::addColumn<QString>("sizeName");
    QTest::addColumn<double>("width");
    QTest::addColumn<double>("height");
    QTest::addColumn<bool>("landscape");
    QTest::addColumn<QList<double>>("margins");  // top right bottom left
    // With no tags the page is A4 upright, 210 by 297 millimetres, with 10 millimetre margins.
    QTest::newRow("no tags: A4 upright")
        << ""
        << "A4" << 210.0 << 297.0 << false << QList<double>{10, 10, 10, 10};
    QTest::newRow("receipt") << "<meta name=\"page-size\" content=\"receipt\">"
                             << "receipt" << 241.0 << 140.0 << false
                             << QList<double>{10, 10, 10, 10};
    // Tag and attribute names ignore case, and attributes come in any order with any quoting. A
    // size given in millimetres has no name, and margins run top, right, bottom, left.
    QTest::newRow("millimetres, margins, landscape, attribute order and quotes")
        << "<META content='210 x 99mm' name='Page-Size'><meta name=page-orientation "
           "content=landscape>"
           "<meta name=\"page-margins\" content=\"5 6 7 8\">"
        << "" << 210.0 << 99.0 << true << QList<double>{5, 6, 7, 8};
    // Each unreadable tag is dropped on its own: two margin numbers are not enough, and sideways
    // is no orientation.
    QTest::newRow("unreadable tags keep the defaults")
        << "<meta name=\"page-size\" content=\"huge\"><meta name=\"page-margins\" content=\"1 2\">"
           "<meta name=\"page-orientation\" content=\"sideways\">"
        << "A4" << 210.0 << 297.0 << false << QList<double>{10, 10, 10, 10};
}

void TestReports::pageTags() {
    QFETCH(QString, head);
    QFETCH(QString, sizeName);
    QFETCH(double, width);
    QFETCH(double, height);
    QFETCH(bool, landscape);
    QFETCH(QList<double>, margins);
    const ReportPage page = readPage(QStringLiteral("<html><head>") + head +
                                     QStringLiteral("</head><body>x</body></html>"));
    QCOMPARE(page.sizeName, sizeName);
    QCOMPARE(page.widthMm, width);
    QCOMPARE(page.heightMm, height);
    QCOMPARE(page.landscape, landscape);
    QCOMPARE((QList<double>{page.marginTopMm, page.marginRightMm, page.marginBottomMm,
                            page.marginLeftMm}),
             margins);
}

void TestReports::footerTakesValuesAndPageNumbers() {
    // The footer comes from a meta tag; its values go in unescaped, and footerFor puts in the page
    // number and the page count.
    const FilledReport filled = fillReport(
        ReportTemplate::fromText(QStringLiteral("t"),
                                 QStringLiteral("<meta name=\"page-footer\" content=\"{{gsname}} "
                                                "第 {{@page}} 页  共 {{@pages}} 页\">")),
        orderData());
    QVERIFY(filled.check.ok());
    QCOMPARE(filled.page.footerFor(2, 5), QStringLiteral("A&B <影楼> 第 2 页  共 5 页"));
}

void TestReports::templateFromDataFolderElseBesideTheProgram() {
    test::TempStudio studio;
    QVERIFY2(studio.ok(), qPrintable(studio.error()));
    QDir(studio.path()).mkpath(QStringLiteral("打印报表"));
    QFile own(studio.folder().file(QStringLiteral("打印报表/通用列表.htm")));
    QVERIFY(own.open(QIODevice::WriteOnly | QIODevice::Truncate));
    own.write(QStringLiteral("<p>本店的 {{title}}</p>").toUtf8());
    own.close();
    // A template in the data folder's 打印报表 subfolder is found first.
    const ReportTemplate studioCopy =
        ReportTemplate::load(studio.folder(), QStringLiteral("通用列表"));
    QVERIFY(studioCopy.ok());
    QCOMPARE(studioCopy.path(), QFileInfo(own).absoluteFilePath());
    ReportData data;
    data.setText(QStringLiteral("title"), QStringLiteral("价目表"));
    QCOMPARE(fillReport(studioCopy, data).html, QStringLiteral("<p>本店的 价目表</p>"));

    // With the studio's copy removed, load falls back to the 打印报表 folder beside the program.
    QVERIFY(own.remove());
    const ReportTemplate installed =
        ReportTemplate::load(studio.folder(), QStringLiteral("通用列表"));
    QVERIFY2(installed.ok(), qPrintable(installed.status().message()));
    QCOMPARE(QFileInfo(installed.path()).absolutePath(),
             QDir(DataFolder::programFolder()).absoluteFilePath(QStringLiteral("打印报表")));
    QVERIFY(installed.text().contains(QStringLiteral("{{#lines}}")));
}

void TestReports::templateText_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("text");
    const QString chinese = QStringLiteral("<p>影楼名称：{{gsname}}</p>");
    QTest::newRow("utf-8") << chinese.toUtf8() << chinese;
    // The byte order mark is dropped in decoding.
    QTest::newRow("utf-8 with byte order mark")
        << QByteArray("\xEF\xBB\xBF") + chinese.toUtf8() << chinese;
    // The code-page row is added only when the GB18030 encoder is available.
    QStringEncoder gb("GB18030");
    if (gb.isValid())
        QTest::newRow("Chinese code page") << QByteArray(gb.encode(chinese)) << chinese;
}

void TestReports::templateText() {
    QFETCH(QByteArray, bytes);
    QFETCH(QString, text);
    QCOMPARE(ReportTemplate::decode(bytes), text);
}

void TestReports::standaloneHtml_data() {
    QTest::addColumn<QString>("html");
    QTest::addColumn<QString>("standalone");
    // standaloneHtml puts a UTF-8 charset tag right after the head tag, whatever its case or
    // attributes, or at the start when there is no head. A page that already declares its encoding
    // is left unchanged.
    QTest::newRow("head") << "<html><head><title>x</title></head></html>"
                          << "<html><head><meta charset=\"utf-8\"><title>x</title></head></html>";
    QTest::newRow("head with attributes") << "<HEAD lang=\"zh\">"
                                          << "<HEAD lang=\"zh\"><meta charset=\"utf-8\">";
    QTest::newRow("no head") << "<p>收据</p>"
                             << "<meta charset=\"utf-8\"><p>收据</p>";
    QTest::newRow("encoding declared")
        << "<head><meta http-equiv=\"Content-Type\" content=\"text/html; charset=utf-8\"></head>"
        << "<head><meta http-equiv=\"Content-Type\" content=\"text/html; charset=utf-8\"></head>";
}

void TestReports::standaloneHtml() {
    QFETCH(QString, html);
    QFETCH(QString, standalone);
    FilledReport filled;
    filled.html = html;
    QCOMPARE(filled.standaloneHtml(), standalone);
}

void TestReports::missingTemplateNamesTheFile() {
    test::TempStudio studio;
    QVERIFY(studio.ok());
    const ReportTemplate missing =
        ReportTemplate::load(studio.folder(), QStringLiteral("没有这个模板"));
    QVERIFY(!missing.ok());
    QVERIFY(missing.text().isEmpty());
    const QString message = missing.status().message();
    // The message names the file relative to the data folder and also contains the full reports
    // folder in native separators.
    QVERIFY2(message.startsWith(QStringLiteral("找不到报表模板文件“打印报表/没有这个模板.htm”")),
             qPrintable(message));
    QVERIFY2(message.contains(QDir::toNativeSeparators(studio.folder().reportsFolder())),
             qPrintable(message));
}

void TestReports::dataSetFromQuery() {
    test::TempStudio studio;
    QVERIFY(studio.ok());
    studio.exec(QStringLiteral(
        "insert into center (spid1, sl1, spname, jiage) values ('A1', '2', '相册 <大>', '12.50'), "
        "('B2', null, null, null)"));
    const ReportDataSet set = ReportDataSet::fromQuery(
        sql::exec(studio.main(),
                  QStringLiteral("select id, spid1, sl1, spname, jiage, 1.0 as whole, 2.5 as half "
                                 "from center order by id")));
    QCOMPARE(set.columns(),
             (QStringList{"id", "spid1", "sl1", "spname", "jiage", "whole", "half"}));
    QCOMPARE(set.rowCount(), 2);
    // id is generated, so rows are compared from their second value; a whole real prints without a
    // fraction, 1.0 as 1, while 2.5 stays as it is.
    QCOMPARE(set.row(0).mid(1), (QStringList{"A1", "2", "相册 <大>", "12.50", "1", "2.5"}));
    // Nulls become empty texts.
    QCOMPARE(set.row(1).mid(1, 4), (QStringList{"B2", "", "", ""}));
    // Asking past the last row gives an empty text.
    QCOMPARE(set.value(5, QStringLiteral("spid1")), QString());
    // A picture's bytes show as nothing.
    sql::exec(studio.settings(), QStringLiteral("update iset set logo=:l"),
              {{QStringLiteral(":l"), QByteArray("\xFF\xD8\xFF\xE0", 4)}});
    const ReportDataSet logo = ReportDataSet::fromQuery(
        sql::exec(studio.settings(), QStringLiteral("select gsid, logo from iset")));
    QCOMPARE(logo.row(0), (QStringList{"1", ""}));

    ReportData data;
    data.setDataSet(QStringLiteral("center"), set);
    // Values from a query are escaped in filling like any other value.
    QCOMPARE(fillReport(ReportTemplate::fromText(
                            QStringLiteral("t"),
                            QStringLiteral("{{#center}}{{spid1}}={{spname}};{{/center}}")),
                        data)
                 .html,
             QStringLiteral("A1=相册 &lt;大&gt;;B2=;"));
}

void TestReports::companyValues_data() {
    QTest::addColumn<QByteArray>("logo");
    QTest::addColumn<QString>("logoPrefix");
    QTest::newRow("no logo") << QByteArray() << "";
    // The JPEG row expects the whole data URL of all eight bytes; the PNG row checks only the
    // prefix.
    QTest::newRow("jpeg") << QByteArray("\xFF\xD8\xFF\xE0rest", 8)
                          << "data:image/jpeg;base64,/9j/4HJlc3Q=";
    QTest::newRow("png") << QByteArray("\x89PNG\r\n\x1A\nrest", 12) << "data:image/png;base64,";
    // Bytes that are not a known picture give no logo.
    QTest::newRow("not a picture") << QByteArray("plain text") << "";
}

void TestReports::companyValues() {
    QFETCH(QByteArray, logo);
    QFETCH(QString, logoPrefix);
    test::TempStudio studio;
    QVERIFY(studio.ok());
    // A null QByteArray is bound as a typed null, so the logo column is stored as null.
    sql::exec(
        studio.settings(),
        QStringLiteral(
            "update iset set gsname=:n, gsaddr=:a, gstel1=:t, gstel2=:t2, neirong=:c, logo=:l"),
        {{QStringLiteral(":n"), QStringLiteral("玫瑰婚纱摄影")},
         {QStringLiteral(":a"), QStringLiteral("中山路 8 号")},
         {QStringLiteral(":t"), QStringLiteral("0571-8888")},
         {QStringLiteral(":t2"), QStringLiteral("139")},
         {QStringLiteral(":c"), QStringLiteral("欢迎光临")},
         {QStringLiteral(":l"),
          logo.isNull() ? QVariant(QMetaType(QMetaType::QByteArray)) : QVariant(logo)}});
    const ReportData data = reports::companyValues(studio.settings());
    QCOMPARE(data.text(QStringLiteral("gsname")), QStringLiteral("玫瑰婚纱摄影"));
    QCOMPARE(data.text(QStringLiteral("gsid")), QStringLiteral("1"));
    // dianhua is the first phone number with a label in front.
    QCOMPARE(data.text(QStringLiteral("dianhua")), QStringLiteral("电话：0571-8888"));
    const QString logoUrl = data.text(QStringLiteral("logo"));
    QCOMPARE(logoUrl.left(logoPrefix.size()), logoPrefix);
    // The URL is empty exactly when no prefix is expected.
    QCOMPARE(logoUrl.isEmpty(), logoPrefix.isEmpty());

    // The company name is reachable as iset.gsname and the other columns as bare names, and the
    // logo section shows only when a URL was made.
    const FilledReport filled = fillReport(
        ReportTemplate::fromText(QStringLiteral("t"),
                                 QStringLiteral("{{iset.gsname}}|{{gsaddr}}|{{gstel2}}|{{neirong}}|"
                                                "{{#logo}}<img src=\"{{logo}}\">{{/logo}}")),
        data);
    QVERIFY(filled.check.ok());
    QString expected = QStringLiteral("玫瑰婚纱摄影|中山路 8 号|139|欢迎光临|");
    if (!logoPrefix.isEmpty())
        expected += QStringLiteral("<img src=\"%1\">").arg(data.text(QStringLiteral("logo")));
    QCOMPARE(filled.html, expected);
}

QTEST_GUILESS_MAIN(TestReports)
#include "tst_reports.moc"
