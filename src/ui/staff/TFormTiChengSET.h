#pragma once

#include "core/staff/Salary.h"
#include "ui/models/RowModel.h"

#include <QDialog>

class QLineEdit;
class QTabWidget;

namespace studio::ui {

class ListView;

// "员工工资提成设置": the commission schemes of first- and second-stage performance.
class TFormTiChengSET : public QDialog {
    Q_OBJECT
public:
    explicit TFormTiChengSET(QWidget* parent = nullptr);

    QTabWidget* tabs() const { return tabs_; }
    struct Page {
        staff::Stage stage;
        models::RowModel<staff::Scheme>* rows;
        ListView* list;
        QLineEdit* jine;
        QLineEdit* ti;
        qint64 id = 0;  // the scheme in the boxes; 0 for a new one
    };
    Page& page(staff::Stage stage) { return pages_[stage == staff::Stage::First ? 0 : 1]; }

    void load(Page& page);
    bool save(Page& page);      // "保存"
    void startNew(Page& page);  // "新增"
    void remove(Page& page);    // "删除"

private:
    QWidget* makePage(Page& page);

    QTabWidget* tabs_;
    Page pages_[2];
};

}  // namespace studio::ui
