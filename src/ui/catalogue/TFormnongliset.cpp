/*
 * Chooses the solar or the lunar calendar separately for birthdays and for anniversaries. Each
 * choice is a pair of radio buttons in its own group box, which makes the two buttons mutually
 * exclusive. The constructor checks one button per pair from the stored setting, and save writes
 * both choices and closes the dialog.
 */
#include "ui/catalogue/TFormnongliset.h"

#include "core/catalogue/StudioSettings.h"
#include "core/store/Connections.h"
#include "ui/catalogue/WriteErrors.h"
#include "ui/widgets/FormParts.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace studio::ui {

TFormnongliset::TFormnongliset(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("TFormnongliset"));
    setWindowTitle(QStringLiteral("农历和阳历设置"));
    auto* layout = new QVBoxLayout(this);
    auto* explanation = new QLabel(
        QStringLiteral(
            "您给您的客户是过阴历生日还是阳历生日？请在下面设置，以后查询或者提醒就按您设置的方式。"
            "\n"
            "假设您设置的是阴历模式那您录入客户生日或者婚期时候就应该录入阴历日期，要保持一致。"),
        this);
    explanation->setObjectName(QStringLiteral("explanation"));
    explanation->setWordWrap(true);
    layout->addWidget(explanation);
    // Sets each member through its out-pointer. Object names are the group name plus Solar or
    // Lunar, for example birthdaySolar.
    auto group = [this, layout](const char16_t* title, const char* name, QRadioButton** solar,
                                QRadioButton** lunar) {
        auto* box = new QGroupBox(QString::fromUtf16(title), this);
        box->setObjectName(QString::fromLatin1(name));
        auto* row = new QHBoxLayout(box);
        *solar = new QRadioButton(QStringLiteral("采用阳历"), box);
        (*solar)->setObjectName(QString::fromLatin1(name) + QStringLiteral("Solar"));
        *lunar = new QRadioButton(QStringLiteral("采用阴历"), box);
        (*lunar)->setObjectName(QString::fromLatin1(name) + QStringLiteral("Lunar"));
        row->addWidget(*solar);
        row->addWidget(*lunar);
        row->addStretch();
        layout->addWidget(box);
    };
    group(u"生日", "birthday", &birthdaySolar_, &birthdayLunar_);
    group(u"婚庆", "anniversary", &anniversarySolar_, &anniversaryLunar_);
    // Enter saves, as the window's only command.
    addCommandRow(layout, this,
                  {{{QStringLiteral("保存"), "saveButton", [this] { save(); }}}, QString()})
        .first()
        ->setAutoDefault(true);

    // If the read fails, the default-constructed CalendarSetting decides which buttons are
    // checked.
    catalogue::CalendarSetting setting;
    try {
        setting = catalogue::calendarSetting(store::mainDb());
    } catch (const DbError& e) {
        showWriteError(this, e);
    }
    (setting.birthdaySolar ? birthdaySolar_ : birthdayLunar_)->setChecked(true);
    (setting.anniversarySolar ? anniversarySolar_ : anniversaryLunar_)->setChecked(true);
    resize(520, 260);
}

// On a database error the dialog stays open with the choices as they are set.
void TFormnongliset::save() {
    try {
        catalogue::saveCalendarSetting(
            store::mainDb(), {birthdaySolar_->isChecked(), anniversarySolar_->isChecked()});
    } catch (const DbError& e) {
        showWriteError(this, e);
        return;
    }
    accept();
}

}  // namespace studio::ui
