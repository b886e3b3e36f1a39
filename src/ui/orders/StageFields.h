#pragma once

#include "ui/widgets/Hint.h"

#include <QString>
#include <QStringList>
#include <functional>

class QComboBox;
class QGridLayout;
class QLabel;
class QLineEdit;
class QWidget;

namespace studio::ui {

// The field rules the stage and payment windows share.
//
// An amount: digits, "-" and "."; leaving a filled box writes it "0.00" when it is
// a number.
void makeAmountField(QLineEdit* edit);
// A count of photos: digits only (and "." where fractions are allowed).
void makeCountField(QLineEdit* edit, bool withPoint = false);

// A date box: digits, "-" and "."; a text that is not a date is undone when the
// box is left. Today comes in when the box is clicked (always, or only when it is
// empty) and when the focus enters an empty box.
enum class TodayOn { Click, EmptyClick };
void makeDateField(QLineEdit* edit, TodayOn today = TodayOn::EmptyClick);

// A list of employee names that takes no typing. With a source the list is
// filled anew each time it drops down; the chosen name stays.
void makeNameList(QComboBox* list, const QStringList& names, const QString& current = QString());
void refillOnDropDown(QComboBox* list, std::function<QStringList()> source);

// Names of every employee, and of this branch's (renyuan where gsid = iset.gsid).
QStringList allEmployeeNames();
QStringList branchEmployeeNames();
// This installation's branch number.
QString branch();

// A caption and its field in a form grid; the caption is the field's buddy label.
QLabel* addField(QGridLayout* grid, int row, int column, const QString& caption, QWidget* field,
                 int span = 1);
// "交易错误" after a failed multi-row write, with the storage layer's reason.
void showTransactionError(QWidget* parent, const QString& text, const QString& reason);

}  // namespace studio::ui
