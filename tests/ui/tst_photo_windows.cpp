/*
 * Tests the photo windows and the code behind them: where gallery thumbnails come from, the
 * picture cache on disk, quarter turns, the TFormXuanPianSYS viewer with its galleries, counters
 * and remark pages, the TFormmax full-screen view, importing from a card folder with TFormDaoRuMP,
 * exporting chosen photos, and two settings windows. The Order fixture creates a temporary studio
 * with one dingdan row and that order's photo folder. Tests write JPEGs into the folder, mark
 * photos as chosen through the pic table, then drive the windows and check gallery state, cache
 * files and database rows. Gate hooks the copy panel to hold an import file by file, so it can be
 * stopped partway. Asynchronous work is awaited with the QTRY macros.
 */
#include "core/production/PhotoFolder.h"
#include "core/production/PhotoRules.h"
#include "core/production/PictureStore.h"
#include "core/store/Connections.h"
#include "core/store/Sql.h"
#include "support/TempStudio.h"
#include "testdata/ExifJpeg.h"
#include "ui/orders/TFormPaiZhao.h"
#include "ui/photos/PhotoCopyPanel.h"
#include "ui/photos/PhotoDecode.h"
#include "ui/photos/PhotoGallery.h"
#include "ui/photos/PhotoPictures.h"
#include "ui/photos/PhotoThumbnails.h"
#include "ui/photos/PhotoWindows.h"
#include "ui/photos/TFormDaoChushezhi.h"
#include "ui/photos/TFormDaoRuMP.h"
#include "ui/photos/TFormXuanPianSYS.h"
#include "ui/photos/TFormYongtu.h"
#include "ui/photos/TFormdaleishezhi.h"
#include "ui/photos/TFormdaochuPATH.h"
#include "ui/photos/TFormmax.h"
#include "ui/shell/Tfmmain.h"
#include "uisupport/ModalDriver.h"
#include "uisupport/RecordingMessages.h"

#include <QAction>
#include <QBuffer>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSemaphore>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QtTest>

using namespace studio;
using namespace studio::ui;
using studio::test::RecordingMessages;
using studio::test::TempStudio;
using Page = TFormXuanPianSYS::Page;

namespace {

// Encodes the image as an in-memory JPEG at quality 90. JPEG is lossy, so colour checks go through
// near().
QByteArray jpeg(const QImage& image) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPEG", 90);
    return bytes;
}

// Left half one colour, right half another: shows which way a picture turned.
QImage twoColours(QSize size, QColor left, QColor right) {
    QImage image(size, QImage::Format_RGB32);
    QPainter p(&image);
    p.fillRect(0, 0, size.width() / 2, size.height(), left);
    p.fillRect(size.width() / 2, 0, size.width() - size.width() / 2, size.height(), right);
    return image;
}

void writeBytes(const QString& path, const QByteArray& bytes) {
    // Creates the missing parent folders, so paths such as MISC/IMG_0900.JPG can be written. A
    // failed QVERIFY here returns only from this helper.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// The right half is a lighter shade of the same colour, so even a single-colour photo has a left
// and a right.
void writePhoto(const QString& path, QSize size = QSize(320, 240), QColor colour = Qt::darkGreen) {
    writeBytes(path, jpeg(twoColours(size, colour, colour.lighter())));
}

// A tolerance of 40 per channel absorbs the colour drift from JPEG coding and scaling.
bool near(QRgb a, QColor b) {
    return qAbs(qRed(a) - b.red()) < 40 && qAbs(qGreen(a) - b.green()) < 40 &&
           qAbs(qBlue(a) - b.blue()) < 40;
}

// A studio with one order whose raw photos were imported, its folder filled by
// the test.
struct Order {
    // Each Order owns its own temporary studio, so tests never share rows or folders.
    TempStudio studio;
    qint64 kehuid = 0;
    QString folder;
    // imported sets drend, the mark that raw photos were imported. openPictureViewer refuses an
    // order whose drend is 0.
    explicit Order(bool imported = true) {
        kehuid = sql::insert(studio.main(),
                             QStringLiteral("insert into dingdan (member, name, namev, drend) "
                                            "values ('K1', '王强', '李梅', :d)"),
                             {{QStringLiteral(":d"), imported ? 1 : 0}});
        // The order's photo folder is created empty; each test fills it.
        folder = production::orderPhotoFolder(studio.folder(), kehuid);
        QDir().mkpath(folder);
    }
    QString path(const QString& name) const { return QDir(folder).filePath(name); }
    // Marks a name as chosen with category 买片刻盘. No file needs to exist, which lets a test choose
    // a photo that is missing. The name is formatted straight into the SQL, so it must not contain
    // a quote.
    void choose(const QString& name) const {
        studio.exec(
            QStringLiteral("insert into pic (kehuid, fname, dalei) values ('%1', '%2', '买片刻盘')")
                .arg(kehuid)
                .arg(name));
    }
    int chosen() const {
        return studio.count(QStringLiteral("pic"), QStringLiteral("kehuid='%1'").arg(kehuid));
    }
};

// Gives -1 when the page does not list the name.
int indexOf(const TFormXuanPianSYS& viewer, Page page, const QString& name) {
    return int(viewer.names(page).indexOf(name));
}

QStringList filesIn(const QString& folder) {
    // Lists files only, hidden ones included, sorted by name. Subfolders such as MISC are not
    // listed.
    return QDir(folder).entryList(QDir::Files | QDir::Hidden, QDir::Name);
}

QByteArray readBytes(const QString& path) {
    QFile f(path);
    // Returns an empty array when the file cannot be opened.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Holds an import before each file until a permit lets it through or the import
// is stopped.
struct Gate {
    // Each permit lets one file through.
    QSemaphore permits;
    // Before each file, the hook tries for a permit in 5 ms steps and returns as soon as it gets
    // one or the copy's cancel flag is set. Stopping an import therefore also releases a worker
    // that is being held. Releasing two permits lets two files arrive before the copy waits again.
    std::function<void(const production::CopyJob&, const production::CopyProgress&)> hook() {
        return [this](const production::CopyJob&, const production::CopyProgress& progress) {
            while (!progress.cancel.load() && !permits.tryAcquire(1, 5)) {
            }
        };
    }
};

// Waits until every thumbnail is shown and every cache entry made or pruned.
bool settled(const TFormXuanPianSYS& viewer) {
    // The gallery must have shown every cell and the thumbnail worker must be idle, so cache files
    // can be checked without racing it.
    return viewer.gallery(Page::AllPhotos)->isComplete() && viewer.thumbnails()->isIdle();
}

bool hasCacheFiles(const QString& photo) {
    // True if either the thumbnail file or the screen cache file exists, so even an entry with
    // only one of its two files is detected.
    return QFileInfo::exists(
               production::cachedPicturePath(photo, production::CachedPicture::Thumbnail)) ||
           QFileInfo::exists(
               production::cachedPicturePath(photo, production::CachedPicture::Screen));
}

// The spread of grey levels in a part of a picture: text drawn there shows.
int contrastIn(const QImage& image, const QRect& area) {
    // lo starts at 255 and hi at 0. A uniform area gives 0, while text drawn on a plain background
    // gives a large spread; the tests require more than 100.
    int lo = 255, hi = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) {
            const int g = qGray(image.pixel(x, y));
            lo = qMin(lo, g);
            hi = qMax(hi, g);
        }
    return hi - lo;
}

}  // namespace

