/*
 * Tests the studio::customers queries, each against a fresh TempStudio database: birthday and
 * wedding-anniversary lists in solar and lunar calendars, member points and rebates, referrer
 * totals, satisfaction ratings with their averages, surveys and wish questions. Each test inserts
 * raw rows with exec, calls the library function and compares names, counts or stored values. Name
 * lists go through bridesOf, which sorts them, so the queries' row order never matters. Lunar
 * dates come from lunar::toGregorian, and yearWithMonth finds a year whose month has 29 or 30
 * days, so both the short-month and long-month rules get exercised.
 */
#include "core/common/Lunar.h"
#include "core/customers/Celebrations.h"
#include "core/customers/Satisfaction.h"
#include "core/customers/Surveys.h"
#include "core/customers/VipMembers.h"
#include "support/TempStudio.h"

#include <QtTest>

using namespace studio;
using namespace studio::customers;

namespace {

// A lunar year whose month has the wanted length, from 2020 on.
int yearWithMonth(int month, int days) {
    // Returns the first year from 2020 to 2098 in which the given lunar month has exactly `days`
    // days, and 0 if none does.
    for (int y = 2020; y < 2099; ++y)
        if (lunar::monthDays(y, month) == days) return y;
    return 0;
}

// Sorted, so the comparison does not depend on the order the query returns rows in.
QStringList bridesOf(const QList<CelebrationRow>& rows) {
    QStringList names;
    for (const CelebrationRow& r : rows) names << r.namev;
    names.sort();
    return names;
}

// One bride per stored birthday worth telling apart; two without a date.
void addBrides(const test::TempStudio& s) {
    // The second column is pasted into the SQL as written: "null" becomes SQL NULL, "''" an empty
    // string, and 1993-02-30 a date that exists in no solar February. In lunar mode the stored
    // month and day are read as a lunar month and day.
    const char* rows[][2] = {
        {"腊廿九", "'1990-12-29'"}, {"腊三十", "'1990-12-30'"}, {"正初一", "'1985-01-01'"},
        {"六初一", "'1992-06-01'"}, {"二廿九", "'1988-02-29'"}, {"二廿八", "'1991-02-28'"},
        {"二三十", "'1993-02-30'"}, {"无日期", "null"},         {"空日期", "''"}};
    for (const auto& r : rows)
        s.exec(QStringLiteral("insert into dingdan (namev, vbir, qjend) values ('%1', %2, 0)")
                   .arg(QString::fromUtf8(r[0]), QString::fromLatin1(r[1])));
}

}  // namespace

class TestCustomerCare : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void birthdayLists_data();
    void birthdayLists();
    void anniversariesOnlyOfWeddingsHeld();
    void pointsSumPaymentsAndRebatesApart();
    void pointsNeedARate_data();
    void pointsNeedARate();
    void rebateSaveRules();
    void referrersByValue();
    void satisfactionSaveRules();
    void satisfactionAveragesCountGivenScores();
    void surveysCountEvenWithNothingTicked();
    void wishQuestionNumbersAreUnique();
};

