/*
 * Keeps one process-wide map from window kind to a QPointer. A QPointer turns null when its window
 * is destroyed, so a later claim of that kind succeeds.
 */
#include "ui/widgets/OneWindow.h"

#include <QHash>

namespace studio::ui {
namespace {

QHash<QString, QPointer<QWidget>>& places() {
    static QHash<QString, QPointer<QWidget>> map;
    return map;
}

}  // namespace

void OneWindow::claim(QWidget* window, const QString& kind) {
    QPointer<QWidget>& place = places()[kind];
    // An existing live holder keeps the place; a second claim is ignored.
    if (!place) place = window;
}

QString OneWindow::kindOf(const char* className) {
    const QString name = QString::fromLatin1(className);
    // "studio::ui::ReportPreview" gives "ReportPreview"; a name without a colon gives index -1 + 1
    // = 0 and is kept whole.
    return name.mid(name.lastIndexOf(u':') + 1);
}

QWidget* OneWindow::find(const QString& kind) {
    return places().value(kind);
}

}  // namespace studio::ui
