/*
 * Runs the program from its command line. Two modes, data-folder setup and copying to a server,
 * run under a plain core application and return before any window exists. Otherwise a guarded
 * application is built, the look is set up and the options are checked. A first-start window may
 * make the data folder. The main window then initialises against the folder, shows, logs in, opens
 * the daily backup or a requested window, and enters the event loop. In a screenshot run, timers
 * stand in for the user, saving the composed screen and quitting.
 */
#include "ui/shell/Startup.h"

#include "core/orders/OrderVersion.h"
#include "core/store/DbError.h"
#include "ui/shell/GuardedApplication.h"

#include "core/common/ProductInfo.h"
#include "core/finance/DemoFinance.h"
#include "core/store/Connections.h"
#include "core/store/CopyToServer.h"
#include "core/store/DataFolder.h"
#include "core/store/DataFolderSetup.h"
#include "core/store/FirstStudio.h"
#include "core/store/InstalledCopy.h"
#include "ui/shell/BalloonHint.h"
#include "ui/shell/FirstStartWindow.h"
#include "ui/shell/Messages.h"
#include "ui/shell/Navigator.h"
#include "ui/shell/Screenshot.h"
#include "ui/shell/TFromStart.h"
#include "ui/shell/Tfmmain.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFont>
#include <QIcon>
#include <QLibraryInfo>
#include <QMessageBox>
#include <QScreen>
#include <QStyleFactory>
#include <QTimer>
#include <QTranslator>
#include <cstdio>
#include <cstring>
#include <utility>

