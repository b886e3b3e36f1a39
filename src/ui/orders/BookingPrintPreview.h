#pragma once

#include "core/reports/ReportData.h"

#include <QString>

class QWidget;

namespace studio::ui {

// Shows a booking print in the report preview, modally. The preview carries the
// window name the studio knows it by (TFormyuyuedayinC, TFormyuyuedayinB, …).
// A missing template is told to the operator; returns whether the preview showed.
bool previewBookingPrint(QWidget* parent, const QString& windowName, const QString& caption,
                         const QString& templateName, const reports::ReportData& data);

}  // namespace studio::ui
