#pragma once

#include "core/store/Sql.h"

#include <QSqlDatabase>
#include <QString>
#include <QStringList>

namespace studio::store {

// Contains-searches of text columns, written once for both engines. SQLite keeps
// a full-text table of trigrams of the columns (fts5), in step with its table
// through plain-SQL triggers; the server keeps a trigram index of each column
// (pg_trgm) that answers the like itself, or none where the server lacks it. The
// bound like decides on both, so the answer is the like's exactly.
struct TrigramIndex {
    QString name;  // the full-text table on SQLite, the indexes' prefix on the server
    QString table;
    QString key;  // the table's integer key
    QStringList columns;
};

// Creates the index of existing rows and keeps it with every later write.
void createTrigramIndex(const QSqlDatabase& db, const TrigramIndex& index);

// The rows of a table whose text holds the typed text literally (% _ \ and quotes
// are plain characters); an empty text finds every row whose text has a value.
struct ContainsSearch {
    // The trigram index of the table; null when the text is not one of its columns.
    const TrigramIndex* index = nullptr;
    QString table;
    QString key;
    // A column, or an expression of the table's columns.
    QString text;
    // A narrow index holding the text, read instead of the whole rows where no
    // trigram index serves (texts shorter than three characters).
    QString narrowIndex;
    QString typed;
};

// The condition on the table's key for the engine of db, with its values bound.
struct Condition {
    QString sql;
    sql::Binds binds;
};
Condition containsCondition(const QSqlDatabase& db, const ContainsSearch& search);

}  // namespace studio::store
