
/*
 * Exercises the photo-selection code through Qt Test: size and gallery geometry, quarter turns of
 * pixel buffers, file-name checks, listing and counting of JPEGs, choosing photos and saving
 * remarks in a temporary database, folder import and export, the picture cache kept beside a
 * folder, EXIF reading, and the chosen-photo table, workbook and report. Database tests open their
 * own test::TempStudio and add orders with addOrder. File tests build folders under QTemporaryDir
 * with writeFile and check them with readFile and filesUnder. Each copy here is planned first with
 * planFolderCopy or planFilesCopy and then run with runCopy. Some plans are run twice to check
 * resuming and that files are never overwritten.
 */
#include "core/production/PhotoCache.h"
#include "core/production/PhotoCopy.h"
#include "core/production/PhotoExif.h"
#include "core/production/PhotoExport.h"
#include "core/production/PhotoFolder.h"
#include "core/production/PhotoRules.h"
#include "core/production/PictureStore.h"
#include "core/reports/ReportFill.h"
#include "core/reports/ReportTemplate.h"
#include "core/store/Connections.h"
#include "core/store/Sql.h"
#include "support/TempStudio.h"
#include "support/XlsxRead.h"
#include "testdata/ExifJpeg.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>
#include <numeric>

#include <sys/stat.h>

using namespace studio;
using namespace studio::production;

namespace {

// Creates any missing parent folders first, so callers can write nested paths such as
// DCIM/100/IMG_0100.JPG under an empty temporary folder.
void writeFile(const QString& path, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// Returns an empty array when the file can't be opened, so comparing a missing file against
// expected bytes fails instead of throwing.
QByteArray readFile(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Adds a dingdan row and returns what sql::insert gives for it, which the tests pass on as the
// order key k. The member value is 'C' followed by one more than the rows already there, so
// repeated calls in one TempStudio get distinct members. The name is bound as :n.
qint64 addOrder(test::TempStudio& s, const QString& name = QStringLiteral("王强")) {
    return sql::insert(s.main(),
                       QStringLiteral("insert into dingdan (member, name, namev, qujiandate) "
                                      "values ('C' || (select count(*) + 1 from dingdan), :n, "
                                      "'李梅', '2026-06-01')"),
                       {{QStringLiteral(":n"), name}});
}

// Builds ChosenPhoto rows that carry only a file name, with 0 and empty values in the other
// fields, so the counting tests depend on names alone.
std::vector<ChosenPhoto> chosenNamed(const QStringList& names) {
    std::vector<ChosenPhoto> rows;
    for (const QString& n : names) rows.push_back({0, n, {}, {}, {}});
    return rows;
}

// Lists every file below folder at any depth, hidden ones included, as sorted paths relative to
// it; hidden entries matter because the cache's .part files start with a dot, and folders
// themselves are not listed.
QStringList filesUnder(const QString& folder) {
    QStringList files;
    QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) files << QDir(folder).relativeFilePath(it.next());
    files.sort();
    return files;
}

}  // namespace

// Each private slot is one test; a slot ending in _data supplies the rows that the slot of the
// same name without the suffix reads with QFETCH.
class TestPhotoStore : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void sizeRules_data();
    void sizeRules();
    void galleryCellsAndClipping();
    void quarterTurnsKeepEveryPixel_data();
    void quarterTurnsKeepEveryPixel();
    void quarterTurnExamples();
    void bareNames_data();
    void bareNames();
    void listingTakesJpegsDirectlyInTheFolderUpToTheLimit();
    void countersCountOnlyChosenFilesThatExist_data();
    void countersCountOnlyChosenFilesThatExist();
    void choosingTwiceIsRefusedWithTheMessageOfItsPlace();
    void unsafeOrLongNamesAreNotChosen();
    void remarkSave();
    void usagesAndCategories();
    void importCopiesEveryFileAndKeepsSubfolders();
    void copyNeverOverwrites();
    void importRefusesATargetInsideTheSource();
    void cancelledCopyLeavesNoHalfFile();
    void importRefusesSourcesInsideThePhotoStore_data();
    void importRefusesSourcesInsideThePhotoStore();
    void copiesGetTheOrdinaryFileMode_data();
    void copiesGetTheOrdinaryFileMode();
    void aStoppedCopyReportsWhatArrived();
    void cachedPicturesGoWithTheirPhotos();
    void exportFolderNames_data();
    void exportFolderNames();
    void exportCopiesOnlyBareNamesOfTheOrderFolder();
    void exifThumbnailAndTags();
    void chosenListPrintsAndExportsEmptyRemarks();
};

// Each row pairs an input size with the size expected in the full-screen view (screen true) or in
// a gallery cell. On screen the picture is fitted into 1024×768 keeping its shape: 6000×4000 gives
// 1024 by 4000·1024/6000 = 682.7, shown as 683, and 2048×1025 gives 512.5, which rounds to the
// even 512. Pictures that already fit, such as 1000×900, are unchanged.
void TestPhotoStore::sizeRules_data() {
    QTest::addColumn<bool>("screen");
    QTest::addColumn<QSize>("picture");
    QTest::addColumn<QSize>("shown");
    QTest::newRow("screen square") << true << QSize(800, 800) << QSize(768, 768);
    QTest::newRow("screen landscape") << true << QSize(1200, 900) << QSize(1024, 768);
    QTest::newRow("screen fits already") << true << QSize(1000, 900) << QSize(1000, 900);
    QTest::newRow("screen portrait") << true << QSize(900, 1200) << QSize(576, 768);
    QTest::newRow("screen camera") << true << QSize(6000, 4000) << QSize(1024, 683);
    QTest::newRow("screen tie to even") << true << QSize(2048, 1025) << QSize(1024, 512);
    // The cell rows cap landscape pictures at 143 wide and square or upright ones at 106 high:
    // 160×120 becomes 143×107 (120·143/160 = 107.25), 500×750 becomes 71×106 (500·106/750 = 70.7),
    // and 201×212 becomes 100×106 because 100.5 rounds to even.
    QTest::newRow("cell exif thumbnail") << false << QSize(160, 120) << QSize(143, 107);
    QTest::newRow("cell eighth of camera") << false << QSize(750, 500) << QSize(143, 95);
    QTest::newRow("cell portrait") << false << QSize(500, 750) << QSize(71, 106);
    QTest::newRow("cell square at limit") << false << QSize(116, 116) << QSize(106, 106);
    QTest::newRow("cell small stays") << false << QSize(100, 100) << QSize(100, 100);
    QTest::newRow("cell height tie to even") << false << QSize(201, 212) << QSize(100, 106);
    QTest::newRow("cell width tie to even") << false << QSize(286, 141) << QSize(143, 70);
    // 130×120 is landscape and narrower than 143, so it keeps its size even though it is taller
    // than 106; galleryCellsAndClipping shows it being cut to the cell.
    QTest::newRow("cell below both limits but taller than a cell")
        << false << QSize(130, 120) << QSize(130, 120);
    // A zero size gives a zero size.
    QTest::newRow("empty") << false << QSize(0, 0) << QSize(0, 0);
}

