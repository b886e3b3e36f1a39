#pragma once

#include <QHash>
#include <QObject>
#include <QString>
#include <functional>

class QWidget;

namespace studio::ui {

// Opens the program's windows by key. The menu bar and the hubs declare their
// keys with the right that guards each; a window attaches its opener to its key,
// and only keys with an opener are enabled. Every opening checks the right first.
class Navigator : public QObject {
    Q_OBJECT
public:
    using Opener = std::function<void(QWidget* parent)>;

    explicit Navigator(QObject* parent = nullptr) : QObject(parent) {}

    // The right that guards a key ("" = none). A key keeps its first right.
    void declare(const QString& key, const QString& right);
    void attach(const QString& key, Opener opener);
    bool has(const QString& key) const { return openers_.contains(key); }
    QString right(const QString& key) const { return rights_.value(key); }
    // Checks the right, then opens. False when refused or nothing is attached.
    bool open(const QString& key, QWidget* parent);
    // The same with the refusal a caller words its own way.
    bool open(const QString& key, QWidget* parent, const QString& refusal);

    // Windows that can open with one order loaded (a jump from a list), under the
    // same keys and rights as their plain openers.
    using OrderOpener = std::function<void(QWidget* parent, qint64 kehuid)>;
    void attachForOrder(const QString& key, OrderOpener opener);
    bool hasForOrder(const QString& key) const { return orderOpeners_.contains(key); }
    // Checks the key's right, then opens the window on the order. False when
    // refused or nothing is attached.
    bool openForOrder(const QString& key, QWidget* parent, qint64 kehuid);

private:
    QHash<QString, QString> rights_;
    QHash<QString, Opener> openers_;
    QHash<QString, OrderOpener> orderOpeners_;
};

}  // namespace studio::ui
