#pragma once

#include <QDialog>

class QLineEdit;

namespace studio::ui {

// The package dialog: adds packages one after another, or modifies one (its
// number then stays as it is).
class TFormZengJiaTaoxi : public QDialog {
    Q_OBJECT
public:
    // An empty number: add mode ("增加套系名称"); else modify ("修改套系名称").
    explicit TFormZengJiaTaoxi(const QString& taoxiid = QString(), QWidget* parent = nullptr);
    bool isAddMode() const { return addMode_; }

public Q_SLOTS:
    void save();

private:
    bool addMode_;
    QLineEdit* taoxiid_;
    QLineEdit* taoxiname_;
    QLineEdit* taoxijiage_;
    QLineEdit* zs_;
};

}  // namespace studio::ui
