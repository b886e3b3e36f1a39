#include "core/reports/XlsxExport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <xlsxwriter.h>

namespace studio::reports {
namespace {

// A spreadsheet cell holds at most this many characters.
constexpr int kMaxCellText = 32767;

QByteArray cellBytes(const QString& text) {
    QString t = text.left(kMaxCellText);
    // Control characters other than tab and line breaks make the sheet unreadable.
    for (QChar& c : t)
        if (c.unicode() < 0x20 && c != u'\t' && c != u'\n' && c != u'\r') c = u' ';
    return t.toUtf8();
}

}  // namespace

TableCell TableCell::number(double value) {
    TableCell c;
    c.kind_ = Kind::Number;
    c.value_ = value;
    return c;
}

TableCell TableCell::money(Money amount) {
    TableCell c;
    c.kind_ = Kind::Money;
    c.value_ = amount.toDouble();
    c.text_ = amount.toString();
    return c;
}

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
    if (path.isEmpty() || !info.dir().exists() || (info.exists() && !info.isWritable()) ||
        info.isDir())
        return Status::failure(cannotWriteMessage(path));

    const QByteArray name = QFile::encodeName(path);
    lxw_workbook* workbook = workbook_new(name.constData());
    if (!workbook) return Status::failure(cannotWriteMessage(path));
    lxw_worksheet* sheet = workbook_add_worksheet(workbook, nullptr);
    lxw_format* titleFormat = workbook_add_format(workbook);
    format_set_bold(titleFormat);
    format_set_font_size(titleFormat, 14);
    lxw_format* headingFormat = workbook_add_format(workbook);
    format_set_bold(headingFormat);
    format_set_bottom(headingFormat, LXW_BORDER_THIN);
    lxw_format* moneyFormat = workbook_add_format(workbook);
    format_set_num_format(moneyFormat, "0.00");

    worksheet_write_string(sheet, 0, 0, cellBytes(table.title).constData(), titleFormat);
    for (int c = 0; c < table.headings.size(); ++c)
        worksheet_write_string(sheet, 1, lxw_col_t(c), cellBytes(table.headings[c]).constData(),
                               headingFormat);
    lxw_row_t row = 2;
    for (const auto& cells : table.rows) {
        for (size_t c = 0; c < cells.size(); ++c) {
            const TableCell& cell = cells[c];
            const auto col = lxw_col_t(c);
            switch (cell.kind()) {
                case TableCell::Kind::Number:
                    worksheet_write_number(sheet, row, col, cell.value(), nullptr);
                    break;
                case TableCell::Kind::Money:
                    worksheet_write_number(sheet, row, col, cell.value(), moneyFormat);
                    break;
                case TableCell::Kind::Text:
                    // write_string never reads "=…" as a formula, so typed text stays text.
                    if (!cell.text().isEmpty())
                        worksheet_write_string(sheet, row, col, cellBytes(cell.text()).constData(),
                                               nullptr);
                    break;
            }
        }
        ++row;
    }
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
