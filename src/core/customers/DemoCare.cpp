/*
 * Fills the demo database's customer-care tables by walking every order in number order and
 * letting the order's position i choose its data. i%5 picks a birthday pattern and i%4 picks a
 * wedding pattern and VIP promotion. Even positions get a store-visit survey and every third
 * position gets a satisfaction rating. After the loop, the first card of the VIP points list
 * spends points on the cheapest priced goods. Every write runs inside one Transaction that is
 * committed at the end.
 */
#include "core/customers/DemoCare.h"

#include "core/common/Dates.h"
#include "core/common/Lunar.h"
#include "core/customers/Satisfaction.h"
#include "core/customers/Surveys.h"
#include "core/customers/VipMembers.h"
#include "core/customers/VipSettings.h"
#include "core/orders/Workflow.h"
#include "core/store/Sql.h"
#include "core/store/Transaction.h"

#include <QSqlQuery>

namespace studio::customers {
namespace {

// Builds a year-month-day text with month and day zero-padded to two digits, so a lunar month and
// day can be written in the same shape as a solar date.
QString stored(int year, int month, int day) {
    return QStringLiteral("%1-%2-%3")
        .arg(year)
        .arg(month, 2, 10, QLatin1Char('0'))
        .arg(day, 2, 10, QLatin1Char('0'));
}

}  // namespace

void seedDemoCare(const QSqlDatabase& main, const QDate& today) {
    Transaction t(main);
    // A blank points setting is replaced by "20" while the stored mbmoney is kept. Without a
    // points setting, the VIP cards promoted below would have nothing to earn.
    if (vipSettings(main).jifen.trimmed().isEmpty())
        saveVipSettings(main, {vipSettings(main).mbmoney, QStringLiteral("20")});
    QList<qint64> keys;
    // Every order number in ascending order. Each pattern below depends only on an order's
    // position in this list and on today, so the same orders and the same today give the same demo
    // data.
    QSqlQuery q = sql::exec(main, QStringLiteral("select kehuid from dingdan order by kehuid"));
    while (q.next()) keys.append(q.value(0).toLongLong());
    const auto lunarToday = lunar::fromGregorian(today);
    // Up to five staff names in id order. The ratings below need at least four of them.
    const QStringList staff =
        sql::column(main, QStringLiteral("select name from renyuan order by id limit 5"));
    for (int i = 0; i < keys.size(); ++i) {
        // Birthdays: today (solar and, read as lunar, today's lunar day), tomorrow,
        // and the rest spread over this month and the next.
        const int year = 1988 + i % 9;
        QString vbir;
        switch (i % 5) {
            case 0:
                vbir = stored(year, today.month(), today.day());
                break;
            case 1:
                // Writes the lunar month and day as if they were a solar date, with the day capped
                // at 28. If today has no lunar date, vbir stays empty and the update stores an
                // empty birthday.
                if (lunarToday)
                    vbir = stored(year, lunarToday->month, std::min(lunarToday->day, 28));
                break;
            case 2:
                vbir = stored(year, today.addDays(1).month(), today.addDays(1).day());
                break;
            default: {
                // The precedence is 3 + ((5*i) % 40), which gives offsets of 3 to 42 days. For
                // example, i = 9 gives 45 % 40 = 5, so the birthday is 8 days from today. The day
                // is capped at 28 so that any month accepts it.
                const QDate d = today.addDays(3 + 5 * i % 40);
                vbir = stored(year, d.month(), std::min(d.day(), 28));
            }
        }
        // Weddings: some years ago on today's date, some later this month, some still
        // to come.
        QString wedding;
        // For i%4 == 0, the wedding falls on today's month and day, one to three years back. For
        // 1, it falls 40+i days ahead. For 2 and 3, it falls within ten days either side of today,
        // one or two years back.
        switch (i % 4) {
            case 0:
                wedding = stored(today.year() - 1 - i % 3, today.month(), today.day());
                break;
            case 1:
                wedding = dates::toText(today.addDays(40 + i));
                break;
            default: {
                const QDate d = today.addDays(i % 20 - 10).addYears(-1 - i % 2);
                wedding = dates::toText(d);
            }
        }
        sql::exec(main,
                  QStringLiteral("update dingdan set vbir = :v, jiehundate = :j where kehuid = :k"),
                  {{QStringLiteral(":v"), vbir},
                   {QStringLiteral(":j"), wedding},
                   {QStringLiteral(":k"), keys[i]}});
        // Positions 0, 4, 8 and so on become VIP, so the first order always gets a card.
        if (i % 4 == 0) orders::promoteToVip(main, keys[i]);
        // One answer list per question, as 1-based option numbers. The ranges 1–6, 1–12 and 1–5
        // stay within the six, twelve and five options that the schema seeds for the first three
        // questions. The second question gets two answers.
        if (i % 2 == 0)
            saveSurvey(main, {{QString::number(1 + i % 6)},
                              {QString::number(1 + i % 12), QString::number(1 + (i + 5) % 12)},
                              {QString::number(1 + i % 5)},
                              {QString::number(1 + (i / 2) % 3)}});
        // Ratings as a pickup would record them, with the order's front desk and the
        // studio's staff in the other roles.
        if (i % 3 == 0 && staff.size() >= 4) {
            const QStringList words = ratingWords();
            // Writes the scores directly as the seeded score-table numbers rather than as words.
            // kehuid is cast to text because manyidu keeps it as text. menshi comes from the
            // order's fuzeren. The photographer alternates between the first two staff names. The
            // date falls within the last 19 days.
            sql::exec(
                main,
                QStringLiteral("insert into manyidu (kehuid, sheyingshi, huazhuangshi, "
                               "zaoxingshi, menshi, st1, ht1, zt1, mt1, zh, date2) select "
                               "cast(kehuid as text), :s, :h, :z, fuzeren, :st, :ht, :zt, :mt, "
                               ":zh, :d from dingdan where kehuid = :k"),
                {{QStringLiteral(":s"), staff[i % 2]},
                 {QStringLiteral(":h"), staff[2]},
                 {QStringLiteral(":z"), staff[3]},
                 {QStringLiteral(":st"), QStringList{"100", "70", "100", "40"}[i % 4]},
                 {QStringLiteral(":ht"), QStringList{"70", "100", "40"}[i % 3]},
                 {QStringLiteral(":zt"), QStringLiteral("70")},
                 {QStringLiteral(":mt"), QStringList{"100", "70"}[i % 2]},
                 {QStringLiteral(":zh"), QStringList{"100", "70", "40"}[i % 3]},
                 {QStringLiteral(":d"), dates::toText(today.addDays(-(i % 20)))},
                 {QStringLiteral(":k"), keys[i]}});
        }
    }
    // The first VIP card takes a framed print for part of its points.
    const PointsList points = memberPoints(main, QString());
    // The goods with the lowest positive cents(spjiage2). If no goods are priced, this is empty
    // and no rebate is made.
    const QString spid = sql::scalar(main, QStringLiteral("select spid from shangpin where "
                                                          "cents(spjiage2) > 0 order by "
                                                          "cents(spjiage2) limit 1"))
                             .toString();
    // A rebate needs a first card in the points list, a points value on it, and goods to give.
    if (!points.rows.isEmpty() && points.rows.first().points && !spid.isEmpty()) {
        RebateLine line = rebateLineFor(main, spid, today);
        // Gives an empty name when the studio has no staff.
        line.ren = staff.value(0);
        saveRebateLines(main, points.rows.first().member.member, *points.rows.first().points,
                        {line}, QStringLiteral("0"), true);
    }
    // Nothing is kept unless the whole seed reached this commit.
    t.commit();
}

}  // namespace studio::customers
