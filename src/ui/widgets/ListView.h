#pragma once

#include <QTableView>

class QAbstractItemView;

namespace studio::ui {

// A right-click first chooses the row under the mouse (selected and current), so a
// menu command acts on the row the operator sees chosen.
void selectRowOnRightClick(QAbstractItemView* view);

namespace models {
class TableModel;
}

// The view of a list or report window: whole rows are chosen one at a time, a
// header click sorts (a third click restores the list's own order), columns fit
// their contents whenever the rows are replaced, and a double click or Enter
// activates the row.
class ListView : public QTableView {
    Q_OBJECT
public:
    ListView(models::TableModel* model, const QString& objectName, QWidget* parent);

    models::TableModel* listModel() const { return model_; }
    // The chosen row, -1 when none is chosen.
    int currentRowIndex() const;
    // Chooses a row and scrolls to it; -1 clears the choice.
    void selectRowIndex(int row);

Q_SIGNALS:
    void rowActivated(int row);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    models::TableModel* model_;
};

}  // namespace studio::ui
