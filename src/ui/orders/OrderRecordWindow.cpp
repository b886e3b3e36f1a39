/*
 * Builds and fills the order window that the viewer and the review share. A subclass builds the
 * parts it wants; findCard or listOrders then lead to showOrder, which reads the order sheet anew,
 * fills the fields, goods lines, payments and flow panel, and ends in orderShown. clearOrder
 * resets the same parts to empty. kehuid_ stays 0 while no order is shown, which turns the photo,
 * export and print actions into no-ops, and version_ holds the version read so that writes by the
 * flow panel can move it forward.
 */
#include "ui/orders/OrderRecordWindow.h"

#include "core/orders/GoodsLinesMoney.h"
#include "core/reports/ReportCompany.h"
#include "core/store/Connections.h"
#include "core/store/DbError.h"
#include "ui/orders/StageFields.h"
#include "ui/photos/PhotoWindows.h"
#include "ui/shell/Guard.h"
#include "ui/shell/Messages.h"
#include "ui/widgets/FlowPanel.h"
#include "ui/widgets/GoodsLineEditor.h"
#include "ui/widgets/ListView.h"
#include "ui/widgets/NamedButton.h"
#include "ui/widgets/ReportPreview.h"

#include <QComboBox>
#include "ui/widgets/OrderHistoryButton.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace studio::ui {
namespace {

// The order's fields in screen order ("bukuanTotal" and "goodsArea" are figures).
const struct {
    const char* column;
    const char16_t* caption;
} kFields[] = {
    {"sgid", u"手工编号"},
    {"name", u"男宾姓名"},
    {"namev", u"女宾姓名"},
    {"taoxiname", u"套系名称"},
    {"jiage", u"套系价格"},
    {"zengsongzhangshu", u"套系张数"},
    {"paizhaodate", u"拍照时间"},
    {"jiehundate", u"结婚日期"},
    {"xunpiandate", u"选片时间"},
    {"qujiandate", u"取件时间"},
    {"paizhaozhangshu", u"拍照张数"},
    {"xuanpianzhangshu", u"选片张数"},
    {"fuzeren", u"一次制单"},
    {"er", u"二次制单"},
    {"dzjine", u"预约打折"},
    {"dingjin", u"预约收款"},
    {"pzsk", u"套系补款"},
    {"xpsk", u"选片收款"},
    {"qjsk", u"取件收款"},
    {"bukuanTotal", u"补款总额"},
    {"goodsArea", u"商品面积"},
};

// The photo windows belong to the selection stage: they open with its right.
const QString kSelectionRight = QStringLiteral("xpqx");

}  // namespace

OrderRecordWindow::OrderRecordWindow(const QString& objectName, const QString& title,
                                     QWidget* parent)
    : QDialog(parent) {
    setObjectName(objectName);
    setWindowTitle(title);
}

QWidget* OrderRecordWindow::buildCardRow(const QString& entryCaption) {
    auto* row = new QWidget(this);
    auto* h = new QHBoxLayout(row);
    h->setContentsMargins(0, 0, 0, 0);
    auto* cardCaption = new QLabel(QStringLiteral("会员卡号："), row);
    card_ = new QLineEdit(row);
    card_->setObjectName(QStringLiteral("member"));
    card_->setMaxLength(50);
    card_->setMaximumWidth(150);
    cardCaption->setBuddy(card_);
    connect(card_, &QLineEdit::returnPressed, this, &OrderRecordWindow::findCard);
    QPushButton* ok = namedButton(row, QStringLiteral("确定"), "okButton");
    connect(ok, &QPushButton::clicked, this, &OrderRecordWindow::findCard);
    entryCaption_ = new QLabel(entryCaption, row);
    entries_ = new QComboBox(row);
    entries_->setObjectName(QStringLiteral("entryList"));
    entries_->setEditable(false);
    entries_->setMinimumWidth(100);
    // The entry list stays disabled until listOrders puts at least one order in it.
    entries_->setEnabled(false);
    entryCaption_->setBuddy(entries_);
    // Each entry carries its order number as item data; activated fires only on the operator's
    // choice, so filling the list never shows an order twice.
    connect(entries_, &QComboBox::activated, this,
            [this](int index) { showOrder(entries_->itemData(index).toLongLong()); });
    vipMark_ = new QLabel(QStringLiteral("是贵宾"), row);
    vipMark_->setObjectName(QStringLiteral("vipMark"));
    vipMark_->setStyleSheet(QStringLiteral("color: #c00000; font-weight: bold;"));
    vipMark_->hide();
    h->addWidget(cardCaption);
    h->addWidget(card_);
    h->addWidget(ok);
    h->addSpacing(12);
    h->addWidget(entryCaption_);
    h->addWidget(entries_);
    h->addWidget(vipMark_);
    h->addStretch();
    // The history button is handed a function returning kehuid_ rather than today's value, so it
    // can follow whichever order is shown later.
    h->addWidget(orderHistoryButton(this, [this] { return kehuid_; }));
    return row;
}

