// Books orders and takes payments on a data folder in a loop until it is killed.
// After every commit it reports what is now stored: "ORDER <kehuid> <package lines>"
// and "PAYMENT <kehuid> <number of shooting payments>".
#include "core/catalogue/Packages.h"
#include "core/catalogue/Staff.h"
#include "core/common/Dates.h"
#include "core/orders/Booking.h"
#include "core/orders/GoodsLines.h"
#include "core/orders/GoodsLinesStore.h"
#include "core/orders/Payments.h"
#include "core/store/Connections.h"
#include "core/store/DataFolder.h"

#include <QCoreApplication>
#include <cstdio>
#include <random>

// Expects the data folder path and a seed as arguments. It exits with 1 when they are missing, 2
// when the folder won't open, 4 when a booking is refused and 3 when a payment is refused.
// Otherwise it only ends when it is killed.
int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 3) return 1;
    using namespace studio;
    if (!store::openShared(DataFolder(args[1]))) return 2;
    const QSqlDatabase db = store::mainDb();
    // Seeding from the argument makes the package choice and the payment counts the same on every
    // run with that seed.
    std::mt19937 rng(args[2].toUInt());
    const auto packages = catalogue::packages(db, true);
    const QDate today(2026, 12, 13);
    // Printed and flushed before any write, so READY on stdout means the loop is about to start
    // committing.
    std::printf("READY\n");
    std::fflush(stdout);
    for (int i = 0;; ++i) {
        // The package is picked from the active catalogue, so every order carries that package's
        // lines.
        const auto& pkg = packages[rng() % packages.size()];
        orders::GoodsLines lines(db, orders::GoodsVariant::booking());
        lines.fillFromPackage(pkg.taoxiid, today);
        orders::BookingForm f;
        // The member is unique per seed and iteration: seed 7 at i = 3 gives "CRASH7-3", so runs
        // with different seeds don't collide.
        f.member = QStringLiteral("CRASH%1-%2").arg(args[2]).arg(i);
        f.name = QStringLiteral("测试");
        f.namev = QStringLiteral("测试");
        f.taoxiid = pkg.taoxiid;
        f.taoxiname = pkg.taoxiname;
        f.jiage = pkg.taoxijiage;
        f.zengsongzhangshu = pkg.zs;
        f.yuyuedate = dates::toText(today);
        f.bumen = QStringLiteral("1");
        f.fuzeren = QStringLiteral("张丽");
        f.dingjin = QStringLiteral("100");
        orders::BookingDraft draft;
        draft.form = f;
        draft.lines = &lines;
        draft.branch = QStringLiteral("1");
        draft.today = today;
        const qint64 k = orders::book(db, draft).kehuid;
        if (k == 0) return 4;
        // Printed only after book() has returned, and flushed at once. A line on stdout therefore
        // means that commit finished before any kill.
        std::printf("ORDER %lld %d\n", static_cast<long long>(k),
                    lines.dataRows(orders::GoodsGrid::Package));
        std::fflush(stdout);
        // Each order takes 1 to 3 payments of 50.
        const int payments = 1 + int(rng() % 3);
        for (int p = 1; p <= payments; ++p) {
            if (!orders::takeShootingPayment(
                     db, k, {QStringLiteral("张丽"), dates::toText(today), QStringLiteral("50")},
                     QStringLiteral("1"))
                     .ok)
                return 3;
            // p is the number of payments stored so far for k, so the last PAYMENT line for an
            // order gives its stored total.
            std::printf("PAYMENT %lld %d\n", static_cast<long long>(k), p);
            std::fflush(stdout);
        }
    }
}
