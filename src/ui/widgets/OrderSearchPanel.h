#pragma once

#include "core/orders/Schedule.h"
#include "ui/models/OrderColumns.h"

#include <QFrame>
#include <QSqlDatabase>
#include <QStringList>
#include <functional>
#include <optional>

class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;

namespace studio::ui {

class ListView;

// The search panel of the stage windows: orders found by the bride's or groom's
// name (contained, literally), by mobile number, by the stage's own list button
// and, where the stage has one, by a date range of its agreed date. Double-
// clicking a result hands its card number to the host, which then loads the
// order as with "确定".
class OrderSearchPanel : public QFrame {
    Q_OBJECT
public:
    struct Setup {
        QString listCaption;  // "列出今天拍照客户"
        std::function<QList<orders::OrderRow>(const QSqlDatabase&)> listQuery;  // what it lists
        std::optional<orders::DueStage> rangeStage;  // 从/到 filters this date
        QStringList columns;                         // order columns, in list order

        // The shooting window's panel.
        static Setup shooting();
        // The same panel for another stage's agreed date (选片, 取件): list button
        // and range on that date, and the columns given.
        static Setup forStage(orders::DueStage stage, const QString& listCaption,
                              const QStringList& columns);
        // The order columns the stage windows list: the card, the stage's own date
        // (leadDate, may be empty) first, then the couple, the package, the other
        // stage dates and the money.
        static QStringList stageColumns(const QString& leadDate);
    };

    explicit OrderSearchPanel(const Setup& setup, QWidget* parent = nullptr);

    ListView* results() const { return results_; }
    models::OrderModel* resultRows() const { return rows_; }

signals:
    void cardChosen(const QString& card);
    void closeRequested();

private:
    void searchByName(QLineEdit* field, bool bride);
    void searchByMobile(QLineEdit* field, bool bride);
    void listStage();
    void searchRange();
    void chooseRow(int row);
    // Shows what a search found; a failed search shows its message instead.
    void showFound(const std::function<QList<orders::OrderRow>()>& search);

    Setup setup_;
    QLineEdit* brideName_;
    QLineEdit* groomName_;
    QLineEdit* brideMobile_;
    QLineEdit* groomMobile_;
    QDateEdit* from_ = nullptr;
    QDateEdit* to_ = nullptr;
    models::OrderModel* rows_;
    ListView* results_;
};

}  // namespace studio::ui
