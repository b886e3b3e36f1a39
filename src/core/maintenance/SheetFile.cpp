/*
 * Reads the first sheet of an .xlsx workbook, or a CSV or text file, into a SheetTable of text
 * rows, each tagged with its row number in the file. For a workbook, Archive reads zip entries and
 * workbookParts finds the first sheet and the shared-string and style parts through the workbook's
 * relationships. Each cell's stored value becomes text by its type and, for numbers, by whether
 * its style shows a date. For CSV, decode picks UTF-8 or GB18030, separatorOf picks tab or comma,
 * and a quote-aware scanner splits the fields. Rows with no non-blank cell are dropped.
 */
#include "core/maintenance/SheetFile.h"

#include <zip.h>
#include <QDate>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSet>
#include <QStringDecoder>
#include <QXmlStreamReader>
#include <cmath>
#include <memory>
#include <optional>

namespace studio::maintenance {
namespace {

// A damaged or hostile archive must not make the program swallow gigabytes.
constexpr zip_uint64_t kMaxEntryBytes = 256ull * 1024 * 1024;

// Names only the file's name, not its folder.
QString unreadable(const QString& path) {
    return QStringLiteral("无法读取文件：%1\n请确认它是 Excel 工作簿（.xlsx）或 CSV 文件。")
        .arg(QFileInfo(path).fileName());
}

void dropTrailingEmptyCells(QStringList& cells) {
    while (!cells.isEmpty() && cells.last().trimmed().isEmpty()) cells.removeLast();
}

// Trailing blank cells are cut first, so a row of blanks vanishes. The file row number is kept, so
// dropped rows leave gaps in line.
void addRow(SheetTable& table, int line, QStringList cells) {
    dropTrailingEmptyCells(cells);
    if (!cells.isEmpty()) table.rows.push_back({line, std::move(cells)});
}

// ---- xlsx ------------------------------------------------------------------

struct ZipCloser {
    // The archive is opened read-only, so it is closed without writing anything back.
    void operator()(zip_t* z) const { zip_discard(z); }
};

class Archive {
public:
    explicit Archive(const QString& path) {
        int error = 0;
        // A failed open leaves zip_ empty; isOpen reports it and the error code is not used.
        zip_.reset(zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY, &error));
    }
    bool isOpen() const { return bool(zip_); }
    bool has(const QString& name) const {
        zip_stat_t st;
        // Entry names are matched without regard to case.
        return zip_stat(zip_.get(), name.toUtf8().constData(), ZIP_FL_NOCASE, &st) == 0;
    }
    // The entry's bytes; nullopt when it is missing, too large or damaged.
    std::optional<QByteArray> read(const QString& name) const {
        const QByteArray entry = name.toUtf8();
        zip_stat_t st;
        zip_stat_init(&st);
        // The size is checked before anything is allocated, so an entry claiming more than
        // kMaxEntryBytes, or no size at all, is refused unread.
        if (zip_stat(zip_.get(), entry.constData(), ZIP_FL_NOCASE, &st) != 0 ||
            !(st.valid & ZIP_STAT_SIZE) || st.size > kMaxEntryBytes)
            return std::nullopt;
        zip_file_t* file = zip_fopen(zip_.get(), entry.constData(), ZIP_FL_NOCASE);
        if (!file) return std::nullopt;
        QByteArray bytes(qsizetype(st.size), Qt::Uninitialized);
        const zip_int64_t got = zip_fread(file, bytes.data(), st.size);
        zip_fclose(file);
        // A short read counts as damage, not as a shorter entry.
        if (got < 0 || zip_uint64_t(got) != st.size) return std::nullopt;
        return bytes;
    }

private:
    std::unique_ptr<zip_t, ZipCloser> zip_;
};

QString attr(const QXmlStreamReader& xml, QLatin1String name) {
    return xml.attributes().value(name).toString();
}

// The text of an <si> or <is>: its runs, without the phonetic guide (<rPh>) some
// programs add to Chinese names.
QString richText(QXmlStreamReader& xml) {
    QString text;
    // The element's own name is taken so the same loop ends at </si> or </is>.
    const QString end = xml.name().toString();
    while (!xml.atEnd()) {
        xml.readNext();
        // Phonetic parts are skipped whole; every <t> run elsewhere, plain or inside a rich run,
        // is appended in order.
        if (xml.isStartElement() && (xml.name() == u"rPh" || xml.name() == u"phoneticPr"))
            xml.skipCurrentElement();
        else if (xml.isStartElement() && xml.name() == u"t")
            text += xml.readElementText();
        else if (xml.isEndElement() && xml.name() == end)
            break;
    }
    return text;
}

QStringList sharedStrings(const QByteArray& bytes) {
    QStringList strings;
    QXmlStreamReader xml(bytes);
    while (!xml.atEnd()) {
        xml.readNext();
        // The list index is the shared-string index that cells of type "s" refer to.
        if (xml.isStartElement() && xml.name() == u"si") strings << richText(xml);
    }
    return strings;
}

// Built-in number formats that show a date (the general ones and those of the
// Chinese, Japanese and Korean locales); times alone are not dates.
bool builtInDateFormat(int id) {
    static const QSet<int> ids = {14, 15, 16, 17, 22, 27, 28, 29, 30,
                                  31, 36, 50, 51, 52, 53, 54, 57, 58};
    return ids.contains(id);
}

// A format code shows a date when it has a year or day outside quoted text,
// escapes and [colour]/[locale] parts ("m" alone may be minutes).
bool customDateFormat(const QString& code) {
    // Example: "yyyy-mm-dd" is a date at its first y. "[h]:mm" and "hh:mm" are not, since the
    // bracket is skipped and m alone does not count. In "0\d", the backslash skips the d.
    bool quoted = false, bracket = false;
    for (qsizetype i = 0; i < code.size(); ++i) {
        const QChar c = code.at(i);
        if (quoted) {
            quoted = c != u'"';
        } else if (bracket) {
            bracket = c != u']';
        } else if (c == u'"') {
            quoted = true;
        } else if (c == u'[') {
            bracket = true;
        } else if (c == u'\\') {
            ++i;
        } else if (c.toLower() == u'y' || c.toLower() == u'd') {
            return true;
        }
    }
    return false;
}

// For each cell style (the s attribute), whether it shows a date.
QList<bool> dateStyles(const QByteArray& bytes) {
    QHash<int, bool> custom;
    QList<bool> styles;
    QXmlStreamReader xml(bytes);
    // Only <xf> inside <cellXfs> counts; the <xf> of cellStyleXfs are not cell styles.
    bool inCellXfs = false;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement() && xml.name() == u"numFmt") {
            custom.insert(attr(xml, QLatin1String("numFmtId")).toInt(),
                          customDateFormat(attr(xml, QLatin1String("formatCode"))));
        } else if (xml.isStartElement() && xml.name() == u"cellXfs") {
            inCellXfs = true;
        } else if (xml.isEndElement() && xml.name() == u"cellXfs") {
            inCellXfs = false;
        } else if (inCellXfs && xml.isStartElement() && xml.name() == u"xf") {
            const int id = attr(xml, QLatin1String("numFmtId")).toInt();
            // The list position equals the style index in a cell's s attribute. A numFmtId defined
            // in the workbook overrides the built-in meaning of that id.
            styles << (custom.contains(id) ? custom.value(id) : builtInDateFormat(id));
        }
    }
    return styles;
}

