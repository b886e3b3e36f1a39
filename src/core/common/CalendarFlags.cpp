/*
 * Sets both calendar flags from the first skin row by id: skin1 for birthdays and skin2 for
 * anniversaries, each true only when the row exists and the value is nonzero.
 */
#include "core/common/CalendarFlags.h"

#include "core/store/DbError.h"
#include "core/store/Sql.h"

#include <QSqlQuery>

bool BirthdayBySolarCalendar = false;
bool AnniversaryBySolarCalendar = false;

namespace studio {

void loadCalendarFlags(const QSqlDatabase& main) {
    QSqlQuery q =
        sql::exec(main, QStringLiteral("select skin1, skin2 from skin order by id limit 1"));
    const bool found = q.next();
    BirthdayBySolarCalendar = found && q.value(0).toInt() != 0;
    AnniversaryBySolarCalendar = found && q.value(1).toInt() != 0;
}

}  // namespace studio
