#pragma once

#include <QDialog>

class QTableWidget;

namespace studio::ui {

// "满意度设置": the rating words with their scores; "修改" stores the chosen row.
class TFormManyiDuSet : public QDialog {
    Q_OBJECT
public:
    explicit TFormManyiDuSet(QWidget* parent = nullptr);

    QTableWidget* grid() const { return grid_; }

public Q_SLOTS:
    void saveCurrent();  // "修改"

private:
    void reload();

    QTableWidget* grid_;
};

}  // namespace studio::ui
