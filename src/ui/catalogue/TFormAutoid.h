#pragma once

#include <QDialog>

class QLabel;
class QRadioButton;

namespace studio::ui {

// Whether card numbers are typed (or swiped) or generated.
class TFormAutoid : public QDialog {
    Q_OBJECT
public:
    explicit TFormAutoid(QWidget* parent = nullptr);

public Q_SLOTS:
    void save();

private:
    QRadioButton* typed_;
    QRadioButton* generated_;
    QLabel* current_;
};

}  // namespace studio::ui
