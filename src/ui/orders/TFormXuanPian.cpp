/*
 * The selection-stage window over StageWindow. The constructor builds a card row, a grid of
 * read-only order fields, a stack that switches between the goods editor and the remark flow
 * panel, and a row of commands, then passes them to setUp with a search panel for selection
 * orders. The overrides showOrder, clearOrder and readOrderFields fill or empty these parts for
 * the order numbered kehuid(). Unsaved state is the goods editor's changed flag plus
 * fuzerenChanged_. Together they enable "保存商品", while only the goods flag makes
 * refusedWhileGoodsChanged block the payment, detail and voucher commands. saveGoods writes the
 * lines and fuzeren with orderVersion() and then reads the figures again.
 */
#include "ui/orders/TFormXuanPian.h"

#include "ui/orders/StageHeader.h"

#include "ui/widgets/NamedButton.h"

#include "core/common/Dates.h"
#include "core/orders/OrderFigures.h"
#include "core/orders/OrderLookup.h"
#include "core/orders/StageOrder.h"
#include "core/orders/Workflow.h"
#include "core/production/StagePrints.h"
#include "core/reports/ReportCompany.h"
#include "core/store/Connections.h"
#include "core/store/DbError.h"
#include "ui/orders/StageFields.h"
#include "ui/orders/TFormXuanPianBK.h"
#include "ui/orders/TFormXuanPianSK.h"
#include "ui/orders/TFormXuanpianhelp.h"
#include "ui/orders/TFormxiangxi.h"
#include "ui/photos/PhotoWindows.h"
#include "ui/shell/Messages.h"
#include "ui/widgets/FlowPanel.h"
#include "ui/widgets/GoodsLineEditor.h"
#include "ui/widgets/OrderSearchPanel.h"
#include "ui/widgets/ReportPreview.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlRecord>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace studio::ui {

using orders::OrderAmount;

namespace {

// The refusal shared by the two payment commands and the voucher. Each of them stops while goods
// edits are unsaved, and showConsumption words its refusal differently.
const QString kGoodsChanged = QStringLiteral("商品已经改变，请在操作前保存商品！");

}  // namespace

// The four strings go to StageWindow unchanged. The parts are built first because setUp needs the
// card field, the search panel and the order area all at once.
TFormXuanPian::TFormXuanPian(QWidget* parent)
    : StageWindow(QStringLiteral("TFormXuanPian"), QStringLiteral("选片"),
                  {QStringLiteral("提示"),
                   QStringLiteral("没有该卡号的客户或者该卡号的客户已经完成了整个流程！"),
                   QStringLiteral("提示"), QStringLiteral("商品里的数据已经改变,想返回保存吗?")},
                  parent) {
    // Must run before setUp, because buildCardRow is what sets card_.
    QWidget* cardRow = buildCardRow();

    orderArea_ = new QWidget(this);
    orderArea_->setObjectName(QStringLiteral("orderArea"));
    auto* area = new QVBoxLayout(orderArea_);
    area->setContentsMargins(0, 0, 0, 0);
    area->setSpacing(4);
    // buildFields fills fields_, which the goodsArea lambdas below and readOrderFields look up by
    // column name.
    area->addWidget(buildFields());
    pages_ = new QStackedWidget(orderArea_);
    // The goods editor is added to the stack first, so it is the page showing until "备注" switches
    // to the flow panel.
    goods_ = new GoodsLineEditor(orders::GoodsVariant::selection(), pages_);
    flow_ = new FlowPanel(pages_);
    pages_->addWidget(goods_);
    pages_->addWidget(flow_);
    // Closing the flow panel always returns to the goods page.
    connect(flow_, &FlowPanel::closed, this, [this] { pages_->setCurrentWidget(goods_); });
    connect(flow_, &FlowPanel::orderWritten, this, &TFormXuanPian::orderWritten);
    area->addWidget(pages_, 1);
    area->addWidget(buildButtons());

    // Every change of the goods editor's changed flag re-evaluates the save button, which also
    // depends on the fuzeren edit.
    connect(goods_, &GoodsLineEditor::goodsChangedChanged, this, &TFormXuanPian::updateSaveButton);
    // The area text is recomputed when either the figures or the lines change; both handlers do
    // the same thing.
    connect(goods_, &GoodsLineEditor::figuresChanged, this, [this] {
        fields_.value(QStringLiteral("goodsArea"))->setText(goods_->goodsAreaText());
    });
    connect(goods_, &GoodsLineEditor::linesChanged, this, [this] {
        fields_.value(QStringLiteral("goodsArea"))->setText(goods_->goodsAreaText());
    });

    // The search panel lists orders due for selection, with the xunpiandate column among its stage
    // columns.
    setUp(cardRow, card_,
          new OrderSearchPanel(
              OrderSearchPanel::Setup::forStage(
                  orders::DueStage::Selection, QStringLiteral("列出今天来选片客户"),
                  OrderSearchPanel::Setup::stageColumns(QStringLiteral("xunpiandate"))),
              this),
          orderArea_);
    resize(1010, 720);
}

