#pragma once

#include "core/common/Dates.h"
#include "core/common/Money.h"
#include "ui/models/TableModel.h"

#include <QDate>
#include <QVariant>
#include <functional>
#include <type_traits>
#include <vector>

namespace studio::ui::models {

// One column of a RowModel: its caption, its kind and how a row gives its value.
// Values are a QString (text), a number or numeric text (Number), cents (Money)
// or a QDate (Date); the builders in Columns<Row> convert the row's fields.
template <class Row>
struct Column {
    QString caption;
    Kind kind = Kind::Text;
    std::function<QVariant(const Row&)> value;
    Qt::Alignment alignment = {};
    std::function<bool(const Row&)> red;  // this cell red when it holds

    Column centred() && {
        alignment = Qt::AlignCenter;
        return std::move(*this);
    }
    Column redWhen(std::function<bool(const Row&)> predicate) && {
        red = std::move(predicate);
        return std::move(*this);
    }
};

// The column builders for one row type: a field of the row, or a function of it.
//
//     using C = Columns<orders::OrderRow>;
//     auto* model = new RowModel<orders::OrderRow>(
//         {C::text(QStringLiteral("会员卡号"), &orders::OrderRow::member),
//          C::money(QStringLiteral("套系价格"), &orders::OrderRow::jiage),
//          C::date(QStringLiteral("取件时间"), &orders::OrderRow::qujiandate)},
//         this);
template <class Row>
struct Columns {
    template <class Field>
    static Column<Row> text(const QString& caption, Field field) {
        return of(Kind::Text, caption, field);
    }
    template <class Field>
    static Column<Row> number(const QString& caption, Field field) {
        return of(Kind::Number, caption, field);
    }
    template <class Field>
    static Column<Row> money(const QString& caption, Field field) {
        return of(Kind::Money, caption, field);
    }
    template <class Field>
    static Column<Row> date(const QString& caption, Field field) {
        return of(Kind::Date, caption, field);
    }
    // A field is a pointer to a member of the row or a function of the row.
    template <class Field>
    static Column<Row> of(Kind kind, const QString& caption, Field field) {
        return {caption, kind, [kind, field](const Row& r) {
                    if constexpr (std::is_member_object_pointer_v<Field>)
                        return value(kind, r.*field);
                    else
                        return value(kind, field(r));
                }};
    }

private:
    // Stored text is read as the column's kind: an amount as cents, a date as a date.
    static QVariant value(Kind kind, const QString& text) {
        if (kind == Kind::Money) return QVariant(Money::parse(text).cents());
        if (kind == Kind::Date) return QVariant(dates::fromText(text));
        return QVariant(text);
    }
    static QVariant value(Kind, const Money& m) { return QVariant(m.cents()); }
    template <class T>
    static QVariant value(Kind, const T& v) {
        return QVariant::fromValue(v);
    }
};

// The rows of a list, given as a list of row structs: the view shows the columns
// of each row; a window reads the chosen row back as its struct (rowAt).
template <class Row>
class RowModel : public TableModel {
public:
    explicit RowModel(QList<Column<Row>> columns, QObject* parent = nullptr)
        : TableModel(specs(columns), parent), columns_(std::move(columns)) {}

    void setRows(QList<Row> rows) {
        beginResetModel();
        rows_ = std::move(rows);
        rowsReplaced(int(rows_.size()));
        endResetModel();
    }
    void setRows(const std::vector<Row>& rows) { setRows(QList<Row>(rows.begin(), rows.end())); }
    void clear() { setRows(QList<Row>()); }
    // The rows as given, whatever the view's order.
    const QList<Row>& rows() const { return rows_; }
    // The row shown at a position of the view.
    const Row& rowAt(int row) const { return rows_.at(storedIndex(row)); }

    void setRedWhen(std::function<bool(const Row&)> predicate) { red_ = std::move(predicate); }
    void setKey(std::function<QString(const Row&)> key) { key_ = std::move(key); }

protected:
    QVariant value(int stored, int column) const override {
        return columns_.at(column).value(rows_.at(stored));
    }
    bool rowRed(int stored) const override { return red_ && red_(rows_.at(stored)); }
    bool cellRed(int stored, int column) const override {
        const auto& red = columns_.at(column).red;
        return red && red(rows_.at(stored));
    }
    QString storedKey(int stored) const override {
        return key_ ? key_(rows_.at(stored)) : QString();
    }

private:
    static QList<ColumnSpec> specs(const QList<Column<Row>>& columns) {
        QList<ColumnSpec> s;
        for (const Column<Row>& c : columns) s.append({c.caption, c.kind, c.alignment});
        return s;
    }

    QList<Column<Row>> columns_;
    QList<Row> rows_;
    std::function<bool(const Row&)> red_;
    std::function<QString(const Row&)> key_;
};

}  // namespace studio::ui::models
