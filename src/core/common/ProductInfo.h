/*
 * Provides one fixed title string, built from a literal on each call.
 */
#pragma once

#include <QString>

namespace studio {

inline QString productTitle() {
    return QStringLiteral("【Orvena】婚纱影楼管理系统");
}

}  // namespace studio
