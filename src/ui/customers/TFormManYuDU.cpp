/*
 * Rates one order's service. rateOrder turns away a zero customer number or an order that is
 * already rated, then runs the dialog modally and reports whether a rating was saved. The
 * constructor reads the order's staff names once and builds one radio-button group per Group, each
 * offering the same rating words. save gathers the checked word of each group and the remarks into
 * a SatisfactionDraft and stores it. print previews what is stored for the customer today, while
 * choose and chosen find buttons by their text.
 */
#include "ui/customers/TFormManYuDU.h"

#include "core/common/Dates.h"
#include "core/store/Connections.h"
#include "core/store/DbError.h"
#include "ui/shell/Messages.h"
#include "ui/widgets/FormParts.h"
#include "ui/widgets/ReportPreview.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QVBoxLayout>

namespace studio::ui {

bool TFormManYuDU::rateOrder(QWidget* parent, qint64 kehuid) {
    // A zero customer number opens nothing and counts as not saved.
    if (kehuid == 0) return false;
    try {
        // A database error during this check also returns false without opening the window.
        if (customers::hasSatisfactionRating(store::mainDb(), kehuid)) {
            info(parent, customers::alreadyRatedMessage(), QString());
            return false;
        }
    } catch (const DbError& e) {
        warn(parent, e.userMessage());
        return false;
    }
    // exec blocks until save accepts or the close button rejects; saved() then tells which
    // happened.
    TFormManYuDU window(kehuid, parent);
    window.exec();
    return window.saved();
}

TFormManYuDU::TFormManYuDU(qint64 kehuid, QWidget* parent) : QDialog(parent), kehuid_(kehuid) {
    setObjectName(QStringLiteral("TFormManYuDU"));
    setWindowTitle(QStringLiteral("满意度调查"));
    customers::RatedOrder order;
    try {
        // A missing order or a database error leaves the RatedOrder empty, so the header and group
        // captions show blank names but the window still opens.
        order = customers::ratedOrder(store::mainDb(), kehuid).value_or(customers::RatedOrder{});
    } catch (const DbError& e) {
        warn(this, e.userMessage());
    }
    auto* layout = new QVBoxLayout(this);
    auto* head = new QHBoxLayout;
    const std::pair<QString, QString> fields[] = {
        {QStringLiteral("客户编号："), QString::number(kehuid)},
        {QStringLiteral("会员卡号："), order.member},
        {QStringLiteral("女宾姓名："), order.namev},
        {QStringLiteral("男宾姓名："), order.name}};
    for (const auto& [caption, value] : fields) {
        head->addWidget(new QLabel(caption, this));
        head->addWidget(new QLabel(value, this));
        head->addSpacing(12);
    }
    head->addStretch(1);
    layout->addLayout(head);

    // This order sets the grid places, three per row: Photographer, MakeUp and Assistant fill the
    // first row, and FrontDesk and Overall the second.
    const std::pair<Group, QString> captions[] = {
        {Photographer, QStringLiteral("摄影师:") + order.sheyingshi},
        {MakeUp, QStringLiteral("化妆师:") + order.huazhuangshi},
        {Assistant, QStringLiteral("摄影助理:") + order.zaoxingshi},
        {FrontDesk, QStringLiteral("门市:") + order.menshi},
        {Overall, QStringLiteral("整体感觉综合评定")}};
    const char* names[] = {"menshiGroup", "sheyingshiGroup", "huazhuangshiGroup", "zaoxingshiGroup",
                           "overallGroup"};
    auto* grid = new QGridLayout;
    int at = 0;
    for (const auto& [g, caption] : captions) {
        auto* box = new QGroupBox(caption, this);
        // names is indexed by the Group value, not by the grid position, so it follows the enum's
        // order.
        box->setObjectName(QString::fromLatin1(names[g]));
        auto* v = new QVBoxLayout(box);
        groups_[g] = new QButtonGroup(box);
        groups_[g]->setObjectName(QString::fromLatin1(names[g]));
        // Every group gets the same words in the same order, so choose and chosen can match a
        // button by its text alone.
        for (const QString& word : customers::ratingWords()) {
            auto* b = new QRadioButton(word, box);
            groups_[g]->addButton(b);
            v->addWidget(b);
        }
        grid->addWidget(box, at / 3, at % 3);
        ++at;
    }
    layout->addLayout(grid);
    // The artist line appears only when the order names one.
    if (!order.houqi.isEmpty())
        layout->addWidget(new QLabel(QStringLiteral("美工:") + order.houqi, this));
    auto* remarksCaption = new QLabel(QStringLiteral("您的意见和建议"), this);
    remarks_ = new QPlainTextEdit(this);
    remarks_->setObjectName(QStringLiteral("beizhu"));
    remarksCaption->setBuddy(remarks_);
    layout->addWidget(remarksCaption);
    layout->addWidget(remarks_, 1);
    addCommandRow(layout, this,
                  {{{QStringLiteral("保 存"), "saveButton", [this] { save(); }},
                    {QStringLiteral("打 印"), "printButton", [this] { print(); }}},
                   QStringLiteral("关 闭"),
                   CommandRowSpec::Close::Reject});
    fitToScreen(this, QSize(720, 560));
}

// Scans the group's buttons by text and checks the first match; the group's exclusivity unchecks
// the others.
bool TFormManYuDU::choose(Group g, const QString& word) {
    for (QAbstractButton* b : groups_[g]->buttons())
        if (b->text() == word) {
            b->setChecked(true);
            return true;
        }
    return false;
}

QString TFormManYuDU::chosen(Group g) const {
    QAbstractButton* b = groups_[g]->checkedButton();
    // A group left unanswered yields an empty string, which save passes on as it is.
    return b ? b->text() : QString();
}

void TFormManYuDU::save() {
    customers::SatisfactionDraft d;
    d.kehuid = kehuid_;
    d.menshi = chosen(FrontDesk);
    d.sheyingshi = chosen(Photographer);
    d.huazhuangshi = chosen(MakeUp);
    d.zaoxingshi = chosen(Assistant);
    d.overall = chosen(Overall);
    d.beizhu = remarks_->toPlainText();
    d.today = dates::today();
    customers::SatisfactionOutcome outcome;
    try {
        // Any database error is shown as a transaction prompt, and nothing is marked saved.
        outcome = customers::saveSatisfaction(store::mainDb(), d);
    } catch (const DbError&) {
        ShowPrompt(QStringLiteral("交易错误"), QStringLiteral("没有开启交易，请退出该窗口！"),
                   false);
        return;
    }
    if (!outcome.status) {
        warn(this, outcome.status.message(), outcome.title);
        return;
    }
    // Set before the print question, so rateOrder reports true whether printing is declined or
    // not.
    saved_ = true;
    // Printing runs while the dialog is still open, and accept then closes it.
    if (ask(this, QStringLiteral("是否直接打印满意度调查？"), QStringLiteral("保存成功"))) print();
    accept();
}

void TFormManYuDU::print() {
    reports::ReportData report;
    try {
        // The report comes from the stored rating for kehuid_ and today's date, not from the
        // choices on screen.
        report = customers::satisfactionPrintData(store::mainDb(), kehuid_, dates::today());
    } catch (const DbError& e) {
        warn(this, e.userMessage());
        return;
    }
    // No text values means no rating is stored yet for this customer.
    if (report.texts().isEmpty()) {
        info(this, QStringLiteral("该客户还没有做满意度调查！"));
        return;
    }
    previewReport(this, QStringLiteral("客户满意度调查"), QStringLiteral("客户满意度调查"), report);
}

}  // namespace studio::ui
