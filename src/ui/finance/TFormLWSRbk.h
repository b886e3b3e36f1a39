#pragma once

#include <QDialog>

class QCheckBox;
class QLineEdit;
class QPushButton;

namespace studio::ui {

// "流外取件收款": the pickup payment of a single-item order.
class TFormLWSRbk : public QDialog {
    Q_OBJECT
public:
    // arrears, staff and card as the order window shows them.
    TFormLWSRbk(qint64 saleId, const QString& arrears, const QString& staff, const QString& card,
                QWidget* parent = nullptr);

    // Whether "保 存" stored the payment, and the amount it stored ("0.00").
    bool stored() const { return stored_; }
    const QString& storedAmount() const { return storedAmount_; }
    const QString& arrearsAfter() const { return arrearsAfter_; }

public Q_SLOTS:
    void save();   // "保 存"
    void print();  // "打 印"

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void fillDateAndFinish();

    qint64 saleId_;
    QString staff_;
    QString card_;
    QLineEdit* amount_;
    QLineEdit* date_;
    QLineEdit* arrears_;
    QCheckBox* finished_;
    QPushButton* save_;
    QPushButton* print_;
    bool stored_ = false;
    QString storedAmount_;
    QString arrearsAfter_;
};

}  // namespace studio::ui
