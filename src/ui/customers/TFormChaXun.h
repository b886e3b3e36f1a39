#pragma once

#include "core/common/Money.h"
#include "ui/models/OrderResultModel.h"

#include <QDialog>

class QButtonGroup;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QRadioButton;
class QTabWidget;

namespace studio::ui {

class CustomerList;
class Navigator;

// "客户查询": finds orders by number, name, card, mobile, workflow stage, package
// or arrears, lists them, exports them and jumps from a found order into the stage
// windows, the review or the booking print. Two results: A (the number and name
// searches, all customers) and B (the stage, package and arrears searches), each
// shown by the tabs that list it. Closed by its last tab " 关 闭 ".
class TFormChaXun : public QDialog {
    Q_OBJECT
public:
    enum Tab { ByNumberOrName, ByStage, ByPackage, Arrears, AllCustomers, CloseTab };
    // The jumps of the context menu, by the navigation key of the window they open.
    enum class Jump { Shooting, Selection, Production, Pickup, Print, Review };

    TFormChaXun(Navigator* navigator, QWidget* parent = nullptr);

    // A new window, deleted when closed: modal from the front-desk hub, else beside
    // the main window; on the arrears tab with its query run when asked.
    static void open(Navigator* navigator, QWidget* parent, bool modal, bool arrears);

    QTabWidget* tabs() const { return tabs_; }
    CustomerList* list(Tab tab) const;
    models::OrderResult* resultA() const { return resultA_; }
    models::OrderResult* resultB() const { return resultB_; }
    Money arrearsTotal() const { return arrearsTotal_; }

    // The order a jump or a print of the active tab uses (its chosen row, else its
    // first); 0 when its result is closed or empty.
    qint64 currentOrder() const;
    // Performs a jump for the current order; false when nothing was opened.
    bool jump(Jump jump);

    // The exports of the active tab without their questions and file dialog.
    bool exportListTo(const QString& chosenPath);
    bool exportArrearsTo(const QString& path);

public Q_SLOTS:
    void searchByName();
    void searchByNumber();
    void searchByManualNumber();
    void searchByCard();
    void searchByBrideMobile();
    void searchByGroomMobile();
    void queryStage();    // "查 询" of 按流程查询
    void queryPackage();  // "查 询" of 按套系查询
    void queryArrears();  // "开始查询"
    void showAllCustomers();
    void exportList();     // "倒出到Excel打印" and its namesakes
    void exportArrears();  // "倒出到Excel" of the arrears tab

private:
    QWidget* buildNumberNameTab();
    QWidget* buildStageTab();
    QWidget* buildPackageTab();
    QWidget* buildArrearsTab();
    QWidget* buildAllTab();
    CustomerList* addList(Tab tab, models::OrderResult* result,
                          const QList<customers::ListColumn>& columns, int fixedColumns);
    void tabShown(int index);
    void runA(const customers::OrderQuery& query);
    void runB(const customers::OrderQuery& query);
    bool run(models::OrderResult* result, const customers::OrderQuery& query, Tab tab);

    Navigator* navigator_;
    QTabWidget* tabs_ = nullptr;
    models::OrderResult* resultA_;
    models::OrderResult* resultB_;
    CustomerList* lists_[5] = {};

    QRadioButton* groomName_ = nullptr;
    QLineEdit* nameBox_ = nullptr;
    QRadioButton* numberExact_ = nullptr;
    QLineEdit* numberBox_ = nullptr;
    QRadioButton* manualExact_ = nullptr;
    QLineEdit* manualBox_ = nullptr;
    QRadioButton* cardExact_ = nullptr;
    QLineEdit* cardBox_ = nullptr;
    QLineEdit* brideMobileBox_ = nullptr;
    QLineEdit* groomMobileBox_ = nullptr;

    QDateEdit* stageFrom_ = nullptr;
    QDateEdit* stageTo_ = nullptr;
    QButtonGroup* stageOption_ = nullptr;
    QComboBox* package_ = nullptr;
    QDateEdit* packageFrom_ = nullptr;
    QDateEdit* packageTo_ = nullptr;
    QDateEdit* arrearsFrom_ = nullptr;
    QDateEdit* arrearsTo_ = nullptr;
    QLabel* arrearsTotalLabel_ = nullptr;
    Money arrearsTotal_;
    bool arrearsRun_ = false;
};

}  // namespace studio::ui
