/*
 * Runs the order review window: orders are listed by booking period within the operator's branch,
 * or by card. Each order is shown read-only together with its package, added and total costs.
 * OrderRecordWindow loads the order and then calls orderShown, which fills in the review fields
 * and costs from sheet(). saveReview writes only the remark, checked against the order version. A
 * stale version reloads the order but keeps the typed remark. The goods page and the flow panel
 * share one stacked widget, and toggleFlow switches between them.
 */
#include "ui/orders/TFormshenhe.h"

#include "core/access/CurrentOperator.h"
#include "core/common/Dates.h"
#include "core/store/Connections.h"
#include "core/store/DbError.h"
#include "ui/orders/StageFields.h"
#include "ui/shell/Messages.h"
#include "ui/widgets/FlowPanel.h"
#include "ui/widgets/FormParts.h"
#include "ui/widgets/GoodsLineEditor.h"
#include "ui/widgets/NamedButton.h"
#include "ui/widgets/OneWindow.h"

#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace studio::ui {

// OneWindow handles the modeless showing, so only one review window exists at a time.
TFormshenhe* TFormshenhe::showEmpty(QWidget* parent) {
    return OneWindow::showModeless<TFormshenhe>(parent);
}

TFormshenhe* TFormshenhe::showOrderOf(QWidget* parent, qint64 kehuid) {
    TFormshenhe* window = showEmpty(parent);
    // The window is shown first and the single order is then listed into the reused or new window.
    window->listOrders({kehuid}, false);
    return window;
}

TFormshenhe::TFormshenhe(QWidget* parent)
    : OrderRecordWindow(QStringLiteral("TFormshenhe"), QStringLiteral("审核定单"), parent) {
    // Registers this window under its object name, presumably so showEmpty can find and reuse it.
    OneWindow::claim(this, QStringLiteral("TFormshenhe"));
    setModal(false);
    auto* layout = new QVBoxLayout(this);
    layout->setSpacing(4);

    auto* top = new QHBoxLayout;
    auto* period = new QGroupBox(QStringLiteral("审核条件"), this);
    auto* periodRow = new QHBoxLayout(period);
    periodRow->setContentsMargins(6, 2, 6, 2);
    const QDate today = dates::today();
    // The period defaults to the 30 days ending today.
    from_ = dateBox(period, "fromDate", today.addDays(-30));
    to_ = dateBox(period, "toDate", today);
    auto* fromCaption = new QLabel(QStringLiteral("时间段 从"), period);
    auto* toCaption = new QLabel(QStringLiteral("到"), period);
    fromCaption->setBuddy(from_);
    toCaption->setBuddy(to_);
    QPushButton* start = namedButton(period, QStringLiteral("开始审核"), "startButton");
    connect(start, &QPushButton::clicked, this, &TFormshenhe::listPeriod);
    periodRow->addWidget(fromCaption);
    periodRow->addWidget(from_);
    periodRow->addWidget(toCaption);
    periodRow->addWidget(to_);
    periodRow->addWidget(start);
    top->addWidget(period);
    top->addWidget(buildCardRow(QStringLiteral("审核入口：")));
    top->addStretch();
    layout->addLayout(top);
    layout->addWidget(buildFields());

    auto* costRow = new QHBoxLayout;
    // Each cost field is stored in costs_ under its object name. orderShown and costField look the
    // fields up by these same three names.
    for (const auto& [name, caption] :
         {std::pair{"taoxichengben", u"套系成本"}, std::pair{"erxiaochengben", u"二消成本"},
          std::pair{"chengben", u"成本合计"}}) {
        auto* label = new QLabel(QString::fromUtf16(caption), this);
        auto* edit = new QLineEdit(this);
        edit->setObjectName(QLatin1String(name));
        edit->setReadOnly(true);
        edit->setMaximumWidth(110);
        edit->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        label->setBuddy(edit);
        costs_.insert(edit->objectName(), edit);
        costRow->addWidget(label);
        costRow->addWidget(edit);
    }
    costRow->addStretch();
    layout->addLayout(costRow);

    auto* middle = new QHBoxLayout;
    pages_ = new QStackedWidget(this);
    // The goods editor is page 0, which orderShown returns to after each order. Being read-only,
    // it cannot change the order during review.
    GoodsLineEditor* goods = buildGoods();
    goods->setReadOnly(true);
    pages_->addWidget(goods);
    FlowPanel* flow = buildFlow();
    pages_->addWidget(flow);
    // Closing the flow panel brings the goods page back, just as a second press of the status
    // button does.
    connect(flow, &FlowPanel::closed, this, [this, goods] { pages_->setCurrentWidget(goods); });
    middle->addWidget(pages_, 1);

    auto* side = new QWidget(this);
    side->setFixedWidth(330);
    auto* sideLayout = new QVBoxLayout(side);
    sideLayout->setContentsMargins(0, 0, 0, 0);
    sideLayout->addWidget(buildPayments(), 1);
    auto* review = new QGroupBox(QStringLiteral("审核意见"), side);
    auto* reviewLayout = new QGridLayout(review);
    reviewLayout->setContentsMargins(4, 2, 4, 2);
    reviewer_ = new QLineEdit(review);
    reviewer_->setObjectName(QStringLiteral("shenheren"));
    reviewer_->setReadOnly(true);
    reviewer_->setToolTip(QStringLiteral("保存时记录当前登录的操作员为审核人"));
    addField(reviewLayout, 0, 0, QStringLiteral("审核人"), reviewer_);
    remark_ = new QPlainTextEdit(review);
    remark_->setObjectName(QStringLiteral("shenhebeizhu"));
    remark_->setMaximumHeight(90);
    reviewLayout->addWidget(remark_, 1, 0, 1, 2);
    QPushButton* save = namedButton(review, QStringLiteral("保存"), "saveButton");
    connect(save, &QPushButton::clicked, this, &TFormshenhe::saveReview);
    reviewLayout->addWidget(save, 2, 1, Qt::AlignRight);
    sideLayout->addWidget(review);
    middle->addWidget(side);
    layout->addLayout(middle, 1);

    auto* commands = new QHBoxLayout;
    // Each entry pairs a caption and an object name with a base-class slot. The loop connects each
    // button to that slot on this window.
    const struct {
        const char16_t* text;
        const char* name;
        void (OrderRecordWindow::*slot)();
    } photoCommands[] = {{u"开始选片", "startChoosingButton", &OrderRecordWindow::startChoosing},
                         {u"倒出图片", "exportPhotosButton", &OrderRecordWindow::exportPhotos},
                         {u"打印", "printButton", &OrderRecordWindow::printOrder}};
    for (const auto& c : photoCommands) {
        QPushButton* b = namedButton(this, QString::fromUtf16(c.text), c.name);
        connect(b, &QPushButton::clicked, this, c.slot);
        commands->addWidget(b);
    }
    QPushButton* status = namedButton(this, QStringLiteral("客户状态"), "flowButton");
    status->setToolTip(QStringLiteral("点击查看客户状态，再点击关闭客户状态"));
    connect(status, &QPushButton::clicked, this, &TFormshenhe::toggleFlow);
    commands->addWidget(status);
    commands->addStretch();
    QPushButton* exit = namedButton(this, QStringLiteral("退出"), "exitButton");
    connect(exit, &QPushButton::clicked, this, &QDialog::close);
    commands->addWidget(exit);
    layout->addLayout(commands);
    // Called last so the form opens empty, with every field created before it is cleared.
    clearOrder();
    resize(1010, 700);
}

