#include "ui/widgets/OrderSearchPanel.h"

#include "ui/widgets/NamedButton.h"

#include "core/common/Dates.h"
#include "core/orders/OrderLookup.h"
#include "core/store/Connections.h"
#include "core/store/DbError.h"
#include "ui/shell/Messages.h"

#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QSqlRecord>
#include <QTableWidget>
#include <QVBoxLayout>

namespace studio::ui {
namespace {

class ClickHidesHint : public QObject {
public:
    explicit ClickHidesHint(QLabel* label) : QObject(label), label_(label) {
        label->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::MouseButtonRelease) label_->hide();
        return false;
    }

private:
    QLabel* label_;
};

bool isDateColumn(const QString& column) {
    return column.endsWith(QStringLiteral("date"));
}

}  // namespace

OrderSearchPanel::Setup OrderSearchPanel::Setup::shooting() {
    Setup s = forStage(orders::DueStage::Shooting, QStringLiteral("列出今天拍照客户"),
                       {QStringLiteral("member"),
                        QStringLiteral("paizhaodate"),
                        QStringLiteral("kehuid"),
                        QStringLiteral("sgid"),
                        QStringLiteral("name"),
                        QStringLiteral("tel"),
                        QStringLiteral("npostb"),
                        QStringLiteral("namev"),
                        QStringLiteral("vtel"),
                        QStringLiteral("vpostb"),
                        QStringLiteral("jiehundate"),
                        QStringLiteral("addr"),
                        QStringLiteral("nwork"),
                        QStringLiteral("taoxiname"),
                        QStringLiteral("jiage"),
                        QStringLiteral("yuyuedate"),
                        QStringLiteral("xunpiandate"),
                        QStringLiteral("qujiandate"),
                        QStringLiteral("xuanpianzhangshu"),
                        QStringLiteral("dingjin"),
                        QStringLiteral("pzsk"),
                        QStringLiteral("xpsk"),
                        QStringLiteral("qjsk"),
                        QStringLiteral("fuzeren"),
                        QStringLiteral("gsid")});
    return s;
}

OrderSearchPanel::Setup OrderSearchPanel::Setup::forStage(orders::DueStage stage,
                                                          const QString& listCaption,
                                                          const QStringList& columns) {
    Setup s;
    s.listCaption = listCaption;
    s.listQuery = [stage](const QSqlDatabase& db) {
        return orders::openOrdersDueBetween(db, stage, dates::today(), dates::today());
    };
    s.rangeStage = stage;
    s.columns = columns;
    return s;
}

QString OrderSearchPanel::columnCaption(const QString& column) {
    static const QHash<QString, QString> captions = {
        {QStringLiteral("member"), QStringLiteral("会员卡号")},
        {QStringLiteral("kehuid"), QStringLiteral("客户编号")},
        {QStringLiteral("sgid"), QStringLiteral("手工编号")},
        {QStringLiteral("name"), QStringLiteral("男宾姓名")},
        {QStringLiteral("tel"), QStringLiteral("男宾固定电话")},
        {QStringLiteral("npostb"), QStringLiteral("男宾手机")},
        {QStringLiteral("namev"), QStringLiteral("女宾姓名")},
        {QStringLiteral("vtel"), QStringLiteral("女宾固定电话")},
        {QStringLiteral("vpostb"), QStringLiteral("女宾手机")},
        {QStringLiteral("jiehundate"), QStringLiteral("结婚时间")},
        {QStringLiteral("addr"), QStringLiteral("通信地址")},
        {QStringLiteral("nwork"), QStringLiteral("工作单位")},
        {QStringLiteral("taoxiname"), QStringLiteral("套系名称")},
        {QStringLiteral("jiage"), QStringLiteral("套系价格")},
        {QStringLiteral("yuyuedate"), QStringLiteral("预约时间")},
        {QStringLiteral("paizhaodate"), QStringLiteral("拍照时间")},
        {QStringLiteral("xunpiandate"), QStringLiteral("选片时间")},
        {QStringLiteral("qujiandate"), QStringLiteral("取件时间")},
        {QStringLiteral("xuanpianzhangshu"), QStringLiteral("选片张数")},
        {QStringLiteral("dingjin"), QStringLiteral("预约收款")},
        {QStringLiteral("pzsk"), QStringLiteral("套系补款")},
        {QStringLiteral("xpsk"), QStringLiteral("选片收款")},
        {QStringLiteral("qjsk"), QStringLiteral("取件收款")},
        {QStringLiteral("fuzeren"), QStringLiteral("制单人")},
        {QStringLiteral("gsid"), QStringLiteral("分店")},
    };
    return captions.value(column, column);
}

