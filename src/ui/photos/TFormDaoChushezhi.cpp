/*
 * Builds the dialog for one order's chosen photos and sends each of its three command buttons to a
 * slot that reads the order through the main database. Printing goes to a report preview. Copying
 * out runs the modal TFormdaochuPATH window. The spreadsheet command asks first, picks a file,
 * then writes through writeSpreadsheet. Each command catches DbError itself and shows it as a
 * warning, so a failing query ends only that command and the dialog stays open.
 */
#include "ui/photos/TFormDaoChushezhi.h"

#include "ui/widgets/NamedButton.h"

#include "core/production/PhotoExport.h"
#include "core/store/Connections.h"
#include "core/store/DbError.h"
#include "ui/photos/TFormdaochuPATH.h"
#include "ui/shell/Messages.h"
#include "ui/widgets/ReportPreview.h"

#include <QDir>
#include <QFileDialog>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace studio::ui {

TFormDaoChushezhi::TFormDaoChushezhi(qint64 kehuid, QWidget* parent)
    : QDialog(parent), kehuid_(kehuid) {
    setObjectName(QStringLiteral("TFormDaoChushezhi"));
    setWindowTitle(QStringLiteral("倒出选中的图片"));
    auto* layout = new QVBoxLayout(this);
    auto* text =
        new QLabel(QStringLiteral("如果客户选片结束，那么你可以进行以下的操作，倒出到指定的位置\n"
                                  "系统会自动把客户选中的图片倒出到磁盘，然后以客户编号加客户姓\n"
                                  "名作为目录。"),
                   this);
    text->setObjectName(QStringLiteral("Label1"));
    layout->addWidget(text);
    auto* grid = new QGridLayout;
    // Each row pairs a caption, an object name and the slot its button calls; the row order
    // decides the grid cell.
    const struct {
        const char16_t* caption;
        const char* name;
        void (TFormDaoChushezhi::*slot)();
    } commands[] = {{u"打印图片用途", "Button1", &TFormDaoChushezhi::printUsages},
                    {u"倒出到指定的位置", "Button2", &TFormDaoChushezhi::exportToFolder},
                    {u"倒出到EXCEL", "Button3", &TFormDaoChushezhi::exportToSpreadsheet}};
    int i = 0;
    for (const auto& c : commands) {
        auto* b = namedButton(this, QString::fromUtf16(c.caption), c.name);
        b->setMinimumHeight(36);
        connect(b, &QPushButton::clicked, this, c.slot);
        // The cell comes from the running index: 0 goes to (0,0), 1 to (0,1), 2 to (1,0), which
        // leaves (1,1) for the close button below.
        grid->addWidget(b, i / 2, i % 2);
        ++i;
    }
    auto* closeButton = namedButton(this, QStringLiteral("关 闭"), "Button4");
    closeButton->setMinimumHeight(36);
    connect(closeButton, &QPushButton::clicked, this, &QDialog::accept);
    grid->addWidget(closeButton, 1, 1);
    layout->addLayout(grid);
}

void TFormDaoChushezhi::printUsages() {
    reports::ReportData report;
    try {
        // The report is read before any preview, so a DbError shows a warning and no empty preview
        // opens.
        report = production::chosenPhotosReport(store::mainDb(), kehuid_);
    } catch (const DbError& e) {
        warn(this, e.userMessage());
        return;
    }
    previewReport(this, QStringLiteral("选中图片标记打印"), production::chosenPhotosTemplate(),
                  report);
}

void TFormDaoChushezhi::exportToFolder() {
    // The path window lives on the stack: exec blocks until it closes, and it is destroyed when
    // this slot returns.
    TFormdaochuPATH window(kehuid_, this);
    window.exec();
}

// Queries the chosen-photo table and writes it straight to path, returning writeXlsx's Status; an
// exception from the query is not caught here.
Status TFormDaoChushezhi::writeSpreadsheet(const QString& path) const {
    return reports::writeXlsx(path, production::chosenPhotosTable(store::mainDb(), kehuid_));
}

void TFormDaoChushezhi::exportToSpreadsheet() {
    if (!ask(this, QStringLiteral("是否确定将图片用途导出到Excel中?"), QStringLiteral("程序提示")))
        return;
    const QString path = QFileDialog::getSaveFileName(
        this, QStringLiteral("倒出到EXCEL"),
        QDir::home().filePath(QStringLiteral("%1图片用途.xlsx").arg(kehuid_)),
        QStringLiteral("Excel files (*.xlsx)"));
    // An empty path means the save dialog was cancelled, so nothing is written.
    if (path.isEmpty()) return;
    Status s = Status::success();
    try {
        s = writeSpreadsheet(path);
    } catch (const DbError& e) {
        warn(this, e.userMessage());
        return;
    }
    // A failed write shows the Status's own message; only a successful one reports the path, in
    // native separators.
    if (!s) {
        warn(this, s.message(), QStringLiteral("程序提示"));
        return;
    }
    info(this, QStringLiteral("图片用途已经倒出到：\n%1").arg(QDir::toNativeSeparators(path)),
         QStringLiteral("程序提示"));
}

}  // namespace studio::ui
