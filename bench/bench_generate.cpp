// Writes a synthetic studio: bench_generate small|large|<orders> DIR [seed]
#include "testdata/SyntheticStudio.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <cstdio>

// The size argument is "large", "small", or orders-per-year and years joined by x. For example
// "3000x5" means 3000 orders a year for 5 years, and a bare "3000" means one year.
int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 3) {
        std::fprintf(stderr,
                     "usage: bench_generate small|large|<orders per year>x<years> DIR [seed]\n");
        return 1;
    }
    using namespace studio::testdata;
    // Custom sizes start from the small preset, so every option except the two sizes keeps its
    // value.
    SyntheticOptions o = args[1] == u"large" ? largeStudio() : smallStudio();
    if (args[1] != u"large" && args[1] != u"small") {
        const QStringList parts = args[1].split(u'x');
        o.ordersPerYear = parts.value(0).toInt();
        o.years = parts.size() > 1 ? parts[1].toInt() : 1;
    }
    if (args.size() > 3) o.seed = args[3].toUInt();
    QElapsedTimer timer;
    timer.start();
    // Progress goes to stderr every 5000 orders and at the end. The carriage return rewrites the
    // same line, and stdout is left for the summary.
    o.progress = [&](int done, int total) {
        if (done % 5000 == 0 || done == total)
            std::fprintf(stderr, "\r%d / %d orders, %.0f s", done, total, timer.elapsed() / 1000.0);
    };
    SyntheticSummary sum;
    const studio::Status s = generateStudio(args[2], o, &sum);
    // Ends the progress line before any error or the summary is printed.
    std::fprintf(stderr, "\n");
    if (!s) {
        std::fprintf(stderr, "%s\n", qPrintable(s.message()));
        return 2;
    }
    std::printf(
        "orders %d, withdrawn %d, cancelled %d, finished %d, left with arrears %d; single-item "
        "sales %d, cash expenses %d, costs %d; %.1f s\n",
        sum.orders, sum.withdrawn, sum.cancelled, sum.finished, sum.withArrears, sum.sales,
        sum.expenses, sum.costs, timer.elapsed() / 1000.0);
    return 0;
}
