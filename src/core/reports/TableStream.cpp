#include "core/reports/TableStream.h"

#include "core/common/Gbk.h"
#include "core/reports/HtmlTableExport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringEncoder>
#include <QTemporaryFile>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <filesystem>

#include <xlsxwriter.h>

namespace studio::reports {
namespace {

// A spreadsheet cell holds at most this many characters.
constexpr int kMaxCellText = 32767;
// Columns are made as wide as their widest value plus two, within 6 and 60.
constexpr int kWidest = 58;

bool unreadableInSheet(QChar c) {
    return c.unicode() < 0x20 && c != u'\t' && c != u'\n' && c != u'\r';
}

QByteArray cellBytes(const QString& text) {
    QString t = text.left(kMaxCellText);
    // Control characters other than tab and line breaks make the sheet unreadable.
    for (QChar& c : t)
        if (unreadableInSheet(c)) c = u' ';
    return t.toUtf8();
}

// The same bytes, into a buffer kept from cell to cell: a long export writes
// millions of cells, nearly all short and clean.
const char* cellBytes(const QString& text, QByteArray& buffer) {
    if (text.size() > kMaxCellText || std::any_of(text.begin(), text.end(), unreadableInSheet)) {
        buffer = cellBytes(text);
        return buffer.constData();
    }
    QStringEncoder utf8(QStringEncoder::Utf8);
    buffer.resize(utf8.requiredSpace(text.size()) + 1);
    char* end = utf8.appendToBuffer(buffer.data(), text);
    *end = '\0';
    return buffer.constData();
}

// A number's text as TableCell::text() gives it, without the general conversion
// for the whole numbers nearly every number cell holds.
void appendNumber(QByteArray& out, double value) {
    if (value != 0 && value == std::trunc(value) && std::fabs(value) < 1e15) {
        char digits[24];
        const auto end =
            std::to_chars(digits, digits + sizeof digits, static_cast<long long>(value)).ptr;
        out.append(digits, end - digits);
        return;
    }
    out += QString::number(value, 'g', 15).toLatin1();
}

// Bytes of a cell's text in the code page the column widths are counted in.
int cellWidth(const TableCell& cell, QByteArray& scratch) {
    if (cell.kind() != TableCell::Kind::Number) return gbkByteLength(cell.text());
    scratch.clear();
    appendNumber(scratch, cell.value());
    return int(scratch.size());
}

void appendEscaped(QByteArray& out, const QString& text) {
    const qsizetype start = out.size();
    QStringEncoder utf8(QStringEncoder::Utf8);
    out.resize(start + utf8.requiredSpace(text.size()));
    out.truncate(utf8.appendToBuffer(out.data() + start, text) - out.constData());
    // < > & and " are single bytes in UTF-8 and never part of a longer character.
    if (std::none_of(out.cbegin() + start, out.cend(),
                     [](char c) { return c == '<' || c == '>' || c == '&' || c == '"'; }))
        return;
    const QByteArray plain = out.mid(start);
    out.truncate(start);
    for (const char c : plain) {
        switch (c) {
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '&':
                out += "&amp;";
                break;
            case '"':
                out += "&quot;";
                break;
            default:
                out += c;
        }
    }
}

// Whether the file can be made there, found out before any work: libxlsxwriter
// reports a file it cannot create only when the workbook closes.
bool writablePath(const QString& path) {
    const QFileInfo info(path);
    return !path.isEmpty() && info.dir().exists() && !info.isDir() &&
           (!info.exists() || info.isWritable());
}

}  // namespace

struct XlsxTableStream::Impl {
    QString path;
    QString partPath;  // the workbook is written here and renamed at the end
    lxw_workbook* workbook = nullptr;
    lxw_worksheet* sheet = nullptr;
    lxw_format* cellFormat = nullptr;
    lxw_format* moneyFormat = nullptr;
    size_t columns = 0;
    std::vector<int> widths;
    lxw_row_t row = 2;
    QByteArray text;     // the cell being written
    QByteArray scratch;  // a number's text, to measure it

