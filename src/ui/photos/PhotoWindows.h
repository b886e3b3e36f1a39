#pragma once

#include <QtGlobal>

class QWidget;

namespace studio::ui {

class TFormDaoRuMP;
class TFormXuanPianSYS;

// How the order windows open the photo windows. Each takes the window that
// opens it and the order id (dingdan.kehuid).

// 开始选片: when the order's raw photos were imported (drend), shows the picture
// viewer maximised and builds its gallery; else says "没有为该客户倒入毛片，请先到
// ［拍照］流程为该客户倒入毛片！" and returns nullptr. One viewer at a time: the open
// one is brought forward for the same order, and replaced for another order.
TFormXuanPianSYS* openPictureViewer(QWidget* opener, qint64 kehuid);

// 倒出图片: when the order has chosen photos, runs the export window modally,
// with the opener hidden meanwhile (a modal opener too) and shown again when it
// closes; else says "该客户还没有选片或者没有选中的图片，请先进行选片操作！". Returns
// whether the export window was shown.
bool openPhotoExport(QWidget* opener, qint64 kehuid);

// 倒入照片: shows the import window for the order, non-modal, deleted when
// closed. Its signal imported(kehuid) tells when drend was set.
TFormDaoRuMP* openPhotoImport(QWidget* opener, qint64 kehuid);

// For a window about to close whose photo import may still run (the import
// window goes with it): asks whether to stop the import; on yes stops it (the
// import says how far it came) and returns true, on no returns false and the
// import goes on. True at once when no import runs.
bool photoImportLetsClose(QWidget* window);

}  // namespace studio::ui
