/*
 * Builds a tabbed dialog for three performance statistics: completed orders per staff member of a
 * chosen role, photographers' prints sold, and the package and added-goods totals for one goods
 * name. Each tab has its own period boxes in periods_, indexed by the Tab enum. On the first two
 * tabs a count fills a summary list. Activating a summary row then queries its detail rows, but
 * only after a count has succeeded. The print buttons send the summary list to a report preview,
 * and a fourth, empty tab closes the dialog when selected.
 */
#include "ui/staff/TFormshangpinfuwuyeji.h"

#include "core/common/Dates.h"
#include "core/reports/ReportCompany.h"
#include "core/staff/StaffPrints.h"
#include "core/store/Connections.h"
#include "core/store/DbError.h"
#include "ui/shell/Messages.h"
#include "ui/widgets/FormParts.h"
#include "ui/widgets/Hint.h"
#include "ui/widgets/ListView.h"
#include "ui/widgets/NamedButton.h"
#include "ui/widgets/ReportPreview.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSplitter>
#include <QTabWidget>
#include <QVBoxLayout>

namespace studio::ui {
namespace {

using staff::PhotographerSale;
using staff::PhotographerSales;
using staff::ServiceCount;
using staff::ServiceOrder;
using staff::ServiceRole;

// Always gives two decimals; for example, 3.5 becomes "3.50" and 12 becomes "12.00".
QString figure(double value) {
    return QString::number(value, 'f', 2);
}

void preview(QWidget* parent, const QString& caption, reports::ReportData data) {
    try {
        // Company values from the settings database are merged into the report data; if that read
        // fails, no preview opens.
        data.merge(reports::companyValues(store::settingsDb()));
    } catch (const DbError& e) {
        warn(parent, e.userMessage());
        return;
    }
    // Both prints in this dialog use this same report layout name.
    previewReport(parent, caption, QStringLiteral("通用列表"), data);
}

// The button sits on a tab page but closes the whole dialog.
QPushButton* closeButton(QDialog* dialog, QWidget* page) {
    QPushButton* b = namedButton(page, QStringLiteral("关 闭"), "closeButton");
    QObject::connect(b, &QPushButton::clicked, dialog, &QDialog::close);
    return b;
}

}  // namespace

TFormshangpinfuwuyeji::TFormshangpinfuwuyeji(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("TFormshangpinfuwuyeji"));
    setWindowTitle(QStringLiteral("服务业绩统计"));
    auto* layout = new QVBoxLayout(this);
    tabs_ = new QTabWidget(this);
    tabs_->setObjectName(QStringLiteral("tabs"));
    layout->addWidget(tabs_);
    // The order of addTab must match the Tab enum, because currentChanged and periods_ are indexed
    // by its values.
    tabs_->addTab(servicePage(), QStringLiteral("摄化造服务人员业绩统计"));
    tabs_->addTab(printsPage(), QStringLiteral("摄影师卖片统计"));
    tabs_->addTab(salesPage(), QStringLiteral("商品销售统计"));
    tabs_->addTab(new QWidget(tabs_), QStringLiteral("关  闭 "));
    // Close is 3, the index of the empty fourth page, so choosing that tab closes the dialog.
    connect(tabs_, &QTabWidget::currentChanged, this, [this](int index) {
        if (index == Close) close();
    });
    fitToScreen(this, QSize(940, 640));
}

void TFormshangpinfuwuyeji::openOn(Tab tab) {
    // Passing Close switches to the empty page and so closes the dialog.
    tabs_->setCurrentIndex(tab);
}

