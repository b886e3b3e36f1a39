#include "ui/orders/TFormYuQiWeiQuJian.h"

#include "ui/widgets/NamedButton.h"

#include "core/common/Dates.h"
#include "core/orders/StageOrder.h"
#include "core/production/StageLines.h"
#include "core/production/StagePrints.h"
#include "core/reports/ReportCompany.h"
#include "core/store/Connections.h"
#include "core/store/DbError.h"
#include "ui/orders/StageFields.h"
#include "ui/shell/Messages.h"
#include "ui/widgets/ReportPreview.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QSqlRecord>
#include <QTableWidget>
#include <QVBoxLayout>

namespace studio::ui {
namespace {

const struct {
    const char* column;
    const char16_t* caption;
} kColumns[] = {
    {"member", u"会员卡号"},    {"name", u"男宾姓名"},
    {"namev", u"女宾姓名"},     {"qujiandate", u"约定取件日期"},
    {"npostb", u"男宾手机"},    {"vpostb", u"女宾手机"},
    {"tel", u"男宾电话"},       {"vtel", u"女宾固定电话"},
    {"addr", u"通信地址"},      {"nwork", u"工作单位"},
    {"taoxiname", u"套系名称"}, {"kehuid", u"客户编号"},
    {"sgid", u"手工编号"},
};

}  // namespace

TFormYuQiWeiQuJian::TFormYuQiWeiQuJian(QWidget* parent, const QDate& today)
    : QDialog(parent), today_(today.isValid() ? today : dates::today()) {
    setObjectName(QStringLiteral("TFormYuQiWeiQuJian"));
    setWindowTitle(QStringLiteral("逾期未取件的客户"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(noteLabel(
        QStringLiteral(
            "通过查看逾期未取件客户名单，可以有目的的通知客户有时间过来取件，当客户很忙的时候，"
            "可以告诵客户我们的保留期是有限制的。"),
        this));
    auto* caption = new QLabel(QStringLiteral("逾期未取件的客户："), this);
    list_ = new QTableWidget(0, int(std::size(kColumns)), this);
    list_->setObjectName(QStringLiteral("overdueList"));
    QStringList headers;
    for (const auto& c : kColumns) headers << QString::fromUtf16(c.caption);
    list_->setHorizontalHeaderLabels(headers);
    list_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list_->setSelectionBehavior(QAbstractItemView::SelectRows);
    list_->verticalHeader()->setDefaultSectionSize(22);
    caption->setBuddy(list_);
    layout->addWidget(caption);
    layout->addWidget(list_, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    auto* printButton = namedButton(this, QStringLiteral("打 印"), "printButton");
    connect(printButton, &QPushButton::clicked, this, &TFormYuQiWeiQuJian::print);
    auto* close = namedButton(this, QStringLiteral("关闭"), "closeButton");
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    buttons->addWidget(printButton);
    buttons->addWidget(close);
    layout->addLayout(buttons);
    resize(980, 600);
    load();
}

void TFormYuQiWeiQuJian::load() {
    try {
        QSqlQuery q = production::overduePickups(store::mainDb(), today_, branch());
        int row = 0;
        while (q.next()) {
            list_->insertRow(row);
            const QSqlRecord record = q.record();
            for (int c = 0; c < int(std::size(kColumns)); ++c) {
                const QString column = QString::fromLatin1(kColumns[c].column);
                const QVariant value = record.value(column);
                list_->setItem(
                    row, c,
                    new QTableWidgetItem(column == u"qujiandate" ? orders::shownDate(value)
                                                                 : value.toString()));
            }
            ++row;
        }
    } catch (const DbError& e) {
        warn(this, e.userMessage());
    }
    list_->resizeColumnsToContents();
}

void TFormYuQiWeiQuJian::print() {
    reports::ReportData data;
    try {
        data = production::overdueListData(store::mainDb(), today_, branch());
        data.merge(reports::companyValues(store::settingsDb()));
    } catch (const DbError& e) {
        warn(this, e.userMessage());
        return;
    }
    previewReport(this, QStringLiteral("逾期未取件客户打印"), QStringLiteral("逾期未取件客户打印"),
                  data);
}

}  // namespace studio::ui