class TestPhotoWindows : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void thumbnailSources_data();
    void thumbnailSources();
    void turnedPicturesKeepEveryPixel();
    void galleriesCountersChoosingAndDropping();
    void clickingAChosenPhotoShowsItsRemarkPages();
    void fullScreenPagesChoosesAndTurns();
    void closingDuringTheBuildDropsTheQueuedWork();
    void aFolderOverTheLimitShowsTheFirstPhotos();
    void openersCheckTheOrderFirst();
    void importCopiesAndMarksTheOrder();
    void importRefusals();
    void importMakesThePicturesTheGalleryReads();
    void aStoppedImportLeavesTheOrderUnmarked();
    void closingTheShootingWindowDuringAnImportAsks();
    void aBrokenPhotoGetsANamedCellAndNoEntry_data();
    void aBrokenPhotoGetsANamedCellAndNoEntry();
    void aReplacedPhotoShowsItsNewPictures();
    void theCacheIsMadeAgainAndFollowsRemovals();
    void turningAPhotoTurnsItsThumbnail();
    void fullScreenListFollowsTheChoice_data();
    void fullScreenListFollowsTheChoice();
    void fullScreenMenuIsReadable();
    void aModalOpenerIsHiddenDuringTheExport();
    void exportWritesTheChosenPhotosAndTheList();
    void settingsWindows();
};

// Each row gives the file bytes, the source expected for the gallery cell, the colour expected at
// the cell's centre, and the colour expected once the cache entry exists.
void TestPhotoWindows::thumbnailSources_data() {
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<int>("source");
    QTest::addColumn<QColor>("colour");
    QTest::addColumn<QColor>("cachedColour");  // invalid: no cache entry is made
    // The photo is blue and the EXIF thumbnail red, so the colour in the cell shows which of the
    // two filled it.
    const QByteArray photo = jpeg(twoColours(QSize(800, 600), Qt::blue, Qt::blue));
    const QByteArray redThumbnail = jpeg(twoColours(QSize(160, 120), Qt::red, Qt::red));
    // The cell is filled from the EXIF thumbnail without decoding the photo; the
    // cached thumbnail is made from the photo itself.
    QTest::newRow("exif thumbnail")
        << testdata::withExifThumbnail(photo, redThumbnail) << int(ThumbnailSource::Exif)
        << QColor(Qt::red) << QColor(Qt::blue);
    // The photo itself cannot be decoded: the thumbnail still comes, so it was never needed.
    const QByteArray brokenPhoto = QByteArray("\xff\xd8", 2) + QByteArray(20000, '\x11');
    QTest::newRow("exif thumbnail of an undecodable photo")
        << testdata::withExifThumbnail(brokenPhoto, redThumbnail) << int(ThumbnailSource::Exif)
        << QColor(Qt::red) << QColor();
    QTest::newRow("no exif") << photo << int(ThumbnailSource::ScaledDecode) << QColor(Qt::blue)
                             << QColor(Qt::blue);
    // An embedded thumbnail that is not a picture falls back to decoding the photo scaled down.
    QTest::newRow("unusable exif thumbnail")
        << testdata::withExifThumbnail(photo, QByteArray("\xff\xd8 not a picture \xff\xd9"))
        << int(ThumbnailSource::ScaledDecode) << QColor(Qt::blue) << QColor(Qt::blue);
    QTest::newRow("small photo, no exif")
        << jpeg(twoColours(QSize(320, 240), Qt::blue, Qt::blue))
        << int(ThumbnailSource::ScaledDecode) << QColor(Qt::blue) << QColor(Qt::blue);
    // A file cut short decodes to a picture grey below the cut: never a thumbnail.
    QTest::newRow("cut short") << photo.left(photo.size() / 2) << int(ThumbnailSource::None)
                               << QColor() << QColor();
    QTest::newRow("no picture at all")
        << QByteArray("plain text") << int(ThumbnailSource::None) << QColor() << QColor();
}

// The first galleryThumbnail call must not write the cache. picturesLater says whether a cache
// entry should follow. makePhotoPictures then writes the entry, and from then on the cell comes
// from the cache.
void TestPhotoWindows::thumbnailSources() {
    QFETCH(QByteArray, file);
    QFETCH(int, source);
    QFETCH(QColor, colour);
    QFETCH(QColor, cachedColour);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("p.jpg"));
    writeBytes(path, file);
    // The gallery cell is 143 × 107. (70, 50) lies near its centre, clear of any blending at the
    // edges.
    const QSize cell(143, 107);
    const GalleryThumbnail thumbnail = galleryThumbnail(path);
    QCOMPARE(int(thumbnail.source), source);
    QCOMPARE(thumbnail.state, colour.isValid() ? PhotoState::Ready : PhotoState::Broken);
    QCOMPARE(thumbnail.picturesLater, colour.isValid());
    QCOMPARE(thumbnail.image.size(), colour.isValid() ? cell : QSize(0, 0));
    if (colour.isValid()) QVERIFY(near(thumbnail.image.pixel(70, 50), colour));
    QVERIFY(!hasCachedPictures(path));

    // The entry made afterwards, and the cell's thumbnail from then on.
    const PhotoPictures made = makePhotoPictures(path);
    QCOMPARE(made.state, cachedColour.isValid() ? PhotoState::Ready : PhotoState::Broken);
    QCOMPARE(hasCachedPictures(path), cachedColour.isValid());
    // A photo that cannot be decoded gets no cache entry, so there is nothing more to check.
    if (!cachedColour.isValid()) return;
    const GalleryThumbnail again = galleryThumbnail(path);
    QCOMPARE(again.source, ThumbnailSource::Cache);
    QVERIFY(!again.picturesLater);
    QCOMPARE(again.image.size(), cell);
    QVERIFY(near(again.image.pixel(70, 50), cachedColour));
}

void TestPhotoWindows::turnedPicturesKeepEveryPixel() {
    // Each pixel encodes its own position (red = x*60, green = y*100), so a pixel in the result
    // shows exactly where it came from.
    QImage image(4, 3, QImage::Format_RGB32);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 4; ++x) image.setPixel(x, y, qRgb(x * 60, y * 100, 7));
    // One clockwise quarter turn swaps the size to 3 × 4. The top-left pixel comes from the
    // bottom-left (0,2), and the bottom-right (2,3) from the top-right (3,0).
    const QImage right = turned(image, 1);
    QCOMPARE(right.size(), QSize(3, 4));
    QCOMPARE(right.pixel(0, 0), image.pixel(0, 2));  // the left column, read upwards, on top
    QCOMPARE(right.pixel(2, 3), image.pixel(3, 0));
    const QImage left = turned(image, -1);
    QCOMPARE(left.pixel(0, 0), image.pixel(3, 0));
    // Turning back gives the original in RGB32. Two turns equal mirroring both ways, and four
    // turns change nothing.
    QCOMPARE(turned(right, -1), image.convertToFormat(QImage::Format_RGB32));
    QCOMPARE(turned(image, 2), image.mirrored(true, true));
    QCOMPARE(turned(image, 4), image);
}

