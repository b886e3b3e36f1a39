/*
 * Makes a push button with an object name that is never auto-default, so Enter in a box cannot
 * press it.
 */
#include "ui/widgets/NamedButton.h"

#include <QPushButton>

namespace studio::ui {

QPushButton* namedButton(QWidget* parent, const QString& text, const char* name) {
    auto* b = new QPushButton(text, parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setAutoDefault(false);
    return b;
}

}  // namespace studio::ui
