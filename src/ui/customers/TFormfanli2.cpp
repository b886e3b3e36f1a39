/*
 * Lets a member spend points on goods. The window shows the member's details and points, a grid of
 * rebate lines loaded from rebateLines, and a goods catalogue whose choices append new lines.
 * Every change to the lines recomputes the rebate value and the points left; lines() reads the
 * grid back into RebateLine values for both the figures and saving. open keeps a single window
 * through OneWindow. save hands the lines to saveRebateLines and may retry once when points would
 * go negative, and print previews the rebate with company values.
 */
#include "ui/customers/TFormfanli2.h"

#include "core/access/CurrentOperator.h"
#include "core/common/Dates.h"
#include "core/orders/GoodsLinesStore.h"
#include "core/reports/ReportCompany.h"
#include "core/store/Connections.h"
#include "core/store/DbError.h"
#include "ui/shell/Messages.h"
#include "ui/widgets/FormParts.h"
#include "ui/widgets/GoodsLineEditorCatalogue.h"
#include "ui/widgets/Hint.h"
#include "ui/widgets/OneWindow.h"
#include "ui/widgets/ReportPreview.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace studio::ui {

namespace {

// Column order of the grid: appendLine and lines() address cells by these values, and Cols is the
// column count.
enum Col {
    IdCol,
    NameCol,
    PriceCol,
    QuantityCol,
    StaffCol,
    DateCol,
    PdfCol,
    QjfCol,
    AreaCol,
    Cols
};

QLabel* valueLabel(QWidget* parent, const char* name, const QString& text) {
    auto* l = new QLabel(text, parent);
    l->setObjectName(QString::fromLatin1(name));
    return l;
}

}  // namespace

TFormfanli2* TFormfanli2::open(const customers::MemberPoints& member, QWidget* parent) {
    // Closing the open window first keeps a single rebate window; claim in the constructor
    // registers the new one.
    if (auto* open = OneWindow::current<TFormfanli2>()) open->close();
    auto* window = new TFormfanli2(member, parent);
    // The window is modeless and deletes itself on close.
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->show();
    window->raise();
    window->activateWindow();
    return window;
}

TFormfanli2::TFormfanli2(const customers::MemberPoints& member, QWidget* parent)
    : QDialog(parent), member_(member), points_(member.points.value_or(0)) {
    setObjectName(QStringLiteral("TFormfanli2"));
    setWindowTitle(QStringLiteral("会 员 返 利"));
    // Registers this window so that the next open call finds and closes it.
    OneWindow::claim(this, objectName());
    auto* layout = new QVBoxLayout(this);
    auto* head = new QGridLayout;
    const std::pair<QString, QString> fields[] = {
        {QStringLiteral("会员卡号："), member.member.member},
        {QStringLiteral("女宾姓名："), member.member.namev},
        {QStringLiteral("男宾姓名："), member.member.name},
        {QStringLiteral("联系电话："), member.member.tel},
        {QStringLiteral("身份证号："), member.member.shenfenzheng},
        {QStringLiteral("会员积分："), customers::pointsText(points_)}};
    int i = 0;
    for (const auto& [caption, value] : fields) {
        // Three caption and value pairs fill each row; the fifth field, i = 4, goes to row 1,
        // columns 2 and 3.
        head->addWidget(new QLabel(caption, this), i / 3, (i % 3) * 2);
        head->addWidget(new QLabel(value, this), i / 3, (i % 3) * 2 + 1);
        ++i;
    }
    layout->addLayout(head);

    auto* middle = new QHBoxLayout;
    grid_ = new QTableWidget(0, Cols, this);
    grid_->setObjectName(QStringLiteral("rebateGrid"));
    grid_->setHorizontalHeaderLabels(
        {QStringLiteral("编号"), QStringLiteral("商品名称"), QStringLiteral("单价"),
         QStringLiteral("数量"), QStringLiteral("服务人员"), QStringLiteral("日期"),
         QStringLiteral("pdf"), QStringLiteral("qjf"), QStringLiteral("mianji")});
    // The hidden columns hold the line's date, flags and area so that lines() can return them
    // unchanged.
    for (int c : {DateCol, PdfCol, QjfCol, AreaCol}) grid_->setColumnHidden(c, true);
    grid_->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid_->horizontalHeader()->setSectionResizeMode(NameCol, QHeaderView::Stretch);
    // Any cell edit, such as a new price or quantity, recomputes the figures.
    connect(grid_, &QTableWidget::itemChanged, this, &TFormfanli2::refigure);
    middle->addWidget(grid_, 3);
    catalogue_ = new GoodsCataloguePanel(this);
    catalogue_->setGiftChoiceShown(false);
    connect(catalogue_, &GoodsCataloguePanel::goodsChosen, this,
            [this](const QString& spid) { addGoods(spid); });
    middle->addWidget(catalogue_, 2);
    layout->addLayout(middle, 1);

    auto* figures = new QHBoxLayout;
    rebate_ = valueLabel(this, "fanli", QStringLiteral("0.00"));
    remaining_ = valueLabel(this, "shengyujifen", QStringLiteral("0.00"));
    figures->addWidget(new QLabel(QStringLiteral("积分返利："), this));
    figures->addWidget(rebate_);
    figures->addSpacing(20);
    figures->addWidget(new QLabel(QStringLiteral("剩余积分："), this));
    figures->addWidget(remaining_);
    figures->addStretch(1);
    layout->addLayout(figures);
    layout->addWidget(noteLabel(
        QStringLiteral("友情提示：剩余积分的计算，是用会员积分减去积分返利等于剩余积分。如果增加"
                       "商品的时候出现负数提示\n可以按‘DELETE’键删除多增加的商品。"),
        this));
    addCommandRow(layout, this,
                  {{{QStringLiteral("保 存"), "saveButton", [this] { save(); }},
                    {QStringLiteral("打 印"), "printButton", [this] { print(); }}},
                   QStringLiteral("关 闭"),
                   CommandRowSpec::Close::Close});
    try {
        // Staff names must be loaded before fillGrid, since appendLine builds each row's staff box
        // from them.
        staff_ = orders::branchStaffNames(store::mainDb(), store::settingsDb());
        fillGrid(customers::rebateLines(store::mainDb(), member.member.member));
    } catch (const DbError& e) {
        warn(this, e.userMessage());
    }
    fitToScreen(this, QSize(1000, 620));
}

