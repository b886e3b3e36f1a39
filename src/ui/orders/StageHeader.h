#pragma once

#include <QHash>
#include <QString>
#include <QWidget>
#include <functional>

#include "ui/widgets/NamedButton.h"

class QGridLayout;
class QHBoxLayout;
class QLineEdit;
class QPushButton;
class QSqlRecord;

namespace studio::ui {

// The card's open order for a stage window: its number, or 0 after the prompt for
// a card with several open orders (every stage says the same) or none (each
// stage words it its own way), or after a database failure was shown. When no
// order is found, clear() runs before the prompt, so the window is empty behind it.
qint64 findOpenOrderOrSay(QWidget* parent, const QString& card, const QString& noneTitle,
                          const QString& noneText, const std::function<void()>& clear);

// The card row of the stage windows: "会员卡号" with its box ("member"), "确定"
// ("okButton") and "查找" ("findButton"); Enter in the box confirms. A window adds
// its own widgets after them.
class StageCardRow : public QWidget {
    Q_OBJECT
public:
    explicit StageCardRow(const QString& caption, QWidget* parent);
    QLineEdit* card() const { return card_; }
    void addWidget(QWidget* widget, int stretch = 0);
    void addStretch();

Q_SIGNALS:
    void confirmed();
    void searchToggled();

private:
    QHBoxLayout* layout_;
    QLineEdit* card_;
};

// Read-only order fields in a grid, each named after its column; filled from an
// order row, dates shown "yyyy-MM-dd".
class OrderFieldsPanel : public QWidget {
    Q_OBJECT
public:
    struct Field {
        const char* column;
        const char16_t* caption;
    };
    OrderFieldsPanel(std::initializer_list<Field> fields, int perRow, QWidget* parent);
    void showOrder(const QSqlRecord& order);
    void clearFields();
    QLineEdit* field(const QString& column) const { return fields_.value(column); }

private:
    QHash<QString, QLineEdit*> fields_;
};

}  // namespace studio::ui