TFormXuanPian::~TFormXuanPian() = default;

QWidget* TFormXuanPian::buildCardRow() {
    StageCardRow* row = makeCardRow(QStringLiteral("会员卡号"));
    card_ = row->card();
    // Stays hidden until readOrderFields finds a VIP card or promoteToVip succeeds.
    vipMark_ = new QLabel(QStringLiteral("是贵宾"), row);
    vipMark_->setObjectName(QStringLiteral("vipMark"));
    vipMark_->setStyleSheet(QStringLiteral("color: #c00000; font-weight: bold;"));
    vipMark_->hide();
    row->addWidget(vipMark_);
    row->addStretch();
    sgidBox_ = new QWidget(row);
    auto* sgidRow = new QHBoxLayout(sgidBox_);
    sgidRow->setContentsMargins(0, 0, 0, 0);
    auto* sgidCaption = new QLabel(QStringLiteral("手工编号"), sgidBox_);
    sgid_ = new QLineEdit(sgidBox_);
    sgid_->setObjectName(QStringLiteral("sgid"));
    sgid_->setReadOnly(true);
    sgid_->setMaximumWidth(120);
    sgidCaption->setBuddy(sgid_);
    sgidRow->addWidget(sgidCaption);
    sgidRow->addWidget(sgid_);
    // Keyed as "sgid" so readOrderFields fills it from the order record, just like the grid
    // fields.
    fields_.insert(QStringLiteral("sgid"), sgid_);
    row->addWidget(sgidBox_);
    QPushButton* help = namedButton(row, QStringLiteral("帮助"), "helpButton");
    connect(help, &QPushButton::clicked, this, &TFormXuanPian::showHelp);
    QPushButton* exit = namedButton(row, QStringLiteral("退出"), "exitButton");
    // "退出" rejects the window through StageWindow, like any other dialog rejection.
    connect(exit, &QPushButton::clicked, this, &StageWindow::reject);
    row->addWidget(help);
    row->addWidget(exit);
    return row;
}

QWidget* TFormXuanPian::buildFields() {
    auto* box = new QWidget(this);
    box->setObjectName(QStringLiteral("orderFields"));
    auto* grid = new QGridLayout(box);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setHorizontalSpacing(4);
    grid->setVerticalSpacing(2);
    const struct {
        const char* column;
        const char16_t* caption;
    } shown[] = {
        {"name", u"男宾姓名"},
        {"namev", u"女宾姓名"},
        {"taoxiname", u"套系名称"},
        {"jiage", u"套系价格"},
        {"zengsongzhangshu", u"套系张数"},
        {"gsid", u"下单分店"},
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
        {"pzsk", u"拍照收款"},
        {"xpsk", u"选片收款"},
        {"qjsk", u"取件收款"},
        {"bukuanTotal", u"补款总额"},
        {"goodsArea", u"商品面积"},
    };
    // Six fields per row, each taking a caption column and an edit column. For example, i = 8
    // (xunpiandate) lands in row 8 / 6 = 1 at column (8 % 6) * 2 = 4.
    int i = 0;
    for (const auto& s : shown) {
        auto* edit = new QLineEdit(box);
        // The object name is the column name, and fields_ uses it as the key, so readOrderFields
        // can fill each edit straight from the record. bukuanTotal and goodsArea are filled
        // separately.
        edit->setObjectName(QString::fromLatin1(s.column));
        edit->setReadOnly(true);
        fields_.insert(edit->objectName(), edit);
        addField(grid, i / 6, (i % 6) * 2, QString::fromUtf16(s.caption), edit);
        ++i;
    }
    // fuzeren is the only editable field, limited to 8 characters.
    QLineEdit* fuzeren = fields_.value(QStringLiteral("fuzeren"));
    fuzeren->setReadOnly(false);
    fuzeren->setMaxLength(8);
    // textEdited fires only on typing, not on setText, so filling the field from the record never
    // marks it as changed.
    connect(fuzeren, &QLineEdit::textEdited, this, [this] {
        fuzerenChanged_ = true;
        updateSaveButton();
    });
    return box;
}

