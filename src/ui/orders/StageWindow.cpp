/*
 * Base of the stage windows. A subclass hands its card row, search panel and order parts to setUp
 * and supplies the hooks for showing, clearing and unsaved checks. Orders come in through
 * findByCard or enterOrder; both first pass mayLeaveOrder and then end in loadOrder. kehuid_ == 0
 * means no order is shown. version_ holds the change counter the window last read or saved.
 * Activation, a payment window closing, and payment writes compare the stored version with
 * version_ and reread either the whole order or only its money and marks.
 */
#include "ui/orders/StageWindow.h"

#include "core/orders/OrderLookup.h"
#include "core/orders/OrderVersion.h"
#include "core/store/Connections.h"
#include "core/store/DbError.h"
#include "ui/orders/PaymentWindow.h"
#include "ui/orders/StageHeader.h"
#include "ui/shell/Messages.h"
#include "ui/widgets/Hint.h"
#include "ui/widgets/OrderHistoryButton.h"
#include "ui/widgets/OrderSearchPanel.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace studio::ui {

// OneWindow::claim registers the window under its object name, which openModal and instance later
// look up.
StageWindow::StageWindow(const QString& objectName, const QString& title, const Texts& texts,
                         QWidget* parent)
    : QDialog(parent), texts_(texts) {
    setObjectName(objectName);
    setWindowTitle(title);
    OneWindow::claim(this, objectName);
}

StageWindow::~StageWindow() = default;

// Must run before any order is shown: card_, search_, orderParts_, history_ and startHint_ stay
// null until here, and showOrderParts uses them.
void StageWindow::setUp(QWidget* cardRow, QLineEdit* card, OrderSearchPanel* search,
                        QWidget* orderParts) {
    card_ = card;
    search_ = search;
    orderParts_ = orderParts;
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 4, 6, 4);
    layout->setSpacing(4);
    auto* top = new QHBoxLayout;
    top->addWidget(cardRow, 1);
    // The lambda reads kehuid_ when it is called rather than capturing its value now, so the
    // button follows whichever order is loaded.
    history_ = orderHistoryButton(this, [this] { return kehuid_; });
    top->addWidget(history_, 0, Qt::AlignTop);
    layout->addLayout(top);
    layout->addWidget(search_, 1);
    layout->addWidget(orderParts_, 1);
    // Before an order is found the card row stays at the top and the hint fills the
    // place of the order, as in the booking window.
    startHint_ = new QLabel(QStringLiteral("请输入或刷会员卡号，然后按回车或点“确定”。"), this);
    startHint_->setObjectName(QStringLiteral("startHint"));
    startHint_->setAlignment(Qt::AlignCenter);
    markAsHint(startHint_, QStringLiteral("font-size: 14pt;"));
    layout->addWidget(startHint_, 1);
    search_->hide();
    connect(search_, &OrderSearchPanel::closeRequested, this, &StageWindow::toggleSearch);
    connect(search_, &OrderSearchPanel::cardChosen, this, &StageWindow::enterCard);
    // The window starts empty, with order parts and history hidden and the hint shown.
    showOrderParts(false);
    card_->setFocus();
}

void StageWindow::setUp(StageCardRow* cardRow, OrderSearchPanel* search, QWidget* orderParts) {
    setUp(cardRow, cardRow->card(), search, orderParts);
}

// The hint shows only when neither the order nor the search panel is visible.
void StageWindow::showOrderParts(bool shown) {
    orderParts_->setVisible(shown);
    history_->setVisible(shown);
    startHint_->setVisible(!shown && search_->isHidden());
    if (exitWhileEmpty_) exitWhileEmpty_->setVisible(!shown);
}

StageCardRow* StageWindow::makeCardRow(const QString& caption) {
    auto* row = new StageCardRow(caption, this);
    connect(row, &StageCardRow::confirmed, this, &StageWindow::findByCard);
    connect(row, &StageCardRow::searchToggled, this, &StageWindow::toggleSearch);
    return row;
}

