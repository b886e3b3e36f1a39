#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

namespace studio::test {

// A cell of the first sheet of an .xlsx as a spreadsheet program reads it: its
// value and how it looks.
struct XlsxCell {
    QString type;  // "s" shared text, "n" number, "str"/"inlineStr", "f" formula
    QString value;
    QString font;
    double size = 0;
    bool bold = false;
    QString color;         // "FFFF0000"; empty for the automatic colour
    QStringList borders;   // left, right, top, bottom: "thin", or "" for none
    QString numberFormat;  // "0.00"; empty for the general format
};

struct XlsxSheet {
    QHash<QString, XlsxCell> cells;  // every cell the sheet lists, by reference ("A1")
    QStringList merged;              // merged ranges ("A1:D1")
    QHash<int, double> widths;       // column (from 1) → width, where one is set

    bool ok() const { return !cells.isEmpty(); }
    XlsxCell cell(const QString& ref) const { return cells.value(ref); }
};

// Reads the first sheet (with unzip; empty when the file cannot be read).
XlsxSheet readXlsx(const QString& file);
// "A1" for row 1, column 1.
QString cellRef(int row, int column);

}  // namespace studio::test
