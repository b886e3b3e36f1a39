#include "ui/orders/TFormXuanPian.h"

#include "ui/orders/StageHeader.h"

#include "ui/widgets/NamedButton.h"

#include "core/common/Dates.h"
#include "core/orders/OrderFigures.h"
#include "core/orders/OrderLookup.h"
#include "core/orders/StageOrder.h"
#include "core/orders/Workflow.h"
#include "core/production/SelectionStage.h"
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

QPointer<TFormXuanPian> TFormXuanPian::instance_;

namespace {

const QStringList kSearchColumns = {
    QStringLiteral("member"),     QStringLiteral("xunpiandate"),
    QStringLiteral("kehuid"),     QStringLiteral("sgid"),
    QStringLiteral("name"),       QStringLiteral("tel"),
    QStringLiteral("npostb"),     QStringLiteral("namev"),
    QStringLiteral("vtel"),       QStringLiteral("vpostb"),
    QStringLiteral("jiehundate"), QStringLiteral("addr"),
    QStringLiteral("npostb"),     QStringLiteral("nwork"),
    QStringLiteral("taoxiname"),  QStringLiteral("jiage"),
    QStringLiteral("yuyuedate"),  QStringLiteral("paizhaodate"),
    QStringLiteral("qujiandate"), QStringLiteral("xuanpianzhangshu"),
    QStringLiteral("dingjin"),    QStringLiteral("pzsk"),
    QStringLiteral("xpsk"),       QStringLiteral("qjsk"),
    QStringLiteral("fuzeren"),    QStringLiteral("gsid")};

const QString kGoodsChanged = QStringLiteral("商品已经改变，请在操作前保存商品！");

}  // namespace

TFormXuanPian::TFormXuanPian(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("TFormXuanPian"));
    setWindowTitle(QStringLiteral("选片"));
    if (!instance_) instance_ = this;

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 4, 6, 4);
    layout->setSpacing(4);
    layout->addWidget(buildCardRow());

    search_ = new OrderSearchPanel(
        OrderSearchPanel::Setup::forStage(orders::DueStage::Selection,
                                          QStringLiteral("列出今天来选片客户"), kSearchColumns),
        this);
    search_->hide();
    connect(search_, &OrderSearchPanel::closeRequested, this, &TFormXuanPian::toggleSearch);
    connect(search_, &OrderSearchPanel::cardChosen, this, [this](const QString& card) {
        card_->setText(card);
        findByCard();
    });
    layout->addWidget(search_, 1);

    orderArea_ = new QWidget(this);
    orderArea_->setObjectName(QStringLiteral("orderArea"));
    auto* area = new QVBoxLayout(orderArea_);
    area->setContentsMargins(0, 0, 0, 0);
    area->setSpacing(4);
    area->addWidget(buildFields());
    pages_ = new QStackedWidget(orderArea_);
    goods_ = new GoodsLineEditor(orders::GoodsVariant::selection(), pages_);
    flow_ = new FlowPanel(pages_);
    pages_->addWidget(goods_);
    pages_->addWidget(flow_);
    connect(flow_, &FlowPanel::closed, this, [this] { pages_->setCurrentWidget(goods_); });
    area->addWidget(pages_, 1);
    area->addWidget(buildButtons());
    layout->addWidget(orderArea_, 1);

    connect(goods_, &GoodsLineEditor::goodsChangedChanged, this, &TFormXuanPian::updateSaveButton);
    connect(goods_, &GoodsLineEditor::figuresChanged, this, [this] {
        fields_.value(QStringLiteral("goodsArea"))->setText(goods_->goodsAreaText());
    });
    connect(goods_, &GoodsLineEditor::linesChanged, this, [this] {
        fields_.value(QStringLiteral("goodsArea"))->setText(goods_->goodsAreaText());
    });

    showOrderParts(false);
    resize(1010, 720);
    card_->setFocus();
}

TFormXuanPian::~TFormXuanPian() = default;

TFormXuanPian* TFormXuanPian::instance() {
    return instance_;
}

void TFormXuanPian::openModal(QWidget* parent) {
    if (TFormXuanPian* open = instance_) {
        open->raise();
        open->activateWindow();
        return;
    }
    auto* window = new TFormXuanPian(parent);
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->exec();
}

