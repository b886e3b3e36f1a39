/*
 * Implements the walk-in statistics dialog with three tabs, each with its own period row and run
 * button. The first tab fills read-only boxes with the booking count, the visitor count and the
 * success rate. The second lists walk-ins, optionally only those marked for follow-up, and shows
 * the selected row's enquiry notes and compared studios. The third lists walk-ins for one counter
 * staff member. Both lists share the same column set.
 */
#include "ui/staff/TFormZhiGuiTJ.h"

#include "core/orders/ServiceStaff.h"
#include "core/store/Connections.h"
#include "core/store/DbError.h"
#include "ui/shell/Messages.h"
#include "ui/widgets/FormParts.h"
#include "ui/widgets/Hint.h"
#include "ui/widgets/ListView.h"
#include "ui/widgets/NamedButton.h"
#include "ui/widgets/OneWindow.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSplitter>
#include <QTabWidget>
#include <QVBoxLayout>

namespace studio::ui {
namespace {

using staff::WalkIn;

// Shared by the visits list and the per-staff list so both show identical columns.
QList<models::Column<WalkIn>> walkInColumns() {
    using C = models::Columns<WalkIn>;
    return {C::text(QStringLiteral("男宾姓名"), &WalkIn::name),
            C::text(QStringLiteral("女宾姓名"), &WalkIn::namev),
            C::text(QStringLiteral("电话"), &WalkIn::tel),
            C::date(QStringLiteral("结婚日期"), &WalkIn::jiehundate),
            C::text(QStringLiteral("工作单位"), &WalkIn::worker),
            C::text(QStringLiteral("住址"), &WalkIn::addr),
            C::text(QStringLiteral("签单可能"), &WalkIn::vic),
            C::date(QStringLiteral("来店日期"), &WalkIn::adate),
            C::text(QStringLiteral("跟单"),
                    [](const WalkIn& w) {
                        // The follow-up flag is shown as yes or no rather than as a number.
                        return w.lianxi ? QStringLiteral("是") : QStringLiteral("否");
                    }),
            C::text(QStringLiteral("值柜门市"), &WalkIn::menshi)};
}

// Appends the button and then a stretch to the period row, so any other widget for that row must
// be added before this call.
QPushButton* runButton(QWidget* page, const QString& caption, const char* name,
                       const PeriodBoxes& p) {
    QPushButton* b = namedButton(page, caption, name);
    p.row->addWidget(b);
    p.row->addStretch();
    return b;
}

}  // namespace

TFormZhiGuiTJ::TFormZhiGuiTJ(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("TFormZhiGuiTJ"));
    setWindowTitle(QStringLiteral("值柜统计"));
    OneWindow::claim(this, objectName());
    auto* layout = new QVBoxLayout(this);
    tabs_ = new QTabWidget(this);
    tabs_->setObjectName(QStringLiteral("tabs"));
    layout->addWidget(tabs_);
    // showFollowUp passes Visits as a tab index, so the pages must be added in exactly this order.
    tabs_->addTab(ratePage(), QStringLiteral("约单成功率统计"));
    tabs_->addTab(visitsPage(), QStringLiteral("进客明细"));
    tabs_->addTab(staffPage(), QStringLiteral("按门市统计"));
    addCommandRow(layout, this, {{}, QStringLiteral("关 闭")});
    fitToScreen(this, QSize(960, 620));
}

QWidget* TFormZhiGuiTJ::ratePage() {
    auto* page = new QWidget(tabs_);
    auto* v = new QVBoxLayout(page);
    v->addWidget(noteLabel(QStringLiteral("成功率统计=成功约单数量“除以”进客数量"), page));
    PeriodBoxes& p = periods_[Rate] =
        addPeriodRow(v, page, "rate", QStringLiteral("从"), QStringLiteral("到"));
    connect(runButton(page, QStringLiteral("开始统计"), "countRate", p), &QPushButton::clicked,
            this, &TFormZhiGuiTJ::countRate);
    auto* form = new QFormLayout;
    // figure() finds these read-only boxes by these names when countRate writes its results.
    for (const auto& [name, caption] : {std::pair{"bookings", QStringLiteral("签单数量：")},
                                        {"visitors", QStringLiteral("进客数量：")},
                                        {"rate", QStringLiteral("成功率：")}}) {
        QLineEdit* box = addFormBox(form, page, name, caption);
        box->setReadOnly(true);
    }
    v->addLayout(form);
    v->addStretch();
    return page;
}