QWidget* OrderRecordWindow::buildFields() {
    auto* box = new QWidget(this);
    box->setObjectName(QStringLiteral("orderFields"));
    auto* grid = new QGridLayout(box);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setHorizontalSpacing(4);
    grid->setVerticalSpacing(2);
    int i = 0;
    for (const auto& f : kFields) {
        auto* edit = new QLineEdit(box);
        // The column name is both the edit's object name and its key in fields_, which showOrder
        // matches against the record's columns; the two figure keys are not columns and are filled
        // separately.
        edit->setObjectName(QLatin1String(f.column));
        edit->setReadOnly(true);
        fields_.insert(edit->objectName(), edit);
        // Seven fields to a row, each taking a caption and an edit column: the ninth field (i = 8)
        // lands in row 1, grid column 2.
        addField(grid, i / 7, (i % 7) * 2, QString::fromUtf16(f.caption), edit);
        ++i;
    }
    return box;
}

QWidget* OrderRecordWindow::buildPayments() {
    auto* box = new QWidget(this);
    auto* layout = new QVBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    auto* caption = new QLabel(QStringLiteral("交款明细"), box);
    caption->setStyleSheet(QStringLiteral("font-weight: bold;"));
    using orders::PaymentRow;
    using P = models::Columns<PaymentRow>;
    // The first column shows the window's current kehuid_ on every payment row, not a value stored
    // in the row.
    paymentRows_ = new models::PaymentModel(
        {P::text(QStringLiteral("客户编号"),
                 [this](const PaymentRow&) { return QString::number(kehuid_); }),
         P::text(QStringLiteral("交款项目"), &PaymentRow::item),
         P::money(QStringLiteral("金额"), &PaymentRow::amount),
         P::date(QStringLiteral("交款时间"), &PaymentRow::date),
         P::text(QStringLiteral("门市人员"), &PaymentRow::employee)},
        this);
    payments_ = new ListView(paymentRows_, QStringLiteral("paymentList"), box);
    payments_->verticalHeader()->hide();
    payments_->verticalHeader()->setDefaultSectionSize(20);
    caption->setBuddy(payments_);
    layout->addWidget(caption);
    layout->addWidget(payments_, 1);
    return box;
}

GoodsLineEditor* OrderRecordWindow::buildGoods() {
    goods_ = new GoodsLineEditor(orders::GoodsVariant::selection(), this);
    // The area shows 0 while no order is shown and the editor's area text otherwise; without
    // buildFields there is no area field and the update is skipped.
    auto area = [this] {
        if (QLineEdit* e = fields_.value(QStringLiteral("goodsArea")))
            e->setText(kehuid_ ? goods_->goodsAreaText() : QStringLiteral("0"));
    };
    connect(goods_, &GoodsLineEditor::linesChanged, this, area);
    connect(goods_, &GoodsLineEditor::figuresChanged, this, area);
    return goods_;
}

FlowPanel* OrderRecordWindow::buildFlow() {
    flow_ = new FlowPanel(this, FlowPanel::Parts::MarksAndRemark);
    connect(flow_, &FlowPanel::orderWritten, this, [this](qint64 before, qint64 after) {
        // A flow-panel write moves version_ forward only when it started from the version held:
        // with version_ 7, a write 7→8 gives 8, while a write 6→9 leaves 7.
        if (version_ && *version_ == before) version_ = after;
    });
    return flow_;
}

void OrderRecordWindow::listOrders(const QList<qint64>& orders, bool padded) {
    entries_->clear();
    for (qint64 k : orders)
        entries_->addItem(
            padded ? QStringLiteral("%1").arg(k, 6, 10, QLatin1Char('0')) : QString::number(k), k);
    entries_->setEnabled(!orders.isEmpty());
    entryCaption_->setStyleSheet(QStringLiteral("color: #c00000;"));
    // An empty list clears the window rather than leaving the previous order on screen.
    if (orders.isEmpty()) {
        clearOrder();
        return;
    }
    // setCurrentIndex does not emit activated, so the first order is shown by the explicit call
    // below.
    entries_->setCurrentIndex(0);
    showOrder(orders.first());
}

