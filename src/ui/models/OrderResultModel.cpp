/*
 * Holds a search result as its sorted order numbers and reads the rows behind them lazily, in
 * pages of TableModel::kBatch rows, caching at most kPagesKept pages in a QCache. Each of run,
 * close and sortBy replaces the keys, drops every cached page and emits replaced. Each
 * OrderResultModel connected to that signal then resets its row count to the result's size.
 * Sorting goes to the database through sortBy instead of being done in memory by TableModel. Cell
 * values are read through row(), which fetches a missing page when it is first needed.
 */
#include "ui/models/OrderResultModel.h"

#include "core/store/Connections.h"
#include "core/store/DbError.h"

namespace studio::ui::models {
namespace {

// Rows are read a page at a time, the step in which lists show long results.
constexpr int kPage = TableModel::kBatch;
// Pages kept: what a list shows and where it was a moment ago.
constexpr int kPagesKept = 48;

// Text and Mark both become Text here; value() turns Mark fields into "√" or empty text, and specs
// centres them.
Kind kindOf(customers::FieldKind kind) {
    switch (kind) {
        case customers::FieldKind::Number:
            return Kind::Number;
        case customers::FieldKind::Money:
            return Kind::Money;
        case customers::FieldKind::Date:
            return Kind::Date;
        case customers::FieldKind::Text:
        case customers::FieldKind::Mark:
            break;
    }
    return Kind::Text;
}

// Makes one spec per list column, in the same order, so a spec's index is also the index into
// columns_ used by value().
QList<TableModel::ColumnSpec> specs(const QList<customers::ListColumn>& columns) {
    QList<TableModel::ColumnSpec> s;
    for (const customers::ListColumn& c : columns) {
        const customers::FieldKind kind = customers::fieldKind(c.field);
        s.append({c.caption, kindOf(kind),
                  kind == customers::FieldKind::Mark ? Qt::Alignment(Qt::AlignCenter)
                                                     : Qt::Alignment()});
    }
    return s;
}

}  // namespace

OrderResult::OrderResult(QObject* parent) : QObject(parent), pages_(kPagesKept) {}

void OrderResult::run(const customers::OrderQuery& query) {
    // The keys are computed before any member changes, so if orderKeys throws DbError the previous
    // result, its query and its pages are left untouched.
    std::vector<qint64> keys = customers::orderKeys(store::mainDb(), query, sort_);
    query_ = query;
    keys_ = std::move(keys);
    open_ = true;
    pages_.clear();
    Q_EMIT replaced();
}

void OrderResult::close() {
    open_ = false;
    keys_.clear();
    query_ = {};
    pages_.clear();
    Q_EMIT replaced();
}

void OrderResult::sortBy(std::optional<customers::OrderField> field, bool descending) {
    const customers::OrderSort sort{field, descending};
    // On a closed result only the sort is stored; the next run uses it.
    if (open_) keys_ = customers::orderKeys(store::mainDb(), query_, sort);
    sort_ = sort;
    // Cached pages are laid out in the old order, so they must be dropped after any re-sort.
    pages_.clear();
    Q_EMIT replaced();
}

const orders::OrderRow* OrderResult::row(int position) const {
    if (position < 0 || position >= size()) return nullptr;
    // Were kPage 100, position 250 would be on page 2, which starts at 200, and would be entry 50
    // of that page.
    const int page = position / kPage;
    QList<orders::OrderRow>* rows = pages_.object(page);
    if (!rows) {
        const int start = page * kPage;
        // The last page may be short: it takes min(kPage, size - start) keys.
        const auto keys = std::span<const qint64>(keys_).subspan(
            size_t(start), size_t(std::min(kPage, size() - start)));
        QList<orders::OrderRow> found;
        try {
            found = customers::ordersOfKeys(store::mainDb(), keys);
        } catch (const DbError&) {
            // Nothing is cached on failure, so a later call for the same page queries the database
            // again.
            return nullptr;  // shown empty; the next paint tries again
        }
        // One entry a number, in the result's order; an order gone meanwhile stays
        // an empty entry.
        auto* aligned = new QList<orders::OrderRow>(qsizetype(keys.size()));
        qsizetype next = 0;
        // found is matched to the keys in a single pass, so it is expected in the same order as
        // keys; a key with no matching row keeps a default entry.
        for (size_t i = 0; i < keys.size(); ++i)
            if (next < found.size() && found[next].kehuid == keys[i])
                (*aligned)[qsizetype(i)] = found[next++];
        // The cache takes ownership of the page; each insert costs 1, so once more than kPagesKept
        // pages are held the least recently used one is deleted.
        pages_.insert(page, aligned);
        rows = aligned;
    }
    const orders::OrderRow& r = rows->at(position % kPage);
    // An entry whose kehuid is 0 counts as absent and gives nullptr.
    return r.kehuid == 0 ? nullptr : &r;
}

OrderResultModel::OrderResultModel(OrderResult* result, QList<customers::ListColumn> columns,
                                   QObject* parent, bool numbered)
    : TableModel(specs(columns), parent), result_(result), columns_(std::move(columns)) {
    setNumbered(numbered);
    // Any run, close or sortBy on the shared result resets this list, along with any other list
    // that shows the same result.
    connect(result_, &OrderResult::replaced, this, &OrderResultModel::reset);
    reset();
}

void OrderResultModel::reset() {
    beginResetModel();
    rowsReplaced(result_->size());
    endResetModel();
}

const orders::OrderRow* OrderResultModel::orderAt(int row) const {
    // storedIndex turns the view row into the stored position, which is the position in the
    // result.
    return row >= 0 && row < totalRows() ? result_->row(storedIndex(row)) : nullptr;
}

void OrderResultModel::sort(int column, Qt::SortOrder order) {
    std::optional<customers::OrderField> field;
    // In a numbered list view column 0 is "序号", so view column 3 is list column 2; the number
    // column or a negative column leaves field empty, which sorts by order number.
    const int c = numbered() ? column - 1 : column;
    if (c >= 0 && c < columns_.size()) field = columns_.at(c).field;
    try {
        // A negative column always sorts ascending, whatever order is passed.
        result_->sortBy(field, column >= 0 && order == Qt::DescendingOrder);
    } catch (const DbError& e) {
        // The view calls sort, so a read failure is reported through failed instead of being
        // thrown.
        Q_EMIT failed(e.userMessage());
    }
}

QVariant OrderResultModel::value(int stored, int column) const {
    const orders::OrderRow* row = result_->row(stored);
    if (!row) return {};
    const customers::OrderField field = columns_.at(column).field;
    const QVariant v = customers::fieldValue(*row, field);
    // Mark fields are shown as a check mark when true and as empty text when false.
    if (customers::fieldKind(field) == customers::FieldKind::Mark)
        return v.toBool() ? QStringLiteral("√") : QString();
    return v;
}

QString OrderResultModel::storedKey(int stored) const {
    return stored >= 0 && stored < result_->size()
               ? QString::number(result_->keys()[size_t(stored)])
               : QString();
}

}  // namespace studio::ui::models
