#pragma once

#include <QString>

class QLabel;
class QWidget;

namespace studio::ui {

// The studio's hints and notes: one colour for every window.
QString hintStyle();  // the style sheet of a hint label
// Gives a label the hint colour, with more style (a size, bold) when asked.
void markAsHint(QLabel* label, const QString& moreStyle = QString());
// A word-wrapped note line in the hint colour.
QLabel* noteLabel(const QString& text, QWidget* parent);
// A note that hides itself when clicked (the hint strips).
QLabel* hidingHint(const QString& text, QWidget* parent);

}  // namespace studio::ui
