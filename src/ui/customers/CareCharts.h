#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <utility>

class QBarSeries;
class QChart;
class QDateEdit;
class QWidget;

namespace studio::ui {

// What the customer-care charts share: a period's date boxes and a bar chart of
// labelled values (its axes made anew for every count).
QDateEdit* chartDateEdit(QWidget* parent, const QDate& date, const char* name);
void showBars(QChart* chart, QBarSeries* series, const QString& valueCaption,
              const QList<std::pair<QString, double>>& bars, bool wholeNumbers);

}  // namespace studio::ui
