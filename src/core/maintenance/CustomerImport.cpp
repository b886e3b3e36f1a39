/*
 * Imports customer records from a spreadsheet table into dingdan as finished past orders.
 * guessMapping or mappingAtRow matches the cells of a heading row to the fields of importFields by
 * column name, caption or a list of other names. checkImport turns every row below the headings
 * into an ImportRow with dates rewritten, lengths checked and cards checked against the sheet and
 * the database, and gives each row its reasons for refusal. importCustomers writes the accepted
 * rows in one transaction after checking again that no card was taken in the meantime;
 * importIntoFolder takes a backup first when the files are local and opens its own connection.
 */
#include "core/maintenance/CustomerImport.h"

#include "core/audit/AuditTrail.h"
#include "core/common/Dates.h"
#include "core/maintenance/Backups.h"
#include "core/store/Connections.h"
#include "core/store/DbError.h"
#include "core/store/Engine.h"
#include "core/store/Schema.h"
#include "core/store/Sql.h"
#include "core/store/Transaction.h"

#include <QHash>
#include <QRegularExpression>
#include <QSet>

namespace studio::maintenance {
namespace {

// Headings other programs and people give these fields, besides the caption and
// the column's own name. Ambiguous ones ("手机", "电话" alone) are left to the
// operator.
const QHash<QString, QStringList>& otherNames() {
    // Keys are dingdan column names. The names are compared with headings after normalHeading, so
    // an entry must itself have no spaces, colons or asterisks to ever match.
    static const QHash<QString, QStringList> names = {
        {QStringLiteral("member"),
         {QStringLiteral("卡号"), QStringLiteral("会员号"), QStringLiteral("会员编号")}},
        {QStringLiteral("name"),
         {QStringLiteral("男宾"), QStringLiteral("新郎"), QStringLiteral("新郎姓名"),
          QStringLiteral("男方姓名")}},
        {QStringLiteral("namev"),
         {QStringLiteral("女宾"), QStringLiteral("新娘"), QStringLiteral("新娘姓名"),
          QStringLiteral("女方姓名")}},
        {QStringLiteral("tel"), {QStringLiteral("男宾固定电话"), QStringLiteral("新郎电话")}},
        {QStringLiteral("npostb"),
         {QStringLiteral("男宾移动电话"), QStringLiteral("新郎手机"), QStringLiteral("男方手机")}},
        {QStringLiteral("vtel"), {QStringLiteral("女宾固定电话"), QStringLiteral("新娘电话")}},
        {QStringLiteral("vpostb"),
         {QStringLiteral("女宾移动电话"), QStringLiteral("新娘手机"), QStringLiteral("女方手机")}},
        {QStringLiteral("addr"), {QStringLiteral("通信地址")}},
        {QStringLiteral("vaddr"), {QStringLiteral("女宾通信地址")}},
        {QStringLiteral("nwork"), {QStringLiteral("工作单位")}},
        {QStringLiteral("nbir"), {QStringLiteral("新郎生日")}},
        {QStringLiteral("vbir"), {QStringLiteral("女宾出生日期"), QStringLiteral("新娘生日")}},
        {QStringLiteral("jiehundate"),
         {QStringLiteral("结婚时间"), QStringLiteral("婚期"), QStringLiteral("婚礼日期")}},
        {QStringLiteral("keyuandi"), {QStringLiteral("客户来源"), QStringLiteral("来源")}},
        {QStringLiteral("liuchengbeizhu"), {QStringLiteral("备注")}},
    };
    return names;
}

QString normalHeading(const QString& heading) {
    QString h = heading;
    // Removes whitespace and both ASCII and full-width colons and asterisks, so "*卡号：" and "卡号"
    // compare equal, and lower-cases so that "Member" matches the column name.
    h.remove(QRegularExpression(QStringLiteral("[\\s:：*＊]")));
    return h.toLower();
}

// Which field a heading names, or -1.
int fieldOfHeading(const QString& heading) {
    const QString h = normalHeading(heading);
    if (h.isEmpty()) return -1;
    const QList<ImportField>& fields = importFields();
    for (int i = 0; i < fields.size(); ++i) {
        const ImportField& f = fields[i];
        // Fields are tried in importFields order and the first match wins.
        if (h == f.column || h == normalHeading(f.caption)) return i;
        for (const QString& other : otherNames().value(f.column))
            if (h == other) return i;
    }
    return -1;
}

QList<int> columnsOfHeadings(const QStringList& headings) {
    QList<int> columns(importFields().size(), -1);
    for (int c = 0; c < headings.size(); ++c) {
        const int field = fieldOfHeading(headings[c]);
        // When several columns name the same field, the leftmost one is used and the rest are
        // ignored.
        if (field >= 0 && columns[field] < 0) columns[field] = c;
    }
    return columns;
}

// Dates as people type them in spreadsheets: 2026-05-01, 2026/5/1, 2026.5.1,
// 2026年5月1日, 20260501, any time after the date ignored.
QDate importDate(const QString& text) {
    static const QRegularExpression separated(QStringLiteral(
        "^(\\d{4})\\s*[-/.年]\\s*(\\d{1,2})\\s*[-/.月]\\s*(\\d{1,2})\\s*日?(?:[\\sT].*)?$"));
    static const QRegularExpression compact(QStringLiteral("^(\\d{4})(\\d{2})(\\d{2})$"));
    QRegularExpressionMatch m = separated.match(text);
    if (!m.hasMatch()) m = compact.match(text);
    if (!m.hasMatch()) return {};
    const int year = m.captured(1).toInt();
    if (year < 1900 || year > 2100) return {};
    // Month and day are not range-checked here; "2026-2-30" gives an invalid QDate, which
    // checkImport reports as a bad date.
    return QDate(year, m.captured(2).toInt(), m.captured(3).toInt());
}

// Every card the studio knows: those of its orders and of its VIP members.
QSet<QString> studioCards(const QSqlDatabase& db) {
    // Null cards are excluded, and union removes cards that appear both on orders and among
    // members.
    const QStringList cards =
        sql::column(db, QStringLiteral("select member from dingdan where member is not null "
                                       "union select member from member where member is not null"));
    return QSet<QString>(cards.begin(), cards.end());
}

int cardField() {
    return importFieldIndex(QStringLiteral("member"));
}

QString valueOf(const ImportRow& row, const QString& column) {
    return row.values.value(importFieldIndex(column));
}

}  // namespace

const QList<ImportField>& importFields() {
    // Built once. Its order fixes the field indexes that ImportMapping::columns and
    // ImportRow::values follow.
    static const QList<ImportField> fields = [] {
        const char* const columns[] = {
            "member", "name",       "npostb",   "tel",        "addr",          "nwork",
            "nbir",   "namev",      "vpostb",   "vtel",       "vaddr",         "vwork",
            "vbir",   "jiehundate", "keyuandi", "tuijianren", "liuchengbeizhu"};
        QList<ImportField> list;
        for (const char* c : columns) {
            const QString column = QString::fromLatin1(c);
            const schema::Table* t = schema::findTable(QStringLiteral("dingdan"));
            // Without the table or the column in the schema, the field is neither a date nor
            // limited in width (width 0 skips the length check).
            const schema::Column* col = t ? t->column(column) : nullptr;
            QString caption = schema::columnCaption(QStringLiteral("dingdan"), column);
            if (column == u"liuchengbeizhu") caption = QStringLiteral("备注");
            list.push_back(
                {column, caption, col && col->type == u"datetime", col ? col->width : 0});
        }
        return list;
    }();
    return fields;
}

int importFieldIndex(const QString& column) {
    const QList<ImportField>& fields = importFields();
    for (int i = 0; i < fields.size(); ++i)
        if (fields[i].column == column) return i;
    return -1;
}

QStringList headingsOf(const SheetTable& table, int headingRow) {
    // A row number outside the table gives no headings, so every field is left unmapped.
    if (headingRow < 0 || headingRow >= table.rows.size()) return {};
    return table.rows[headingRow].cells;
}

ImportMapping mappingAtRow(const SheetTable& table, int headingRow) {
    return {headingRow, columnsOfHeadings(headingsOf(table, headingRow))};
}

ImportMapping guessMapping(const SheetTable& table) {
    // If no row matches any heading, row 0 is taken as the heading row and nothing is mapped,
    // which checkImport then refuses for lack of a card column.
    ImportMapping best{0, QList<int>(importFields().size(), -1)};
    int bestCount = 0;
    // A title or a note may stand above the headings (this program's own exports
    // put the title in the first row).
    for (int r = 0; r < std::min<qsizetype>(table.rows.size(), 5); ++r) {
        const QList<int> columns = columnsOfHeadings(table.rows[r].cells);
        const int count =
            int(std::count_if(columns.begin(), columns.end(), [](int c) { return c >= 0; }));
        if (count > bestCount) {
            best = {r, columns};
            bestCount = count;
        }
    }
    return best;
}

ImportCheck checkImport(const QSqlDatabase& db, const SheetTable& table,
                        const ImportMapping& mapping) {
    ImportCheck check;
    const QList<ImportField>& fields = importFields();
    // The check needs one entry per field and a column for the card; without them only the status
    // is set and no rows come back.
    if (mapping.columns.size() != fields.size() || mapping.columns[cardField()] < 0) {
        check.status = Status::failure(QStringLiteral("请指定会员卡号在文件的哪一列。"));
        return check;
    }
    const QSet<QString> known = studioCards(db);
    QHash<QString, int> seen;  // card → the row that had it first
    const int nameField = importFieldIndex(QStringLiteral("name"));
    const int brideField = importFieldIndex(QStringLiteral("namev"));
    // Only rows below the heading row are read.
    for (int r = mapping.headingRow + 1; r < table.rows.size(); ++r) {
        const SheetRow& source = table.rows[r];
        ImportRow row;
        row.line = source.line;
        bool anything = false;
        QStringList reasons;
        for (int f = 0; f < fields.size(); ++f) {
            const int c = mapping.columns[f];
            // Cells missing from a short row read as empty.
            QString v = c >= 0 ? source.cells.value(c).trimmed() : QString();
            anything = anything || !v.isEmpty();
            // A date that parses is stored as the program's date text; one that does not parse
            // keeps its typed text and gets a reason. Date fields skip the width check.
            if (!v.isEmpty() && fields[f].date) {
                const QDate d = importDate(v);
                if (d.isValid())
                    v = dates::toText(d);
                else
                    reasons << QStringLiteral("日期不对：%1“%2”").arg(fields[f].caption, v);
            } else if (const int width = fields[f].width; width > 0 && v.toUcs4().size() > width) {
                reasons << QStringLiteral("%1太长（最多%2个字）").arg(fields[f].caption).arg(width);
            }
            row.values << v;
        }
        if (!anything) continue;  // a row with nothing in the chosen columns
        const QString card = row.values[cardField()];
        // Put first, so the missing card leads the reason text.
        if (card.isEmpty()) reasons.prepend(QStringLiteral("缺少会员卡号"));
        if (row.values[nameField].isEmpty() && row.values[brideField].isEmpty())
            reasons << QStringLiteral("缺少姓名（男宾或女宾）");
        if (!card.isEmpty()) {
            // The first row with a card keeps it, and later rows with the same card are refused
            // with the first row's line. If the card is already in the database, the first row is
            // refused as well.
            if (const auto first = seen.constFind(card); first != seen.constEnd())
                reasons << QStringLiteral("卡号与第%1行重复").arg(*first);
            else
                seen.insert(card, row.line);
            if (known.contains(card)) reasons << QStringLiteral("卡号已存在");
        }
        row.reason = reasons.join(QStringLiteral("；"));
        if (row.accepted()) ++check.accepted;
        // Refused rows stay in rows, with their reasons, for the preview.
        check.rows.push_back(std::move(row));
    }
    return check;
}

ImportOutcome importCustomers(const QSqlDatabase& db, const ImportCheck& check,
                              const QString& branch, const QDate& today,
                              const std::function<void(int, int)>& progress) {
    ImportOutcome outcome;
    const auto report = [&](int done) {
        if (progress) progress(done, check.accepted);
    };
    // Today's date goes into the mark, which every imported order's remarks and the audit entry
    // carry.
    const QString mark = QStringLiteral("导入的客户资料（%1）").arg(dates::toText(today));
    try {
        Transaction tx(db);
        // Cards are read again inside the transaction, since orders or members may have been added
        // after checkImport. One card now taken stops the whole import before any row is written.
        const QSet<QString> known = studioCards(db);
        for (const ImportRow& row : check.rows) {
            if (row.accepted() && known.contains(row.values[cardField()])) {
                outcome.status = Status::failure(
                    QStringLiteral(
                        "第%1行的卡号“%2”刚刚已被使用，没有导入任何资料。请重新检查文件。")
                        .arg(row.line)
                        .arg(row.values[cardField()]));
                return outcome;
            }
        }
        QSet<QString> origins;
        for (const QString& o : sql::column(db, QStringLiteral("select keyuandi from keyuandi")))
            origins.insert(o);
        sql::StatementCache statements(db);
        const QList<ImportField>& fields = importFields();
        QString columns, values;
        // Builds the column list and the parameter list in field order, each entry ending in ", ",
        // which the gsid column completes.
        for (const ImportField& f : fields) {
            columns += f.column + QStringLiteral(", ");
            values += u':' + f.column + QStringLiteral(", ");
        }
        // Every stage done and nothing owed: the couple is a past customer, so the
        // card can be booked again and no stage list waits for it.
        const QString insertOrder =
            QStringLiteral(
                "insert into dingdan (%1gsid, qiankuan, yyend, fuwurenyuanend, pzend, "
                "xpend, qjend, drend, aend, xinniangzhuang) values (%2:gsid, '0.00', 1, "
                "1, 1, 1, 1, 0, 0, 0)")
                .arg(columns, values);
        // Rows are written in the order of check.rows; refused rows are skipped.
        int done = 0;
        report(0);
        for (const ImportRow& row : check.rows) {
            if (!row.accepted()) continue;
            sql::Binds binds;
            for (int f = 0; f < fields.size(); ++f) {
                const QString& column = fields[f].column;
                QVariant v = row.values[f];
                // Date fields are bound through dates::typedDateOrNull instead of as the checked
                // text.
                if (fields[f].date) v = dates::typedDateOrNull(row.values[f]);
                // checkImport asks for only one of the two names, so the empty one gets the
                // placeholder "未填写".
                if ((column == u"name" || column == u"namev") && row.values[f].isEmpty())
                    v = QStringLiteral("未填写");
                if (column == u"liuchengbeizhu")
                    v = row.values[f].isEmpty() ? mark : mark + u' ' + row.values[f];
                binds.push_back({u':' + column, v});
            }
            binds.push_back({QStringLiteral(":gsid"), branch});
            // The key the insert gave becomes the kehuid of the new liucheng row.
            const qint64 kehuid = statements.exec(insertOrder, binds).lastInsertId().toLongLong();
            statements.exec(QStringLiteral("insert into liucheng (kehuid) values (:k)"),
                            {{QStringLiteral(":k"), QString::number(kehuid)}});
            const QString origin = valueOf(row, QStringLiteral("keyuandi"));
            // An origin that is new is added to keyuandi once, however many rows carry it.
            if (!origin.isEmpty() && !origins.contains(origin)) {
                statements.exec(QStringLiteral("insert into keyuandi (keyuandi) values (:o)"),
                                {{QStringLiteral(":o"), origin}});
                origins.insert(origin);
            }
            // Progress is reported every 200 rows, and once more after the commit.
            if (++done % 200 == 0) report(done);
        }
        // One row for the whole import: its orders carry no money.
        audit::record(db, {QStringLiteral("导入客户资料"),
                           0,
                           {},
                           {},
                           {},
                           {{QStringLiteral("orders"), done}, {QStringLiteral("mark"), mark}}});
        tx.commit();
        outcome.written = done;
        report(done);
    } catch (const DbError& e) {
        outcome.status = Status::failure(
            QStringLiteral("导入失败，没有导入任何资料。\n%1").arg(e.userMessage()));
        outcome.written = 0;
    }
    return outcome;
}

ImportOutcome importIntoFolder(const DataFolder& folder, const ImportCheck& check,
                               const QString& branch, const QDate& today,
                               const std::function<void(int, int)>& progress) {
    // The backup's steps fill the first half of the bar, the rows the second.
    const auto half = [&progress](int offset) {
        return [&progress, offset](int done, int total) {
            if (progress && total > 0) progress(offset + 50 * done / total, 100);
        };
    };
    // A server's data is backed up on the server; the import is one transaction there.
    const store::BackupResult backup =
        store::databaseFilesHere(folder.path())
            ? backupGeneration(folder, QDateTime::currentDateTime(), half(0))
            : store::BackupResult{};
    if (!backup.status) {
        ImportOutcome refused;
        refused.status =
            Status::failure(QStringLiteral("导入前的备份没有成功，没有导入任何资料。\n%1")
                                .arg(backup.status.message()));
        return refused;
    }
    // The import uses its own connection to the main database file.
    store::ScopedConnection connection(folder.mainDatabase(), schema::DatabaseFile::Main);
    if (!connection.isOpen()) {
        ImportOutcome refused;
        refused.status = connection.status();
        return refused;
    }
    ImportOutcome outcome = importCustomers(connection.db(), check, branch, today, half(50));
    // The outcome carries the backup folder even when the import itself fails.
    outcome.backup = backup.folder;
    return outcome;
}

QString importSummary(const ImportCheck& check, const ImportOutcome& outcome) {
    QString text = QStringLiteral("导入完成：导入客户资料 %1 条").arg(outcome.written);
    // The refused count appears only when at least one row was refused.
    if (check.refused() > 0)
        text += QStringLiteral("，拒绝 %1 条（原因见预览中的“拒绝原因”）").arg(check.refused());
    return text + QStringLiteral("。");
}

}  // namespace studio::maintenance
