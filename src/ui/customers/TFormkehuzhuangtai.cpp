/*
 * Shows where found orders stand, searched by name, order number or card. Each of the three search
 * groups builds an OrderQuery and passes it to run, which fills the shared OrderResult that the
 * CustomerList displays through an OrderResultModel. Print and export both read that result's keys
 * with statusColumns, so they output exactly the orders last found. exportList first checks the
 * "e6" right and asks for a file; exportTo does the export without any dialogs.
 */
#include "ui/customers/TFormkehuzhuangtai.h"

#include "core/customers/CustomerExport.h"
#include "core/store/Connections.h"
#include "core/store/DbError.h"
#include "ui/customers/CustomerList.h"
#include "ui/customers/ExportRun.h"
#include "ui/customers/SearchParts.h"
#include "ui/shell/Guard.h"
#include "ui/shell/Messages.h"
#include "ui/widgets/FormParts.h"
#include "ui/widgets/Hint.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

namespace studio::ui {
namespace {

using customers::Match;
using customers::TextField;

// The mode chosen in an exact-or-contains group; nullopt when none is.
std::optional<Match> chosenMatch(const QButtonGroup* modes) {
    // Ids 0 and 1 are read as exact and contains, matching the order of the options in the
    // searchGroup calls. Any other id, including -1 when no button is checked, gives nullopt.
    switch (modes->checkedId()) {
        case 0:
            return Match::Exact;
        case 1:
            return Match::Contains;
        default:
            return std::nullopt;
    }
}

}  // namespace

TFormkehuzhuangtai::TFormkehuzhuangtai(QWidget* parent)
    : QDialog(parent), result_(new models::OrderResult(this)) {
    setObjectName(QStringLiteral("TFormkehuzhuangtai"));
    setWindowTitle(QStringLiteral("客户状态"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(
        noteLabel(QStringLiteral(
                      "拍照流程结束的标志是[拍照服务人员]的填写。选片结束的标志是选片收款是否操作。"
                      "取件结束的标"),
                  this));
    layout->addWidget(
        noteLabel(QStringLiteral(
                      "志是看所有商品包含套系赠送和增加商品是否全部取走，全部取走就代表取件结束。"),
                  this));

    auto* groups = new QHBoxLayout;
    const SearchGroup name = searchGroup(this, QStringLiteral("按姓名模糊查询"),
                                         {{QStringLiteral("按男宾姓名"), "groomNameOption"},
                                          {QStringLiteral("按女宾姓名"), "brideNameOption", true}},
                                         "nameBox", "nameSearch", [this] { searchByName(); });
    // searchByName checks only this button: whenever the groom option is not checked, the bride
    // name is searched.
    groomName_ = qobject_cast<QRadioButton*>(name.modes->button(0));
    nameBox_ = name.box;
    // No mode is chosen at first in the number and card groups.
    const SearchGroup number =
        searchGroup(this, QStringLiteral("按客户编号查询"),
                    {{QStringLiteral("精确查询"), "numberExactOption"},
                     {QStringLiteral("模糊查询"), "numberContainsOption"}},
                    "numberBox", "numberSearch", [this] { searchByNumber(); });
    numberMode_ = number.modes;
    numberBox_ = number.box;
    const SearchGroup card = searchGroup(this, QStringLiteral("按会员卡号查询"),
                                         {{QStringLiteral("精确查询"), "cardExactOption"},
                                          {QStringLiteral("模糊查询"), "cardContainsOption"}},
                                         "cardBox", "cardSearch", [this] { searchByCard(); });
    cardMode_ = card.modes;
    cardBox_ = card.box;
    for (const SearchGroup* g : {&name, &number, &card}) groups->addWidget(g->group);
    layout->addLayout(groups);

    auto* model = new models::OrderResultModel(result_, customers::statusColumns(), this, false);
    list_ = new CustomerList(model, QStringLiteral("cxGrid1"), this);
    // Failures reported by the model while it fetches rows are shown as warnings.
    connect(model, &models::OrderResultModel::failed, this,
            [this](const QString& message) { warn(this, message); });
    layout->addWidget(list_, 1);
    addCommandRow(layout, this,
                  {{{QStringLiteral("打印"), "printButton", [this] { print(); }},
                    {QStringLiteral("倒出到EXCEL打印"), "exportButton", [this] { exportList(); }}},
                   QStringLiteral("关闭"),
                   CommandRowSpec::Close::Reject,
                   0});
    resize(900, 620);
}

void TFormkehuzhuangtai::run(const customers::OrderQuery& query) {
    try {
        result_->run(query);
    } catch (const DbError& e) {
        warn(this, e.userMessage());
        return;
    }
    // After a successful search the first order is selected, or nothing when none were found.
    list_->selectRowIndex(result_->size() > 0 ? 0 : -1);
}

void TFormkehuzhuangtai::searchByName() {
    // A name search always matches by "contains", whatever is typed.
    run(customers::textSearch(groomName_->isChecked() ? TextField::GroomName : TextField::BrideName,
                              Match::Contains, nameBox_->text()));
}

void TFormkehuzhuangtai::searchByNumber() {
    // With neither mode checked, the search does nothing and shows no message; the card search
    // below behaves the same way.
    if (const auto match = chosenMatch(numberMode_))
        run(customers::textSearch(TextField::OrderNumber, *match, numberBox_->text()));
}

void TFormkehuzhuangtai::searchByCard() {
    if (const auto match = chosenMatch(cardMode_))
        run(customers::textSearch(TextField::Card, *match, cardBox_->text()));
}

void TFormkehuzhuangtai::print() {
    printOrders(this, QStringLiteral("客户状态"), result_->keys(), customers::statusColumns(),
                QString());
}

void TFormkehuzhuangtai::exportList() {
    // Returns without exporting when allowed refuses the "e6" right; noExportRightMessage is the
    // text given for that case.
    if (!allowed(this, QStringLiteral("e6"), noExportRightMessage())) return;
    const QString path = chooseListExport(this);
    // An empty path means the file choice was cancelled.
    if (!path.isEmpty()) exportTo(path);
}

bool TFormkehuzhuangtai::exportTo(const QString& chosenPath) {
    // Uses the same columns and title as print, so the file matches the printout.
    return exportOrderListTo(this, chosenPath, result_->keys(), customers::statusColumns(),
                             QStringLiteral("客户状态"));
}

}  // namespace studio::ui
