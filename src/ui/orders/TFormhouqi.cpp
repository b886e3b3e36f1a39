#include "ui/orders/TFormhouqi.h"

#include "core/common/Dates.h"
#include "core/orders/OrderLookup.h"
#include "core/orders/StageOrder.h"
#include "core/store/Connections.h"
#include "core/store/DbError.h"
#include "ui/orders/StageFields.h"
#include "ui/orders/StageHeader.h"
#include "ui/orders/TFormhouqichaxun.h"
#include "ui/shell/Guard.h"
#include "ui/shell/Messages.h"
#include "ui/widgets/OrderSearchPanel.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSqlRecord>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QVBoxLayout>

namespace studio::ui {

QPointer<TFormhouqi> TFormhouqi::instance_;

namespace {

// 负责人: one blank entry, then every employee; nothing can be typed.
class PersonDelegate : public QStyledItemDelegate {
public:
    PersonDelegate(const QStringList* names, QObject* parent)
        : QStyledItemDelegate(parent), names_(names) {}

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&,
                          const QModelIndex&) const override {
        auto* list = new QComboBox(parent);
        list->setObjectName(QStringLiteral("personList"));
        list->setEditable(false);
        list->addItem(QString());
        list->addItems(*names_);
        // A choice counts at once, not only when the cell is left.
        connect(list, &QComboBox::activated, this,
                [self = const_cast<PersonDelegate*>(this), list] { emit self->commitData(list); });
        return list;
    }
    void setEditorData(QWidget* editor, const QModelIndex& index) const override {
        auto* list = static_cast<QComboBox*>(editor);
        const QString current = index.data().toString();
        if (!current.isEmpty() && list->findText(current) < 0) list->addItem(current);
        list->setCurrentIndex(qMax(0, list->findText(current)));
    }
    void setModelData(QWidget* editor, QAbstractItemModel* model,
                      const QModelIndex& index) const override {
        model->setData(index, static_cast<QComboBox*>(editor)->currentText());
    }

private:
    const QStringList* names_;
};

const QStringList kSearchColumns = {
    QStringLiteral("member"),      QStringLiteral("kehuid"),
    QStringLiteral("sgid"),        QStringLiteral("name"),
    QStringLiteral("tel"),         QStringLiteral("npostb"),
    QStringLiteral("namev"),       QStringLiteral("vtel"),
    QStringLiteral("vpostb"),      QStringLiteral("jiehundate"),
    QStringLiteral("addr"),        QStringLiteral("npostb"),
    QStringLiteral("nwork"),       QStringLiteral("taoxiname"),
    QStringLiteral("jiage"),       QStringLiteral("yuyuedate"),
    QStringLiteral("paizhaodate"), QStringLiteral("xunpiandate"),
    QStringLiteral("qujiandate"),  QStringLiteral("xuanpianzhangshu"),
    QStringLiteral("dingjin"),     QStringLiteral("pzsk"),
    QStringLiteral("xpsk"),        QStringLiteral("qjsk"),
    QStringLiteral("fuzeren"),     QStringLiteral("gsid")};

}  // namespace

TFormhouqi::TFormhouqi(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("TFormhouqi"));
    setWindowTitle(QStringLiteral("后期"));
    if (!instance_) instance_ = this;
    staff_ = allEmployeeNames();

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 6, 8, 6);
    layout->setSpacing(6);
    layout->addWidget(buildCardRow());

    OrderSearchPanel::Setup setup;
    setup.listCaption = QStringLiteral("列出已选完片但还没取件客户");
    setup.listQuery = [](const QSqlDatabase& db) { return orders::selectedNotPickedUp(db); };
    setup.rangeStage = orders::DueStage::Pickup;
    setup.columns = kSearchColumns;
    search_ = new OrderSearchPanel(setup, this);
    search_->hide();
    connect(search_, &OrderSearchPanel::closeRequested, this, &TFormhouqi::toggleSearch);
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

TFormhouqi::~TFormhouqi() = default;

TFormhouqi* TFormhouqi::instance() {
    return instance_;
}

TFormhouqi* TFormhouqi::openForCard(QWidget* parent, const QString& card) {
    TFormhouqi* window = instance_;
    if (!window) {
        window = new TFormhouqi(parent);
        window->setAttribute(Qt::WA_DeleteOnClose);
    }
    window->show();
    window->raise();
    window->activateWindow();
    window->card_->setText(card);
    window->findByCard();
    return window;
}

