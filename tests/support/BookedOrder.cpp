/*
 * Fills in the required booking fields a test left blank with fixed values, then saves through
 * orders::book. bookedOrder reduces that result to the new order's number.
 */
#include "support/BookedOrder.h"

namespace studio::test {

orders::BookingResult bookOrder(const QSqlDatabase& db, orders::BookingForm form,
                                const orders::GoodsLines* lines, const QString& branch,
                                const QDate& today) {
    // A field holding only spaces counts as empty and is replaced. Any other value, however odd,
    // is kept as given.
    auto fill = [](QString& field, const char16_t* value) {
        if (field.trimmed().isEmpty()) field = QString::fromUtf16(value);
    };
    fill(form.taoxiid, u"1");
    fill(form.jiage, u"0");
    fill(form.zengsongzhangshu, u"0");
    fill(form.bumen, u"1");
    fill(form.fuzeren, u"张丽");
    orders::BookingDraft draft;
    draft.form = form;
    draft.lines = lines;
    draft.branch = branch;
    draft.today = today;
    return orders::book(db, draft);
}

qint64 bookedOrder(const QSqlDatabase& db, const orders::BookingForm& form,
                   const orders::GoodsLines* lines, const QString& branch) {
    // Always books on bookOrder's default day, since no date is passed on.
    return bookOrder(db, form, lines, branch).kehuid;
}

}  // namespace studio::test
