/*
 * Registers the program's scalar SQL functions on a SQLite connection's raw handle, so queries can
 * read amounts and dates exactly as Money and the date helpers do. The static helpers convert
 * between sqlite3 values and QString. Each callback reads its arguments by their SQLite storage
 * type, and registerSqlFunctions binds them by name and arity. Registration applies to one
 * connection and must be repeated for each one opened.
 */
#include "core/store/SqlFunctions.h"

#include "core/common/Dates.h"
#include "core/common/Money.h"
#include "core/store/SqliteHandle.h"

#include <sqlite3.h>
#include <QRegularExpression>

namespace studio {
namespace {

// The byte count is read after the text, so it matches the UTF-8 form just produced; an SQL null
// yields a null QString.
QString textArg(sqlite3_value* v) {
    const auto* bytes = reinterpret_cast<const char*>(sqlite3_value_text(v));
    const int n = sqlite3_value_bytes(v);
    return bytes ? QString::fromUtf8(bytes, n) : QString();
}

// SQLITE_TRANSIENT makes SQLite copy the bytes, which is needed because utf8 is freed when this
// returns.
void resultText(sqlite3_context* ctx, const QString& text) {
    const QByteArray utf8 = text.toUtf8();
    sqlite3_result_text(ctx, utf8.constData(), utf8.size(), SQLITE_TRANSIENT);
}

// Null counts 0 and an integer is whole yuan (12 gives 1200). A float goes through
// Money::fromDouble and text through the ASCII reader. Unreadable text gives 0 rather than null,
// so a sum over bad rows still adds up.
void centsFn(sqlite3_context* ctx, int, sqlite3_value** argv) {
    switch (sqlite3_value_type(argv[0])) {
        case SQLITE_NULL:
            sqlite3_result_int64(ctx, 0);
            return;
        case SQLITE_INTEGER:
            sqlite3_result_int64(ctx, sqlite3_value_int64(argv[0]) * 100);
            return;
        case SQLITE_FLOAT:
            sqlite3_result_int64(ctx, Money::fromDouble(sqlite3_value_double(argv[0])).cents());
            return;
        default: {
            const auto* bytes = reinterpret_cast<const char*>(sqlite3_value_text(argv[0]));
            const auto value =
                bytes ? Money::tryParseAscii(bytes, sqlite3_value_bytes(argv[0])) : std::nullopt;
            sqlite3_result_int64(ctx, value ? value->cents() : 0);
        }
    }
}

// The argument is read as int64, so text or float input is first converted by SQLite's own integer
// rules.
void moneyFn(sqlite3_context* ctx, int, sqlite3_value** argv) {
    resultText(ctx, Money::fromCents(sqlite3_value_int64(argv[0])).toString());
}

// Null is checked first so it becomes an invalid date, and the callers then return null.
QDate dateArg(sqlite3_value* v) {
    if (sqlite3_value_type(v) == SQLITE_NULL) return {};
    return dates::fromText(textArg(v));
}

void daysBetweenFn(sqlite3_context* ctx, int, sqlite3_value** argv) {
    const QDate a = dateArg(argv[0]), b = dateArg(argv[1]);
    if (!a.isValid() || !b.isValid()) return sqlite3_result_null(ctx);
    sqlite3_result_int64(ctx, dates::daysBetween(a, b));
}

void monthsBetweenFn(sqlite3_context* ctx, int, sqlite3_value** argv) {
    const QDate a = dateArg(argv[0]), b = dateArg(argv[1]);
    if (!a.isValid() || !b.isValid()) return sqlite3_result_null(ctx);
    sqlite3_result_int(ctx, dates::monthsBetween(a, b));
}

// Left without SQLITE_DETERMINISTIC because the result changes with the day.
void todayFn(sqlite3_context* ctx, int, sqlite3_value**) {
    resultText(ctx, dates::todayText());
}

void isIntegerFn(sqlite3_context* ctx, int, sqlite3_value** argv) {
    static const QRegularExpression whole(QStringLiteral("^[+-]?[0-9]+$"));
    // A float's text form, such as "3.0", fails the pattern, so a float counts as not whole.
    if (sqlite3_value_type(argv[0]) == SQLITE_INTEGER) return sqlite3_result_int(ctx, 1);
    sqlite3_result_int(ctx, whole.match(textArg(argv[0]).trimmed()).hasMatch() ? 1 : 0);
}

// The order number a journal key names: its leading whole number, 0 for keys of
// other kinds ("xnhz12"), as a cast to integer reads it.
void keyNumberFn(sqlite3_context* ctx, int, sqlite3_value** argv) {
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) return sqlite3_result_null(ctx);
    if (sqlite3_value_type(argv[0]) == SQLITE_INTEGER)
        return sqlite3_result_int64(ctx, sqlite3_value_int64(argv[0]));
    const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(argv[0]));
    const char* end = text ? text + sqlite3_value_bytes(argv[0]) : text;
    while (text != end && (*text == ' ' || (*text >= '\t' && *text <= '\r'))) ++text;
    const char* digits = text != end && (*text == '+' || *text == '-') ? text + 1 : text;
    const char* stop = digits;
    while (stop != end && *stop >= '0' && *stop <= '9') ++stop;
    // With no digits after the optional sign the result is 0. Otherwise the sign and digits are
    // converted, so " -12ab" gives -12.
    sqlite3_result_int64(
        ctx, stop == digits ? 0 : QByteArray(text, qsizetype(stop - text)).toLongLong());
}

}  // namespace

bool registerSqlFunctions(const QSqlDatabase& db) {
    sqlite3* h = sqliteHandle(db);
    if (!h) return false;
    // Deterministic means the result depends only on the arguments, which lets SQLite use these
    // functions in indexes and reuse their results within a statement.
    const int pure = SQLITE_UTF8 | SQLITE_DETERMINISTIC;
    // Using &= means every function is still registered after one fails; the false return only
    // reports that failure.
    bool ok = true;
    ok &= sqlite3_create_function(h, "cents", 1, pure, nullptr, centsFn, nullptr, nullptr) ==
          SQLITE_OK;
    ok &= sqlite3_create_function(h, "money", 1, pure, nullptr, moneyFn, nullptr, nullptr) ==
          SQLITE_OK;
    ok &= sqlite3_create_function(h, "days_between", 2, pure, nullptr, daysBetweenFn, nullptr,
                                  nullptr) == SQLITE_OK;
    ok &= sqlite3_create_function(h, "months_between", 2, pure, nullptr, monthsBetweenFn, nullptr,
                                  nullptr) == SQLITE_OK;
    ok &= sqlite3_create_function(h, "today", 0, SQLITE_UTF8, nullptr, todayFn, nullptr, nullptr) ==
          SQLITE_OK;
    ok &= sqlite3_create_function(h, "is_integer", 1, pure, nullptr, isIntegerFn, nullptr,
                                  nullptr) == SQLITE_OK;
    ok &= sqlite3_create_function(h, "key_number", 1, pure, nullptr, keyNumberFn, nullptr,
                                  nullptr) == SQLITE_OK;
    return ok;
}

}  // namespace studio
