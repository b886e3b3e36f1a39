#pragma once

#include "ui/models/OrderColumns.h"

#include <QDate>
#include <QDialog>

namespace studio::ui {

class ListView;

// "逾期未取件的客户": the open orders of this branch whose agreed pickup day is
// today or earlier, read when the window is made, and their print.
class TFormYuQiWeiQuJian : public QDialog {
    Q_OBJECT
public:
    explicit TFormYuQiWeiQuJian(QWidget* parent = nullptr, const QDate& today = QDate());

    ListView* list() const { return list_; }

public Q_SLOTS:
    void print();  // "打 印"

private:
    void load();

    QDate today_;
    models::OrderModel* rows_;
    ListView* list_;
};

}  // namespace studio::ui