QWidget* TFormshangpinfuwuyeji::servicePage() {
    auto* page = new QWidget(tabs_);
    auto* v = new QVBoxLayout(page);
    v->addWidget(
        noteLabel(QStringLiteral("摄化造服务人员业绩统计：是对摄影师、化妆师、摄影助理、后"
                                 "期数码在某个时间段的业绩统计，按照完成的个数进行统计的。"),
                  page));
    auto* roleRow = new QHBoxLayout;
    auto* roleLabel = new QLabel(QStringLiteral("请选择服务人员类别："), page);
    role_ = new QComboBox(page);
    role_->setObjectName(QStringLiteral("roleBox"));
    // Each entry stores its role as an int in the item data, which countService reads back instead
    // of relying on the entry order.
    for (ServiceRole r : {ServiceRole::Photographer, ServiceRole::MakeUp, ServiceRole::Assistant,
                          ServiceRole::Retoucher})
        role_->addItem(staff::roleCaption(r), int(r));
    roleLabel->setBuddy(role_);
    roleRow->addWidget(roleLabel);
    roleRow->addWidget(role_);
    roleRow->addStretch();
    v->addLayout(roleRow);
    // Assigns the new boxes into periods_ and keeps a reference, so this tab's buttons go on the
    // same row.
    PeriodBoxes& p = periods_[Service] = addPeriodRow(v, page, "service");
    QPushButton* run = namedButton(page, QStringLiteral("开始统计"), "countService");
    printServiceButton_ = namedButton(page, QStringLiteral("打 印"), "printService");
    // Printing stays off until a count succeeds, so printService only runs after countService has
    // set countedRole_ and the list.
    printServiceButton_->setEnabled(false);
    connect(run, &QPushButton::clicked, this, &TFormshangpinfuwuyeji::countService);
    connect(printServiceButton_, &QPushButton::clicked, this, &TFormshangpinfuwuyeji::printService);
    p.row->addWidget(run);
    p.row->addWidget(printServiceButton_);
    p.row->addStretch();
    p.row->addWidget(closeButton(this, page));

    using C = models::Columns<ServiceCount>;
    serviceRows_ = new models::RowModel<ServiceCount>(
        {C::text(QStringLiteral("员工姓名"), &ServiceCount::name),
         C::number(QStringLiteral("完成数量"), &ServiceCount::count)},
        this);
    serviceList_ = new ListView(serviceRows_, QStringLiteral("serviceList"), page);
    using O = models::Columns<ServiceOrder>;
    serviceOrderRows_ = new models::RowModel<ServiceOrder>(
        {O::text(QStringLiteral("客户编号"), &ServiceOrder::kehuid),
         O::text(QStringLiteral("套系名称"), &ServiceOrder::taoxiname)},
        this);
    serviceOrderList_ = new ListView(serviceOrderRows_, QStringLiteral("serviceOrderList"), page);
    auto* split = new QSplitter(Qt::Horizontal, page);
    split->addWidget(captioned(QStringLiteral("完成定额统计"), serviceList_, split));
    split->addWidget(captioned(QStringLiteral("完成定额明细"), serviceOrderList_, split));
    v->addWidget(split, 1);
    // Details need a successful count first. The query uses the role stored at count time rather
    // than the role box's current choice. It reads the period boxes as they are now, plus the
    // employee code of the activated summary row.
    connect(serviceList_, &ListView::rowActivated, this, [this](int row) {
        if (!serviceCounted_ || row < 0) return;
        try {
            serviceOrderRows_->setRows(
                staff::serviceOrders(store::mainDb(), periods_[Service].period(), countedRole_,
                                     serviceRows_->rowAt(row).code));
        } catch (const DbError& e) {
            warn(this, e.userMessage());
        }
    });
    v->addWidget(
        noteLabel(QStringLiteral("提示：双击‘完成定额统计’的具体员工姓名就会显示该员工‘完成"
                                 "定额明细’的具体套系。"),
                  page));
    return page;
}

