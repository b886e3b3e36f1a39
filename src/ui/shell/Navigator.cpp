/*
 * Keeps three tables keyed by window key: the right that guards it, its plain opener and its order
 * opener. Each open looks up the opener, then calls allowed() with the key's right, which is an
 * empty string when the key was never declared. Only after both pass does it run the opener and
 * return true.
 */
#include "ui/shell/Navigator.h"

#include "ui/shell/Guard.h"

namespace studio::ui {

void Navigator::declare(const QString& key, const QString& right) {
    Q_ASSERT_X(!rights_.contains(key) || rights_.value(key) == right, "Navigator::declare",
               qPrintable(key));
    // A second declare with a different right trips the assertion in debug builds. Release builds
    // compile the assertion out, and the first right stays.
    if (!rights_.contains(key)) rights_.insert(key, right);
}

void Navigator::attach(const QString& key, Opener opener) {
    openers_.insert(key, std::move(opener));
}

bool Navigator::open(const QString& key, QWidget* parent) {
    return open(key, parent, noRightMessage());
}

bool Navigator::open(const QString& key, QWidget* parent, const QString& refusal) {
    const auto it = openers_.constFind(key);
    // The opener is checked before the right, so an unattached key returns false without allowed()
    // being asked.
    if (it == openers_.constEnd()) return false;
    if (!allowed(parent, rights_.value(key), refusal)) return false;
    // A copy: the opener may run a modal window during which openers change.
    const Opener opener = it.value();
    opener(parent);
    return true;
}

void Navigator::attachForOrder(const QString& key, OrderOpener opener) {
    orderOpeners_.insert(key, std::move(opener));
}

bool Navigator::openForOrder(const QString& key, QWidget* parent, qint64 kehuid) {
    const auto it = orderOpeners_.constFind(key);
    if (it == orderOpeners_.constEnd()) return false;
    if (!allowed(parent, rights_.value(key))) return false;
    const OrderOpener opener = it.value();
    opener(parent, kehuid);
    return true;
}

}  // namespace studio::ui
