/*
 * Tests the staff catalogue and the studio settings against a throwaway TempStudio, which has a
 * main database, a settings database and a picture database. Employee rows live in the main
 * database and their photographs in the picture database's yuangongpic table, keyed by bm. Tests
 * that store photographs open a ScopedConnection on the picture file and pass both handles to
 * addEmployee, updateEmployee and deleteEmployee. Data-driven cases check the validation messages
 * for employees and logo files, while the rest round-trip company settings, card mode and the
 * calendar setting. Each test that needs a studio builds its own, so only the global calendar
 * flags carry state between tests.
 */
#include "core/catalogue/Staff.h"
#include "core/catalogue/StudioSettings.h"
#include "core/common/CalendarFlags.h"
#include "core/store/Connections.h"
#include "core/store/DbError.h"
#include "core/store/Sql.h"
#include "support/RefusedWrite.h"
#include "support/TempStudio.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

using namespace studio;
using namespace studio::catalogue;
using studio::test::TempStudio;

namespace {

// Builds an employee that addEmployee accepts as it stands, as photographsFollowTheEmployee relies
// on. bm1 holds the department id as text, so it must be an id that addDepartment returned.
Employee someone(const QString& bm, qint64 department) {
    Employee e;
    e.bm = bm;
    e.name = QStringLiteral("李婷");
    e.tel = QStringLiteral("13800000000");
    e.bm1 = QString::number(department);
    return e;
}

// Each stored photograph as "employee:bytes", in employee order.
QString photos(const QSqlDatabase& db) {
    QSqlQuery q =
        sql::exec(db, QStringLiteral("select renyuanid, pic from yuangongpic order by renyuanid"));
    QStringList all;
    while (q.next())
        all << q.value(0).toString() + u':' + QString::fromUtf8(q.value(1).toByteArray());
    return all.join(u',');
}

}  // namespace

class TestCatalogueStaff : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void employeeChecks_data();
    void employeeChecks();
    void addedEmployeeGetsDefaultsAndDepartmentName();
    void photographsFollowTheEmployee();
    void aFailedSaveLeavesBothDatabasesAsTheyWere_data();
    void aFailedSaveLeavesBothDatabasesAsTheyWere();
    void deletingADepartmentDeletesItsEmployeesButNotTheirPhotographs();
    void logoFileRule_data();
    void logoFileRule();
    void companySettingsRoundTrip();
    void cardModeRoundTrip();
    void calendarSettingChangesTheFlagsAtOnce_data();
    void calendarSettingChangesTheFlagsAtOnce();
};

// Each row spoils exactly one field of an otherwise valid employee, and an empty message means the
// save must be accepted. The name row uses a single space, so a whitespace-only value counts as
// empty. The identity number may end in X or x, but an X anywhere else is refused. The dates must
// be real calendar dates, so month 13 and 30 February both fail. A number with two points is
// refused as not numeric.
void TestCatalogueStaff::employeeChecks_data() {
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("message");
    const QString required = QStringLiteral("编号、姓名、电话、部门、基本工资不允许空！");
    QTest::newRow("no number") << "bm"
                               << "" << required;
    QTest::newRow("no name") << "name"
                             << " " << required;
    QTest::newRow("no telephone") << "tel"
                                  << "" << required;
    QTest::newRow("no department") << "bm1"
                                   << "" << required;
    QTest::newRow("identity ending in X") << "shenfenzheng"
                                          << "33010619920708004X"
                                          << "";
    QTest::newRow("identity ending in x") << "shenfenzheng"
                                          << "33010619920708004x"
                                          << "";
    QTest::newRow("X inside identity") << "shenfenzheng"
                                       << "3301X6199207080041"
                                       << "身份证号只能是数字，最后一位可以是X！";
    QTest::newRow("birthday not a date") << "shengri"
                                         << "1990-13-01"
                                         << "出生日期不是正确的日期，请按“yyyy-MM-dd”的格式输入。";
    QTest::newRow("contract date") << "hetongdate"
                                   << "2020-02-30"
                                   << "合同日期不是正确的日期，请按“yyyy-MM-dd”的格式输入。";
    QTest::newRow("base pay with two points") << "jibengongzi"
                                              << "1.2.3"
                                              << "基本工资必须是数字！";
    QTest::newRow("training fee text") << "peixunfei"
                                       << "abc"
                                       << "培训费必须是数字！";
}