// Calls screenFit or thumbnailFit as the row says and compares exactly, so any change in rounding
// shows up in the tie rows.
void TestPhotoStore::sizeRules() {
    QFETCH(bool, screen);
    QFETCH(QSize, picture);
    QFETCH(QSize, shown);
    QCOMPARE(screen ? screenFit(picture) : thumbnailFit(picture), shown);
}

// Cells run five to a row: cell i starts at x = 2 + (i mod 5)·155 and y = 2 + (i div 5)·118 and is
// 153×116, leaving a 2-pixel gap between neighbours. Six cells therefore need 777 = 2 + 5·155 in
// width and two rows in height.
void TestPhotoStore::galleryCellsAndClipping() {
    QCOMPARE(cellRect(0), QRect(2, 2, 153, 116));
    QCOMPARE(cellRect(4), QRect(2 + 4 * 155, 2, 153, 116));
    QCOMPARE(cellRect(5), QRect(2, 120, 153, 116));
    QCOMPARE(galleryExtent(6), QSize(777, 2 + 2 * 118));
    // cellAt takes a point and the number of cells and returns -1 when no existing cell holds it.
    // Cell 0 covers x 2 to 154 and cell 1 starts at 157, so x 156 falls between them. The point
    // (160, 125) would be cell 6, in the second row, but there are only six cells, 0 to 5.
    QCOMPARE(cellAt(QPoint(3, 3), 6), 0);
    QCOMPARE(cellAt(QPoint(156, 50), 6), -1);   // the gap between two cells
    QCOMPARE(cellAt(QPoint(160, 125), 6), -1);  // no seventh cell
    QCOMPARE(cellAt(QPoint(10, 125), 6), 5);
    // Centred, and a picture taller than its cell is cut to it.
    QCOMPARE(pictureRectInCell(QRect(2, 2, 153, 116), QSize(143, 95)), QRect(7, 12, 143, 95));
    // Centring 143×95 in the first cell leaves (153−143)/2 = 5 and (116−95)/2 = 10.5, which give x
    // 7 and y 12. For 130×120 the spare width of 23 halves to 11.5, so x is 13, and the height is
    // cut to the cell's 116 from its top at y 2.
    QCOMPARE(pictureRectInCell(QRect(2, 2, 153, 116), QSize(130, 120)), QRect(13, 2, 130, 116));
    // eighthScale divides each side by eight, so 6000×4000 becomes 750×500; 5/8 and 3/8 would be
    // 0, yet the expected size for 5×3 is 1×1.
    QCOMPARE(eighthScale(QSize(6000, 4000)), QSize(750, 500));
    QCOMPARE(eighthScale(QSize(5, 3)), QSize(1, 1));
}

// The sizes include a square, a single row and odd sides, where swapping width and height or
// misusing the stride would show up as wrong pixels.
void TestPhotoStore::quarterTurnsKeepEveryPixel_data() {
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    for (const QSize s :
         {QSize(4, 2), QSize(4, 3), QSize(3, 4), QSize(1, 1), QSize(5, 1), QSize(7, 3)})
        QTest::addRow("%dx%d", s.width(), s.height()) << s.width() << s.height();
}

// Fills the source with 1, 2, 3, … so every pixel is distinct, turns it each way and checks each
// result pixel against the mapping, then turns it back and expects the source again. The source
// stride equals its width and the result stride equals the source height, so both buffers have
// packed rows.
void TestPhotoStore::quarterTurnsKeepEveryPixel() {
    QFETCH(int, width);
    QFETCH(int, height);
    std::vector<quint32> source(size_t(width * height));
    std::iota(source.begin(), source.end(), 1u);
    for (Turn turn : {Turn::Clockwise, Turn::CounterClockwise}) {
        std::vector<quint32> turned(source.size(), 0);
        rotateQuarter(source.data(), width, height, width, turned.data(), height, turn);
        // The turned picture is height wide and width tall, so y runs up to width and x up to
        // height.
        for (int y = 0; y < width; ++y)
            for (int x = 0; x < height; ++x) {
                // Clockwise: (x, y) of the result is column y, row height-1-x of the source.
                const int column = turn == Turn::Clockwise ? y : width - 1 - y;
                // The counter-clockwise mapping mirrors the clockwise one: result (x, y) comes
                // from column width−1−y, row x.
                const int row = turn == Turn::Clockwise ? height - 1 - x : x;
                QCOMPARE(turned[size_t(y * height + x)], source[size_t(row * width + column)]);
            }
        // And back again is the source.
        std::vector<quint32> back(source.size(), 0);
        // The return turn reads the turned buffer as height×width with stride height and writes
        // rows of stride width.
        rotateQuarter(turned.data(), height, width, height, back.data(), width,
                      turn == Turn::Clockwise ? Turn::CounterClockwise : Turn::Clockwise);
        QVERIFY(back == source);
    }
}