// Wired to reject, so it passes through the same unsaved-changes question as closing the window.
void StageWindow::addExitWhileEmpty(StageCardRow* row) {
    exitWhileEmpty_ = namedButton(row, QStringLiteral("退出"), "exitAlone");
    connect(exitWhileEmpty_, &QPushButton::clicked, this, &StageWindow::reject);
    row->addStretch();
    row->addWidget(exitWhileEmpty_);
}

// A stale save shows its message and reloads the order, dropping the edits. Any other failure only
// prompts, and the edits stay. Success adopts the new version, which later refreshes and saves
// compare against.
bool StageWindow::acceptSave(const orders::SaveOutcome& saved) {
    if (saved.stale) {
        staleOrderRefused(saved.status.message());
        return false;
    }
    if (!saved.ok()) {
        ShowPrompt(QStringLiteral("提示"), saved.status.message(), false);
        return false;
    }
    version_ = saved.version;
    return true;
}

// The QPointer becomes null once the payment window deletes itself. A hidden window that still
// exists counts as not open.
PaymentWindow* StageWindow::openPayment() const {
    return payment_ && payment_->isVisible() ? payment_.data() : nullptr;
}

void StageWindow::enterCard(const QString& card) {
    card_->setText(card);
    findByCard();
}

// Loads the order whether it is open or finished. When cardOfOrder finds nothing, the window
// returns to its empty state and shows the caller's "none" prompt. A DbError is shown and changes
// nothing.
void StageWindow::enterOrder(qint64 kehuid) {
    if (!mayLeaveOrder(texts_.findQuestionTitle)) return;
    std::optional<QString> card;
    try {
        card = orders::cardOfOrder(store::mainDb(), kehuid);
    } catch (const DbError& e) {
        warn(this, e.userMessage());
        return;
    }
    if (!card) {
        kehuid_ = 0;
        clearOrder();
        showOrderParts(false);
        card_->clear();
        ShowPrompt(texts_.noneTitle, texts_.noneText, false);
        return;
    }
    card_->setText(*card);
    loadOrder(kehuid);
}

bool StageWindow::paymentWindowOpen() {
    if (!payment_ || !payment_->isVisible()) return false;
    info(this, QStringLiteral("收款窗口还没有关闭，请先保存或关闭收款窗口！"));
    payment_->raise();
    payment_->activateWindow();
    return true;
}

// Nothing loaded or nothing unsaved lets the window leave with no question. The prompt's OK means
// going back to save, so only a non-OK answer lets it leave.
bool StageWindow::mayLeaveOrder(const QString& questionTitle) {
    if (paymentWindowOpen()) return false;
    if (kehuid_ == 0 || !hasUnsavedChanges()) return true;
    // "确定" goes back to save; "忽略" leaves the changes.
    return ShowPrompt(questionTitle, texts_.unsavedText, true) != PromptOk;
}

// When leaving is refused, the typed card stays in the box. A lookup that finds no single order
// returns focus to the card box.
void StageWindow::findByCard() {
    const QString card = card_->text().trimmed();
    if (!mayLeaveOrder(texts_.findQuestionTitle)) return;
    if (const qint64 kehuid =
            findOpenOrderOrSay(this, card, texts_.noneTitle, texts_.noneText, [this] {
                kehuid_ = 0;
                clearOrder();
                showOrderParts(false);
                card_->clear();
            })) {
        loadOrder(kehuid);
        return;
    }
    card_->setFocus();
}

// kehuid_ is set first because showOrder reads it through kehuid(). A missing version is stored as
// 0. On a DbError the window goes back to its empty state.
void StageWindow::loadOrder(qint64 kehuid) {
    kehuid_ = kehuid;
    try {
        // The version first: data read after it can only be newer, so a save from
        // here is never let through on an order that changed in between.
        version_ = orders::orderVersion(store::mainDb(), kehuid).value_or(0);
        showOrder();
    } catch (const DbError& e) {
        warn(this, e.userMessage());
        kehuid_ = 0;
        clearOrder();
        showOrderParts(false);
        return;
    }
    search_->hide();
    showOrderParts(true);
}

