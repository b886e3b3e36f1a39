// Times the program's own operations on a studio against the best plain SQL for
// the same answer, in one run: bench_operations DIR [repetitions]
#include "core/audit/AuditTrail.h"
#include "core/catalogue/Packages.h"
#include "core/catalogue/Staff.h"
#include "core/common/Dates.h"
#include "core/common/Lunar.h"
#include "core/customers/Celebrations.h"
#include "core/customers/VipMembers.h"
#include "core/finance/FinanceReports.h"
#include "core/orders/Booking.h"
#include "core/orders/GoodsLines.h"
#include "core/orders/GoodsLinesStore.h"
#include "core/orders/OrderFigures.h"
#include "core/orders/OrderLookup.h"
#include "core/orders/OrderReview.h"
#include "core/orders/OrderVersion.h"
#include "core/orders/Payments.h"
#include "core/orders/Reminders.h"
#include "core/orders/Schedule.h"
#include "core/orders/StageOrder.h"
#include "core/orders/Workflow.h"
#include "core/production/StageLines.h"
#include "core/sideservices/DressRentals.h"
#include "core/sideservices/ServiceBookings.h"
#include "core/staff/Performance.h"
#include "core/staff/Salary.h"
#include "core/stock/Stock.h"
#include "core/store/Connections.h"
#include "core/store/DbError.h"
#include "core/store/Engine.h"
#include "core/store/Sql.h"
#include "core/store/Transaction.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSqlRecord>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

using namespace studio;

namespace {

// Median of the runs, in milliseconds.
double timeIt(int repetitions, const std::function<void(int)>& run) {
    // Holds one duration per timed run. run(0) is called first and not recorded, so callbacks see
    // indices 0 through repetitions. That is why the per-run tables built in main hold repetitions
    // + 1 entries.
    std::vector<double> ms;
    run(0);  // warm the page cache and statement paths
    for (int i = 1; i <= repetitions; ++i) {
        QElapsedTimer t;
        t.start();
        run(i);
        // nsecsElapsed gives nanoseconds, and dividing by 1e6 gives milliseconds with a fractional
        // part, so sub-millisecond operations still show: 250000 ns becomes 0.25.
        ms.push_back(t.nsecsElapsed() / 1e6);
    }
    std::sort(ms.begin(), ms.end());
    // After sorting, the middle index is the median for an odd count: with 21 runs, ms.size() / 2
    // is 10, the eleventh of 21 values. For an even count it takes the upper of the two middle
    // values, with no averaging.
    return ms[ms.size() / 2];
}

// Steps through every row without reading any column and returns the row count. The baseline
// therefore pays for executing and fetching the whole result but not for converting values.
int drain(QSqlQuery q) {
    int n = 0;
    while (q.next()) ++n;
    return n;
}

// A list's baseline reads every value of every row, as the list itself does.
int drainValues(QSqlQuery q) {
    // The column count is read once from the record before the first next(), so the inner loop has
    // the same bound for every row.
    const int columns = q.record().count();
    int n = 0;
    while (q.next())
        for (int c = 0; c < columns; ++c) n += q.value(c).isNull() ? 0 : 1;
    return n;
}

// The audit window's lists over a long trail: rows made up in SQL inside a
// transaction that is rolled back, so the studio's own trail stays as it was.
bool timeTrailList(const QSqlDatabase& db, int reps, int wanted) {
    // outer is never committed in this function, so, as the comment above says, the made-up rows
    // go away with it. Every timing below runs inside it and sees them.
    Transaction outer(db);
    // Rows are generated only for the shortfall: with 1,200,000 present and 3,000,000 wanted,
    // 1,800,000 are made. When the trail already holds enough, nothing is inserted and the "made
    // in" time covers only the counting.
    const int have = sql::scalar(db, QStringLiteral("select count(*) from audit_trail")).toInt();
    QElapsedTimer made;
    made.start();
    // The recursive CTE numbers rows 1 to count, and timestamps step 7305 / count days, so the
    // rows span 7305 days whatever the count. '0' || (1 + i % 6) gives codes '01' to '06', so i =
    // 2 gives '03', the code filtered below. kehuid 1000000 + i / 8 and member 'T' || (i / 8) give
    // eight consecutive rows to each made-up order. printf('%d.00', i % 997) cycles amounts: i =
    // 1000 gives '3.00'.
    if (have < wanted)
        // About 400 rows a day over 20 years; 8 rows an order, 6 operators.
        sql::exec(
            db,
            QStringLiteral(
                "with recursive n(i) as (select 1 union all select i + 1 from n where i < :count) "
                "insert into audit_trail (shijian, czybh, czyname, action, kehuid, member, "
                "amount, before, after, hash) select strftime('%Y-%m-%d %H:%M:%S', "
                "julianday('2006-01-01') + i * (7305.0 / :count)), '0' || (1 + i % 6), "
                "'员工' || (1 + i % 6), case i % 8 when 0 then '预约开单' when 1 then '套系补款' "
                "when 2 then '选片收款' when 3 then '取件收款' when 4 then '商品补款' when 5 then "
                "'修改收款' when 6 then '修改商品' else '修改状态' end, 1000000 + i / 8, "
                "'T' || (i / 8), printf('%d.00', i % 997), '{\"qiankuan\":\"100.00\"}', "
                "'{\"qiankuan\":\"0.00\"}', hex(randomblob(32)) from n"),
            {{QStringLiteral(":count"), wanted - have}});
    // Counted again after the insert, so the printed total includes the studio's rows and the
    // made-up ones together.
    const qint64 total =
        sql::scalar(db, QStringLiteral("select count(*) from audit_trail")).toLongLong();
    // made.elapsed() is in milliseconds and is printed as seconds with one decimal.
    std::printf("\naudit trail: %lld rows (made in %.1f s)\n", total, made.elapsed() / 1000.0);
    // The newest made-up row ends the month asked for.
    const QString last =
        sql::scalar(db, QStringLiteral("select shijian from audit_trail order by id desc limit 1"))
            .toString();
    // Only the first ten characters, the date part, of the newest timestamp are kept; the time of
    // day is dropped.
    const QDate end = dates::fromText(last.left(10));
    // The month runs from thirty days before that date up to it, as the program's filter takes it.
    const QString from = dates::toText(end.addDays(-30)), to = dates::toText(end);
    // toNext is the exclusive upper bound of the baseline's ranges. shijian carries a time of day,
    // so a bound of the end date itself would leave out every row of that last day.
    const QString toNext = dates::toText(end.addDays(1));
    // The search starts at half the highest id, so with 3,000,000 ids it begins at id 1,500,000
    // and takes the first row there with a non-empty member.
    const QString card =
        // A card from the middle of the trail; sales and expenses have none.
        sql::scalar(db, QStringLiteral("select member from audit_trail where id >= (select "
                                       "max(id) / 2 from audit_trail) and member <> '' "
                                       "order by id limit 1"))
            .toString();
    // The baseline names all eleven trail columns, so each list query reads every one of them.
    const QString columns = QStringLiteral(
        "id, shijian, czybh, czyname, action, kehuid, member, amount, before, after, hash");
    // Each case pairs the program's filter with a where clause and binds that select the same rows
    // in plain SQL. The where text is spliced into two baseline statements: the list and the
    // grouped totals.
    struct List {
        const char* name;
        audit::Filter filter;
        QString where;
        sql::Binds binds;
    };
    // The three cases cover a date range alone, a date range with an operator code, and a card
    // with no dates. In the card case the card is the filter's fifth value and the first four are
    // left empty.
    const List lists[] = {
        {"trail: a month's rows and totals",
         {from, to},
         QStringLiteral("shijian >= :a and shijian < :b"),
         {{QStringLiteral(":a"), from}, {QStringLiteral(":b"), toNext}}},
        {"trail: an operator's month",
         {from, to, QStringLiteral("03")},
         QStringLiteral("czybh = :c and shijian >= :a and shijian < :b"),
         {{QStringLiteral(":c"), QStringLiteral("03")},
          {QStringLiteral(":a"), from},
          {QStringLiteral(":b"), toNext}}},
        {"trail: a card's whole history",
         {{}, {}, {}, {}, card},
         QStringLiteral("member = :m"),
         {{QStringLiteral(":m"), card}}},
    };
    // Starts true and is cleared by any case over its target. The ratio to the baseline is printed
    // here but, unlike the rows in main, never checked.
    bool met = true;
    for (const List& l : lists) {
        // The program side is the list followed by its totals, the same two results the baseline
        // reads.
        const double p = timeIt(reps, [&](int) {
            audit::rows(db, l.filter);
            audit::totals(db, l.filter);
        });
        const double b = timeIt(reps, [&](int) {
            drainValues(sql::exec(db,
                                  QStringLiteral("select %1 from audit_trail where %2 order by id")
                                      .arg(columns, l.where),
                                  l.binds));
            // Totals group by operator code and action; over the made-up rows, with six codes and
            // eight actions, a range yields at most 48 groups.
            drain(
                sql::exec(db,
                          QStringLiteral("select czybh, action, count(*), sum(cents(amount)) from "
                                         "audit_trail where %1 group by czybh, action")
                              .arg(l.where),
                          l.binds));
        });
        // The trail lists have a flat 100 ms target on the program side only.
        const bool ok = p < 100;
        met &= ok;
        // The b > 0 test keeps a zero baseline from dividing; such a case prints a ratio of 0.
        std::printf("%-34s %12.3f %12.3f %6.2fx %s\n", l.name, p, b, b > 0 ? p / b : 0,
                    ok ? "" : "  <- target missed");
    }
    // The filter's choice lists have no baseline; only their 100 ms target counts toward the
    // result.
    const double choices = timeIt(reps, [&](int) {
        audit::actions(db);
        audit::operators(db);
    });
    std::printf("%-34s %12.3f\n", "trail: the filter's choice lists", choices);
    met &= choices < 100;
    return met;
}

}  // namespace