QWidget* TFormXuanPian::buildButtons() {
    buttons_ = new QWidget(this);
    auto* h = new QHBoxLayout(buttons_);
    h->setContentsMargins(0, 0, 0, 0);
    h->setSpacing(4);
    const struct {
        const char16_t* text;
        const char* name;
        void (TFormXuanPian::*slot)();
    } commands[] = {
        {u"保存商品", "saveGoodsButton", &TFormXuanPian::saveGoods},
        {u"选片收款", "selectionPaymentButton", &TFormXuanPian::takeSelectionPayment},
        {u"商品补款", "goodsSupplementButton", &TFormXuanPian::takeGoodsSupplement},
        {u"消费累积", "consumptionButton", &TFormXuanPian::showConsumption},
        {u"开始选片", "startChoosingButton", &TFormXuanPian::startChoosing},
        {u"倒出图片", "exportPhotosButton", &TFormXuanPian::exportPhotos},
        {u"打印取件凭证", "voucherButton", &TFormXuanPian::printVoucher},
        {u"提升为贵宾", "vipButton", &TFormXuanPian::promoteToVip},
        {u"备注", "flowButton", &TFormXuanPian::toggleFlow},
    };
    for (const auto& c : commands) {
        QPushButton* b = namedButton(buttons_, QString::fromUtf16(c.text), c.name);
        connect(b, &QPushButton::clicked, this, c.slot);
        // Commands are stored by object name; updateSaveButton and readOrderFields look up their
        // buttons this way.
        commands_.insert(QString::fromLatin1(c.name), b);
        h->addWidget(b);
    }
    h->addStretch(1);
    return buttons_;
}

void TFormXuanPian::showOrderParts(bool shown) {
    // The handmade number box appears and disappears with the order parts. The VIP mark is only
    // hidden here, because readOrderFields decides when to show it.
    StageWindow::showOrderParts(shown);
    sgidBox_->setVisible(shown);
    if (!shown) vipMark_->hide();
}

bool TFormXuanPian::goodsChanged() const {
    return goods_->goodsChanged();
}

// Counts an unsaved fuzeren edit as well as goods changes. goodsChanged() and the refusals look at
// the goods alone.
bool TFormXuanPian::hasUnsavedChanges() const {
    return goods_->goodsChanged() || fuzerenChanged_;
}

void TFormXuanPian::updateSaveButton() {
    // Enabled only when an order is loaded (kehuid nonzero) and something is unsaved.
    commands_.value(QStringLiteral("saveGoodsButton"))
        ->setEnabled(kehuid() != 0 && hasUnsavedChanges());
}

void TFormXuanPian::clearOrder() {
    // Dropping the fuzeren flag and all the lines leaves nothing unsaved, so the save button ends
    // up disabled.
    member_.clear();
    fuzerenChanged_ = false;
    for (QLineEdit* e : std::as_const(fields_)) e->clear();
    goods_->hideCatalogue();
    goods_->clearLines();
    pages_->setCurrentWidget(goods_);
    updateSaveButton();
}

