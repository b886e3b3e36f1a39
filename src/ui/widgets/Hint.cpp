/*
 * Gives every hint one colour through a shared style sheet, builds word-wrapped note labels on it,
 * and can attach a filter that hides the label when the mouse is released over it.
 */
#include "ui/widgets/Hint.h"

#include <QEvent>
#include <QLabel>

namespace studio::ui {
namespace {

// The filter is parented to its label, so it is deleted with the label.
class ClickHides : public QObject {
public:
    explicit ClickHides(QLabel* label) : QObject(label), label_(label) {
        label->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::MouseButtonRelease) label_->hide();
        // Returning false lets the label still receive the release event.
        return false;
    }

private:
    QLabel* label_;
};

}  // namespace

QString hintStyle() {
    return QStringLiteral("color: #a03040;");
}

void markAsHint(QLabel* label, const QString& moreStyle) {
    // Any extra style is appended after a space, so its rules follow the colour rule.
    label->setStyleSheet(moreStyle.isEmpty() ? hintStyle() : hintStyle() + u' ' + moreStyle);
}

QLabel* noteLabel(const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setWordWrap(true);
    markAsHint(label);
    return label;
}

QLabel* hidingHint(const QString& text, QWidget* parent) {
    QLabel* label = noteLabel(text, parent);
    label->setCursor(Qt::PointingHandCursor);
    // The label owns the filter, so nothing else needs to keep or delete it.
    new ClickHides(label);
    return label;
}

}  // namespace studio::ui
