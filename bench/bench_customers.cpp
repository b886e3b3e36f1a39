// Times the customer query's searches and the stock list on a studio against the
// best plain SQL for the same answer (the order numbers found and the first page
// of rows a list shows), then exports every order as the query window does and
// reports its time and peak memory:
//   bench_customers DIR [repetitions] [--export FILE [--html]]
// (repetitions 0: the export alone; --html: the web page too, as the windows write it)
#include "core/common/Dates.h"
#include "core/customers/CustomerExport.h"
#include "core/customers/CustomerQuery.h"
#include "core/orders/OrderRows.h"
#include "core/stock/Stock.h"
#include "core/store/Connections.h"
#include "core/store/Sql.h"

#include <sys/resource.h>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <algorithm>
#include <cstdio>
#include <ctime>
#include <functional>
#include <vector>

using namespace studio;
using customers::Match;
using customers::TextField;

namespace {

// The rows a list reads at once when it first shows a result.
constexpr int kFirstPage = 256;

// Reads the calling thread's processor clock in milliseconds: seconds times 1e3 plus nanoseconds
// over 1e6, so 2 s and 500,000 ns give 2000.5 ms.
double threadCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

// Medians of the elapsed time and of this thread's processor time: on a shared
// machine the elapsed time also counts other programs' turns.
struct Timing {
    // Both fields are in milliseconds and hold the middle value of the measured runs.
    double ms = 0;
    double cpuMs = 0;
};

// Runs the callable repetitions + 1 times and passes it the run index, so each run can pick a
// different sample. Index 0 is dropped as the warm-up, so repetitions must be at least 1; main
// calls this only when reps > 0.
Timing timeIt(int repetitions, const std::function<void(int)>& run) {
    std::vector<double> ms, cpu;
    for (int i = 0; i <= repetitions; ++i) {
        QElapsedTimer t;
        const double cpuStart = threadCpuMs();
        t.start();
        run(i);
        if (i > 0) {  // the first run warms up
            ms.push_back(double(t.nsecsElapsed()) / 1e6);
            cpu.push_back(threadCpuMs() - cpuStart);
        }
    }
    std::sort(ms.begin(), ms.end());
    std::sort(cpu.begin(), cpu.end());
    // After sorting, the element at size/2 is taken. With 21 runs that is index 10, the true
    // middle. With an even count such as 20 it is also index 10, the upper of the two middle
    // values.
    return {ms[ms.size() / 2], cpu[cpu.size() / 2]};
}

// What the window does: the numbers found, then the first page of their rows.
int program(const QSqlDatabase& db, const customers::OrderQuery& query) {
    // All matching keys are fetched, but only the first page is turned into rows. With 1000 keys,
    // rows are read for the first 256; with 40 keys, rows are read for all 40.
    const std::vector<qint64> keys = customers::orderKeys(db, query);
    const size_t shown = std::min(keys.size(), size_t(kFirstPage));
    customers::ordersOfKeys(db, std::span<const qint64>(keys).first(shown));
    return int(keys.size());
}

// The same answer in hand-written SQL: the numbers, then the first page in one read.
int baseline(const QSqlDatabase& db, const QString& condition, const sql::Binds& binds) {
    // The condition is pasted into the SQL text and its parameters come from binds. The keys come
    // back in ascending kehuid order, so the page boundary below is the 256th smallest key.
    QSqlQuery q = sql::exec(
        db, QStringLiteral("select kehuid from dingdan where %1 order by kehuid").arg(condition),
        binds);
    std::vector<qint64> keys;
    while (q.next()) keys.push_back(q.value(0).toLongLong());
    // With no match there is no second read. Without this return, keys[-1] would be taken below.
    if (keys.empty()) return 0;
    // This is the last key of the first page. With 1000 keys it is keys[255]; with 40 keys it is
    // keys[39], so the second read covers every match.
    const qint64 last = keys[std::min(keys.size(), size_t(kFirstPage)) - 1];
    // The caller's bind list is copied so that adding :last does not change it.
    sql::Binds page = binds;
    page.push_back({QStringLiteral(":last"), last});
    // The condition is wrapped in parentheses so that an "or" inside it cannot escape the added
    // "kehuid <= :last" bound.
    QSqlQuery rows = sql::exec(db,
                               QStringLiteral("select %1 from dingdan where (%2) and kehuid <= "
                                              ":last order by kehuid")
                                   .arg(orders::orderRowColumns(), condition),
                               page);
    // The rows are decoded as well as fetched, so the baseline pays for building them, like the
    // program side does.
    orders::readOrderRows(rows);
    return int(keys.size());
}

// Processor time of this process, user and system: on a shared machine the
// elapsed time also counts other programs' turns.
double cpuSeconds() {
    // Returns user plus system time of the whole process, with all its threads. Each timeval is
    // seconds plus microseconds over 1e6, so 1 s 250000 µs user and 0 s 500000 µs system give 1.75
    // s.
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    auto seconds = [](const timeval& t) { return double(t.tv_sec) + double(t.tv_usec) / 1e6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

// ru_maxrss is the highest resident size the process has reached so far, in kilobytes on Linux. It
// therefore also covers anything timed earlier in the same run.
long peakRssKb() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

}  // namespace

// Exit codes are 1 for usage, 2 when the studio cannot be opened and 3 when the export fails.
int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments();
    QString exportPath;
    auto files = customers::ListFiles::Xlsx;
    // Testing for at > 0 skips index 0, the program name.
    if (const qsizetype at = args.indexOf(QStringLiteral("--html")); at > 0) {
        files = customers::ListFiles::XlsxAndHtml;
        // The flags are removed so the data folder and the repetition count stay at positions 1
        // and 2, wherever the flags were written.
        args.remove(at);
    }
    if (const qsizetype at = args.indexOf(QStringLiteral("--export")); at > 0) {
        // If --export is the last argument, value() gives an empty path, and no export runs.
        exportPath = args.value(at + 1);
        args.remove(at, 2);
    }
    if (args.size() < 2) {
        std::fprintf(stderr,
                     "usage: bench_customers DATA_DIR [repetitions] [--export FILE [--html]]\n");
        return 1;
    }
    // The default is 21 runs. Text that is not a number converts to 0, which means the export
    // alone.
    const int reps = args.size() > 2 ? args[2].toInt() : 21;
    if (Status s = store::openShared(DataFolder(args[1])); !s) {
        std::fprintf(stderr, "%s\n", qPrintable(s.message()));
        return 2;
    }
    const QSqlDatabase db = store::mainDb();
    // Today is taken as the latest booking date in the data rather than the clock, so the 30-day
    // and one-year windows fall on the studio's own orders.
    const QDate today = dates::fromText(
        sql::scalar(db, QStringLiteral("select max(yuyuedate) from dingdan")).toString());
    const int orders = sql::scalar(db, QStringLiteral("select count(*) from dingdan")).toInt();
    std::printf("studio: %d orders; today %s; median of %d runs\n\n", orders,
                qPrintable(dates::toText(today)), reps);

    // Search texts taken from the studio itself, different on every run.
    auto sample = [&](const char* column) {
        // Returns up to 200 non-empty values of the column in random order, or an empty list if
        // there are none. The column name is pasted into the SQL, so only the fixed names below
        // are passed.
        return sql::column(db, QStringLiteral("select %1 from dingdan where %1 is not null and "
                                              "%1 <> '' order by random() limit 200")
                                   .arg(QLatin1String(column)));
    };
    const QStringList keys = sample("kehuid"), cards = sample("member"), manual = sample("sgid"),
                      brides = sample("namev"), grooms = sample("name"), mobiles = sample("npostb");
    // Cycles through the samples by run index. With 200 samples, run 205 uses index 5. An empty
    // list gives an empty search text.
    auto at = [](const QStringList& list, int i) {
        return list.isEmpty() ? QString() : list[i % list.size()];
    };
    // A given name (the last character) is what an operator types to find a bride.
    auto part = [](const QString& name) { return name.right(1); };
    // The upper bound t2 is the day after today because the baselines use "< :b", which keeps
    // today's orders in the range.
    const QDate from = today.addDays(-30), yearAgo = today.addDays(-365);
    const QString t1 = dates::toText(from), t2 = dates::toText(today.addDays(1)),
                  y1 = dates::toText(yearAgo);
    // Each "contains" baseline appends this to a column and binds :p to sql::likeContains of the
    // search text.
    const QString like = QStringLiteral(" like :p escape '\\'");

    // Pairs a label with two callables. Each callable takes the run index so that both sides
    // search the same sample on the same run.
    struct Row {
        const char* name;
        std::function<void(int)> program, baseline;
    };
    std::vector<Row> rows = {
        {"number, exact",
         [&](int i) {
             program(db, customers::textSearch(TextField::OrderNumber, Match::Exact, at(keys, i)));
         },
         [&](int i) {
             // kehuid is compared as a number, so the sampled text is bound as an integer. Text
             // that is not a number becomes 0.
             baseline(db, QStringLiteral("kehuid=:p"),
                      {{QStringLiteral(":p"), at(keys, i).toLongLong()}});
         }},
        {"number, contains",
         [&](int i) {
             // The search uses the first four characters of a sampled number. A number shorter
             // than that is used whole.
             program(db, customers::textSearch(TextField::OrderNumber, Match::Contains,
                                               at(keys, i).left(4)));
         },
         [&](int i) {
             baseline(db, QStringLiteral("cast(kehuid as text)") + like,
                      {{QStringLiteral(":p"), sql::likeContains(at(keys, i).left(4))}});
         }},
        {"manual number, exact",
         [&](int i) {
             program(db,
                     customers::textSearch(TextField::ManualNumber, Match::Exact, at(manual, i)));
         },
         [&](int i) {
             baseline(db, QStringLiteral("sgid=:p"), {{QStringLiteral(":p"), at(manual, i)}});
         }},
        {"card, exact",
         [&](int i) {
             program(db, customers::textSearch(TextField::Card, Match::Exact, at(cards, i)));
         },
         [&](int i) {
             baseline(db, QStringLiteral("member=:p"), {{QStringLiteral(":p"), at(cards, i)}});
         }},
        {"card, contains",
         [&](int i) {
             program(db, customers::textSearch(TextField::Card, Match::Contains, at(cards, i)));
         },
         [&](int i) {
             baseline(db, QStringLiteral("member") + like,
                      {{QStringLiteral(":p"), sql::likeContains(at(cards, i))}});
         }},
        {"bride's name contains",
         [&](int i) {
             program(db,
                     customers::textSearch(TextField::BrideName, Match::Contains, at(brides, i)));
         },
         [&](int i) {
             baseline(db, QStringLiteral("namev") + like,
                      {{QStringLiteral(":p"), sql::likeContains(at(brides, i))}});
         }},
        {"groom's name contains 1 char",
         [&](int i) {
             // The search is a single character, the last one of a sampled groom's name.
             program(db, customers::textSearch(TextField::GroomName, Match::Contains,
                                               part(at(grooms, i))));
         },
         [&](int i) {
             baseline(db, QStringLiteral("name") + like,
                      {{QStringLiteral(":p"), sql::likeContains(part(at(grooms, i)))}});
         }},
        {"groom's mobile",
         [&](int i) {
             program(db, customers::mobileSearch(customers::Mobile::Groom, at(mobiles, i)));
         },
         [&](int i) {
             baseline(db, QStringLiteral("npostb=:p"), {{QStringLiteral(":p"), at(mobiles, i)}});
         }},
        {"booked in 30 days",
         [&](int) { program(db, customers::stageSearch(customers::Stage::Booked, from, today)); },
         [&](int) {
             baseline(db, QStringLiteral("yuyuedate >= :a and yuyuedate < :b"),
                      {{QStringLiteral(":a"), t1}, {QStringLiteral(":b"), t2}});
         }},
        {"shot in 30 days",
         [&](int) { program(db, customers::stageSearch(customers::Stage::Shot, from, today)); },
         [&](int) {
             baseline(db,
                      QStringLiteral("kehuid in (select cast(kehuid as integer) from fuwurenyuan "
                                     "where date2 >= :a and date2 < :b)"),
                      {{QStringLiteral(":a"), t1}, {QStringLiteral(":b"), t2}});
         }},
        {"not picked up, 30 days",
         [&](int) {
             program(db, customers::stageSearch(customers::Stage::NotPickedUp, from, today));
         },
         [&](int) {
             baseline(db, QStringLiteral("qjend=0 and qujiandate >= :a and qujiandate < :b"),
                      {{QStringLiteral(":a"), t1}, {QStringLiteral(":b"), t2}});
         }},
        {"arrears over a year, with total",
         [&](int) {
             // The arrears total is timed together with the search, matching the baseline's second
             // statement.
             program(db, customers::arrearsSearch(yearAgo, today));
             customers::arrearsTotal(db, yearAgo, today);
         },
         [&](int) {
             // One bind list serves both the search and the sum.
             const sql::Binds b{{QStringLiteral(":a"), y1}, {QStringLiteral(":b"), t2}};
             baseline(db,
                      QStringLiteral("yuyuedate >= :a and yuyuedate < :b and cents(qiankuan) <> 0"),
                      b);
             // The sum covers every order in the range. Orders with zero arrears leave the sum
             // unchanged, so it matches a sum over the found orders.
             sql::scalar(db,
                         QStringLiteral("select sum(cents(qiankuan)) from dingdan where "
                                        "yuyuedate >= :a and yuyuedate < :b"),
                         b);
         }},
        {"all customers", [&](int) { program(db, customers::allOrders()); },
         [&](int) { baseline(db, QStringLiteral("1"), {}); }},
        {"stock list with figures", [&](int) { stock::goodsWithStock(db, QString(), true); },
         [&](int) {
             // Stock left is cents(sl) minus what both txzengjia tables used with houqi=1.
             // coalesce keeps full stock for goods that have no usage, and only goods with bz=1
             // are listed.
             QSqlQuery q = sql::exec(
                 db, QStringLiteral(
                         "select s.spid, s.spname, s.spjiage2, cents(s.sl) - coalesce(t.used, 0) "
                         "from shangpin s left join (select zspid, sum(q) as used from ("
                         "select zspid1 as zspid, cents(shuliang) as q from txzengjia1 where "
                         "houqi=1 union all select zspid3, cents(shuliang) from txzengjia3 "
                         "where houqi=1) group by zspid) t on t.zspid = s.spid where s.bz=1 "
                         "order by s.spid"));
             // Only stepping through the rows is timed; no value is read.
             while (q.next()) {
             }
         }},
    };
    // Repetitions 0 only exports, so its peak memory is the export's own.
    if (reps > 0)
        std::printf("%-34s %12s %12s %7s %12s %12s\n", "operation", "program ms", "baseline ms",
                    "ratio", "program cpu", "baseline cpu");
    // With reps of 0 the loop runs over an empty list, so nothing is timed before the export.
    for (const Row& r : reps > 0 ? rows : std::vector<Row>{}) {
        // Each side gets its own warm-up run inside timeIt.
        const Timing p = timeIt(reps, r.program);
        const Timing b = timeIt(reps, r.baseline);
        // The ratio is program over baseline: 3.0 ms against 1.5 ms prints 2.00x. A zero baseline
        // prints 0.
        std::printf("%-34s %12.3f %12.3f %6.2fx %12.3f %12.3f\n", r.name, p.ms, b.ms,
                    b.ms > 0 ? p.ms / b.ms : 0, p.cpuMs, b.cpuMs);
    }

    if (!exportPath.isEmpty()) {
        const double cpuBefore = cpuSeconds();
        QElapsedTimer t;
        t.start();
        // The export covers every order, as when the window shows all customers.
        const std::vector<qint64> all = customers::orderKeys(db, customers::allOrders());
        const customers::ExportOutcome outcome = customers::exportOrderList(
            db, all, customers::customerBandColumns() + customers::otherBandColumns(),
            QStringLiteral("显示全部客户"), exportPath, files);
        // The time is read before the outcome is checked, so the export's own time is not mixed
        // with the error report.
        const double seconds = double(t.elapsed()) / 1000.0;
        if (!outcome.ok()) {
            std::fprintf(stderr, "%s\n", qPrintable(outcome.status.message()));
            return 3;
        }
        // This is process time, so it includes any worker threads the export uses, and can exceed
        // the elapsed seconds.
        const double cpu = cpuSeconds() - cpuBefore;
        // Kilobytes are divided by 1024 in whole numbers, so 1,536,000 KB prints 1500 MB.
        std::printf("\nexport of %zu orders (%s): %.1f s (processor %.1f s), peak memory %ld MB\n",
                    all.size(), files == customers::ListFiles::Xlsx ? ".xlsx" : ".xlsx and .html",
                    seconds, cpu, peakRssKb() / 1024);
        // File sizes are whole kilobytes, rounded down.
        for (const QString& f : outcome.written)
            std::printf("  %s: %lld KB\n", qPrintable(f), QFileInfo(f).size() / 1024);
    }
    return 0;
}
