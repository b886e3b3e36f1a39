#pragma once

#include "core/customers/CustomerExport.h"
#include "core/customers/OrderFields.h"

#include <QStringList>
#include <functional>
#include <span>

class QWidget;

namespace studio::ui {

// Asks before files that exist are replaced; true when none exists or the
// operator agrees.
bool mayReplaceFiles(QWidget* parent, const QStringList& files);

// Runs an export under a progress bar with "取消"; says where the files went, or
// what went wrong. A cancelled export leaves no file and says nothing.
customers::ExportOutcome runExport(
    QWidget* parent,
    const std::function<customers::ExportOutcome(const customers::ExportProgress&)>& run);

// Asks whether to export the list, then lets the operator name the .xlsx/.html
// pair; empty when the operator declines or cancels.
QString chooseListExport(QWidget* parent);

// Writes the orders of keys, with columns under title, to the pair named by
// chosenPath, asking before either file is replaced.
bool exportOrderListTo(QWidget* parent, const QString& chosenPath, std::span<const qint64> keys,
                       const QList<customers::ListColumn>& columns, const QString& title);

}  // namespace studio::ui
