/*
 * Implements the cell constructors and writes an ExportTable to an .xlsx workbook through
 * libxlsxwriter. writeXlsx first checks the path with QFileInfo, before the library touches the
 * disk. It then fills one sheet in order: the title row, the heading row padded with blanks to the
 * table's width, then the data rows padded the same way. While writing the rows it measures each
 * column with gbkByteLength, and sets the column widths last. Every text reaches the library
 * through cellBytes. Any failure comes back as a Status whose message names the file.
 */
#include "core/reports/XlsxExport.h"

#include "core/common/Gbk.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <xlsxwriter.h>

namespace studio::reports {
namespace {

// A spreadsheet cell holds at most this many characters.
constexpr int kMaxCellText = 32767;

// Truncates first and replaces second, so the result never exceeds kMaxCellText UTF-16 units. Each
// control character keeps its position as a space, e.g. "a", U+0001, "b" becomes "a b", while tabs
// and line breaks pass unchanged.
QByteArray cellBytes(const QString& text) {
    QString t = text.left(kMaxCellText);
    // Control characters other than tab and line breaks make the sheet unreadable.
    for (QChar& c : t)
        if (c.unicode() < 0x20 && c != u'\t' && c != u'\n' && c != u'\r') c = u' ';
    return t.toUtf8();
}

}  // namespace

// A number cell keeps only the double; text() formats it when asked.
TableCell TableCell::number(double value) {
    TableCell c;
    c.kind_ = Kind::Number;
    c.value_ = value;
    return c;
}

// Keeps both forms: the double goes into the sheet under the 0.00 number format, and the string is
// what text() returns, so column widths are measured on it.
TableCell TableCell::money(Money amount) {
    TableCell c;
    c.kind_ = Kind::Money;
    c.value_ = amount.toDouble();
    c.text_ = amount.toString();
    return c;
}

// Converts by dividing units by ten once per scale digit, e.g. units 1250 with scale 2 gives 1250
// / 10 / 10 = 12.5. Text that Decimal::tryParse rejects becomes a text cell, unchanged.
TableCell TableCell::numberOrText(const QString& text) {
    if (const auto d = Decimal::tryParse(text)) {
        double v = static_cast<double>(d->units);
        for (int i = 0; i < d->scale; ++i) v /= 10.0;
        return number(v);
    }
    return TableCell(text);
}

TableCell TableCell::moneyOrText(const QString& text) {
    if (const auto m = Money::tryParse(text)) return money(*m);
    return TableCell(text);
}

// Number cells print with up to 15 significant digits, so 12.5 reads "12.5" with no padded
// decimals. The final return is reached only for a value outside the three enum kinds.
QString TableCell::text() const {
    switch (kind_) {
        case Kind::Text:
        case Kind::Money:
            return text_;
        case Kind::Number:
            return QString::number(value_, 'g', 15);
    }
    return text_;
}

// An empty titleCells falls back to the single title, so row 1 always has at least one part, even
// if that part is an empty string.
QStringList ExportTable::titleParts() const {
    return titleCells.isEmpty() ? QStringList{title} : titleCells;
}

// The parts are joined with four spaces, e.g. "A" and "B" give "A    B".
QString ExportTable::titleText() const {
    return titleParts().join(QStringLiteral("    "));
}

QString cannotWriteMessage(const QString& path) {
    return QStringLiteral(
               "无法写入文件“%1”。请检查文件夹是否存在、是否允许写入，"
               "或者该文件是否正被其他程序打开。")
        .arg(QDir::toNativeSeparators(path));
}

Status writeXlsx(const QString& path, const ExportTable& table) {
    // libxlsxwriter reports a file it cannot create only when the workbook closes,
    // after all the work; find out first, without touching an existing file.
    const QFileInfo info(path);
    // An empty path, a missing folder, an existing read-only file or a directory all fail here,
    // before any workbook exists, so an existing file is left untouched.
    if (path.isEmpty() || !info.dir().exists() || (info.exists() && !info.isWritable()) ||
        info.isDir())
        return Status::failure(cannotWriteMessage(path));

    const QByteArray name = QFile::encodeName(path);
    lxw_workbook* workbook = workbook_new(name.constData());
    if (!workbook) return Status::failure(cannotWriteMessage(path));
    lxw_worksheet* sheet = workbook_add_worksheet(workbook, nullptr);

    // Every cell of the table carries a format, so the font and the frame reach
    // empty cells too.
    auto format = [workbook] {
        lxw_format* f = workbook_add_format(workbook);
        format_set_font_name(f, "宋体");
        format_set_font_size(f, 9);
        format_set_font_charset(f, 134);  // GB2312, so the font is found by its Chinese name
        format_set_border(f, LXW_BORDER_THIN);
        format_set_align(f, LXW_ALIGN_VERTICAL_CENTER);
        return f;
    };
    // Each format starts from the shared base and adds its own traits. The money format differs
    // from the plain cell format only in its 0.00 number format.
    lxw_format* titleFormat = format();
    format_set_bold(titleFormat);
    lxw_format* headingFormat = format();
    format_set_bold(headingFormat);
    format_set_font_color(headingFormat, LXW_COLOR_RED);
    format_set_align(headingFormat, LXW_ALIGN_CENTER);
    lxw_format* cellFormat = format();
    lxw_format* moneyFormat = format();
    format_set_num_format(moneyFormat, "0.00");

    const QStringList title = table.titleParts();
    // The width is the largest of the heading count, the title part count and every row's length,
    // e.g. 3 headings, 2 title parts and one 5-cell row give 5 columns. lastColumn stays 0 even
    // for a table with no columns.
    size_t columns = size_t(qMax(table.headings.size(), title.size()));
    for (const auto& cells : table.rows) columns = qMax(columns, cells.size());
    const auto lastColumn = lxw_col_t(qMax<size_t>(columns, 1) - 1);

    for (int c = 0; c < title.size(); ++c) {
        const QByteArray text = cellBytes(title[c]);
        const auto col = lxw_col_t(c);
        // Only the last title part is merged, from its own column through lastColumn; e.g. 2 parts
        // over 5 columns put part 2 across columns 1 to 4. A last part already at or beyond
        // lastColumn is written as a single cell.
        if (c == title.size() - 1 && col < lastColumn)
            worksheet_merge_range(sheet, 0, col, 0, lastColumn, text.constData(), titleFormat);
        else
            worksheet_write_string(sheet, 0, col, text.constData(), titleFormat);
    }
    // Columns without a heading get framed blanks, so the heading style spans the full table
    // width.
    for (size_t c = 0; c < columns; ++c) {
        const auto col = lxw_col_t(c);
        if (c < size_t(table.headings.size()))
            worksheet_write_string(sheet, 1, col, cellBytes(table.headings[int(c)]).constData(),
                                   headingFormat);
        else
            worksheet_write_blank(sheet, 1, col, headingFormat);
    }

    // Columns as wide as their widest heading or value (Chinese counts double).
    std::vector<int> widths(columns, 0);
    auto widen = [&widths](size_t c, const QString& text) {
        widths[c] = qMax(widths[c], gbkByteLength(text));
    };
    // Widths start from the headings; title parts are never measured.
    for (size_t c = 0; c < size_t(table.headings.size()); ++c) widen(c, table.headings[int(c)]);

    // Rows are zero-based, so data begins on the sheet's third row.
    lxw_row_t row = 2;
    for (const auto& cells : table.rows) {
        for (size_t c = 0; c < columns; ++c) {
            const auto col = lxw_col_t(c);
            // Short rows are padded with framed blank cells up to the table width.
            if (c >= cells.size()) {
                worksheet_write_blank(sheet, row, col, cellFormat);
                continue;
            }
            const TableCell& cell = cells[c];
            // Widths use the displayed text, so a money cell counts as its 0.00 string.
            widen(c, cell.text());
            switch (cell.kind()) {
                case TableCell::Kind::Number:
                    worksheet_write_number(sheet, row, col, cell.value(), cellFormat);
                    break;
                case TableCell::Kind::Money:
                    worksheet_write_number(sheet, row, col, cell.value(), moneyFormat);
                    break;
                case TableCell::Kind::Text:
                    // write_string never reads "=…" as a formula, so typed text stays text.
                    if (cell.text().isEmpty())
                        worksheet_write_blank(sheet, row, col, cellFormat);
                    else
                        worksheet_write_string(sheet, row, col, cellBytes(cell.text()).constData(),
                                               cellFormat);
                    break;
            }
        }
        ++row;
    }
    // Each width is the measured GBK byte length plus 2, clamped to 6..60. For example, a widest
    // value of 10 bytes gives 12, and an empty column gives 6.
    for (size_t c = 0; c < columns; ++c)
        worksheet_set_column(sheet, lxw_col_t(c), lxw_col_t(c), qBound(6, widths[c] + 2, 60),
                             nullptr);
    // The file is written only here. Creation errors get the same message as the pre-check; any
    // other error appends the library's own description.
    const lxw_error result = workbook_close(workbook);
    if (result != LXW_NO_ERROR) {
        if (result == LXW_ERROR_CREATING_XLSX_FILE || result == LXW_ERROR_CREATING_TMPFILE)
            return Status::failure(cannotWriteMessage(path));
        return Status::failure(
            QStringLiteral("写入文件“%1”时出错：%2")
                .arg(QDir::toNativeSeparators(path), QString::fromUtf8(lxw_strerror(result))));
    }
    return Status::success();
}

}  // namespace studio::reports