void TestCatalogueStaff::employeeChecks() {
    QFETCH(QString, field);
    QFETCH(QString, value);
    QFETCH(QString, message);
    TempStudio s;
    QVERIFY(s.ok());
    store::ScopedConnection pictures(s.folder().pictureDatabase(), schema::DatabaseFile::Picture);
    QVERIFY(pictures.isOpen());
    qint64 department = 0;
    QVERIFY(addDepartment(s.main(), QStringLiteral("门市部"), &department));
    Employee e = someone(QStringLiteral("001"), department);
    // Maps the row's field name to the Employee member it spoils. Any name not listed falls
    // through to peixunfei.
    QString* target = field == u"bm"             ? &e.bm
                      : field == u"name"         ? &e.name
                      : field == u"tel"          ? &e.tel
                      : field == u"bm1"          ? &e.bm1
                      : field == u"shenfenzheng" ? &e.shenfenzheng
                      : field == u"shengri"      ? &e.shengri
                      : field == u"hetongdate"   ? &e.hetongdate
                      : field == u"jibengongzi"  ? &e.jibengongzi
                                                 : &e.peixunfei;
    *target = value;
    // An empty message() means the status reports success, which matches the rows that expect
    // acceptance.
    QCOMPARE(addEmployee(s.main(), pictures.db(), e).message(), message);
    // A refused employee must write no renyuan row at all, and an accepted one must write exactly
    // one.
    QCOMPARE(s.count(QStringLiteral("renyuan")), message.isEmpty() ? 1 : 0);
}

void TestCatalogueStaff::addedEmployeeGetsDefaultsAndDepartmentName() {
    TempStudio s;
    QVERIFY(s.ok());
    store::ScopedConnection pictures(s.folder().pictureDatabase(), schema::DatabaseFile::Picture);
    qint64 department = 0;
    QVERIFY(addDepartment(s.main(), QStringLiteral("摄影部"), &department));
    Employee e = someone(QStringLiteral("003"), department);
    e.jibengongzi = QStringLiteral("3500");
    e.shenfenzheng = QStringLiteral("33010619920708004x");
    e.shengri = QStringLiteral("1990-05-06");
    qint64 id = 0;
    // The empty photo argument must leave yuangongpic untouched, as the last check in this test
    // confirms.
    QVERIFY(addEmployee(s.main(), pictures.db(), e, {}, &id));
    const Employee back = *employee(s.main(), id);
    // gsid was never set on the input, so "1" is a default the store supplies.
    QCOMPARE(back.gsid, QStringLiteral("1"));
    // Money fields come back with two decimals: "3500" is stored as "3500.00", and fields left
    // blank read "0.00".
    QCOMPARE(back.jibengongzi, QStringLiteral("3500.00"));
    QCOMPARE(back.yanglao, QStringLiteral("0.00"));
    QCOMPARE(back.gangweigongzi, QStringLiteral("0.00"));
    // A trailing lowercase x is accepted and stored in upper case.
    QCOMPARE(back.shenfenzheng, QStringLiteral("33010619920708004X"));
    QCOMPARE(back.shengri, QStringLiteral("1990-05-06"));
    // An unset contract date stays a null QString rather than becoming a default date.
    QCOMPARE(back.hetongdate, QString());
    // departmentName is not an Employee input. It is resolved from bm1 when the employee is read
    // back.
    QCOMPARE(back.departmentName, QStringLiteral("摄影部"));
    QCOMPARE(sql::scalar(pictures.db(), QStringLiteral("select count(*) from yuangongpic")).toInt(),
             0);
}