void TestCustomerCare::birthdayLists_data() {
    QTest::addColumn<QDate>("today");
    QTest::addColumn<bool>("solar");
    QTest::addColumn<int>("period");
    QTest::addColumn<QStringList>("brides");
    // Periods travel through the data table as ints and are cast back in birthdayLists.
    const int today = int(CelebrationPeriod::Today);
    const int tomorrow = int(CelebrationPeriod::Tomorrow);
    const int nextMonth = int(CelebrationPeriod::NextMonth);
    const int thisMonth = int(CelebrationPeriod::ThisMonth);

    // 2026 is a common year, so its 28 February lists both the 02-28 and the 02-29 birthdays.
    QTest::newRow("solar: 29 Feb kept on the 28th of a common year")
        << QDate(2026, 2, 28) << true << today << QStringList{"二廿八", "二廿九"};
    QTest::newRow("solar: tomorrow is the 28th of a common year")
        << QDate(2026, 2, 27) << true << tomorrow << QStringList{"二廿八", "二廿九"};
    // In the leap year 2028 the 02-28 and 02-29 birthdays fall on their own days.
    QTest::newRow("solar: 28 Feb of a leap year")
        << QDate(2028, 2, 28) << true << today << QStringList{"二廿八"};
    QTest::newRow("solar: 29 Feb of a leap year")
        << QDate(2028, 2, 29) << true << today << QStringList{"二廿九"};
    QTest::newRow("solar: December's next month is January")
        << QDate(2026, 12, 13) << true << nextMonth << QStringList{"正初一"};
    // ThisMonth takes the stored month, so February lists the impossible 02-30 row as well.
    QTest::newRow("solar: February lists 28, 29 and 30")
        << QDate(2026, 2, 3) << true << thisMonth << QStringList{"二三十", "二廿八", "二廿九"};

    // eve is day 29 of a 29-day twelfth lunar month, the last day of that lunar year.
    const int shortLaYue = yearWithMonth(12, 29);
    const QDate eve = lunar::toGregorian(shortLaYue, 12, false, 29);
    // With no day 30 that year, the 12-30 birthday is kept on day 29 together with the 12-29 one.
    QTest::newRow("lunar: New Year's eve of a 29-day 腊月 keeps 廿九 and 三十")
        << eve << false << today << QStringList{"腊三十", "腊廿九"};
    QTest::newRow("lunar: tomorrow of that eve is 正月初一")
        << eve << false << tomorrow << QStringList{"正初一"};
    QTest::newRow("lunar: 腊月's next month is 正月")
        << eve << false << nextMonth << QStringList{"正初一"};
    // The `true` argument picks the leap sixth month, whose first day matches no stored birthday.
    QTest::newRow("lunar: 闰六月初一 is nobody's 六月初一")
        << lunar::toGregorian(2025, 6, true, 1) << false << today << QStringList{};
    QTest::newRow("lunar: the ordinary 六月初一")
        << lunar::toGregorian(2025, 6, false, 1) << false << today << QStringList{"六初一"};
    const int shortEryue = yearWithMonth(2, 29);
    // Same rule as the twelfth month: a 29-day second month shows the 02-30 birthday on day 29.
    QTest::newRow("lunar: 二月三十 kept on 廿九 of a 29-day 二月")
        << lunar::toGregorian(shortEryue, 2, false, 29) << false << today
        << QStringList{"二三十", "二廿九"};
    const int longEryue = yearWithMonth(2, 30);
    // In a 30-day second month, days 29 and 30 each list only their own birthday.
    QTest::newRow("lunar: 二月廿九 of a 30-day 二月")
        << lunar::toGregorian(longEryue, 2, false, 29) << false << today << QStringList{"二廿九"};
    QTest::newRow("lunar: 二月三十 of a 30-day 二月")
        << lunar::toGregorian(longEryue, 2, false, 30) << false << today << QStringList{"二三十"};
}

void TestCustomerCare::birthdayLists() {
    QFETCH(QDate, today);
    QFETCH(bool, solar);
    QFETCH(int, period);
    QFETCH(QStringList, brides);
    // Guards against a date that a lunar conversion failed to produce.
    QVERIFY(today.isValid());
    test::TempStudio s;
    QVERIFY2(s.ok(), qPrintable(s.error()));
    addBrides(s);
    const QList<CelebrationRow> rows = birthdays(s.main(), CelebrationPeriod(period), today, solar);
    // Sorted to match bridesOf, which sorts too.
    brides.sort();
    QCOMPARE(bridesOf(rows), brides);
    // The reminder's count is the same list's size.
    if (period == int(CelebrationPeriod::Today))
        QCOMPARE(countBirthdaysOn(s.main(), today, solar), int(brides.size()));
}

