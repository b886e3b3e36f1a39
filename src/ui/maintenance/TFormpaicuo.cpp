/*
 * Checks goods data and order goods lines for malformed values and lets the operator correct goods
 * records. On the first tab the list shows goods records; selecting one fills the form and records
 * its row id in shownRow_, and save writes the form back under that id. checkGoods collects faults
 * into faults_ and the report list, and picking a report line opens the faulty record at the
 * matching box. physical_ holds the category's flag, which is mirrored as True or False in the
 * read-only bz box. The second tab reports quantity faults in the txzengjia1 or txzengjia3 lines.
 */
#include "ui/maintenance/TFormpaicuo.h"

#include "core/catalogue/Categories.h"
#include "core/store/Connections.h"
#include "core/store/DbError.h"
#include "ui/models/RowModel.h"
#include "ui/shell/Messages.h"
#include "ui/widgets/FormParts.h"
#include "ui/widgets/Hint.h"
#include "ui/widgets/KeyFilter.h"
#include "ui/widgets/ListView.h"
#include "ui/widgets/OneWindow.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace studio::ui {

using maintenance::GoodsField;
using maintenance::GoodsRecord;

TFormpaicuo::TFormpaicuo(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("TFormpaicuo"));
    OneWindow::claim(this, objectName());
    setWindowTitle(QStringLiteral("数据排错"));
    resize(960, 640);
    auto* layout = new QVBoxLayout(this);
    auto* title = new QLabel(QStringLiteral("数 据 排 错"), this);
    QFont big = title->font();
    big.setPointSize(big.pointSize() + 6);
    big.setBold(true);
    title->setFont(big);
    layout->addWidget(title);
    auto* tabs = new QTabWidget(this);
    tabs->setObjectName(QStringLiteral("tabs"));
    layout->addWidget(tabs);

    // Goods records.
    auto* goodsPage = new QWidget(tabs);
    auto* goodsLayout = new QVBoxLayout(goodsPage);
    auto* top = new QHBoxLayout;
    using C = models::Columns<GoodsRecord>;
    // The list shows only some fields; unit and remark appear in the form alone.
    model_ = new models::RowModel<GoodsRecord>(
        {C::text(QStringLiteral("商品编号"), [](const GoodsRecord& r) { return r.goods.spid; }),
         C::text(QStringLiteral("商品名称"), [](const GoodsRecord& r) { return r.goods.spname; }),
         C::text(QStringLiteral("商品类别"), [](const GoodsRecord& r) { return r.goods.splb; }),
         C::text(QStringLiteral("商品进价"), [](const GoodsRecord& r) { return r.goods.spjiaga1; }),
         C::text(QStringLiteral("商品销售价"),
                 [](const GoodsRecord& r) { return r.goods.spjiage2; }),
         C::text(QStringLiteral("商品数量"), [](const GoodsRecord& r) { return r.goods.sl; }),
         C::text(QStringLiteral("商品面积"), [](const GoodsRecord& r) { return r.goods.mianji; })},
        this);
    list_ = new ListView(model_, QStringLiteral("goodsList"), goodsPage);
    top->addWidget(list_, 3);
    auto* form = new QFormLayout;
    spid_ = addFormBox(form, goodsPage, "spid", QStringLiteral("商品编号"));
    spname_ = addFormBox(form, goodsPage, "spname", QStringLiteral("商品名称"));
    spdanwei_ = addFormBox(form, goodsPage, "spdanwei", QStringLiteral("商品单位"));
    spjiaga1_ = addFormBox(form, goodsPage, "spjiaga1", QStringLiteral("商品进价"));
    spjiage2_ = addFormBox(form, goodsPage, "spjiage2", QStringLiteral("商品销售价"));
    splb_ = new QComboBox(goodsPage);
    splb_->setObjectName(QStringLiteral("splb"));
    splb_->setEditable(false);
    auto* splbLabel = new QLabel(QStringLiteral("商品类别"), goodsPage);
    splbLabel->setBuddy(splb_);
    form->addRow(splbLabel, splb_);
    spbz_ = addFormBox(form, goodsPage, "spbz", QStringLiteral("商品备注"));
    sl_ = addFormBox(form, goodsPage, "sl", QStringLiteral("商品数量"));
    mianji_ = addFormBox(form, goodsPage, "mianji", QStringLiteral("商品面积"));
    // bz only mirrors physical_, and the goods number stays locked unless openFault unlocks it for
    // a Number fault.
    bz_ = addFormBox(form, goodsPage, "bz", QStringLiteral("bz"));
    bz_->setReadOnly(true);
    spid_->setReadOnly(true);
    // Prices, quantity and area accept only digits and a decimal point.
    for (QLineEdit* e : {spjiaga1_, spjiage2_, sl_, mianji_})
        restrictKeys(e, KeySet::DigitsAndPoint);
    chainEnter({spid_, spname_, spdanwei_, spjiaga1_, spjiage2_, splb_, spbz_, sl_, mianji_});
    top->addLayout(form, 2);
    goodsLayout->addLayout(top, 3);
    goodsLayout->addWidget(new QLabel(QStringLiteral("出错原因："), goodsPage));
    goodsReport_ = new QListWidget(goodsPage);
    goodsReport_->setObjectName(QStringLiteral("goodsReport"));
    goodsLayout->addWidget(goodsReport_, 1);
    addHint(goodsLayout, goodsPage,
            QStringLiteral("通常录入商品完成后，需要检查一下您录入的商品数据格式是否合法，"
                           "请点“开始排错”，出现错误会自动停止，然后您修改好后，点保存。"));
    auto* goodsButtons = new QHBoxLayout;
    auto* check = new QPushButton(QStringLiteral("开始排错"), goodsPage);
    check->setObjectName(QStringLiteral("checkGoods"));
    auto* saveButton = new QPushButton(QStringLiteral("保 存"), goodsPage);
    saveButton->setObjectName(QStringLiteral("saveGoods"));
    for (QPushButton* b : {check, saveButton}) {
        b->setAutoDefault(false);
        goodsButtons->addWidget(b);
    }
    goodsButtons->addStretch();
    goodsLayout->addLayout(goodsButtons);
    tabs->addTab(goodsPage, QStringLiteral("商品数据排错1"));

    // Order goods lines.
    auto* linesPage = new QWidget(tabs);
    auto* linesLayout = new QVBoxLayout(linesPage);
    linesReport_ = new QPlainTextEdit(linesPage);
    linesReport_->setObjectName(QStringLiteral("linesReport"));
    linesReport_->setReadOnly(true);
    linesLayout->addWidget(linesReport_);
    auto* lineButtons = new QHBoxLayout;
    auto* checkPackage = new QPushButton(QStringLiteral("开始排错"), linesPage);
    checkPackage->setObjectName(QStringLiteral("checkPackageLines"));
    auto* checkAdded = new QPushButton(QStringLiteral("加选商品排错"), linesPage);
    checkAdded->setObjectName(QStringLiteral("checkAddedLines"));
    for (QPushButton* b : {checkPackage, checkAdded}) {
        b->setAutoDefault(false);
        lineButtons->addWidget(b);
    }
    lineButtons->addStretch();
    linesLayout->addLayout(lineButtons);
    tabs->addTab(linesPage, QStringLiteral("商品数据排错2"));

    addCommandRow(layout, this, {});

    connect(check, &QPushButton::clicked, this, &TFormpaicuo::checkGoods);
    connect(saveButton, &QPushButton::clicked, this, &TFormpaicuo::save);
    connect(checkPackage, &QPushButton::clicked, this,
            [this] { checkLines(QStringLiteral("txzengjia1")); });
    connect(checkAdded, &QPushButton::clicked, this,
            [this] { checkLines(QStringLiteral("txzengjia3")); });
    // Selecting a list row fills the form; an invalid current index, as after a reload, is
    // ignored.
    connect(list_->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) {
                if (current.isValid()) showRecord(current.row());
            });
    // The report's last line is the "check done" text, whose index is past faults_, so openFault
    // ignores it.
    connect(goodsReport_, &QListWidget::currentRowChanged, this, &TFormpaicuo::openFault);
    // A category's item data holds its physical flag, so choosing a category also updates
    // physical_ and the bz box.
    connect(splb_, &QComboBox::activated, this, [this](int index) {
        physical_ = splb_->itemData(index).toBool();
        bz_->setText(physical_ ? QStringLiteral("True") : QStringLiteral("False"));
    });

    // Categories are filled before loadGoods, because its first selection calls showRecord, which
    // looks up the record's category text in this box.
    for (const catalogue::Category& c : catalogue::categories(store::mainDb()))
        splb_->addItem(c.name, c.physical);
    loadGoods();
}

