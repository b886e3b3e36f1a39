#pragma once

#include "core/common/Status.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

namespace studio::maintenance {

// How the bytes of a .csv are read. Chinese spreadsheet programs save CSV in
// GB18030 unless told otherwise; a file with a byte-order mark or valid UTF-8
// throughout is UTF-8.
enum class TextEncoding { Detect, Utf8, Gb18030 };

// One row of a sheet with its row number as a spreadsheet program shows it.
struct SheetRow {
    int line = 0;
    QStringList cells;
};

// The cells of a file as text: numbers as written ("13800138000", "12.5"), date
// cells of a spreadsheet as "yyyy-MM-dd". Empty rows are left out.
struct SheetTable {
    Status status = Status::success();
    QList<SheetRow> rows;
    TextEncoding encoding = TextEncoding::Detect;  // what a .csv was read as
    int columnCount() const;
};

// Reads the first sheet of an .xlsx or a .csv (or .txt), by the file's suffix;
// other files are refused.
SheetTable readSheetFile(const QString& path, TextEncoding encoding = TextEncoding::Detect);
SheetTable readXlsxSheet(const QString& path);
// Comma-separated (or tab-separated, when the first line has tabs but no commas)
// with quoted fields that may hold separators, quotes ("") and line breaks.
SheetTable readCsvText(const QByteArray& bytes, TextEncoding encoding = TextEncoding::Detect);

}  // namespace studio::maintenance
