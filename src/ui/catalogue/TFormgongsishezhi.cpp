/*
 * Edits the company settings kept in the settings database: text boxes, the header text and a logo
 * held as bytes in logoBytes_. The constructor loads them, and double-clicking the picture runs
 * chooseLogo and then loadLogoFile. save writes everything back as one record and closes. gstel2_
 * and the hidden gsid_ have no visible editor, but they are loaded and written back, so save keeps
 * their stored values.
 */
#include "ui/catalogue/TFormgongsishezhi.h"

#include "core/catalogue/StudioSettings.h"
#include "core/store/Connections.h"
#include "ui/catalogue/PictureBox.h"
#include "ui/catalogue/WriteErrors.h"
#include "ui/shell/Messages.h"
#include "ui/widgets/FormParts.h"
#include "ui/widgets/Hint.h"

#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTextEdit>
#include <QVBoxLayout>

namespace studio::ui {

TFormgongsishezhi::TFormgongsishezhi(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("TFormgongsishezhi"));
    setWindowTitle(QStringLiteral("公司设置"));
    auto* layout = new QVBoxLayout(this);
    auto* intro = new QLabel(
        QStringLiteral(
            "在这里你可以设置你的影楼名称、地址、电话及抬头和公司图标，设置好后点‘保存’"),
        this);
    intro->setObjectName(QStringLiteral("intro"));
    intro->setWordWrap(true);
    layout->addWidget(intro);
    auto* form = new QFormLayout;
    auto box = [this, form](const char* name, const char16_t* caption) {
        return addFormBox(form, this, name, QString::fromUtf16(caption));
    };
    gsname_ = box("gsname", u"影楼名称：");
    gsaddr_ = box("gsaddr", u"影楼地址：");
    gstel1_ = box("gstel1", u"联系电话：");
    neirong_ = new QTextEdit(this);
    neirong_->setObjectName(QStringLiteral("neirong"));
    neirong_->setAcceptRichText(false);
    neirong_->setFixedHeight(70);
    form->addRow(QStringLiteral("抬头内容："), neirong_);
    // Fixed-size picture box that displays logoBytes_. Those bytes, not the chosen file, are what
    // save stores.
    logo_ = new PictureBox(QSize(170, 114), this);
    logo_->setObjectName(QStringLiteral("logo"));
    logo_->setToolTip(
        QStringLiteral("提示：双击，添加图片，只支持JPG或者BMP格式。\r\n\r\n图片的宽：3厘米，高：2"
                       "厘米，大小不要超过50K."));
    auto* logoRow = new QHBoxLayout;
    logoRow->addWidget(logo_);
    auto* logoHint = new QLabel(QStringLiteral("提示：双击，添加图片，只支持JPG或者BMP格式。\n\n图"
                                               "片的宽：3厘米，高：2厘米，大小不要超过50K."),
                                this);
    logoHint->setObjectName(QStringLiteral("logoHint"));
    markAsHint(logoHint);
    logoRow->addWidget(logoHint, 1);
    form->addRow(QStringLiteral("影楼标志："), logoRow);
    if (auto* caption = qobject_cast<QLabel*>(form->labelForField(logoRow)))
        caption->setBuddy(logo_);
    // A single shop is branch 1; the number is kept but not shown.
    gsid_ = new QLineEdit(this);
    gsid_->setObjectName(QStringLiteral("gsid"));
    gsid_->setToolTip(QStringLiteral("单机版默认为1"));
    gsid_->hide();
    layout->addLayout(form);
    auto* footer = new QLabel(QStringLiteral("打印预约单的页脚会自动打印上述内容给客户。"), this);
    footer->setObjectName(QStringLiteral("footerNote"));
    layout->addWidget(footer);
    addCommandRow(layout, this,
                  {{{QStringLiteral("保 存"), "saveButton", [this] { save(); }}},
                   QStringLiteral("关 闭"),
                   CommandRowSpec::Close::Reject});
    connect(logo_, &PictureBox::doubleClicked, this, &TFormgongsishezhi::chooseLogo);

    try {
        const catalogue::CompanySettings s = catalogue::companySettings(store::settingsDb());
        gsname_->setText(s.gsname);
        gsaddr_->setText(s.gsaddr);
        gstel1_->setText(s.gstel1);
        gstel2_ = s.gstel2;
        neirong_->setPlainText(s.neirong);
        gsid_->setText(s.gsid);
        logoBytes_ = s.logo;
        logo_->showPicture(logoBytes_);
    } catch (const DbError& e) {
        showWriteError(this, e);
    }
    resize(560, 440);
}

void TFormgongsishezhi::chooseLogo() {
    const QString path =
        QFileDialog::getOpenFileName(this, QStringLiteral("影楼标志"), QString(),
                                     QStringLiteral("Jpg or Bmp file (*.BMP *.JPG *.bmp *.jpg)"));
    if (!path.isEmpty()) loadLogoFile(path);
}

// checkLogoFile decides first, and a refused file changes nothing. A file with a bmp suffix in any
// letter case is read byte for byte; any other file goes through pictureFileAsBmp.
bool TFormgongsishezhi::loadLogoFile(const QString& path) {
    if (Status s = catalogue::checkLogoFile(path); !s) {
        info(this, s.message());
        return false;
    }
    QByteArray bytes;
    if (QFileInfo(path).suffix().toLower() == u"bmp") {
        QFile file(path);
        if (file.open(QIODevice::ReadOnly)) bytes = file.readAll();
    } else {
        bytes = pictureFileAsBmp(path);
    }
    // Bytes that are empty or cannot be displayed restore the previous picture and leave
    // logoBytes_ unchanged.
    if (bytes.isEmpty() || !logo_->showPicture(bytes)) {
        logo_->showPicture(logoBytes_);
        info(this, QStringLiteral("无法读取图片文件“%1”。").arg(path));
        return false;
    }
    logoBytes_ = bytes;
    return true;
}

// Builds the whole record from the form. The logo is the one last accepted by loadLogoFile, or the
// one loaded at start.
void TFormgongsishezhi::save() {
    catalogue::CompanySettings s;
    s.gsid = gsid_->text();
    s.gsname = gsname_->text();
    s.gsaddr = gsaddr_->text();
    s.gstel1 = gstel1_->text();
    s.gstel2 = gstel2_;
    s.neirong = neirong_->toPlainText();
    s.logo = logoBytes_;
    try {
        catalogue::saveCompanySettings(store::settingsDb(), s);
    } catch (const DbError& e) {
        showWriteError(this, e);
        return;
    }
    info(this, QStringLiteral("设置成功！"));
    accept();
}

}  // namespace studio::ui
