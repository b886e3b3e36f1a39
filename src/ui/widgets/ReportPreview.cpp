/*
 * Shows a filled report in a modal print preview and prints, re-lays out or exports it. The
 * template is filled with the data at construction and filled again when the window is activated
 * after the template file's stamp has changed, such as after editing it through design. The
 * preview widget asks for pages through paintRequested; paintPreview then lays out a
 * ReportPreviewDocument on the given printer. The page counter and paging buttons follow
 * previewChanged through updateStatus. Printing and every export use the same filled report and
 * the preview printer's page layout. previewReport loads the template from the data folder and
 * runs the dialog.
 */
#include "ui/widgets/ReportPreview.h"

#include "core/store/Connections.h"
#include "ui/shell/Messages.h"
#include "ui/widgets/ReportPreviewDocument.h"
#include "ui/widgets/ReportPreviewPageSetup.h"

#include <QDesktopServices>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFrame>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QImageWriter>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QPrintDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QPrinterInfo>
#include <QScreen>
#include <QStandardPaths>
#include <QStatusBar>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

namespace studio::ui {

QString pageStatusText(int page, int pages) {
    // Page 2 of 5 gives "第 2 页  共 5 页".
    return QStringLiteral("第 %1 页  共 %2 页").arg(page).arg(pages);
}

// Time and size: a change saved within the file system's time resolution still shows.
static QString fileStamp(const QString& path) {
    // An empty path gives an empty stamp.
    if (path.isEmpty()) return QString();
    const QFileInfo info(path);
    // A save that leaves the time unchanged but changes the size still gives a different stamp.
    return info.lastModified().toString(Qt::ISODateWithMs) + u'/' + QString::number(info.size());
}

ReportPreview::ReportPreview(const QString& caption, const reports::ReportTemplate& layout,
                             const reports::ReportData& report, QWidget* parent)
    : QDialog(parent), caption_(caption), layout_(layout), data_(report) {
    setObjectName(QStringLiteral("ReportPreview"));
    setWindowTitle(caption);
    setModal(true);
    // The report is filled before the printer is set up, because the printer's page layout comes
    // from report_.page.
    report_ = reports::fillReport(layout_, data_);
    templateStamp_ = fileStamp(layout_.path());

    // Without an installed printer the preview still needs paper to lay out on;
    // a PDF printer has every size.
    printer_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
    if (QPrinterInfo::availablePrinters().isEmpty()) printer_->setOutputFormat(QPrinter::PdfFormat);
    printer_->setDocName(caption);
    // The paper comes from the page definition of the filled report.
    printer_->setPageLayout(reportPageLayout(report_.page));

    auto* bar = new QWidget(this);
    bar->setObjectName(QStringLiteral("commandBar"));
    auto* barLayout = new QHBoxLayout(bar);
    barLayout->setContentsMargins(4, 2, 4, 2);
    barLayout->setSpacing(2);
    auto separator = [&] {
        auto* line = new QFrame(bar);
        line->setFrameShape(QFrame::VLine);
        line->setFrameShadow(QFrame::Sunken);
        barLayout->addWidget(line);
    };
    // Buttons are made with the dialog as parent, then moved into the bar and its layout.
    auto add = [&](const char* name, const QString& text) {
        QToolButton* b = addButton(QString::fromLatin1(name), text);
        b->setParent(bar);
        barLayout->addWidget(b);
        return b;
    };

    connect(add("printButton", QStringLiteral("打印")), &QToolButton::clicked, this,
            &ReportPreview::print);
    connect(add("setupButton", QStringLiteral("设置")), &QToolButton::clicked, this,
            &ReportPreview::pageSetup);
    QToolButton* designButton = add("designButton", QStringLiteral("设计"));
    // Design is disabled when the template has no file path.
    designButton->setEnabled(!layout_.path().isEmpty());
    connect(designButton, &QToolButton::clicked, this, &ReportPreview::design);
    separator();
    // 100% always switches to single-page view and sets a custom zoom factor of 1.
    connect(add("zoom100Button", QStringLiteral("100%")), &QToolButton::clicked, this, [this] {
        preview_->setSinglePageViewMode();
        preview_->setZoomMode(QPrintPreviewWidget::CustomZoom);
        preview_->setZoomFactor(1.0);
    });
    connect(add("wholePageButton", QStringLiteral("整页")), &QToolButton::clicked, this, [this] {
        preview_->setSinglePageViewMode();
        preview_->fitInView();
    });
    connect(add("pageWidthButton", QStringLiteral("页宽")), &QToolButton::clicked, this, [this] {
        preview_->setSinglePageViewMode();
        preview_->fitToWidth();
    });
    connect(add("multiPageButton", QStringLiteral("多页")), &QToolButton::clicked, this, [this] {
        preview_->setAllPagesViewMode();
        preview_->fitInView();
        // Only the multi-page view changes what the page counter shows, so only it refreshes the
        // status.
        updateStatus();
    });
    separator();
    first_ = add("firstPageButton", QStringLiteral("首页"));
    previous_ = add("previousPageButton", QStringLiteral("前页"));
    next_ = add("nextPageButton", QStringLiteral("下页"));
    last_ = add("lastPageButton", QStringLiteral("尾页"));
    connect(first_, &QToolButton::clicked, this, [this] { showPage(1); });
    // At the ends the target page is out of range and showPage ignores it; updateStatus also
    // disables those buttons there.
    connect(previous_, &QToolButton::clicked, this, [this] { showPage(currentPage() - 1); });
    connect(next_, &QToolButton::clicked, this, [this] { showPage(currentPage() + 1); });
    connect(last_, &QToolButton::clicked, this, [this] { showPage(pageCount()); });
    separator();
    QToolButton* exportButton = add("exportButton", QStringLiteral("倒出"));
    // The button owns the menu, and InstantPopup makes a click open the menu directly.
    exportMenu_ = new QMenu(exportButton);
    exportMenu_->setObjectName(QStringLiteral("exportMenu"));
    exportButton->setMenu(exportMenu_);
    exportButton->setPopupMode(QToolButton::InstantPopup);
    buildExportMenu();
    connect(add("closeButton", QStringLiteral("关闭")), &QToolButton::clicked, this,
            &QDialog::accept);
    barLayout->addStretch();

    // preview_ is created after the bar, but the bar's lambdas use it only when clicked, which is
    // after this point.
    preview_ = new QPrintPreviewWidget(printer_.get(), this);
    preview_->setObjectName(QStringLiteral("previewWidget"));
    // Each updatePreview triggers paintRequested, so the pages are laid out again from the current
    // report_.
    connect(preview_, &QPrintPreviewWidget::paintRequested, this, &ReportPreview::paintPreview);
    connect(preview_, &QPrintPreviewWidget::previewChanged, this, &ReportPreview::updateStatus);

    auto* statusBar = new QStatusBar(this);
    statusBar->setObjectName(QStringLiteral("statusBar"));
    statusBar->setSizeGripEnabled(false);
    status_ = new QLabel(statusBar);
    status_->setObjectName(QStringLiteral("pageStatus"));
    statusBar->addWidget(status_);

    auto* layoutBox = new QVBoxLayout(this);
    layoutBox->setContentsMargins(0, 0, 0, 0);
    layoutBox->setSpacing(0);
    layoutBox->addWidget(bar);
    layoutBox->addWidget(preview_, 1);
    layoutBox->addWidget(statusBar);

    // For example, an available screen area of 1366×728 turns 1000×720 into 1000×680.
    QSize size(1000, 720);
    if (const QScreen* screen = parent ? parent->screen() : QGuiApplication::primaryScreen())
        size = size.boundedTo(screen->availableSize() - QSize(24, 48));
    resize(size);

    // The first layout must happen before updateStatus, which reads the page count from the
    // preview.
    preview_->updatePreview();
    updateStatus();
}

ReportPreview::~ReportPreview() = default;

QToolButton* ReportPreview::addButton(const QString& objectName, const QString& text) {
    auto* button = new QToolButton(this);
    button->setObjectName(objectName);
    button->setText(text);
    button->setToolButtonStyle(Qt::ToolButtonTextOnly);
    button->setAutoRaise(true);
    button->setMinimumWidth(44);
    return button;
}

void ReportPreview::buildExportMenu() {
    auto action = [this](const char* name, const QString& text, bool enabled) {
        QAction* a = exportMenu_->addAction(text);
        a->setObjectName(QString::fromLatin1(name));
        a->setEnabled(enabled);
        return a;
    };
    // Spreadsheet and word-processor files of a printed page are not offered; the
    // lists that need a spreadsheet export have their own.
    action("exportExcel", QStringLiteral("Excel-电子表格"), false);
    action("exportRtf", QStringLiteral("RTF-Word 文件"), false);
    connect(action("exportHtml", QStringLiteral("Html--网页文件"), true), &QAction::triggered, this,
            [this] {
                exportAs(QStringLiteral("倒出网页文件"), QStringLiteral("网页文件 (*.html *.htm)"),
                         QStringLiteral("html"),
                         [this](const QString& path, QStringList*) { return exportHtml(path); });
            });
    connect(action("exportPdf", QStringLiteral("PDF---文件"), true), &QAction::triggered, this,
            [this] {
                exportAs(QStringLiteral("倒出PDF文件"), QStringLiteral("PDF 文件 (*.pdf)"),
                         QStringLiteral("pdf"),
                         [this](const QString& path, QStringList*) { return exportPdf(path); });
            });
    // Each picture entry is enabled only when the installed image writers support its format.
    const QList<QByteArray> formats = QImageWriter::supportedImageFormats();
    const struct {
        const char* name;
        const char16_t* text;
        QByteArray format;
        const char16_t* filter;
        const char* suffix;
    } pictures[] = {{"exportBmp", u"BMP---图片", "bmp", u"BMP 图片 (*.bmp)", "bmp"},
                    {"exportJpg", u"JPG---图片", "jpg", u"JPG 图片 (*.jpg *.jpeg)", "jpg"},
                    {"exportTif", u"TIF---图片", "tiff", u"TIF 图片 (*.tif *.tiff)", "tif"}};
    for (const auto& p : pictures) {
        // The values are copied because the lambdas outlive the local pictures array.
        const QByteArray format = p.format;
        const QString filter = QString::fromUtf16(p.filter);
        const QString suffix = QString::fromLatin1(p.suffix);
        QAction* a = action(p.name, QString::fromUtf16(p.text), formats.contains(format));
        connect(a, &QAction::triggered, this, [this, format, filter, suffix] {
            exportAs(QStringLiteral("倒出图片"), filter, suffix,
                     [this, format](const QString& path, QStringList* files) {
                         return exportImages(path, format, files);
                     });
        });
    }
    connect(action("exportText", QStringLiteral("纯文本 点阵打印机"), true), &QAction::triggered,
            this, [this] {
                exportAs(QStringLiteral("倒出纯文本"), QStringLiteral("文本文件 (*.txt)"),
                         QStringLiteral("txt"),
                         [this](const QString& path, QStringList*) { return exportText(path); });
            });
}

QPageLayout ReportPreview::pageLayout() const {
    return printer_->pageLayout();
}

// The count is the preview's own, valid only after updatePreview has laid out the pages.
int ReportPreview::pageCount() const {
    return preview_->pageCount();
}

int ReportPreview::currentPage() const {
    return preview_->currentPage();
}

void ReportPreview::paintPreview(QPrinter* printer) {
    QPainter painter(printer);
    // A new document is built for each paint, sized to the printer's page in device units, so a
    // changed page layout takes effect.
    const ReportPreviewDocument document(report_, printer,
                                         QSizeF(printer->width(), printer->height()));
    document.paintPages(painter, *printer);
}

void ReportPreview::showPage(int page) {
    // An out-of-range page does nothing; Previous on page 1 asks for page 0 and is ignored.
    if (page < 1 || page > pageCount()) return;
    // The chosen page is shown in single-page view, even when the preview was showing all pages.
    if (preview_->viewMode() == QPrintPreviewWidget::AllPagesView)
        preview_->setSinglePageViewMode();
    preview_->setCurrentPage(page);
    updateStatus();
}

void ReportPreview::updateStatus() {
    const int pages = pageCount();
    // With 0 pages, page is 0 and all four buttons are disabled. With page 3 of 3, First and
    // Previous are enabled and Next and Last are disabled.
    const int page = qBound(pages > 0 ? 1 : 0, currentPage(), pages);
    status_->setText(pageStatusText(page, pages));
    first_->setEnabled(page > 1);
    previous_->setEnabled(page > 1);
    next_->setEnabled(page < pages);
    last_->setEnabled(page < pages);
}

void ReportPreview::refill() {
    // The report is filled again from the data given at construction.
    report_ = reports::fillReport(layout_, data_);
    templateStamp_ = fileStamp(layout_.path());
    preview_->updatePreview();
    updateStatus();
}

bool ReportPreview::event(QEvent* event) {
    // The file is checked only on activation. If the changed template does not load, the old
    // layout and stamp stay, so the check repeats at every activation until the file loads.
    if (event->type() == QEvent::WindowActivate && !layout_.path().isEmpty() &&
        fileStamp(layout_.path()) != templateStamp_) {
        const reports::ReportTemplate changed =
            reports::ReportTemplate::fromFile(layout_.name(), layout_.path());
        if (changed.ok()) {
            layout_ = changed;
            refill();
        }
    }
    // The event is passed on whether or not the report was filled again.
    return QDialog::event(event);
}

void ReportPreview::print() {
    // Printing needs an installed printer even though the preview can lay out on a PDF printer.
    if (QPrinterInfo::availablePrinters().isEmpty()) {
        warn(this,
             QStringLiteral("这台电脑没有安装打印机，不能打印。\n"
                            "可以用“倒出”→“PDF---文件”保存，再在有打印机的电脑上打印。"),
             QStringLiteral("打印"));
        return;
    }
    // A separate printer keeps the print dialog's choices out of the preview printer; only the
    // page layout is copied over.
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(caption_);
    printer.setPageLayout(pageLayout());
    QPrintDialog dialog(&printer, this);
    dialog.setMinMax(1, pageCount());
    if (dialog.exec() != QDialog::Accepted) return;
    QPainter painter;
    if (!painter.begin(&printer)) {
        warn(this, QStringLiteral("打印机“%1”不能打印。").arg(printer.printerName()),
             QStringLiteral("打印"));
        return;
    }
    const ReportPreviewDocument document(report_, &printer,
                                         QSizeF(printer.width(), printer.height()));
    // A page range prints fromPage to toPage; any other range setting prints every page.
    if (printer.printRange() == QPrinter::PageRange)
        document.paintPages(painter, printer, printer.fromPage(), printer.toPage());
    else
        document.paintPages(painter, printer);
}

void ReportPreview::pageSetup() {
    ReportPreviewPageSetup dialog(pageLayout(), this);
    if (dialog.exec() != QDialog::Accepted) return;
    // When the printer refuses the layout, the preview keeps its current one.
    if (!printer_->setPageLayout(dialog.pageLayout())) {
        warn(this, QStringLiteral("打印机“%1”不能用这种纸张。").arg(printer_->printerName()),
             QStringLiteral("设置"));
        return;
    }
    preview_->updatePreview();
    updateStatus();
}

void ReportPreview::design() {
    QString path = layout_.path();
    // The studio edits its own copy in the data folder: it needs no write access to
    // the program folder and outlives a new version of the program.
    const DataFolder& folder = store::dataFolder();
    if (folder.isValid()) {
        const QString own = folder.file(reports::ReportTemplate::relativePath(layout_.name()));
        // When the loaded template is already the own copy, nothing is copied.
        if (QFileInfo(own).absoluteFilePath() != path) {
            QDir().mkpath(QFileInfo(own).absolutePath());
            // An existing own copy is never overwritten. A fresh copy is made writable by its
            // owner, whatever permissions it got from the copy.
            if (!QFileInfo::exists(own) && QFile::copy(path, own)) {
                QFile::setPermissions(own, QFile::permissions(own) | QFileDevice::WriteOwner);
            }
            if (QFileInfo::exists(own)) {
                const reports::ReportTemplate copy =
                    reports::ReportTemplate::fromFile(layout_.name(), own);
                // The own copy replaces the layout only when it loads; its stamp is taken so the
                // next activation does not fill the report again.
                if (copy.ok()) {
                    layout_ = copy;
                    path = layout_.path();
                    templateStamp_ = fileStamp(path);
                }
            }
        }
    }
    // The file opens in the program the system associates with it. Edits made there are picked up
    // in event() when this window is activated again.
    if (!QDesktopServices::openUrl(QUrl::fromLocalFile(path)))
        warn(this,
             QStringLiteral(
                 "没有找到可以打开报表模板的程序。\n模板文件是：%1\n请用文本编辑器打开它修改。")
                 .arg(QDir::toNativeSeparators(path)),
             QStringLiteral("设计"));
}

void ReportPreview::exportAs(const QString& title, const QString& filter, const QString& suffix,
                             const std::function<Status(const QString&, QStringList*)>& write) {
    // The proposed name is the caption plus the suffix, in the documents folder, or in the home
    // folder when no documents folder is known.
    QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (folder.isEmpty()) folder = QDir::homePath();
    const QString proposed = QDir(folder).filePath(caption_ + u'.' + suffix);
    QString path = QFileDialog::getSaveFileName(this, title, proposed, filter);
    if (path.isEmpty()) return;
    // "report" becomes "report.pdf", while "a.htm" is kept as typed.
    if (QFileInfo(path).suffix().isEmpty()) path += u'.' + suffix;
    QStringList files;
    // A writer may list the files it made, such as one picture per page; an empty list means the
    // chosen path alone.
    const Status written = write(path, &files);
    if (!written) {
        warn(this, written.message(), QStringLiteral("倒出"));
        return;
    }
    if (files.isEmpty()) files << path;
    QStringList shown;
    for (const QString& f : files) shown << QDir::toNativeSeparators(f);
    info(this, QStringLiteral("已倒出到：\n") + shown.join(u'\n'), QStringLiteral("倒出"));
}

static Status writeText(const QString& path, const QString& text) {
    QFile file(path);
    // Failing to open, write or flush all give the same message. The text is written as UTF-8.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(text.toUtf8()) < 0 ||
        !file.flush())
        return Status::failure(
            QStringLiteral("不能写入文件“%1”。").arg(QDir::toNativeSeparators(path)));
    return Status::success();
}

