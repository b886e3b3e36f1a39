/*
 * Tests the operator access rules, each against a fresh TempStudio that starts with one operator,
 * the super user "01" (login admin, password 123456). That is why czydmb row counts begin at 1 and
 * a successful add brings them to 2. The tests cover login and its three-attempt limit, the byte
 * limits on login names and passwords, adding, changing and deleting operators, and the rights
 * editor. They also cover discount rights and positions. HasRight with one argument checks the
 * global CurrentOperator, so every test that sets it clears it again at the end so that later
 * tests start with no one logged in.
 */
#include "core/access/CurrentOperator.h"
#include "core/access/Login.h"
#include "core/access/OperatorRights.h"
#include "core/access/Operators.h"
#include "core/access/Positions.h"
#include "core/access/RightColumns.h"
#include "core/store/DbError.h"
#include "core/store/Sql.h"
#include "support/TempStudio.h"

#include <QFile>
#include <QtTest>

using namespace studio;
using namespace studio::access;
using studio::test::TempStudio;

namespace {

// The exact refusal text that both changeCredentials and addOperator return when a name or
// password is over the limit; it is compared whole, so a change to that text in the access code
// must be made here as well.
const QString kTooLong =
    QStringLiteral("错误:密码和用户名长度应该小于等于8位,现在超出了.使用汉字不要超过4个汉字!");

// An operator with a known password and no rights.
NewOperator clerk(const QString& number = QStringLiteral("02"),
                  const QString& login = QStringLiteral("xiaoli")) {
    // Fields in NewOperator's order: number, login name, real name, password, dazhe and zengjiasp.
    // Tests change one field at a time from these defaults, and later checks rely on the real name
    // and the dazhe of "8".
    return {number, login, QStringLiteral("李小丽"), QStringLiteral("pw0202"), QStringLiteral("8"),
            false};
}

}  // namespace

// QtTest runs each slot once per row that its _data partner adds, each run with its own
// TempStudio.
class TestAccess : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void loginAllowsThreeAttempts_data();
    void loginAllowsThreeAttempts();
    void credentialLimits_data();
    void credentialLimits();
    void changingCredentials();
    void noPasswordTextInTheDatabaseFile();
    void addingAnOperator_data();
    void addingAnOperator();
    void numbersAndLoginNamesAreUnique();
    void newOperatorHasNoRightsSuperUserHasAll();
    void rightsApplyAtTheNextCheck();
    void deletingTheLoggedInOperatorRefusesEveryRight();
    void rightsEditorLeavesOutTheSuperUser();
    void discountRights_data();
    void discountRights();
    void positions();
};

void TestAccess::loginAllowsThreeAttempts_data() {
    QTest::addColumn<QStringList>("attempts");  // "name/password" per attempt
    // The outcome travels as a plain int so the enum needs no metatype for the column; the test
    // casts the real outcome to int before comparing.
    QTest::addColumn<int>("outcome");
    using O = LoginSession::Outcome;
    QTest::newRow("right at once") << QStringList{"admin/123456"} << int(O::LoggedIn);
    // Two failures still leave a third attempt, and a wrong login name counts as an attempt just
    // like a wrong password.
    QTest::newRow("two wrong, then right")
        << QStringList{"admin/12345", "nobody/123456", "admin/123456"} << int(O::LoggedIn);
    // The third failure ends the session with Exhausted rather than TryAgain.
    QTest::newRow("three wrong") << QStringList{"admin/x", "admin/y", "admin/z"}
                                 << int(O::Exhausted);
    // Names are compared case-sensitively, so "Admin" is not the super user.
    QTest::newRow("name compared exactly") << QStringList{"Admin/123456"} << int(O::TryAgain);
    // The trailing space is not trimmed off the password, so the attempt fails.
    QTest::newRow("password compared exactly") << QStringList{"admin/123456 "} << int(O::TryAgain);
}

