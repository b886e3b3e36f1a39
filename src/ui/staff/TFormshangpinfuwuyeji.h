/*
 * Declares the service-performance dialog: its tab indices, accessors to each statistic's widgets,
 * and the slots its buttons call.
 */
#pragma once

#include "core/staff/Performance.h"
#include "ui/models/RowModel.h"
#include "ui/staff/StaffParts.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QTabWidget;

namespace studio::ui {

class ListView;

// Service performance: orders served per photographer, make-up artist, assistant
// and retoucher, photographers' prints sold, and the sales of one goods name.
class TFormshangpinfuwuyeji : public QDialog {
    Q_OBJECT
public:
    // The values double as tab indices and periods_ indices; Close is the last tab and also the
    // number of period rows.
    enum Tab { Service, Prints, GoodsSales, Close };
    explicit TFormshangpinfuwuyeji(QWidget* parent = nullptr);

    QTabWidget* tabs() const { return tabs_; }
    // Switches to the given tab; Close closes the dialog.
    void openOn(Tab tab);
    QComboBox* roleBox() const { return role_; }
    QComboBox* categoryBox() const { return category_; }
    QComboBox* goodsBox() const { return goods_; }
    QCheckBox* outboundBox() const { return outbound_; }
    const PeriodBoxes& periodOf(Tab tab) const { return periods_[tab]; }
    ListView* serviceList() const { return serviceList_; }
    ListView* serviceOrderList() const { return serviceOrderList_; }
    ListView* printsList() const { return printsList_; }
    ListView* printsDetailList() const { return printsDetailList_; }
    // Looks up a read-only total box on the sales tab by object name, returning null if no child
    // has that name.
    QLineEdit* salesFigure(const char* name) const;

public Q_SLOTS:
    void countService();
    void countPrints();
    void countSales();
    void printService();
    void printPrints();

private:
    QWidget* servicePage();
    QWidget* printsPage();
    QWidget* salesPage();
    void fillGoods();

    QTabWidget* tabs_;
    // One set of period boxes per statistic tab; the close tab has none.
    PeriodBoxes periods_[Close];
    QComboBox* role_;
    QComboBox* category_;
    QComboBox* goods_;
    QCheckBox* outbound_;
    // Kept as a member so countService can enable it after a successful count.
    QPushButton* printServiceButton_;
    models::RowModel<staff::ServiceCount>* serviceRows_;
    models::RowModel<staff::ServiceOrder>* serviceOrderRows_;
    models::RowModel<staff::PhotographerSales>* printsRows_;
    models::RowModel<staff::PhotographerSale>* printsDetailRows_;
    ListView* serviceList_;
    ListView* serviceOrderList_;
    ListView* printsList_;
    ListView* printsDetailList_;
    // Role of the last count, used by the detail lookup and the print title; the role box may have
    // changed since.
    staff::ServiceRole countedRole_ = staff::ServiceRole::Photographer;
    // Each is set by the first successful count on its tab and never cleared; row activation does
    // nothing until then.
    bool serviceCounted_ = false, printsCounted_ = false;
};

}  // namespace studio::ui
