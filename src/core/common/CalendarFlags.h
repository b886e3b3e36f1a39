#pragma once

// Whether birthdays and wedding anniversaries are kept in the solar calendar
// (true) or the lunar one (false). Read from table skin at start and rewritten by
// the calendar setting; the birthday and anniversary lists read them.
extern bool BirthdayBySolarCalendar;
extern bool AnniversaryBySolarCalendar;

class QSqlDatabase;

namespace studio {
// Sets both flags from the single skin row (false when there is none).
void loadCalendarFlags(const QSqlDatabase& main);
}  // namespace studio
