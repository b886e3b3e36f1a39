#pragma once

#include "core/reports/ReportDataSet.h"

#include <QHash>
#include <QString>

namespace studio::reports {

// What a report is filled from: single texts by name (company settings, the
// figures and captions a window puts in before printing) and named data sets
// (the order row, the `center` lines, the copies of a receipt).
class ReportData {
public:
    void setText(const QString& name, const QString& text) { texts_.insert(name, text); }
    void setDataSet(const QString& name, ReportDataSet set) { sets_.insert(name, std::move(set)); }
    // Takes over every text and data set of other; other's win on equal names.
    void merge(const ReportData& other);

    bool hasText(const QString& name) const { return texts_.contains(name); }
    QString text(const QString& name) const { return texts_.value(name); }
    // nullptr when there is no data set of that name.
    const ReportDataSet* dataSet(const QString& name) const;

    const QHash<QString, QString>& texts() const { return texts_; }
    const QHash<QString, ReportDataSet>& dataSets() const { return sets_; }

private:
    QHash<QString, QString> texts_;
    QHash<QString, ReportDataSet> sets_;
};

}  // namespace studio::reports
