/*
 * Builds and runs the main window, which holds a hub bar on the left, a stacked client area whose
 * first page is a home page with the logo, a menu bar and three status panels. The constructor
 * lays out the widgets, and initialise then checks the screen, opens the shared connections, loads
 * the calendar flags and wires every navigation key to its window before the menus are built. Menu
 * items and hub-bar entries open windows through the navigator by key. Hubs are made on demand by
 * factory, kept in a QPointer array indexed by Hub, and swapped in and out of the stack. Closing
 * the window asks for confirmation unless closeWithoutConfirmation cleared the flag.
 */
#include "ui/shell/Tfmmain.h"

#include "core/common/CalendarFlags.h"
#include "core/common/Dates.h"
#include "core/common/ProductInfo.h"
#include "core/common/ScreenRule.h"
#include "core/store/Connections.h"
#include "core/store/DbError.h"
#include "core/store/Schema.h"
#include "ui/shell/HelpWindows.h"
#include "ui/shell/HubWindow.h"
#include "ui/shell/MenuTable.h"
#include "ui/shell/Messages.h"
#include "ui/shell/Navigator.h"
#include "ui/shell/PictureButton.h"
#include "ui/shell/Pictures.h"
#include "ui/shell/TFormclose1.h"
#include "ui/shell/WindowCatalog.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenuBar>
#include <QProcess>
#include <QStackedWidget>
#include <QStandardPaths>
#include <QStatusBar>
#include <QVBoxLayout>