// The arguments are source, width, height, source stride in pixels, result, result stride and
// turn.
void TestPhotoStore::quarterTurnExamples() {
    // 4 × 2, clockwise: 2 × 4, the top row is the left column read upwards.
    const quint32 fourByTwo[] = {1, 2, 3, 4, 5, 6, 7, 8};
    quint32 out[8] = {};
    rotateQuarter(fourByTwo, 4, 2, 4, out, 2, Turn::Clockwise);
    const quint32 expected[] = {5, 1, 6, 2, 7, 3, 8, 4};
    QVERIFY(std::equal(std::begin(out), std::end(out), std::begin(expected)));
    // 4 × 3, clockwise: 3 × 4 with the left column kept and nothing filled in.
    const quint32 fourByThree[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
    quint32 out3[12] = {};
    // The result is 3 wide and 4 tall, so all 12 slots of out3 are written; its first row 9, 5, 1
    // is the left source column read from the bottom.
    rotateQuarter(fourByThree, 4, 3, 4, out3, 3, Turn::Clockwise);
    const quint32 expected3[] = {9, 5, 1, 10, 6, 2, 11, 7, 3, 12, 8, 4};
    QVERIFY(std::equal(std::begin(out3), std::end(out3), std::begin(expected3)));
    // Padded rows (stride wider than the picture) are neither read nor written.
    const quint32 padded[] = {1, 2, 99, 3, 4, 99};
    quint32 outPadded[6] = {0, 0, 77, 0, 0, 77};
    // Rows hold 2 pixels within a stride of 3 in both buffers. Turning counter-clockwise, result
    // row 0 is the right column 2, 4 read downwards and row 1 is the left column 1, 3. The 99
    // padding is not copied and the 77 padding in the result stays as it was.
    rotateQuarter(padded, 2, 2, 3, outPadded, 3, Turn::CounterClockwise);
    const quint32 expectedPadded[] = {2, 4, 77, 1, 3, 77};
    QVERIFY(std::equal(std::begin(outPadded), std::end(outPadded), std::begin(expectedPadded)));
}

// A bare name is a single file name that can't reach another folder or drive. The rows refuse
// parent links, lone dots, either slash, a drive prefix, absolute paths, the empty name and
// control characters, while spaces and non-Latin letters pass.
void TestPhotoStore::bareNames_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("bare");
    QTest::newRow("camera file") << QStringLiteral("IMG_0001.JPG") << true;
    QTest::newRow("chinese and spaces") << QStringLiteral("婚纱 01.jpg") << true;
    QTest::newRow("parent") << QStringLiteral("../sysdata.dll") << false;
    QTest::newRow("dot dot") << QStringLiteral("..") << false;
    QTest::newRow("dot") << QStringLiteral(".") << false;
    QTest::newRow("folder") << QStringLiteral("a/b.jpg") << false;
    QTest::newRow("backslash") << QStringLiteral("a\\b.jpg") << false;
    QTest::newRow("drive") << QStringLiteral("C:x.jpg") << false;
    QTest::newRow("absolute") << QStringLiteral("/etc/passwd") << false;
    QTest::newRow("empty") << QString() << false;
    QTest::newRow("control") << QStringLiteral("a\nb.jpg") << false;
}

void TestPhotoStore::bareNames() {
    QFETCH(QString, name);
    QFETCH(bool, bare);
    QCOMPARE(isBareFileName(name), bare);
    // photoPath joins folder and name only for bare names and returns an empty string otherwise,
    // so its result can be tested in place of a second name check.
    QCOMPARE(photoPath(QStringLiteral("/data/xuanpian/7"), name).isEmpty(), !bare);
    if (bare)
        QCOMPARE(photoPath(QStringLiteral("/data/xuanpian/7"), name),
                 QStringLiteral("/data/xuanpian/7/") + name);
}

// The folder mixes JPEG extensions in different cases with other file types, a JPEG in a
// subfolder, and a folder whose name ends in .jpg.
void TestPhotoStore::listingTakesJpegsDirectlyInTheFolderUpToTheLimit() {
    QTemporaryDir dir;
    for (const char* name :
         {"b.JPG", "a.jpg", "c.jpeg", "d.jpe", "notes.txt", "raw.CR2", "sub/e.jpg"})
        writeFile(dir.filePath(QString::fromLatin1(name)), "x");
    QDir().mkpath(dir.filePath(QStringLiteral("folder.jpg")));  // a folder, not a photo
    // Only .jpg, .jpeg and .jpe files lying directly in the folder count, in any case, and they
    // come back sorted by name.
    const PhotoListing all = listPhotos(dir.path(), kGalleryLimit);
    QCOMPARE(all.names, (QStringList{"a.jpg", "b.JPG", "c.jpeg", "d.jpe"}));
    QCOMPARE(all.total, 4);
    QVERIFY(!all.truncated());
    // With a limit of 2 only the first two sorted names are returned, but total still counts all
    // four matches, and truncated() reports the cut.
    const PhotoListing firstTwo = listPhotos(dir.path(), 2);
    QCOMPARE(firstTwo.names, (QStringList{"a.jpg", "b.JPG"}));
    QCOMPARE(firstTwo.total, 4);
    QVERIFY(firstTwo.truncated());
    // The message for too many photos includes the count that was found.
    QVERIFY(tooManyPhotosMessage(12000, 10000).contains(QStringLiteral("12000")));
    // A folder that doesn't exist gives a total of 0.
    QCOMPARE(listPhotos(dir.filePath(QStringLiteral("missing")), 10).total, 0);
}

// Each row gives the names in the folder, the chosen rows, and the expected total, chosen and
// not-chosen counts. A chosen row counts only when its file is in the folder, and a name stored
// twice counts once, so in the gone and twice rows not-chosen is 2 − 1.
void TestPhotoStore::countersCountOnlyChosenFilesThatExist_data() {
    QTest::addColumn<QStringList>("folder");
    QTest::addColumn<QStringList>("chosen");
    QTest::addColumn<int>("total");
    QTest::addColumn<int>("chosenCount");
    QTest::addColumn<int>("notChosen");
    QTest::newRow("plain") << QStringList{"a", "b", "c"} << QStringList{"b"} << 3 << 1 << 2;
    QTest::newRow("chosen files gone")
        << QStringList{"a", "b"} << QStringList{"a", "x", "y"} << 2 << 1 << 1;
    QTest::newRow("empty folder with rows")
        << QStringList{} << QStringList{"x", "y"} << 0 << 0 << 0;
    QTest::newRow("row stored twice")
        << QStringList{"a", "b"} << QStringList{"a", "a"} << 2 << 1 << 1;
}

