/*
 * Builds the "今拍" dialog, which lists the orders due today or tomorrow for shooting, selection or
 * pickup. Six buttons (two day groups by three stages) call showDay. showDay retitles the list,
 * clears the model and refills it from the main database for today plus the day offset and the
 * current branch. The list's right-click menu opens a stage window for the chosen row's card once
 * a right is granted, and a double click opens the order review. A file-wide pointer lets showList
 * and runModal reuse an open list instead of making a second one, and done closes the list's own
 * top-level child windows before it finishes.
 */
#include "ui/orders/TFormpaizhaoAnPai.h"

#include "core/common/Dates.h"
#include "core/store/Connections.h"
#include "core/store/DbError.h"
#include "ui/orders/StageFields.h"
#include "ui/orders/TFormPaiZhao.h"
#include "ui/orders/TFormRiLi.h"
#include "ui/orders/TFormXuanPian.h"
#include "ui/orders/TFormhouqi.h"
#include "ui/orders/TFormqujian2.h"
#include "ui/orders/TFormshenhe.h"
#include "ui/shell/Guard.h"
#include "ui/shell/Messages.h"
#include "ui/widgets/ListView.h"

#include <QAction>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace studio::ui {
namespace {

// Points at the list that is open now. QPointer turns null when the dialog is deleted
// (WA_DeleteOnClose), so the next call builds a fresh list.
QPointer<TFormpaizhaoAnPai> g_list;

// The day list's columns, the shoot mark last.
const QStringList kColumns =
    QStringLiteral(
        "kehuid member name tel npostb namev vtel vpostb taoxiname dingjin yuyuedate paizhaodate "
        "xunpiandate qujiandate jiehundate fuzeren fuwurenyuanend")
        .split(u' ');

// Turning off auto-default keeps Enter in the dialog from pressing whichever of these buttons has
// focus.
QPushButton* command(const QString& text, const QString& name, QWidget* parent) {
    auto* b = new QPushButton(text, parent);
    b->setObjectName(name);
    b->setAutoDefault(false);
    return b;
}

}  // namespace

// Builds a list only when none exists; otherwise the existing one is shown, raised and activated,
// so repeated calls never stack windows. The list built here is non-modal.
TFormpaizhaoAnPai* TFormpaizhaoAnPai::showList(QWidget* parent) {
    if (!g_list) {
        g_list = new TFormpaizhaoAnPai(parent);
        g_list->setAttribute(Qt::WA_DeleteOnClose);
    }
    g_list->show();
    g_list->raise();
    g_list->activateWindow();
    return g_list;
}

// If a list from either path already exists, it is only raised, and the call returns at once
// without blocking. g_list is set before exec(), so a showList call made during the modal loop
// reuses this list.
void TFormpaizhaoAnPai::runModal(QWidget* parent) {
    if (g_list) {
        g_list->raise();
        g_list->activateWindow();
        return;
    }
    auto* list = new TFormpaizhaoAnPai(parent);
    list->setAttribute(Qt::WA_DeleteOnClose);
    g_list = list;
    list->exec();
}