void TestPhotoWindows::galleriesCountersChoosingAndDropping() {
    // The .JPG and .jpeg extensions count as photos and notes.txt does not, giving six photos.
    Order o;
    QVERIFY(o.studio.ok());
    for (const char* name : {"a.jpg", "b.jpg", "c.jpg", "d.jpg", "e.JPG", "f.jpeg"})
        writePhoto(o.path(QString::fromLatin1(name)));
    writeBytes(o.path(QStringLiteral("notes.txt")), "x");
    o.choose(QStringLiteral("b.jpg"));
    // gone.jpg has a pic row but no file. The labels count only chosen photos that exist in the
    // folder (one of six), while the chosen page lists every pic row.
    o.choose(QStringLiteral("gone.jpg"));  // chosen once, its file since removed
    RecordingMessages messages;
    TFormXuanPianSYS viewer(o.kehuid);
    PhotoGallery* all = viewer.gallery(Page::AllPhotos);
    QCOMPARE(all->count(), 6);
    QTRY_VERIFY(all->isComplete());
    QCOMPARE(all->thumbnail(0).size(), QSize(143, 107));
    QCOMPARE(viewer.findChild<QLabel*>(QStringLiteral("Label1"))->text(),
             QStringLiteral(" 该客户照片张数共6张！"));
    QCOMPARE(viewer.findChild<QLabel*>(QStringLiteral("Label2"))->text(),
             QStringLiteral(" 该客户选中的照片1张！"));
    QCOMPARE(viewer.findChild<QLabel*>(QStringLiteral("Label3"))->text(),
             QStringLiteral(" 该客户未选中的照片5张！"));
    // The chosen gallery is not built until its page is first shown.
    QVERIFY(!viewer.isBuilt(Page::Chosen));

    viewer.showPage(Page::Chosen);
    QVERIFY(viewer.isBuilt(Page::Chosen));
    QCOMPARE(viewer.names(Page::Chosen), (QStringList{"b.jpg", "gone.jpg"}));
    QTRY_VERIFY(viewer.gallery(Page::Chosen)->isComplete());
    // Cell 1 belongs to gone.jpg, which has nothing to decode.
    QVERIFY(viewer.gallery(Page::Chosen)
                ->thumbnail(1)
                .isNull());  // the missing file's cell stays empty

    // Choosing twice is refused and changes nothing.
    viewer.choose(Page::AllPhotos, indexOf(viewer, Page::AllPhotos, QStringLiteral("b.jpg")));
    QCOMPARE(messages.last(), QStringLiteral("不能重复选片，该图片已经选中了！"));
    QCOMPARE(o.chosen(), 2);
    QVERIFY(!viewer.isStale(Page::Chosen));

    // A new choice adds one pic row and marks both the chosen and the not-chosen pages stale. The
    // labels switch to their second wording, giving 2 chosen and 4 not chosen.
    viewer.choose(Page::AllPhotos, indexOf(viewer, Page::AllPhotos, QStringLiteral("a.jpg")));
    QCOMPARE(o.chosen(), 3);
    QVERIFY(viewer.isStale(Page::Chosen) && viewer.isStale(Page::NotChosen));
    QCOMPARE(viewer.findChild<QLabel*>(QStringLiteral("Label2"))->text(),
             QStringLiteral("该客户选中的图片有2张！"));
    QCOMPARE(viewer.findChild<QLabel*>(QStringLiteral("Label3"))->text(),
             QStringLiteral("该客户未选中的图片有4张！"));

    // Shown, the stale gallery is rebuilt; chosen from it, it is rebuilt at once.
    viewer.showPage(Page::NotChosen);
    QCOMPARE(viewer.names(Page::NotChosen), (QStringList{"c.jpg", "d.jpg", "e.JPG", "f.jpeg"}));
    viewer.choose(Page::NotChosen, 0);
    QVERIFY(!viewer.isStale(Page::NotChosen));
    QCOMPARE(viewer.gallery(Page::NotChosen)->count(), 3);
    messages.clear();
    // With no page stale, refreshing only shows its message.
    viewer.refreshPhotos();
    QCOMPARE(messages.last(),
             QStringLiteral("当前图片状态没有改变或者自动刷新完成，所以没有响应！"));

    viewer.showPage(Page::Chosen);
    QCOMPARE(viewer.names(Page::Chosen), (QStringList{"b.jpg", "gone.jpg", "a.jpg", "c.jpg"}));
    // Dropping removes gone.jpg's pic row. That leaves three chosen, and 6 - 3 = 3 photos not
    // chosen.
    viewer.drop(indexOf(viewer, Page::Chosen, QStringLiteral("gone.jpg")));
    QCOMPARE(viewer.names(Page::Chosen), (QStringList{"b.jpg", "a.jpg", "c.jpg"}));
    QCOMPARE(viewer.counts().chosen, 3);
    QCOMPARE(viewer.counts().notChosen, 3);

    // The menu offers what the gallery allows.
    std::unique_ptr<QMenu> chosenMenu(viewer.buildCellMenu(Page::Chosen, 0));
    std::unique_ptr<QMenu> allMenu(viewer.buildCellMenu(Page::AllPhotos, 0));
    QCOMPARE(chosenMenu->actions().at(0)->text(), QStringLiteral("选中该片"));
    QVERIFY(!chosenMenu->actions().at(0)->isEnabled() && chosenMenu->actions().at(1)->isEnabled());
    QVERIFY(allMenu->actions().at(0)->isEnabled() && !allMenu->actions().at(1)->isEnabled());
    // Cell 0 of the all-photos page is a.jpg, which is already chosen, so the menu's choose action
    // is refused too.
    allMenu->actions().at(0)->trigger();  // a.jpg again
    QCOMPARE(messages.last(), QStringLiteral("不能重复选片，该图片已经选中了！"));

    // However often the galleries were rebuilt, each photo was decoded once.
    QTRY_VERIFY(viewer.gallery(Page::Chosen)->isComplete());
    QCOMPARE(viewer.thumbnails()->decodedCount(), 7);
}

void TestPhotoWindows::clickingAChosenPhotoShowsItsRemarkPages() {
    Order o;
    QVERIFY(o.studio.ok());
    writePhoto(o.path(QStringLiteral("a.jpg")));
    writePhoto(o.path(QStringLiteral("b.jpg")));
    o.choose(QStringLiteral("b.jpg"));
    // Two usage rows give the usage combo box two entries.
    o.studio.exec(QStringLiteral("insert into yongtu (yongtu) values ('放大 24寸'), ('相册内页')"));
    RecordingMessages messages;
    TFormXuanPianSYS viewer(o.kehuid);
    viewer.resize(1024, 768);
    viewer.show();
    QVERIFY(QTest::qWaitForWindowExposed(&viewer));
    QVERIFY(!viewer.lowerPages()->isVisible());
    // Saving a remark before any chosen photo has been pressed is refused.
    viewer.saveRemark();
    QCOMPARE(messages.last(), QStringLiteral("该图片还没有选中，请先选中后，然后在操作该项目！"));

    viewer.showPage(Page::Chosen);
    PhotoGallery* chosen = viewer.gallery(Page::Chosen);
    // The test waits until cell 0 is ready, then clicks its centre. The click fills the lower
    // pages from the pic row and the order: the file name and the groom's name.
    QTRY_VERIFY(chosen->isReady(0));
    QTest::mouseClick(chosen->viewport(), Qt::LeftButton, {}, chosen->cellInViewport(0).center());
    QCOMPARE(chosen->pressedCell(), 0);
    QVERIFY(viewer.lowerPages()->isVisible());
    QCOMPARE(viewer.findChild<QLineEdit*>(QStringLiteral("DBEdit3"))->text(),
             QStringLiteral("b.jpg"));
    QCOMPARE(viewer.findChild<QLineEdit*>(QStringLiteral("DBEdit2"))->text(),
             QStringLiteral("王强"));
    auto* usage = viewer.findChild<QComboBox*>(QStringLiteral("ComboBox1"));
    QCOMPARE(usage->count(), 2);
    // The photo's stored category is the one chosen with, and it shows as RadioButton2 checked.
    // Saving with RadioButton1 checked writes 入册 instead.
    QVERIFY(viewer.findChild<QRadioButton*>(QStringLiteral("RadioButton2"))->isChecked());
    QVERIFY(!viewer.findChild<QRadioButton*>(QStringLiteral("RadioButton1"))->isChecked());

    usage->setCurrentText(QStringLiteral("放大 24寸"));
    viewer.findChild<QRadioButton*>(QStringLiteral("RadioButton1"))->setChecked(true);
    viewer.findChild<QPlainTextEdit*>(QStringLiteral("Memo1"))
        ->setPlainText(QStringLiteral("去掉背景里的路人"));
    viewer.findChild<QPushButton*>(QStringLiteral("saveButton"))->click();
    // The order has a single pic row, so the query needs no where clause.
    QCOMPARE(
        o.studio.value(QStringLiteral("select yongtu || '|' || dalei || '|' || beizhu from pic"))
            .toString(),
        QStringLiteral("放大 24寸|入册|去掉背景里的路人"));
    QCOMPARE(viewer.findChild<QLineEdit*>(QStringLiteral("DBEdit4"))->text(),
             QStringLiteral("放大 24寸"));
    // Saving marks both pages stale. Tab 1 of the lower pages is hidden right after the save and
    // becomes visible again only after the event loop runs.
    QVERIFY(viewer.isStale(Page::Chosen) && viewer.isStale(Page::NotChosen));
    QVERIFY(!viewer.lowerPages()->isTabVisible(1));
    QTRY_VERIFY(viewer.lowerPages()->isTabVisible(1));

    // A photo of the other galleries hides the pages.
    viewer.showPage(Page::AllPhotos);
    QTRY_VERIFY(viewer.gallery(Page::AllPhotos)->isReady(0));
    QTest::mouseClick(viewer.gallery(Page::AllPhotos)->viewport(), Qt::LeftButton, {},
                      viewer.gallery(Page::AllPhotos)->cellInViewport(0).center());
    QVERIFY(!viewer.lowerPages()->isVisible());
}