TFormXuanPian* TFormXuanPian::openForCard(QWidget* parent, const QString& card) {
    TFormXuanPian* window = instance_;
    if (!window) {
        window = new TFormXuanPian(parent);
        window->setAttribute(Qt::WA_DeleteOnClose);
    }
    window->show();
    window->raise();
    window->activateWindow();
    window->card_->setText(card);
    window->findByCard();
    return window;
}

QWidget* TFormXuanPian::buildCardRow() {
    auto* row = new QWidget(this);
    auto* h = new QHBoxLayout(row);
    h->setContentsMargins(0, 0, 0, 0);
    auto* caption = new QLabel(QStringLiteral("会员卡号"), row);
    card_ = new QLineEdit(row);
    card_->setObjectName(QStringLiteral("member"));
    card_->setMaxLength(50);
    card_->setMinimumWidth(180);
    card_->setPlaceholderText(QStringLiteral("输入卡号，然后回车！"));
    card_->setToolTip(QStringLiteral("输入卡号，然后回车！"));
    caption->setBuddy(card_);
    connect(card_, &QLineEdit::returnPressed, this, &TFormXuanPian::findByCard);
    QPushButton* ok = namedButton(row, QStringLiteral("确定"), "okButton");
    connect(ok, &QPushButton::clicked, this, &TFormXuanPian::findByCard);
    QPushButton* find = namedButton(row, QStringLiteral("查找"), "findButton");
    connect(find, &QPushButton::clicked, this, &TFormXuanPian::toggleSearch);
    vipMark_ = new QLabel(QStringLiteral("是贵宾"), row);
    vipMark_->setObjectName(QStringLiteral("vipMark"));
    vipMark_->setStyleSheet(QStringLiteral("color: #c00000; font-weight: bold;"));
    vipMark_->hide();
    h->addWidget(caption);
    h->addWidget(card_);
    h->addWidget(ok);
    h->addWidget(find);
    h->addWidget(vipMark_);
    h->addStretch(1);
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
    fields_.insert(QStringLiteral("sgid"), sgid_);
    h->addWidget(sgidBox_);
    QPushButton* help = namedButton(row, QStringLiteral("帮助"), "helpButton");
    connect(help, &QPushButton::clicked, this, &TFormXuanPian::showHelp);
    QPushButton* exit = namedButton(row, QStringLiteral("退出"), "exitButton");
    connect(exit, &QPushButton::clicked, this, &TFormXuanPian::reject);
    h->addWidget(help);
    h->addWidget(exit);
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
    int i = 0;
    for (const auto& s : shown) {
        auto* edit = new QLineEdit(box);
        edit->setObjectName(QString::fromLatin1(s.column));
        edit->setReadOnly(true);
        fields_.insert(edit->objectName(), edit);
        addField(grid, i / 6, (i % 6) * 2, QString::fromUtf16(s.caption), edit);
        ++i;
    }
    QLineEdit* fuzeren = fields_.value(QStringLiteral("fuzeren"));
    fuzeren->setReadOnly(false);
    fuzeren->setMaxLength(8);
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
        commands_.insert(QString::fromLatin1(c.name), b);
        h->addWidget(b);
    }
    h->addStretch(1);
    return buttons_;
}

void TFormXuanPian::showOrderParts(bool shown) {
    orderArea_->setVisible(shown);
    sgidBox_->setVisible(shown);
    if (!shown) vipMark_->hide();
}

void TFormXuanPian::toggleSearch() {
    const bool show = search_->isHidden();
    search_->setVisible(show);
    if (show) {
        orderArea_->hide();
        search_->raise();
    } else {
        showOrderParts(kehuid_ != 0);
        card_->setFocus();
    }
}

PaymentWindow* TFormXuanPian::openPayment() const {
    return payment_;
}

bool TFormXuanPian::goodsChanged() const {
    return goods_->goodsChanged();
}

bool TFormXuanPian::unsavedChanges() const {
    return kehuid_ != 0 && (goods_->goodsChanged() || fuzerenChanged_);
}

void TFormXuanPian::updateSaveButton() {
    commands_.value(QStringLiteral("saveGoodsButton"))->setEnabled(unsavedChanges());
}

