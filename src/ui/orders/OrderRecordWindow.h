#pragma once

#include "core/orders/OrderReview.h"
#include "ui/models/OrderColumns.h"

#include <QDialog>
#include <QHash>
#include <QList>
#include <optional>

class QComboBox;
class QLabel;
class QLineEdit;

namespace studio::ui {

class FlowPanel;
class GoodsLineEditor;
class ListView;

// What the order viewer (查看) and the order review (审核定单) share: a card row
// that lists every order of the card in an entry list, the order's fields with
// the VIP mark and the supplementary total, its goods lines, its payments, its
// flow state with the remark (the only thing either stores beside the review),
// the picture viewer and the photo export (with the right of the selection window,
// where they live), and the print of the order.
class OrderRecordWindow : public QDialog {
    Q_OBJECT
public:
    qint64 kehuid() const { return kehuid_; }
    std::optional<qint64> orderVersion() const { return version_; }
    QLineEdit* cardField() const { return card_; }
    QComboBox* entryList() const { return entries_; }
    // A shown field by column, or "bukuanTotal" / "goodsArea".
    QLineEdit* field(const QString& name) const { return fields_.value(name); }
    QLabel* vipMark() const { return vipMark_; }
    GoodsLineEditor* goodsEditor() const { return goods_; }
    ListView* paymentList() const { return payments_; }
    FlowPanel* flowPanel() const { return flow_; }
    // The sheet the window shows (for its own parts).
    const orders::OrderSheet& sheet() const { return sheet_; }

    // Fills the entry list with the orders (numbers "000000" when padded), its
    // caption turns red, and shows the first.
    void listOrders(const QList<qint64>& orders, bool padded);
    // Shows one order, everything read anew.
    void showOrder(qint64 kehuid);

public Q_SLOTS:
    void findCard();       // "确定" and Enter in the card field
    void startChoosing();  // "开始选片"
    void exportPhotos();   // "倒出图片"
    void printOrder();     // "打印"

protected:
    OrderRecordWindow(const QString& objectName, const QString& title, QWidget* parent);

    // The parts a window lays out as it likes.
    QWidget* buildCardRow(const QString& entryCaption);
    QWidget* buildFields();
    QWidget* buildPayments();
    GoodsLineEditor* buildGoods();
    FlowPanel* buildFlow();
    QLabel* entryCaption() const { return entryCaption_; }

    // After the order (or none) is shown, for the window's own parts.
    virtual void orderShown() {}
    void clearOrder();
    // A write of the order by this window: the version it goes on from.
    void setOrderVersion(qint64 version) { version_ = version; }

private:
    qint64 kehuid_ = 0;
    std::optional<qint64> version_;
    orders::OrderSheet sheet_;
    QLineEdit* card_ = nullptr;
    QComboBox* entries_ = nullptr;
    QLabel* entryCaption_ = nullptr;
    QLabel* vipMark_ = nullptr;
    QHash<QString, QLineEdit*> fields_;
    GoodsLineEditor* goods_ = nullptr;
    models::PaymentModel* paymentRows_ = nullptr;
    ListView* payments_ = nullptr;
    FlowPanel* flow_ = nullptr;
};

}  // namespace studio::ui
