/*
 * Rights editor dialog. It builds one check box per entry of access::rightBoxes(), lays them out
 * in group frames, fills the operator list from editableOperators and loads the chosen operator's
 * rights into the boxes. A tick updates values_ and sets changed_. store() writes the rights only
 * when something changed, and it runs before another operator is loaded and when the dialog
 * finishes. A failed store keeps the earlier operator selected, and on close the user can go back
 * and try again. Boxes that share one right column are kept in step.
 */
#include "ui/access/TFormQuanXian.h"

#include "core/access/RightColumns.h"
#include "core/store/Connections.h"
#include "core/store/DbError.h"
#include "ui/shell/Messages.h"
#include "ui/widgets/FormParts.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace studio::ui {
namespace {

// Check boxes per row in each group, so the whole editor fits a 1024×768 screen.
int columnsOf(const QString& group) {
    return group == u"菜单" ? 3 : 4;
}

}  // namespace

TFormQuanXian::TFormQuanXian(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("TFormQuanXian"));
    setWindowTitle(QStringLiteral("用户权限设置"));
    auto* layout = new QVBoxLayout(this);

    auto* top = new QHBoxLayout;
    auto* caption = new QLabel(QStringLiteral("请先选择用户名："), this);
    operators_ = new QComboBox(this);
    operators_->setObjectName(QStringLiteral("operatorChoice"));
    operators_->setMinimumWidth(160);
    caption->setBuddy(operators_);
    top->addWidget(caption);
    top->addWidget(operators_);
    auto* explanation = new QLabel(QStringLiteral("通过用户权限设置，规定哪些功能用户可以使用，哪些"
                                                  "不可以使用。建议这项操作由管理员来完成。"),
                                   this);
    explanation->setObjectName(QStringLiteral("explanation"));
    explanation->setWordWrap(true);
    top->addWidget(explanation, 1);
    layout->addLayout(top);

    // Groups in editor order: the first five on the left, 菜单 and the two loose
    // boxes on the right, in a scroll area so the editor fits a small screen.
    auto* groupsPane = new QWidget(this);
    auto* columns = new QHBoxLayout(groupsPane);
    columns->setContentsMargins(0, 0, 0, 0);
    auto* left = new QVBoxLayout;
    auto* right = new QVBoxLayout;
    // The stretch factors 3 and 4 give the right-hand column the larger share of the width.
    columns->addLayout(left, 3);
    columns->addLayout(right, 4);
    auto* scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("rightsScroll"));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    // With the horizontal bar turned off, the minimum width set below must hold the whole pane.
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    layout->addWidget(scroll, 1);
    QGridLayout* grid = nullptr;
    QString group;
    int index = 0;
    QHash<QString, int> seen;
    auto* loose = new QHBoxLayout;
    // Boxes come in rightBoxes() order, and a new frame starts whenever a box's group differs from
    // the previous box's group.
    for (const access::RightBox& box : access::rightBoxes()) {
        const QString boxGroup = QString::fromUtf16(box.group);
        const QString column = QString::fromLatin1(box.column);
        auto* check = new QCheckBox(QString::fromUtf16(box.caption), this);
        // A column behind several boxes names its later boxes column_2, column_3, ….
        const int n = ++seen[column];
        check->setObjectName(n == 1 ? column : QStringLiteral("%1_%2").arg(column).arg(n));
        // load and ticked read the right column from this property, not from the object name.
        check->setProperty("rightColumn", column);
        boxes_ << check;
        connect(check, &QCheckBox::toggled, this, [this, check](bool on) { ticked(check, on); });
        // Boxes with no group skip the grids and go into the loose row, which is placed under the
        // right-hand groups.
        if (boxGroup.isEmpty()) {
            loose->addWidget(check);
            continue;
        }
        if (boxGroup != group) {
            group = boxGroup;
            auto* frame = new QGroupBox(group, this);
            frame->setObjectName(QStringLiteral("group_") + group);
            grid = new QGridLayout(frame);
            grid->setVerticalSpacing(2);
            grid->setContentsMargins(8, 4, 8, 4);
            (group == u"菜单" ? right : left)->addWidget(frame);
            index = 0;
        }
        // With four per row, the seventh box of a group (index 6) lands at row 1, column 2; index
        // goes back to 0 at each new group.
        grid->addWidget(check, index / columnsOf(group), index % columnsOf(group));
        ++index;
    }
    loose->addStretch();
    right->addLayout(loose);
    left->addStretch();
    right->addStretch();
    scroll->setWidget(groupsPane);
    // The scroll area gets the pane's width plus a vertical scroll bar's width, so a visible bar
    // does not squeeze the boxes.
    scroll->setMinimumWidth(groupsPane->sizeHint().width() +
                            scroll->verticalScrollBar()->sizeHint().width());

    auto* bottom = new QHBoxLayout;
    auto* warning = new QLabel(QStringLiteral("特别提醒：清除数据、用户权限设置、添加新用户、套系名"
                                              "称、商品设置、修改定单这些功能只给\n"
                                              "管理员，其他普通用户不能使用。"),
                               this);
    warning->setObjectName(QStringLiteral("warning"));
    warning->setStyleSheet(QStringLiteral("color: #b00020;"));
    bottom->addWidget(warning, 1);
    auto* close = new QPushButton(QStringLiteral("关闭"), this);
    close->setObjectName(QStringLiteral("closeButton"));
    bottom->addWidget(close);
    layout->addLayout(bottom);
    connect(close, &QPushButton::clicked, this, &QDialog::accept);

    // If the list cannot be read, a warning shows and the list stays empty; load then gets an
    // empty number and disables every box.
    try {
        for (const access::OperatorChoice& op : access::editableOperators(store::mainDb()))
            operators_->addItem(op.name, op.czybh);
    } catch (const DbError& e) {
        warn(this, e.userMessage());
    }
    // The signal is connected after the list is filled, so adding items does not call choose; the
    // first operator is loaded directly below.
    connect(operators_, &QComboBox::currentIndexChanged, this, &TFormQuanXian::choose);
    load(operators_->currentData().toString());
    // The requested height is the groups' full height plus 160 pixels for the top and bottom rows.
    fitToScreen(this, QSize(sizeHint().width(), groupsPane->sizeHint().height() + 160));
}