void TFormfanli2::fillGrid(const QList<customers::RebateLine>& lines) {
    // itemChanged is blocked while rows are added, and the figures are recomputed once at the end.
    const QSignalBlocker block(grid_);
    grid_->setRowCount(0);
    for (const customers::RebateLine& l : lines) appendLine(l);
    refigure();
}

void TFormfanli2::appendLine(const customers::RebateLine& l) {
    // Blocked here too, since each setItem would otherwise recompute the figures; QSignalBlocker
    // restores the previous state, so nesting it inside fillGrid works.
    const QSignalBlocker block(grid_);
    const int row = grid_->rowCount();
    grid_->insertRow(row);
    // Follows the Col order; the two flags are stored as the strings true and false and read back
    // the same way by lines().
    const QString texts[] = {l.zspid3,
                             l.kehuname,
                             l.jiage,
                             l.shuliang,
                             l.ren,
                             l.date1,
                             l.pdf ? QStringLiteral("true") : QStringLiteral("false"),
                             l.qjf ? QStringLiteral("true") : QStringLiteral("false"),
                             l.mianji};
    for (int c = 0; c < Cols; ++c) {
        auto* item = new QTableWidgetItem(texts[c]);
        // Only price and quantity can be edited in place; staff is changed through the combo box.
        if (c != PriceCol && c != QuantityCol) item->setFlags(item->flags() & ~Qt::ItemIsEditable);
        grid_->setItem(row, c, item);
    }
    auto* staff = new QComboBox(grid_);
    staff->addItems(staff_);
    // A staff name missing from the branch list is added, so a line's stored name still shows.
    if (!l.ren.isEmpty() && !staff_.contains(l.ren)) staff->addItem(l.ren);
    // findText returns -1 for an empty name, which leaves the box blank.
    staff->setCurrentIndex(staff->findText(l.ren));
    // The row is found by scanning, since deleting rows shifts positions. The text is copied into
    // the item under the box, which lines() reads, and that edit triggers refigure.
    connect(staff, &QComboBox::currentTextChanged, this, [this, staff](const QString& text) {
        for (int r = 0; r < grid_->rowCount(); ++r)
            if (grid_->cellWidget(r, StaffCol) == staff) grid_->item(r, StaffCol)->setText(text);
    });
    grid_->setCellWidget(row, StaffCol, staff);
}

