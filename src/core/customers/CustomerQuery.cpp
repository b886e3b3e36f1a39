/*
 * Builds the customer searches as OrderQuery values, each a condition on dingdan with its values
 * bound, and runs them. Typed text and dates are bound only through names such as :p, :t1, :t2 and
 * :aid. A contains-search instead carries a store::ContainsSearch, and whereOf asks the engine for
 * its condition when the query runs. orderKeys turns a query and a sort into the list of order
 * numbers. ordersOfKeys then reads the full rows in chunks and keeps the order given. findOrders
 * reads every found row in one statement.
 */
#include "core/customers/CustomerQuery.h"

#include "core/common/Dates.h"
#include "core/store/Engine.h"

#include <QHash>
#include <QSqlQuery>
#include <algorithm>

namespace studio::customers {
namespace {

QString textColumn(TextField field) {
    switch (field) {
        case TextField::GroomName:
            return QStringLiteral("name");
        case TextField::BrideName:
            return QStringLiteral("namev");
        case TextField::OrderNumber:
            return QStringLiteral("kehuid");
        case TextField::ManualNumber:
            return QStringLiteral("sgid");
        case TextField::Card:
            return QStringLiteral("member");
    }
    // Reached only for a value outside the enum.
    return QStringLiteral("member");
}

// The narrow index a short contains-search reads instead of the order rows.
QString columnIndex(TextField field) {
    switch (field) {
        case TextField::GroomName:
            return QStringLiteral("ix_dingdan_name");
        case TextField::BrideName:
            return QStringLiteral("ix_dingdan_namev");
        case TextField::ManualNumber:
            return QStringLiteral("ix_dingdan_sgid");
        case TextField::Card:
        case TextField::OrderNumber:
            break;
    }
    return QStringLiteral("ix_dingdan_member");
}

OrderQuery containsSearch(const QString& text, const QString& narrowIndex, const QString& typed) {
    // The default condition is left in place; whereOf ignores it whenever contains is set.
    OrderQuery q;
    q.contains = store::ContainsSearch{&orderTextIndex(),
                                       QStringLiteral("dingdan"),
                                       QStringLiteral("kehuid"),
                                       text,
                                       narrowIndex,
                                       typed};
    return q;
}

// The condition of a query as the engine of db reads it.
sql::Binds whereOf(const QSqlDatabase& db, const OrderQuery& query, QString* condition) {
    // A plain query passes through unchanged. A contains query gets its condition and binds from
    // the engine of db at run time.
    if (!query.contains) {
        *condition = query.condition;
        return query.binds;
    }
    store::Condition c = store::containsCondition(db, *query.contains);
    *condition = c.sql;
    return c.binds;
}

// A period of stored dates, both days included whatever time a date carries.
sql::Binds period(const QDate& from, const QDate& to) {
    // The end is moved one day on so that a value stored with a time on the last day still counts.
    // From 1 March to 31 March binds the 1 March text as :t1 and the 1 April text as :t2, and
    // inPeriod tests >= :t1 and < :t2.
    return {{QStringLiteral(":t1"), dates::toText(from)},
            {QStringLiteral(":t2"), dates::toText(to.addDays(1))}};
}

QString inPeriod(const QString& column) {
    // Every caller uses the same :t1 and :t2, so one condition can hold only one period.
    return QStringLiteral("%1 >= :t1 and %1 < :t2").arg(column);
}

QString sortExpression(OrderField field) {
    const QString column = fieldColumn(field);
    if (field == OrderField::Kehuid) return column;
    // Amounts and numbers are sorted through cents() by value, not as text. Text and dates with no
    // value sort as empty text.
    switch (fieldKind(field)) {
        case FieldKind::Money:
        case FieldKind::Number:
            return QStringLiteral("cents(%1)").arg(column);
        case FieldKind::Mark:
            return column;
        case FieldKind::Text:
        case FieldKind::Date:
            break;
    }
    return QStringLiteral("coalesce(%1, '')").arg(column);
}

// So many numbers go into one statement when rows are read by number.
constexpr size_t kKeysAtOnce = 500;

}  // namespace

const store::TrigramIndex& orderTextIndex() {
    // Built once, on the first call, and shared by every contains-search after it.
    static const store::TrigramIndex index{QStringLiteral("dingdan_search"),
                                           QStringLiteral("dingdan"),
                                           QStringLiteral("kehuid"),
                                           {QStringLiteral("name"), QStringLiteral("namev"),
                                            QStringLiteral("sgid"), QStringLiteral("member")}};
    return index;
}

OrderQuery textSearch(TextField field, Match match, const QString& typed) {
    const QString text = typed.trimmed();
    const QString column = textColumn(field);
    if (field == TextField::OrderNumber) {
        // The numbers are read from a narrow index, not from the whole order rows.
        if (match == Match::Contains)
            return containsSearch(QStringLiteral("cast(kehuid as text)"),
                                  QStringLiteral("ix_dingdan_sgid"), text);
        // An exact number must be 1 to 18 digits, which always fits in qint64. The ok flag of
        // toLongLong checks it again. "", "12a" and "-5" all return the default query, which finds
        // nothing.
        bool number =
            !text.isEmpty() && text.size() <= 18 &&
            std::all_of(text.begin(), text.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
        const qint64 key = number ? text.toLongLong(&number) : 0;
        if (!number) return {};
        return {QStringLiteral("kehuid = :p"), {{QStringLiteral(":p"), key}}};
    }
    if (match == Match::Contains) return containsSearch(column, columnIndex(field), text);
    // Exact matching compares the trimmed text with the whole column value.
    return {column + QStringLiteral(" = :p"), {{QStringLiteral(":p"), text}}};
}

OrderQuery mobileSearch(Mobile whose, const QString& typed) {
    return {whose == Mobile::Bride ? QStringLiteral("vpostb = :p") : QStringLiteral("npostb = :p"),
            {{QStringLiteral(":p"), typed.trimmed()}}};
}

OrderQuery stageSearch(Stage stage, const QDate& from, const QDate& to) {
    // Each stage pairs a done flag (or a subquery) with its own date column, all over the same
    // bound period.
    switch (stage) {
        case Stage::Booked:
            return {inPeriod(QStringLiteral("yuyuedate")), period(from, to)};
        case Stage::Shot:
            // By the shooting date entered with the service staff, not the agreed one.
            return {QStringLiteral("kehuid in (select cast(kehuid as integer) from fuwurenyuan "
                                   "where ") +
                        inPeriod(QStringLiteral("date2")) + u')',
                    period(from, to)};
        case Stage::Selected:
            return {QStringLiteral("xpend = 1 and ") + inPeriod(QStringLiteral("xpskdate")),
                    period(from, to)};
        case Stage::PickedUp:
            return {QStringLiteral("qjend = 1 and ") + inPeriod(QStringLiteral("qujiandate")),
                    period(from, to)};
        case Stage::NotShot:
            return {
                QStringLiteral("fuwurenyuanend = 0 and ") + inPeriod(QStringLiteral("paizhaodate")),
                period(from, to)};
        case Stage::NotSelected:
            return {QStringLiteral("xpend = 0 and ") + inPeriod(QStringLiteral("xunpiandate")),
                    period(from, to)};
        case Stage::NotPickedUp:
            return {QStringLiteral("qjend = 0 and ") + inPeriod(QStringLiteral("qujiandate")),
                    period(from, to)};
    }
    // Reached only for a value outside the enum; the default query finds nothing.
    return {};
}

OrderQuery packageSearch(const QString& taoxiid, const QDate& from, const QDate& to) {
    sql::Binds binds = period(from, to);
    binds.push_back({QStringLiteral(":aid"), taoxiid});
    return {QStringLiteral("taoxiid = :aid and ") + inPeriod(QStringLiteral("yuyuedate")), binds};
}

OrderQuery arrearsSearch(const QDate& from, const QDate& to) {
    return {inPeriod(QStringLiteral("yuyuedate")) + QStringLiteral(" and cents(qiankuan) <> 0"),
            period(from, to)};
}

// The sum runs over every order booked in the period. Orders whose arrears read as zero add
// nothing, so the total equals the sum over arrearsSearch's rows. With no orders, coalesce gives
// 0.
Money arrearsTotal(const QSqlDatabase& db, const QDate& from, const QDate& to) {
    return Money::fromCents(
        sql::scalar(db,
                    QStringLiteral("select coalesce(sum(cents(qiankuan)), 0) from dingdan where ") +
                        inPeriod(QStringLiteral("yuyuedate")),
                    period(from, to))
            .toLongLong());
}

OrderQuery allOrders() {
    // The third value marks the query as reading only the number, so orderKeys may list it through
    // the number index.
    return {QStringLiteral("1 = 1"), {}, true};
}

std::vector<qint64> orderKeys(const QSqlDatabase& db, const OrderQuery& query,
                              const OrderSort& sort) {
    QString order = QStringLiteral("kehuid");
    if (sort.field) order = sortExpression(*sort.field);
    const QString direction = sort.descending ? QStringLiteral(" desc") : QString();
    QString condition;
    const sql::Binds binds = whereOf(db, query, &condition);
    // The narrow number index is used only when the query reads no other column and the result is
    // ordered by number.
    const bool byNumber = !sort.field || *sort.field == OrderField::Kehuid;
    const QString from = query.numberOnly && byNumber
                             ? store::throughIndex(db, QStringLiteral("dingdan"),
                                                   QStringLiteral("ix_dingdan_kehuid"))
                             : QStringLiteral("dingdan");
    QString statement =
        QStringLiteral("select kehuid from %1 where %2 order by ").arg(from, condition) + order +
        direction;
    // Ties on the sort field are broken by order number, so equal values keep a stable order.
    if (sort.field && *sort.field != OrderField::Kehuid) statement += QStringLiteral(", kehuid");
    QSqlQuery q = sql::exec(db, statement, binds);
    std::vector<qint64> keys;
    while (q.next()) keys.push_back(q.value(0).toLongLong());
    return keys;
}

QList<orders::OrderRow> ordersOfKeys(const QSqlDatabase& db, std::span<const qint64> keys) {
    QList<orders::OrderRow> rows;
    rows.reserve(qsizetype(keys.size()));
    // Each chunk binds its numbers as :k0, :k1 and so on, restarting at :k0 for every chunk.
    for (size_t start = 0; start < keys.size(); start += kKeysAtOnce) {
        const auto part = keys.subspan(start, std::min(kKeysAtOnce, keys.size() - start));
        QStringList marks;
        sql::Binds binds;
        binds.reserve(part.size());
        for (size_t i = 0; i < part.size(); ++i) {
            marks << QStringLiteral(":k%1").arg(i);
            binds.push_back({marks.back(), part[i]});
        }
        QSqlQuery q = sql::exec(db,
                                QStringLiteral("select %1 from dingdan where kehuid in (%2)")
                                    .arg(orders::orderRowColumns(), marks.join(u',')),
                                binds);
        // An in test returns rows in no set order, so the rows are hashed by number and read back
        // in the order of part. A missing number is skipped, and a number given twice is appended
        // twice.
        QHash<qint64, orders::OrderRow> found;
        for (orders::OrderRow& r : orders::readOrderRows(q)) found.insert(r.kehuid, std::move(r));
        for (const qint64 key : part) {
            const auto it = found.constFind(key);
            if (it != found.constEnd()) rows.append(*it);
        }
    }
    return rows;
}

QList<orders::OrderRow> findOrders(const QSqlDatabase& db, const OrderQuery& query) {
    QString condition;
    const sql::Binds binds = whereOf(db, query, &condition);
    // Every found row is read and held at once, ordered by number.
    QSqlQuery q = sql::exec(db,
                            QStringLiteral("select %1 from dingdan where %2 order by kehuid")
                                .arg(orders::orderRowColumns(), condition),
                            binds);
    return orders::readOrderRows(q);
}

}  // namespace studio::customers
