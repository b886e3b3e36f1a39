/*
 * Tests Money, an amount held as whole cents. Parsing text rounds half a cent away from zero.
 * Formatting always shows two decimals. Sums and products stay exact, and a discount floor is
 * taken by tenths. gbkByteLength is also tested. parse gives zero for any text that is not a
 * number, while tryParse returns empty for the same cases, so one data table drives both.
 */
#include "core/common/Gbk.h"
#include "core/common/Money.h"

#include <QtTest>

using studio::Money;

class TestMoney : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void parse_data();
    void parse();
    void sumsOfAnOrder();
    void arithmeticStaysExact();
    void discountFloor_data();
    void discountFloor();
    void gbkLength_data();
    void gbkLength();
};

void TestMoney::parse_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<qint64>("cents");
    QTest::addColumn<bool>("isNumber");
    QTest::addColumn<QString>("shown");
    // Empty, blank and non-numeric text all parse to zero and tryParse returns empty.
    QTest::newRow("empty") << "" << 0LL << false << "0.00";
    QTest::newRow("blank") << "   " << 0LL << false << "0.00";
    QTest::newRow("letters") << "abc" << 0LL << false << "0.00";
    // Trailing letters reject the whole text; it is not read as 5.
    QTest::newRow("trailing letters") << "5abc" << 0LL << false << "0.00";
    QTest::newRow("whole") << "12" << 1200LL << true << "12.00";
    QTest::newRow("negative") << "-120" << -12000LL << true << "-120.00";
    // Halves round away from zero: 0.005 becomes 1 cent and -0.005 becomes -1 cent.
    QTest::newRow("half cent rounds up") << "0.005" << 1LL << true << "0.01";
    QTest::newRow("negative half cent") << "-0.005" << -1LL << true << "-0.01";
    QTest::newRow("below half cent") << "0.0049" << 0LL << true << "0.00";
    // A negative zero is shown without a sign.
    QTest::newRow("minus zero") << "-0.00" << 0LL << true << "0.00";
    QTest::newRow("exponent") << "1e3" << 100000LL << true << "1000.00";
    QTest::newRow("leading dot") << ".5" << 50LL << true << "0.50";
    QTest::newRow("trailing dot") << "7." << 700LL << true << "7.00";
    QTest::newRow("only a dot") << "." << 0LL << false << "0.00";
    QTest::newRow("only a sign") << "-" << 0LL << false << "0.00";
    // A thousands separator is not accepted.
    QTest::newRow("thousands comma") << "1,000" << 0LL << false << "0.00";
    QTest::newRow("padded") << " 35.5 " << 3550LL << true << "35.50";
    QTest::newRow("two points") << "1.2.3" << 0LL << false << "0.00";
    // 1e40 is 1e42 cents, far beyond what a qint64 holds, so it is rejected rather than wrapped.
    QTest::newRow("absurdly large") << "1e40" << 0LL << false << "0.00";
}

void TestMoney::parse() {
    QFETCH(QString, text);
    QFETCH(qint64, cents);
    QFETCH(bool, isNumber);
    QFETCH(QString, shown);
    // The same text is checked three ways: cents from parse, acceptance by tryParse, and the text
    // shown.
    QCOMPARE(Money::parse(text).cents(), cents);
    QCOMPARE(Money::tryParse(text).has_value(), isNumber);
    QCOMPARE(Money::parse(text).toString(), shown);
}

void TestMoney::sumsOfAnOrder() {
    // Package 3000 less discount 200, no selection discount, added goods 2 × 150.00,
    // replaced goods 1 × 80.00: receivable 3020.00. Deposit 1000 with the other
    // stage amounts empty or not numbers: received 1000.00, arrears 2020.00.
    const Money added = Money::parse(u"150.00").timesQuantity(2);
    const Money replaced = Money::parse(u"80.00").timesQuantity(1);
    // Subtracting the parse of an empty selection discount subtracts zero, so blank form fields
    // need no separate check.
    const Money receivable =
        Money::parse(u"3000") - Money::parse(u"200") - Money::parse(u"") + added - replaced;
    // Non-numbers, including "5abc", add nothing to the total.
    const Money received =
        Money::parse(u"1000") + Money::parse(u"") + Money::parse(u"abc") + Money::parse(u"5abc");
    QCOMPARE(receivable.toString(), QStringLiteral("3020.00"));
    QCOMPARE(received.toString(), QStringLiteral("1000.00"));
    QCOMPARE((receivable - received).toString(), QStringLiteral("2020.00"));
}

void TestMoney::arithmeticStaysExact() {
    // 0.1 added ten times is exactly 1.00 (binary doubles would drift).
    Money total;
    for (int i = 0; i < 10; ++i) total += Money::parse(u"0.1");
    QCOMPARE(total, Money::fromCents(100));
    // 35.50 × 3 = 106.50, computed in cents as 3550 × 3 = 10650.
    QCOMPARE(Money::parse(u"35.50").timesQuantity(3).toString(), QStringLiteral("106.50"));
    // fromDouble rounds 0.005 up to one cent, and -0.0 is shown unsigned.
    QCOMPARE(Money::fromDouble(0.005).toString(), QStringLiteral("0.01"));
    QCOMPARE(Money::fromDouble(-0.0).toString(), QStringLiteral("0.00"));
}

void TestMoney::discountFloor_data() {
    QTest::addColumn<QString>("price");
    QTest::addColumn<QString>("tenths");
    QTest::addColumn<QString>("floor");
    // 35.50 × 8/10 = 28.40.
    QTest::newRow("eight tenths") << "35.50"
                                  << "8"
                                  << "28.40";
    // Zero tenths gives a zero floor.
    QTest::newRow("no floor") << "35.50"
                              << "0"
                              << "0.00";
    QTest::newRow("full price") << "35.50"
                                << "10"
                                << "35.50";
    // Fractional tenths are accepted: 100 × 8.5/10 = 85.00.
    QTest::newRow("decimal tenths") << "100"
                                    << "8.5"
                                    << "85.00";
    // A non-numeric discount gives a zero floor, not the full price.
    QTest::newRow("not a number") << "100"
                                  << "x"
                                  << "0.00";
}

void TestMoney::discountFloor() {
    QFETCH(QString, price);
    QFETCH(QString, tenths);
    QFETCH(QString, floor);
    QCOMPARE(Money::parse(price).timesTenths(tenths).toString(), floor);
}

void TestMoney::gbkLength_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("bytes");
    QTest::newRow("ascii") << "admin123" << 8;
    // ASCII counts one byte and each hanzi two: four hanzi are 8 bytes.
    QTest::newRow("four hanzi") << "张三丰收" << 8;
    QTest::newRow("five hanzi") << "欧阳张三丰" << 10;
    // 2 + 1 = 3 bytes.
    QTest::newRow("mixed") << "李a" << 3;
    // The full-width space U+3000 counts as two bytes.
    QTest::newRow("full-width space") << QString(QChar(0x3000)) << 2;
}

void TestMoney::gbkLength() {
    QFETCH(QString, text);
    QFETCH(int, bytes);
    QCOMPARE(studio::gbkByteLength(text), bytes);
}

QTEST_GUILESS_MAIN(TestMoney)
#include "tst_money.moc"
