/*
 * Builds the entry widgets the side-service windows share: date and amount line edits that limit
 * keystrokes with a validator and correct their text when editing finishes, an event filter that
 * moves Enter along a chain of fields, and the card lookup for a new booking's couple. Each helper
 * parents its validator, filter and connection to the box, so they are destroyed with it.
 * DateBoxFilter both filters events, to fill an empty box, and listens for editingFinished, to
 * undo text that is no date; last_ is shared between the two.
 */
#include "ui/sideservices/SideFields.h"

#include "core/common/Dates.h"
#include "core/common/Money.h"
#include "core/store/Connections.h"
#include "core/store/DbError.h"
#include "ui/shell/Messages.h"

#include <QDateTime>
#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QRegularExpressionValidator>

namespace studio::ui {
namespace {

// Empty text counts as a date, so a box can be cleared; without time, only ISO yyyy-MM-dd passes.
bool isDateText(const QString& text, bool withTime) {
    const QString t = text.trimmed();
    if (t.isEmpty()) return true;
    if (!withTime) return QDate::fromString(t, Qt::ISODate).isValid();
    // With time, a bare date also passes, as does a date followed by H:mm or H:mm:ss.
    for (const char* format : {"yyyy-MM-dd", "yyyy-MM-dd H:mm", "yyyy-MM-dd H:mm:ss"})
        if (QDateTime::fromString(t, QString::fromLatin1(format)).isValid()) return true;
    return false;
}

// Fills an empty date box on entry or click and remembers the last date it held,
// so a text that is no date can be undone.
class DateBoxFilter : public QObject {
public:
    DateBoxFilter(QLineEdit* box, bool withTime) : QObject(box), box_(box), withTime_(withTime) {
        // Valid text becomes the restore point; any other text is replaced by the last valid text,
        // which starts empty.
        QObject::connect(box, &QLineEdit::editingFinished, this, [this] {
            if (isDateText(box_->text(), withTime_))
                last_ = box_->text();
            else
                box_->setText(last_);
        });
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        // Only an empty, editable box is filled, on focus-in or mouse press, so entering a
        // read-only or filled box changes nothing.
        if ((event->type() == QEvent::FocusIn || event->type() == QEvent::MouseButtonPress) &&
            box_->text().trimmed().isEmpty() && !box_->isReadOnly()) {
            box_->setText(withTime_ ? QDateTime::currentDateTime().toString(
                                          QStringLiteral("yyyy-MM-dd HH:mm"))
                                    : dates::todayText());
            last_ = box_->text();
        }
        // Returning false lets the focus or click event reach the box as usual.
        return false;
    }

private:
    QLineEdit* box_;
    bool withTime_;
    QString last_;
};

}  // namespace

QLineEdit* sideDateBox(QWidget* parent, const char* name, bool withTime) {
    auto* box = new QLineEdit(parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setValidator(new QRegularExpressionValidator(
        QRegularExpression(withTime ? QStringLiteral("[0-9: -]*") : QStringLiteral("[0-9-]*")),
        box));
    box->installEventFilter(new DateBoxFilter(box, withTime));
    return box;
}

QLineEdit* sideAmountBox(QWidget* parent, const char* name, bool allowMinus) {
    auto* box = new QLineEdit(parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setValidator(new QRegularExpressionValidator(
        QRegularExpression(allowMinus ? QStringLiteral("-?[0-9.]*") : QStringLiteral("[0-9.]*")),
        box));
    // Text that Money cannot parse is left exactly as typed.
    QObject::connect(box, &QLineEdit::editingFinished, box, [box] {
        if (const auto m = Money::tryParse(box->text().trimmed())) box->setText(m->toString());
    });
    return box;
}

EnterChain::EnterChain(QObject* parent, QList<QWidget*> fields) : QObject(parent) {
    for (QWidget* f : fields) {
        fields_.append(f);
        f->installEventFilter(this);
    }
}

// Only Return or Enter key presses in a chained field are consumed; every other event passes
// through.
bool EnterChain::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress) return false;
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key != Qt::Key_Return && key != Qt::Key_Enter) return false;
    for (int i = 0; i < fields_.size(); ++i) {
        if (fields_[i] != watched) continue;
        // The modulo wraps the last field back to the first one; if the next field has been
        // destroyed, nothing gets focus, but the key is still consumed.
        if (QWidget* next = fields_[(i + 1) % fields_.size()]) next->setFocus();
        return true;
    }
    return false;
}

// A database error and an unknown card both yield nullopt, each after a message to the user.
std::optional<sideservices::CoupleFromOrder> coupleForNewBooking(QWidget* parent,
                                                                 const QString& card) {
    std::optional<sideservices::CoupleFromOrder> couple;
    try {
        couple = sideservices::coupleOfCard(store::mainDb(), card);
    } catch (const DbError& e) {
        warn(parent, e.userMessage());
        return std::nullopt;
    }
    if (!couple) info(parent, QStringLiteral("没有该客户资料。"));
    return couple;
}

}  // namespace studio::ui
