/*
 * Builds help dialogs from HTML pages in the data folder's help directory. helpPageHtml reads a
 * page and keepWhatExists trims its conditional parts against the HasWindow test; helpBrowser puts
 * the result into a text browser that does not follow links. TFormbegin stacks six such pages and
 * the user guide in tabs, TFormhelp1 shows one page, and both end with a 关 闭 button that rejects
 * the dialog.
 */
#include "ui/shell/HelpWindows.h"

#include "core/store/Connections.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPushButton>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

namespace studio::ui {

// Copies the text between matches unchanged and, for each match, only the chosen branch; lazy
// groups with dot-matches-everything let a part span lines and end at its first end marker. KEY
// must be word characters, so a marker such as "if:TFormChaXun.frontDesk" does not match and stays
// as a plain HTML comment. Example: "x<!--if:K-->A<!--else-->B<!--end-->y" gives "xAy" when has(K)
// is true and "xBy" otherwise.
static QString keepWhatExists(const QString& page, const HasWindow& has) {
    static const QRegularExpression part(
        QStringLiteral("<!--if:(\\w+)-->(.*?)(?:<!--else-->(.*?))?<!--end-->"),
        QRegularExpression::DotMatchesEverythingOption);
    QString kept;
    qsizetype from = 0;
    for (auto it = part.globalMatch(page); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        kept += page.mid(from, m.capturedStart() - from);
        // With no HasWindow every part takes its else branch, or vanishes when it has none.
        kept += (has && has(m.captured(1))) ? m.captured(2) : m.captured(3);
        from = m.capturedEnd();
    }
    return kept + page.mid(from);
}

QString helpPageHtml(const QString& fileName, const HasWindow& has) {
    const QString path = store::dataFolder().resource(QStringLiteral("help/") + fileName);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QStringLiteral("<p>找不到帮助文件：%1</p>").arg(path.toHtmlEscaped());
    return keepWhatExists(QString::fromUtf8(file.readAll()), has);
}

static QTextBrowser* helpBrowser(const QString& fileName, QWidget* parent,
                                 const HasWindow& has = {}) {
    auto* browser = new QTextBrowser(parent);
    // Clicked links do not replace the page in the browser.
    browser->setOpenLinks(false);
    browser->setHtml(helpPageHtml(fileName, has));
    return browser;
}

static void addCloseButton(QDialog* dialog, QVBoxLayout* layout) {
    auto* box = new QDialogButtonBox(dialog);
    // RejectRole makes the button emit rejected, which closes the dialog as rejected.
    QPushButton* close = box->addButton(QStringLiteral("关 闭"), QDialogButtonBox::RejectRole);
    close->setObjectName(QStringLiteral("closeButton"));
    QObject::connect(box, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
    layout->addWidget(box);
}

TFormbegin::TFormbegin(QWidget* parent, const HasWindow& has) : QDialog(parent) {
    setObjectName(QStringLiteral("TFormbegin"));
    setWindowTitle(QStringLiteral("如何开始使用本软件？"));
    resize(720, 520);
    auto* layout = new QVBoxLayout(this);
    pages_ = new QTabWidget(this);
    const struct {
        const char16_t* caption;
        const char* file;
    } pages[] = {{u"如何设置系统？", "begin-setup.htm"},  {u"门市流程操作必读", "begin-menshi.htm"},
                 {u"预约流程帮助", "begin-yuyue.htm"},    {u"拍照流程帮助", "begin-paizhao.htm"},
                 {u"选片流程帮助", "begin-xuanpian.htm"}, {u"取件流程帮助", "begin-qujian.htm"}};
    for (const auto& p : pages)
        pages_->addTab(helpBrowser(QString::fromLatin1(p.file), pages_, has),
                       QString::fromUtf16(p.caption));
    // The user guide is read from its file, so its screenshots load beside it.
    auto* guide = new QTextBrowser(pages_);
    guide->setObjectName(QStringLiteral("userGuide"));
    const QString guidePath = store::dataFolder().resource(QStringLiteral("help/guide/guide.htm"));
    if (QFileInfo::exists(guidePath))
        guide->setSource(QUrl::fromLocalFile(guidePath));
    else
        guide->setHtml(QStringLiteral("<p>找不到帮助文件：%1</p>").arg(guidePath.toHtmlEscaped()));
    pages_->addTab(guide, QStringLiteral("用户指南"));
    layout->addWidget(pages_);
    addCloseButton(this, layout);
}

TFormhelp1::TFormhelp1(const QString& caption, const QString& pageFile, QWidget* parent)
    : QDialog(parent) {
    setObjectName(QStringLiteral("TFormhelp1"));
    setWindowTitle(caption);
    resize(640, 460);
    auto* layout = new QVBoxLayout(this);
    text_ = helpBrowser(pageFile, this);
    layout->addWidget(text_);
    addCloseButton(this, layout);
}

}  // namespace studio::ui