int main(int argc, char** argv) {
    // The application object is built first so its arguments() can be read below.
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    // Only the data folder is required; repetitions and the trail row count are optional
    // positional arguments after it.
    if (args.size() < 2) {
        std::fprintf(stderr, "usage: bench_operations DATA_DIR [repetitions] [audit trail rows]\n");
        return 1;
    }
    // Defaults to 21 timed runs, an odd count, so the median is one middle value.
    const int reps = args.size() > 2 ? args[2].toInt() : 21;
    // A failed open prints the store's message and exits with 2, apart from the usage error's 1.
    if (Status s = store::openShared(DataFolder(args[1])); !s) {
        std::fprintf(stderr, "%s\n", qPrintable(s.message()));
        return 2;
    }
    // Every operation below runs on this one connection, so the transactions opened inside the
    // rows all apply to it.
    const QSqlDatabase db = store::mainDb();
    // "Today" is the newest booking date in the data, not the clock, so a copied studio of any age
    // still has rows for the day-based lists and reminders.
    const QDate today = dates::fromText(
        sql::scalar(db, QStringLiteral("select max(yuyuedate) from dingdan")).toString());
    // Up to 200 cards of orders with qjend = 0, newest keys first. Callbacks pick cards[i %
    // cards.size()], so with 21 runs only indices 0 to 21 are used.
    const QStringList cards = sql::column(
        db,
        QStringLiteral("select member from dingdan where qjend=0 order by kehuid desc limit 200"));
    // Random keys spread the per-order reads across the whole table. random() means the picked
    // keys differ from one run of the tool to the next.
    const QStringList keys =
        sql::column(db, QStringLiteral("select kehuid from dingdan order by random() limit 200"));
    // These counts are only printed, to show how large the data behind the timings is.
    const int orders = sql::scalar(db, QStringLiteral("select count(*) from dingdan")).toInt();
    const int payments = sql::scalar(db, QStringLiteral("select count(*) from sk")).toInt();
    const int lines =
        sql::scalar(
            db, QStringLiteral(
                    "select (select count(*) from txzengjia1) + (select count(*) from txzengjia3)"))
            .toInt();
    std::printf("studio: %d orders, %d payments, %d goods lines; today %s; median of %d runs\n",
                orders, payments, lines, qPrintable(dates::toText(today)), reps);
    const int sales = sql::scalar(db, QStringLiteral("select count(*) from liuwai")).toInt();
    const int expenses = sql::scalar(db, QStringLiteral("select count(*) from zhichu")).toInt();
    std::printf("single-item sales %d, cash expenses %d\n\n", sales, expenses);
    // The headings line up with the %-34s and %12 formats used by every result row.
    std::printf("%-34s %12s %12s %7s\n", "operation", "program ms", "baseline ms", "ratio");

    // Each row pairs a program call with a baseline, and both receive the run index so they can
    // pick the same card or key in the same run. targetMs defaults to 50, and rows written with a
    // fourth value override it.
    struct Row {
        const char* name;
        std::function<void(int)> program, baseline;
        double targetMs = 50;
    };
    // Every date range below is half-open, from day inclusive to nextDay exclusive, so any time of
    // day on today falls inside.
    const QString day = dates::toText(today), nextDay = dates::toText(today.addDays(1));
    std::vector<Row> rows = {
        {"open an order by card number",
         [&](int i) {
             // Lookup, shooting-variant lines and stored figures are the three steps this row
             // counts as opening an order. The baseline mirrors them with the order row, the three
             // line tables and the supplementary sum.
             const auto found = orders::findOpenOrderByCard(db, cards[i % cards.size()]);
             orders::GoodsLines l(db, orders::GoodsVariant::shooting());
             orders::loadLines(l, found.kehuid);
             orders::storedFigures(db, found.kehuid);
         },
         [&](int i) {
             QSqlQuery q =
                 sql::exec(db, QStringLiteral("select * from dingdan where member=:m and qjend=0"),
                           {{QStringLiteral(":m"), cards[i % cards.size()]}});
             // Only the first matching row is read; its kehuid, as text, keys the three line
             // tables and the supplementary sum.
             q.next();
             const QString k = q.value(QStringLiteral("kehuid")).toString();
             drain(sql::exec(db, QStringLiteral("select * from txzengjia1 where kehuid1=:k"),
                             {{QStringLiteral(":k"), k}}));
             drain(sql::exec(db, QStringLiteral("select * from txzengjia2 where kehuid2=:k"),
                             {{QStringLiteral(":k"), k}}));
             drain(sql::exec(db, QStringLiteral("select * from txzengjia3 where kehuid3=:k"),
                             {{QStringLiteral(":k"), k}}));
             sql::scalar(db, QStringLiteral("select sum(bukuan) from bukuan where kehuid=:k"),
                         {{QStringLiteral(":k"), k}});
         }},
        {"today's shootings, selections, pickups",
         [&](int) {
             // One call per stage, all for branch "1" and with the same final false.
             for (auto s : {orders::DueStage::Shooting, orders::DueStage::Selection,
                            orders::DueStage::Pickup})
                 orders::ordersDueOn(db, s, today, QStringLiteral("1"), false);
         },
         [&](int) {
             // %1 appears twice in the statement and QString::arg replaces both. Each pass
             // therefore filters one date column against the same [day, nextDay) range.
             for (const char* c : {"paizhaodate", "xunpiandate", "qujiandate"})
                 drainValues(sql::exec(
                     db,
                     QStringLiteral(
                         "select kehuid, member, name, tel, npostb, namev, vtel, vpostb, "
                         "taoxiname, dingjin, yuyuedate, paizhaodate, xunpiandate, qujiandate, "
                         "jiehundate, fuzeren, fuwurenyuanend from dingdan where %1 >= :a and "
                         "%1 < :b and gsid='1'")
                         .arg(QLatin1String(c)),
                     {{QStringLiteral(":a"), day}, {QStringLiteral(":b"), nextDay}}));
         }},
        {"catalogue with stock figures", [&](int) { stock::goodsWithStock(db, QString()); },
         [&](int) {
             // The left join keeps goods with no lines, whose used value is NULL. Quantities are
             // cast to integer before summing, and only lines with houqi = 1 from the two line
             // tables count.
             drain(sql::exec(
                 db, QStringLiteral("select s.spid, s.sl, t.used from shangpin s left join (select "
                                    "zspid, sum(q) as used from ("
                                    "select zspid1 as zspid, cast(shuliang as integer) as q from "
                                    "txzengjia1 where houqi=1 union all "
                                    "select zspid3, cast(shuliang as integer) from txzengjia3 "
                                    "where houqi=1) as l group by zspid) t on t.zspid = s.spid")));
         }},
        {"an order's received and arrears",
         [&](int i) { orders::storedFigures(db, keys[i % keys.size()].toLongLong()); },
         [&](int i) {
             // The same key is bound twice: as text for the payment and line tables' key columns,
             // and as an integer for dingdan.kehuid, the split kept throughout this file.
             const QString k = keys[i % keys.size()];
             sql::scalar(
                 db,
                 QStringLiteral("select jiage, dzjine, xuanpiandazhe, dingjin, pzsk, xpsk, qjsk, "
                                "(select sum(bukuan) from bukuan where kehuid=:k), "
                                "(select sum(jiage * shuliang) from txzengjia3 where kehuid3=:k), "
                                "(select sum(jiage * shuliang) from txzengjia2 where kehuid2=:k) "
                                "from dingdan where kehuid=:n"),
                 {{QStringLiteral(":k"), k}, {QStringLiteral(":n"), k.toLongLong()}});
         }},
        {"overdue pickups",
         [&](int) { production::overduePickups(db, today, QStringLiteral("1")); },
         [&](int) {
             // qujiandate < nextDay with qjend = 0 takes every unfinished pickup due today or on
             // any earlier day.
             drainValues(
                 sql::exec(db,
                           QStringLiteral("select kehuid, member, sgid, name, namev, qujiandate, "
                                          "npostb, vpostb, tel, vtel, "
                                          "addr, nwork, taoxiname, fuzeren, er from dingdan "
                                          "where qjend=0 and qujiandate < :t "
                                          "and gsid='1'"),
                           {{QStringLiteral(":t"), nextDay}}));
         }},
    };
    // The daily reminder after a login: its eight counts, birthdays and anniversaries
    // in the lunar calendar (a new studio's setting), against the same counts
    // written out with the day's keys worked out beforehand.
    const orders::ReminderDay reminderDay{today, QStringLiteral("1"), false, false};
    // Lunar celebrations falling on today alone become quoted, zero-padded 'MM-DD' keys, e.g.
    // month 3, day 7 gives '03-07'. They are worked out once, outside the timed baseline.
    QStringList lunarKeys;
    for (const auto& c : lunar::celebrationsBetween(today, today))
        lunarKeys << QStringLiteral("'%1-%2'")
                         .arg(c.monthDay.month, 2, 10, QLatin1Char('0'))
                         .arg(c.monthDay.day, 2, 10, QLatin1Char('0'));
    // An empty key list becomes '' so the in clause below stays valid SQL.
    const QString keyList = lunarKeys.isEmpty() ? QStringLiteral("''") : lunarKeys.join(u',');
    // Staff birthdays are matched against tomorrow's month and day in the solar calendar.
    const QString tomorrowKey = today.addDays(1).toString(QStringLiteral("MM-dd"));
    rows.push_back(
        {"daily reminder counts", [&](int) { orders::reminderCounts(db, reminderDay); },
         [&](int) {
             // Six statements in all: three stage counts over today's range, two counts matching
             // the lunar keys against vbir and jiehundate, and one staff-birthday count.
             const sql::Binds range{{QStringLiteral(":a"), day}, {QStringLiteral(":b"), nextDay}};
             for (const char* c : {"paizhaodate", "xunpiandate", "qujiandate"})
                 sql::scalar(db,
                             QStringLiteral("select count(*) from dingdan where %1 >= "
                                            ":a and %1 < :b and gsid='1'")
                                 .arg(QLatin1String(c)),
                             range);
             // substr(x, 6, 5) takes the month and day out of a 'YYYY-MM-DD' text, so 'YYYY-03-07'
             // gives '03-07', which is compared with the quoted keys.
             for (const char* c : {"vbir", "jiehundate"})
                 sql::scalar(db, QStringLiteral("select count(*) from dingdan where "
                                                "substr(%1, 6, 5) in (%2)")
                                     .arg(QLatin1String(c), keyList));
             sql::scalar(db,
                         QStringLiteral("select count(*) from renyuan where "
                                        "substr(shengri, 6, 5) = :md"),
                         {{QStringLiteral(":md"), tomorrowKey}});
         }});
    // Customer care: today's birthday and anniversary lists in both calendars, each
    // against the same list with its month/day keys written into the statement; and a
    // VIP card's points against one statement summing its payments and rebates.
    const QString solarKey = QStringLiteral("'%1'").arg(today.toString(QStringLiteral("MM-dd")));
    // Each pass adds a birthday row and an anniversary row. The solar pass matches today's month
    // and day; the lunar pass matches the keys worked out above.
    for (const bool solar : {true, false}) {
        const QString dayKeys = solar ? solarKey : keyList;
        // solar is captured by value because the lambda is stored in rows and runs after this loop
        // has ended. db and today are captured by reference and live until main returns.
        rows.push_back({solar ? "today's birthdays (solar)" : "today's birthdays (lunar)",
                        [&, solar](int) {
                            customers::birthdays(db, customers::CelebrationPeriod::Today, today,
                                                 solar);
                        },
                        [&, dayKeys](int) {
                            // dayKeys is a loop variable, so it is copied into the baseline for
                            // the same reason. It is spliced straight into the in list, already
                            // quoted.
                            drainValues(sql::exec(
                                db, QStringLiteral("select kehuid, sgid, member, namev, vbir, "
                                                   "name, tel, npostb, vtel, vpostb, addr, nwork, "
                                                   "taoxiname, jiehundate, gsid from dingdan "
                                                   "where substr(vbir, 6, 5) in (%1)")
                                        .arg(dayKeys)));
                        },
                        20});
        // The anniversary baseline adds jiehundate < nextDay, which leaves out wedding dates later
        // than today. Both celebration rows aim for 20 ms.
        rows.push_back({solar ? "today's anniversaries (solar)" : "today's anniversaries (lunar)",
                        [&, solar](int) {
                            customers::anniversaries(db, customers::CelebrationPeriod::Today, today,
                                                     solar);
                        },
                        [&, dayKeys](int) {
                            drainValues(sql::exec(
                                db,
                                QStringLiteral("select kehuid, sgid, member, namev, vbir, name, "
                                               "tel, npostb, vtel, vpostb, addr, nwork, "
                                               "taoxiname, jiehundate, gsid from dingdan where "
                                               "substr(jiehundate, 6, 5) in (%1) and jiehundate "
                                               "< :t")
                                    .arg(dayKeys),
                                {{QStringLiteral(":t"), nextDay}}));
                        },
                        20});
    }
    // Up to 200 random VIP cards. The row is added only when at least one exists, since both
    // callbacks index vipCards[i % vipCards.size()].
    const QStringList vipCards =
        sql::column(db, QStringLiteral("select member from member order by random() limit 200"));
    if (!vipCards.isEmpty())
        rows.push_back(
            {"a VIP card's points",
             [&](int i) { customers::memberPoints(db, vipCards[i % vipCards.size()]); },
             [&](int i) {
                 const sql::Binds card{{QStringLiteral(":m"), vipCards[i % vipCards.size()]}};
                 // The mbmoney value is read once per run, beside the card's own row with its
                 // summed payments and rebates; this row's target is 10 ms.
                 sql::scalar(db, QStringLiteral("select jifen from mbmoney"));
                 drainValues(
                     sql::exec(db,
                               QStringLiteral("select m.*, (select sum(bukuan) from sk where "
                                              "member = :m), (select sum(jiage * shuliang) from "
                                              "fanli where member = :m) from member m where "
                                              "m.member = :m"),
                               card));
             },
             10});
    // The order viewer and the review show one order whole: the order, its VIP mark,
    // supplementary total, payments, goods lines, costs and flow state.
    auto openRecord = [&](qint64 k) {
        // Sheet, selection-variant lines and flow state are the reads this file counts as showing
        // one order whole.
        const orders::OrderSheet sheet = orders::orderSheet(db, k);
        orders::GoodsLines l(db, orders::GoodsVariant::selection());
        orders::loadLines(l, k);
        orders::flowState(db, k);
    };
    auto openRecordBaseline = [&](qint64 k) {
        // The key goes out as text for the payment and line tables and as a number for the order
        // row.
        const QString key = QString::number(k);
        const sql::Binds byKey{{QStringLiteral(":k"), key}};
        QSqlQuery q = sql::exec(db, QStringLiteral("select * from dingdan where kehuid=:n"),
                                {{QStringLiteral(":n"), k}});
        // The order row supplies the member value used by the VIP count that follows.
        q.next();
        sql::scalar(db, QStringLiteral("select count(*) from member where member=:m"),
                    {{QStringLiteral(":m"), q.value(QStringLiteral("member"))}});
        sql::scalar(db, QStringLiteral("select sum(cents(bukuan)) from bukuan where kehuid=:k"),
                    byKey);
        drainValues(sql::exec(
            db,
            QStringLiteral("select id, xiangmu, bukuan, bukuandate, ren from sk where kehuid=:k"),
            byKey));
        // Each entry is a table with its key column, completed by "=:k" in the statement, so all
        // three line tables are read whole.
        for (const char* t :
             {"txzengjia1 where kehuid1", "txzengjia2 where kehuid2", "txzengjia3 where kehuid3"})
            drainValues(
                sql::exec(db, QStringLiteral("select * from %1=:k").arg(QLatin1String(t)), byKey));
        // Costs join lines to goods and multiply the goods' price by the line quantity, both in
        // cents. Only the first and third line tables take part.
        for (const char* t : {"txzengjia1 t join shangpin s on s.spid=t.zspid1 where t.kehuid1",
                              "txzengjia3 t join shangpin s on s.spid=t.zspid3 where t.kehuid3"})
            sql::scalar(db,
                        QStringLiteral("select sum(cents(s.spjiaga1) * cents(t.shuliang)) from "
                                       "%1=:k")
                            .arg(QLatin1String(t)),
                        byKey);
    };
    rows.push_back({"open an order in the viewer",
                    [&](int i) { openRecord(keys[i % keys.size()].toLongLong()); },
                    [&](int i) { openRecordBaseline(keys[i % keys.size()].toLongLong()); }});
    rows.push_back({"open the review on a month",
                    [&](int) {
                        // Orders booked at branch "1" in the thirty days up to today. Only the
                        // first one returned is opened, and none when the month is empty.
                        const QList<qint64> month = orders::ordersBookedBetween(
                            db, QStringLiteral("1"), today.addDays(-30), today);
                        if (!month.isEmpty()) openRecord(month.first());
                    },
                    [&](int) {
                        QSqlQuery q = sql::exec(
                            db,
                            QStringLiteral("select kehuid from dingdan where gsid='1' and "
                                           "yuyuedate >= :a and yuyuedate < :b order by kehuid "
                                           "desc"),
                            {{QStringLiteral(":a"), dates::toText(today.addDays(-30))},
                             {QStringLiteral(":b"), nextDay}});
                        // The loop reads the whole list even after a key is found. Only the first
                        // key, the highest in descending order, is opened; zero means the month
                        // had no orders.
                        qint64 first = 0;
                        while (q.next())
                            if (!first) first = q.value(0).toLongLong();
                        if (first) openRecordBaseline(first);
                    }});
    // Saving a booking writes rows; both sides roll back so the studio stays as it was.
    const auto packages = catalogue::packages(db, true);
    rows.push_back(
        {"save a booking",
         [&](int i) {
             // outer is not committed, so, as stated above, the new booking's rows go away when
             // the lambda returns.
             Transaction outer(db);
             orders::GoodsLines l(db, orders::GoodsVariant::booking());
             // The lines are filled from the same package the form names, dated today; i cycles
             // through the packages.
             l.fillFromPackage(packages[i % packages.size()].taoxiid, today);
             orders::BookingForm f;
             // The card text follows the run index, e.g. run 3 books "BENCH3", so no two runs in
             // one pass reuse a card.
             f.member = QStringLiteral("BENCH%1").arg(i);
             f.taoxiid = packages[i % packages.size()].taoxiid;
             f.jiage = packages[i % packages.size()].taoxijiage;
             f.zengsongzhangshu = QStringLiteral("30");
             f.bumen = QStringLiteral("1");
             f.fuzeren = QStringLiteral("张丽");
             orders::BookingDraft draft;
             draft.form = f;
             draft.lines = &l;
             draft.branch = QStringLiteral("1");
             draft.today = today;
             // Line filling and form setup sit in the same callback, so they are timed together
             // with book.
             orders::book(db, draft);
         },
         [&](int i) {
             // Rolled back like the program side, so neither side's rows stay in the studio.
             Transaction outer(db);
             const QString member = QStringLiteral("BASE%1").arg(i);
             // The insert returns the new order's key, which keys the payment, line and flow rows
             // that follow.
             const qint64 k = sql::insert(
                 db,
                 QStringLiteral("insert into dingdan (member, gsid, name, namev, taoxiid, jiage, "
                                "zengsongzhangshu, yuyuedate, bumen, "
                                "fuzeren, dzjine, dingjin, qiankuan, yyend, xinniangzhuang) values "
                                "(:m, '1', '未填写', '未填写', :t, :j, "
                                "'30', :d, '1', '张丽', '0.00', '0.00', '', 1, 0)"),
                 {{QStringLiteral(":m"), member},
                  {QStringLiteral(":t"), packages[i % packages.size()].taoxiid},
                  {QStringLiteral(":j"), packages[i % packages.size()].taoxijiage},
                  {QStringLiteral(":d"), day}});
             const QString key = QString::number(k);
             sql::exec(db,
                       QStringLiteral("insert into sk (kehuid, ren, xiangmu, bukuandate, bukuan, "
                                      "kehuname, kehuname1, member, "
                                      "yeji, gsid) values (:k, '张丽', '预约收款', :d, '0.00', "
                                      "'未填写', '未填写', :m, '1', '1')"),
                       {{QStringLiteral(":k"), key},
                        {QStringLiteral(":d"), day},
                        {QStringLiteral(":m"), member}});
             // The package's contents are copied into the order's lines by one insert-select, in
             // the package's row order. Goods name and area come from the catalogue through a left
             // join.
             sql::exec(db,
                       QStringLiteral("insert into txzengjia1 (kehuid1, zspid1, kehuname, "
                                      "shuliang, taoxiid, member, date1, mianji) "
                                      "select :k, t.spid1, s.spname, t.shuliang, t.taoxiid, :m, "
                                      ":d, s.mianji from taoxishangpin1 t "
                                      "left join shangpin s on s.spid = t.spid1 where t.taoxiid = "
                                      ":t order by t.rowid"),
                       {{QStringLiteral(":k"), key},
                        {QStringLiteral(":m"), member},
                        {QStringLiteral(":d"), day},
                        {QStringLiteral(":t"), packages[i % packages.size()].taoxiid}});
             // A bare flow row for the new order is the last of the baseline's four writes.
             sql::exec(db, QStringLiteral("insert into liucheng (kehuid) values (:k)"),
                       {{QStringLiteral(":k"), key}});
         }});
    // A payment and a stage goods save on open orders, with the order's version
    // checked as the windows do, and the same calls without the check; every run
    // rolls back, so the studio stays as it was.
    std::vector<qint64> open;
    // Only cards with exactly one open order give a key; cards with none or several are skipped.
    for (const QString& card : cards) {
        const auto found = orders::findOpenOrderByCard(db, card);
        if (found.outcome == orders::CardLookup::One) open.push_back(found.kehuid);
    }
    std::vector<orders::GoodsLines> loaded;
    // One set of lines is loaded per run index, 0 to reps, before any timing, so stageSave
    // measures the save alone. loaded[i] is indexed directly because its size matches the indices
    // timeIt passes.
    for (int i = 0; i <= reps; ++i) {
        orders::GoodsLines l(db, orders::GoodsVariant::shooting());
        orders::loadLines(l, open[i % open.size()]);
        // Setting the first package line's quantity to "2" gives each save a change to write.
        // Orders without package lines are kept as loaded.
        if (l.dataRows(orders::GoodsGrid::Package) > 0)
            l.setCell(orders::GoodsGrid::Package, 0, orders::PackageCol::Quantity,
                      QStringLiteral("2"));
        loaded.push_back(l);
    }
    // checked decides whether the order's current version is read and passed with the payment, as
    // the windows do according to the comment above.
    auto payment = [&](int i, bool checked) {
        Transaction outer(db);
        const qint64 k = open[i % open.size()];
        // A payment of "100" dated today. The baseline's 10000 cents is the same amount.
        orders::ShootingPaymentInput in{QStringLiteral("张丽"), day, QStringLiteral("100")};
        if (checked) in.version = orders::orderVersion(db, k);
        orders::takeShootingPayment(db, k, in, QStringLiteral("1"));
    };
    auto paymentBaseline = [&](int i) {
        Transaction outer(db);
        // In the update below, each cents(...) on the right reads the row as it was before the
        // update, so the new 10000 is added explicitly in the arrears. Example: price 500000
        // cents, discounts 0, deposit 100000, no lines or other payments gives 500000 − (100000 +
        // 10000) = 390000. A line at 1250 cents with quantity 2 (200) adds round(1250 × 200 /
        // 100.0) = 2500.
        const qint64 k = open[i % open.size()];
        // The arrears recomputed from the order's own figures in the same statement,
        // as the program does (never the stored text less the payment).
        sql::exec(
            db,
            QStringLiteral(
                "update dingdan set pzsk=money(cents(pzsk)+10000), pzend=1, pzskdate=:d, "
                "pzskr='张丽', qiankuan=money(cents(jiage) - cents(dzjine) - "
                "cents(xuanpiandazhe) + coalesce((select sum(cast(round(cents(jiage) * "
                "cents(shuliang) / 100.0) as integer)) from txzengjia3 where kehuid3 = :key), "
                "0) - coalesce((select sum(cast(round(cents(jiage) * cents(shuliang) / "
                "100.0) as integer)) from txzengjia2 where kehuid2 = :key), 0) - "
                "(cents(dingjin) + cents(pzsk) + 10000 + cents(xpsk) + cents(qjsk)) - "
                "coalesce((select sum(cents(bukuan)) from bukuan where kehuid = :key), 0)) "
                "where kehuid=:k"),
            {{QStringLiteral(":d"), day},
             {QStringLiteral(":k"), k},
             {QStringLiteral(":key"), QString::number(k)}});
        // The payment row copies the names and the card from the order itself and stores the key
        // as text through cast(kehuid as text).
        sql::exec(
            db,
            QStringLiteral("insert into sk (kehuid, xiangmu, bukuan, bukuandate, ren, "
                           "kehuname, kehuname1, member, gsid, yeji, yipai) select "
                           "cast(kehuid as text), '套系补款', '100.00', :d, '张丽', name, namev, "
                           "member, '1', '1', 0 from dingdan where kehuid=:k"),
            {{QStringLiteral(":d"), day}, {QStringLiteral(":k"), k}});
    };
    auto stageSave = [&](int i, bool checked) {
        Transaction outer(db);
        const qint64 k = open[i % open.size()];
        // Passes the order, its version only when checked, this run's preloaded lines, and no
        // fourth value.
        orders::saveStageGoods(db, {k, checked ? orders::orderVersion(db, k) : std::nullopt,
                                    &loaded[i], std::nullopt});
    };
    auto stageBaseline = [&](int i) {
        Transaction outer(db);
        const qint64 k = open[i % open.size()];
        // Sets the order's lowest-id line to quantity 2, the same edit made on the preloaded
        // lines.
        sql::exec(db,
                  QStringLiteral("update txzengjia1 set shuliang='2' where id=(select min(id) from "
                                 "txzengjia1 where kehuid1=:k)"),
                  {{QStringLiteral(":k"), QString::number(k)}});
        // storedFigures works out the arrears in C++ after the line change, inside the same
        // transaction, and the result is written back as text.
        sql::exec(db, QStringLiteral("update dingdan set qiankuan=:q where kehuid=:k"),
                  {{QStringLiteral(":q"), orders::storedFigures(db, k).arrears().toString()},
                   {QStringLiteral(":k"), k}});
    };
    // The checked and unchecked payments share one baseline, so their two ratios differ only by
    // the version read.
    rows.push_back(
        {"take a payment, version checked", [&](int i) { payment(i, true); }, paymentBaseline});
    rows.push_back(
        {"take a payment, unchecked", [&](int i) { payment(i, false); }, paymentBaseline});
    // The same saves with the audit trail's row against without it: a temporary
    // trigger drops the row while a flag set inside the run's transaction (rolled
    // back with it) says so; the saves with the row pay for the trigger's check too.
    // SQLite's temporary trigger does this; the server runs the saves alone.
    auto withoutTrail = [&](const std::function<void(int)>& save) {
        return [&, save](int i) {
            Transaction outer(db);
            // The flag is set inside this transaction, before the save opens its own, so it is
            // rolled back with the run.
            sql::exec(db, QStringLiteral("update bench_no_trail set dropping = 1"));
            save(i);
        };
    };
    // These two rows exist only on SQLite. On PostgreSQL no temporary table or trigger is made and
    // the rows are not added.
    if (!store::isPostgresql(db)) {
        sql::exec(db, QStringLiteral("create temp table bench_no_trail (dropping integer)"));
        sql::exec(db, QStringLiteral("insert into bench_no_trail values (0)"));
        // In a BEFORE INSERT trigger, raise(ignore) makes SQLite skip the row being inserted and
        // carry on with the statement. The when subquery runs on every trail insert, whether the
        // flag is 0 or 1.
        sql::exec(db, QStringLiteral("create temp trigger bench_no_trail before insert on "
                                     "main.audit_trail when (select dropping from bench_no_trail) "
                                     "begin select raise(ignore); end"));
        // Here the baseline column is the same save without its trail row, so the ratio shows what
        // the trail adds.
        rows.push_back({"payment with trail vs without", [&](int i) { payment(i, true); },
                        withoutTrail([&](int i) { payment(i, true); })});
        rows.push_back({"stage goods with trail vs without", [&](int i) { stageSave(i, true); },
                        withoutTrail([&](int i) { stageSave(i, true); })});
    }
    // The checked and unchecked stage saves share stageBaseline, as the payments share theirs.
    rows.push_back(
        {"save stage goods, version checked", [&](int i) { stageSave(i, true); }, stageBaseline});
    rows.push_back(
        {"save stage goods, unchecked", [&](int i) { stageSave(i, false); }, stageBaseline});
    // The financial reports: a day, a month's calendar, a year's summary and the
    // annual chart, against the statements a person would write for the same figures.
    const QString branch = QStringLiteral("1");
    // Each period's fromText and endText are bound as :a and :b, an inclusive start and an
    // exclusive end, in every finance baseline.
    const finance::Period dayPeriod = finance::Period::day(today);
    const finance::Period yearPeriod = finance::Period::year(today.year());
    const QString yearFrom = yearPeriod.fromText(), yearEnd = yearPeriod.endText();
    const finance::Period monthPeriod = finance::Period::month(today.year(), today.month());
    // Binds a period's bounds as :a and :b and reads every value of the result.
    auto groupSums = [&](const QString& statement, const QString& from, const QString& end) {
        return drainValues(
            sql::exec(db, statement, {{QStringLiteral(":a"), from}, {QStringLiteral(":b"), end}}));
    };
    // Two sums of payments per operator, one for yeji '1' and one for '2', plus a count of
    // bookings per package, all for branch '1'.
    auto summaryBaseline = [&](const QString& from, const QString& end) {
        for (const char* yeji : {"1", "2"})
            groupSums(QStringLiteral("select ren, sum(cents(bukuan)) from sk where bukuandate >= "
                                     ":a and bukuandate < :b and gsid = '1' and yeji = '%1' "
                                     "group by ren")
                          .arg(QLatin1String(yeji)),
                      from, end);
        groupSums(QStringLiteral("select taoxiname, count(*) from dingdan where yuyuedate >= :a "
                                 "and yuyuedate < :b and gsid = '1' group by taoxiname"),
                  from, end);
    };
    rows.push_back(
        {"finance: a day's report",
         [&](int) {
             // The day report is the summary plus the period's detail, and the baseline repeats
             // both.
             finance::performanceSummary(db, dayPeriod, branch);
             finance::periodDetail(db, dayPeriod, branch);
         },
         [&](int) {
             summaryBaseline(day, nextDay);
             // The detail's baseline lists the day's payments, cash expenses and fixed costs, then
             // counts the day's bookings, each for branch '1'.
             groupSums(QStringLiteral("select kehuid, kehuname, kehuname1, xiangmu, bukuan, "
                                      "bukuandate, ren from sk where bukuandate >= :a and "
                                      "bukuandate < :b and gsid = '1'"),
                       day, nextDay);
             groupSums(QStringLiteral("select yuanyin, jine, zdate, zhikuanren from zhichu where "
                                      "zdate >= :a and zdate < :b and gsid = '1'"),
                       day, nextDay);
             groupSums(QStringLiteral("select xiangmu, jine, yue from gudingfeiyong where yue >= "
                                      ":a and yue < :b and gsid = '1'"),
                       day, nextDay);
             groupSums(QStringLiteral("select count(*) from dingdan where yuyuedate >= :a and "
                                      "yuyuedate < :b and gsid = '1'"),
                       day, nextDay);
         },
         20});
    rows.push_back(
        {"finance: a month's calendar",
         [&](int) { finance::monthCalendar(db, today.year(), today.month()); },
         [&](int) {
             // Three sources are stacked by union all, each filling one of three sum columns, then
             // grouped by the date's first ten characters into one row per day. There is no branch
             // filter, matching monthCalendar, which takes no branch.
             groupSums(QStringLiteral(
                           "select d, sum(i), sum(e), sum(c) from ("
                           "select substr(bukuandate, 1, 10) as d, cents(bukuan) as i, 0 as e, "
                           "0 as c from sk where bukuandate >= :a and bukuandate < :b union all "
                           "select substr(zdate, 1, 10), 0, cents(jine), 0 from zhichu where "
                           "zdate >= :a and zdate < :b union all "
                           "select substr(yue, 1, 10), 0, 0, cents(jine) from gudingfeiyong "
                           "where yue >= :a and yue < :b) as l group by d"),
                       monthPeriod.fromText(), monthPeriod.endText());
         },
         100});
    // The year's summary reuses summaryBaseline with the year's bounds; its target is 100 ms.
    rows.push_back({"finance: a year's summary",
                    [&](int) { finance::performanceSummary(db, yearPeriod, branch); },
                    [&](int) { summaryBaseline(yearFrom, yearEnd); }, 100});
    rows.push_back(
        {"finance: the annual chart", [&](int) { finance::incomeByMonth(db, today.year()); },
         [&](int) {
             // substr(bukuandate, 6, 2) is the month, and group by 1 groups on that first column,
             // giving at most twelve rows.
             groupSums(QStringLiteral("select substr(bukuandate, 6, 2), sum(cents(bukuan)) from sk "
                                      "where bukuandate >= :a and bukuandate < :b group by 1"),
                       yearFrom, yearEnd);
         },
         100});
    // The side services over the last month: each window's period list and staff
    // turnover beside the same query written by hand.
    const QDate monthStart = today.addDays(-30);
    // With nextDay as the upper bound, lists from this date cover 31 days, today included.
    const QString from = dates::toText(monthStart);
    for (auto service :
         {sideservices::Service::BridalMakeup, sideservices::Service::WeddingVideo}) {
        const bool makeup = service == sideservices::Service::BridalMakeup;
        // The table name comes from the service's texts, so both services share one baseline
        // statement with a different table.
        const QString table = sideservices::texts(service).table;
        // service and table are loop variables, so the stored lambdas capture them by value.
        rows.push_back(
            {makeup ? "make-up: a month's list" : "video: a month's list",
             [&, service](int) { sideservices::bookingsBetween(db, service, monthStart, today); },
             [&, table](int) {
                 drainValues(
                     sql::exec(db,
                               QStringLiteral("select * from %1 where paishedate >= :a "
                                              "and paishedate < :b")
                                   .arg(table),
                               {{QStringLiteral(":a"), from}, {QStringLiteral(":b"), nextDay}}));
             }});
        rows.push_back(
            {makeup ? "make-up: a month's turnover" : "video: a month's turnover",
             [&, service](int) { sideservices::turnover(db, service, monthStart, today); },
             [&, table](int) {
                 // Turnover sums jiage per shexiangshi over the same 31 days.
                 drainValues(sql::exec(
                     db,
                     QStringLiteral("select shexiangshi, sum(jiage) from %1 where paishedate >= "
                                    ":a and paishedate < :b group by shexiangshi")
                         .arg(table),
                     {{QStringLiteral(":a"), from}, {QStringLiteral(":b"), nextDay}}));
             }});
    }
    rows.push_back({"rental: a month's fittings",
                    [&](int) { sideservices::fittingsBetween(db, monthStart, today); },
                    [&](int) {
                        // The fittings baseline reads every column of hscz rows whose trydate
                        // falls in the same 31 days.
                        drainValues(sql::exec(
                            db,
                            QStringLiteral("select * from hscz where trydate >= "
                                           ":a and trydate < :b"),
                            {{QStringLiteral(":a"), from}, {QStringLiteral(":b"), nextDay}}));
                    }});
    // Staff pay over the last calendar month: every statistic of the performance
    // window, and the salary run with the sheet it shows, each beside the same
    // statements written by hand.
    const finance::Period lastMonth =
        finance::Period::month(today.addMonths(-1).year(), today.addMonths(-1).month());
    // today.addMonths(-1) moves back across years, so with today in January the period is December
    // of the year before.
    const QString lmFrom = lastMonth.fromText(), lmEnd = lastMonth.endText();
    // Payments with yeji '1' count only when the payment has yipai = 1 or its order has
    // fuwurenyuanend = 1. sk.kehuid is cast to integer to match dingdan.kehuid. The salary
    // baseline repeats this rule inline.
    const char* const shotFirstStage =
        "select ren, sum(cents(bukuan)) from sk where bukuandate >= :a and bukuandate < :b "
        "and gsid = '1' and yeji = '1' and (yipai = 1 or exists (select 1 from dingdan d where "
        "d.kehuid = cast(sk.kehuid as integer) and d.fuwurenyuanend = 1)) group by ren";
    rows.push_back(
        {"staff: a month's performance",
         [&](int) {
             // The five statistics match the baseline's package, goods, cash, reward and penalty
             // queries; the row's target is 200 ms.
             staff::packagePerformance(db, lastMonth);
             staff::goodsPerformance(db, lastMonth);
             staff::cashPerformance(db, lastMonth, branch);
             staff::rewardsOf(db, lastMonth);
             staff::penaltiesOf(db, lastMonth);
         },
         [&](int) {
             groupSums(QStringLiteral("select fuzeren, sum(cents(jiage)), sum(cents(dzjine)) from "
                                      "dingdan where yuyuedate >= :a and yuyuedate < :b group by "
                                      "fuzeren"),
                       lmFrom, lmEnd);
             groupSums(QStringLiteral("select ren, sum(cents(shuliang) * cents(jiage)) from "
                                      "txzengjia3 where date1 >= :a and date1 < :b group by ren"),
                       lmFrom, lmEnd);
             groupSums(QString::fromLatin1(shotFirstStage), lmFrom, lmEnd);
             groupSums(QStringLiteral("select ren, sum(cents(bukuan)) from sk where bukuandate >= "
                                      ":a and bukuandate < :b and gsid = '1' and yeji = '2' group "
                                      "by ren"),
                       lmFrom, lmEnd);
             groupSums(QStringLiteral("select taoxiname, count(*) from dingdan where yuyuedate >= "
                                      ":a and yuyuedate < :b and gsid = '1' group by taoxiname"),
                       lmFrom, lmEnd);
             // Rewards and penalties are read as dated lists from their two tables, not as sums.
             for (const char* table : {"jiangli", "chufa"})
                 groupSums(QStringLiteral("select name, yuanyin, jine, jdate from %1 where jdate "
                                          ">= :a and jdate < :b")
                               .arg(QLatin1String(table)),
                           lmFrom, lmEnd);
         },
         200});
    rows.push_back(
        {"staff: a month's salary run",
         [&](int) {
             // The salary run is followed by reading its sheet, and the baseline likewise stores
             // the sheet and reads it back.
             staff::runSalary(db, lastMonth, branch);
             staff::salarySheet(db);
         },
         [&](int) {
             // The sums of every contribution per employee, stored as the sheet in one
             // go, and read back with the pay settings.
             const sql::Binds b{{QStringLiteral(":a"), lmFrom}, {QStringLiteral(":b"), lmEnd}};
             // Unlike the other rows that write, this baseline commits, so gongzi2 keeps the last
             // sheet computed.
             Transaction tx(db);
             sql::exec(db, QStringLiteral("delete from gongzi2"));
             // Five sources are stacked into (y1, y2, j, c): first-stage payments, yeji '2'
             // payments, service staff, rewards and penalties. Service staff come from
             // fuwurenyuan's four role columns combined with union, which drops duplicate rows.
             // Each code joins its order for dingjin plus pzsk and renyuan by bm for the name. The
             // outer group by sums every employee's figures.
             sql::exec(
                 db,
                 QStringLiteral(
                     "insert into gongzi2 (name, ye1, ye2, jiangli, chufa) select name, "
                     "money(sum(y1)), money(sum(y2)), money(sum(j)), money(sum(c)) from ("
                     "select ren as name, sum(cents(bukuan)) as y1, 0 as y2, 0 as j, 0 as c from "
                     "sk where bukuandate >= :a and bukuandate < :b and gsid = '1' and yeji = "
                     "'1' and (yipai = 1 or exists (select 1 from dingdan d where d.kehuid = "
                     "cast(sk.kehuid as integer) and d.fuwurenyuanend = 1)) group by ren "
                     "union all select ren, 0, sum(cents(bukuan)), 0, 0 from sk where bukuandate "
                     ">= :a and bukuandate < :b and gsid = '1' and yeji = '2' group by ren "
                     "union all select r.name, cents(d.dingjin) + cents(d.pzsk), 0, 0, 0 from ("
                     "select kehuid, 1, sheyingshi as code from fuwurenyuan where date2 >= :a "
                     "and date2 < :b and sheyingshi <> '' union select kehuid, 2, zaoxingshi "
                     "from fuwurenyuan where date2 >= :a and date2 < :b and zaoxingshi <> '' "
                     "union select kehuid, 3, huazhuangshi from fuwurenyuan where date2 >= :a "
                     "and date2 < :b and huazhuangshi <> '' union select kehuid, 4, houqi from "
                     "fuwurenyuan where date2 >= :a and date2 < :b and houqi <> '') s join "
                     "dingdan d on d.kehuid = cast(s.kehuid as integer) join renyuan r on r.bm = "
                     "s.code union all select name, 0, 0, sum(cents(jine)), 0 from jiangli where "
                     "jdate >= :a and jdate < :b group by name union all select name, 0, 0, 0, "
                     "sum(cents(jine)) from chufa where jdate >= :a and jdate < :b group by name"
                     ") as l group by name"),
                 b);
             tx.commit();
             // The sheet is read back with each employee's pay settings and department name;
             // bumen.id is cast to text to compare with bm1.
             drainValues(sql::exec(
                 db, QStringLiteral("select g.*, r.jibengongzi, r.gonglinggongzi, "
                                    "r.gangweigongzi, r.yanglao, r.yiliao, b.name from "
                                    "gongzi2 g left join renyuan r on r.name = g.name left "
                                    "join bumen b on cast(b.id as text) = r.bm1")));
         },
         200});
    // Collects every row's verdict and, on SQLite, the trail's.
    bool allMet = true;
    // A statement the engine refuses is named and the run goes on: the hand-written
    // baselines use SQLite's loose typing, which a server does not read.
    auto timed = [&](const std::function<void(int)>& run, QString* refused) {
        // -1 marks a statement the engine refused. Only the first line of the driver text is kept,
        // so the report row stays on one line.
        try {
            return timeIt(reps, run);
        } catch (const DbError& e) {
            *refused = e.driverText().section(u'\n', 0, 0);
            return -1.0;
        }
    };
    for (const Row& r : rows) {
        QString refused;
        // Program and baseline share refused, and the printout names the program when its time is
        // the one missing.
        const double p = timed(r.program, &refused);
        const double b = timed(r.baseline, &refused);
        // A row with a refusal prints "-" for its missing time and its ratio. It counts as met
        // only if the program side ran under its target.
        if (p < 0 || b < 0) {
            allMet &= p >= 0 && p < r.targetMs;
            std::printf("%-34s %12s %12s %7s  (%s refused: %s)\n", r.name,
                        p < 0 ? "-" : qPrintable(QString::number(p, 'f', 3)),
                        b < 0 ? "-" : qPrintable(QString::number(b, 'f', 3)), "-",
                        p < 0 ? "program" : "baseline", qPrintable(refused));
            continue;
        }
        const double ratio = b > 0 ? p / b : 0;
        // Both a target and the ratio must hold: 30 ms against a 25 ms baseline is 1.2x and meets;
        // 30 ms against 15 ms is 2.0x and misses. A zero baseline gives a ratio of 0, which
        // passes.
        const bool met = p < r.targetMs && ratio <= 1.5;
        allMet &= met;
        std::printf("%-34s %12.3f %12.3f %6.2fx %s\n", r.name, p, b, ratio,
                    met ? "" : "  <- target missed");
    }
    // The made-up trail rows are written in SQLite's SQL.
    if (!store::isPostgresql(db))
        allMet &= timeTrailList(db, reps, args.size() > 3 ? args[3].toInt() : 3000000);
    std::printf(
        "\ntargets: under 50 ms (finance: a day 20 ms, the rest 100 ms; staff 200 ms) and within "
        "1.5x of "
        "the baseline: %s\n",
        allMet ? "all met" : "NOT all met");
    // The exit status is 0 whether or not the targets were met; the verdict appears only in the
    // printed line.
    return 0;
}
