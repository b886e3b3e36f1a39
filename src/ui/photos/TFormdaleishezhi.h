#pragma once

#include "core/production/PictureStore.h"

#include <QDialog>
#include <vector>

class QLineEdit;
class QTableWidget;

namespace studio::ui {

// Renames the two picture categories; rows are neither added nor removed.
class TFormdaleishezhi : public QDialog {
    Q_OBJECT
public:
    explicit TFormdaleishezhi(QWidget* parent = nullptr);
    QTableWidget* list() const { return list_; }
    QLineEdit* nameBox() const { return name_; }

public Q_SLOTS:
    void renameCurrent();

private:
    void reload(int row);
    void showRow(int row);

    QTableWidget* list_;
    QLineEdit* name_;
    std::vector<production::Category> rows_;
};

}  // namespace studio::ui
