/*
 * Shows one order's photos in three tabbed galleries (all, chosen, not chosen) that share one
 * thumbnail service, and lets the operator choose, drop, annotate and view photos full screen. The
 * all-photos gallery is filled once in the constructor from the folder listing. The other two are
 * built the first time their tab is shown and rebuilt only when marked stale. Choosing, dropping
 * and changes reported by the full-screen window all go through afterChange, which reloads the
 * chosen list from the database, refreshes the counters and marks both of those galleries stale.
 * The lower tabs show and edit the remark of the chosen photo named in currentFname_.
 */
#include "ui/photos/TFormXuanPianSYS.h"

#include "ui/widgets/NamedButton.h"

#include "core/production/PhotoExif.h"
#include "core/production/PhotoRules.h"
#include "core/store/Connections.h"
#include "core/store/DbError.h"
#include "ui/photos/PhotoGallery.h"
#include "ui/photos/PhotoThumbnails.h"
#include "ui/photos/TFormmax.h"
#include "ui/shell/Messages.h"

#include <QButtonGroup>
#include <QCloseEvent>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace studio::ui {
namespace {

// Tab indices of lowerPages_, in the order buildLowerPages adds the tabs.
enum LowerPage { RemarkView = 0, RemarkEdit = 1, ExifPage = 2 };

QLineEdit* readOnlyLine(QWidget* parent, const char* name) {
    auto* e = new QLineEdit(parent);
    e->setObjectName(QString::fromLatin1(name));
    e->setReadOnly(true);
    return e;
}

}  // namespace

TFormXuanPianSYS::TFormXuanPianSYS(qint64 kehuid, QWidget* parent)
    : QWidget(parent, Qt::Window), kehuid_(kehuid), thumbnails_(new PhotoThumbnails(this)) {
    setObjectName(QStringLiteral("TFormXuanPianSYS"));
    setWindowTitle(QStringLiteral("选片系统"));
    folder_ = production::orderPhotoFolder(store::dataFolder(), kehuid);
    // A DbError leaves whichever of the two was not yet read at its default, and the window is
    // still built.
    try {
        categoryNames_ = production::categoryChoices(store::mainDb());
        order_ = production::photoOrder(store::mainDb(), kehuid);
    } catch (const DbError& e) {
        warn(this, e.userMessage());
    }

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    auto* left = new QVBoxLayout;
    pages_ = new QTabWidget(this);
    pages_->setObjectName(QStringLiteral("PageControl1"));
    const char16_t* captions[] = {u"毛片图库", u"选中的图片", u"未选中的图片"};
    // The loop index is at once the tab index and the Page value, so the tabs must be added in the
    // order AllPhotos, Chosen, NotChosen.
    for (int page = 0; page < 3; ++page) {
        galleries_[page] = new PhotoGallery(thumbnails_, pages_);
        galleries_[page]->setObjectName(QStringLiteral("ScrollBox%1").arg(page + 1));
        pages_->addTab(galleries_[page], QString::fromUtf16(captions[page]));
        // Copied into each lambda so every gallery reports its own page.
        const Page p = Page(page);
        connect(galleries_[page], &PhotoGallery::cellClicked, this,
                [this, p](int i) { selectCell(p, i); });
        connect(galleries_[page], &PhotoGallery::cellDoubleClicked, this,
                [this, p](int i) { openFullScreen(p, i); });
        connect(galleries_[page], &PhotoGallery::cellMenuRequested, this,
                [this, p](int i, QPoint at) {
                    QMenu* menu = buildCellMenu(p, i);
                    // A new menu is made for each request and deletes itself once closed.
                    menu->setAttribute(Qt::WA_DeleteOnClose);
                    menu->popup(at);
                });
    }
    left->addWidget(pages_, 1);
    left->addWidget(buildLowerPages());
    layout->addLayout(left, 1);
    layout->addWidget(buildSidePanel());
    // Connected only after the tabs exist, because adding the first tab changes the current index
    // and would otherwise call pageShown.
    connect(pages_, &QTabWidget::currentChanged, this, &TFormXuanPianSYS::pageShown);

    // The order matters: loadFolder fills listing_, reloadChosen derives the not-chosen names from
    // it, and the counters need both.
    loadFolder();
    reloadChosen();
    updateCounters();
    // Only the all-photos gallery is filled now, which is why built_ starts true for it and false
    // for the other two.
    galleries_[AllPhotos]->setPhotos(pathsOf(names_[AllPhotos]));
    // Pictures of photos taken out of the folder leave the cache.
    thumbnails_->pruneWhenIdle(folder_);
    // The lower tabs stay hidden until a chosen photo is clicked.
    hideChosenPages();
    resize(1024, 740);
}

