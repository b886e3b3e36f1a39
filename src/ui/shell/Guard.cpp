#include "shell/Guard.h"

#include "access/CurrentOperator.h"
#include "shell/Messages.h"

namespace studio::ui {

bool allowed(QWidget* parent, const QString& right, const QString& refusal) {
    if (right.isEmpty() || access::HasRight(right)) return true;
    info(parent, refusal);
    return false;
}

}  // namespace studio::ui
