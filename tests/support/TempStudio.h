#pragma once

#include "core/store/DataFolder.h"
#include "core/store/DataFolderSetup.h"

#include <QSqlDatabase>
#include <QTemporaryDir>
#include <QVariant>
#include <optional>

namespace studio::test {

// A new data folder in a temporary directory, opened as the program's shared
// connections; removed again when the fixture goes. With YINGLOU_TEST_POSTGRESQL
// set ("host=… port=… user=…") the folder names a new database on that server
// instead, dropped again with the fixture.
// The server named by YINGLOU_TEST_POSTGRESQL, without a database; nullopt when
// the tests run on SQLite.
std::optional<store::ServerSettings> testServer();
// Creates a new empty database on the server for one test studio.
store::ServerSettings newTestDatabase(const store::ServerSettings& server);
void dropTestDatabase(const store::ServerSettings& server);

// Each row of a statement as its values' texts joined by separator (a null as
// empty): whole rows compared in a check, without SQLite's joining of numbers
// and texts in SQL, which the server refuses.
QStringList rowTexts(const QSqlDatabase& db, const QString& statement,
                     const QString& separator = QStringLiteral("|"));

class TempStudio {
public:
    explicit TempStudio(store::SetupOptions options = {});
    ~TempStudio();
    TempStudio(const TempStudio&) = delete;
    TempStudio& operator=(const TempStudio&) = delete;

    bool ok() const { return ok_; }
    const QString& error() const { return error_; }
    DataFolder folder() const { return DataFolder(dir_.path()); }
    QString path() const { return dir_.path(); }
    QSqlDatabase main() const;
    QSqlDatabase settings() const;

    // Rows of a table matching an optional condition (a constant of the test).
    int count(const QString& table, const QString& where = QString()) const;
    // One value by statement, for checks.
    QVariant value(const QString& statement) const;
    // Runs a statement of the test's own (fixture data).
    void exec(const QString& statement) const;

    // The server the studio lives on when the tests run against one
    // (YINGLOU_TEST_POSTGRESQL); empty database otherwise.
    const store::ServerSettings& server() const { return server_; }

private:
    QTemporaryDir dir_;
    store::ServerSettings server_;
    bool ok_ = false;
    QString error_;
};

}  // namespace studio::test