QString numberText(const QString& stored) {
    bool ok = false;
    const double d = stored.toDouble(&ok);
    if (!ok || !std::isfinite(d)) return stored;
    // Whole values below 1e15 print without a decimal point. Others print with 15 significant
    // digits, so "3" gives "3" and "0.30000000000000004" gives "0.3". Text that is not a finite
    // number is returned as stored.
    if (d == std::floor(d) && std::fabs(d) < 1e15) return QString::number(qint64(d));
    return QString::number(d, 'g', 15);
}

QString serialDateText(const QString& stored, bool date1904) {
    bool ok = false;
    const double serial = stored.toDouble(&ok);
    // A value that is not a number, is negative or is past the accepted upper bound is shown as a
    // plain number instead of a date. A fractional part, the time of day, is dropped.
    if (!ok || serial < 0 || serial > 2958465) return numberText(stored);
    const qint64 days = qint64(std::floor(serial));
    if (date1904) return QDate(1904, 1, 1).addDays(days).toString(QStringLiteral("yyyy-MM-dd"));
    // The 1900 system counts a 29 February 1900 that never was (serial 60).
    const QDate base = days < 60 ? QDate(1899, 12, 31) : QDate(1899, 12, 30);
    return base.addDays(days).toString(QStringLiteral("yyyy-MM-dd"));
}

// "BC12" → 54 (columns from 0); -1 when the reference has no letters.
int columnOf(QStringView ref) {
    // Letters are read as base 26 with A=1. For "BC12", B=2 and C=3 give 2×26+3=55, less 1 is 54.
    // Reading stops at the first character that is not a letter.
    int column = 0, letters = 0;
    for (QChar c : ref) {
        const char16_t u = c.toUpper().unicode();
        if (u < u'A' || u > u'Z') break;
        column = column * 26 + (u - u'A' + 1);
        ++letters;
    }
    return letters == 0 ? -1 : column - 1;
}

