/*
 * Runs the pickup stage for one order. The operator ticks each goods line as collected or stamps
 * its pickup date. save writes the ticks in a single call to savePickup, comparing them against
 * the lines as read. Two lists drive this: read_ holds the lines as read or last saved, and lines_
 * holds the edited copy. The grid widget points at lines_ and redraws a line after each edit. The
 * status page, shown in place of the grids, displays the order's flow marks and saves its remark
 * separately. Leaving checks, in turn, for unsaved ticks, the satisfaction rating and any
 * outstanding arrears.
 */
#include "ui/orders/TFormqujian2.h"

#include "core/common/Dates.h"
#include "core/customers/Satisfaction.h"
#include "core/orders/OrderLookup.h"
#include "core/orders/StageOrder.h"
#include "core/orders/Workflow.h"
#include "core/production/StagePrints.h"
#include "core/reports/ReportCompany.h"
#include "core/store/Connections.h"
#include "core/store/DbError.h"
#include "ui/customers/TFormManYuDU.h"
#include "ui/orders/StageFields.h"
#include "ui/orders/StageHeader.h"
#include "ui/orders/StageLineGrids.h"
#include "ui/orders/TFormQuJianBK.h"
#include "ui/shell/Messages.h"
#include "ui/widgets/OrderSearchPanel.h"
#include "ui/widgets/ReportPreview.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSqlRecord>
#include <QStackedWidget>
#include <QTableWidget>
#include <QVBoxLayout>

