#pragma once

#include "core/customers/VipMembers.h"
#include "ui/models/RowModel.h"

#include <QDialog>
#include <memory>

class QLabel;
class QLineEdit;
class QPushButton;

namespace studio::store {
class ScopedConnection;
}

namespace studio::ui {

class ListView;
class PictureBox;

// "会员资料管理": every VIP member with the current one's details and photograph;
// the identity number and the photo (double-click to choose a JPEG) are stored
// with "保 存". One window at a time, shown modally.
class TFormhuiyuanguanli : public QDialog {
    Q_OBJECT
public:
    explicit TFormhuiyuanguanli(QWidget* parent = nullptr);
    ~TFormhuiyuanguanli() override;

    ListView* list() const { return list_; }
    QLineEdit* identityBox() const { return shenfenzheng_; }
    PictureBox* photo() const { return photo_; }
    // The picture chosen and shown, not yet saved (a test gives it a file).
    void choosePhotoFile(const QString& path);

public Q_SLOTS:
    void save();  // "保 存"
    void reload();

private:
    void showCurrent();
    void askForPhoto();

    std::unique_ptr<store::ScopedConnection> pictures_;
    models::RowModel<customers::MemberRow>* rows_;
    ListView* list_;
    QLineEdit* member_;
    QLineEdit* shenfenzheng_;
    QLineEdit* name_;
    QLineEdit* namev_;
    QLineEdit* tel_;
    PictureBox* photo_;
    QLabel* photoCaption_;
    QPushButton* close_ = nullptr;
    QByteArray chosenPhoto_;
};

}  // namespace studio::ui
