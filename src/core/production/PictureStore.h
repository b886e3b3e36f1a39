#pragma once

#include "core/common/Status.h"

#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <vector>

namespace studio::production {

// A chosen photo: one `pic` row of an order.
struct ChosenPhoto {
    qint64 id = 0;
    QString fname;
    QString yongtu;
    QString dalei;
    QString beizhu;
};

// The order's chosen photos in table order. Throws DbError.
std::vector<ChosenPhoto> chosenPhotos(const QSqlDatabase& db, qint64 kehuid);
// The row of one photo, when it is chosen. Throws DbError.
bool findChosenPhoto(const QSqlDatabase& db, qint64 kehuid, const QString& fname, ChosenPhoto* out);
int chosenCount(const QSqlDatabase& db, qint64 kehuid);

// Where a photo is chosen from: the two places word the refusal differently.
enum class ChosenFrom { Gallery, FullScreen };
// Adds the photo's row; refused when it is chosen already or its name cannot be
// stored. Throws DbError.
Status choosePhoto(const QSqlDatabase& db, qint64 kehuid, const QString& fname, ChosenFrom from);
// Removes the photo's rows. Throws DbError.
void dropPhoto(const QSqlDatabase& db, qint64 kehuid, const QString& fname);

// The remark page's save: usage, category (empty keeps the stored one) and remark.
// Refused when the photo is not chosen; an empty usage writes nothing and sets
// *written false. Throws DbError.
struct PhotoRemark {
    QString yongtu;
    QString dalei;
    QString beizhu;
};
Status saveRemark(const QSqlDatabase& db, qint64 kehuid, const QString& fname,
                  const PhotoRemark& remark, bool* written);

// The counters of the viewer: files in the folder, chosen photos whose file is
// among them (each name once), and the rest. Never negative.
struct PhotoCounts {
    int total = 0;
    int chosen = 0;
    int notChosen = 0;
};
PhotoCounts countPhotos(const QStringList& folderNames, int folderTotal,
                        const std::vector<ChosenPhoto>& chosen);
// The folder's photos without a row, in folder order.
QStringList notChosenNames(const QStringList& folderNames, const std::vector<ChosenPhoto>& chosen);

// The order's customer name and whether its raw photos were imported (drend).
struct PhotoOrder {
    bool found = false;
    QString name;
    QString namev;
    QString qujiandate;
    bool imported = false;
};
PhotoOrder photoOrder(const QSqlDatabase& db, qint64 kehuid);
// Marks the raw photos imported. Throws DbError.
void markPhotosImported(const QSqlDatabase& db, qint64 kehuid);

// The usage choices (table yongtu).
struct Usage {
    qint64 id = 0;
    QString yongtu;
};
std::vector<Usage> usages(const QSqlDatabase& db);
// Refused when empty or too long. Throws DbError.
Status addUsage(const QSqlDatabase& db, const QString& yongtu, qint64* newId = nullptr);
void deleteUsage(const QSqlDatabase& db, qint64 id);

// The two categories (table dalei): the first and the last row name the choices.
struct Category {
    qint64 id = 0;
    QString dalei;
};
std::vector<Category> categories(const QSqlDatabase& db);
Status renameCategory(const QSqlDatabase& db, qint64 id, const QString& name);
struct CategoryChoices {
    QString first = QStringLiteral("入 册");
    QString last = QStringLiteral("买片刻盘");
};
CategoryChoices categoryChoices(const QSqlDatabase& db);

}  // namespace studio::production
