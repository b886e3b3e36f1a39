#pragma once

#include "core/common/Status.h"

#include <QDialog>

namespace studio::ui {

// 倒出选中的图片: the chosen photos of one order with their usages, printed,
// written to a spreadsheet, or copied out to a folder (TFormdaochuPATH).
// Changes nothing in the database.
class TFormDaoChushezhi : public QDialog {
    Q_OBJECT
public:
    explicit TFormDaoChushezhi(qint64 kehuid, QWidget* parent = nullptr);
    qint64 kehuid() const { return kehuid_; }

    // The spreadsheet of 倒出到EXCEL, written to a file without asking.
    Status writeSpreadsheet(const QString& path) const;

public Q_SLOTS:
    void printUsages();
    void exportToFolder();
    void exportToSpreadsheet();

private:
    qint64 kehuid_;
};

}  // namespace studio::ui
