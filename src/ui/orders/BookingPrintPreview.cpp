/*
 * Loads a booking print template from the data folder and shows it with the data in a modal report
 * preview named after the calling window. A template that fails to load is warned about and yields
 * false.
 */
#include "ui/orders/BookingPrintPreview.h"

#include "core/reports/ReportTemplate.h"
#include "core/store/Connections.h"
#include "ui/shell/Messages.h"
#include "ui/widgets/ReportPreview.h"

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
