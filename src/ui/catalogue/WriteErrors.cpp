/*
 * Reports a refused store write: for a multi-row write it shows the 交易错误 prompt, which does not
 * use parent; otherwise it warns over parent.
 */
#include "ui/catalogue/WriteErrors.h"

#include "ui/shell/Messages.h"

namespace studio::ui {

void showWriteError(QWidget* parent, const DbError& error, bool severalRows) {
    if (severalRows)
        ShowPrompt(QStringLiteral("交易错误"),
                   QStringLiteral("没有保存，请关闭该窗口，重新进入。\n") + error.userMessage(),
                   false);
    else
        warn(parent, error.userMessage());
}

}  // namespace studio::ui
