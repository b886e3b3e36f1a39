/*
 * Edits a QPageLayout as paper size, orientation and margins in millimetres, and builds a new
 * layout from the fields. The constructor fills the widgets from the given layout, matching its
 * size against kPapers or falling back to 自定义. Choosing a listed paper locks width and height to
 * that paper's size, while 自定义 unlocks them. accept keeps the dialog open while the margins leave
 * less than kSmallestPrintableMm on either side. pageLayout reads the current fields each time it
 * is called.
 */
#include "ui/widgets/ReportPreviewPageSetup.h"

#include "ui/shell/Messages.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace studio::ui {

namespace {

// The combo items are added in kPapers order, so a combo index is also an index into kPapers.
struct Paper {
    const char16_t* text;
    double width;  // upright, millimetres; 0 for a size of the operator's own
    double height;
};

// The own-size entry must stay last: the constructor falls back to count() − 1 and skips that
// entry when matching. Letter holds its exact size although its label rounds.
constexpr Paper kPapers[] = {{u"A4（210×297 毫米）", 210, 297},
                             {u"A5（148×210 毫米）", 148, 210},
                             {u"A3（297×420 毫米）", 297, 420},
                             {u"B5（176×250 毫米）", 176, 250},
                             {u"Letter（216×279 毫米）", 215.9, 279.4},
                             {u"收据（241×140 毫米）", 241, 140},
                             {u"自定义", 0, 0}};

// Paper smaller than this on either side, after the margins, holds no report.
constexpr double kSmallestPrintableMm = 20;

// One decimal of a millimetre; name becomes the object name.
QDoubleSpinBox* millimetres(QWidget* parent, const char* name, double min, double max) {
    auto* box = new QDoubleSpinBox(parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setRange(min, max);
    box->setDecimals(1);
    box->setSuffix(QStringLiteral(" 毫米"));
    return box;
}

}  // namespace

ReportPreviewPageSetup::ReportPreviewPageSetup(const QPageLayout& layout, QWidget* parent)
    : QDialog(parent) {
    setObjectName(QStringLiteral("ReportPreviewPageSetup"));
    setWindowTitle(QStringLiteral("页面设置"));

    auto* paperBox = new QGroupBox(QStringLiteral("纸张"), this);
    auto* paperGrid = new QGridLayout(paperBox);
    paper_ = new QComboBox(paperBox);
    paper_->setObjectName(QStringLiteral("paperCombo"));
    for (const Paper& p : kPapers) paper_->addItem(QString::fromUtf16(p.text));
    // Paper sides are limited to 20 to 2000 mm, and margins below to 0 to 100 mm.
    width_ = millimetres(paperBox, "widthSpin", 20, 2000);
    height_ = millimetres(paperBox, "heightSpin", 20, 2000);
    auto caption = [](const QString& text, QWidget* buddy, QWidget* box) {
        auto* label = new QLabel(text, box);
        label->setBuddy(buddy);
        return label;
    };
    paperGrid->addWidget(caption(QStringLiteral("纸张大小："), paper_, paperBox), 0, 0);
    paperGrid->addWidget(paper_, 0, 1, 1, 3);
    paperGrid->addWidget(caption(QStringLiteral("宽："), width_, paperBox), 1, 0);
    paperGrid->addWidget(width_, 1, 1);
    paperGrid->addWidget(caption(QStringLiteral("高："), height_, paperBox), 1, 2);
    paperGrid->addWidget(height_, 1, 3);

    auto* orientationBox = new QGroupBox(QStringLiteral("方向"), this);
    auto* orientationRow = new QHBoxLayout(orientationBox);
    portrait_ = new QRadioButton(QStringLiteral("纵向"), orientationBox);
    portrait_->setObjectName(QStringLiteral("portrait"));
    landscape_ = new QRadioButton(QStringLiteral("横向"), orientationBox);
    landscape_->setObjectName(QStringLiteral("landscape"));
    orientationRow->addWidget(portrait_);
    orientationRow->addWidget(landscape_);
    orientationRow->addStretch();

    auto* marginBox = new QGroupBox(QStringLiteral("页边距"), this);
    auto* marginGrid = new QGridLayout(marginBox);
    top_ = millimetres(marginBox, "marginTop", 0, 100);
    bottom_ = millimetres(marginBox, "marginBottom", 0, 100);
    left_ = millimetres(marginBox, "marginLeft", 0, 100);
    right_ = millimetres(marginBox, "marginRight", 0, 100);
    marginGrid->addWidget(caption(QStringLiteral("上："), top_, marginBox), 0, 0);
    marginGrid->addWidget(top_, 0, 1);
    marginGrid->addWidget(caption(QStringLiteral("下："), bottom_, marginBox), 0, 2);
    marginGrid->addWidget(bottom_, 0, 3);
    marginGrid->addWidget(caption(QStringLiteral("左："), left_, marginBox), 1, 0);
    marginGrid->addWidget(left_, 1, 1);
    marginGrid->addWidget(caption(QStringLiteral("右："), right_, marginBox), 1, 2);
    marginGrid->addWidget(right_, 1, 3);

    auto* buttons = new QDialogButtonBox(this);
    QPushButton* ok = buttons->addButton(QStringLiteral("确定"), QDialogButtonBox::AcceptRole);
    ok->setObjectName(QStringLiteral("okButton"));
    ok->setDefault(true);
    buttons->addButton(QStringLiteral("取消"), QDialogButtonBox::RejectRole)
        ->setObjectName(QStringLiteral("cancelButton"));
    connect(buttons, &QDialogButtonBox::accepted, this, &ReportPreviewPageSetup::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* column = new QVBoxLayout(this);
    column->addWidget(paperBox);
    column->addWidget(orientationBox);
    column->addWidget(marginBox);
    column->addWidget(buttons);

    // The page size carries no orientation, which goes to the radio buttons, so these are the
    // upright width and height.
    const QSizeF size = layout.pageSize().size(QPageSize::Millimeter);
    int chosen = paper_->count() - 1;
    // A 0.6 mm tolerance lets a layout of 215.9 × 279.4 or 210 × 297 find its listed paper;
    // anything else stays on 自定义.
    for (int i = 0; i + 1 < paper_->count(); ++i)
        if (qAbs(kPapers[i].width - size.width()) < 0.6 &&
            qAbs(kPapers[i].height - size.height()) < 0.6)
            chosen = i;
    // Set before choosing the paper so that 自定义 keeps the layout's own size; a listed paper then
    // overwrites these fields with its listed values.
    width_->setValue(size.width());
    height_->setValue(size.height());
    paper_->setCurrentIndex(chosen);
    // Called directly because the connection comes after it, and because a combo already at index
    // 0 emits no change when chosen is 0.
    paperChosen();
    connect(paper_, &QComboBox::currentIndexChanged, this, &ReportPreviewPageSetup::paperChosen);
    (layout.orientation() == QPageLayout::Landscape ? landscape_ : portrait_)->setChecked(true);
    const QMarginsF margins = layout.margins(QPageLayout::Millimeter);
    top_->setValue(margins.top());
    bottom_->setValue(margins.bottom());
    left_->setValue(margins.left());
    right_->setValue(margins.right());
}

void ReportPreviewPageSetup::paperChosen() {
    const Paper& p = kPapers[paper_->currentIndex()];
    // A width of 0 marks the own-size entry.
    const bool own = p.width == 0;
    width_->setEnabled(own);
    height_->setEnabled(own);
    if (!own) {
        width_->setValue(p.width);
        height_->setValue(p.height);
    }
}

QPageLayout ReportPreviewPageSetup::pageLayout() const {
    const QPageSize size(QSizeF(width_->value(), height_->value()), QPageSize::Millimeter,
                         QString(), QPageSize::FuzzyMatch);
    return QPageLayout(size,
                       landscape_->isChecked() ? QPageLayout::Landscape : QPageLayout::Portrait,
                       QMarginsF(left_->value(), top_->value(), right_->value(), bottom_->value()),
                       QPageLayout::Millimeter);
}

void ReportPreviewPageSetup::accept() {
    const bool turned = landscape_->isChecked();
    // Landscape swaps the sides, so the margins are checked against the turned sheet; e.g. A4
    // landscape with 10 mm left and right leaves 277 mm across, while A5 portrait with 70 and 60
    // leaves 18 mm and is refused.
    const double across = turned ? height_->value() : width_->value();
    const double down = turned ? width_->value() : height_->value();
    if (across - left_->value() - right_->value() < kSmallestPrintableMm ||
        down - top_->value() - bottom_->value() < kSmallestPrintableMm) {
        warn(this, QStringLiteral("页边距太大，纸上留不出打印的地方。请把页边距改小。"),
             QStringLiteral("设置"));
        // Returning without accepting keeps the dialog and the operator's entries open for
        // correction.
        return;
    }
    QDialog::accept();
}

}  // namespace studio::ui
