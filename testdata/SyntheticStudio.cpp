/*
 * Builds a synthetic studio database in a new data folder. generateStudio creates and opens the
 * folder, and a Walker then loads the catalogue once. The Walker takes bookings spread evenly over
 * the chosen years through shooting, selection, production and pickup, as far as the last day
 * allows, and then runs each day's side business month by month. The main stream rng_ drives the
 * orders. people_, sideRng_, staffRng_ and per-customer streams feed names, side services,
 * walk-ins and care, so their draws never shift the orders. Work is committed in transactions of
 * 500 orders or one calendar month, and load must run before any order or day.
 */
#include "testdata/SyntheticStudio.h"
#include "core/catalogue/Packages.h"
#include "core/catalogue/Staff.h"
#include "core/customers/Satisfaction.h"
#include "core/customers/Surveys.h"
#include "core/customers/VipMembers.h"
#include "core/customers/VipSettings.h"

#include "core/catalogue/DemoStudio.h"
#include "core/common/Dates.h"
#include "core/finance/Expenses.h"
#include "core/finance/SingleItem.h"
#include "core/orders/Booking.h"
#include "core/orders/Cancellation.h"
#include "core/orders/CustomerDetail.h"
#include "core/orders/GoodsLines.h"
#include "core/orders/GoodsLinesMoney.h"
#include "core/orders/GoodsLinesStore.h"
#include "core/orders/OrderFigures.h"
#include "core/orders/Payments.h"
#include "core/orders/ServiceStaff.h"
#include "core/orders/StageOrder.h"
#include "core/orders/Workflow.h"
#include "core/production/StageLines.h"
#include "core/sideservices/DressRentals.h"
#include "core/sideservices/ServiceBookings.h"
#include "core/staff/CounterDuty.h"
#include "core/staff/Salary.h"
#include "core/stock/StockIn.h"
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

// What the Walker reads once in load() and draws from for every order and day afterwards.
struct Catalogue {
    std::vector<catalogue::Package> packages;
    QStringList addable;  // goods numbers sold at selection
    QList<orders::Employee> staff;
    std::vector<catalogue::Department> departments;
    QHash<QString, QStringList> staffOf;  // department id → names
    // Ids of the five cancellation reasons added in load(). order() draws an index from 0 to 4, so
    // exactly these five must be present.
    QList<qint64> reasons;
};

// Holds the database handle, a reference to the options, and one generator per kind of draw. o_ is
// a reference, so the options must outlive the Walker.
class Walker {
public:
    // The couples' names, numbers and addresses come from a stream of their own, so
    // the rest of the studio (packages, dates, money) is the same as without them.
    Walker(const QSqlDatabase& db, const SyntheticOptions& o)
        : db_(db), o_(o), rng_(o.seed), people_(o.seed ^ 0x9e3779b9u) {}

    // Must run before order() or sideBusiness(), which index into these lists. It also writes the
    // five cancellation reasons into the database.
    void load() {
        c_.packages = catalogue::packages(db_, true);
        // Only goods with a positive spjiage2 can be added, and the list is sorted by spid so the
        // same draw always names the same goods.
        c_.addable = sql::column(
            db_,
            QStringLiteral("select spid from shangpin where cents(spjiage2) > 0 order by spid"));
        c_.staff = orders::allEmployees(db_);
        c_.departments = catalogue::departments(db_);
        // Keys are the department id as text, the same form order() looks up. Staff are fetched
        // with the argument "1".
        for (const auto& d : c_.departments)
            c_.staffOf[QString::number(d.id)] =
                orders::staffOfDepartment(db_, QString::number(d.id), QStringLiteral("1"));
        for (const char* r : {"价格太高", "档期冲突", "家人反对", "选择了其他影楼", "婚期取消"})
            c_.reasons << orders::addCancellationReason(db_, QString::fromUtf8(r));
    }