void TestPhotoWindows::fullScreenPagesChoosesAndTurns() {
    Order o;
    QVERIFY(o.studio.ok());
    // A red left half and a blue right half, 1600 × 1200, fitted on screen at 1024 × 768, a scale
    // of 0.64.
    writeBytes(o.path(QStringLiteral("a.jpg")),
               jpeg(twoColours(QSize(1600, 1200), Qt::red, Qt::blue)));
    writePhoto(o.path(QStringLiteral("b.jpg")));
    writePhoto(o.path(QStringLiteral("c.jpg")));
    o.choose(QStringLiteral("b.jpg"));
    RecordingMessages messages;
    TFormXuanPianSYS viewer(o.kehuid);
    viewer.openFullScreen(Page::AllPhotos, 0);
    QPointer<TFormmax> view = viewer.fullScreenView();
    QVERIFY(view);
    QTRY_VERIFY(!view->shownImage().isNull());
    QCOMPARE(view->shownImage().size(), QSize(1024, 768));

    // Clockwise the red left half comes on top; at half size the photo is 600 × 800.
    view->rotate(1, TFormmax::Mode::Fit);
    QTRY_VERIFY(!view->shownImage().isNull());
    QCOMPARE(view->shownImage().size(), QSize(576, 768));
    QVERIFY(near(view->shownImage().pixel(288, 100), Qt::red));
    QVERIFY(near(view->shownImage().pixel(288, 700), Qt::blue));
    // Original mode shows 800 × 600, half of 1600 × 1200. A further quarter turn to the left gives
    // 600 × 800 with the red half at the bottom.
    view->rotate(-1, TFormmax::Mode::Original);
    QCOMPARE(view->quarterTurns(), 0);
    QCOMPARE(view->shownImage().size(), QSize(800, 600));
    view->rotate(-1, TFormmax::Mode::Original);
    QCOMPARE(view->shownImage().size(), QSize(600, 800));
    QVERIFY(near(view->shownImage().pixel(300, 700), Qt::red));

    // Backspace goes back and Space goes forward. At either end the view shows a message and stays
    // on the same photo.
    QTest::keyClick(view, Qt::Key_Backspace);
    QCOMPARE(messages.last(), QStringLiteral("已经到了第一张图片了！"));
    QTest::keyClick(view, Qt::Key_Space);
    QCOMPARE(view->currentName(), QStringLiteral("b.jpg"));
    // Moving to another photo resets the turns to 0.
    QCOMPARE(view->quarterTurns(), 0);
    view->choose();
    // The full-screen view words its refusal differently from the gallery.
    QCOMPARE(messages.last(), QStringLiteral("不能重复选片，因为这个图片已经选中过了！"));
    QTest::keyClick(view, Qt::Key_Space);
    view->choose();
    QCOMPARE(o.chosen(), 2);
    QCOMPARE(viewer.counts().chosen, 2);
    // Choosing in the view updates the viewer's counts and marks the chosen page stale.
    QVERIFY(viewer.isStale(Page::Chosen));
    messages.clear();
    QTest::keyClick(view, Qt::Key_Space);
    QCOMPARE(messages.last(), QStringLiteral("已经到了最后一张图片了！"));
    QCOMPARE(view->currentName(), QStringLiteral("c.jpg"));

    std::unique_ptr<QMenu> menu(view->buildContextMenu());
    QCOMPARE(menu->actions().at(0)->text(), QStringLiteral("选中该片"));
    QVERIFY(menu->actions().at(0)->isEnabled());
    QVERIFY(!menu->actions().at(1)->isEnabled());
    menu.reset();  // a child of the view, which goes when it closes

    // From the chosen list, dropping is what the menu offers.
    viewer.openFullScreen(Page::Chosen, 0);
    QCOMPARE(viewer.fullScreenView(), view.data());
    QVERIFY(view->isChosenList());
    view->drop();
    QCOMPARE(o.chosen(), 1);
    QTest::keyClick(view, Qt::Key_Escape);
    // Escape closes the view and deletes it, which nulls the QPointer.
    QTRY_VERIFY(!view);
}

void TestPhotoWindows::closingDuringTheBuildDropsTheQueuedWork() {
    Order o;
    QVERIFY(o.studio.ok());
    // 150 photos of 1200 × 900 ensure the gallery is still being built when the close button is
    // clicked.
    const QByteArray photo = jpeg(twoColours(QSize(1200, 900), Qt::gray, Qt::white));
    for (int i = 0; i < 150; ++i)
        writeBytes(o.path(QStringLiteral("p%1.jpg").arg(i, 3, 10, QLatin1Char('0'))), photo);
    auto* viewer = new TFormXuanPianSYS(o.kehuid);
    viewer->show();
    QVERIFY(!viewer->gallery(Page::AllPhotos)->isComplete());
    QVERIFY(viewer->findChild<QPushButton*>(QStringLiteral("closeButton"))->isEnabled());
    viewer->findChild<QPushButton*>(QStringLiteral("closeButton"))->click();
    // Closing empties the decode queue, so fewer than all 150 photos are ever decoded.
    QCOMPARE(viewer->thumbnails()->queuedCount(), 0);
    QVERIFY(viewer->thumbnails()->decodedCount() < 150);
    delete viewer;  // waits only for the decodes already running
}

void TestPhotoWindows::aFolderOverTheLimitShowsTheFirstPhotos() {
    Order o;
    QVERIFY(o.studio.ok());
    // Empty files are enough, because the gallery only lists names. Zero-padded numbers make name
    // order match number order, so the gallery keeps the first kGalleryLimit names while the total
    // still counts every file.
    for (int i = 0; i < production::kGalleryLimit + 2; ++i) {
        QFile f(o.path(QStringLiteral("IMG_%1.JPG").arg(i, 5, 10, QLatin1Char('0'))));
        QVERIFY(f.open(QIODevice::WriteOnly));
    }
    RecordingMessages messages;
    TFormXuanPianSYS viewer(o.kehuid);
    QCOMPARE(viewer.names(Page::AllPhotos).size(), production::kGalleryLimit);
    QCOMPARE(viewer.names(Page::AllPhotos).last(), QStringLiteral("IMG_09999.JPG"));
    QCOMPARE(viewer.counts().total, production::kGalleryLimit + 2);
    viewer.show();
    // The too-many message appears once, after the viewer is shown, and names both the total and
    // the limit.
    QTRY_COMPARE(messages.shown().size(), 1);
    QCOMPARE(messages.last(), production::tooManyPhotosMessage(production::kGalleryLimit + 2,
                                                               production::kGalleryLimit));
    viewer.close();
}

void TestPhotoWindows::openersCheckTheOrderFirst() {
    // drend is 0, so the viewer is refused with the import hint. With no pic rows, the export is
    // refused as having nothing chosen.
    Order o(false);
    QVERIFY(o.studio.ok());
    RecordingMessages messages;
    QWidget opener;
    QVERIFY(!openPictureViewer(&opener, o.kehuid));
    QCOMPARE(messages.last(),
             QStringLiteral("没有为该客户倒入毛片，请先到［拍照］流程为该客户倒入毛片！"));
    QVERIFY(!openPhotoExport(&opener, o.kehuid));
    QCOMPARE(messages.last(),
             QStringLiteral("该客户还没有选片或者没有选中的图片，请先进行选片操作！"));

    o.studio.exec(QStringLiteral("update dingdan set drend=1"));
    QPointer<TFormXuanPianSYS> viewer = openPictureViewer(&opener, o.kehuid);
    QVERIFY(viewer);
    // A second open returns the same viewer rather than a new one.
    QCOMPARE(openPictureViewer(&opener, o.kehuid), viewer.data());  // one viewer, brought forward
    viewer->close();
    QTRY_VERIFY(!viewer);

    // The export window runs over a hidden opener, shown again afterwards.
    o.choose(QStringLiteral("a.jpg"));
    opener.show();
    bool openerHidden = false;
    test::whenModalOpens([&](QWidget* w) {
        openerHidden = !opener.isVisible();
        QCOMPARE(w->objectName(), QStringLiteral("TFormDaoChushezhi"));
        QCOMPARE(w->windowTitle(), QStringLiteral("倒出选中的图片"));
        w->close();
    });
    QVERIFY(openPhotoExport(&opener, o.kehuid));
    QVERIFY(openerHidden);
    QVERIFY(opener.isVisible());
}

