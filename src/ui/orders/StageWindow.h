#pragma once

#include "core/orders/OrderVersion.h"
#include "ui/widgets/OneWindow.h"

#include <QDialog>
#include <QPointer>
#include <QString>

class QKeyEvent;
class QLabel;
class QLineEdit;
class QPushButton;
class QVBoxLayout;

namespace studio::ui {

class OrderSearchPanel;
class PaymentWindow;
class StageCardRow;

// What the four stage windows (拍照, 选片, 后期, 取件) share: a card row that finds
// the card's open order, a search panel that takes the place of the order while it
// is shown, one window of each kind at a time, the order's version as read, a new
// reading of the order whenever the window becomes active again, the question
// about unsaved changes before another card or leaving, and the payment windows it
// opens, which stay bound to the order they were opened for.
//
// A subclass builds its card row and its order parts, hands them to setUp, and
// fills in the hooks: showOrder, clearOrder, hasUnsavedChanges, and optionally
// readOrderFields (money and marks as stored, keeping the operator's edits).
class StageWindow : public QDialog {
    Q_OBJECT
public:
    ~StageWindow() override;

    qint64 kehuid() const { return kehuid_; }
    // The order's change counter as this window read (or last saved) it.
    qint64 orderVersion() const { return version_; }
    QLineEdit* cardField() const { return card_; }
    OrderSearchPanel* searchPanel() const { return search_; }
    // The payment window opened from here and still open, if any.
    PaymentWindow* openPayment() const;

    // The window of this kind, if one is open.
    template <class W>
    static W* instance() {
        return OneWindow::current<W>();
    }
    // The window of this kind (made modeless when there is none), shown with the
    // card entered and "确定" performed.
    template <class W>
    static W* openForCard(QWidget* parent, const QString& card) {
        W* window = OneWindow::showModeless<W>(parent);
        window->enterCard(card);
        return window;
    }
    // The window of this kind (made modeless when there is none), shown with one
    // order loaded by its number, open or finished: a jump from a list opens the
    // order chosen there, never another order of the same card.
    template <class W>
    static W* openForOrder(QWidget* parent, qint64 kehuid) {
        W* window = OneWindow::showModeless<W>(parent);
        window->enterOrder(kehuid);
        return window;
    }
    // From the hub: the open window of this kind is brought up, else a new one runs modally.
    template <class W>
    static void openModal(QWidget* parent) {
        if (W* open = instance<W>()) {
            open->raise();
            open->activateWindow();
            return;
        }
        auto* window = new W(parent);
        window->setAttribute(Qt::WA_DeleteOnClose);
        window->exec();
    }

    void enterCard(const QString& card);
    // Loads the order of that number (after the unsaved-changes question), its card
    // in the card box.
    void enterOrder(qint64 kehuid);

public Q_SLOTS:
    void findByCard();  // "确定" and Enter in the card field
    void toggleSearch();
    void reject() override;

protected:
    struct Texts {
        QString noneTitle, noneText;  // the card has no open order
        QString findQuestionTitle;    // the unsaved-changes question before another card
        QString unsavedText;          // the question itself ("…想返回保存吗?")
    };
    StageWindow(const QString& objectName, const QString& title, const Texts& texts,
                QWidget* parent);

    // The card row most stage windows use ("会员卡号", 确定, 查找), wired to this window.
    StageCardRow* makeCardRow(const QString& caption);
    // A 退出 at the end of the card row ("exitAlone"), shown only while no order is
    // shown (the order's own bar has one).
    void addExitWhileEmpty(StageCardRow* row);
    // After a save: true when it went through (the window takes the new version);
    // otherwise the refusal was shown, and an order changed elsewhere read anew.
    bool acceptSave(const orders::SaveOutcome& saved);

    // Lays out the card row, the search panel (hidden) and the order parts.
    void setUp(QWidget* cardRow, QLineEdit* card, OrderSearchPanel* search, QWidget* orderParts);
    void setUp(StageCardRow* cardRow, OrderSearchPanel* search, QWidget* orderParts);
    QWidget* orderParts() const { return orderParts_; }

    // Shows the order kehuid() holds, everything read anew. Throws DbError.
    virtual void showOrder() = 0;
    // Empties the window's order parts.
    virtual void clearOrder() = 0;
    virtual bool hasUnsavedChanges() const = 0;
    // The stored money and marks shown anew, unsaved edits kept. Throws DbError.
    virtual void readOrderFields() {}
    // Whether the window may close now (after the unsaved-changes question); a
    // window with work running of its own asks here.
    virtual bool mayClose() { return true; }
    // Shows or hides the order parts (the search panel and no order hide them).
    virtual void showOrderParts(bool shown);

    // After this window's own save.
    void setOrderVersion(qint64 version) { version_ = version; }
    // After a write of the order by a part of this window (a payment window, the
    // remark): the window takes the new version when the write started from the
    // version it had read, else a later save of its own finds the order changed.
    void orderWritten(qint64 before, qint64 after);
    // A save refused because another window or seat changed the order: says so and
    // reads the order anew (the unsaved changes go with it).
    void staleOrderRefused(const QString& message);
    // Reads the stored version; a change made elsewhere is shown at once when
    // nothing is unsaved here, else only the money and marks are read anew.
    void refreshFromStore();
    // The order shown anew: all of it when nothing is unsaved, else its money and marks.
    void rereadOrder();

    // Closes the window without the unsaved-changes question (its order is gone).
    void closeWithoutQuestion();

    // Opens a payment window for the order: one at a time, modeless, bound to the
    // order (another card or leaving is refused while it is open).
    void openPaymentWindow(PaymentWindow* window);
    // True (and the payment window brought up) when one is open.
    bool paymentWindowOpen();

    bool event(QEvent* event) override;
    // Enter that no box of this window took does not reach the open payment window:
    // a dialog's Enter clicks the default button of any window inside it.
    void keyPressEvent(QKeyEvent* event) override;

private:
    void loadOrder(qint64 kehuid);
    bool mayLeaveOrder(const QString& questionTitle);

    Texts texts_;
    qint64 kehuid_ = 0;
    qint64 version_ = 0;
    QLineEdit* card_ = nullptr;
    OrderSearchPanel* search_ = nullptr;
    QWidget* orderParts_ = nullptr;
    QPushButton* history_ = nullptr;  // "操作记录" of the order shown
    QLabel* startHint_ = nullptr;
    QPushButton* exitWhileEmpty_ = nullptr;
    QPointer<PaymentWindow> payment_;
    bool leaving_ = false;
};

}  // namespace studio::ui