TFormXuanPianSYS::~TFormXuanPianSYS() {
    // Stops queued thumbnail work before the child galleries it feeds are destroyed.
    thumbnails_->cancel();
}

QWidget* TFormXuanPianSYS::buildSidePanel() {
    auto* panel = new QGroupBox(QStringLiteral("客 户 状 态"), this);
    panel->setObjectName(QStringLiteral("GroupBox1"));
    panel->setFixedWidth(220);
    auto* v = new QVBoxLayout(panel);
    auto* who = new QLabel(QStringLiteral("客户编号：%1\n客户姓名：%2  %3")
                               .arg(kehuid_)
                               .arg(order_.name, order_.namev),
                           panel);
    who->setObjectName(QStringLiteral("customerLabel"));
    v->addWidget(who);
    totalLabel_ = new QLabel(panel);
    totalLabel_->setObjectName(QStringLiteral("Label1"));
    chosenLabel_ = new QLabel(panel);
    chosenLabel_->setObjectName(QStringLiteral("Label2"));
    notChosenLabel_ = new QLabel(panel);
    notChosenLabel_->setObjectName(QStringLiteral("Label3"));
    for (QLabel* l : {totalLabel_, chosenLabel_, notChosenLabel_}) {
        l->setWordWrap(true);
        v->addWidget(l);
    }
    chosenLabel_->setStyleSheet(QStringLiteral("color: #c00000;"));
    limitLabel_ = new QLabel(panel);
    limitLabel_->setObjectName(QStringLiteral("limitLabel"));
    limitLabel_->setWordWrap(true);
    limitLabel_->setStyleSheet(QStringLiteral("color: #c00000;"));
    // Shown by loadFolder only when the listing was cut short.
    limitLabel_->hide();
    v->addWidget(limitLabel_);
    auto* hint = new QLabel(QStringLiteral("双击图片全屏查看；在图片上点右键选片或者不要该片；"
                                           "点“选中的图片”里的图片填写用途和备注。"),
                            panel);
    hint->setWordWrap(true);
    hint->setStyleSheet(QStringLiteral("color: #505050;"));
    v->addWidget(hint);
    v->addStretch();
    QPushButton* refresh = namedButton(panel, QStringLiteral("刷新图片"), "refreshButton");
    QPushButton* minimise = namedButton(panel, QStringLiteral("最小化"), "minimizeButton");
    QPushButton* closeButton = namedButton(panel, QStringLiteral("关 闭"), "closeButton");
    connect(refresh, &QPushButton::clicked, this, &TFormXuanPianSYS::refreshPhotos);
    connect(minimise, &QPushButton::clicked, this, &QWidget::showMinimized);
    // close goes through closeEvent, which also stops the thumbnails and closes the full-screen
    // view.
    connect(closeButton, &QPushButton::clicked, this, &QWidget::close);
    for (QPushButton* b : {refresh, minimise, closeButton}) v->addWidget(b);
    return panel;
}

