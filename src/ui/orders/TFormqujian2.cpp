#include "ui/orders/TFormqujian2.h"

#include "core/common/Dates.h"
#include "core/orders/OrderLookup.h"
#include "core/orders/StageOrder.h"
#include "core/orders/Workflow.h"
#include "core/production/StagePrints.h"
#include "core/reports/ReportCompany.h"
#include "core/store/Connections.h"
#include "core/store/DbError.h"
#include "ui/orders/StageFields.h"
#include "ui/orders/StageHeader.h"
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

QPointer<TFormqujian2> TFormqujian2::instance_;

namespace {

const QStringList kSearchColumns = {
    QStringLiteral("member"),      QStringLiteral("qujiandate"),
    QStringLiteral("kehuid"),      QStringLiteral("sgid"),
    QStringLiteral("name"),        QStringLiteral("tel"),
    QStringLiteral("npostb"),      QStringLiteral("namev"),
    QStringLiteral("vtel"),        QStringLiteral("vpostb"),
    QStringLiteral("jiehundate"),  QStringLiteral("addr"),
    QStringLiteral("npostb"),      QStringLiteral("nwork"),
    QStringLiteral("taoxiname"),   QStringLiteral("jiage"),
    QStringLiteral("yuyuedate"),   QStringLiteral("paizhaodate"),
    QStringLiteral("xunpiandate"), QStringLiteral("xuanpianzhangshu"),
    QStringLiteral("dingjin"),     QStringLiteral("pzsk"),
    QStringLiteral("xpsk"),        QStringLiteral("qjsk"),
    QStringLiteral("fuzeren"),     QStringLiteral("gsid")};

}  // namespace

TFormqujian2::TFormqujian2(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("TFormqujian2"));
    setWindowTitle(QStringLiteral("取件"));
    if (!instance_) instance_ = this;

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 6, 8, 6);
    layout->setSpacing(6);
    layout->addWidget(buildCardRow());
    search_ = new OrderSearchPanel(
        OrderSearchPanel::Setup::forStage(orders::DueStage::Pickup,
                                          QStringLiteral("列出今天取件客户"), kSearchColumns),
        this);
    search_->hide();
    connect(search_, &OrderSearchPanel::closeRequested, this, &TFormqujian2::toggleSearch);
    connect(search_, &OrderSearchPanel::cardChosen, this, [this](const QString& card) {
        card_->setText(card);
        findByCard();
    });
    layout->addWidget(search_, 1);
    layout->addWidget(buildSummary());
    layout->addWidget(buildGrids(), 1);
    layout->addWidget(buildBar());
    showOrderParts(false);
    resize(1000, 700);
    card_->setFocus();
}

TFormqujian2::~TFormqujian2() = default;

TFormqujian2* TFormqujian2::instance() {
    return instance_;
}

TFormqujian2* TFormqujian2::openForCard(QWidget* parent, const QString& card) {
    TFormqujian2* window = instance_;
    if (!window) {
        window = new TFormqujian2(parent);
        window->setAttribute(Qt::WA_DeleteOnClose);
    }
    window->show();
    window->raise();
    window->activateWindow();
    window->card_->setText(card);
    window->findByCard();
    return window;
}

QWidget* TFormqujian2::buildCardRow() {
    auto* row = new StageCardRow(QStringLiteral("会员卡号："), this);
    card_ = row->card();
    connect(row, &StageCardRow::confirmed, this, &TFormqujian2::findByCard);
    connect(row, &StageCardRow::searchToggled, this, &TFormqujian2::toggleSearch);
    standAloneExit_ = namedButton(row, QStringLiteral("退出"), "exitAlone");
    connect(standAloneExit_, &QPushButton::clicked, this, &TFormqujian2::reject);
    row->addStretch();
    row->addWidget(standAloneExit_);
    return row;
}

QWidget* TFormqujian2::buildSummary() {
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
                                    4, this);
    return summary_;
}