namespace studio::ui {
namespace {

// These exit codes let a script tell apart a bad command line (1), a data-folder or copy failure
// (2), a refused screen (3), and a start that ended with no login or no first studio (4).
enum ExitCode { ExitOk = 0, ExitUsage = 1, ExitDataFolder = 2, ExitScreen = 3, ExitLogin = 4 };

// Everything read from the command line, filled once by readOptions. The setup and copy modes stop
// with ExitUsage when engineError is non-empty.
struct Options {
    QString dataDir;
    // True only when --data-dir was given. madeFirstStudio uses it to tell a named folder from the
    // default one.
    bool dataDirNamed = false;
    bool init = false;
    bool demo = false;
    bool noSplash = false;
    QString screenshot;
    QString login;
    QString open;
    store::SetupOptions setup;
    bool copyToServer = false;
    QString engineError;
};

// Both the headless modes and the full start register the same options, so --help lists all of
// them either way.
void addOptions(QCommandLineParser& parser) {
    parser.setApplicationDescription(productTitle());
    parser.addHelpOption();
    parser.addOption({QStringLiteral("data-dir"),
                      QStringLiteral("数据文件夹（默认为程序所在的文件夹；安装的程序为用户自己的"
                                     "数据文件夹）。"),
                      QStringLiteral("DIR")});
    parser.addOption({QStringLiteral("init"), QStringLiteral("创建新的数据文件夹后退出。")});
    parser.addOption(
        {QStringLiteral("demo"), QStringLiteral("与 --init 一起使用：填入演示影楼的资料。")});
    parser.addOption({QStringLiteral("admin-name"),
                      QStringLiteral("与 --init 一起使用：默认操作员的用户名；密码可由环境变量 "
                                     "YINGLOU_ADMIN_PASSWORD 给出。"),
                      QStringLiteral("NAME")});
    parser.addOption(
        {QStringLiteral("engine"),
         QStringLiteral("与 --init 一起使用：数据库引擎，sqlite（默认）或 postgresql。"),
         QStringLiteral("ENGINE")});
    parser.addOption(
        {QStringLiteral("copy-to-postgresql"),
         QStringLiteral("把数据文件夹的 SQLite 数据库复制到 PostgreSQL 数据库，核对各表"
                        "行数和金额合计后改用它，然后退出。")});
    parser.addOption({QStringLiteral("pg-host"),
                      QStringLiteral("PostgreSQL 服务器地址（默认 127.0.0.1）。"),
                      QStringLiteral("HOST")});
    parser.addOption({QStringLiteral("pg-port"), QStringLiteral("PostgreSQL 端口（默认 5432）。"),
                      QStringLiteral("PORT")});
    parser.addOption({QStringLiteral("pg-database"), QStringLiteral("PostgreSQL 数据库名。"),
                      QStringLiteral("NAME")});
    parser.addOption({QStringLiteral("pg-user"),
                      QStringLiteral("PostgreSQL 用户名；密码取自 ~/.pgpass 或环境变量 "
                                     "PGPASSWORD。"),
                      QStringLiteral("USER")});
    parser.addOption({QStringLiteral("screenshot"),
                      QStringLiteral("在后台启动程序，把主窗口保存为 PNG 图片后退出。"),
                      QStringLiteral("FILE")});
    parser.addOption({QStringLiteral("no-splash"), QStringLiteral("不显示启动画面。")});
    parser.addOption(
        {QStringLiteral("login"),
         QStringLiteral("与 --screenshot 一起使用：以该用户名登录后再截图，密码取自环境变量 "
                        "YINGLOU_PASSWORD。"),
         QStringLiteral("NAME")});
    parser.addOption({QStringLiteral("open"),
                      QStringLiteral("与 --screenshot 和 --login 一起使用：截图前先打开该窗口"
                                     "（菜单或导航中的窗口名，如 TFormYuYue）。"),
                      QStringLiteral("KEY")});
}

Options readOptions(const QCommandLineParser& parser) {
    Options o;
    o.dataDirNamed = parser.isSet(QStringLiteral("data-dir"));
    o.dataDir =
        o.dataDirNamed ? parser.value(QStringLiteral("data-dir")) : store::defaultDataFolder();
    o.init = parser.isSet(QStringLiteral("init"));
    o.demo = parser.isSet(QStringLiteral("demo"));
    o.noSplash = parser.isSet(QStringLiteral("no-splash"));
    // Options not given read as empty strings, which the checks in runProgram rely on.
    o.screenshot = parser.value(QStringLiteral("screenshot"));
    o.login = parser.value(QStringLiteral("login"));
    o.open = parser.value(QStringLiteral("open"));
    o.setup.adminName = parser.value(QStringLiteral("admin-name"));
    // A password never comes from the command line, where the process list shows it.
    o.setup.adminPassword = qEnvironmentVariable("YINGLOU_ADMIN_PASSWORD");
    o.copyToServer = parser.isSet(QStringLiteral("copy-to-postgresql"));
    store::EngineChoice& engine = o.setup.engine;
    // An unknown engine name is recorded rather than printed, so parsing goes on and the caller
    // decides what to do.
    if (parser.isSet(QStringLiteral("engine")) &&
        !store::parseEngineName(parser.value(QStringLiteral("engine")), &engine.engine))
        o.engineError = QStringLiteral("不认识的数据库引擎：%1（可用 sqlite 或 postgresql）")
                            .arg(parser.value(QStringLiteral("engine")));
    // Copying always targets PostgreSQL, so the server name and user checked below are required
    // even without --engine.
    if (o.copyToServer) engine.engine = store::Engine::Postgresql;
    if (parser.isSet(QStringLiteral("pg-host")))
        engine.server.host = parser.value(QStringLiteral("pg-host"));
    if (parser.isSet(QStringLiteral("pg-port")))
        engine.server.port = parser.value(QStringLiteral("pg-port")).toInt();
    engine.server.database = parser.value(QStringLiteral("pg-database"));
    engine.server.user = parser.value(QStringLiteral("pg-user"));
    // Only the first engine error is kept, so an unknown name hides missing server fields.
    if (engine.engine == store::Engine::Postgresql && o.engineError.isEmpty() &&
        (engine.server.database.isEmpty() || engine.server.user.isEmpty()))
        o.engineError = QStringLiteral("使用 PostgreSQL 时要给出 --pg-database 和 --pg-user。");
    return o;
}

// Matches whole arguments exactly, before Qt has parsed anything. Its answer decides which
// application object is built.
bool hasArgument(int argc, char** argv, const char* name) {
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], name) == 0) return true;
    return false;
}

