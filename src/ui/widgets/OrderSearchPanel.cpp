/*
 * Builds the stage windows' order search panel. Setup chooses the list button's query, an optional
 * stage for the date range, and the result columns. The constructor lays out four text searches,
 * the list button, the optional range and a close button. Every search runs through showFound,
 * which replaces the result rows or shows the database message. A double click or Enter on a
 * result emits that row's member value as the chosen card.
 */
#include "ui/widgets/OrderSearchPanel.h"

#include "ui/widgets/FormParts.h"
#include "ui/widgets/ListView.h"
#include "ui/widgets/NamedButton.h"

#include "core/common/Dates.h"
#include "core/orders/OrderLookup.h"
#include "core/store/Connections.h"
#include "core/store/DbError.h"
#include "ui/shell/Messages.h"
#include "ui/widgets/Hint.h"

#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace studio::ui {

// For "paizhaodate" the order is member, paizhaodate, kehuid … yuyuedate, xunpiandate, qujiandate,
// then the counts and money. The lead date is left out of the later stage dates so it is not
// listed twice. With an empty leadDate, all three dates keep their usual place.
QStringList OrderSearchPanel::Setup::stageColumns(const QString& leadDate) {
    QStringList columns{QStringLiteral("member")};
    if (!leadDate.isEmpty()) columns << leadDate;
    columns << QStringList{
        QStringLiteral("kehuid"), QStringLiteral("sgid"),     QStringLiteral("name"),
        QStringLiteral("tel"),    QStringLiteral("npostb"),   QStringLiteral("namev"),
        QStringLiteral("vtel"),   QStringLiteral("vpostb"),   QStringLiteral("jiehundate"),
        QStringLiteral("addr"),   QStringLiteral("nwork"),    QStringLiteral("taoxiname"),
        QStringLiteral("jiage"),  QStringLiteral("yuyuedate")};
    for (const char* date : {"paizhaodate", "xunpiandate", "qujiandate"})
        if (QLatin1String(date) != leadDate) columns << QString::fromLatin1(date);
    columns << QStringList{QStringLiteral("xuanpianzhangshu"),
                           QStringLiteral("dingjin"),
                           QStringLiteral("pzsk"),
                           QStringLiteral("xpsk"),
                           QStringLiteral("qjsk"),
                           QStringLiteral("fuzeren"),
                           QStringLiteral("gsid")};
    return columns;
}

OrderSearchPanel::Setup OrderSearchPanel::Setup::shooting() {
    return forStage(orders::DueStage::Shooting, QStringLiteral("列出今天拍照客户"),
                    stageColumns(QStringLiteral("paizhaodate")));
}

OrderSearchPanel::Setup OrderSearchPanel::Setup::forStage(orders::DueStage stage,
                                                          const QString& listCaption,
                                                          const QStringList& columns) {
    Setup s;
    s.listCaption = listCaption;
    // The stage is captured by value, and today's date is read at each click rather than when the
    // setup is built, so a panel left open past midnight lists the new day.
    s.listQuery = [stage](const QSqlDatabase& db) {
        return orders::openOrdersDueBetween(db, stage, dates::today(), dates::today());
    };
    s.rangeStage = stage;
    s.columns = columns;
    return s;
}

