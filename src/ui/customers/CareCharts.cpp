/*
 * Provides the helpers the customer-care charts share. chartDateEdit makes a named date box with
 * the application's date format and a calendar popup. showBars replaces a series' bars with one
 * labelled bar set and rebuilds both axes on every call.
 */
#include "ui/customers/CareCharts.h"

#include "core/common/Dates.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QDateEdit>
#include <QValueAxis>
#include <algorithm>
#include <cmath>

namespace studio::ui {

QDateEdit* chartDateEdit(QWidget* parent, const QDate& date, const char* name) {
    auto* edit = new QDateEdit(date, parent);
    edit->setObjectName(QString::fromLatin1(name));
    edit->setDisplayFormat(QString::fromLatin1(dates::kFormat));
    edit->setCalendarPopup(true);
    return edit;
}

void showBars(QChart* chart, QBarSeries* series, const QString& valueCaption,
              const QList<std::pair<QString, double>>& bars, bool wholeNumbers) {
    series->clear();
    // Old axes are removed and deleted so that repeated counts do not stack axes on the chart.
    for (QAbstractAxis* axis : chart->axes()) {
        chart->removeAxis(axis);
        delete axis;
    }
    auto* set = new QBarSet(valueCaption);
    QStringList labels;
    // low and high start at 0, so the value axis always includes zero.
    double low = 0, high = 0;
    for (const auto& [label, value] : bars) {
        *set << value;
        labels << label;
        low = std::min(low, value);
        high = std::max(high, value);
    }
    set->setLabelColor(Qt::black);
    series->append(set);
    series->setLabelsVisible(true);
    series->setLabelsPosition(QAbstractBarSeries::LabelsOutsideEnd);
    series->setLabelsPrecision(wholeNumbers ? 6 : 4);
    auto* categories = new QBarCategoryAxis;
    categories->append(labels);
    auto* values = new QValueAxis;
    // The margin is a tenth of the span, but at least 1. Example: values 3 and 47 give a margin of
    // 4.7 and a range of 0 to 52; values -5 and 20 give a margin of 2.5 and a range of -8 to 23.
    const double margin = std::max(1.0, (high - low) / 10);
    values->setRange(low < 0 ? std::floor(low - margin) : 0, std::ceil(high + margin));
    // Both formats show the axis labels without decimals.
    values->setLabelFormat(wholeNumbers ? QStringLiteral("%d") : QStringLiteral("%.0f"));
    values->setTitleText(valueCaption);
    chart->addAxis(categories, Qt::AlignBottom);
    chart->addAxis(values, Qt::AlignLeft);
    series->attachAxis(categories);
    series->attachAxis(values);
}

}  // namespace studio::ui
