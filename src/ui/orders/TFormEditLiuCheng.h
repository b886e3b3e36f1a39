#pragma once

#include <QDialog>
#include <QHash>
#include <optional>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPlainTextEdit;

namespace studio::ui {

// "修改流程状态": the stage marks of an order set or cleared, its stage dates and
// its flow remark corrected. The order is found by card ("会员卡号", Enter); the
// card's orders are listed newest first under "客户编号". One save, with the
// order's version as read; clearing 取件 is refused while the card already has
// another unfinished order.
class TFormEditLiuCheng : public QDialog {
    Q_OBJECT
public:
    explicit TFormEditLiuCheng(QWidget* parent = nullptr);

    QLineEdit* cardField() const { return card_; }
    QComboBox* orderList() const { return orders_; }
    // A shown field by column ("name", "yuyuedate", …) and a stage mark ("qjend", …).
    QLineEdit* field(const QString& column) const { return fields_.value(column); }
    QCheckBox* mark(const QString& column) const { return marks_.value(column); }
    QPlainTextEdit* remark() const { return remark_; }
    qint64 shownOrder() const { return kehuid_; }

public Q_SLOTS:
    void findCard();   // Enter in the card field
    void save();       // "保 存"
    void editDates();  // "修改流程日期"

private:
    void showOrder(qint64 kehuid);
    void clearOrder();

    QLineEdit* card_;
    QComboBox* orders_;
    QHash<QString, QLineEdit*> fields_;
    QHash<QString, QCheckBox*> marks_;
    QPlainTextEdit* remark_;
    qint64 kehuid_ = 0;
    std::optional<qint64> version_;
};

}  // namespace studio::ui
