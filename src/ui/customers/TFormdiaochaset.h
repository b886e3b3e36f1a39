#pragma once

#include <QDialog>

class QLineEdit;
class QListWidget;
class QTabWidget;

namespace studio::ui {

// The survey's option texts, a tab per question: choose an option, edit its text
// below and "保 存" stores it for the survey and its chart alike.
class TFormdiaochaset : public QDialog {
    Q_OBJECT
public:
    explicit TFormdiaochaset(QWidget* parent = nullptr);

    QTabWidget* tabs() const { return tabs_; }
    QListWidget* options(int question) const { return lists_[question]; }
    QLineEdit* editBox(int question) const { return edits_[question]; }

public Q_SLOTS:
    void save();  // "保 存" of the shown tab

private:
    void reload(int question);

    QTabWidget* tabs_;
    QListWidget* lists_[4] = {};
    QLineEdit* edits_[4] = {};
};

}  // namespace studio::ui
