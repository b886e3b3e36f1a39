#pragma once

#include "core/customers/VipMembers.h"

#include <QDialog>

class QLabel;
class QTableWidget;

namespace studio::ui {

class GoodsCataloguePanel;

// "会员返利": a card's rebate in goods. Goods are added from the catalogue
// (double click) and edited in the grid (Delete removes a line); the rebate and
// the remaining points follow every change; "保 存" replaces the card's lines.
// One window at a time.
class TFormfanli2 : public QDialog {
    Q_OBJECT
public:
    TFormfanli2(const customers::MemberPoints& member, QWidget* parent = nullptr);

    // The shared window, made or brought forward for the member.
    static TFormfanli2* open(const customers::MemberPoints& member, QWidget* parent);

    QTableWidget* grid() const { return grid_; }
    QLabel* rebateLabel() const { return rebate_; }
    QLabel* remainingLabel() const { return remaining_; }
    GoodsCataloguePanel* catalogue() const { return catalogue_; }
    QList<customers::RebateLine> lines() const;
    void addGoods(const QString& spid);

public Q_SLOTS:
    void save();   // "保 存"
    void print();  // "打 印"

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void fillGrid(const QList<customers::RebateLine>& lines);
    void appendLine(const customers::RebateLine& line);
    void refigure();

    customers::MemberPoints member_;
    double points_ = 0;
    QStringList staff_;
    QTableWidget* grid_;
    GoodsCataloguePanel* catalogue_;
    QLabel* rebate_;
    QLabel* remaining_;
};

}  // namespace studio::ui
