/*
 * Builds and fills the read-only tables of the picture settings windows: one row selected at a
 * time, no editing, and the last column stretched. makeSettingsList sets the columns from the
 * headings, and fillSettingsList replaces the rows.
 */
#include "ui/photos/PhotoSettingsList.h"

#include <QHeaderView>

namespace studio::ui {

QTableWidget* makeSettingsList(QWidget* parent, const QStringList& headings) {
    auto* list = new QTableWidget(0, int(headings.size()), parent);
    list->setObjectName(QStringLiteral("DBGrid1"));
    list->setHorizontalHeaderLabels(headings);
    list->setSelectionBehavior(QAbstractItemView::SelectRows);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list->verticalHeader()->hide();
    list->horizontalHeader()->setStretchLastSection(true);
    return list;
}

void fillSettingsList(QTableWidget* list, const std::vector<QStringList>& rows) {
    list->setRowCount(int(rows.size()));
    // The row count is set first, so extra old rows go away; cells beyond the column count are
    // skipped, and a short row leaves its last cells empty.
    for (int r = 0; r < int(rows.size()); ++r)
        for (int c = 0; c < rows[size_t(r)].size() && c < list->columnCount(); ++c)
            list->setItem(r, c, new QTableWidgetItem(rows[size_t(r)][c]));
}

}  // namespace studio::ui
