#include "ui/catalogue/TFormTaoXiMingChengSheZhi.h"

#include "ui/widgets/NamedButton.h"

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
    grid_ = new CatalogueGrid({QStringLiteral("套系编号"), QStringLiteral("套系名称"),
                               QStringLiteral("套系价格"), QStringLiteral("套系张数")},
                              this);
    grid_->setObjectName(QStringLiteral("DBGrid1"));
    grid_->setContextMenuPolicy(Qt::ActionsContextMenu);
    auto* sort = new QAction(QStringLiteral("排序"), grid_);
    sort->setObjectName(QStringLiteral("sortAction"));
    grid_->addAction(sort);
    connect(sort, &QAction::triggered, this, &TFormTaoXiMingChengSheZhi::sortByNumber);
    layout->addWidget(grid_, 1);
    auto* hint = new QLabel(
        QStringLiteral(
            "提示：双击修改套系名称，增加套系名称点“增加套系”。按鼠标右键按编号大小排序。"),
        this);
    hint->setObjectName(QStringLiteral("hint"));
    hint->setWordWrap(true);
    hint->setStyleSheet(QStringLiteral("color: #a03040;"));
    layout->addWidget(hint);
    auto* buttons = new QHBoxLayout;
    const struct {
        const char16_t* caption;
        const char* name;
        void (TFormTaoXiMingChengSheZhi::*slot)();
    } commands[] = {{u"增加套系", "addButton", &TFormTaoXiMingChengSheZhi::addPackages},
                    {u"修改套系", "modifyButton", &TFormTaoXiMingChengSheZhi::modifyPackage},
                    {u"删除套系", "deleteButton", &TFormTaoXiMingChengSheZhi::deletePackage}};
    buttons->addStretch();
    for (const auto& c : commands) {
        auto* b = namedButton(this, QString::fromUtf16(c.caption), c.name);
        connect(b, &QPushButton::clicked, this, c.slot);
        buttons->addWidget(b);
    }
    auto* closeButton = namedButton(this, QStringLiteral("关闭"), "closeButton");
    connect(closeButton, &QPushButton::clicked, this, &QDialog::accept);
    buttons->addWidget(closeButton);
    layout->addLayout(buttons);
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
        timer_->stop();
        showWriteError(this, e);
        return;
    }
    if (!numbers) {
        // The list still shows every package, in the order they were made.
        reload();
        if (!fromTimer || numbers.message() != lastRefusal_) {
            lastRefusal_ = numbers.message();
            info(this, numbers.message());
        }
        return;
    }
    lastRefusal_.clear();
    reload();
}

void TFormTaoXiMingChengSheZhi::reload() {
    std::vector<QStringList> rows;
    QStringList keys;
    try {
        const QSqlDatabase db = store::mainDb();
        const bool numeric = catalogue::checkPackageNumbers(db).ok();
        for (const catalogue::Package& p : catalogue::packages(db, numeric)) {
            rows.push_back({p.taoxiid, p.taoxiname, p.taoxijiage, p.zs});
            keys << p.taoxiid;
        }
    } catch (const DbError& e) {
        showWriteError(this, e);
    }
    // The chosen package stays chosen.
    grid_->setRows(rows, keys);
}

void TFormTaoXiMingChengSheZhi::addPackages() {
    TFormZengJiaTaoxi dialog(QString(), this);
    dialog.exec();
    reload();
}

void TFormTaoXiMingChengSheZhi::modifyPackage() {
    const QString taoxiid = grid_->currentKey();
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
        showWriteError(this, e, true);
    }
    reload();
}

}  // namespace studio::ui
