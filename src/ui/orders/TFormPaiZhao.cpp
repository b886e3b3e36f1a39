/*
 * Runs the shooting stage of an order on top of StageWindow, with a card row, read-only order
 * fields, a row of commands and a goods editor with two panels laid over it. Enter and 确定 both
 * call StageWindow::findByCard. showOrder, which may throw DbError, reads the record into the
 * fields, loads the goods lines and enables the commands. The editor's changed state drives 保存商品,
 * and goodsSavedOr keeps most commands closed until the goods are saved. Saves pass
 * orderVersion(), and acceptSave decides on the result. Changing the package snapshots the package
 * lines first, so closing the panel unsaved puts them back.
 */
#include "core/catalogue/Packages.h"

#include "ui/customers/TFormManYuDU.h"
#include "ui/widgets/NamedButton.h"

#include "ui/orders/StageHeader.h"
#include "ui/orders/TFormPaiZhao.h"

#include "core/common/Dates.h"
#include "core/common/Money.h"
#include "core/orders/Booking.h"
#include "core/orders/GoodsLinesStore.h"
#include "core/orders/OrderFigures.h"
#include "core/orders/OrderLookup.h"
#include "core/orders/StageOrder.h"
#include "core/orders/Workflow.h"
#include "core/store/Connections.h"
#include "core/store/DbError.h"
#include "ui/orders/StageFields.h"
#include "ui/orders/TFormBuKuan.h"
#include "ui/orders/TFormEditKaHao.h"
#include "ui/orders/TFormPaiZhaoSk.h"
#include "ui/orders/TFormTDyuanyinluru.h"
#include "ui/orders/TFormbuda.h"
#include "ui/orders/TFormpaizhaofuwurenyuan.h"
#include "ui/orders/TFormpaizhaoskdayin2.h"
#include "ui/orders/TFormxiangxi.h"
#include "ui/photos/PhotoWindows.h"
#include "ui/shell/Guard.h"
#include "ui/shell/Messages.h"
#include "ui/widgets/FlowPanel.h"
#include "ui/widgets/GoodsLineEditor.h"
#include "ui/widgets/OrderSearchPanel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlRecord>
#include <QVBoxLayout>