void TFormXuanPian::findByCard() {
    const QString card = card_->text().trimmed();
    if (unsavedChanges() &&
        ShowPrompt(QStringLiteral("提示"), QStringLiteral("商品里的数据已经改变,想返回保存吗?"),
                   true) == PromptOk)
        return;
    if (const qint64 kehuid = findOpenOrderOrSay(
            this, card, QStringLiteral("提示"),
            QStringLiteral("没有该卡号的客户或者该卡号的客户已经完成了整个流程！"), [this] {
                clearOrder();
                card_->clear();
            })) {
        loadOrder(kehuid);
        return;
    }
    card_->setFocus();
}

void TFormXuanPian::clearOrder() {
    // A payment window belongs to the order it was opened for.
    if (payment_) payment_->reject();
    kehuid_ = 0;
    member_.clear();
    moneyChanged_ = false;
    moneyChangedFor_ = 0;
    fuzerenChanged_ = false;
    for (QLineEdit* e : std::as_const(fields_)) e->clear();
    goods_->hideCatalogue();
    goods_->clearLines();
    goods_->markSaved();
    pages_->setCurrentWidget(goods_);
    showOrderParts(false);
    updateSaveButton();
}

void TFormXuanPian::loadOrder(qint64 kehuid) {
    const QSqlRecord order = orders::orderRecord(store::mainDb(), kehuid);
    clearOrder();
    kehuid_ = kehuid;
    member_ = order.value(QStringLiteral("member")).toString();
    card_->setText(member_);
    readOrderFields();
    goods_->setPickupFinished(order.value(QStringLiteral("qjend")).toInt() != 0);
    goods_->loadOrder(kehuid);
    fields_.value(QStringLiteral("goodsArea"))->setText(goods_->goodsAreaText());
    search_->hide();
    showOrderParts(true);
    updateSaveButton();
}

void TFormXuanPian::readOrderFields() {
    if (kehuid_ == 0) return;
    const QSqlDatabase db = store::mainDb();
    const QSqlRecord order = orders::orderRecord(db, kehuid_);
    if (order.isEmpty()) return;
    for (auto it = fields_.constBegin(); it != fields_.constEnd(); ++it) {
        const QString& column = it.key();
        if (!order.contains(column)) continue;
        if (column == u"fuzeren" && fuzerenChanged_)
            continue;  // the operator's unsaved entry stays
        const QVariant value = order.value(column);
        it.value()->setText(column.endsWith(QStringLiteral("date")) ? orders::shownDate(value)
                                                                    : value.toString());
    }
    vipMark_->setVisible(orders::isVipCard(db, order.value(QStringLiteral("member")).toString()));
    const QString bukuanTotal = orders::storedFigures(db, kehuid_).supplementary.toString();
    fields_.value(QStringLiteral("bukuanTotal"))->setText(bukuanTotal);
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
    commands_.value(QStringLiteral("goodsSupplementButton"))
        ->setEnabled(!amounts.xpsk.trimmed().isEmpty());
}

bool TFormXuanPian::event(QEvent* event) {
    if (event->type() == QEvent::WindowActivate && kehuid_ != 0) afterPayment();
    return QDialog::event(event);
}

void TFormXuanPian::afterPayment() {
    try {
        readOrderFields();
        if (moneyChanged_ && moneyChangedFor_ == kehuid_)
            orders::storeArrears(store::mainDb(), kehuid_);
    } catch (const DbError& e) {
        showTransactionError(this, QStringLiteral("没有保存，请关闭该窗口，重新进入"),
                             e.userMessage());
    }
    moneyChanged_ = false;
}

bool TFormXuanPian::refusedWhileGoodsChanged(const QString& message) {
    if (!goods_->goodsChanged()) return false;
    info(this, message);
    return true;
}

void TFormXuanPian::openPaymentWindow(PaymentWindow* window) {
    payment_ = window;
    window->setAttribute(Qt::WA_DeleteOnClose);
    const qint64 forOrder = kehuid_;
    connect(window, &PaymentWindow::moneyChanged, this, [this, forOrder] {
        moneyChanged_ = true;
        moneyChangedFor_ = forOrder;
    });
    // Offscreen and on some desktops the closing window gives no activation back.
    connect(window, &QDialog::finished, this, [this] {
        if (kehuid_ != 0) afterPayment();
    });
    window->show();
}

