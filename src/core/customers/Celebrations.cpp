/*
 * Finds orders whose vbir birthday or jiehundate wedding date is celebrated on a given day or in a
 * given month, in either calendar, and shapes them into export tables. Each period becomes a
 * Selection: for a single day, the stored MM-DD keys celebrated on it; for a month, just the month
 * number. monthDayWhere turns either into a where clause on substr(column, 6, 5) with bound
 * values. listed and counted run that clause against dingdan, optionally dropping weddings not yet
 * held, and readRows maps the kColumns order onto CelebrationRow. The name and date-range searches
 * reuse the same columns and row reader.
 */
#include "core/customers/Celebrations.h"

#include "core/common/Dates.h"
#include "core/common/Lunar.h"
#include "core/store/Sql.h"

#include <QSqlQuery>

namespace studio::customers {
namespace {

// The order of these columns fixes the value indexes that readRows reads.
const QString kColumns = QStringLiteral(
    "kehuid, sgid, member, namev, vbir, name, tel, npostb, vtel, vpostb, addr, nwork, "
    "taoxiname, jiehundate, gsid");

// Keeps the first ten characters, so any stored time after the date is dropped.
QString dayText(const QVariant& v) {
    return v.toString().left(10);
}

QList<CelebrationRow> readRows(QSqlQuery q) {
    QList<CelebrationRow> rows;
    while (q.next()) {
        CelebrationRow r;
        r.kehuid = q.value(0).toLongLong();
        r.sgid = q.value(1).toString();
        r.member = q.value(2).toString();
        r.namev = q.value(3).toString();
        r.vbir = dayText(q.value(4));
        r.name = q.value(5).toString();
        r.tel = q.value(6).toString();
        r.npostb = q.value(7).toString();
        r.vtel = q.value(8).toString();
        r.vpostb = q.value(9).toString();
        r.addr = q.value(10).toString();
        r.nwork = q.value(11).toString();
        r.taoxiname = q.value(12).toString();
        r.jiehundate = dayText(q.value(13));
        r.gsid = q.value(14).toString();
        rows.append(r);
    }
    return rows;
}

// Builds a zero-padded "MM-DD", so (2, 9) gives "02-09", the same shape substr(date, 6, 5) takes
// from a stored "yyyy-MM-dd".
QString key(int month, int day) {
    return QStringLiteral("%1-%2")
        .arg(month, 2, 10, QLatin1Char('0'))
        .arg(day, 2, 10, QLatin1Char('0'));
}

// Which stored month/days a period lists: a set of keys (the day lists) or one
// month's number. Empty keys and no month: nothing (a lunar date beyond the table).
struct Selection {
    QStringList keys;
    int month = 0;
    QDate heldBy;  // a wedding after this day is not held yet: no anniversary
};

Selection select(CelebrationPeriod period, const QDate& today, bool solar) {
    Selection s;
    // Today and Tomorrow select the exact keys celebrated on that day, and a wedding counts as
    // held by that same day.
    if (period == CelebrationPeriod::Today || period == CelebrationPeriod::Tomorrow) {
        s.heldBy = period == CelebrationPeriod::Today ? today : today.addDays(1);
        s.keys = celebratedKeys(s.heldBy, solar);
        return s;
    }
    s.heldBy = today;
    const bool next = period == CelebrationPeriod::NextMonth;
    if (solar) {
        // The next month wraps after December: 12 % 12 + 1 = 1.
        s.month = next ? today.month() % 12 + 1 : today.month();
        return s;
    }
    const auto lunarToday = lunar::fromGregorian(today);
    // If today lies outside the lunar table, the selection stays empty and nothing is listed.
    if (!lunarToday) return s;
    // A lunar month is chosen by its number alone, so during a leap month the stored month with
    // that number is listed.
    s.month = next ? lunarToday->month % 12 + 1 : lunarToday->month;
    return s;
}

// The where clause on a date column's month/day: the expression the migration
// indexes, so only the matching rows are read, never every order converted.
QString monthDayWhere(const QString& column, const Selection& s, sql::Binds& binds) {
    const QString md = QStringLiteral("substr(%1, 6, 5)").arg(column);
    if (s.month > 0) {
        // A month is matched as a text range: month 3 binds "03-01" and "03-31", which covers
        // every day in it.
        binds.push_back({QStringLiteral(":lo"), key(s.month, 1)});
        binds.push_back({QStringLiteral(":hi"), key(s.month, 31)});
        return QStringLiteral("%1 >= :lo and %1 <= :hi").arg(md);
    }
    QStringList placeholders;
    // Adds one named placeholder per key (:k0, :k1 and so on), bound in order.
    for (int i = 0; i < s.keys.size(); ++i) {
        placeholders << QStringLiteral(":k%1").arg(i);
        binds.push_back({placeholders.last(), s.keys[i]});
    }
    return QStringLiteral("%1 in (%2)").arg(md, placeholders.join(u','));
}

QList<CelebrationRow> listed(const QSqlDatabase& db, const QString& column, const Selection& s,
                             bool heldBefore) {
    // An empty selection runs no query.
    if (s.keys.isEmpty() && s.month == 0) return {};
    sql::Binds binds;
    QString where = monthDayWhere(column, s, binds);
    // Comparing as text against the day after heldBy keeps dates on or before heldBy, including
    // any with a time part, because "yyyy-MM-dd" sorts the same way dates do.
    if (heldBefore) {
        where += QStringLiteral(" and %1 < :held").arg(column);
        binds.push_back({QStringLiteral(":held"), dates::toText(s.heldBy.addDays(1))});
    }
    // Rows come back in month/day order, then by customer id.
    return readRows(sql::exec(db,
                              QStringLiteral("select %1 from dingdan where %2 order by "
                                             "substr(%3, 6, 5), kehuid")
                                  .arg(kColumns, where, column),
                              binds));
}

int counted(const QSqlDatabase& db, const QString& column, const QDate& day, bool solar,
            bool heldBefore) {
    Selection s;
    s.keys = celebratedKeys(day, solar);
    // No keys (a lunar date outside the table, or one in a leap month) counts zero without running
    // a query.
    if (s.keys.isEmpty()) return 0;
    sql::Binds binds;
    QString where = monthDayWhere(column, s, binds);
    if (heldBefore) {
        where += QStringLiteral(" and %1 < :held").arg(column);
        binds.push_back({QStringLiteral(":held"), dates::toText(day.addDays(1))});
    }
    return sql::scalar(db, QStringLiteral("select count(*) from dingdan where ") + where, binds)
        .toInt();
}

const QString kWeekdays[] = {QStringLiteral("星期一"), QStringLiteral("星期二"),
                             QStringLiteral("星期三"), QStringLiteral("星期四"),
                             QStringLiteral("星期五"), QStringLiteral("星期六"),
                             QStringLiteral("星期日")};

}  // namespace

QStringList celebratedKeys(const QDate& day, bool solar) {
    if (!day.isValid()) return {};
    if (solar) {
        QStringList keys{key(day.month(), day.day())};
        // Outside a leap year, 02-29 birthdays are also counted on 28 February.
        if (day.month() == 2 && day.day() == 28 && !QDate::isLeapYear(day.year()))
            keys << key(2, 29);
        return keys;
    }
    QStringList keys;
    // A one-day lunar span gives no keys in a leap month and two keys on the last day of a 29-day
    // month.
    for (const lunar::Celebration& c : lunar::celebrationsBetween(day, day))
        keys << key(c.monthDay.month, c.monthDay.day);
    return keys;
}

QString birthdayHeader(const QDate& today) {
    // dayOfWeek runs from 1 (Monday) to 7, hence the − 1 when indexing kWeekdays.
    QString line = QStringLiteral("今天是阳历：%1年%2月%3日 %4")
                       .arg(today.year())
                       .arg(today.month())
                       .arg(today.day())
                       .arg(kWeekdays[today.dayOfWeek() - 1]);
    line += QStringLiteral("  阴历：");
    // Outside the lunar table, the lunar part after the label stays blank.
    if (const auto lunarDate = lunar::fromGregorian(today)) line += lunar::numericText(*lunarDate);
    return line;
}

QList<CelebrationRow> birthdays(const QSqlDatabase& db, CelebrationPeriod period,
                                const QDate& today, bool solar) {
    return listed(db, QStringLiteral("vbir"), select(period, today, solar), false);
}

QList<CelebrationRow> anniversaries(const QSqlDatabase& db, CelebrationPeriod period,
                                    const QDate& today, bool solar) {
    // Anniversaries pass heldBefore, so weddings dated after the selected day are left out;
    // birthdays do not pass it.
    return listed(db, QStringLiteral("jiehundate"), select(period, today, solar), true);
}

int countBirthdaysOn(const QSqlDatabase& db, const QDate& day, bool solar) {
    return counted(db, QStringLiteral("vbir"), day, solar, false);
}

int countAnniversariesOn(const QSqlDatabase& db, const QDate& day, bool solar) {
    return counted(db, QStringLiteral("jiehundate"), day, solar, true);
}

QList<CelebrationRow> ordersByName(const QSqlDatabase& db, const QString& text, bool bride) {
    // The pattern from sql::likeContains is matched with backslash as the escape character, and
    // coalesce makes a NULL name be tested as empty text.
    return readRows(
        sql::exec(db,
                  QStringLiteral("select %1 from dingdan where coalesce(%2, '') like "
                                 ":p escape '\\' order by kehuid")
                      .arg(kColumns, bride ? QStringLiteral("namev") : QStringLiteral("name")),
                  {{QStringLiteral(":p"), sql::likeContains(text.trimmed())}}));
}

QList<CelebrationRow> weddingsBetween(const QSqlDatabase& db, const QDate& from, const QDate& to) {
    // The upper bound is the day after to, taken as exclusive, so weddings stored with a time on
    // the last day still match.
    return readRows(sql::exec(db,
                              QStringLiteral("select %1 from dingdan where jiehundate >= :from "
                                             "and jiehundate < :until order by jiehundate, kehuid")
                                  .arg(kColumns),
                              {{QStringLiteral(":from"), dates::toText(from)},
                               {QStringLiteral(":until"), dates::toText(to.addDays(1))}}));
}

reports::ExportTable birthdayTable(const QList<CelebrationRow>& rows) {
    reports::ExportTable t;
    t.title = QStringLiteral("女宾生日表");
    t.headings = {
        QStringLiteral("会员编号"), QStringLiteral("客户编号"), QStringLiteral("女宾姓名"),
        QStringLiteral("女宾生日"), QStringLiteral("男宾姓名"), QStringLiteral("男宾电话"),
        QStringLiteral("男宾手机"), QStringLiteral("女宾电话"), QStringLiteral("女宾手机"),
        QStringLiteral("通讯地址"), QStringLiteral("工作单位")};
    // kehuid is written as a number cell.
    for (const CelebrationRow& r : rows)
        t.rows.push_back({r.member, reports::TableCell::number(double(r.kehuid)), r.namev, r.vbir,
                          r.name, r.tel, r.npostb, r.vtel, r.vpostb, r.addr, r.nwork});
    return t;
}

reports::ExportTable anniversaryTable(const QList<CelebrationRow>& rows) {
    reports::ExportTable t;
    t.title = QStringLiteral("客 户 婚 庆 资 料");
    t.headings = {
        QStringLiteral("客户编号"), QStringLiteral("手工编号"), QStringLiteral("会员编号"),
        QStringLiteral("男宾姓名"), QStringLiteral("女宾姓名"), QStringLiteral("结婚日期"),
        QStringLiteral("通信地址"), QStringLiteral("邮编"),     QStringLiteral("工作单位"),
        QStringLiteral("男宾电话"), QStringLiteral("女宾电话"), QStringLiteral("套系名称"),
        QStringLiteral("第几分店")};
    for (const CelebrationRow& r : rows)
        t.rows.push_back({reports::TableCell::number(double(r.kehuid)), r.sgid, r.member, r.name,
                          r.namev, r.jiehundate, r.addr, r.npostb, r.nwork, r.tel, r.vtel,
                          r.taoxiname, r.gsid});
    return t;
}

}  // namespace studio::customers