void TestPhotoStore::countersCountOnlyChosenFilesThatExist() {
    QFETCH(QStringList, folder);
    QFETCH(QStringList, chosen);
    QFETCH(int, total);
    QFETCH(int, chosenCount);
    QFETCH(int, notChosen);
    // The folder's total is passed as its own argument; here it is simply the size of the name
    // list.
    const PhotoCounts c = countPhotos(folder, int(folder.size()), chosenNamed(chosen));
    QCOMPARE(c.total, total);
    QCOMPARE(c.chosen, chosenCount);
    QCOMPARE(c.notChosen, notChosen);
    // notChosenNames must agree with the count by listing each folder name that has no chosen row.
    QCOMPARE(notChosenNames(folder, chosenNamed(chosen)).size(), qsizetype(notChosen));
}

// The duplicate check works per order. A name already chosen is refused for the same order, with a
// message that depends on whether it came from the gallery or the full-screen view. The same name
// is still accepted for another order.
void TestPhotoStore::choosingTwiceIsRefusedWithTheMessageOfItsPlace() {
    test::TempStudio s;
    QVERIFY(s.ok());
    const qint64 k = addOrder(s);
    const QString name = QStringLiteral("IMG_0001.JPG");
    QVERIFY(choosePhoto(s.main(), k, name, ChosenFrom::Gallery).ok());
    QCOMPARE(choosePhoto(s.main(), k, name, ChosenFrom::Gallery).message(),
             QStringLiteral("不能重复选片，该图片已经选中了！"));
    QCOMPARE(choosePhoto(s.main(), k, name, ChosenFrom::FullScreen).message(),
             QStringLiteral("不能重复选片，因为这个图片已经选中过了！"));
    // Neither refused attempt adds a row.
    QCOMPARE(chosenCount(s.main(), k), 1);
    // Another order may choose a photo of the same name.
    const qint64 other = addOrder(s);
    QVERIFY(choosePhoto(s.main(), other, name, ChosenFrom::Gallery).ok());
    // Dropping the photo from one order leaves the other order's row alone, and the first order
    // can then choose the name again.
    dropPhoto(s.main(), k, name);
    QCOMPARE(chosenCount(s.main(), k), 0);
    QCOMPARE(chosenCount(s.main(), other), 1);
    QVERIFY(choosePhoto(s.main(), k, name, ChosenFrom::FullScreen).ok());
}

// A name of 46 letters plus .jpg, 50 characters, is accepted, while 47 letters plus .jpg, 51
// characters, is refused with a message that names the 50 limit. A path climbing out of the folder
// is refused too, so only one row ends up stored.
void TestPhotoStore::unsafeOrLongNamesAreNotChosen() {
    test::TempStudio s;
    QVERIFY(s.ok());
    const qint64 k = addOrder(s);
    QVERIFY(
        !choosePhoto(s.main(), k, QStringLiteral("../../sysdata.dll"), ChosenFrom::Gallery).ok());
    const Status tooLong =
        choosePhoto(s.main(), k, QString(47, u'a') + QStringLiteral(".jpg"), ChosenFrom::Gallery);
    QVERIFY(!tooLong.ok());
    QVERIFY(tooLong.message().contains(QStringLiteral("50")));
    QVERIFY(
        choosePhoto(s.main(), k, QString(46, u'a') + QStringLiteral(".jpg"), ChosenFrom::Gallery)
            .ok());
    QCOMPARE(chosenCount(s.main(), k), 1);
}

// saveRemark takes usage, category and remark in that order and reports through written whether
// the row changed. For a photo not yet chosen it refuses with its message and sets written to
// false.
void TestPhotoStore::remarkSave() {
    test::TempStudio s;
    QVERIFY(s.ok());
    const qint64 k = addOrder(s);
    // Starts as true, so the check below proves that the refusal clears it.
    bool written = true;
    QCOMPARE(
        saveRemark(s.main(), k, QStringLiteral("a.jpg"), {QStringLiteral("放大"), {}, {}}, &written)
            .message(),
        QStringLiteral("该图片还没有选中，请先选中后，然后在操作该项目！"));
    QVERIFY(!written);
    QVERIFY(choosePhoto(s.main(), k, QStringLiteral("a.jpg"), ChosenFrom::Gallery).ok());
    // A remark holding a line break is accepted along with a usage and a category.
    QVERIFY(
        saveRemark(s.main(), k, QStringLiteral("a.jpg"),
                   {QStringLiteral("放大"), QStringLiteral("入册"), QStringLiteral("调亮\n去痘")},
                   &written)
            .ok());
    QVERIFY(written);
    // An empty usage writes nothing; no category checked keeps the stored one.
    QVERIFY(saveRemark(s.main(), k, QStringLiteral("a.jpg"),
                       {QString(), QStringLiteral("买片刻盘"), QStringLiteral("x")}, &written)
                .ok());
    QVERIFY(!written);
    // A new usage without a category replaces the usage and the remark but keeps the category
    // saved earlier, as the row read back shows.
    QVERIFY(saveRemark(s.main(), k, QStringLiteral("a.jpg"),
                       {QStringLiteral("相册第3页"), QString(), QStringLiteral("x")}, &written)
                .ok());
    ChosenPhoto row;
    QVERIFY(findChosenPhoto(s.main(), k, QStringLiteral("a.jpg"), &row));
    QCOMPARE(row.yongtu, QStringLiteral("相册第3页"));
    QCOMPARE(row.dalei, QStringLiteral("入册"));
    QCOMPARE(row.beizhu, QStringLiteral("x"));
    // A 101-character usage is refused, and the usage read back afterwards is unchanged, so a
    // failed save leaves the row as it was.
    QVERIFY(
        !saveRemark(s.main(), k, QStringLiteral("a.jpg"), {QString(101, u'用'), {}, {}}, &written)
             .ok());
    QVERIFY(findChosenPhoto(s.main(), k, QStringLiteral("a.jpg"), &row));
    QCOMPARE(row.yongtu, QStringLiteral("相册第3页"));
}

