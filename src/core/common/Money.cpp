/*
 * Reads amount and quantity texts into exact integers and rounds the arithmetic done on cents. One
 * parser serves both UTF-16 and byte input, splitting a number into a sign, at most 30 significant
 * digits and a power of ten. toScaled then shifts that to a fixed number of decimals, rounding
 * half away from zero and refusing magnitudes over a limit. Money uses scale 2 and Decimal keeps
 * the text's own decimals. Products and quotients run in 128-bit integers through roundDivide
 * before narrowing to 64 bits.
 */
#include "core/common/Money.h"

#include <cstdlib>
#include <limits>

namespace studio {
namespace {

// Largest magnitude we accept, in cents: well beyond any studio's figures and far
// from overflow when amounts are multiplied by quantities.
constexpr qint64 kMaxCents = 100'000'000'000'000LL;  // 10^12 yuan

qint64 roundDivide(__int128 numerator, __int128 denominator) {
    if (denominator < 0) {
        numerator = -numerator;
        denominator = -denominator;
    }
    const bool negative = numerator < 0;
    __int128 magnitude = negative ? -numerator : numerator;
    __int128 quotient = magnitude / denominator;
    // Rounds half away from zero: −7 / 2 has magnitude 7, quotient 3 and remainder 1, and since 1
    // × 2 ≥ 2 the quotient becomes 4, giving −4.
    if ((magnitude % denominator) * 2 >= denominator) ++quotient;
    return static_cast<qint64>(negative ? -quotient : quotient);
}

// Parses [sign] digits [. digits] [e|E [sign] digits], surrounding blanks allowed.
// Result: digits as an integer and a power-of-ten exponent.
struct Parsed {
    // The value is digits × 10^exponent with the sign kept apart, so "-1.50" becomes digits 150,
    // exponent −2, negative.
    bool negative = false;
    __int128 digits = 0;
    int exponent = 0;
};

// One grammar for UTF-16 text and for plain ASCII bytes (the SQL function reads
// stored amounts as bytes, without making a QString of each).
template <class Char>
std::optional<Parsed> parseChars(const Char* text, qsizetype size) {
    auto isBlank = [](Char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
    qsizetype begin = 0, end = size;
    while (begin < end && isBlank(text[begin])) ++begin;
    while (end > begin && isBlank(text[end - 1])) --end;
    if (begin == end) return std::nullopt;
    auto digit = [](Char c) { return c >= '0' && c <= '9'; };
    Parsed p;
    qsizetype i = begin;
    if (text[i] == '+' || text[i] == '-') {
        p.negative = text[i] == '-';
        ++i;
    }
    int intDigits = 0, fracDigits = 0, significant = 0;
    auto addDigit = [&](Char c) {
        // Leading zeros are not counted; more than 30 significant digits are refused, which keeps
        // digits below 10^30 within 128 bits.
        if (significant > 0 || c != '0') ++significant;
        if (significant > 30) return false;
        p.digits = p.digits * 10 + (c - '0');
        return true;
    };
    while (i < end && digit(text[i])) {
        if (!addDigit(text[i])) return std::nullopt;
        ++intDigits;
        ++i;
    }
    if (i < end && text[i] == '.') {
        ++i;
        while (i < end && digit(text[i])) {
            if (!addDigit(text[i])) return std::nullopt;
            ++fracDigits;
            ++i;
        }
    }
    // A sign or a dot on its own is refused, while "5." and ".5" are both accepted.
    if (intDigits + fracDigits == 0) return std::nullopt;
    p.exponent = -fracDigits;
    if (i < end && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        bool expNegative = false;
        if (i < end && (text[i] == '+' || text[i] == '-')) {
            expNegative = text[i] == '-';
            ++i;
        }
        int exp = 0, expDigits = 0;
        while (i < end && digit(text[i])) {
            exp = exp * 10 + (text[i] - '0');
            // Exponents above 40 are refused as soon as they are read.
            if (exp > 40) return std::nullopt;
            ++expDigits;
            ++i;
        }
        if (expDigits == 0) return std::nullopt;
        p.exponent += expNegative ? -exp : exp;
    }
    // Any character left unread makes the whole text invalid.
    if (i != end) return std::nullopt;
    return p;
}

std::optional<Parsed> parseNumber(QStringView text) {
    // Other blanks (a full-width space, say) are trimmed as QString does.
    const QStringView trimmed = text.trimmed();
    return parseChars(trimmed.utf16(), trimmed.size());
}

__int128 pow10(int n) {
    __int128 r = 1;
    while (n-- > 0) r *= 10;
    return r;
}

// Converts digits × 10^exponent to units of 10^-scale, rounding half away from zero.
std::optional<qint64> toScaled(const Parsed& p, int scale, qint64 limit) {
    // For example, "1.235" at scale 2 has digits 1235 and exponent −3, so the shift is −1 and the
    // result is 1235 / 10 rounded, 124 cents.
    const int shift = p.exponent + scale;
    __int128 value;
    if (shift >= 0) {
        if (shift > 30) return p.digits == 0 ? std::optional<qint64>(0) : std::nullopt;
        // Compared before multiplying: 30 digits times 10^30 would not fit.
        if (p.digits > limit / pow10(shift)) return std::nullopt;
        value = p.digits * pow10(shift);
    } else {
        // Digits stay below 10^30, so dividing by more than 10^36 always rounds to 0.
        if (-shift > 36) return 0;
        value = roundDivide(p.digits, pow10(-shift));
    }
    if (value > limit) return std::nullopt;
    qint64 v = static_cast<qint64>(value);
    // The limit applies to the magnitude, so both signs share one range; "-0" gives 0.
    return p.negative ? -v : v;
}

}  // namespace

std::optional<Money> Money::tryParse(QStringView text) {
    const auto parsed = parseNumber(text);
    if (!parsed) return std::nullopt;
    const auto cents = toScaled(*parsed, 2, kMaxCents);
    if (!cents) return std::nullopt;
    return Money(*cents);
}

std::optional<Money> Money::tryParseAscii(const char* bytes, qsizetype size) {
    for (qsizetype i = 0; i < size; ++i) {
        // Any non-ASCII byte sends the text through the QString path, so it trims and parses
        // exactly as tryParse does.
        if (static_cast<unsigned char>(bytes[i]) >= 0x80)
            return tryParse(QString::fromUtf8(bytes, size));
    }
    const auto parsed = parseChars(bytes, size);
    if (!parsed) return std::nullopt;
    const auto cents = toScaled(*parsed, 2, kMaxCents);
    if (!cents) return std::nullopt;
    return Money(*cents);
}

Money Money::parse(QStringView text) {
    return tryParse(text).value_or(Money());
}

Money Money::fromDouble(double value) {
    // NaN is the only value unequal to itself. NaN, infinities and anything beyond the cent limit
    // all give zero.
    if (!(value == value)) return Money();
    const double scaled = value * 100.0;
    if (scaled > static_cast<double>(kMaxCents) || scaled < -static_cast<double>(kMaxCents))
        return Money();
    // Go through text so 0.005 (stored as 0.00500000000000000010) rounds as written.
    return parse(QString::number(value, 'f', 6));
}

QString Money::toString() const {
    // Builds the text from the magnitude: −5 cents becomes "0.05" and then "-0.05", and 12345
    // gives "123.45".
    const qint64 magnitude = cents_ < 0 ? -cents_ : cents_;
    QString text = QString::number(magnitude / 100) + u'.' +
                   QStringLiteral("%1").arg(magnitude % 100, 2, 10, QLatin1Char('0'));
    if (cents_ < 0) text.prepend(u'-');
    return text;
}

Money Money::timesQuantity(qint64 numerator, qint64 denominator) const {
    if (denominator == 0) return Money();
    // The product is formed in 128 bits before rounding; a zero denominator gives zero.
    return Money(roundDivide(static_cast<__int128>(cents_) * numerator, denominator));
}

Money Money::timesTenths(QStringView tenths) const {
    const auto d = Decimal::tryParse(tenths);
    if (!d) return Money();
    // For example, tenths "8.5" is 85 at scale 1, so 1000 cents × 85 / 100 gives 850 cents.
    // Unreadable tenths give zero.
    return Money(roundDivide(static_cast<__int128>(cents_) * d->units,
                             static_cast<__int128>(pow10(d->scale)) * 10));
}

std::optional<Decimal> Decimal::tryParse(QStringView text) {
    const auto parsed = parseNumber(text);
    if (!parsed) return std::nullopt;
    Decimal d;
    // The scale is the text's count of decimals, at most 12, with any extra decimals rounded.
    // "2.50" gives 250 at scale 2, and "3e2" gives 300 at scale 0.
    d.scale = parsed->exponent < 0 ? -parsed->exponent : 0;
    if (d.scale > 12) d.scale = 12;
    const auto units = toScaled(*parsed, d.scale, std::numeric_limits<qint64>::max() / 1000);
    if (!units) return std::nullopt;
    d.units = *units;
    return d;
}

}  // namespace studio
