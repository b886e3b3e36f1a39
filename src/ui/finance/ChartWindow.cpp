/*
 * Base dialog for the statistics charts. A subclass fills controls() with its own inputs, draws
 * into chart(), and passes a data table to setTable(). The stacked widget swaps between the chart
 * view and that table when the data button is clicked, and setApart shows or hides the note line
 * below. Printing and picture export both render the view at a fixed 1200×800 size and restore its
 * size afterwards.
 */
#include "ui/finance/ChartWindow.h"

#include "ui/shell/Messages.h"
#include "ui/widgets/Hint.h"
#include "ui/widgets/ListView.h"
#include "ui/widgets/NamedButton.h"
#include "ui/widgets/OneWindow.h"

#include <QChart>
#include <QChartView>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace studio::ui {

ChartWindow::ChartWindow(const QString& objectName, const QString& caption, QWidget* parent)
    : QDialog(parent) {
    setObjectName(objectName);
    setWindowTitle(caption);
    // Registers the window with OneWindow under its object name; each subclass passes its own
    // name.
    OneWindow::claim(this, objectName);
    auto* layout = new QVBoxLayout(this);
    controls_ = new QHBoxLayout;
    layout->addLayout(controls_);

    chart_ = new QChart;
    chart_->legend()->setAlignment(Qt::AlignRight);
    // Without animation a chart drawn straight after a count already shows its final state.
    chart_->setAnimationOptions(QChart::NoAnimation);
    view_ = new QChartView(chart_, this);
    view_->setObjectName(QStringLiteral("chartView"));
    view_->setRenderHint(QPainter::Antialiasing);
    // The chart view is the stack's first page and stays current until the data is toggled.
    stack_ = new QStackedWidget(this);
    stack_->addWidget(view_);
    layout->addWidget(stack_, 1);

    apart_ = noteLabel(QString(), this);
    apart_->setObjectName(QStringLiteral("apartNote"));
    apart_->setStyleSheet(QStringLiteral("color: #c00000;"));
    // Stays hidden until setApart is given text.
    apart_->hide();
    layout->addWidget(apart_);

    auto* commands = new QHBoxLayout;
    dataButton_ = namedButton(this, QStringLiteral("显示数据"), "dataButton");
    QPushButton* printButton = namedButton(this, QStringLiteral("打印"), "printButton");
    QPushButton* imageButton = namedButton(this, QStringLiteral("保存图片"), "imageButton");
    QPushButton* close = namedButton(this, QStringLiteral("关 闭"), "closeButton");
    connect(dataButton_, &QPushButton::clicked, this, &ChartWindow::toggleData);
    connect(printButton, &QPushButton::clicked, this, &ChartWindow::print);
    connect(imageButton, &QPushButton::clicked, this, &ChartWindow::exportImage);
    connect(close, &QPushButton::clicked, this, &QDialog::close);
    commands->addWidget(dataButton_);
    commands->addWidget(printButton);
    commands->addWidget(imageButton);
    commands->addStretch();
    commands->addWidget(close);
    layout->addLayout(commands);
    resize(860, 600);
}

void ChartWindow::setTable(ListView* table) {
    table_ = table;
    // The table becomes another page of the stack; the chart stays the current page.
    stack_->addWidget(table_);
}

void ChartWindow::setApart(const QString& text) {
    apart_->setText(text);
    // Empty text hides the line, so no blank gap stays under the chart.
    apart_->setVisible(!text.isEmpty());
}

bool ChartWindow::dataShown() const {
    // False whenever no table has been set.
    return table_ && stack_->currentWidget() == table_;
}

void ChartWindow::toggleData() {
    // Without a table the button does nothing.
    if (!table_) return;
    const bool show = !dataShown();
    stack_->setCurrentWidget(show ? static_cast<QWidget*>(table_) : view_);
    // The caption names what the next click will do.
    dataButton_->setText(show ? QStringLiteral("不显示数据") : QStringLiteral("显示数据"));
}

Status ChartWindow::saveImage(const QString& path) const {
    // Drawn at a fixed size, so the picture does not depend on the window's size.
    QChartView* view = view_;
    const QSize size(1200, 800);
    QImage image(size, QImage::Format_ARGB32);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        // The view is resized to the picture size only for rendering and then put back, so the
        // window on screen does not change.
        const QSize old = view->size();
        view->resize(size);
        view->render(&painter);
        view->resize(old);
    }
    // QImage::save picks the format from the suffix; a failure returns a message that contains the
    // path.
    if (!image.save(path)) return Status::failure(QStringLiteral("无法写入文件：") + path);
    return Status::success();
}

void ChartWindow::printTo(QPrinter* printer) const {
    QPainter painter(printer);
    const QRect page = painter.viewport();
    const QSize chartSize(1200, 800);
    // Fits 1200×800 into the page and keeps its aspect ratio: on a 9000×6000 viewport the scale is
    // 7.5 and the chart fills the page; on 6000×6000 it is min(5, 7.5) = 5, giving 6000×4000 at
    // the top left.
    const double scale = std::min(double(page.width()) / chartSize.width(),
                                  double(page.height()) / chartSize.height());
    const QSize old = view_->size();
    view_->resize(chartSize);
    view_->render(&painter, QRectF(page.x(), page.y(), chartSize.width() * scale,
                                   chartSize.height() * scale));
    view_->resize(old);
}

void ChartWindow::print() {
    QPrinter printer(QPrinter::HighResolution);
    // Landscape suits the wide 3:2 chart.
    printer.setPageOrientation(QPageLayout::Landscape);
    QPrintDialog dialog(&printer, this);
    // A cancelled dialog prints nothing.
    if (dialog.exec() != QDialog::Accepted) return;
    printTo(&printer);
}

void ChartWindow::exportImage() {
    const QString path = QFileDialog::getSaveFileName(
        this, QStringLiteral("保存图片"), windowTitle() + ".png",
        QStringLiteral("PNG 图片 (*.png);;JPEG 图片 (*.jpg);;BMP 图片 (*.bmp)"));
    // The file dialog returns an empty path when it is cancelled.
    if (path.isEmpty()) return;
    if (const Status s = saveImage(path); !s) warn(this, s.message());
}

}  // namespace studio::ui