void TFormpaicuo::loadGoods() {
    model_->setRows(maintenance::goodsRecords(store::mainDb()));
    // Selecting the first row fills the form through the selection signal.
    if (!model_->rows().isEmpty()) list_->selectRowIndex(0);
}

void TFormpaicuo::showRecord(int index) {
    const GoodsRecord& r = model_->rowAt(index);
    const catalogue::Goods& g = r.goods;
    // shownRow_ is what save writes to, so it must change together with the form.
    shownRow_ = r.row;
    spid_->setText(g.spid);
    // Each record shown locks the number again, even if a Number fault had unlocked it for an
    // earlier record.
    spid_->setReadOnly(true);
    spname_->setText(g.spname);
    spdanwei_->setText(g.spdanwei);
    spjiaga1_->setText(g.spjiaga1);
    spjiage2_->setText(g.spjiage2);
    // A category not among the listed ones gives index -1 and an empty box; save then takes the
    // empty text as the category.
    splb_->setCurrentIndex(splb_->findText(g.splb));
    spbz_->setText(g.spbz);
    sl_->setText(g.sl);
    mianji_->setText(g.mianji);
    physical_ = g.physical;
    bz_->setText(physical_ ? QStringLiteral("True") : QStringLiteral("False"));
}

// Maps a fault's field to the form box that fixes it. Category has no line edit and returns null,
// so openFault focuses the category box instead.
QLineEdit* TFormpaicuo::box(GoodsField field) const {
    switch (field) {
        case GoodsField::SalePrice:
            return spjiage2_;
        case GoodsField::PurchasePrice:
            return spjiaga1_;
        case GoodsField::Quantity:
            return sl_;
        case GoodsField::Area:
            return mianji_;
        case GoodsField::Number:
            return spid_;
        case GoodsField::Name:
            return spname_;
        case GoodsField::Category:
            return nullptr;
    }
    return nullptr;
}

