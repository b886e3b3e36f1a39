#pragma once

#include <QString>
#include <QStringView>
#include <compare>
#include <optional>

namespace studio {

// An exact amount of money in integer cents. Amounts are stored as text ("0.00")
// in the database; this type is how every rule reads, adds and writes them.
class Money {
public:
    constexpr Money() = default;
    static constexpr Money fromCents(qint64 cents) { return Money(cents); }

    // Reads an amount text. Empty text and text that is not wholly a number count 0.
    static Money parse(QStringView text);
    // Reads an amount text; nullopt when it is empty or not wholly a number.
    static std::optional<Money> tryParse(QStringView text);
    // The same for UTF-8 bytes (the SQL helper reads stored amounts this way).
    static std::optional<Money> tryParseAscii(const char* bytes, qsizetype size);
    // Rounds half away from zero to whole cents.
    static Money fromDouble(double value);

    constexpr qint64 cents() const { return cents_; }
    double toDouble() const { return static_cast<double>(cents_) / 100.0; }
    constexpr bool isZero() const { return cents_ == 0; }
    // "0.00" form; zero is never written "-0.00".
    QString toString() const;

    // Quantity × unit price, rounded half away from zero to cents.
    Money timesQuantity(qint64 numerator, qint64 denominator = 1) const;
    // price × tenths ÷ 10, exact to the cent (rounded half away from zero).
    Money timesTenths(QStringView tenths) const;

    constexpr Money operator+(Money o) const { return Money(cents_ + o.cents_); }
    constexpr Money operator-(Money o) const { return Money(cents_ - o.cents_); }
    constexpr Money operator-() const { return Money(-cents_); }
    constexpr Money& operator+=(Money o) {
        cents_ += o.cents_;
        return *this;
    }
    constexpr Money& operator-=(Money o) {
        cents_ -= o.cents_;
        return *this;
    }
    constexpr auto operator<=>(const Money&) const = default;

private:
    constexpr explicit Money(qint64 cents) : cents_(cents) {}
    qint64 cents_ = 0;
};

// Exact decimal number read from text, as numerator / 10^scale. Used for quantities
// and discount tenths, which may carry decimals.
struct Decimal {
    qint64 units = 0;  // value × 10^scale
    int scale = 0;
    static std::optional<Decimal> tryParse(QStringView text);
};

}  // namespace studio
