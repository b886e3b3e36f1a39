#include "ui/orders/TFormTDyuanyin.h"

#include "ui/widgets/NamedButton.h"

#include "core/orders/Cancellation.h"
#include "core/store/Connections.h"
#include "core/store/DbError.h"
#include "core/store/Schema.h"
#include "ui/shell/Messages.h"
#include "ui/widgets/KeyFilter.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace studio::ui {

TFormTDyuanyin::TFormTDyuanyin(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("TFormTDyuanyin"));
    setWindowTitle(QStringLiteral("退单原因设置"));
    auto* layout = new QVBoxLayout(this);
    list_ = new QTableWidget(0, 2, this);
    list_->setObjectName(QStringLiteral("reasonList"));
    list_->setHorizontalHeaderLabels({QStringLiteral("编号"), QStringLiteral("退单原因")});
    list_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list_->setSelectionBehavior(QAbstractItemView::SelectRows);
    list_->setSelectionMode(QAbstractItemView::SingleSelection);
    list_->verticalHeader()->hide();
    list_->horizontalHeader()->setStretchLastSection(true);
    layout->addWidget(list_, 1);
    auto* row = new QHBoxLayout;
    auto* caption = new QLabel(QStringLiteral("退单原因："), this);
    input_ = new QLineEdit(this);
    input_->setObjectName(QStringLiteral("reasonInput"));
    input_->setMaxLength(
        schema::columnWidth(QStringLiteral("tdyuanyin"), QStringLiteral("tdyuanyin")));
    caption->setBuddy(input_);
    row->addWidget(caption);
    row->addWidget(input_, 1);
    layout->addLayout(row);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    auto* add = new QPushButton(QStringLiteral("增加"), this);
    add->setObjectName(QStringLiteral("addButton"));
    add->setAutoDefault(true);
    auto* remove = namedButton(this, QStringLiteral("删除"), "deleteButton");
    auto* close = namedButton(this, QStringLiteral("关闭"), "closeButton");
    buttons->addWidget(add);
    buttons->addWidget(remove);
    buttons->addWidget(close);
    layout->addLayout(buttons);
    connect(add, &QPushButton::clicked, this, &TFormTDyuanyin::addReason);
    connect(remove, &QPushButton::clicked, this, &TFormTDyuanyin::deleteReason);
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    chainEnter({input_, add});
    reload();
    input_->setFocus();
    resize(420, 420);
}

void TFormTDyuanyin::reload() {
    list_->setRowCount(0);
    try {
        for (const orders::Reason& r : orders::cancellationReasons(store::mainDb())) {
            const int row = list_->rowCount();
            list_->insertRow(row);
            auto* id = new QTableWidgetItem(QString::number(r.id));
            id->setData(Qt::UserRole, r.id);
            list_->setItem(row, 0, id);
            list_->setItem(row, 1, new QTableWidgetItem(r.text));
        }
    } catch (const DbError& e) {
        warn(this, e.userMessage());
    }
}

void TFormTDyuanyin::addReason() {
    const QString text = input_->text().trimmed();
    if (!text.isEmpty()) {
        try {
            orders::addCancellationReason(store::mainDb(), text);
        } catch (const DbError& e) {
            warn(this, e.userMessage());
            return;
        }
        reload();
        list_->selectRow(list_->rowCount() - 1);
    }
    input_->clear();
    input_->setFocus();
}

void TFormTDyuanyin::deleteReason() {
    const int row = list_->currentRow();
    if (row < 0 || !list_->item(row, 0)) return;
    try {
        orders::deleteCancellationReason(store::mainDb(),
                                         list_->item(row, 0)->data(Qt::UserRole).toLongLong());
    } catch (const DbError& e) {
        warn(this, e.userMessage());
        return;
    }
    reload();
}

}  // namespace studio::ui
