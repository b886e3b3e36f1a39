#pragma once

#include "core/orders/ServiceStaff.h"

#include <QDialog>
#include <array>
#include <optional>

class QComboBox;
class QLineEdit;
class QTabWidget;
class QTableWidget;

namespace studio::ui {

// "拍照服务人员": who served the couple at a shoot, the photos taken and the
// actual dates; saving it ends the shooting stage. A second page takes the
// photographer's sales, a third lists the shoots and starts a further one.
class TFormpaizhaofuwurenyuan : public QDialog {
    Q_OBJECT
public:
    // salesPage: whether "录入摄影师卖片张数" may be used (not from the shooting window).
    TFormpaizhaofuwurenyuan(qint64 kehuid, bool salesPage, QWidget* parent = nullptr);

    QTabWidget* pages() const { return pages_; }
    // The role lists in the order 摄影师, 摄影助理, 化妆师, 化妆助理, 数码美工, 美工助理.
    QComboBox* roleList(int index) const { return roles_[index]; }

public Q_SLOTS:
    void saveStaff();  // "保 存" of 录入服务人员
    void saveSales();  // "保 存" of 录入摄影师卖片张数
    void addShoot();   // "增 加"

private:
    QWidget* buildStaffPage();
    QWidget* buildSalesPage();
    QWidget* buildShootsPage();
    void loadOrder();
    void showShoots();
    orders::ShootRoles chosenRoles() const;

    qint64 kehuid_;
    std::optional<qint64> version_;  // the order as read
    qint64 rowId_ = 0;
    QTabWidget* pages_;
    QLineEdit* photoCount_;
    QLineEdit* shootDate_;
    QLineEdit* selectionDate_;
    QLineEdit* pickupDate_;
    std::array<QComboBox*, 6> roles_{};
    QComboBox* photographer_;
    QLineEdit* salesSelectionDate_;
    QLineEdit* packagePhotos_;
    QLineEdit* extraPhotos_;
    QLineEdit* sold_;
    QTableWidget* shoots_;
    QList<orders::Employee> employees_;
};

}  // namespace studio::ui
