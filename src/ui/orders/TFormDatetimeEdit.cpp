/*
 * Corrects an order's two names and five stage dates. The constructor builds one box per kFields
 * entry, keyed by column in fields_. It then lists every order number and shows the requested
 * order, or the first listed. showOrder reads the order's FlowDates and remembers kehuid_ and
 * version_. save sends the box texts with that version; on a stale result it reloads the order,
 * and on success it keeps the returned version.
 */
#include "ui/orders/TFormDatetimeEdit.h"

#include "core/orders/OrderEditing.h"
#include "core/store/Connections.h"
#include "core/store/DbError.h"
#include "ui/orders/StageFields.h"
#include "ui/shell/Messages.h"
#include "ui/widgets/FormParts.h"
#include "ui/widgets/Hint.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace studio::ui {
namespace {

// The entries' order must match the values array in showOrder, because that array is assigned to
// the boxes by position.
const struct {
    const char* column;
    const char16_t* caption;
    bool date;
} kFields[] = {{"name", u"男宾姓名：", false},       {"namev", u"女宾姓名：", false},
               {"yuyuedate", u"预约时间：", true},   {"paizhaodate", u"拍照时间：", true},
               {"xunpiandate", u"选片时间：", true}, {"qujiandate", u"取件时间：", true},
               {"jiehundate", u"结婚日期：", true}};

}  // namespace

TFormDatetimeEdit::TFormDatetimeEdit(QWidget* parent, qint64 kehuid) : QDialog(parent) {
    setObjectName(QStringLiteral("TFormDatetimeEdit"));
    setWindowTitle(QStringLiteral("修改流程时间"));
    auto* layout = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    orders_ = new QComboBox(this);
    orders_->setObjectName(QStringLiteral("orderList"));
    orders_->setEditable(false);
    addField(grid, 0, 0, QStringLiteral("客户编号："), orders_);
    int row = 1;
    for (const auto& f : kFields) {
        auto* edit = new QLineEdit(this);
        edit->setObjectName(QLatin1String(f.column));
        // Name boxes are capped at 10 characters; date boxes get the shared date behaviour
        // instead.
        if (f.date)
            makeDateField(edit);
        else
            edit->setMaxLength(10);
        fields_.insert(edit->objectName(), edit);
        addField(grid, row++, 0, QString::fromUtf16(f.caption), edit);
    }
    layout->addLayout(grid);
    layout->addWidget(noteLabel(QStringLiteral("当客户不能确定什么时间过来拍照、选片、取件的时候\n"
                                               "也可以不填，而一旦确定下来，就可以在这里填写或者\n"
                                               "修改以前填写不准确的时间，也可以修改打错的姓名。\n"
                                               "注意：如果空白的时间您不想填写，请不要点击。"),
                                this));
    addCommandRow(
        layout, this,
        {{{QStringLiteral("保 存"), "saveButton", [this] { save(); }}}, QStringLiteral("关 闭")});

    // If reading fails, the list stays empty, kehuid_ stays 0 and save does nothing.
    QList<qint64> numbers;
    try {
        numbers = orders::allOrderNumbers(store::mainDb());
    } catch (const DbError& e) {
        warn(this, e.userMessage());
    }
    for (qint64 k : numbers)
        orders_->addItem(QStringLiteral("%1").arg(k, 6, 10, QLatin1Char('0')), k);
    // Connected only after the list is filled, so adding items loads no order. The explicit
    // showOrder below covers a start index that does not change the current one.
    connect(orders_, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (index >= 0) showOrder(orders_->itemData(index).toLongLong());
    });
    // kehuid 0 means the first entry. An order that isn't listed gives findData -1, which also
    // falls back to the first entry.
    const int start = kehuid ? orders_->findData(kehuid) : 0;
    if (orders_->count() > 0) {
        orders_->setCurrentIndex(start >= 0 ? start : 0);
        showOrder(orders_->currentData().toLongLong());
    }
    resize(380, 360);
}

void TFormDatetimeEdit::showOrder(qint64 kehuid) {
    std::optional<orders::FlowDates> f;
    try {
        f = orders::flowDates(store::mainDb(), kehuid);
    } catch (const DbError& e) {
        warn(this, e.userMessage());
        return;
    }
    // No such order: the boxes, kehuid_ and version_ keep whatever was shown before.
    if (!f) return;
    kehuid_ = kehuid;
    version_ = f->version;
    // Same order as kFields, e.g. values[2] (yuyuedate) goes to the third box.
    const QString values[] = {f->name,        f->namev,      f->yuyuedate, f->paizhaodate,
                              f->xunpiandate, f->qujiandate, f->jiehundate};
    int i = 0;
    for (const auto& field : kFields)
        fields_.value(QLatin1String(field.column))->setText(values[i++]);
}

void TFormDatetimeEdit::save() {
    // No order has been shown, so there is nothing to save.
    if (kehuid_ == 0) return;
    orders::FlowDates f;
    f.kehuid = kehuid_;
    const auto text = [this](const char* column) {
        return fields_.value(QLatin1String(column))->text();
    };
    f.name = text("name");
    f.namev = text("namev");
    f.yuyuedate = text("yuyuedate");
    f.paizhaodate = text("paizhaodate");
    f.xunpiandate = text("xunpiandate");
    f.qujiandate = text("qujiandate");
    f.jiehundate = text("jiehundate");
    orders::SaveOutcome saved;
    try {
        saved = orders::saveFlowDates(store::mainDb(), f, version_);
    } catch (const DbError& e) {
        showTransactionError(this, QStringLiteral("没有保存，请关闭该窗口，重新进入"),
                             e.userMessage());
        return;
    }
    // On a stale result, the order is read again, replacing the typed values and the version, so a
    // retry starts from the stored data.
    if (!saved.ok()) {
        ShowPrompt(QStringLiteral("提示"), saved.status.message(), false);
        if (saved.stale) showOrder(kehuid_);
        return;
    }
    // Keeping the new version lets a second save in the same window pass the version check.
    version_ = saved.version;
    ShowPrompt(QStringLiteral("提示"), QStringLiteral("保存成功！"), false);
}

}  // namespace studio::ui