// A fresh store is seeded with two categories, whose names categoryChoices returns as first and
// last. Renaming the last changes that choice. A blank name is refused with its message and leaves
// the first category as it was.
void TestPhotoStore::usagesAndCategories() {
    test::TempStudio s;
    QVERIFY(s.ok());
    const CategoryChoices seeded = categoryChoices(s.main());
    QCOMPARE(seeded.first, QStringLiteral("入册"));
    QCOMPARE(seeded.last, QStringLiteral("买片刻盘"));
    const std::vector<Category> rows = categories(s.main());
    QCOMPARE(rows.size(), size_t(2));
    QVERIFY(renameCategory(s.main(), rows.back().id, QStringLiteral("刻盘")).ok());
    QCOMPARE(renameCategory(s.main(), rows.front().id, QStringLiteral("  ")).message(),
             QStringLiteral("请输入图片大类名称！"));
    QCOMPARE(categoryChoices(s.main()).last, QStringLiteral("刻盘"));
    QCOMPARE(categoryChoices(s.main()).first, QStringLiteral("入册"));

    // A usage that is blank apart from spaces is refused. A usage holding a single quote is stored
    // intact. The new id is returned only when a pointer is passed, and deleting by that id leaves
    // the other usage.
    QCOMPARE(addUsage(s.main(), QStringLiteral(" ")).message(), QStringLiteral("请输入图片用途！"));
    qint64 id = 0;
    QVERIFY(addUsage(s.main(), QStringLiteral("放大 20寸"), &id).ok());
    QVERIFY(addUsage(s.main(), QStringLiteral("相册'内页"), nullptr).ok());
    QCOMPARE(usages(s.main()).size(), size_t(2));
    deleteUsage(s.main(), id);
    QCOMPARE(usages(s.main()).size(), size_t(1));
    QCOMPARE(usages(s.main()).front().yongtu, QStringLiteral("相册'内页"));
}

// The card holds four files, one of them in nested folders. The plan has a job for each, whatever
// its type, and totalBytes is 3000 + 10 + 20 + 30 = 3060, which progress.bytesDone reaches by the
// end.
void TestPhotoStore::importCopiesEveryFileAndKeepsSubfolders() {
    QTemporaryDir card, store;
    writeFile(card.filePath(QStringLiteral("IMG_0001.JPG")), QByteArray(3000, 'a'));
    writeFile(card.filePath(QStringLiteral("IMG_0002.JPG")), QByteArray(10, 'b'));
    writeFile(card.filePath(QStringLiteral("IMG_0002.CR2")), QByteArray(20, 'c'));
    writeFile(card.filePath(QStringLiteral("DCIM/100/IMG_0100.JPG")), QByteArray(30, 'd'));
    // The target folder doesn't exist yet; the copy creates it along with the nested folders below
    // it.
    const QString target = QDir(store.path()).filePath(QStringLiteral("xuanpian/12"));
    CopyPlan plan;
    QVERIFY(planFolderCopy(card.path(), target, &plan).ok());
    QCOMPARE(plan.jobs.size(), size_t(4));
    QCOMPARE(plan.totalBytes, qint64(3060));
    CopyProgress progress;
    const CopyOutcome out = runCopy(plan, progress);
    QVERIFY(out.complete());
    QCOMPARE(out.copied, 4);
    QCOMPARE(progress.bytesDone.load(), qint64(3060));
    QCOMPARE(filesUnder(target), (QStringList{"DCIM/100/IMG_0100.JPG", "IMG_0001.JPG",
                                              "IMG_0002.CR2", "IMG_0002.JPG"}));
    QCOMPARE(readFile(QDir(target).filePath(QStringLiteral("IMG_0001.JPG"))),
             QByteArray(3000, 'a'));
    // Copies keep the source file's modification time.
    QCOMPARE(QFileInfo(QDir(target).filePath(QStringLiteral("IMG_0001.JPG"))).lastModified(),
             QFileInfo(card.filePath(QStringLiteral("IMG_0001.JPG"))).lastModified());
    // The viewer lists only the JPEGs directly in the order's folder.
    QCOMPARE(listPhotos(target, kGalleryLimit).names,
             (QStringList{"IMG_0001.JPG", "IMG_0002.JPG"}));
}

// Before the copy, the target already holds same.jpg with identical bytes, other.jpg with
// different bytes, and other(2).jpg. The identical file counts as already there. The different one
// is written under the first free alternative name, other(3).jpg, and every existing file keeps
// its bytes.
void TestPhotoStore::copyNeverOverwrites() {
    QTemporaryDir card, target;
    writeFile(card.filePath(QStringLiteral("same.jpg")), "same bytes");
    writeFile(card.filePath(QStringLiteral("other.jpg")), "new photo");
    writeFile(target.filePath(QStringLiteral("same.jpg")), "same bytes");
    writeFile(target.filePath(QStringLiteral("other.jpg")), "older photo");
    writeFile(target.filePath(QStringLiteral("other(2).jpg")), "yet another");
    CopyPlan plan;
    QVERIFY(planFolderCopy(card.path(), target.path(), &plan).ok());
    CopyProgress progress;
    const CopyOutcome out = runCopy(plan, progress);
    QVERIFY(out.complete());
    QCOMPARE(out.alreadyThere, 1);
    QCOMPARE(out.renamed, 1);
    QCOMPARE(out.copied, 0);
    QCOMPARE(readFile(target.filePath(QStringLiteral("other.jpg"))), QByteArray("older photo"));
    QCOMPARE(readFile(target.filePath(QStringLiteral("other(2).jpg"))), QByteArray("yet another"));
    QCOMPARE(readFile(target.filePath(QStringLiteral("other(3).jpg"))), QByteArray("new photo"));
    QCOMPARE(filesUnder(target.path()).size(), 4);
    // A second run finds everything in place and writes nothing.
    CopyProgress again;
    // Running the same plan again finds same.jpg and the earlier other(3).jpg both matching, so
    // both count as already there.
    const CopyOutcome second = runCopy(plan, again);
    QCOMPARE(second.written(), 0);
    QCOMPARE(second.alreadyThere, 2);
    // alternativeName puts (n) before the last dot, or at the end when the name has no dot.
    QCOMPARE(alternativeName(QStringLiteral("IMG.1.jpg"), 2), QStringLiteral("IMG.1(2).jpg"));
    QCOMPARE(alternativeName(QStringLiteral("README"), 3), QStringLiteral("README(3)"));
}

