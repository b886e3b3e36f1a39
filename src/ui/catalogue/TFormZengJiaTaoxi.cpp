/*
 * Adds packages one after another, or edits one, depending on whether a package number was passed.
 * In edit mode the fields are loaded from the database and the number box is read-only; save then
 * updates the package and closes the dialog. In add mode save inserts, clears every box and
 * returns focus to the number box for the next package.
 */
#include "ui/catalogue/TFormZengJiaTaoxi.h"

#include "core/catalogue/Packages.h"
#include "core/common/Money.h"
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

TFormZengJiaTaoxi::TFormZengJiaTaoxi(const QString& taoxiid, QWidget* parent)
    : QDialog(parent), addMode_(taoxiid.isEmpty()) {
    setObjectName(QStringLiteral("TFormZengJiaTaoxi"));
    setWindowTitle(addMode_ ? QStringLiteral("增加套系名称") : QStringLiteral("修改套系名称"));
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    auto box = [this, form](const char* name, const char16_t* caption) {
        return addFormBox(form, this, name, QString::fromUtf16(caption));
    };
    taoxiid_ = box("taoxiid", u"套系编号：");
    taoxiname_ = box("taoxiname", u"套系名称：");
    taoxijiage_ = box("taoxijiage", u"套系价格：");
    zs_ = box("zs", u"套系张数：");
    restrictKeys(taoxiid_, KeySet::Digits);
    restrictKeys(taoxijiage_, KeySet::DigitsAndPoint);
    restrictKeys(zs_, KeySet::DigitsAndPoint);
    // On leaving the price box, a value Money can parse is rewritten in Money's own format; text
    // it cannot parse is left as typed.
    connect(taoxijiage_, &QLineEdit::editingFinished, this, [this] {
        if (const auto price = Money::tryParse(taoxijiage_->text()))
            taoxijiage_->setText(price->toString());
    });
    layout->addLayout(form);
    addHint(layout, this, QStringLiteral("新增套系时，输入的套系编号请不要和已经存在的编号重复。"));
    QPushButton* saveButton =
        addCommandRow(layout, this,
                      {{{QStringLiteral("保 存"), "saveButton", [this] { save(); }}},
                       QStringLiteral("关 闭"),
                       CommandRowSpec::Close::Reject})
            .first();
    chainEnter({taoxiid_, taoxiname_, taoxijiage_, zs_, saveButton});

    if (!addMode_) {
        // Orders and package goods refer to the number: it is not changed here.
        taoxiid_->setReadOnly(true);
        try {
            if (const auto p = catalogue::package(store::mainDb(), taoxiid)) {
                taoxiid_->setText(p->taoxiid);
                taoxiname_->setText(p->taoxiname);
                taoxijiage_->setText(p->taoxijiage);
                zs_->setText(p->zs);
            }
        } catch (const DbError& e) {
            // If loading fails, the boxes stay empty while the number box remains read-only.
            showWriteError(this, e);
        }
        taoxiname_->setFocus();
    }
    resize(360, 240);
}

void TFormZengJiaTaoxi::save() {
    const catalogue::Package p{taoxiid_->text(), taoxiname_->text(), taoxijiage_->text(),
                               zs_->text()};
    Status s = Status::success();
    try {
        s = addMode_ ? catalogue::addPackage(store::mainDb(), p)
                     : catalogue::updatePackage(store::mainDb(), p);
    } catch (const DbError& e) {
        showWriteError(this, e);
        return;
    }
    // A refused save keeps the dialog open and its text intact. Focus moves to the number box only
    // for the duplicate-number refusal in add mode, which is recognised by exact message text.
    if (!s) {
        info(this, s.message());
        if (addMode_ && s.message() == QStringLiteral("套系编号已经存在，请修改套系编号。"))
            taoxiid_->setFocus();
        return;
    }
    if (!addMode_) {
        accept();
        return;
    }
    for (QLineEdit* e : {taoxiid_, taoxiname_, taoxijiage_, zs_}) e->clear();
    taoxiid_->setFocus();
}

}  // namespace studio::ui
