#pragma once

#include <QDialog>

class QListWidget;
class QListWidgetItem;

namespace studio::ui {

// "客源地设置": the customer source areas. "增加" starts a new one, "删除" deletes
// the chosen one; an edited name is stored as soon as its editing ends.
class TFormkeyuandishezhi : public QDialog {
    Q_OBJECT
public:
    explicit TFormkeyuandishezhi(QWidget* parent = nullptr);

    QListWidget* list() const { return list_; }

public Q_SLOTS:
    void addArea();     // "增加"
    void deleteArea();  // "删除"

private:
    void reload();
    void store(QListWidgetItem* item);

    QListWidget* list_;
};

}  // namespace studio::ui
