/*
 * Declares the walk-in counter dialog and exposes its widgets through accessors, so callers can
 * fill and inspect an entry. The start, save and count slots drive one record at a time.
 */
#pragma once

#include <QDialog>
#include <QList>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QWidget;

namespace studio::ui {

// "值柜系统": the counter staff records each couple that walks in to enquire.
class TFormZhiGui : public QDialog {
    Q_OBJECT
public:
    explicit TFormZhiGui(QWidget* parent = nullptr);

    // The number of visitors today, as read from the database and raised by each start.
    int visitors() const { return visitors_; }
    QWidget* entryPanel() const { return panel_; }
    QPushButton* startButton() const { return start_; }
    // Takes the object names used for the panel's line edits: name, namev, tel, worker and addr.
    QLineEdit* box(const char* name) const;
    QDateEdit* weddingDate() const { return wedding_; }
    QComboBox* estimate() const { return estimate_; }
    QComboBox* staffBox() const { return staff_; }
    QCheckBox* followUp() const { return followUp_; }
    const QList<QCheckBox*>& studios() const { return studios_; }
    QPlainTextEdit* compared() const { return compared_; }
    QPlainTextEdit* notes() const { return notes_; }
    QLabel* countLabel() const { return count_; }

public Q_SLOTS:
    void start();        // "开 始"
    bool save();         // "保 存"
    void toggleCount();  // "显示数字"

private:
    void showCount();
    void studioTicked(QCheckBox* box, bool on);

    // Starts at zero and keeps that value if the initial database read fails.
    int visitors_ = 0;
    QLabel* count_;
    QLabel* caption_;
    QWidget* panel_;
    QPushButton* start_;
    QDateEdit* wedding_;
    QComboBox* estimate_;
    QComboBox* staff_;
    QCheckBox* followUp_;
    // Holds the twelve studio boxes in grid order, including disabled empty slots.
    QList<QCheckBox*> studios_;
    QPlainTextEdit* compared_;
    QPlainTextEdit* notes_;
};

}  // namespace studio::ui
