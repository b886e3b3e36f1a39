#pragma once

#include "core/catalogue/Packages.h"
#include "ui/models/RowModel.h"

#include <QDialog>

class QTimer;

namespace studio::ui {

class CatalogueGrid;

// The packages: add, modify, delete, shown in numeric order of their numbers.
// Opened from the menu and from the booking window.
class TFormTaoXiMingChengSheZhi : public QDialog {
    Q_OBJECT
public:
    explicit TFormTaoXiMingChengSheZhi(QWidget* parent = nullptr);
    CatalogueGrid* grid() const { return grid_; }
    QTimer* checkTimer() const { return timer_; }

public Q_SLOTS:
    // "排序": checks the numbers and reloads in numeric order; tells every refusal.
    void sortByNumber();
    // The timer's check: the same, but a refusal already told is not told again.
    void periodicCheck();
    void addPackages();
    void modifyPackage();
    void deletePackage();

private:
    void check(bool fromTimer);
    void reload();

    models::RowModel<catalogue::Package>* rows_;
    CatalogueGrid* grid_;
    QTimer* timer_;
    QString lastRefusal_;
};

}  // namespace studio::ui
