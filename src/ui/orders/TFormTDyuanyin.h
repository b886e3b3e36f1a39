#pragma once

#include "core/orders/Cancellation.h"
#include "ui/models/RowModel.h"

#include <QDialog>

class QLineEdit;

namespace studio::ui {

class ListView;

// "退单原因设置": the reasons a cancellation may give.
class TFormTDyuanyin : public QDialog {
    Q_OBJECT
public:
    explicit TFormTDyuanyin(QWidget* parent = nullptr);

    ListView* list() const { return list_; }
    QLineEdit* input() const { return input_; }

public Q_SLOTS:
    void addReason();     // "增加": the typed reason stored, a new one begun
    void deleteReason();  // "删除"

private:
    void reload();

    models::RowModel<orders::Reason>* rows_;
    ListView* list_;
    QLineEdit* input_;
};

}  // namespace studio::ui
