/*
 * Fills a demo studio with business by calling the program's real booking, payment, sale, expense
 * and cost functions rather than writing tables directly. seedDemoBusiness walks one day at a time
 * up to today and, for each day, has a DemoBusiness book couples, take shooting payments, sell
 * single items, spend cash and book costs, in that order. DemoBusiness holds the shared state: one
 * seeded generator, a member-number serial and the bookings it has made, which shoot reads back.
 * Any refusal from those calls becomes a DbError through must and stops the seeding.
 */
#include "core/finance/DemoFinance.h"
#include "core/customers/DemoCare.h"

#include "core/catalogue/DemoStudio.h"
#include "core/catalogue/Packages.h"
#include "core/common/Dates.h"
#include "core/finance/Expenses.h"
#include "core/finance/SingleItem.h"
#include "core/orders/Booking.h"
#include "core/orders/GoodsLines.h"
#include "core/orders/Payments.h"
#include "core/staff/DemoStaff.h"
#include "core/store/DbError.h"

#include <random>

namespace studio::finance {
namespace {

// Turns a refused Status into a DbError, so a demo step rejected by the program's own checks
// aborts the whole seeding instead of being skipped silently.
void must(const Status& s, const QString& what) {
    if (!s) throw DbError(what, s.message());
}

class DemoBusiness {
public:
    DemoBusiness(const QSqlDatabase& db, const QString& branch) : db_(db), branch_(branch) {}

    // Books one couple on a random package: goods lines come from the package, the shooting date
    // falls 7 to 20 days later and the deposit is 300 to 1000 in steps of 100.
    void book(const QDate& day) {
        const auto packages = catalogue::packages(db_, true);
        // With no packages nothing is booked and the serial does not advance.
        if (packages.empty()) return;
        const catalogue::Package& p = packages[pick(0, int(packages.size()) - 1)];
        orders::GoodsLines lines(db_, orders::GoodsVariant::booking());
        lines.fillFromPackage(p.taoxiid, day);
        orders::BookingForm f;
        // The member number is the day followed by a three-digit serial that keeps counting across
        // days, so the fifth booking of the whole run ends in "005".
        f.member = day.toString(QStringLiteral("yyyyMMdd")) +
                   QStringLiteral("%1").arg(++serial_, 3, 10, QChar(u'0'));
        f.name = surname() + QStringLiteral("先生");
        f.namev = surname() + QStringLiteral("女士");
        f.taoxiid = p.taoxiid;
        f.taoxiname = p.taoxiname;
        f.jiage = p.taoxijiage;
        f.zengsongzhangshu = p.zs;
        f.yuyuedate = dates::toText(day);
        f.paizhaodate = dates::toText(day.addDays(pick(7, 20)));
        f.bumen = QStringLiteral("1");
        f.fuzeren = frontDesk();
        f.dingjin = QString::number(pick(3, 10) * 100);
        f.yyskdate = f.yuyuedate;
        orders::BookingDraft draft;
        draft.form = f;
        draft.lines = &lines;
        draft.branch = branch_;
        draft.today = day;
        const orders::BookingResult r = orders::book(db_, draft);
        must(r.status, QStringLiteral("demo booking"));
        // Only a booking that reports ok is remembered, with its package price, for the later
        // shooting payment.
        if (r.ok()) booked_.push_back({r.kehuid, day, Money::parse(p.taoxijiage)});
    }

    // Couples booked a week or two before come to shoot and pay the package.
    void shoot(const QDate& day) {
        // Pays for each booking made exactly ten days before, taking 3 to 6 tenths of the package
        // price; for a price of 5000 and a pick of 4 that is 2000.
        for (const Booked& b : booked_) {
            if (b.day.daysTo(day) != 10) continue;
            const Money part = b.price.timesQuantity(pick(3, 6), 10);
            orders::takeShootingPayment(
                db_, b.kehuid, {frontDesk(), dates::toText(day), part.toString()}, branch_);
        }
    }

    void sell(const QDate& day, const QDate& today) {
        // All eight goods numbers are reachable because pick(0, 7) is inclusive at both ends.
        static const char* const goods[] = {"201", "205", "304", "305", "501", "502", "602", "204"};
        orders::GoodsLines lines(db_, saleGoodsVariant());
        const int count = pick(1, 3);
        for (int i = 0; i < count; ++i) {
            // The row count read before the add is the row the quantity and staff commits below
            // address.
            const int row = lines.dataRows(orders::GoodsGrid::Added);
            lines.addFromCatalogue(QString::fromLatin1(goods[pick(0, 7)]),
                                   orders::AddTarget::Consumption, day);
            lines.commitTyped(orders::GoodsGrid::Added, row, orders::AddedCol::Quantity,
                              QString::number(pick(1, 3)));
            lines.commitStaff(row, pick(0, 1) ? QStringLiteral("吴倩") : QStringLiteral("冯雪"));
        }
        SaleDraft d;
        d.name = surname() + (pick(0, 1) ? QStringLiteral("小姐") : QStringLiteral("先生"));
        // The last four digits are random and zero-padded, so a pick of 7 gives "0007".
        d.tel = QStringLiteral("1390571%1").arg(pick(0, 9999), 4, 10, QChar(u'0'));
        d.deposit = QString::number(pick(1, 4) * 50);
        d.depositDate = dates::toText(day);
        const QDate pickup = day.addDays(pick(3, 7));
        d.pickupDate = dates::toText(pickup);
        d.staff = frontDesk();
        d.lines = &lines;
        d.branch = branch_;
        const SaleResult r = saveSale(db_, d);
        if (!r.ok()) throw DbError(QStringLiteral("demo sale"), r.message);
        // A sale whose pickup falls after today stays open with its arrears; any other sale is
        // collected in full and finished on its pickup day.
        if (pickup > today) return;
        SalePickupInput in;
        // Paying exactly the arrears that saveSale returned leaves the sale with nothing owing.
        in.amount = r.arrears.toString();
        in.date = dates::toText(pickup);
        in.staff = d.staff;
        in.finished = true;
        takeSalePickup(db_, r.id, in, branch_, today);
    }

