#include "orders/BookingPrintPreview.h"

#include "reports/ReportTemplate.h"
#include "shell/Messages.h"
#include "store/Connections.h"
#include "widgets/ReportPreview.h"

namespace studio::ui {

bool previewBookingPrint(QWidget* parent, const QString& windowName, const QString& caption,
                         const QString& templateName, const reports::ReportData& data) {
    const reports::ReportTemplate layout =
        reports::ReportTemplate::load(store::dataFolder(), templateName);
    if (!layout.ok()) {
        warn(parent, layout.status().message(), QStringLiteral("错误"));
        return false;
    }
    ReportPreview preview(caption, layout, data, parent);
    preview.setObjectName(windowName);
    preview.exec();
    return true;
}

}  // namespace studio::ui
