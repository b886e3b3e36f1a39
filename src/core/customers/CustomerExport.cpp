/*
 * Exports lists of orders, given by their numbers, as spreadsheet and web-page tables, or gathers
 * them as report data for the list print. The orders are read a page of kPage at a time through
 * ordersOfKeys. Each order becomes one row of cells, one cell per column through fieldCell. Each
 * row goes to every open stream, so all files are written in a single pass. exportTo begins every
 * stream, then writeRows fills them and reports progress, then each stream is finished in turn. A
 * failed begin or finish, or a cancel, abandons every stream.
 */
#include "core/customers/CustomerExport.h"

#include "core/customers/CustomerQuery.h"
#include "core/reports/TableStream.h"

#include <QFileInfo>
#include <algorithm>
#include <memory>

namespace studio::customers {
namespace {

// Orders read from the database at once while exporting.
constexpr size_t kPage = 500;

// Writes the rows into every stream; each stream has begun. Stops (abandoning
// them all) when the progress says so.
ExportOutcome writeRows(const QSqlDatabase& db, std::span<const qint64> keys,
                        const QList<ListColumn>& columns, bool numbered,
                        const std::vector<reports::TableStream*>& streams,
                        const ExportProgress& progress) {
    ExportOutcome outcome;
    const auto total = qint64(keys.size());
    qint64 done = 0;
    std::vector<reports::TableCell> cells;
    // Progress is asked once before any page is read, so a cancel at 0 of total writes no row; the
    // flag then also stops the loop.
    if (progress && !progress(0, total)) outcome.cancelled = true;
    for (size_t start = 0; start < keys.size() && !outcome.cancelled; start += kPage) {
        // The last page is short: 1203 keys give pages starting at 0, 500 and 1000, of 500, 500
        // and 203 keys.
        const auto page = keys.subspan(start, std::min(kPage, keys.size() - start));
        // ordersOfKeys leaves out numbers no longer stored, so done counts the rows actually
        // written and can end below total.
        for (const orders::OrderRow& row : ordersOfKeys(db, page)) {
            cells.clear();
            // The number cell counts written rows from 1, so an order that has gone leaves no gap
            // in the numbering.
            if (numbered) cells.push_back(reports::TableCell::number(double(done + 1)));
            for (const ListColumn& c : columns) cells.push_back(fieldCell(row, c.field));
            for (reports::TableStream* s : streams) s->addRow(cells);
            ++done;
        }
        // Progress is reported once per page, not per row.
        if (progress && !progress(done, total)) outcome.cancelled = true;
    }
    if (outcome.cancelled)
        for (reports::TableStream* s : streams) s->abandon();
    return outcome;
}

QStringList headingsOf(const QList<ListColumn>& columns, bool numbered) {
    QStringList headings;
    // The heading "序号" comes first only when numbered, matching the number cell that writeRows
    // puts first.
    if (numbered) headings << QStringLiteral("序号");
    for (const ListColumn& c : columns) headings << c.caption;
    return headings;
}

// Begins every stream on its file, writes the rows and finishes them all; the
// first failure abandons the rest.
ExportOutcome exportTo(const QSqlDatabase& db, std::span<const qint64> keys,
                       const QList<ListColumn>& columns, bool numbered,
                       const QStringList& titleParts, const QStringList& files,
                       const std::vector<reports::TableStream*>& streams,
                       const ExportProgress& progress) {
    const QStringList headings = headingsOf(columns, numbered);
    for (size_t i = 0; i < streams.size(); ++i) {
        // files[i] belongs to streams[i], so files must hold a name for every stream. A failed
        // begin abandons all of them, including those already begun.
        if (Status s = streams[i]->begin(files[int(i)], titleParts, headings); !s) {
            for (reports::TableStream* other : streams) other->abandon();
            return {s, false, {}};
        }
    }
    ExportOutcome outcome = writeRows(db, keys, columns, numbered, streams, progress);
    // writeRows has already abandoned the streams on a cancel, so none is finished.
    if (outcome.cancelled) return outcome;
    for (size_t i = 0; i < streams.size(); ++i) {
        // A file joins written only once its finish succeeds. On a later failure, the files
        // finished before it are still returned in written.
        if (Status s = streams[i]->finish(); !s) {
            for (reports::TableStream* other : streams) other->abandon();
            return {s, false, outcome.written};
        }
        outcome.written << files[int(i)];
    }
    return outcome;
}

}  // namespace

QStringList listExportFiles(const QString& chosenPath, ListFiles files) {
    const QFileInfo chosen(chosenPath);
    const QString suffix = chosen.suffix().toLower();
    QString base = chosenPath;
    // The extension test ignores case, but the chop removes the suffix as typed: "List.XLSX" gives
    // "List.xlsx". Any other suffix stays, so "list.csv" gives "list.csv.xlsx".
    if (suffix == u"xls" || suffix == u"xlsx" || suffix == u"html" || suffix == u"htm")
        base.chop(chosen.suffix().size() + 1);
    if (files == ListFiles::Xlsx) return {base + QStringLiteral(".xlsx")};
    return {base + QStringLiteral(".xlsx"), base + QStringLiteral(".html")};
}

ExportOutcome exportOrderList(const QSqlDatabase& db, std::span<const qint64> keys,
                              const QList<ListColumn>& columns, const QString& title,
                              const QString& chosenPath, ListFiles files,
                              const ExportProgress& progress) {
    reports::XlsxTableStream xlsx;
    reports::HtmlTableStream html;
    // The spreadsheet stream is always first and the page second, the same order as the names from
    // listExportFiles, because exportTo pairs them by index.
    std::vector<reports::TableStream*> streams{&xlsx};
    if (files == ListFiles::XlsxAndHtml) streams.push_back(&html);
    return exportTo(db, keys, columns, true, {title}, listExportFiles(chosenPath, files), streams,
                    progress);
}

ExportOutcome exportArrears(const QSqlDatabase& db, std::span<const qint64> keys, Money total,
                            const QString& path, const ExportProgress& progress) {
    reports::XlsxTableStream xlsx;
    // Unnumbered, and the path is used exactly as given, with no extension handling.
    return exportTo(db, keys, arrearsSheetColumns(), false,
                    {QStringLiteral("客户欠款表      欠款总额：") + total.toString()}, {path},
                    {&xlsx}, progress);
}

reports::ReportData orderListReport(const QSqlDatabase& db, std::span<const qint64> keys,
                                    const QList<ListColumn>& columns, const QString& title,
                                    const QString& subtitle) {
    // Headings without the number column, so the captions line up with the values of each row.
    reports::ReportDataSet lines(headingsOf(columns, false));
    // Paged like the exports, but every row stays in memory in lines, with no progress or cancel.
    for (size_t start = 0; start < keys.size(); start += kPage) {
        const auto page = keys.subspan(start, std::min(kPage, keys.size() - start));
        for (const orders::OrderRow& row : ordersOfKeys(db, page)) {
            QStringList values;
            for (const ListColumn& c : columns) values << fieldCell(row, c.field).text();
            lines.addRow(values);
        }
    }
    reports::ReportData data;
    data.setText(QStringLiteral("title"), title);
    data.setText(QStringLiteral("subtitle"), subtitle);
    data.setText(QStringLiteral("note"), QString());
    data.setDataSet(QStringLiteral("lines"), lines);
    return data;
}

}  // namespace studio::customers
