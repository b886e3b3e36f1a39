/*
 * A dialog that edits the couple's fields of one order, together with a help dialog for order
 * correction. The constructor builds two side-by-side groups of line edits, one per column name,
 * and stores each in fields_ under that name. It then fills them from orderCouple. save reads the
 * same keys back into an OrderCouple and stores it with the version the opener passed in. Only on
 * success does it keep the new version in saved_ and accept. TFormEditHelp shows fixed HTML built
 * by the static helpHtml.
 */
#include "ui/orders/TFormedit3.h"

#include "core/orders/OrderEditing.h"
#include "core/store/Connections.h"
#include "core/store/DbError.h"
#include "core/store/Schema.h"
#include "ui/orders/StageFields.h"
#include "ui/shell/Messages.h"
#include "ui/widgets/FormParts.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QTextBrowser>
#include <QVBoxLayout>

namespace studio::ui {
namespace {

// column names a column of the dingdan table and is also the edit's object name and its key in
// fields_. caption is the form label beside it.
struct Box {
    const char* column;
    const char16_t* caption;
};

}  // namespace

TFormedit3::TFormedit3(qint64 kehuid, std::optional<qint64> version, QWidget* parent)
    : QDialog(parent), kehuid_(kehuid), version_(version) {
    setObjectName(QStringLiteral("TFormedit3"));
    setWindowTitle(QStringLiteral("修改客户资料"));
    auto* layout = new QVBoxLayout(this);
    auto* groups = new QHBoxLayout;
    // This builds one group box with a form row per Box. It is called twice below, and each box
    // gets equal stretch in the row.
    auto group = [this, groups](const QString& title, std::initializer_list<Box> boxes) {
        auto* box = new QGroupBox(title, this);
        auto* form = new QFormLayout(box);
        for (const Box& b : boxes) {
            auto* edit = new QLineEdit(box);
            const QString column = QLatin1String(b.column);
            edit->setObjectName(column);
            // The wedding date becomes a date field instead of getting a length limit. Any other
            // column takes its maximum length from the schema width. A width of 0 fails the if, so
            // such a column keeps the default limit.
            if (column == u"jiehundate")
                makeDateField(edit);
            else if (const int width = schema::columnWidth(QStringLiteral("dingdan"), column))
                edit->setMaxLength(width);
            // fields_ is a hash, so column names must be unique across both groups. A repeated
            // name would replace the earlier edit's pointer.
            fields_.insert(column, edit);
            form->addRow(QString::fromUtf16(b.caption), edit);
        }
        groups->addWidget(box, 1);
    };
    group(QStringLiteral("女宾资料"), {{"namev", u"女宾姓名："},
                                       {"jiehundate", u"结婚日期："},
                                       {"vaddr", u"女宾地址："},
                                       {"vwork", u"工作单位："}});
    group(QStringLiteral("男宾资料"), {{"name", u"男宾姓名："},
                                       {"tel", u"男宾电话："},
                                       {"npostb", u"男宾手机："},
                                       {"addr", u"男宾地址："},
                                       {"nwork", u"工作单位："}});
    layout->addLayout(groups);
    // "保 存" runs save(). "关 闭" rejects, so savedVersion stays empty unless a save succeeded.
    addCommandRow(layout, this,
                  {{{QStringLiteral("保 存"), "saveButton", [this] { save(); }}},
                   QStringLiteral("关 闭"),
                   CommandRowSpec::Close::Reject});

    // couple stays empty both on a database error and when no couple is returned. In either case
    // every field is left blank and the dialog still opens.
    std::optional<orders::OrderCouple> couple;
    try {
        couple = orders::orderCouple(store::mainDb(), kehuid_);
    } catch (const DbError& e) {
        warn(this, e.userMessage());
    }
    if (couple) {
        // These keys must match the columns given to group above. QHash::value returns nullptr for
        // an unknown key, and setText on it would crash. The same holds for the text lambda in
        // save.
        fields_.value(QStringLiteral("namev"))->setText(couple->namev);
        fields_.value(QStringLiteral("jiehundate"))->setText(couple->jiehundate);
        fields_.value(QStringLiteral("vaddr"))->setText(couple->vaddr);
        fields_.value(QStringLiteral("vwork"))->setText(couple->vwork);
        fields_.value(QStringLiteral("name"))->setText(couple->name);
        fields_.value(QStringLiteral("tel"))->setText(couple->tel);
        fields_.value(QStringLiteral("npostb"))->setText(couple->npostb);
        fields_.value(QStringLiteral("addr"))->setText(couple->addr);
        fields_.value(QStringLiteral("nwork"))->setText(couple->nwork);
    }
    resize(620, 260);
}

void TFormedit3::save() {
    orders::OrderCouple c;
    c.kehuid = kehuid_;
    const auto text = [this](const char* column) {
        return fields_.value(QLatin1String(column))->text();
    };
    c.namev = text("namev");
    c.jiehundate = text("jiehundate");
    c.vaddr = text("vaddr");
    c.vwork = text("vwork");
    c.name = text("name");
    c.tel = text("tel");
    c.npostb = text("npostb");
    c.addr = text("addr");
    c.nwork = text("nwork");
    // A DbError and a failed outcome are reported in different ways. The error tells the user to
    // close and reopen. A failed status only shows its message and leaves the dialog open with the
    // edits kept.
    orders::SaveOutcome saved;
    try {
        saved = orders::saveOrderCouple(store::mainDb(), c, version_);
    } catch (const DbError& e) {
        showTransactionError(this, QStringLiteral("没有保存，请关闭该窗口，重新进入"),
                             e.userMessage());
        return;
    }
    if (!saved.ok()) {
        ShowPrompt(QStringLiteral("提示"), saved.status.message(), false);
        return;
    }
    // saved_ is set only here, just before accept, so a rejected dialog never reports a version.
    saved_ = saved.version;
    accept();
}

TFormEditHelp::TFormEditHelp(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("TFormEditHelp"));
    setWindowTitle(QStringLiteral("修改定单帮助"));
    auto* layout = new QVBoxLayout(this);
    auto* text = new QTextBrowser(this);
    text->setObjectName(QStringLiteral("helpText"));
    text->setHtml(helpHtml());
    layout->addWidget(text, 1);
    addCommandRow(layout, this, {{}, QStringLiteral("关闭")});
    resize(560, 480);
}

