#pragma once

#include "ui/widgets/ListView.h"

namespace studio::ui {

// The list of the catalogue and staff windows: a ListView whose model's rows carry
// a key (a number or id) by which the window finds a row again. The first row is
// chosen when the list fills; the chosen row stays chosen when the rows are
// replaced.
class CatalogueGrid : public ListView {
    Q_OBJECT
public:
    // With a first column "序号" (1 for the first row) unless numbered is false.
    CatalogueGrid(models::TableModel* model, QWidget* parent, bool numbered = true);

    int rowCount() const;
    QString currentKey() const;
    QString keyAt(int row) const;
    QString textAt(int row, int column) const;  // column counted without "序号"
    bool selectKey(const QString& key);
    void selectRowIndex(int row);  // -1 clears the choice
    // Rows move one at a time under the mouse wheel.
    void setWheelMovesOneRow(bool on) { wheelMovesOneRow_ = on; }

Q_SIGNALS:
    void currentRowChanged(int row);

protected:
    void wheelEvent(QWheelEvent* event) override;

private:
    QString keep_;
    bool wheelMovesOneRow_ = false;
};

}  // namespace studio::ui
