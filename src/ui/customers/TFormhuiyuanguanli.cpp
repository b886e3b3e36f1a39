/*
 * Shows every VIP member in a list on the left and the current member's details and photo on the
 * right. reload fills the row model from the main database and selects the card that was shown
 * before; each change of current row runs showCurrent, which fills the boxes and loads the photo
 * through a separate picture connection. Double-clicking the photo picks a JPEG, which
 * choosePhotoFile converts and keeps in chosenPhoto_ until save writes it together with the
 * identity number. A successful save reloads the list. A row change clears chosenPhoto_, so a
 * photo that was not saved is dropped when the selection moves.
 */
#include "ui/customers/TFormhuiyuanguanli.h"

#include "core/store/Connections.h"
#include "core/store/DbError.h"
#include "ui/catalogue/PictureBox.h"
#include "ui/shell/Messages.h"
#include "ui/widgets/FormParts.h"
#include "ui/widgets/Hint.h"
#include "ui/widgets/ListView.h"
#include "ui/widgets/OneWindow.h"

#include <QApplication>
#include <QFileDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace studio::ui {

namespace {
const QString kPhotoCaption = QStringLiteral("双击添加照片");
}

TFormhuiyuanguanli::TFormhuiyuanguanli(QWidget* parent)
    : QDialog(parent), pictures_(store::openPictureConnection()) {
    setObjectName(QStringLiteral("TFormhuiyuanguanli"));
    setWindowTitle(QStringLiteral("贵 宾 资 料 管 理"));
    OneWindow::claim(this, objectName());
    auto* layout = new QHBoxLayout(this);

    using C = models::Columns<customers::MemberRow>;
    rows_ = new models::RowModel<customers::MemberRow>(
        {C::text(QStringLiteral("会员卡号"), &customers::MemberRow::member),
         C::text(QStringLiteral("身份证号"), &customers::MemberRow::shenfenzheng),
         C::text(QStringLiteral("男宾姓名"), &customers::MemberRow::name),
         C::text(QStringLiteral("女宾姓名"), &customers::MemberRow::namev),
         C::text(QStringLiteral("联系电话"), &customers::MemberRow::tel)},
        this);
    list_ = new ListView(rows_, QStringLiteral("memberList"), this);
    layout->addWidget(list_, 1);

    auto* side = new QVBoxLayout;
    side->addWidget(noteLabel(QStringLiteral("宽160象素  高140象素"), this));
    photo_ = new PictureBox(QSize(160, 140), this);
    photo_->setObjectName(QStringLiteral("photo"));
    connect(photo_, &PictureBox::doubleClicked, this, &TFormhuiyuanguanli::askForPhoto);
    photoCaption_ = new QLabel(kPhotoCaption, this);
    photoCaption_->setObjectName(QStringLiteral("photoCaption"));
    side->addWidget(photo_);
    side->addWidget(photoCaption_);
    auto* form = new QFormLayout;
    member_ = addFormBox(form, this, "member", QStringLiteral("会员卡号"));
    shenfenzheng_ = addFormBox(form, this, "shenfenzheng", QStringLiteral("身份证号"));
    name_ = addFormBox(form, this, "name", QStringLiteral("男宾姓名"));
    namev_ = addFormBox(form, this, "namev", QStringLiteral("女宾姓名"));
    tel_ = addFormBox(form, this, "tel", QStringLiteral("联系电话"));
    shenfenzheng_->setMaxLength(20);
    // Only the identity box stays editable; the other boxes just display the row, so save sends
    // nothing from them except the card as the key.
    for (QLineEdit* box : {member_, name_, namev_, tel_}) box->setReadOnly(true);
    side->addLayout(form);
    auto* note = noteLabel(QStringLiteral("在这里录入贵宾的照片和身份证号码，贵宾照片的尺寸请参照照"
                                          "片上边的说明，支持JPG格式。"),
                           this);
    note->setWordWrap(true);
    side->addWidget(note);
    side->addStretch(1);
    const QList<QPushButton*> buttons =
        addCommandRow(side, this,
                      {{{QStringLiteral("保 存"), "saveButton", [this] { save(); }}},
                       QStringLiteral("关闭"),
                       CommandRowSpec::Close::Reject});
    // The last button of the command row is the close button; save disables it while the write
    // runs and enables it again afterwards.
    close_ = buttons.last();
    layout->addLayout(side);

    connect(list_->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            &TFormhuiyuanguanli::showCurrent);
    fitToScreen(this, QSize(900, 560));
    reload();
}

