/*
 * Records and reports customer satisfaction ratings kept in manyidu. A rating is entered as words,
 * turned into scores through the manyidufenshu table when saved, and turned back into words when
 * read. For a saved word to read back as itself, each word and each score must appear once in that
 * table. Staff names come from the order's front desk and from its last shoot-staff row.
 * satisfactionScores groups one role's scores per person over a date range, and
 * satisfactionRanking combines the four roles into person, department and overall figures.
 */
#include "core/customers/Satisfaction.h"

#include "core/common/Dates.h"
#include "core/common/Money.h"
#include "core/orders/ServiceStaff.h"
#include "core/store/Sql.h"
#include "core/store/Transaction.h"

#include <QHash>
#include <QSqlQuery>
#include <cmath>

namespace studio::customers {
namespace {

// The manyidu columns holding a role's staff name and its score. Overall has no name column.
struct RoleColumns {
    const char* name;
    const char* score;
};

RoleColumns columnsOf(RatedRole role) {
    switch (role) {
        case RatedRole::FrontDesk:
            return {"menshi", "mt1"};
        case RatedRole::Photographer:
            return {"sheyingshi", "st1"};
        case RatedRole::MakeUp:
            return {"huazhuangshi", "ht1"};
        case RatedRole::Assistant:
            return {"zaoxingshi", "zt1"};
        case RatedRole::Overall:
            break;
    }
    // Overall has a null name, which callers test to group every row under one fixed label instead
    // of a staff name.
    return {nullptr, "zh"};
}

// Maps a trimmed rating word to its score text. When a word appears twice, the row with the lower
// id wins because ratingScores reads in id order.
QHash<QString, QString> scoreOfWord(const QSqlDatabase& db) {
    QHash<QString, QString> scores;
    for (const RatingScore& s : ratingScores(db))
        if (!scores.contains(s.xiangmu.trimmed())) scores.insert(s.xiangmu.trimmed(), s.fenshu);
    return scores;
}

// A word that is blank, unknown, or mapped to a blank score yields a null string value, so the
// column is stored as NULL and not as an empty text.
QVariant scoreOrNull(const QHash<QString, QString>& scores, const QString& word) {
    const QString score = scores.value(word.trimmed()).trimmed();
    return score.isEmpty() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(score);
}

// Rounds to three decimals. For example, 83.33333 becomes 83.333.
double rounded3(double v) {
    return std::round(v * 1000.0) / 1000.0;
}

}  // namespace

QStringList ratingWords() {
    return {QStringLiteral("很满意"), QStringLiteral("满意"), QStringLiteral("一般"),
            QStringLiteral("不满意"), QStringLiteral("很不满意")};
}

QString alreadyRatedMessage() {
    return QStringLiteral("已经做过满意度调查了！");
}

// Returns nullopt when no order has this number. The front desk is the order's fuzeren. The other
// four names are looked up from the roles of the last shoot-staff row and stay empty when the
// order has no such row.
std::optional<RatedOrder> ratedOrder(const QSqlDatabase& db, qint64 kehuid) {
    QSqlQuery q = sql::exec(
        db, QStringLiteral("select member, namev, name, fuzeren from dingdan where kehuid = :k"),
        {{QStringLiteral(":k"), kehuid}});
    if (!q.next()) return std::nullopt;
    RatedOrder o;
    o.kehuid = kehuid;
    o.member = q.value(0).toString();
    o.namev = q.value(1).toString();
    o.name = q.value(2).toString();
    o.menshi = q.value(3).toString().trimmed();
    const QList<orders::ShootStaffRow> staff = orders::shootStaffRows(db, kehuid);
    if (!staff.isEmpty()) {
        const orders::ShootRoles& r = staff.last().roles;
        o.sheyingshi = orders::employeeName(db, r.sheyingshi).trimmed();
        o.huazhuangshi = orders::employeeName(db, r.huazhuangshi).trimmed();
        o.zaoxingshi = orders::employeeName(db, r.zaoxingshi).trimmed();
        o.houqi = orders::employeeName(db, r.houqi).trimmed();
    }
    return o;
}

// Binds the number as text because manyidu keeps kehuid as a text column.
bool hasSatisfactionRating(const QSqlDatabase& db, qint64 kehuid) {
    return sql::scalar(db, QStringLiteral("select 1 from manyidu where kehuid = :k limit 1"),
                       {{QStringLiteral(":k"), QString::number(kehuid)}})
        .isValid();
}

// Checks that the order exists, then that all five staff names are filled in, houqi included
// although it is not stored, then that all five words are chosen. Each check returns its own
// message and title. Only after these checks pass is the old rating replaced.
SatisfactionOutcome saveSatisfaction(const QSqlDatabase& db, const SatisfactionDraft& draft) {
    const auto order = ratedOrder(db, draft.kehuid);
    if (!order) return {Status::failure(QStringLiteral("没有该定单！")), QStringLiteral("错误")};
    for (const QString* name : {&order->sheyingshi, &order->huazhuangshi, &order->zaoxingshi,
                                &order->houqi, &order->menshi})
        if (name->isEmpty())
            return {Status::failure(QStringLiteral("服务人员有空的，请到拍照流程选择服务人员！")),
                    QStringLiteral("请填写完整 ")};
    for (const QString* word :
         {&draft.menshi, &draft.sheyingshi, &draft.huazhuangshi, &draft.zaoxingshi, &draft.overall})
        if (word->trimmed().isEmpty())
            return {Status::failure(QStringLiteral("有漏选的，请检查！")), QStringLiteral("错误")};
    const QHash<QString, QString> scores = scoreOfWord(db);
    const QString kehuid = QString::number(draft.kehuid);
    Transaction t(db);
    // Deleting first keeps at most one rating per order through this path. The delete and insert
    // share one transaction that commits only after both run.
    sql::exec(db, QStringLiteral("delete from manyidu where kehuid = :k"),
              {{QStringLiteral(":k"), kehuid}});
    sql::exec(db,
              QStringLiteral("insert into manyidu (kehuid, sheyingshi, huazhuangshi, zaoxingshi, "
                             "menshi, st1, ht1, zt1, mt1, zh, date2, beizhu) values (:k, :s, :h, "
                             ":z, :m, :st, :ht, :zt, :mt, :zh, :d, :b)"),
              {{QStringLiteral(":k"), kehuid},
               {QStringLiteral(":s"), order->sheyingshi},
               {QStringLiteral(":h"), order->huazhuangshi},
               {QStringLiteral(":z"), order->zaoxingshi},
               {QStringLiteral(":m"), order->menshi},
               {QStringLiteral(":st"), scoreOrNull(scores, draft.sheyingshi)},
               {QStringLiteral(":ht"), scoreOrNull(scores, draft.huazhuangshi)},
               {QStringLiteral(":zt"), scoreOrNull(scores, draft.zaoxingshi)},
               {QStringLiteral(":mt"), scoreOrNull(scores, draft.menshi)},
               {QStringLiteral(":zh"), scoreOrNull(scores, draft.overall)},
               {QStringLiteral(":d"), dates::toText(draft.today)},
               {QStringLiteral(":b"), draft.beizhu}});
    t.commit();
    return {};
}

// Staff names come from the newest manyidu row, not from the order's current staff, so a print
// shows who was rated. Returns nullopt when the order or its rating is missing.
std::optional<StoredRating> storedRating(const QSqlDatabase& db, qint64 kehuid) {
    const auto order = ratedOrder(db, kehuid);
    if (!order) return std::nullopt;
    QSqlQuery q = sql::exec(db,
                            QStringLiteral("select sheyingshi, huazhuangshi, zaoxingshi, menshi, "
                                           "st1, ht1, zt1, mt1, zh, beizhu from manyidu where "
                                           "kehuid = :k order by id desc limit 1"),
                            {{QStringLiteral(":k"), QString::number(kehuid)}});
    if (!q.next()) return std::nullopt;
    // The reverse map of scoreOfWord. When two words share a score, the lower id wins, so that
    // score reads back as the first word. A score missing from the table reads back as an empty
    // word.
    QHash<QString, QString> wordOfScore;
    for (const RatingScore& s : ratingScores(db))
        if (!wordOfScore.contains(s.fenshu.trimmed()))
            wordOfScore.insert(s.fenshu.trimmed(), s.xiangmu);
    StoredRating r;
    r.order = *order;
    r.order.sheyingshi = q.value(0).toString();
    r.order.huazhuangshi = q.value(1).toString();
    r.order.zaoxingshi = q.value(2).toString();
    r.order.menshi = q.value(3).toString();
    auto word = [&](int i) { return wordOfScore.value(q.value(i).toString().trimmed()); };
    r.sheyingshi = word(4);
    r.huazhuangshi = word(5);
    r.zaoxingshi = word(6);
    r.menshi = word(7);
    r.overall = word(8);
    r.beizhu = q.value(9).toString();
    return r;
}

// Gives empty ReportData when there is no stored rating. Otherwise it sets one text per report
// field name, with each staff name next to its rating word.
reports::ReportData satisfactionPrintData(const QSqlDatabase& db, qint64 kehuid,
                                          const QDate& today) {
    reports::ReportData data;
    const auto r = storedRating(db, kehuid);
    if (!r) return data;
    const std::pair<const char*, QString> values[] = {{"kehuid", QString::number(kehuid)},
                                                      {"member", r->order.member},
                                                      {"namev", r->order.namev},
                                                      {"name", r->order.name},
                                                      {"date", dates::toText(today)},
                                                      {"menshi", r->order.menshi},
                                                      {"menshiword", r->menshi},
                                                      {"huazhuangshi", r->order.huazhuangshi},
                                                      {"huazhuangshiword", r->huazhuangshi},
                                                      {"sheyingshi", r->order.sheyingshi},
                                                      {"sheyingshiword", r->sheyingshi},
                                                      {"zaoxingshi", r->order.zaoxingshi},
                                                      {"zaoxingshiword", r->zaoxingshi},
                                                      {"overall", r->overall},
                                                      {"beizhu", r->beizhu}};
    for (const auto& [name, value] : values) data.setText(QString::fromLatin1(name), value);
    return data;
}

QList<RatingScore> ratingScores(const QSqlDatabase& db) {
    QSqlQuery q =
        sql::exec(db, QStringLiteral("select id, xiangmu, fenshu from manyidufenshu order by id"));
    QList<RatingScore> rows;
    while (q.next())
        rows.append({q.value(0).toLongLong(), q.value(1).toString(), q.value(2).toString()});
    return rows;
}

// Checks the score before the word, so a row with both wrong reports the score error. The update
// matches by id only; an unknown id changes nothing and still reports success.
Status saveRatingScore(const QSqlDatabase& db, const RatingScore& score) {
    if (!Money::tryParse(score.fenshu.trimmed()))
        return Status::failure(QStringLiteral("对应分数必须是数字！"));
    if (score.xiangmu.trimmed().isEmpty())
        return Status::failure(QStringLiteral("客户评定不能为空！"));
    Transaction t(db);
    sql::exec(db,
              QStringLiteral("update manyidufenshu set xiangmu = :x, fenshu = :f where id = :id"),
              {{QStringLiteral(":x"), score.xiangmu.trimmed()},
               {QStringLiteral(":f"), score.fenshu.trimmed()},
               {QStringLiteral(":id"), score.id}});
    t.commit();
    return Status::success();
}

// The date range includes both ends: rows are kept when date2 is at or after from and before the
// day after to. Results are ordered by average score, highest first, then by name. For Overall,
// every row groups under the literal label, so the result has at most one row.
QList<StaffScore> satisfactionScores(const QSqlDatabase& db, RatedRole role, const QDate& from,
                                     const QDate& to) {
    const RoleColumns c = columnsOf(role);
    const QString score = QString::fromLatin1(c.score);
    const QString name = c.name ? QString::fromLatin1(c.name) : QStringLiteral("'总体满意度'");
    // Only given scores count: an empty one is neither summed nor counted.
    QSqlQuery q = sql::exec(
        db,
        QStringLiteral("select %1, sum(cast(%2 as real)), count(*) from manyidu where date2 >= "
                       ":from and date2 < :until and coalesce(trim(%2), '') <> ''%3 group by 1 "
                       "order by 2 / count(*) desc, 1")
            .arg(
                name, score,
                c.name ? QStringLiteral(" and coalesce(trim(%1), '') <> ''").arg(name) : QString()),
        {{QStringLiteral(":from"), dates::toText(from)},
         {QStringLiteral(":until"), dates::toText(to.addDays(1))}});
    QList<StaffScore> rows;
    while (q.next())
        rows.append({q.value(0).toString(), q.value(1).toDouble(), q.value(2).toInt()});
    return rows;
}

// Person scores are each role's per-person averages rounded to three places. A person rated in two
// roles appears twice. Photographer and Assistant share 摄影部, so both roles feed one department.
Ranking satisfactionRanking(const QSqlDatabase& db, const QDate& from, const QDate& to) {
    Ranking r;
    const std::pair<RatedRole, const char16_t*> roles[] = {{RatedRole::FrontDesk, u"门市部"},
                                                           {RatedRole::Photographer, u"摄影部"},
                                                           {RatedRole::MakeUp, u"化妆部"},
                                                           {RatedRole::Assistant, u"摄影部"}};
    double sum = 0;
    QHash<QString, std::pair<double, int>> departments;
    QStringList departmentOrder;
    for (const auto& [role, department] : roles) {
        const QString dept = QString::fromUtf16(department);
        for (const StaffScore& s : satisfactionScores(db, role, from, to)) {
            const double score = rounded3(s.average());
            r.people.append({s.name, dept, score});
            sum += score;
            if (!departments.contains(dept)) departmentOrder << dept;
            auto& d = departments[dept];
            d.first += score;
            ++d.second;
        }
    }
    std::stable_sort(
        r.people.begin(), r.people.end(),
        [](const RankedPerson& a, const RankedPerson& b) { return a.score > b.score; });
    for (const QString& dept : departmentOrder)
        r.departments.append({dept, dept, departments[dept].first / departments[dept].second});
    std::stable_sort(
        r.departments.begin(), r.departments.end(),
        [](const RankedPerson& a, const RankedPerson& b) { return a.score > b.score; });
    const QList<StaffScore> overall = satisfactionScores(db, RatedRole::Overall, from, to);
    const double overallAverage = overall.isEmpty() ? 0 : overall.first().average();
    // The overall average counts as one more entry beside the people. For example, people at 100
    // and 70 with an overall average of 40 give (170 + 40) / 3 = 70. With no ratings, the result
    // is 0 / 1 = 0.
    r.overall = (sum + overallAverage) / double(r.people.size() + 1);
    return r;
}

}  // namespace studio::customers
