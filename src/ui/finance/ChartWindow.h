#pragma once

#include "core/common/Status.h"

#include <QDialog>

class QBoxLayout;
class QChart;
class QChartView;
class QLabel;
class QPainter;
class QPrinter;
class QPushButton;
class QStackedWidget;

namespace studio::ui {

class ListView;

// The frame of the statistics charts: a row of the window's own controls, the
// chart (or its figures as a table, "显示数据" / "不显示数据"), a note line, and
// print and picture export of the chart.
class ChartWindow : public QDialog {
    Q_OBJECT
public:
    QChart* chart() const { return chart_; }
    QChartView* chartView() const { return view_; }
    ListView* dataTable() const { return table_; }
    QLabel* apartNote() const { return apart_; }
    bool dataShown() const;

    // The chart as the picture export writes it (PNG, JPEG or BMP by the suffix).
    Status saveImage(const QString& path) const;
    // The chart on one page of the printer, its title above it.
    void printTo(QPrinter* printer) const;

public Q_SLOTS:
    void toggleData();   // "显示数据"
    void print();        // "打印": the print dialog, then the chart
    void exportImage();  // "保存图片": a file dialog, then the picture

protected:
    ChartWindow(const QString& objectName, const QString& caption, QWidget* parent);
    // The row above the chart that the window fills with its controls.
    QBoxLayout* controls() const { return controls_; }
    // The table under "显示数据"; the window gives the model.
    void setTable(ListView* table);
    // Text shown under the chart ("" hides it).
    void setApart(const QString& text);

private:
    QBoxLayout* controls_;
    QChart* chart_;
    QChartView* view_;
    ListView* table_ = nullptr;
    QStackedWidget* stack_;
    QLabel* apart_;
    QPushButton* dataButton_;
};

}  // namespace studio::ui
