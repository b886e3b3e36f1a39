#pragma once

#include <QString>
#include <QStringList>
#include <span>

namespace studio::access {

// One check box of the rights editor: its group, caption and the right column it
// is bound to. Several boxes may share a column ("e6").
struct RightBox {
    const char16_t* group;  // empty for the two loose boxes
    const char16_t* caption;
    const char* column;
};

// Every box in the editor's order.
std::span<const RightBox> rightBoxes();
// Every boolean right column of czydmb, each once: the editor's columns, then the
// gift right and the two columns no window uses.
const QStringList& rightColumns();
bool isRightColumn(const QString& column);

}  // namespace studio::access