// A target under the source folder is refused with a message naming the photo store. A missing
// source is refused too, and after these refusals the plan holds no jobs.
void TestPhotoStore::importRefusesATargetInsideTheSource() {
    QTemporaryDir root;
    writeFile(root.filePath(QStringLiteral("a.jpg")), "x");
    CopyPlan plan;
    const Status s =
        planFolderCopy(root.path(), root.filePath(QStringLiteral("xuanpian/3")), &plan);
    QVERIFY(!s.ok());
    QVERIFY(s.message().contains(QStringLiteral("照片库")));
    QVERIFY(!planFolderCopy(root.filePath(QStringLiteral("nothing")),
                            root.filePath(QStringLiteral("t")), &plan)
                 .ok());
    QVERIFY(plan.jobs.empty());
    // Beside the source is fine.
    QTemporaryDir other;
    // A target in a separate temporary folder is accepted, and the plan then holds the single
    // file.
    QVERIFY(planFolderCopy(root.path(), other.filePath(QStringLiteral("xuanpian/3")), &plan).ok());
    QCOMPARE(plan.jobs.size(), size_t(1));
}

// cancel is set before the run starts. The 3 MiB file therefore leaves neither a whole nor a
// partial file in the target, and filesUnder sees hidden files too.
void TestPhotoStore::cancelledCopyLeavesNoHalfFile() {
    QTemporaryDir card, target;
    writeFile(card.filePath(QStringLiteral("big.jpg")), QByteArray(3 << 20, 'z'));
    CopyPlan plan;
    QVERIFY(planFolderCopy(card.path(), target.path(), &plan).ok());
    CopyProgress progress;
    progress.cancel = true;
    const CopyOutcome out = runCopy(plan, progress);
    QVERIFY(out.cancelled);
    QCOMPARE(out.written(), 0);
    QCOMPARE(filesUnder(target.path()), QStringList());
}

// Sources are relative to the data folder. It holds the store xuanpian with order folders 11 and
// 15, a card folder beside the store, and a link to folder 11. The target is xuanpian/15 in every
// row.
void TestPhotoStore::importRefusesSourcesInsideThePhotoStore_data() {
    QTest::addColumn<QString>("source");
    QTest::addColumn<bool>("refused");
    QTest::newRow("another order's folder") << QStringLiteral("xuanpian/11") << true;
    QTest::newRow("a folder inside another order's") << QStringLiteral("xuanpian/11/DCIM") << true;
    QTest::newRow("the order's own folder") << QStringLiteral("xuanpian/15") << true;
    QTest::newRow("the photo store") << QStringLiteral("xuanpian") << true;
    // The data folder contains the store, so it is refused as well.
    QTest::newRow("the data folder around it") << QStringLiteral(".") << true;
    QTest::newRow("a link to another order's folder") << QStringLiteral("link") << true;
    QTest::newRow("a card beside the store") << QStringLiteral("card") << false;
}

void TestPhotoStore::importRefusesSourcesInsideThePhotoStore() {
    QFETCH(QString, source);
    QFETCH(bool, refused);
    QTemporaryDir data;
    const QString store = data.filePath(QStringLiteral("xuanpian"));
    writeFile(data.filePath(QStringLiteral("xuanpian/11/a.jpg")), "a");
    writeFile(data.filePath(QStringLiteral("xuanpian/11/DCIM/b.jpg")), "b");
    writeFile(data.filePath(QStringLiteral("xuanpian/15/c.jpg")), "c");
    writeFile(data.filePath(QStringLiteral("card/d.jpg")), "d");
    // QFile::link makes a symbolic link here; the link row checks that a source is judged by where
    // it leads, not by its path.
    QVERIFY(QFile::link(data.filePath(QStringLiteral("xuanpian/11")),
                        data.filePath(QStringLiteral("link"))));
    CopyPlan plan;
    // The store folder is passed as the fourth argument, and every refusal message must name the
    // photo store.
    const Status s = planFolderCopy(data.filePath(source),
                                    data.filePath(QStringLiteral("xuanpian/15")), &plan, store);
    QCOMPARE(!s.ok(), refused);
    if (refused) {
        QVERIFY2(s.message().contains(QStringLiteral("照片库")), qPrintable(s.message()));
        QVERIFY(plan.jobs.empty());
    } else {
        QCOMPARE(plan.jobs.size(), size_t(1));
    }
}

// The expected mode is 0666 with the mask's bits cleared: 0022 gives 0644, 0027 gives 0640 and
// 0002 gives 0664, so copies follow the process umask like ordinary new files.
void TestPhotoStore::copiesGetTheOrdinaryFileMode_data() {
    QTest::addColumn<int>("mask");
    QTest::addColumn<int>("mode");
    QTest::newRow("022") << 0022 << 0644;
    QTest::newRow("027") << 0027 << 0640;
    QTest::newRow("002") << 0002 << 0664;
}

void TestPhotoStore::copiesGetTheOrdinaryFileMode() {
    QFETCH(int, mask);
    QFETCH(int, mode);
    QTemporaryDir card, target;
    writeFile(card.filePath(QStringLiteral("IMG_0001.JPG")), "photo");
    CopyPlan plan;
    QVERIFY(planFolderCopy(card.path(), target.path(), &plan).ok());
    // The mask is changed only around runCopy and restored before any check, since a failing check
    // returns from the slot and would otherwise leave the process mask changed for later tests.
    const mode_t old = ::umask(mode_t(mask));
    CopyProgress progress;
    const CopyOutcome out = runCopy(plan, progress);
    ::umask(old);
    QVERIFY(out.complete());
    struct stat st {};
    QCOMPARE(
        ::stat(QFile::encodeName(target.filePath(QStringLiteral("IMG_0001.JPG"))).constData(), &st),
        0);
    // Only the permission bits are compared; the file-type bits are masked off.
    QCOMPARE(int(st.st_mode & 0777), mode);
}

