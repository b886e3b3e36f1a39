/*
 * Declares the package-goods dialog. Its accessors expose the combo boxes, the goods table, the
 * catalogue list and the cost text, and its slots add, remove and save lines.
 */
#pragma once

#include "core/catalogue/Goods.h"
#include "core/catalogue/Packages.h"
#include "ui/models/RowModel.h"

#include <QDialog>
#include <vector>

class QComboBox;
class QLabel;
class QLineEdit;
class QTableWidget;

namespace studio::ui {

class CatalogueGrid;

// The goods included in each package, with the package's cost.
class TFormTaoXiSheZhi : public QDialog {
    Q_OBJECT
public:
    explicit TFormTaoXiSheZhi(QWidget* parent = nullptr);
    QComboBox* packageBox() const { return package_; }
    QComboBox* categoryBox() const { return category_; }
    QTableWidget* goodsGrid() const { return lines_; }
    CatalogueGrid* catalogueList() const { return catalogue_; }
    QString costText() const;

public Q_SLOTS:
    void save();
    // Adds the goods item of the catalogue list's row with quantity 1.
    void addFromCatalogue(int row);
    void removeSelectedLine();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void packageChosen();
    void categoryChosen();
    void showLines();

    QComboBox* package_;
    QLineEdit* number_;
    QLineEdit* price_;
    QLineEdit* photos_;
    QTableWidget* lines_;
    QLabel* cost_;
    QComboBox* category_;
    models::RowModel<catalogue::Goods>* goods_;
    CatalogueGrid* catalogue_;
    // The edited lines of the chosen package, in table order. Table row r is rows_[r], and the
    // last table row has no entry.
    std::vector<catalogue::PackageGoodsLine> rows_;
};

}  // namespace studio::ui