// Throws DbError.
void TFormXuanPian::showOrder() {
    // Reset before readOrderFields, so the stored fuzeren replaces any edit left over from the
    // previous order.
    fuzerenChanged_ = false;
    goods_->hideCatalogue();
    pages_->setCurrentWidget(goods_);
    const QSqlRecord order = orders::orderRecord(store::mainDb(), kehuid());
    member_ = order.value(QStringLiteral("member")).toString();
    // The card field is overwritten with the stored card; member_ keeps it even if the operator
    // later edits the field.
    card_->setText(member_);
    readOrderFields();
    // A nonzero qjend tells the goods editor that the pickup stage has finished.
    goods_->setPickupFinished(order.value(QStringLiteral("qjend")).toInt() != 0);
    goods_->loadOrder(kehuid());
    // Filled after loadOrder, because the area text comes from the loaded lines.
    fields_.value(QStringLiteral("goodsArea"))->setText(goods_->goodsAreaText());
    updateSaveButton();
}

// Throws DbError.
void TFormXuanPian::readOrderFields() {
    // No order loaded, or no record found, leaves every field as it was.
    if (kehuid() == 0) return;
    const QSqlDatabase db = store::mainDb();
    const QSqlRecord order = orders::orderRecord(db, kehuid());
    if (order.isEmpty()) return;
    for (auto it = fields_.constBegin(); it != fields_.constEnd(); ++it) {
        const QString& column = it.key();
        if (!order.contains(column)) continue;
        // Without this skip, refreshing after a payment would wipe a fuzeren entry that has not
        // been saved yet.
        if (column == u"fuzeren" && fuzerenChanged_)
            continue;  // the operator's unsaved entry stays
        const QVariant value = order.value(column);
        // Any column whose name ends in "date" (paizhaodate, xunpiandate, …) is shown through
        // shownDate; the rest are shown as plain text.
        it.value()->setText(column.endsWith(QStringLiteral("date")) ? orders::shownDate(value)
                                                                    : value.toString());
    }
    vipMark_->setVisible(orders::isVipCard(db, order.value(QStringLiteral("member")).toString()));
    // The supplement total comes from the stored figures, not from the order record, and feeds
    // both its field and the amounts below.
    const QString bukuanTotal = orders::storedFigures(db, kehuid()).supplementary.toString();
    fields_.value(QStringLiteral("bukuanTotal"))->setText(bukuanTotal);
    // The goods editor receives the order's money as text, including xuanpiandazhe, which has no
    // field of its own here.
    orders::OrderAmounts amounts;
    amounts.jiage = order.value(QStringLiteral("jiage")).toString();
    amounts.dzjine = order.value(QStringLiteral("dzjine")).toString();
    amounts.xuanpiandazhe = order.value(QStringLiteral("xuanpiandazhe")).toString();
    amounts.dingjin = order.value(QStringLiteral("dingjin")).toString();
    amounts.pzsk = order.value(QStringLiteral("pzsk")).toString();
    amounts.xpsk = order.value(QStringLiteral("xpsk")).toString();
    amounts.qjsk = order.value(QStringLiteral("qjsk")).toString();
    amounts.bukuanTotal = bukuanTotal;
    goods_->setAmounts(amounts);
    // "商品补款" is enabled only once xpsk holds something; a value of "  " trims to empty and keeps
    // the button disabled.
    commands_.value(QStringLiteral("goodsSupplementButton"))
        ->setEnabled(!amounts.xpsk.trimmed().isEmpty());
}

bool TFormXuanPian::refusedWhileGoodsChanged(const QString& message) {
    // Only goods changes block the command; an unsaved fuzeren edit does not.
    if (!goods_->goodsChanged()) return false;
    info(this, message);
    return true;
}

void TFormXuanPian::takeSelectionPayment() {
    // Checks run in order: without an order nothing happens, unsaved goods produce the message,
    // and an already open payment window stops a second one.
    if (kehuid() == 0 || refusedWhileGoodsChanged(kGoodsChanged) || paymentWindowOpen()) return;
    openPaymentWindow(new TFormXuanPianSK(kehuid(), dates::today(), this));
}

void TFormXuanPian::takeGoodsSupplement() {
    if (kehuid() == 0 || refusedWhileGoodsChanged(kGoodsChanged) || paymentWindowOpen()) return;
    openPaymentWindow(new TFormXuanPianBK(kehuid(), dates::today(), this));
}