OrderSearchPanel::OrderSearchPanel(const Setup& setup, QWidget* parent)
    : QFrame(parent), setup_(setup) {
    setObjectName(QStringLiteral("searchPanel"));
    setFrameShape(QFrame::StyledPanel);
    setAutoFillBackground(true);
    auto* layout = new QVBoxLayout(this);
    auto* fields = new QGridLayout;
    // The caption is the edit's buddy for keyboard mnemonics. The button is not auto-default, so
    // Enter in another box cannot press it. The edit and its button are returned as a pair for the
    // structured bindings below.
    auto field = [&](int row, int column, const QString& caption, const QString& name,
                     const QString& button, const QString& buttonName) {
        auto* label = new QLabel(caption, this);
        auto* edit = new QLineEdit(this);
        edit->setObjectName(name);
        label->setBuddy(edit);
        auto* run = new QPushButton(button, this);
        run->setObjectName(buttonName);
        run->setAutoDefault(false);
        fields->addWidget(label, row, column);
        fields->addWidget(edit, row, column + 1);
        fields->addWidget(run, row, column + 2);
        return std::pair{edit, run};
    };
    auto [brideName, brideNameRun] =
        field(0, 0, QStringLiteral("女宾姓名："), QStringLiteral("brideName"),
              QStringLiteral("模糊查询"), QStringLiteral("brideNameSearch"));
    auto [groomName, groomNameRun] =
        field(0, 3, QStringLiteral("男宾姓名："), QStringLiteral("groomName"),
              QStringLiteral("模糊查询"), QStringLiteral("groomNameSearch"));
    auto [brideMobile, brideMobileRun] =
        field(1, 0, QStringLiteral("女宾手机号："), QStringLiteral("brideMobile"),
              QStringLiteral("查询"), QStringLiteral("brideMobileSearch"));
    auto [groomMobile, groomMobileRun] =
        field(1, 3, QStringLiteral("男宾手机号："), QStringLiteral("groomMobile"),
              QStringLiteral("查询"), QStringLiteral("groomMobileSearch"));
    brideName_ = brideName;
    groomName_ = groomName;
    brideMobile_ = brideMobile;
    groomMobile_ = groomMobile;
    // The flag picks the bride's or the groom's column for the same search.
    connect(brideNameRun, &QPushButton::clicked, this, [this] { searchByName(brideName_, true); });
    connect(groomNameRun, &QPushButton::clicked, this, [this] { searchByName(groomName_, false); });
    connect(brideMobileRun, &QPushButton::clicked, this,
            [this] { searchByMobile(brideMobile_, true); });
    connect(groomMobileRun, &QPushButton::clicked, this,
            [this] { searchByMobile(groomMobile_, false); });
    // Enter in a box clicks that box's own button, so keyboard and mouse take the same path.
    connect(brideName_, &QLineEdit::returnPressed, brideNameRun, &QPushButton::click);
    connect(groomName_, &QLineEdit::returnPressed, groomNameRun, &QPushButton::click);
    connect(brideMobile_, &QLineEdit::returnPressed, brideMobileRun, &QPushButton::click);
    connect(groomMobile_, &QLineEdit::returnPressed, groomMobileRun, &QPushButton::click);
    layout->addLayout(fields);

    auto* commands = new QHBoxLayout;
    auto* list = namedButton(this, setup_.listCaption, "listButton");
    // A setup without a list query hides the list button.
    list->setVisible(bool(setup_.listQuery));
    connect(list, &QPushButton::clicked, this, &OrderSearchPanel::listStage);
    commands->addWidget(list);
    // Without a range stage, from_ and to_ stay null and no range button exists.
    if (setup_.rangeStage) {
        auto date = [&](const QString& caption, const char* name, const QDate& day) {
            auto* label = new QLabel(caption, this);
            QDateEdit* edit = dateBox(this, name, day);
            label->setBuddy(edit);
            commands->addWidget(label);
            commands->addWidget(edit);
            return edit;
        };
        // The range starts at the last 30 days up to today.
        from_ = date(QStringLiteral("从"), "fromDate", dates::today().addDays(-30));
        to_ = date(QStringLiteral("到"), "toDate", dates::today());
        auto* range = namedButton(this, QStringLiteral("查询"), "rangeSearch");
        connect(range, &QPushButton::clicked, this, &OrderSearchPanel::searchRange);
        commands->addWidget(range);
    }
    commands->addStretch();
    auto* close = namedButton(this, QStringLiteral("关 闭"), "closeSearch");
    connect(close, &QPushButton::clicked, this, &OrderSearchPanel::closeRequested);
    commands->addWidget(close);
    layout->addLayout(commands);

    auto* hint = hidingHint(QStringLiteral("提示：查询出来后双击记录就可以进入流程。"), this);
    hint->setObjectName(QStringLiteral("searchHint"));
    layout->addWidget(hint);

    // The stage windows' result lists name the card 会员编号 and the shooting payment
    // 拍照收款, unlike the other order lists.
    QList<models::OrderColumn> columns;
    // Only the member and pzsk columns get captions that differ from the usual order-column ones.
    for (const QString& c : setup_.columns) {
        if (c == u"member")
            columns.append(models::orderColumn(c, QStringLiteral("会员编号")));
        else if (c == u"pzsk")
            columns.append(models::orderColumn(c, QStringLiteral("拍照收款")));
        else
            columns.append(models::orderColumn(c));
    }
    // The panel owns the model, so ListView leaves its parent unchanged.
    rows_ = new models::OrderModel(columns, this);
    results_ = new ListView(rows_, QStringLiteral("searchResults"), this);
    connect(results_, &ListView::rowActivated, this, &OrderSearchPanel::chooseRow);
    layout->addWidget(results_, 1);
}

void OrderSearchPanel::showFound(const std::function<QList<orders::OrderRow>()>& search) {
    try {
        // search() runs inside the try, so its own DbError is caught too; on failure the rows
        // already shown stay.
        rows_->setRows(search());
    } catch (const DbError& e) {
        warn(this, e.userMessage());
    }
}

void OrderSearchPanel::searchByName(QLineEdit* field, bool bride) {
    // The name is passed untrimmed, and an empty one is sent to the query too.
    showFound([&] {
        return orders::searchOrders(
            store::mainDb(), bride ? orders::SearchBy::BrideName : orders::SearchBy::GroomName,
            field->text());
    });
}

void OrderSearchPanel::searchByMobile(QLineEdit* field, bool bride) {
    // A blank or whitespace-only number runs no query; the user is told and the focus goes back to
    // the box.
    if (field->text().trimmed().isEmpty()) {
        info(this, bride ? QStringLiteral("请输入女宾手机号，然后在点查询！")
                         : QStringLiteral("请输入男宾手机号，然后在点查询！"));
        field->setFocus();
        return;
    }
    showFound([&] {
        return orders::searchOrders(
            store::mainDb(), bride ? orders::SearchBy::BrideMobile : orders::SearchBy::GroomMobile,
            field->text().trimmed());
    });
}

void OrderSearchPanel::listStage() {
    showFound([this] { return setup_.listQuery(store::mainDb()); });
}

void OrderSearchPanel::searchRange() {
    showFound([this] {
        // This is reached only through the range button, which exists only when rangeStage is set.
        // Both dates are passed as the boxes show them.
        return orders::openOrdersDueBetween(store::mainDb(), *setup_.rangeStage, from_->date(),
                                            to_->date());
    });
}

void OrderSearchPanel::chooseRow(int row) {
    // A row outside the current rows emits nothing.
    if (row < 0 || row >= rows_->rowCount()) return;
    emit cardChosen(rows_->rowAt(row).member);
}

}  // namespace studio::ui
