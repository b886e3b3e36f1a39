#pragma once

#include "core/common/Status.h"
#include "core/finance/SingleItem.h"
#include "ui/models/RowModel.h"

#include <QDialog>
#include <optional>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QDateEdit;
class QTabWidget;

namespace studio::ui {

class GoodsLineEditor;
class ListView;

// "单项收入": sales outside the order workflow (an enlargement, a frame, a print
// run). The window opens on a new order; typing an order number and Enter opens a
// stored one for its pickup payment, its print or its cancellation. Further tabs
// list the orders by date and name, today's and tomorrow's pickups and the orders
// with arrears.
class TFormLWSR : public QDialog {
    Q_OBJECT
public:
    explicit TFormLWSR(QWidget* parent = nullptr);

    enum class Mode { New, Stored, Missing, NotANumber };
    Mode mode() const { return mode_; }
    std::optional<qint64> loadedId() const { return loaded_; }
    // What the last save stored (0 before).
    qint64 savedId() const { return savedId_; }
    QString proposedNumber() const { return proposed_; }

    QTabWidget* tabs() const { return tabs_; }
    GoodsLineEditor* goods() const { return goods_; }
    ListView* queryList() const { return queryList_; }
    ListView* dueList() const { return dueList_; }
    ListView* arrearsList() const { return arrearsList_; }
    QLabel* dueCaption() const { return dueCaption_; }

    // "倒出到Excel打印" without its question and file dialog.
    Status exportArrears(const QString& path) const;

public Q_SLOTS:
    void enterNumber();   // Enter in "客户编号"
    void enterName();     // Enter in the name box
    void fillFromCard();  // "从门市流程获取该客户资料"
    void save();          // "保存定单"
    void print();         // "打 印"
    void takePickup();    // "取件收款"
    void cancelOrder();   // "退单"
    void showHelp();
    void queryByDate();          // "开始查询"
    void queryExactName();       // "精确查询"
    void queryNameContaining();  // "模糊查询"
    void dueToday();             // "今天取件客户"
    void dueTomorrow();          // "明天取件客户"
    void queryArrears();         // "查询"
    void exportArrearsAsked();   // "倒出到Excel打印"

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* buildEntryPage();
    QWidget* buildQueryPage();
    QWidget* buildDuePage();
    QWidget* buildArrearsPage();
    void startNew();
    void load(const finance::SaleRow& sale);
    void setMode(Mode mode);
    void showList(QList<finance::SaleRow> rows);
    void openFromList(const ListView* list, int row);
    void printSale(qint64 id);

    Mode mode_ = Mode::New;
    std::optional<qint64> loaded_;
    qint64 savedId_ = 0;
    QString proposed_;
    QString lastPickupDate_;

    QTabWidget* tabs_;
    QLineEdit* number_;
    QGroupBox* customer_;
    QLineEdit* name_;
    QLineEdit* tel_;
    QLineEdit* card_;
    QLineEdit* deposit_;
    QComboBox* staff_;
    QLineEdit* depositDate_;
    QLineEdit* pickupDate_;
    QLineEdit* pickupPaid_;
    QLineEdit* remarks_;
    GoodsLineEditor* goods_;
    QPushButton* save_;
    QPushButton* print_;
    QPushButton* pickup_;
    QPushButton* cancel_;

    QDateEdit* queryFrom_;
    QDateEdit* queryTo_;
    QRadioButton* open_;
    QLineEdit* queryName_;
    QDateEdit* arrearsFrom_;
    QDateEdit* arrearsTo_;
    QLabel* dueCaption_;
    models::RowModel<finance::SaleRow>* listRows_;
    models::RowModel<finance::SaleRow>* dueRows_;
    ListView* queryList_;
    ListView* dueList_;
    ListView* arrearsList_;
};

}  // namespace studio::ui