QWidget* TFormXuanPianSYS::buildLowerPages() {
    lowerPages_ = new QTabWidget(this);
    lowerPages_->setObjectName(QStringLiteral("PageControl2"));
    lowerPages_->setFixedHeight(210);

    auto* view = new QWidget(lowerPages_);
    view->setObjectName(QStringLiteral("TabSheet4"));
    auto* viewForm = new QFormLayout(view);
    viewKehuid_ = readOnlyLine(view, "DBEdit1");
    viewName_ = readOnlyLine(view, "DBEdit2");
    viewFile_ = readOnlyLine(view, "DBEdit3");
    viewUsage_ = readOnlyLine(view, "DBEdit4");
    viewCategory_ = readOnlyLine(view, "DBEdit5");
    viewRemark_ = new QPlainTextEdit(view);
    viewRemark_->setObjectName(QStringLiteral("DBMemo1"));
    viewRemark_->setReadOnly(true);
    const std::pair<const char16_t*, QWidget*> viewRows[] = {
        {u"客户编号：", viewKehuid_}, {u"客户姓名：", viewName_},     {u"图片文件：", viewFile_},
        {u"图片用途：", viewUsage_},  {u"图片大类：", viewCategory_}, {u"备注信息：", viewRemark_}};
    for (const auto& [caption, field] : viewRows) {
        auto* label = new QLabel(QString::fromUtf16(caption), view);
        label->setBuddy(field);
        viewForm->addRow(label, field);
    }
    lowerPages_->addTab(view, QStringLiteral("图片备注"));

    auto* edit = new QWidget(lowerPages_);
    edit->setObjectName(QStringLiteral("TabSheet5"));
    auto* editForm = new QFormLayout(edit);
    usageBox_ = new QComboBox(edit);
    usageBox_->setObjectName(QStringLiteral("ComboBox1"));
    usageBox_->setEditable(true);
    // Typed text is not added to the list, yet saveRemark reads currentText, so a free-typed usage
    // is still saved.
    usageBox_->setInsertPolicy(QComboBox::NoInsert);
    // Typed usages are capped at 100 characters.
    usageBox_->lineEdit()->setMaxLength(100);
    auto* usageLabel = new QLabel(QStringLiteral("图片用途："), edit);
    usageLabel->setBuddy(usageBox_);
    editForm->addRow(usageLabel, usageBox_);
    auto* categoryRow = new QHBoxLayout;
    // The radio captions come from categoryNames_; showChosenPages matches the stored dalei
    // against these same strings, and saveRemark writes them back.
    firstCategory_ = new QRadioButton(categoryNames_.first, edit);
    firstCategory_->setObjectName(QStringLiteral("RadioButton1"));
    lastCategory_ = new QRadioButton(categoryNames_.last, edit);
    lastCategory_->setObjectName(QStringLiteral("RadioButton2"));
    auto* group = new QButtonGroup(edit);
    group->addButton(firstCategory_);
    group->addButton(lastCategory_);
    categoryRow->addWidget(firstCategory_);
    categoryRow->addWidget(lastCategory_);
    categoryRow->addStretch();
    auto* categoryLabel = new QLabel(QStringLiteral("图片大类："), edit);
    categoryLabel->setBuddy(firstCategory_);
    editForm->addRow(categoryLabel, categoryRow);
    remarkBox_ = new QPlainTextEdit(edit);
    remarkBox_->setObjectName(QStringLiteral("Memo1"));
    auto* remarkLabel = new QLabel(QStringLiteral("备注信息："), edit);
    remarkLabel->setBuddy(remarkBox_);
    editForm->addRow(remarkLabel, remarkBox_);
    auto* editButtons = new QHBoxLayout;
    QPushButton* save = namedButton(edit, QStringLiteral("保 存"), "saveButton");
    QPushButton* closeEdit = namedButton(edit, QStringLiteral("关 闭"), "closeEditButton");
    connect(save, &QPushButton::clicked, this, &TFormXuanPianSYS::saveRemark);
    connect(closeEdit, &QPushButton::clicked, this,
            [this] { lowerPages_->setTabVisible(RemarkEdit, false); });
    editButtons->addStretch();
    editButtons->addWidget(save);
    editButtons->addWidget(closeEdit);
    editForm->addRow(editButtons);
    lowerPages_->addTab(edit, QStringLiteral("备注修改"));

    exifBox_ = new QPlainTextEdit(lowerPages_);
    exifBox_->setObjectName(QStringLiteral("Memo2"));
    exifBox_->setReadOnly(true);
    lowerPages_->addTab(exifBox_, QStringLiteral("EXIF信息"));
    return lowerPages_;
}

QStringList TFormXuanPianSYS::pathsOf(const QStringList& names) const {
    QStringList paths;
    paths.reserve(names.size());
    // Keeps the order of names, so a cell index means the same photo in names_ and in the gallery.
    for (const QString& n : names) paths << production::photoPath(folder_, n);
    return paths;
}