// Where the workbook's first sheet is, and the shared strings and styles.
struct WorkbookParts {
    QString firstSheet;
    // Defaults used when the relationships do not name these parts.
    QString sharedStrings = QStringLiteral("xl/sharedStrings.xml");
    QString styles = QStringLiteral("xl/styles.xml");
    bool date1904 = false;
};

QString partPath(const QString& target) {
    // Targets are relative to xl/ unless they begin with "/". So "worksheets/sheet1.xml" and
    // "/xl/worksheets/sheet1.xml" both give "xl/worksheets/sheet1.xml".
    if (target.startsWith(u'/')) return target.mid(1);
    return QStringLiteral("xl/") + target;
}

std::optional<WorkbookParts> workbookParts(const Archive& zip) {
    const auto workbook = zip.read(QStringLiteral("xl/workbook.xml"));
    const auto rels = zip.read(QStringLiteral("xl/_rels/workbook.xml.rels"));
    if (!workbook || !rels) return std::nullopt;
    WorkbookParts parts;
    QString sheetRel;
    QXmlStreamReader xml(*workbook);
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement()) continue;
        if (xml.name() == u"workbookPr") {
            const QString v = attr(xml, QLatin1String("date1904"));
            parts.date1904 = v == u"1" || v == u"true";
        } else if (xml.name() == u"sheet" && sheetRel.isEmpty()) {
            for (const QXmlStreamAttribute& a : xml.attributes())
                if (a.name() == u"id") sheetRel = a.value().toString();
        }
    }
    QXmlStreamReader r(*rels);
    while (!r.atEnd()) {
        r.readNext();
        if (!r.isStartElement() || r.name() != u"Relationship") continue;
        const QString id = attr(r, QLatin1String("Id"));
        const QString type = attr(r, QLatin1String("Type"));
        const QString target = partPath(attr(r, QLatin1String("Target")));
        if (id == sheetRel) parts.firstSheet = target;
        if (type.endsWith(QStringLiteral("/sharedStrings"))) parts.sharedStrings = target;
        if (type.endsWith(QStringLiteral("/styles"))) parts.styles = target;
    }
    // Without the first sheet's part there is nothing to read, and the caller reports the file as
    // unreadable.
    if (parts.firstSheet.isEmpty()) return std::nullopt;
    return parts;
}

// ---- csv -------------------------------------------------------------------

QString decode(const QByteArray& bytes, TextEncoding& encoding) {
    static const QByteArray bom("\xEF\xBB\xBF", 3);
    // A UTF-8 byte-order mark wins over any encoding the caller asked for, and the mark itself is
    // dropped.
    if (bytes.startsWith(bom)) {
        encoding = TextEncoding::Utf8;
        return QString::fromUtf8(bytes.mid(3));
    }
    if (encoding == TextEncoding::Detect) {
        // Stateless decoding over the whole buffer flags any invalid sequence. In that case Detect
        // falls back to GB18030, and the choice is reported back through encoding.
        QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        const QString text = utf8.decode(bytes);
        if (!utf8.hasError()) {
            encoding = TextEncoding::Utf8;
            return text;
        }
        encoding = TextEncoding::Gb18030;
    }
    if (encoding == TextEncoding::Utf8) return QString::fromUtf8(bytes);
    QStringDecoder gb("GB18030");
    return gb.decode(bytes);
}

QChar separatorOf(const QString& text) {
    const QStringView firstLine = QStringView(text).left(text.indexOf(u'\n'));
    // A tab separates only when the first line has a tab and no comma; anything else is read as
    // comma-separated.
    if (firstLine.contains(u'\t') && !firstLine.contains(u',')) return u'\t';
    return u',';
}

}  // namespace

int SheetTable::columnCount() const {
    // The width of the widest row, since rows may differ in length after addRow cuts trailing
    // blanks.
    qsizetype n = 0;
    for (const SheetRow& r : rows) n = std::max(n, r.cells.size());
    return int(n);
}

