#pragma once

#include "core/customers/VipMembers.h"
#include "ui/models/RowModel.h"

#include <QDialog>
#include <memory>

class QLineEdit;

namespace studio::store {
class ScopedConnection;
}

namespace studio::ui {

class ListView;
class PictureBox;

// "会员积分与返利": a card's (or every card's) consumption, points, rebate and
// remaining points, recomputed whenever the window comes back to the front;
// double-clicking a member opens its rebate window.
class TFormfanli : public QDialog {
    Q_OBJECT
public:
    explicit TFormfanli(QWidget* parent = nullptr);
    ~TFormfanli() override;

    QLineEdit* cardBox() const { return card_; }
    ListView* list() const { return list_; }
    const QList<customers::MemberPoints>& rows() const { return rows_->rows(); }

public Q_SLOTS:
    void showCard();  // "确定"
    void showAll();   // "列出全部"
    void openRebate(int row);

protected:
    void changeEvent(QEvent* event) override;

private:
    void load(const QString& card);
    void showPhoto();

    QString shown_;
    bool all_ = false;
    std::unique_ptr<store::ScopedConnection> pictures_;
    QLineEdit* card_;
    models::RowModel<customers::MemberPoints>* rows_;
    ListView* list_;
    PictureBox* photo_;
};

}  // namespace studio::ui
