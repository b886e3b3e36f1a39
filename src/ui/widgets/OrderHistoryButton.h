#pragma once

#include <QtGlobal>
#include <functional>

class QPushButton;
class QWidget;

namespace studio::ui {

// "操作记录" of the order windows: the audit trail of the order they show. The
// window that lists the trail registers how it opens on one order (with its right
// checked); until then the buttons stay disabled.
using OrderHistoryOpener = std::function<void(QWidget* parent, qint64 kehuid)>;
void setOrderHistoryOpener(OrderHistoryOpener opener);
// The button; kehuid gives the order shown at the click (0: none, nothing opens).
QPushButton* orderHistoryButton(QWidget* parent, std::function<qint64()> kehuid);

}  // namespace studio::ui
