#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <optional>

#include "core/sideservices/ServiceBookings.h"

class QLineEdit;
class QWidget;

namespace studio::ui {

// The entry boxes the side-service windows share.

// A date box: takes digits and "-" (and a time with withTime), gets today (or now,
// "yyyy-MM-dd hh:mm") when it is entered or clicked empty, and undoes text that is
// no date.
QLineEdit* sideDateBox(QWidget* parent, const char* name, bool withTime);
// An amount box: digits, "." and optionally "-"; a number is shown "0.00" when the
// box is left.
QLineEdit* sideAmountBox(QWidget* parent, const char* name, bool allowMinus);

// The couple of the card's order, read for a new booking; nullopt after saying
// "没有该客户资料。" or the database's message.
std::optional<sideservices::CoupleFromOrder> coupleForNewBooking(QWidget* parent,
                                                                 const QString& card);

// Enter in a field moves the focus to the next one of the chain (the last goes to
// the first of wrapTo, when given).
class EnterChain : public QObject {
public:
    EnterChain(QObject* parent, QList<QWidget*> fields);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QList<QPointer<QWidget>> fields_;
};

}  // namespace studio::ui