TFormhuiyuanguanli::~TFormhuiyuanguanli() = default;

void TFormhuiyuanguanli::reload() {
    // The card is read before the rows are replaced so the same member can be selected again
    // afterwards.
    const QString card = member_->text();
    try {
        rows_->setRows(customers::members(store::mainDb()));
    } catch (const DbError& e) {
        warn(this, e.userMessage());
        return;
    }
    // The first row is the default, or -1 when the list is empty. The loop then picks the row
    // whose card matches; if cards repeat, the last match wins. For example, if card "A02" is on
    // row 3, row 3 is chosen; if that card is no longer listed, row 0 is chosen.
    int chosen = rows_->rowCount() > 0 ? 0 : -1;
    for (int i = 0; i < rows_->rowCount(); ++i)
        if (!card.isEmpty() && rows_->rowAt(i).member == card) chosen = i;
    list_->selectRowIndex(chosen);
    showCurrent();
}

void TFormhuiyuanguanli::showCurrent() {
    // A photo chosen for the previous member must not be saved under the newly shown one.
    chosenPhoto_.clear();
    const int row = list_->currentRowIndex();
    // With no current row, an empty MemberRow blanks every box.
    const customers::MemberRow m = row >= 0 ? rows_->rowAt(row) : customers::MemberRow{};
    member_->setText(m.member);
    shenfenzheng_->setText(m.shenfenzheng);
    name_->setText(m.name);
    namev_->setText(m.namev);
    tel_->setText(m.tel);
    photo_->clearPicture();
    // The photo is loaded only for a row that has a card and only while the picture connection is
    // open; otherwise the box stays cleared.
    if (m.member.isEmpty() || !pictures_->isOpen()) return;
    try {
        photo_->showPicture(customers::memberPhoto(pictures_->db(), m.member));
    } catch (const DbError& e) {
        warn(this, e.userMessage());
    }
}

void TFormhuiyuanguanli::askForPhoto() {
    const QString path = QFileDialog::getOpenFileName(this, kPhotoCaption, QString(),
                                                      QStringLiteral("jpg files (*.jpg)"));
    if (!path.isEmpty()) choosePhotoFile(path);
}

void TFormhuiyuanguanli::choosePhotoFile(const QString& path) {
    // Empty bytes and bytes the box cannot display both count as "not a picture". In either case
    // chosenPhoto_ keeps its previous value.
    const QByteArray bytes = pictureFileAsBmp(path, QSize(320, 280));
    if (bytes.isEmpty() || !photo_->showPicture(bytes)) {
        warn(this, QStringLiteral("该文件不是图片！"));
        return;
    }
    chosenPhoto_ = bytes;
}

void TFormhuiyuanguanli::save() {
    if (member_->text().isEmpty()) return;
    // A new photo needs the picture connection. Without it, only the identity number can be saved,
    // and a default QSqlDatabase is passed in its place.
    if (!pictures_->isOpen() && !chosenPhoto_.isEmpty()) {
        warn(this, pictures_->status().message());
        return;
    }
    close_->setEnabled(false);
    photoCaption_->setText(QStringLiteral("正在保存...."));
    // Repaints the "saving" caption before the blocking write without letting clicks through.
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    Status s = Status::success();
    try {
        s = customers::saveMemberDetails(store::mainDb(),
                                         pictures_->isOpen() ? pictures_->db() : QSqlDatabase(),
                                         member_->text(), shenfenzheng_->text(), chosenPhoto_);
    } catch (const DbError& e) {
        // Turning the exception into a failed status lets both paths restore the caption and the
        // close button below.
        s = Status::failure(e.userMessage());
    }
    photoCaption_->setText(kPhotoCaption);
    close_->setEnabled(true);
    if (!s) {
        warn(this, s.message());
        return;
    }
    // Rereads the rows, keeps the same card selected, and through showCurrent clears the saved
    // photo from chosenPhoto_.
    reload();
}

}  // namespace studio::ui