QWidget* TFormhouqi::buildCardRow() {
    auto* row = new StageCardRow(QStringLiteral("会员卡号："), this);
    card_ = row->card();
    connect(row, &StageCardRow::confirmed, this, &TFormhouqi::findByCard);
    connect(row, &StageCardRow::searchToggled, this, &TFormhouqi::toggleSearch);
    standAloneExit_ = namedButton(row, QStringLiteral("退出"), "exitAlone");
    connect(standAloneExit_, &QPushButton::clicked, this, &TFormhouqi::reject);
    row->addStretch();
    row->addWidget(standAloneExit_);
    return row;
}

QWidget* TFormhouqi::buildSummary() {
    summary_ = new OrderFieldsPanel({{"sgid", u"手工编号"},
                                     {"name", u"男宾姓名"},
                                     {"namev", u"女宾姓名"},
                                     {"taoxiname", u"套系名称"},
                                     {"jiage", u"套系价格"},
                                     {"zengsongzhangshu", u"套系张数"},
                                     {"yuyuedate", u"预约时间"},
                                     {"paizhaodate", u"拍照时间"},
                                     {"jiehundate", u"结婚日期"},
                                     {"xunpiandate", u"选片时间"},
                                     {"xuanpianzhangshu", u"选片张数"},
                                     {"er", u"二次制单"},
                                     {"dingjin", u"预约收款"},
                                     {"pzsk", u"拍照收款"},
                                     {"xpsk", u"选片收款"}},
                                    5, this);
    return summary_;
}

QWidget* TFormhouqi::buildGrids() {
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
                                         QStringLiteral("已完成"), QStringLiteral("完成日期"),
                                         QStringLiteral("负责人")});
        grid->setSelectionMode(QAbstractItemView::SingleSelection);
        grid->setEditTriggers(QAbstractItemView::SelectedClicked |
                              QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed);
        grid->setItemDelegateForColumn(PersonCol, new PersonDelegate(&staff_, grid));
        grid->verticalHeader()->setDefaultSectionSize(22);
        grid->horizontalHeader()->setSectionResizeMode(NameCol, QHeaderView::Stretch);
        grid->setColumnWidth(QuantityCol, 50);
        grid->setColumnWidth(FinishedCol, 56);
        grid->setColumnWidth(DateCol, 90);
        grid->setColumnWidth(PersonCol, 90);
        grid->installEventFilter(this);
        caption->setBuddy(grid);
        connect(grid, &QTableWidget::cellClicked, this,
                [this, grid](int row, int column) { cellClicked(grid, row, column); });
        connect(grid, &QTableWidget::itemChanged, this, [this, grid](QTableWidgetItem* item) {
            if (item->column() == PersonCol) personChosen(grid, item->row(), item->text());
        });
        grids_[g] = grid;
        v->addWidget(caption);
        v->addWidget(grid, 1);
        h->addWidget(box, 1);
    }
    return gridsBox_;
}

QWidget* TFormhouqi::buildBar() {
    bar_ = new QWidget(this);
    auto* h = new QHBoxLayout(bar_);
    h->setContentsMargins(0, 0, 0, 0);
    qiankuan_ = new QLineEdit(bar_);
    qiankuan_->setObjectName(QStringLiteral("qiankuan"));
    qiankuan_->setReadOnly(true);
    qiankuan_->setMaximumWidth(110);
    auto* caption = new QLabel(QStringLiteral("客户欠款"), bar_);
    caption->setBuddy(qiankuan_);
    h->addWidget(caption);
    h->addWidget(qiankuan_);
    h->addWidget(
        noteLabel(QStringLiteral("点“已完成”打勾，点“完成日期”填入今天，“负责人”从列表中选择。"),
                  bar_),
        1);
    save_ = namedButton(bar_, QStringLiteral("保 存"), "saveButton");
    connect(save_, &QPushButton::clicked, this, &TFormhouqi::save);
    QPushButton* unfinished = namedButton(bar_, QStringLiteral("未完成件查询"), "unfinishedButton");
    connect(unfinished, &QPushButton::clicked, this, &TFormhouqi::openUnfinished);
    QPushButton* exit = namedButton(bar_, QStringLiteral("退 出"), "exitButton");
    connect(exit, &QPushButton::clicked, this, &TFormhouqi::reject);
    h->addWidget(save_);
    h->addWidget(unfinished);
    h->addWidget(exit);
    return bar_;
}

void TFormhouqi::showOrderParts(bool shown) {
    summary_->setVisible(shown);
    gridsBox_->setVisible(shown);
    bar_->setVisible(shown);
    standAloneExit_->setVisible(!shown);
}