void TestAccess::loginAllowsThreeAttempts() {
    QFETCH(QStringList, attempts);
    QFETCH(int, outcome);
    TempStudio studio;
    QVERIFY2(studio.ok(), qPrintable(studio.error()));
    LoginSession session;
    LoginSession::Outcome last{};
    // Each attempt is split at its first slash; the same session counts the attempts across the
    // loop, and only the last outcome is checked.
    for (const QString& a : attempts) {
        const qsizetype slash = a.indexOf(u'/');
        last = session.attempt(studio.main(), a.left(slash), a.mid(slash + 1));
    }
    QCOMPARE(int(last), outcome);
    // Only a successful login fills the identity, here with the super user's number, name and a
    // dazhe of "0"; on any other outcome the number stays empty.
    if (last == LoginSession::Outcome::LoggedIn) {
        QCOMPARE(session.identity().czybh, QStringLiteral("01"));
        QCOMPARE(session.identity().name, QStringLiteral("管理员"));
        QCOMPARE(session.identity().dazhe, QStringLiteral("0"));
    } else {
        QVERIFY(session.identity().czybh.isEmpty());
    }
}

void TestAccess::credentialLimits_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("password");
    QTest::addColumn<bool>("accepted");
    // The limit counts each Chinese character as two bytes: four of them make 8 and pass, five
    // make 10. "密码ab12" is 2+2+1+1+1+1 = 8 and passes, and "abc中文字" is 3+6 = 9 and is refused.
    QTest::newRow("four Chinese characters (8 bytes)") << "四个汉字"
                                                       << "pw" << true;
    QTest::newRow("five Chinese characters") << "五个汉字了"
                                             << "pw" << false;
    QTest::newRow("8-byte password") << "li"
                                     << "12345678" << true;
    QTest::newRow("9-byte password") << "li"
                                     << "123456789" << false;
    QTest::newRow("Chinese password of 8 bytes") << "li"
                                                 << "密码ab12" << true;
    QTest::newRow("mixed name of 9 bytes") << "abc中文字"
                                           << "pw" << false;
}

// The same limits hold where a name and password are first given and where they
// are changed.
void TestAccess::credentialLimits() {
    QFETCH(QString, name);
    QFETCH(QString, password);
    QFETCH(bool, accepted);
    {
        TempStudio studio;
        QVERIFY(studio.ok());
        // First path: the super user renames itself. When the change is accepted the new pair logs
        // in and admin/123456 stops working. When it is refused, the old pair is left as it was.
        const CredentialChange change = changeCredentials(studio.main(), QStringLiteral("admin"),
                                                          QStringLiteral("123456"), name, password);
        QCOMPARE(change.result, accepted ? CredentialChange::Changed : CredentialChange::Refused);
        QCOMPARE(change.message, accepted ? QStringLiteral("更改密码成功！") : kTooLong);
        QCOMPARE(authenticate(studio.main(), name, password).has_value(), accepted);
        QCOMPARE(authenticate(studio.main(), QStringLiteral("admin"), QStringLiteral("123456"))
                     .has_value(),
                 !accepted);
    }
    {
        // Second path: a new operator given the same name and password is either added as a second
        // row or refused with the same message and no row.
        TempStudio studio;
        QVERIFY(studio.ok());
        NewOperator op = clerk();
        op.czyxm = name;
        op.password = password;
        const Status added = addOperator(studio.main(), op);
        QCOMPARE(added.message(), accepted ? QString() : kTooLong);
        QCOMPARE(studio.count(QStringLiteral("czydmb")), accepted ? 2 : 1);
    }
}

