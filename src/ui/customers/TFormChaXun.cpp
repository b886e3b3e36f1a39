/*
 * Shows the customer query window: five tabs, each searching orders in its own way and showing
 * them in a CustomerList, and a sixth tab that closes the window. Two order results are shared by
 * the tabs. resultA_ backs the number/name tab and the all-customers tab, and resultB_ backs the
 * stage, package and arrears tabs, so a query shows in every tab over its result. Each search
 * builds a query and runs it through run(), which chooses the first row. Right-click commands and
 * double-clicks pass the current order's kehuid to the navigator, and the export buttons go
 * through ExportRun.
 */
#include "ui/customers/TFormChaXun.h"

#include "core/catalogue/Packages.h"
#include "core/common/Dates.h"
#include "core/customers/CustomerExport.h"
#include "core/store/Connections.h"
#include "core/store/DbError.h"
#include "ui/customers/CustomerList.h"
#include "ui/customers/ExportRun.h"
#include "ui/customers/SearchParts.h"
#include "ui/shell/Guard.h"
#include "ui/shell/Messages.h"
#include "ui/shell/Navigator.h"
#include "ui/widgets/FormParts.h"
#include "ui/widgets/Hint.h"
#include "ui/widgets/NamedButton.h"

#include <QAction>
#include <QButtonGroup>
#include <QComboBox>
#include <QDateEdit>
#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace studio::ui {
namespace {

using customers::Match;
using customers::TextField;

QRadioButton* option(QWidget* parent, const QString& text, const char* name, bool checked) {
    auto* button = new QRadioButton(text, parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setChecked(checked);
    return button;
}

QLineEdit* searchBox(QWidget* parent, const char* name) {
    auto* box = new QLineEdit(parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setMaxLength(50);
    return box;
}

// "起始时间：" and "结束时间：" with their boxes, into a row.
void addPeriod(QHBoxLayout* row, QWidget* parent, QDateEdit* from, QDateEdit* to) {
    auto* fromLabel = new QLabel(QStringLiteral("起始时间："), parent);
    fromLabel->setBuddy(from);
    auto* toLabel = new QLabel(QStringLiteral("结束时间："), parent);
    toLabel->setBuddy(to);
    row->addWidget(fromLabel);
    row->addWidget(from);
    row->addWidget(toLabel);
    row->addWidget(to);
}

QList<customers::ListColumn> bandedColumns() {
    // The customer band comes first, so its columns are the leftmost ones the fixed band keeps.
    return customers::customerBandColumns() + customers::otherBandColumns();
}

// "序号" and the band "客户资料".
int bandedFixedColumns() {
    // With a customer band of 4 columns this gives 5.
    return 1 + int(customers::customerBandColumns().size());
}

QString jumpKey(TFormChaXun::Jump jump) {
    // The keys are the navigator's names for the windows each jump opens; a jump not listed gives
    // an empty key.
    switch (jump) {
        case TFormChaXun::Jump::Shooting:
            return QStringLiteral("TFormPaiZhao");
        case TFormChaXun::Jump::Selection:
            return QStringLiteral("TFormXuanPian");
        case TFormChaXun::Jump::Production:
            return QStringLiteral("TFormhouqi");
        case TFormChaXun::Jump::Pickup:
            return QStringLiteral("TFormqujian2");
        case TFormChaXun::Jump::Print:
            return QStringLiteral("TFormyuyuedayinxuanxiang");
        case TFormChaXun::Jump::Review:
            return QStringLiteral("TFormshenhe");
    }
    return QString();
}

}  // namespace

TFormChaXun::TFormChaXun(Navigator* navigator, QWidget* parent)
    : QDialog(parent),
      navigator_(navigator),
      resultA_(new models::OrderResult(this)),
      resultB_(new models::OrderResult(this)) {
    setObjectName(QStringLiteral("TFormChaXun"));
    setWindowTitle(QStringLiteral("客户查询"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    tabs_ = new QTabWidget(this);
    tabs_->setObjectName(QStringLiteral("PageControl1"));
    // The tabs are added in the order of the Tab values, since tabShown, list() and addList index
    // by those values.
    tabs_->addTab(buildNumberNameTab(), QStringLiteral("按编号、姓名查询"));
    tabs_->addTab(buildStageTab(), QStringLiteral("按流程查询"));
    tabs_->addTab(buildPackageTab(), QStringLiteral("按套系查询"));
    tabs_->addTab(buildArrearsTab(), QStringLiteral("欠款客户"));
    tabs_->addTab(buildAllTab(), QStringLiteral("显示全部客户"));
    tabs_->addTab(new QWidget(this), QStringLiteral(" 关 闭 "));
    layout->addWidget(tabs_);
    // Connected only after the tabs exist, so adding them does not call tabShown.
    connect(tabs_, &QTabWidget::currentChanged, this, &TFormChaXun::tabShown);
    resize(1000, 690);
}

void TFormChaXun::open(Navigator* navigator, QWidget* parent, bool modal, bool arrears) {
    auto* window = new TFormChaXun(navigator, parent);
    // Only a window made here is freed when it closes.
    window->setAttribute(Qt::WA_DeleteOnClose);
    if (arrears) {
        // Switching first lets tabShown clear resultB_ and the total; the query after it then
        // fills them, and running it before the switch would have its rows cleared.
        window->tabs()->setCurrentIndex(Arrears);
        window->queryArrears();
    }
    if (modal) {
        window->exec();
        return;
    }
    window->show();
    window->raise();
    window->activateWindow();
}

CustomerList* TFormChaXun::list(Tab tab) const {
    // CloseTab and any index outside the five list tabs give nullptr.
    return tab >= 0 && tab < CloseTab ? lists_[tab] : nullptr;
}

CustomerList* TFormChaXun::addList(Tab tab, models::OrderResult* result,
                                   const QList<customers::ListColumn>& columns, int fixedColumns) {
    auto* model = new models::OrderResultModel(result, columns, this);
    // names is indexed by tab, so tab must be one of the five list tabs.
    static const char* const names[] = {"cxGrid1", "cxGrid2", "cxGrid3", "cxGrid4", "cxGrid5"};
    auto* list = new CustomerList(model, QString::fromLatin1(names[tab]), this, fixedColumns);
    // Errors raised by the model after a query are shown here.
    connect(model, &models::OrderResultModel::failed, this,
            [this](const QString& message) { warn(this, message); });
    const struct {
        const char16_t* text;
        const char* name;
        Jump jump;
    } commands[] = {{u"进入“拍照”流程", "shootingAction", Jump::Shooting},
                    {u"进入“选片”流程", "selectionAction", Jump::Selection},
                    {u"进入“后期”流程", "productionAction", Jump::Production},
                    {u"进入“取件”流程", "pickupAction", Jump::Pickup},
                    {u"打印", "printAction", Jump::Print}};
    for (const auto& c : commands) {
        auto* action = new QAction(QString::fromUtf16(c.text), list);
        action->setObjectName(QString::fromLatin1(c.name));
        // Each command captures its own jump; the actions belong to the list.
        connect(action, &QAction::triggered, this, [this, j = c.jump] { jump(j); });
        list->addMenuAction(action);
    }
    // A double-click opens the review of the current order.
    connect(list, &ListView::rowActivated, this, [this] { jump(Jump::Review); });
    lists_[tab] = list;
    return list;
}

QWidget* TFormChaXun::buildNumberNameTab() {
    auto* page = new QWidget(this);
    auto* layout = new QVBoxLayout(page);
    auto* groups = new QGridLayout;

    const SearchGroup name = searchGroup(page, QStringLiteral("按姓名模糊查询"),
                                         {{QStringLiteral("按男宾姓名"), "groomNameOption"},
                                          {QStringLiteral("按女宾姓名"), "brideNameOption", true}},
                                         "nameBox", "nameSearch", [this] { searchByName(); });
    // The groom option has id 0; bride is checked at the start, so a name search is by bride name
    // unless groom is chosen.
    groomName_ = qobject_cast<QRadioButton*>(name.modes->button(0));
    nameBox_ = name.box;
    groups->addWidget(name.group, 0, 0);
    // The number and card groups: exact (the default) or contains.
    auto exactOrContains = [this, page](const QString& title, const char* prefix,
                                        void (TFormChaXun::*search)()) {
        const QByteArray p(prefix);
        return searchGroup(page, title,
                           {{QStringLiteral("精确查询"), (p + "ExactOption").constData(), true},
                            {QStringLiteral("模糊查询"), (p + "ContainsOption").constData()}},
                           (p + "Box").constData(), (p + "Search").constData(),
                           [this, search] { (this->*search)(); });
    };
    const SearchGroup number =
        exactOrContains(QStringLiteral("按客户编号查询"), "number", &TFormChaXun::searchByNumber);
    numberExact_ = qobject_cast<QRadioButton*>(number.modes->button(0));
    numberBox_ = number.box;
    groups->addWidget(number.group, 0, 1);
    const SearchGroup manual = exactOrContains(QStringLiteral("按手工编号查询"), "manual",
                                               &TFormChaXun::searchByManualNumber);
    manualExact_ = qobject_cast<QRadioButton*>(manual.modes->button(0));
    manualBox_ = manual.box;
    groups->addWidget(manual.group, 0, 2);
    const SearchGroup card =
        exactOrContains(QStringLiteral("按会员卡号查询"), "card", &TFormChaXun::searchByCard);
    cardExact_ = qobject_cast<QRadioButton*>(card.modes->button(0));
    cardBox_ = card.box;
    groups->addWidget(card.group, 1, 0);

    auto* mobiles = new QGroupBox(QStringLiteral("按手机号查询"), page);
    auto* mobileRows = new QGridLayout(mobiles);
    brideMobileBox_ = searchBox(mobiles, "brideMobileBox");
    groomMobileBox_ = searchBox(mobiles, "groomMobileBox");
    const struct {
        const char16_t* caption;
        QLineEdit* box;
        const char* button;
        void (TFormChaXun::*search)();
    } mobileSearches[] = {
        {u"女宾手机", brideMobileBox_, "brideMobileSearch", &TFormChaXun::searchByBrideMobile},
        {u"男宾手机", groomMobileBox_, "groomMobileSearch", &TFormChaXun::searchByGroomMobile}};
    int mobileRow = 0;
    // Each phone row gets a label, its box and a "查询"; Enter in the box searches as the button
    // does.
    for (const auto& m : mobileSearches) {
        auto* label = new QLabel(QString::fromUtf16(m.caption), mobiles);
        label->setBuddy(m.box);
        QPushButton* button = namedButton(mobiles, QStringLiteral("查询"), m.button);
        connect(button, &QPushButton::clicked, this, m.search);
        connect(m.box, &QLineEdit::returnPressed, this, m.search);
        mobileRows->addWidget(label, mobileRow, 0);
        mobileRows->addWidget(m.box, mobileRow, 1);
        mobileRows->addWidget(button, mobileRow, 2);
        ++mobileRow;
    }
    groups->addWidget(mobiles, 1, 1);
    auto* exportButton = namedButton(page, QStringLiteral("倒出到Excel打印"), "exportButton1");
    connect(exportButton, &QPushButton::clicked, this, &TFormChaXun::exportList);
    groups->addWidget(exportButton, 1, 2, Qt::AlignLeft | Qt::AlignBottom);
    layout->addLayout(groups);
    // The first tab shares resultA_ with the all-customers tab.
    CustomerList* list = addList(ByNumberOrName, resultA_, bandedColumns(), bandedFixedColumns());
    layout->addWidget(withBandCaptions(list, page), 1);
    return page;
}

QWidget* TFormChaXun::buildStageTab() {
    auto* page = new QWidget(this);
    auto* layout = new QVBoxLayout(page);
    auto* top = new QHBoxLayout;
    const QDate today = dates::today();
    // The period starts 30 days before today and ends today.
    stageFrom_ = dateBox(page, "stageFrom", today.addDays(-30));
    stageTo_ = dateBox(page, "stageTo", today);
    addPeriod(top, page, stageFrom_, stageTo_);
    QPushButton* query = namedButton(page, QStringLiteral("查 询"), "stageQuery");
    connect(query, &QPushButton::clicked, this, &TFormChaXun::queryStage);
    top->addWidget(query);
    QPushButton* exportButton =
        namedButton(page, QStringLiteral("倒出到EXCEL打印"), "exportButton2");
    connect(exportButton, &QPushButton::clicked, this, &TFormChaXun::exportList);
    top->addWidget(exportButton);
    top->addStretch();
    layout->addLayout(top);

    auto* options = new QGroupBox(page);
    auto* grid = new QGridLayout(options);
    stageOption_ = new QButtonGroup(options);
    const struct {
        const char16_t* text;
        const char* name;
        customers::Stage stage;
    } stages[] = {{u"查询已预约客户", "bookedOption", customers::Stage::Booked},
                  {u"查询已拍照客户", "shotOption", customers::Stage::Shot},
                  {u"查询已选片客户", "selectedOption", customers::Stage::Selected},
                  {u"查询已取件客户", "pickedUpOption", customers::Stage::PickedUp},
                  {u"查询未拍照客户", "notShotOption", customers::Stage::NotShot},
                  {u"查询未选片客户", "notSelectedOption", customers::Stage::NotSelected},
                  {u"查询未取件客户", "notPickedUpOption", customers::Stage::NotPickedUp}};
    int i = 0;
    for (const auto& s : stages) {
        QRadioButton* button = option(options, QString::fromUtf16(s.text), s.name, i == 0);
        // Each button's id is the Stage value itself, so queryStage turns checkedId straight back
        // into a Stage; the first, Booked, is checked at the start.
        stageOption_->addButton(button, int(s.stage));
        // The first four options fill row 0; the rest fill row 1 from column 0, so i = 5 goes to
        // row 1, column 1, leaving column 3 for the note.
        grid->addWidget(button, i < 4 ? 0 : 1, i < 4 ? i : i - 4);
        ++i;
    }
    grid->addWidget(
        noteLabel(QStringLiteral("已拍照客户：是以操作员录入服务人员的时候输入的拍照日期为准的。"),
                  options),
        1, 3);
    layout->addWidget(options);
    CustomerList* list = addList(ByStage, resultB_, bandedColumns(), bandedFixedColumns());
    layout->addWidget(withBandCaptions(list, page), 1);
    return page;
}

QWidget* TFormChaXun::buildPackageTab() {
    auto* page = new QWidget(this);
    auto* layout = new QVBoxLayout(page);
    auto* top = new QHBoxLayout;
    package_ = new QComboBox(page);
    package_->setObjectName(QStringLiteral("packageBox"));
    package_->setMinimumWidth(160);
    try {
        // Each item shows the package name and holds its id as data; after a failure the box stays
        // empty and queryPackage does nothing.
        for (const catalogue::Package& p : catalogue::packages(store::mainDb()))
            package_->addItem(p.taoxiname, p.taoxiid);
    } catch (const DbError& e) {
        warn(this, e.userMessage());
    }
    auto* packageLabel = new QLabel(QStringLiteral("请选择套系："), page);
    packageLabel->setBuddy(package_);
    top->addWidget(packageLabel);
    top->addWidget(package_);
    const QDate today = dates::today();
    packageFrom_ = dateBox(page, "packageFrom", today.addDays(-30));
    packageTo_ = dateBox(page, "packageTo", today);
    addPeriod(top, page, packageFrom_, packageTo_);
    QPushButton* query = namedButton(page, QStringLiteral("查 询"), "packageQuery");
    connect(query, &QPushButton::clicked, this, &TFormChaXun::queryPackage);
    top->addWidget(query);
    QPushButton* exportButton =
        namedButton(page, QStringLiteral("倒入到Excel打印"), "exportButton3");
    connect(exportButton, &QPushButton::clicked, this, &TFormChaXun::exportList);
    top->addWidget(exportButton);
    top->addStretch();
    layout->addLayout(top);
    // The package list has no fixed band.
    layout->addWidget(addList(ByPackage, resultB_, customers::packageColumns(), 0), 1);
    return page;
}

QWidget* TFormChaXun::buildArrearsTab() {
    auto* page = new QWidget(this);
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(
        noteLabel(QStringLiteral(
                      "以下列出的是该时间段所有客户的欠款情况。请结合流程状态查看欠款，如果客户还没"
                      "有走完全部流程，那么有欠款是正常的。"),
                  page));
    auto* top = new QHBoxLayout;
    const QDate today = dates::today();
    arrearsFrom_ = dateBox(page, "arrearsFrom", today.addDays(-30));
    arrearsTo_ = dateBox(page, "arrearsTo", today);
    addPeriod(top, page, arrearsFrom_, arrearsTo_);
    QPushButton* query = namedButton(page, QStringLiteral("开始查询"), "arrearsQuery");
    connect(query, &QPushButton::clicked, this, &TFormChaXun::queryArrears);
    top->addWidget(query);
    auto* totalCaption = new QLabel(QStringLiteral("该时段欠款合计："), page);
    arrearsTotalLabel_ = new QLabel(page);
    arrearsTotalLabel_->setObjectName(QStringLiteral("arrearsTotal"));
    arrearsTotalLabel_->setMinimumWidth(100);
    arrearsTotalLabel_->setStyleSheet(QStringLiteral("color: #c00000; font-weight: bold;"));
    top->addWidget(totalCaption);
    top->addWidget(arrearsTotalLabel_);
    QPushButton* exportButton = namedButton(page, QStringLiteral("倒出到Excel"), "exportButton4");
    // The arrears tab has its own export, with the total; exportListTo refuses this tab.
    connect(exportButton, &QPushButton::clicked, this, &TFormChaXun::exportArrears);
    top->addWidget(exportButton);
    top->addStretch();
    layout->addLayout(top);
    QLabel* hint = hidingHint(
        QStringLiteral(
            "提示：按右键弹出菜单可以进入门市流程。如果双击记录可以进入审核订单。单击该提"
            "示消失。"),
        page);
    hint->setObjectName(QStringLiteral("arrearsHint"));
    layout->addWidget(hint);
    layout->addWidget(addList(Arrears, resultB_, customers::arrearsColumns(), 0), 1);
    return page;
}

QWidget* TFormChaXun::buildAllTab() {
    auto* page = new QWidget(this);
    auto* layout = new QVBoxLayout(page);
    auto* top = new QHBoxLayout;
    QPushButton* all = namedButton(page, QStringLiteral("显示全部客户"), "allQuery");
    connect(all, &QPushButton::clicked, this, &TFormChaXun::showAllCustomers);
    top->addWidget(all);
    QPushButton* exportButton =
        namedButton(page, QStringLiteral("倒出到EXCEL打印"), "exportButton5");
    connect(exportButton, &QPushButton::clicked, this, &TFormChaXun::exportList);
    top->addWidget(exportButton);
    top->addStretch();
    layout->addLayout(top);
    // Shares resultA_ with the first tab, so "显示全部客户" also fills the list there.
    CustomerList* list = addList(AllCustomers, resultA_, bandedColumns(), bandedFixedColumns());
    layout->addWidget(withBandCaptions(list, page), 1);
    return page;
}

void TFormChaXun::tabShown(int index) {
    switch (index) {
        case ByStage:
            // Opening the stage tab empties both results and sets its period back to the last 30
            // days.
            resultA_->close();
            resultB_->close();
            stageFrom_->setDate(dates::today().addDays(-30));
            stageTo_->setDate(dates::today());
            break;
        case Arrears:
            // Opening the arrears tab empties its rows and the total, so a total is never shown
            // beside rows of another query.
            resultB_->close();
            arrearsTotal_ = Money();
            arrearsTotalLabel_->clear();
            break;
        case CloseTab:
            // Choosing the close tab closes the window.
            close();
            break;
        // Moving between tabs over the same result keeps the rows shown.
        default:
            break;
    }
}

bool TFormChaXun::run(models::OrderResult* result, const customers::OrderQuery& query, Tab tab) {
    try {
        result->run(query);
    } catch (const DbError& e) {
        warn(this, e.userMessage());
        return false;
    }
    // After a query, the first row is chosen, or none for an empty result, and the list takes
    // focus; a tab with no list skips this.
    if (CustomerList* shown = list(tab)) {
        shown->selectRowIndex(result->size() > 0 ? 0 : -1);
        shown->setFocus();
    }
    return true;
}

void TFormChaXun::runA(const customers::OrderQuery& query) {
    // The list chosen and focused is the one of the tab in view, which must be a tab over
    // resultA_.
    run(resultA_, query, Tab(tabs_->currentIndex()));
}

void TFormChaXun::runB(const customers::OrderQuery& query) {
    run(resultB_, query, Tab(tabs_->currentIndex()));
}

void TFormChaXun::searchByName() {
    runA(
        customers::textSearch(groomName_->isChecked() ? TextField::GroomName : TextField::BrideName,
                              Match::Contains, nameBox_->text()));
}

void TFormChaXun::searchByNumber() {
    runA(customers::textSearch(TextField::OrderNumber,
                               numberExact_->isChecked() ? Match::Exact : Match::Contains,
                               numberBox_->text()));
}

void TFormChaXun::searchByManualNumber() {
    runA(customers::textSearch(TextField::ManualNumber,
                               manualExact_->isChecked() ? Match::Exact : Match::Contains,
                               manualBox_->text()));
}

void TFormChaXun::searchByCard() {
    runA(customers::textSearch(TextField::Card,
                               cardExact_->isChecked() ? Match::Exact : Match::Contains,
                               cardBox_->text()));
}

void TFormChaXun::searchByBrideMobile() {
    // A box of only spaces is refused with a message and focus goes back to it; a non-blank text
    // is passed untrimmed.
    if (brideMobileBox_->text().trimmed().isEmpty()) {
        info(this, QStringLiteral("请输入女宾手机号，然后在点查询！"));
        brideMobileBox_->setFocus();
        return;
    }
    runA(customers::mobileSearch(customers::Mobile::Bride, brideMobileBox_->text()));
}

void TFormChaXun::searchByGroomMobile() {
    if (groomMobileBox_->text().trimmed().isEmpty()) {
        info(this, QStringLiteral("请输入男宾手机号，然后在点查询！"));
        groomMobileBox_->setFocus();
        return;
    }
    runA(customers::mobileSearch(customers::Mobile::Groom, groomMobileBox_->text()));
}

void TFormChaXun::queryStage() {
    runB(customers::stageSearch(customers::Stage(stageOption_->checkedId()), stageFrom_->date(),
                                stageTo_->date()));
}

void TFormChaXun::queryPackage() {
    // With no package in the box (none loaded), nothing is queried.
    if (package_->currentIndex() < 0) return;
    runB(customers::packageSearch(package_->currentData().toString(), packageFrom_->date(),
                                  packageTo_->date()));
}

void TFormChaXun::queryArrears() {
    const QDate from = arrearsFrom_->date(), to = arrearsTo_->date();
    try {
        // The total is read first; if it fails, the list is not queried and the label keeps its
        // last text.
        arrearsTotal_ = customers::arrearsTotal(store::mainDb(), from, to);
    } catch (const DbError& e) {
        warn(this, e.userMessage());
        return;
    }
    // The label shows the total only once the rows under it have loaded; arrearsTotal_ is kept for
    // exportArrearsTo.
    if (run(resultB_, customers::arrearsSearch(from, to), Arrears))
        arrearsTotalLabel_->setText(arrearsTotal_.toString());
}

void TFormChaXun::showAllCustomers() {
    runA(customers::allOrders());
}

qint64 TFormChaXun::currentOrder() const {
    const CustomerList* shown = list(Tab(tabs_->currentIndex()));
    // 0 means no order: the tab in view has no list, or its list has no order.
    if (!shown) return 0;
    const orders::OrderRow* row = shown->currentOrder();
    return row ? row->kehuid : 0;
}

bool TFormChaXun::jump(Jump jump) {
    const qint64 kehuid = currentOrder();
    const QString key = jumpKey(jump);
    // A jump needs an order, a navigator and a window the navigator can open for that key;
    // otherwise nothing happens and false is returned.
    if (kehuid == 0 || !navigator_ || !navigator_->hasForOrder(key)) return false;
    // The stage windows and the review open beside this window, under its own
    // parent, so they outlive it; the print options belong to this window.
    QWidget* beside = parentWidget() ? parentWidget() : this;
    if (!navigator_->openForOrder(key, jump == Jump::Print ? this : beside, kehuid)) return false;
    // Only the four stage jumps close this window; print and review keep it open.
    const bool leaves = jump != Jump::Print && jump != Jump::Review;
    if (leaves) close();
    return true;
}

void TFormChaXun::exportList() {
    // The export needs the right "e6"; without it a message is shown and nothing is asked.
    if (!allowed(this, QStringLiteral("e6"), noExportRightMessage())) return;
    const QString path = chooseListExport(this);
    if (!path.isEmpty()) exportListTo(path);
}

bool TFormChaXun::exportListTo(const QString& chosenPath) {
    const Tab tab = Tab(tabs_->currentIndex());
    const CustomerList* shown = list(tab);
    // The arrears tab and the close tab are refused.
    if (!shown || tab == Arrears) return false;
    // Exports the keys of the list in view, in its columns, titled with the tab's caption.
    return exportOrderListTo(this, chosenPath, shown->orderModel()->result()->keys(),
                             shown->orderModel()->listColumns(), tabs_->tabText(tab));
}

void TFormChaXun::exportArrears() {
    if (!allowed(this, QStringLiteral("e6"), noExportRightMessage())) return;
    if (!ask(this, QStringLiteral("是否确认将当前数据导出到Excel中?"), QStringLiteral("程序提示")))
        return;
    // The file is asked about by mayReplaceFiles in exportArrearsTo, so the dialog's own overwrite
    // question is turned off.
    QString path = QFileDialog::getSaveFileName(
        this, QStringLiteral("倒出到Excel"), QStringLiteral("客户欠款表.xlsx"),
        QStringLiteral("Excel files (*.xlsx)"), nullptr, QFileDialog::DontConfirmOverwrite);
    if (path.isEmpty()) return;
    // A missing extension is added, so "欠款" becomes "欠款.xlsx"; the check ignores case, so "A.XLSX"
    // stays as it is.
    if (!path.endsWith(QStringLiteral(".xlsx"), Qt::CaseInsensitive))
        path += QStringLiteral(".xlsx");
    exportArrearsTo(path);
}

bool TFormChaXun::exportArrearsTo(const QString& path) {
    if (!mayReplaceFiles(this, {path})) return false;
    // The keys and the total are copied because the progress bar runs the event loop, in which a
    // query could change resultB_ or arrearsTotal_.
    const std::vector<qint64> keys = resultB_->keys();
    const Money total = arrearsTotal_;
    return runExport(this,
                     [&](const customers::ExportProgress& progress) {
                         return customers::exportArrears(store::mainDb(), keys, total, path,
                                                         progress);
                     })
        .ok();
}

}  // namespace studio::ui
