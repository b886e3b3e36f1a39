#pragma once

#include <QDialog>

class QLineEdit;
class QPushButton;

namespace studio::ui {

// The goods dialog: adds goods to a category one after another, or modifies one
// goods item (its number then stays as it is).
class TFormshangpinxinzeng : public QDialog {
    Q_OBJECT
public:
    // Add mode for a category; physical is the category's kind.
    TFormshangpinxinzeng(const QString& category, bool physical, QWidget* parent = nullptr);
    // Modify mode for the goods item with this number.
    TFormshangpinxinzeng(const QString& spid, QWidget* parent);
    bool isAddMode() const { return addMode_; }
    QLineEdit* box(const QString& objectName) const;

public Q_SLOTS:
    void save();
    void copyPrevious();

private:
    explicit TFormshangpinxinzeng(bool addMode, QWidget* parent);
    void clearForNext();

    bool addMode_;
    bool physical_ = false;
    QString previous_;
    QLineEdit* spid_;
    QLineEdit* spname_;
    QLineEdit* spdanwei_;
    QLineEdit* spjiaga1_;
    QLineEdit* spjiage2_;
    QLineEdit* sl_;
    QLineEdit* mianji_;
    QLineEdit* splb_;
    QLineEdit* spbz_;
    QPushButton* copyButton_;
};

}  // namespace studio::ui
