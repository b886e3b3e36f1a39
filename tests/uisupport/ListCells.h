#pragma once

// Reading what a list view shows, as the operator sees it.

#include <QAbstractItemView>
#include <QString>

namespace studio::test {

// The text a list view shows in a cell.
inline QString cell(const QAbstractItemView* view, int row, int column) {
    return view->model()->index(row, column).data().toString();
}

// The row of a list view whose column shows the text; -1 when none does.
inline int rowWith(const QAbstractItemView* view, int column, const QString& text) {
    for (int r = 0; r < view->model()->rowCount(); ++r)
        if (cell(view, r, column) == text) return r;
    return -1;
}

}  // namespace studio::test
