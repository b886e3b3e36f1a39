#include "ui/orders/TFormRiLi.h"

#include "ui/widgets/NamedButton.h"

#include "core/common/Dates.h"
#include "core/orders/Schedule.h"
#include "core/orders/StageOrder.h"
#include "core/store/Connections.h"
#include "core/store/DbError.h"
#include "ui/orders/StageFields.h"
#include "ui/orders/TFormPaiZhao.h"
#include "ui/orders/TFormXuanPian.h"
#include "ui/orders/TFormqujian2.h"
#include "ui/shell/Guard.h"
#include "ui/shell/Messages.h"

#include <QApplication>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QSqlRecord>
#include <QTableWidget>
#include <QVBoxLayout>

namespace studio::ui {
namespace {

QPointer<TFormRiLi> g_calendar;

// The stage lists show these columns of the schedule's rows (by position).
const std::pair<int, const char16_t*> kStageColumns[] = {
    {0, u"客户编号"}, {1, u"会员卡号"}, {2, u"男宾姓名"}, {5, u"女宾姓名"}, {4, u"男宾手机"},
    {7, u"女宾手机"}, {8, u"套系名称"}, {15, u"制单人"},  {16, u"拍照状态"}};
constexpr int kCardColumn = 1;

QTableWidget* newList(const QString& name, QWidget* parent) {
    auto* list = new QTableWidget(0, 0, parent);
    list->setObjectName(name);
    list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list->setSelectionBehavior(QAbstractItemView::SelectRows);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->verticalHeader()->hide();
    list->verticalHeader()->setDefaultSectionSize(20);
    return list;
}

}  // namespace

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
    month_ = new QDateEdit(dates::today(), this);
    month_->setObjectName(QStringLiteral("month"));
    month_->setDisplayFormat(QStringLiteral("yyyy-MM"));
    month_->setCalendarPopup(true);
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
    table_ = newList(QStringLiteral("calendarTable"), this);
    table_->setColumnCount(6);
    table_->setHorizontalHeaderLabels({QStringLiteral("日期/项目"), QStringLiteral("拍照客户"),
                                       QStringLiteral("选片客户"), QStringLiteral("取件客户"),
                                       QStringLiteral("新娘化妆"), QStringLiteral("试穿婚纱")});
    table_->setToolTip(QStringLiteral("表格里的数字代表有几个客户“拍照”，“选片”“，“取件”等。。。"));
    table_->setMinimumWidth(470);
    connect(table_, &QTableWidget::cellClicked, this, [this](int row, int) { showDay(row); });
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
        QTableWidget* list = newList(QString::fromLatin1(lists[i].name), details_);
        caption->setBuddy(list);
        lists_[i] = list;
        detailLayout->addWidget(caption);
        detailLayout->addWidget(list, 1);
        const auto which = static_cast<DayList>(i);
        connect(list, &QTableWidget::cellDoubleClicked, this,
                [this, which](int row, int) { openFromList(which, row); });
    }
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

void TFormRiLi::query() {
    const QDate chosen = month_->date();
    first_ = QDate(chosen.year(), chosen.month(), 1);
    QList<orders::DayCounts> days;
    // The count runs over the whole month; the cursor says it is busy meanwhile.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    try {
        days = orders::monthCounts(store::mainDb(), first_.year(), first_.month(), branch());
    } catch (const DbError& e) {
        QApplication::restoreOverrideCursor();
        warn(this, e.userMessage());
        return;
    }
    QApplication::restoreOverrideCursor();
    table_->setRowCount(int(days.size()));
    for (int r = 0; r < days.size(); ++r) {
        const orders::DayCounts& d = days[r];
        const QString values[] = {d.day.toString(QStringLiteral("yyyy-M-d")),
                                  QString::number(d.shooting),
                                  QString::number(d.selection),
                                  QString::number(d.pickup),
                                  QString::number(d.makeup),
                                  QString::number(d.dressFitting)};
        for (int c = 0; c < 6; ++c) {
            auto* item = new QTableWidgetItem(values[c]);
            if (c > 0) item->setTextAlignment(Qt::AlignCenter);
            if (c > 0 && values[c] != u"0") item->setForeground(QColor(0xc0, 0, 0));
            table_->setItem(r, c, item);
        }
    }
    table_->resizeColumnsToContents();
    details_->hide();
}

void TFormRiLi::showDay(int row) {
    if (!first_.isValid() || row < 0 || row >= table_->rowCount()) return;
    const QDate day = first_.addDays(row);
    day_->setText(dates::toText(day));
    const QSqlDatabase db = store::mainDb();
    const orders::DueStage stages[] = {orders::DueStage::Shooting, orders::DueStage::Selection,
                                       orders::DueStage::Pickup};
    try {
        for (int i = 0; i < 3; ++i) {
            QTableWidget* list = lists_[i];
            list->clear();
            list->setRowCount(0);
            list->setColumnCount(int(std::size(kStageColumns)));
            QStringList headers;
            for (const auto& [column, caption] : kStageColumns)
                headers << QString::fromUtf16(caption);
            list->setHorizontalHeaderLabels(headers);
            QSqlQuery q = orders::ordersDueOn(db, stages[i], day, branch(), true);
            while (q.next()) {
                const int r = list->rowCount();
                list->insertRow(r);
                for (int c = 0; c < int(std::size(kStageColumns)); ++c) {
                    const int source = kStageColumns[c].first;
                    const QString text = source == 16
                                             ? (q.value(16).toInt() ? QStringLiteral("已拍")
                                                                    : QStringLiteral("未拍"))
                                             : q.value(source).toString();
                    list->setItem(r, c, new QTableWidgetItem(text));
                }
            }
            list->resizeColumnsToContents();
        }
        const orders::SideService services[] = {orders::SideService::BridalMakeup,
                                                orders::SideService::DressFitting};
        for (int i = 0; i < 2; ++i) {
            QTableWidget* list = lists_[BridalMakeup + i];
            list->clear();
            list->setRowCount(0);
            const bool available = orders::sideServiceAvailable(db, services[i]);
            list->setEnabled(available);
            list->setColumnCount(0);
            if (!available) continue;
            QSqlQuery q = orders::sideServicesOn(db, services[i], day);
            const QSqlRecord record = q.record();
            list->setColumnCount(record.count());
            QStringList headers;
            for (int c = 0; c < record.count(); ++c) headers << record.fieldName(c);
            list->setHorizontalHeaderLabels(headers);
            while (q.next()) {
                const int r = list->rowCount();
                list->insertRow(r);
                for (int c = 0; c < record.count(); ++c)
                    list->setItem(r, c, new QTableWidgetItem(q.value(c).toString()));
            }
        }
    } catch (const DbError& e) {
        warn(this, e.userMessage());
        return;
    }
    details_->show();
}

void TFormRiLi::openFromList(DayList which, int row) {
    QTableWidget* list = lists_[which];
    if (which > Pickup || row < 0 || !list->item(row, kCardColumn)) return;
    const QString card = list->item(row, kCardColumn)->text();
    QWidget* parent = parentWidget() ? parentWidget() : this;
    switch (which) {
        case Shooting:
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
