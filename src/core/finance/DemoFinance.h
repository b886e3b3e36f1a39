#pragma once

#include <QDate>

class QSqlDatabase;

namespace studio::finance {

// A few weeks of business up to today for a demo studio: bookings with their
// deposits and shooting payments, single-item sales with their pickups, cash
// expenses and operating costs, each written through the program's own calls, so
// the reports and charts show figures. Needs the demo catalogue and staff; runs
// inside the creating transaction; throws DbError. The same day gives the same
// business.
void seedDemoBusiness(const QSqlDatabase& main, const QSqlDatabase& settings, const QDate& today,
                      int days = 28);

// The demo studio a new demo data folder gets: the catalogue and staff, then the
// weeks of business. (Test fixtures seed the catalogue alone, so their journals
// hold only what each test writes.)
void seedDemoStudioWithBusiness(const QSqlDatabase& main, const QSqlDatabase& settings);

}  // namespace studio::finance
