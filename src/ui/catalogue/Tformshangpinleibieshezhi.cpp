#include "ui/catalogue/Tformshangpinleibieshezhi.h"

#include "ui/widgets/NamedButton.h"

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
    grid_ = new CatalogueGrid({QStringLiteral("商品类别名称"), QStringLiteral("商品属性")}, this);
    grid_->setObjectName(QStringLiteral("DBGrid1"));
    layout->addWidget(grid_, 1);
    auto* hint = new QLabel(QStringLiteral("提示：新增商品类别请点“新增”；修改商品类别，请先选择想"
                                           "修改的商品类别名称，双击或者点“修改”"),
                            this);
    hint->setObjectName(QStringLiteral("hint"));
    hint->setWordWrap(true);
    hint->setStyleSheet(QStringLiteral("color: #a03040;"));
    layout->addWidget(hint);
    auto* buttons = new QHBoxLayout;
    const struct {
        const char16_t* caption;
        const char* name;
        void (Tformshangpinleibieshezhi::*slot)();
    } commands[] = {{u"新增", "addButton", &Tformshangpinleibieshezhi::addCategories},
                    {u"修改", "modifyButton", &Tformshangpinleibieshezhi::modifyCategory},
                    {u"删除", "deleteButton", &Tformshangpinleibieshezhi::deleteCategory}};
    buttons->addStretch();
    for (const auto& c : commands) {
        auto* b = namedButton(this, QString::fromUtf16(c.caption), c.name);
        connect(b, &QPushButton::clicked, this, c.slot);
        buttons->addWidget(b);
    }
    auto* closeButton = namedButton(this, QStringLiteral("关闭"), "closeButton");
    connect(closeButton, &QPushButton::clicked, this, &QDialog::accept);
    buttons->addWidget(closeButton);
    layout->addLayout(buttons);
    connect(grid_, &CatalogueGrid::rowActivated, this, [this] { modifyCategory(); });
    reload();
    resize(520, 480);
}

void Tformshangpinleibieshezhi::reload() {
    std::vector<QStringList> rows;
    QStringList keys;
    try {
        for (const catalogue::Category& c : catalogue::categories(store::mainDb())) {
            rows.push_back({c.name, catalogue::kindText(c.physical)});
            keys << QString::number(c.id);
        }
    } catch (const DbError& e) {
        showWriteError(this, e);
    }
    grid_->setRows(rows, keys);
}

void Tformshangpinleibieshezhi::addCategories() {
    TFormShangpinleibieappend dialog(0, this);
    dialog.exec();
    reload();
}

void Tformshangpinleibieshezhi::modifyCategory() {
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
        showWriteError(this, e, true);
    }
    reload();
}

}  // namespace studio::ui
