#pragma once

#include "ui/orders/StageWindow.h"

#include <QHash>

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
// the remark. The payment windows write the rest, arrears included; when the
// window is active again it reads the order anew.
class TFormXuanPian : public StageWindow {
    Q_OBJECT
public:
    explicit TFormXuanPian(QWidget* parent = nullptr);
    ~TFormXuanPian() override;

    static TFormXuanPian* instance() { return StageWindow::instance<TFormXuanPian>(); }
    static void openModal(QWidget* parent) { StageWindow::openModal<TFormXuanPian>(parent); }
    static TFormXuanPian* openForCard(QWidget* parent, const QString& card) {
        return StageWindow::openForCard<TFormXuanPian>(parent, card);
    }

    GoodsLineEditor* goodsEditor() const { return goods_; }
    FlowPanel* flowPanel() const { return flow_; }
    // A shown order field by column name ("xpsk", "bukuanTotal", "goodsArea", …).
    QLineEdit* field(const QString& name) const { return fields_.value(name); }
    bool goodsChanged() const;

public Q_SLOTS:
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

protected:
    void showOrder() override;
    void clearOrder() override;
    bool hasUnsavedChanges() const override;
    void readOrderFields() override;
    void showOrderParts(bool shown) override;

private:
    QWidget* buildCardRow();
    QWidget* buildFields();
    QWidget* buildButtons();
    void updateSaveButton();
    bool refusedWhileGoodsChanged(const QString& message);

    QString member_;  // the loaded order's card, whatever the card field holds
    bool fuzerenChanged_ = false;

    QLineEdit* card_ = nullptr;
    QLabel* vipMark_ = nullptr;
    QLineEdit* sgid_ = nullptr;
    QWidget* sgidBox_ = nullptr;
    QWidget* orderArea_ = nullptr;
    QStackedWidget* pages_ = nullptr;
    GoodsLineEditor* goods_ = nullptr;
    FlowPanel* flow_ = nullptr;
    QWidget* buttons_ = nullptr;
    QHash<QString, QLineEdit*> fields_;
    QHash<QString, QPushButton*> commands_;
};

}  // namespace studio::ui
