/*
 * Builds two views of the same chosen-photo list for one order: report data for the printed mark
 * sheet and a table for spreadsheet export. Both read the order's header through photoOrder and
 * its rows through chosenPhotos, so each call queries the database on its own.
 */
#include "core/production/PhotoExport.h"

#include "core/production/PictureStore.h"
#include "core/store/Sql.h"

namespace studio::production {

reports::ReportData chosenPhotosReport(const QSqlDatabase& main, qint64 kehuid) {
    const PhotoOrder order = photoOrder(main, kehuid);
    reports::ReportData data;
    data.setText(QStringLiteral("title"), QStringLiteral("选 中 图 片 标 记 打 印"));
    data.setText(QStringLiteral("gongsiname"),
                 sql::scalar(main, QStringLiteral("select gongsiname from gs2 order by id limit 1"))
                     .toString());
    data.setText(QStringLiteral("kehuid"), QString::number(kehuid));
    data.setText(QStringLiteral("name"), order.name);
    data.setText(QStringLiteral("namev"), order.namev);
    data.setText(QStringLiteral("qujiandate"), order.qujiandate);
    // The column order here is fname, yongtu, beizhu, dalei, and each row added below must follow
    // it.
    reports::ReportDataSet rows({QStringLiteral("fname"), QStringLiteral("yongtu"),
                                 QStringLiteral("beizhu"), QStringLiteral("dalei")});
    for (const ChosenPhoto& p : chosenPhotos(main, kehuid))
        rows.addRow(QStringList{p.fname, p.yongtu, p.beizhu, p.dalei});
    data.setDataSet(QStringLiteral("pic"), std::move(rows));
    return data;
}

reports::ExportTable chosenPhotosTable(const QSqlDatabase& main, qint64 kehuid) {
    const PhotoOrder order = photoOrder(main, kehuid);
    reports::ExportTable table;
    table.titleCells = {QStringLiteral("客户编号：") + QString::number(kehuid),
                        QStringLiteral("客户姓名：%1  %2").arg(order.name, order.namev),
                        QStringLiteral("取件日期：") + order.qujiandate};
    table.headings = {QStringLiteral("图片文件名称"), QStringLiteral("图片用途大类"),
                      QStringLiteral("图片用途"), QStringLiteral("图片备注")};
    for (const ChosenPhoto& p : chosenPhotos(main, kehuid))
        table.rows.push_back({p.fname, p.dalei, p.yongtu, p.beizhu});
    return table;
}

}  // namespace studio::production
