#pragma once

#include <QApplication>
#include <QEventLoop>
#include <QFutureWatcher>
#include <QPointer>
#include <QProgressDialog>
#include <QtConcurrent/QtConcurrentRun>
#include <functional>

namespace studio::ui {

// Runs long work (a backup, a check, a clear) on a worker thread behind a modal
// progress dialog, so the window keeps painting; returns the work's result. The
// work gets a progress function (done, total) it may call from its thread, and
// must use connections of its own.
template <typename Result>
Result runInBackground(QWidget* parent, const QString& label,
                       std::function<Result(const std::function<void(int, int)>&)> work) {
    QProgressDialog dialog(label, QString(), 0, 0, parent);
    dialog.setObjectName(QStringLiteral("progress"));
    dialog.setWindowTitle(QStringLiteral("请稍候"));
    dialog.setWindowModality(Qt::WindowModal);
    dialog.setMinimumDuration(0);
    dialog.setAutoClose(false);
    dialog.setAutoReset(false);
    dialog.show();
    QPointer<QProgressDialog> shown(&dialog);
    const auto progress = [shown](int done, int total) {
        QMetaObject::invokeMethod(
            qApp,
            [shown, done, total] {
                if (!shown) return;
                shown->setMaximum(total);
                shown->setValue(done);
            },
            Qt::QueuedConnection);
    };
    QFutureWatcher<Result> watcher;
    QEventLoop loop;
    QObject::connect(&watcher, &QFutureWatcher<Result>::finished, &loop, &QEventLoop::quit);
    watcher.setFuture(QtConcurrent::run([work, progress] { return work(progress); }));
    if (!watcher.isFinished()) loop.exec(QEventLoop::ExcludeUserInputEvents);
    return watcher.result();
}

}  // namespace studio::ui
