#pragma once

#include "core/sideservices/ServiceBookings.h"
#include "ui/models/RowModel.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QFrame;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTabWidget;

namespace studio::ui {

class ListView;

// The bookings of a service beside the photo packages (bridal make-up, wedding
// video): the booking with its deposit and supplementary payments, the kinds, each
// staff member's turnover and the bookings of a period. Modeless.
class ServiceBookingWindow : public QDialog {
    Q_OBJECT
public:
    enum Page { BookingPage, TypesPage, TurnoverPage, QueryPage, ClosePage };

    sideservices::Service service() const { return service_; }

    // Opens a saved booking, or a new one for 0 or the proposed id.
    void chooseBooking(qint64 id);
    // The query page with today as both dates, its list filled.
    void showTodayQuery();

    QTabWidget* pages() const { return pages_; }
    QComboBox* bookingChoice() const { return ids_; }
    qint64 shownId() const { return shownId_; }
    QFrame* supplementPanel() const { return supplementPanel_; }
    ListView* turnoverList() const { return turnoverList_; }
    ListView* detailList() const { return detailList_; }
    ListView* queryList() const { return queryList_; }
    const models::RowModel<sideservices::ServiceBooking>* queryRows() const { return queryRows_; }
    const models::RowModel<sideservices::StaffTurnover>* turnoverRows() const {
        return turnoverRows_;
    }
    const models::RowModel<sideservices::ServiceBooking>* detailRows() const { return detailRows_; }

public Q_SLOTS:
    void save();              // 保存
    void toggleSupplement();  // 补款
    void saveSupplement();    // the panel's 保存
    void print();             // 打印
    void cancelBooking();     // 退单
    void importCouple();      // 确定 beside the card number
    void addType();           // 增加
    void deleteType();        // 删除
    void countTurnover();     // 开始统计 (turnover)
    void showStaffDetail(int row);
    void runQuery();  // 开始统计 (query)

protected:
    ServiceBookingWindow(sideservices::Service service, QWidget* parent);

private:
    QWidget* buildBookingPage();
    QWidget* buildTypesPage();
    QWidget* buildTurnoverPage();
    QWidget* buildQueryPage();
    void refillIds(qint64 chosen);
    void refillTypes();
    void showBooking(const sideservices::ServiceBooking& b, bool saved);
    sideservices::ServiceBooking draft() const;
    bool isNew() const;

    sideservices::Service service_;
    QTabWidget* pages_;
    QComboBox* ids_ = nullptr;
    qint64 proposed_ = 1;
    qint64 shownId_ = 0;  // the saved booking shown, 0 for a new one
    QString storedSupplements_;
    QLineEdit* card_ = nullptr;
    QLineEdit *name_ = nullptr, *namev_ = nullptr, *tel_ = nullptr, *tel1_ = nullptr;
    QLineEdit *yuyuedate_ = nullptr, *jiehundate_ = nullptr, *paishedate_ = nullptr;
    QLineEdit *jiage_ = nullptr, *dingjin_ = nullptr, *addr_ = nullptr, *addrv_ = nullptr;
    QLineEdit *guangpan_ = nullptr, *bukuan_ = nullptr, *beizhu_ = nullptr;
    QComboBox *staff_ = nullptr, *kind_ = nullptr;
    QFrame* supplementPanel_ = nullptr;
    QLineEdit* supplementAmount_ = nullptr;
    QListWidget* types_ = nullptr;
    QLineEdit* typeName_ = nullptr;
    QDateEdit *turnoverFrom_ = nullptr, *turnoverTo_ = nullptr;
    QDateEdit *queryFrom_ = nullptr, *queryTo_ = nullptr;
    models::RowModel<sideservices::StaffTurnover>* turnoverRows_ = nullptr;
    models::RowModel<sideservices::ServiceBooking>* detailRows_ = nullptr;
    models::RowModel<sideservices::ServiceBooking>* queryRows_ = nullptr;
    ListView *turnoverList_ = nullptr, *detailList_ = nullptr, *queryList_ = nullptr;
};

// "新娘化妆".
class TFormXinNiangZhuang : public ServiceBookingWindow {
    Q_OBJECT
public:
    explicit TFormXinNiangZhuang(QWidget* parent = nullptr);
};

// "婚礼摄像业务".
class TFormHunLiSheXiang : public ServiceBookingWindow {
    Q_OBJECT
public:
    explicit TFormHunLiSheXiang(QWidget* parent = nullptr);
};

}  // namespace studio::ui