void TestPhotoWindows::importCopiesAndMarksTheOrder() {
    Order o(false);
    QVERIFY(o.studio.ok());
    QTemporaryDir card;
    // Three photos sit in the card's root and one in a MISC subfolder. The subfolder photo arrives
    // under the same relative path, outside the root listing.
    for (const char* name : {"IMG_0001.JPG", "IMG_0002.JPG", "IMG_0003.jpg"})
        writePhoto(card.filePath(QString::fromLatin1(name)));
    writePhoto(card.filePath(QStringLiteral("MISC/IMG_0900.JPG")));
    RecordingMessages messages;
    {
        TFormDaoRuMP window(o.kehuid);
        QCOMPARE(window.windowTitle(), QStringLiteral("倒入毛片"));
        // The imported signal fires once, after the message with title 复制信息 reports completion.
        // drend is then 1.
        QSignalSpy imported(&window, &TFormDaoRuMP::imported);
        window.setSourceFolder(card.path());
        window.startImport();
        QTRY_VERIFY(!window.isCopying());
        QTRY_COMPARE(imported.size(), 1);
        QCOMPARE(messages.shown().last().title, QStringLiteral("复制信息"));
        QCOMPARE(messages.last(), QStringLiteral("毛片倒入完成！"));
    }
    QCOMPARE(o.studio.value(QStringLiteral("select drend from dingdan")).toInt(), 1);
    QCOMPARE(filesIn(o.folder), (QStringList{"IMG_0001.JPG", "IMG_0002.JPG", "IMG_0003.jpg"}));
    QVERIFY(QFileInfo::exists(o.path(QStringLiteral("MISC/IMG_0900.JPG"))));

    // A second import asks first; "no" copies nothing.
    messages.clear();
    // The next question is answered no. Because drend is 1, the import asks first and copies
    // nothing.
    messages.answer(false);
    {
        TFormDaoRuMP window(o.kehuid);
        window.setSourceFolder(card.path());
        window.startImport();
        QCOMPARE(messages.last(), QStringLiteral("已经给客户倒入过一次毛片了，还要倒入吗？"));
        QVERIFY(!window.isCopying());
    }
    // "Yes" with one photo changed on the card: the same photos are not copied
    // twice, the changed one is kept beside the first under a new name.
    writePhoto(card.filePath(QStringLiteral("IMG_0002.JPG")), QSize(320, 240), Qt::red);
    {
        TFormDaoRuMP window(o.kehuid);
        window.setSourceFolder(card.path());
        window.startImport();
        QTRY_VERIFY(!window.isCopying());
        QTRY_COMPARE(messages.last(), QStringLiteral("毛片倒入完成！"));
    }
    QCOMPARE(filesIn(o.folder),
             (QStringList{"IMG_0001.JPG", "IMG_0002(2).JPG", "IMG_0002.JPG", "IMG_0003.jpg"}));
}

void TestPhotoWindows::importRefusals() {
    Order o(false);
    QVERIFY(o.studio.ok());
    RecordingMessages messages;
    TFormDaoRuMP window(o.kehuid);
    // Starting with no folder chosen only asks for one.
    window.startImport();
    QCOMPARE(messages.last(), QStringLiteral("请选择数码相机CF卡或者照片所在的文件夹。"));
    // The data folder holds the photo store itself.
    window.setSourceFolder(o.studio.path());
    window.startImport();
    QVERIFY(messages.last().contains(QStringLiteral("照片库")));
    // Another order's photos are no camera card.
    const QString other = production::orderPhotoFolder(o.studio.folder(), o.kehuid + 1);
    writePhoto(QDir(other).filePath(QStringLiteral("IMG_0001.JPG")));
    window.setSourceFolder(other);
    window.startImport();
    QVERIFY(messages.last().contains(QStringLiteral("照片库")));
    QTemporaryDir empty;
    window.setSourceFolder(empty.path());
    window.startImport();
    // An empty folder is refused. No copy starts and drend stays 0.
    QCOMPARE(messages.last(), QStringLiteral("这个文件夹里没有文件，没有倒入毛片。"));
    QVERIFY(!window.isCopying());
    QCOMPARE(o.studio.value(QStringLiteral("select drend from dingdan")).toInt(), 0);
}

void TestPhotoWindows::importMakesThePicturesTheGalleryReads() {
    Order o(false);
    QVERIFY(o.studio.ok());
    QTemporaryDir card;
    // IMG_0002 carries a red EXIF thumbnail on a blue photo, so a blue cache entry shows it was
    // made from the photo.
    const QByteArray thumbnail = jpeg(twoColours(QSize(160, 120), Qt::red, Qt::red));
    writePhoto(card.filePath(QStringLiteral("IMG_0001.JPG")), QSize(1600, 1200), Qt::blue);
    writeBytes(card.filePath(QStringLiteral("IMG_0002.JPG")),
               testdata::withExifThumbnail(jpeg(twoColours(QSize(1600, 1200), Qt::blue, Qt::blue)),
                                           thumbnail));
    writePhoto(card.filePath(QStringLiteral("MISC/IMG_0900.JPG")));
    RecordingMessages messages;
    {
        TFormDaoRuMP window(o.kehuid);
        window.setSourceFolder(card.path());
        window.startImport();
        QTRY_VERIFY(!window.isCopying());
        QCOMPARE(messages.texts(), QStringList{QStringLiteral("毛片倒入完成！")});
    }
    // Made from the photos themselves, also where an EXIF thumbnail would do.
    for (const char* name : {"IMG_0001.JPG", "IMG_0002.JPG"})
        QVERIFY2(hasCachedPictures(o.path(QString::fromLatin1(name))), name);
    // The MISC photo lies outside the folder's top level and gets no cache files.
    QVERIFY(!hasCacheFiles(o.path(QStringLiteral("MISC/IMG_0900.JPG"))));
    // Cached pictures are readable by the studio's other accounts, as the photos are.
    QVERIFY(QFileInfo(production::cachedPicturePath(o.path(QStringLiteral("IMG_0001.JPG")),
                                                    production::CachedPicture::Thumbnail))
                .permissions()
                .testFlag(QFileDevice::ReadOther) ==
            QFileInfo(o.path(QStringLiteral("IMG_0001.JPG")))
                .permissions()
                .testFlag(QFileDevice::ReadOther));

    // A viewer opened after the import takes every cell from the cache. Cell 1, IMG_0002, is blue,
    // not the red EXIF thumbnail.
    TFormXuanPianSYS viewer(o.kehuid);
    QTRY_VERIFY(settled(viewer));
    for (const QString& name : viewer.names(Page::AllPhotos))
        QCOMPARE(viewer.thumbnails()->source(o.path(name)), ThumbnailSource::Cache);
    QVERIFY(near(viewer.gallery(Page::AllPhotos)->thumbnail(1).pixel(70, 50), Qt::blue));
    QCOMPARE(viewer.thumbnails()->decodedCount(), 2);
}

