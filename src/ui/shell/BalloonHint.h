#pragma once

#include <QObject>
#include <QProxyStyle>

namespace studio::ui {

// Hints appear at once, as balloons titled "提示" with the information sign.
class BalloonHint : public QObject {
    Q_OBJECT
public:
    explicit BalloonHint(QObject* parent = nullptr) : QObject(parent) {}
    static QString balloonText(const QString& hint);
    // Installs the hint window for the whole application.
    static void install();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

// The program's style: the standard one with hints shown without delay.
class StudioStyle : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;
    int styleHint(StyleHint hint, const QStyleOption* option = nullptr,
                  const QWidget* widget = nullptr,
                  QStyleHintReturn* returnData = nullptr) const override;
};

}  // namespace studio::ui