void TFormhouqi::toggleSearch() {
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

bool TFormhouqi::mayDiscard() {
    if (!changed_) return true;
    return ShowPrompt(QStringLiteral("退出提示"),
                      QStringLiteral("后期制作的数据已经改变,想返回保存吗?"), true) != PromptOk;
}

void TFormhouqi::findByCard() {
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

void TFormhouqi::clearOrder() {
    kehuid_ = 0;
    lines_.clear();
    summary_->clearFields();
    qiankuan_->clear();
    fillGrids();
    setChanged(false);
    showOrderParts(false);
}

void TFormhouqi::loadOrder(qint64 kehuid) {
    const QSqlRecord order = orders::orderRecord(store::mainDb(), kehuid);
    const QList<production::StageLine> lines = production::stageLines(store::mainDb(), kehuid);
    kehuid_ = kehuid;
    lines_ = lines;
    summary_->showOrder(order);
    qiankuan_->setText(order.value(QStringLiteral("qiankuan")).toString());
    card_->setText(order.value(QStringLiteral("member")).toString());
    search_->hide();
    fillGrids();
    setChanged(false);
    showOrderParts(true);
}

void TFormhouqi::fillGrids() {
    for (QTableWidget* grid : grids_) {
        const QSignalBlocker block(grid);
        grid->setRowCount(0);
    }
    for (int i = 0; i < lines_.size(); ++i) {
        QTableWidget* grid = grids_[lines_[i].package ? 0 : 1];
        const QSignalBlocker block(grid);
        const int row = grid->rowCount();
        grid->insertRow(row);
        for (int c = 0; c < 5; ++c) {
            auto* item = new QTableWidgetItem;
            item->setFlags(c == PersonCol
                               ? Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable
                               : Qt::ItemIsEnabled | Qt::ItemIsSelectable);
            item->setData(Qt::UserRole, i);
            grid->setItem(row, c, item);
        }
        showLine(i);
    }
}

void TFormhouqi::showLine(int index) {
    const production::StageLine& l = lines_[index];
    QTableWidget* grid = grids_[l.package ? 0 : 1];
    for (int row = 0; row < grid->rowCount(); ++row) {
        if (lineIndex(grid, row) != index) continue;
        const QSignalBlocker block(grid);
        grid->item(row, NameCol)->setText(l.name);
        grid->item(row, QuantityCol)->setText(l.quantity);
        grid->item(row, FinishedCol)->setCheckState(l.finished ? Qt::Checked : Qt::Unchecked);
        grid->item(row, DateCol)->setText(l.finishedOn);
        grid->item(row, PersonCol)->setText(l.finishedBy);
        return;
    }
}

int TFormhouqi::lineIndex(const QTableWidget* grid, int row) const {
    const QTableWidgetItem* item = grid->item(row, NameCol);
    return item ? item->data(Qt::UserRole).toInt() : -1;
}

void TFormhouqi::cellClicked(QTableWidget* grid, int row, int column) {
    const int index = lineIndex(grid, row);
    if (index < 0 || index >= lines_.size()) return;
    production::StageLine& line = lines_[index];
    if (column == FinishedCol) {
        const Status toggled = production::toggleFinished(line, dates::today());
        if (!toggled) {
            ShowPrompt(QStringLiteral("提示"), toggled.message(), false);
            return;
        }
    } else if (column == DateCol) {
        line.finishedOn = dates::todayText();
    } else {
        return;
    }
    showLine(index);
    setChanged(true);
}

void TFormhouqi::personChosen(QTableWidget* grid, int row, const QString& name) {
    const int index = lineIndex(grid, row);
    if (index < 0 || index >= lines_.size() || lines_[index].finishedBy == name) return;
    lines_[index].finishedBy = name;
    setChanged(true);
}

bool TFormhouqi::eventFilter(QObject* watched, QEvent* event) {
    // Space ticks the current 已完成 cell, as a click does.
    if (event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Space) {
        for (QTableWidget* grid : grids_) {
            if (watched == grid && grid->currentColumn() == FinishedCol &&
                grid->currentRow() >= 0) {
                cellClicked(grid, grid->currentRow(), FinishedCol);
                return true;
            }
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TFormhouqi::setChanged(bool changed) {
    changed_ = changed;
    save_->setEnabled(kehuid_ != 0);
}

void TFormhouqi::save() {
    if (kehuid_ == 0) return;
    try {
        production::saveProduction(store::mainDb(), lines_);
    } catch (const DbError& e) {
        ShowPrompt(QStringLiteral("提示"),
                   QStringLiteral("交易错误，请退出该窗口！\n") + e.userMessage(), false);
        return;
    }
    setChanged(false);
    ShowPrompt(QStringLiteral("提示"), QStringLiteral("保存成功！"), false);
}

void TFormhouqi::openUnfinished() {
    if (!allowed(this, QStringLiteral("houqichaxun"))) return;
    TFormhouqichaxun::open(this, false);
}

void TFormhouqi::reject() {
    if (!mayDiscard()) return;
    changed_ = false;
    QDialog::reject();
}

}  // namespace studio::ui