    void widen(size_t c, const QString& heading) {
        if (c < widths.size()) widths[c] = qMax(widths[c], gbkByteLength(heading));
    }
    void widen(size_t c, const TableCell& cell) {
        // Past the widest a column is shown, longer values change nothing.
        if (c < widths.size() && widths[c] < kWidest)
            widths[c] = qMax(widths[c], cellWidth(cell, scratch));
    }
    void close() {
        if (workbook) workbook_close(workbook);
        workbook = nullptr;
        sheet = nullptr;
    }
    void removePart() {
        if (!partPath.isEmpty()) QFile::remove(partPath);
        partPath.clear();
    }
};

XlsxTableStream::XlsxTableStream() : d_(std::make_unique<Impl>()) {}

XlsxTableStream::~XlsxTableStream() {
    abandon();
}

Status XlsxTableStream::begin(const QString& path, const QStringList& titleParts,
                              const QStringList& headings) {
    abandon();
    if (!writablePath(path)) return Status::failure(cannotWriteMessage(path));
    {
        // A name of our own beside the target, so the rename at the end stays on one disk.
        QTemporaryFile part(QFileInfo(path).dir().filePath(QStringLiteral(".xlsx-XXXXXX.part")));
        part.setAutoRemove(false);
        if (!part.open()) return Status::failure(cannotWriteMessage(path));
        d_->partPath = part.fileName();
    }
    d_->path = path;
    const QByteArray name = QFile::encodeName(d_->partPath);
    lxw_workbook_options options{};
    options.constant_memory = LXW_TRUE;  // one row in memory, whatever the length
    d_->workbook = workbook_new_opt(name.constData(), &options);
    if (!d_->workbook) {
        d_->removePart();
        return Status::failure(cannotWriteMessage(path));
    }
    d_->sheet = workbook_add_worksheet(d_->workbook, nullptr);

    // Every cell of the table carries a format, so the font and the frame reach
    // empty cells too.
    lxw_workbook* workbook = d_->workbook;
    auto format = [workbook] {
        lxw_format* f = workbook_add_format(workbook);
        format_set_font_name(f, "宋体");
        format_set_font_size(f, 9);
        format_set_font_charset(f, 134);  // GB2312, so the font is found by its Chinese name
        format_set_border(f, LXW_BORDER_THIN);
        format_set_align(f, LXW_ALIGN_VERTICAL_CENTER);
        return f;
    };
    lxw_format* titleFormat = format();
    format_set_bold(titleFormat);
    lxw_format* headingFormat = format();
    format_set_bold(headingFormat);
    format_set_font_color(headingFormat, LXW_COLOR_RED);
    format_set_align(headingFormat, LXW_ALIGN_CENTER);
    d_->cellFormat = format();
    d_->moneyFormat = format();
    format_set_num_format(d_->moneyFormat, "0.00");

    const QStringList title = titleParts.isEmpty() ? QStringList{QString()} : titleParts;
    d_->columns = size_t(qMax(qMax(headings.size(), title.size()), qsizetype(1)));
    d_->widths.assign(d_->columns, 0);
    const auto lastColumn = lxw_col_t(d_->columns - 1);
    for (int c = 0; c < title.size(); ++c) {
        const QByteArray text = cellBytes(title[c]);
        const auto col = lxw_col_t(c);
        if (c == title.size() - 1 && col < lastColumn)
            worksheet_merge_range(d_->sheet, 0, col, 0, lastColumn, text.constData(), titleFormat);
        else
            worksheet_write_string(d_->sheet, 0, col, text.constData(), titleFormat);
    }
    for (size_t c = 0; c < d_->columns; ++c) {
        const auto col = lxw_col_t(c);
        if (c < size_t(headings.size())) {
            worksheet_write_string(d_->sheet, 1, col, cellBytes(headings[int(c)]).constData(),
                                   headingFormat);
            d_->widen(c, headings[int(c)]);
        } else {
            worksheet_write_blank(d_->sheet, 1, col, headingFormat);
        }
    }
    d_->row = 2;
    return Status::success();
}

void XlsxTableStream::addRow(const std::vector<TableCell>& cells) {
    if (!d_->sheet) return;
    for (size_t c = 0; c < d_->columns; ++c) {
        const auto col = lxw_col_t(c);
        if (c >= cells.size()) {
            worksheet_write_blank(d_->sheet, d_->row, col, d_->cellFormat);
            continue;
        }
        const TableCell& cell = cells[c];
        switch (cell.kind()) {
            case TableCell::Kind::Number:
                worksheet_write_number(d_->sheet, d_->row, col, cell.value(), d_->cellFormat);
                break;
            case TableCell::Kind::Money:
                worksheet_write_number(d_->sheet, d_->row, col, cell.value(), d_->moneyFormat);
                break;
            case TableCell::Kind::Text:
                // write_string never reads "=…" as a formula, so typed text stays text.
                if (cell.text().isEmpty())
                    worksheet_write_blank(d_->sheet, d_->row, col, d_->cellFormat);
                else
                    worksheet_write_string(d_->sheet, d_->row, col,
                                           cellBytes(cell.text(), d_->text), d_->cellFormat);
                break;
        }
        d_->widen(c, cell);
    }
    ++d_->row;
}

Status XlsxTableStream::finish() {
    if (!d_->workbook) return Status::failure(cannotWriteMessage(d_->path));
    for (size_t c = 0; c < d_->columns; ++c)
        worksheet_set_column(d_->sheet, lxw_col_t(c), lxw_col_t(c),
                             qBound(6, d_->widths[c] + 2, kWidest + 2), nullptr);
    const lxw_error result = workbook_close(d_->workbook);
    d_->workbook = nullptr;
    d_->sheet = nullptr;
    if (result != LXW_NO_ERROR) {
        d_->removePart();
        if (result == LXW_ERROR_CREATING_XLSX_FILE || result == LXW_ERROR_CREATING_TMPFILE)
            return Status::failure(cannotWriteMessage(d_->path));
        return Status::failure(
            QStringLiteral("写入文件“%1”时出错：%2")
                .arg(QDir::toNativeSeparators(d_->path), QString::fromUtf8(lxw_strerror(result))));
    }
    std::error_code error;
    std::filesystem::rename(QFile::encodeName(d_->partPath).toStdString(),
                            QFile::encodeName(d_->path).toStdString(), error);
    if (error) {
        d_->removePart();
        return Status::failure(cannotWriteMessage(d_->path));
    }
    d_->partPath.clear();
    return Status::success();
}

void XlsxTableStream::abandon() {
    d_->close();
    d_->removePart();
}

struct HtmlTableStream::Impl {
    std::unique_ptr<QSaveFile> file;
    QString path;
    QByteArray buffer;  // written out in pieces, not one call a cell

