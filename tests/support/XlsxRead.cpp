/*
 * Reads the first sheet of an .xlsx workbook for test checks by piping three XML parts out of the
 * archive with the external unzip tool and walking each with a stream reader. The shared strings
 * and the style tables are read first, because cells refer to both by index: a cell's "s"
 * attribute picks an entry of cellXfs, which in turn picks a font, a border and a number format.
 * The worksheet pass then fills one XlsxCell per listed reference, plus merged ranges and column
 * widths. A missing or unreadable part yields an empty reader, so the tables it would fill stay
 * empty.
 */
#include "XlsxRead.h"

#include <QProcess>
#include <QXmlStreamReader>

namespace studio::test {
namespace {

// "-p" sends the entry to standard output. A start failure, a run longer than 30 s or a non-zero
// exit (for example an entry missing from the archive) gives an empty array, which the readers
// treat as a document with no elements.
QByteArray unzipEntry(const QString& file, const QString& entry) {
    QProcess unzip;
    unzip.start(QStringLiteral("unzip"), {QStringLiteral("-p"), file, entry});
    if (!unzip.waitForFinished(30000) || unzip.exitCode() != 0) return {};
    return unzip.readAllStandardOutput();
}

QString attribute(const QXmlStreamReader& xml, const char* name) {
    return xml.attributes().value(QLatin1String(name)).toString();
}

struct Font {
    QString name;
    double size = 0;
    bool bold = false;
    QString color;
};

struct Style {
    int font = 0;
    int border = 0;
    int numberFormat = 0;
};

}  // namespace

// Column letters are bijective base 26, so there is no zero digit. For column 28: (27 % 26) gives
// 'B', then c becomes 27 / 26 = 1, giving 'A', for "AB". For column 26: 25 gives 'Z', then c
// becomes 0, for "Z". A column of 0 or less leaves only the row number.
QString cellRef(int row, int column) {
    QString letters;
    for (int c = column; c > 0; c = (c - 1) / 26) letters.prepend(QChar(u'A' + (c - 1) % 26));
    return letters + QString::number(row);
}

XlsxSheet readXlsx(const QString& file) {
    QStringList shared;
    QXmlStreamReader strings(unzipEntry(file, QStringLiteral("xl/sharedStrings.xml")));
    while (!strings.atEnd()) {
        strings.readNext();
        // Each si starts a new entry; every t inside it is appended, so a text split into several
        // runs comes out joined.
        if (strings.isStartElement() && strings.name() == u"si") shared << QString();
        if (strings.isStartElement() && strings.name() == u"t")
            shared.last() += strings.readElementText(QXmlStreamReader::IncludeChildElements);
    }

    QList<Font> fonts;
    QList<QStringList> borders;
    QList<Style> styles;
    QHash<int, QString> formats;
    QXmlStreamReader xml(unzipEntry(file, QStringLiteral("xl/styles.xml")));
    // Records which of the three lists is open, so a child element is added to the right table. An
    // xf under cellStyleXfs arrives while the section is empty and is ignored, which keeps cellXfs
    // indices aligned with the cells' "s" values.
    QString section;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isEndElement() &&
            (xml.name() == u"fonts" || xml.name() == u"borders" || xml.name() == u"cellXfs"))
            section.clear();
        if (!xml.isStartElement()) continue;
        const auto name = xml.name();
        if (name == u"fonts" || name == u"borders" || name == u"cellXfs") {
            section = name.toString();
        } else if (name == u"numFmt") {
            // Number formats are taken in any section; built-in format ids have no entry, so they
            // map to an empty text.
            formats.insert(attribute(xml, "numFmtId").toInt(), attribute(xml, "formatCode"));
        } else if (section == u"fonts") {
            if (name == u"font") fonts << Font();
            if (name == u"b") fonts.last().bold = true;
            if (name == u"sz") fonts.last().size = attribute(xml, "val").toDouble();
            if (name == u"name") fonts.last().name = attribute(xml, "val");
            if (name == u"color") fonts.last().color = attribute(xml, "rgb");
        } else if (section == u"borders") {
            if (name == u"border")
                borders << QStringList{QString(), QString(), QString(), QString()};
            // The order matches XlsxCell::borders. Other children, such as diagonal, give -1 and
            // are skipped.
            const int side = QStringList{"left", "right", "top", "bottom"}.indexOf(name.toString());
            if (side >= 0) borders.last()[side] = attribute(xml, "style");
        } else if (section == u"cellXfs" && name == u"xf") {
            styles << Style{attribute(xml, "fontId").toInt(), attribute(xml, "borderId").toInt(),
                            attribute(xml, "numFmtId").toInt()};
        }
    }

    XlsxSheet sheet;
    QXmlStreamReader cells(unzipEntry(file, QStringLiteral("xl/worksheets/sheet1.xml")));
    QString ref;
    while (!cells.atEnd()) {
        cells.readNext();
        if (!cells.isStartElement()) continue;
        const auto name = cells.name();
        if (name == u"c") {
            // The reference is kept because the f, v and t children that follow carry none and
            // must attach to this cell.
            ref = attribute(cells, "r");
            XlsxCell& cell = sheet.cells[ref];
            // Without a "t" attribute the cell counts as a number.
            cell.type = cells.attributes().hasAttribute(QLatin1String("t")) ? attribute(cells, "t")
                                                                            : QStringLiteral("n");
            // A missing "s" reads as 0. An index outside the lists gives a default Style or Font
            // through value(), so the cell ends up with no font and size 0.
            const Style style = styles.value(attribute(cells, "s").toInt());
            const Font font = fonts.value(style.font);
            cell.font = font.name;
            cell.size = font.size;
            cell.bold = font.bold;
            cell.color = font.color;
            cell.borders = borders.value(style.border, QStringList(4));
            cell.numberFormat = formats.value(style.numberFormat);
        } else if (name == u"f") {
            // A formula cell keeps its formula text as its value; its cached result in the
            // following v is skipped by the type check below.
            sheet.cells[ref].type = QStringLiteral("f");
            sheet.cells[ref].value = cells.readElementText();
        } else if (name == u"v" && sheet.cells[ref].type != u"f") {
            const QString v = cells.readElementText();
            // For "s" the text is an index into the shared strings, e.g. "3" gives the fourth
            // entry; a bad index gives an empty value.
            sheet.cells[ref].value = sheet.cells[ref].type == u"s" ? shared.value(v.toInt()) : v;
        } else if (name == u"t" && sheet.cells[ref].type == u"inlineStr") {
            // Sheets written row by row hold their text in the cell itself.
            sheet.cells[ref].value += cells.readElementText();
        } else if (name == u"mergeCell") {
            sheet.merged << attribute(cells, "ref");
        } else if (name == u"col") {
            // min and max are inclusive: min=2, max=4, width=12 stores 12 for columns 2, 3 and 4.
            for (int c = attribute(cells, "min").toInt(); c <= attribute(cells, "max").toInt(); ++c)
                sheet.widths.insert(c, attribute(cells, "width").toDouble());
        }
    }
    return sheet;
}

}  // namespace studio::test
