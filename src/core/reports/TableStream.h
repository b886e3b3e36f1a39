#pragma once

#include "core/common/Status.h"
#include "core/reports/XlsxExport.h"

#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

namespace studio::reports {

// A table export written row by row, for lists of any length: only the row being
// written is held in memory. The file appears under its name only when finish()
// succeeds; until then an existing file of that name stays as it was, and a stream
// abandoned (or destroyed unfinished) leaves nothing behind.
class TableStream {
public:
    virtual ~TableStream() = default;
    // Starts the file with the title (its parts, one to a cell) and the headings.
    virtual Status begin(const QString& path, const QStringList& titleParts,
                         const QStringList& headings) = 0;
    virtual void addRow(const std::vector<TableCell>& cells) = 0;
    virtual Status finish() = 0;
    virtual void abandon() = 0;
};

// The spreadsheet (.xlsx) in the layout of writeXlsx: row 1 the title in 宋体 9 bold,
// its last part merged over the remaining columns; row 2 the headings bold red; the
// data from row 3; every cell framed; columns as wide as their widest value.
class XlsxTableStream : public TableStream {
public:
    XlsxTableStream();
    ~XlsxTableStream() override;
    Status begin(const QString& path, const QStringList& titleParts,
                 const QStringList& headings) override;
    void addRow(const std::vector<TableCell>& cells) override;
    Status finish() override;
    void abandon() override;

private:
    struct Impl;
    std::unique_ptr<Impl> d_;
};

// The same table as an HTML page (UTF-8), as writeHtmlTable writes it.
class HtmlTableStream : public TableStream {
public:
    HtmlTableStream();
    ~HtmlTableStream() override;
    Status begin(const QString& path, const QStringList& titleParts,
                 const QStringList& headings) override;
    void addRow(const std::vector<TableCell>& cells) override;
    Status finish() override;
    void abandon() override;

private:
    struct Impl;
    std::unique_ptr<Impl> d_;
};

}  // namespace studio::reports