    // Walks one couple through the studio. Dates are drawn from the main stream: shoot 7–60 days
    // after booking, selection 5–14 after the shoot, pickup 20–40 after selection. For example,
    // booked on the 1st with draws 10, 7 and 30 gives a shoot on the 11th, selection on the 18th
    // and pickup 30 days later. Each later stage is skipped once its date passes o_.lastDay.
    void order(const QDate& booked, SyntheticSummary& sum) {
        ++sum.orders;
        const QDate shoot = booked.addDays(pick(7, 60));
        const QDate select = shoot.addDays(pick(5, 14));
        const QDate pickup = select.addDays(pick(20, 40));
        // The card number is the eight-digit booking date followed by a running serial that is
        // never reset. For example "20251214" and serial 17 give "2025121417". The fixed-width
        // date keeps cards distinct.
        const QString card =
            booked.toString(QStringLiteral("yyyyMMdd")) + QString::number(++serial_);
        // Needs at least one package and one department; with an empty list the draw range would
        // be 0 to -1.
        const auto& pkg = c_.packages[pick(0, int(c_.packages.size()) - 1)];
        QString deptId, staffName;
        // Tries up to ten random departments for one with staff. After ten misses staffName stays
        // empty and deptId is the last one tried.
        for (int tries = 0; tries < 10 && staffName.isEmpty(); ++tries) {
            deptId = QString::number(c_.departments[pick(0, int(c_.departments.size()) - 1)].id);
            const QStringList names = c_.staffOf.value(deptId);
            if (!names.isEmpty()) staffName = names[pick(0, int(names.size()) - 1)];
        }
        // Lines are filled from the package before booking. draft.lines points at this local, so
        // it must live until book() returns.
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
        // About one order in three carries a number from a paper order form.
        if (person(1, 3) == 1) f.sgid = QString::number(person(10000, 99999));
        f.bumen = deptId;
        f.fuzeren = staffName;
        // The discount is 0–400 and the deposit 200–1000, both in steps of 100.
        f.dzjine = QString::number(pick(0, 4) * 100);
        f.dingjin = QString::number(pick(2, 10) * 100);
        f.yyskdate = f.yuyuedate;
        // What the couple owes for the package. For example, a price of 3999 with a discount of
        // 200 gives 3799.
        const Money receivable = Money::parse(pkg.taoxijiage) - Money::parse(f.dzjine);
        orders::BookingDraft draft;
        draft.form = f;
        draft.lines = &lines;
        draft.branch = QStringLiteral("1");
        draft.today = booked;
        const qint64 k = orders::book(db_, draft).kehuid;
        // A zero customer id means the booking was not made. The order goes no further but stays
        // counted in sum.orders.
        if (k == 0) return;
        customerDetail(k, f);
        sideServices(f, booked);
        // Customer care draws from a stream seeded by the run seed and the customer id, so VIP,
        // survey and rating draws never move rng_.
        std::mt19937 care(o_.seed ^ quint32(k * 2246822519u));
        auto chance = [&care](int percent) {
            return std::uniform_int_distribution<int>(1, 100)(care) <= percent;
        };
        bookingCare(k, care, chance);
        // A fate of 1–3 withdraws the booking. A fate of 4–7 cancels it with the deposit refunded,
        // but only if the cancel date is on or before the last day; otherwise the order carries on
        // normally.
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
        // Orders whose shoot falls after the last day stay as bookings only.
        if (shoot > o_.lastDay) return;
        const QString employee = staffName;
        const Money owed = receivable - Money::parse(f.dingjin);
        // In 85 of 100 orders a payment is taken on the shoot day, in one or two equal instalments
        // of the drawn part.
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
        // The six roles get the staff's bm value from anyStaff(), not their names.
        staff.roles = {anyStaff(), anyStaff(), anyStaff(), anyStaff(), anyStaff(), anyStaff()};
        orders::saveShootStaff(db_, k, staff);
        if (select > o_.lastDay) return;
        // The couple buys more at selection.
        orders::GoodsLines stage(db_, orders::GoodsVariant::selection());
        orders::loadLines(stage, k);
        const int extras = pick(0, 3);
        for (int i = 0; i < extras && !c_.addable.isEmpty(); ++i) {
            // The row count read before the add is the row that commitStaff then gives a staff
            // name.
            const int row = stage.dataRows(orders::GoodsGrid::Added);
            stage.addFromCatalogue(c_.addable[pick(0, int(c_.addable.size()) - 1)],
                                   orders::AddTarget::Consumption, select);
            stage.commitStaff(row, staffOfRoles());
        }
        orders::saveStageGoods(db_, {k, std::nullopt, &stage, std::nullopt});
        // Arrears are read back from the stored figures after the selection goods are saved, so
        // the extras are included. Nothing is paid when nothing is owed.
        const Money stillOwed = orders::storedFigures(db_, k).arrears();
        const Money now =
            stillOwed.cents() > 0 ? stillOwed.timesQuantity(pick(5, 10), 10) : Money();
        // The photo count is the package's zs plus 0–20 extra. The three dates are the selection,
        // selection and pickup days.
        orders::takeSelectionPayment(
            db_, k,
            {now.toString(), QString::number(pkg.zs.toInt() + pick(0, 20)), QStringLiteral("0"),
             dates::toText(select), dates::toText(select), dates::toText(pickup), staffOfRoles(),
             QString::number(pick(0, 5))},
            QStringLiteral("1"));
        // Goods bought after selection are paid separately, now and then refunded.
        for (int i = pick(0, 3); i > 0; --i) {
            // About one supplement in twenty is a refund. Amounts are 10–200 in steps of 10, dated
            // up to ten days after selection.
            const bool refund = pick(1, 100) <= 5;
            orders::takeGoodsSupplement(
                db_, k,
                {QString::number(pick(1, 20) * 10), dates::toText(select.addDays(pick(0, 10))),
                 staffOfRoles(), refund},
                QStringLiteral("1"));
        }
        // Every stage line is marked finished 2–10 days before pickup, and the finisher is a
        // random staff name.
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
        // Only orders the pickup save reports as closed count as finished.
        const bool closed =
            production::savePickup(db_, {k, std::nullopt, {}, all, staffOfRoles()}).closed;
        // Arrears are read again after pickup. In 88 of 100 cases they are paid in full that day;
        // otherwise the order is counted withArrears.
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
        // Runs for every couple who came to pick up, whether or not the order closed.
        pickupCare(k, f.member, pickup, care, chance);
    }

