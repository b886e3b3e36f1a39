#pragma once

#include <QList>

class QLineEdit;
class QWidget;

namespace studio::ui {

// What a box takes from the keyboard and from a paste; other characters are dropped,
// as the studio's entry windows expect of number, date and identity boxes.
enum class KeySet {
    Digits,          // quantities, package numbers
    DigitsAndPoint,  // amounts and prices
    SignedAmount,    // amounts that may be negative (refunds, corrections)
    Date,            // "yyyy-MM-dd"
    IdentityCard,    // digits, the last one may be "X"
};
void restrictKeys(QLineEdit* edit, KeySet keys);

// Enter (either key) in each widget of the list moves the focus to the next one;
// the last one keeps its own Enter handling.
void chainEnter(const QList<QWidget*>& widgets);

}  // namespace studio::ui
