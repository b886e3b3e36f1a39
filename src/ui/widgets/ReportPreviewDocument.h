#pragma once

#include "core/common/Status.h"
#include "core/reports/ReportFill.h"

#include <QFont>
#include <QPageLayout>
#include <QSizeF>
#include <QStringList>
#include <memory>

class QPagedPaintDevice;
class QPaintDevice;
class QPainter;
class QTextDocument;

namespace studio::ui {

// A filled report laid out in pages for one paint device (printer, PDF writer,
// picture). Text and pictures are measured in the device's own resolution, so
// what the preview shows is what the printer gets.
class ReportPreviewDocument {
public:
    // paintSize: the printable area of a page in the device's pixels.
    ReportPreviewDocument(const reports::FilledReport& report, QPaintDevice* device,
                          QSizeF paintSize);
    ~ReportPreviewDocument();

    int pageCount() const;
    // Paints page index (from 0) with the painter's origin at the top left of the
    // printable area.
    void paintPage(QPainter& painter, int index) const;
    // Paints pages first..last (from 1, clamped) one to a sheet.
    void paintPages(QPainter& painter, QPagedPaintDevice& device, int first = 1,
                    int last = 0) const;

    // The body as plain text, table cells separated by tabs (for dot-matrix printers).
    QString plainText() const;

    // The fonts reports are set in: fonts whose glyphs a PDF's text layer names by
    // the very characters drawn.
    static QFont defaultFont();

private:
    reports::ReportPage page_;
    std::unique_ptr<QTextDocument> document_;
    QSizeF paintSize_;
    qreal bodyHeight_ = 0;
    QFont footerFont_;
};

// The paper a report asks for (size, orientation, margins).
QPageLayout reportPageLayout(const reports::ReportPage& page);

// Writes the report as a PDF file on its own paper, or on the given paper.
Status renderReportPdf(const reports::FilledReport& report, const QString& path);
Status renderReportPdf(const reports::FilledReport& report, const QString& path,
                       const QPageLayout& layout);

// Writes one picture a page (format "bmp", "jpg", "tif", …): path itself for a
// report of one page, else "<name>-<n>.<suffix>" beside it. files receives the
// paths written.
Status renderReportImages(const reports::FilledReport& report, const QString& path,
                          const QPageLayout& layout, const QByteArray& format, int dpi,
                          QStringList* files);

}  // namespace studio::ui
