#pragma once

#include <QWidget>

namespace studio::ui {

// The splash window: borderless, centred, filled with the splash picture.
class TFromStart : public QWidget {
    Q_OBJECT
public:
    explicit TFromStart(QWidget* parent = nullptr);
    // Shows the splash for the given time while keeping the display painted.
    void showFor(int milliseconds);

protected:
    void paintEvent(QPaintEvent* event) override;
};

}  // namespace studio::ui
