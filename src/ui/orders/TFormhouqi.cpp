/*
 * The post-production stage window: the user loads an order by card or from the search panel, then
 * marks each goods line as finished. On load, the order's summary fields and its goods lines are
 * shown in two grids. Clicking the finished column toggles a line, clicking the date column writes
 * today, and the person column is chosen from a staff combo box. Edits change only lines_, while
 * read_ keeps the lines as read. save hands both, with the order version, to saveProduction and,
 * on success, makes read_ equal lines_. StageWindow drives loading and clearing through showOrder
 * and clearOrder, and asks about leaving through hasUnsavedChanges.
 */
#include "ui/orders/TFormhouqi.h"

#include "core/common/Dates.h"
#include "core/orders/OrderLookup.h"
#include "core/orders/StageOrder.h"
#include "core/store/Connections.h"
#include "core/store/DbError.h"
#include "ui/orders/StageFields.h"
#include "ui/orders/StageHeader.h"
#include "ui/orders/StageLineGrids.h"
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

namespace {

// 负责人: one blank entry, then every employee; nothing can be typed.
class PersonDelegate : public QStyledItemDelegate {
public:
    // names_ points at the window's staff_. The list is read each time an editor opens, so each
    // combo shows the names loaded when the window was built.
    PersonDelegate(const QStringList* names, QObject* parent)
        : QStyledItemDelegate(parent), names_(names) {}

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&,
                          const QModelIndex&) const override {
        auto* list = new QComboBox(parent);
        list->setObjectName(QStringLiteral("personList"));
        list->setEditable(false);
        // The blank first entry lets the user clear a line's person.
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
        // A stored name that is not among the employees is added, so it shows as is instead of
        // being replaced. For an empty value, findText finds the blank entry at 0. qMax only
        // guards the case where the text is still not found.
        if (!current.isEmpty() && list->findText(current) < 0) list->addItem(current);
        list->setCurrentIndex(qMax(0, list->findText(current)));
    }
    void setModelData(QWidget* editor, QAbstractItemModel* model,
                      const QModelIndex& index) const override {
        // The blank entry writes an empty string, which personChosen then stores as the line's
        // person.
        model->setData(index, static_cast<QComboBox*>(editor)->currentText());
    }

private:
    const QStringList* names_;
};

}  // namespace

// The four strings, in order, are the not-found error title and text and the exit prompt's title
// and question that StageWindow shows.
TFormhouqi::TFormhouqi(QWidget* parent)
    : StageWindow(
          QStringLiteral("TFormhouqi"), QStringLiteral("后期"),
          {QStringLiteral("错误"),
           QStringLiteral("没有该卡号的客户或者该卡号的客户已经取件完成了！"),
           QStringLiteral("退出提示"), QStringLiteral("后期制作的数据已经改变,想返回保存吗?")},
          parent) {
    // The staff list is read once. Both grid delegates keep a pointer to this member.
    staff_ = allEmployeeNames();
    StageCardRow* cardRow = makeCardRow(QStringLiteral("会员卡号："));
    addExitWhileEmpty(cardRow);

    OrderSearchPanel::Setup setup;
    setup.listCaption = QStringLiteral("列出已选完片但还没取件客户");
    // The search panel lists orders whose photos are chosen but that are not yet picked up.
    setup.listQuery = [](const QSqlDatabase& db) { return orders::selectedNotPickedUp(db); };
    setup.rangeStage = orders::DueStage::Pickup;
    setup.columns = OrderSearchPanel::Setup::stageColumns(QString());

    auto* parts = new QWidget(this);
    auto* v = new QVBoxLayout(parts);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(6);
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
                                    5, parts);
    using Field = StageLineGrids::Field;
    // The field order must follow the Column enum (0 to 4), so that FinishedCol, DateCol and
    // PersonCol name the right grid columns in lineClicked and below.
    grids_ = new StageLineGrids({{u"商品名称", Field::Name},
                                 {u"数量", Field::Quantity, 50},
                                 {u"已完成", Field::Finished, 56},
                                 {u"完成日期", Field::FinishedOn, 90},
                                 {u"负责人", Field::FinishedBy, 90, true}},
                                FinishedCol, parts);
    // Each grid gets its own delegate on the person column, with the grid as parent.
    for (QTableWidget* grid : {grids_->packageGrid(), grids_->addedGrid()})
        grid->setItemDelegateForColumn(PersonCol, new PersonDelegate(&staff_, grid));
    connect(grids_, &StageLineGrids::lineClicked, this, &TFormhouqi::lineClicked);
    // The reported column is dropped, and every edit's text is taken as the chosen person of that
    // line.
    connect(grids_, &StageLineGrids::lineEdited, this,
            [this](int index, int, const QString& text) { personChosen(index, text); });
    v->addWidget(summary_);
    v->addWidget(grids_, 1);
    v->addWidget(buildBar());

    setUp(cardRow, new OrderSearchPanel(setup, this), parts);
    resize(1000, 700);
}

