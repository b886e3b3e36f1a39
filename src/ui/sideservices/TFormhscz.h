#pragma once

#include "core/sideservices/DressRentals.h"
#include "ui/models/RowModel.h"

#include <QDialog>
#include <array>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QTabWidget;

namespace studio::ui {

class ListView;

// "婚纱出租": a rental's fitting, pickup and return on one page, with its rent
// payments, and the rentals found by name. Modeless.
class TFormhscz : public QDialog {
    Q_OBJECT
public:
    explicit TFormhscz(QWidget* parent = nullptr);

    // Opens a saved rental, or a new one for 0.
    void chooseRental(qint64 id);

    QTabWidget* pages() const { return pages_; }
    QComboBox* rentalChoice() const { return ids_; }
    qint64 shownId() const { return shownId_; }
    QLineEdit* payment(int index) const { return zujin_[index]; }
    ListView* foundList() const { return foundList_; }
    const models::RowModel<sideservices::DressRental>* foundRows() const { return foundRows_; }

public Q_SLOTS:
    void save();          // 保 存
    void print();         // 打印
    void cancelRental();  // 退单
    void importCouple();  // 确定 beside the card number
    void findByBride();   // 查询 beside 按女宾姓名
    void findByGroom();   // 查询 beside 按男宾姓名

private:
    QWidget* buildRentalPage();
    QWidget* buildSearchPage();
    void refillIds(qint64 chosen);
    void showRental(const sideservices::DressRental& r, bool saved);
    sideservices::DressRental draft() const;
    void printRental(qint64 id);

    QTabWidget* pages_;
    QComboBox* ids_ = nullptr;
    qint64 shownId_ = 0;
    QLineEdit* card_ = nullptr;
    QLineEdit *name_ = nullptr, *namev_ = nullptr, *tel_ = nullptr, *addr_ = nullptr;
    QLineEdit *hsbh_ = nullptr, *asize_ = nullptr, *sgid_ = nullptr;
    QLineEdit *trydate_ = nullptr, *jiehundate_ = nullptr, *qujiandate_ = nullptr,
              *huanjiandate_ = nullptr;
    QLineEdit *yajin_ = nullptr, *huanyajin_ = nullptr, *jiage_ = nullptr, *beizhu_ = nullptr;
    std::array<QLineEdit*, 3> zujin_{};
    QComboBox* menshi_ = nullptr;
    QCheckBox* qjend_ = nullptr;
    QLineEdit *brideName_ = nullptr, *groomName_ = nullptr;
    models::RowModel<sideservices::DressRental>* foundRows_ = nullptr;
    ListView* foundList_ = nullptr;
};

}  // namespace studio::ui
