/*
 * Builds the program's prompt dialog from a title, a message and a flag for the "忽略" button,
 * styled by a sheet keyed on object names. The flag also chooses the icon: a question icon, taken
 * from the data folder's prompt icon file when that exists, or the standard information icon. Each
 * time the dialog is shown it sizes itself to its content, centres on the primary screen's
 * available area and puts focus on "确定".
 */
#include "ui/shell/Tfrmprompt.h"

#include "core/store/Connections.h"

#include <QFileInfo>
#include <QFrame>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QVBoxLayout>

namespace studio::ui {

Tfrmprompt::Tfrmprompt(const QString& title, const QString& message, bool withIgnore,
                       QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint) {
    setObjectName(QStringLiteral("frmprompt"));
    setWindowTitle(title);
    setStyleSheet(
        QStringLiteral("#frmprompt { background: #fdfbf7; border: 1px solid #9a7b4f; }"
                       "#promptHeader { background: qlineargradient(x1:0,y1:0,x2:0,y2:1, stop:0 "
                       "#c9a46a, stop:1 #9a7b4f);"
                       " color: white; font-weight: bold; padding: 4px; }"));
    auto* layout = new QVBoxLayout(this);
    // No margin at the top and sides, so the header line runs to the dialog's edges; only the
    // bottom keeps 10 pixels.
    layout->setContentsMargins(0, 0, 0, 10);

    // A leading space keeps the title off the header's left edge.
    auto* header = new QLabel(u' ' + title, this);
    header->setObjectName(QStringLiteral("promptHeader"));
    layout->addWidget(header);

    auto* body = new QHBoxLayout;
    body->setContentsMargins(16, 12, 16, 8);
    auto* iconLabel = new QLabel(this);
    iconLabel->setObjectName(QStringLiteral("promptIcon"));
    QIcon icon;
    // The data folder's icon file is used only with the ignore button and only when the file
    // exists.
    if (withIgnore) {
        const QString iconFile = store::dataFolder().promptIcon();
        if (QFileInfo::exists(iconFile)) icon = QIcon(iconFile);
    }
    // With no icon loaded, the standard icon stands in: a question for a prompt with "忽略",
    // information otherwise.
    if (icon.isNull())
        icon = style()->standardIcon(withIgnore ? QStyle::SP_MessageBoxQuestion
                                                : QStyle::SP_MessageBoxInformation);
    iconLabel->setPixmap(icon.pixmap(32, 32));
    body->addWidget(iconLabel, 0, Qt::AlignTop);
    auto* text = new QLabel(message, this);
    text->setObjectName(QStringLiteral("promptMessage"));
    text->setWordWrap(true);
    text->setMinimumWidth(260);
    // The message wraps within 260 to 520 pixels, which bounds the width adjustSize gives the
    // dialog.
    text->setMaximumWidth(520);
    body->addWidget(text, 1);
    layout->addLayout(body);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    ok_ = new QPushButton(QStringLiteral("确定"), this);
    ok_->setObjectName(QStringLiteral("okButton"));
    ok_->setDefault(true);
    ok_->setAutoDefault(true);
    buttons->addWidget(ok_);
    connect(ok_, &QPushButton::clicked, this, &QDialog::accept);
    if (withIgnore) {
        auto* line = new QFrame(this);
        line->setFrameShape(QFrame::VLine);
        buttons->addWidget(line);
        ignore_ = new QPushButton(QStringLiteral("忽略"), this);
        ignore_->setObjectName(QStringLiteral("ignoreButton"));
        // The ignore button is never auto-default, so Enter always goes to "确定" and accepts.
        ignore_->setAutoDefault(false);
        buttons->addWidget(ignore_);
        connect(ignore_, &QPushButton::clicked, this, &QDialog::reject);
    }
    buttons->addStretch();
    layout->addLayout(buttons);
}

// Sizing and centring run after the base show, so the dialog is placed by its final size;
// adjustSize comes first because the centring uses rect().
void Tfrmprompt::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    adjustSize();
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    ok_->setFocus();
}

}  // namespace studio::ui
