#pragma once

#include "core/common/Money.h"
#include "core/common/Status.h"

#include <QString>
#include <QStringList>
#include <vector>

namespace studio::reports {

// One cell of an exported table: text, a number, or an amount of money (a number
// shown "0.00"). Text is always written as text, even when it looks like a number
// or a formula.
class TableCell {
public:
    enum class Kind { Text, Number, Money };

    TableCell() = default;
    TableCell(QString text) : text_(std::move(text)) {}  // NOLINT: rows are written as lists
    TableCell(const char* text) : text_(QString::fromUtf8(text)) {}
    static TableCell number(double value);
    static TableCell money(Money amount);
    // A number when the text is wholly one, else the text itself.
    static TableCell numberOrText(const QString& text);
    // An amount when the text is wholly one, else the text itself.
    static TableCell moneyOrText(const QString& text);

    Kind kind() const { return kind_; }
    double value() const { return value_; }
    // The cell as a person reads it ("12.50" for money).
    QString text() const;

private:
    Kind kind_ = Kind::Text;
    QString text_;
    double value_ = 0;
};

// What every table export writes: a title, the headings, then the rows.
struct ExportTable {
    QString title;
    QStringList headings;
    std::vector<std::vector<TableCell>> rows;
    // A title made of parts ("客户编号：…", "客户姓名：…"), one to a cell; when
    // given it stands in for title.
    QStringList titleCells = {};

    // The title's parts as row 1 holds them (title alone when there are none).
    QStringList titleParts() const;
    // The title as one line (the parts spaced apart).
    QString titleText() const;
};

// Writes the table as a spreadsheet (.xlsx) in the layout every export shares:
// row 1 the title in 宋体 9 bold, its last part merged over the remaining columns
// of the table; row 2 the headings in bold red; the data from row 3; every cell
// of the table from row 1 to the last row framed with thin borders. No
// spreadsheet program is needed. When the file cannot be written the message
// says so and names the file.
Status writeXlsx(const QString& path, const ExportTable& table);

// The message for a file that could not be written.
QString cannotWriteMessage(const QString& path);

}  // namespace studio::reports
