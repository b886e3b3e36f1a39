#pragma once

#include <QSqlDatabase>

namespace studio {

// Registers the program's SQL helpers on a connection:
//   cents(x)            amount text → integer cents; "" and non-numbers give 0
//   money(c)            integer cents → "0.00" text
//   days_between(a, b)  whole days from date a to date b (NULL when either is no date)
//   months_between(a,b) calendar months from a to b
//   today()             the local date "yyyy-MM-dd"
//   is_integer(x)       1 when the text is a whole number
bool registerSqlFunctions(const QSqlDatabase& db);

}  // namespace studio