QWidget* TFormqujian2::buildGrids() {
    gridsBox_ = new QWidget(this);
    auto* h = new QHBoxLayout(gridsBox_);
    h->setContentsMargins(0, 0, 0, 0);
    const char16_t* captions[] = {u"套系商品", u"增加商品"};
    const char* names[] = {"packageGrid", "addedGrid"};
    for (int g = 0; g < 2; ++g) {
        auto* box = new QWidget(gridsBox_);
        auto* v = new QVBoxLayout(box);
        v->setContentsMargins(0, 0, 0, 0);
        v->setSpacing(2);
        auto* caption = new QLabel(QString::fromUtf16(captions[g]), box);
        caption->setStyleSheet(QStringLiteral("font-weight: bold;"));
        auto* grid = new QTableWidget(0, 5, box);
        grid->setObjectName(QString::fromLatin1(names[g]));
        grid->setHorizontalHeaderLabels({QStringLiteral("商品名称"), QStringLiteral("数量"),
                                         QStringLiteral("取件日期"), QStringLiteral("制作完成"),
                                         QStringLiteral("取件")});
        grid->setSelectionMode(QAbstractItemView::SingleSelection);
        grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
        grid->verticalHeader()->setDefaultSectionSize(22);
        grid->horizontalHeader()->setSectionResizeMode(NameCol, QHeaderView::Stretch);
        grid->setColumnWidth(QuantityCol, 50);
        grid->setColumnWidth(DateCol, 90);
        grid->setColumnWidth(FinishedCol, 64);
        grid->setColumnWidth(CollectedCol, 50);
        grid->installEventFilter(this);
        caption->setBuddy(grid);
        connect(grid, &QTableWidget::cellClicked, this,
                [this, grid](int row, int column) { cellClicked(grid, row, column); });
        grids_[g] = grid;
        v->addWidget(caption);
        if (g == 0) {
            v->addWidget(grid, 1);
        } else {
            addedCaption_ = caption;
            addedPages_ = new QStackedWidget(box);
            addedPages_->addWidget(grid);
            addedPages_->addWidget(buildStatusPanel());
            v->addWidget(addedPages_, 1);
        }
        h->addWidget(box, 1);
    }
    return gridsBox_;
}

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
    survey->setEnabled(false);  // the satisfaction survey window does not exist yet
    QPushButton* print = namedButton(bar_, QStringLiteral("打印未取走的件"), "printButton");
    connect(print, &QPushButton::clicked, this, &TFormqujian2::printUncollected);
    QPushButton* exit = namedButton(bar_, QStringLiteral("退 出"), "exitButton");
    connect(exit, &QPushButton::clicked, this, &TFormqujian2::reject);
    for (QPushButton* b : {save_, status, survey, print, exit}) h->addWidget(b);
    return bar_;
}

void TFormqujian2::showOrderParts(bool shown) {
    summary_->setVisible(shown);
    gridsBox_->setVisible(shown);
    bar_->setVisible(shown);
    standAloneExit_->setVisible(!shown);
}

void TFormqujian2::toggleSearch() {
    const bool show = search_->isHidden();
    search_->setVisible(show);
    if (show) {
        showOrderParts(false);
        search_->raise();
    } else {
        showOrderParts(kehuid_ != 0);
        card_->setFocus();
    }
}

bool TFormqujian2::mayDiscard() {
    if (!changed_) return true;
    return ShowPrompt(QStringLiteral("退出提示"),
                      QStringLiteral("取件的数据已经改变,想返回保存吗?"), true) != PromptOk;
}

void TFormqujian2::findByCard() {
    const QString card = card_->text().trimmed();
    if (!mayDiscard()) return;
    if (const qint64 kehuid = findOpenOrderOrSay(
            this, card, QStringLiteral("错误"),
            QStringLiteral("没有该卡号的客户或者该卡号的客户已经取件完成了！"), [this] {
                clearOrder();
                card_->clear();
            })) {
        loadOrder(kehuid);
        return;
    }
    card_->setFocus();
}