void TFormXuanPianSYS::loadFolder() {
    // The listing keeps the full count in total, while names may stop at kGalleryLimit.
    listing_ = production::listPhotos(folder_, production::kGalleryLimit);
    names_[AllPhotos] = listing_.names;
    if (listing_.truncated()) {
        limitLabel_->setText(
            production::tooManyPhotosMessage(listing_.total, int(listing_.names.size())));
        limitLabel_->show();
    }
}

bool TFormXuanPianSYS::reloadChosen() {
    try {
        chosen_ = production::chosenPhotos(store::mainDb(), kehuid_);
    } catch (const DbError&) {
        // A DbError returns false and leaves chosen_ and names_ as they were, so the galleries
        // keep their old contents.
        return false;
    }
    names_[Chosen].clear();
    for (const production::ChosenPhoto& c : chosen_) names_[Chosen] << c.fname;
    names_[NotChosen] = production::notChosenNames(listing_.names, chosen_);
    return true;
}

void TFormXuanPianSYS::updateCounters() {
    counts_ = production::countPhotos(listing_.names, listing_.total, chosen_);
    // After the first change made in this window the counters switch wording; changed_ is never
    // reset.
    if (changed_) {
        totalLabel_->setText(QStringLiteral("为该客户拍摄照片张数共%1张！").arg(counts_.total));
        chosenLabel_->setText(QStringLiteral("该客户选中的图片有%1张！").arg(counts_.chosen));
        notChosenLabel_->setText(
            QStringLiteral("该客户未选中的图片有%1张！").arg(counts_.notChosen));
    } else {
        totalLabel_->setText(QStringLiteral(" 该客户照片张数共%1张！").arg(counts_.total));
        chosenLabel_->setText(QStringLiteral(" 该客户选中的照片%1张！").arg(counts_.chosen));
        notChosenLabel_->setText(
            QStringLiteral(" 该客户未选中的照片%1张！").arg(counts_.notChosen));
    }
}

void TFormXuanPianSYS::afterChange() {
    changed_ = true;
    reloadChosen();
    updateCounters();
    // Both lazy galleries go stale; they are rebuilt when their tab is shown, on activation while
    // shown, or by 刷新图片.
    stale_[Chosen] = stale_[NotChosen] = true;
    // Emitted after the reload, so listeners find the new lists already in place.
    Q_EMIT choiceChanged();
}

bool TFormXuanPianSYS::isStale(Page page) const {
    return stale_[page];
}
bool TFormXuanPianSYS::isBuilt(Page page) const {
    return built_[page];
}

TFormXuanPianSYS::Page TFormXuanPianSYS::shownPage() const {
    return Page(pages_->currentIndex());
}

void TFormXuanPianSYS::showPage(Page page) {
    pages_->setCurrentIndex(page);
}

bool TFormXuanPianSYS::rebuild(Page page) {
    // The all-photos gallery is never rebuilt; it keeps the constructor's listing.
    if (page == AllPhotos) return true;
    if (!reloadChosen()) {
        warn(this,
             page == Chosen
                 ? QStringLiteral("有个别图片出现地址只读，不过没关系，程序可以继续！")
                 : QStringLiteral("有个别图片出现地址只读，不过没关系，程序自动矫正，可以继续！"));
        // A failed reload warns and leaves built_ and stale_ unchanged, so a later showing tries
        // again.
        return false;
    }
    // A rebuilt gallery stays where the operator was looking.
    galleries_[page]->setPhotos(pathsOf(names_[page]), built_[page]);
    built_[page] = true;
    stale_[page] = false;
    return true;
}

void TFormXuanPianSYS::pageShown(int page) {
    if (page == AllPhotos) return;
    // A page that was never built, or has gone stale, is rebuilt as its tab becomes current.
    if (!built_[page] || stale_[page]) rebuild(Page(page));
}

QMenu* TFormXuanPianSYS::buildCellMenu(Page page, int index) {
    auto* menu = new QMenu(this);
    menu->setObjectName(QStringLiteral("PopupMenu1"));
    QAction* chooseAction = menu->addAction(QStringLiteral("选中该片"), this,
                                            [this, page, index] { choose(page, index); });
    // 选中该片 is offered outside the chosen page and 不要该片 only on it; choose and drop check the page
    // and index again themselves.
    chooseAction->setEnabled(page != Chosen);
    QAction* dropAction =
        menu->addAction(QStringLiteral("不要该片"), this, [this, index] { drop(index); });
    dropAction->setEnabled(page == Chosen);
    return menu;
}