    void flush(bool all) {
        if (file && (all || buffer.size() > (1 << 16))) {
            file->write(buffer);
            buffer.clear();
        }
    }
};

HtmlTableStream::HtmlTableStream() : d_(std::make_unique<Impl>()) {}

HtmlTableStream::~HtmlTableStream() {
    abandon();
}

Status HtmlTableStream::begin(const QString& path, const QStringList& titleParts,
                              const QStringList& headings) {
    abandon();
    d_->path = path;
    if (!writablePath(path)) return Status::failure(cannotWriteMessage(path));
    d_->file = std::make_unique<QSaveFile>(path);
    if (!d_->file->open(QIODevice::WriteOnly)) {
        d_->file.reset();
        return Status::failure(cannotWriteMessage(path));
    }
    ExportTable table;
    table.titleCells = titleParts;
    table.headings = headings;
    d_->buffer += htmlTableStart(table).toUtf8();
    return Status::success();
}

// The row as htmlTableRow writes it, made straight in the file's bytes.
void HtmlTableStream::addRow(const std::vector<TableCell>& cells) {
    if (!d_->file) return;
    QByteArray& out = d_->buffer;
    out += "<tr>";
    for (const TableCell& cell : cells) {
        switch (cell.kind()) {
            case TableCell::Kind::Number:
                out += "<td class=\"n\">";
                appendNumber(out, cell.value());
                break;
            case TableCell::Kind::Money:
                out += "<td class=\"n\">";
                appendEscaped(out, cell.text());
                break;
            case TableCell::Kind::Text:
                out += "<td>";
                appendEscaped(out, cell.text());
                break;
        }
        out += "</td>";
    }
    out += "</tr>\n";
    d_->flush(false);
}

Status HtmlTableStream::finish() {
    if (!d_->file) return Status::failure(cannotWriteMessage(d_->path));
    d_->buffer += htmlTableEnd().toUtf8();
    d_->flush(true);
    const bool committed = d_->file->commit();
    d_->file.reset();
    if (!committed) return Status::failure(cannotWriteMessage(d_->path));
    return Status::success();
}

void HtmlTableStream::abandon() {
    if (d_->file) d_->file->cancelWriting();
    d_->file.reset();  // an uncommitted save file leaves the target untouched
    d_->buffer.clear();
}

}  // namespace studio::reports