void TFormqujian2::clearOrder() {
    kehuid_ = 0;
    savedOnce_ = false;
    lines_.clear();
    summary_->clearFields();
    qiankuan_->clear();
    clerk_->clear();
    remark_->clear();
    fillGrids();
    addedPages_->setCurrentIndex(0);
    addedCaption_->setText(QStringLiteral("增加商品"));
    setChanged(false);
    showOrderParts(false);
}

void TFormqujian2::loadOrder(qint64 kehuid) {
    const QList<production::StageLine> lines = production::stageLines(store::mainDb(), kehuid);
    clearOrder();
    kehuid_ = kehuid;
    lines_ = lines;
    readOrderFields();
    const QSqlRecord order = orders::orderRecord(store::mainDb(), kehuid);
    card_->setText(order.value(QStringLiteral("member")).toString());
    makeNameList(clerk_, allEmployeeNames(),
                 order.value(QStringLiteral("qujianfuzeren")).toString());
    search_->hide();
    fillGrids();
    setChanged(false);
    showOrderParts(true);
}

void TFormqujian2::readOrderFields() {
    if (kehuid_ == 0) return;
    QSqlRecord order;
    try {
        order = orders::orderRecord(store::mainDb(), kehuid_);
    } catch (const DbError&) {
        return;  // the fields keep what they showed
    }
    summary_->showOrder(order);
    qiankuan_->setText(order.value(QStringLiteral("qiankuan")).toString());
}

void TFormqujian2::fillGrids() {
    for (QTableWidget* grid : grids_) grid->setRowCount(0);
    for (int i = 0; i < lines_.size(); ++i) {
        QTableWidget* grid = grids_[lines_[i].package ? 0 : 1];
        const int row = grid->rowCount();
        grid->insertRow(row);
        for (int c = 0; c < 5; ++c) {
            auto* item = new QTableWidgetItem;
            item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
            item->setData(Qt::UserRole, i);
            grid->setItem(row, c, item);
        }
        showLine(i);
    }
}

void TFormqujian2::showLine(int index) {
    const production::StageLine& l = lines_[index];
    QTableWidget* grid = grids_[l.package ? 0 : 1];
    for (int row = 0; row < grid->rowCount(); ++row) {
        if (lineIndex(grid, row) != index) continue;
        grid->item(row, NameCol)->setText(l.name);
        grid->item(row, QuantityCol)->setText(l.quantity);
        grid->item(row, DateCol)->setText(l.collectedOn);
        grid->item(row, FinishedCol)->setCheckState(l.finished ? Qt::Checked : Qt::Unchecked);
        grid->item(row, CollectedCol)->setCheckState(l.collected ? Qt::Checked : Qt::Unchecked);
        return;
    }
}

int TFormqujian2::lineIndex(const QTableWidget* grid, int row) const {
    const QTableWidgetItem* item = grid->item(row, NameCol);
    return item ? item->data(Qt::UserRole).toInt() : -1;
}

void TFormqujian2::cellClicked(QTableWidget* grid, int row, int column) {
    const int index = lineIndex(grid, row);
    if (index < 0 || index >= lines_.size()) return;
    production::StageLine& line = lines_[index];
    if (column == CollectedCol) {
        const Status toggled = production::toggleCollected(line, dates::today());
        if (!toggled) {
            ShowPrompt(QStringLiteral("提示"), toggled.message(), false);
            return;
        }
    } else if (column == DateCol) {
        line.collectedOn = dates::todayText();
    } else {
        return;
    }
    showLine(index);
    setChanged(true);
}

bool TFormqujian2::eventFilter(QObject* watched, QEvent* event) {
    // Space ticks the current 取件 cell, as a click does.
    if (event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Space) {
        for (QTableWidget* grid : grids_) {
            if (watched == grid && grid->currentColumn() == CollectedCol &&
                grid->currentRow() >= 0) {
                cellClicked(grid, grid->currentRow(), CollectedCol);
                return true;
            }
        }
    }
    return QDialog::eventFilter(watched, event);
}

