#pragma once

#include "core/finance/Expenses.h"
#include "ui/models/RowModel.h"

#include <QDialog>

class QLineEdit;

namespace studio::ui {

class ListView;

// "经营性费用与固定费用设置": the list of cost items (rent, advertising, …).
class TFormGuDingFYSZ : public QDialog {
    Q_OBJECT
public:
    explicit TFormGuDingFYSZ(QWidget* parent = nullptr);

    ListView* list() const { return list_; }
    QLineEdit* nameBox() const { return name_; }

public Q_SLOTS:
    void add();     // "添 加"
    void remove();  // "删 除"

private:
    void reload();

    QLineEdit* name_;
    models::RowModel<finance::CostItem>* rows_;
    ListView* list_;
};

}  // namespace studio::ui
