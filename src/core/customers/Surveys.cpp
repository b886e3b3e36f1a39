/*
 * Keeps the store-visit survey counts, the list of customer source areas and the shooting-wish
 * questions with their answers, all as plain SQL over the given connection. Each survey question's
 * options live in a numbered answers table, with its chart labels in a matching numbered label
 * table. Reads join the two tables, so a renamed label shows over the stored option text. Writes
 * that touch more than one row or table run inside one Transaction and only take effect at commit.
 * Each text field is trimmed and length-checked before any statement runs.
 */
#include "core/customers/Surveys.h"

#include "core/common/Dates.h"
#include "core/store/Sql.h"
#include "core/store/Transaction.h"

#include <QSqlQuery>

namespace studio::customers {
namespace {

// Table names come from the question number only, never from typed text.
QString answers(int question) {
    // Question 0 maps to dc1 and question 3 to dc4. Callers check validQuestion first, so the
    // number spliced into the statement stays in 1..4.
    return QStringLiteral("dc%1").arg(question + 1);
}
QString labels(int question) {
    // The label table paired with answers(question); question 2 gives dcfenlei3.
    return QStringLiteral("dcfenlei%1").arg(question + 1);
}
bool validQuestion(int question) {
    // Guards every public entry that builds a table name, since the name is formatted into SQL
    // text and cannot be bound.
    return question >= 0 && question < kSurveyQuestions;
}

}  // namespace

QString surveyQuestionTitle(int question) {
    static const QString titles[] = {
        QStringLiteral("入店原因调查"), QStringLiteral("比较过几家影楼"),
        QStringLiteral("最终选择本店原因"), QStringLiteral("对本店的感觉")};
    // An out-of-range question gives an empty title rather than reading past the four-entry array.
    return validQuestion(question) ? titles[question] : QString();
}

QList<SurveyOption> surveyOptions(const QSqlDatabase& db, int question) {
    // An invalid question returns no options instead of querying a table that may not exist.
    if (!validQuestion(question)) return {};
    // The left join keeps options that have no label row and shows their own text. A missing count
    // reads as 0. Ordering by the integer value of xiangmuid puts "10" after "9", and a.id breaks
    // ties.
    QSqlQuery q = sql::exec(
        db, QStringLiteral("select a.xiangmuid, coalesce(l.xiangmu, a.xiangmu), "
                           "coalesce(a.cishu, 0) from %1 a left join %2 l on l.xiangmuid = "
                           "a.xiangmuid order by cast(a.xiangmuid as integer), a.id")
                .arg(answers(question), labels(question)));
    QList<SurveyOption> rows;
    while (q.next())
        rows.append({q.value(0).toString(), q.value(1).toString(), q.value(2).toInt()});
    return rows;
}

void saveSurvey(const QSqlDatabase& db, const QList<QSet<QString>>& ticked) {
    Transaction t(db);
    // ticked is indexed by question. Extra entries past the fourth are ignored and a shorter list
    // just skips the later questions. An id with no matching option updates nothing and raises no
    // error.
    for (int question = 0; question < kSurveyQuestions && question < ticked.size(); ++question)
        for (const QString& id : ticked[question])
            sql::exec(db,
                      QStringLiteral("update %1 set cishu = coalesce(cishu, 0) + 1 where "
                                     "xiangmuid = :id")
                          .arg(answers(question)),
                      {{QStringLiteral(":id"), id}});
    // The survey itself is counted whether or not anything was ticked. If rc has no row yet, the
    // update touches nothing, so a first row holding 1 is inserted instead.
    if (sql::exec(db, QStringLiteral("update rc set renci = coalesce(renci, 0) + 1"))
            .numRowsAffected() == 0)
        sql::exec(db, QStringLiteral("insert into rc (renci) values (1)"));
    // The option counts and the survey count commit together, so a failed statement leaves neither
    // half applied.
    t.commit();
}

int surveysTaken(const QSqlDatabase& db) {
    // Sums renci over every row of rc, and gives 0 when the table is empty.
    return sql::scalar(db, QStringLiteral("select coalesce(sum(renci), 0) from rc")).toInt();
}

Status renameSurveyOption(const QSqlDatabase& db, int question, const QString& xiangmuid,
                          const QString& text) {
    if (!validQuestion(question)) return Status::failure(QStringLiteral("没有该调查项目！"));
    // Trimmed text is what gets checked and stored, so text of spaces only is refused as empty.
    const QString typed = text.trimmed();
    if (typed.isEmpty()) return Status::failure(QStringLiteral("项目不能为空！"));
    if (typed.size() > 50) return Status::failure(QStringLiteral("项目不能超过50个字符！"));
    Transaction t(db);
    const sql::Binds binds{{QStringLiteral(":x"), typed}, {QStringLiteral(":id"), xiangmuid}};
    // The option text is rewritten in the answers table first.
    sql::exec(
        db,
        QStringLiteral("update %1 set xiangmu = :x where xiangmuid = :id").arg(answers(question)),
        binds);
    // Then the label table is updated. When no label row exists yet for this option, one is
    // inserted, so the chart label always ends up equal to the new text.
    if (sql::exec(db,
                  QStringLiteral("update %1 set xiangmu = :x where xiangmuid = :id")
                      .arg(labels(question)),
                  binds)
            .numRowsAffected() == 0)
        sql::exec(db,
                  QStringLiteral("insert into %1 (xiangmuid, xiangmu) values (:id, :x)")
                      .arg(labels(question)),
                  binds);
    t.commit();
    return Status::success();
}

QList<SourceArea> sourceAreas(const QSqlDatabase& db) {
    QSqlQuery q = sql::exec(db, QStringLiteral("select id, keyuandi from keyuandi order by id"));
    QList<SourceArea> rows;
    while (q.next()) rows.append({q.value(0).toLongLong(), q.value(1).toString()});
    return rows;
}

Status saveSourceArea(const QSqlDatabase& db, SourceArea& area) {
    const QString name = area.keyuandi.trimmed();
    if (name.isEmpty()) return Status::failure(QStringLiteral("客源地不能为空！"));
    if (name.size() > 20) return Status::failure(QStringLiteral("客源地不能超过20个字符！"));
    Transaction t(db);
    // id 0 means a new area. The id returned by the insert is written back into the caller's
    // struct, so a second save of the same struct renames it instead of adding a duplicate.
    if (area.id == 0)
        area.id = sql::insert(db, QStringLiteral("insert into keyuandi (keyuandi) values (:k)"),
                              {{QStringLiteral(":k"), name}});
    else
        sql::exec(db, QStringLiteral("update keyuandi set keyuandi = :k where id = :id"),
                  {{QStringLiteral(":k"), name}, {QStringLiteral(":id"), area.id}});
    t.commit();
    // The caller's copy gets the trimmed name only after the commit succeeds.
    area.keyuandi = name;
    return Status::success();
}

void deleteSourceArea(const QSqlDatabase& db, qint64 id) {
    sql::exec(db, QStringLiteral("delete from keyuandi where id = :id"),
              {{QStringLiteral(":id"), id}});
}

QList<SourceCount> sourceCounts(const QSqlDatabase& db, const QDate& from, const QDate& to) {
    // Orders with no source area are grouped under "". The upper bound is the day after to and is
    // exclusive, so bookings later on the last day still count. Ties in the count are ordered by
    // area name.
    QSqlQuery q = sql::exec(db,
                            QStringLiteral("select coalesce(keyuandi, ''), count(*) from dingdan "
                                           "where yuyuedate >= :from and yuyuedate < :until "
                                           "group by coalesce(keyuandi, '') order by 2 desc, 1"),
                            {{QStringLiteral(":from"), dates::toText(from)},
                             {QStringLiteral(":until"), dates::toText(to.addDays(1))}});
    QList<SourceCount> rows;
    while (q.next()) rows.append({q.value(0).toString(), q.value(1).toInt()});
    return rows;
}

QList<WishQuestion> wishQuestions(const QSqlDatabase& db) {
    // Numbers sort by integer value, and the raw text breaks ties between ids that cast alike.
    QSqlQuery q = sql::exec(db, QStringLiteral("select xqid, xiuqiu from kehuxiuqiu order by "
                                               "cast(xqid as integer), xqid"));
    QList<WishQuestion> rows;
    while (q.next()) rows.append({q.value(0).toString(), q.value(1).toString()});
    return rows;
}

Status saveWishQuestion(const QSqlDatabase& db, const QString& oldXqid, const WishQuestion& q) {
    const QString id = q.xqid.trimmed();
    // Both the number and the question text must be non-empty after trimming.
    if (id.isEmpty() || q.xiuqiu.trimmed().isEmpty())
        return Status::failure(QStringLiteral("编号和问题不能为空！"));
    if (id.size() > 10 || q.xiuqiu.trimmed().size() > 100)
        return Status::failure(QStringLiteral("编号不能超过10个字符，问题不能超过100个字符！"));
    Transaction t(db);
    // The duplicate check runs only when the number changes, so saving an unchanged number over
    // itself is allowed.
    if (id != oldXqid &&
        sql::scalar(db, QStringLiteral("select 1 from kehuxiuqiu where xqid = :id"),
                    {{QStringLiteral(":id"), id}})
            .isValid())
        return Status::failure(QStringLiteral("提示：编号请不要和已经存在的编号重复。"));
    const sql::Binds binds{{QStringLiteral(":id"), id},
                           {QStringLiteral(":q"), q.xiuqiu.trimmed()},
                           {QStringLiteral(":old"), oldXqid}};
    // An empty oldXqid means a new question, and only the id and text bindings are passed to the
    // insert.
    if (oldXqid.isEmpty()) {
        sql::exec(db, QStringLiteral("insert into kehuxiuqiu (xqid, xiuqiu) values (:id, :q)"),
                  {binds[0], binds[1]});
    } else {
        sql::exec(db,
                  QStringLiteral("update kehuxiuqiu set xqid = :id, xiuqiu = :q where xqid = :old"),
                  binds);
        // The answers follow their question to its new number.
        sql::exec(db, QStringLiteral("update kehuxuqiudaan set xqid = :id where xqid = :old"),
                  {binds[0], binds[2]});
    }
    t.commit();
    return Status::success();
}

void deleteWishQuestion(const QSqlDatabase& db, const QString& xqid) {
    Transaction t(db);
    // Answers are removed before their question, and both deletions commit together.
    sql::exec(db, QStringLiteral("delete from kehuxuqiudaan where xqid = :id"),
              {{QStringLiteral(":id"), xqid}});
    sql::exec(db, QStringLiteral("delete from kehuxiuqiu where xqid = :id"),
              {{QStringLiteral(":id"), xqid}});
    t.commit();
}

QList<WishAnswer> wishAnswers(const QSqlDatabase& db, const QString& xqid) {
    QSqlQuery q = sql::exec(
        db, QStringLiteral("select id, xqid, daan from kehuxuqiudaan where xqid = :id order by id"),
        {{QStringLiteral(":id"), xqid}});
    QList<WishAnswer> rows;
    while (q.next())
        rows.append({q.value(0).toLongLong(), q.value(1).toString(), q.value(2).toString()});
    return rows;
}

Status addWishAnswer(const QSqlDatabase& db, const QString& xqid, const QString& daan) {
    // No check is made that xqid names an existing question. Only emptiness of the id and the
    // answer's length are tested.
    if (xqid.isEmpty()) return Status::failure(QStringLiteral("请选择给哪个问题添加答案："));
    if (daan.trimmed().isEmpty()) return Status::failure(QStringLiteral("需求答案不能为空！"));
    if (daan.trimmed().size() > 100)
        return Status::failure(QStringLiteral("需求答案不能超过100个字符！"));
    sql::insert(db, QStringLiteral("insert into kehuxuqiudaan (xqid, daan) values (:id, :d)"),
                {{QStringLiteral(":id"), xqid}, {QStringLiteral(":d"), daan.trimmed()}});
    return Status::success();
}

void deleteWishAnswer(const QSqlDatabase& db, qint64 id) {
    sql::exec(db, QStringLiteral("delete from kehuxuqiudaan where id = :id"),
              {{QStringLiteral(":id"), id}});
}

}  // namespace studio::customers
