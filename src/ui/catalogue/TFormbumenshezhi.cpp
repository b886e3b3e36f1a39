/*
 * Manages departments with a list and a single name box. The box shows the selected department, or
 * a new unsaved one when currentId_ is 0. Typed changes are stored through storeTyped whenever the
 * selection moves, a command runs or the dialog closes, and reload refetches the list and
 * reselects by id. loading_ marks programmatic selection changes so the selection handler ignores
 * them. shownName_ is the last stored or shown name that typing is compared against.
 */
#include "ui/catalogue/TFormbumenshezhi.h"

#include "ui/widgets/FormParts.h"

#include "core/store/Connections.h"
#include "ui/catalogue/CatalogueGrid.h"
#include "ui/catalogue/WriteErrors.h"
#include "ui/shell/Messages.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace studio::ui {

TFormbumenshezhi::TFormbumenshezhi(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("TFormbumenshezhi"));
    setWindowTitle(QStringLiteral("部门设置"));
    auto* layout = new QVBoxLayout(this);
    using catalogue::Department;
    using C = models::Columns<Department>;
    rows_ =
        new models::RowModel<Department>({C::number(QStringLiteral("部门编号"), &Department::id),
                                          C::text(QStringLiteral("部门名称"), &Department::name)},
                                         this);
    rows_->setKey([](const Department& d) { return QString::number(d.id); });
    grid_ = new CatalogueGrid(rows_, this);
    grid_->setObjectName(QStringLiteral("DBGrid1"));
    layout->addWidget(grid_, 1);
    auto* form = new QFormLayout;
    name_ = new QLineEdit(this);
    name_->setObjectName(QStringLiteral("name"));
    form->addRow(QStringLiteral("部门名称："), name_);
    layout->addLayout(form);
    addHint(layout, this, QStringLiteral("提示：删除部门后，部门下的员工也会一起删掉。"));
    addCommandRow(layout, this,
                  {{{QStringLiteral("增加部门"), "addButton", [this] { addDepartment(); }},
                    {QStringLiteral("修改部门"), "modifyButton", [this] { storeDepartment(); }},
                    {QStringLiteral("删除部门"), "deleteButton", [this] { deleteDepartment(); }}}});

    // With a pending change, storing is deferred to the next event-loop pass. The chosen
    // department's id is captured now because reload rebuilds the rows and a row index would no
    // longer match.
    connect(grid_, &CatalogueGrid::currentRowChanged, this, [this](int row) {
        if (loading_) return;
        if (!hasTypedChange()) {
            showRow(row);
            return;
        }
        // Stored once the selection has settled: the list is rebuilt afterwards.
        const qint64 chosen = grid_->keyAt(row).toLongLong();
        QTimer::singleShot(0, this, [this, chosen] {
            if (storeTyped()) {
                reload(chosen);
                return;
            }
            // Refused: the operator stays on the department with the typed name.
            loading_ = true;
            // On refusal, the selection returns to the department being edited, or to none for a
            // new one. loading_ is set so this handler does not react to that move.
            if (currentId_ == 0 || !grid_->selectKey(QString::number(currentId_)))
                grid_->selectRowIndex(-1);
            loading_ = false;
        });
    });
    reload(0);
    resize(420, 460);
}

void TFormbumenshezhi::reload(qint64 selectId) {
    std::vector<catalogue::Department> departments;
    try {
        departments = catalogue::departments(store::mainDb());
    } catch (const DbError& e) {
        showWriteError(this, e);
    }
    loading_ = true;
    rows_->setRows(departments);
    if (selectId != 0) grid_->selectKey(QString::number(selectId));
    loading_ = false;
    showRow(grid_->currentRowIndex());
}

// True when the box differs from shownName_, except that blank text for a new department counts as
// nothing typed. For example, currentId_ 0 with "  " gives false, while a shown "Sales" edited to
// "Sales2" gives true.
bool TFormbumenshezhi::hasTypedChange() const {
    const QString typed = name_->text();
    return typed != shownName_ && !(currentId_ == 0 && typed.trimmed().isEmpty());
}

void TFormbumenshezhi::showRow(int row) {
    if (row < 0 || row >= rows_->rowCount()) {
        currentId_ = 0;
        shownName_.clear();
    } else {
        currentId_ = rows_->rowAt(row).id;
        shownName_ = rows_->rowAt(row).name;
    }
    name_->setText(shownName_);
}

// Adds when currentId_ is 0 and adopts the new id on success; otherwise renames. On success
// shownName_ takes the trimmed box text.
bool TFormbumenshezhi::storeTyped() {
    if (!hasTypedChange()) return true;
    const QString typed = name_->text();
    Status s = Status::success();
    try {
        qint64 newId = 0;
        s = currentId_ == 0 ? catalogue::addDepartment(store::mainDb(), typed, &newId)
                            : catalogue::renameDepartment(store::mainDb(), currentId_, typed);
        if (s && currentId_ == 0) currentId_ = newId;
    } catch (const DbError& e) {
        showWriteError(this, e);
        return false;
    }
    if (!s) {
        info(this, s.message());
        name_->setFocus();
        return false;
    }
    shownName_ = name_->text().trimmed();
    return true;
}

// A refused store abandons the add. The selection is cleared under loading_ so the handler does
// not load a row into the box.
void TFormbumenshezhi::addDepartment() {
    if (!storeTyped()) return;
    loading_ = true;
    grid_->selectRowIndex(-1);
    loading_ = false;
    currentId_ = 0;
    shownName_.clear();
    name_->clear();
    name_->setFocus();
}

void TFormbumenshezhi::storeDepartment() {
    if (!storeTyped()) return;
    reload(currentId_);
}

// After confirmation, a database error is reported, but the state still resets and the list is
// reloaded from the database.
void TFormbumenshezhi::deleteDepartment() {
    if (currentId_ == 0) {
        // A department not stored yet is simply dropped.
        name_->clear();
        shownName_.clear();
        return;
    }
    if (!ask(this, QStringLiteral("删除部门操作,会删除部门及该部门下的员工！"))) return;
    try {
        catalogue::deleteDepartment(store::mainDb(), currentId_);
    } catch (const DbError& e) {
        showWriteError(this, e, true);
    }
    currentId_ = 0;
    shownName_.clear();
    reload(0);
}

// Both accept and reject pass through here, so closing first stores typed changes; a refusal keeps
// the dialog open.
void TFormbumenshezhi::done(int result) {
    if (!storeTyped()) return;
    QDialog::done(result);
}

}  // namespace studio::ui