    // A day's business outside the orders: single-item sales, most of them collected
    // and paid off some days later; cash expenses; and the month's fixed costs.
    void sideBusiness(const QDate& day, SyntheticSummary& sum) {
        const QString branch = QStringLiteral("1");
        // Skipped entirely when no goods can be added. Each sale has one to three lines of
        // quantity 1–4.
        for (int i = 0; i < o_.salesPerDay && !c_.addable.isEmpty(); ++i) {
            orders::GoodsLines lines(db_, finance::saleGoodsVariant());
            for (int n = pick(1, 3); n > 0; --n) {
                // The row index read before the add is the new row, which the next two calls fill
                // in.
                const int row = lines.dataRows(orders::GoodsGrid::Added);
                lines.addFromCatalogue(c_.addable[pick(0, int(c_.addable.size()) - 1)],
                                       orders::AddTarget::Consumption, day);
                lines.commitTyped(orders::GoodsGrid::Added, row, orders::AddedCol::Quantity,
                                  QString::number(pick(1, 4)));
                lines.commitStaff(row, staffOfRoles());
            }
            finance::SaleDraft d;
            d.name = surname() + QStringLiteral("小姐");
            // 139 followed by eight zero-padded digits. For example, a draw of 4521 gives
            // "13900004521".
            d.tel = QStringLiteral("139%1").arg(pick(0, 99999999), 8, 10, QChar(u'0'));
            d.deposit = QString::number(pick(0, 10) * 20);
            d.depositDate = dates::toText(day);
            const QDate pickup = day.addDays(pick(2, 10));
            d.pickupDate = dates::toText(pickup);
            d.staff = staffOfRoles();
            d.lines = &lines;
            d.branch = branch;
            const finance::SaleResult r = finance::saveSale(db_, d);
            // A sale that fails to save is skipped and not counted.
            if (!r.ok()) continue;
            ++sum.sales;
            // One sale in ten, and any sale whose pickup falls after the last day, is never
            // collected. The rest pay their whole arrears at pickup, and 95 in 100 are marked
            // finished.
            if (pickup > o_.lastDay || pick(1, 100) <= 10) continue;
            finance::SalePickupInput in;
            in.amount = r.arrears.toString();
            in.date = dates::toText(pickup);
            in.staff = d.staff;
            in.finished = pick(1, 100) <= 95;
            finance::takeSalePickup(db_, r.id, in, branch, pickup);
        }
        // pick(0, 5) below relies on these six entries.
        static const char* const reasons[] = {"中午买盒饭", "快递费", "办公用品",
                                              "打车费",     "饮用水", "维修费"};
        for (int i = 0; i < o_.expensesPerDay; ++i) {
            const Status s = finance::addCashExpense(
                db_, {QString::fromUtf8(reasons[pick(0, 5)]), QString::number(pick(5, 300)),
                      dates::toText(day), staffOfRoles(), staffOfRoles(), branch});
            if (s) ++sum.expenses;
        }
        auto cost = [&](const char16_t* item, int amount) {
            if (finance::addCost(db_, {QString::fromUtf16(item), QString::number(amount),
                                       dates::toText(day), branch}))
                ++sum.costs;
        };
        // Rent is booked on the 1st, utilities on the 15th, and advertising on Mondays (Qt's
        // dayOfWeek 1).
        if (day.day() == 1) cost(u"房租", 12000);
        if (day.day() == 15) cost(u"水电费", pick(800, 2000));
        if (day.dayOfWeek() == 1) cost(u"广告费", pick(200, 1500));
        staffBusiness(day);
    }

