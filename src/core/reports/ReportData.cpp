/*
 * Merges two sets of report inputs, and looks up a data set by name without copying it.
 */
#include "core/reports/ReportData.h"

namespace studio::reports {

// QHash::insert replaces existing keys, so other's values win on equal names. Names present only
// here are kept.
void ReportData::merge(const ReportData& other) {
    for (auto it = other.texts_.begin(); it != other.texts_.end(); ++it)
        texts_.insert(it.key(), it.value());
    for (auto it = other.sets_.begin(); it != other.sets_.end(); ++it)
        sets_.insert(it.key(), it.value());
}

// The pointer refers into sets_. It stays valid only while this ReportData is not changed by
// setDataSet or merge.
const ReportDataSet* ReportData::dataSet(const QString& name) const {
    const auto it = sets_.constFind(name);
    return it == sets_.constEnd() ? nullptr : &it.value();
}

}  // namespace studio::reports
