#pragma once

#include "core/common/Status.h"
#include "core/store/DataFolder.h"

#include <QString>

namespace studio::reports {

// A report layout: an HTML file "打印报表/<name>.htm", the studio's own copy in
// the data folder when there is one, else the copy installed beside the program.
//
// Placeholders (names may be Chinese; spaces inside the braces are ignored):
//   {{gsname}}                a text of the report data (company settings, figures)
//   {{dingdan.name}}          a column of a data set: of the row being repeated when
//                             inside that data set's section, else of its first row
//   {{#center}} … {{/center}} repeated once per row of the data set; inside it
//                             {{spid1}} names a column of the row and {{@row}} its
//                             number from 1
//   {{#logo}} … {{/logo}}     shown once when the text is not empty
//   {{^center}} … {{/center}} shown when the data set has no rows (or the text is empty)
//   {{#lines.@columns}} … {{@value}} … {{/lines.@columns}}
//                             once per column name of a data set (list headings)
//   {{#lines.@cells}} … {{@value}} … {{/lines.@cells}}
//                             once per value of the data set's current row
//   {{@date}}                 today, "yyyy-MM-dd"
//   {{@page}} {{@pages}}      page number and count, in the page-footer tag only
// Every value is HTML-escaped as it is filled; line breaks become <br> and runs
// of spaces stay as typed. A placeholder nothing answers prints nothing and is
// listed by checkReport(). Paper: see ReportPage.h.
class ReportTemplate {
public:
    static QString relativePath(const QString& name);

    // Reads the template; a missing or unreadable file gives a status naming it.
    static ReportTemplate load(const DataFolder& folder, const QString& name);
    // Reads the template from a known file (again, after the studio edited it).
    static ReportTemplate fromFile(const QString& name, const QString& path);
    // A layout built in code; it has no file to edit.
    static ReportTemplate fromText(const QString& name, const QString& html);

    // The text of a template file: UTF-8, or the Chinese code page (GB18030)
    // when the bytes are no UTF-8.
    static QString decode(const QByteArray& bytes);

    bool ok() const { return status_.ok(); }
    const Status& status() const { return status_; }
    const QString& name() const { return name_; }
    // Absolute path of the file read; empty for a layout built in code.
    const QString& path() const { return path_; }
    const QString& text() const { return text_; }

private:
    QString name_;
    QString path_;
    QString text_;
    Status status_ = Status::success();
};

}  // namespace studio::reports
