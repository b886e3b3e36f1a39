/*
 * Declares the operator dialog: the add-page widgets are filled by startNewOperator, while the two
 * grids share operators_ but keep separate selections, and the discount grid's selection drives
 * discount_ and gift_.
 */
#pragma once

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QStandardItemModel;
class QTabWidget;
class QTableView;

namespace studio::ui {

// Operators: adding one, deleting one, and adjusting discount and gift rights, on
// three pages.
class TFormzhengjiayonghu : public QDialog {
    Q_OBJECT
public:
    explicit TFormzhengjiayonghu(QWidget* parent = nullptr);

private:
    QWidget* buildAddPage();
    QWidget* buildDeletePage();
    QWidget* buildDiscountPage();
    QTableView* operatorGrid(QWidget* parent, const QString& objectName);
    void startNewOperator();
    void choosePosition(const QString& zhiwei);
    void saveNewOperator();
    void deleteSelected();
    void showSelectedDiscount();
    void saveDiscount();
    void reloadOperators();
    QString selectedNumber(QTableView* grid) const;

    QTabWidget* pages_;
    // 添加新用户
    QLineEdit* existing_;
    QLineEdit* number_;
    QLineEdit* login_;
    QLineEdit* realName_;
    QLineEdit* password_;
    QComboBox* position_;
    QLineEdit* newDiscount_;
    QCheckBox* newGift_;
    // 删除用户, 修改打折权限
    QStandardItemModel* operators_;
    QTableView* deleteGrid_;
    QTableView* discountGrid_;
    QLineEdit* discount_;
    QCheckBox* gift_;
};

}  // namespace studio::ui
