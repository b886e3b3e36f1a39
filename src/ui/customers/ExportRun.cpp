/*
 * Wraps the customer exports in dialogs: asking before files are replaced, running an export under
 * a cancellable progress bar, and reporting the result. runExport takes the export as a callable
 * and gives it a progress function. Returning false from that function asks the export to stop.
 * exportOrderListTo is the order in which a list export runs: first the replace question for both
 * files, then the export under runExport.
 */
#include "ui/customers/ExportRun.h"

#include "core/store/Connections.h"
#include "core/store/DbError.h"
#include "ui/shell/Messages.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QProgressDialog>

namespace studio::ui {

bool mayReplaceFiles(QWidget* parent, const QStringList& files) {
    QStringList existing;
    // Only existing regular files count, and their paths are shown with the platform's separators.
    for (const QString& file : files)
        if (QFileInfo(file).isFile()) existing << QDir::toNativeSeparators(file);
    // When no file exists, the operator is not asked at all.
    return existing.isEmpty() ||
           ask(parent, QStringLiteral("下列文件已经存在，是否覆盖？\n") + existing.join(u'\n'),
               QStringLiteral("程序提示"));
}

customers::ExportOutcome runExport(
    QWidget* parent,
    const std::function<customers::ExportOutcome(const customers::ExportProgress&)>& run) {
    // The bar counts in thousandths of the work, so one int range fits any row total.
    QProgressDialog progress(QStringLiteral("正在倒出数据，请稍候……"), QStringLiteral("取消"), 0,
                             1000, parent);
    progress.setObjectName(QStringLiteral("exportProgress"));
    progress.setWindowTitle(QStringLiteral("倒出数据"));
    progress.setWindowModality(Qt::WindowModal);
    // The bar appears only if the export is still running after 300 ms, so quick exports show no
    // dialog.
    progress.setMinimumDuration(300);
    // Without this, reaching 1000 would reset the bar before the export finishes its last step.
    progress.setAutoReset(false);
    progress.setValue(0);
    // The export runs here, on the window's thread; the bar and its button are
    // served between pages of rows.
    const customers::ExportProgress step = [&progress](qint64 done, qint64 total) {
        progress.setLabelText(QStringLiteral("正在倒出数据：%1 / %2").arg(done).arg(total));
        // Given as thousandths: 250 of 1000 rows gives 250, 3 of 7 gives 428, and a total of 0
        // counts as done (1000).
        progress.setValue(total > 0 ? int(done * 1000 / total) : 1000);
        // Lets the bar paint and lets a click on "取消" be seen while the export holds this thread.
        QApplication::processEvents();
        return !progress.wasCanceled();
    };
    customers::ExportOutcome outcome;
    try {
        outcome = run(step);
    } catch (const DbError& e) {
        outcome.status = Status::failure(e.userMessage());
    }
    progress.close();
    // A cancelled export is returned with no message.
    if (outcome.cancelled) return outcome;
    if (!outcome.status) {
        warn(parent, outcome.status.message(), QStringLiteral("程序提示"));
        return outcome;
    }
    QStringList shown;
    for (const QString& file : outcome.written) shown << QDir::toNativeSeparators(file);
    info(parent, QStringLiteral("数据已经倒出到：\n") + shown.join(u'\n'),
         QStringLiteral("程序提示"));
    return outcome;
}

QString chooseListExport(QWidget* parent) {
    if (!ask(parent, QStringLiteral("是否确认将当前数据倒出到EXCEL文件和HML文件?"),
             QStringLiteral("程序提示")))
        return {};
    // The dialog asks only about the name chosen; both files are asked about later.
    return QFileDialog::getSaveFileName(parent, QStringLiteral("倒出到Excel"), QString(),
                                        QStringLiteral("Excel files (*.xlsx);;Html files (*.html)"),
                                        nullptr, QFileDialog::DontConfirmOverwrite);
}

bool exportOrderListTo(QWidget* parent, const QString& chosenPath, std::span<const qint64> keys,
                       const QList<customers::ListColumn>& columns, const QString& title) {
    // The operator was asked about both files, the spreadsheet and the web page.
    const auto files = customers::ListFiles::XlsxAndHtml;
    // listExportFiles gives both files the chosen name leads to, so the operator is asked about
    // both files in one question.
    if (!mayReplaceFiles(parent, customers::listExportFiles(chosenPath, files))) return false;
    // A copy: the progress bar runs the event loop, in which the shown list may change.
    const std::vector<qint64> kept(keys.begin(), keys.end());
    // The callable captures by reference; this is sound because runExport calls it before
    // returning.
    return runExport(parent,
                     [&](const customers::ExportProgress& progress) {
                         return customers::exportOrderList(store::mainDb(), kept, columns, title,
                                                           chosenPath, files, progress);
                     })
        .ok();
}

}  // namespace studio::ui
