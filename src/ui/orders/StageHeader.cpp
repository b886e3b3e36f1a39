/*
 * Provides the top of a stage window: a lookup of a card's open order that shows its own prompts,
 * a card row, and a read-only grid of order fields. The card row turns Enter and its buttons into
 * signals that the window wires to its slots. The window loads an order once findOpenOrderOrSay
 * returns a non-zero number. The fields panel is keyed by column name and is filled from an order
 * record with showOrder or emptied with clearFields.
 */
#include "ui/orders/StageHeader.h"

#include "core/orders/OrderLookup.h"
#include "core/orders/StageOrder.h"
#include "core/store/Connections.h"
#include "core/store/DbError.h"
#include "ui/orders/StageFields.h"
#include "ui/shell/Messages.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlRecord>

namespace studio::ui {

// A blank or whitespace-only card is never sent to the database. A DbError is shown and returns 0
// without running clear, so the window keeps what it showed.
qint64 findOpenOrderOrSay(QWidget* parent, const QString& card, const QString& noneTitle,
                          const QString& noneText, const std::function<void()>& clear) {
    orders::CardLookup found;
    try {
        if (!card.trimmed().isEmpty())
            found = orders::findOpenOrderByCard(store::mainDb(), card.trimmed());
    } catch (const DbError& e) {
        warn(parent, e.userMessage());
        return 0;
    }
    // Only the One outcome yields an order number. Many gets the shared prompt, and any other
    // outcome gets the caller's texts.
    if (found.outcome == orders::CardLookup::One) return found.kehuid;
    // clear is optional; an empty std::function is skipped.
    if (clear) clear();
    if (found.outcome == orders::CardLookup::Many)
        ShowPrompt(QStringLiteral("错误：记录不唯一"),
                   QStringLiteral("该卡号的客户上次没有做取件结束的标志"), false);
    else
        ShowPrompt(noneTitle, noneText, false);
    return 0;
}

// Zero margins let the row sit flush in the host layout. Enter in the card box and the 确定 button
// both emit confirmed, so the window wires a single slot.
StageCardRow::StageCardRow(const QString& caption, QWidget* parent) : QWidget(parent) {
    layout_ = new QHBoxLayout(this);
    layout_->setContentsMargins(0, 0, 0, 0);
    auto* label = new QLabel(caption, this);
    card_ = new QLineEdit(this);
    card_->setObjectName(QStringLiteral("member"));
    card_->setMaxLength(50);
    card_->setMinimumWidth(180);
    card_->setPlaceholderText(QStringLiteral("输入卡号，然后回车！"));
    card_->setToolTip(QStringLiteral("输入卡号，然后回车！"));
    label->setBuddy(card_);
    connect(card_, &QLineEdit::returnPressed, this, &StageCardRow::confirmed);
    QPushButton* ok = namedButton(this, QStringLiteral("确定"), "okButton");
    connect(ok, &QPushButton::clicked, this, &StageCardRow::confirmed);
    QPushButton* find = namedButton(this, QStringLiteral("查找"), "findButton");
    connect(find, &QPushButton::clicked, this, &StageCardRow::searchToggled);
    layout_->addWidget(label);
    layout_->addWidget(card_);
    layout_->addWidget(ok);
    layout_->addWidget(find);
}

// Widgets are added after the 查找 button, in the order they are added.
void StageCardRow::addWidget(QWidget* widget, int stretch) {
    layout_->addWidget(widget, stretch);
}

void StageCardRow::addStretch() {
    layout_->addStretch(1);
}

// Fields are placed row by row: field i goes to grid row i / perRow, with its caption at column (i
// % perRow) * 2. For example, with perRow 3 the fifth field (i = 4) lands in row 1, columns 2 and
// 3. The object name is also the hash key used by field() and showOrder.
OrderFieldsPanel::OrderFieldsPanel(std::initializer_list<Field> fields, int perRow, QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("summary"));
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setHorizontalSpacing(6);
    grid->setVerticalSpacing(3);
    int i = 0;
    for (const Field& f : fields) {
        auto* edit = new QLineEdit(this);
        edit->setObjectName(QString::fromLatin1(f.column));
        edit->setReadOnly(true);
        fields_.insert(edit->objectName(), edit);
        addField(grid, i / perRow, (i % perRow) * 2, QString::fromUtf16(f.caption), edit);
        ++i;
    }
}

// Each edit looks up its value by column name. Columns ending in "date" go through
// orders::shownDate, and all others are shown as plain text. A column absent from the record
// yields an invalid QVariant, which shows as empty text.
void OrderFieldsPanel::showOrder(const QSqlRecord& order) {
    for (auto it = fields_.constBegin(); it != fields_.constEnd(); ++it) {
        const QVariant value = order.value(it.key());
        it.value()->setText(it.key().endsWith(QStringLiteral("date")) ? orders::shownDate(value)
                                                                      : value.toString());
    }
}

// std::as_const avoids detaching the shared hash.
void OrderFieldsPanel::clearFields() {
    for (QLineEdit* e : std::as_const(fields_)) e->clear();
}

}  // namespace studio::ui
