#pragma once

#include "ui/orders/OrderRecordWindow.h"

class QDateEdit;
class QPlainTextEdit;
class QStackedWidget;

namespace studio::ui {

// "审核定单": a manager reviews orders of the branch, chosen by booking period or
// by card (or handed over by a list's double click). The order is shown read-only
// with the goods' cost; "保存" records the logged-in operator as the reviewer and
// the review remark, and nothing else of the order. One review window at a time.
class TFormshenhe : public OrderRecordWindow {
    Q_OBJECT
public:
    explicit TFormshenhe(QWidget* parent = nullptr);

    // The review window beside the main window, empty.
    static TFormshenhe* showEmpty(QWidget* parent);
    // The same with one order in the entry list, shown.
    static TFormshenhe* showOrderOf(QWidget* parent, qint64 kehuid);

    QDateEdit* fromDate() const { return from_; }
    QDateEdit* toDate() const { return to_; }
    QLineEdit* reviewer() const { return reviewer_; }
    QPlainTextEdit* reviewRemark() const { return remark_; }
    QLineEdit* costField(const QString& name) const;  // taoxichengben, erxiaochengben, chengben

public Q_SLOTS:
    void listPeriod();  // "开始审核"
    void saveReview();  // "保存"
    void toggleFlow();  // the status button

protected:
    void orderShown() override;

private:
    QDateEdit* from_;
    QDateEdit* to_;
    QLineEdit* reviewer_;
    QPlainTextEdit* remark_;
    QStackedWidget* pages_;
    QHash<QString, QLineEdit*> costs_;
};

}  // namespace studio::ui
