#pragma once

#include "ui/models/OrderResultModel.h"
#include "ui/widgets/ListView.h"

class QLabel;

namespace studio::ui {

// A list of found orders: "序号" and the model's columns; the mouse wheel moves the
// chosen row one at a time. With a fixed band, the first columns stay in place
// while the others scroll sideways (the band "客户资料" of the customer query).
class CustomerList : public ListView {
    Q_OBJECT
public:
    // fixedColumns counts the view's columns, "序号" included; 0 for none.
    CustomerList(models::OrderResultModel* model, const QString& objectName, QWidget* parent,
                 int fixedColumns = 0);

    models::OrderResultModel* orderModel() const { return model_; }
    // The chosen order; with none chosen, the first of the list (a result always has
    // a current order while it holds any). nullptr when the list is empty.
    const orders::OrderRow* currentOrder() const;
    // The view of the fixed band (nullptr without one).
    QTableView* fixedBand() const { return fixed_; }
    int fixedBandWidth() const;
    // Adds a command to the context menu of the list (and of its fixed band).
    void addMenuAction(QAction* action);

    void scrollTo(const QModelIndex& index, ScrollHint hint = EnsureVisible) override;

Q_SIGNALS:
    void fixedBandWidthChanged(int width);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void placeFixedBand();
    void hideScrollingColumns();

    models::OrderResultModel* model_;
    QTableView* fixed_ = nullptr;
    int fixedColumns_ = 0;
};

// The list under its band captions: "客户资料" over the fixed band and
// "客户其他资料（滚动）" over the rest.
QWidget* withBandCaptions(CustomerList* list, QWidget* parent);

}  // namespace studio::ui
