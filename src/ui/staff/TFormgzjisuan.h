/*
 * Declares a dialog that steps through a salary sheet's rows, setting each employee's commission
 * rates, overtime and absence, and saving them one row at a time.
 */
#pragma once

#include "core/staff/Salary.h"

#include <QDialog>

class QComboBox;
class QLabel;
class QLineEdit;

namespace studio::ui {

// "提成计算": the commission rates, overtime and absence of one line of the salary
// sheet, stepping through the sheet's employees.
class TFormgzjisuan : public QDialog {
    Q_OBJECT
public:
    TFormgzjisuan(QList<staff::SalaryRow> sheet, int current, QWidget* parent = nullptr);

    QComboBox* scheme1() const { return scheme1_; }
    QComboBox* scheme2() const { return scheme2_; }
    QLineEdit* rate1() const { return rate1_; }
    QLineEdit* rate2() const { return rate2_; }
    QLineEdit* overtime() const { return overtime_; }
    QLineEdit* absence() const { return absence_; }
    // Index of the row shown; it changes only when showRow accepts an index within the sheet.
    int current() const { return current_; }

public Q_SLOTS:
    bool save();  // "保 存"
    void previous();
    void next();

private:
    void showRow(int index);
    void schemeChosen(QComboBox* box, QLineEdit* rate, const QList<staff::Scheme>& schemes);

    // Held by the dialog, moved in from the constructor argument.
    QList<staff::SalaryRow> sheet_;
    int current_;
    // Filled once in the constructor; the combo boxes list them in the same order, with the custom
    // entry appended.
    QList<staff::Scheme> schemes1_, schemes2_;
    QLabel* name_;
    QLabel* ye1_;
    QLabel* ye2_;
    QComboBox* scheme1_;
    QComboBox* scheme2_;
    QLineEdit* rate1_;
    QLineEdit* rate2_;
    QLineEdit* overtime_;
    QLineEdit* absence_;
};

}  // namespace studio::ui
