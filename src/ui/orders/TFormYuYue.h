#pragma once

#include "core/catalogue/Packages.h"
#include "core/catalogue/Staff.h"

#include "core/orders/Booking.h"

#include <QDialog>
#include <QList>

class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace studio::ui {

class AmountEdit;
class GoodsLineEditor;
class OrderDateEdit;

// "预约": a new order for a couple. The card number is typed, swiped or generated;
// "开 单" checks the card and shows the order fields and the goods; "保 存" writes
// the order, its deposit, goods lines and workflow row at once, then the couple's
// details are completed and the booking form may be printed.
//
// One booking window at a time: it registers itself with the card-number setting,
// which closes it when the mode changes, and a new opening makes a fresh window
// (the generated card number and the predicted customer number are taken when the
// window is made).
class TFormYuYue : public QDialog {
    Q_OBJECT
public:
    explicit TFormYuYue(QWidget* parent = nullptr);
    ~TFormYuYue() override;

    GoodsLineEditor* goodsEditor() const { return goods_; }
    bool orderOpen() const { return !openedCard_.isEmpty(); }
    // The generated card number; empty when cards are typed.
    const QString& generatedCard() const { return generatedCard_; }
    // The saved order, 0 before the save.
    qint64 savedKehuid() const { return saved_.kehuid; }
    bool vipUpgrade() const { return saved_.vipUpgrade; }

public Q_SLOTS:
    void openOrder();  // "开 单"
    void save();       // "保 存"
    void showHelp();   // "我不会用", "帮助"
    void openCardSetting();
    void openPackageSettings();
    // Esc, the close box and "退出" ask first while an opened order holds entries
    // that are not saved.
    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* buildCardRow();
    QWidget* buildOrderFields();
    QWidget* buildButtons();
    void loadChoices();
    void packageChosen(int index);
    void departmentChosen(int index);
    void resetOrderFields();
    void showOrderParts(bool shown);
    void enterPressedIn(QWidget* field);
    orders::BookingForm collectForm() const;
    // What the operator entered, to compare with the order as it was opened.
    QStringList entries() const;

    QSqlDatabase db_;
    QString branch_;
    QString generatedCard_;
    qint64 predicted_ = 0;
    QString openedCard_;
    QString yyskdate_;
    QStringList openedEntries_;
    int packageIndex_ = -1;
    bool started_ = false;
    orders::BookingResult saved_;
    std::vector<catalogue::Package> packages_;
    std::vector<catalogue::Department> departments_;

    QLineEdit* member_ = nullptr;
    QLabel* memberMark_ = nullptr;
    QLabel* predictedLabel_ = nullptr;
    QWidget* orderFields_ = nullptr;
    QWidget* buttons_ = nullptr;
    QLineEdit* sgid_ = nullptr;
    QLineEdit* namev_ = nullptr;
    QLineEdit* name_ = nullptr;
    QComboBox* package_ = nullptr;
    QLineEdit* jiage_ = nullptr;
    QLineEdit* zs_ = nullptr;
    OrderDateEdit* yuyuedate_ = nullptr;
    OrderDateEdit* paizhaodate_ = nullptr;
    OrderDateEdit* jiehundate_ = nullptr;
    QComboBox* bumen_ = nullptr;
    QComboBox* fuzeren_ = nullptr;
    AmountEdit* dzjine_ = nullptr;
    AmountEdit* dingjin_ = nullptr;
    QLineEdit* tuijianren_ = nullptr;
    QPlainTextEdit* remark_ = nullptr;
    QPushButton* save_ = nullptr;
    GoodsLineEditor* goods_ = nullptr;
    // Enter moves along these, in this order.
    QList<QWidget*> enterChain_;
};

}  // namespace studio::ui
