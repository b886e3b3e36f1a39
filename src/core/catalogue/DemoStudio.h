#pragma once

class QSqlDatabase;

namespace studio::catalogue {

// Fills a new data folder with a believable studio: company settings, departments
// and staff, goods categories and goods with prices and stock, packages with their
// goods. Runs inside the creating transaction; throws DbError.
void seedDemoStudio(const QSqlDatabase& main, const QSqlDatabase& settings);

}  // namespace studio::catalogue
