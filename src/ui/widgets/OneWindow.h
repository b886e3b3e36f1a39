#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>

namespace studio::ui {

// One window of a kind at a time. The first window of a kind claims the place
// (by its class name without namespace, which is also its object name); openers
// find it there and bring it up instead of making a second one. The place empties
// itself when the window goes.
class OneWindow {
public:
    // Claims the place of its kind for window unless a live window holds it.
    static void claim(QWidget* window, const QString& kind);
    static QWidget* find(const QString& kind);
    static QString kindOf(const char* className);

    template <class W>
    static W* current() {
        return qobject_cast<W*>(find(kindOf(W::staticMetaObject.className())));
    }
    // The window of that kind, made (modeless, deleted on close) when there is none,
    // shown and brought to the front.
    template <class W>
    static W* showModeless(QWidget* parent) {
        W* window = current<W>();
        if (!window) {
            window = new W(parent);
            window->setAttribute(Qt::WA_DeleteOnClose);
        }
        window->show();
        window->raise();
        window->activateWindow();
        return window;
    }
};

}  // namespace studio::ui
