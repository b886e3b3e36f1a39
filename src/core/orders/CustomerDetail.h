#pragma once

#include "core/common/Status.h"

#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <optional>

namespace studio::orders {

// The couple's contact data as kept on an order (and on a VIP member row).
struct CoupleData {
    QString name, tel, addr, npostb, nwork;                       // groom
    QString namev, jiehundate, vaddr, vwork, vbir, vtel, vpostb;  // bride
    QString keyuandi;                                             // where they come from
};

CoupleData coupleOfOrder(const QSqlDatabase& db, qint64 kehuid);
// The data of the first finished earlier order of the card, if any.
std::optional<CoupleData> earlierFinishedOrder(const QSqlDatabase& db, const QString& card,
                                               qint64 exceptKehuid);
QStringList customerOrigins(const QSqlDatabase& db);

// Completes a new order's contact data: the bride's mobile and the origin are
// required; a booking that reached the VIP threshold adds the card to the members
// (once). One transaction; throws DbError.
Status saveCustomerDetail(const QSqlDatabase& db, qint64 kehuid, const CoupleData& data,
                          bool vipUpgrade, std::optional<qint64> version = std::nullopt);

// Card number changes and the couple data of a card.
//
// Replaces a lost card number everywhere it is kept (orders, members, goods lines,
// payments, and the tables of side services that carry it), in one transaction.
// Refuses a new number that any order or member already uses.
Status changeCardNumber(const QSqlDatabase& db, const QString& oldCard, const QString& newCard);

// The first order's data of a card; nullopt when no order carries the card.
std::optional<CoupleData> coupleOfCard(const QSqlDatabase& db, const QString& card);
// Writes the couple data into every order of the card and its member row.
// Throws DbError.
void saveCoupleOfCard(const QSqlDatabase& db, const QString& card, const CoupleData& data);

}  // namespace studio::orders
