#pragma once

#include "core/orders/GoodsLines.h"
#include "core/orders/OrderCorrection.h"

#include <QDialog>
#include <QHash>
#include <optional>

class QComboBox;
class QLineEdit;
class QTableWidget;

namespace studio::ui {

class GoodsLineEditor;

// "修 改 定 单": the correction of an order after the fact — its data, package,
// goods, stage amounts and supplementary payments — or its deletion. Every order
// is listed by number (newest first, the newest shown at opening). "保存修改" is one
// call (orders::saveOrderCorrection) that writes only what the operator changed,
// with the order's version as read; "删 除" removes the order with everything that
// hangs off it (never the newest one). "修改客户资料" edits the couple's data
// (TFormedit3) and "帮 助" explains the window (TFormEditHelp).
class TFormEditDingDan : public QDialog {
    Q_OBJECT
public:
    explicit TFormEditDingDan(QWidget* parent = nullptr);

    QComboBox* orderList() const { return orders_; }
    // A field by its column ("member", "dingjin", "yyskdate", …) or a figure
    // ("jiage", "zengsongzhangshu", "xuanpiandazhe", "bukuanTotal").
    QLineEdit* field(const QString& column) const { return fields_.value(column); }
    QComboBox* packageList() const { return package_; }
    QComboBox* departmentList() const { return department_; }
    QComboBox* clerkList() const { return clerk_; }
    GoodsLineEditor* goodsEditor() const { return goods_; }
    QTableWidget* supplementList() const { return supplements_; }
    qint64 shownOrder() const { return kehuid_; }

public Q_SLOTS:
    void saveCorrection();    // "保存修改"
    void deleteShownOrder();  // "删 除"
    void editCouple();        // "修改客户资料"
    void showHelp();          // "帮 助"
    void addSupplement();     // "增加补款"
    void removeSupplement();  // "删除补款"

private:
    QWidget* buildFields();
    QWidget* buildSupplements();
    void showOrder(qint64 kehuid);
    void choosePackage(int index);
    void fillClerks(const QString& keep);
    void supplementsEdited();
    int appendSupplementRow(qint64 kehuid, const orders::SupplementEdit& s);

    QComboBox* orders_;
    QHash<QString, QLineEdit*> fields_;
    QComboBox* package_ = nullptr;
    QComboBox* department_ = nullptr;
    QComboBox* clerk_ = nullptr;
    GoodsLineEditor* goods_;
    QTableWidget* supplements_ = nullptr;
    qint64 kehuid_ = 0;
    qint64 newestWhenOpened_ = 0;
    QString shownPackage_;  // the package the goods lists were filled for
    // The order's own package as read, to go back to after choosing another.
    QString storedPackage_, storedPrice_, storedCount_;
    orders::LinesSnapshot storedPackageLines_;
    std::optional<qint64> version_;
    bool filling_ = false;
};

}  // namespace studio::ui