void TestCatalogueStaff::photographsFollowTheEmployee() {
    TempStudio s;
    QVERIFY(s.ok());
    store::ScopedConnection pictures(s.folder().pictureDatabase(), schema::DatabaseFile::Picture);
    qint64 department = 0, id = 0;
    QVERIFY(addDepartment(s.main(), QStringLiteral("门市部"), &department));
    QVERIFY(addEmployee(s.main(), pictures.db(), someone(QStringLiteral("001"), department),
                        "first", &id));
    QCOMPARE(employeePhoto(pictures.db(), QStringLiteral("001")), QByteArray("first"));

    // The photograph is keyed by bm, so renumbering 001 to 101 must move the photo rather than
    // copy it, and the count of 1 below proves there is no leftover row under 001.
    Employee e = *employee(s.main(), id);
    e.bm = QStringLiteral("101");
    QVERIFY(updateEmployee(s.main(), pictures.db(), e, "second"));
    QCOMPARE(employeePhoto(pictures.db(), QStringLiteral("101")), QByteArray("second"));
    QCOMPARE(sql::scalar(pictures.db(), QStringLiteral("select count(*) from yuangongpic")).toInt(),
             1);

    // A refused change stores nothing, photograph included.
    e.tel.clear();
    // The telephone is now empty, which the checks refuse, so the "third" photo must not replace
    // "second".
    QVERIFY(!updateEmployee(s.main(), pictures.db(), e, "third"));
    QCOMPARE(employeePhoto(pictures.db(), QStringLiteral("101")), QByteArray("second"));

    // Deleting an employee also removes its photograph from the other database.
    deleteEmployee(s.main(), pictures.db(), id);
    QCOMPARE(s.count(QStringLiteral("renyuan")), 0);
    QCOMPARE(sql::scalar(pictures.db(), QStringLiteral("select count(*) from yuangongpic")).toInt(),
             0);
}

// Yields five rows. Each change is tried with the main database refusing its commit. Only add and
// renumber are also tried with the photograph insert refused, because a delete inserts nothing
// into yuangongpic.
void TestCatalogueStaff::aFailedSaveLeavesBothDatabasesAsTheyWere_data() {
    QTest::addColumn<QString>("change");
    QTest::addColumn<bool>("mainFails");  // else the picture database refuses
    for (const char* change : {"add", "renumber", "delete"}) {
        QTest::addRow("%s, main commit fails", change) << change << true;
        if (qstrcmp(change, "delete") != 0)
            QTest::addRow("%s, photograph refused", change) << change << false;
    }
}

// The employee row lives in the main database, the photographs in pic.mdb: a save
// that fails in either, even at the main database's commit, changes neither.
void TestCatalogueStaff::aFailedSaveLeavesBothDatabasesAsTheyWere() {
    QFETCH(QString, change);
    QFETCH(bool, mainFails);
    TempStudio s;
    QVERIFY(s.ok());
    store::ScopedConnection pictures(s.folder().pictureDatabase(), schema::DatabaseFile::Picture);
    qint64 department = 0, id = 0;
    QVERIFY(addDepartment(s.main(), QStringLiteral("门市部"), &department));
    QVERIFY(addEmployee(s.main(), pictures.db(), someone(QStringLiteral("001"), department),
                        "first", &id));
    // Captures both databases as one comparable value: every bm in renyuan plus every stored
    // photograph.
    auto state = [&] {
        return QStringList{
            sql::column(s.main(), QStringLiteral("select bm from renyuan order by bm")).join(u','),
            photos(pictures.db())};
    };
    const QStringList before = state();
    // The baseline is one employee, 001, with the photograph "first".
    QCOMPARE(before, QStringList({QStringLiteral("001"), QStringLiteral("001:first")}));

    if (mainFails) {
        // The main database refuses at COMMIT, after the photographs are already
        // committed.
        test::refuseCommits(s.main(), QStringLiteral("t_fail"), QStringLiteral("renyuan"));
    } else {
        // This refuses only INSERTs into yuangongpic, so the preceding setup is unaffected and
        // only the save under test hits the refusal.
        test::refuseWrites(pictures.db(), QStringLiteral("t_refuse"), QStringLiteral("INSERT"),
                           QStringLiteral("yuangongpic"), {}, QStringLiteral("refused"));
    }
    // Both kinds of failure must surface as a DbError. A save that returns normally fails the test
    // through QFAIL.
    try {
        if (change == u"add") {
            addEmployee(s.main(), pictures.db(), someone(QStringLiteral("002"), department),
                        "second");
        } else if (change == u"renumber") {
            Employee e = *employee(s.main(), id);
            e.bm = QStringLiteral("101");
            updateEmployee(s.main(), pictures.db(), e, "second");
        } else {
            deleteEmployee(s.main(), pictures.db(), id);
        }
        QFAIL("the failing save did not throw");
    } catch (const DbError&) {
    }
    // Equality here also covers the case where the picture database had already committed before
    // the main commit failed, so that photograph write must not remain.
    QCOMPARE(state(), before);
}

