#pragma once

#include <QDialog>

class QDateEdit;
class QPushButton;
class QTabWidget;

namespace studio::ui {

class CalendarPanel;
class DetailPanel;
class Navigator;
class SummaryPanel;

// "财务报表": the daily report over a chosen period (a month, a quarter, a year),
// with the finance calendar. One window at a time, beside the main window.
class TFormYueBaoBiao : public QDialog {
    Q_OBJECT
public:
    // How an opener wants it: the tab it shows and computes at once.
    enum class Opening { Summary, YearSummary, Detail, Calendar };

    // The navigator opens the payment data check ("数据排错") when it is attached.
    explicit TFormYueBaoBiao(QWidget* parent = nullptr, Navigator* navigator = nullptr);

    // Shows the tab of the opening and computes it.
    void openOn(Opening opening);

    QTabWidget* tabs() const { return tabs_; }
    SummaryPanel* summary() const { return summary_; }
    DetailPanel* detail() const { return detail_; }
    CalendarPanel* calendar() const { return calendar_; }
    QDateEdit* summaryFrom() const { return summaryFrom_; }
    QDateEdit* summaryTo() const { return summaryTo_; }
    QDateEdit* detailFrom() const { return detailFrom_; }
    QDateEdit* detailTo() const { return detailTo_; }

public Q_SLOTS:
    void computeSummary();  // "开始统计" of the summary
    void computeDetail();   // "开始统计" of the detail
    void printSummary();    // "打印财务报表"

private:
    Navigator* navigator_;
    QTabWidget* tabs_;
    SummaryPanel* summary_;
    DetailPanel* detail_;
    CalendarPanel* calendar_;
    QDateEdit* summaryFrom_;
    QDateEdit* summaryTo_;
    QDateEdit* detailFrom_;
    QDateEdit* detailTo_;
};

}  // namespace studio::ui
