#pragma once

#include "core/staff/Salary.h"

#include <QDialog>

class QComboBox;
class QLineEdit;
class QTabWidget;

namespace studio::ui {

// "员工奖罚": enters one reward or one penalty of an employee.
class TFormJIANGFA : public QDialog {
    Q_OBJECT
public:
    explicit TFormJIANGFA(QWidget* parent = nullptr);

    struct Entry {
        staff::RewardKind kind;
        QComboBox* name;
        QLineEdit* reason;
        QLineEdit* amount;
        QLineEdit* signature;
        QLineEdit* date;
        QString lastDate;  // the date box's last valid text, restored over a wrong one
    };
    QTabWidget* tabs() const { return tabs_; }
    Entry& entry(staff::RewardKind kind) {
        return entries_[kind == staff::RewardKind::Reward ? 0 : 1];
    }
    bool save(Entry& entry);  // "保存"

private:
    QWidget* makePage(Entry& entry);

    QTabWidget* tabs_;
    Entry entries_[2];
};

}  // namespace studio::ui