void TestAccess::changingCredentials() {
    TempStudio studio;
    QVERIFY(studio.ok());
    QVERIFY(addOperator(studio.main(), clerk()).ok());
    const QSqlDatabase db = studio.main();

    // Wrong current password: nothing changes.
    CredentialChange c = changeCredentials(db, QStringLiteral("xiaoli"), QStringLiteral("wrong"),
                                           QStringLiteral("li"), QStringLiteral("new"));
    // A wrong current password is reported as WrongCredentials, not Refused, and the stored
    // password is untouched.
    QCOMPARE(c.result, CredentialChange::WrongCredentials);
    QCOMPARE(c.message, QStringLiteral("用户名或密码输入错误！"));
    QVERIFY(authenticate(db, QStringLiteral("xiaoli"), QStringLiteral("pw0202")));

    // An empty new name or password would leave an account no one can log in to.
    c = changeCredentials(db, QStringLiteral("xiaoli"), QStringLiteral("pw0202"), QString(),
                          QStringLiteral("new"));
    // Refused, because the new login name is empty.
    QCOMPARE(c.result, CredentialChange::Refused);
    c = changeCredentials(db, QStringLiteral("xiaoli"), QStringLiteral("pw0202"),
                          QStringLiteral("li"), QString());
    // Refused, because the new password is empty.
    QCOMPARE(c.result, CredentialChange::Refused);
    // Another operator's login name is refused; keeping one's own is fine.
    c = changeCredentials(db, QStringLiteral("xiaoli"), QStringLiteral("pw0202"),
                          QStringLiteral("admin"), QStringLiteral("new"));
    // Taking the super user's login "admin" is refused, and the old credentials still work
    // afterwards.
    QCOMPARE(c.result, CredentialChange::Refused);
    QVERIFY(authenticate(db, QStringLiteral("xiaoli"), QStringLiteral("pw0202")));

    // Anyone who knows another operator's credentials may change them.
    CurrentOperator = {QStringLiteral("01"), QStringLiteral("0"), QStringLiteral("管理员")};
    // Keeping the same login name "xiaoli" while changing only the password is accepted, even
    // though that name is already taken by this very operator.
    c = changeCredentials(db, QStringLiteral("xiaoli"), QStringLiteral("pw0202"),
                          QStringLiteral("xiaoli"), QStringLiteral("li2024"));
    QCOMPARE(c.result, CredentialChange::Changed);
    QVERIFY(!authenticate(db, QStringLiteral("xiaoli"), QStringLiteral("pw0202")));
    const auto who = authenticate(db, QStringLiteral("xiaoli"), QStringLiteral("li2024"));
    QVERIFY(who);
    QCOMPARE(who->czybh, QStringLiteral("02"));
    // Changing credentials does not switch who is logged in; CurrentOperator still holds the super
    // user.
    QCOMPARE(CurrentOperator.czybh, QStringLiteral("01"));
    CurrentOperator = {};
}

void TestAccess::noPasswordTextInTheDatabaseFile() {
    // Two distinct password values whose bytes are searched for in the raw files afterwards.
    const QByteArray added = "Qz7kLm9x", changed = "Wv5tRn2y";
    QString mainFile;
    {
        TempStudio studio;
        QVERIFY(studio.ok());
        NewOperator op = clerk();
        op.password = QString::fromLatin1(added);
        QVERIFY(addOperator(studio.main(), op).ok());
        QCOMPARE(changeCredentials(studio.main(), QStringLiteral("admin"), QStringLiteral("123456"),
                                   QStringLiteral("admin"), QString::fromLatin1(changed))
                     .result,
                 CredentialChange::Changed);
        // Every stored czymm must carry the pbkdf2-sha256 prefix, both for the added operator and
        // for the changed super user.
        for (const QString& stored :
             sql::column(studio.main(), QStringLiteral("select czymm from czydmb")))
            QVERIFY2(stored.startsWith(QStringLiteral("pbkdf2-sha256$")), qPrintable(stored));
        // Both the database and its write-ahead log, as they are while the program runs.
        QByteArray bytes;
        // A missing -wal file simply fails to open and adds nothing; the studio is still open
        // here, so recent writes may sit only in the log.
        for (const char* suffix : {"", "-wal"}) {
            QFile f(studio.folder().mainDatabase() + QLatin1String(suffix));
            if (f.open(QIODevice::ReadOnly)) bytes += f.readAll();
        }
        // This guards against a pass with nothing read at all.
        QVERIFY(bytes.size() > 0);
        // "123456" is included too: it is the super user's starting password, which must not
        // survive as text once it has been changed.
        for (const QByteArray& secret : {added, changed, QByteArray("123456")})
            QVERIFY2(!bytes.contains(secret), secret.constData());
    }
}