QList<customers::RebateLine> TFormfanli2::lines() const {
    QList<customers::RebateLine> lines;
    for (int r = 0; r < grid_->rowCount(); ++r) {
        auto text = [&](int c) {
            // A missing cell reads as empty.
            return grid_->item(r, c) ? grid_->item(r, c)->text() : QString();
        };
        customers::RebateLine l;
        l.zspid3 = text(IdCol);
        l.kehuname = text(NameCol);
        l.jiage = text(PriceCol).trimmed();
        l.shuliang = text(QuantityCol).trimmed();
        l.ren = text(StaffCol);
        l.date1 = text(DateCol);
        l.pdf = text(PdfCol) == u"true";
        l.qjf = text(QjfCol) == u"true";
        l.mianji = text(AreaCol);
        lines.append(l);
    }
    return lines;
}

void TFormfanli2::addGoods(const QString& spid) {
    customers::RebateLine l;
    try {
        l = customers::rebateLineFor(store::mainDb(), spid, dates::today());
    } catch (const DbError& e) {
        warn(this, e.userMessage());
        return;
    }
    // An empty id means no line was found for the goods, so nothing is added.
    if (l.zspid3.isEmpty()) return;
    appendLine(l);
    // Places the cursor on the new line's price, ready for editing.
    grid_->setCurrentCell(grid_->rowCount() - 1, PriceCol);
    refigure();
}

void TFormfanli2::refigure() {
    const Money rebate = customers::rebateValue(lines());
    rebate_->setText(rebate.toString());
    // Remaining points are the member's points less the rebate: 100 points and a rebate of 30.00
    // leave 70.
    remaining_->setText(customers::pointsText(points_ - rebate.toDouble()));
}

void TFormfanli2::keyPressEvent(QKeyEvent* event) {
    // An open cell editor keeps its own Delete; only the grid's removes a line.
    if (event->key() == Qt::Key_Delete && grid_->currentRow() >= 0 && grid_->hasFocus()) {
        // Removing the row recomputes the figures at once, so they no longer count the deleted
        // line.
        grid_->removeRow(grid_->currentRow());
        refigure();
        return;
    }
    QDialog::keyPressEvent(event);
}

void TFormfanli2::save() {
    // One snapshot of the lines serves every attempt.
    const QList<customers::RebateLine> current = lines();
    bool goOn = false;
    for (;;) {
        customers::RebateOutcome outcome;
        try {
            // goOn is false on the first attempt and true only on the retry after the
            // negative-points question.
            outcome = customers::saveRebateLines(store::mainDb(), member_.member.member, points_,
                                                 current, CurrentOperator.dazhe, goOn);
        } catch (const DbError& e) {
            // A database error ends the save with a transaction prompt and is not retried.
            ShowPrompt(QStringLiteral("交易错误"),
                       QStringLiteral("没有保存，请关闭该窗口，重新进入\n") + e.userMessage(),
                       false);
            return;
        }
        switch (outcome.refusal) {
            case customers::RebateRefusal::None:
                // On success the member may print at once, and the window stays open.
                if (ask(this, QStringLiteral("保存成功！是否打印？"), QStringLiteral("提示")))
                    print();
                return;
            case customers::RebateRefusal::NegativePoints:
                // Answering yes to the negative-points question ends the save; answering no
                // retries with goOn set.
                if (ask(this, outcome.message, QStringLiteral("提示"))) return;
                goOn = true;
                continue;
            case customers::RebateRefusal::Incomplete:
                warn(this, outcome.message, QStringLiteral("增加商品录入不完整"));
                return;
            case customers::RebateRefusal::BelowDiscount:
                warn(this, outcome.message);
                return;
        }
    }
}

void TFormfanli2::print() {
    reports::ReportData report;
    try {
        // The member's details and points come from what the window was opened with, not from a
        // fresh read.
        report = customers::rebatePrintData(
            store::mainDb(), {member_.member.member, member_.member.namev, member_.member.name,
                              member_.member.tel, member_.member.shenfenzheng, points_});
        // Company values from the settings database are merged into the report data before the
        // preview.
        report.merge(reports::companyValues(store::settingsDb()));
    } catch (const DbError& e) {
        warn(this, e.userMessage());
        return;
    }
    previewReport(this, QStringLiteral("会员返利"), QStringLiteral("会员返利"), report);
}

}  // namespace studio::ui
