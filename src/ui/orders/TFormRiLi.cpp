/*
 * Builds the month calendar of front-desk work. query fills one row per day of the chosen month
 * with counts of shooting, selection, pickup, bridal make-up and dress fitting. Clicking a day
 * loads that day's five detail lists. Activating a row in a list opens the matching window once
 * its permission is granted: a stage window by card for the three order lists, or the make-up or
 * dress-rental window by customer number. showCalendar keeps a single calendar alive through
 * g_calendar.
 */
#include "ui/orders/TFormRiLi.h"

#include "ui/widgets/FormParts.h"
#include "ui/widgets/NamedButton.h"

#include "core/common/Dates.h"
#include "core/orders/Schedule.h"
#include "core/orders/StageOrder.h"
#include "core/sideservices/DressRentals.h"
#include "core/sideservices/ServiceBookings.h"
#include "core/store/Connections.h"
#include "core/store/DbError.h"
#include "ui/models/OrderColumns.h"
#include "ui/orders/StageFields.h"
#include "ui/orders/TFormPaiZhao.h"
#include "ui/orders/TFormXuanPian.h"
#include "ui/orders/TFormqujian2.h"
#include "ui/shell/Guard.h"
#include "ui/shell/Messages.h"
#include "ui/sideservices/ServiceBookingWindow.h"
#include "ui/sideservices/TFormhscz.h"
#include "ui/widgets/ListView.h"
#include "ui/widgets/OneWindow.h"

#include <QApplication>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace studio::ui {
namespace {

// QPointer resets itself when the calendar is deleted on close, so showCalendar then builds a new
// one.
QPointer<TFormRiLi> g_calendar;

// The columns of the stage lists.
const QStringList kStageColumns =
    QStringLiteral("kehuid member name namev npostb vpostb taoxiname fuzeren fuwurenyuanend")
        .split(u' ');

// Every list here hides row numbers and uses 20-pixel rows.
ListView* newList(models::TableModel* model, const QString& name, QWidget* parent) {
    auto* list = new ListView(model, name, parent);
    list->verticalHeader()->hide();
    list->verticalHeader()->setDefaultSectionSize(20);
    return list;
}

// A day's count: centred, red when any order is due.
models::Column<orders::DayCounts> count(const QString& caption, int orders::DayCounts::*field) {
    // The pointer-to-member lets one helper build all five count columns. A day with 3 pickups
    // shows 3 in red in that column, while 0 stays plain.
    return models::Columns<orders::DayCounts>::number(caption, field)
        .centred()
        .redWhen([field](const orders::DayCounts& d) { return d.*field != 0; });
}

// The day's make-up bookings and dress fittings, each opened in its own window.
models::RowModel<sideservices::ServiceBooking>* makeupModel(QObject* parent) {
    using B = sideservices::ServiceBooking;
    using C = models::Columns<B>;
    // Columns of one day's bridal make-up bookings; openFromList reads kehuid from these rows.
    return new models::RowModel<B>({C::number(QStringLiteral("客户编号"), &B::kehuid),
                                    C::text(QStringLiteral("化妆时间"), &B::paishedate),
                                    C::text(QStringLiteral("男宾姓名"), &B::name),
                                    C::text(QStringLiteral("女宾姓名"), &B::namev),
                                    C::text(QStringLiteral("女宾电话"), &B::tel1),
                                    C::text(QStringLiteral("化妆师"), &B::shexiangshi),
                                    C::text(QStringLiteral("化妆类型"), &B::leixing)},
                                   parent);
}

models::RowModel<sideservices::DressRental>* fittingModel(QObject* parent) {
    using R = sideservices::DressRental;
    using C = models::Columns<R>;
    // Columns of one day's dress fittings; kehuid is again the key passed to the opened window.
    return new models::RowModel<R>({C::number(QStringLiteral("客户编号"), &R::kehuid),
                                    C::date(QStringLiteral("试穿时间"), &R::trydate),
                                    C::text(QStringLiteral("男宾姓名"), &R::name),
                                    C::text(QStringLiteral("女宾姓名"), &R::namev),
                                    C::text(QStringLiteral("女宾手机"), &R::tel),
                                    C::text(QStringLiteral("婚纱编号"), &R::hsbh),
                                    C::text(QStringLiteral("门市负责"), &R::menshi)},
                                   parent);
}

}  // namespace

// A calendar that is already open is raised and activated rather than duplicated, and the same
// instance is returned.
TFormRiLi* TFormRiLi::showCalendar(QWidget* parent) {
    if (!g_calendar) {
        g_calendar = new TFormRiLi(parent);
        g_calendar->setAttribute(Qt::WA_DeleteOnClose);
    }
    g_calendar->show();
    g_calendar->raise();
    g_calendar->activateWindow();
    return g_calendar;
}