    void spend(const QDate& day) {
        static const char* const reasons[] = {"中午买盒饭", "快递费", "办公用品", "打车费",
                                              "饮用水"};
        static const char* const amounts[] = {"45", "18", "36.5", "27", "20"};
        const int count = pick(0, 2);
        for (int i = 0; i < count; ++i) {
            const int which = pick(0, 4);
            must(addCashExpense(db_, {QString::fromUtf8(reasons[which]),
                                      QString::fromLatin1(amounts[which]), dates::toText(day),
                                      QStringLiteral("蒋晓燕"), QStringLiteral("李婷"), branch_}),
                 QStringLiteral("demo expense"));
        }
    }

    void cost(const QDate& day) {
        auto add = [&](const char16_t* item, const char* amount) {
            must(addCost(db_, {QString::fromUtf16(item), QString::fromLatin1(amount),
                               dates::toText(day), branch_}),
                 QStringLiteral("demo cost"));
        };
        // Rent is booked on the 1st, utilities on the 15th and advertising every Monday, since
        // Qt's dayOfWeek returns 1 for Monday.
        if (day.day() == 1) add(u"房租", "8000");
        if (day.day() == 15) add(u"水电费", "1260.80");
        if (day.dayOfWeek() == 1) add(u"广告费", "600");
    }

    // Public so that seedDemoBusiness draws its daily counts from the same generator, which keeps
    // the whole sequence of draws in one order.
    int pick(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng_); }

private:
    struct Booked {
        qint64 kehuid;
        QDate day;
        Money price;
    };
    QString surname() {
        static const QStringList names =
            QStringLiteral("王 李 张 刘 陈 杨 黄 赵 吴 周 徐 孙 马 朱 胡 郭").split(u' ');
        return names[pick(0, int(names.size()) - 1)];
    }
    QString frontDesk() { return pick(0, 1) ? QStringLiteral("李婷") : QStringLiteral("王芳"); }

    QSqlDatabase db_;
    QString branch_;
    // A fixed seed makes repeated runs with the same today and the same catalogue draw the same
    // numbers.
    std::mt19937 rng_{20261213};
    std::vector<Booked> booked_;
    int serial_ = 0;
};

}  // namespace

void seedDemoBusiness(const QSqlDatabase& main, const QSqlDatabase& settings, const QDate& today,
                      int days) {
    const QString branch = orders::branchId(settings);
    for (const char16_t* item : {u"房租", u"水电费", u"广告费", u"网络费"})
        addCostItem(main, QString::fromUtf16(item));
    DemoBusiness demo(main, branch);
    // Runs from today minus (days - 1) through today inclusive, so the default of 28 covers 28
    // days.
    for (QDate day = today.addDays(1 - days); day <= today; day = day.addDays(1)) {
        // Every day has some business, and today has all of it, so each report shows
        // figures on the day the studio is made.
        const bool isToday = day == today;
        // Today gets 1 to 2 bookings and every other day 0 to 2.
        for (int i = demo.pick(isToday ? 1 : 0, 2); i > 0; --i) demo.book(day);
        demo.shoot(day);
        for (int i = demo.pick(isToday ? 2 : 1, 3); i > 0; --i) demo.sell(day, today);
        demo.spend(day);
        // spend can draw zero expenses, so today gets one fixed cash expense to guarantee a
        // figure.
        if (isToday)
            must(addCashExpense(
                     main, {QStringLiteral("中午买盒饭"), QStringLiteral("52"), dates::toText(day),
                            QStringLiteral("蒋晓燕"), QStringLiteral("李婷"), branch}),
                 QStringLiteral("demo expense"));
        demo.cost(day);
    }
}

void seedDemoStudioWithBusiness(const QSqlDatabase& main, const QSqlDatabase& settings) {
    // The catalogue comes first because book and sell read packages and goods from it.
    catalogue::seedDemoStudio(main, settings);
    seedDemoBusiness(main, settings, dates::today());
    customers::seedDemoCare(main, dates::today());
    staff::seedDemoStaff(main, dates::today());
}

}  // namespace studio::finance
