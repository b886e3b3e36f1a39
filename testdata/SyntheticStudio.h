#pragma once

#include "core/common/Status.h"

#include <QDate>
#include <QString>
#include <functional>

namespace studio::testdata {

// A synthetic studio for measuring the program and for the crash test: the demo
// catalogue and staff, and years of orders that walk the workflow through the
// program's own rules, with dates spread over the years. The same seed gives the
// same studio.
struct SyntheticOptions {
    int years = 1;
    int ordersPerYear = 2000;
    quint32 seed = 20261213;
    QDate lastDay = QDate(2026, 12, 13);  // "today" of the studio
    std::function<void(int done, int total)> progress;
    // Business outside the orders, every day of the years: single-item sales (with
    // their pickups), cash expenses; and the month's rent, utilities and advertising.
    int salesPerDay = 15;
    int expensesPerDay = 5;
};

struct SyntheticSummary {
    int orders = 0, withdrawn = 0, cancelled = 0, finished = 0, withArrears = 0;
    int sales = 0, expenses = 0, costs = 0;
};

// Creates the data folder (it must not exist yet) and fills it.
Status generateStudio(const QString& folder, const SyntheticOptions& options,
                      SyntheticSummary* summary = nullptr);

// The sizes the benchmarks and tests use.
SyntheticOptions smallStudio();  // 1 year, ~2,000 orders
SyntheticOptions largeStudio();  // 20 years, ~200,000 orders

}  // namespace studio::testdata