Status ReportPreview::exportPdf(const QString& path) const {
    return renderReportPdf(report_, path, pageLayout());
}

Status ReportPreview::exportHtml(const QString& path) const {
    return writeText(path, report_.standaloneHtml());
}

Status ReportPreview::exportText(const QString& path) const {
    // A 1×1 image serves only as a paint device, so the page is measured at its logical DPI.
    QImage metrics(1, 1, QImage::Format_RGB32);
    const QRect paint = pageLayout().paintRectPixels(metrics.logicalDpiX());
    const ReportPreviewDocument document(report_, &metrics, paint.size());
    return writeText(path, document.plainText());
}

Status ReportPreview::exportImages(const QString& path, const QByteArray& format,
                                   QStringList* files) const {
    // Pictures are rendered at 150 DPI.
    return renderReportImages(report_, path, pageLayout(), format, 150, files);
}

bool previewReport(QWidget* parent, const QString& caption, const QString& templateName,
                   const reports::ReportData& data) {
    // A template that does not load shows its message and opens no dialog. The function returns
    // true once the modal dialog has closed, whatever was done in it.
    const reports::ReportTemplate layout =
        reports::ReportTemplate::load(store::dataFolder(), templateName);
    if (!layout.ok()) {
        warn(parent, layout.status().message(), QStringLiteral("错误"));
        return false;
    }
    ReportPreview preview(caption, layout, data, parent);
    preview.exec();
    return true;
}

}  // namespace studio::ui
