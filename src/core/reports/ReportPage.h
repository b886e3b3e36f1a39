#pragma once

#include <QString>
#include <QStringList>

namespace studio::reports {

// The paper a report asks for. A template states it in <meta> tags of its head,
// so the studio changes paper by editing the template alone:
//
//   <meta name="page-size" content="A4">
//       A3, A4 (the default), A5, B5, Letter, "receipt" (241 × 140 mm: half a sheet
//       of the continuous form dot-matrix receipt printers take), or "WxH" in
//       millimetres such as "210x99".
//   <meta name="page-orientation" content="landscape">   (default portrait)
//   <meta name="page-margins" content="10">
//       millimetres: one value for all sides, or "top right bottom left".
//   <meta name="page-footer" content="第 {{@page}} 页  共 {{@pages}} 页">
//       a line printed at the foot of every page; {{@page}} and {{@pages}} become
//       the page number and the page count.
//
// The tags are read from the filled page, so the footer may hold values too.
struct ReportPage {
    QString sizeName = QStringLiteral("A4");  // empty for a size given in millimetres
    double widthMm = 210;                     // of the sheet upright
    double heightMm = 297;
    bool landscape = false;
    double marginTopMm = 10;
    double marginRightMm = 10;
    double marginBottomMm = 10;
    double marginLeftMm = 10;
    QString footer;  // plain text

    // Footer with the page tokens replaced.
    QString footerFor(int page, int pages) const;
};

// Reads the page tags of a filled page; a tag it cannot read keeps the default
// and adds a line to problems.
ReportPage readPage(const QString& html, QStringList* problems = nullptr);

// The plain text of an attribute value (entities decoded).
QString htmlUnescape(const QString& text);

}  // namespace studio::reports