TFormpaizhaoAnPai::TFormpaizhaoAnPai(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("TFormpaizhaoAnPai"));
    setWindowTitle(QStringLiteral("今拍"));
    auto* layout = new QVBoxLayout(this);
    auto* heading = new QLabel(QStringLiteral("今、明两天拍照、选片、取件客户"), this);
    heading->setStyleSheet(QStringLiteral("font-size: 14pt; font-weight: bold;"));
    layout->addWidget(heading);
    layout->addWidget(
        noteLabel(QStringLiteral("每天早晨一上班就打开该功能查看今天过来拍照、选片、取件的客户都有"
                                 "谁、有几个，好作到心中有数，提前做好准备。"),
                  this));

    auto* groups = new QHBoxLayout;
    // Each entry pairs a caption with the stage passed to showDay and an object-name suffix; for
    // example, day 1 with Pickup gives "tomorrowPickup".
    const struct {
        const char16_t* caption;
        orders::DueStage stage;
        const char* name;
    } stages[] = {{u"拍照客户", orders::DueStage::Shooting, "Shooting"},
                  {u"选片客户", orders::DueStage::Selection, "Selection"},
                  {u"取件客户", orders::DueStage::Pickup, "Pickup"}};
    // day 0 is today and 1 is tomorrow; the value becomes dayOffset in showDay.
    for (int day = 0; day < 2; ++day) {
        auto* group =
            new QGroupBox(day == 0 ? QStringLiteral(" 今 天 ") : QStringLiteral(" 明 天 "), this);
        auto* row = new QHBoxLayout(group);
        for (const auto& s : stages) {
            QPushButton* b =
                command(QString::fromUtf16(s.caption),
                        (day == 0 ? QStringLiteral("today") : QStringLiteral("tomorrow")) +
                            QString::fromLatin1(s.name),
                        group);
            // stage and day are captured by value, so each of the six buttons keeps its own pair.
            connect(b, &QPushButton::clicked, this,
                    [this, stage = s.stage, day] { showDay(stage, day); });
            row->addWidget(b);
        }
        groups->addWidget(group);
    }
    auto* calendar = new QGroupBox(QStringLiteral("门市工作日历"), this);
    auto* calendarRow = new QHBoxLayout(calendar);
    QPushButton* enter =
        command(QStringLiteral("进入"), QStringLiteral("calendarButton"), calendar);
    connect(enter, &QPushButton::clicked, this, [this] { TFormRiLi::showCalendar(host()); });
    calendarRow->addWidget(enter);
    groups->addWidget(calendar);
    groups->addStretch();
    layout->addLayout(groups);

    title_ = new QLabel(this);
    title_->setObjectName(QStringLiteral("listTitle"));
    title_->setStyleSheet(QStringLiteral("font-weight: bold;"));
    layout->addWidget(title_);
    rows_ = new models::OrderModel(models::orderColumns(kColumns), this);
    list_ = new ListView(rows_, QStringLiteral("dayList"), this);
    title_->setBuddy(list_);
    layout->addWidget(list_, 1);
    layout->addWidget(hidingHint(
        QStringLiteral("提示：按右键弹出菜单可以进入门市流程。如果双击记录可以进入审核订单。"),
        this));

    // ActionsContextMenu makes the actions added to the list its right-click menu.
    list_->setContextMenuPolicy(Qt::ActionsContextMenu);
    auto addAction = [this](const QString& text, const QString& name) {
        auto* a = new QAction(text, list_);
        a->setObjectName(name);
        list_->addAction(a);
        return a;
    };
    connect(addAction(QStringLiteral("进入“拍照”流程"), QStringLiteral("enterShooting")),
            &QAction::triggered, this, &TFormpaizhaoAnPai::enterShooting);
    connect(addAction(QStringLiteral("进入“选片”流程"), QStringLiteral("enterSelection")),
            &QAction::triggered, this,
            [this] { enterStage<TFormXuanPian>(QStringLiteral("xpqx")); });
    connect(addAction(QStringLiteral("进入“后期”流程"), QStringLiteral("enterPostProduction")),
            &QAction::triggered, this,
            [this] { enterStage<TFormhouqi>(QStringLiteral("menshihouqi")); });
    connect(addAction(QStringLiteral("进入“取件”流程"), QStringLiteral("enterPickup")),
            &QAction::triggered, this,
            [this] { enterStage<TFormqujian2>(QStringLiteral("qjqx")); });

    // A double click reviews the order (the review opens beside, with that order).
    connect(list_, &ListView::rowActivated, this, [this](int row) {
        // row < 0 means no row was hit. The review is parented to the list's parent when there is
        // one, else to the list.
        if (row < 0 || !allowed(this, QStringLiteral("shenhe"))) return;
        TFormshenhe::showOrderOf(parentWidget() ? parentWidget() : this, rows_->rowAt(row).kehuid);
    });

    resize(980, 560);
    // Opens on today's shooting customers.
    showDay(orders::DueStage::Shooting, 0);
}

// The model is cleared before the query, so a failed read leaves an empty list under the new
// title, not the previous day's rows.
void TFormpaizhaoAnPai::showDay(orders::DueStage stage, int dayOffset) {
    title_->setText(orders::dayListTitle(stage, dayOffset));
    rows_->clear();
    try {
        rows_->setRows(orders::ordersDueOn(store::mainDb(), stage,
                                           dates::today().addDays(dayOffset), branch(), false));
    } catch (const DbError& e) {
        warn(this, e.userMessage());
    }
}

// An empty result (no current row) makes enterStage do nothing.
QString TFormpaizhaoAnPai::chosenCard() const {
    const int row = list_->currentRowIndex();
    return row >= 0 ? rows_->rowAt(row).member : QString();
}

void TFormpaizhaoAnPai::enterShooting() {
    enterStage<TFormPaiZhao>(QStringLiteral("pzqx"));
}

template <typename StageWindow>
void TFormpaizhaoAnPai::enterStage(const QString& right) {
    const QString card = chosenCard();
    // Nothing opens without a chosen card or when the right is not allowed.
    if (card.isEmpty() || !allowed(this, right)) return;
    StageWindow::openForCard(host(), card);
}

// A list run by exec() is modal, so it returns itself and the stage windows become its children
// above it; a non-modal list with a parent returns that parent.
QWidget* TFormpaizhaoAnPai::host() {
    if (windowModality() != Qt::NonModal || !parentWidget()) return this;
    return parentWidget();
}

// Only direct children that are visible top-level windows are closed. If any of them refuses
// close(), done returns early and the list stays open; windows opened beside the list are not
// touched.
void TFormpaizhaoAnPai::done(int result) {
    for (QWidget* w : findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (w->isWindow() && w->isVisible() && !w->close()) return;
    QDialog::done(result);
}

}  // namespace studio::ui
