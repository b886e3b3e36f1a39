#pragma once

#include <QLineEdit>

class QComboBox;
class QGridLayout;
class QLabel;

namespace studio::ui {

// A date box of the order windows: takes digits and "-", shows "yyyy-MM-dd".
// A text that is not a date is undone when the box is left; a click on an empty
// box puts today in it (and so does arriving in it when fillOnEntry is set).
class OrderDateEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit OrderDateEdit(QWidget* parent = nullptr);

    void setFillOnEntry(bool on) { fillOnEntry_ = on; }
    // Puts today in the box when it is empty.
    void fillIfEmpty();
    // A date text, or "" to empty the box; it becomes the text undone to.
    void setDateText(const QString& text);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;

private:
    void settle();
    QString lastGood_;
    bool fillOnEntry_ = false;
};

// An amount box: digits and "."; leaving it shows the amount as "0.00" ("0.00"
// when empty). A text that is not an amount stays, for the save to refuse.
class AmountEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit AmountEdit(QWidget* parent = nullptr);
};

// A line edit named for its column, holding at most that many characters.
QLineEdit* namedLineEdit(QWidget* parent, const char* name, int maxLength);
// A date box named for its column; with fillOnEntry an empty box takes today when
// the focus enters it.
OrderDateEdit* namedDateEdit(QWidget* parent, const char* name, bool fillOnEntry = false);

}  // namespace studio::ui
