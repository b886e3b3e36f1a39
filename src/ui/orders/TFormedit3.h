#pragma once

#include <QDialog>
#include <QHash>
#include <optional>

class QLineEdit;

namespace studio::ui {

// "修改客户资料": the couple's data of one order (the bride with the wedding date,
// the groom with telephone, mobile, address and work). "保 存" stores what changed,
// with the order's version as the opener read it, and closes.
class TFormedit3 : public QDialog {
    Q_OBJECT
public:
    TFormedit3(qint64 kehuid, std::optional<qint64> version, QWidget* parent = nullptr);

    QLineEdit* field(const QString& column) const { return fields_.value(column); }
    // The order's version after the save (when it was saved).
    std::optional<qint64> savedVersion() const { return saved_; }

public Q_SLOTS:
    void save();

private:
    qint64 kehuid_;
    std::optional<qint64> version_;
    std::optional<qint64> saved_;
    QHash<QString, QLineEdit*> fields_;
};

// "修改定单帮助": what the correction window does and what to watch for.
class TFormEditHelp : public QDialog {
    Q_OBJECT
public:
    explicit TFormEditHelp(QWidget* parent = nullptr);
    static QString helpHtml();
};

}  // namespace studio::ui
