#pragma once

#include "core/finance/Expenses.h"
#include "ui/models/RowModel.h"

#include <QDialog>

class QLineEdit;
class QPushButton;

namespace studio::ui {

class ListView;

// "经营（固定）费用支出": the cost items; a double click books a cost for one.
class TFormGuDingFeiYong : public QDialog {
    Q_OBJECT
public:
    explicit TFormGuDingFeiYong(QWidget* parent = nullptr);
    ListView* list() const { return list_; }

public Q_SLOTS:
    // Opens "录入项目支出" for the item of the row.
    void bookCost(int row);

private:
    models::RowModel<finance::CostItem>* rows_;
    ListView* list_;
};

// "录入项目支出": one cost of an item (or of an item typed anew) for a day.
class TFormLuRuXiangMuZhiChu : public QDialog {
    Q_OBJECT
public:
    TFormLuRuXiangMuZhiChu(const QString& item, QWidget* parent = nullptr);

public Q_SLOTS:
    void customItem();  // "自定义项目"
    void save();        // "保 存"

private:
    QLineEdit* item_;
    QLineEdit* amount_;
    QLineEdit* date_;
};

}  // namespace studio::ui
