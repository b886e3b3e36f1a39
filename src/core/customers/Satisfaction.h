#pragma once

#include "core/common/Status.h"
#include "core/reports/ReportData.h"

#include <QDate>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <optional>

namespace studio::customers {

// The satisfaction rating of an order's staff, asked at pickup, and its statistics.

// "很满意", "满意", "一般", "不满意", "很不满意".
QStringList ratingWords();

// The order as the rating form shows it: its couple and the names of the staff
// who served it (the latest shoot's staff row; the front desk from the order).
struct RatedOrder {
    qint64 kehuid = 0;
    QString member, namev, name;
    QString sheyingshi, huazhuangshi, zaoxingshi, houqi, menshi;
};
std::optional<RatedOrder> ratedOrder(const QSqlDatabase& db, qint64 kehuid);
bool hasSatisfactionRating(const QSqlDatabase& db, qint64 kehuid);
QString alreadyRatedMessage();  // "已经做过满意度调查了！"

// The words chosen on the form; "" where nothing was chosen.
struct SatisfactionDraft {
    qint64 kehuid = 0;
    QString menshi, sheyingshi, huazhuangshi, zaoxingshi, overall;
    QString beizhu;
    QDate today;
};
struct SatisfactionOutcome {
    Status status = Status::success();
    QString title;  // the refusal's title
};
// Refuses an order whose staff is not complete ("请填写完整 ") or a rating group
// left without a choice ("错误"); else replaces the order's rating with one row of
// the words' scores (a word without a score leaves that score empty) in one
// transaction. Throws DbError.
SatisfactionOutcome saveSatisfaction(const QSqlDatabase& db, const SatisfactionDraft& draft);

// The stored rating, as words again, for the printed form.
struct StoredRating {
    RatedOrder order;
    QString menshi, sheyingshi, huazhuangshi, zaoxingshi, overall;  // words
    QString beizhu;
};
std::optional<StoredRating> storedRating(const QSqlDatabase& db, qint64 kehuid);

// The printed rating form ("客户满意度调查") of a rated order; empty when the
// order has no rating. Throws DbError.
reports::ReportData satisfactionPrintData(const QSqlDatabase& db, qint64 kehuid,
                                          const QDate& today);

struct RatingScore {
    qint64 id = 0;
    QString xiangmu, fenshu;
};
QList<RatingScore> ratingScores(const QSqlDatabase& db);
// The score must be a number. Throws DbError.
Status saveRatingScore(const QSqlDatabase& db, const RatingScore& score);

enum class RatedRole { FrontDesk, Photographer, MakeUp, Assistant, Overall };
// Per staff member of the role (or, for Overall, one row named "总体满意度"): total
// score, ratings counted and the average. Only given scores count, so a missing
// score lowers neither. Ratings dated from..to. Throws DbError.
struct StaffScore {
    QString name;
    double total = 0;
    int count = 0;
    double average() const { return count ? total / count : 0; }
};
QList<StaffScore> satisfactionScores(const QSqlDatabase& db, RatedRole role, const QDate& from,
                                     const QDate& to);

// The contest: every staff member's average by role with the department it counts
// for, highest first; each department's average of those; and the overall score
// (the averages' sum plus the period's overall average, over their count + 1).
struct RankedPerson {
    QString name, department;
    double score = 0;
};
struct Ranking {
    QList<RankedPerson> people;
    QList<RankedPerson> departments;  // name = department
    double overall = 0;
};
Ranking satisfactionRanking(const QSqlDatabase& db, const QDate& from, const QDate& to);

}  // namespace studio::customers