SheetTable readXlsxSheet(const QString& path) {
    SheetTable table;
    Archive zip(path);
    // Each step runs only if the one before succeeded, and any missing part ends in the single
    // unreadable message.
    const auto parts = zip.isOpen() ? workbookParts(zip) : std::nullopt;
    const auto sheet = parts ? zip.read(parts->firstSheet) : std::nullopt;
    if (!sheet) {
        table.status = Status::failure(unreadable(path));
        return table;
    }
    QStringList strings;
    // A workbook without shared strings or styles is still read; strings then resolve to empty
    // text, and no style shows a date.
    if (zip.has(parts->sharedStrings))
        strings = sharedStrings(zip.read(parts->sharedStrings).value_or(QByteArray()));
    QList<bool> dates;
    if (zip.has(parts->styles)) dates = dateStyles(zip.read(parts->styles).value_or(QByteArray()));

    QXmlStreamReader xml(*sheet);
    int line = 0;
    QStringList cells;
    bool inRow = false;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement() && xml.name() == u"row") {
            const int r = attr(xml, QLatin1String("r")).toInt();
            // A row without an r attribute takes the number after the previous row's.
            line = r > 0 ? r : line + 1;
            cells.clear();
            inRow = true;
        } else if (xml.isEndElement() && xml.name() == u"row") {
            addRow(table, line, cells);
            inRow = false;
        } else if (inRow && xml.isStartElement() && xml.name() == u"c") {
            int column = columnOf(attr(xml, QLatin1String("r")));
            // A cell without a reference goes to the next free column.
            if (column < 0) column = int(cells.size());
            const QString type = attr(xml, QLatin1String("t"));
            const int style = attr(xml, QLatin1String("s")).toInt();
            QString value, stored;
            bool hasStored = false;
            while (!xml.atEnd()) {
                xml.readNext();
                if (xml.isStartElement() && xml.name() == u"v") {
                    stored = xml.readElementText();
                    hasStored = true;
                } else if (xml.isStartElement() && xml.name() == u"is") {
                    value = richText(xml);
                } else if (xml.isStartElement()) {
                    xml.skipCurrentElement();  // a formula: its cached value is what counts
                } else if (xml.isEndElement() && xml.name() == u"c") {
                    break;
                }
            }
            if (hasStored) {
                if (type == u"s")
                    value = strings.value(stored.toInt());
                else if (type == u"str" || type == u"inlineStr" || type == u"e" || type == u"d")
                    value = stored;
                else if (type == u"b")
                    value = stored == u"1" ? QStringLiteral("TRUE") : QStringLiteral("FALSE");
                else if (dates.value(style))
                    value = serialDateText(stored, parts->date1904);
                else
                    value = numberText(stored);
            }
            // Skipped columns are filled with empty strings, so each value lands at its sheet
            // column: "C5" alone gives ["", "", value].
            if (column >= cells.size()) cells.resize(column + 1);
            cells[column] = value;
        }
    }
    // The rows read before the XML error are kept, but the status marks the file as unreadable.
    if (xml.hasError()) table.status = Status::failure(unreadable(path));
    return table;
}

SheetTable readCsvText(const QByteArray& bytes, TextEncoding encoding) {
    SheetTable table;
    const QString text = decode(bytes, encoding);
    table.encoding = encoding;
    const QChar separator = separatorOf(text);
    QStringList cells;
    QString field;
    bool quoted = false, anything = false;
    // Counts row ends outside quotes; a line break inside quotes stays in the field.
    int line = 1;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (quoted) {
            // Inside quotes, "" is one literal quote, and a lone quote ends the quoted part.
            // Example: a,"b ""c""", gives a, b "c", then an empty cell that addRow cuts.
            if (c == u'"' && i + 1 < text.size() && text.at(i + 1) == u'"') {
                field += u'"';
                ++i;
            } else if (c == u'"') {
                quoted = false;
            } else {
                field += c;
            }
        } else if (c == u'"') {
            quoted = true;
            anything = true;
        } else if (c == separator) {
            cells << field;
            field.clear();
            anything = true;
        } else if (c == u'\n' || c == u'\r') {
            // "\r\n" is consumed as one row end, so Windows files do not produce an empty row
            // between rows.
            if (c == u'\r' && i + 1 < text.size() && text.at(i + 1) == u'\n') ++i;
            // anything makes a line with only a separator or quotes count as a row, though addRow
            // still drops it when every cell is blank.
            if (anything || !field.isEmpty()) {
                cells << field;
                addRow(table, line, cells);
            }
            cells.clear();
            field.clear();
            anything = false;
            ++line;
        } else {
            field += c;
        }
    }
    // Keeps a last row that has no line break after it.
    if (anything || !field.isEmpty()) {
        cells << field;
        addRow(table, line, cells);
    }
    return table;
}

SheetTable readSheetFile(const QString& path, TextEncoding encoding) {
    const QString suffix = QFileInfo(path).suffix().toLower();
    // The suffix alone decides the reader, and ".txt" is read as CSV.
    if (suffix == u"xlsx") return readXlsxSheet(path);
    if (suffix != u"csv" && suffix != u"txt") {
        // Read as text, an old binary workbook would turn into rows of noise.
        SheetTable table;
        table.status =
            Status::failure(QStringLiteral("只能导入 Excel 工作簿（.xlsx）或 CSV 文件（.csv）。\n"
                                           "其它格式的表格请先在表格软件中另存为这两种格式之一。"));
        return table;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        SheetTable table;
        table.status = Status::failure(unreadable(path));
        return table;
    }
    // The requested encoding is passed through; Detect resolves to UTF-8 or GB18030 inside decode.
    return readCsvText(file.readAll(), encoding);
}

}  // namespace studio::maintenance
