#pragma once

#include "core/customers/Celebrations.h"
#include "ui/models/RowModel.h"

#include <QDate>
#include <QDialog>
#include <functional>

class QLabel;
class QTabWidget;

namespace studio::ui {

class ListView;

// The frame the birthday and anniversary windows share: tabs for today, tomorrow,
// this month and next month, each with "查询" and an export; one list under the
// tabs, cleared whenever another tab is shown; a tab that opens the calendar
// setting and a tab that closes the window. Non-modal, freed when closed.
class CelebrationWindow : public QDialog {
    Q_OBJECT
public:
    using Query = std::function<QList<customers::CelebrationRow>(
        const QSqlDatabase&, customers::CelebrationPeriod, const QDate&, bool)>;
    // Opens the calendar setting (a key of the navigator); empty: the tab has none.
    using Opener = std::function<void(QWidget*)>;

    QTabWidget* tabs() const { return tabs_; }
    ListView* list() const { return list_; }
    const QList<customers::CelebrationRow>& rows() const { return rows_->rows(); }
    // The day the lists count from (today unless a test sets another).
    void setToday(const QDate& today) { today_ = today; }

    // "查询" of the shown period tab.
    void query(customers::CelebrationPeriod period);
    // The reminder's "查看": the today tab with its query run.
    void runToday();
    // Writes the shown list as the window's spreadsheet; false (and said) on failure.
    bool exportTo(const QString& path);
    void exportList();  // asks for the file, then exportTo

    // What a window of the kind gives the frame.
    struct Setup {
        QString objectName, caption;
        QStringList periodTabs;  // today, tomorrow, this month, next month
        QString exportCaption;
        QString lunarNotice;
        std::function<bool()> solar;
        Query query;
        std::function<reports::ExportTable(const QList<customers::CelebrationRow>&)> table;
        QString calendarTab, closeTab;
        QList<models::Column<customers::CelebrationRow>> columns;
    };

protected:
    CelebrationWindow(const Setup& setup, Opener calendar, QWidget* parent);
    // The page under a period tab, for a window to add its notes.
    QWidget* periodPage(int index) const;
    // Adds a tab of the window's own before the calendar setting tab.
    void insertTab(QWidget* page, const QString& caption);
    void showRows(const QList<customers::CelebrationRow>& rows);
    QDate today() const { return today_.isValid() ? today_ : dates::today(); }
    QLabel* header() const { return header_; }

private:
    void tabShown(int index);

    Setup setup_;
    QDate today_;
    QLabel* header_ = nullptr;
    QTabWidget* tabs_ = nullptr;
    QList<QWidget*> periodPages_;
    int closeTabIndex_ = -1;
    models::RowModel<customers::CelebrationRow>* rows_ = nullptr;
    ListView* list_ = nullptr;
};

}  // namespace studio::ui
