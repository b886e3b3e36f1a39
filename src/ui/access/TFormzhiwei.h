#pragma once

#include "core/access/Positions.h"

#include <QDialog>

class QCheckBox;
class QLineEdit;
class QStandardItemModel;
class QTableView;

namespace studio::ui {

// Positions and the discount and gift rights an operator in each starts with. The
// row being edited is stored by "增加" and by moving to another row; a new row
// not stored is dropped when the window closes.
class TFormzhiwei : public QDialog {
    Q_OBJECT
public:
    explicit TFormzhiwei(QWidget* parent = nullptr);

private:
    void reload(qint64 selectId);
    void startNewRow();
    void display(const access::Position& p);
    access::Position edited() const;
    // Stores the row being edited when it changed; false (message shown) when refused.
    bool storeEdited();
    void add();
    void remove();
    void rowChosen(int row);
    int rowOf(qint64 id) const;
    void selectRow(int row);

    QList<access::Position> rows_;
    access::Position loaded_;  // the row as it was shown; id 0 = the pending new row
    QStandardItemModel* model_;
    QTableView* grid_;
    QLineEdit* name_;
    QLineEdit* discount_;
    QCheckBox* gift_;
    bool quiet_ = false;  // selection changes made by the window itself
};

}  // namespace studio::ui
