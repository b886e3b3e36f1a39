#pragma once

#include "core/orders/Reminders.h"

#include <QDate>
#include <QDialog>
#include <QList>
#include <QString>
#include <array>

class QLabel;
class QPushButton;
class QTabWidget;

namespace studio::ui {

class Navigator;

// "每日提醒": the first window after a login. Today's line with the lunar date,
// the day's counts each with its "查看", and the everyday questions of the owner,
// the planner, customer service, post-production and finance, each with the
// button that opens the window answering it. Every button opens through the
// navigator, so a button whose window is not part of the program yet stays
// disabled until that window is attached to its key.
//
// Windows opened beside the main window cannot be used while a modal window is
// up, so a button that opens one closes the reminder first (followUp) and the
// opener shows it once the hubs are back; a modal window opens over the reminder.
class TFormTanChu : public QDialog {
    Q_OBJECT
public:
    // One button: the key it opens through the navigator and whether that window
    // runs modally over the reminder.
    struct Entry {
        QString caption;  // the row's text or the question
        QString right;
        QString key;
        bool modal = false;
    };

    TFormTanChu(Navigator* navigator, const QDate& today, QWidget* parent = nullptr);

    QTabWidget* tabs() const { return tabs_; }
    QLabel* todayLine() const { return todayLine_; }
    QLabel* countLabel(orders::ReminderCount which) const {
        return counts_[static_cast<int>(which)];
    }
    QPushButton* viewButton(orders::ReminderCount which) const {
        return views_[static_cast<int>(which)];
    }
    QLabel* errorNote() const { return errors_; }
    // The buttons of the question and calendar tabs, in screen order.
    const QList<QPushButton*>& questionButtons() const { return questionButtons_; }

    // What a button asked for that opens once the reminder has closed ("" = none).
    const Entry& followUp() const { return followUp_; }
    // Opens the follow-up, if any, over the main window.
    void openFollowUp(QWidget* mainWindow);

    // The rows and questions with their keys, as the window shows them.
    static QList<Entry> countEntries();
    static QList<QPair<QString, QList<Entry>>> questionTabs();
    // Declares every button's key with its right, so a window attached to it later
    // is guarded from the start.
    static void declareKeys(Navigator& navigator);
    // The refusal a button shows without its right.
    static QString refusalFor(const QString& right);

    // Counts the day anew.
    void recount();

private:
    QWidget* buildCountsPage();
    QWidget* buildQuestionsPage(const QList<Entry>& entries);
    QPushButton* entryButton(const QString& caption, const Entry& entry, QWidget* parent);
    void enter(const Entry& entry);

    Navigator* navigator_;
    QDate today_;
    QTabWidget* tabs_;
    QLabel* todayLine_ = nullptr;
    QLabel* errors_ = nullptr;
    std::array<QLabel*, orders::kReminderCounts> counts_{};
    std::array<QPushButton*, orders::kReminderCounts> views_{};
    QList<QPushButton*> questionButtons_;
    Entry followUp_;
};

}  // namespace studio::ui
