#pragma once

#include "core/access/OperatorRights.h"

#include <QDialog>
#include <QList>

class QCheckBox;
class QComboBox;

namespace studio::ui {

// The rights editor: one operator at a time (never the super user), a check box
// per right. Changes are stored when another operator is chosen and when the
// window closes.
class TFormQuanXian : public QDialog {
    Q_OBJECT
public:
    explicit TFormQuanXian(QWidget* parent = nullptr);

    void done(int result) override;

private:
    void choose(int index);
    void load(const QString& czybh);
    bool store();
    void ticked(QCheckBox* box, bool on);

    QComboBox* operators_;
    QList<QCheckBox*> boxes_;
    QString current_;  // operator number shown; empty when there is none
    access::RightValues values_;
    bool changed_ = false;
};

}  // namespace studio::ui
