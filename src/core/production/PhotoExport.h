#pragma once

#include "core/reports/ReportData.h"
#include "core/reports/XlsxExport.h"

#include <QSqlDatabase>

namespace studio::production {

// The chosen-photo marks of an order, printed for the workshop:
//   texts:    title, gongsiname (gs2), kehuid, name, namev, qujiandate
//   data set: pic with fname, yongtu, beizhu, dalei, one row per chosen photo
// Throws DbError.
reports::ReportData chosenPhotosReport(const QSqlDatabase& main, qint64 kehuid);
inline QString chosenPhotosTemplate() {
    return QStringLiteral("选中图片标记打印");
}

// The same list as a spreadsheet: the order line as title, then 图片文件名称,
// 图片用途大类, 图片用途, 图片备注. Throws DbError.
reports::ExportTable chosenPhotosTable(const QSqlDatabase& main, qint64 kehuid);

}  // namespace studio::production
