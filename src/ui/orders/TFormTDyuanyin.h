#pragma once

#include <QDialog>

class QLineEdit;
class QTableWidget;

namespace studio::ui {

// "退单原因设置": the reasons a cancellation may give.
class TFormTDyuanyin : public QDialog {
    Q_OBJECT
public:
    explicit TFormTDyuanyin(QWidget* parent = nullptr);

    QTableWidget* list() const { return list_; }
    QLineEdit* input() const { return input_; }

public Q_SLOTS:
    void addReason();     // "增加": the typed reason stored, a new one begun
    void deleteReason();  // "删除"

private:
    void reload();

    QTableWidget* list_;
    QLineEdit* input_;
};

}  // namespace studio::ui
