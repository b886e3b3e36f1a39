/*
 * A dialog that chooses whether member card numbers are typed in or generated by the computer,
 * read and written through catalogue::cardMode and setCardMode. The radio buttons start on the
 * stored mode, and the label under them shows that stored mode. Saving first closes any open
 * booking window, because it reads the mode only when made, then writes the choice and accepts.
 */
#include "ui/catalogue/TFormAutoid.h"

#include "core/catalogue/StudioSettings.h"
#include "core/store/Connections.h"
#include "ui/catalogue/BookingWindowLink.h"
#include "ui/catalogue/WriteErrors.h"
#include "ui/shell/Messages.h"
#include "ui/widgets/FormParts.h"
#include "ui/widgets/Hint.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace studio::ui {

TFormAutoid::TFormAutoid(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("TFormAutoid"));
    setWindowTitle(QStringLiteral("设置会员卡"));
    auto* layout = new QVBoxLayout(this);
    auto* group = new QGroupBox(QStringLiteral("设置会员卡是手工输入还是系统自动生成？"), this);
    group->setObjectName(QStringLiteral("RadioGroup1"));
    auto* groupLayout = new QVBoxLayout(group);
    typed_ = new QRadioButton(QStringLiteral("手工输入卡号或者使用刷卡器刷卡"), group);
    typed_->setObjectName(QStringLiteral("typedOption"));
    generated_ = new QRadioButton(
        QStringLiteral("由电脑自动生成卡号，格式为：日期+编号，如20081028001"), group);
    generated_->setObjectName(QStringLiteral("generatedOption"));
    groupLayout->addWidget(typed_);
    groupLayout->addWidget(generated_);
    layout->addWidget(group);
    current_ = new QLabel(this);
    current_->setObjectName(QStringLiteral("currentSetting"));
    markAsHint(current_);
    layout->addWidget(current_);
    // Enter saves, as the window's only command.
    addCommandRow(layout, this,
                  {{{QStringLiteral("保存"), "saveButton", [this] { save(); }}}, QString()})
        .first()
        ->setAutoDefault(true);

    // Falls back to typed numbers when reading fails; the error is shown and the window still
    // opens.
    catalogue::CardMode mode = catalogue::CardMode::Typed;
    try {
        mode = catalogue::cardMode(store::mainDb());
    } catch (const DbError& e) {
        showWriteError(this, e);
    }
    const bool generated = mode == catalogue::CardMode::Generated;
    (generated ? generated_ : typed_)->setChecked(true);
    current_->setText(generated ? QStringLiteral("当前设置为由电脑自动生成卡号。")
                                : QStringLiteral("当前设置为手工输入会员卡号。"));
}

void TFormAutoid::save() {
    // A booking window reads the card mode when it is made, so it closes first; one
    // whose operator goes back to save its order keeps the mode as it was.
    const bool bookingWasOpen = openBookingWindow() != nullptr;
    // If the booking window stays open, for example to keep an unsaved order, nothing is written
    // and this dialog stays open.
    if (!closeBookingWindow()) return;
    try {
        catalogue::setCardMode(store::mainDb(), generated_->isChecked()
                                                    ? catalogue::CardMode::Generated
                                                    : catalogue::CardMode::Typed);
    } catch (const DbError& e) {
        showWriteError(this, e);
        return;
    }
    // The closed booking window does not come back by itself, so the user is told to open booking
    // again.
    if (bookingWasOpen) {
        info(this, QStringLiteral("会员卡设置已经更改，请重新点击预约进入。"));
        accept();
        return;
    }
    info(this, QStringLiteral("保存成功！"));
    accept();
}

}  // namespace studio::ui
