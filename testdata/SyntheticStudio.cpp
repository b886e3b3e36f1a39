#include "testdata/SyntheticStudio.h"
#include "core/catalogue/Packages.h"
#include "core/catalogue/Staff.h"

#include "core/catalogue/DemoStudio.h"
#include "core/common/Dates.h"
#include "core/orders/Booking.h"
#include "core/orders/Cancellation.h"
#include "core/orders/GoodsLines.h"
#include "core/orders/GoodsLinesMoney.h"
#include "core/orders/GoodsLinesStore.h"
#include "core/orders/OrderFigures.h"
#include "core/orders/Payments.h"
#include "core/orders/ServiceStaff.h"
#include "core/orders/StageOrder.h"
#include "core/production/StageLines.h"
#include "core/sideservices/DressRentals.h"
#include "core/sideservices/ServiceBookings.h"
#include "core/store/Connections.h"
#include "core/store/DataFolderSetup.h"
#include "core/store/DbError.h"
#include "core/store/Sql.h"
#include "core/store/Transaction.h"

#include <QFileInfo>
#include <QSqlQuery>
#include <random>

namespace studio::testdata {
namespace {

struct Catalogue {
    std::vector<catalogue::Package> packages;
    QStringList addable;  // goods numbers sold at selection
    QList<orders::Employee> staff;
    std::vector<catalogue::Department> departments;
    QHash<QString, QStringList> staffOf;  // department id → names
    QList<qint64> reasons;
};

class Walker {
public:
    Walker(const QSqlDatabase& db, const SyntheticOptions& o) : db_(db), o_(o), rng_(o.seed) {}

    void load() {
        c_.packages = catalogue::packages(db_, true);
        c_.addable = sql::column(
            db_,
            QStringLiteral("select spid from shangpin where cents(spjiage2) > 0 order by spid"));
        c_.staff = orders::allEmployees(db_);
        c_.departments = catalogue::departments(db_);
        for (const auto& d : c_.departments)
            c_.staffOf[QString::number(d.id)] =
                orders::staffOfDepartment(db_, QString::number(d.id), QStringLiteral("1"));
        for (const char* r : {"价格太高", "档期冲突", "家人反对", "选择了其他影楼", "婚期取消"})
            c_.reasons << orders::addCancellationReason(db_, QString::fromUtf8(r));
    }

