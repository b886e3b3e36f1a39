#pragma once

#include "core/maintenance/Backups.h"

#include <QDialog>

class QSpinBox;

namespace studio::ui {

class ListView;
namespace models {
template <class Row>
class RowModel;
}

// "数据库恢复": the backups with their time, size and order count; the operator
// chooses one, and how many backups are kept.
class TFormdbRestore : public QDialog {
    Q_OBJECT
public:
    explicit TFormdbRestore(QWidget* parent = nullptr);
    // The backup chosen when the dialog was accepted.
    QString chosenFolder() const { return chosen_; }

private:
    void choose();

    models::RowModel<maintenance::BackupEntry>* model_ = nullptr;
    ListView* list_ = nullptr;
    QSpinBox* keep_ = nullptr;
    QString chosen_;
};

}  // namespace studio::ui