void TestCatalogueStaff::deletingADepartmentDeletesItsEmployeesButNotTheirPhotographs() {
    TempStudio s;
    QVERIFY(s.ok());
    store::ScopedConnection pictures(s.folder().pictureDatabase(), schema::DatabaseFile::Picture);
    qint64 shop = 0, studio = 0;
    QVERIFY(addDepartment(s.main(), QStringLiteral("门市部"), &shop));
    QVERIFY(addDepartment(s.main(), QStringLiteral("摄影部"), &studio));
    for (const char* bm : {"001", "002", "003"})
        QVERIFY(
            addEmployee(s.main(), pictures.db(), someone(QString::fromLatin1(bm), shop), "photo"));
    QVERIFY(addEmployee(s.main(), pictures.db(), someone(QStringLiteral("004"), studio)));
    // deleteDepartment receives only the main database, so it cannot touch yuangongpic. The three
    // photographs remain while their employees and the department go.
    deleteDepartment(s.main(), shop);
    QCOMPARE(s.count(QStringLiteral("bumen")), 1);
    QCOMPARE(s.count(QStringLiteral("renyuan")), 1);
    QCOMPARE(sql::scalar(pictures.db(), QStringLiteral("select count(*) from yuangongpic")).toInt(),
             3);
    // A whitespace-only name is refused, just as for employee fields.
    QVERIFY(!renameDepartment(s.main(), studio, QStringLiteral(" ")));
    QVERIFY(renameDepartment(s.main(), studio, QStringLiteral("摄影一部")));
    // After the shop was deleted, the renamed department is the only one left, so front() is it.
    QCOMPARE(departments(s.main()).front().name, QStringLiteral("摄影一部"));
}

// The size limit is exclusive: 49999 bytes passes and 50000 is refused. The extension check
// ignores case for both jpg and bmp, and any other format gets its own message.
void TestCatalogueStaff::logoFileRule_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("size");
    QTest::addColumn<QString>("message");
    const QString tooLarge = QStringLiteral("图片文件太大了，请不要超过50K");
    QTest::newRow("jpg 49999") << "logo.jpg" << 49999 << "";
    QTest::newRow("jpg 50000") << "logo.jpg" << 50000 << tooLarge;
    QTest::newRow("BMP 49999") << "LOGO.BMP" << 49999 << "";
    QTest::newRow("bmp 50000") << "logo.bmp" << 50000 << tooLarge;
    QTest::newRow("JPG upper case") << "logo.JPG" << 100 << "";
    QTest::newRow("png") << "logo.png" << 100 << "只支持JPG或者BMP格式的图片。";
}

void TestCatalogueStaff::logoFileRule() {
    QFETCH(QString, name);
    QFETCH(int, size);
    QFETCH(QString, message);
    // The QTemporaryDir removes the logo file when the test ends. The file is closed before the
    // check so that its full size is on disk.
    QTemporaryDir dir;
    QFile file(dir.filePath(name));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(QByteArray(size, 'x'));
    file.close();
    QCOMPARE(checkLogoFile(file.fileName()).message(), message);
}

