#pragma once

#include "core/orders/Schedule.h"

#include <QFrame>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QStringList>
#include <functional>
#include <optional>

class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace studio::ui {

// The search panel of the stage windows: orders found by the bride's or groom's
// name (contained, literally), by mobile number, by the stage's own list button
// and, where the stage has one, by a date range of its agreed date. Double-
// clicking a result hands its card number to the host, which then loads the
// order as with "确定".
class OrderSearchPanel : public QFrame {
    Q_OBJECT
public:
    struct Setup {
        QString listCaption;                                      // "列出今天拍照客户"
        std::function<QSqlQuery(const QSqlDatabase&)> listQuery;  // what it lists
        std::optional<orders::DueStage> rangeStage;               // 从/到 filters this date
        QStringList columns;                                      // dingdan columns, in list order

        // The shooting window's panel.
        static Setup shooting();
        // The same panel for another stage's agreed date (选片, 取件): list button
        // and range on that date, and the columns given.
        static Setup forStage(orders::DueStage stage, const QString& listCaption,
                              const QStringList& columns);
    };

    explicit OrderSearchPanel(const Setup& setup, QWidget* parent = nullptr);

    // The heading a column of the result list shows.
    static QString columnCaption(const QString& column);

    QTableWidget* results() const { return results_; }
    // Runs a query and shows its rows (the commands call this).
    void showResults(QSqlQuery query);

signals:
    void cardChosen(const QString& card);
    void closeRequested();

private:
    void searchByName(QLineEdit* field, bool bride);
    void searchByMobile(QLineEdit* field, bool bride);
    void listStage();
    void searchRange();
    void chooseRow(int row);

    Setup setup_;
    QLineEdit* brideName_;
    QLineEdit* groomName_;
    QLineEdit* brideMobile_;
    QLineEdit* groomMobile_;
    QDateEdit* from_ = nullptr;
    QDateEdit* to_ = nullptr;
    QTableWidget* results_;
    QLabel* hint_;
};

}  // namespace studio::ui
