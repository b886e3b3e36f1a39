#pragma once

#include "core/customers/CustomerExport.h"

#include <QStringList>
#include <functional>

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

}  // namespace studio::ui