QWidget* TFormZhiGuiTJ::visitsPage() {
    auto* page = new QWidget(tabs_);
    auto* v = new QVBoxLayout(page);
    PeriodBoxes& p = periods_[Visits] =
        addPeriodRow(v, page, "visits", QStringLiteral("从"), QStringLiteral("到"));
    // Added to the period row before runButton so it sits ahead of the trailing stretch.
    followUp_ = new QCheckBox(QStringLiteral("查询需要“跟单”的重点客户"), page);
    followUp_->setObjectName(QStringLiteral("followUpBox"));
    p.row->addWidget(followUp_);
    connect(runButton(page, QStringLiteral("开始"), "listVisits", p), &QPushButton::clicked, this,
            &TFormZhiGuiTJ::listVisits);
    visitRows_ = new models::RowModel<WalkIn>(walkInColumns(), this);
    visitList_ = new ListView(visitRows_, QStringLiteral("visitList"), page);
    // The list takes three parts of the height and the detail splitter one part.
    v->addWidget(visitList_, 3);
    notes_ = new QPlainTextEdit(page);
    notes_->setObjectName(QStringLiteral("notesBox"));
    notes_->setReadOnly(true);
    compared_ = new QPlainTextEdit(page);
    compared_->setObjectName(QStringLiteral("comparedBox"));
    compared_->setReadOnly(true);
    auto* split = new QSplitter(Qt::Horizontal, page);
    split->addWidget(captioned(QStringLiteral("咨询内容"), notes_, split));
    split->addWidget(captioned(QStringLiteral("比较过几家影楼"), compared_, split));
    v->addWidget(split, 1);
    connect(visitList_->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) {
                // An invalid current index, as after the rows are replaced, leaves the detail
                // boxes as they are.
                if (!current.isValid()) return;
                const WalkIn& w = visitRows_->rowAt(current.row());
                notes_->setPlainText(w.zixunneirong);
                compared_->setPlainText(w.bijiaoguojijia);
            });
    return page;
}

QWidget* TFormZhiGuiTJ::staffPage() {
    auto* page = new QWidget(tabs_);
    auto* v = new QVBoxLayout(page);
    PeriodBoxes& p = periods_[ByStaff] =
        addPeriodRow(v, page, "staff", QStringLiteral("从"), QStringLiteral("到"));
    auto* staffLabel = new QLabel(QStringLiteral("值柜门市："), page);
    staff_ = new QComboBox(page);
    staff_->setObjectName(QStringLiteral("staffBox"));
    staffLabel->setBuddy(staff_);
    // If loading fails the staff box stays empty and listByStaff queries with an empty name.
    try {
        for (const orders::Employee& e : orders::allEmployees(store::mainDb()))
            staff_->addItem(e.name);
    } catch (const DbError& e) {
        warn(this, e.userMessage());
    }
    p.row->addWidget(staffLabel);
    p.row->addWidget(staff_);
    connect(runButton(page, QStringLiteral("开始统计"), "listByStaff", p), &QPushButton::clicked,
            this, &TFormZhiGuiTJ::listByStaff);
    staffRows_ = new models::RowModel<WalkIn>(walkInColumns(), this);
    staffList_ = new ListView(staffRows_, QStringLiteral("staffList"), page);
    v->addWidget(staffList_, 1);
    return page;
}

// Searches the whole dialog recursively and returns the first line edit with that name.
QLineEdit* TFormZhiGuiTJ::figure(const char* name) const {
    return findChild<QLineEdit*>(QString::fromLatin1(name));
}

void TFormZhiGuiTJ::countRate() {
    staff::SuccessRate r;
    try {
        r = staff::successRate(store::mainDb(), periods_[Rate].period());
    } catch (const DbError& e) {
        warn(this, e.userMessage());
        // On failure the figures from the previous count remain on screen.
        return;
    }
    // The rate follows the page's note, booking count divided by visitor count, formatted by
    // rateText.
    figure("bookings")->setText(QString::number(r.bookings));
    figure("visitors")->setText(QString::number(r.visitors()));
    figure("rate")->setText(r.rateText());
}

void TFormZhiGuiTJ::listVisits() {
    try {
        visitRows_->setRows(
            staff::walkIns(store::mainDb(), periods_[Visits].period(), followUp_->isChecked()));
    } catch (const DbError& e) {
        warn(this, e.userMessage());
        return;
    }
    // The detail boxes are cleared because they may still show a row from the previous list.
    notes_->clear();
    compared_->clear();
}

void TFormZhiGuiTJ::listByStaff() {
    try {
        staffRows_->setRows(
            staff::walkInsOf(store::mainDb(), periods_[ByStaff].period(), staff_->currentText()));
    } catch (const DbError& e) {
        warn(this, e.userMessage());
    }
}

// Switches to the visits tab, ticks the follow-up filter and runs the query over the period
// already set on that tab.
void TFormZhiGuiTJ::showFollowUp() {
    tabs_->setCurrentIndex(Visits);
    followUp_->setChecked(true);
    listVisits();
}

}  // namespace studio::ui
