#pragma once

#include <QDialog>

class QCheckBox;
class QLineEdit;

namespace studio::ui {

// The category dialog: adds categories one after another, or modifies one.
class TFormShangpinleibieappend : public QDialog {
    Q_OBJECT
public:
    // id 0: add mode ("新增商品类别"); else modify that category ("修改商品类别").
    explicit TFormShangpinleibieappend(qint64 id, QWidget* parent = nullptr);
    bool isAddMode() const { return id_ == 0; }

public Q_SLOTS:
    void save();

private:
    qint64 id_;
    QString oldName_;
    QLineEdit* name_;
    QCheckBox* physical_;
};

}  // namespace studio::ui
