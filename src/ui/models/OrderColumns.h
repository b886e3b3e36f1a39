#pragma once

#include "core/orders/OrderRows.h"
#include "core/orders/StageOrder.h"
#include "ui/models/RowModel.h"

#include <QStringList>

namespace studio::ui::models {

using OrderModel = RowModel<orders::OrderRow>;
using OrderColumn = Column<orders::OrderRow>;

// The columns of the order lists, named by the order column they show
// ("member", "qujiandate", …; "fuwurenyuanend" is the shoot mark 已拍/未拍), with
// their usual caption or the one given.
OrderColumn orderColumn(const QString& column);
OrderColumn orderColumn(const QString& column, const QString& caption);
QList<OrderColumn> orderColumns(const QStringList& columns);
// The usual caption of an order column; the name itself when it has none.
QString orderColumnCaption(const QString& column);

using PaymentModel = RowModel<orders::PaymentRow>;
// A list of an order's payments under the captions given to its number, item,
// amount, date and (when a fifth caption is given) employee.
PaymentModel* newPaymentModel(const QStringList& captions, QObject* parent);

}  // namespace studio::ui::models