QLineEdit* TFormshenhe::costField(const QString& name) const {
    return costs_.value(name);
}

// Lists the branch's orders booked between the two dates. If none are found, the operator is told
// and the current list is kept.
void TFormshenhe::listPeriod() {
    QList<qint64> found;
    try {
        found = orders::ordersBookedBetween(store::mainDb(), branch(), from_->date(), to_->date());
    } catch (const DbError& e) {
        warn(this, e.userMessage());
        return;
    }
    if (found.isEmpty()) {
        info(this, QStringLiteral("此段时间内没有客户，请调整时间段。"));
        return;
    }
    listOrders(found, true);
}

// Runs after each shown or cleared order. With no order (kehuid 0), every review and cost field is
// blanked.
void TFormshenhe::orderShown() {
    const bool shown = kehuid() != 0;
    const QSqlRecord& order = sheet().order;
    reviewer_->setText(shown ? order.value(QStringLiteral("shenheren")).toString() : QString());
    remark_->setPlainText(shown ? order.value(QStringLiteral("shenhebeizhu")).toString()
                                : QString());
    const orders::OrderCosts& c = sheet().costs;
    costs_.value(QStringLiteral("taoxichengben"))
        ->setText(shown ? c.package.toString() : QString());
    costs_.value(QStringLiteral("erxiaochengben"))->setText(shown ? c.added.toString() : QString());
    // The total is taken from OrderCosts::total, not summed here from the two fields.
    costs_.value(QStringLiteral("chengben"))->setText(shown ? c.total().toString() : QString());
    // Each new order starts on the goods page, even if the flow panel was open.
    pages_->setCurrentIndex(0);
}

// A second press returns to the goods page. Opening the panel passes the current version so it
// loads the current state.
void TFormshenhe::toggleFlow() {
    if (kehuid() == 0) return;
    if (pages_->currentWidget() == flowPanel()) {
        pages_->setCurrentWidget(goodsEditor());
        return;
    }
    flowPanel()->showOrder(kehuid(), orderVersion());
    pages_->setCurrentWidget(flowPanel());
}

void TFormshenhe::saveReview() {
    if (kehuid() == 0) return;
    // The remark is read before saving, because a stale outcome reloads the order and would
    // otherwise overwrite the typed text.
    const QString remark = remark_->toPlainText();
    orders::SaveOutcome saved;
    try {
        saved = orders::saveReview(store::mainDb(), {kehuid(), orderVersion(), remark});
    } catch (const DbError& e) {
        showTransactionError(this, QStringLiteral("没有保存，请关闭该窗口，重新进入"),
                             e.userMessage());
        return;
    }
    // A stale save writes nothing. The order is reloaded and the remark put back, so pressing Save
    // again tries with the new version.
    if (saved.stale) {
        // The order is read anew (a payment taken meanwhile shows); the remark typed
        // here stays for the next save.
        ShowPrompt(QStringLiteral("提示"), saved.status.message(), false);
        showOrder(kehuid());
        remark_->setPlainText(remark);
        return;
    }
    if (!saved.ok()) {
        ShowPrompt(QStringLiteral("提示"), saved.status.message(), false);
        return;
    }
    // The new version is kept so the next save from this window is not seen as stale.
    setOrderVersion(saved.version);
    // Shows the current operator as reviewer at once, without reading the order again.
    reviewer_->setText(CurrentOperator.name);
    ShowPrompt(QString(), QStringLiteral("审核保存成功！"), false);
}

}  // namespace studio::ui
