/*
 * Lets a command run when its right is empty or the current operator holds it, otherwise shows the
 * refusal.
 */
#include "ui/shell/Guard.h"

#include "core/access/CurrentOperator.h"
#include "ui/shell/Messages.h"

namespace studio::ui {

bool allowed(QWidget* parent, const QString& right, const QString& refusal) {
    if (right.isEmpty() || access::HasRight(right)) return true;
    info(parent, refusal);
    return false;
}

}  // namespace studio::ui
