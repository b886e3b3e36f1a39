#pragma once

#include "core/common/Status.h"

#include <QSqlDatabase>
#include <QString>
#include <optional>
#include <vector>

namespace studio::catalogue {

// A goods category. Goods refer to it by name, so names are unique.
struct Category {
    qint64 id = 0;
    QString name;
    bool physical = false;  // fenlei: physical goods kept in stock ("实物商品")
};

inline QString kindText(bool physical) {
    return physical ? QStringLiteral("实物商品") : QStringLiteral("虚拟商品");
}

// Every category, in the order they were made. Throws DbError.
std::vector<Category> categories(const QSqlDatabase& db);
std::optional<Category> category(const QSqlDatabase& db, qint64 id);
std::optional<Category> categoryByName(const QSqlDatabase& db, const QString& name);

// Adds a category; refuses an empty or existing name. Throws DbError.
Status addCategory(const QSqlDatabase& db, const QString& name, bool physical);
// Renames a category and sets its kind; its goods move to the new name and take
// the kind as their own. One transaction. Throws DbError.
Status updateCategory(const QSqlDatabase& db, qint64 id, const QString& name, bool physical);
// Deletes a category with all its goods. One transaction. Throws DbError.
void deleteCategory(const QSqlDatabase& db, qint64 id);

}  // namespace studio::catalogue