void TestAccess::addingAnOperator_data() {
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("message");
    // Every empty-field case expects this same message.
    const QString empty = QStringLiteral("有空的，要全填！");
    QTest::newRow("no number") << "czybh"
                               << "" << empty;
    QTest::newRow("no login name") << "czyxm"
                                   << "" << empty;
    // A single space counts as empty, so the real name is trimmed before the check.
    QTest::newRow("no real name") << "name"
                                  << " " << empty;
    QTest::newRow("no password") << "password"
                                 << "" << empty;
    QTest::newRow("no discount right") << "dazhe"
                                       << "" << empty;
    // Four characters is one over the three allowed for an operator number.
    QTest::newRow("number of 4") << "czybh"
                                 << "0002"
                                 << "用户编号不能超过3位！";
    // Nine characters is one over the eight allowed for a real name.
    QTest::newRow("real name of 9") << "name"
                                    << "一二三四五六七八九"
                                    << "真实姓名不能超过8个字！";
    // The dazhe value must parse as a number from 0 to 10; "8.5.1" fails to parse and "11" is out
    // of range.
    QTest::newRow("discount not a number") << "dazhe"
                                           << "8.5.1"
                                           << "打折权限要填0到10之间的数字（0为不限制）！";
    QTest::newRow("discount above 10") << "dazhe"
                                       << "11"
                                       << "打折权限要填0到10之间的数字（0为不限制）！";
    // With an empty field name no field is replaced, so the clerk defaults are added and the
    // message is empty.
    QTest::newRow("all given") << ""
                               << ""
                               << "";
}

void TestAccess::addingAnOperator() {
    QFETCH(QString, field);
    QFETCH(QString, value);
    QFETCH(QString, message);
    TempStudio studio;
    QVERIFY(studio.ok());
    NewOperator op = clerk();
    // Set to true so the listed row can show that zengjiasp is stored on add.
    op.zengjiasp = true;
    // Only the field named by the row is replaced.
    if (field == u"czybh") op.czybh = value;
    if (field == u"czyxm") op.czyxm = value;
    if (field == u"name") op.name = value;
    if (field == u"password") op.password = value;
    if (field == u"dazhe") op.dazhe = value;
    const Status s = addOperator(studio.main(), op);
    QCOMPARE(s.message(), message);
    // A refusal must leave no row behind.
    QCOMPARE(studio.count(QStringLiteral("czydmb")), s.ok() ? 2 : 1);
    if (s.ok()) {
        // The super user is listed first and the new operator second.
        const QList<OperatorRow> rows = listOperators(studio.main());
        QCOMPARE(rows.size(), 2);
        QCOMPARE(rows[1].czybh, QStringLiteral("02"));
        QCOMPARE(rows[1].name, QStringLiteral("李小丽"));
        QCOMPARE(rows[1].dazhe, QStringLiteral("8"));
        QVERIFY(rows[1].zengjiasp);
        // Each number is followed by a comma, the last one included.
        QCOMPARE(existingNumbersText(studio.main()), QStringLiteral("01,02,"));
    }
}

void TestAccess::numbersAndLoginNamesAreUnique() {
    TempStudio studio;
    QVERIFY(studio.ok());
    QVERIFY(addOperator(studio.main(), clerk()).ok());
    // Refused for the duplicate number "02", even though the login name is new.
    Status s = addOperator(studio.main(), clerk(QStringLiteral("02"), QStringLiteral("other")));
    QCOMPARE(s.message(), QStringLiteral("用户编号“02”已经存在，请换一个编号！"));
    // Refused for the duplicate login "admin", even though the number "03" is free.
    s = addOperator(studio.main(), clerk(QStringLiteral("03"), QStringLiteral("admin")));
    QCOMPARE(s.message(), QStringLiteral("登陆名“admin”已经有人使用，请换一个登陆名！"));
    QCOMPARE(studio.count(QStringLiteral("czydmb")), 2);
    // The store itself refuses a second row, whoever writes it.
    QVERIFY_THROWS_EXCEPTION(
        DbError,
        studio.exec(QStringLiteral("insert into czydmb (czybh, czyxm) values ('02', 'x')")));
    QVERIFY_THROWS_EXCEPTION(
        DbError,
        studio.exec(QStringLiteral("insert into czydmb (czybh, czyxm) values ('09', 'xiaoli')")));
}

void TestAccess::newOperatorHasNoRightsSuperUserHasAll() {
    TempStudio studio;
    QVERIFY(studio.ok());
    QVERIFY(addOperator(studio.main(), clerk()).ok());
    // zengjiasp is the window's own check box, given false here.
    for (const QString& column : rightColumns()) {
        QVERIFY2(!HasRight(studio.main(), QStringLiteral("02"), column), qPrintable(column));
        QVERIFY2(HasRight(studio.main(), QStringLiteral("01"), column), qPrintable(column));
    }
}