// The six files are 1000 to 6000 bytes. arrived receives the job and the written path after each
// file lands, and beforeFile runs before each file starts.
void TestPhotoStore::aStoppedCopyReportsWhatArrived() {
    QTemporaryDir card, target;
    for (int i = 1; i <= 6; ++i)
        writeFile(card.filePath(QStringLiteral("IMG_%1.JPG").arg(i)), QByteArray(1000 * i, 'p'));
    CopyPlan plan;
    QVERIFY(planFolderCopy(card.path(), target.path(), &plan).ok());
    CopyProgress progress;
    QStringList arrived;
    progress.arrived = [&](const CopyJob&, const QString& path) {
        arrived << QFileInfo(path).fileName();
    };
    // Stopped as the third file is about to be copied.
    progress.beforeFile = [&](const CopyJob&, const CopyProgress&) {
        // The condition counts reported arrivals, so the flag goes up before the third file, and
        // runCopy has to honour it before writing anything of that file.
        if (arrived.size() == 2) progress.cancel = true;
    };
    const CopyOutcome out = runCopy(plan, progress);
    QVERIFY(out.cancelled && !out.complete());
    QCOMPARE(out.written(), 2);
    QCOMPARE(arrived, (QStringList{"IMG_1.JPG", "IMG_2.JPG"}));
    // The target holds exactly the reported files and nothing half-written.
    QCOMPARE(filesUnder(target.path()), arrived);
    // Run again, the copy takes up where it stopped.
    CopyProgress again;
    // The same plan, run with a fresh progress, counts the two files already present and copies
    // the other four.
    const CopyOutcome second = runCopy(plan, again);
    QVERIFY(second.complete());
    QCOMPARE(second.alreadyThere, 2);
    QCOMPARE(second.copied, 4);
}

// Cached pictures live in photoCacheFolder(folder), one per photo and kind, named after the photo
// with .thumb.jpg or .screen.jpg appended. Three photos, one of which doesn't exist, give six
// cache files.
void TestPhotoStore::cachedPicturesGoWithTheirPhotos() {
    QTemporaryDir folder;
    writeFile(folder.filePath(QStringLiteral("a.jpg")), "a");
    writeFile(folder.filePath(QStringLiteral("b.jpg")), "b");
    const QString cache = photoCacheFolder(folder.path());
    for (const char* name : {"a.jpg", "b.jpg", "gone.jpg"})
        for (CachedPicture which : {CachedPicture::Thumbnail, CachedPicture::Screen})
            QVERIFY(replaceFile(
                cachedPicturePath(folder.filePath(QString::fromLatin1(name)), which), "picture"));
    QCOMPARE(QDir(cache).entryList(QDir::Files | QDir::Hidden).size(), 6);
    // Replaced in one step: no temporary file stays behind.
    QVERIFY(replaceFile(
        cachedPicturePath(folder.filePath(QStringLiteral("a.jpg")), CachedPicture::Thumbnail),
        "newer picture"));
    QCOMPARE(readFile(cachedPicturePath(folder.filePath(QStringLiteral("a.jpg")),
                                        CachedPicture::Thumbnail)),
             QByteArray("newer picture"));
    // A write cut off long ago, and one under way.
    writeFile(QDir(cache).filePath(QStringLiteral(".part-old")), "x");
    QFile old(QDir(cache).filePath(QStringLiteral(".part-old")));
    QVERIFY(old.open(QIODevice::ReadWrite));
    QVERIFY(old.setFileTime(QDateTime::currentDateTime().addDays(-1),
                            QFileDevice::FileModificationTime));
    old.close();
    writeFile(QDir(cache).filePath(QStringLiteral(".part-now")), "x");
    QFile::remove(folder.filePath(QStringLiteral("b.jpg")));
    // pruneCache returns how many files it removed: the two pictures of gone.jpg, the two of the
    // just-deleted b.jpg, and the day-old .part-old, 5 in all. The recent .part-now is kept.
    QCOMPARE(pruneCache(folder.path()), 5);
    QCOMPARE(QDir(cache).entryList(QDir::Files | QDir::Hidden, QDir::Name),
             (QStringList{".part-now", "a.jpg.screen.jpg", "a.jpg.thumb.jpg"}));
    // removeCacheEntry takes the photo's path and removes both of its pictures.
    removeCacheEntry(folder.filePath(QStringLiteral("a.jpg")));
    QCOMPARE(QDir(cache).entryList(QDir::Files | QDir::Hidden), QStringList{".part-now"});
    // The cache is never taken for photos: neither listed nor imported.
    QCOMPARE(listPhotos(folder.path(), kGalleryLimit).names, QStringList{"a.jpg"});
    QTemporaryDir target;
    CopyPlan plan;
    // The plan has one job, for a.jpg; .part-now inside the cache is not copied.
    QVERIFY(planFolderCopy(folder.path(), target.path(), &plan).ok());
    QCOMPARE(plan.jobs.size(), size_t(1));
}

// exportFolderName puts the order key in front of a cleaned name. It drops slashes, the characters
// : * ? " < > | and control characters, and trims leading spaces and trailing dots and spaces.
// "../.." loses its slashes and then its trailing dots, leaving only 13.
void TestPhotoStore::exportFolderNames_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("folder");
    QTest::newRow("plain") << QStringLiteral("王强") << QStringLiteral("13王强");
    QTest::newRow("separators") << QStringLiteral("王/强\\x") << QStringLiteral("13王强x");
    QTest::newRow("climbing") << QStringLiteral("../..") << QStringLiteral("13");
    QTest::newRow("refused characters")
        << QStringLiteral("a:b*c?d\"e<f>g|h") << QStringLiteral("13abcdefgh");
    QTest::newRow("trailing dot and space")
        << QStringLiteral(" 张三. ") << QStringLiteral("13张三");
    QTest::newRow("control") << QStringLiteral("李\t四") << QStringLiteral("13李四");
    QTest::newRow("empty") << QString() << QStringLiteral("13");
}

void TestPhotoStore::exportFolderNames() {
    QFETCH(QString, name);
    QFETCH(QString, folder);
    const QString made = exportFolderName(13, name);
    QCOMPARE(made, folder);
    // Whatever the input, the result is a bare file name, so it stays one folder under the export
    // place.
    QVERIFY(isBareFileName(made));
}