// Each entry becomes one paragraph, in order. The text is inserted as is, inside a fixed html and
// body wrapper.
QString TFormEditHelp::helpHtml() {
    const char16_t* const items[] = {
        u"１、先在“流水单号”里选择要修改的定单，窗口显示该定单的资料、商品、收款和补款。",
        u"２、改好以后点“保存修改”。只有您改动过的内容会被保存，其它内容（包括商品的后期、"
        u"取件标记和每笔收款的业绩分类、分店）保持不变。",
        u"３、修改“流程收款”里的金额时，该项收款的收款记录会按差额一起修改，日报表和业绩统计"
        u"随之改变；修改收款日期时，收款记录的日期也一起修改。",
        u"４、“流程补款”可以修改补款项目、金额和时间，也可以增加或删除补款，对应的收款记录"
        u"一起增加、修改或删除。",
        u"５、更换套系会按新套系重新填写“套系商品”，套系价格和张数取自新套系；不更换套系时，"
        u"定单保留原来的套系价格。",
        u"６、欠款由系统按应收款减已收款自动计算。",
        u"７、“删 除”会删除定单和它的全部商品、收款、补款、服务人员、流程和选片记录，删除后"
        u"不能恢复。最新的定单不能删除。",
        u"８、如果在修改的同时别的窗口或别的电脑修改了这个定单，保存时会提示重新读入，"
        u"以免覆盖别人的修改。",
    };
    QString html = QStringLiteral("<html><body>");
    for (const char16_t* item : items)
        html += QStringLiteral("<p>%1</p>").arg(QString::fromUtf16(item));
    return html + QStringLiteral("</body></html>");
}

}  // namespace studio::ui