void TestAccess::rightsApplyAtTheNextCheck() {
    TempStudio studio;
    QVERIFY(studio.ok());
    QVERIFY(addOperator(studio.main(), clerk()).ok());
    // From here the one-argument HasRight checks the clerk "02".
    CurrentOperator = {QStringLiteral("02"), QStringLiteral("8"), QStringLiteral("李小丽")};
    QVERIFY(!HasRight(QStringLiteral("e6")));
    // readRights returns the whole map for the editor; two entries are turned on and the map is
    // written back.
    RightValues values = readRights(studio.main(), QStringLiteral("02"));
    values[QStringLiteral("e6")] = true;
    values[QStringLiteral("f24")] = true;
    storeRights(studio.main(), QStringLiteral("02"), values);
    // No new login is needed: each check reads the stored rights again.
    QVERIFY(HasRight(QStringLiteral("e6")));
    QVERIFY(HasRight(QStringLiteral("f24")));
    QVERIFY(!HasRight(QStringLiteral("f13")));
    // Storing a map that holds only f24 turns f24 off and leaves e6 as it was, so keys missing
    // from the map are not written.
    storeRights(studio.main(), QStringLiteral("02"), {{QStringLiteral("f24"), false}});
    QVERIFY(!HasRight(QStringLiteral("f24")));
    QVERIFY(HasRight(QStringLiteral("e6")));
    // The editor never writes the gift right, which belongs to the operator window.
    storeRights(studio.main(), QStringLiteral("02"), {{QStringLiteral("zengjiasp"), true}});
    QVERIFY(!HasRight(QStringLiteral("zengjiasp")));
    CurrentOperator = {};
}

void TestAccess::deletingTheLoggedInOperatorRefusesEveryRight() {
    TempStudio studio;
    QVERIFY(studio.ok());
    QVERIFY(addOperator(studio.main(), clerk()).ok());
    RightValues all;
    // Grants every editor column, so the clerk holds f12 before the deletion.
    for (const QString& c : editorColumns()) all.insert(c, true);
    storeRights(studio.main(), QStringLiteral("02"), all);
    CurrentOperator = {QStringLiteral("02"), QStringLiteral("8"), QStringLiteral("李小丽")};
    QVERIFY(HasRight(QStringLiteral("f12")));

    // The super user can never be deleted; its row stays.
    Status s = deleteOperator(studio.main(), QStringLiteral("01"));
    QCOMPARE(s.message(), QStringLiteral("您可以更改超级用户的用户名和密码，但不能删除超级用户！"));
    QCOMPARE(studio.count(QStringLiteral("czydmb"), QStringLiteral("czybh='01'")), 1);

    // Deleting the logged-in operator is allowed. CurrentOperator keeps its fields, but with the
    // row gone, every right check now fails.
    QVERIFY(deleteOperator(studio.main(), QStringLiteral("02")).ok());
    QCOMPARE(CurrentOperator.name, QStringLiteral("李小丽"));
    for (const QString& column : rightColumns()) QVERIFY2(!HasRight(column), qPrintable(column));
    CurrentOperator = {};
}

void TestAccess::rightsEditorLeavesOutTheSuperUser() {
    TempStudio studio;
    QVERIFY(studio.ok());
    QVERIFY(addOperator(studio.main(), clerk(QStringLiteral("02"), QStringLiteral("b"))).ok());
    QVERIFY(addOperator(studio.main(), clerk(QStringLiteral("03"), QStringLiteral("c"))).ok());
    // editableOperators leaves out "01" and lists the rest in number order.
    const QList<OperatorChoice> choices = editableOperators(studio.main());
    QCOMPARE(choices.size(), 2);
    QCOMPARE(choices[0].czybh, QStringLiteral("02"));
    QCOMPARE(choices[1].czybh, QStringLiteral("03"));
    QCOMPARE(choices[0].name, QStringLiteral("李小丽"));
    // Every column of the editor, each once; e6 stands behind four boxes.
    QCOMPARE(editorColumns().size(), rightColumns().size() - 3);
    int e6Boxes = 0;
    // box.column is a C string, compared as Latin-1 against "e6".
    for (const RightBox& box : rightBoxes()) e6Boxes += QLatin1String(box.column) == "e6";
    QCOMPARE(e6Boxes, 4);
    // A row that is gone reads as no rights at all.
    const RightValues gone = readRights(studio.main(), QStringLiteral("99"));
    QCOMPARE(gone.size(), editorColumns().size());
    QVERIFY(!gone.values().contains(true));
}