void TestCustomerCare::anniversariesOnlyOfWeddingsHeld() {
    test::TempStudio s;
    QVERIFY(s.ok());
    // One wedding date carries a time part, to show it still matches on the date alone.
    const char* rows[][2] = {{"往年今天", "2020-12-13"},
                             {"今天结婚", "2026-12-13"},
                             {"明年今天", "2027-12-13"},
                             {"本月下旬结婚", "2026-12-20"},
                             {"去年下旬", "2025-12-20 00:00:00"}};
    for (const auto& r : rows)
        s.exec(
            QStringLiteral("insert into dingdan (namev, jiehundate, qjend) values ('%1', '%2', 0)")
                .arg(QString::fromUtf8(r[0]), QString::fromLatin1(r[1])));
    const QDate today(2026, 12, 13);
    // On 2026-12-13, Today lists past and same-day weddings but not the 2027 one, which has not
    // been held yet.
    QCOMPARE(bridesOf(anniversaries(s.main(), CelebrationPeriod::Today, today, true)),
             (QStringList{"今天结婚", "往年今天"}));
    QCOMPARE(countAnniversariesOn(s.main(), today, true), 2);
    // ThisMonth lists the 2025-12-20 wedding but not 2026-12-20, which is still ahead of today.
    QCOMPARE(bridesOf(anniversaries(s.main(), CelebrationPeriod::ThisMonth, today, true)),
             (QStringList{"今天结婚", "去年下旬", "往年今天"}));
    // A year later the 2027 wedding has taken place and joins the list.
    QCOMPARE(bridesOf(anniversaries(s.main(), CelebrationPeriod::Today, QDate(2027, 12, 13), true)),
             (QStringList{"今天结婚", "往年今天", "明年今天"}));
    // With the same start and end date, only the wedding on that day is returned.
    const QList<CelebrationRow> chosen = weddingsBetween(s.main(), today, today);
    QCOMPARE(bridesOf(chosen), QStringList{"今天结婚"});
    // "%" matches no name, so it is not taken as a LIKE wildcard; an empty name returns all five
    // orders.
    QCOMPARE(ordersByName(s.main(), QStringLiteral("%"), true).size(), 0);
    QCOMPARE(ordersByName(s.main(), QString(), true).size(), 5);
}

void TestCustomerCare::pointsSumPaymentsAndRebatesApart() {
    test::TempStudio s;
    QVERIFY(s.ok());
    // The rate 20 makes 1000 in payments worth 1000 / 20 = 50 points.
    s.exec(QStringLiteral("update mbmoney set jifen = '20'"));
    // Two members on card A (they share its sums), one on B without payments.
    s.exec(
        QStringLiteral("insert into member (kehuid, member, namev) values ('1', 'A', '甲'), "
                       "('2', 'A', '乙'), ('3', 'B', '丙')"));
    // 1000 in three payments; a payment without a card earns nobody points.
    s.exec(
        QStringLiteral("insert into sk (member, bukuan) values ('A', '600'), ('A', '300.00'), "
                       "('A', '100'), ('', '5000'), (null, '5000'), ('A', 'abc')"));
    // Two rebates of 15 × 1 make 30.00, so 50 − 30 leaves 20 points.
    s.exec(
        QStringLiteral("insert into fanli (member, jiage, shuliang) values ('A', '15', '1'), "
                       "('A', '15.00', '1')"));
    // An empty card lists every card that has payments. B has none, so only A's two members
    // appear, each with the card's shared sums.
    const PointsList all = memberPoints(s.main(), QString());
    QVERIFY(all.refusal.isEmpty());
    QCOMPARE(all.rows.size(), 2);
    for (const MemberPoints& p : all.rows) {
        QCOMPARE(p.member.member, QStringLiteral("A"));
        QCOMPARE(p.consumption.toString(), QStringLiteral("1000.00"));
        QCOMPARE(*p.points, 50.0);
        QCOMPARE(p.rebate.toString(), QStringLiteral("30.00"));
        QCOMPARE(*p.remaining, 20.0);
    }
    QCOMPARE(memberPoints(s.main(), QStringLiteral("B")).rows.size(), 0);
    QCOMPARE(memberPoints(s.main(), QStringLiteral("A")).rows.size(), 2);
}

void TestCustomerCare::pointsNeedARate_data() {
    QTest::addColumn<QString>("rate");
    // Each of these rates makes memberPoints refuse to compute points.
    QTest::newRow("empty") << "";
    QTest::newRow("zero") << "0";
    QTest::newRow("not a number") << "二十";
}

void TestCustomerCare::pointsNeedARate() {
    QFETCH(QString, rate);
    test::TempStudio s;
    QVERIFY(s.ok());
    s.exec(QStringLiteral("update mbmoney set jifen = '%1'").arg(rate));
    s.exec(QStringLiteral("insert into member (member) values ('A')"));
    s.exec(QStringLiteral("insert into sk (member, bukuan) values ('A', '100')"));
    const PointsList list = memberPoints(s.main(), QStringLiteral("A"));
    // Even when refused, the rows are listed with their consumption, and points and remaining stay
    // unset.
    QCOMPARE(list.refusal, noPointsRateMessage());
    QCOMPARE(list.rows.size(), 1);
    QCOMPARE(list.rows[0].consumption.toString(), QStringLiteral("100.00"));
    QVERIFY(!list.rows[0].points && !list.rows[0].remaining);
}