    // Couples who walk in and leave without booking, and the month's rewards and
    // penalties, from a stream of their own so the rest of the studio is unchanged.
    void staffBusiness(const QDate& day) {
        // Only this method draws from staffRng_, so walk-ins and rewards leave the order and
        // side-service streams untouched.
        auto draw = [this](int lo, int hi) {
            return std::uniform_int_distribution<int>(lo, hi)(staffRng_);
        };
        auto someone = [&] {
            return c_.staff.isEmpty() ? QString()
                                      : c_.staff[draw(0, int(c_.staff.size()) - 1)].name;
        };
        // Zero to three walk-ins a day, each with a 138 number and a wedding date 30–300 days
        // ahead.
        for (int i = draw(0, 3); i > 0; --i) {
            staff::WalkIn w;
            w.tel = QStringLiteral("138%1").arg(draw(0, 99999999), 8, 10, QChar(u'0'));
            w.jiehundate = dates::toText(day.addDays(draw(30, 300)));
            // QList::value returns a default-constructed string when the index is past the end, so
            // fewer than five estimates give some empty values.
            w.vic = staff::signingEstimates().value(draw(0, 4));
            // About one walk-in in three is marked for contact.
            w.lianxi = draw(0, 2) == 0;
            w.menshi = someone();
            staff::saveWalkIn(db_, w, day);
        }
        // On about one day in ten, a reward ("好评") or penalty ("迟到") of 10–100 goes to a random
        // staff member, each equally likely.
        if (draw(1, 10) == 1) {
            const bool reward = draw(0, 1) == 0;
            staff::saveReward(db_, reward ? staff::RewardKind::Reward : staff::RewardKind::Penalty,
                              {someone(), reward ? QStringLiteral("好评") : QStringLiteral("迟到"),
                               QString::number(draw(1, 10) * 10), QString(), dates::toText(day),
                               QStringLiteral("1")});
        }
    }

    // Goods that run low are taken in again, as a studio restocks now and then.
    void restock() {
        // Called after every batch of 500 orders. Goods with under 20 in stock get 200 more, so
        // later orders do not run dry.
        for (const stock::GoodsStock& g : stock::goodsWithStock(db_, QString(), true))
            if (g.stockWhole() < 20) stock::takeIntoStock(db_, g.spid, QStringLiteral("200"));
    }

private:
    // About one couple in five becomes a VIP at booking; every second one fills in
    // the store-visit survey. Drawn from a stream of their own, so the orders are
    // the same as without them.
    template <class Chance>
    void bookingCare(qint64 k, std::mt19937& care, const Chance& chance) {
        // VIP promotion and the survey are drawn independently: 20 and 50 in 100.
        if (chance(20)) orders::promoteToVip(db_, k);
        if (!chance(50)) return;
        // One set per question. The options array has four entries, so kSurveyQuestions may not
        // exceed four. Each question gets zero to two draws, and a repeated draw collapses in the
        // set; two draws of "3" tick one box.
        QList<QSet<QString>> ticked(customers::kSurveyQuestions);
        const int options[] = {6, 12, 5, 5};
        for (int q = 0; q < customers::kSurveyQuestions; ++q)
            for (int i = std::uniform_int_distribution<int>(0, 2)(care); i > 0; --i)
                ticked[q].insert(
                    QString::number(std::uniform_int_distribution<int>(1, options[q])(care)));
        customers::saveSurvey(db_, ticked);
    }

