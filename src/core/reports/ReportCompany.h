#pragma once

#include "core/reports/ReportData.h"

#include <QByteArray>
#include <QSqlDatabase>

namespace studio::reports {

// The studio's own lines every print carries, from the settings row `iset`:
// texts gsid, gsname, gsaddr, gstel1, gstel2, neirong, dianhua ("电话：" + gstel1)
// and logo (the picture as a data: URL, "" when there is none, so a template
// shows it with {{#logo}}<img src="{{logo}}">{{/logo}}); the same values also as
// the one-row data set "iset". Throws DbError.
ReportData companyValues(const QSqlDatabase& settings);

// A data: URL a report page can show, "" when the bytes are no JPEG, PNG, GIF or
// BMP picture.
QString imageDataUrl(const QByteArray& bytes);

}  // namespace studio::reports
