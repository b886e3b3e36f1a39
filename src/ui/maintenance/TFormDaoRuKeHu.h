#pragma once

#include "core/maintenance/CustomerImport.h"

#include <QDialog>
#include <QList>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace studio::ui {

class ListView;
namespace models {
template <class Row>
class RowModel;
}

// "导入客户资料": a customer list from an .xlsx or .csv file. The operator chooses
// the file, which of its columns fills each field of the couple's record and (for
// a CSV) its text encoding; the preview shows every row with the reason it would
// be refused, and "导入" writes the good rows after a backup.
class TFormDaoRuKeHu : public QDialog {
    Q_OBJECT
public:
    explicit TFormDaoRuKeHu(QWidget* parent = nullptr);
    // Reads a file as "选择文件…" does after the file chooser.
    void loadFile(const QString& path);

private:
    void chooseFile();
    void readFile();
    void fillColumnChoices(const maintenance::ImportMapping& guess);
    void recheck();
    void showPreview();
    void runImport();
    maintenance::ImportMapping mapping() const;

    QLineEdit* file_ = nullptr;
    QComboBox* encoding_ = nullptr;
    QComboBox* headingRow_ = nullptr;
    QList<QComboBox*> columns_;  // one per field of importFields()
    QLabel* summary_ = nullptr;
    QCheckBox* refusedOnly_ = nullptr;
    models::RowModel<maintenance::ImportRow>* model_ = nullptr;
    ListView* preview_ = nullptr;
    QPushButton* import_ = nullptr;

    maintenance::SheetTable table_;
    maintenance::ImportCheck check_;
    bool filling_ = false;  // the mapping boxes are being filled, not chosen
};

}  // namespace studio::ui
