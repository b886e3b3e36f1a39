#pragma once

#include "core/production/StageLines.h"

#include <QList>
#include <QWidget>
#include <vector>

class QLabel;
class QStackedWidget;
class QTableWidget;
class QTableWidgetItem;

namespace studio::ui {

// The two lists of the post-production and pickup windows: 套系商品 beside 增加商品,
// one row per goods line of the order. The host says which columns there are and
// which field of a line each shows; the grids tell it which line a click, a Space
// on the ticking column, or an edited cell belongs to.
class StageLineGrids : public QWidget {
    Q_OBJECT
public:
    // What of a line a column shows: texts, or ticks for the two marks.
    enum class Field { Name, Quantity, Finished, FinishedOn, FinishedBy, Collected, CollectedOn };
    struct Column {
        const char16_t* caption;
        Field field;
        int width = 0;          // 0: takes the free width
        bool editable = false;  // the operator types or chooses in it
    };

    StageLineGrids(std::vector<Column> columns, int tickColumn, QWidget* parent = nullptr);

    QTableWidget* packageGrid() const { return grids_[0]; }
    QTableWidget* addedGrid() const { return grids_[1]; }
    // A page shown instead of the added list (the pickup window's status panel).
    void addAlternativePage(QWidget* page);
    void showAlternativePage(bool shown, const QString& caption);
    bool alternativePageShown() const;

    // Rebuilds both lists from the lines (kept by the host).
    void setLines(const QList<production::StageLine>* lines);
    void showLine(int index);

signals:
    void lineClicked(int index, int column);
    void lineEdited(int index, int column, const QString& text);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    int lineIndex(const QTableWidget* grid, int row) const;

    std::vector<Column> columns_;
    int tickColumn_;
    const QList<production::StageLine>* lines_ = nullptr;
    QTableWidget* grids_[2] = {};
    QLabel* addedCaption_ = nullptr;
    QStackedWidget* addedPages_ = nullptr;
    bool filling_ = false;
};

}  // namespace studio::ui
