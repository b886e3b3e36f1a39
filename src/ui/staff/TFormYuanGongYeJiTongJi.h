/*
 * Declares the staff performance statistics dialog, whose tabs cover package, goods and cash
 * performance, rewards and penalties, and salary. Each tab except Close has its own period boxes.
 * The count slots fill typed row models, which the list views display, and the print and export
 * slots work from the same rows. A navigator can be attached at construction.
 */
#pragma once

#include "core/staff/Performance.h"
#include "core/staff/Salary.h"
#include "ui/models/RowModel.h"
#include "ui/staff/StaffParts.h"

#include <QDialog>

class QTabWidget;

namespace studio::ui {

class ListView;
class Navigator;
class SummaryPanel;

// "员工业绩统计": package, goods and cash performance of the front-desk staff,
// rewards and penalties, and the salary sheet ("员工工资").
class TFormYuanGongYeJiTongJi : public QDialog {
    Q_OBJECT
public:
    // Close is the last value and sizes periods_, so only the five tabs before it own period
    // boxes.
    enum Tab { Packages, Goods, Rewards, Cash, Salary, Close };

    // The navigator opens the data check ("数据排错") when it is attached.
    explicit TFormYuanGongYeJiTongJi(QWidget* parent = nullptr, Navigator* navigator = nullptr);

    QTabWidget* tabs() const { return tabs_; }
    // The tab must be below Close: periods_ has no entry for Close, so passing it reads past the
    // array.
    const PeriodBoxes& periodOf(Tab tab) const { return periods_[tab]; }
    ListView* packageList() const { return packageList_; }
    ListView* packageOrderList() const { return packageOrderList_; }
    ListView* goodsList() const { return goodsList_; }
    ListView* goodsLineList() const { return goodsLineList_; }
    ListView* rewardList() const { return rewardList_; }
    ListView* penaltyList() const { return penaltyList_; }
    SummaryPanel* cashPanel() const { return cash_; }
    ListView* salaryList() const { return salaryList_; }
    // Returns the salary model's own rows, so the reference reflects whatever the last load or
    // count put there.
    const QList<staff::SalaryRow>& salaryRows() const { return salaryRows_->rows(); }

public Q_SLOTS:
    void countPackages();
    void countGoods();
    void countRewards();
    void countCash();
    void countSalary();  // "开始统计" of the salary tab: asks before replacing its period
    void loadSalary();
    void printPackages();
    void printGoods();
    void printRewards();
    void printSalary();
    // Returns whether the sheet was written to the given path; exportSalaryAsked is the
    // button-facing variant.
    bool exportSalary(const QString& path);
    void exportSalaryAsked();  // "倒出到Excel打印"
    void openCommission(int row);

private:
    QWidget* packagePage();
    QWidget* goodsPage();
    QWidget* rewardPage();
    QWidget* cashPage();
    QWidget* salaryPage();

    Navigator* navigator_;
    QTabWidget* tabs_;
    // Indexed directly by Tab, one period row per tab page.
    PeriodBoxes periods_[Close];
    models::RowModel<staff::PackagePerformance>* packageRows_;
    models::RowModel<staff::PackageOrder>* packageOrderRows_;
    models::RowModel<staff::GoodsPerformance>* goodsRows_;
    models::RowModel<staff::GoodsLine>* goodsLineRows_;
    models::RowModel<staff::RewardRow>* rewardRows_;
    models::RowModel<staff::RewardRow>* penaltyRows_;
    models::RowModel<staff::SalaryRow>* salaryRows_;
    ListView* packageList_;
    ListView* packageOrderList_;
    ListView* goodsList_;
    ListView* goodsLineList_;
    ListView* rewardList_;
    ListView* penaltyList_;
    ListView* salaryList_;
    SummaryPanel* cash_;
    // Track whether the package and goods tabs have been counted since the dialog opened.
    bool packagesCounted_ = false, goodsCounted_ = false;
};

}  // namespace studio::ui