    // At pickup two couples in three rate the staff, and one VIP in three takes
    // goods for part of the card's points.
    template <class Chance>
    void pickupCare(qint64 k, const QString& card, const QDate& pickup, std::mt19937& care,
                    const Chance& chance) {
        // The rating word index runs from 0 to 3, so ratingWords() must return at least four
        // entries.
        const QStringList words = customers::ratingWords();
        auto word = [&] { return words[std::uniform_int_distribution<int>(0, 3)(care)]; };
        if (chance(67)) {
            customers::SatisfactionDraft d;
            d.kehuid = k;
            d.menshi = word();
            d.sheyingshi = word();
            d.huazhuangshi = word();
            d.zaoxingshi = word();
            d.overall = word();
            d.today = pickup;
            customers::saveSatisfaction(db_, d);
        }
        // The rebate needs a 33-in-100 draw and goods to choose from.
        if (!chance(33) || c_.addable.isEmpty()) return;
        const customers::PointsList points = customers::memberPoints(db_, card);
        // Uses only the card's first points row, and stops when it has no remaining value.
        if (points.rows.isEmpty() || !points.rows.first().remaining) return;
        customers::RebateLine line = customers::rebateLineFor(
            db_,
            c_.addable[std::uniform_int_distribution<int>(0, int(c_.addable.size()) - 1)(care)],
            pickup);
        line.ren = staffOfRoles();
        // The rebate is dropped when the goods' price exceeds the remaining points.
        if (Money::parse(line.jiage).toDouble() > *points.rows.first().remaining) return;
        // The new line is appended to the card's existing rebate lines and saved together with the
        // first row's points.
        QList<customers::RebateLine> lines = customers::rebateLines(db_, card);
        lines.append(line);
        customers::saveRebateLines(db_, card, *points.rows.first().points, lines,
                                   QStringLiteral("0"), false);
    }

    // Most couples leave the bride's mobile, where they come from and her birthday
    // (the daily reminder and the birthday lists count them). Drawn from a stream
    // of its own, so the orders are the same as without it.
    void customerDetail(qint64 k, const orders::BookingForm& f) {
        // A separate per-customer stream with a different multiplier from the care stream, so the
        // birthday draw never touches other streams.
        std::mt19937 local(o_.seed ^ quint32(k * 2654435761u));
        auto draw = [&local](int lo, int hi) {
            return std::uniform_int_distribution<int>(lo, hi)(local);
        };
        // Names, phones, addresses and work come from people_, not rng_.
        orders::CoupleData d = couple(f.jiehundate);
        // 80 in 100 brides get a birthday: 1 January of a year from 1970 to 2002, plus 0–364 days.
        if (draw(1, 100) <= 80)
            d.vbir = dates::toText(QDate(draw(1970, 2002), 1, 1).addDays(draw(0, 364)));
        orders::saveCustomerDetail(db_, k, d, false);
    }

