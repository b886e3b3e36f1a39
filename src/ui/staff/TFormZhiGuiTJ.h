#pragma once

#include "core/staff/CounterDuty.h"
#include "ui/models/RowModel.h"
#include "ui/staff/StaffParts.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QTabWidget;

namespace studio::ui {

class ListView;

// "值柜统计": the booking success rate, the walk-ins of a period (or those to
// follow up) and the walk-ins per counter staff member.
class TFormZhiGuiTJ : public QDialog {
    Q_OBJECT
public:
    enum Tab { Rate, Visits, ByStaff };
    explicit TFormZhiGuiTJ(QWidget* parent = nullptr);

    QTabWidget* tabs() const { return tabs_; }
    const PeriodBoxes& periodOf(Tab tab) const { return periods_[tab]; }
    QLineEdit* figure(const char* name) const;
    QCheckBox* followUpOnly() const { return followUp_; }
    QComboBox* staffBox() const { return staff_; }
    ListView* visitList() const { return visitList_; }
    ListView* staffList() const { return staffList_; }
    const QList<staff::WalkIn>& visits() const { return visitRows_->rows(); }
    const QList<staff::WalkIn>& staffVisits() const { return staffRows_->rows(); }

public Q_SLOTS:
    void countRate();
    void listVisits();
    void listByStaff();
    // The walk-ins to follow up, listed.
    void showFollowUp();

private:
    QWidget* ratePage();
    QWidget* visitsPage();
    QWidget* staffPage();

    QTabWidget* tabs_;
    PeriodBoxes periods_[3];
    QCheckBox* followUp_;
    QComboBox* staff_;
    models::RowModel<staff::WalkIn>* visitRows_;
    models::RowModel<staff::WalkIn>* staffRows_;
    ListView* visitList_;
    ListView* staffList_;
    QPlainTextEdit* notes_;
    QPlainTextEdit* compared_;
};

}  // namespace studio::ui
