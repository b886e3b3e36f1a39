/*
 * Makes widget tool tips show at once as titled balloons: an application-wide event filter swaps
 * Qt's tool tip for formatted text, one palette colors every tool tip, and the proxy style drops
 * the wake-up delay.
 */
#include "ui/shell/BalloonHint.h"

#include <QApplication>
#include <QHelpEvent>
#include <QToolTip>
#include <QWidget>

namespace studio::ui {

QString BalloonHint::balloonText(const QString& hint) {
    QString body = hint.toHtmlEscaped();
    // Escaping first keeps "<" literal; "\r\n" is replaced before a lone "\r" or "\n", so "a\r\nb"
    // gives one "<br>", not two.
    body.replace(QStringLiteral("\r\n"), QStringLiteral("<br>"));
    body.replace(u'\r', QStringLiteral("<br>"));
    body.replace(u'\n', QStringLiteral("<br>"));
    return QStringLiteral("<div style='max-width:360px'><b>&#9432; 提示</b><br>%1</div>").arg(body);
}

void BalloonHint::install() {
    qApp->installEventFilter(new BalloonHint(qApp));
    QPalette palette = QToolTip::palette();
    palette.setColor(QPalette::ToolTipBase, QColor(0xff, 0xff, 0xe1));
    palette.setColor(QPalette::ToolTipText, Qt::black);
    QToolTip::setPalette(palette);
}

bool BalloonHint::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::ToolTip) return false;
    auto* widget = qobject_cast<QWidget*>(watched);
    if (!widget || widget->toolTip().isEmpty()) return false;
    auto* help = static_cast<QHelpEvent*>(event);
    QToolTip::showText(help->globalPos(), balloonText(widget->toolTip()), widget);
    // Consuming the event stops Qt's plain tool tip from also showing.
    return true;
}

int StudioStyle::styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                           QStyleHintReturn* returnData) const {
    if (hint == SH_ToolTip_WakeUpDelay) return 0;
    return QProxyStyle::styleHint(hint, option, widget, returnData);
}

}  // namespace studio::ui
