#pragma once

#include "core/common/Status.h"
#include "core/maintenance/SheetFile.h"
#include "core/store/DataFolder.h"

#include <QDate>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <functional>

namespace studio::maintenance {

// A customer list from another program or a spreadsheet becomes one finished order
// per couple (every stage done, no package, no money): the couple's record that
// the booking writes, so the card's next booking, the customer query and the
// birthday and anniversary lists find the couple as a returning customer.

// A field of the couple's record an import column can fill; the card comes first.
struct ImportField {
    QString column;   // of dingdan
    QString caption;  // as the window and the messages name it
    bool date = false;
    int width = 0;  // longest text the column takes, in characters; 0: no limit
};
const QList<ImportField>& importFields();
int importFieldIndex(const QString& column);

// Which row of the file holds the headings (an index into SheetTable::rows; the
// data follow it) and, for each field of importFields(), the file's column that
// fills it (-1: none).
struct ImportMapping {
    int headingRow = 0;
    QList<int> columns;
};
// The row among the first few that names the most fields, and the column of each
// field whose heading names it (as this program's own lists and exports do, or a
// common other name: "卡号", "新娘手机", …).
ImportMapping guessMapping(const SheetTable& table);
// The same guess of the columns with the headings in the row the operator chose.
ImportMapping mappingAtRow(const SheetTable& table, int headingRow);
QStringList headingsOf(const SheetTable& table, int headingRow);

// A data row of the file as it will be written, or why it is refused.
struct ImportRow {
    int line = 0;        // row number in the file
    QStringList values;  // per importFields(): trimmed, dates as "yyyy-MM-dd"
    QString reason;      // empty when the row is taken
    bool accepted() const { return reason.isEmpty(); }
};

struct ImportCheck {
    Status status = Status::success();  // the mapping cannot be used
    QList<ImportRow> rows;
    int accepted = 0;
    int refused() const { return int(rows.size()) - accepted; }
};
// Checks every data row: the card and a name are required, dates must be dates,
// texts must fit their columns, and a card may be neither used twice in the file
// nor already known to the studio (an order or a VIP member).
ImportCheck checkImport(const QSqlDatabase& db, const SheetTable& table,
                        const ImportMapping& mapping);

struct ImportOutcome {
    Status status = Status::success();
    int written = 0;
    QString backup;  // where importIntoFolder backed the studio up first
};
// Writes the accepted rows in one transaction: each as a finished order of the
// branch with its workflow row; source areas not yet listed join the list. The
// cards are checked again inside the transaction (another seat may have booked
// one since the check); then, as on any failure, nothing is written.
ImportOutcome importCustomers(const QSqlDatabase& db, const ImportCheck& check,
                              const QString& branch, const QDate& today,
                              const std::function<void(int, int)>& progress = {});

// The import window's command, for a worker thread: the studio is backed up first
// (a wrong column choice is undone by restoring it), then imported on a connection
// of its own.
ImportOutcome importIntoFolder(const DataFolder& folder, const ImportCheck& check,
                               const QString& branch, const QDate& today,
                               const std::function<void(int, int)>& progress = {});

// The closing message: how many were imported and refused.
QString importSummary(const ImportCheck& check, const ImportOutcome& outcome);

}  // namespace studio::maintenance
