#pragma once

// What the shooting-stage window tests share: a demo studio, orders booked through
// the booking core, and ways to reach controls by name.

#include "core/access/CurrentOperator.h"
#include "core/catalogue/DemoStudio.h"
#include "core/catalogue/Packages.h"
#include "core/common/Dates.h"
#include "core/common/Money.h"
#include "core/orders/Booking.h"
#include "core/orders/GoodsLinesMoney.h"
#include "core/orders/GoodsLinesStore.h"
#include "core/store/Connections.h"
#include "core/store/Sql.h"
#include "support/BookedOrder.h"
#include "support/TempStudio.h"
#include "uisupport/ListCells.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QtTest>

namespace shooting_test {

using namespace studio;

inline store::SetupOptions demoStudio() {
    store::SetupOptions o;
    o.seed = catalogue::seedDemoStudio;
    return o;
}

// The super user at the desk (every right, no discount floor).
inline void signIn() {
    CurrentOperator = {QStringLiteral("01"), QStringLiteral("0"), QStringLiteral("管理员")};
}

struct Booked {
    QString card;
    QString package = QStringLiteral("2");  // 唯美韩式, 2999.00, 8 goods
    QString deposit = QStringLiteral("500");
    QDate shootDay = dates::today();
    // Added goods "spid:quantity:price" sold at booking.
    QStringList added;
    QString bride = QStringLiteral("李梅");
    QString groom = QStringLiteral("王强");
};

// Books an order as the booking window would: package lines, added lines with
// their staff, the deposit, and the arrears.
inline qint64 book(const Booked& b) {
    const QSqlDatabase db = store::mainDb();
    orders::BookingForm f;
    f.member = b.card;
    f.name = b.groom;
    f.namev = b.bride;
    for (const catalogue::Package& p : catalogue::packages(db, true))
        if (p.taoxiid == b.package) {
            f.taoxiid = p.taoxiid;
            f.taoxiname = p.taoxiname;
            f.jiage = p.taoxijiage;
            f.zengsongzhangshu = p.zs;
        }
    f.bumen = QStringLiteral("1");
    f.fuzeren = QStringLiteral("李婷");
    f.dingjin = b.deposit;
    f.paizhaodate = dates::toText(b.shootDay);
    orders::applyBookingDefaults(f, dates::today());
    orders::GoodsLines lines(db, orders::GoodsVariant::booking());
    lines.fillFromPackage(b.package, dates::today());
    for (const QString& item : b.added) {
        const QStringList parts = item.split(u':');
        lines.addFromCatalogue(parts[0], orders::AddTarget::Consumption, dates::today());
        const int row = lines.dataRows(orders::GoodsGrid::Added) - 1;
        lines.setCell(orders::GoodsGrid::Added, row, orders::AddedCol::Quantity, parts[1]);
        lines.setCell(orders::GoodsGrid::Added, row, orders::AddedCol::Price, parts[2]);
        lines.commitStaff(row, QStringLiteral("王芳"));
    }
    return test::bookedOrder(db, f, &lines);
}

inline qint64 book(const QString& card) {
    Booked b;
    b.card = card;
    return book(b);
}

template <typename T>
T* child(const QObject* parent, const QString& name) {
    T* found = parent->findChild<T*>(name);
    if (!found) qWarning("no control %s", qPrintable(name));
    return found;
}
inline QLineEdit* edit(const QObject* w, const QString& name) {
    return child<QLineEdit>(w, name);
}
inline QPushButton* button(const QObject* w, const QString& name) {
    return child<QPushButton>(w, name);
}
inline QComboBox* list(const QObject* w, const QString& name) {
    return child<QComboBox>(w, name);
}

// Typed as by the keyboard (the box's key rules apply); Chinese text, which the
// test keyboard cannot type, is put in as an input method would.
inline void type(QLineEdit* field, const QString& text) {
    field->setFocus();
    field->clear();
    bool latin = true;
    for (QChar c : text) latin = latin && c.unicode() < 128;
    if (latin)
        QTest::keyClicks(field, text);
    else
        field->insert(text);
}

inline QString value(const test::TempStudio& studio, const QString& statement) {
    return studio.value(statement).toString();
}

// The row of a table whose column holds the text; -1 when none does.
inline int rowWith(const QTableWidget* table, int column, const QString& text) {
    for (int r = 0; r < table->rowCount(); ++r)
        if (table->item(r, column) && table->item(r, column)->text() == text) return r;
    return -1;
}

using test::cell;
using test::rowWith;

// A top-level window of a class, when one is open.
template <typename T>
T* openWindow() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* t = qobject_cast<T*>(w); t && t->isVisible()) return t;
    return nullptr;
}

}  // namespace shooting_test
