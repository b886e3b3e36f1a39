/*
 * Shows birthday-style lists in one dialog configured by a Setup. There is a tab per period, each
 * with its own query and export buttons, then a calendar tab and a final tab that closes the
 * window when chosen. A single list below the tabs holds the rows of the last query. Switching
 * tabs clears it, querying fills it through setup_.query, and exporting writes it through
 * setup_.table.
 */
#include "ui/customers/CelebrationWindow.h"

#include "core/store/Connections.h"
#include "core/store/DbError.h"
#include "ui/shell/Messages.h"
#include "ui/widgets/Hint.h"
#include "ui/widgets/ListView.h"
#include "ui/widgets/NamedButton.h"

#include <QDir>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

namespace studio::ui {

using customers::CelebrationPeriod;

CelebrationWindow::CelebrationWindow(const Setup& setup, Opener calendar, QWidget* parent)
    : QDialog(parent), setup_(setup) {
    setObjectName(setup.objectName);
    setWindowTitle(setup.caption);
    auto* layout = new QVBoxLayout(this);
    header_ = new QLabel(this);
    header_->setObjectName(QStringLiteral("todayLine"));
    layout->addWidget(header_);

    tabs_ = new QTabWidget(this);
    tabs_->setObjectName(QStringLiteral("tabs"));
    // Tab i queries CelebrationPeriod(i), so periodTabs must follow that enum's order; runToday
    // relies on tab 0 being Today.
    for (int i = 0; i < setup.periodTabs.size(); ++i) {
        auto* page = new QWidget(tabs_);
        auto* v = new QVBoxLayout(page);
        auto* h = new QHBoxLayout;
        QPushButton* run = namedButton(page, QStringLiteral("查询"), "queryButton");
        QPushButton* out = namedButton(page, setup.exportCaption, "exportButton");
        connect(run, &QPushButton::clicked, this, [this, i] { query(CelebrationPeriod(i)); });
        connect(out, &QPushButton::clicked, this, &CelebrationWindow::exportList);
        h->addWidget(run);
        h->addWidget(out);
        h->addStretch(1);
        v->addLayout(h);
        periodPages_.append(page);
        tabs_->addTab(page, setup.periodTabs[i]);
    }
    auto* calendarPage = new QWidget(tabs_);
    auto* ch = new QHBoxLayout(calendarPage);
    QPushButton* open = namedButton(calendarPage, QStringLiteral("打开"), "calendarButton");
    // Without a calendar opener the button stays disabled.
    open->setEnabled(bool(calendar));
    connect(open, &QPushButton::clicked, this, [this, calendar] {
        if (calendar) calendar(this);
    });
    ch->addWidget(open);
    ch->addStretch(1);
    tabs_->addTab(calendarPage, setup.calendarTab);
    // The close tab's index is kept so that tabShown can recognise it.
    closeTabIndex_ = tabs_->addTab(new QWidget(tabs_), setup.closeTab);
    connect(tabs_, &QTabWidget::currentChanged, this, &CelebrationWindow::tabShown);
    layout->addWidget(tabs_);

    rows_ = new models::RowModel<customers::CelebrationRow>(setup.columns, this);
    list_ = new ListView(rows_, QStringLiteral("list"), this);
    layout->addWidget(list_, 1);
    header_->setText(customers::birthdayHeader(today()));
    resize(1000, 640);
}

QWidget* CelebrationWindow::periodPage(int index) const {
    // QList::value returns null for an index out of range.
    return periodPages_.value(index);
}

void CelebrationWindow::insertTab(QWidget* page, const QString& caption) {
    // The new tab goes after the period pages and before the calendar tab; the blocker keeps the
    // insert from triggering tabShown, and the close tab's index moves to the last tab.
    const QSignalBlocker block(tabs_);
    tabs_->insertTab(int(periodPages_.size()), page, caption);
    closeTabIndex_ = tabs_->count() - 1;
}

// Choosing the close tab closes the window; any other tab clears the list so rows of one period
// never stay under another.
void CelebrationWindow::tabShown(int index) {
    if (index == closeTabIndex_) {
        close();
        return;
    }
    rows_->clear();
}

void CelebrationWindow::showRows(const QList<customers::CelebrationRow>& rows) {
    rows_->setRows(rows);
}

void CelebrationWindow::query(CelebrationPeriod period) {
    const bool solar = setup_.solar();
    // For a lunar setup a notice is shown first, and the query still runs.
    if (!solar) info(this, setup_.lunarNotice);
    header_->setText(customers::birthdayHeader(today()));
    try {
        showRows(setup_.query(store::mainDb(), period, today(), solar));
    } catch (const DbError& e) {
        warn(this, e.userMessage());
    }
}

void CelebrationWindow::runToday() {
    // Changing the tab clears the list through tabShown before the query fills it again.
    tabs_->setCurrentIndex(0);
    query(CelebrationPeriod::Today);
}

bool CelebrationWindow::exportTo(const QString& path) {
    // The table is built from the rows the list shows now.
    const Status written = reports::writeXlsx(path, setup_.table(rows_->rows()));
    if (!written) {
        warn(this, written.message(), QStringLiteral("程序提示"));
        return false;
    }
    return true;
}

void CelebrationWindow::exportList() {
    const QString path = QFileDialog::getSaveFileName(
        this, setup_.exportCaption,
        QDir::home().filePath(setup_.table({}).title.remove(u' ') + QStringLiteral(".xlsx")),
        QStringLiteral("Excel 文件 (*.xlsx)"));
    // An empty path means the dialog was cancelled.
    if (!path.isEmpty()) exportTo(path);
}

}  // namespace studio::ui
