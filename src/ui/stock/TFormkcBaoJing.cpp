/*
 * A two-tab dialog for the low-stock threshold: the first tab lists physical goods and marks those
 * below the threshold in red, and the second edits the threshold. showThreshold loads the stored
 * value at construction and each time the settings tab is selected, so returning to the tab drops
 * any unsaved edit. saveThreshold writes the typed text through setLowStockThreshold and, on
 * success, reloads the list so its red marks use the new value.
 */
#include "ui/stock/TFormkcBaoJing.h"

#include "core/stock/StockIn.h"
#include "core/store/Connections.h"
#include "core/store/DbError.h"
#include "ui/shell/Messages.h"
#include "ui/stock/StockGoodsList.h"
#include "ui/widgets/FormParts.h"
#include "ui/widgets/Hint.h"
#include "ui/widgets/NamedButton.h"

#include <QFormLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace studio::ui {

TFormkcBaoJing::TFormkcBaoJing(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("TFormkcBaoJing"));
    setWindowTitle(QStringLiteral("库存提醒与报警设置"));
    auto* layout = new QVBoxLayout(this);
    tabs_ = new QTabWidget(this);
    tabs_->setObjectName(QStringLiteral("PageControl1"));

    auto* alert = new QWidget(tabs_);
    auto* alertLayout = new QVBoxLayout(alert);
    goods_ = new StockGoodsList(alert);
    alertLayout->addWidget(goods_, 1);
    alertLayout->addWidget(
        noteLabel(QStringLiteral("当库存数量低于库存报警下限的时候所列商品"), alert));
    alertLayout->addWidget(noteLabel(QStringLiteral("变为红色，该提醒是对于实物商品的。"), alert));
    tabs_->addTab(alert, QStringLiteral("库存提醒"));

    auto* settings = new QWidget(tabs_);
    auto* settingsLayout = new QVBoxLayout(settings);
    auto* form = new QFormLayout;
    threshold_ = addFormBox(form, settings, "tixing", QStringLiteral("输入库存提醒最低数量："));
    // A negative value is not acceptable text. QLineEdit emits returnPressed only for acceptable
    // text, so Enter on an empty box does nothing, while the button still passes any text to
    // setLowStockThreshold.
    threshold_->setValidator(new QIntValidator(0, 999999999, threshold_));
    settingsLayout->addLayout(form);
    QPushButton* save = namedButton(settings, QStringLiteral("保 存"), "saveButton");
    connect(save, &QPushButton::clicked, this, &TFormkcBaoJing::saveThreshold);
    connect(threshold_, &QLineEdit::returnPressed, this, &TFormkcBaoJing::saveThreshold);
    settingsLayout->addWidget(save, 0, Qt::AlignLeft);
    settingsLayout->addStretch();
    tabs_->addTab(settings, QStringLiteral("库存报警设置"));
    layout->addWidget(tabs_, 1);
    addCommandRow(layout, this, {{}, QStringLiteral("关闭"), CommandRowSpec::Close::Reject, 0});

    // The settings tab shows the stored threshold each time it is opened.
    connect(tabs_, &QTabWidget::currentChanged, this, [this](int index) {
        // Index 1 is the settings tab, the second one added.
        if (index == 1) showThreshold();
    });
    // Loaded at once as well, because opening the dialog does not change the current tab and so
    // does not fire currentChanged.
    showThreshold();
    resize(700, 540);
}

void TFormkcBaoJing::showThreshold() {
    try {
        threshold_->setText(QString::number(stock::lowStockThreshold(store::mainDb())));
    } catch (const DbError& e) {
        warn(this, e.userMessage());
    }
}

void TFormkcBaoJing::saveThreshold() {
    // Starts as success only to have a value; a normal return from setLowStockThreshold overwrites
    // it.
    Status saved = Status::success();
    try {
        saved = stock::setLowStockThreshold(store::mainDb(), threshold_->text());
    } catch (const DbError& e) {
        warn(this, e.userMessage());
        return;
    }
    // A refused value, such as an empty box, comes back as a failed status whose message is shown.
    if (!saved) {
        warn(this, saved.message(), QStringLiteral("提示"));
        threshold_->setFocus();
        return;
    }
    info(this, QStringLiteral("保存成功！"));
    // reload re-reads the threshold too, so rows at or near the new limit change colour at once.
    goods_->reload();
}

}  // namespace studio::ui