void TFormpaicuo::openFault(int reportLine) {
    // Rejects the -1 sent while the report is cleared and any line past the faults, such as the
    // closing "done" line.
    if (reportLine < 0 || reportLine >= faults_.size()) return;
    const maintenance::GoodsFault& fault = faults_.at(reportLine);
    // Faults name a record's row id, not a list position, so the list is searched for that id.
    for (int i = 0; i < model_->rowCount(); ++i) {
        if (model_->rowAt(i).row != fault.row) continue;
        list_->selectRowIndex(i);
        showRecord(i);
        break;
    }
    // Only a fault in the goods number makes the number editable.
    if (fault.field == GoodsField::Number) spid_->setReadOnly(false);
    if (QLineEdit* e = box(fault.field)) {
        e->setFocus();
        e->selectAll();
    } else {
        splb_->setFocus();
    }
}

void TFormpaicuo::checkGoods() {
    goodsReport_->clear();
    loadGoods();
    // The faults are taken from a fresh read of the records, and faults_ is reassigned before the
    // report rows that index it are added.
    faults_ = maintenance::goodsFaults(maintenance::goodsRecords(store::mainDb()));
    for (const maintenance::GoodsFault& f : faults_) goodsReport_->addItem(f.report);
    // The "done" line is always added after the faults, whether or not there are any.
    goodsReport_->addItem(maintenance::goodsCheckDone());
    if (faults_.isEmpty()) {
        info(this, maintenance::goodsCheckDone());
        return;
    }
    // Every fault is in the report; the first record is opened at its faulty box.
    const QString first = faults_.first().message;
    // Making row 0 current emits currentRowChanged, which opens the first fault's record and box
    // before the warning is shown.
    goodsReport_->setCurrentRow(0);
    warn(this, first);
}

void TFormpaicuo::save() {
    // A row id of zero means no record is shown, so there is nothing to save.
    if (shownRow_ == 0) return;
    GoodsRecord r;
    r.row = shownRow_;
    // The brace list follows the member order of catalogue::Goods, so the boxes must stay in this
    // order.
    r.goods = {spid_->text(),     spname_->text(),   splb_->currentText(), spdanwei_->text(),
               spjiaga1_->text(), spjiage2_->text(), sl_->text(),          mianji_->text(),
               physical_,         spbz_->text()};
    Status s = Status::success();
    // A DbError is turned into a failure status so that one warning path covers both kinds of
    // failure.
    try {
        s = maintenance::saveGoodsRecord(store::mainDb(), r);
    } catch (const DbError& e) {
        s = Status::failure(e.userMessage());
    }
    if (!s) {
        warn(this, s.message());
        return;
    }
    // The row id is kept across the reload so that the same record is selected again, which
    // refills the form from what was stored.
    const qint64 row = shownRow_;
    loadGoods();
    for (int i = 0; i < model_->rowCount(); ++i)
        if (model_->rowAt(i).row == row) list_->selectRowIndex(i);
    info(this, QStringLiteral("保存成功！"));
}

void TFormpaicuo::checkLines(const QString& table) {
    linesReport_->clear();
    const auto faults = maintenance::lineQuantityFaults(store::mainDb(), table);
    for (const maintenance::LineFault& f : faults) linesReport_->appendPlainText(f.report);
    // The warning appears only when faults were found; the "done" line and message always follow.
    if (!faults.isEmpty()) warn(this, maintenance::lineFaultMessage());
    linesReport_->appendPlainText(maintenance::lineCheckDone());
    info(this, maintenance::lineCheckDone());
}

}  // namespace studio::ui