void TFormXuanPian::takeSelectionPayment() {
    if (kehuid_ == 0 || refusedWhileGoodsChanged(kGoodsChanged)) return;
    if (payment_) {
        payment_->raise();
        payment_->activateWindow();
        return;
    }
    openPaymentWindow(new TFormXuanPianSK(kehuid_, dates::today(), this));
}

void TFormXuanPian::takeGoodsSupplement() {
    if (kehuid_ == 0 || refusedWhileGoodsChanged(kGoodsChanged)) return;
    if (payment_) {
        payment_->raise();
        payment_->activateWindow();
        return;
    }
    openPaymentWindow(new TFormXuanPianBK(kehuid_, dates::today(), this));
}

void TFormXuanPian::showConsumption() {
    if (kehuid_ == 0 || refusedWhileGoodsChanged(QStringLiteral("商品已经改变，请先保存商品！")))
        return;
    TFormxiangxi detail(kehuid_, this);
    detail.exec();
}

void TFormXuanPian::startChoosing() {
    if (kehuid_ != 0) openPictureViewer(this, kehuid_);
}

void TFormXuanPian::exportPhotos() {
    if (kehuid_ != 0) openPhotoExport(this, kehuid_);
}

void TFormXuanPian::printVoucher() {
    if (kehuid_ == 0 || refusedWhileGoodsChanged(kGoodsChanged)) return;
    reports::ReportData report;
    try {
        report = production::pickupVoucherData(store::mainDb(), kehuid_);
        report.merge(reports::companyValues(store::settingsDb()));
    } catch (const DbError& e) {
        warn(this, e.userMessage());
        return;
    }
    previewReport(this, QStringLiteral("取件凭证"), QStringLiteral("取件凭证"), report);
}

void TFormXuanPian::promoteToVip() {
    if (kehuid_ == 0) return;
    Status promoted = Status::success();
    try {
        promoted = orders::promoteToVip(store::mainDb(), kehuid_);
    } catch (const DbError& e) {
        showTransactionError(this, QStringLiteral("没有保存，请关闭该窗口，重新进入"),
                             e.userMessage());
        return;
    }
    if (!promoted) {
        ShowPrompt(QString(), promoted.message(), false);
        return;
    }
    vipMark_->show();
    ShowPrompt(QString(), QStringLiteral("提升成功！"), false);
}

void TFormXuanPian::toggleFlow() {
    if (kehuid_ == 0) return;
    if (pages_->currentWidget() == flow_) {
        pages_->setCurrentWidget(goods_);
        return;
    }
    flow_->showOrder(kehuid_);
    pages_->setCurrentWidget(flow_);
}

void TFormXuanPian::showHelp() {
    TFormXuanpianhelp help(this);
    help.exec();
}

void TFormXuanPian::saveGoods() {
    if (kehuid_ == 0 || !goods_->checkBeforeSave(orders::SaveCheck::Stage)) return;
    const QString fuzeren = fields_.value(QStringLiteral("fuzeren"))->text().trimmed();
    try {
        production::saveSelectionGoods(
            store::mainDb(), goods_->lines(), kehuid_, member_,
            fuzerenChanged_ ? std::optional<QString>(fuzeren) : std::nullopt);
    } catch (const DbError& e) {
        showTransactionError(this, QStringLiteral("没有保存，请关闭该窗口，重新进入"),
                             e.userMessage());
        return;
    }
    fuzerenChanged_ = false;
    goods_->markSaved();
    updateSaveButton();
    ShowPrompt(QStringLiteral("提示"), QStringLiteral("保存成功！"), false);
    try {
        goods_->reloadCatalogue();
        readOrderFields();
    } catch (const DbError& e) {
        warn(this, e.userMessage());
    }
}

void TFormXuanPian::reject() {
    if (unsavedChanges() &&
        ShowPrompt(QStringLiteral("退出提示"), QStringLiteral("商品里的数据已经改变,想返回保存吗?"),
                   true) == PromptOk)
        return;
    if (payment_) payment_->reject();
    QDialog::reject();
}

}  // namespace studio::ui
