/*
 * Edits the commission schemes for first- and second-stage performance, one tab per stage built
 * from the two Page slots. Each page lists its stage's schemes. Choosing a row copies it into the
 * jine and ti boxes and records its id. "新增" clears the boxes and sets the id to 0, "保存" writes
 * the boxes through staff::saveScheme and reloads, and "删除" deletes the recorded id after a
 * confirmation. Page::id is what ties the list selection to the later save or delete.
 */
#include "ui/staff/TFormTiChengSET.h"

#include "core/store/Connections.h"
#include "core/store/DbError.h"
#include "ui/shell/Messages.h"
#include "ui/widgets/FormParts.h"
#include "ui/widgets/Hint.h"
#include "ui/widgets/ListView.h"
#include "ui/widgets/NamedButton.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace studio::ui {

TFormTiChengSET::TFormTiChengSET(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("TFormTiChengSET"));
    setWindowTitle(QStringLiteral("员工工资提成设置"));
    auto* layout = new QVBoxLayout(this);
    tabs_ = new QTabWidget(this);
    tabs_->setObjectName(QStringLiteral("tabs"));
    layout->addWidget(tabs_);
    // Stages are set before makePage and load, both of which read p.stage.
    pages_[0].stage = staff::Stage::First;
    pages_[1].stage = staff::Stage::Second;
    tabs_->addTab(makePage(pages_[0]), QStringLiteral("一次业绩提成"));
    tabs_->addTab(makePage(pages_[1]), QStringLiteral("二次业绩提成"));
    addHint(
        layout, this,
        QStringLiteral("提成比例就是我们的所说的百分比，如1%等于0.01,请用小数的表达方式。在“员工"
                       "业绩里”有工资的计算。"));
    addCommandRow(layout, this, {{}, QStringLiteral("关闭")});
    // Both stages load at construction, so each tab already shows its schemes when first opened.
    for (Page& p : pages_) load(p);
    resize(560, 460);
}

QWidget* TFormTiChengSET::makePage(Page& p) {
    auto* page = new QWidget(tabs_);
    auto* v = new QVBoxLayout(page);
    using C = models::Columns<staff::Scheme>;
    p.rows = new models::RowModel<staff::Scheme>(
        {C::text(QStringLiteral("满以下金额(或员工姓名)"), &staff::Scheme::jine),
         C::number(QStringLiteral("提成比例"), &staff::Scheme::ti)},
        this);
    const bool first = p.stage == staff::Stage::First;
    p.list =
        new ListView(p.rows, first ? QStringLiteral("schemes1") : QStringLiteral("schemes2"), page);
    v->addWidget(p.list, 1);
    auto* form = new QFormLayout;
    p.jine = addFormBox(form, page, "jine", QStringLiteral("满以下金额(或员工姓名)"));
    p.ti = addFormBox(form, page, "ti", QStringLiteral("提成比例"));
    v->addLayout(form);
    auto* row = new QHBoxLayout;
    QPushButton* add = namedButton(page, QStringLiteral("新增"), "newButton");
    QPushButton* save = namedButton(page, QStringLiteral("保存"), "saveButton");
    QPushButton* remove = namedButton(page, QStringLiteral("删除"), "deleteButton");
    row->addWidget(add);
    row->addWidget(save);
    row->addWidget(remove);
    row->addStretch();
    v->addLayout(row);
    Page* pp = &p;
    connect(add, &QPushButton::clicked, this, [this, pp] { startNew(*pp); });
    connect(save, &QPushButton::clicked, this, [this, pp] { this->save(*pp); });
    connect(remove, &QPushButton::clicked, this, [this, pp] { this->remove(*pp); });
    // A current row below 0, as after startNew clears the selection, leaves the boxes and id
    // untouched.
    auto choose = [pp] {
        const int chosen = pp->list->currentRowIndex();
        if (chosen < 0) return;
        const staff::Scheme& s = pp->rows->rowAt(chosen);
        pp->id = s.id;
        pp->jine->setText(s.jine);
        pp->ti->setText(s.ti);
    };
    connect(p.list->selectionModel(), &QItemSelectionModel::currentRowChanged, this, choose);
    return page;
}

void TFormTiChengSET::load(Page& p) {
    try {
        p.rows->setRows(staff::schemes(store::mainDb(), p.stage));
    } catch (const DbError& e) {
        warn(this, e.userMessage());
    }
}

void TFormTiChengSET::startNew(Page& p) {
    // The selection is cleared along with the boxes, so the list no longer shows a chosen scheme
    // while the id is 0.
    p.list->selectRowIndex(-1);
    p.id = 0;
    p.jine->clear();
    p.ti->clear();
    p.jine->setFocus();
}

bool TFormTiChengSET::save(Page& p) {
    // The scheme is built from the recorded id, so id 0 asks saveScheme for a new scheme and any
    // other id names an existing one.
    staff::Scheme s{p.id, p.jine->text(), p.ti->text()};
    try {
        if (const Status st = staff::saveScheme(store::mainDb(), p.stage, s); !st) {
            warn(this, st.message());
            return false;
        }
    } catch (const DbError& e) {
        warn(this, e.userMessage());
        return false;
    }
    // The list is reloaded, and p.id then takes s.id as it stands after saveScheme, so the boxes
    // stay tied to the scheme just written.
    load(p);
    p.id = s.id;
    return true;
}

void TFormTiChengSET::remove(Page& p) {
    // Nothing is deleted while no scheme is chosen (id 0) or when the user declines the question.
    if (p.id == 0 || !ask(this, QStringLiteral("确定删除该提成方案吗？"))) return;
    try {
        staff::deleteScheme(store::mainDb(), p.stage, p.id);
    } catch (const DbError& e) {
        warn(this, e.userMessage());
        return;
    }
    load(p);
    // After a delete the boxes and id are reset, so a later save cannot write under the removed
    // scheme's id.
    startNew(p);
}

}  // namespace studio::ui