    void order(const QDate& booked, SyntheticSummary& sum) {
        ++sum.orders;
        const QDate shoot = booked.addDays(pick(7, 60));
        const QDate select = shoot.addDays(pick(5, 14));
        const QDate pickup = select.addDays(pick(20, 40));
        const QString card =
            booked.toString(QStringLiteral("yyyyMMdd")) + QString::number(++serial_);
        const auto& pkg = c_.packages[pick(0, int(c_.packages.size()) - 1)];
        QString deptId, staffName;
        for (int tries = 0; tries < 10 && staffName.isEmpty(); ++tries) {
            deptId = QString::number(c_.departments[pick(0, int(c_.departments.size()) - 1)].id);
            const QStringList names = c_.staffOf.value(deptId);
            if (!names.isEmpty()) staffName = names[pick(0, int(names.size()) - 1)];
        }
        orders::GoodsLines lines(db_, orders::GoodsVariant::booking());
        lines.fillFromPackage(pkg.taoxiid, booked);
        orders::BookingForm f;
        f.member = card;
        f.name = surname() + QStringLiteral("先生");
        f.namev = surname() + QStringLiteral("女士");
        f.taoxiid = pkg.taoxiid;
        f.taoxiname = pkg.taoxiname;
        f.jiage = pkg.taoxijiage;
        f.zengsongzhangshu = pkg.zs;
        f.yuyuedate = dates::toText(booked);
        f.paizhaodate = dates::toText(shoot);
        f.jiehundate = dates::toText(booked.addDays(pick(30, 300)));
        f.bumen = deptId;
        f.fuzeren = staffName;
        f.dzjine = QString::number(pick(0, 4) * 100);
        f.dingjin = QString::number(pick(2, 10) * 100);
        f.yyskdate = f.yuyuedate;
        const Money receivable = Money::parse(pkg.taoxijiage) - Money::parse(f.dzjine);
        orders::BookingDraft draft;
        draft.form = f;
        draft.lines = &lines;
        draft.branch = QStringLiteral("1");
        draft.today = booked;
        const qint64 k = orders::book(db_, draft).kehuid;
        if (k == 0) return;
        sideServices(f, booked);
        const int fate = pick(1, 100);
        if (fate <= 3) {
            orders::withdrawBooking(db_, k);
            ++sum.withdrawn;
            return;
        }
        if (fate <= 7) {
            const QDate on = booked.addDays(pick(1, 20));
            if (on <= o_.lastDay) {
                orders::cancelOrder(db_, k,
                                    {dates::toText(on), f.dingjin, QStringLiteral("退还定金"),
                                     c_.reasons[pick(0, 4)], 0},
                                    QStringLiteral("1"));
                ++sum.cancelled;
                return;
            }
        }
        if (shoot > o_.lastDay) return;
        const QString employee = staffName;
        const Money owed = receivable - Money::parse(f.dingjin);
        if (pick(1, 100) <= 85) {
            // Often paid in two instalments on the day.
            const Money part = owed.timesQuantity(pick(3, 10), 10);
            const int instalments = pick(1, 2);
            for (int i = 0; i < instalments; ++i)
                orders::takeShootingPayment(
                    db_, k,
                    {employee, dates::toText(shoot), part.timesQuantity(1, instalments).toString()},
                    QStringLiteral("1"));
        }
        orders::ShootStaffInput staff;
        staff.photoCount = QString::number(pick(150, 600));
        staff.shootDate = dates::toText(shoot);
        staff.selectionDate = dates::toText(select);
        staff.pickupDate = dates::toText(pickup);
        staff.roles = {anyStaff(), anyStaff(), anyStaff(), anyStaff(), anyStaff(), anyStaff()};
        orders::saveShootStaff(db_, k, staff);
        if (select > o_.lastDay) return;
        // The couple buys more at selection.
        orders::GoodsLines stage(db_, orders::GoodsVariant::selection());
        orders::loadLines(stage, k);
        const int extras = pick(0, 3);
        for (int i = 0; i < extras && !c_.addable.isEmpty(); ++i) {
            const int row = stage.dataRows(orders::GoodsGrid::Added);
            stage.addFromCatalogue(c_.addable[pick(0, int(c_.addable.size()) - 1)],
                                   orders::AddTarget::Consumption, select);
            stage.commitStaff(row, staffOfRoles());
        }
        orders::saveStageGoods(db_, {k, std::nullopt, &stage, std::nullopt});
        const Money stillOwed = orders::storedFigures(db_, k).arrears();
        const Money now =
            stillOwed.cents() > 0 ? stillOwed.timesQuantity(pick(5, 10), 10) : Money();
        orders::takeSelectionPayment(
            db_, k,
            {now.toString(), QString::number(pkg.zs.toInt() + pick(0, 20)), QStringLiteral("0"),
             dates::toText(select), dates::toText(select), dates::toText(pickup), staffOfRoles(),
             QString::number(pick(0, 5))},
            QStringLiteral("1"));
        // Goods bought after selection are paid separately, now and then refunded.
        for (int i = pick(0, 3); i > 0; --i) {
            const bool refund = pick(1, 100) <= 5;
            orders::takeGoodsSupplement(
                db_, k,
                {QString::number(pick(1, 20) * 10), dates::toText(select.addDays(pick(0, 10))),
                 staffOfRoles(), refund},
                QStringLiteral("1"));
        }
        const QDate produced = pickup.addDays(-pick(2, 10));
        if (produced > o_.lastDay) return;
        QList<production::StageLine> all = production::stageLines(db_, k);
        for (auto& l : all) {
            production::toggleFinished(l, produced);
            l.finishedBy = staffOfRoles();
        }
        production::saveProduction(db_, {k, std::nullopt, {}, all});
        if (pickup > o_.lastDay || pick(1, 100) <= 4) return;  // some never come
        for (auto& l : all) production::toggleCollected(l, pickup);
        const bool closed =
            production::savePickup(db_, {k, std::nullopt, {}, all, staffOfRoles()}).closed;
        const Money rest = orders::storedFigures(db_, k).arrears();
        if (rest.cents() > 0) {
            if (pick(1, 100) <= 88) {
                orders::takePickupSupplement(
                    db_, k,
                    {rest.toString(), dates::toText(pickup), staffOfRoles(), QStringLiteral("2")},
                    QStringLiteral("1"));
            } else {
                ++sum.withArrears;
            }
        }
        if (closed) ++sum.finished;
    }

private:
    // About one couple in four books the bride's make-up, one in ten the wedding
    // video and one in seven rents a dress. Their own random stream keeps the
    // orders the same as without them.
    void sideServices(const orders::BookingForm& f, const QDate& booked) {
        auto side = [this](int lo, int hi) {
            return std::uniform_int_distribution<int>(lo, hi)(sideRng_);
        };
        auto anyone = [&] {
            return c_.staff.isEmpty() ? QString()
                                      : c_.staff[side(0, int(c_.staff.size()) - 1)].name;
        };
        const QDate wedding = dates::fromText(f.jiehundate);
        sideservices::ServiceBooking b;
        b.name = f.name;
        b.namev = f.namev;
        b.yuyuedate = f.yuyuedate;
        b.jiehundate = f.jiehundate;
        b.leixing = QStringLiteral("标准");
        for (auto service :
             {sideservices::Service::BridalMakeup, sideservices::Service::WeddingVideo}) {
            const bool makeup = service == sideservices::Service::BridalMakeup;
            if (side(1, 100) > (makeup ? 25 : 10)) continue;
            b.paishedate = makeup ? QStringLiteral("%1 %2:%3")
                                        .arg(f.jiehundate)
                                        .arg(side(4, 9), 2, 10, QLatin1Char('0'))
                                        .arg(side(0, 3) * 15, 2, 10, QLatin1Char('0'))
                                  : f.jiehundate;
            b.shexiangshi = anyone();
            b.jiage = QString::number(side(makeup ? 3 : 15, makeup ? 12 : 60) * 100);
            b.dingjin = QString::number(side(1, 5) * 100);
            const qint64 id =
                sideservices::saveBooking(db_, service, b, QStringLiteral("1"), booked).kehuid;
            if (id > 0 && wedding <= o_.lastDay && side(1, 100) <= 50)
                sideservices::takeSupplement(db_, service, id, QString::number(side(1, 8) * 50),
                                             QStringLiteral("1"), wedding);
        }
        if (side(1, 100) > 15) return;
        sideservices::DressRental r;
        r.name = f.name;
        r.namev = f.namev;
        r.hsbh = QStringLiteral("HS-%1").arg(side(1, 300));
        r.trydate = dates::toText(booked.addDays(side(3, 20)));
        r.jiehundate = f.jiehundate;
        r.jiage = QString::number(side(3, 15) * 100);
        r.yajin = QStringLiteral("1000");
        r.zujin[0] = QString::number(side(1, 3) * 100);
        r.menshi = anyone();
        sideservices::saveRental(db_, r, QStringLiteral("1"), booked);
    }

