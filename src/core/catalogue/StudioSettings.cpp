/*
 * Reads and saves single-row settings: the company row (iset) in the settings database, and the
 * card mode (autoid) and calendar choice (skin) in the main database. Each reader takes the first
 * row by id, or the lowest rowid, and falls back to defaults when the table is empty. Each saver
 * creates the row when it is missing and then writes it, inside one transaction.
 * saveCalendarSetting also updates the process-wide calendar flags after its commit.
 */
#include "core/catalogue/StudioSettings.h"

#include "core/common/CalendarFlags.h"
#include "core/store/Sql.h"
#include "core/store/Transaction.h"

#include <QFileInfo>
#include <QSqlQuery>

namespace studio::catalogue {

CompanySettings companySettings(const QSqlDatabase& settings) {
    QSqlQuery q =
        sql::exec(settings, QStringLiteral("select gsid, gsname, gsaddr, gstel1, gstel2, neirong, "
                                           "logo from iset order by id limit 1"));
    CompanySettings s;
    if (q.next()) {
        s.gsid = q.value(0).toString();
        s.gsname = q.value(1).toString();
        s.gsaddr = q.value(2).toString();
        s.gstel1 = q.value(3).toString();
        s.gstel2 = q.value(4).toString();
        s.neirong = q.value(5).toString();
        s.logo = q.value(6).toByteArray();
    }
    // With no row, or a row with an empty gsid, the branch reads as "1".
    if (s.gsid.isEmpty()) s.gsid = QStringLiteral("1");
    return s;
}

void saveCompanySettings(const QSqlDatabase& settings, CompanySettings s) {
    if (s.gsid.trimmed().isEmpty()) s.gsid = QStringLiteral("1");
    // An empty logo is bound as a null of byte-array type, so the column becomes NULL. Other
    // fields are stored as given.
    const sql::Binds binds{
        {QStringLiteral(":gsid"), s.gsid},
        {QStringLiteral(":gsname"), s.gsname},
        {QStringLiteral(":gsaddr"), s.gsaddr},
        {QStringLiteral(":gstel1"), s.gstel1},
        {QStringLiteral(":gstel2"), s.gstel2},
        {QStringLiteral(":neirong"), s.neirong},
        {QStringLiteral(":logo"),
         s.logo.isEmpty() ? QVariant(QMetaType(QMetaType::QByteArray)) : QVariant(s.logo)}};
    Transaction tx(settings);
    // An invalid scalar means iset has no row, so a placeholder row is made first. The update then
    // targets the lowest id, the same row companySettings reads.
    if (!sql::scalar(settings, QStringLiteral("select id from iset limit 1")).isValid())
        sql::exec(settings, QStringLiteral("insert into iset (gsid) values ('1')"));
    sql::exec(settings, QStringLiteral(R"(
update iset set gsid = :gsid, gsname = :gsname, gsaddr = :gsaddr, gstel1 = :gstel1,
  gstel2 = :gstel2, neirong = :neirong, logo = :logo
where id = (select id from iset order by id limit 1))"),
              binds);
    tx.commit();
}

// The tests run in order: suffix, then a readable regular file, then size. "LOGO.JPG" passes,
// ".jpeg" is refused, and a file of exactly 50000 bytes is refused because the test is >=.
Status checkLogoFile(const QString& path) {
    const QFileInfo info(path);
    const QString suffix = info.suffix().toLower();
    if (suffix != u"bmp" && suffix != u"jpg")
        return Status::failure(QStringLiteral("只支持JPG或者BMP格式的图片。"));
    if (!info.isFile() || !info.isReadable())
        return Status::failure(QStringLiteral("无法读取图片文件“%1”。").arg(path));
    if (info.size() >= kLogoLimitBytes)
        return Status::failure(QStringLiteral("图片文件太大了，请不要超过50K"));
    return Status::success();
}

CardMode cardMode(const QSqlDatabase& main) {
    const int leixing =
        sql::scalar(main, QStringLiteral("select leixing from autoid limit 1")).toInt();
    // Only a leixing of 1 means Generated. An empty table gives an invalid scalar, which reads as
    // 0, so it, like any other value, means Typed.
    return leixing == 1 ? CardMode::Generated : CardMode::Typed;
}

void setCardMode(const QSqlDatabase& main, CardMode mode) {
    const sql::Binds binds{{QStringLiteral(":l"), static_cast<int>(mode)}};
    Transaction tx(main);
    if (sql::scalar(main, QStringLiteral("select count(*) from autoid")).toInt() == 0)
        sql::exec(main, QStringLiteral("insert into autoid (leixing) values (:l)"), binds);
    else
        sql::exec(main, QStringLiteral("update autoid set leixing = :l"), binds);
    tx.commit();
}

CalendarSetting calendarSetting(const QSqlDatabase& main) {
    QSqlQuery q =
        sql::exec(main, QStringLiteral("select skin1, skin2 from skin order by id limit 1"));
    CalendarSetting s;
    if (q.next()) {
        // Any nonzero value means solar; with no row, both stay false.
        s.birthdaySolar = q.value(0).toInt() != 0;
        s.anniversarySolar = q.value(1).toInt() != 0;
    }
    return s;
}

void saveCalendarSetting(const QSqlDatabase& main, CalendarSetting setting) {
    const sql::Binds binds{{QStringLiteral(":a"), sql::boolValue(setting.birthdaySolar)},
                           {QStringLiteral(":b"), sql::boolValue(setting.anniversarySolar)}};
    Transaction tx(main);
    // An empty table gets a row with id 1. Otherwise the first row by id is updated, located by
    // its rowid.
    if (sql::scalar(main, QStringLiteral("select count(*) from skin")).toInt() == 0)
        sql::exec(main, QStringLiteral("insert into skin (id, skin1, skin2) values (1, :a, :b)"),
                  binds);
    else
        sql::exec(main,
                  QStringLiteral("update skin set skin1 = :a, skin2 = :b "
                                 "where rowid = (select rowid from skin order by id limit 1)"),
                  binds);
    tx.commit();
    // The flags change only after the commit, so if the commit throws they keep their old values.
    BirthdayBySolarCalendar = setting.birthdaySolar;
    AnniversaryBySolarCalendar = setting.anniversarySolar;
}

}  // namespace studio::catalogue
