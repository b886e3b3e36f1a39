#pragma once

#include "core/production/PictureStore.h"

#include <QDialog>
#include <vector>

class QLineEdit;
class QTableWidget;

namespace studio::ui {

// The usage choices of the picture viewer: typed in and added, or chosen in the
// list and deleted.
class TFormYongtu : public QDialog {
    Q_OBJECT
public:
    explicit TFormYongtu(QWidget* parent = nullptr);
    QTableWidget* list() const { return list_; }
    QLineEdit* entry() const { return entry_; }

public Q_SLOTS:
    void addUsage();
    void deleteUsage();

private:
    void reload();

    QTableWidget* list_;
    QLineEdit* entry_;
    std::vector<production::Usage> rows_;
};

}  // namespace studio::ui
