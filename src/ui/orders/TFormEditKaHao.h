#pragma once

#include <QDialog>
#include <optional>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;

namespace studio::ui {

class OrderDateEdit;

// "会员卡号修改": a lost card replaced by a new number everywhere; the couple's data
// of all orders of a card; and, opened for one order by the shooting window, that
// order's four stage dates.
class TFormEditKaHao : public QDialog {
    Q_OBJECT
public:
    // From the front-desk hub: the card pages.
    explicit TFormEditKaHao(QWidget* parent = nullptr);
    // For one order: its card's data is loaded and the stage dates page is shown.
    TFormEditKaHao(qint64 kehuid, QWidget* parent);

    QTabWidget* pages() const { return pages_; }

public Q_SLOTS:
    void changeCard();      // "保 存" of 会员卡号修改
    void loadCard();        // Enter or "确定" of 客户资料修改
    void saveCoupleData();  // "保 存" of 客户资料修改
    void saveStageDates();  // "保存" of 修改流程时间

private:
    QWidget* buildChangePage();
    QWidget* buildCouplePage();
    QWidget* buildDatesPage();

    qint64 kehuid_ = 0;
    std::optional<qint64> version_;  // the order of the dates page as read
    QTabWidget* pages_;
    QLineEdit* oldCard_ = nullptr;
    QLineEdit* newCard_ = nullptr;

    QLineEdit* card_ = nullptr;
    QPushButton* loadButton_ = nullptr;
    QString loadedCard_;
    bool lookedUp_ = false;
    QLineEdit *name_ = nullptr, *tel_ = nullptr, *addr_ = nullptr, *npostb_ = nullptr,
              *nwork_ = nullptr;
    QComboBox* keyuandi_ = nullptr;
    QLineEdit *namev_ = nullptr, *vaddr_ = nullptr, *vwork_ = nullptr, *vtel_ = nullptr,
              *vpostb_ = nullptr;
    OrderDateEdit *jiehundate_ = nullptr, *vbir_ = nullptr;

    OrderDateEdit *yuyuedate_ = nullptr, *paizhaodate_ = nullptr, *xunpiandate_ = nullptr,
                  *qujiandate_ = nullptr;
};

}  // namespace studio::ui
