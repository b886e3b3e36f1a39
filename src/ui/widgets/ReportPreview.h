#pragma once

#include "core/common/Status.h"
#include "core/reports/ReportData.h"
#include "core/reports/ReportFill.h"
#include "core/reports/ReportTemplate.h"

#include <QDialog>
#include <QPageLayout>
#include <functional>
#include <memory>

class QLabel;
class QMenu;
class QPrinter;
class QPrintPreviewWidget;
class QToolButton;

namespace studio::ui {

// The print preview every report goes through (modal): 打印, 设置, 设计, the four
// zoom commands, the four page commands, 倒出 and 关闭, and the line
// "第 n 页  共 m 页". The caption is the caller's ("约单打印含套系").
//
// After 设计 the operator edits the template in the desktop's editor; when the
// preview is active again a changed file is read anew and the pages redrawn.
class ReportPreview : public QDialog {
    Q_OBJECT
public:
    ReportPreview(const QString& caption, const reports::ReportTemplate& layout,
                  const reports::ReportData& data, QWidget* parent = nullptr);
    ~ReportPreview() override;

    const reports::FilledReport& report() const { return report_; }
    QPrintPreviewWidget* previewWidget() const { return preview_; }
    // The paper the preview shows (the template's, or the operator's after 设置).
    QPageLayout pageLayout() const;
    int pageCount() const;
    int currentPage() const;

    // The 倒出 commands without their file dialog.
    Status exportPdf(const QString& path) const;
    Status exportHtml(const QString& path) const;
    Status exportText(const QString& path) const;
    Status exportImages(const QString& path, const QByteArray& format, QStringList* files) const;

protected:
    bool event(QEvent* event) override;

private:
    QToolButton* addButton(const QString& objectName, const QString& text);
    void buildExportMenu();
    void paintPreview(QPrinter* printer);
    void showPage(int page);
    void updateStatus();
    void refill();

    void print();
    void pageSetup();
    void design();
    void exportAs(const QString& title, const QString& filter, const QString& suffix,
                  const std::function<Status(const QString&, QStringList*)>& write);

    QString caption_;
    reports::ReportTemplate layout_;
    reports::ReportData data_;
    reports::FilledReport report_;
    QString templateStamp_;
    std::unique_ptr<QPrinter> printer_;
    QPrintPreviewWidget* preview_ = nullptr;
    QLabel* status_ = nullptr;
    QToolButton* first_ = nullptr;
    QToolButton* previous_ = nullptr;
    QToolButton* next_ = nullptr;
    QToolButton* last_ = nullptr;
    QMenu* exportMenu_ = nullptr;
};

// Loads "打印报表/<templateName>.htm" of the shared data folder, fills it and shows
// the preview modally. A missing template is shown to the operator; returns
// whether the preview was shown.
bool previewReport(QWidget* parent, const QString& caption, const QString& templateName,
                   const reports::ReportData& data);

// The text "第 n 页  共 m 页".
QString pageStatusText(int page, int pages);

}  // namespace studio::ui