// The list mixes a real photo, a name climbing out of the order folder, a name with no file, and
// a.jpg again. The plan copies a.jpg once, and the other two are reported in missing.
void TestPhotoStore::exportCopiesOnlyBareNamesOfTheOrderFolder() {
    QTemporaryDir data, place;
    const QString orderFolder = data.filePath(QStringLiteral("xuanpian/5"));
    writeFile(QDir(orderFolder).filePath(QStringLiteral("a.jpg")), "a");
    writeFile(QDir(orderFolder).filePath(QStringLiteral("b.jpg")), "b");
    writeFile(data.filePath(QStringLiteral("sysdata.dll")), "secret");
    // The leading ../ loses its slash but keeps its two dots inside the name, so the target is a
    // single folder under place.
    const QString target =
        QDir(place.path()).filePath(exportFolderName(5, QStringLiteral("../王强")));
    QStringList missing;
    const CopyPlan plan = planFilesCopy(
        orderFolder, {"a.jpg", "../../sysdata.dll", "gone.jpg", "a.jpg"}, target, &missing);
    QCOMPARE(plan.jobs.size(), size_t(1));
    QCOMPARE(missing, (QStringList{"../../sysdata.dll", "gone.jpg"}));
    CopyProgress progress;
    QVERIFY(runCopy(plan, progress).complete());
    // The dots stay part of one folder name inside the chosen place.
    QCOMPARE(filesUnder(place.path()), QStringList{QStringLiteral("5..王强/a.jpg")});
}

// The photo body is 5000 filler bytes between the two-byte start and end markers, so only the
// embedded thumbnail is a readable picture. withExifThumbnail wraps the photo in EXIF data that
// holds the thumbnail and a make tag.
void TestPhotoStore::exifThumbnailAndTags() {
    QTemporaryDir dir;
    // The photo's own data is no picture at all: the thumbnail is read without it.
    const QByteArray photo =
        QByteArray("\xff\xd8", 2) + QByteArray(5000, '\x55') + QByteArray("\xff\xd9", 2);
    const QByteArray thumbnail =
        QByteArray("\xff\xd8", 2) + QByteArray("thumbnail bytes") + QByteArray("\xff\xd9", 2);
    testdata::ExifTags tags;
    tags.make = QStringLiteral("TestMaker");
    const QString withThumbnail = dir.filePath(QStringLiteral("a.jpg"));
    writeFile(withThumbnail, testdata::withExifThumbnail(photo, thumbnail, tags));
    // exifThumbnail returns the embedded thumbnail's bytes exactly, and exifText includes the tag
    // values.
    QCOMPARE(exifThumbnail(withThumbnail), thumbnail);
    const QString text = exifText(withThumbnail);
    QVERIFY2(text.contains(QStringLiteral("TestMaker")), qPrintable(text));
    const QString plain = dir.filePath(QStringLiteral("b.jpg"));
    writeFile(plain, photo);
    // A file without EXIF data, and a missing file, give empty results.
    QVERIFY(exifThumbnail(plain).isEmpty());
    QVERIFY(exifText(plain).isEmpty());
    QVERIFY(exifThumbnail(dir.filePath(QStringLiteral("missing.jpg"))).isEmpty());
}

// Adds a gs2 company row, an order, and two chosen photos, one with an & in its name, then saves a
// usage and category for a.jpg with an empty remark.
void TestPhotoStore::chosenListPrintsAndExportsEmptyRemarks() {
    test::TempStudio s;
    QVERIFY(s.ok());
    s.exec(QStringLiteral("insert into gs2 (gongsiname) values ('金色年华婚纱摄影')"));
    const qint64 k = addOrder(s);
    QVERIFY(choosePhoto(s.main(), k, QStringLiteral("a.jpg"), ChosenFrom::Gallery).ok());
    QVERIFY(choosePhoto(s.main(), k, QStringLiteral("b&1.jpg"), ChosenFrom::Gallery).ok());
    bool written = false;
    QVERIFY(saveRemark(s.main(), k, QStringLiteral("a.jpg"),
                       {QStringLiteral("放大"), QStringLiteral("入册"), QString()}, &written)
                .ok());

    // The title cells carry the order key, the name and namev values, and the qujiandate value.
    // Each row holds file name, category, usage and remark, and the empty remark stays an empty
    // cell.
    const reports::ExportTable table = chosenPhotosTable(s.main(), k);
    QCOMPARE(table.titleCells, (QStringList{QStringLiteral("客户编号：%1").arg(k),
                                            QStringLiteral("客户姓名：王强  李梅"),
                                            QStringLiteral("取件日期：2026-06-01")}));
    QCOMPARE(table.headings, (QStringList{"图片文件名称", "图片用途大类", "图片用途", "图片备注"}));
    QCOMPARE(table.rows.size(), size_t(2));
    QCOMPARE(table.rows[0][1].text(), QStringLiteral("入册"));
    QCOMPARE(table.rows[0][3].text(), QString());
    QTemporaryDir out;
    // The workbook is read back cell by cell: B1 holds the names title, C1 is bold and merged with
    // D1, heading D2 has the color FFFF0000, and data cell D4 has thin borders on all four sides.
    QVERIFY(reports::writeXlsx(out.filePath(QStringLiteral("a.xlsx")), table).ok());
    const test::XlsxSheet sheet = test::readXlsx(out.filePath(QStringLiteral("a.xlsx")));
    QCOMPARE(sheet.cell(QStringLiteral("B1")).value, QStringLiteral("客户姓名：王强  李梅"));
    QVERIFY(sheet.cell(QStringLiteral("C1")).bold);
    QCOMPARE(sheet.merged, QStringList{QStringLiteral("C1:D1")});
    QCOMPARE(sheet.cell(QStringLiteral("D2")).color, QStringLiteral("FFFF0000"));
    QCOMPARE(sheet.cell(QStringLiteral("D4")).borders, QStringList(4, QStringLiteral("thin")));

    // The report data is checked against the chosenPhotosTemplate layout loaded from the studio
    // folder before filling. The HTML must carry the gs2 company name, the & escaped as &amp;, and
    // the usage saved above.
    const reports::ReportData data = chosenPhotosReport(s.main(), k);
    const reports::ReportTemplate layout =
        reports::ReportTemplate::load(s.folder(), chosenPhotosTemplate());
    QVERIFY2(layout.ok(), qPrintable(layout.status().message()));
    QVERIFY(reports::checkReport(layout, data).ok());
    const reports::FilledReport filled = reports::fillReport(layout, data);
    QVERIFY(filled.html.contains(QStringLiteral("金色年华婚纱摄影")));
    QVERIFY(filled.html.contains(QStringLiteral("b&amp;1.jpg")));
    QVERIFY(filled.html.contains(QStringLiteral("放大")));
}

// Runs the slots under a QCoreApplication, with no GUI application object.
QTEST_GUILESS_MAIN(TestPhotoStore)
#include "tst_photo_store.moc"
