/*
 * Edits the shooting-stage staff of one order (kehuid). The first page holds the photo count, the
 * actual shoot, selection and pickup dates, and six role lists. The second page takes the
 * photographer's sales and is enabled only by salesPage; the third lists the shoot rows, and the
 * fourth tab only closes. Construction loads the employee list first, because the role lists and
 * the photographer list are filled from it, then builds the pages. loadOrder then fills the fields
 * and keeps the order's version and the first shoot row's id, which saveStaff passes to the store;
 * a refusal comes back as a Status message, and success ends with accept.
 */
#include "ui/orders/TFormpaizhaofuwurenyuan.h"

#include "core/common/Dates.h"
#include "core/orders/OrderVersion.h"
#include "core/orders/Payments.h"
#include "core/orders/StageOrder.h"
#include "core/store/Connections.h"
#include "core/store/DbError.h"
#include "ui/orders/StageFields.h"
#include "ui/shell/Messages.h"
#include "ui/widgets/KeyFilter.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlRecord>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

namespace studio::ui {
namespace {

// Index i here must match kRoleNames[i] and the i-th field in roleOf, since all three are walked
// with the same index 0–5.
const char16_t* const kRoleCaptions[] = {u"摄影师",   u"摄影助理", u"化妆师",
                                         u"化妆助理", u"数码美工", u"美工助理"};
// The object names are the ShootRoles field names, in the same order as roleOf.
const char* const kRoleNames[] = {"sheyingshi",     "zaoxingshi", "huazhuangshi",
                                  "huazhuangzhuli", "houqi",      "meigongzhuli"};

// Maps index 0–5 to the matching ShootRoles field, so loops can read and write roles by index;
// callers pass only 0–5.
QString* roleOf(orders::ShootRoles& r, int i) {
    QString* all[] = {&r.sheyingshi,     &r.zaoxingshi, &r.huazhuangshi,
                      &r.huazhuangzhuli, &r.houqi,      &r.meigongzhuli};
    return all[i];
}

// Not auto-default, so Enter in the dialog does not press a focused button.
QPushButton* button(const QString& text, const QString& name, QWidget* parent) {
    auto* b = new QPushButton(text, parent);
    b->setObjectName(name);
    b->setAutoDefault(false);
    return b;
}

}  // namespace

TFormpaizhaofuwurenyuan::TFormpaizhaofuwurenyuan(qint64 kehuid, bool salesPage, QWidget* parent)
    : QDialog(parent), kehuid_(kehuid) {
    setObjectName(QStringLiteral("TFormpaizhaofuwurenyuan"));
    setWindowTitle(QStringLiteral("拍照服务人员"));
    // If the employees cannot be read, a warning is shown and building goes on with an empty list,
    // so the role lists hold only their blank entry.
    try {
        employees_ = orders::allEmployees(store::mainDb());
    } catch (const DbError& e) {
        warn(this, e.userMessage());
    }
    auto* layout = new QVBoxLayout(this);
    pages_ = new QTabWidget(this);
    pages_->setObjectName(QStringLiteral("pages"));
    pages_->addTab(buildStaffPage(), QStringLiteral("录入服务人员"));
    pages_->addTab(buildSalesPage(), QStringLiteral("录入摄影师卖片张数"));
    pages_->addTab(buildShootsPage(), QStringLiteral("增加服务人员"));
    pages_->addTab(new QWidget(pages_), QStringLiteral(" 关 闭 "));
    // Tab 1 is the sales page, usable only when salesPage is true.
    pages_->setTabEnabled(1, salesPage);
    layout->addWidget(pages_);
    // Tab 3 is a blank page that works as a close button. Showing tab 2 rereads the shoot rows
    // from the database each time.
    connect(pages_, &QTabWidget::currentChanged, this, [this](int index) {
        if (index == 3) reject();
        if (index == 2) showShoots();
    });
    // Runs after every page exists, because it fills widgets on all of them.
    loadOrder();
    pages_->setCurrentIndex(0);
    resize(560, 420);
}

QWidget* TFormpaizhaofuwurenyuan::buildStaffPage() {
    auto* page = new QWidget(this);
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(noteLabel(
        QStringLiteral("提示：当摄影师拍完片后录入以下信息，为了统计准确，拍照时间一定要\n"
                       "填写实际拍照的时间。以下录入的信息支持直接修改！"),
        page));
    auto* grid = new QGridLayout;
    photoCount_ = new QLineEdit(page);
    photoCount_->setObjectName(QStringLiteral("paizhaozhangshu"));
    makeCountField(photoCount_);
    addField(grid, 0, 0, QStringLiteral("拍照张数"), photoCount_);
    auto date = [&](int row, int column, const QString& caption, const QString& name) {
        auto* edit = new QLineEdit(page);
        edit->setObjectName(name);
        makeDateField(edit);
        addField(grid, row, column, caption, edit);
        return edit;
    };
    shootDate_ = date(0, 2, QStringLiteral("拍照时间"), QStringLiteral("paizhaodate"));
    selectionDate_ = date(1, 0, QStringLiteral("选片时间"), QStringLiteral("xunpiandate"));
    pickupDate_ = date(1, 2, QStringLiteral("取件时间"), QStringLiteral("qujiandate"));
    QList<QWidget*> chain{photoCount_, shootDate_, selectionDate_, pickupDate_};
    // The six role lists fill grid rows 2–4, two per row; for example, i = 3 goes to row 3, column
    // 2. Each list starts with a blank entry whose data is an empty string, so an unset role saves
    // as empty. Employee items show the name and carry bm as data.
    for (int i = 0; i < 6; ++i) {
        auto* list = new QComboBox(page);
        list->setObjectName(QString::fromLatin1(kRoleNames[i]));
        list->addItem(QString(), QString());
        for (const orders::Employee& e : employees_) list->addItem(e.name, e.bm);
        roles_[i] = list;
        addField(grid, 2 + i / 2, (i % 2) * 2, QString::fromUtf16(kRoleCaptions[i]), list);
        chain << list;
    }
    layout->addLayout(grid);
    layout->addStretch();
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    QPushButton* save = button(QStringLiteral("保 存"), QStringLiteral("saveStaffButton"), page);
    buttons->addWidget(save);
    layout->addLayout(buttons);
    chain << save;
    chainEnter(chain);
    connect(save, &QPushButton::clicked, this, &TFormpaizhaofuwurenyuan::saveStaff);
    return page;
}

QWidget* TFormpaizhaofuwurenyuan::buildSalesPage() {
    auto* page = new QWidget(this);
    auto* layout = new QVBoxLayout(page);
    auto* grid = new QGridLayout;
    photographer_ = new QComboBox(page);
    photographer_->setObjectName(QStringLiteral("salesPhotographer"));
    addField(grid, 0, 0, QStringLiteral("摄影师："), photographer_);
    salesSelectionDate_ = new QLineEdit(page);
    salesSelectionDate_->setObjectName(QStringLiteral("salesSelectionDate"));
    makeDateField(salesSelectionDate_);
    addField(grid, 1, 0, QStringLiteral("选片时间："), salesSelectionDate_);
    packagePhotos_ = new QLineEdit(page);
    packagePhotos_->setObjectName(QStringLiteral("zengsongzhangshu"));
    // Read-only: the package's photo count is shown from the order and never saved from here; the
    // chain below skips it.
    packagePhotos_->setReadOnly(true);
    addField(grid, 2, 0, QStringLiteral("套系赠送张数："), packagePhotos_);
    extraPhotos_ = new QLineEdit(page);
    extraPhotos_->setObjectName(QStringLiteral("taoxiws"));
    makeCountField(extraPhotos_);
    addField(grid, 3, 0, QStringLiteral("套系外赠送张数："), extraPhotos_);
    sold_ = new QLineEdit(page);
    sold_->setObjectName(QStringLiteral("goumai"));
    makeCountField(sold_);
    addField(grid, 4, 0, QStringLiteral("摄影师卖片张数："), sold_);
    layout->addLayout(grid);
    layout->addWidget(noteLabel(
        QStringLiteral(
            "说明：摄影师卖片张数，是含套系赠送的张数的，和旧\n版本的选片张数是相同的概念。"),
        page));
    layout->addStretch();
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    QPushButton* save = button(QStringLiteral("保 存"), QStringLiteral("saveSalesButton"), page);
    buttons->addWidget(save);
    layout->addLayout(buttons);
    chainEnter({photographer_, salesSelectionDate_, extraPhotos_, sold_, save});
    connect(save, &QPushButton::clicked, this, &TFormpaizhaofuwurenyuan::saveSales);
    return page;
}

QWidget* TFormpaizhaofuwurenyuan::buildShootsPage() {
    auto* page = new QWidget(this);
    auto* layout = new QVBoxLayout(page);
    // Eight columns: the row id, the shoot date, then the six roles in kRoleCaptions order; rows
    // are read-only and selected whole.
    shoots_ = new QTableWidget(0, 8, page);
    shoots_->setObjectName(QStringLiteral("shootsList"));
    QStringList headers{QStringLiteral("编号"), QStringLiteral("拍照时间")};
    for (const char16_t* c : kRoleCaptions) headers << QString::fromUtf16(c);
    shoots_->setHorizontalHeaderLabels(headers);
    shoots_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    shoots_->setSelectionBehavior(QAbstractItemView::SelectRows);
    shoots_->verticalHeader()->hide();
    layout->addWidget(shoots_, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    QPushButton* add = button(QStringLiteral("增 加"), QStringLiteral("addShootButton"), page);
    QPushButton* close = button(QStringLiteral("关 闭"), QStringLiteral("closeShootsButton"), page);
    buttons->addWidget(add);
    buttons->addWidget(close);
    layout->addLayout(buttons);
    connect(add, &QPushButton::clicked, this, &TFormpaizhaofuwurenyuan::addShoot);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    return page;
}

void TFormpaizhaofuwurenyuan::loadOrder() {
    try {
        const QSqlDatabase db = store::mainDb();
        // The version is read before the fields, so a later save carries the order as it was read
        // here.
        version_ = orders::orderVersion(db, kehuid_);
        const QSqlRecord o = orders::orderRecord(db, kehuid_);
        photoCount_->setText(o.value(QStringLiteral("paizhaozhangshu")).toString());
        shootDate_->setText(orders::shownDate(o.value(QStringLiteral("paizhaodate"))));
        selectionDate_->setText(orders::shownDate(o.value(QStringLiteral("xunpiandate"))));
        pickupDate_->setText(orders::shownDate(o.value(QStringLiteral("qujiandate"))));
        const QList<orders::ShootStaffRow> rows = orders::shootStaffRows(db, kehuid_);
        // Only the first shoot row fills the role lists, and its id becomes rowId_. With no rows,
        // rowId_ stays 0.
        if (!rows.isEmpty()) {
            rowId_ = rows.first().id;
            orders::ShootRoles roles = rows.first().roles;
            for (int i = 0; i < 6; ++i) {
                const QString bm = *roleOf(roles, i);
                // A stored bm not found among the employees is added as an extra item, so that
                // choice still shows and is kept on save. findData gives -1 when nothing matches,
                // and max(0, …) then selects the blank entry.
                if (!bm.isEmpty() && roles_[i]->findData(bm) < 0)
                    roles_[i]->addItem(orders::employeeName(db, bm), bm);
                roles_[i]->setCurrentIndex(std::max(0, roles_[i]->findData(bm)));
            }
        }
        const orders::PaymentOrder p = orders::paymentOrder(db, kehuid_);
        QStringList names;
        for (const orders::Employee& e : employees_) names << e.name;
        // The photographer list is built from employee names, with the order's photographer passed
        // along as the choice.
        makeNameList(photographer_, names, p.photographer);
        salesSelectionDate_->setText(p.xunpiandate);
        packagePhotos_->setText(p.zengsongzhangshu);
        extraPhotos_->setText(p.extraPhotos);
        sold_->setText(orders::photographerSold(db, kehuid_));
    } catch (const DbError& e) {
        warn(this, e.userMessage());
    }
}

// The table is rebuilt from scratch, with one employeeName lookup per role cell, six per row.
void TFormpaizhaofuwurenyuan::showShoots() {
    shoots_->setRowCount(0);
    try {
        const QSqlDatabase db = store::mainDb();
        for (orders::ShootStaffRow row : orders::shootStaffRows(db, kehuid_)) {
            const int r = shoots_->rowCount();
            shoots_->insertRow(r);
            shoots_->setItem(r, 0, new QTableWidgetItem(QString::number(row.id)));
            shoots_->setItem(r, 1, new QTableWidgetItem(row.date2));
            for (int i = 0; i < 6; ++i)
                shoots_->setItem(
                    r, 2 + i,
                    new QTableWidgetItem(orders::employeeName(db, *roleOf(row.roles, i))));
        }
    } catch (const DbError& e) {
        warn(this, e.userMessage());
    }
}

orders::ShootRoles TFormpaizhaofuwurenyuan::chosenRoles() const {
    orders::ShootRoles roles;
    // Reads each list's data (bm), not its shown name; the blank entry gives an empty string.
    for (int i = 0; i < 6; ++i) *roleOf(roles, i) = roles_[i]->currentData().toString();
    return roles;
}

void TFormpaizhaofuwurenyuan::saveStaff() {
    orders::ShootStaffInput input;
    input.rowId = rowId_;
    input.photoCount = photoCount_->text();
    input.shootDate = shootDate_->text();
    input.selectionDate = selectionDate_->text();
    input.pickupDate = pickupDate_->text();
    input.roles = chosenRoles();
    input.version = version_;
    // A DbError shows a warning and keeps the dialog open with what was typed.
    Status status = Status::success();
    try {
        status = orders::saveShootStaff(store::mainDb(), kehuid_, input);
    } catch (const DbError& e) {
        warn(this, e.userMessage());
        return;
    }
    // A refusal from the store is shown, and the dialog stays open for correction.
    if (!status) {
        info(this, status.message());
        return;
    }
    rowId_ = input.rowId;
    info(this, QStringLiteral("保存成功！拍照流程结束，但是请不要忘记录入摄影师卖片数量！"));
    // Success closes the dialog with accept after the reminder about photographer sales.
    accept();
}

void TFormpaizhaofuwurenyuan::saveSales() {
    // The photographer goes to the store as the shown name, unlike the staff roles, which are
    // saved as bm.
    const orders::PhotographerSales sales{photographer_->currentText(), salesSelectionDate_->text(),
                                          extraPhotos_->text(), sold_->text(), version_};
    Status status = Status::success();
    try {
        status = orders::savePhotographerSales(store::mainDb(), kehuid_, sales);
    } catch (const DbError& e) {
        warn(this, e.userMessage());
        return;
    }
    // A refusal here is shown through ShowPrompt titled "错误", and the dialog stays open.
    if (!status) {
        ShowPrompt(QStringLiteral("错误"), status.message(), false);
        return;
    }
    accept();
}

void TFormpaizhaofuwurenyuan::addShoot() {
    // A further shoot of the order gets its own row, written by the next save.
    rowId_ = 0;
    // Role lists go back to their blank entry, and count and shoot date are cleared. The selection
    // and pickup dates are kept, and the staff page is shown with focus on the count.
    for (QComboBox* list : roles_) list->setCurrentIndex(0);
    photoCount_->clear();
    shootDate_->clear();
    pages_->setCurrentIndex(0);
    photoCount_->setFocus();
}

}  // namespace studio::ui
