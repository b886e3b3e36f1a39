#pragma once

#include "core/orders/GoodsLines.h"
#include "ui/orders/StageWindow.h"

#include <QStringList>

class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;

namespace studio::ui {

class FlowPanel;
class GoodsLineEditor;
class OrderSearchPanel;

// "拍照": the front desk's window for an order between booking and selection.
// Finds the open order by card (or through the search panel), shows the couple,
// the package and the money, edits the goods, changes the package, keeps the
// remark and the production steps, and opens the payment, service-staff,
// cancellation and correction windows. It sets no stage flag itself.
//
// One shooting window exists at a time: the hub and the menu run it modally; the
// day list and the calendar show it (or the one already open) with a card.
class TFormPaiZhao : public StageWindow {
    Q_OBJECT
public:
    explicit TFormPaiZhao(QWidget* parent = nullptr);
    ~TFormPaiZhao() override;

    static TFormPaiZhao* instance() { return StageWindow::instance<TFormPaiZhao>(); }
    // The shooting window (made when there is none) shown non-modally with the card
    // entered and "确定" performed.
    static TFormPaiZhao* openForCard(QWidget* parent, const QString& card) {
        return StageWindow::openForCard<TFormPaiZhao>(parent, card);
    }

    GoodsLineEditor* editor() const { return editor_; }
    FlowPanel* flowPanel() const { return flow_; }

public Q_SLOTS:
    void saveGoods();            // "保存商品"
    void togglePackagePanel();   // "更换套系"
    void savePackage();          // "保存" of the package panel
    void toggleFlowPanel();      // "备注"
    void openShootingPayment();  // "套系补款"
    void openGoodsPayment();     // "商品补款"
    void openRefund();           // "退款"
    void openReprint();          // "补打"
    void openServiceStaff();     // "服务人员"
    void openConsumption();      // "消费累积"
    void importPhotos();         // "倒入照片"
    void openCancellation();     // "退单"
    void openCorrection();       // "修改"
    void openSurvey();           // "满意度调查"

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showOrder() override;
    void clearOrder() override;
    bool hasUnsavedChanges() const override;
    void readOrderFields() override;
    void showOrderParts(bool shown) override;
    bool mayClose() override;

private:
    QWidget* buildCardRow();
    QWidget* buildOrderFields();
    QWidget* buildCommands();
    QFrame* buildPackagePanel();
    void placeOverlays();
    bool goodsSavedOr(const QString& refusal, const QString& title = QString());
    void choosePackage(int index);
    void hidePackagePanel(bool restore);

    QString member_;

    QLineEdit* card_;
    QLabel* sgidCaption_;
    QLabel* sgid_;
    QLabel* vip_;
    QWidget* stage_;
    QWidget* body_;
    GoodsLineEditor* editor_;
    FlowPanel* flow_;
    QFrame* packagePanel_;
    QComboBox* packageList_;
    QLineEdit* packagePrice_;
    QCheckBox* payNow_;
    QLineEdit* changeAmount_;
    QComboBox* referrer_;
    QWidget* payNowFields_;
    orders::LinesSnapshot packageSnapshot_;
    QStringList packageIds_;

    // The order's fields, shown read-only, by column name.
    QLineEdit *name_, *namev_, *taoxiname_, *jiage_, *zengsongzhangshu_, *jiehundate_,
        *paizhaodate_, *xunpiandate_, *paizhaozhangshu_, *fuzeren_, *dzjine_, *dingjin_, *pzsk_,
        *xpsk_, *qjsk_, *bukuanTotal_, *xuanpiandazhe_;
    QString taoxiid_;

    QPushButton* saveGoods_;
    QList<QPushButton*> orderCommands_;
};

}  // namespace studio::ui