// Showing the search panel hides the order but keeps kehuid_. Hiding the panel shows the order
// again, or the hint through showOrderParts when no order is loaded.
void StageWindow::toggleSearch() {
    const bool show = search_->isHidden();
    search_->setVisible(show);
    startHint_->setVisible(false);
    if (show) {
        showOrderParts(false);
        search_->raise();
    } else {
        showOrderParts(kehuid_ != 0);
        card_->setFocus();
    }
}

// For example, the window read version 5 and a payment window writes 5 → 6: the window takes 6 and
// rereads. If another seat had already moved it to 6 and the payment wrote 6 → 7, then 6 ≠ 5 and
// version_ stays 5.
void StageWindow::orderWritten(qint64 before, qint64 after) {
    // A write that did not start from what this window read leaves its version
    // alone: someone else changed the order first, and a save from here says so.
    if (before != version_) return;
    version_ = after;
    rereadOrder();
}

// With unsaved edits, only money and marks are read again and version_ is not changed, so a later
// save is still refused as stale.
void StageWindow::rereadOrder() {
    if (kehuid_ == 0) return;
    if (!hasUnsavedChanges()) {
        loadOrder(kehuid_);
        return;
    }
    try {
        readOrderFields();
    } catch (const DbError&) {
        // the window keeps what it shows; a save will say what is wrong
    }
}

// loadOrder reads the whole order and its version anew, so the unsaved edits are lost.
void StageWindow::staleOrderRefused(const QString& message) {
    ShowPrompt(QStringLiteral("提示"), message, false);
    const qint64 kehuid = kehuid_;
    clearOrder();
    loadOrder(kehuid);
}

// Skipped while the window is closing. An equal version does nothing. A missing version means the
// order is gone, and the window empties. Any other version goes to rereadOrder.
void StageWindow::refreshFromStore() {
    if (kehuid_ == 0 || leaving_) return;
    std::optional<qint64> stored;
    try {
        stored = orders::orderVersion(store::mainDb(), kehuid_);
    } catch (const DbError&) {
        return;  // the window keeps what it shows; a save will say what is wrong
    }
    if (stored && *stored == version_) return;
    if (!stored) {
        // Withdrawn or cancelled elsewhere: nothing of it is left to show.
        kehuid_ = 0;
        clearOrder();
        showOrderParts(false);
        return;
    }
    rereadOrder();
}

// The QPointer follows the window until it deletes itself on close. Its writes reach orderWritten,
// so this window can take the new version.
void StageWindow::openPaymentWindow(PaymentWindow* window) {
    payment_ = window;
    window->setAttribute(Qt::WA_DeleteOnClose);
    connect(window, &PaymentWindow::orderWritten, this, &StageWindow::orderWritten);
    // Offscreen and on some desktops the closing window gives no activation back.
    connect(window, &QDialog::finished, this, &StageWindow::refreshFromStore);
    window->show();
}

// Every activation compares the stored version with version_ before normal handling.
bool StageWindow::event(QEvent* event) {
    if (event->type() == QEvent::WindowActivate) refreshFromStore();
    return QDialog::event(event);
}

// Enter is swallowed only while a payment window is open; otherwise QDialog handles it as usual.
void StageWindow::keyPressEvent(QKeyEvent* event) {
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (enter && openPayment()) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

// leaving_ makes a refreshFromStore that arrives during the close do nothing.
void StageWindow::closeWithoutQuestion() {
    leaving_ = true;
    QDialog::reject();
}

// Escape and both exit buttons end here. The unsaved-changes question and mayClose must both agree
// before leaving_ is set and the dialog closes.
void StageWindow::reject() {
    if (!mayLeaveOrder(QStringLiteral("退出提示")) || !mayClose()) return;
    leaving_ = true;
    QDialog::reject();
}

}  // namespace studio::ui
