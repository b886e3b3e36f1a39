#pragma once

#include "core/catalogue/Staff.h"
#include "ui/models/RowModel.h"

#include <QByteArray>
#include <QDate>
#include <QDialog>
#include <memory>
#include <vector>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;

namespace studio::store {
class ScopedConnection;
}

namespace studio::ui {

class CatalogueGrid;
class PictureBox;

// The staff, beside the main window: a list and the boxes of the chosen employee,
// or of a new one, with the employee's photograph from the picture database.
class TFormRenYuanshezhi : public QDialog {
    Q_OBJECT
public:
    explicit TFormRenYuanshezhi(QWidget* parent = nullptr);
    ~TFormRenYuanshezhi() override;

    CatalogueGrid* grid() const { return grid_; }
    CatalogueGrid* detailGrid() const { return details_; }
    QLineEdit* box(const QString& objectName) const;
    QComboBox* departmentBox() const { return department_; }
    PictureBox* photoBox() const { return photo_; }
    qint64 currentEmployee() const { return currentId_; }
    QTabWidget* tabs() const { return tabs_; }
    QLabel* detailTitle() const { return detailTitle_; }

    // The daily reminder's staff row: only the employees born on the day after
    // today, on the details page, under a red title; the page for adding is hidden.
    void showBirthdaysTomorrow(const QDate& today);

public Q_SLOTS:
    void choosePhoto();
    // Shows a photograph file (the file dialog's answer) to be stored with the employee.
    bool loadPhotoFile(const QString& path);
    void addEmployee();
    void deleteEmployee();
    // Starts a new, empty employee.
    void startNew();

protected:
    void done(int result) override;

private:
    void reload(qint64 selectId);
    void showEmployee(const catalogue::Employee& e);
    catalogue::Employee edited() const;
    // Stores the changes of the current existing employee; false when refused.
    bool storeChanges();
    QSqlDatabase pictures() const;
    void markChanged() {
        if (!loading_) changed_ = true;
    }

    std::unique_ptr<store::ScopedConnection> pictures_;
    QTabWidget* tabs_;
    models::RowModel<catalogue::Employee>* employees_;
    models::RowModel<catalogue::Employee>* employeeDetails_;
    CatalogueGrid* grid_;
    CatalogueGrid* details_;
    QLabel* detailTitle_ = nullptr;
    QLineEdit *bm_, *name_, *shengri_, *shenfenzheng_, *addr_, *tel_;
    QLineEdit *hetongdate_, *peixunfei_, *jibie_, *gsid_, *gangweigongzi_;
    QLineEdit *jibengongzi_, *yanglao_, *yiliao_, *gonglinggongzi_, *bz_;
    QComboBox* department_;
    PictureBox* photo_;
    QPushButton* addButton_;
    std::vector<catalogue::Employee> rows_;
    qint64 currentId_ = 0;
    QByteArray newPhoto_;
    bool changed_ = false;
    bool loading_ = false;
};

}  // namespace studio::ui
