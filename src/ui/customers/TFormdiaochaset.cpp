/*
 * Edits the option texts of the survey questions, one tab per question. Each tab holds a list of
 * options, an edit box and its own save button. Choosing an option copies its text into the edit
 * box. save renames the chosen option of the shown tab by its stored id, then reloads that tab's
 * list. lists_ and edits_ have four slots each, so kSurveyQuestions must not exceed four.
 */
#include "ui/customers/TFormdiaochaset.h"

#include "core/customers/Surveys.h"
#include "core/store/Connections.h"
#include "core/store/DbError.h"
#include "ui/shell/Messages.h"
#include "ui/widgets/FormParts.h"
#include "ui/widgets/Hint.h"
#include "ui/widgets/NamedButton.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace studio::ui {

TFormdiaochaset::TFormdiaochaset(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("TFormdiaochaset"));
    setWindowTitle(QStringLiteral("客户调查设置"));
    auto* layout = new QVBoxLayout(this);
    tabs_ = new QTabWidget(this);
    tabs_->setObjectName(QStringLiteral("tabs"));
    const QString captions[] = {QStringLiteral("入店原因"), QStringLiteral("比较过几家影楼"),
                                QStringLiteral("最终选择本店的原因"),
                                QStringLiteral("对本店的感觉")};
    for (int q = 0; q < customers::kSurveyQuestions; ++q) {
        auto* page = new QWidget(tabs_);
        auto* v = new QVBoxLayout(page);
        lists_[q] = new QListWidget(page);
        // Every page's widgets reuse the same object names and are told apart only by the tab that
        // holds them.
        lists_[q]->setObjectName(QStringLiteral("options"));
        edits_[q] = new QLineEdit(page);
        edits_[q]->setObjectName(QStringLiteral("xiangmu"));
        edits_[q]->setMaxLength(50);
        auto* caption = new QLabel(QStringLiteral("项目："), page);
        caption->setBuddy(edits_[q]);
        QPushButton* saveButton = namedButton(page, QStringLiteral("保 存"), "saveButton");
        // Every tab's save button calls the same save, which acts on the current tab; only the
        // shown tab's button can be clicked.
        connect(saveButton, &QPushButton::clicked, this, &TFormdiaochaset::save);
        connect(edits_[q], &QLineEdit::returnPressed, saveButton,
                [saveButton] { saveButton->setFocus(); });
        // Selecting an option replaces the edit box's text, discarding any unsaved edit.
        connect(lists_[q], &QListWidget::currentTextChanged, edits_[q], &QLineEdit::setText);
        v->addWidget(lists_[q], 1);
        v->addWidget(caption);
        v->addWidget(edits_[q]);
        v->addWidget(saveButton, 0, Qt::AlignRight);
        tabs_->addTab(page, captions[q]);
        // Each list is filled once here; after that, a tab's list is refilled only after its own
        // save.
        reload(q);
    }
    layout->addWidget(tabs_, 1);
    layout->addWidget(
        noteLabel(QStringLiteral("提示：点左边想修改的项目，然后在底下的录入框里修改。"
                                 "\n然后点保存,不能利用数据库回滚功能保存,必须点\n"
                                 "'保存'按钮!"),
                  this));
    addCommandRow(layout, this, {{}, QStringLiteral("关 闭"), CommandRowSpec::Close::Reject});
    fitToScreen(this, QSize(520, 520));
}

void TFormdiaochaset::reload(int question) {
    QListWidget* list = lists_[question];
    // The selected row index survives the refill, so after a save the renamed option stays
    // selected.
    const int at = list->currentRow();
    list->clear();
    try {
        for (const customers::SurveyOption& o :
             customers::surveyOptions(store::mainDb(), question)) {
            auto* item = new QListWidgetItem(o.xiangmu, list);
            // The option's id is kept in UserRole, and save sends it back to name the option being
            // renamed.
            item->setData(Qt::UserRole, o.xiangmuid);
        }
    } catch (const DbError& e) {
        // Items added before an error stay in the list.
        warn(this, e.userMessage());
    }
    list->setCurrentRow(at);
}

void TFormdiaochaset::save() {
    const int q = tabs_->currentIndex();
    QListWidgetItem* item = lists_[q]->currentItem();
    // Without a chosen option nothing is stored.
    if (!item) return;
    Status s = Status::success();
    try {
        s = customers::renameSurveyOption(store::mainDb(), q, item->data(Qt::UserRole).toString(),
                                          edits_[q]->text());
    } catch (const DbError& e) {
        // A database error becomes a failed Status, so both failure paths show one warning.
        s = Status::failure(e.userMessage());
    }
    if (!s) {
        warn(this, s.message());
        return;
    }
    reload(q);
    info(this, QStringLiteral("保存成功！"));
}

}  // namespace studio::ui
