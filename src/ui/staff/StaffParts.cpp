/*
 * Builds the small widgets the staff statistics windows share: date pickers named for lookup and
 * shown in the studio's date format, a labelled from/to period row that callers extend with their
 * own buttons, a captioned wrapper box, and the lookup of this installation's branch.
 */
#include "ui/staff/StaffParts.h"

#include "core/common/Dates.h"
#include "core/orders/Booking.h"
#include "core/store/Connections.h"

#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace studio::ui {

QDateEdit* staffDateBox(const QDate& day, const char* name, QWidget* parent) {
    auto* edit = new QDateEdit(day, parent);
    edit->setObjectName(QString::fromLatin1(name));
    edit->setDisplayFormat(QString::fromLatin1(dates::kFormat));
    edit->setCalendarPopup(true);
    return edit;
}

finance::Period PeriodBoxes::period() const {
    return {from->date(), to->date()};
}

PeriodBoxes addPeriodRow(QBoxLayout* layout, QWidget* parent, const char* prefix,
                         const QString& fromCaption, const QString& toCaption, int daysBack) {
    const QDate today = dates::today();
    const QByteArray p(prefix);
    PeriodBoxes boxes;
    // Object names come from the prefix, so prefix "salary" gives pickers named "salaryFrom" and
    // "salaryTo"; with the default daysBack of 30 the from picker starts thirty days before today.
    boxes.from = staffDateBox(today.addDays(-daysBack), (p + "From").constData(), parent);
    boxes.to = staffDateBox(today, (p + "To").constData(), parent);
    // The row has no parent until addLayout below takes it in; callers append their commands to it
    // through boxes.row.
    boxes.row = new QHBoxLayout;
    auto* fromLabel = new QLabel(fromCaption, parent);
    fromLabel->setBuddy(boxes.from);
    auto* toLabel = new QLabel(toCaption, parent);
    toLabel->setBuddy(boxes.to);
    boxes.row->addWidget(fromLabel);
    boxes.row->addWidget(boxes.from);
    boxes.row->addWidget(toLabel);
    boxes.row->addWidget(boxes.to);
    layout->addLayout(boxes.row);
    return boxes;
}

QWidget* captioned(const QString& caption, QWidget* content, QWidget* parent) {
    auto* box = new QWidget(parent);
    auto* v = new QVBoxLayout(box);
    v->setContentsMargins(0, 0, 0, 0);
    auto* label = new QLabel(caption, box);
    label->setBuddy(content);
    v->addWidget(label);
    // Content is reparented into the box, so a widget made under another parent ends up owned by
    // the caption box; stretch 1 gives it all spare height below the label.
    content->setParent(box);
    v->addWidget(content, 1);
    return box;
}

QString currentBranch() {
    return orders::branchId(store::settingsDb());
}

}  // namespace studio::ui
