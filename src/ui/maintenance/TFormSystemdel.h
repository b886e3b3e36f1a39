#pragma once

#include <QDialog>

class QCheckBox;

namespace studio::ui {

// "清除数据": empties the business tables of test entries before real use, one
// table at a time or all at once, and resets the survey counters; the basic
// settings stay.
class TFormSystemdel : public QDialog {
    Q_OBJECT
public:
    explicit TFormSystemdel(QWidget* parent = nullptr);

private:
    void clearOne(const QString& table);
    void resetOne(const QString& table, const QString& column);
    void clearEverything();

    QCheckBox* withAuditTrail_ = nullptr;
};

}  // namespace studio::ui
