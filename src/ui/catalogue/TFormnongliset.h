#pragma once

#include <QDialog>

class QRadioButton;

namespace studio::ui {

// Whether birthdays and wedding anniversaries are kept in the solar or the lunar
// calendar; applies at once.
class TFormnongliset : public QDialog {
    Q_OBJECT
public:
    explicit TFormnongliset(QWidget* parent = nullptr);

public Q_SLOTS:
    void save();

private:
    QRadioButton* birthdaySolar_;
    QRadioButton* birthdayLunar_;
    QRadioButton* anniversarySolar_;
    QRadioButton* anniversaryLunar_;
};

}  // namespace studio::ui
