#include "ui/orders/TFormpaizhaoAnPai.h"

#include "core/common/Dates.h"
#include "core/orders/StageOrder.h"
#include "core/store/Connections.h"
#include "core/store/DbError.h"
#include "ui/orders/StageFields.h"
#include "ui/orders/TFormPaiZhao.h"
#include "ui/orders/TFormRiLi.h"
#include "ui/orders/TFormXuanPian.h"
#include "ui/orders/TFormhouqi.h"
#include "ui/orders/TFormqujian2.h"
#include "ui/shell/Guard.h"
#include "ui/shell/Messages.h"

#include <QAction>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace studio::ui {
namespace {

QPointer<TFormpaizhaoAnPai> g_list;

// The day list's columns as the schedule reads them, and the shoot mark last.
const char16_t* const kCaptions[] = {
    u"客户编号",     u"会员卡号", u"男宾姓名", u"男宾固定电话", u"男宾手机", u"女宾姓名",
    u"女宾固定电话", u"女宾手机", u"套系名称", u"预约收款",     u"预约时间", u"拍照时间",
    u"选片时间",     u"取件时间", u"结婚时间", u"制单人",       u"拍照状态"};
constexpr int kColumns = 17;
constexpr int kCardColumn = 1;
constexpr int kFirstDate = 10, kLastDate = 14;
constexpr int kShotColumn = 16;

QPushButton* command(const QString& text, const QString& name, QWidget* parent) {
    auto* b = new QPushButton(text, parent);
    b->setObjectName(name);
    b->setAutoDefault(false);
    return b;
}

}  // namespace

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
    const struct {
        const char16_t* caption;
        orders::DueStage stage;
        const char* name;
    } stages[] = {{u"拍照客户", orders::DueStage::Shooting, "Shooting"},
                  {u"选片客户", orders::DueStage::Selection, "Selection"},
                  {u"取件客户", orders::DueStage::Pickup, "Pickup"}};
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
    connect(enter, &QPushButton::clicked, this,
            [this] { TFormRiLi::showCalendar(parentWidget() ? parentWidget() : this); });
    calendarRow->addWidget(enter);
    groups->addWidget(calendar);
    groups->addStretch();
    layout->addLayout(groups);

    title_ = new QLabel(this);
    title_->setObjectName(QStringLiteral("listTitle"));
    title_->setStyleSheet(QStringLiteral("font-weight: bold;"));
    layout->addWidget(title_);
    list_ = new QTableWidget(0, kColumns, this);
    list_->setObjectName(QStringLiteral("dayList"));
    QStringList headers;
    for (const char16_t* c : kCaptions) headers << QString::fromUtf16(c);
    list_->setHorizontalHeaderLabels(headers);
    list_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list_->setSelectionBehavior(QAbstractItemView::SelectRows);
    list_->setSelectionMode(QAbstractItemView::SingleSelection);
    list_->verticalHeader()->setDefaultSectionSize(22);
    title_->setBuddy(list_);
    layout->addWidget(list_, 1);
    layout->addWidget(hidingHint(
        QStringLiteral("提示：按右键弹出菜单可以进入门市流程。如果双击记录可以进入审核订单。"),
        this));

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

    resize(980, 560);
    showDay(orders::DueStage::Shooting, 0);
}

void TFormpaizhaoAnPai::showDay(orders::DueStage stage, int dayOffset) {
    title_->setText(orders::dayListTitle(stage, dayOffset));
    list_->setRowCount(0);
    try {
        QSqlQuery q = orders::ordersDueOn(store::mainDb(), stage, dates::today().addDays(dayOffset),
                                          branch(), false);
        while (q.next()) {
            const int r = list_->rowCount();
            list_->insertRow(r);
            for (int c = 0; c < kShotColumn; ++c) {
                const QString text = c >= kFirstDate && c <= kLastDate
                                         ? orders::shownDate(q.value(c))
                                         : q.value(c).toString();
                list_->setItem(r, c, new QTableWidgetItem(text));
            }
            list_->setItem(
                r, kShotColumn,
                new QTableWidgetItem(q.value(kShotColumn).toInt() ? QStringLiteral("已拍")
                                                                  : QStringLiteral("未拍")));
        }
    } catch (const DbError& e) {
        warn(this, e.userMessage());
    }
    list_->resizeColumnsToContents();
}

QString TFormpaizhaoAnPai::chosenCard() const {
    const int row = list_->currentRow();
    return row >= 0 && list_->item(row, kCardColumn) ? list_->item(row, kCardColumn)->text()
                                                     : QString();
}

void TFormpaizhaoAnPai::enterShooting() {
    enterStage<TFormPaiZhao>(QStringLiteral("pzqx"));
}

template <typename StageWindow>
void TFormpaizhaoAnPai::enterStage(const QString& right) {
    const QString card = chosenCard();
    if (card.isEmpty() || !allowed(this, right)) return;
    StageWindow::openForCard(parentWidget() ? parentWidget() : this, card);
}

}  // namespace studio::ui
