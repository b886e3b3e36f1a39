/*
 * Lists the packages in a grid keyed by package number, and opens the package dialog to add or
 * modify them or deletes the chosen one. A six-second timer and the sort action both go through
 * check, which runs the catalogue's number check, tells a refusal and reloads either way. The
 * timer keeps the list current and stops on the first database error.
 */
#include "ui/catalogue/TFormTaoXiMingChengSheZhi.h"

#include "ui/widgets/FormParts.h"

#include "core/catalogue/Packages.h"
#include "core/store/Connections.h"
#include "ui/catalogue/CatalogueGrid.h"
#include "ui/catalogue/TFormZengJiaTaoxi.h"
#include "ui/catalogue/WriteErrors.h"
#include "ui/shell/Messages.h"

#include <QAction>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace studio::ui {

TFormTaoXiMingChengSheZhi::TFormTaoXiMingChengSheZhi(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("TFormTaoXiMingChengSheZhi"));
    setWindowTitle(QStringLiteral("套系名称设置"));
    auto* layout = new QVBoxLayout(this);
    using catalogue::Package;
    using C = models::Columns<Package>;
    rows_ =
        new models::RowModel<Package>({C::number(QStringLiteral("套系编号"), &Package::taoxiid),
                                       C::text(QStringLiteral("套系名称"), &Package::taoxiname),
                                       C::money(QStringLiteral("套系价格"), &Package::taoxijiage),
                                       C::number(QStringLiteral("套系张数"), &Package::zs)},
                                      this);
    rows_->setKey([](const Package& p) { return p.taoxiid; });
    grid_ = new CatalogueGrid(rows_, this);
    grid_->setObjectName(QStringLiteral("DBGrid1"));
    grid_->setContextMenuPolicy(Qt::ActionsContextMenu);
    auto* sort = new QAction(QStringLiteral("排序"), grid_);
    sort->setObjectName(QStringLiteral("sortAction"));
    grid_->addAction(sort);
    connect(sort, &QAction::triggered, this, &TFormTaoXiMingChengSheZhi::sortByNumber);
    layout->addWidget(grid_, 1);
    addHint(layout, this,
            QStringLiteral(
                "提示：双击修改套系名称，增加套系名称点“增加套系”。按鼠标右键按编号大小排序。"));
    addCommandRow(layout, this,
                  {{{QStringLiteral("增加套系"), "addButton", [this] { addPackages(); }},
                    {QStringLiteral("修改套系"), "modifyButton", [this] { modifyPackage(); }},
                    {QStringLiteral("删除套系"), "deleteButton", [this] { deletePackage(); }}}});
    // Row activation opens the same dialog as 修改套系.
    connect(grid_, &CatalogueGrid::rowActivated, this, [this] { modifyPackage(); });

    // Packages added elsewhere (the booking window) show up while this is open.
    timer_ = new QTimer(this);
    timer_->setInterval(6000);
    connect(timer_, &QTimer::timeout, this, &TFormTaoXiMingChengSheZhi::periodicCheck);
    timer_->start();
    check(true);
    resize(560, 480);
}

void TFormTaoXiMingChengSheZhi::sortByNumber() {
    check(false);
}

void TFormTaoXiMingChengSheZhi::periodicCheck() {
    check(true);
}

void TFormTaoXiMingChengSheZhi::check(bool fromTimer) {
    Status numbers = Status::success();
    try {
        numbers = catalogue::checkPackageNumbers(store::mainDb());
    } catch (const DbError& e) {
        // The timer is stopped so a failing database is reported once, not every six seconds, and
        // the list is left as it was.
        timer_->stop();
        showWriteError(this, e);
        return;
    }
    if (!numbers) {
        // The list still shows every package, in the order they were made.
        reload();
        // From the timer, a refusal is told only when its message differs from the last one told.
        // For example, the same refusal on two ticks 6 s apart is told once, while 排序 tells it
        // each time.
        if (!fromTimer || numbers.message() != lastRefusal_) {
            lastRefusal_ = numbers.message();
            info(this, numbers.message());
        }
        return;
    }
    // A passing check forgets the last refusal, so the same refusal coming back later is told
    // again.
    lastRefusal_.clear();
    reload();
}

void TFormTaoXiMingChengSheZhi::reload() {
    std::vector<catalogue::Package> packages;
    try {
        const QSqlDatabase db = store::mainDb();
        // The check runs again here and its ok() goes to packages, so a refused check gives the
        // order of making; a read error leaves the list empty.
        packages = catalogue::packages(db, catalogue::checkPackageNumbers(db).ok());
    } catch (const DbError& e) {
        showWriteError(this, e);
    }
    // The chosen package stays chosen.
    rows_->setRows(packages);
}

void TFormTaoXiMingChengSheZhi::addPackages() {
    // An empty package number opens the dialog for adding; the list is reloaded whatever the
    // dialog returns.
    TFormZengJiaTaoxi dialog(QString(), this);
    dialog.exec();
    reload();
}

void TFormTaoXiMingChengSheZhi::modifyPackage() {
    const QString taoxiid = grid_->currentKey();
    // With no current row the key is empty and nothing happens.
    if (taoxiid.isEmpty()) return;
    TFormZengJiaTaoxi dialog(taoxiid, this);
    dialog.exec();
    reload();
}

void TFormTaoXiMingChengSheZhi::deletePackage() {
    const QString taoxiid = grid_->currentKey();
    if (taoxiid.isEmpty()) return;
    if (!ask(this, QStringLiteral("真的要删除吗？"))) return;
    try {
        catalogue::deletePackage(store::mainDb(), taoxiid);
    } catch (const DbError& e) {
        // A failed delete is shown, and the list is read again anyway.
        showWriteError(this, e, true);
    }
    reload();
}

}  // namespace studio::ui
