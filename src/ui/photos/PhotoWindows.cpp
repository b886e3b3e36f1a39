/*
 * Opens the photo windows of one order, given by kehuid: the picture viewer, one at a time; the
 * modal export window; and the import window. It also lets a window close only when the operator
 * agrees to stop any import still copying. The viewer and the export window first check the order
 * in the main database, and show a message instead when there is nothing to work on or the query
 * throws DbError.
 */
#include "ui/photos/PhotoWindows.h"

#include "core/production/PictureStore.h"
#include "core/store/Connections.h"
#include "core/store/DbError.h"
#include "ui/photos/TFormDaoChushezhi.h"
#include "ui/photos/TFormDaoRuMP.h"
#include "ui/photos/TFormXuanPianSYS.h"
#include "ui/photos/TFormmax.h"
#include "ui/shell/Messages.h"

#include <QPointer>

namespace studio::ui {

TFormXuanPianSYS* openPictureViewer(QWidget* opener, qint64 kehuid) {
    // One viewer for the process, and the QPointer turns null once the viewer is deleted.
    static QPointer<TFormXuanPianSYS> viewer;
    try {
        if (!production::photoOrder(store::mainDb(), kehuid).imported) {
            info(opener,
                 QStringLiteral("没有为该客户倒入毛片，请先到［拍照］流程为该客户倒入毛片！"));
            return nullptr;
        }
    } catch (const DbError& e) {
        warn(opener, e.userMessage());
        return nullptr;
    }
    // A viewer of another order is closed and deleted here, so a new one is built below; a viewer
    // of the same order is reused and brought to the front.
    if (viewer && viewer->kehuid() != kehuid) {
        viewer->close();
        delete viewer.data();
    }
    if (!viewer) {
        viewer = new TFormXuanPianSYS(kehuid, opener ? opener->window() : nullptr);
        viewer->setAttribute(Qt::WA_DeleteOnClose);
    }
    viewer->showMaximized();
    viewer->raise();
    viewer->activateWindow();
    return viewer;
}

bool openPhotoExport(QWidget* opener, qint64 kehuid) {
    try {
        if (production::chosenCount(store::mainDb(), kehuid) == 0) {
            info(opener, QStringLiteral("该客户还没有选片或者没有选中的图片，请先进行选片操作！"));
            return false;
        }
    } catch (const DbError& e) {
        warn(opener, e.userMessage());
        return false;
    }
    QWidget* window = opener ? opener->window() : nullptr;
    // Only a visible window is hidden, so show afterwards restores just what was hidden.
    const bool hide = window && window->isVisible();
    TFormDaoChushezhi exportWindow(kehuid, window);
    // QWidget's own hiding: a dialog's would end the opener's exec() as well, and
    // a modal opener (a stage window) is to come back, not to close.
    if (hide) window->QWidget::setVisible(false);
    exportWindow.exec();
    if (hide) window->show();
    return true;
}

TFormDaoRuMP* openPhotoImport(QWidget* opener, qint64 kehuid) {
    auto* window = new TFormDaoRuMP(kehuid, opener ? opener->window() : nullptr);
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->show();
    return window;
}

bool photoImportLetsClose(QWidget* window) {
    if (!window) return true;
    // Each copying import asks in turn. A refusal returns false at once, but imports already
    // stopped stay stopped.
    for (TFormDaoRuMP* import : window->findChildren<TFormDaoRuMP*>()) {
        if (!import->isCopying()) continue;
        if (!ask(window,
                 QStringLiteral(
                     "正在为该客户倒入毛片，关闭窗口会停止倒入。\n要停止倒入并关闭窗口吗？"),
                 QStringLiteral("提示")))
            return false;
        import->stopImport();
    }
    return true;
}

}  // namespace studio::ui
