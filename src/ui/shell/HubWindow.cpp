/*
 * Builds the main window's hub pages from tables of HubEntry and routes their clicks to the
 * Navigator. The constructor declares each entry's key with its right, then places the entry as a
 * 72-pixel glyph picture in a six-column grid, a panel button in one left-aligned row, or a small
 * button in a four-column grid, and records the widget with its key. refresh enables only the
 * widgets whose key the navigator has, so it must run again after windows are attached. Each
 * create function pairs one table with a banner title and subtitle; declareHubEntries declares all
 * five tables without building any widget.
 */
#include "ui/shell/HubWindow.h"

#include "ui/shell/Navigator.h"
#include "ui/shell/PictureButton.h"
#include "ui/shell/Pictures.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace studio::ui {

HubWindow::HubWindow(const QString& className, const QString& title, const QString& subtitle,
                     const QList<HubEntry>& entries, Navigator* navigator, QWidget* parent)
    : QWidget(parent), navigator_(navigator) {
    setObjectName(className);
    // The widget paints its own palette background instead of letting its parent show through.
    setAutoFillBackground(true);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(12, 8, 12, 8);

    auto* banner = new QLabel(this);
    banner->setObjectName(QStringLiteral("banner"));
    banner->setPixmap(bannerPicture(title, subtitle, QSize(780, 90)));
    banner->setToolTip(QStringLiteral("双击这里关闭本窗口。"));
    // The hub filters the banner's events to catch a double click.
    banner->installEventFilter(this);
    banner_ = banner;
    layout->addWidget(banner, 0, Qt::AlignLeft);

    auto* pictures = new QGridLayout;
    auto* panels = new QHBoxLayout;
    auto* smalls = new QGridLayout;
    int pictureCount = 0, smallCount = 0;
    for (const HubEntry& e : entries) {
        // Declared before any click can happen, so the key is known with its right; an empty right
        // declares it without a guard.
        navigator_->declare(e.key, e.right);
        QWidget* widget = nullptr;
        if (e.kind == HubEntry::Picture) {
            // A picture without a caption draws its glyph instead, e.g. "审" for the uncaptioned
            // 审核订单 entry, whose hint then becomes its accessible name.
            const QString glyph = e.caption.isEmpty() ? e.glyph : e.caption;
            auto* button = new PictureButton(e.caption, glyphPicture(glyph, 72), this);
            if (!e.hint.isEmpty()) button->setHint(e.hint);
            // The accessible name is needed only here, because the button then shows no text.
            if (e.caption.isEmpty()) button->picture()->setAccessibleName(e.hint);
            // The key is copied into the lambda; window() is read at click time, so the opened
            // window gets the hub's current top-level window.
            connect(button, &PictureButton::clicked, this,
                    [this, key = e.key] { navigator_->open(key, window()); });
            // Six pictures per row: the seventh picture (count 6) goes to row 1, column 0.
            pictures->addWidget(button, pictureCount / 6, pictureCount % 6);
            ++pictureCount;
            widget = button;
        } else {
            auto* button = new QPushButton(e.caption, this);
            button->setToolTip(e.hint);
            // The object name is "hub_" plus the key, e.g. "hub_TFormLWSR" for 单项收入.
            button->setObjectName(QStringLiteral("hub_") + e.key);
            // Panel and Small entries are both plain push buttons with the hint as their tool tip;
            // only size, property and layout differ.
            if (e.kind == HubEntry::Panel) {
                button->setMinimumSize(120, 44);
                // Matched by the style sheet set after the loop, which gives panel buttons their
                // frame and hover color.
                button->setProperty("hubPanel", true);
                panels->addWidget(button);
            } else {
                // Four small buttons per row: the sixth (count 5) lands at row 1, column 1.
                smalls->addWidget(button, smallCount / 4, smallCount % 4);
                ++smallCount;
            }
            connect(button, &QPushButton::clicked, this,
                    [this, key = e.key] { navigator_->open(key, window()); });
            widget = button;
        }
        // Every entry's widget carries its key as the "hubKey" property, and keyed_ keeps the pair
        // for refresh.
        widget->setProperty("hubKey", e.key);
        keyed_.append({widget, e.key});
    }
    layout->addLayout(pictures);
    // The stretch after the panels keeps them packed to the left.
    panels->addStretch();
    layout->addLayout(panels);
    // On screen the order is banner, pictures, panels, small buttons, then a stretch that pushes
    // everything up.
    layout->addLayout(smalls);
    layout->addStretch();
    setStyleSheet(QStringLiteral(
        "QPushButton[hubPanel=\"true\"] { background: #f6ece0; border: 1px solid #c9a46a;"
        " border-radius: 6px; font-size: 11pt; }"
        "QPushButton[hubPanel=\"true\"]:hover { background: #fbe3c4; }"));
    // Run once here so entries whose key the navigator lacks start disabled.
    refresh();
}

