#pragma once

#include <QList>
#include <QString>
#include <QWidget>

class QGridLayout;

namespace studio::ui {

class Navigator;

// One entry of a hub: what it shows and the key it opens through the navigator.
struct HubEntry {
    enum Kind { Picture, Panel, Small };
    QString caption;  // may be empty for a picture without caption
    QString right;    // right that guards the key ("" = none)
    QString key;
    Kind kind = Picture;
    QString hint;
    QString glyph;  // picture glyph when the caption is empty
};

// A hub: a banner, large picture buttons, panel buttons and small buttons, embedded
// in the main window's client area. Entries whose window does not exist yet are
// shown disabled. Double-clicking the banner closes the hub.
class HubWindow : public QWidget {
    Q_OBJECT
public:
    HubWindow(const QString& className, const QString& title, const QString& subtitle,
              const QList<HubEntry>& entries, Navigator* navigator, QWidget* parent = nullptr);

    // Re-reads which entries can open (a window attached later becomes enabled).
    void refresh();

Q_SIGNALS:
    void closeRequested();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    Navigator* navigator_;
    QWidget* banner_ = nullptr;
    QList<QPair<QWidget*, QString>> keyed_;
};

// The hubs' keys with their rights, declared at start so a key is guarded even
// before its hub was first shown.
void declareHubEntries(Navigator* navigator);

// The five hubs of the main window.
HubWindow* createMenshiLiuCheng(Navigator* navigator, QWidget* parent);
HubWindow* createCaiWuZhongXin(Navigator* navigator, QWidget* parent);
HubWindow* createKeFuZhongXin(Navigator* navigator, QWidget* parent);
HubWindow* createYeJiZhongXin(Navigator* navigator, QWidget* parent);
HubWindow* createCeHuaZhongXin(Navigator* navigator, QWidget* parent);

}  // namespace studio::ui
