#pragma once

#include "core/catalogue/Categories.h"
#include "ui/models/RowModel.h"

#include <QDialog>

namespace studio::ui {

class CatalogueGrid;

// The goods categories: add, modify and delete (with their goods).
class Tformshangpinleibieshezhi : public QDialog {
    Q_OBJECT
public:
    explicit Tformshangpinleibieshezhi(QWidget* parent = nullptr);
    CatalogueGrid* grid() const { return grid_; }

public Q_SLOTS:
    void reload();
    void addCategories();
    void modifyCategory();
    void deleteCategory();

private:
    models::RowModel<catalogue::Category>* rows_;
    CatalogueGrid* grid_;
};

}  // namespace studio::ui