void TestAccess::discountRights_data() {
    QTest::addColumn<QString>("dazhe");
    QTest::addColumn<bool>("accepted");
    // "0" means no floor; a single decimal point is accepted, but anything above 10 is not.
    QTest::newRow("no floor") << "0" << true;
    QTest::newRow("eight tenths") << "8" << true;
    QTest::newRow("eight and a half") << "8.5" << true;
    QTest::newRow("list price") << "10" << true;
    QTest::newRow("empty") << "" << false;
    QTest::newRow("two points") << "8..5" << false;
    QTest::newRow("above list price") << "10.5" << false;
}

void TestAccess::discountRights() {
    QFETCH(QString, dazhe);
    QFETCH(bool, accepted);
    TempStudio studio;
    QVERIFY(studio.ok());
    QVERIFY(addOperator(studio.main(), clerk()).ok());
    // Sets dazhe and zengjiasp in one call.
    const Status s = setDiscountRights(studio.main(), QStringLiteral("02"), dazhe, true);
    QCOMPARE(s.ok(), accepted);
    // Index 1 is the clerk, listed after the super user.
    const OperatorRow row = listOperators(studio.main()).at(1);
    // A refused value leaves both fields at the clerk defaults, dazhe "8" and zengjiasp false, so
    // nothing is written on refusal.
    QCOMPARE(row.dazhe, accepted ? dazhe : QStringLiteral("8"));
    QCOMPARE(row.zengjiasp, accepted);
}

void TestAccess::positions() {
    TempStudio studio;
    QVERIFY(studio.ok());
    const QSqlDatabase db = studio.main();
    // Fields in order: id (0 for a new position), name, dazhe and zengjiasp.
    Position boss{0, QStringLiteral("店长"), QStringLiteral("0"), true};
    QVERIFY(savePosition(db, boss).ok());
    // savePosition writes the new id back into its argument.
    QVERIFY(boss.id > 0);
    Position clerkPosition{0, QStringLiteral("门市"), QStringLiteral("9"), false};
    QVERIFY(savePosition(db, clerkPosition).ok());

    // Position names are unique.
    Position same{0, QStringLiteral("店长"), QStringLiteral("5"), false};
    QCOMPARE(savePosition(db, same).message(),
             QStringLiteral("职位“店长”已经有了，请换一个名称！"));
    // A position with no name is refused.
    Position unnamed{0, QString(), QStringLiteral("5"), false};
    QVERIFY(!savePosition(db, unnamed).ok());
    // A dazhe of "abc" is refused, as it is for operators.
    Position badDiscount{0, QStringLiteral("摄影"), QStringLiteral("abc"), false};
    QVERIFY(!savePosition(db, badDiscount).ok());
    // Only the two valid positions were stored.
    QCOMPARE(studio.count(QStringLiteral("zhiwei")), 2);

    // With its id already set, the second save updates the existing row instead of adding one.
    clerkPosition.dazhe = QStringLiteral("8.5");
    QVERIFY(savePosition(db, clerkPosition).ok());
    QCOMPARE(positionNamed(db, QStringLiteral("门市"))->dazhe, QStringLiteral("8.5"));
    QVERIFY(positionNamed(db, QStringLiteral("店长"))->zengjiasp);
    deletePosition(db, boss.id);
    const QList<Position> left = listPositions(db);
    QCOMPARE(left.size(), 1);
    // The position that is left compares equal field by field, including the updated dazhe.
    QCOMPARE(left[0], clerkPosition);
    // positionNamed returns an empty result for a deleted name.
    QVERIFY(!positionNamed(db, QStringLiteral("店长")));
}

// Runs the tests without a GUI application object.
QTEST_GUILESS_MAIN(TestAccess)
#include "tst_access.moc"
