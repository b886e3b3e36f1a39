#include "core/store/PlainSql.h"

#include "core/store/Engine.h"

#include <QStringList>

namespace studio::sql {

// The steps follow Money's reading of an amount text. Plain SQL has no variables,
// so each step is a derived table naming its values for the next one.
QString plainCents(const QString& operand) {
    // Blanks around an ASCII text: space, tab, CR, LF. A text with other characters is
    // first trimmed of every Unicode blank (as QString::trimmed does).
    static const QString asciiBlanks = QStringLiteral("char(32, 9, 10, 13)");
    static const QString unicodeBlanks = QStringLiteral(
        "char(32, 9, 10, 11, 12, 13, 133, 160, 5760, 8192, 8193, 8194, 8195, 8196, 8197, 8198, "
        "8199, 8200, 8201, 8202, 8232, 8233, 8239, 8287, 12288)");
    // Innermost first; each reads the one before it.
    const QStringList steps{
        QStringLiteral("select cast(%1 as text) as s").arg(operand),
        // A NUL inside the text makes it no number.
        QStringLiteral("select case when instr(s, char(0)) > 0 then null "
                       "when length(cast(s as blob)) = length(s) then trim(s, %1) "
                       "else trim(s, %2) end as t")
            .arg(asciiBlanks, unicodeBlanks),
        QStringLiteral("select t, instr(lower(t), 'e') as p"),
        // Mantissa and exponent.
        QStringLiteral("select t, p, case when p = 0 then t else substr(t, 1, p - 1) end as m, "
                       "case when p = 0 then '' else substr(t, p + 1) end as x"),
        QStringLiteral(
            "select t, p, substr(m, 1, 1) = '-' as neg, "
            "case when substr(m, 1, 1) in ('+', '-') then substr(m, 2) else m end as u, "
            "substr(x, 1, 1) = '-' as xneg, "
            "case when substr(x, 1, 1) in ('+', '-') then substr(x, 2) else x end as xs"),
        // [sign] digits [. digits] [e [sign] digits], the exponent at most 40.
        QStringLiteral("select neg, u, p, xneg, xs, ltrim(replace(u, '.', ''), '0') as ds, "
                       "(t <> '' and t not glob '*[^0-9eE.+-]*' and u glob '*[0-9]*' "
                       "and u not glob '*[^0-9.]*' and u not glob '*.*.*' "
                       "and (p = 0 or (xs <> '' and xs not glob '*[^0-9]*' "
                       "and length(ltrim(xs, '0')) <= 2 and cast(xs as integer) <= 40))) as ok"),
        // Significant digits (ds, n of them) and the power of ten that makes them
        // cents (sh).
        QStringLiteral("select ok, neg, ds, length(ds) as n, "
                       "(case when p = 0 then 0 when xneg then -cast(xs as integer) "
                       "else cast(xs as integer) end) "
                       "- (case when instr(u, '.') = 0 then 0 else length(u) - instr(u, '.') end) "
                       "+ 2 as sh"),
        // Whole cents (ip) and the first dropped digit (rd), which rounds half away
        // from zero.
        QStringLiteral("select ok, neg, n, "
                       "case when sh >= 0 then ds || substr('000000000000000', 1, sh) "
                       "when n + sh > 0 then substr(ds, 1, n + sh) else '' end as ip, "
                       "case when sh >= 0 then '0' when n + sh >= 0 then substr(ds, n + sh + 1, 1) "
                       "else '0' end as rd"),
        // More than 30 significant digits, or above 10^12 yuan, counts 0 as any
        // unreadable text.
        QStringLiteral("select case when ok and n <= 30 and length(ip) <= 15 "
                       "and cast(ip as integer) + (rd >= '5') <= 100000000000000 "
                       "then (case when neg then -1 else 1 end) * (cast(ip as integer) + (rd >= "
                       "'5')) else 0 end"),
    };
    // OFFSET keeps the engine from merging the steps into one expression, which
    // would copy each step into every place the next one uses it: tens of thousands
    // of instructions for every statement that fires a trigger using it.
    QString sql = steps.first();
    for (qsizetype i = 1; i < steps.size(); ++i)
        sql = steps[i] + QStringLiteral(" from (") + sql + QStringLiteral(" limit -1 offset 0)");
    return u'(' + sql + u')';
}

QString plainCents(const QSqlDatabase& db, const QString& operand) {
    if (store::isPostgresql(db)) return QStringLiteral("cents(%1)").arg(operand);
    return plainCents(operand);
}

}  // namespace studio::sql