void TestCustomerCare::rebateSaveRules() {
    test::TempStudio s;
    QVERIFY(s.ok());
    s.exec(
        QStringLiteral("insert into fanli (member, jiage, shuliang, ren) values ('A', '1', "
                       "'1', '旧'), ('B', '9', '1', '别人')"));
    auto line = [](const char* price, const char* quantity, const char* staff) {
        RebateLine l;
        l.kehuname = QStringLiteral("相框");
        l.jiage = QString::fromLatin1(price);
        l.shuliang = QString::fromLatin1(quantity);
        l.ren = QString::fromUtf8(staff);
        return l;
    };
    // Exactly the points: saved without a question, replacing the card's lines.
    const QList<RebateLine> exact{line("15", "2", "小王"), line("20", "1", "小李")};
    QCOMPARE(rebateValue(exact).toString(), QStringLiteral("50.00"));
    QVERIFY(saveRebateLines(s.main(), QStringLiteral("A"), 50.0, exact, QStringLiteral("0"), false)
                .saved());
    // A's old line is gone, replaced by the two new lines, and B's line is untouched.
    QCOMPARE(s.count(QStringLiteral("fanli"), QStringLiteral("member = 'A'")), 2);
    QCOMPARE(s.count(QStringLiteral("fanli"), QStringLiteral("member = 'B'")), 1);
    // Over the points: asked first, stored only when the operator goes on.
    const QList<RebateLine> over{line("15", "2", "小王"), line("30", "1", "小李")};
    QCOMPARE(saveRebateLines(s.main(), QStringLiteral("A"), 50.0, over, QStringLiteral("0"), false)
                 .refusal,
             RebateRefusal::NegativePoints);
    // The refused save leaves A's stored value at 50.
    QCOMPARE(s.value(QStringLiteral("select sum(cast(jiage as double precision) * cast(shuliang as "
                                    "double precision)) from fanli where member='A'"))
                 .toDouble(),
             50.0);
    // An incomplete line stores nothing, even when the operator goes on.
    const QList<RebateLine> incomplete{line("15", "2", "小王"), line("30", "", "小李")};
    QCOMPARE(
        saveRebateLines(s.main(), QStringLiteral("A"), 50.0, incomplete, QStringLiteral("0"), true)
            .refusal,
        RebateRefusal::Incomplete);
    QCOMPARE(s.count(QStringLiteral("fanli"), QStringLiteral("member = 'A'")), 2);
    // The same over-limit lines are stored once the last argument is true, raising A's value to
    // 60.
    QVERIFY(saveRebateLines(s.main(), QStringLiteral("A"), 50.0, over, QStringLiteral("0"), true)
                .saved());
    QCOMPARE(s.value(QStringLiteral("select sum(cast(jiage as double precision) * cast(shuliang as "
                                    "double precision)) from fanli where member='A'"))
                 .toDouble(),
             60.0);
}

void TestCustomerCare::referrersByValue() {
    test::TempStudio s;
    QVERIFY(s.ok());
    // Inserts orders dated in March and April 2026, some with an empty or NULL referrer, an empty
    // or NULL dzjine, or a time part.
    s.exec(QStringLiteral(
        "insert into dingdan (tuijianren, jiage, dzjine, yuyuedate, qjend) values "
        "('张', '1000', '', '2026-03-01', 0), ('张', '800', '100', '2026-03-02 10:00:00', 0), "
        "('李', '3000', null, '2026-03-31', 0), ('', '9000', '0', '2026-03-05', 0), "
        "(null, '9000', '0', '2026-03-05', 0), ('王', '9000', '0', '2026-04-01', 0)"));
    const QList<ReferrerTotal> t = referrerTotals(s.main(), QDate(2026, 3, 1), QDate(2026, 3, 31));
    // Orders with an empty or NULL referrer are left out, and 王's April order falls outside the
    // range.
    QCOMPARE(t.size(), 2);
    QCOMPARE(t[0].tuijianren, QStringLiteral("李"));
    // Each order's value is jiage less dzjine, with empty or NULL counting as zero, so 张 has 1000
    // + (800 − 100) = 1700. The list is ordered by value, 李's 3000 first.
    QCOMPARE(t[0].value.toString(), QStringLiteral("3000.00"));
    QCOMPARE(t[1].tuijianren, QStringLiteral("张"));
    QCOMPARE(t[1].count, 2);
    QCOMPARE(t[1].value.toString(), QStringLiteral("1700.00"));
    // referredOrders takes no date range, so 王's April order is found.
    QCOMPARE(referredOrders(s.main(), QStringLiteral("王")).size(), 1);
}

