#pragma once

#include "core/customers/OrderFields.h"

#include <QList>
#include <QString>
#include <functional>
#include <span>

class QButtonGroup;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QWidget;

namespace studio::ui {

// A search group of the customer windows: its modes (radio buttons, one at a time;
// none chosen when none is checked), its box and its "查询". Enter in the box runs
// the search as the button does.
struct SearchMode {
    QString text;
    const char* name;
    bool checked = false;
};
struct SearchGroup {
    QGroupBox* group = nullptr;
    QButtonGroup* modes = nullptr;  // ids in the order given
    QLineEdit* box = nullptr;
    QPushButton* button = nullptr;
};
SearchGroup searchGroup(QWidget* parent, const QString& title, const QList<SearchMode>& modes,
                        const char* boxName, const char* buttonName,
                        const std::function<void()>& search);

// Prints the orders of keys through the list template; shows what went wrong.
void printOrders(QWidget* parent, const QString& caption, std::span<const qint64> keys,
                 const QList<customers::ListColumn>& columns, const QString& subtitle);

}  // namespace studio::ui
