#pragma once

#include "core/orders/GoodsLines.h"
#include "core/orders/GoodsLinesMoney.h"
#include "core/orders/GoodsLinesStore.h"

#include <QWidget>

class QLabel;
class QLineEdit;
class QTableWidget;

namespace studio::ui {

class GoodsCataloguePanel;
class GoodsCellDelegate;

// The goods lines of one order as every order window shows them: 套系商品
// (StringGrid1), 被替换商品 (StringGrid2), 增加商品 (StringGrid3), the goods
// catalogue beside them, the staff list and price editor inside the added list,
// and the figures 应收款 / 已收款 / 欠款. The rules live in orders::GoodsLines; this
// widget shows the lines and passes the operator's actions to them.
//
// A host window (booking, shooting, selection, ...) creates it with its variant,
// feeds it the order's money fields, fills or loads the lines, passes lines() to
// its one core save (which checks and writes them), shows a refused line with
// showIssue and, after the save, calls markSaved with the keys it got back.
class GoodsLineEditor : public QWidget {
    Q_OBJECT
public:
    explicit GoodsLineEditor(const orders::GoodsVariant& variant, QWidget* parent = nullptr);
    ~GoodsLineEditor() override;

    const orders::GoodsLines& lines() const { return lines_; }
    const orders::GoodsVariant& variant() const { return lines_.variant(); }
    QTableWidget* grid(orders::GoodsGrid grid) const { return grids_[static_cast<int>(grid)]; }
    GoodsCataloguePanel* catalogue() const { return catalogue_; }
    // The figures boxes, for a host that places them in its own layout.
    QWidget* figuresPanel() const { return figuresPanel_; }

    // Lines. These throw DbError; the host shows its message.
    void fillFromPackage(const QString& taoxiid);
    void loadOrder(qint64 kehuid);
    void clearLines();
    // For hosts with needs of their own: change the lines, then refresh().
    orders::GoodsLines& editLines() { return lines_; }
    void refresh();

    // A line the save refused: selects the cell and shows the prompt.
    void showIssue(const orders::SaveIssue& issue);
    // After the host committed the lines, with the keys they were stored under.
    void markSaved(const orders::LineKeys& keys);
    // After a save that did not write the lines (the order's own page closes).
    void markSaved();

    bool goodsChanged() const { return lines_.changed(); }
    // Shown only: no cell takes typing, no line is added, replaced or deleted (the
    // review shows an order this way).
    void setReadOnly(bool readOnly);
    bool isReadOnly() const { return readOnly_; }
    void setPickupFinished(bool finished) { lines_.setPickupFinished(finished); }

    // The order's money fields; each change recomputes the figures.
    void setAmount(orders::OrderAmount field, const QString& text);
    void setAmounts(const orders::OrderAmounts& amounts);
    // Follows a host's field: every text change is taken over.
    void watchAmount(orders::OrderAmount field, QLineEdit* edit);
    const orders::OrderAmounts& amounts() const { return amounts_; }
    const orders::MoneyFigures& figures() const { return figures_; }
    QString arrearsText() const { return figures_.arrearsText(); }
    QString goodsAreaText() const { return orders::goodsAreaText(lines_); }

    // The catalogue beside the lists ("添加商品" toggles it).
    void showCatalogue(orders::AddTarget preset);
    void hideCatalogue();
    bool catalogueShown() const;
    void reloadCatalogue();

signals:
    // The goods-changed flag went on or off (hosts enable "保存商品" with it).
    void goodsChangedChanged(bool changed);
    void linesChanged();
    void figuresChanged();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    friend class GoodsCellDelegate;
    enum class CellEditor { None, Typed, Price, Staff };
    CellEditor cellEditor(orders::GoodsGrid grid, int row, int column) const;
    void commitCell(orders::GoodsGrid grid, int row, int column, const QString& text);
    void watchCellEditor(QWidget* editor);

    QWidget* buildGrid(orders::GoodsGrid grid);
    QWidget* buildFigures();
    void addActions(orders::GoodsGrid grid);
    void deleteByKey(orders::GoodsGrid grid);
    void deleteByMenu(orders::GoodsGrid grid);
    void replaceByMenu();
    void returnByMenu();
    void addFromCatalogue(const QString& spid, orders::AddTarget target);
    void toggleCatalogue(orders::AddTarget preset);
    void linesEdited();
    void recomputeFigures();
    void reportFlag();
    void promptLater(const QString& title, const QString& text);
    orders::GoodsGrid gridOf(const QObject* object, bool* found) const;

    orders::GoodsLines lines_;
    orders::OrderAmounts amounts_;
    orders::MoneyFigures figures_;
    QTableWidget* grids_[3] = {};
    GoodsCataloguePanel* catalogue_ = nullptr;
    QWidget* figuresPanel_ = nullptr;
    QLineEdit* receivable_ = nullptr;
    QLineEdit* received_ = nullptr;
    QLineEdit* arrears_ = nullptr;
    QLabel* problem_ = nullptr;
    int widenedBy_ = 0;
    int movedBy_ = 0;
    bool reportedChanged_ = false;
    bool readOnly_ = false;
};

}  // namespace studio::ui
