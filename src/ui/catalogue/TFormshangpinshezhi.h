#pragma once

#include "core/catalogue/Goods.h"
#include "ui/models/RowModel.h"

#include <QDialog>

class QAction;
class QComboBox;

namespace studio::ui {

class CatalogueGrid;
class Navigator;

// The goods of a category with their stock; goods whose stock is low are drawn
// red. Exports the whole goods list as a spreadsheet and an HTML page.
class TFormshangpinshezhi : public QDialog {
    Q_OBJECT
public:
    // The navigator opens the consistency check ("数据排错") when it is attached.
    explicit TFormshangpinshezhi(QWidget* parent = nullptr, Navigator* navigator = nullptr);
    CatalogueGrid* grid() const { return grid_; }
    QComboBox* categoryBox() const { return category_; }
    QString chosenCategory() const;

public Q_SLOTS:
    void reloadCategories();
    void reloadGoods();
    void addGoods();
    void modifyGoods();
    void deleteGoods();
    void deleteSelectedGoods();
    void deleteAllGoods();
    void exportGoods();
    // Writes the export under a chosen name (the file dialog's answer), after
    // asking before it replaces either file that already exists.
    void exportTo(const QString& chosenPath);

private:
    // A goods item as the list shows it: with its stock and whether that is low.
    struct GoodsRow {
        catalogue::Goods goods;
        QString stock;
        bool low = false;
    };

    Navigator* navigator_;
    models::RowModel<GoodsRow>* rows_;
    QComboBox* category_;
    CatalogueGrid* grid_;
    QAction* checkAction_;
};

}  // namespace studio::ui