void TFormQuanXian::choose(int index) {
    // Changes to the operator shown must be stored first. Signals are blocked while the list is
    // put back on current_, so choose is not entered again.
    if (!store()) {
        // The unsaved operator stays chosen, with the ticks as they are.
        const QSignalBlocker block(operators_);
        operators_->setCurrentIndex(operators_->findData(current_));
        return;
    }
    load(operators_->itemData(index).toString());
}

void TFormQuanXian::load(const QString& czybh) {
    // changed_ is reset and the boxes are set with signals blocked, so loading never counts as a
    // change.
    current_ = czybh;
    changed_ = false;
    values_.clear();
    if (!current_.isEmpty()) {
        try {
            // On a read error values_ stays empty, so every box shows unticked.
            values_ = access::readRights(store::mainDb(), current_);
        } catch (const DbError& e) {
            warn(this, e.userMessage());
        }
    }
    for (QCheckBox* box : boxes_) {
        const QSignalBlocker block(box);
        // A column missing from values_ reads as false.
        box->setChecked(values_.value(box->property("rightColumn").toString()));
        box->setEnabled(!current_.isEmpty());
    }
}

void TFormQuanXian::ticked(QCheckBox* box, bool on) {
    const QString column = box->property("rightColumn").toString();
    // The value is kept per column, so all boxes sharing a column are stored as one value.
    values_[column] = on;
    changed_ = true;
    // Boxes bound to the same column move together.
    for (QCheckBox* other : boxes_) {
        if (other == box || other->property("rightColumn").toString() != column) continue;
        const QSignalBlocker block(other);
        other->setChecked(on);
    }
}

bool TFormQuanXian::store() {
    // With no operator shown or no change, there is nothing to write, and that counts as success.
    if (current_.isEmpty() || !changed_) return true;
    try {
        access::storeRights(store::mainDb(), current_, values_);
    } catch (const DbError& e) {
        ShowPrompt(QStringLiteral("交易错误"),
                   QStringLiteral("“%1”的权限没有保存，仍然停留在该用户。\n%2")
                       .arg(operators_->itemText(operators_->findData(current_)), e.userMessage()),
                   false);
        // changed_ stays set, so the next choice of operator or the close tries the write again.
        return false;
    }
    changed_ = false;
    return true;
}

void TFormQuanXian::done(int result) {
    // If storing fails and the user chooses to go back (PromptOk), the dialog stays open;
    // otherwise it closes and the unsaved ticks are dropped.
    if (!store() && ShowPrompt(QStringLiteral("退出提示"),
                               QStringLiteral("权限没有保存，想返回再试一次吗?"), true) == PromptOk)
        return;
    QDialog::done(result);
}

}  // namespace studio::ui
