/*
 * Shows the couple's contact details and the order's member card in a read-only modal dialog. The
 * constructor reads all the data once and builds every field from it. The consumption button opens
 * the card's consumption records and is enabled only when a card was found.
 */
#include "ui/orders/TFormxiangxi.h"
#include "ui/orders/StageFields.h"

#include "core/orders/CustomerDetail.h"
#include "core/store/Connections.h"
#include "core/store/DbError.h"
#include "core/store/Sql.h"
#include "ui/orders/TFormYuYueFields.h"
#include "ui/orders/TFormkehuxiaofei.h"
#include "ui/shell/Messages.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace studio::ui {

TFormxiangxi::TFormxiangxi(qint64 kehuid, QWidget* parent) : QDialog(parent), kehuid_(kehuid) {
    setObjectName(QStringLiteral("TFormxiangxi"));
    setWindowTitle(QStringLiteral("客户详细资料"));
    orders::CoupleData d;
    // If reading fails, a warning is shown and the dialog is still built, with default-constructed
    // data and an empty card. The consumption button then stays disabled.
    try {
        const QSqlDatabase db = store::mainDb();
        d = orders::coupleOfOrder(db, kehuid_);
        // The card comes from the order row itself, matched by kehuid through the bound :mm
        // parameter.
        card_ = sql::scalar(db, QStringLiteral("select member from dingdan where kehuid=:mm"),
                            {{QStringLiteral(":mm"), kehuid_}})
                    .toString();
    } catch (const DbError& e) {
        warn(this, e.userMessage());
    }

    auto* layout = new QVBoxLayout(this);
    // Makes a read-only line edit with an object name, so each shown value can be found by its
    // field name.
    auto shown = [](QWidget* box, const char* name, const QString& text) {
        auto* e = new QLineEdit(text, box);
        e->setObjectName(QString::fromLatin1(name));
        e->setReadOnly(true);
        return e;
    };
    auto* cardRow = new QGridLayout;
    addField(cardRow, 0, 0, QStringLiteral("会员卡号："), shown(this, "member", card_));
    addField(cardRow, 0, 2, QStringLiteral("客源地"), shown(this, "keyuandi", d.keyuandi));
    layout->addLayout(cardRow);

    auto* groups = new QHBoxLayout;
    auto* groom = new QGroupBox(QStringLiteral("男宾资料"), this);
    auto* g = new QGridLayout(groom);
    addField(g, 0, 0, QStringLiteral("男宾姓名"), shown(groom, "name", d.name));
    addField(g, 1, 0, QStringLiteral("固定电话"), shown(groom, "tel", d.tel));
    addField(g, 2, 0, QStringLiteral("通信地址"), shown(groom, "addr", d.addr));
    addField(g, 3, 0, QStringLiteral("移动电话"), shown(groom, "npostb", d.npostb));
    addField(g, 4, 0, QStringLiteral("工作单位"), shown(groom, "nwork", d.nwork));
    // The groom's box has five rows (0 to 4), so the stretch on row 6 pushes the spare height
    // below them.
    g->setRowStretch(6, 1);
    auto* bride = new QGroupBox(QStringLiteral("女宾资料"), this);
    auto* b = new QGridLayout(bride);
    addField(b, 0, 0, QStringLiteral("女宾姓名"), shown(bride, "namev", d.namev));
    addField(b, 1, 0, QStringLiteral("结婚日期"), shown(bride, "jiehundate", d.jiehundate));
    addField(b, 2, 0, QStringLiteral("通信地址"), shown(bride, "vaddr", d.vaddr));
    addField(b, 3, 0, QStringLiteral("工作单位"), shown(bride, "vwork", d.vwork));
    addField(b, 4, 0, QStringLiteral("出生日期"), shown(bride, "vbir", d.vbir));
    addField(b, 5, 0, QStringLiteral("固定电话"), shown(bride, "vtel", d.vtel));
    addField(b, 6, 0, QStringLiteral("移动电话"), shown(bride, "vpostb", d.vpostb));
    groups->addWidget(groom);
    groups->addWidget(bride);
    layout->addLayout(groups);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    auto* records = new QPushButton(QStringLiteral("消费记录"), this);
    records->setObjectName(QStringLiteral("consumptionButton"));
    // With no card there are no records to open, so the button is disabled instead of opening an
    // empty list.
    records->setEnabled(!card_.isEmpty());
    connect(records, &QPushButton::clicked, this, &TFormxiangxi::showConsumption);
    auto* closeButton = new QPushButton(QStringLiteral("关 闭"), this);
    closeButton->setObjectName(QStringLiteral("closeButton"));
    // Closing accepts the dialog; nothing here is written back.
    connect(closeButton, &QPushButton::clicked, this, &QDialog::accept);
    buttons->addWidget(records);
    buttons->addWidget(closeButton);
    layout->addLayout(buttons);
    resize(700, 320);
}

// Opens the consumption records for the card read in the constructor, as a modal child of this
// dialog.
void TFormxiangxi::showConsumption() {
    TFormkehuxiaofei details(card_, this);
    details.exec();
}

}  // namespace studio::ui