    // About one couple in four books the bride's make-up, one in ten the wedding
    // video and one in seven rents a dress. Their own random stream keeps the
    // orders the same as without them.
    void sideServices(const orders::BookingForm& f, const QDate& booked) {
        // Only this method draws from sideRng_.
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
        // The same ServiceBooking is reused for both services; the fields set in the loop are
        // overwritten on each pass.
        for (auto service :
             {sideservices::Service::BridalMakeup, sideservices::Service::WeddingVideo}) {
            const bool makeup = service == sideservices::Service::BridalMakeup;
            // Make-up is booked with 25 in 100 chance, video with 10 in 100.
            if (side(1, 100) > (makeup ? 25 : 10)) continue;
            // Make-up gets a time on the wedding day between 04:00 and 09:45 in quarter hours. For
            // example, draws 7 and 3 give "07:45". Video keeps the date alone.
            b.paishedate = makeup ? QStringLiteral("%1 %2:%3")
                                        .arg(f.jiehundate)
                                        .arg(side(4, 9), 2, 10, QLatin1Char('0'))
                                        .arg(side(0, 3) * 15, 2, 10, QLatin1Char('0'))
                                  : f.jiehundate;
            b.shexiangshi = anyone();
            // Make-up costs 300–1200 and video 1500–6000, in hundreds. The deposit is 100–500.
            b.jiage = QString::number(side(makeup ? 3 : 15, makeup ? 12 : 60) * 100);
            b.dingjin = QString::number(side(1, 5) * 100);
            const qint64 id =
                sideservices::saveBooking(db_, service, b, QStringLiteral("1"), booked).kehuid;
            // Half of the saved bookings whose wedding falls on or before the last day take a
            // supplement of 50–400 on the wedding day.
            if (id > 0 && wedding <= o_.lastDay && side(1, 100) <= 50)
                sideservices::takeSupplement(db_, service, id, QString::number(side(1, 8) * 50),
                                             QStringLiteral("1"), wedding);
        }
        // 15 in 100 couples rent a dress, tried on 3–20 days after booking.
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

    // The main stream: every draw here changes which values later orders get.
    int pick(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng_); }
    // The people stream, used only for names, numbers and addresses.
    int person(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(people_); }
    QString of(const QStringList& list) { return list[person(0, int(list.size()) - 1)]; }
    // A surname plus one given character, and in 70 of 100 names a second one.
    QString fullName() {
        static const QStringList surnames =
            QStringLiteral(
                "王 李 张 刘 陈 杨 黄 赵 吴 周 徐 孙 马 朱 胡 郭 何 林 罗 高 郑 梁 谢 宋 "
                "唐 许 韩 冯 邓 曹 彭 曾 肖 田 董 袁 潘 于 蒋 蔡 余 杜 叶 程 苏 魏 吕 丁 "
                "任 沈 姚 卢 姜 崔 钟 谭 陆 汪 范 金 石 廖 贾 夏 韦 付 方 白 邹 孟 熊 秦 "
                "邱 江 尹 薛 闫 段 雷 侯 龙 史 陶 黎 贺 顾 毛 郝 龚 邵 万 钱 严 覃 武 戴 "
                "莫 孔 向 汤 欧阳 上官")
                .split(u' ');
        static const QStringList given = QStringLiteral(
                                             "伟 芳 娜 敏 静 丽 强 磊 军 洋 勇 艳 杰 娟 涛 明 超 "
                                             "秀 霞 平 刚 桂 英 华 玉 萍 红 飞 鹏 燕 晶 婷 雪 琳 "
                                             "慧 颖 欣 怡 佳 宇 浩 凯 健 俊 帆 帅 旭 宁 龙 林 阳 "
                                             "晨 辉 波 斌 宏 志 建 文 丹 倩 瑶 璐 梦 露 莉 蕾 菲")
                                             .split(u' ');
        QString n = of(surnames) + of(given);
        if (person(1, 100) <= 70) n += of(given);
        return n;
    }
    // A drawn prefix followed by eight zero-padded digits.
    QString mobile() {
        static const QStringList prefixes =
            QStringLiteral(
                "130 131 132 133 135 136 137 138 139 150 151 152 158 159 186 187 188 189")
                .split(u' ');
        return of(prefixes) +
               QStringLiteral("%1").arg(person(0, 99999999), 8, 10, QLatin1Char('0'));
    }
    QString address() {
        static const QStringList districts =
            QStringLiteral("西湖区 上城区 拱墅区 滨江区 萧山区 余杭区 临平区 钱塘区 富阳区 临安区")
                .split(u' ');
        static const QStringList roads =
            QStringLiteral(
                "文三路 文一西路 天目山路 莫干山路 解放路 庆春路 延安路 体育场路 "
                "学院路 古墩路 丰潭路 紫金港路 江南大道 滨盛路 金城路 市心路")
                .split(u' ');
        return QStringLiteral("杭州市%1%2%3号%4室")
            .arg(of(districts), of(roads))
            .arg(person(1, 999))
            .arg(person(101, 2505));
    }
    // 40 in 100 couples also give a landline, and 60 in 100 brides share the groom's address.
    orders::CoupleData couple(const QString& weddingDate) {
        static const QStringList works =
            QStringLiteral(
                "市第一医院 浙江大学 电信公司 建设银行 市教育局 科技公司 物流公司 电子厂 "
                "市税务局 自由职业 贸易公司 设计院")
                .split(u' ');
        static const QStringList origins =
            QStringLiteral("西湖区 上城区 拱墅区 滨江区 萧山区 余杭区 外地").split(u' ');
        orders::CoupleData d;
        d.name = fullName();
        d.namev = fullName();
        d.npostb = mobile();
        d.vpostb = mobile();
        if (person(1, 100) <= 40)
            d.tel = QStringLiteral("0571-8%1").arg(person(0, 9999999), 7, 10, QLatin1Char('0'));
        d.addr = address();
        d.vaddr = person(1, 100) <= 60 ? d.addr : address();
        d.nwork = of(works);
        d.vwork = of(works);
        d.jiehundate = weddingDate;
        d.keyuandi = of(origins);
        return d;
    }
    // Returns the staff member's bm, while staffOfRoles() returns the name. Both return empty when
    // there is no staff.
    QString anyStaff() {
        return c_.staff.isEmpty() ? QString() : c_.staff[pick(0, int(c_.staff.size()) - 1)].bm;
    }
    QString staffOfRoles() {
        return c_.staff.isEmpty() ? QString() : c_.staff[pick(0, int(c_.staff.size()) - 1)].name;
    }
    // Drawn from the main stream, unlike fullName(), so booking names belong to the order draws.
    QString surname() {
        static const QStringList names =
            QStringLiteral("王 李 张 刘 陈 杨 黄 赵 吴 周 徐 孙 马 朱 胡 郭 何 林 罗 高")
                .split(u' ');
        return names[pick(0, int(names.size()) - 1)];
    }

