/*
 * Shows member points and rebates for one card or for all cards. showCard and showAll record what
 * is shown in shown_ and all_. load fetches the rows through memberPoints, selects the first one
 * and refreshes the photo, which comes from a separate picture connection opened with the window.
 * The photo is looked up again whenever the current row changes. Activating the window repeats the
 * last load, and activating a row opens TFormfanli2 for that member.
 */
#include "ui/customers/TFormfanli.h"

#include "core/store/Connections.h"
#include "core/store/DbError.h"
#include "ui/catalogue/PictureBox.h"
#include "ui/customers/TFormfanli2.h"
#include "ui/shell/Messages.h"
#include "ui/widgets/FormParts.h"
#include "ui/widgets/Hint.h"
#include "ui/widgets/ListView.h"
#include "ui/widgets/NamedButton.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace studio::ui {

namespace {

using Row = customers::MemberPoints;

// An absent value shows as an empty cell rather than zero; a present one is formatted by
// pointsText.
QVariant pointsCell(const std::optional<double>& v) {
    return v ? QVariant(customers::pointsText(*v)) : QVariant(QString());
}

}  // namespace

TFormfanli::TFormfanli(QWidget* parent)
    : QDialog(parent), pictures_(store::openPictureConnection()) {
    setObjectName(QStringLiteral("TFormfanli"));
    setWindowTitle(QStringLiteral("贵 宾 积 分 与 返 利"));
    auto* layout = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    card_ = new QLineEdit(this);
    card_->setObjectName(QStringLiteral("cardBox"));
    card_->setMaxLength(50);
    auto* cardCaption = new QLabel(QStringLiteral("输入会员卡号："), this);
    cardCaption->setBuddy(card_);
    QPushButton* ok = namedButton(this, QStringLiteral("确定"), "okButton");
    QPushButton* all = namedButton(this, QStringLiteral("列出全部"), "allButton");
    connect(ok, &QPushButton::clicked, this, &TFormfanli::showCard);
    connect(card_, &QLineEdit::returnPressed, this, &TFormfanli::showCard);
    connect(all, &QPushButton::clicked, this, &TFormfanli::showAll);
    top->addWidget(cardCaption);
    top->addWidget(card_);
    top->addWidget(ok);
    top->addWidget(all);
    top->addStretch(1);
    layout->addLayout(top);

    auto* note = noteLabel(
        QStringLiteral(
            "贵宾积分与返利说明：假设累计消费够指定的分数如680.00元升为会员，假设每消费"
            "20元钱商品为1分，积分累计计算方法：自己\n消费(20元/分) 介绍朋友消费(20元/"
            "1分)，返利方法：1分返价值1元的本店消费(所有)，双击下面的表格会弹出会员返利。"),
        this);
    note->setObjectName(QStringLiteral("note"));
    layout->addWidget(note);

    using C = models::Columns<Row>;
    // The first five columns read from the nested member record; points and remaining points go
    // through pointsCell, so absent values stay blank.
    rows_ = new models::RowModel<Row>(
        {C::text(QStringLiteral("会员卡号"), [](const Row& r) { return r.member.member; }),
         C::text(QStringLiteral("身份证号"), [](const Row& r) { return r.member.shenfenzheng; }),
         C::text(QStringLiteral("男宾姓名"), [](const Row& r) { return r.member.name; }),
         C::text(QStringLiteral("女宾姓名"), [](const Row& r) { return r.member.namev; }),
         C::text(QStringLiteral("联系电话"), [](const Row& r) { return r.member.tel; }),
         C::money(QStringLiteral("消费汇总"), &Row::consumption),
         {QStringLiteral("jifen"), models::Kind::Number,
          [](const Row& r) { return pointsCell(r.points); }},
         C::money(QStringLiteral("fanli"), &Row::rebate),
         {QStringLiteral("shengyujifen"), models::Kind::Number,
          [](const Row& r) { return pointsCell(r.remaining); }}},
        this);
    auto* middle = new QHBoxLayout;
    list_ = new ListView(rows_, QStringLiteral("pointsList"), this);
    connect(list_, &ListView::rowActivated, this, &TFormfanli::openRebate);
    middle->addWidget(list_, 1);
    photo_ = new PictureBox(QSize(160, 140), this);
    photo_->setObjectName(QStringLiteral("photo"));
    auto* side = new QVBoxLayout;
    side->addWidget(photo_);
    side->addStretch(1);
    middle->addLayout(side);
    layout->addLayout(middle, 1);
    addCommandRow(layout, this, {{}, QStringLiteral("关 闭"), CommandRowSpec::Close::Close});
    // Connected after the list is built, so each change of current row reloads the photo.
    connect(list_->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            &TFormfanli::showPhoto);
    fitToScreen(this, QSize(980, 560));
}

// Defined here, where ScopedConnection is a complete type, because unique_ptr must see the full
// type to delete it.
TFormfanli::~TFormfanli() = default;

void TFormfanli::showCard() {
    all_ = false;
    // The trimmed card is remembered so that changeEvent can repeat the same lookup.
    shown_ = card_->text().trimmed();
    load(shown_);
}

void TFormfanli::showAll() {
    all_ = true;
    shown_.clear();
    // An empty card together with all_ asks memberPoints for every member.
    load(QString());
}

void TFormfanli::load(const QString& card) {
    // In card mode an empty card loads nothing and leaves the table as it was.
    if (!all_ && card.isEmpty()) return;
    customers::PointsList list;
    try {
        list = customers::memberPoints(store::mainDb(), card);
    } catch (const DbError& e) {
        warn(this, e.userMessage());
        return;
    }
    // A refusal message is shown, but the returned rows still replace the table.
    if (!list.refusal.isEmpty()) info(this, list.refusal);
    rows_->setRows(list.rows);
    list_->selectRowIndex(list.rows.isEmpty() ? -1 : 0);
    // Called explicitly, so the photo also clears when the list comes back empty.
    showPhoto();
}

void TFormfanli::showPhoto() {
    // Cleared first, so that no row, a closed picture connection or a failed lookup all leave the
    // box empty.
    photo_->clearPicture();
    const int row = list_->currentRowIndex();
    if (row < 0 || !pictures_->isOpen()) return;
    try {
        photo_->showPicture(
            customers::memberPhoto(pictures_->db(), rows_->rowAt(row).member.member));
    } catch (const DbError&) {
        // The photo is a courtesy; the points stand without it.
    }
}

void TFormfanli::openRebate(int row) {
    if (row < 0) return;
    // open closes any rebate window already showing, so only the latest member's window remains.
    TFormfanli2::open(rows_->rowAt(row), this);
}

void TFormfanli::changeEvent(QEvent* event) {
    // A reload happens only when the window gains activation after a card or the full list has
    // been shown; card mode with an empty card is skipped.
    QDialog::changeEvent(event);
    // Points follow payments and rebates saved meanwhile in other windows.
    if (event->type() == QEvent::ActivationChange && isActiveWindow() &&
        (all_ || !shown_.isEmpty()))
        load(shown_);
}

}  // namespace studio::ui