void HubWindow::refresh() {
    // Enables or disables each recorded widget by navigator_->has(key) as it is now; nothing else
    // changes.
    for (const auto& [widget, key] : keyed_) widget->setEnabled(navigator_->has(key));
}

bool HubWindow::eventFilter(QObject* watched, QEvent* event) {
    // Only a double click on the banner is consumed and turned into closeRequested; all other
    // events go on to the base filter.
    if (watched == banner_ && event->type() == QEvent::MouseButtonDblClick) {
        Q_EMIT closeRequested();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

// Each entry initializes caption, right, key, kind, hint and glyph in that order, so a three-value
// entry such as 预约 is a captioned picture guarded by "yyqx" that opens "TFormYuYue". An empty
// right, as for 门市日历, means no guard. The "\r" in the 门市日历 hint reaches BalloonHint as a tool tip
// and becomes a line break there.
static QList<HubEntry> entriesMenshiLiuCheng() {
    using E = HubEntry;
    return {
        {QStringLiteral("预约"), QStringLiteral("yyqx"), QStringLiteral("TFormYuYue")},
        {QStringLiteral("拍照"), QStringLiteral("pzqx"), QStringLiteral("TFormPaiZhao")},
        {QStringLiteral("选片"), QStringLiteral("xpqx"), QStringLiteral("TFormXuanPian")},
        {QStringLiteral("后期"), QStringLiteral("menshihouqi"), QStringLiteral("TFormhouqi")},
        {QStringLiteral("取件"), QStringLiteral("qjqx"), QStringLiteral("TFormqujian2")},
        {QStringLiteral("单项收入"), QStringLiteral("danxiangshouru"), QStringLiteral("TFormLWSR"),
         E::Panel,
         QStringLiteral("单项收入或者叫流程外收入，是指单独的放大、冲洗照片、卖个胶卷等单项业务，不"
                        "能走门市流程的全部从这里走。")},
        {QStringLiteral("值柜"), QStringLiteral("zhigui"), QStringLiteral("TFormZhiGui"), E::Panel,
         QStringLiteral(
             "值柜就是门市把当天上门咨询但是没有成交的客人资料录入进来，好为客服提供追单信息。")},
        {QStringLiteral("门市日历"), QString(), QStringLiteral("TFormRiLi"), E::Panel,
         QStringLiteral("该日历是门市服务日历，可以查看从1号到30号每天有多少客人过来拍照、选片、取"
                        "件等业务，做到心中有数，门市也可以根据这个\r日历来安排客户拍摄、看样时间，"
                        "做到安排的日程不冲突。")},
        {QStringLiteral("历史查看"), QString(), QStringLiteral("TFormChaKan"), E::Panel,
         QStringLiteral("可以通过该功能查看指定客户的以前拍摄内容，为未拍摄的客户制定帮助。比如我以"
                        "前在你们店里拍摄的内容，我朋友也想按照这个内容来拍。")},
        // Modal from the front desk, beside the main window from the other hubs.
        {QStringLiteral("客户查询"), QStringLiteral("c3"), QStringLiteral("TFormChaXun.frontDesk"),
         E::Small},
        {QStringLiteral("今拍今选"), QStringLiteral("e1"), QStringLiteral("TFormpaizhaoAnPai"),
         E::Small},
        {QStringLiteral("修改卡号和客户资料"), QStringLiteral("editkahao"),
         QStringLiteral("TFormEditKaHao"), E::Small},
        {QStringLiteral("逾期未取件"), QStringLiteral("yuqiweiqujian"),
         QStringLiteral("TFormYuQiWeiQuJian"), E::Small},
        {QStringLiteral("修改流程状态"), QStringLiteral("editliucheng"),
         QStringLiteral("TFormEditLiuCheng"), E::Small},
        {QStringLiteral("审核订单"), QStringLiteral("shenhe"), QStringLiteral("TFormshenhe"),
         E::Small},
    };
}

// Builds a new hub from a freshly made entry table on each call.
HubWindow* createMenshiLiuCheng(Navigator* n, QWidget* parent) {
    return new HubWindow(QStringLiteral("TFormMenshiLiuCheng"), QStringLiteral("门市流程"),
                         QStringLiteral("预约 → 拍照 → 选片 → 后期 → 取件"),
                         entriesMenshiLiuCheng(), n, parent);
}

// The finance hub's entries; 财务报表 and 财务日历 open two different keys under the same right "c1".
static QList<HubEntry> entriesCaiWuZhongXin() {
    using E = HubEntry;
    const QString dailyHint = QStringLiteral("提示：显示当天的收入、支出和员工业绩。").repeated(4);
    return {
        {QStringLiteral("日报表"), QStringLiteral("ricaiwubiao"), QStringLiteral("TFormRiBaoBiao"),
         E::Picture, dailyHint},
        {QStringLiteral("财务报表"), QStringLiteral("c1"), QStringLiteral("TFormYueBaoBiao.month")},
        {QStringLiteral("财务日历"), QStringLiteral("c1"),
         QStringLiteral("TFormYueBaoBiao.calendar")},
        {QString(), QStringLiteral("shenhe"), QStringLiteral("TFormshenhe"), E::Picture,
         QStringLiteral("审核订单"), QStringLiteral("审")},
        {QStringLiteral("现金支出"), QStringLiteral("xianjinzhiqu"), QStringLiteral("TFormzhichu"),
         E::Panel},
        {QStringLiteral("员工奖罚"), QStringLiteral("yuangongjiangfa"),
         QStringLiteral("TFormJIANGFA"), E::Panel},
        {QStringLiteral("欠款客户"), QStringLiteral("c3"), QStringLiteral("TFormChaXun.arrears"),
         E::Panel},
        {QStringLiteral("员工工资"), QStringLiteral("c8"),
         QStringLiteral("TFormYuanGongYeJiTongJi.salary"), E::Panel},
        {QStringLiteral("经营费用支出"), QStringLiteral("f71"),
         QStringLiteral("TFormGuDingFeiYong"), E::Small},
        {QStringLiteral("全年收入评比"), QStringLiteral("d1"), QStringLiteral("TFormYueShouRuPX"),
         E::Small},
        {QStringLiteral("全年支出评比"), QStringLiteral("d2"),
         QStringLiteral("TFormquannianzhichu"), E::Small},
        {QStringLiteral("套系销售评比"), QStringLiteral("d3"), QStringLiteral("TFormTaoXiPX"),
         E::Small},
    };
}

HubWindow* createCaiWuZhongXin(Navigator* n, QWidget* parent) {
    return new HubWindow(QStringLiteral("TFormCaiWuZhongXin"), QStringLiteral("财务中心"),
                         QStringLiteral("收入、支出、欠款与工资"), entriesCaiWuZhongXin(), n,
                         parent);
}

// The customer service hub's entries; 每日提醒 is declared without a right.
static QList<HubEntry> entriesKeFuZhongXin() {
    using E = HubEntry;
    return {
        {QString(), QStringLiteral("kehudiaocha"), QStringLiteral("TFormDiaoCha"), E::Picture,
         QStringLiteral("入店客户调查"), QStringLiteral("查")},
        {QStringLiteral("客户生日"), QStringLiteral("kehushengri"), QStringLiteral("TFormShengRi")},
        {QStringLiteral("结婚周年"), QStringLiteral("hunqingkehu"),
         QStringLiteral("TFormJieHunZN")},
        {QStringLiteral("跟单客户"), QStringLiteral("zhiguitj"), QStringLiteral("TFormZhiGuiTJ"),
         E::Panel},
        {QStringLiteral("满意度统计"), QStringLiteral("manyidutongji"),
         QStringLiteral("TFormManYiDuTJ"), E::Panel},
        {QStringLiteral("客户查询"), QStringLiteral("c3"), QStringLiteral("TFormChaXun"), E::Panel},
        {QStringLiteral("每日提醒"), QString(), QStringLiteral("TFormTanChu"), E::Panel},
    };
}

HubWindow* createKeFuZhongXin(Navigator* n, QWidget* parent) {
    return new HubWindow(QStringLiteral("TFormKeFuZhongXin"), QStringLiteral("客服中心"),
                         QStringLiteral("生日、婚庆、回访与满意度"), entriesKeFuZhongXin(), n,
                         parent);
}

// The performance hub opens TFormshangpinfuwuyeji twice: once as a captioned picture, and once
// under the key suffix ".page3" as the uncaptioned picture with glyph "服".
static QList<HubEntry> entriesYeJiZhongXin() {
    using E = HubEntry;
    return {
        {QStringLiteral("业绩统计"), QStringLiteral("c8"),
         QStringLiteral("TFormYuanGongYeJiTongJi")},
        {QStringLiteral("服务业绩"), QStringLiteral("fuwuyejitongji"),
         QStringLiteral("TFormshangpinfuwuyeji")},
        {QString(), QStringLiteral("fuwuyejitongji"), QStringLiteral("TFormshangpinfuwuyeji.page3"),
         E::Picture, QStringLiteral("服务业绩（第三页）"), QStringLiteral("服")},
        {QStringLiteral("推荐人业绩"), QStringLiteral("tuijianren"),
         QStringLiteral("TFormtuijianrenguanli"), E::Panel},
        {QStringLiteral("门市接单评比"), QStringLiteral("d4"), QStringLiteral("TFormxiaojie"),
         E::Panel},
        {QStringLiteral("贵宾积分"), QStringLiteral("fanli"), QStringLiteral("TFormfanli"),
         E::Panel},
    };
}

HubWindow* createYeJiZhongXin(Navigator* n, QWidget* parent) {
    return new HubWindow(QStringLiteral("TFormYeJiZhongXin"), QStringLiteral("业绩中心"),
                         QStringLiteral("员工业绩、服务业绩与推荐人"), entriesYeJiZhongXin(), n,
                         parent);
}

// The planning hub reuses keys and rights from other hubs, e.g. d1 for TFormYueShouRuPX, as in the
// finance hub.
static QList<HubEntry> entriesCeHuaZhongXin() {
    using E = HubEntry;
    return {
        {QStringLiteral("客源地分析"), QStringLiteral("keyuandifenxi"),
         QStringLiteral("TFormkeyuanditubiao")},
        {QStringLiteral("入店原因分析"), QStringLiteral("d5"), QStringLiteral("TFormdiaochaTJ")},
        {QStringLiteral("竞争对手分析"), QStringLiteral("d6"), QStringLiteral("TFormdiaocha2TJ")},
        {QStringLiteral("下单原因分析"), QStringLiteral("d7"), QStringLiteral("TFormdiaocha3TJ")},
        {QStringLiteral("对本店感觉"), QStringLiteral("d8"), QStringLiteral("TFormdiaocha4TJ")},
        {QStringLiteral("退单原因"), QStringLiteral("tuidankehu"), QStringLiteral("TFormTDtongji")},
        {QStringLiteral("淡、旺季"), QStringLiteral("d1"), QStringLiteral("TFormYueShouRuPX"),
         E::Panel},
        {QStringLiteral("支出评比"), QStringLiteral("d2"), QStringLiteral("TFormquannianzhichu"),
         E::Panel},
        {QStringLiteral("热销的套系"), QStringLiteral("d3"), QStringLiteral("TFormTaoXiPX"),
         E::Panel},
        {QStringLiteral("客户查询"), QStringLiteral("c3"), QStringLiteral("TFormChaXun"), E::Panel},
    };
}

HubWindow* createCeHuaZhongXin(Navigator* n, QWidget* parent) {
    return new HubWindow(QStringLiteral("TFormCeHuaZhongXin"), QStringLiteral("策划中心"),
                         QStringLiteral("客源、竞争、淡旺季与热销套系"), entriesCeHuaZhongXin(), n,
                         parent);
}

// Each table function is called afresh and its entries are declared in order; a key shown in
// several hubs, such as TFormChaXun under "c3", is declared once per appearance, each time with
// the same right.
void declareHubEntries(Navigator* navigator) {
    for (auto* entries : {entriesMenshiLiuCheng, entriesCaiWuZhongXin, entriesKeFuZhongXin,
                          entriesYeJiZhongXin, entriesCeHuaZhongXin})
        for (const HubEntry& e : entries()) navigator->declare(e.key, e.right);
}

}  // namespace studio::ui