TFormhouqi::~TFormhouqi() = default;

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
    connect(exit, &QPushButton::clicked, this, &StageWindow::reject);
    h->addWidget(save_);
    h->addWidget(unfinished);
    h->addWidget(exit);
    return bar_;
}

// lines_ is emptied before setLines, because the grids keep a pointer to it and redraw from what
// it holds.
void TFormhouqi::clearOrder() {
    lines_.clear();
    read_.clear();
    summary_->clearFields();
    qiankuan_->clear();
    grids_->setLines(&lines_);
    setChanged(false);
}

// Throws DbError.
void TFormhouqi::showOrder() {
    const QSqlRecord order = orders::orderRecord(store::mainDb(), kehuid());
    read_ = production::stageLines(store::mainDb(), kehuid());
    // lines_ is the copy the user edits. read_ stays as read so that save can compare against it.
    lines_ = read_;
    summary_->showOrder(order);
    qiankuan_->setText(order.value(QStringLiteral("qiankuan")).toString());
    cardField()->setText(order.value(QStringLiteral("member")).toString());
    grids_->setLines(&lines_);
    setChanged(false);
}

// Only the finished and date columns react to a click. A refused toggle shows its message, and
// then the line is neither redrawn nor marked as changed.
void TFormhouqi::lineClicked(int index, int column) {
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
    grids_->showLine(index);
    setChanged(true);
}

void TFormhouqi::personChosen(int index, const QString& name) {
    // Choosing the same person again, or an index outside lines_, does not mark the window as
    // changed.
    if (index < 0 || index >= lines_.size() || lines_[index].finishedBy == name) return;
    lines_[index].finishedBy = name;
    setChanged(true);
}

// The save button's state follows whether an order is loaded, not the changed flag. With an order
// shown it stays enabled even with nothing changed.
void TFormhouqi::setChanged(bool changed) {
    changed_ = changed;
    save_->setEnabled(kehuid() != 0);
}

// With no order loaded this does nothing. On a database error or a refused outcome, lines_ and the
// changed flag are kept, so the edits can be saved again or discarded on leaving.
void TFormhouqi::save() {
    if (kehuid() == 0) return;
    orders::SaveOutcome saved;
    try {
        saved =
            production::saveProduction(store::mainDb(), {kehuid(), orderVersion(), read_, lines_});
    } catch (const DbError& e) {
        ShowPrompt(QStringLiteral("提示"),
                   QStringLiteral("交易错误，请退出该窗口！\n") + e.userMessage(), false);
        return;
    }
    if (!acceptSave(saved)) return;
    // The saved lines become the new comparison base, so a second save sends only later edits
    // relative to what is now stored.
    read_ = lines_;
    setChanged(false);
    ShowPrompt(QStringLiteral("提示"), QStringLiteral("保存成功！"), false);
}

void TFormhouqi::openUnfinished() {
    // The houqichaxun right is checked here, as open expects its caller to do. The window opens
    // with empty lists until the user runs the query.
    if (!allowed(this, QStringLiteral("houqichaxun"))) return;
    TFormhouqichaxun::open(this, false);
}

}  // namespace studio::ui