void TFormXuanPianSYS::choose(Page page, int index) {
    // The index refers to names_[page], in gallery order; an index past the end of the list does
    // nothing.
    if (page == Chosen || index < 0 || index >= names_[page].size()) return;
    try {
        const Status s = production::choosePhoto(store::mainDb(), kehuid_, names_[page][index],
                                                 production::ChosenFrom::Gallery);
        // A refusing Status is shown as information, and nothing is reloaded.
        if (!s) {
            info(this, s.message());
            return;
        }
    } catch (const DbError& e) {
        warn(this, e.userMessage(), QStringLiteral("交易错误"));
        return;
    }
    afterChange();
    // The not-chosen gallery is rebuilt at once because the photo just left it; the chosen gallery
    // stays stale until it is shown.
    if (page == NotChosen) rebuild(NotChosen);
}

void TFormXuanPianSYS::drop(int chosenIndex) {
    if (chosenIndex < 0 || chosenIndex >= names_[Chosen].size()) return;
    try {
        production::dropPhoto(store::mainDb(), kehuid_, names_[Chosen][chosenIndex]);
    } catch (const DbError& e) {
        warn(this, e.userMessage(), QStringLiteral("交易错误"));
        return;
    }
    afterChange();
    // The chosen gallery is rebuilt at once because it is on screen, and the lower tabs are hidden
    // because their photo was dropped.
    rebuild(Chosen);
    hideChosenPages();
}

void TFormXuanPianSYS::selectCell(Page page, int index) {
    // Clicks outside the chosen page, or past the end of chosen_, clear the selection and hide the
    // lower tabs.
    if (page != Chosen || index < 0 || index >= int(chosen_.size())) {
        hideChosenPages();
        return;
    }
    showChosenPages(chosen_[size_t(index)]);
}

void TFormXuanPianSYS::hideChosenPages() {
    currentFname_.clear();
    lowerPages_->hide();
}

void TFormXuanPianSYS::showChosenPages(const production::ChosenPhoto& photo) {
    currentFname_ = photo.fname;
    viewKehuid_->setText(QString::number(kehuid_));
    viewName_->setText(order_.name);
    viewFile_->setText(photo.fname);
    viewUsage_->setText(photo.yongtu);
    viewCategory_->setText(photo.dalei);
    viewRemark_->setPlainText(photo.beizhu);

    // The usages are read from the database each time a chosen photo is shown; after a DbError the
    // list is empty but the stored usage is still set as text.
    usageBox_->clear();
    try {
        for (const production::Usage& u : production::usages(store::mainDb()))
            usageBox_->addItem(u.yongtu);
    } catch (const DbError& e) {
        warn(this, e.userMessage());
    }
    usageBox_->setCurrentText(photo.yongtu);
    // Neither choice is checked when the stored category matches neither name.
    auto* group = firstCategory_->group();
    // Exclusivity is switched off so both buttons can end up unchecked, which an exclusive group
    // would not allow.
    group->setExclusive(false);
    firstCategory_->setChecked(!photo.dalei.isEmpty() && photo.dalei == categoryNames_.first);
    // The last choice is checked only if the first is not, so when both category names are equal
    // only the first is checked.
    lastCategory_->setChecked(!photo.dalei.isEmpty() && photo.dalei == categoryNames_.last &&
                              !firstCategory_->isChecked());
    group->setExclusive(true);
    remarkBox_->setPlainText(photo.beizhu);

    const QString exif = production::exifText(production::photoPath(folder_, photo.fname));
    // Non-empty EXIF text gets a blank line above and below; without EXIF the page stays empty.
    exifBox_->setPlainText(exif.isEmpty() ? QString() : u'\n' + exif + u'\n');
    lowerPages_->setTabVisible(RemarkEdit, true);
    lowerPages_->show();
}