QWidget* TFormshangpinfuwuyeji::printsPage() {
    auto* page = new QWidget(tabs_);
    auto* v = new QVBoxLayout(page);
    PeriodBoxes& p = periods_[Prints] = addPeriodRow(v, page, "prints");
    QPushButton* run = namedButton(page, QStringLiteral("开始统计"), "countPrints");
    // Unlike the service tab, this print button is never disabled, so printing before a count
    // previews an empty list.
    QPushButton* print = namedButton(page, QStringLiteral("打 印"), "printPrints");
    connect(run, &QPushButton::clicked, this, &TFormshangpinfuwuyeji::countPrints);
    connect(print, &QPushButton::clicked, this, &TFormshangpinfuwuyeji::printPrints);
    p.row->addWidget(run);
    p.row->addWidget(print);
    p.row->addStretch();
    p.row->addWidget(closeButton(this, page));
    using C = models::Columns<PhotographerSales>;
    printsRows_ = new models::RowModel<PhotographerSales>(
        {C::text(QStringLiteral("摄影师"), &PhotographerSales::sheyingshi),
         C::number(QStringLiteral("摄影师卖片张数合计"), &PhotographerSales::photos)},
        this);
    printsList_ = new ListView(printsRows_, QStringLiteral("printsList"), page);
    using D = models::Columns<PhotographerSale>;
    printsDetailRows_ = new models::RowModel<PhotographerSale>(
        {D::text(QStringLiteral("客户编号"), &PhotographerSale::kehuid),
         D::text(QStringLiteral("摄影师"), &PhotographerSale::sheyingshi),
         D::number(QStringLiteral("套系张数"), &PhotographerSale::taoxizs),
         D::number(QStringLiteral("卖片张数"), &PhotographerSale::goumai),
         D::number(QStringLiteral("套系外赠送张数"), &PhotographerSale::taoxiws)},
        this);
    printsDetailList_ = new ListView(printsDetailRows_, QStringLiteral("printsDetailList"), page);
    auto* split = new QSplitter(Qt::Horizontal, page);
    split->addWidget(printsList_);
    split->addWidget(printsDetailList_);
    v->addWidget(split, 1);
    // The detail query takes the activated row's photographer name and the prints tab's current
    // period; nothing runs until countPrints has succeeded once.
    connect(printsList_, &ListView::rowActivated, this, [this](int row) {
        if (!printsCounted_ || row < 0) return;
        try {
            printsDetailRows_->setRows(staff::photographerSaleRows(
                store::mainDb(), periods_[Prints].period(), printsRows_->rowAt(row).sheyingshi));
        } catch (const DbError& e) {
            warn(this, e.userMessage());
        }
    });
    v->addWidget(noteLabel(
        QStringLiteral("摄影师卖片张数合计=客户实际购买张数(即实际卖片张数)+套系张数"), page));
    v->addWidget(
        noteLabel(QStringLiteral("提示：双击左表摄影师名字，右表会弹出该摄影师卖片明细。"), page));
    return page;
}

QWidget* TFormshangpinfuwuyeji::salesPage() {
    auto* page = new QWidget(tabs_);
    auto* v = new QVBoxLayout(page);
    auto* choose = new QFormLayout;
    category_ = new QComboBox(page);
    category_->setObjectName(QStringLiteral("categoryBox"));
    goods_ = new QComboBox(page);
    goods_->setObjectName(QStringLiteral("goodsBox"));
    choose->addRow(QStringLiteral("1、先选择商品类别"), category_);
    choose->addRow(QStringLiteral("2、再选商品名称"), goods_);
    v->addLayout(choose);
    try {
        // Categories are read once, when the page is built; a failed read leaves the box empty, so
        // no goods can be chosen.
        category_->addItems(staff::goodsCategories(store::mainDb()));
    } catch (const DbError& e) {
        warn(this, e.userMessage());
    }
    // addItems above already selected the first category before this connection existed, so
    // fillGoods is called directly to fill the goods for it.
    connect(category_, &QComboBox::currentIndexChanged, this, &TFormshangpinfuwuyeji::fillGoods);
    fillGoods();
    PeriodBoxes& p = periods_[GoodsSales] = addPeriodRow(v, page, "sales");
    outbound_ = new QCheckBox(QStringLiteral("出库数量"), page);
    outbound_->setObjectName(QStringLiteral("outboundBox"));
    QPushButton* run = namedButton(page, QStringLiteral("开始统计"), "countSales");
    connect(run, &QPushButton::clicked, this, &TFormshangpinfuwuyeji::countSales);
    p.row->addWidget(outbound_);
    p.row->addWidget(run);
    p.row->addStretch();
    p.row->addWidget(closeButton(this, page));

    // Each figure box gets an object name that salesFigure looks up later; countSales uses the
    // same names, so the two must stay in step.
    auto figureBox = [page](QFormLayout* form, const QString& caption, const char* name) {
        auto* box = new QLineEdit(page);
        box->setObjectName(QString::fromLatin1(name));
        box->setReadOnly(true);
        form->addRow(caption, box);
    };
    auto* package = new QGroupBox(QStringLiteral("包含在“套系商品”里该商品的统计"), page);
    auto* pf = new QFormLayout(package);
    figureBox(pf, QStringLiteral("数量汇总"), "packageQuantity");
    figureBox(pf, QStringLiteral("面积汇总"), "packageArea");
    auto* added = new QGroupBox(QStringLiteral("包含在“增加商品”里该商品的统计"), page);
    auto* af = new QFormLayout(added);
    figureBox(af, QStringLiteral("数量汇总"), "addedQuantity");
    figureBox(af, QStringLiteral("面积汇总"), "addedArea");
    figureBox(af, QStringLiteral("金额汇总"), "addedAmount");
    auto* groups = new QHBoxLayout;
    groups->addWidget(package);
    groups->addWidget(added);
    v->addLayout(groups);
    v->addStretch(1);
    return page;
}