int copyToServer(const Options& o) {
    // A studio of years takes minutes: each table shows as it goes.
    bool lineOpen = false;
    const store::CopyReport report = store::copyToServer(
        o.dataDir, o.setup.engine.server, [&lineOpen](const store::TableCopy& t, bool finished) {
            lineOpen = !finished;
            if (!finished) {
                // The first half of a line: database, table and the source row count, without a
                // newline.
                std::printf("%s", qPrintable(QStringLiteral("%1 %2：%3 行 …")
                                                 .arg(t.database, t.table)
                                                 .arg(t.sourceRows)));
            } else {
                // This completes the line with the rows copied and the amount total, marked when
                // matches() is false.
                std::printf(
                    "%s\n",
                    qPrintable(QStringLiteral(" 已复制 %1 行，金额合计 %2%3")
                                   .arg(t.copiedRows)
                                   .arg(t.copiedTotal,
                                        t.matches() ? QString() : QStringLiteral("（不一致）"))));
            }
            std::fflush(stdout);
        });
    // If the last table reported only its start, its line is ended before anything else prints.
    if (lineOpen) std::printf("\n");
    // A failed status goes to stderr with the data-folder exit code.
    if (!report.status) {
        std::fprintf(stderr, "%s\n", qPrintable(report.status.message()));
        return ExitDataFolder;
    }
    // On success the message names the database, host and port, and the folder that now uses them.
    std::printf("%s\n",
                qPrintable(QStringLiteral("已复制到 PostgreSQL 数据库 %1（%2:%3）；数据文件夹 "
                                          "%4 从此使用它，原来的 SQLite 文件保留不动。")
                               .arg(o.setup.engine.server.database, o.setup.engine.server.host)
                               .arg(o.setup.engine.server.port)
                               .arg(DataFolder(o.dataDir).path())));
    return ExitOk;
}

int initDataFolder(const Options& o) {
    store::SetupOptions setup = o.setup;
    // --demo swaps in the seed that fills the new folder with a demo studio and its business.
    if (o.demo) setup.seed = finance::seedDemoStudioWithBusiness;
    // Defaults are resolved here to check the password and to print the names. createDataFolder
    // below still gets the unresolved options.
    const store::SetupOptions effective = store::withDefaults(setup);
    if (effective.adminPassword.isEmpty()) {
        // An installed copy: its first operator is typed on the first start.
        std::fprintf(stderr, "%s\n",
                     qPrintable(QStringLiteral(
                         "安装的程序没有默认密码：请直接启动程序，在“第一次使用”窗口里设置"
                         "第一个操作员；或者由环境变量 YINGLOU_ADMIN_PASSWORD 给出密码。")));
        return ExitDataFolder;
    }
    // Nothing has been written before this call, so a refusal of the password above leaves no
    // folder behind.
    const Status s = store::createDataFolder(o.dataDir, setup);
    if (!s) {
        std::fprintf(stderr, "%s\n", qPrintable(s.message()));
        return ExitDataFolder;
    }
    // The password is shown only when it is the documented default.
    const QString password = o.setup.adminPassword.isEmpty()
                                 ? effective.adminPassword
                                 : QStringLiteral("（YINGLOU_ADMIN_PASSWORD 中给出的密码）");
    std::printf("%s\n",
                qPrintable(QStringLiteral("已创建数据文件夹：%1\n默认操作员  用户名：%2  密码：%3")
                               .arg(DataFolder(o.dataDir).path(), effective.adminName, password)));
    return ExitOk;
}

// A studio whose data holds more than one unfinished order on a card (made before
// the program kept one per card) is told which cards, each start, until they are
// settled; from then on the store itself keeps the rule.
void warnAboutCardsWithSeveralOpenOrders(QWidget* parent) {
    QStringList cards;
    try {
        // The call returns the cards that still hold several unfinished orders. A database error
        // is shown, and nothing else happens.
        cards = orders::ensureOneOpenOrderPerCard(store::mainDb());
    } catch (const DbError& e) {
        warn(parent, e.userMessage());
        return;
    }
    // Nothing is shown when every card has at most one open order.
    if (cards.isEmpty()) return;
    warn(parent,
         QStringLiteral("下列会员卡号各有不止一个没有完成取件的定单：\n%1\n"
                        "请在【门市定单】里把多余的定单做完或者删除，"
                        "之后系统会保证一个卡号只有一个未完成的定单。")
             .arg(cards.join(QStringLiteral("、"))),
         QStringLiteral("提示"));
}

