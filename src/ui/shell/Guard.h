#pragma once

#include <QString>

class QWidget;

namespace studio::ui {

inline QString noRightMessage() { return QStringLiteral("您没有操作该项目的权限，谢谢合作！"); }

// The check every guarded command makes just before acting: reads the current
// operator's right anew; on refusal shows the message (the general one unless
// given) and returns false. An empty right allows.
bool allowed(QWidget* parent, const QString& right, const QString& refusal = noRightMessage());

}  // namespace studio::ui
