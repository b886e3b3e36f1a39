/*
 * A dialog that takes physical goods into stock: a StockGoodsList on the left and, on the right, a
 * form with the chosen goods name and a quantity. Activating a goods row stores its id in spid_
 * and shows its name, and changing the category drops that choice. save passes the id and the raw
 * quantity text to takeIntoStock and shows the new stock figure on success. It then clears the
 * form and reloads the list so the stock column and the red marks show the write.
 */
#include "ui/stock/TFormPanDian.h"

#include "core/stock/StockIn.h"
#include "core/store/Connections.h"
#include "core/store/DbError.h"
#include "ui/shell/Messages.h"
#include "ui/stock/StockGoodsList.h"
#include "ui/widgets/FormParts.h"
#include "ui/widgets/Hint.h"
#include "ui/widgets/ListView.h"
#include "ui/widgets/NamedButton.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace studio::ui {

TFormPanDian::TFormPanDian(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("TFormPanDian"));
    setWindowTitle(QStringLiteral("商品入库"));
    auto* layout = new QVBoxLayout(this);
    auto* columns = new QHBoxLayout;
    goods_ = new StockGoodsList(this);
    // Stretch factors 3 and 2 give the list three fifths of the width and the form two fifths.
    columns->addWidget(goods_, 3);

    auto* right = new QVBoxLayout;
    auto* form = new QFormLayout;
    name_ = addFormBox(form, this, "spname", QStringLiteral("商品名称："));
    // The name is filled only from an activated row, so it always matches spid_.
    name_->setReadOnly(true);
    quantity_ = addFormBox(form, this, "sl", QStringLiteral("入库数量："));
    // Digits and a minus sign: a negative quantity corrects the stock downwards.
    quantity_->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("-?[0-9]{0,9}")), this));
    right->addLayout(form);
    QPushButton* save = namedButton(this, QStringLiteral("保 存"), "saveButton");
    connect(save, &QPushButton::clicked, this, &TFormPanDian::save);
    // Enter in the quantity box saves, just as the button does.
    connect(quantity_, &QLineEdit::returnPressed, this, &TFormPanDian::save);
    right->addWidget(save, 0, Qt::AlignLeft);
    outcome_ = new QLabel(this);
    outcome_->setObjectName(QStringLiteral("outcomeLine"));
    outcome_->setWordWrap(true);
    right->addWidget(outcome_);
    right->addWidget(noteLabel(QStringLiteral("提示：双击左边的商品商品名称就自动过来了。"), this));
    right->addWidget(noteLabel(QStringLiteral("该操作是对实物商品进行的。"), this));
    right->addStretch();
    columns->addLayout(right, 2);
    layout->addLayout(columns, 1);
    // No commands, only a close button that rejects the dialog.
    addCommandRow(layout, this, {{}, QStringLiteral("关闭"), CommandRowSpec::Close::Reject, 0});

    connect(goods_, &StockGoodsList::goodsActivated, this, [this](const stock::GoodsStock& g) {
        spid_ = g.spid;
        name_->setText(g.spname);
        quantity_->setFocus();
    });
    // The chosen goods may not be in the newly shown category, so the choice is dropped.
    connect(goods_->categoryBox(), &QComboBox::currentIndexChanged, this, [this] {
        spid_.clear();
        name_->clear();
    });
    resize(820, 560);
}

void TFormPanDian::save() {
    stock::StockInResult result;
    try {
        result = stock::takeIntoStock(store::mainDb(), spid_, quantity_->text());
    } catch (const DbError& e) {
        warn(this, e.userMessage());
        return;
    }
    if (!result.status) {
        warn(this, result.status.message(), QStringLiteral("提示"));
        (spid_.isEmpty() ? static_cast<QWidget*>(goods_->view()) : quantity_)->setFocus();
        return;
    }
    outcome_->setText(
        QStringLiteral("已保存：%1 入库 %2，现在库存 %3。")
            .arg(result.goods.spname, quantity_->text().trimmed(), result.goods.stockText()));
    spid_.clear();
    name_->clear();
    quantity_->clear();
    // The reload re-reads stock and threshold, so the received goods show their new figure and
    // colour.
    goods_->reload();
}

}  // namespace studio::ui