OrderSearchPanel::OrderSearchPanel(const Setup& setup, QWidget* parent)
    : QFrame(parent), setup_(setup) {
    setObjectName(QStringLiteral("searchPanel"));
    setFrameShape(QFrame::StyledPanel);
    setAutoFillBackground(true);
    auto* layout = new QVBoxLayout(this);
    auto* fields = new QGridLayout;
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
    connect(brideNameRun, &QPushButton::clicked, this, [this] { searchByName(brideName_, true); });
    connect(groomNameRun, &QPushButton::clicked, this, [this] { searchByName(groomName_, false); });
    connect(brideMobileRun, &QPushButton::clicked, this,
            [this] { searchByMobile(brideMobile_, true); });
    connect(groomMobileRun, &QPushButton::clicked, this,
            [this] { searchByMobile(groomMobile_, false); });
    connect(brideName_, &QLineEdit::returnPressed, brideNameRun, &QPushButton::click);
    connect(groomName_, &QLineEdit::returnPressed, groomNameRun, &QPushButton::click);
    connect(brideMobile_, &QLineEdit::returnPressed, brideMobileRun, &QPushButton::click);
    connect(groomMobile_, &QLineEdit::returnPressed, groomMobileRun, &QPushButton::click);
    layout->addLayout(fields);

    auto* commands = new QHBoxLayout;
    auto* list = namedButton(this, setup_.listCaption, "listButton");
    list->setVisible(bool(setup_.listQuery));
    connect(list, &QPushButton::clicked, this, &OrderSearchPanel::listStage);
    commands->addWidget(list);
    if (setup_.rangeStage) {
        auto date = [&](const QString& caption, const QString& name, const QDate& day) {
            auto* label = new QLabel(caption, this);
            auto* edit = new QDateEdit(day, this);
            edit->setObjectName(name);
            edit->setDisplayFormat(QString::fromLatin1(dates::kFormat));
            edit->setCalendarPopup(true);
            label->setBuddy(edit);
            commands->addWidget(label);
            commands->addWidget(edit);
            return edit;
        };
        from_ = date(QStringLiteral("从"), QStringLiteral("fromDate"), dates::today().addDays(-30));
        to_ = date(QStringLiteral("到"), QStringLiteral("toDate"), dates::today());
        auto* range = namedButton(this, QStringLiteral("查询"), "rangeSearch");
        connect(range, &QPushButton::clicked, this, &OrderSearchPanel::searchRange);
        commands->addWidget(range);
    }
    commands->addStretch();
    auto* close = namedButton(this, QStringLiteral("关 闭"), "closeSearch");
    connect(close, &QPushButton::clicked, this, &OrderSearchPanel::closeRequested);
    commands->addWidget(close);
    layout->addLayout(commands);

    hint_ = new QLabel(QStringLiteral("提示：查询出来后双击记录就可以进入流程。"), this);
    hint_->setObjectName(QStringLiteral("searchHint"));
    hint_->setStyleSheet(QStringLiteral("color: #a03040;"));
    hint_->setCursor(Qt::PointingHandCursor);
    new ClickHidesHint(hint_);
    layout->addWidget(hint_);

    results_ = new QTableWidget(0, int(setup_.columns.size()), this);
    results_->setObjectName(QStringLiteral("searchResults"));
    QStringList headers;
    for (const QString& c : setup_.columns) headers << columnCaption(c);
    results_->setHorizontalHeaderLabels(headers);
    results_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    results_->setSelectionBehavior(QAbstractItemView::SelectRows);
    results_->setSelectionMode(QAbstractItemView::SingleSelection);
    results_->verticalHeader()->setDefaultSectionSize(22);
    connect(results_, &QTableWidget::cellDoubleClicked, this,
            [this](int row, int) { chooseRow(row); });
    layout->addWidget(results_, 1);
}

void OrderSearchPanel::showResults(QSqlQuery query) {
    results_->setRowCount(0);
    int row = 0;
    while (query.next()) {
        results_->insertRow(row);
        const QSqlRecord record = query.record();
        for (int c = 0; c < setup_.columns.size(); ++c) {
            const QString& column = setup_.columns[c];
            const QVariant value = record.value(column);
            const QString text = isDateColumn(column)
                                     ? dates::toText(dates::fromText(value.toString()))
                                     : value.toString();
            results_->setItem(row, c, new QTableWidgetItem(text));
        }
        ++row;
    }
    results_->resizeColumnsToContents();
}

void OrderSearchPanel::searchByName(QLineEdit* field, bool bride) {
    try {
        showResults(orders::searchOrders(
            store::mainDb(), bride ? orders::SearchBy::BrideName : orders::SearchBy::GroomName,
            field->text()));
    } catch (const DbError& e) {
        warn(this, e.userMessage());
    }
}

void OrderSearchPanel::searchByMobile(QLineEdit* field, bool bride) {
    if (field->text().trimmed().isEmpty()) {
        info(this, bride ? QStringLiteral("请输入女宾手机号，然后在点查询！")
                         : QStringLiteral("请输入男宾手机号，然后在点查询！"));
        field->setFocus();
        return;
    }
    try {
        showResults(orders::searchOrders(
            store::mainDb(), bride ? orders::SearchBy::BrideMobile : orders::SearchBy::GroomMobile,
            field->text().trimmed()));
    } catch (const DbError& e) {
        warn(this, e.userMessage());
    }
}

void OrderSearchPanel::listStage() {
    try {
        showResults(setup_.listQuery(store::mainDb()));
    } catch (const DbError& e) {
        warn(this, e.userMessage());
    }
}

void OrderSearchPanel::searchRange() {
    try {
        showResults(orders::openOrdersDueBetween(store::mainDb(), *setup_.rangeStage, from_->date(),
                                                 to_->date()));
    } catch (const DbError& e) {
        warn(this, e.userMessage());
    }
}

void OrderSearchPanel::chooseRow(int row) {
    const int cardColumn = int(setup_.columns.indexOf(QStringLiteral("member")));
    if (row < 0 || cardColumn < 0 || !results_->item(row, cardColumn)) return;
    emit cardChosen(results_->item(row, cardColumn)->text());
}

}  // namespace studio::ui
