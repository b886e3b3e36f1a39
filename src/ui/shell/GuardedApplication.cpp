/*
 * Delivers every event through QApplication::notify; a DbError escaping a handler becomes a 交易错误
 * warning over the active window, and the event counts as unhandled.
 */
#include "ui/shell/GuardedApplication.h"

#include "core/store/DbError.h"
#include "ui/shell/Messages.h"

namespace studio::ui {

bool GuardedApplication::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (const DbError& e) {
        warn(activeWindow(),
             QStringLiteral("数据库操作失败，刚才的操作没有完成：\n%1\n请关闭该窗口，重新进入！")
                 .arg(e.userMessage()),
             QStringLiteral("交易错误"));
    }
    return false;
}

}  // namespace studio::ui
