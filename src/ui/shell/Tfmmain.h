#pragma once

#include "core/common/Status.h"

#include <QMainWindow>
#include <QPointer>

#include "ui/shell/HubWindow.h"
#include "ui/shell/LoginSteps.h"

class QLabel;
class QStackedWidget;
class QWidget;

namespace studio {
class DataFolder;
}

namespace studio::ui {

class HubWindow;
class Navigator;

// The main window: menu bar, hub bar, client area for the hubs and a status bar
// of three panels.
class Tfmmain : public QMainWindow {
    Q_OBJECT
public:
    enum Hub { MenShiLiuCheng, CaiWuZhongXin, KeFuZhongXin, YeJiZhongXin, CeHuaZhongXin, HubCount };

    explicit Tfmmain(QWidget* parent = nullptr);
    ~Tfmmain() override;

    // The creation step: screen size, logo, the shared connections and the
    // calendar flags, caption, menus. On failure the program must end; the
    // message says why.
    Status initialise(const DataFolder& folder, const QSize& screenSize);
    // The show step: the 门市流程 hub is created, hidden.
    void prepareHubs();
    // After login and the daily reminder: the hub bar and the 门市流程 hub appear.
    void revealHubs();
    // What follows a login: the daily reminder (modal; closing it reveals the hubs),
    // or the hubs at once when the program has no reminder window.
    void handOverAfterLogin();
    // The same for a screenshot: the hubs, with the reminder left open over them.
    void handOverForScreenshot();
    // Status bar panel 2 for the logged-in operator.
    void showOperator(const QString& operatorName);

    Navigator* navigator() const { return navigator_; }
    QWidget* hubBar() const { return hubBar_; }
    HubWindow* hub(Hub which) const { return hubs_[which]; }
    void showHub(Hub which);
    QLabel* statusPanel(int index) const { return panels_[index]; }
    // Enables the menu items and hub entries whose window is attached.
    void refreshCommands();
    // Ends the program without asking (used when start-up cannot go on).
    void closeWithoutConfirmation();
    // The login, as the access area attached it.
    void attachLogin(LoginSteps steps) { login_ = std::move(steps); }
    const LoginSteps& login() const { return login_; }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void buildMenus();
    void buildHubBar();
    void attachShellCommands();
    void closeHub(Hub which);
    void startExternal(const QStringList& candidates, const QString& missingMessage);

    Navigator* navigator_;
    QWidget* hubBar_ = nullptr;
    QStackedWidget* client_ = nullptr;
    QWidget* home_ = nullptr;
    QLabel* logo_ = nullptr;
    QLabel* panels_[3] = {};
    QPointer<HubWindow> hubs_[HubCount];
    bool confirmExit_ = true;
    LoginSteps login_;
};

}  // namespace studio::ui
