/*
 * Shapes the line edits and combo boxes of the stage and payment windows. Validators limit which
 * characters can be typed. Small QObject helpers are parented to their widget and install an event
 * filter on it, so they die with that widget. A date box keeps its last accepted text and puts it
 * back when an invalid text is left. A name list is rebuilt from its source each time it is about
 * to drop down. The employee and branch lookups turn a DbError into an empty result, so a caller
 * cannot tell a failure from no data.
 */
#include "ui/orders/StageFields.h"

#include "core/common/Dates.h"
#include "core/common/Money.h"
#include "core/orders/Booking.h"
#include "core/orders/GoodsLinesStore.h"
#include "core/orders/ServiceStaff.h"
#include "core/store/Connections.h"
#include "core/store/DbError.h"
#include "ui/shell/Messages.h"

#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpressionValidator>

namespace studio::ui {
namespace {

// The validator is parented to the edit and is deleted with it. The pattern only limits
// characters, not shape, so "1-2..3" still passes.
void restrict(QLineEdit* edit, const QString& pattern) {
    edit->setValidator(new QRegularExpressionValidator(QRegularExpression(pattern), edit));
}

// Owned by the edit as its QObject parent. lastGood_ starts as whatever the box holds when the
// behaviour is attached.
class DateBehaviour : public QObject {
public:
    DateBehaviour(QLineEdit* edit, TodayOn today) : QObject(edit), edit_(edit), today_(today) {
        lastGood_ = edit->text();
        edit->installEventFilter(this);
        connect(edit, &QLineEdit::editingFinished, this, &DateBehaviour::check);
    }

protected:
    // Always returns false, so the edit still handles every event itself. TodayOn::Click
    // overwrites even a filled box on a click, while EmptyClick fills only an empty one. A
    // read-only box never gets today's date, but it is still checked on focus-out.
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::MouseButtonPress && !edit_->isReadOnly()) {
            if (today_ == TodayOn::Click || edit_->text().trimmed().isEmpty()) putToday();
        } else if (event->type() == QEvent::FocusIn && !edit_->isReadOnly() &&
                   edit_->text().trimmed().isEmpty()) {
            putToday();
        } else if (event->type() == QEvent::FocusOut) {
            // Focus-out and editingFinished can both run check for one edit; running it twice only
            // stores the same good text again.
            check();
        }
        return false;
    }

private:
    // The inserted date becomes the rollback target for a later invalid edit.
    void putToday() {
        edit_->setText(dates::todayText());
        lastGood_ = edit_->text();
    }
    // An empty text is accepted, so a date box can be cleared. Any other text that
    // dates::isValidText rejects is replaced by lastGood_. lastGood_ stores the untrimmed text.
    void check() {
        const QString text = edit_->text().trimmed();
        if (text.isEmpty() || dates::isValidText(text))
            lastGood_ = edit_->text();
        else
            edit_->setText(lastGood_);
    }

    QLineEdit* edit_;
    TodayOn today_;
    QString lastGood_;
};

// Parented to the combo box. It rebuilds the items from source_ just before the popup opens, so
// the list reflects the source at that moment.
class RefillBeforePopup : public QObject {
public:
    RefillBeforePopup(QComboBox* list, std::function<QStringList()> source)
        : QObject(list), list_(list), source_(std::move(source)) {
        list->installEventFilter(this);
    }

protected:
    // A mouse press, F4, or any key pressed with Alt held counts as opening. The refill runs
    // before the combo box sees the event, because false is returned and the popup then opens with
    // the fresh items.
    bool eventFilter(QObject*, QEvent* event) override {
        const bool opening = event->type() == QEvent::MouseButtonPress ||
                             (event->type() == QEvent::KeyPress &&
                              (static_cast<QKeyEvent*>(event)->key() == Qt::Key_F4 ||
                               (static_cast<QKeyEvent*>(event)->modifiers() & Qt::AltModifier)));
        if (opening) makeNameList(list_, source_(), list_->currentText());
        return false;
    }

private:
    QComboBox* list_;
    std::function<QStringList()> source_;
};

}  // namespace

void makeAmountField(QLineEdit* edit) {
    restrict(edit, QStringLiteral("[-0-9.]*"));
    // Reformats only a text that parses and is not blank. An empty box stays empty, and an
    // unparsable text stays as typed.
    QObject::connect(edit, &QLineEdit::editingFinished, edit, [edit] {
        if (const auto m = Money::tryParse(edit->text()); m && !edit->text().trimmed().isEmpty())
            edit->setText(m->toString());
    });
}

void makeCountField(QLineEdit* edit, bool withPoint) {
    restrict(edit, withPoint ? QStringLiteral("[0-9.]*") : QStringLiteral("[0-9]*"));
}

void makeDateField(QLineEdit* edit, TodayOn today) {
    restrict(edit, QStringLiteral("[0-9.-]*"));
    // The behaviour takes the edit as its parent, so nothing has to own or delete it.
    new DateBehaviour(edit, today);
}

// A current name missing from names is appended so the box can still show it. For example, names
// {A, B} with current C gives items A, B, C and index 2. An empty current leaves nothing selected
// (index -1).
void makeNameList(QComboBox* list, const QStringList& names, const QString& current) {
    list->setEditable(false);
    list->clear();
    list->addItems(names);
    if (!current.isEmpty() && list->findText(current) < 0) list->addItem(current);
    list->setCurrentIndex(current.isEmpty() ? -1 : list->findText(current));
}

void refillOnDropDown(QComboBox* list, std::function<QStringList()> source) {
    new RefillBeforePopup(list, std::move(source));
}

// Duplicate names are dropped and the first-seen order is kept.
QStringList allEmployeeNames() {
    QStringList names;
    try {
        for (const orders::Employee& e : orders::allEmployees(store::mainDb()))
            if (!names.contains(e.name)) names << e.name;
    } catch (const DbError&) {
        // An unreadable staff list leaves the list empty; the save then asks for a name.
    }
    return names;
}

// A DbError gives an empty list, the same as a branch with no staff.
QStringList branchEmployeeNames() {
    try {
        return orders::branchStaffNames(store::mainDb(), store::settingsDb());
    } catch (const DbError&) {
        return {};
    }
}

// A DbError gives an empty string.
QString branch() {
    try {
        return orders::branchId(store::settingsDb());
    } catch (const DbError&) {
        return QString();
    }
}

// Each field uses two grid columns: the caption at column, and the field at column + 1 spanning
// span columns.
QLabel* addField(QGridLayout* grid, int row, int column, const QString& caption, QWidget* field,
                 int span) {
    auto* label = new QLabel(caption, grid->parentWidget());
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    label->setBuddy(field);
    grid->addWidget(label, row, column);
    grid->addWidget(field, row, column + 1, 1, span);
    return label;
}

// The reason is added on its own line only when it is non-empty.
void showTransactionError(QWidget*, const QString& text, const QString& reason) {
    ShowPrompt(QStringLiteral("交易错误"), reason.isEmpty() ? text : text + u'\n' + reason, false);
}

}  // namespace studio::ui
