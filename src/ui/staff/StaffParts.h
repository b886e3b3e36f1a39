#pragma once

#include "core/finance/FinanceReports.h"

#include <QDate>
#include <QString>

class QBoxLayout;
class QDateEdit;
class QHBoxLayout;
class QLabel;
class QPushButton;
class QWidget;

namespace studio::ui {

// The parts the staff statistics windows share.

// A date picker named for tests, in the studio's date format.
QDateEdit* staffDateBox(const QDate& day, const char* name, QWidget* parent);

// The period row of a statistic: "<from caption>" picker "<to caption>" picker,
// then the row's commands.
struct PeriodBoxes {
    QDateEdit* from;
    QDateEdit* to;
    QHBoxLayout* row;
    finance::Period period() const;
};
// Pickers at today − 30 days and today unless told.
PeriodBoxes addPeriodRow(QBoxLayout* layout, QWidget* parent, const char* prefix,
                         const QString& fromCaption = QStringLiteral("开始日期："),
                         const QString& toCaption = QStringLiteral("结束日期："),
                         int daysBack = 30);

// A caption above a widget, in one box.
QWidget* captioned(const QString& caption, QWidget* content, QWidget* parent);

// The branch of this installation (iset.gsid).
QString currentBranch();

}  // namespace studio::ui
