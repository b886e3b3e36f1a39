#pragma once

#include "core/common/Money.h"
#include "core/common/Status.h"

#include <QSqlDatabase>
#include <QString>
#include <optional>
#include <vector>

namespace studio::catalogue {

// A package (套系) a couple books.
struct Package {
    QString taoxiid;  // package number: digits, unique
    QString taoxiname;
    QString taoxijiage;  // price, "0.00"
    QString zs;          // number of photos included
};

// Packages in the order they were made, or by number read as an integer.
std::vector<Package> packages(const QSqlDatabase& db, bool numericOrder = false);
std::optional<Package> package(const QSqlDatabase& db, const QString& taoxiid);

// The first package whose number is not a whole number, as the refusal to sort;
// success when every number is one.
Status checkPackageNumbers(const QSqlDatabase& db);

// Adds a package: all four boxes given, a number of digits that no package has, a
// price and a photo count that are numbers. The price is stored "0.00".
Status addPackage(const QSqlDatabase& db, Package p);
// Stores name, price and photo count of the package with this number.
Status updatePackage(const QSqlDatabase& db, Package p);
// Deletes a package with both of its goods lists. One transaction.
void deletePackage(const QSqlDatabase& db, const QString& taoxiid);

// A goods line included in a package, as the package-goods grid shows it.
struct PackageGoodsLine {
    QString spid;
    QString quantity;
    QString name;           // "" when the number is no longer in the catalogue
    QString purchasePrice;  // "0.00" when unknown
};

std::vector<PackageGoodsLine> packageGoods(const QSqlDatabase& db, const QString& taoxiid);
// Fills name and purchase price of a line from the catalogue.
PackageGoodsLine describeLine(const QSqlDatabase& db, const QString& spid, const QString& quantity);
// Σ purchase price × quantity.
Money packageCost(const std::vector<PackageGoodsLine>& lines);
// Replaces the package's goods with these lines, in order. Every line is checked
// before anything changes; the old list is replaced in one transaction.
Status savePackageGoods(const QSqlDatabase& db, const QString& taoxiid,
                        const std::vector<PackageGoodsLine>& lines);

}  // namespace studio::catalogue
