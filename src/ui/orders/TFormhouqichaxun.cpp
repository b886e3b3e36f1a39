/*
 * A dialog listing goods lines of production not yet finished. query reads them all into items_
 * and splits them, by their package flag, into two row models: package goods in list 0 and added
 * goods in list 1. exportToExcel asks for confirmation and a file name, and exportTo writes items_
 * as an xlsx table. open creates a maximised window that deletes itself when closed, and can run
 * the query at once.
 */
#include "ui/orders/TFormhouqichaxun.h"

#include "ui/widgets/NamedButton.h"

#include "core/production/StagePrints.h"
#include "core/reports/XlsxExport.h"
#include "core/store/Connections.h"
#include "core/store/DbError.h"
#include "ui/shell/Messages.h"
#include "ui/widgets/Hint.h"
#include "ui/widgets/ListView.h"

#include <QDir>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace studio::ui {
namespace {

using production::UnfinishedItem;

// Column 5 is the goods name. The constructor stretches that index in both lists, so the order
// here and the index there must agree.
QList<models::Column<UnfinishedItem>> itemColumns() {
    using C = models::Columns<UnfinishedItem>;
    return {C::text(QStringLiteral("会员卡号"), &UnfinishedItem::member),
            C::number(QStringLiteral("客户编号"), &UnfinishedItem::kehuid),
            C::text(QStringLiteral("男宾姓名"), &UnfinishedItem::name),
            C::text(QStringLiteral("女宾姓名"), &UnfinishedItem::namev),
            C::date(QStringLiteral("取件时间"), &UnfinishedItem::qujiandate),
            C::text(QStringLiteral("商品名称"), &UnfinishedItem::goodsName),
            C::number(QStringLiteral("商品数量"), &UnfinishedItem::quantity)};
}

}  // namespace

TFormhouqichaxun::TFormhouqichaxun(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("TFormhouqichaxun"));
    setWindowTitle(QStringLiteral("后期未完成的商品查询"));
    auto* layout = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    auto* heading = new QLabel(
        QStringLiteral(
            "查询截止到目前未加工完成的商品：该查询只列出已经选完片而没有后期制作完成的商品。"),
        this);
    heading->setObjectName(QStringLiteral("heading"));
    heading->setWordWrap(true);
    markAsHint(heading, QStringLiteral("font-weight: bold;"));
    top->addWidget(heading, 1);
    // Each entry pairs a caption and an object name with the slot its button calls. Adding a
    // command only needs a new entry.
    const struct {
        const char16_t* text;
        const char* name;
        void (TFormhouqichaxun::*slot)();
    } commands[] = {{u"查询", "queryButton", &TFormhouqichaxun::query},
                    {u"倒出到Excel", "exportButton", &TFormhouqichaxun::exportToExcel}};
    for (const auto& c : commands) {
        auto* b = namedButton(this, QString::fromUtf16(c.text), c.name);
        connect(b, &QPushButton::clicked, this, c.slot);
        top->addWidget(b);
    }
    auto* close = namedButton(this, QStringLiteral("关闭"), "closeButton");
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    top->addWidget(close);
    layout->addLayout(top);

    const char16_t* captions[] = {u"套系商品", u"增加商品"};
    const char* names[] = {"packageList", "addedList"};
    // Index 0 is the package list and index 1 the added list. This matches packageList, addedList
    // and the split in query.
    for (int i = 0; i < 2; ++i) {
        auto* caption = new QLabel(QStringLiteral("%1：以下为客户已选完片但后期没有制作完成的件")
                                       .arg(QString::fromUtf16(captions[i])),
                                   this);
        caption->setStyleSheet(QStringLiteral("font-weight: bold;"));
        rows_[i] = new models::RowModel<UnfinishedItem>(itemColumns(), this);
        auto* list = new ListView(rows_[i], QString::fromLatin1(names[i]), this);
        list->horizontalHeader()->setSectionResizeMode(5, QHeaderView::Stretch);
        caption->setBuddy(list);
        lists_[i] = list;
        layout->addWidget(caption);
        layout->addWidget(list, 1);
    }
    resize(1000, 700);
}

TFormhouqichaxun* TFormhouqichaxun::open(QWidget* parent, bool query) {
    auto* window = new TFormhouqichaxun(parent);
    // WA_DeleteOnClose frees the window on close, so the returned pointer must not be used after
    // the user closes it.
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->showMaximized();
    if (query) window->query();
    return window;
}

void TFormhouqichaxun::query() {
    try {
        // On a database error, items_ and both lists keep their previous contents.
        items_ = production::unfinishedItems(store::mainDb());
    } catch (const DbError& e) {
        warn(this, e.userMessage());
        return;
    }
    QList<UnfinishedItem> split[2];
    // A line with package true goes to list 0. Every other line goes to list 1, so each item
    // appears in exactly one list.
    for (const UnfinishedItem& i : std::as_const(items_)) split[i.package ? 0 : 1].append(i);
    for (int i = 0; i < 2; ++i) rows_[i]->setRows(split[i]);
}

void TFormhouqichaxun::exportToExcel() {
    if (!ask(this, QStringLiteral("是否确认将当前数据导出到Excel中?"), QStringLiteral("程序提示")))
        return;
    // An empty path means the file dialog was cancelled, and nothing is written.
    const QString path = QFileDialog::getSaveFileName(
        this, QStringLiteral("倒出到Excel"),
        QDir::home().filePath(QStringLiteral("后期制作未完成的商品.xlsx")),
        QStringLiteral("Excel 文件 (*.xlsx)"));
    if (path.isEmpty()) return;
    exportTo(path);
}

bool TFormhouqichaxun::exportTo(const QString& path) {
    // The table is built from items_, the result of the last successful query. Before any query,
    // items_ is empty and the file has no item rows.
    const Status written = reports::writeXlsx(path, production::unfinishedItemsTable(items_));
    if (!written) {
        warn(this, written.message(), QStringLiteral("程序提示"));
        return false;
    }
    return true;
}

}  // namespace studio::ui
