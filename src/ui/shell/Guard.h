#pragma once

#include <QString>

class QWidget;

namespace studio::ui {

inline QString noRightMessage() {
    return QStringLiteral("您没有操作该项目的权限，谢谢合作！");
}
// The refusals that name what is refused.
inline QString noRefundRightMessage() {
    return QStringLiteral("您没有退单权限，请和管理员联系。");
}
inline QString noExportRightMessage() {
    return QStringLiteral("您没有\"倒出数据到EXCEL\"的权限，请与管理员联系！");
}
inline QString noFinanceCalendarRightMessage() {
    return QStringLiteral("您没有权限查看财务日历！");
}

// The check every guarded command makes just before acting: reads the current
// operator's right anew; on refusal shows the message (the general one unless
// given) and returns false. An empty right allows.
bool allowed(QWidget* parent, const QString& right, const QString& refusal = noRightMessage());

}  // namespace studio::ui