void TestPhotoWindows::aStoppedImportLeavesTheOrderUnmarked() {
    Order o(false);
    QVERIFY(o.studio.ok());
    QTemporaryDir card;
    // 30 photos, and two permits: exactly two files arrive before the gate holds the copy.
    for (int i = 1; i <= 30; ++i)
        writePhoto(card.filePath(QStringLiteral("IMG_%1.JPG").arg(i, 4, 10, QLatin1Char('0'))));
    RecordingMessages messages;
    Gate gate;
    {
        TFormDaoRuMP window(o.kehuid);
        QSignalSpy imported(&window, &TFormDaoRuMP::imported);
        window.copyPanel()->setBeforeEachFile(gate.hook());
        window.setSourceFolder(card.path());
        gate.permits.release(2);
        window.startImport();
        QTRY_COMPARE(window.copyPanel()->filesArrived(), 2);
        // 退 出 while copying stops the copy.
        window.findChild<QPushButton*>(QStringLiteral("Button2"))->click();
        QTRY_VERIFY(!window.isCopying());
        QCOMPARE(messages.last(),
                 QStringLiteral("毛片倒入已经取消，30个文件里已经倒入了2个。\n"
                                "这次倒入没有完成，不记为已倒入毛片，请重新倒入。"));
        QCOMPARE(imported.size(), 0);
    }
    QCOMPARE(o.studio.value(QStringLiteral("select drend from dingdan")).toInt(), 0);
    QCOMPARE(filesIn(o.folder).size(), 2);

    // Run again it is no repeat: nothing is asked, the rest arrives, the order is marked.
    messages.clear();
    {
        // drend is still 0, so this import asks nothing, copies the other 28 and marks the order.
        TFormDaoRuMP window(o.kehuid);
        window.setSourceFolder(card.path());
        window.startImport();
        QTRY_VERIFY(!window.isCopying());
    }
    QCOMPARE(messages.texts(), QStringList{QStringLiteral("毛片倒入完成！")});
    QCOMPARE(o.studio.value(QStringLiteral("select drend from dingdan")).toInt(), 1);
    QCOMPARE(filesIn(o.folder).size(), 30);
}

void TestPhotoWindows::closingTheShootingWindowDuringAnImportAsks() {
    Order o(false);
    QVERIFY(o.studio.ok());
    QTemporaryDir card;
    for (int i = 1; i <= 5; ++i)
        writePhoto(card.filePath(QStringLiteral("IMG_%1.JPG").arg(i, 4, 10, QLatin1Char('0'))));
    RecordingMessages messages;
    Gate gate;
    // The import window is opened from the shooting window with openPhotoImport, and one permit
    // lets one file arrive.
    TFormPaiZhao shooting;
    shooting.show();
    QPointer<TFormDaoRuMP> import = openPhotoImport(&shooting, o.kehuid);
    import->copyPanel()->setBeforeEachFile(gate.hook());
    import->setSourceFolder(card.path());
    gate.permits.release(1);
    import->startImport();
    QTRY_COMPARE(import->copyPanel()->filesArrived(), 1);

    const QString question =
        QStringLiteral("正在为该客户倒入毛片，关闭窗口会停止倒入。\n要停止倒入并关闭窗口吗？");
    // Answering no keeps the shooting window open and the copy running.
    messages.answer(false);
    shooting.close();
    QCOMPARE(messages.last(), question);
    QVERIFY(shooting.isVisible());
    QVERIFY(import && import->isCopying());

    // Answering yes stops the copy. The question is followed by the cancellation summary, the
    // import window is deleted and drend stays 0.
    messages.answer(true);
    shooting.close();
    QCOMPARE(messages.shown().at(messages.shown().size() - 2).text, question);
    QVERIFY2(messages.last().contains(QStringLiteral("5个文件里已经倒入了1个")),
             qPrintable(messages.last()));
    QVERIFY(!shooting.isVisible());
    QTRY_VERIFY(!import);
    QCOMPARE(o.studio.value(QStringLiteral("select drend from dingdan")).toInt(), 0);
}

// The same cut file, with and without an intact EXIF thumbnail in the first part.
void TestPhotoWindows::aBrokenPhotoGetsANamedCellAndNoEntry_data() {
    QTest::addColumn<bool>("exif");
    QTest::newRow("cut short") << false;
    QTest::newRow("cut short, its EXIF thumbnail whole") << true;
}

void TestPhotoWindows::aBrokenPhotoGetsANamedCellAndNoEntry() {
    QFETCH(bool, exif);
    Order o(false);
    QVERIFY(o.studio.ok());
    QTemporaryDir card;
    writePhoto(card.filePath(QStringLiteral("good.jpg")), QSize(800, 600));
    // Keeps two thirds of the file, so the photo cannot be decoded fully.
    QByteArray whole = jpeg(twoColours(QSize(800, 600), Qt::blue, Qt::blue));
    if (exif)
        whole =
            testdata::withExifThumbnail(whole, jpeg(twoColours(QSize(160, 120), Qt::red, Qt::red)));
    writeBytes(card.filePath(QStringLiteral("cut.jpg")), whole.left(whole.size() * 2 / 3));
    RecordingMessages messages;
    {
        TFormDaoRuMP window(o.kehuid);
        window.setSourceFolder(card.path());
        window.startImport();
        QTRY_VERIFY(!window.isCopying());
    }
    // The import is whole (the file arrived as it was), and says which photo is broken.
    QCOMPARE(messages.texts().size(), 2);
    QCOMPARE(messages.texts().first(), QStringLiteral("毛片倒入完成！"));
    QVERIFY(messages.last().contains(QStringLiteral("cut.jpg")));
    QVERIFY(!messages.last().contains(QStringLiteral("good.jpg")));

    TFormXuanPianSYS viewer(o.kehuid);
    viewer.resize(1024, 768);
    viewer.show();
    QVERIFY(QTest::qWaitForWindowExposed(&viewer));
    QTRY_VERIFY(settled(viewer));
    PhotoGallery* gallery = viewer.gallery(Page::AllPhotos);
    // In both rows, the broken photo's cell ends up ready with no picture, its state is Broken and
    // it has no cache files, while good.jpg is cached.
    const int cut = indexOf(viewer, Page::AllPhotos, QStringLiteral("cut.jpg"));
    const int good = indexOf(viewer, Page::AllPhotos, QStringLiteral("good.jpg"));
    QTRY_VERIFY(gallery->isReady(cut) && gallery->thumbnail(cut).isNull());
    QCOMPARE(viewer.thumbnails()->state(o.path(QStringLiteral("cut.jpg"))), PhotoState::Broken);
    QVERIFY(!hasCacheFiles(o.path(QStringLiteral("cut.jpg"))));
    QVERIFY(hasCachedPictures(o.path(QStringLiteral("good.jpg"))));
    // Its cell carries its name, where an empty cell would be plain grey.
    const QImage shot = gallery->viewport()->grab().toImage();
    QVERIFY(contrastIn(shot, gallery->cellInViewport(cut).adjusted(2, 2, -2, -2)) > 100);
    QVERIFY(!gallery->thumbnail(good).isNull());

    // Full screen, the broken photo finishes loading with no image, and turning it still writes no
    // cache files.
    viewer.openFullScreen(Page::AllPhotos, cut);
    QPointer<TFormmax> view = viewer.fullScreenView();
    QTRY_VERIFY(!view->isLoading());
    QVERIFY(view->shownImage().isNull());
    view->rotate(1, TFormmax::Mode::Fit);
    QVERIFY(!hasCacheFiles(o.path(QStringLiteral("cut.jpg"))));
    view->close();
}