    int pick(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng_); }
    QString anyStaff() {
        return c_.staff.isEmpty() ? QString() : c_.staff[pick(0, int(c_.staff.size()) - 1)].bm;
    }
    QString staffOfRoles() {
        return c_.staff.isEmpty() ? QString() : c_.staff[pick(0, int(c_.staff.size()) - 1)].name;
    }
    QString surname() {
        static const QStringList names =
            QStringLiteral("王 李 张 刘 陈 杨 黄 赵 吴 周 徐 孙 马 朱 胡 郭 何 林 罗 高")
                .split(u' ');
        return names[pick(0, int(names.size()) - 1)];
    }

    QSqlDatabase db_;
    const SyntheticOptions& o_;
    std::mt19937 rng_;
    std::mt19937 sideRng_{o_.seed + 1};
    Catalogue c_;
    int serial_ = 0;
};

}  // namespace

SyntheticOptions smallStudio() {
    return SyntheticOptions{1, 2000, 20261213, QDate(2026, 12, 13), {}};
}

SyntheticOptions largeStudio() {
    return SyntheticOptions{20, 10000, 20261213, QDate(2026, 12, 13), {}};
}

Status generateStudio(const QString& folder, const SyntheticOptions& o, SyntheticSummary* summary) {
    if (QFileInfo::exists(folder + QStringLiteral("/sysdata.dll")))
        return Status::failure(QStringLiteral("数据文件夹里已经有数据库：") + folder);
    store::SetupOptions setup;
    setup.seed = catalogue::seedDemoStudio;
    if (Status s = store::createDataFolder(folder, setup); !s) return s;
    if (Status s = store::openShared(DataFolder(folder)); !s) return s;
    SyntheticSummary sum;
    try {
        const QSqlDatabase db = store::mainDb();
        // Generation writes in large batches; the studio's own settings come back
        // when the folder is opened by the program.
        sql::exec(db, QStringLiteral("PRAGMA synchronous=OFF"));
        Walker walker(db, o);
        {
            Transaction tx(db);
            walker.load();
            tx.commit();
        }
        const int total = o.years * o.ordersPerYear;
        const QDate first = o.lastDay.addYears(-o.years).addDays(1);
        const qint64 span = first.daysTo(o.lastDay);
        const int batch = 500;
        for (int done = 0; done < total;) {
            Transaction tx(db);
            for (int i = 0; i < batch && done < total; ++i, ++done) {
                // Bookings are spread evenly in time, so the orders are in date order.
                const QDate booked = first.addDays(span * done / std::max(1, total));
                walker.order(booked, sum);
            }
            tx.commit();
            if (o.progress) o.progress(done, total);
        }
        sql::exec(db, QStringLiteral("PRAGMA synchronous=FULL"));
        sql::exec(db, QStringLiteral("ANALYZE"));
    } catch (const DbError& e) {
        store::closeShared();
        return Status::failure(e.userMessage() + QStringLiteral(" — ") +
                               QString::fromUtf8(e.what()));
    }
    store::closeShared();
    if (summary) *summary = sum;
    return Status::success();
}

}  // namespace studio::testdata
