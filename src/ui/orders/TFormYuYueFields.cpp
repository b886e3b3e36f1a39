/*
 * Provides the date and amount boxes of the order windows, plus two factories that name a box
 * after its column. OrderDateEdit keeps lastGood_, the last text it accepted. setDateText and a
 * valid typed date update it, and leaving the box with text that is not a date puts it back.
 * AmountEdit rewrites its text through Money when editing finishes.
 */
#include "ui/orders/TFormYuYueFields.h"

#include "core/common/Dates.h"
#include "core/common/Money.h"
#include "ui/widgets/KeyFilter.h"

#include <QFocusEvent>
#include <QGridLayout>
#include <QLabel>
#include <QMouseEvent>

namespace studio::ui {

OrderDateEdit::OrderDateEdit(QWidget* parent) : QLineEdit(parent) {
    restrictKeys(this, KeySet::Date);
    // Ten characters is exactly the yyyy-MM-dd form.
    setMaxLength(10);
    setPlaceholderText(QStringLiteral("yyyy-MM-dd"));
    connect(this, &QLineEdit::editingFinished, this, &OrderDateEdit::settle);
}

void OrderDateEdit::fillIfEmpty() {
    if (text().trimmed().isEmpty()) setDateText(dates::todayText());
}

void OrderDateEdit::setDateText(const QString& text) {
    lastGood_ = text.trimmed().isEmpty() ? QString() : dates::toText(dates::fromText(text));
    setText(lastGood_);
}

// An empty box also forgets lastGood_, so bad text typed later reverts to empty; a valid date is
// rewritten in the form dates::toText gives.
void OrderDateEdit::settle() {
    const QString typed = text().trimmed();
    if (typed.isEmpty()) {
        lastGood_.clear();
        return;
    }
    const QDate date = dates::fromText(typed);
    if (date.isValid()) {
        lastGood_ = dates::toText(date);
        if (text() != lastGood_) setText(lastGood_);
    } else {
        setText(lastGood_);
    }
}

void OrderDateEdit::mousePressEvent(QMouseEvent* event) {
    QLineEdit::mousePressEvent(event);
    // A click does not fill a read-only box; the booking window fills its read-only date itself.
    if (!isReadOnly()) fillIfEmpty();
}

void OrderDateEdit::focusInEvent(QFocusEvent* event) {
    QLineEdit::focusInEvent(event);
    // Focus that arrives by mouse is left to mousePressEvent.
    if (fillOnEntry_ && !isReadOnly() && event->reason() != Qt::MouseFocusReason) fillIfEmpty();
}

AmountEdit::AmountEdit(QWidget* parent) : QLineEdit(parent) {
    restrictKeys(this, KeySet::DigitsAndPoint);
    setMaxLength(12);
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    connect(this, &QLineEdit::editingFinished, this, [this] {
        const QString typed = text().trimmed();
        if (typed.isEmpty()) {
            setText(QStringLiteral("0.00"));
        } else if (const auto amount = Money::tryParse(typed)) {
            setText(amount->toString());
        }
    });
}

QLineEdit* namedLineEdit(QWidget* parent, const char* name, int maxLength) {
    auto* e = new QLineEdit(parent);
    e->setObjectName(QString::fromLatin1(name));
    e->setMaxLength(maxLength);
    return e;
}

OrderDateEdit* namedDateEdit(QWidget* parent, const char* name, bool fillOnEntry) {
    auto* e = new OrderDateEdit(parent);
    e->setObjectName(QString::fromLatin1(name));
    if (fillOnEntry) e->setFillOnEntry(true);
    return e;
}

}  // namespace studio::ui