namespace studio::ui {

// The navigator is parented to the window, so it lives as long as the window and its keys stay
// valid for every lambda that captures this.
Tfmmain::Tfmmain(QWidget* parent) : QMainWindow(parent), navigator_(new Navigator(this)) {
    setObjectName(QStringLiteral("fmmain"));
    setMinimumSize(800, 560);
    resize(1024, 740);

    auto* central = new QWidget(this);
    auto* layout = new QHBoxLayout(central);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // The hub bar is built with the window as parent and then moved into the central widget, where
    // it sits left of the client area.
    buildHubBar();
    hubBar_->setParent(central);
    layout->addWidget(hubBar_);
    client_ = new QStackedWidget(central);
    client_->setObjectName(QStringLiteral("clientArea"));
    // The home page is the first page of the stack; closeHub falls back to index 0 and so relies
    // on it staying there.
    home_ = new QWidget(client_);
    home_->setObjectName(QStringLiteral("home"));
    auto* homeLayout = new QVBoxLayout(home_);
    logo_ = new QLabel(home_);
    logo_->setObjectName(QStringLiteral("logo"));
    logo_->setAlignment(Qt::AlignCenter);
    homeLayout->addWidget(logo_);
    client_->addWidget(home_);
    layout->addWidget(client_, 1);
    setCentralWidget(central);

    // Three status panels; only the third gets stretch 1, so it takes the width the first two
    // leave.
    for (int i = 0; i < 3; ++i) {
        panels_[i] = new QLabel(this);
        panels_[i]->setObjectName(QStringLiteral("statusPanel%1").arg(i + 1));
        statusBar()->addWidget(panels_[i], i == 2 ? 1 : 0);
    }
}

Tfmmain::~Tfmmain() = default;

Status Tfmmain::initialise(const DataFolder& folder, const QSize& screenSize) {
    // The screen is checked first, so a rejected size returns before any logo is loaded or
    // connection opened.
    if (!screenSizeAcceptable(screenSize))
        return Status::failure(
            QStringLiteral("该软件工作在1024*768显示分辨率下，请设置您的电脑分辨率为1024*"
                           "768！如果您不会设置分辨率，请与我们联系获得帮助！"));
    // The logo is used only when the data folder asks for it and the file exists and loads; it is
    // scaled to fit 480 by 360 with its aspect ratio kept.
    if (folder.showLogo() && QFileInfo::exists(folder.logoJpg())) {
        QPixmap logo(folder.logoJpg());
        if (!logo.isNull())
            logo_->setPixmap(logo.scaled(480, 360, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    }
    // With no usable logo the home page shows the splash picture at the splash window's size
    // instead.
    if (logo_->pixmap().isNull()) logo_->setPixmap(splashPicture(QSize(560, 320)));
    // The calendar flags are read from the main database, so the shared connections must open
    // first; a failed open is returned as it is.
    if (Status s = store::openShared(folder); !s) return s;
    try {
        loadCalendarFlags(store::mainDb());
    } catch (const DbError& e) {
        // A database error while reading the flags closes the shared connections again before the
        // failure is returned, so a failed start leaves none open.
        store::closeShared();
        return Status::failure(e.userMessage());
    }
    setWindowTitle(productTitle());
    // An empty display name keeps Qt from adding an application name to the window title.
    QApplication::setApplicationDisplayName(QString());
    // Windows are attached before the menus are built, because buildMenus ends with
    // refreshCommands, which enables only keys that already have a window.
    attachShellCommands();
    attachWindows(*this);
    buildMenus();
    declareHubEntries(navigator_);
    return Status::success();
}

void Tfmmain::buildHubBar() {
    hubBar_ = new QWidget(this);
    hubBar_->setObjectName(QStringLiteral("hubBar"));
    hubBar_->setFixedWidth(104);
    hubBar_->setAutoFillBackground(true);
    hubBar_->setStyleSheet(
        QStringLiteral("#hubBar { background: #3d2630; } #hubBar QLabel { color: white; }"));
    auto* layout = new QVBoxLayout(hubBar_);
    layout->setContentsMargins(4, 8, 4, 8);
    // Each entry either switches to a hub (hub is a Hub value) or opens a navigator key (hub is -1
    // and key names the window).
    const struct {
        const char16_t* caption;
        int hub;  // -1: not a hub
        const char* key;
    } entries[] = {{u"门市流程", MenShiLiuCheng, nullptr}, {u"财务中心", CaiWuZhongXin, nullptr},
                   {u"客服中心", KeFuZhongXin, nullptr},   {u"业绩中心", YeJiZhongXin, nullptr},
                   {u"策划中心", CeHuaZhongXin, nullptr},  {u"帮助中心", -1, "TFormbegin"},
                   {u"每日提醒", -1, "TFormTanChu"}};
    for (const auto& e : entries) {
        const QString caption = QString::fromUtf16(e.caption);
        auto* button = new PictureButton(caption, glyphPicture(caption, 52), hubBar_);
        button->setObjectName(QStringLiteral("hubButton_") + caption);
        layout->addWidget(button);
        // Hub buttons are not given a hubKey property, so refreshCommands never disables them.
        if (e.hub >= 0) {
            connect(button, &PictureButton::clicked, this,
                    [this, hub = e.hub] { showHub(Hub(hub)); });
        } else {
            // Keyed buttons carry their key so refreshCommands can enable them only when a window
            // is attached to it.
            button->setProperty("hubKey", QString::fromLatin1(e.key));
            connect(button, &PictureButton::clicked, this,
                    [this, key = QString::fromLatin1(e.key)] { navigator_->open(key, this); });
        }
    }
    layout->addStretch();
    // The bar stays hidden until revealHubs, which runs after login.
    hubBar_->hide();
}

// Builds one menu per run of consecutive items with the same menu title, declares each item's key
// with its right in the navigator, and connects the action to open that key.
void Tfmmain::buildMenus() {
    menuBar()->clear();
    QMenu* current = nullptr;
    QString currentTitle;
    for (const MenuItem& item : menuItems()) {
        const QString title = QString::fromUtf16(item.menu);
        // A new menu starts whenever the title differs from the previous item's, so menuItems must
        // list each menu's items together: titles A, A, B, A would give three menus, A, B and a
        // second A.
        if (title != currentTitle) {
            current = menuBar()->addMenu(title);
            currentTitle = title;
        }
        const QString key = QString::fromLatin1(item.key);
        navigator_->declare(key, QString::fromLatin1(item.right));
        QAction* action = current->addAction(QString::fromUtf16(item.caption));
        action->setObjectName(QStringLiteral("menu_") + key);
        // The navKey property is what refreshCommands looks for; actions without it are left
        // alone.
        action->setProperty("navKey", key);
        connect(action, &QAction::triggered, this, [this, key] { navigator_->open(key, this); });
    }
    refreshCommands();
}

void Tfmmain::refreshCommands() {
    // Every QAction below the window with a navKey is enabled exactly when the navigator has that
    // key, and likewise every keyed hub-bar button; then each hub that exists is refreshed.
    for (QAction* action : findChildren<QAction*>()) {
        const QString key = action->property("navKey").toString();
        if (!key.isEmpty()) action->setEnabled(navigator_->has(key));
    }
    for (QWidget* w : hubBar_->findChildren<PictureButton*>()) {
        const QString key = w->property("hubKey").toString();
        if (!key.isEmpty()) w->setEnabled(navigator_->has(key));
    }
    // Entries of hubs_ are QPointers, so a hub that has been deleted reads as null and is skipped.
    for (const auto& hub : hubs_)
        if (hub) hub->refresh();
}

// Commands the shell itself provides: closing the window (which goes through closeEvent), the two
// modal help windows, and the external calculator and almanac programs.
void Tfmmain::attachShellCommands() {
    Navigator& n = *navigator_;
    n.attach(QStringLiteral("exit"), [this](QWidget*) { close(); });
    n.attach(QStringLiteral("TFormbegin"), [this](QWidget*) {
        // The help window is given a check against the navigator so it can tell which keys have a
        // window.
        TFormbegin help(this, [this](const QString& key) { return navigator_->has(key); });
        help.exec();
    });
    n.attach(QStringLiteral("TFormhelp1"), [this](QWidget*) {
        TFormhelp1 help(QStringLiteral("如何说服客户留下准确的地址和生日？"),
                        QStringLiteral("help1.htm"), this);
        help.exec();
    });
    n.attach(QStringLiteral("calculator"), [this](QWidget*) {
        startExternal({QStringLiteral("gnome-calculator"), QStringLiteral("kcalc"),
                       QStringLiteral("galculator"), QStringLiteral("mate-calc"),
                       QStringLiteral("qalculate-gtk"), QStringLiteral("xcalc")},
                      QStringLiteral("这台电脑没有安装计算器程序。"));
    });
    n.attach(QStringLiteral("almanac"), [this](QWidget*) {
        startExternal({QStringLiteral("calendarzw20"), QStringLiteral("calendarzw20.exe")},
                      QStringLiteral("没有找到老黄历程序 calendarzw20，请先安装。"));
    });
}

// Tries each program name in order and stops at the first one found on the search path that starts
// detached; the message is shown only when none could be started.
void Tfmmain::startExternal(const QStringList& candidates, const QString& missingMessage) {
    for (const QString& name : candidates) {
        const QString path = QStandardPaths::findExecutable(name);
        if (!path.isEmpty() && QProcess::startDetached(path, {})) return;
    }
    info(this, missingMessage);
}

// Creates the front-desk hub ahead of time, hidden, unless it already exists; it joins the stack
// only when showHub is first called for it.
void Tfmmain::prepareHubs() {
    if (!hubs_[MenShiLiuCheng]) {
        hubs_[MenShiLiuCheng] = createMenshiLiuCheng(navigator_, client_);
        connect(hubs_[MenShiLiuCheng], &HubWindow::closeRequested, this,
                [this] { closeHub(MenShiLiuCheng); });
        hubs_[MenShiLiuCheng]->hide();
    }
}

// The hub bar appears and the front-desk hub becomes the current page.
void Tfmmain::revealHubs() {
    hubBar_->show();
    showHub(MenShiLiuCheng);
}

void Tfmmain::handOverAfterLogin() {
    navigator_->open(QStringLiteral("TFormTanChu"), this);
    revealHubs();
}

// The hubs are revealed before the reminder opens, so the reminder sits over them.
void Tfmmain::handOverForScreenshot() {
    revealHubs();
    navigator_->open(QStringLiteral("TFormTanChu.beside"), this);
}

// Creates the hub on first use, puts it back into the stack if closeHub took it out, refreshes it
// and makes it the current page.
void Tfmmain::showHub(Hub which) {
    if (!hubs_[which]) {
        // The factories are listed in Hub order and indexed by it: which = CaiWuZhongXin, value 1,
        // calls createCaiWuZhongXin.
        HubWindow* (*const factories[])(Navigator*, QWidget*) = {
            createMenshiLiuCheng, createCaiWuZhongXin, createKeFuZhongXin, createYeJiZhongXin,
            createCeHuaZhongXin};
        hubs_[which] = factories[which](navigator_, client_);
        connect(hubs_[which], &HubWindow::closeRequested, this, [this, which] { closeHub(which); });
    }
    HubWindow* hub = hubs_[which];
    if (client_->indexOf(hub) < 0) client_->addWidget(hub);
    hub->refresh();
    hub->show();
    client_->setCurrentWidget(hub);
}

// Takes the hub out of the stack and hides it; only the front-desk hub is also deleted and its
// slot cleared, so the next showHub makes a new one.
void Tfmmain::closeHub(Hub which) {
    HubWindow* hub = hubs_[which];
    if (!hub) return;
    client_->removeWidget(hub);
    hub->hide();
    // The front-desk hub is made anew on its next use; the others are kept.
    if (which == MenShiLiuCheng) {
        hubs_[which] = nullptr;
        hub->deleteLater();
    }
    // Shows the last page still in the stack, or the home page when it is the only one: with home,
    // 门市流程 and 财务中心 open, closing 财务中心 leaves two pages and shows index 1, 门市流程.
    client_->setCurrentIndex(client_->count() > 1 ? client_->count() - 1 : 0);
}

// Panel 1 shows the product title and panel 2 the operator and today's date, separated by twelve
// copies of one character.
void Tfmmain::showOperator(const QString& operatorName) {
    panels_[0]->setText(productTitle());
    panels_[1]->setText(QStringLiteral("操作员： ") + operatorName + QString(12, QChar(0x3000)) +
                        QStringLiteral("日期:  ") + dates::todayText());
    // Two panels of 400 pixels; the third takes what is left, so the window
    // still fits a 1024-pixel screen.
    panels_[0]->setFixedWidth(400);
    panels_[1]->setFixedWidth(400);
}

void Tfmmain::closeWithoutConfirmation() {
    confirmExit_ = false;
    close();
}

// Without the confirmation flag the close goes ahead at once; otherwise the modal close dialog
// decides, and the close is ignored unless its exit flag is set.
void Tfmmain::closeEvent(QCloseEvent* event) {
    if (!confirmExit_) {
        event->accept();
        return;
    }
    TFormclose1 confirm(this);
    confirm.exec();
    if (confirm.exitFlag())
        event->accept();
    else
        event->ignore();
}

}  // namespace studio::ui
