#pragma once

#include <QDialog>
#include <QHash>
#include <optional>

class QComboBox;
class QLineEdit;

namespace studio::ui {

// "修改流程时间": an order's names, stage dates and wedding date corrected. Every
// order is listed by number (newest first); the one given, else the newest, is
// shown. One save, with the order's version as read.
class TFormDatetimeEdit : public QDialog {
    Q_OBJECT
public:
    explicit TFormDatetimeEdit(QWidget* parent = nullptr, qint64 kehuid = 0);

    QComboBox* orderList() const { return orders_; }
    QLineEdit* field(const QString& column) const { return fields_.value(column); }
    qint64 shownOrder() const { return kehuid_; }

public Q_SLOTS:
    void save();  // "保 存"

private:
    void showOrder(qint64 kehuid);

    QComboBox* orders_;
    QHash<QString, QLineEdit*> fields_;
    qint64 kehuid_ = 0;
    std::optional<qint64> version_;
};

}  // namespace studio::ui
