#pragma once

#include "core/common/Status.h"

#include <QDate>
#include <QList>
#include <QSet>
#include <QSqlDatabase>
#include <QString>

namespace studio::customers {

// The store-visit survey (four multiple-choice questions whose answers are
// counted), where customers come from, and the shooting-wish question lists.

inline constexpr int kSurveyQuestions = 4;
// The question's title ("入店原因调查", ...), 0-based.
QString surveyQuestionTitle(int question);

struct SurveyOption {
    QString xiangmuid;  // "1", "2", …
    QString xiangmu;    // the option text (the chart's label)
    int cishu = 0;
};
// The options of a question in number order, each with its chart label. Throws DbError.
QList<SurveyOption> surveyOptions(const QSqlDatabase& db, int question);
// One saved survey: the ticked options of each question (their xiangmuid). Each
// ticked option counts one more, and the survey itself counts once even with
// nothing ticked. One transaction; throws DbError.
void saveSurvey(const QSqlDatabase& db, const QList<QSet<QString>>& ticked);
int surveysTaken(const QSqlDatabase& db);  // rc.renci
// Renames an option in the answers and the chart labels alike. Throws DbError.
Status renameSurveyOption(const QSqlDatabase& db, int question, const QString& xiangmuid,
                          const QString& text);

// Where customers come from.
struct SourceArea {
    qint64 id = 0;
    QString keyuandi;
};
QList<SourceArea> sourceAreas(const QSqlDatabase& db);
// Adds (id 0) or renames one; a name is required. Throws DbError.
Status saveSourceArea(const QSqlDatabase& db, SourceArea& area);
void deleteSourceArea(const QSqlDatabase& db, qint64 id);
struct SourceCount {
    QString keyuandi;
    int count = 0;
};
// Orders booked from..to per source area ("" for none given), largest first.
QList<SourceCount> sourceCounts(const QSqlDatabase& db, const QDate& from, const QDate& to);

// The shooting-wish questions and the answers offered for each.
struct WishQuestion {
    QString xqid, xiuqiu;
};
QList<WishQuestion> wishQuestions(const QSqlDatabase& db);
// Adds a question (oldXqid "") or changes one; numbers are unique and required.
Status saveWishQuestion(const QSqlDatabase& db, const QString& oldXqid, const WishQuestion& q);
// Deletes the question and its answers in one transaction.
void deleteWishQuestion(const QSqlDatabase& db, const QString& xqid);
struct WishAnswer {
    qint64 id = 0;
    QString xqid, daan;
};
QList<WishAnswer> wishAnswers(const QSqlDatabase& db, const QString& xqid);
Status addWishAnswer(const QSqlDatabase& db, const QString& xqid, const QString& daan);
void deleteWishAnswer(const QSqlDatabase& db, qint64 id);

}  // namespace studio::customers