bool TFormqujian2::event(QEvent* event) {
    // Back from a payment window: its figures are the stored ones.
    if (event->type() == QEvent::WindowActivate) readOrderFields();
    return QDialog::event(event);
}

void TFormqujian2::setChanged(bool changed) {
    changed_ = changed;
    save_->setEnabled(kehuid_ != 0 && (changed || !savedOnce_));
}

void TFormqujian2::save() {
    if (kehuid_ == 0) return;
    bool closed = false;
    Status saved = Status::success();
    try {
        saved = production::savePickup(store::mainDb(), kehuid_, lines_, clerk_->currentText(),
                                       &closed);
    } catch (const DbError& e) {
        ShowPrompt(QStringLiteral("提示"),
                   QStringLiteral("交易错误，请退出该窗口！\n") + e.userMessage(), false);
        return;
    }
    if (!saved) {
        ShowPrompt(QStringLiteral("提示"), saved.message(), false);
        return;
    }
    savedOnce_ = true;
    setChanged(false);
    if (closed) marks_[3]->setChecked(true);
    ShowPrompt(QStringLiteral("提示"), QStringLiteral("保存成功,别忘记做满意度调查！"), false);
}

void TFormqujian2::toggleStatus() {
    if (kehuid_ == 0) return;
    if (addedPages_->currentIndex() == 1) {
        addedPages_->setCurrentIndex(0);
        addedCaption_->setText(QStringLiteral("增加商品"));
        return;
    }
    try {
        const orders::FlowState state = orders::flowState(store::mainDb(), kehuid_);
        const bool done[] = {state.booked, state.shot, state.selected, state.pickedUp};
        for (int i = 0; i < 4; ++i) marks_[i]->setChecked(done[i]);
        branch_->setText(state.branch);
        remark_->setPlainText(state.remark);
    } catch (const DbError& e) {
        warn(this, e.userMessage());
        return;
    }
    addedPages_->setCurrentIndex(1);
    addedCaption_->setText(QStringLiteral("客户状态"));
    remark_->setFocus();
}

void TFormqujian2::saveRemark() {
    try {
        orders::saveRemark(store::mainDb(), kehuid_, remark_->toPlainText());
    } catch (const DbError& e) {
        ShowPrompt(QStringLiteral("交易错误"),
                   QStringLiteral("没有开启交易，请退出该窗口！\n") + e.userMessage(), false);
        return;
    }
    addedPages_->setCurrentIndex(0);
    addedCaption_->setText(QStringLiteral("增加商品"));
}

void TFormqujian2::printUncollected() {
    if (kehuid_ == 0) return;
    reports::ReportData report;
    try {
        report = production::uncollectedGoodsData(store::mainDb(), kehuid_, qiankuan_->text());
        report.merge(reports::companyValues(store::settingsDb()));
    } catch (const DbError& e) {
        warn(this, e.userMessage());
        return;
    }
    previewReport(this, QStringLiteral("未取走的商品"), QStringLiteral("未取走的商品"), report);
}

bool TFormqujian2::takeArrears() {
    TFormQuJianBK payment(kehuid_, qiankuan_->text(), dates::today(), this);
    payment.exec();
    // The payment lowered the stored arrears by its amount in its own transaction.
    readOrderFields();
    return payment.saved();
}

void TFormqujian2::reject() {
    if (kehuid_ != 0) {
        if (!mayDiscard()) return;
        // The satisfaction survey comes first once its window exists.
        if (production::arrearsOutstanding(qiankuan_->text()) &&
            ShowPrompt(QStringLiteral("提示"), QStringLiteral("该客户没有结清欠款，是否现在补交？"),
                       true) == PromptOk) {
            takeArrears();
            return;
        }
    }
    changed_ = false;
    QDialog::reject();
}

}  // namespace studio::ui