namespace studio::ui {

namespace {}  // namespace

// The four strings passed to the base appear to be the error and exit prompts it shows for a card
// lookup and for leaving with changes.
TFormqujian2::TFormqujian2(QWidget* parent)
    : StageWindow(QStringLiteral("TFormqujian2"), QStringLiteral("取件"),
                  {QStringLiteral("错误"),
                   QStringLiteral("没有该卡号的客户或者该卡号的客户已经取件完成了！"),
                   QStringLiteral("退出提示"), QStringLiteral("取件的数据已经改变,想返回保存吗?")},
                  parent) {
    StageCardRow* cardRow = makeCardRow(QStringLiteral("会员卡号："));
    // The card row appears to act as an exit when the card field is left empty.
    addExitWhileEmpty(cardRow);
    auto* parts = new QWidget(this);
    auto* v = new QVBoxLayout(parts);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(6);
    summary_ = new OrderFieldsPanel({{"kehuid", u"客户编号"},
                                     {"sgid", u"手工编号"},
                                     {"name", u"男宾姓名"},
                                     {"namev", u"女宾姓名"},
                                     {"taoxiname", u"套系名称"},
                                     {"jiage", u"套系价格"},
                                     {"yuyuedate", u"预约时间"},
                                     {"paizhaodate", u"拍照时间"},
                                     {"jiehundate", u"结婚日期"},
                                     {"xunpiandate", u"选片时间"},
                                     {"zengsongzhangshu", u"套系张数"},
                                     {"xuanpianzhangshu", u"选片张数"},
                                     {"dingjin", u"预约收款"},
                                     {"pzsk", u"拍照收款"},
                                     {"xpsk", u"选片收款"},
                                     {"er", u"二次制单"}},
                                    4, parts);
    using Field = StageLineGrids::Field;
    // CollectedCol is named as the clickable tick column. The column order here must match the
    // Column enum, because lineClicked compares the clicked column against CollectedCol and
    // DateCol.
    grids_ = new StageLineGrids({{u"商品名称", Field::Name},
                                 {u"数量", Field::Quantity, 50},
                                 {u"取件日期", Field::CollectedOn, 90},
                                 {u"制作完成", Field::Finished, 64},
                                 {u"取件", Field::Collected, 50}},
                                CollectedCol, parts);
    // The status panel becomes the grids' alternative page. toggleStatus and saveRemark switch
    // between it and the goods pages.
    grids_->addAlternativePage(buildStatusPanel());
    connect(grids_, &StageLineGrids::lineClicked, this, &TFormqujian2::lineClicked);
    v->addWidget(summary_);
    v->addWidget(grids_, 1);
    v->addWidget(buildBar());

    // The search panel lists orders due for pickup, with the qujiandate column added.
    setUp(cardRow,
          new OrderSearchPanel(
              OrderSearchPanel::Setup::forStage(
                  orders::DueStage::Pickup, QStringLiteral("列出今天取件客户"),
                  OrderSearchPanel::Setup::stageColumns(QStringLiteral("qujiandate"))),
              this),
          parts);
    resize(1000, 700);
}

TFormqujian2::~TFormqujian2() = default;

QWidget* TFormqujian2::buildStatusPanel() {
    auto* panel = new QFrame(this);
    panel->setObjectName(QStringLiteral("statusPanel"));
    panel->setFrameShape(QFrame::StyledPanel);
    auto* v = new QVBoxLayout(panel);
    auto* marks = new QHBoxLayout;
    const char16_t* captions[] = {u"预约", u"拍照", u"选片", u"取件"};
    const char* names[] = {"yyend", "fuwurenyuanend", "xpend", "qjend"};
    for (int i = 0; i < 4; ++i) {
        marks_[i] = new QCheckBox(QString::fromUtf16(captions[i]), panel);
        marks_[i]->setObjectName(QString::fromLatin1(names[i]));
        // The marks only display flow state: clicks and focus pass through them, so only
        // toggleStatus and save can change them.
        marks_[i]->setAttribute(Qt::WA_TransparentForMouseEvents);
        marks_[i]->setFocusPolicy(Qt::NoFocus);
        marks->addWidget(marks_[i]);
    }
    marks->addSpacing(12);
    auto* branchCaption = new QLabel(QStringLiteral("下单分店："), panel);
    branch_ = new QLabel(panel);
    branch_->setObjectName(QStringLiteral("gsid"));
    branchCaption->setBuddy(branch_);
    marks->addWidget(branchCaption);
    marks->addWidget(branch_);
    marks->addStretch(1);
    v->addLayout(marks);
    v->addWidget(noteLabel(QStringLiteral("当全部商品都取走后系统自动记录该客户的取件"), panel));
    v->addWidget(noteLabel(QStringLiteral("流程结束，结束后就不能在进来操作取件流程了。"), panel));
    auto* remarkCaption = new QLabel(QStringLiteral("流程备注："), panel);
    remark_ = new QPlainTextEdit(panel);
    remark_->setObjectName(QStringLiteral("liuchengbeizhu"));
    remarkCaption->setBuddy(remark_);
    v->addWidget(remarkCaption);
    v->addWidget(remark_, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    QPushButton* saveRemarkButton = namedButton(panel, QStringLiteral("保存备注"), "saveRemark");
    connect(saveRemarkButton, &QPushButton::clicked, this, &TFormqujian2::saveRemark);
    QPushButton* close = namedButton(panel, QStringLiteral("关闭"), "closeStatus");
    connect(close, &QPushButton::clicked, this, &TFormqujian2::toggleStatus);
    buttons->addWidget(saveRemarkButton);
    buttons->addWidget(close);
    v->addLayout(buttons);
    return panel;
}

QWidget* TFormqujian2::buildBar() {
    bar_ = new QWidget(this);
    auto* h = new QHBoxLayout(bar_);
    h->setContentsMargins(0, 0, 0, 0);
    qiankuan_ = new QLineEdit(bar_);
    qiankuan_->setObjectName(QStringLiteral("qiankuan"));
    qiankuan_->setReadOnly(true);
    qiankuan_->setMaximumWidth(100);
    auto* arrearsCaption = new QLabel(QStringLiteral("欠款"), bar_);
    arrearsCaption->setBuddy(qiankuan_);
    clerk_ = new QComboBox(bar_);
    clerk_->setObjectName(QStringLiteral("qujianfuzeren"));
    clerk_->setMinimumWidth(100);
    auto* clerkCaption = new QLabel(QStringLiteral("取件门市"), bar_);
    clerkCaption->setBuddy(clerk_);
    // activated fires only when the user picks an entry, so the programmatic fill in showOrder
    // does not mark the order changed.
    connect(clerk_, &QComboBox::activated, this, [this] { setChanged(true); });
    h->addWidget(arrearsCaption);
    h->addWidget(qiankuan_);
    h->addWidget(clerkCaption);
    h->addWidget(clerk_);
    h->addStretch(1);
    save_ = namedButton(bar_, QStringLiteral("保 存"), "saveButton");
    connect(save_, &QPushButton::clicked, this, &TFormqujian2::save);
    QPushButton* status = namedButton(bar_, QStringLiteral("备注"), "statusButton");
    connect(status, &QPushButton::clicked, this, &TFormqujian2::toggleStatus);
    QPushButton* survey = namedButton(bar_, QStringLiteral("满意度调查"), "surveyButton");
    connect(survey, &QPushButton::clicked, this,
            [this] { TFormManYuDU::rateOrder(this, kehuid()); });
    QPushButton* print = namedButton(bar_, QStringLiteral("打印未取走的件"), "printButton");
    connect(print, &QPushButton::clicked, this, &TFormqujian2::printUncollected);
    QPushButton* exit = namedButton(bar_, QStringLiteral("退 出"), "exitButton");
    connect(exit, &QPushButton::clicked, this, &TFormqujian2::reject);
    for (QPushButton* b : {save_, status, survey, print, exit}) h->addWidget(b);
    return bar_;
}

// Resets the per-order state and points the grids at the now-empty lines_. The Save button is
// updated last, through setChanged.
void TFormqujian2::clearOrder() {
    savedOnce_ = false;
    closed_ = false;
    lines_.clear();
    read_.clear();
    summary_->clearFields();
    qiankuan_->clear();
    clerk_->clear();
    remark_->clear();
    grids_->setLines(&lines_);
    grids_->showAlternativePage(false, QStringLiteral("增加商品"));
    setChanged(false);
}

// Throws DbError.
void TFormqujian2::showOrder() {
    // Clears first, so a DbError thrown partway leaves an empty window rather than a mix of two
    // orders.
    clearOrder();
    read_ = production::stageLines(store::mainDb(), kehuid());
    // lines_ starts as a copy of read_. Later edits touch only lines_, and save sends both lists
    // so the changes can be found.
    lines_ = read_;
    readOrderFields();
    const QSqlRecord order = orders::orderRecord(store::mainDb(), kehuid());
    cardField()->setText(order.value(QStringLiteral("member")).toString());
    // Any nonzero qjend marks the pickup as closed. toggleCollected and the date column then
    // refuse to alter collected lines.
    closed_ = order.value(QStringLiteral("qjend")).toInt() != 0;
    makeNameList(clerk_, allEmployeeNames(),
                 order.value(QStringLiteral("qujianfuzeren")).toString());
    // The grids are pointed at lines_ again only after it holds the order's lines.
    grids_->setLines(&lines_);
    setChanged(false);
}

// Throws DbError.
void TFormqujian2::readOrderFields() {
    // With no order loaded there is nothing to read, and the summary keeps whatever clearOrder
    // left.
    if (kehuid() == 0) return;
    const QSqlRecord order = orders::orderRecord(store::mainDb(), kehuid());
    summary_->showOrder(order);
    qiankuan_->setText(order.value(QStringLiteral("qiankuan")).toString());
}

// Edits the line in lines_ in place; other columns and out-of-range rows are ignored. Only a
// successful change redraws the line and enables Save.
void TFormqujian2::lineClicked(int index, int column) {
    if (index < 0 || index >= lines_.size()) return;
    production::StageLine& line = lines_[index];
    if (column == CollectedCol) {
        // The toggle is refused with a message when it is not allowed, for example on a closed
        // order or, as the header states, on a line not yet finished.
        const Status toggled = production::toggleCollected(line, dates::today(), closed_);
        if (!toggled) {
            ShowPrompt(QStringLiteral("提示"), toggled.message(), false);
            return;
        }
    } else if (column == DateCol) {
        if (closed_ && line.collected) return;  // a closed order's pickup stays as it was
        // Clicking the date cell stamps today's date on the line, whether or not the line is
        // ticked.
        line.collectedOn = dates::todayText();
    } else {
        return;
    }
    grids_->showLine(index);
    setChanged(true);
}

// Save is enabled once an order is loaded and either something changed or it has not yet been
// saved since loading. For example, a freshly loaded order can be saved unchanged; after one save,
// the button stays off until the next tick.
void TFormqujian2::setChanged(bool changed) {
    changed_ = changed;
    save_->setEnabled(kehuid() != 0 && (changed || !savedOnce_));
}

// Sends the order version, both line lists and the chosen clerk. acceptSave decides whether the
// outcome counts as saved.
void TFormqujian2::save() {
    if (kehuid() == 0) return;
    production::PickupOutcome saved;
    try {
        saved = production::savePickup(
            store::mainDb(), {kehuid(), orderVersion(), read_, lines_, clerk_->currentText()});
    } catch (const DbError& e) {
        ShowPrompt(QStringLiteral("提示"),
                   QStringLiteral("交易错误，请退出该窗口！\n") + e.userMessage(), false);
        return;
    }
    if (!acceptSave(saved)) return;
    // The saved lines become the new baseline, so the next save compares against what was just
    // written.
    read_ = lines_;
    savedOnce_ = true;
    setChanged(false);
    // The store reports when this save closed the order; the window then locks the ticks and
    // checks the pickup mark.
    if (saved.closed) {
        closed_ = true;
        marks_[3]->setChecked(true);
    }
    ShowPrompt(QStringLiteral("提示"), QStringLiteral("保存成功,别忘记做满意度调查！"), false);
}

// Acts as a toggle: a second press returns to the goods page. Opening the page reads the current
// flow state, so it is never stale.
void TFormqujian2::toggleStatus() {
    if (kehuid() == 0) return;
    if (grids_->alternativePageShown()) {
        grids_->showAlternativePage(false, QStringLiteral("增加商品"));
        return;
    }
    try {
        const orders::FlowState state = orders::flowState(store::mainDb(), kehuid());
        // The order matches the captions 预约, 拍照, 选片 and 取件 built in buildStatusPanel.
        const bool done[] = {state.booked, state.shot, state.selected, state.pickedUp};
        for (int i = 0; i < 4; ++i) marks_[i]->setChecked(done[i]);
        branch_->setText(state.branch);
        remark_->setPlainText(state.remark);
    } catch (const DbError& e) {
        warn(this, e.userMessage());
        return;
    }
    grids_->showAlternativePage(true, QStringLiteral("客户状态"));
    remark_->setFocus();
}

// Saves only the remark, checked against orderVersion. On success it goes back to the goods page;
// on failure the status page stays open with the text typed.
void TFormqujian2::saveRemark() {
    orders::SaveOutcome saved;
    try {
        saved =
            orders::saveRemark(store::mainDb(), kehuid(), remark_->toPlainText(), orderVersion());
    } catch (const DbError& e) {
        ShowPrompt(QStringLiteral("交易错误"),
                   QStringLiteral("没有开启交易，请退出该窗口！\n") + e.userMessage(), false);
        return;
    }
    if (!acceptSave(saved)) return;
    grids_->showAlternativePage(false, QStringLiteral("增加商品"));
}

// Builds the report of goods not yet collected, passing the arrears shown, and adds company values
// before the preview.
void TFormqujian2::printUncollected() {
    if (kehuid() == 0) return;
    reports::ReportData report;
    try {
        report = production::uncollectedGoodsData(store::mainDb(), kehuid(), qiankuan_->text());
        report.merge(reports::companyValues(store::settingsDb()));
    } catch (const DbError& e) {
        warn(this, e.userMessage());
        return;
    }
    previewReport(this, QStringLiteral("未取走的商品"), QStringLiteral("未取走的商品"), report);
}

// Returns false without opening anything if a payment window is already open.
bool TFormqujian2::takeArrears() {
    if (paymentWindowOpen()) return false;
    TFormQuJianBK payment(kehuid(), qiankuan_->text(), dates::today(), this);
    // Forwards the payment window's order-written signal, presumably so the window can follow the
    // version change.
    connect(&payment, &PaymentWindow::orderWritten, this, &TFormqujian2::orderWritten);
    payment.exec();
    // The payment stored the order's arrears with it in its own transaction.
    refreshFromStore();
    // Reports whether the payment was saved. The window is refreshed either way.
    return payment.saved();
}

// A read failure counts as not rated, so the operator is asked about the survey rather than
// skipping it.
bool TFormqujian2::rated() const {
    try {
        return customers::hasSatisfactionRating(store::mainDb(), kehuid());
    } catch (const DbError&) {
        return false;  // asked once more rather than never
    }
}

// The checks run in order: payment window, unsaved ticks, survey, arrears. Either of two answers
// keeps the window open: agreeing to go back and save, or agreeing to pay the arrears.
void TFormqujian2::reject() {
    if (kehuid() != 0) {
        if (paymentWindowOpen()) return;
        if (changed_ &&
            ShowPrompt(QStringLiteral("退出提示"),
                       QStringLiteral("取件的数据已经改变,想返回保存吗?"), true) == PromptOk)
            return;
        // From here the unsaved ticks are abandoned, so later prompts and base-class checks no
        // longer treat the window as changed.
        changed_ = false;
        // Declining the survey question does not block leaving; the message only asks.
        if (!rated() && ask(this, QStringLiteral("必须做满意度调查才能退出！"), QString()))
            TFormManYuDU::rateOrder(this, kehuid());
        if (production::arrearsOutstanding(qiankuan_->text()) &&
            ShowPrompt(QStringLiteral("提示"), QStringLiteral("该客户没有结清欠款，是否现在补交？"),
                       true) == PromptOk) {
            // After taking the arrears the window stays open instead of closing, whether or not
            // the payment was saved.
            takeArrears();
            return;
        }
    }
    changed_ = false;
    StageWindow::reject();
}

}  // namespace studio::ui
