/*
 * Provides one form of nine text boxes for a goods item, built by a private constructor and put
 * into add or modify mode by the two public ones. In add mode the category is fixed, and each
 * successful save inserts the goods, remembers its number for copyPrevious and clears the form for
 * the next entry. In modify mode the goods are loaded by number, and saving updates them and
 * accepts the dialog. physical_ comes from the caller's category or from the stored goods, and is
 * saved with them.
 */
#include "ui/catalogue/TFormshangpinxinzeng.h"

#include "core/catalogue/Goods.h"
#include "core/store/Connections.h"
#include "ui/catalogue/WriteErrors.h"
#include "ui/shell/Messages.h"
#include "ui/widgets/FormParts.h"
#include "ui/widgets/KeyFilter.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace studio::ui {

TFormshangpinxinzeng::TFormshangpinxinzeng(bool addMode, QWidget* parent)
    : QDialog(parent), addMode_(addMode) {
    setObjectName(QStringLiteral("TFormshangpinxinzeng"));
    setWindowTitle(addMode_ ? QStringLiteral("新增商品") : QStringLiteral("修改商品"));
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    // Each box gets an object name such as "spid", which box() later uses to find it.
    auto box = [this, form](const char* name, const char16_t* caption) {
        return addFormBox(form, this, name, QString::fromUtf16(caption));
    };
    spid_ = box("spid", u"商品编号：");
    spname_ = box("spname", u"商品名称：");
    spdanwei_ = box("spdanwei", u"商品单位：");
    spjiaga1_ = box("spjiaga1", u"商品进价：");
    spjiage2_ = box("spjiage2", u"商品卖价：");
    sl_ = box("sl", u"初始数量：");
    mianji_ = box("mianji", u"商品面积：");
    splb_ = box("splb", u"商品类别：");
    spbz_ = box("spbz", u"商品备注：");
    // The category is set by the caller and stays fixed in the form.
    splb_->setReadOnly(true);
    // Prices accept digits and a point; quantity and area accept digits only.
    restrictKeys(spjiaga1_, KeySet::DigitsAndPoint);
    restrictKeys(spjiage2_, KeySet::DigitsAndPoint);
    restrictKeys(sl_, KeySet::Digits);
    restrictKeys(mianji_, KeySet::Digits);
    layout->addLayout(form);
    addHint(layout, this,
            QStringLiteral("提示：新增商品的时候，请注意商品编号请不要和已经存在的商品编号重复。"));
    const QList<QPushButton*> buttons = addCommandRow(
        layout, this,
        {{{QStringLiteral("复制前一条记录"), "copyButton", [this] { copyPrevious(); }},
          {QStringLiteral("保存"), "saveButton", [this] { save(); }}},
         QStringLiteral("关闭"),
         CommandRowSpec::Close::Reject,
         1});
    copyButton_ = buttons[0];
    // Copying the previous record exists only in add mode.
    copyButton_->setEnabled(addMode_);
    // Enter walks the boxes; from the remark it reaches 保存.
    chainEnter({spid_, spname_, spdanwei_, spjiaga1_, spjiage2_, sl_, mianji_, spbz_, buttons[1]});
    resize(420, 420);
}

TFormshangpinxinzeng::TFormshangpinxinzeng(const QString& category, bool physical, QWidget* parent)
    : TFormshangpinxinzeng(true, parent) {
    physical_ = physical;
    splb_->setText(category);
    // Starts the add form with its defaults and the cursor in the number box.
    clearForNext();
}

TFormshangpinxinzeng::TFormshangpinxinzeng(const QString& spid, QWidget* parent)
    : TFormshangpinxinzeng(false, parent) {
    // The number identifies the goods in every order line: it is not changed here.
    spid_->setReadOnly(true);
    // If no goods item has this number, the boxes stay empty and physical_ stays false.
    try {
        if (const auto g = catalogue::goods(store::mainDb(), spid)) {
            spid_->setText(g->spid);
            spname_->setText(g->spname);
            spdanwei_->setText(g->spdanwei);
            spjiaga1_->setText(g->spjiaga1);
            spjiage2_->setText(g->spjiage2);
            sl_->setText(g->sl);
            mianji_->setText(g->mianji);
            splb_->setText(g->splb);
            spbz_->setText(g->spbz);
            physical_ = g->physical;
        }
    } catch (const DbError& e) {
        showWriteError(this, e);
    }
    // Focus starts at the name because the number box is read-only here.
    spname_->setFocus();
}

QLineEdit* TFormshangpinxinzeng::box(const QString& objectName) const {
    // Looks the box up by the object name given in the constructor; it returns null for any other
    // name.
    return findChild<QLineEdit*>(objectName);
}

void TFormshangpinxinzeng::clearForNext() {
    spid_->clear();
    spname_->clear();
    // New entries default to the unit 个 and 0 in every numeric box.
    spdanwei_->setText(QStringLiteral("个"));
    for (QLineEdit* number : {spjiaga1_, spjiage2_, sl_, mianji_})
        number->setText(QStringLiteral("0"));
    spbz_->clear();
    spid_->setFocus();
}

void TFormshangpinxinzeng::save() {
    // The fields are listed in the order of catalogue::Goods, so changing that struct's field
    // order changes which box lands where.
    catalogue::Goods g{spid_->text(),     spname_->text(),   splb_->text(), spdanwei_->text(),
                       spjiaga1_->text(), spjiage2_->text(), sl_->text(),   mianji_->text(),
                       physical_,         spbz_->text()};
    Status s = Status::success();
    try {
        s = addMode_ ? catalogue::addGoods(store::mainDb(), g)
                     : catalogue::updateGoods(store::mainDb(), g);
    } catch (const DbError& e) {
        showWriteError(this, e);
        return;
    }
    if (!s) {
        info(this, s.message());
        // The cursor goes to the box most likely at fault: the number on a duplicate or a blank
        // number, otherwise the name if that is blank.
        if (s.message() == catalogue::duplicateGoodsMessage() || spid_->text().trimmed().isEmpty())
            spid_->setFocus();
        else if (spname_->text().trimmed().isEmpty())
            spname_->setFocus();
        return;
    }
    // A modify is a single edit, so a successful save closes the dialog.
    if (!addMode_) {
        accept();
        return;
    }
    // The trimmed number is kept before clearing, so copyPrevious can reload what was just saved.
    previous_ = spid_->text().trimmed();
    clearForNext();
}

void TFormshangpinxinzeng::copyPrevious() {
    if (previous_.isEmpty()) {
        info(this, QStringLiteral("请先录入一个商品，在点复制。"));
        return;
    }
    try {
        // The category and the remark are not copied; the number is, and selectAll below lets the
        // first keystroke replace it.
        if (const auto g = catalogue::goods(store::mainDb(), previous_)) {
            spid_->setText(g->spid);
            spname_->setText(g->spname);
            spdanwei_->setText(g->spdanwei);
            spjiaga1_->setText(g->spjiaga1);
            spjiage2_->setText(g->spjiage2);
            sl_->setText(g->sl);
            mianji_->setText(g->mianji);
        }
    } catch (const DbError& e) {
        showWriteError(this, e);
    }
    spid_->setFocus();
    spid_->selectAll();
}

}  // namespace studio::ui