QLineEdit* TFormshangpinfuwuyeji::salesFigure(const char* name) const {
    // findChild searches the whole dialog, so these names need to be unique across all tabs; a
    // name that is not found gives null.
    return findChild<QLineEdit*>(QString::fromLatin1(name));
}

void TFormshangpinfuwuyeji::fillGoods() {
    goods_->clear();
    // With no category chosen, the goods box stays empty.
    if (category_->currentIndex() < 0) return;
    try {
        goods_->addItems(staff::goodsNamesIn(store::mainDb(), category_->currentText()));
    } catch (const DbError& e) {
        warn(this, e.userMessage());
    }
    // No goods name is preselected, so countSales refuses to run until the user picks one.
    goods_->setCurrentIndex(-1);
}

void TFormshangpinfuwuyeji::countService() {
    // Recorded before the query, because the detail lookup and printService use the role that was
    // counted.
    countedRole_ = ServiceRole(role_->currentData().toInt());
    try {
        serviceRows_->setRows(
            staff::serviceCounts(store::mainDb(), periods_[Service].period(), countedRole_));
    } catch (const DbError& e) {
        warn(this, e.userMessage());
        return;
    }
    // Details from the previous count no longer match the new summary, so they are cleared.
    serviceOrderRows_->clear();
    serviceCounted_ = true;
    printServiceButton_->setEnabled(true);
}

void TFormshangpinfuwuyeji::countPrints() {
    try {
        printsRows_->setRows(staff::photographerSales(store::mainDb(), periods_[Prints].period()));
    } catch (const DbError& e) {
        warn(this, e.userMessage());
        return;
    }
    printsDetailRows_->clear();
    printsCounted_ = true;
}

void TFormshangpinfuwuyeji::countSales() {
    // currentText is empty while the goods box index is -1.
    if (goods_->currentText().isEmpty()) {
        info(this, QStringLiteral("请选择商品！"));
        return;
    }
    staff::GoodsSales s;
    try {
        // The goods name and the ticked state of the outbound box are passed along with the sales
        // tab's period.
        s = staff::goodsSales(store::mainDb(), periods_[GoodsSales].period(), goods_->currentText(),
                              outbound_->isChecked());
    } catch (const DbError& e) {
        warn(this, e.userMessage());
        return;
    }
    salesFigure("packageQuantity")->setText(figure(s.packageQuantity));
    salesFigure("packageArea")->setText(figure(s.packageArea));
    salesFigure("addedQuantity")->setText(figure(s.addedQuantity));
    salesFigure("addedArea")->setText(figure(s.addedArea));
    // The amount uses its own toString rather than figure, so its format comes from that type.
    salesFigure("addedAmount")->setText(s.addedAmount.toString());
}

void TFormshangpinfuwuyeji::printService() {
    QList<QStringList> rows;
    // The printed rows are whatever the summary list holds now: one name and count per row.
    for (const ServiceCount& r : serviceRows_->rows())
        rows.append({r.name, QString::number(r.count)});
    const PeriodBoxes& p = periods_[Service];
    // The title follows the role that was counted. The dates are the service tab's boxes as text
    // at print time, which differ from the counted period if they were changed afterwards.
    preview(this, staff::roleStatTitle(countedRole_),
            staff::statListData(staff::roleStatTitle(countedRole_), dates::toText(p.from->date()),
                                dates::toText(p.to->date()),
                                {QStringLiteral("员工姓名"), QStringLiteral("完成数量")}, rows));
}

void TFormshangpinfuwuyeji::printPrints() {
    QList<QStringList> rows;
    // Prints each photographer's name with the total prints sold, under a fixed title.
    for (const PhotographerSales& r : printsRows_->rows())
        rows.append({r.sheyingshi, QString::number(r.photos)});
    const PeriodBoxes& p = periods_[Prints];
    preview(
        this, QStringLiteral("摄影师业绩统计"),
        staff::statListData(QStringLiteral("摄影师业绩统计"), dates::toText(p.from->date()),
                            dates::toText(p.to->date()),
                            {QStringLiteral("摄影师"), QStringLiteral("摄影师卖片张数")}, rows));
}

}  // namespace studio::ui
