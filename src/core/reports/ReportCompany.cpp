/*
 * Supplies the studio lines and logo that every print carries. companyValues reads the first
 * settings row and publishes each value twice: as a named text and as a column of the one-row set
 * "iset". imageDataUrl turns the stored logo bytes into a data: URL by recognising the picture
 * format from its leading bytes.
 */
#include "core/reports/ReportCompany.h"

#include "core/store/Sql.h"

namespace studio::reports {

// The type is chosen only from the leading signature bytes of JPEG, PNG, GIF and BMP. A BMP is
// also required to be longer than 54 bytes. Empty or unrecognised bytes give "", so a {{#logo}}
// section is skipped.
QString imageDataUrl(const QByteArray& bytes) {
    QString mime;
    if (bytes.startsWith("\xFF\xD8\xFF"))
        mime = QStringLiteral("image/jpeg");
    else if (bytes.startsWith("\x89PNG\r\n\x1A\n"))
        mime = QStringLiteral("image/png");
    else if (bytes.startsWith("GIF87a") || bytes.startsWith("GIF89a"))
        mime = QStringLiteral("image/gif");
    else if (bytes.startsWith("BM") && bytes.size() > 54)
        mime = QStringLiteral("image/bmp");
    if (mime.isEmpty()) return QString();
    return QStringLiteral("data:") + mime + QStringLiteral(";base64,") +
           QString::fromLatin1(bytes.toBase64());
}

// values and names must line up index for index: the six kTexts, then dianhua, then logo. When
// iset has no row, every text and the logo are "", but dianhua still reads "电话：".
ReportData companyValues(const QSqlDatabase& settings) {
    static const QStringList kTexts = {QStringLiteral("gsid"),   QStringLiteral("gsname"),
                                       QStringLiteral("gsaddr"), QStringLiteral("gstel1"),
                                       QStringLiteral("gstel2"), QStringLiteral("neirong")};
    // Only the row with the lowest id is used.
    QSqlQuery q = sql::exec(settings, QStringLiteral("select * from iset order by id limit 1"));
    const bool found = q.next();
    QStringList values;
    for (const QString& name : kTexts)
        values << (found ? ReportDataSet::text(q.value(name)) : QString());
    const QString tel = values[kTexts.indexOf(QStringLiteral("gstel1"))];
    values << QStringLiteral("电话：") + tel;
    values << (found ? imageDataUrl(q.value(QStringLiteral("logo")).toByteArray()) : QString());

    QStringList names = kTexts;
    names << QStringLiteral("dianhua") << QStringLiteral("logo");
    ReportData data;
    // The same eight values go into the texts and into the single row of "iset".
    for (int i = 0; i < names.size(); ++i) data.setText(names[i], values[i]);
    data.setDataSet(QStringLiteral("iset"), ReportDataSet::fromRows(names, {values}));
    return data;
}

}  // namespace studio::reports
