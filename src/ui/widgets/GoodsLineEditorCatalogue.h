#pragma once

#include "core/orders/GoodsLines.h"

#include <QTabWidget>

class QComboBox;
class QRadioButton;
class QTableWidget;

namespace studio::ui {

// The goods catalogue beside the goods lists: one page of processing and service
// goods, one of physical goods with their stock (low stock in red). A double click
// on a goods item hands it to the lists, sold or given as the page's choice says.
class GoodsCataloguePanel : public QTabWidget {
    Q_OBJECT
public:
    explicit GoodsCataloguePanel(QWidget* parent = nullptr);

    // Both pages' choice between selling and giving.
    void preset(orders::AddTarget target);
    // Where goods are only sold, the choice is not offered.
    void setGiftChoiceShown(bool shown);
    orders::AddTarget target(int page) const;
    // Categories and goods of the shown page read anew (stock figures change on save).
    void reload();

    QTableWidget* goodsList(int page) const { return pages_[page].goods; }
    QComboBox* categoryList(int page) const { return pages_[page].category; }

signals:
    void goodsChosen(const QString& spid, orders::AddTarget target);

private:
    struct Page {
        bool physical = false;
        QComboBox* category = nullptr;
        QRadioButton* consume = nullptr;
        QRadioButton* gift = nullptr;
        QTableWidget* goods = nullptr;
    };
    QWidget* buildPage(int index, bool physical);
    void reloadPage(int index);
    void reloadGoods(int index);

    Page pages_[2];
};

}  // namespace studio::ui
