#include "core/store/DbError.h"
#include "core/store/Engine.h"
#include "core/store/Sql.h"

#include <QStringList>

namespace studio::store {
namespace {

// The same helpers the program registers on an SQLite connection, written in the
// server's own languages. Each reads its text exactly as Money and the date
// functions do, so a query gives the same answer on either engine.
QStringList functionStatements() {
    // QString::trimmed's blanks; an ASCII text is trimmed of space, tab, CR and LF
    // only, as Money reads it.
    const QString unicodeBlanks = QStringLiteral(
        "E' \\t\\n\\u000B\\f\\r' || chr(133) || chr(160) || chr(5760) || chr(8192) || chr(8193) "
        "|| chr(8194) || chr(8195) || chr(8196) || chr(8197) || chr(8198) || chr(8199) || "
        "chr(8200) || chr(8201) || chr(8202) || chr(8232) || chr(8233) || chr(8239) || chr(8287) "
        "|| chr(12288)");
    return {
        QStringLiteral(
            "create or replace function trimmed(x text) returns text language sql immutable "
            "parallel safe as $f$ select case when x ~ '^[\\x01-\\x7f]*$' then "
            "btrim(x, E' \\t\\n\\r') else btrim(x, %1) end $f$")
            .arg(unicodeBlanks),
        // [sign] digits [. digits] [e [sign] digits]: at most 30 significant digits,
        // an exponent of at most 40, at most 10^12 yuan; half a cent rounds away from
        // zero. Anything else counts 0.
        QStringLiteral(
            "create or replace function cents_read(x text) returns bigint language plpgsql "
            "immutable parallel safe as $f$\n"
            "declare m text[]; ds text; ex text; sh int; d numeric; p numeric; v numeric;\n"
            "begin\n"
            "  if x is null then return 0; end if;\n"
            "  m := regexp_match(trimmed(x), "
            "'^([+-]?)([0-9]*)(?:\\.([0-9]*))?(?:[eE]([+-]?)([0-9]+))?$');\n"
            "  if m is null or m[2] || coalesce(m[3], '') = '' then return 0; end if;\n"
            "  ds := ltrim(m[2] || coalesce(m[3], ''), '0');\n"
            "  if length(ds) > 30 then return 0; end if;\n"
            "  ex := coalesce(nullif(ltrim(coalesce(m[5], '0'), '0'), ''), '0');\n"
            "  if length(ex) > 2 or ex::int > 40 then return 0; end if;\n"
            "  if ds = '' then return 0; end if;\n"
            "  sh := 2 - length(coalesce(m[3], '')) + case when m[4] = '-' then -ex::int "
            "else ex::int end;\n"
            "  d := ds::numeric;\n"
            "  if sh >= 0 then v := d * power(10::numeric, sh);\n"
            "  else p := power(10::numeric, -sh); v := div(d, p);\n"
            "    if mod(d, p) * 2 >= p then v := v + 1; end if;\n"
            "  end if;\n"
            "  if v > 100000000000000 then return 0; end if;\n"
            "  return case when m[1] = '-' then -v else v end;\n"
            "end $f$"),
        // An amount as the program stores it ("1234.50", "-8.00": up to twelve digits,
        // a point, two digits) is read in place, the rest through the reader above:
        // one expression, so the server inlines it into the query instead of calling a
        // function for each row. The form is checked with trims rather than a pattern,
        // which costs a year's report on a large studio a third of its time.
        QStringLiteral(
            "create or replace function cents(x text) returns bigint language sql immutable "
            "parallel safe as $f$ select case when substr(x, length(x) - 2, 1) = '.' and "
            "length(x) between 4 and 15 and btrim(x, '0123456789') = '.' then replace(x, '.', "
            "'')::bigint when left(x, 1) = '-' and substr(x, length(x) - 2, 1) = '.' and "
            "length(x) between 5 and 16 and btrim(substr(x, 2), '0123456789') = '.' then "
            "replace(x, '.', '')::bigint else cents_read(x) end $f$"),
        QStringLiteral("create or replace function cents(x bigint) returns bigint language sql "
                       "immutable parallel safe as $f$ select coalesce(x * 100, 0) $f$"),
        QStringLiteral("create or replace function cents(x integer) returns bigint language sql "
                       "immutable parallel safe as $f$ select coalesce(x::bigint * 100, 0) $f$"),
        // A fraction is read as the program reads a double: rounded to six places.
        QStringLiteral("create or replace function cents(x numeric) returns bigint language sql "
                       "immutable parallel safe as $f$ select case when x is null or x = "
                       "'NaN'::numeric then 0 else cents(round(x, 6)::text) end $f$"),
        QStringLiteral("create or replace function cents(x double precision) returns bigint "
                       "language sql immutable parallel safe as $f$ select case when x is null "
                       "or x = 'NaN'::float8 or x = 'Infinity'::float8 or x = '-Infinity'::float8 "
                       "then 0 else cents(x::numeric) end $f$"),
        // No value is 0.00, as a sum over no rows.
        QStringLiteral("create or replace function money(c numeric) returns text language sql "
                       "immutable parallel safe as $f$ select case when trunc(coalesce(c, 0)) < 0 "
                       "then '-' else '' end || div(abs(trunc(coalesce(c, 0))), 100)::text || '.' "
                       "|| lpad(mod(abs(trunc(coalesce(c, 0))), 100)::text, 2, '0') $f$"),
        QStringLiteral("create or replace function money(c bigint) returns text language sql "
                       "immutable parallel safe as $f$ select money(c::numeric) $f$"),
        QStringLiteral("create or replace function money(c integer) returns text language sql "
                       "immutable parallel safe as $f$ select money(c::numeric) $f$"),
        QStringLiteral(
            "create or replace function money(c double precision) returns text "
            "language sql immutable parallel safe as $f$ select money(trunc(c)::numeric) "
            "$f$"),
        // A text counts by its leading whole number, as SQLite reads one as an integer.
        QStringLiteral("create or replace function money(c text) returns text language sql "
                       "immutable parallel safe as $f$ select money(coalesce(substring(btrim(c) "
                       "from '^[+-]?[0-9]+'), '0')::numeric) $f$"),
        // "yyyy-MM-dd", optionally followed by a time after a blank or T; else null.
        QStringLiteral(
            "create or replace function date_of(x text) returns date language plpgsql immutable "
            "parallel safe as $f$\n"
            "declare t text; y int; mo int; d int;\n"
            "begin\n"
            "  t := trimmed(x);\n"
            "  if t is null or length(t) < 10 then return null; end if;\n"
            "  if length(t) > 10 and substr(t, 11, 1) not in (' ', 'T') then return null; end if;\n"
            "  if substr(t, 1, 10) !~ '^[0-9]{4}-[0-9]{2}-[0-9]{2}$' then return null; end if;\n"
            "  y := substr(t, 1, 4)::int; mo := substr(t, 6, 2)::int; d := substr(t, 9, 2)::int;\n"
            "  if y < 1 or mo < 1 or mo > 12 or d < 1 then return null; end if;\n"
            "  if d > extract(day from make_date(y, mo, 1) + interval '1 month' - interval "
            "'1 day') then return null; end if;\n"
            "  return make_date(y, mo, d);\n"
            "end $f$"),
        QStringLiteral("create or replace function days_between(a text, b text) returns bigint "
                       "language sql immutable parallel safe as $f$ select (date_of(b) - "
                       "date_of(a))::bigint $f$"),
        QStringLiteral("create or replace function months_between(a text, b text) returns integer "
                       "language sql immutable parallel safe as $f$ select ((extract(year from "
                       "date_of(b)) - extract(year from date_of(a))) * 12 + extract(month from "
                       "date_of(b)) - extract(month from date_of(a)))::integer $f$"),
        QStringLiteral("create or replace function today() returns text language sql stable "
                       "as $f$ select to_char(localtimestamp, 'YYYY-MM-DD') $f$"),
        QStringLiteral("create or replace function is_integer(x text) returns integer language "
                       "sql immutable parallel safe as $f$ select case when coalesce(btrim(x, %1), "
                       "'') ~ '^[+-]?[0-9]+$' then 1 else 0 end $f$")
            .arg(unicodeBlanks),
        QStringLiteral("create or replace function is_integer(x bigint) returns integer language "
                       "sql immutable parallel safe as $f$ select case when x is null then 0 "
                       "else 1 end $f$"),
        QStringLiteral("create or replace function is_integer(x integer) returns integer language "
                       "sql immutable parallel safe as $f$ select case when x is null then 0 "
                       "else 1 end $f$"),
        QStringLiteral("create or replace function is_integer(x numeric) returns integer language "
                       "sql immutable parallel safe as $f$ select case when x::text ~ "
                       "'^[+-]?[0-9]+$' then 1 else 0 end $f$"),
        QStringLiteral("create or replace function is_integer(x double precision) returns integer "
                       "language sql immutable parallel safe as $f$ select 0 $f$"),
        QStringLiteral("create or replace function key_number(x text) returns bigint language "
                       "sql immutable parallel safe as $f$ select case when x is null then null "
                       "else coalesce(substring(x from '^\\s*([+-]?[0-9]+)')::bigint, 0) end $f$"),
        QStringLiteral("create or replace function key_number(x bigint) returns bigint language "
                       "sql immutable parallel safe as $f$ select x $f$"),
        // SQLite's group_concat, for the lists a repair or a check writes by hand:
        // values joined with a comma, nulls left out, null when there is none.
        QStringLiteral("create or replace function group_concat_step(s text, v anyelement) "
                       "returns text language sql immutable parallel safe as $f$ select case "
                       "when v is null then s when s is null then v::text else s || ',' || "
                       "v::text end $f$"),
        QStringLiteral("create or replace aggregate group_concat(anyelement) (sfunc = "
                       "group_concat_step, stype = text)"),
        // like folds ASCII letters only, as on SQLite; the server's own like folds
        // none. Written as one expression so the server inlines it and a trigram
        // index of the folded column serves it.
        QStringLiteral("create or replace function like_ascii(a text, p text) returns boolean "
                       "language sql immutable parallel safe as $f$ select %1 "
                       "operator(pg_catalog.~~) %2 $f$")
            .arg(asciiFolded(QStringLiteral("a")), asciiFolded(QStringLiteral("p"))),
        QStringLiteral("create or replace function not_like_ascii(a text, p text) returns boolean "
                       "language sql immutable parallel safe as $f$ select %1 "
                       "operator(pg_catalog.!~~) %2 $f$")
            .arg(asciiFolded(QStringLiteral("a")), asciiFolded(QStringLiteral("p"))),
        // The operators like and not like stand for; found before the built-in ones
        // because every connection puts the function schema ahead of pg_catalog.
        QStringLiteral("drop operator if exists %1.~~ (text, text)").arg(functionSchema()),
        QStringLiteral("create operator %1.~~ (function = like_ascii, leftarg = text, rightarg "
                       "= text)")
            .arg(functionSchema()),
        QStringLiteral("drop operator if exists %1.!~~ (text, text)").arg(functionSchema()),
        QStringLiteral("create operator %1.!~~ (function = not_like_ascii, leftarg = text, "
                       "rightarg = text)")
            .arg(functionSchema()),
    };
}

}  // namespace

int serverFunctionsVersion() {
    return 5;
}

QString asciiFolded(const QString& operand) {
    return QStringLiteral(
               "translate(%1, 'ABCDEFGHIJKLMNOPQRSTUVWXYZ', 'abcdefghijklmnopqrstuvwxyz')")
        .arg(operand);
}

void createServerFunctions(const QSqlDatabase& db) {
    const QString schema = functionSchema();
    sql::exec(db, QStringLiteral("create schema if not exists ") + schema);
    // Created with the function schema first in the path, so each finds the others.
    const QString before =
        sql::scalar(db, QStringLiteral("select current_setting('search_path')")).toString();
    sql::exec(db, QStringLiteral("select set_config('search_path', :p, false)"),
              {{QStringLiteral(":p"), schema + QStringLiteral(", pg_catalog")}});
    for (const QString& statement : functionStatements()) sql::exec(db, statement);
    // The schema's comment says which of them are there.
    sql::exec(db, QStringLiteral("comment on schema %1 is 'yinglou functions %2'")
                      .arg(schema)
                      .arg(serverFunctionsVersion()));
    sql::exec(db, QStringLiteral("select set_config('search_path', :p, false)"),
              {{QStringLiteral(":p"), before}});
}

}  // namespace studio::store
