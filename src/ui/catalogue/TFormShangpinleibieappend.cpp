/*
 * Adds product categories one after another, or modifies one, each with a name and a flag for
 * physical goods, through the catalogue's add and update calls. The constructor picks the mode
 * from the id and, when modifying, fills the boxes from the stored category. save then writes, and
 * either clears the name for the next category or accepts.
 */
#include "ui/catalogue/TFormShangpinleibieappend.h"

#include "ui/widgets/NamedButton.h"

#include "core/catalogue/Categories.h"
#include "core/store/Connections.h"
#include "ui/catalogue/WriteErrors.h"
#include "ui/shell/Messages.h"
#include "ui/widgets/FormParts.h"
#include "ui/widgets/Hint.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace studio::ui {

TFormShangpinleibieappend::TFormShangpinleibieappend(qint64 id, QWidget* parent)
    : QDialog(parent), id_(id) {
    setObjectName(QStringLiteral("TFormShangpinleibieappend"));
    setWindowTitle(isAddMode() ? QStringLiteral("新增商品类别") : QStringLiteral("修改商品类别"));
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    name_ = new QLineEdit(this);
    name_->setObjectName(QStringLiteral("name"));
    form->addRow(QStringLiteral("商品类别名称："), name_);
    physical_ = new QCheckBox(QStringLiteral("实物商品"), this);
    physical_->setObjectName(QStringLiteral("fenlei"));
    form->addRow(QString(), physical_);
    layout->addLayout(form);
    auto* explanation = new QLabel(
        QStringLiteral(
            "请注意实物商品和非实物商品的区别，实物商品有库存数量，非实物商品是指外加工\n"
            "或者服务性的商品，没有库存数量。是实物商品就打勾，不是实物商品就不打。"),
        this);
    explanation->setObjectName(QStringLiteral("explanation"));
    markAsHint(explanation);
    layout->addWidget(explanation);
    // 保存 is the default button, so Enter saves; 关闭 rejects without writing.
    addCommandRow(layout, this,
                  {{{QStringLiteral("保存"), "saveButton", [this] { save(); }}},
                   QStringLiteral("关闭"),
                   CommandRowSpec::Close::Reject})
        .first()
        ->setDefault(true);

    if (!isAddMode()) {
        try {
            // A category id that is not found leaves the boxes empty; a read error is shown and
            // the dialog still opens.
            if (const auto c = catalogue::category(store::mainDb(), id_)) {
                oldName_ = c->name;
                name_->setText(c->name);
                physical_->setChecked(c->physical);
            }
        } catch (const DbError& e) {
            showWriteError(this, e);
        }
    }
}

void TFormShangpinleibieappend::save() {
    Status s = Status::success();
    try {
        s = isAddMode()
                ? catalogue::addCategory(store::mainDb(), name_->text(), physical_->isChecked())
                : catalogue::updateCategory(store::mainDb(), id_, name_->text(),
                                            physical_->isChecked());
    } catch (const DbError& e) {
        showWriteError(this, e, !isAddMode());
        return;
    }
    // A refusal is told and focus goes back to the name, with both boxes kept.
    if (!s) {
        info(this, s.message());
        name_->setFocus();
        return;
    }
    // In add mode the dialog stays open: only the name is cleared, and the checkbox keeps its
    // state for the next category.
    if (isAddMode()) {
        name_->clear();
        name_->setFocus();
    } else {
        accept();
    }
}

}  // namespace studio::ui