void setUpLookAndFeel(QApplication& app) {
    installQtTranslations(app);
    // Built into the program (src/app); tests run without it.
    QIcon icon;
    for (int size : {16, 32, 48, 256})
        icon.addFile(QStringLiteral(":/icons/yinglou-%1.png").arg(size), QSize(size, size));
    // The icon is set only when it reports some size; otherwise the platform's default window icon
    // stays.
    if (!icon.availableSizes().isEmpty()) QApplication::setWindowIcon(icon);
    QFont font(QStringLiteral("Noto Sans CJK SC"));
    font.setPointSize(10);
    app.setFont(font);
    // Qt's Fusion style becomes the base handed to StudioStyle.
    app.setStyle(new StudioStyle(QStyleFactory::create(QStringLiteral("Fusion"))));
    BalloonHint::install();
}

// A studio's first start without a data folder named: the installed program asks
// for the first operator and makes the operator's own data folder. A named folder
// or a screenshot keeps the plain refusal of a missing database.
bool madeFirstStudio(const Options& o) {
    // Returns true, to carry on, whenever no first start is due. Only a new, unnamed folder
    // outside a screenshot run shows the window, and cancelling it ends the start.
    if (o.dataDirNamed || !o.screenshot.isEmpty() || !store::isNewDataFolder(o.dataDir))
        return true;
    FirstStartWindow first(o.dataDir);
    return first.exec() == QDialog::Accepted;
}

}  // namespace

