#pragma once

#include <QStringList>
#include <QTableWidget>

namespace studio::ui {

// The read-only two-column list of the picture settings windows.
QTableWidget* makeSettingsList(QWidget* parent, const QStringList& headings);
void fillSettingsList(QTableWidget* list, const std::vector<QStringList>& rows);

}  // namespace studio::ui
