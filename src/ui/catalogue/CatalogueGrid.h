#pragma once

#include <QColor>
#include <QStringList>
#include <QTableView>
#include <vector>

class QStandardItemModel;

namespace studio::ui {

// The read-only list of the catalogue and staff windows: whole rows are chosen,
// the first column is the row number "序号" (1 for the first row), and each row
// carries a key (a number or id) by which the window finds it again.
class CatalogueGrid : public QTableView {
    Q_OBJECT
public:
    // Headings after "序号"; without a row-number column when numbered is false.
    CatalogueGrid(const QStringList& headings, QWidget* parent, bool numbered = true);

    // Replaces the rows; keeps the row with the same key chosen when there is one.
    void setRows(const std::vector<QStringList>& rows, const QStringList& keys);
    int rowCount() const;
    int currentRowIndex() const;
    QString currentKey() const;
    QString keyAt(int row) const;
    QString textAt(int row, int column) const;  // column counted without "序号"
    bool selectKey(const QString& key);
    void selectRowIndex(int row);  // -1 clears the choice
    void setRowColour(int row, const QColor& colour);
    // Rows move one at a time under the mouse wheel.
    void setWheelMovesOneRow(bool on) { wheelMovesOneRow_ = on; }

Q_SIGNALS:
    void rowActivated(int row);  // double click or Enter
    void currentRowChanged(int row);

protected:
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    QStandardItemModel* model_;
    bool numbered_;
    bool wheelMovesOneRow_ = false;
};

}  // namespace studio::ui