void TestPhotoWindows::aReplacedPhotoShowsItsNewPictures() {
    Order o;
    QVERIFY(o.studio.ok());
    const QString path = o.path(QStringLiteral("a.jpg"));
    // The first viewer caches the blue a.jpg.
    writePhoto(path, QSize(640, 480), Qt::blue);
    {
        TFormXuanPianSYS viewer(o.kehuid);
        QTRY_VERIFY(settled(viewer));
        QVERIFY(hasCachedPictures(path));
    }
    // Another photo under the same name, as copying by hand might leave it.
    writePhoto(path, QSize(640, 480), Qt::red);
    QFile photo(path);
    QVERIFY(photo.open(QIODevice::ReadWrite));
    QVERIFY(photo.setFileTime(QDateTime::currentDateTime().addSecs(60),
                              QFileDevice::FileModificationTime));
    photo.close();
    QVERIFY(!hasCachedPictures(path));

    TFormXuanPianSYS viewer(o.kehuid);
    QTRY_VERIFY(settled(viewer));
    // (30, 50) lies in the thumbnail's left half.
    QVERIFY(near(viewer.gallery(Page::AllPhotos)->thumbnail(0).pixel(30, 50), Qt::red));
    QVERIFY(hasCachedPictures(path));
    viewer.openFullScreen(Page::AllPhotos, 0);
    QPointer<TFormmax> view = viewer.fullScreenView();
    QTRY_VERIFY(!view->shownImage().isNull());
    QVERIFY(near(view->shownImage().pixel(100, 240), Qt::red));
    view->close();
}

void TestPhotoWindows::theCacheIsMadeAgainAndFollowsRemovals() {
    Order o;
    QVERIFY(o.studio.ok());
    writePhoto(o.path(QStringLiteral("a.jpg")), QSize(800, 600), Qt::blue);
    writePhoto(o.path(QStringLiteral("b.jpg")), QSize(800, 600), Qt::green);
    // c.jpg carries a red EXIF thumbnail on a blue photo.
    writeBytes(o.path(QStringLiteral("c.jpg")),
               testdata::withExifThumbnail(jpeg(twoColours(QSize(800, 600), Qt::blue, Qt::blue)),
                                           jpeg(twoColours(QSize(160, 120), Qt::red, Qt::red))));
    const QString cache = production::photoCacheFolder(o.folder);
    {
        TFormXuanPianSYS viewer(o.kehuid);
        QTRY_VERIFY(settled(viewer));
        // The EXIF thumbnail showed first; the photo's own picture replaced it.
        const QString c = o.path(QStringLiteral("c.jpg"));
        QTRY_COMPARE(viewer.thumbnails()->source(c), ThumbnailSource::Cache);
        QVERIFY(near(viewer.gallery(Page::AllPhotos)->thumbnail(2).pixel(70, 50), Qt::blue));
    }
    // Two cache files per photo, a thumbnail and a screen picture, gives 6 for three photos.
    QCOMPARE(QDir(cache).entryList(QDir::Files).size(), 6);

    // A photo taken out of the folder takes its pictures with it.
    QVERIFY(QFile::remove(o.path(QStringLiteral("b.jpg"))));
    {
        TFormXuanPianSYS viewer(o.kehuid);
        QTRY_VERIFY(settled(viewer));
    }
    // Cache files are named after the photo plus .thumb.jpg or .screen.jpg. b.jpg's two files are
    // gone once a viewer has settled.
    QCOMPARE(QDir(cache).entryList(QDir::Files, QDir::Name),
             (QStringList{"a.jpg.screen.jpg", "a.jpg.thumb.jpg", "c.jpg.screen.jpg",
                          "c.jpg.thumb.jpg"}));

    // A deleted cache is made again.
    QVERIFY(QDir(cache).removeRecursively());
    // With the cache folder deleted, the two remaining photos are decoded again and their entries
    // rewritten.
    TFormXuanPianSYS viewer(o.kehuid);
    QTRY_VERIFY(settled(viewer));
    QCOMPARE(viewer.thumbnails()->decodedCount(), 2);
    QVERIFY(near(viewer.gallery(Page::AllPhotos)->thumbnail(0).pixel(70, 50), Qt::blue));
    for (const char* name : {"a.jpg", "c.jpg"})
        QVERIFY2(hasCachedPictures(o.path(QString::fromLatin1(name))), name);
}

void TestPhotoWindows::turningAPhotoTurnsItsThumbnail() {
    Order o;
    QVERIFY(o.studio.ok());
    const QString path = o.path(QStringLiteral("a.jpg"));
    // The original bytes are kept so the photo file can be shown unchanged at the end.
    const QByteArray original = jpeg(twoColours(QSize(1600, 1200), Qt::red, Qt::blue));
    writeBytes(path, original);
    {
        TFormXuanPianSYS viewer(o.kehuid);
        QTRY_VERIFY(settled(viewer));
        QCOMPARE(viewer.gallery(Page::AllPhotos)->thumbnail(0).size(), QSize(143, 107));
        viewer.openFullScreen(Page::AllPhotos, 0);
        QPointer<TFormmax> view = viewer.fullScreenView();
        QTRY_VERIFY(!view->shownImage().isNull());
        // A clockwise turn changes the gallery thumbnail at once, to 80 × 106 portrait within the
        // 143 × 107 cell, with red on top.
        view->rotate(1, TFormmax::Mode::Fit);
        // Clockwise the red left half comes on top, in the gallery at once.
        const QImage turnedThumbnail = viewer.gallery(Page::AllPhotos)->thumbnail(0);
        QCOMPARE(turnedThumbnail.size(), QSize(80, 106));
        QVERIFY(near(turnedThumbnail.pixel(40, 10), Qt::red));
        QVERIFY(near(turnedThumbnail.pixel(40, 95), Qt::blue));
        view->close();
    }
    // Kept for the next opening, in both pictures; the photo itself is untouched.
    TFormXuanPianSYS viewer(o.kehuid);
    QTRY_VERIFY(settled(viewer));
    QCOMPARE(viewer.thumbnails()->source(path), ThumbnailSource::Cache);
    QCOMPARE(viewer.gallery(Page::AllPhotos)->thumbnail(0).size(), QSize(80, 106));
    QVERIFY(near(viewer.gallery(Page::AllPhotos)->thumbnail(0).pixel(40, 10), Qt::red));
    viewer.openFullScreen(Page::AllPhotos, 0);
    QPointer<TFormmax> view = viewer.fullScreenView();
    QTRY_VERIFY(!view->shownImage().isNull());
    QCOMPARE(view->quarterTurns(), 1);
    QCOMPARE(view->shownImage().size(), QSize(576, 768));
    // Turned back, the landscape picture is whole again, not the portrait one stretched.
    view->rotate(-1, TFormmax::Mode::Fit);
    QCOMPARE(view->shownImage().size(), QSize(1024, 768));
    QVERIFY(near(view->shownImage().pixel(100, 384), Qt::red));
    view->close();
    QCOMPARE(readBytes(path), original);
}

void TestPhotoWindows::fullScreenListFollowsTheChoice_data() {
    // The page is passed as an int and cast back to Page.
    QTest::addColumn<int>("page");
    QTest::newRow("不要该片 in the chosen photos") << int(Page::Chosen);
    QTest::newRow("选中该片 in the photos not chosen") << int(Page::NotChosen);
}

void TestPhotoWindows::fullScreenListFollowsTheChoice() {
    QFETCH(int, page);
    Order o;
    QVERIFY(o.studio.ok());
    for (const char* name : {"a.jpg", "b.jpg", "c.jpg", "d.jpg"})
        writePhoto(o.path(QString::fromLatin1(name)));
    // Either way the page lists a.jpg, b.jpg and c.jpg: on the chosen page those three are chosen,
    // and on the not-chosen page only d.jpg is.
    const QStringList chosen =
        page == Page::Chosen ? QStringList{"a.jpg", "b.jpg", "c.jpg"} : QStringList{"d.jpg"};
    for (const QString& name : chosen) o.choose(name);
    RecordingMessages messages;
    TFormXuanPianSYS viewer(o.kehuid);
    viewer.showPage(Page(page));
    QCOMPARE(viewer.names(Page(page)), (QStringList{"a.jpg", "b.jpg", "c.jpg"}));
    viewer.openFullScreen(Page(page), 1);
    QPointer<TFormmax> view = viewer.fullScreenView();
    // On the chosen list the action drops the photo, on the not-chosen list it chooses it; both
    // remove it from the view's list.
    const auto act = [&] { page == Page::Chosen ? view->drop() : view->choose(); };
    act();  // b.jpg leaves the list; its place is taken by the next one
    QCOMPARE(view->names(), (QStringList{"a.jpg", "c.jpg"}));
    QCOMPARE(view->currentName(), QStringLiteral("c.jpg"));
    QTest::keyClick(view, Qt::Key_Space);
    QCOMPARE(messages.last(), QStringLiteral("已经到了最后一张图片了！"));
    QTest::keyClick(view, Qt::Key_Backspace);
    QCOMPARE(view->currentName(), QStringLiteral("a.jpg"));
    // Three chosen minus one, or one chosen plus one, leaves 2 pic rows in both rows.
    QCOMPARE(o.chosen(), 2);
    // The two remaining photos leave the list too, so the view closes itself.
    act();
    act();
    QTRY_VERIFY(!view);  // nothing left to page through
    QCOMPARE(viewer.counts().chosen, page == Page::Chosen ? 0 : 4);
}

