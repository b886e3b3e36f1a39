#pragma once

#include <QDate>
#include <QDialog>

class QTabWidget;

namespace studio::ui {

class CalendarPanel;
class DetailPanel;
class SummaryPanel;

// "日财务报表": today's takings, expenses and staff performance, and the month's
// finance calendar. The day is the one on which the window was opened; every tab
// reads its figures anew whenever it is shown.
class TFormRiBaoBiao : public QDialog {
    Q_OBJECT
public:
    explicit TFormRiBaoBiao(QWidget* parent = nullptr);

    const QDate& day() const { return day_; }
    QTabWidget* tabs() const { return tabs_; }
    SummaryPanel* summary() const { return summary_; }
    DetailPanel* detail() const { return detail_; }
    CalendarPanel* calendar() const { return calendar_; }

public Q_SLOTS:
    void computeSummary();
    void computeDetail();
    // "打印日报表": the whole day on one report.
    void printReport();

private:
    void tabShown(int index);

    QDate day_;
    QTabWidget* tabs_;
    SummaryPanel* summary_;
    DetailPanel* detail_;
    CalendarPanel* calendar_;
};

}  // namespace studio::ui