void TestCatalogueStaff::companySettingsRoundTrip() {
    TempStudio s;
    QVERIFY(s.ok());
    // A fresh studio already has a company row, with gsid "1".
    CompanySettings c = companySettings(s.settings());
    QCOMPARE(c.gsid, QStringLiteral("1"));
    c.gsname = QStringLiteral("玫瑰婚纱");
    c.gstel1 = QStringLiteral("0571-1234");
    // A multi-line text field must keep its newline.
    c.neirong = QStringLiteral("第一行\n第二行");
    // The logo holds a NUL byte and a control byte, so this checks that the stored bytes come back
    // unaltered rather than truncated at the zero.
    c.logo = QByteArray("BM\0\1", 4);
    saveCompanySettings(s.settings(), c);
    const CompanySettings back = companySettings(s.settings());
    QCOMPARE(back.gsname, c.gsname);
    QCOMPARE(back.gstel1, c.gstel1);
    QCOMPARE(back.neirong, c.neirong);
    QCOMPARE(back.logo, c.logo);
    // Saving must update the single iset row rather than add a second one.
    QCOMPARE(sql::scalar(s.settings(), QStringLiteral("select count(*) from iset")).toInt(), 1);
}

void TestCatalogueStaff::cardModeRoundTrip() {
    TempStudio s;
    QVERIFY(s.ok());
    // A new studio starts in Typed mode.
    QCOMPARE(cardMode(s.main()), CardMode::Typed);
    setCardMode(s.main(), CardMode::Generated);
    // Generated is stored as leixing 1, in a table that keeps exactly one row.
    QCOMPARE(s.value(QStringLiteral("select leixing from autoid")).toInt(), 1);
    QCOMPARE(s.count(QStringLiteral("autoid")), 1);
    // Emptying autoid checks that setCardMode still works when its row is missing, and that
    // cardMode then reads the value back.
    s.exec(QStringLiteral("delete from autoid"));
    setCardMode(s.main(), CardMode::Generated);
    QCOMPARE(cardMode(s.main()), CardMode::Generated);
}

// true means solar and false means lunar, going by the row names.
void TestCatalogueStaff::calendarSettingChangesTheFlagsAtOnce_data() {
    QTest::addColumn<bool>("birthday");
    QTest::addColumn<bool>("anniversary");
    QTest::newRow("both solar") << true << true;
    QTest::newRow("lunar birthday") << false << true;
    QTest::newRow("lunar anniversary") << true << false;
    QTest::newRow("both lunar") << false << false;
}

void TestCatalogueStaff::calendarSettingChangesTheFlagsAtOnce() {
    QFETCH(bool, birthday);
    QFETCH(bool, anniversary);
    TempStudio s;
    QVERIFY(s.ok());
    // The globals are first set to the opposite of the saved values, so the checks below can only
    // pass if saveCalendarSetting changed them itself.
    BirthdayBySolarCalendar = !birthday;
    AnniversaryBySolarCalendar = !anniversary;
    saveCalendarSetting(s.main(), {birthday, anniversary});
    QCOMPARE(BirthdayBySolarCalendar, birthday);
    QCOMPARE(AnniversaryBySolarCalendar, anniversary);
    // The two choices are stored in skin1 and skin2 of the skin table.
    QCOMPARE(s.value(QStringLiteral("select skin1 from skin")).toBool(), birthday);
    QCOMPARE(s.value(QStringLiteral("select skin2 from skin")).toBool(), anniversary);
    QCOMPARE(calendarSetting(s.main()).birthdaySolar, birthday);
    // What the next start reads agrees.
    loadCalendarFlags(s.main());
    QCOMPARE(BirthdayBySolarCalendar, birthday);
    QCOMPARE(AnniversaryBySolarCalendar, anniversary);
}

// Runs the tests without a GUI application. The moc include is needed because the Q_OBJECT class
// is declared in this .cpp file.
QTEST_GUILESS_MAIN(TestCatalogueStaff)
#include "tst_catalogue_staff.moc"
