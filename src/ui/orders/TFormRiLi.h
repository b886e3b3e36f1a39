#pragma once

#include "core/orders/Schedule.h"
#include "core/sideservices/DressRentals.h"
#include "core/sideservices/ServiceBookings.h"
#include "ui/models/OrderColumns.h"

#include <QDate>
#include <QDialog>
#include <array>

class QDateEdit;
class QLabel;
class QWidget;

namespace studio::ui {

class ListView;

// "门市日历": for each day of a month, how many orders are due for shooting,
// selection and pickup (and the side services), with the day's lists and the
// way into the stage windows.
class TFormRiLi : public QDialog {
    Q_OBJECT
public:
    enum DayList { Shooting, Selection, Pickup, BridalMakeup, DressFitting, DayListCount };

    explicit TFormRiLi(QWidget* parent = nullptr);

    // The one calendar, shown (made when there is none).
    static TFormRiLi* showCalendar(QWidget* parent);

    QDateEdit* month() const { return month_; }
    ListView* table() const { return table_; }
    ListView* dayList(DayList which) const { return lists_[which]; }
    QWidget* details() const { return details_; }

public Q_SLOTS:
    void query();           // "开始查询"
    void showDay(int row);  // a day of the table chosen

private:
    void openFromList(DayList which, int row);
    models::OrderModel* stageRows(DayList which) const;

    QDateEdit* month_;
    models::RowModel<orders::DayCounts>* days_;
    ListView* table_;
    QWidget* details_;
    QLabel* day_;
    std::array<ListView*, DayListCount> lists_{};
    models::RowModel<sideservices::ServiceBooking>* makeupRows_ = nullptr;
    models::RowModel<sideservices::DressRental>* fittingRows_ = nullptr;
};

}  // namespace studio::ui
