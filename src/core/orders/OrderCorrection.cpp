/*
 * Saves a correction to an existing order: its own columns, the stage payments and their journal
 * rows in sk, the supplementary payments in bukuan with their journal twins, and the goods lines.
 * Everything runs in one transaction after a version check. The draft and goods checks run before
 * the transaction opens. After the order's changed columns are written, the writes that follow
 * depend on which columns were written. moveStageJournal must run before saveSupplements because
 * both fill the shared claimed set, which stops one journal row from being matched twice.
 * deleteOrder audits an order and then removes its child rows and the order row.
 */
#include "core/orders/OrderCorrection.h"

#include "core/audit/AuditTrail.h"
#include "core/catalogue/Packages.h"
#include "core/common/Dates.h"
#include "core/orders/OrderFigures.h"
#include "core/orders/Payments.h"
#include "core/store/Schema.h"
#include "core/store/Sql.h"
#include "core/store/Transaction.h"

#include <QSet>
#include <QSqlRecord>

namespace studio::orders {
namespace {

// Shared by the order's date fields and the supplement dates in draftRefusal.
const QString kBadDate = QStringLiteral("日期格式不正确，请按“年-月-日”填写！");

QString keyText(qint64 kehuid) {
    return QString::number(kehuid);
}

// The stage amounts with their date column, in StageAmount order.
struct StageColumns {
    StageAmount stage;
    const char* amount;
    const char* date;
};
// moveStageJournal walks the stages in this order, so stage rows are claimed before any supplement
// looks for its twin.
constexpr StageColumns kStages[] = {{StageAmount::Deposit, "dingjin", "yyskdate"},
                                    {StageAmount::Shooting, "pzsk", "pzskdate"},
                                    {StageAmount::Selection, "xpsk", "xpskdate"},
                                    {StageAmount::Pickup, "qjsk", "qjskdate"}};

// Matches every column whose name ends in "date", for example yuyuedate and qjskdate, so a new
// column with such a name is treated as a date.
bool isDateColumn(const QString& column) {
    return column.endsWith(QStringLiteral("date"));
}

bool isAmountField(const QString& column) {
    return column == u"dzjine" || column == u"dingjin" || column == u"pzsk" || column == u"xpsk" ||
           column == u"qjsk";
}

// What a typed box stores: dates as dates, amounts "0.00", empty as null.
QVariant storedForm(const QString& column, const QString& typed) {
    // Whitespace is trimmed before any checks, so a box holding only spaces counts as empty.
    const QString text = typed.trimmed();
    if (isDateColumn(column)) return dates::dateOrNull(text);
    if (isAmountField(column)) {
        // An empty amount box stores null, not 0.
        if (text.isEmpty()) return QVariant(QMetaType(QMetaType::QString));
        return Money::parse(text).toString();
    }
    return text;
}

// Checks in a fixed order and returns the first message. Empty fields are skipped by the date and
// amount checks; only name, fuzeren and member are required. Supplement dates are optional, but
// item and amount are not.
std::optional<QString> draftRefusal(const OrderCorrectionDraft& d) {
    const auto field = [&d](const char* column) {
        return d.fields.value(QLatin1String(column)).trimmed();
    };
    if (field("name").isEmpty() || field("fuzeren").isEmpty())
        return QStringLiteral("[客户姓名]或者[定单人员]不能为空，请检查！");
    if (field("member").isEmpty()) return QStringLiteral("会员编号不能为空，请检查！");
    for (auto it = d.fields.constBegin(); it != d.fields.constEnd(); ++it) {
        const QString text = it.value().trimmed();
        if (text.isEmpty()) continue;
        if (isDateColumn(it.key()) && !dates::isValidText(text)) return kBadDate;
        if (isAmountField(it.key()) && !Money::tryParse(text))
            return QStringLiteral("金额必须是数字！");
    }
    // The item limit is the width of sk.xiangmu, because each supplement's item is also written to
    // its journal row.
    const int itemWidth = schema::columnWidth(QStringLiteral("sk"), QStringLiteral("xiangmu"));
    for (const SupplementEdit& s : d.supplements) {
        if (s.item.trimmed().isEmpty()) return QStringLiteral("补款项目不能为空！");
        if (s.item.trimmed().size() > itemWidth)
            return QStringLiteral("补款项目不能超过%1个字！").arg(itemWidth);
        if (!Money::tryParse(s.amount)) return QStringLiteral("补款金额必须是数字！");
        if (!s.date.trimmed().isEmpty() && !dates::isValidText(s.date)) return kBadDate;
    }
    return std::nullopt;
}

// The order as it was before the save, for the journal and the new rows.
struct StoredOrder {
    // Read before the update and kept unchanged. It feeds the stage amount differences and the
    // audit's "before" values. text() gives an empty string for a column the record lacks.
    QSqlRecord row;
    QString text(const char* column) const { return row.value(QLatin1String(column)).toString(); }
};

// The first journal row of a stage item (the one its payment wrote); 0 when none.
qint64 stageJournalRow(const QSqlDatabase& db, qint64 kehuid, StageAmount stage) {
    // Stage items are matched by the text stageJournalItem gives, and the lowest id wins.
    return sql::scalar(db,
                       QStringLiteral("select id from sk where kehuid=:key and xiangmu=:item "
                                      "order by id limit 1"),
                       {{QStringLiteral(":key"), keyText(kehuid)},
                        {QStringLiteral(":item"), stageJournalItem(stage)}})
        .toLongLong();
}

void addJournalRow(const QSqlDatabase& db, qint64 kehuid, const QSqlRecord& order,
                   const QString& item, const Money& amount, const QString& date,
                   const QString& employee, const QString& performanceClass) {
    // yipai is set only for first-stage money ("1") on an order whose fuwurenyuanend is set.
    const bool shot = order.value(QStringLiteral("fuwurenyuanend")).toInt() != 0;
    sql::exec(db,
              QStringLiteral(
                  "insert into sk (kehuid, xiangmu, bukuan, bukuandate, ren, kehuname, kehuname1, "
                  "member, gsid, yeji, yipai) values (:key, :item, :amount, :date, :ren, :name, "
                  ":namev, :member, :gsid, :yeji, :yipai)"),
              {{QStringLiteral(":key"), keyText(kehuid)},
               {QStringLiteral(":item"), item},
               {QStringLiteral(":amount"), amount.toString()},
               {QStringLiteral(":date"), dates::dateOrNull(date)},
               {QStringLiteral(":ren"), employee},
               {QStringLiteral(":name"), order.value(QStringLiteral("name"))},
               {QStringLiteral(":namev"), order.value(QStringLiteral("namev"))},
               {QStringLiteral(":member"), order.value(QStringLiteral("member"))},
               {QStringLiteral(":gsid"), order.value(QStringLiteral("gsid"))},
               {QStringLiteral(":yeji"), performanceClass},
               {QStringLiteral(":yipai"), sql::boolValue(performanceClass == u"1" && shot)}});
}

// A changed stage amount or date moves the stage's journal row with it.
void moveStageJournal(const QSqlDatabase& db, qint64 kehuid, const StoredOrder& before,
                      const QSqlRecord& after, const QStringList& written, const QDate& today,
                      QSet<qint64>& claimed) {
    // Each existing stage row is claimed even when its stage is untouched, so journalTwin can
    // never take it for a supplement.
    for (const StageColumns& s : kStages) {
        const QString amountColumn = QLatin1String(s.amount), dateColumn = QLatin1String(s.date);
        const qint64 row = stageJournalRow(db, kehuid, s.stage);
        if (row) claimed.insert(row);
        const bool amountChanged = written.contains(amountColumn);
        const bool dateChanged = written.contains(dateColumn);
        if (!amountChanged && !dateChanged) continue;
        // Moves the stage row by the difference, not the new total. Raising pzsk from 500 to 800
        // adds 300 to the existing row's bukuan; the addition is done in cents on the database
        // side.
        const Money difference = Money::parse(after.value(amountColumn).toString()) -
                                 Money::parse(before.text(s.amount));
        const QString date = after.value(dateColumn).toString();
        if (row) {
            if (amountChanged)
                sql::exec(
                    db,
                    QStringLiteral("update sk set bukuan=money(cents(bukuan) + :d) where "
                                   "id=:id"),
                    {{QStringLiteral(":d"), difference.cents()}, {QStringLiteral(":id"), row}});
            // A stage date cleared in the form leaves the journal row's date as it was.
            if (dateChanged && !date.isEmpty())
                sql::exec(db, QStringLiteral("update sk set bukuandate=:date where id=:id"),
                          {{QStringLiteral(":date"), date}, {QStringLiteral(":id"), row}});
        } else if (!difference.isZero()) {
            const bool firstStage =
                s.stage == StageAmount::Deposit || s.stage == StageAmount::Shooting;
            const QString er = after.value(QStringLiteral("er")).toString();
            // Selection money goes to er when it is set; everything else goes to fuzeren.
            const QString employee = s.stage == StageAmount::Selection && !er.isEmpty()
                                         ? er
                                         : after.value(QStringLiteral("fuzeren")).toString();
            addJournalRow(db, kehuid, after, stageJournalItem(s.stage), difference,
                          date.isEmpty() ? dates::toText(today) : date, employee,
                          firstStage ? QStringLiteral("1") : QStringLiteral("2"));
            // The new row is found again by query and claimed, so the supplement pass cannot match
            // it.
            claimed.insert(stageJournalRow(db, kehuid, s.stage));
        }
    }
}

// The journal row a supplementary payment wrote beside itself: same item, amount
// and day, not yet taken by another row of this save.
qint64 journalTwin(const QSqlDatabase& db, qint64 kehuid, const SupplementEdit& s,
                   QSet<qint64>& claimed) {
    // The date is compared on its first ten characters, so a stored time of day does not stop a
    // match.
    QSqlQuery q =
        sql::exec(db,
                  QStringLiteral("select id from sk where kehuid=:key and xiangmu=:item and "
                                 "cents(bukuan)=:c and coalesce(substr(bukuandate, 1, 10), '')=:d "
                                 "order by id"),
                  {{QStringLiteral(":key"), keyText(kehuid)},
                   {QStringLiteral(":item"), s.item},
                   {QStringLiteral(":c"), Money::parse(s.amount).cents()},
                   {QStringLiteral(":d"), dates::toText(dates::fromText(s.date))}});
    // Rows come in id order. With two identical supplements, the first takes the lower unclaimed
    // id and the second takes the next.
    while (q.next()) {
        const qint64 id = q.value(0).toLongLong();
        if (claimed.contains(id)) continue;
        claimed.insert(id);
        return id;
    }
    return 0;
}

// Amounts and dates are compared as parsed values, so different spellings of the same amount or
// date count as unchanged and cause no write.
bool sameSupplement(const SupplementEdit& a, const SupplementEdit& b) {
    return a.item.trimmed() == b.item.trimmed() &&
           Money::parse(a.amount) == Money::parse(b.amount) &&
           dates::fromText(a.date) == dates::fromText(b.date);
}

void saveSupplements(const QSqlDatabase& db, qint64 kehuid, const QSqlRecord& order,
                     const std::vector<SupplementEdit>& wanted, const QDate& today,
                     QSet<qint64>& claimed, bool* wrote) {
    // Stored rows with no id among the draft's rows are deleted. Draft rows without an id are new.
    const std::vector<SupplementEdit> stored = supplementEdits(db, kehuid);
    QHash<qint64, const SupplementEdit*> kept;
    for (const SupplementEdit& s : wanted)
        if (s.id) kept.insert(s.id, &s);
    // Each stored row finds its journal twin by what it was, before any row changes.
    QHash<qint64, qint64> twins;
    // Twins are found first because the updates below change item, amount and date, which are the
    // very fields the twin search matches on.
    for (const SupplementEdit& s : stored) twins.insert(s.id, journalTwin(db, kehuid, s, claimed));
    for (const SupplementEdit& s : stored) {
        const qint64 twin = twins.value(s.id);
        const SupplementEdit* now = kept.value(s.id);
        if (!now) {
            sql::exec(db, QStringLiteral("delete from bukuan where id=:id"),
                      {{QStringLiteral(":id"), s.id}});
            if (twin)
                sql::exec(db, QStringLiteral("delete from sk where id=:id"),
                          {{QStringLiteral(":id"), twin}});
            *wrote = true;
            continue;
        }
        if (sameSupplement(s, *now)) continue;
        const Money amount = Money::parse(now->amount);
        const QVariant date = dates::dateOrNull(now->date);
        // bukuan stores the amount as a double, while the journal row gets Money's text form.
        sql::exec(
            db,
            QStringLiteral("update bukuan set xiangmu=:item, bukuan=:amount, bukuandate=:date "
                           "where id=:id"),
            {{QStringLiteral(":item"), now->item.trimmed()},
             {QStringLiteral(":amount"), amount.toDouble()},
             {QStringLiteral(":date"), date},
             {QStringLiteral(":id"), s.id}});
        if (twin)
            sql::exec(db,
                      QStringLiteral("update sk set xiangmu=:item, bukuan=:amount, "
                                     "bukuandate=:date where id=:id"),
                      {{QStringLiteral(":item"), now->item.trimmed()},
                       {QStringLiteral(":amount"), amount.toString()},
                       {QStringLiteral(":date"), date},
                       {QStringLiteral(":id"), twin}});
        *wrote = true;
    }
    for (const SupplementEdit& s : wanted) {
        if (s.id) continue;
        const Money amount = Money::parse(s.amount);
        // A new supplement without a date is dated today; a typed date is rewritten in the form
        // dates::toText gives.
        const QString date = s.date.trimmed().isEmpty() ? dates::toText(today)
                                                        : dates::toText(dates::fromText(s.date));
        sql::exec(
            db,
            QStringLiteral("insert into bukuan (kehuid, xiangmu, bukuan, bukuandate, kehuname, "
                           "kehuname1, qujiandate) values (:key, :item, :amount, :date, "
                           ":name, :namev, :pickup)"),
            {{QStringLiteral(":key"), keyText(kehuid)},
             {QStringLiteral(":item"), s.item.trimmed()},
             {QStringLiteral(":amount"), amount.toDouble()},
             {QStringLiteral(":date"), date},
             {QStringLiteral(":name"), order.value(QStringLiteral("name"))},
             {QStringLiteral(":namev"), order.value(QStringLiteral("namev"))},
             {QStringLiteral(":pickup"), order.value(QStringLiteral("qujiandate"))}});
        // Supplements are second-stage money unless the window that takes them says
        // otherwise; one typed here has no employee.
        addJournalRow(db, kehuid, order, s.item.trimmed(), amount, date, QString(),
                      QStringLiteral("2"));
        *wrote = true;
    }
}

}  // namespace

// Only these columns are taken from the draft's fields; any other key in the draft is ignored.
QStringList correctionColumns() {
    return QStringLiteral(
               "member sgid name namev yuyuedate paizhaodate jiehundate xunpiandate qujiandate "
               "paizhaozhangshu xuanpianzhangshu bumen fuzeren dzjine er dingjin pzsk xpsk qjsk "
               "yyskdate pzskdate xpskdate qjskdate")
        .split(u' ');
}

std::vector<SupplementEdit> supplementEdits(const QSqlDatabase& db, qint64 kehuid) {
    QSqlQuery q = sql::exec(
        db,
        QStringLiteral("select id, xiangmu, bukuan, bukuandate from bukuan where kehuid=:key "
                       "order by id"),
        {{QStringLiteral(":key"), keyText(kehuid)}});
    std::vector<SupplementEdit> rows;
    while (q.next())
        rows.push_back(
            {q.value(0).toLongLong(), q.value(1).toString(),
             q.value(2).isNull() ? QString() : Money::fromDouble(q.value(2).toDouble()).toString(),
             shownDate(q.value(3))});
    return rows;
}

OrderCorrectionResult saveOrderCorrection(const QSqlDatabase& db, const OrderCorrectionDraft& d,
                                          const QDate& today) {
    OrderCorrectionResult result;
    // Refused drafts return before the transaction opens, so no order data is read or written.
    if (auto refusal = draftRefusal(d)) {
        static_cast<SaveOutcome&>(result) = SaveOutcome::refused(*refusal);
        return result;
    }
    if (d.lines) {
        // Goods are checked with the Stage rules. An issue is returned both as the cell to show
        // and as a failure status.
        if (auto issue = checkBeforeSave(*d.lines, SaveCheck::Stage)) {
            result.goodsIssue = issue;
            result.status = Status::failure(issue->text);
            return result;
        }
    }
    Transaction tx(db);
    // The version is checked inside the transaction, so an order changed elsewhere since it was
    // opened is refused before any write.
    if (auto refusal = versionRefusal(db, d.kehuid, d.version)) {
        static_cast<SaveOutcome&>(result) = *refusal;
        return result;
    }
    const StoredOrder before{orderRecord(db, d.kehuid)};
    // The journal total before any write; the audit entry records how much it moved.
    const Money journalBefore = audit::journalTotal(db, d.kehuid);
    const QString newCard = d.fields.value(QStringLiteral("member")).trimmed();
    // A new card number is refused only while this order is not yet picked up (qjend 0) and
    // another unfinished order already holds that card.
    if (newCard != before.text("member") &&
        before.row.value(QStringLiteral("qjend")).toInt() == 0 &&
        sql::scalar(db,
                    QStringLiteral("select count(*) from dingdan where member=:m and qjend=0 and "
                                   "kehuid<>:k"),
                    {{QStringLiteral(":m"), newCard}, {QStringLiteral(":k"), d.kehuid}})
                .toInt() > 0) {
        static_cast<SaveOutcome&>(result) = SaveOutcome::refused(
            QStringLiteral("该卡号已经有一个没有完成取件的定单，请换一个卡号！"));
        return result;
    }

    QList<ColumnValue> values;
    for (const QString& column : correctionColumns())
        if (d.fields.contains(column))
            values.append({column, storedForm(column, d.fields.value(column))});
    const QString taoxiid = d.taoxiid.trimmed();
    // Only a package that differs from the stored one is looked up. An unknown package is refused
    // before any column is written. A known one brings its name, price and free photo count along.
    if (!taoxiid.isEmpty() && taoxiid != before.text("taoxiid")) {
        const auto package = catalogue::package(db, taoxiid);
        if (!package) {
            static_cast<SaveOutcome&>(result) =
                SaveOutcome::refused(QStringLiteral("没有这个套系！"));
            return result;
        }
        values.append({QStringLiteral("taoxiid"), package->taoxiid});
        values.append({QStringLiteral("taoxiname"), package->taoxiname});
        values.append({QStringLiteral("jiage"), package->taoxijiage});
        values.append({QStringLiteral("zengsongzhangshu"), package->zs});
    }
    // The returned names list only the columns actually written. The member copy, the maopian
    // count, the stage journal moves and the audit entry all key off this list.
    const QStringList written = updateChangedColumns(db, d.kehuid, values);
    bool wrote = !written.isEmpty();
    // Read again after the update so derived steps see the stored forms, for example normalized
    // amounts and dates.
    const QSqlRecord after = orderRecord(db, d.kehuid);
    const QString key = keyText(d.kehuid);

    // The card is copied to the child tables that have a member column; the replaced list's table
    // has none.
    if (written.contains(QStringLiteral("member"))) {
        const sql::Binds binds{{QStringLiteral(":m"), newCard}, {QStringLiteral(":key"), key}};
        sql::exec(db, QStringLiteral("update txzengjia1 set member=:m where kehuid1=:key"), binds);
        sql::exec(db, QStringLiteral("update txzengjia3 set member=:m where kehuid3=:key"), binds);
        sql::exec(db, QStringLiteral("update sk set member=:m where kehuid=:key"), binds);
    }
    if (written.contains(QStringLiteral("paizhaozhangshu"))) {
        const QVariant count = after.value(QStringLiteral("paizhaozhangshu"));
        // Updates the maopian row, and inserts one when the order has none yet.
        if (sql::exec(db, QStringLiteral("update maopian set pszs=:n where kehuid=:key"),
                      {{QStringLiteral(":n"), count}, {QStringLiteral(":key"), key}})
                .numRowsAffected() == 0)
            sql::exec(db, QStringLiteral("insert into maopian (kehuid, pszs) values (:key, :n)"),
                      {{QStringLiteral(":n"), count}, {QStringLiteral(":key"), key}});
    }
    // Shared by the stage and supplement passes, in that order.
    QSet<qint64> claimed;
    moveStageJournal(db, d.kehuid, before, after, written, today, claimed);
    saveSupplements(db, d.kehuid, after, d.supplements, today, claimed, &wrote);
    if (d.lines) {
        // The goods lines are saved with the new card number as their member.
        result.keys = saveLineChanges(db, *d.lines, d.kehuid, newCard);
        wrote = wrote || d.lines->changed();
    }
    // The arrears follow from what is stored now; an untouched order keeps its row
    // exactly as it was.
    const QString arrears = storedFigures(db, d.kehuid).arrears().toString();
    // Written only when something was written and the figure differs, so an order saved with no
    // changes keeps its row and version.
    if (wrote && arrears != after.value(QStringLiteral("qiankuan")).toString())
        sql::exec(db, QStringLiteral("update dingdan set qiankuan=:q where kehuid=:k"),
                  {{QStringLiteral(":q"), arrears}, {QStringLiteral(":k"), d.kehuid}});
    result.arrears = arrears;
    // The version is read after every write, so the caller's next save compares against it; an
    // order with no version gives 0.
    result.version = orderVersion(db, d.kehuid).value_or(0);
    if (wrote) {
        audit::Entry entry{QStringLiteral("修改定单"), d.kehuid, newCard,
                           audit::journalTotal(db, d.kehuid) - journalBefore};
        // qiankuan is always shown in the audit entry, beside the written columns, with the
        // arrears just computed.
        QStringList shown = written;
        shown << QStringLiteral("qiankuan");
        for (const QString& column : shown) {
            entry.before.insert(column, before.row.value(column).toString());
            entry.after.insert(column,
                               column == u"qiankuan" ? arrears : after.value(column).toString());
        }
        if (d.lines && d.lines->changed()) entry.after.insert(QStringLiteral("goods"), true);
        audit::changedFields(entry.before, entry.after);
        audit::record(db, entry);
    }
    tx.commit();
    return result;
}

QString newestOrderRefusal() {
    return QStringLiteral(
        "您不能删除这个定单因为它是最顶上的，等下一个定单进来时你才可以删除这个定单，如果您删除的不"
        "是最顶上的定单,系统不会有此提示");
}

void deleteOrderChildRows(const QSqlDatabase& db, qint64 kehuid) {
    static const struct {
        const char* table;
        const char* key;
    } kChildren[] = {{"txzengjia1", "kehuid1"},    {"txzengjia2", "kehuid2"},
                     {"txzengjia3", "kehuid3"},    {"sk", "kehuid"},
                     {"bukuan", "kehuid"},         {"maopian", "kehuid"},
                     {"fuwurenyuan", "kehuid"},    {"liucheng", "kehuid"},
                     {"sheyingshiyeji", "kehuid"}, {"pic", "kehuid"}};
    for (const auto& c : kChildren)
        sql::exec(db,
                  QStringLiteral("delete from %1 where %2=:key")
                      .arg(QLatin1String(c.table), QLatin1String(c.key)),
                  {{QStringLiteral(":key"), keyText(kehuid)}});
}

SaveOutcome deleteOrder(const QSqlDatabase& db, qint64 kehuid, std::optional<qint64> version,
                        qint64 newestWhenOpened) {
    // Refused before any database access when the order's id is not below the newest id known when
    // the window opened.
    if (kehuid >= newestWhenOpened) return SaveOutcome::refused(newestOrderRefusal());
    Transaction tx(db);
    if (auto refusal = versionRefusal(db, kehuid, version)) return *refusal;
    // Recorded before any delete so that the card number and snapshot can still be read. The
    // amount is the negative of the order's journal total.
    audit::record(db, {QStringLiteral("删除定单"), kehuid, audit::cardOf(db, kehuid),
                       -audit::journalTotal(db, kehuid), audit::orderSnapshot(db, kehuid)});
    // The child rows go first; the order's own dingdan row is deleted last.
    deleteOrderChildRows(db, kehuid);
    sql::exec(db, QStringLiteral("delete from dingdan where kehuid=:k"),
              {{QStringLiteral(":k"), kehuid}});
    tx.commit();
    return SaveOutcome{};
}

}  // namespace studio::orders
