#pragma once

#include "core/catalogue/Staff.h"
#include "ui/models/RowModel.h"

#include <QDialog>

class QLineEdit;

namespace studio::ui {

class CatalogueGrid;

// The departments. The name box edits the chosen department, or a new one after
// "增加部门"; what was typed is stored when another department is chosen or
// another command is used.
class TFormbumenshezhi : public QDialog {
    Q_OBJECT
public:
    explicit TFormbumenshezhi(QWidget* parent = nullptr);
    CatalogueGrid* grid() const { return grid_; }
    QLineEdit* nameBox() const { return name_; }

public Q_SLOTS:
    void addDepartment();
    void storeDepartment();
    void deleteDepartment();

protected:
    void done(int result) override;

private:
    // Stores what the box holds; false when it was refused.
    bool storeTyped();
    bool hasTypedChange() const;
    void reload(qint64 selectId);
    void showRow(int row);

    CatalogueGrid* grid_;
    QLineEdit* name_;
    models::RowModel<catalogue::Department>* rows_;
    qint64 currentId_ = 0;  // 0: a new department
    QString shownName_;
    bool loading_ = false;
};

}  // namespace studio::ui