TFormRiLi::TFormRiLi(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("TFormRiLi"));
    setWindowTitle(QStringLiteral("门市日历"));
    setWindowFlag(Qt::WindowMaximizeButtonHint);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(
        noteLabel(QStringLiteral("该功能可以查看一个月内每天有多少客户过来拍照、选片、取件等业务，"
                                 "做到心中有数，门市可以根据他来安排客户拍摄看样时间"),
                  this));
    auto* top = new QHBoxLayout;
    auto* monthCaption = new QLabel(QStringLiteral("请选择查询月份："), this);
    // The month box starts at the current month and shows only year and month; query uses only its
    // year and month.
    month_ = dateBox(this, "month", dates::today(), QStringLiteral("yyyy-MM"));
    monthCaption->setBuddy(month_);
    auto* run = namedButton(this, QStringLiteral("开始查询"), "queryButton");
    connect(run, &QPushButton::clicked, this, &TFormRiLi::query);
    top->addWidget(monthCaption);
    top->addWidget(month_);
    top->addWidget(run);
    top->addStretch();
    layout->addLayout(top);
    layout->addWidget(noteLabel(QStringLiteral("提示：点“查询”，然后点左边的有数字的记录，右边显示"
                                               "明细。双击右边流程记录，就可以进入相应的流程。"),
                                this));

    auto* columns = new QHBoxLayout;
    using Day = orders::DayCounts;
    // Each row is one DayCounts. The first column prints the day without leading zeros, and the
    // other five are the red-when-nonzero counts.
    days_ = new models::RowModel<Day>(
        {models::Columns<Day>::text(QStringLiteral("日期/项目"),
                                    [](const Day& d) { return d.day.toString(u"yyyy-M-d"); }),
         count(QStringLiteral("拍照客户"), &Day::shooting),
         count(QStringLiteral("选片客户"), &Day::selection),
         count(QStringLiteral("取件客户"), &Day::pickup),
         count(QStringLiteral("新娘化妆"), &Day::makeup),
         count(QStringLiteral("试穿婚纱"), &Day::dressFitting)},
        this);
    table_ = newList(days_, QStringLiteral("calendarTable"), this);
    table_->setToolTip(QStringLiteral("表格里的数字代表有几个客户“拍照”，“选片”“，“取件”等。。。"));
    table_->setMinimumWidth(470);
    // A single click on a day row fills the detail lists.
    connect(table_, &QAbstractItemView::clicked, this,
            [this](const QModelIndex& index) { showDay(index.row()); });
    columns->addWidget(table_);

    details_ = new QWidget(this);
    details_->setObjectName(QStringLiteral("dayDetails"));
    auto* detailLayout = new QVBoxLayout(details_);
    detailLayout->setContentsMargins(0, 0, 0, 0);
    auto* heading = new QLabel(QStringLiteral("客户明细"), details_);
    heading->setStyleSheet(QStringLiteral("font-weight: bold;"));
    detailLayout->addWidget(heading);
    auto* dayRow = new QHBoxLayout;
    auto* dayCaption = new QLabel(QStringLiteral("您查看的日期是:"), details_);
    day_ = new QLabel(details_);
    day_->setObjectName(QStringLiteral("chosenDay"));
    dayCaption->setBuddy(day_);
    dayRow->addWidget(dayCaption);
    dayRow->addWidget(day_);
    dayRow->addStretch();
    detailLayout->addLayout(dayRow);
    // The loop below relies on this array following the DayList order: Shooting, Selection and
    // Pickup first, since i <= Pickup picks order models, then BridalMakeup and then DressFitting.
    const struct {
        const char16_t* caption;
        const char* name;
    } lists[] = {{u"拍照客户", "shootingList"},
                 {u"选片客户", "selectionList"},
                 {u"取件客户", "pickupList"},
                 {u"新娘妆", "makeupList"},
                 {u"试穿婚纱", "fittingList"}};
    for (int i = 0; i < DayListCount; ++i) {
        auto* caption = new QLabel(QString::fromUtf16(lists[i].caption), details_);
        // The three stage lists share the kStageColumns order model. The make-up and fitting
        // models are also kept in typed members, because showDay and openFromList need their
        // setRows and rowAt.
        models::TableModel* model =
            i <= Pickup ? static_cast<models::TableModel*>(
                              new models::OrderModel(models::orderColumns(kStageColumns), this))
            : i == BridalMakeup ? static_cast<models::TableModel*>(makeupRows_ = makeupModel(this))
                                : fittingRows_ = fittingModel(this);
        ListView* list = newList(model, QString::fromLatin1(lists[i].name), details_);
        caption->setBuddy(list);
        lists_[i] = list;
        detailLayout->addWidget(caption);
        detailLayout->addWidget(list, 1);
        // which is captured by value, so each list's handler keeps its own kind.
        const auto which = static_cast<DayList>(i);
        connect(list, &ListView::rowActivated, this,
                [this, which](int row) { openFromList(which, row); });
    }
    // Details stay hidden until a day is clicked.
    details_->hide();
    columns->addWidget(details_, 1);
    layout->addLayout(columns, 1);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    auto* close = namedButton(this, QStringLiteral("关 闭"), "closeButton");
    connect(close, &QPushButton::clicked, this, &QDialog::close);
    buttons->addWidget(close);
    layout->addLayout(buttons);
    resize(1000, 700);
}