void TestCustomerCare::satisfactionSaveRules() {
    test::TempStudio s;
    QVERIFY(s.ok());
    // fuwurenyuan refers to staff by bm; the saved rating stores names looked up in renyuan.
    s.exec(
        QStringLiteral("insert into renyuan (bm, name) values ('1', '摄影甲'), ('2', '化妆乙'), "
                       "('3', '助理丙'), ('4', '美工丁')"));
    s.exec(QStringLiteral("insert into dingdan (kehuid, fuzeren, qjend) values (7, '门市戊', 1)"));
    s.exec(
        QStringLiteral("insert into fuwurenyuan (kehuid, sheyingshi, huazhuangshi, zaoxingshi) "
                       "values ('7', '1', '2', '3')"));
    SatisfactionDraft d;
    d.kehuid = 7;
    d.today = QDate(2026, 12, 13);
    d.menshi = d.sheyingshi = d.huazhuangshi = d.zaoxingshi = d.overall = QStringLiteral("满意");
    // Without a retoucher the staff is not complete.
    SatisfactionOutcome o = saveSatisfaction(s.main(), d);
    QCOMPARE(o.title, QStringLiteral("请填写完整 "));
    QCOMPARE(o.status.message(), QStringLiteral("服务人员有空的，请到拍照流程选择服务人员！"));
    s.exec(QStringLiteral("update fuwurenyuan set houqi = '4'"));
    d.overall.clear();
    o = saveSatisfaction(s.main(), d);
    // With the staff complete, the empty overall choice is refused next, and nothing is stored.
    QCOMPARE(o.status.message(), QStringLiteral("有漏选的，请检查！"));
    QVERIFY(!hasSatisfactionRating(s.main(), 7));
    // A word the score table lacks leaves its score empty.
    d.overall = QStringLiteral("很满意");
    d.huazhuangshi = QStringLiteral("还行");
    // Saving twice still leaves one manyidu row for order 7.
    QVERIFY(saveSatisfaction(s.main(), d).status.ok());
    QVERIFY(saveSatisfaction(s.main(), d).status.ok());
    QCOMPARE(s.count(QStringLiteral("manyidu")), 1);
    // With this score table 满意 scores 70 and 很满意 100, while 还行 has no score, so ht1 stays NULL.
    // menshi comes from dingdan's fuzeren and sheyingshi from renyuan bm 1.
    QCOMPARE(s.value(QStringLiteral("select st1 || '/' || coalesce(ht1, 'null') || '/' || zh || "
                                    "'/' || menshi || '/' || sheyingshi from manyidu"))
                 .toString(),
             QStringLiteral("70/null/100/门市戊/摄影甲"));
    const auto stored = storedRating(s.main(), 7);
    QVERIFY(stored);
    QCOMPARE(stored->overall, QStringLiteral("很满意"));
    // A word with no score is read back as empty.
    QCOMPARE(stored->huazhuangshi, QString());
}

void TestCustomerCare::satisfactionAveragesCountGivenScores() {
    test::TempStudio s;
    QVERIFY(s.ok());
    const QDate from(2026, 12, 1), to(2026, 12, 31);
    // Only an overall score: the contest divides by one.
    s.exec(
        QStringLiteral("insert into manyidu (kehuid, zh, date2) values ('9', '70', "
                       "'2026-12-05')"));
    // With no per-role scores no person is ranked, and the overall average is the lone 70.
    Ranking r = satisfactionRanking(s.main(), from, to);
    QVERIFY(r.people.isEmpty());
    QCOMPARE(r.overall, 70.0);
    s.exec(QStringLiteral("delete from manyidu"));
    // Rows 1 to 3 fall in December, row 2 by its time on the 31st. Row 4 on 2027-01-01 is outside,
    // so its −20 is never counted.
    s.exec(QStringLiteral(
        "insert into manyidu (kehuid, menshi, mt1, sheyingshi, st1, zh, date2) values "
        "('1', '05号', '100', '甲', '70', '100', '2026-12-01'), "
        "('2', '05号', '70', '甲', null, null, '2026-12-31 18:00:00'), "
        "('3', '05号', '', '甲', '40', '40', '2026-12-10'), "
        "('4', '05号', '-20', '甲', '100', '10', '2027-01-01')"));
    const QList<StaffScore> desk = satisfactionScores(s.main(), RatedRole::FrontDesk, from, to);
    QCOMPARE(desk.size(), 1);
    // The empty mt1 is not a given score: (100 + 70) / 2 = 85.
    QCOMPARE(desk[0].count, 2);
    QCOMPARE(desk[0].average(), 85.0);
    const QList<StaffScore> overall = satisfactionScores(s.main(), RatedRole::Overall, from, to);
    // The NULL zh is skipped: (100 + 40) / 2 = 70.
    QCOMPARE(overall[0].count, 2);
    QCOMPARE(overall[0].average(), 70.0);
    r = satisfactionRanking(s.main(), from, to);
    // Two people are ranked, front desk 05号 at 85 and photographer 甲 at (70 + 40) / 2 = 55.
    QCOMPARE(r.people.size(), 2);
    QCOMPARE(r.people[0].department, QStringLiteral("门市部"));
    // (85 + 55 + overall 70) / (2 + 1)
    QCOMPARE(r.overall, 70.0);
}