void OrderRecordWindow::findCard() {
    const QString card = card_->text().trimmed();
    QList<qint64> found;
    try {
        found = orders::cardOrderNumbers(store::mainDb(), card);
    } catch (const DbError& e) {
        warn(this, e.userMessage());
        return;
    }
    if (found.isEmpty()) {
        clearOrder();
        info(this, QStringLiteral("没有该卡号，请检查卡号是否输入有误。"));
        return;
    }
    listOrders(found, false);
}

void OrderRecordWindow::clearOrder() {
    kehuid_ = 0;
    version_.reset();
    sheet_ = {};
    for (QLineEdit* e : std::as_const(fields_)) e->clear();
    // clear empties every field, so the supplementary total and the goods area get their zero
    // texts back afterwards.
    fields_.value(QStringLiteral("bukuanTotal"))->setText(QStringLiteral("0.00"));
    vipMark_->hide();
    goods_->clearLines();
    goods_->setAmounts({});
    fields_.value(QStringLiteral("goodsArea"))->setText(QStringLiteral("0"));
    paymentRows_->clear();
    // orderShown also runs after clearing, with kehuid_ at 0, so subclasses can reset their own
    // parts.
    orderShown();
}

void OrderRecordWindow::showOrder(qint64 kehuid) {
    orders::OrderSheet sheet;
    try {
        // All reads happen inside the try: a database error warns and returns before kehuid_, the
        // version or the fields change.
        sheet = orders::orderSheet(store::mainDb(), kehuid);
        if (sheet.order.isEmpty()) {
            clearOrder();
            return;
        }
        goods_->hideCatalogue();
        // A nonzero qjend tells the goods editor that pickup has finished.
        goods_->setPickupFinished(sheet.order.value(QStringLiteral("qjend")).toInt() != 0);
        goods_->loadOrder(kehuid);
    } catch (const DbError& e) {
        warn(this, e.userMessage());
        return;
    }
    kehuid_ = kehuid;
    sheet_ = sheet;
    version_ = sheet.version;
    const QSqlRecord& order = sheet_.order;
    card_->setText(order.value(QStringLiteral("member")).toString());
    for (auto it = fields_.constBegin(); it != fields_.constEnd(); ++it) {
        // Only keys that are columns of the record are filled here; columns ending in "date" go
        // through shownDate, everything else is shown as plain text.
        if (!order.contains(it.key())) continue;
        const QVariant value = order.value(it.key());
        it.value()->setText(it.key().endsWith(QStringLiteral("date")) ? orders::shownDate(value)
                                                                      : value.toString());
    }
    vipMark_->setVisible(sheet_.vip);
    // The supplementary total from the sheet fills both the bukuanTotal field and the goods
    // editor's amounts.
    const QString bukuanTotal = sheet_.supplementary.toString();
    fields_.value(QStringLiteral("bukuanTotal"))->setText(bukuanTotal);
    orders::OrderAmounts amounts;
    const auto text = [&order](const char* column) {
        return order.value(QLatin1String(column)).toString();
    };
    amounts.jiage = text("jiage");
    amounts.dzjine = text("dzjine");
    amounts.xuanpiandazhe = text("xuanpiandazhe");
    amounts.dingjin = text("dingjin");
    amounts.pzsk = text("pzsk");
    amounts.xpsk = text("xpsk");
    amounts.qjsk = text("qjsk");
    amounts.bukuanTotal = bukuanTotal;
    goods_->setAmounts(amounts);
    // The area is set directly after setAmounts instead of being left to the editor's change
    // signals.
    fields_.value(QStringLiteral("goodsArea"))->setText(goods_->goodsAreaText());
    paymentRows_->setRows(sheet_.payments);
    // The flow panel gets the version just read, so its writes can be checked against it and
    // reported back through orderWritten.
    flow_->showOrder(kehuid, version_);
    orderShown();
}

void OrderRecordWindow::startChoosing() {
    // Both photo actions need a shown order and the selection window's right; without either they
    // do nothing.
    if (kehuid_ == 0 || !allowed(this, kSelectionRight)) return;
    openPictureViewer(this, kehuid_);
}

void OrderRecordWindow::exportPhotos() {
    if (kehuid_ == 0 || !allowed(this, kSelectionRight)) return;
    openPhotoExport(this, kehuid_);
}

void OrderRecordWindow::printOrder() {
    if (kehuid_ == 0) return;
    reports::ReportData report;
    try {
        // The order's report values and the company values from the settings database are merged
        // into one data set before the preview.
        report = orders::orderRecordData(store::mainDb(), kehuid_);
        report.merge(reports::companyValues(store::settingsDb()));
    } catch (const DbError& e) {
        warn(this, e.userMessage());
        return;
    }
    previewReport(this, QStringLiteral("定单明细"), orders::orderRecordTemplate(), report);
}

}  // namespace studio::ui