    QSqlDatabase db_;
    // Declared before sideRng_ and staffRng_, whose initialisers read o_.seed; member order makes
    // that read valid.
    const SyntheticOptions& o_;
    std::mt19937 rng_;
    std::mt19937 people_;
    std::mt19937 sideRng_{o_.seed + 1};
    std::mt19937 staffRng_{o_.seed + 2};
    Catalogue c_;
    // Incremented for each card number and never reset.
    int serial_ = 0;
};

}  // namespace

// Shares its last three fields with largeStudio and differs in the first two.
SyntheticOptions smallStudio() {
    return SyntheticOptions{1, 2000, 20261213, QDate(2026, 12, 13), {}};
}

SyntheticOptions largeStudio() {
    return SyntheticOptions{20, 10000, 20261213, QDate(2026, 12, 13), {}};
}

// Refuses a folder that already has sysdata.dll. It creates the folder with the demo seed, opens
// the shared store and generates everything. On a DbError it closes the store and returns the
// message. The summary is written only on success.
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
        // Payments earn points at the usual rate: one point per 20 yuan.
        customers::saveVipSettings(db, {QString(), QStringLiteral("20")});
        // The Walker keeps a reference to o, which lives for the whole call.
        Walker walker(db, o);
        {
            Transaction tx(db);
            walker.load();
            tx.commit();
        }
        // For example, 1 year of 2000 orders gives 2000 bookings.
        const int total = o.years * o.ordersPerYear;
        // The first day is one day after lastDay minus the years. For example, 13 December 2026
        // and one year give 14 December 2025, and span is 364.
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
            // Restocking after each batch, inside the same transaction, keeps stock ahead of the
            // next 500 orders.
            walker.restock();
            tx.commit();
            if (o.progress) o.progress(done, total);
        }
        // One transaction per calendar month of days, stopping at the last day even mid-month.
        for (QDate month = first; month <= o.lastDay;) {
            Transaction tx(db);
            const QDate next = month.addMonths(1);
            for (QDate day = month; day < next && day <= o.lastDay; day = day.addDays(1))
                walker.sideBusiness(day, sum);
            tx.commit();
            month = next;
        }
        // Synchronous writes are turned back on, and ANALYZE gathers statistics over the finished
        // data.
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
