/*
 * Renders an ExportTable as one UTF-8 HTML page in three parts. The start part carries the title
 * and headings, the row part is called once per row, and the end part closes the page. A caller
 * can therefore stream rows without holding the whole table. htmlTable joins the parts, and
 * writeHtmlTable stores the result through QSaveFile.
 */
#include "core/reports/HtmlTableExport.h"

#include <QSaveFile>

namespace studio::reports {

// The single arg fills both %1 places, the <title> and the <h1>, with the escaped title. The style
// rule for td.n is what right-aligns numeric cells written by htmlTableRow.
QString htmlTableStart(const ExportTable& table) {
    QString html =
        QStringLiteral(
            "<!DOCTYPE html>\n<html>\n<head>\n<meta charset=\"utf-8\">\n<title>%1</title>\n"
            "<style>\nbody { font-family: sans-serif; }\n"
            "table { border-collapse: collapse; }\n"
            "th, td { border: 1px solid #999; padding: 2px 6px; }\n"
            "th { background: #eee; }\n td.n { text-align: right; }\n</style>\n</head>\n<body>\n"
            "<h1>%1</h1>\n<table>\n<tr>")
            .arg(table.titleText().toHtmlEscaped());
    for (const QString& heading : table.headings)
        html += QStringLiteral("<th>%1</th>").arg(heading.toHtmlEscaped());
    html += QStringLiteral("</tr>\n");
    return html;
}

// The number of cells is not compared with the headings. Any cell kind other than Text gets class
// "n" and is right-aligned.
QString htmlTableRow(const std::vector<TableCell>& cells) {
    QString html = QStringLiteral("<tr>");
    for (const TableCell& cell : cells) {
        const bool numeric = cell.kind() != TableCell::Kind::Text;
        html += numeric ? QStringLiteral("<td class=\"n\">") : QStringLiteral("<td>");
        html += cell.text().toHtmlEscaped();
        html += QStringLiteral("</td>");
    }
    html += QStringLiteral("</tr>\n");
    return html;
}

QString htmlTableEnd() {
    return QStringLiteral("</table>\n</body>\n</html>\n");
}

QString htmlTable(const ExportTable& table) {
    QString html = htmlTableStart(table);
    for (const auto& cells : table.rows) html += htmlTableRow(cells);
    return html + htmlTableEnd();
}

// QSaveFile replaces the file at path only when commit succeeds. A failed open or commit leaves an
// existing file as it was, and both failures return the same message.
Status writeHtmlTable(const QString& path, const ExportTable& table) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return Status::failure(cannotWriteMessage(path));
    file.write(htmlTable(table).toUtf8());
    if (!file.commit()) return Status::failure(cannotWriteMessage(path));
    return Status::success();
}

}  // namespace studio::reports
