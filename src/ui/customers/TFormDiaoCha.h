#pragma once

#include <QDialog>
#include <QList>

class QCheckBox;

namespace studio::ui {

// "客户调查": the store-visit survey, four groups of check boxes labelled with the
// studio's option texts; "保 存" counts every ticked option and the survey itself,
// then closes.
class TFormDiaoCha : public QDialog {
    Q_OBJECT
public:
    explicit TFormDiaoCha(QWidget* parent = nullptr);

    // The boxes of a question (0..3), in option order.
    const QList<QCheckBox*>& boxes(int question) const { return boxes_[question]; }

public Q_SLOTS:
    void save();  // "保 存"

private:
    QList<QCheckBox*> boxes_[4];
};

}  // namespace studio::ui