// The override cursor is restored on both the error path and the success path; missing either
// would leave the wait cursor stuck.
void TFormRiLi::query() {
    const QDate chosen = month_->date();
    // The count runs over the whole month; the cursor says it is busy meanwhile.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    try {
        days_->setRows(
            orders::monthCounts(store::mainDb(), chosen.year(), chosen.month(), branch()));
    } catch (const DbError& e) {
        QApplication::restoreOverrideCursor();
        warn(this, e.userMessage());
        return;
    }
    QApplication::restoreOverrideCursor();
    // The details belong to a day of the previous result, so they are hidden after each new query.
    details_->hide();
}

void TFormRiLi::showDay(int row) {
    // Out-of-range rows, for example -1 from an invalid index, are ignored.
    if (row < 0 || row >= days_->rowCount()) return;
    const QDate day = days_->rowAt(row).day;
    day_->setText(dates::toText(day));
    const QSqlDatabase db = store::mainDb();
    // stages[i] lines up with list i for the first three lists.
    const orders::DueStage stages[] = {orders::DueStage::Shooting, orders::DueStage::Selection,
                                       orders::DueStage::Pickup};
    try {
        // Any DbError stops the loading, shows the message and leaves details_ unshown by this
        // call.
        for (int i = 0; i <= Pickup; ++i)
            stageRows(static_cast<DayList>(i))
                ->setRows(orders::ordersDueOn(db, stages[i], day, branch(), true));
        // Passing the same day as both bounds limits the bookings to that one day.
        makeupRows_->setRows(
            sideservices::bookingsBetween(db, sideservices::Service::BridalMakeup, day, day));
        fittingRows_->setRows(sideservices::fittingsOn(db, day));
    } catch (const DbError& e) {
        warn(this, e.userMessage());
        return;
    }
    details_->show();
}

// The static_cast holds only for Shooting, Selection and Pickup, whose models were built as
// OrderModel.
models::OrderModel* TFormRiLi::stageRows(DayList which) const {
    return static_cast<models::OrderModel*>(lists_[which]->listModel());
}

void TFormRiLi::openFromList(DayList which, int row) {
    if (row < 0 || row >= lists_[which]->listModel()->rowCount()) return;
    // Windows open under the calendar's own parent when it has one, so they are not children of
    // the calendar, which is deleted on close.
    QWidget* parent = parentWidget() ? parentWidget() : this;
    // Make-up rows open the single make-up window modelessly, after the xinniangzhuang permission,
    // and choose the booking by kehuid.
    if (which == BridalMakeup) {
        if (allowed(this, QStringLiteral("xinniangzhuang")))
            OneWindow::showModeless<TFormXinNiangZhuang>(parent)->chooseBooking(
                makeupRows_->rowAt(row).kehuid);
        return;
    }
    // Fitting rows open the dress-rental window in the same way, after the hunshazujie permission.
    if (which == DressFitting) {
        if (allowed(this, QStringLiteral("hunshazujie")))
            OneWindow::showModeless<TFormhscz>(parent)->chooseRental(
                fittingRows_->rowAt(row).kehuid);
        return;
    }
    // The three stage lists identify an order by its member card, which the stage windows take to
    // find it.
    const QString card = stageRows(which)->rowAt(row).member;
    switch (which) {
        case Shooting:
            // openForCard reuses an open shooting window or makes one, enters the card and
            // performs its confirm.
            if (allowed(this, QStringLiteral("pzqx"))) TFormPaiZhao::openForCard(parent, card);
            break;
        case Selection:
            if (allowed(this, QStringLiteral("xpqx"))) TFormXuanPian::openForCard(parent, card);
            break;
        case Pickup:
            if (allowed(this, QStringLiteral("qjqx"))) TFormqujian2::openForCard(parent, card);
            break;
        default:
            break;
    }
}

}  // namespace studio::ui