bool installQtTranslations(QCoreApplication& app) {
    // The translator is parented to the application so it lives as long as the application does. A
    // failed load deletes it at once, leaving Qt's built-in texts.
    auto* qtTranslator = new QTranslator(&app);
    if (!qtTranslator->load(QStringLiteral("qtbase_zh_CN"),
                            QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete qtTranslator;
        return false;
    }
    // installTranslator's own result is returned.
    return QCoreApplication::installTranslator(qtTranslator);
}

int runProgram(int argc, char** argv) {
    // The user's own data folder is named after the program, whatever its file is called.
    QCoreApplication::setApplicationName(QStringLiteral("yinglou"));
    // Setting up a folder and copying it to a server need no display; screenshots
    // are taken offscreen.
    for (const auto& [argument, run] :
         {std::pair{"--init", &initDataFolder}, std::pair{"--copy-to-postgresql", &copyToServer}}) {
        // Arguments are checked in the table's order, so with both --init and --copy-to-postgresql
        // only the setup runs.
        if (!hasArgument(argc, argv, argument)) continue;
        QCoreApplication core(argc, argv);
        QCommandLineParser parser;
        addOptions(parser);
        // process() itself ends the program on --help or an unknown option.
        parser.process(core);
        const Options o = readOptions(parser);
        if (!o.engineError.isEmpty()) {
            std::fprintf(stderr, "%s\n", qPrintable(o.engineError));
            return ExitUsage;
        }
        return run(o);
    }
    // The variable is set before the application is constructed, because Qt picks its platform
    // plugin then.
    if (hasArgument(argc, argv, "--screenshot")) qputenv("QT_QPA_PLATFORM", "offscreen");

    GuardedApplication app(argc, argv);
    setUpLookAndFeel(app);
    QCommandLineParser parser;
    addOptions(parser);
    parser.process(app);
    const Options o = readOptions(parser);
    // --open needs --login, which needs --screenshot. Any --open without --login fails the next
    // check, and --login without --screenshot fails this one.
    if (!o.login.isEmpty() && o.screenshot.isEmpty()) {
        std::fprintf(stderr, "%s\n",
                     qPrintable(QStringLiteral("--login 只能与 --screenshot 一起使用。")));
        return ExitUsage;
    }
    if (!o.open.isEmpty() && o.login.isEmpty()) {
        std::fprintf(
            stderr, "%s\n",
            qPrintable(QStringLiteral("--open 只能与 --screenshot 和 --login 一起使用。")));
        return ExitUsage;
    }
    // A cancelled first-start window ends the program with ExitLogin before the main window
    // exists.
    if (!madeFirstStudio(o)) return ExitLogin;

    Tfmmain main;
    // The size stays 1024×768 when no primary screen is known.
    QSize screen(1024, 768);
    if (const QScreen* s = QGuiApplication::primaryScreen()) screen = s->size();
    // The offscreen platform reports a small virtual screen; screenshots are taken
    // as on the studio's 1024×768 display.
    if (!o.screenshot.isEmpty()) screen = screen.expandedTo(QSize(1024, 768));
    // A refusal always goes to stderr, and to a message box only when a person is there to read
    // it.
    const Status ready = main.initialise(DataFolder(o.dataDir), screen);
    if (!ready) {
        if (o.screenshot.isEmpty()) {
            // The box gets its own OK button instead of a standard one.
            QMessageBox box(QMessageBox::Critical, productTitle(), ready.message());
            box.addButton(QStringLiteral("确定"), QMessageBox::AcceptRole);
            box.exec();
        }
        std::fprintf(stderr, "%s\n", qPrintable(ready.message()));
        // A refusal whose text begins with the screen message maps to ExitScreen. Every other
        // failure counts as a data-folder failure.
        return ready.message().startsWith(QStringLiteral("该软件工作在")) ? ExitScreen
                                                                          : ExitDataFolder;
    }

    if (!o.noSplash && o.screenshot.isEmpty()) {
        TFromStart splash;
        // The splash shows for 3000 ms before the main window. It is skipped with --no-splash and
        // in screenshots.
        splash.showFor(3000);
    }
    // The card check needs a person to read it, so screenshots skip it.
    if (o.screenshot.isEmpty()) warnAboutCardsWithSeveralOpenOrders(&main);
    QApplication::setApplicationDisplayName(QString());
    main.resize(1024, 740);
    main.show();
    main.prepareHubs();

    // Shared by both failed-login paths: it closes the main window without asking, closes the
    // shared connections and yields ExitLogin.
    auto endWithoutLogin = [&main] {
        main.closeWithoutConfirmation();
        store::closeShared();
        return ExitLogin;
    };
    // Each login step may be empty. An empty interactive step ends the start as a failed login, an
    // empty withoutWindow step counts as a wrong password, and an empty showOnly step is skipped.
    const LoginSteps& login = main.login();
    if (o.screenshot.isEmpty()) {
        if (!login.interactive || !login.interactive(main)) return endWithoutLogin();
    } else if (!o.login.isEmpty()) {
        // The password never travels on the command line, where the process list
        // would show it.
        if (!login.withoutWindow ||
            !login.withoutWindow(main, o.login, qEnvironmentVariable("YINGLOU_PASSWORD"))) {
            std::fprintf(stderr, "%s\n",
                         qPrintable(QStringLiteral("用户名或密码错误，没有登录。")));
            return endWithoutLogin();
        }
    } else if (login.showOnly) {
        // What the operator sees before logging in.
        login.showOnly(main);
    }

    // After every interactive login, the daily backup window is offered under its key. open()
    // returns false quietly if nothing is attached.
    if (o.screenshot.isEmpty()) main.navigator()->open(QStringLiteral("dailyBackup"), &main);
    if (!o.open.isEmpty()) {
        // has() checks only the plain opener. An unknown key stops here with ExitUsage, cleaning
        // up as endWithoutLogin does, before the event loop starts.
        if (!main.navigator()->has(o.open)) {
            std::fprintf(stderr, "%s\n",
                         qPrintable(QStringLiteral("没有名为 %1 的窗口。").arg(o.open)));
            main.closeWithoutConfirmation();
            store::closeShared();
            return ExitUsage;
        }
        // Opened from the event loop, since a stage window waits in its own loop
        // until the screenshot ends the program.
        QTimer::singleShot(0, &main, [&main, key = o.open] { main.navigator()->open(key, &main); });
    }
    if (!o.screenshot.isEmpty()) {
        // 300 ms into the loop, the composed screen is saved and the window closed without asking.
        // The loop then exits with ExitOk, or ExitUsage when the file could not be written. The
        // zero-delay --open timer fires first.
        QTimer::singleShot(300, &main, [&main, file = o.screenshot] {
            const bool saved = saveScreen(&main, file);
            if (!saved) std::fprintf(stderr, "无法写入图片 %s\n", qPrintable(file));
            main.closeWithoutConfirmation();
            QCoreApplication::exit(saved ? ExitOk : ExitUsage);
        });
    }
    // Whatever code the loop returns, the shared connections are closed before it is passed back.
    const int code = app.exec();
    store::closeShared();
    return code;
}

}  // namespace studio::ui