void TestCustomerCare::surveysCountEvenWithNothingTicked() {
    test::TempStudio s;
    QVERIFY(s.ok());
    // A fresh studio already has 12 options in group 1.
    QCOMPARE(surveyOptions(s.main(), 1).size(), 12);
    // Each argument holds four lists of ticked option ids, one per group. An all-empty survey
    // still counts as taken.
    saveSurvey(s.main(), {{}, {}, {}, {}});
    saveSurvey(s.main(),
               {{QStringLiteral("1"), QStringLiteral("3")}, {}, {}, {QStringLiteral("5")}});
    QCOMPARE(surveysTaken(s.main()), 2);
    const QList<SurveyOption> reasons = surveyOptions(s.main(), 0);
    // The second survey ticked ids 1 and 3 in group 0 and id 5 in group 3, and each tick adds one
    // to that option's cishu.
    QCOMPARE(reasons[0].cishu, 1);
    QCOMPARE(reasons[1].cishu, 0);
    QCOMPARE(reasons[2].cishu, 1);
    QCOMPARE(surveyOptions(s.main(), 3)[4].cishu, 1);
    // A renamed option is the chart's label too.
    QVERIFY(renameSurveyOption(s.main(), 0, QStringLiteral("2"), QStringLiteral("抖音")).ok());
    QCOMPARE(surveyOptions(s.main(), 0)[1].xiangmu, QStringLiteral("抖音"));
    QCOMPARE(s.value(QStringLiteral("select xiangmu from dc1 where xiangmuid = '2'")).toString(),
             QStringLiteral("抖音"));
}

void TestCustomerCare::wishQuestionNumbersAreUnique() {
    test::TempStudio s;
    QVERIFY(s.ok());
    // An empty first argument adds a new question; a non-empty one names the question to change.
    QVERIFY(saveWishQuestion(s.main(), QString(), {QStringLiteral("1"), QStringLiteral("风格？")}));
    QVERIFY(saveWishQuestion(s.main(), QString(), {QStringLiteral("2"), QStringLiteral("外景？")}));
    // A duplicate number is refused both when adding and when renumbering question 2 to 1.
    QVERIFY(!saveWishQuestion(s.main(), QString(), {QStringLiteral("1"), QStringLiteral("重复")}));
    QVERIFY(!saveWishQuestion(s.main(), QStringLiteral("2"),
                              {QStringLiteral("1"), QStringLiteral("改成重复")}));
    QVERIFY(addWishAnswer(s.main(), QStringLiteral("2"), QStringLiteral("海边")));
    // A renumbered question keeps its answers; a deleted one takes them along.
    QVERIFY(saveWishQuestion(s.main(), QStringLiteral("2"),
                             {QStringLiteral("3"), QStringLiteral("外景？")}));
    QCOMPARE(wishAnswers(s.main(), QStringLiteral("3")).size(), 1);
    deleteWishQuestion(s.main(), QStringLiteral("3"));
    // Deleting question 3 removes its answers from kehuxuqiudaan, leaving only question 1.
    QCOMPARE(s.count(QStringLiteral("kehuxuqiudaan")), 0);
    QCOMPARE(wishQuestions(s.main()).size(), 1);
}

QTEST_GUILESS_MAIN(TestCustomerCare)
#include "tst_customer_care.moc"
