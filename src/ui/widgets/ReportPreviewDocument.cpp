/*
 * Lays a filled report's HTML out in pages sized for one paint device, then draws, exports or
 * flattens those pages. The constructor subtracts a footer band, when the report has a footer,
 * from the printable height and hands the remaining body height to a QTextDocument as its page
 * size. The document's own pagination therefore decides the page count. paintPage shows one
 * body-height slice of that single continuous layout by translating and clipping, then draws the
 * footer under it. The PDF and picture writers each build such a document against their own
 * device, so measuring and drawing share one resolution.
 */
#include "ui/widgets/ReportPreviewDocument.h"

#include <QAbstractTextDocumentLayout>
#include <QDir>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QImage>
#include <QImageWriter>
#include <QPainter>
#include <QPdfWriter>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>

namespace studio::ui {

QFont ReportPreviewDocument::defaultFont() {
    // The PDF writer names each embedded glyph by the lowest code point the font maps
    // to it, and glyphs reached only through the font's substitutions by none. Noto
    // CJK fails both ways: 门, 页, 户 share their glyphs with radicals (U+2E80 on) and
    // come out as those, and digits in a Latin run (W34, p1.jpg) are swapped for
    // unmapped variants and vanish from the text layer. WenQuanYi Micro Hei maps
    // every character to a glyph of its own and draws Latin and digits itself, so a
    // PDF's text is the report's text; Noto CJK only stands in for what it lacks.
    QFont font;
    font.setFamilies({QStringLiteral("WenQuanYi Micro Hei"), QStringLiteral("WenQuanYi Zen Hei"),
                      QStringLiteral("Noto Sans CJK SC")});
    font.setPointSizeF(10.5);
    return font;
}

ReportPreviewDocument::ReportPreviewDocument(const reports::FilledReport& report,
                                             QPaintDevice* device, QSizeF paintSize)
    : page_(report.page), document_(std::make_unique<QTextDocument>()), paintSize_(paintSize) {
    document_->setDefaultFont(defaultFont());
    // With no document margin the body starts exactly at the top left of paintSize, so page n's
    // slice begins at exactly n × bodyHeight_.
    document_->setDocumentMargin(0);
    document_->setHtml(report.html);
    // The layout measures text and pictures against this device, so a 300 dpi PDF writer gets 300
    // dpi metrics.
    document_->documentLayout()->setPaintDevice(device);

    footerFont_ = defaultFont();
    footerFont_.setPointSizeF(9);
    qreal footerHeight = 0;
    // The footer band is 1.8 line heights of the 9 pt footer font; with no footer the body takes
    // the whole printable height.
    if (!page_.footer.isEmpty()) footerHeight = QFontMetricsF(footerFont_, device).height() * 1.8;
    // Clamped to at least one pixel so that a footer taller than the paper still leaves a positive
    // page height for the slicing in paintPage.
    bodyHeight_ = qMax<qreal>(1, paintSize.height() - footerHeight);
    document_->setPageSize(QSizeF(paintSize.width(), bodyHeight_));
}

ReportPreviewDocument::~ReportPreviewDocument() = default;

int ReportPreviewDocument::pageCount() const {
    // An empty document still counts as one page, so paintPages and renderReportImages always
    // produce at least one sheet.
    return qMax(1, document_->pageCount());
}

void ReportPreviewDocument::paintPage(QPainter& painter, int index) const {
    painter.save();
    // Page index i is the strip starting at i × bodyHeight_; with bodyHeight_ 3000, index 1 covers
    // y 3000 to 6000 of the continuous layout.
    const QRectF view(0, index * bodyHeight_, paintSize_.width(), bodyHeight_);
    // Shifting up by the strip's top puts it at the painter's origin; the clip rect and
    // context.clip keep lines of neighbouring pages out.
    painter.translate(0, -view.top());
    painter.setClipRect(view);
    QAbstractTextDocumentLayout::PaintContext context;
    context.clip = view;
    // Text with no colour of its own is drawn black whatever the widget palette is.
    context.palette.setColor(QPalette::Text, Qt::black);
    document_->documentLayout()->draw(&painter, context);
    painter.restore();

    // Drawn after the restore, in untranslated and unclipped coordinates, into the band below the
    // body; footerFor gets the page number from 1 and the total.
    if (!page_.footer.isEmpty()) {
        painter.save();
        painter.setFont(footerFont_);
        painter.setPen(Qt::black);
        painter.drawText(
            QRectF(0, bodyHeight_, paintSize_.width(), paintSize_.height() - bodyHeight_),
            Qt::AlignHCenter | Qt::AlignBottom, page_.footerFor(index + 1, pageCount()));
        painter.restore();
    }
}

void ReportPreviewDocument::paintPages(QPainter& painter, QPagedPaintDevice& device, int first,
                                       int last) const {
    const int pages = pageCount();
    // Out-of-range first is pulled into 1..pages, and last ≤ 0 means through the end; e.g. 5
    // pages, first 0, last 9 paints pages 1 to 5.
    first = qBound(1, first, pages);
    last = last <= 0 ? pages : qBound(first, last, pages);
    for (int page = first; page <= last; ++page) {
        // newPage only between pages, because the first sheet is already open once the painter has
        // begun.
        if (page > first) device.newPage();
        paintPage(painter, page - 1);
    }
}

// Walks a frame in document order: each table row becomes one line of tab-separated cells, other
// nested frames recurse, and each plain block becomes one line.
static void appendFrameText(QTextFrame* frame, QStringList& lines) {
    for (auto it = frame->begin(); !it.atEnd(); ++it) {
        if (QTextFrame* child = it.currentFrame()) {
            if (auto* table = qobject_cast<QTextTable*>(child)) {
                for (int r = 0; r < table->rows(); ++r) {
                    QStringList cells;
                    for (int c = 0; c < table->columns(); ++c) {
                        const QTextTableCell cell = table->cellAt(r, c);
                        // A spanned cell reports its anchor row and column, so its text is emitted
                        // only at that position and appears once.
                        if (cell.column() != c || cell.row() != r) continue;  // spanned
                        QStringList cellLines;
                        for (auto b = cell.begin(); !b.atEnd(); ++b)
                            if (b.currentBlock().isValid()) cellLines << b.currentBlock().text();
                        cells << cellLines.join(u' ').trimmed();
                    }
                    lines << cells.join(u'\t');
                }
            } else {
                appendFrameText(child, lines);
            }
        } else if (it.currentBlock().isValid()) {
            lines << it.currentBlock().text().replace(QChar(QChar::Nbsp), u' ');
        }
    }
}

QString ReportPreviewDocument::plainText() const {
    QStringList lines;
    appendFrameText(document_->rootFrame(), lines);
    return lines.join(u'\n') + u'\n';
}

QPageLayout reportPageLayout(const reports::ReportPage& page) {
    const QPageSize size(QSizeF(page.widthMm, page.heightMm), QPageSize::Millimeter, QString(),
                         QPageSize::FuzzyMatch);
    return QPageLayout(
        size, page.landscape ? QPageLayout::Landscape : QPageLayout::Portrait,
        QMarginsF(page.marginLeftMm, page.marginTopMm, page.marginRightMm, page.marginBottomMm),
        QPageLayout::Millimeter);
}

static Status cannotWrite(const QString& path) {
    return Status::failure(
        QStringLiteral("不能写入文件“%1”。").arg(QDir::toNativeSeparators(path)));
}

Status renderReportPdf(const reports::FilledReport& report, const QString& path) {
    return renderReportPdf(report, path, reportPageLayout(report.page));
}

Status renderReportPdf(const reports::FilledReport& report, const QString& path,
                       const QPageLayout& layout) {
    // A missing folder is reported as unwritable before any writer is opened.
    if (!QFileInfo(path).absoluteDir().exists()) return cannotWrite(path);
    QPdfWriter writer(path);
    // This resolution also sets the pixel size that writer.width() and writer.height() report for
    // the layout below.
    writer.setResolution(300);
    writer.setPageLayout(layout);
    writer.setTitle(report.name);
    writer.setCreator(QStringLiteral("影楼管理系统"));
    QPainter painter;
    if (!painter.begin(&writer)) return cannotWrite(path);
    ReportPreviewDocument document(report, &writer, QSizeF(writer.width(), writer.height()));
    document.paintPages(painter, writer);
    if (!painter.end()) return cannotWrite(path);
    return Status::success();
}

Status renderReportImages(const reports::FilledReport& report, const QString& path,
                          const QPageLayout& layout, const QByteArray& format, int dpi,
                          QStringList* files) {
    // The picture covers the whole sheet while the page is drawn offset by paint.topLeft(), so the
    // margins stay white.
    const QRect full = layout.fullRectPixels(dpi);
    const QRect paint = layout.paintRectPixels(dpi);
    // Converts dots per inch to dots per metre; e.g. 300 dpi gives 11811.
    const int dotsPerMeter = qRound(dpi / 0.0254);
    auto blank = [&] {
        QImage image(full.size(), QImage::Format_RGB32);
        image.setDotsPerMeterX(dotsPerMeter);
        image.setDotsPerMeterY(dotsPerMeter);
        image.fill(Qt::white);
        return image;
    };
    // Serves only as the measuring device, with the same size and resolution as the page pictures.
    QImage metrics = blank();
    const ReportPreviewDocument document(report, &metrics, paint.size());
    const int pages = document.pageCount();
    const QFileInfo target(path);
    for (int page = 1; page <= pages; ++page) {
        QImage image = blank();
        {
            QPainter painter(&image);
            painter.setRenderHint(QPainter::Antialiasing);
            painter.setRenderHint(QPainter::TextAntialiasing);
            painter.translate(paint.topLeft());
            document.paintPage(painter, page - 1);
        }
        // For example, "out/单.jpg" with 3 pages gives "out/单-1.jpg" to "out/单-3.jpg".
        const QString file = pages == 1 ? path
                                        : target.dir().filePath(QStringLiteral("%1-%2.%3")
                                                                    .arg(target.completeBaseName())
                                                                    .arg(page)
                                                                    .arg(target.suffix()));
        QImageWriter writer(file, format);
        // Stops at the first failing page; pages already written stay on disk and remain listed in
        // files.
        if (!writer.write(image)) return cannotWrite(file);
        if (files) files->append(file);
    }
    return Status::success();
}

}  // namespace studio::ui
