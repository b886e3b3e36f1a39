#pragma once

#include <QDialog>
#include <QHash>
#include <QPointer>

class QLabel;
class QLineEdit;
class QPushButton;
class QStackedWidget;

namespace studio::ui {

class FlowPanel;
class GoodsLineEditor;
class OrderSearchPanel;
class PaymentWindow;

// "选片": the couple comes back to choose their photos. The window finds the open
// order by card, shows its money, lets the operator change its goods (selection
// variant of the goods lines) and opens the selection payment, the goods
// supplement, the customer detail, the picture viewer and the photo export.
//
// One selection window exists at a time. The hub runs it modally (openModal); the
// customer query, the calendar and the schedule call openForCard, which reuses an
// open window (or makes a modeless one) and loads the card as "确定" does.
//
// The window writes only its own columns: the goods lines, qiankuan, fuzeren and
// the remark. The payment windows write the rest; when the window is active again
// it reads the order anew and, after a payment, stores the arrears.
class TFormXuanPian : public QDialog {
    Q_OBJECT
public:
    explicit TFormXuanPian(QWidget* parent = nullptr);
    ~TFormXuanPian() override;

    static TFormXuanPian* instance();
    static void openModal(QWidget* parent);
    static TFormXuanPian* openForCard(QWidget* parent, const QString& card);

    qint64 kehuid() const { return kehuid_; }
    QLineEdit* cardField() const { return card_; }
    GoodsLineEditor* goodsEditor() const { return goods_; }
    FlowPanel* flowPanel() const { return flow_; }
    OrderSearchPanel* searchPanel() const { return search_; }
    // A shown order field by column name ("xpsk", "bukuanTotal", "goodsArea", …).
    QLineEdit* field(const QString& name) const { return fields_.value(name); }
    bool goodsChanged() const;
    // The payment window opened from here and still open, if any.
    PaymentWindow* openPayment() const;

public Q_SLOTS:
    void findByCard();            // "确定" and Enter in the card field
    void toggleSearch();          // "查找"
    void saveGoods();             // "保存商品"
    void takeSelectionPayment();  // "选片收款"
    void takeGoodsSupplement();   // "商品补款"
    void showConsumption();       // "消费累积"
    void startChoosing();         // "开始选片"
    void exportPhotos();          // "倒出图片"
    void printVoucher();          // "打印取件凭证"
    void promoteToVip();          // "提升为贵宾"
    void toggleFlow();            // "备注"
    void showHelp();              // "帮助"
    void reject() override;       // "退出"

protected:
    bool event(QEvent* event) override;

private:
    QWidget* buildCardRow();
    QWidget* buildFields();
    QWidget* buildButtons();
    void loadOrder(qint64 kehuid);
    void clearOrder();
    void showOrderParts(bool shown);
    void readOrderFields();
    void afterPayment();
    void openPaymentWindow(PaymentWindow* window);
    void updateSaveButton();
    bool unsavedChanges() const;
    bool refusedWhileGoodsChanged(const QString& message);

    qint64 kehuid_ = 0;
    QString member_;  // the loaded order's card, whatever the card field holds
    bool moneyChanged_ = false;
    qint64 moneyChangedFor_ = 0;
    bool fuzerenChanged_ = false;

    QLineEdit* card_ = nullptr;
    QLabel* vipMark_ = nullptr;
    QLineEdit* sgid_ = nullptr;
    QWidget* sgidBox_ = nullptr;
    OrderSearchPanel* search_ = nullptr;
    QWidget* orderArea_ = nullptr;
    QStackedWidget* pages_ = nullptr;
    GoodsLineEditor* goods_ = nullptr;
    FlowPanel* flow_ = nullptr;
    QWidget* buttons_ = nullptr;
    QHash<QString, QLineEdit*> fields_;
    QHash<QString, QPushButton*> commands_;
    QPointer<PaymentWindow> payment_;

    static QPointer<TFormXuanPian> instance_;
};

}  // namespace studio::ui