void TFormXuanPian::showConsumption() {
    if (kehuid() == 0 || refusedWhileGoodsChanged(QStringLiteral("商品已经改变，请先保存商品！")))
        return;
    // Modal: the detail window must be closed before this window can be used again.
    TFormxiangxi detail(kehuid(), this);
    detail.exec();
}

void TFormXuanPian::startChoosing() {
    // Opening the viewer or the export has no unsaved-goods check.
    if (kehuid() != 0) openPictureViewer(this, kehuid());
}

void TFormXuanPian::exportPhotos() {
    if (kehuid() != 0) openPhotoExport(this, kehuid());
}

void TFormXuanPian::printVoucher() {
    if (kehuid() == 0 || refusedWhileGoodsChanged(kGoodsChanged)) return;
    reports::ReportData report;
    try {
        // The voucher data is merged with the company values from the settings database. A DbError
        // from either one shows a warning and skips the preview.
        report = production::pickupVoucherData(store::mainDb(), kehuid());
        report.merge(reports::companyValues(store::settingsDb()));
    } catch (const DbError& e) {
        warn(this, e.userMessage());
        return;
    }
    previewReport(this, QStringLiteral("取件凭证"), QStringLiteral("取件凭证"), report);
}

void TFormXuanPian::promoteToVip() {
    if (kehuid() == 0) return;
    Status promoted = Status::success();
    try {
        // A DbError means nothing was saved; a failing Status carries its own message.
        promoted = orders::promoteToVip(store::mainDb(), kehuid());
    } catch (const DbError& e) {
        showTransactionError(this, QStringLiteral("没有保存，请关闭该窗口，重新进入"),
                             e.userMessage());
        return;
    }
    if (!promoted) {
        ShowPrompt(QString(), promoted.message(), false);
        return;
    }
    // The mark is shown only after a successful promotion.
    vipMark_->show();
    ShowPrompt(QString(), QStringLiteral("提升成功！"), false);
}

void TFormXuanPian::toggleFlow() {
    if (kehuid() == 0) return;
    // A second press while the remarks are showing goes back to the goods.
    if (pages_->currentWidget() == flow_) {
        pages_->setCurrentWidget(goods_);
        return;
    }
    // Each opening reloads the remarks with the current order version.
    flow_->showOrder(kehuid(), orderVersion());
    pages_->setCurrentWidget(flow_);
}

void TFormXuanPian::showHelp() {
    TFormXuanpianhelp help(this);
    help.exec();
}

void TFormXuanPian::saveGoods() {
    if (kehuid() == 0) return;
    // fuzeren is trimmed, and it is sent only if it was edited; otherwise nullopt goes in its
    // place.
    const QString fuzeren = fields_.value(QStringLiteral("fuzeren"))->text().trimmed();
    orders::StageGoodsResult saved;
    try {
        saved = orders::saveStageGoods(
            store::mainDb(), {kehuid(), orderVersion(), &goods_->lines(),
                              fuzerenChanged_ ? std::optional<QString>(fuzeren) : std::nullopt});
    } catch (const DbError& e) {
        showTransactionError(this, QStringLiteral("没有保存，请关闭该窗口，重新进入"),
                             e.userMessage());
        return;
    }
    // A goods problem is shown in the editor and ends the save. Flags and buttons stay as they
    // were, so the operator can correct it and save again.
    if (saved.goodsIssue) {
        goods_->showIssue(*saved.goodsIssue);
        return;
    }
    // Any other outcome is left to acceptSave; if it refuses, the unsaved state is kept.
    if (!acceptSave(saved)) return;
    fuzerenChanged_ = false;
    // The editor receives the keys the save returned, which clears its changed flag together with
    // fuzerenChanged_ above.
    goods_->markSaved(saved.keys);
    updateSaveButton();
    ShowPrompt(QStringLiteral("提示"), QStringLiteral("保存成功！"), false);
    // The save has already succeeded at this point, so a failure while refreshing is only a
    // warning.
    try {
        goods_->reloadCatalogue();
        readOrderFields();
    } catch (const DbError& e) {
        warn(this, e.userMessage());
    }
}

}  // namespace studio::ui