void TestPhotoWindows::fullScreenMenuIsReadable() {
    Order o;
    QVERIFY(o.studio.ok());
    writePhoto(o.path(QStringLiteral("a.jpg")));
    TFormXuanPianSYS viewer(o.kehuid);
    viewer.openFullScreen(Page::AllPhotos, 0);
    QPointer<TFormmax> view = viewer.fullScreenView();
    // Over the whole screen, whatever the window manager does.
    QCOMPARE(view->geometry(), viewer.screen()->geometry());
    // The menu is polished and sized before the grab, so actionGeometry matches the grabbed
    // pixels. A spread above 100 over the choose action shows readable text.
    std::unique_ptr<QMenu> menu(view->buildContextMenu());
    menu->ensurePolished();
    menu->adjustSize();
    const QImage shot = menu->grab().toImage();
    QAction* choose = menu->actions().at(0);
    QVERIFY(choose->isEnabled());
    QVERIFY(contrastIn(shot, menu->actionGeometry(choose)) > 100);
    menu.reset();
    view->close();
}

void TestPhotoWindows::aModalOpenerIsHiddenDuringTheExport() {
    Order o;
    QVERIFY(o.studio.ok());
    o.choose(QStringLiteral("a.jpg"));
    RecordingMessages messages;
    // The opener is a QDialog run with exec(). The zero-delay timer fires inside that loop, so
    // openPhotoExport is called while the opener is a shown modal.
    QDialog opener;
    bool exportShown = false, openerHidden = false, shownAgain = false, closedByUs = false;
    QTimer::singleShot(0, &opener, [&] {
        test::whenModalOpens([&](QWidget* w) {
            exportShown = w->objectName() == QStringLiteral("TFormDaoChushezhi");
            openerHidden = !opener.isVisible();
            w->close();
        });
        QVERIFY(openPhotoExport(&opener, o.kehuid));
        shownAgain = opener.isVisible();
        // The opener's own exec() goes on until the opener itself is closed.
        QTimer::singleShot(100, &opener, [&] {
            // closedByUs shows that exec() ended through this accept rather than when the export
            // window closed.
            closedByUs = true;
            opener.accept();
        });
    });
    opener.exec();
    QVERIFY(exportShown);
    QVERIFY(openerHidden);
    QVERIFY(shownAgain);
    QVERIFY(closedByUs);
}

void TestPhotoWindows::exportWritesTheChosenPhotosAndTheList() {
    Order o;
    QVERIFY(o.studio.ok());
    writePhoto(o.path(QStringLiteral("a.jpg")));
    writePhoto(o.path(QStringLiteral("b.jpg")));
    writePhoto(o.path(QStringLiteral("c.jpg")));
    o.choose(QStringLiteral("a.jpg"));
    o.choose(QStringLiteral("c.jpg"));
    RecordingMessages messages;
    QTemporaryDir place;
    TFormDaoChushezhi exportWindow(o.kehuid);
    const QString sheet = place.filePath(QStringLiteral("list.xlsx"));
    // An .xlsx file is a zip archive, so it starts with "PK".
    QVERIFY(exportWindow.writeSpreadsheet(sheet).ok());
    QFile written(sheet);
    QVERIFY(written.open(QIODevice::ReadOnly));
    QCOMPARE(written.read(2), QByteArray("PK"));
    // Button1 opens a preview modal, which the handler closes. No message may be shown.
    test::whenModalOpens([](QWidget* preview) { preview->close(); });
    exportWindow.findChild<QPushButton*>(QStringLiteral("Button1"))->click();
    QVERIFY(messages.shown().isEmpty());

    // Something of the same name already there stays as it was.
    const QString target = QDir(place.path()).filePath(QStringLiteral("%1王强").arg(o.kehuid));
    writeBytes(QDir(target).filePath(QStringLiteral("a.jpg")), "another file");
    TFormdaochuPATH folderWindow(o.kehuid);
    QCOMPARE(folderWindow.targetFolder(place.path()), target);
    folderWindow.setTargetPlace(place.path());
    folderWindow.startExport();
    QTRY_VERIFY(!folderWindow.isCopying());
    QTRY_VERIFY(messages.last().contains(QStringLiteral("选中的图片已经倒出到")));
    // The exported a.jpg is written as a(2).jpg, and the file already there keeps its content.
    QCOMPARE(filesIn(target), (QStringList{"a(2).jpg", "a.jpg", "c.jpg"}));
    QFile kept(QDir(target).filePath(QStringLiteral("a.jpg")));
    QVERIFY(kept.open(QIODevice::ReadOnly));
    QCOMPARE(kept.readAll(), QByteArray("another file"));
}

void TestPhotoWindows::settingsWindows() {
    // A studio without the demo seed.
    TempStudio studio;
    QVERIFY(studio.ok());
    RecordingMessages messages;
    {
        TFormYongtu window;
        QCOMPARE(window.windowTitle(), QStringLiteral("图片用途设置"));
        // Adding with an empty entry is refused. Each successful add clears the entry.
        window.findChild<QPushButton*>(QStringLiteral("Button1"))->click();
        QCOMPARE(messages.last(), QStringLiteral("请输入图片用途！"));
        window.entry()->setText(QStringLiteral("放大 20寸"));
        window.findChild<QPushButton*>(QStringLiteral("Button1"))->click();
        window.entry()->setText(QStringLiteral("相册内页"));
        window.findChild<QPushButton*>(QStringLiteral("Button1"))->click();
        QCOMPARE(window.list()->rowCount(), 2);
        QVERIFY(window.entry()->text().isEmpty());
        // Row 0 is the first entry added, so deleting it leaves only the second.
        window.list()->selectRow(0);
        window.findChild<QPushButton*>(QStringLiteral("Button2"))->click();
        QCOMPARE(window.list()->rowCount(), 1);
        QCOMPARE(studio.value(QStringLiteral("select yongtu from yongtu")).toString(),
                 QStringLiteral("相册内页"));
    }
    {
        // The two category rows exist when the studio is created.
        TFormdaleishezhi window;
        QCOMPARE(window.windowTitle(), QStringLiteral("图片用途大类设置"));
        QCOMPARE(window.list()->rowCount(), 2);
        window.list()->setCurrentCell(1, 1);
        QCOMPARE(window.nameBox()->text(), QStringLiteral("买片刻盘"));
        window.nameBox()->setText(QStringLiteral("刻光盘"));
        // The count stays 2, so saving renamed the selected category rather than adding one.
        window.findChild<QPushButton*>(QStringLiteral("Button1"))->click();
        QCOMPARE(production::categoryChoices(studio.main()).last, QStringLiteral("刻光盘"));
        QCOMPARE(studio.count(QStringLiteral("dalei")), 2);
    }
    Tfmmain main;
    QVERIFY(main.initialise(studio.folder(), QSize(1024, 768)));
    // The main window offers both settings windows as enabled menu actions.
    for (const char* key : {"TFormdaleishezhi", "TFormYongtu"}) {
        QAction* action = main.findChild<QAction*>(QStringLiteral("menu_") + QLatin1String(key));
        QVERIFY2(action && action->isEnabled(), key);
    }
    main.closeWithoutConfirmation();
}

QTEST_MAIN(TestPhotoWindows)
#include "tst_photo_windows.moc"