namespace studio::ui {

using orders::OrderAmount;

namespace {

const QString kSaveFirst = QStringLiteral("商品已经改变，请在操作前保存商品！");
const QString kSaveFirstThen = QStringLiteral("商品已经改变，请先保存商品，然后在操作该项目！");
const QString kNotSaved = QStringLiteral("没有保存，请关闭该窗口，重新进入");

// Display fields take focus only by click, so Tab does not stop on them. Each is at least 70
// pixels wide.
QLineEdit* shown(QWidget* parent, const QString& name) {
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(name);
    edit->setReadOnly(true);
    edit->setFocusPolicy(Qt::ClickFocus);
    edit->setMinimumWidth(70);
    return edit;
}

}  // namespace

TFormPaiZhao::TFormPaiZhao(QWidget* parent)
    : StageWindow(
          QStringLiteral("TFormPaiZhao"), QStringLiteral("拍照"),
          {QStringLiteral("提示"),
           QStringLiteral("没有该卡号的客户或者该卡号的客户已经完成了整个流程！"),
           QStringLiteral("退出提示"), QStringLiteral("商品里的数据已经改变,想返回保存吗?")},
          parent) {
    setWindowFlag(Qt::WindowMaximizeButtonHint);
    QWidget* cardRow = buildCardRow();

    stage_ = new QWidget(this);
    stage_->setObjectName(QStringLiteral("orderView"));
    auto* stageLayout = new QVBoxLayout(stage_);
    stageLayout->setContentsMargins(0, 0, 0, 0);
    stageLayout->setSpacing(4);
    // buildOrderFields must run before the amounts table below and before buildPackagePanel,
    // because both use jiage_ and the other amount edits. buildCommands must run before saveGoods_
    // is connected.
    stageLayout->addWidget(buildOrderFields());
    stageLayout->addWidget(buildCommands());

    body_ = new QWidget(stage_);
    body_->setObjectName(QStringLiteral("goodsArea"));
    auto* bodyLayout = new QVBoxLayout(body_);
    bodyLayout->setContentsMargins(0, 0, 0, 0);
    editor_ = new GoodsLineEditor(orders::GoodsVariant::shooting(), body_);
    bodyLayout->addWidget(editor_);
    stageLayout->addWidget(body_, 1);

    // Hands the editor each order amount paired with the edit that shows it. The hidden
    // xuanpiandazhe_ is included.
    const std::pair<OrderAmount, QLineEdit*> amounts[] = {
        {OrderAmount::Jiage, jiage_},
        {OrderAmount::Dzjine, dzjine_},
        {OrderAmount::Xuanpiandazhe, xuanpiandazhe_},
        {OrderAmount::Dingjin, dingjin_},
        {OrderAmount::Pzsk, pzsk_},
        {OrderAmount::Xpsk, xpsk_},
        {OrderAmount::Qjsk, qjsk_},
        {OrderAmount::BukuanTotal, bukuanTotal_}};
    for (const auto& [field, edit] : amounts) editor_->watchAmount(field, edit);
    // 保存商品 is enabled or disabled directly by the editor's changed state.
    connect(editor_, &GoodsLineEditor::goodsChangedChanged, saveGoods_, &QPushButton::setEnabled);

    // The flow panel is a child of body_ but not part of its layout. It is placed by placeOverlays
    // and stays hidden until 备注 is pressed.
    flow_ = new FlowPanel(body_);
    flow_->hide();
    connect(flow_, &FlowPanel::closed, this, [this] { flow_->hide(); });
    connect(flow_, &FlowPanel::orderWritten, this, &TFormPaiZhao::orderWritten);
    packagePanel_ = buildPackagePanel();
    packagePanel_->hide();
    // The filter catches every resize of body_, so both panels keep covering the right area.
    body_->installEventFilter(this);

    setUp(cardRow, card_, new OrderSearchPanel(OrderSearchPanel::Setup::shooting(), this), stage_);
    resize(1000, 720);
}

TFormPaiZhao::~TFormPaiZhao() = default;

QWidget* TFormPaiZhao::buildCardRow() {
    auto* row = new QWidget(this);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* caption = new QLabel(QStringLiteral("会员卡号："), row);
    card_ = new QLineEdit(row);
    card_->setObjectName(QStringLiteral("cardNumber"));
    card_->setPlaceholderText(QStringLiteral("输入卡号后，回车！"));
    card_->setToolTip(QStringLiteral("输入卡号后，回车！"));
    card_->setMaximumWidth(200);
    caption->setBuddy(card_);
    connect(card_, &QLineEdit::returnPressed, this, &StageWindow::findByCard);
    auto* find = namedButton(row, QStringLiteral("确定"), "findButton");
    connect(find, &QPushButton::clicked, this, &StageWindow::findByCard);
    auto* searchButton = namedButton(row, QStringLiteral("查找"), "searchButton");
    connect(searchButton, &QPushButton::clicked, this, &StageWindow::toggleSearch);
    vip_ = new QLabel(QStringLiteral("是贵宾"), row);
    vip_->setObjectName(QStringLiteral("vipLabel"));
    vip_->setStyleSheet(QStringLiteral("color: #c00000; font-weight: bold;"));
    sgidCaption_ = new QLabel(QStringLiteral("手工编号："), row);
    sgid_ = new QLabel(row);
    sgid_->setObjectName(QStringLiteral("sgid"));
    sgidCaption_->setBuddy(sgid_);
    auto* exit = namedButton(row, QStringLiteral("退出"), "exitButton");
    connect(exit, &QPushButton::clicked, this, &StageWindow::reject);
    layout->addWidget(caption);
    layout->addWidget(card_);
    layout->addWidget(find);
    layout->addWidget(searchButton);
    layout->addSpacing(12);
    layout->addWidget(vip_);
    layout->addSpacing(12);
    layout->addWidget(sgidCaption_);
    layout->addWidget(sgid_);
    layout->addStretch();
    layout->addWidget(exit);
    return row;
}

// The 16 fields flow four to a row: field i goes to row i/4 at column (i%4)*2. 拍照时间, index 6,
// lands on row 1 at column 4. Stretching the odd columns gives the spare width to the edits.
QWidget* TFormPaiZhao::buildOrderFields() {
    auto* box = new QWidget(this);
    auto* grid = new QGridLayout(box);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setHorizontalSpacing(4);
    grid->setVerticalSpacing(3);
    const struct {
        const char16_t* caption;
        const char* name;
        QLineEdit** edit;
    } fields[] = {
        {u"男宾姓名", "name", &name_},
        {u"女宾姓名", "namev", &namev_},
        {u"套系名称", "taoxiname", &taoxiname_},
        {u"套系价格", "jiage", &jiage_},
        {u"套系张数", "zengsongzhangshu", &zengsongzhangshu_},
        {u"结婚日期", "jiehundate", &jiehundate_},
        {u"拍照时间", "paizhaodate", &paizhaodate_},
        {u"选片时间", "xunpiandate", &xunpiandate_},
        {u"拍照张数", "paizhaozhangshu", &paizhaozhangshu_},
        {u"定单人员", "fuzeren", &fuzeren_},
        {u"预约打折", "dzjine", &dzjine_},
        {u"预约收款", "dingjin", &dingjin_},
        {u"套系补款", "pzsk", &pzsk_},
        {u"选片收款", "xpsk", &xpsk_},
        {u"取件收款", "qjsk", &qjsk_},
        {u"补款总额", "bukuanTotal", &bukuanTotal_},
    };
    int i = 0;
    for (const auto& f : fields) {
        *f.edit = shown(box, QString::fromLatin1(f.name));
        addField(grid, i / 4, (i % 4) * 2, QString::fromUtf16(f.caption), *f.edit);
        ++i;
    }
    for (int c = 1; c < 8; c += 2) grid->setColumnStretch(c, 1);
    // Part of the receivable, not shown at this stage.
    xuanpiandazhe_ = shown(box, QStringLiteral("xuanpiandazhe"));
    xuanpiandazhe_->hide();
    return box;
}

QWidget* TFormPaiZhao::buildCommands() {
    auto* row = new QWidget(this);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(3);
    const struct {
        const char16_t* caption;
        const char* name;
        void (TFormPaiZhao::*slot)();
    } commands[] = {
        {u"保存商品", "saveGoodsButton", &TFormPaiZhao::saveGoods},
        {u"更换套系", "changePackageButton", &TFormPaiZhao::togglePackagePanel},
        {u"备注", "remarkButton", &TFormPaiZhao::toggleFlowPanel},
        {u"套系补款", "shootingPaymentButton", &TFormPaiZhao::openShootingPayment},
        {u"商品补款", "goodsPaymentButton", &TFormPaiZhao::openGoodsPayment},
        {u"退款", "refundButton", &TFormPaiZhao::openRefund},
        {u"补打", "reprintButton", &TFormPaiZhao::openReprint},
        {u"服务人员", "staffButton", &TFormPaiZhao::openServiceStaff},
        {u"消费累积", "consumptionButton", &TFormPaiZhao::openConsumption},
        {u"退单", "cancelButton", &TFormPaiZhao::openCancellation},
        {u"修改", "editButton", &TFormPaiZhao::openCorrection},
        {u"倒入照片", "importPhotosButton", &TFormPaiZhao::importPhotos},
        {u"满意度调查", "surveyButton", &TFormPaiZhao::openSurvey},
    };
    // Every command except 保存商品 goes into orderCommands_, which showOrder enables. 保存商品 is kept
    // apart in saveGoods_ so it can follow the editor's changed state.
    for (const auto& c : commands) {
        auto* b = namedButton(row, QString::fromUtf16(c.caption), c.name);
        // Thirteen commands share one row of a 1024-pixel screen.
        b->setStyleSheet(QStringLiteral("QPushButton { padding: 3px 7px; }"));
        if (c.slot)
            connect(b, &QPushButton::clicked, this, c.slot);
        else
            b->setToolTip(QStringLiteral("该功能尚未提供"));
        layout->addWidget(b);
        if (c.slot && c.slot != &TFormPaiZhao::saveGoods) orderCommands_ << b;
        if (c.slot == &TFormPaiZhao::saveGoods) saveGoods_ = b;
        b->setEnabled(c.slot != nullptr);
    }
    // 保存商品 starts disabled and is enabled only by the editor's change signal or by showOrder.
    saveGoods_->setEnabled(false);
    layout->addStretch();
    return row;
}

QFrame* TFormPaiZhao::buildPackagePanel() {
    auto* panel = new QFrame(body_);
    panel->setObjectName(QStringLiteral("packagePanel"));
    panel->setFrameShape(QFrame::StyledPanel);
    panel->setAutoFillBackground(true);
    auto* layout = new QVBoxLayout(panel);
    auto* title = new QLabel(QStringLiteral("更换套系"), panel);
    title->setStyleSheet(QStringLiteral("font-weight: bold;"));
    layout->addWidget(title);
    auto* grid = new QGridLayout;
    packageList_ = new QComboBox(panel);
    packageList_->setObjectName(QStringLiteral("packageList"));
    addField(grid, 0, 0, QStringLiteral("套系名称"), packageList_);
    packagePrice_ = new QLineEdit(panel);
    packagePrice_->setObjectName(QStringLiteral("packagePrice"));
    makeAmountField(packagePrice_);
    addField(grid, 1, 0, QStringLiteral("套系价格"), packagePrice_);
    layout->addLayout(grid);
    // QComboBox::activated fires only on the user's choice. The setCurrentIndex in
    // togglePackagePanel therefore does not refill the goods.
    connect(packageList_, &QComboBox::activated, this, &TFormPaiZhao::choosePackage);
    // textEdited fires only on typing, not on setText. Typing a price copies it into the shown
    // 套系价格, and choosePackage's setText on packagePrice_ does not echo back.
    connect(packagePrice_, &QLineEdit::textEdited, jiage_, &QLineEdit::setText);

    payNow_ = new QCheckBox(QStringLiteral("立刻补套系款"), panel);
    payNow_->setObjectName(QStringLiteral("payNow"));
    layout->addWidget(payNow_);
    payNowFields_ = new QWidget(panel);
    auto* payGrid = new QGridLayout(payNowFields_);
    payGrid->setContentsMargins(0, 0, 0, 0);
    changeAmount_ = new QLineEdit(payNowFields_);
    changeAmount_->setObjectName(QStringLiteral("changeAmount"));
    makeAmountField(changeAmount_);
    addField(payGrid, 0, 0, QStringLiteral("补款金额"), changeAmount_);
    referrer_ = new QComboBox(payNowFields_);
    referrer_->setObjectName(QStringLiteral("referrer"));
    makeNameList(referrer_, branchEmployeeNames());
    addField(payGrid, 1, 0, QStringLiteral("推单人员"), referrer_);
    payNowFields_->hide();
    layout->addWidget(payNowFields_);
    connect(payNow_, &QCheckBox::toggled, payNowFields_, &QWidget::setVisible);
    layout->addWidget(noteLabel(QStringLiteral("提示：该补款算2次业绩"), panel));
    layout->addStretch();
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    auto* save = namedButton(panel, QStringLiteral("保存"), "savePackage");
    auto* close = namedButton(panel, QStringLiteral("关闭"), "closePackage");
    buttons->addWidget(save);
    buttons->addWidget(close);
    layout->addLayout(buttons);
    connect(save, &QPushButton::clicked, this, &TFormPaiZhao::savePackage);
    // Closing without saving hides the panel and puts back the stored order and the snapshotted
    // package lines.
    connect(close, &QPushButton::clicked, this, [this] { hidePackagePanel(true); });
    return panel;
}

bool TFormPaiZhao::eventFilter(QObject* watched, QEvent* event) {
    // The event is still passed to StageWindow, so its own filtering keeps working.
    if (watched == body_ && event->type() == QEvent::Resize) placeOverlays();
    return StageWindow::eventFilter(watched, event);
}

void TFormPaiZhao::placeOverlays() {
    // The package and flow panels cover the right side, so the package list stays in sight.
    // Over the lists, leaving the money figures in sight.
    QRect r = body_->rect();
    const QWidget* figures = editor_->figuresPanel();
    // The overlay area ends 4 pixels above the editor's figures panel.
    r.setBottom(figures->mapTo(body_, QPoint(0, 0)).y() - 4);
    const int packageWidth = qMin(r.width(), 380);
    packagePanel_->setGeometry(r.right() - packageWidth + 1, r.top(), packageWidth, r.height());
    // The flow panel takes two thirds of the width, but at least 640 pixels and never more than
    // the whole area. A 900-pixel area gives 640, a 1200-pixel area gives 800, and a 500-pixel
    // area gives 500.
    const int flowWidth = qMin(r.width(), qMax(640, r.width() * 2 / 3));
    flow_->setGeometry(r.right() - flowWidth + 1, r.top(), flowWidth, r.height());
}

// ---- the order

void TFormPaiZhao::clearOrder() {
    member_.clear();
    editor_->clearLines();
    vip_->hide();
    flow_->hide();
    // The panel is hidden directly rather than through hidePackagePanel, so nothing is read back
    // or restored for the order being cleared.
    packagePanel_->hide();
}

void TFormPaiZhao::showOrderParts(bool shown) {
    StageWindow::showOrderParts(shown);
    sgidCaption_->setVisible(shown);
    sgid_->setVisible(shown);
    // vip_ is only ever hidden here. Showing it is left to readOrderFields, which checks the card.
    if (!shown) vip_->hide();
}

bool TFormPaiZhao::hasUnsavedChanges() const {
    // Only unsaved goods lines count when deciding whether to ask before leaving.
    return editor_->goodsChanged();
}

// Throws DbError.
void TFormPaiZhao::showOrder() {
    flow_->hide();
    // Passing false closes a panel left open from the previous order without restoring its
    // snapshot into this order.
    hidePackagePanel(false);
    readOrderFields();
    // The fields are read first, so setPickupFinished already holds this order's qjend when the
    // lines load.
    editor_->loadOrder(kehuid());
    // Set from the editor after loading, so the button does not keep the previous order's state.
    saveGoods_->setEnabled(editor_->goodsChanged());
    for (QPushButton* b : orderCommands_) b->setEnabled(true);
    placeOverlays();
}

// Throws DbError.
void TFormPaiZhao::readOrderFields() {
    // card_ is set to the stored card, and member_ keeps it for the reprint, cancellation and
    // correction windows. taoxiid_ is kept so togglePackagePanel can preselect the current
    // package.
    const QSqlRecord o = orders::orderRecord(store::mainDb(), kehuid());
    member_ = o.value(QStringLiteral("member")).toString();
    card_->setText(member_);
    taoxiid_ = o.value(QStringLiteral("taoxiid")).toString();
    sgid_->setText(o.value(QStringLiteral("sgid")).toString());
    vip_->setVisible(orders::isVipCard(store::mainDb(), member_));
    const std::pair<QLineEdit*, const char*> texts[] = {{name_, "name"},
                                                        {namev_, "namev"},
                                                        {taoxiname_, "taoxiname"},
                                                        {jiage_, "jiage"},
                                                        {zengsongzhangshu_, "zengsongzhangshu"},
                                                        {paizhaozhangshu_, "paizhaozhangshu"},
                                                        {fuzeren_, "fuzeren"},
                                                        {dzjine_, "dzjine"},
                                                        {dingjin_, "dingjin"},
                                                        {pzsk_, "pzsk"},
                                                        {xpsk_, "xpsk"},
                                                        {qjsk_, "qjsk"},
                                                        {xuanpiandazhe_, "xuanpiandazhe"}};
    for (const auto& [edit, column] : texts)
        edit->setText(o.value(QString::fromLatin1(column)).toString());
    const std::pair<QLineEdit*, const char*> days[] = {
        {jiehundate_, "jiehundate"}, {paizhaodate_, "paizhaodate"}, {xunpiandate_, "xunpiandate"}};
    for (const auto& [edit, column] : days)
        edit->setText(orders::shownDate(o.value(QString::fromLatin1(column))));
    // The supplement total is not a record column. It comes from the order's stored figures.
    bukuanTotal_->setText(
        orders::storedFigures(store::mainDb(), kehuid()).supplementary.toString());
    editor_->setPickupFinished(o.value(QStringLiteral("qjend")).toInt() != 0);
}

// ---- goods

void TFormPaiZhao::saveGoods() {
    // With no order shown, nothing is saved.
    if (!kehuid()) return;
    orders::StageGoodsResult saved;
    try {
        // Saves the editor's lines against the version that was read, with no package change.
        saved = orders::saveStageGoods(store::mainDb(),
                                       {kehuid(), orderVersion(), &editor_->lines(), std::nullopt});
    } catch (const DbError& e) {
        showTransactionError(this, kNotSaved, e.userMessage());
        return;
    }
    // A goods problem is shown in the editor and everything stays unsaved.
    if (saved.goodsIssue) {
        editor_->showIssue(*saved.goodsIssue);
        return;
    }
    if (!acceptSave(saved)) return;
    ShowPrompt(QStringLiteral("提示"), QStringLiteral("保存成功！"), false);
    // The returned keys are handed to the editor before the catalogue reloads.
    editor_->markSaved(saved.keys);
    saveGoods_->setEnabled(false);
    editor_->reloadCatalogue();
}

// Returns true when nothing is unsaved. Otherwise it shows the refusal, as an info box without a
// title or as a prompt with one, and returns false so the caller stops.
bool TFormPaiZhao::goodsSavedOr(const QString& refusal, const QString& title) {
    if (!editor_->goodsChanged()) return true;
    if (title.isEmpty())
        info(this, refusal);
    else
        ShowPrompt(title, refusal, false);
    return false;
}

// ---- package change

void TFormPaiZhao::togglePackagePanel() {
    // A second press closes the panel the same way its 关闭 button does.
    if (packagePanel_->isVisible()) {
        hidePackagePanel(true);
        return;
    }
    // Opening the panel requires the "changetaoxi" permission and saved goods.
    if (!allowed(this, QStringLiteral("changetaoxi")) || !goodsSavedOr(kSaveFirst)) return;
    packageList_->clear();
    packageIds_.clear();
    try {
        // The list is rebuilt on each opening. packageIds_ runs parallel to it, so a combo index
        // maps to a package id.
        for (const catalogue::Package& p : catalogue::packages(store::mainDb(), true)) {
            packageList_->addItem(p.taoxiname);
            packageIds_ << p.taoxiid;
        }
    } catch (const DbError& e) {
        warn(this, e.userMessage());
        return;
    }
    // If the order's package is no longer listed, indexOf gives -1 and nothing is selected.
    packageList_->setCurrentIndex(int(packageIds_.indexOf(taoxiid_)));
    packagePrice_->setText(jiage_->text());
    changeAmount_->clear();
    payNow_->setChecked(false);
    // The package lines are captured before any choice refills them, so hidePackagePanel(true) can
    // put them back.
    packageSnapshot_ = editor_->lines().snapshot(orders::GoodsGrid::Package);
    flow_->hide();
    placeOverlays();
    packagePanel_->show();
    packagePanel_->raise();
}

void TFormPaiZhao::choosePackage(int index) {
    // An index outside packageIds_, such as -1, changes nothing.
    if (index < 0 || index >= packageIds_.size()) return;
    try {
        // The packages are read again and matched by id, so the name, price and count come from
        // the store at the moment of choosing.
        for (const catalogue::Package& p : catalogue::packages(store::mainDb(), true)) {
            if (p.taoxiid != packageIds_[index]) continue;
            taoxiid_ = p.taoxiid;
            taoxiname_->setText(p.taoxiname);
            jiage_->setText(p.taoxijiage);
            packagePrice_->setText(p.taoxijiage);
            zengsongzhangshu_->setText(p.zs);
            editor_->fillFromPackage(p.taoxiid);
            break;
        }
    } catch (const DbError& e) {
        warn(this, e.userMessage());
    }
}

void TFormPaiZhao::hidePackagePanel(bool restore) {
    // Returns at once when the panel is already hidden, so showOrder and toggleFlowPanel can call
    // this every time.
    if (!packagePanel_->isVisible()) return;
    packagePanel_->hide();
    // After a save, or with no order shown, there is nothing to restore.
    if (!restore || !kehuid()) return;
    // Closed without saving: the order as stored, with the package lines it had.
    try {
        readOrderFields();
    } catch (const DbError& e) {
        warn(this, e.userMessage());
    }
    // The snapshot is put back even if rereading the fields failed.
    editor_->editLines().restore(packageSnapshot_);
    editor_->refresh();
}

void TFormPaiZhao::savePackage() {
    orders::PackageChange change;
    change.taoxiid = taoxiid_;
    change.taoxiname = taoxiname_->text();
    // The price is taken from the panel's own field, trimmed, so a typed price counts even though
    // choosePackage also set it.
    change.jiage = packagePrice_->text().trimmed();
    change.zengsongzhangshu = zengsongzhangshu_->text();
    change.payNow = payNow_->isChecked();
    change.amount = changeAmount_->text();
    change.employee = referrer_->currentText();
    change.lines = &editor_->lines();
    change.version = orderVersion();
    // The order key is taken before the save, and the receipt below is printed for that order.
    const qint64 k = kehuid();
    orders::StageGoodsResult saved;
    try {
        saved = orders::changePackage(store::mainDb(), k, change, branch(), dates::today());
    } catch (const DbError& e) {
        showTransactionError(this, kNotSaved, e.userMessage());
        return;
    }
    if (saved.goodsIssue) {
        editor_->showIssue(*saved.goodsIssue);
        return;
    }
    if (!acceptSave(saved)) return;
    editor_->markSaved(saved.keys);
    saveGoods_->setEnabled(false);
    // The receipt question comes only when 立刻补套系款 was checked. The amount printed is the typed
    // text parsed as Money.
    if (change.payNow && ask(this, QStringLiteral("   是否打印收款凭证？"), QStringLiteral("提示")))
        TFormpaizhaoskdayin2::preview(this, k, Money::parse(change.amount).toString(),
                                      QStringLiteral("更换套系补款"), change.employee);
    // Passing false closes the panel without restoring its snapshot. The fields are then reread,
    // so the package and amounts show as stored.
    hidePackagePanel(false);
    try {
        readOrderFields();
    } catch (const DbError& e) {
        warn(this, e.userMessage());
    }
}

// ---- remark and production steps

void TFormPaiZhao::toggleFlowPanel() {
    if (flow_->isVisible()) {
        flow_->hide();
        return;
    }
    // The two panels share the same area, so an open package panel is closed with its snapshot
    // restored.
    hidePackagePanel(true);
    placeOverlays();
    // The flow panel gets this window's order version.
    flow_->showOrder(kehuid(), orderVersion());
    flow_->show();
    flow_->raise();
}

// ---- windows opened from here

void TFormPaiZhao::openShootingPayment() {
    // This is the only payment command whose refusal carries its own title.
    if (!goodsSavedOr(QStringLiteral("请在操作前保存商品！"), QStringLiteral("商品已经改变")))
        return;
    // paymentWindowOpen keeps a second payment window from opening.
    if (paymentWindowOpen()) return;
    openPaymentWindow(new TFormPaiZhaoSk(kehuid(), dates::today(), this));
}

void TFormPaiZhao::openGoodsPayment() {
    if (!goodsSavedOr(kSaveFirst) || paymentWindowOpen()) return;
    openPaymentWindow(
        new TFormBuKuan(kehuid(), TFormBuKuan::Mode::Supplement, dates::today(), this));
}

void TFormPaiZhao::openRefund() {
    // A refund requires saved goods, the "td" permission and no payment window already open.
    if (!goodsSavedOr(kSaveFirst) || !allowed(this, QStringLiteral("td")) || paymentWindowOpen())
        return;
    openPaymentWindow(new TFormBuKuan(kehuid(), TFormBuKuan::Mode::Refund, dates::today(), this));
}

void TFormPaiZhao::openReprint() {
    TFormbuda window(kehuid(), member_, this);
    window.exec();
}

void TFormPaiZhao::openServiceStaff() {
    if (!goodsSavedOr(kSaveFirstThen)) return;
    TFormpaizhaofuwurenyuan window(kehuid(), false, this);
    window.exec();
    // The order is reread after the window closes, because the staff window works on it.
    refreshFromStore();
}

void TFormPaiZhao::openConsumption() {
    if (!goodsSavedOr(kSaveFirstThen)) return;
    TFormxiangxi window(kehuid(), this);
    window.exec();
}

void TFormPaiZhao::openSurvey() {
    TFormManYuDU::rateOrder(this, kehuid());
}

void TFormPaiZhao::importPhotos() {
    openPhotoImport(this, kehuid());
}

void TFormPaiZhao::openCancellation() {
    // Cancelling the order needs the same "td" permission as a refund.
    if (!allowed(this, QStringLiteral("td"))) return;
    if (paymentWindowOpen()) return;
    TFormTDyuanyinluru window(kehuid(), name_->text(), namev_->text(), dates::today(), member_,
                              fuzeren_->text(), this);
    window.setOrderVersion(orderVersion());
    window.exec();
    // When the order was not cancelled, it is reread, because the window may still have changed
    // it.
    if (!window.cancelled()) {
        refreshFromStore();
        return;
    }
    // The order is gone; nothing of it is left to save.
    closeWithoutQuestion();
}

void TFormPaiZhao::openCorrection() {
    if (!allowed(this, QStringLiteral("editkahao")) || paymentWindowOpen()) return;
    // The key is taken before the window opens. The window lives in its own block so it is
    // destroyed before the record is read again.
    const qint64 k = kehuid();
    {
        TFormEditKaHao window(k, this);
        window.exec();
    }
    // The card itself may have changed there.
    try {
        const QString card =
            orders::orderRecord(store::mainDb(), k).value(QStringLiteral("member")).toString();
        // If the stored card is empty, the card shown before is kept, so findByCard still has one
        // to look up.
        card_->setText(card.isEmpty() ? member_ : card);
    } catch (const DbError& e) {
        warn(this, e.userMessage());
        // If the card cannot be read, findByCard is not run and the window stays as it was.
        return;
    }
    findByCard();
}

bool TFormPaiZhao::mayClose() {
    // Whether the window may close depends on photoImportLetsClose.
    return photoImportLetsClose(this);
}

}  // namespace studio::ui