void TFormXuanPianSYS::saveRemark() {
    production::PhotoRemark remark;
    remark.yongtu = usageBox_->currentText();
    remark.dalei = firstCategory_->isChecked()  ? categoryNames_.first
                   : lastCategory_->isChecked() ? categoryNames_.last
                                                : QString();
    remark.beizhu = remarkBox_->toPlainText();
    bool written = false;
    try {
        const Status s =
            production::saveRemark(store::mainDb(), kehuid_, currentFname_, remark, &written);
        if (!s) {
            info(this, s.message());
            return;
        }
    } catch (const DbError& e) {
        warn(this, e.userMessage(), QStringLiteral("交易错误"));
        return;
    }
    // When saveRemark reports nothing written, the galleries and the view fields are left as they
    // were.
    if (!written) return;
    stale_[Chosen] = stale_[NotChosen] = true;
    reloadChosen();
    // The view fields are refreshed from the reloaded row, not copied from the edit fields.
    for (const production::ChosenPhoto& c : chosen_) {
        if (c.fname != currentFname_) continue;
        viewUsage_->setText(c.yongtu);
        viewCategory_->setText(c.dalei);
        viewRemark_->setPlainText(c.beizhu);
        break;
    }
    // The page goes away for a moment, so the operator sees the save took.
    lowerPages_->setTabVisible(RemarkEdit, false);
    QTimer::singleShot(1000, this, [this] {
        // Skipped when the selection was cleared during that second, so a hidden photo's tab does
        // not come back.
        if (currentFname_.isEmpty()) return;
        lowerPages_->setTabVisible(RemarkEdit, true);
        lowerPages_->setCurrentIndex(RemarkEdit);
    });
}

void TFormXuanPianSYS::refreshPhotos() {
    const Page shown = shownPage();
    // Acts only on a stale chosen or not-chosen page; otherwise the operator is told nothing
    // changed.
    if (shown == AllPhotos || !stale_[shown]) {
        info(this, QStringLiteral("当前图片状态没有改变或者自动刷新完成，所以没有响应！"));
        return;
    }
    rebuild(shown);
}

void TFormXuanPianSYS::openFullScreen(Page page, int index) {
    if (index < 0 || index >= names_[page].size()) return;
    // One full-screen window is reused; QPointer turns null once it deletes itself on close, so
    // the next double-click creates a new one.
    if (!fullScreen_) {
        fullScreen_ = new TFormmax(kehuid_, this);
        fullScreen_->setAttribute(Qt::WA_DeleteOnClose);
        // Choices made full screen run through afterChange like choices made here, and a turned
        // photo gets its thumbnail replaced.
        connect(fullScreen_, &TFormmax::choiceChanged, this, &TFormXuanPianSYS::afterChange);
        connect(fullScreen_, &TFormmax::photoTurned, thumbnails_, &PhotoThumbnails::replace);
    }
    // Maps the gallery page to the full-screen list kind; the page's names and the clicked index
    // are passed as they are.
    const TFormmax::List list = page == Chosen      ? TFormmax::List::Chosen
                                : page == NotChosen ? TFormmax::List::NotChosen
                                                    : TFormmax::List::All;
    fullScreen_->showPhotos(folder_, names_[page], index, list);
    // Opens on the screen this window is on.
    fullScreen_->showOnScreen(screen());
}

void TFormXuanPianSYS::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    // Only activation of this window acts; deactivation and other change events just pass to the
    // base class.
    if (event->type() != QEvent::ActivationChange || !isActiveWindow()) return;
    // Back from the full-screen view: what it chose shows here.
    if (built_[Chosen] && stale_[Chosen] && shownPage() == Chosen) rebuild(Chosen);
    if (stale_[NotChosen] && shownPage() == NotChosen) rebuild(NotChosen);
    // The counters are refreshed on every activation, even when no gallery was rebuilt.
    updateCounters();
}

void TFormXuanPianSYS::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // The too-many-photos notice appears once per window, posted through a zero timer so it comes
    // after the window is shown.
    if (listing_.truncated() && !warnedTooMany_) {
        warnedTooMany_ = true;
        QTimer::singleShot(0, this, [this] { info(this, limitLabel_->text()); });
    }
}

void TFormXuanPianSYS::closeEvent(QCloseEvent* event) {
    // Stops queued thumbnails and closes the full-screen view along with this window.
    thumbnails_->cancel();
    if (fullScreen_) fullScreen_->close();
    QWidget::closeEvent(event);
}

}  // namespace studio::ui
