/*
 * Lists the goods categories, keyed by id, each shown with its kind. Adding and modifying both
 * open TFormShangpinleibieappend, with id 0 for a new category. Deleting removes the category
 * together with its goods after a confirmation. The list reloads after every dialog and every
 * delete.
 */
#include "ui/catalogue/Tformshangpinleibieshezhi.h"

#include "ui/widgets/FormParts.h"

#include "core/store/Connections.h"
#include "ui/catalogue/CatalogueGrid.h"
#include "ui/catalogue/TFormShangpinleibieappend.h"
#include "ui/catalogue/WriteErrors.h"
#include "ui/shell/Messages.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace studio::ui {

Tformshangpinleibieshezhi::Tformshangpinleibieshezhi(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("Tformshangpinleibieshezhi"));
    setWindowTitle(QStringLiteral("商品类别设置"));
    auto* layout = new QVBoxLayout(this);
    using catalogue::Category;
    using C = models::Columns<Category>;
    rows_ = new models::RowModel<Category>(
        {C::text(QStringLiteral("商品类别名称"), &Category::name),
         C::text(QStringLiteral("商品属性"),
                 [](const Category& c) { return catalogue::kindText(c.physical); })},
        this);
    // The key is the id as text; currentKey() is turned back into a number by modifyCategory and
    // deleteCategory.
    rows_->setKey([](const Category& c) { return QString::number(c.id); });
    grid_ = new CatalogueGrid(rows_, this);
    grid_->setObjectName(QStringLiteral("DBGrid1"));
    layout->addWidget(grid_, 1);
    addHint(layout, this,
            QStringLiteral("提示：新增商品类别请点“新增”；修改商品类别，请先选择想修改的商品类别"
                           "名称，双击或者点“修改”"));
    addCommandRow(layout, this,
                  {{{QStringLiteral("新增"), "addButton", [this] { addCategories(); }},
                    {QStringLiteral("修改"), "modifyButton", [this] { modifyCategory(); }},
                    {QStringLiteral("删除"), "deleteButton", [this] { deleteCategory(); }}}});
    // Activating a row, for example by double-clicking, edits that category.
    connect(grid_, &CatalogueGrid::rowActivated, this, [this] { modifyCategory(); });
    reload();
    resize(520, 480);
}

void Tformshangpinleibieshezhi::reload() {
    std::vector<catalogue::Category> categories;
    try {
        // On a store error categories stays empty, so the grid is cleared.
        categories = catalogue::categories(store::mainDb());
    } catch (const DbError& e) {
        showWriteError(this, e);
    }
    rows_->setRows(categories);
}

void Tformshangpinleibieshezhi::addCategories() {
    // Id 0 opens the append dialog for a new category.
    TFormShangpinleibieappend dialog(0, this);
    dialog.exec();
    reload();
}

void Tformshangpinleibieshezhi::modifyCategory() {
    // With no current row the key is empty, toLongLong gives 0, and nothing opens.
    const qint64 id = grid_->currentKey().toLongLong();
    if (id == 0) return;
    TFormShangpinleibieappend dialog(id, this);
    dialog.exec();
    reload();
}

void Tformshangpinleibieshezhi::deleteCategory() {
    const qint64 id = grid_->currentKey().toLongLong();
    if (id == 0) return;
    if (!ask(this, QStringLiteral(
                       "删除该商品类别后，同时也会把该商品类别下的商品一起删除，真的要删除吗？")))
        return;
    try {
        catalogue::deleteCategory(store::mainDb(), id);
    } catch (const DbError& e) {
        // The delete also removes the category's goods, so a failure is reported as a multi-row
        // write.
        showWriteError(this, e, true);
    }
    reload();
}

}  // namespace studio::ui
