#pragma once

#include "core/reports/ReportData.h"
#include "core/reports/ReportPage.h"
#include "core/reports/ReportTemplate.h"

#include <QString>
#include <QStringList>

namespace studio::reports {

// What does not fit between a template and its data. A filled report prints
// regardless (an unknown placeholder prints nothing); tests and the template's
// author read this.
struct ReportCheck {
    QStringList unknown;  // placeholder names nothing answers, each once, in order
    QStringList errors;   // sections not closed or closed twice, unreadable page tags
    bool ok() const { return unknown.isEmpty() && errors.isEmpty(); }
};

struct FilledReport {
    QString name;          // the template's name
    QString templatePath;  // the file it came from; empty for a layout built in code
    QString html;
    ReportPage page;
    ReportCheck check;

    // The page as a file of its own: declares its encoding, so a browser reads
    // the Chinese right.
    QString standaloneHtml() const;
};

FilledReport fillReport(const ReportTemplate& layout, const ReportData& data);

// Every placeholder of the template checked against the names the data offers,
// including those inside sections whose data set has no rows.
ReportCheck checkReport(const ReportTemplate& layout, const ReportData& data);

// A value as it goes into the page: HTML-escaped, line breaks as <br>, leading
// spaces and runs of spaces kept.
QString escapeValue(const QString& text);

}  // namespace studio::reports
