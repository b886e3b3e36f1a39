/*
 * Maintains the shooting-wish questions and the answers offered for each, on two tabs. On the
 * question tab, choosing a list row loads it into the number and text boxes and records its number
 * in editing_, which saveQuestion passes along with the typed values. On the answer tab, the
 * combo's current data is a question number, and that number selects the answers that
 * reloadAnswers fetches and the question that addAnswer extends. reloadQuestions refills the
 * question list and the combo and then the answers, so every change to the questions ends there.
 * Database errors become warnings.
 */
#include "ui/customers/TFormxuqiushezhi.h"

#include "core/store/Connections.h"
#include "core/store/DbError.h"
#include "ui/shell/Messages.h"
#include "ui/widgets/FormParts.h"
#include "ui/widgets/Hint.h"
#include "ui/widgets/ListView.h"
#include "ui/widgets/NamedButton.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace studio::ui {

TFormxuqiushezhi::TFormxuqiushezhi(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("TFormxuqiushezhi"));
    setWindowTitle(QStringLiteral("客户拍摄需求设置"));
    auto* layout = new QVBoxLayout(this);
    auto* tabs = new QTabWidget(this);
    tabs->setObjectName(QStringLiteral("tabs"));
    tabs->addTab(buildQuestionPage(), QStringLiteral("客户需求问题设置"));
    tabs->addTab(buildAnswerPage(), QStringLiteral("客户需求答案设置"));
    layout->addWidget(tabs, 1);
    addCommandRow(layout, this, {{}, QStringLiteral("关 闭"), CommandRowSpec::Close::Reject});
    // Must run after both pages exist, because it fills the question model, the combo and the
    // answer model.
    reloadQuestions();
    fitToScreen(this, QSize(640, 480));
}

QWidget* TFormxuqiushezhi::buildQuestionPage() {
    auto* page = new QWidget(this);
    auto* v = new QVBoxLayout(page);
    using C = models::Columns<customers::WishQuestion>;
    questions_ = new models::RowModel<customers::WishQuestion>(
        {C::text(QStringLiteral("编号"), &customers::WishQuestion::xqid),
         C::text(QStringLiteral("问题"), &customers::WishQuestion::xiuqiu)},
        this);
    questionList_ = new ListView(questions_, QStringLiteral("questionList"), page);
    // Follows the current row, whether it changes by mouse or keys, and copies that question into
    // the boxes.
    connect(questionList_->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            &TFormxuqiushezhi::showQuestion);
    v->addWidget(questionList_, 1);
    auto* form = new QFormLayout;
    xqid_ = addFormBox(form, page, "xqid", QStringLiteral("编号"));
    xiuqiu_ = addFormBox(form, page, "xiuqiu", QStringLiteral("问题"));
    xqid_->setMaxLength(10);
    xiuqiu_->setMaxLength(100);
    v->addLayout(form);
    auto* h = new QHBoxLayout;
    // The captions and the object names below are paired by position, so both arrays must keep the
    // same order and length for names[i++] to match.
    const std::pair<QString, void (TFormxuqiushezhi::*)()> commands[] = {
        {QStringLiteral("增 加"), &TFormxuqiushezhi::newQuestion},
        {QStringLiteral("修 改"), &TFormxuqiushezhi::saveQuestion},
        {QStringLiteral("删 除"), &TFormxuqiushezhi::deleteQuestion}};
    const char* names[] = {"newButton", "saveButton", "deleteButton"};
    int i = 0;
    for (const auto& [caption, slot] : commands) {
        QPushButton* b = namedButton(page, caption, names[i++]);
        connect(b, &QPushButton::clicked, this, slot);
        h->addWidget(b);
    }
    h->addStretch(1);
    v->addLayout(h);
    v->addWidget(noteLabel(QStringLiteral("提示：编号请不要和已经存在的编号重复。"), page));
    return page;
}

QWidget* TFormxuqiushezhi::buildAnswerPage() {
    auto* page = new QWidget(this);
    auto* v = new QVBoxLayout(page);
    choice_ = new QComboBox(page);
    choice_->setObjectName(QStringLiteral("questionChoice"));
    auto* choiceCaption = new QLabel(QStringLiteral("请选择给哪个问题添加答案："), page);
    choiceCaption->setBuddy(choice_);
    // Picking another question reloads its answers; reloadQuestions blocks this signal while it
    // refills the combo.
    connect(choice_, &QComboBox::currentIndexChanged, this, &TFormxuqiushezhi::reloadAnswers);
    v->addWidget(choiceCaption);
    v->addWidget(choice_);
    using C = models::Columns<customers::WishAnswer>;
    answers_ = new models::RowModel<customers::WishAnswer>(
        {C::text(QStringLiteral("需求编号"), &customers::WishAnswer::xqid),
         C::text(QStringLiteral("需求答案"), &customers::WishAnswer::daan)},
        this);
    answerList_ = new ListView(answers_, QStringLiteral("answerList"), page);
    v->addWidget(answerList_, 1);
    auto* h = new QHBoxLayout;
    daan_ = new QLineEdit(page);
    daan_->setObjectName(QStringLiteral("daan"));
    daan_->setMaxLength(100);
    auto* answerCaption = new QLabel(QStringLiteral("需求答案"), page);
    answerCaption->setBuddy(daan_);
    QPushButton* add = namedButton(page, QStringLiteral("添加"), "addAnswerButton");
    QPushButton* remove = namedButton(page, QStringLiteral("删除"), "deleteAnswerButton");
    connect(add, &QPushButton::clicked, this, &TFormxuqiushezhi::addAnswer);
    // Enter in the answer box adds the answer, as the button does.
    connect(daan_, &QLineEdit::returnPressed, this, &TFormxuqiushezhi::addAnswer);
    connect(remove, &QPushButton::clicked, this, &TFormxuqiushezhi::deleteAnswer);
    for (QWidget* w : std::initializer_list<QWidget*>{answerCaption, daan_, add, remove})
        h->addWidget(w);
    v->addLayout(h);
    return page;
}

void TFormxuqiushezhi::reloadQuestions() {
    QList<customers::WishQuestion> rows;
    try {
        rows = customers::wishQuestions(store::mainDb());
    } catch (const DbError& e) {
        warn(this, e.userMessage());
        // On failure the list, combo and answers keep what they showed before.
        return;
    }
    questions_->setRows(rows);
    // The chosen question's number is remembered before the combo is cleared, so the same question
    // can be chosen again afterwards.
    const QString chosen = choice_->currentData().toString();
    // Without the blocker, clear() and each addItem could fire currentIndexChanged and reload the
    // answers repeatedly; one reload follows at the end instead.
    const QSignalBlocker block(choice_);
    choice_->clear();
    for (const customers::WishQuestion& q : rows)
        choice_->addItem(q.xqid + QStringLiteral("  ") + q.xiuqiu, q.xqid);
    // findData gives -1 when the remembered question is gone, for example after it was deleted;
    // max then picks the first question.
    choice_->setCurrentIndex(std::max(0, choice_->findData(chosen)));
    // Called directly because the blocked signal did not trigger it.
    reloadAnswers();
}

void TFormxuqiushezhi::showQuestion() {
    const int row = questionList_->currentRowIndex();
    // A negative row, as after newQuestion clears the selection, leaves the boxes unchanged.
    if (row < 0) return;
    const customers::WishQuestion& q = questions_->rowAt(row);
    // Records the number the question had when chosen, so a save after editing the number box
    // still passes the old number.
    editing_ = q.xqid;
    xqid_->setText(q.xqid);
    xiuqiu_->setText(q.xiuqiu);
}

void TFormxuqiushezhi::newQuestion() {
    editing_.clear();
    // Clearing the selection makes showQuestion return early, so the boxes cleared below stay
    // empty.
    questionList_->selectRowIndex(-1);
    xqid_->clear();
    xiuqiu_->clear();
    xqid_->setFocus();
}

void TFormxuqiushezhi::saveQuestion() {
    Status s = Status::success();
    // Both values are trimmed before saving.
    const customers::WishQuestion q{xqid_->text().trimmed(), xiuqiu_->text().trimmed()};
    try {
        // A refusal comes back as a failed Status, and a DbError is turned into one, so both paths
        // end in the same warning.
        s = customers::saveWishQuestion(store::mainDb(), editing_, q);
    } catch (const DbError& e) {
        s = Status::failure(e.userMessage());
    }
    if (!s) {
        warn(this, s.message());
        return;
    }
    // After a successful save the boxes refer to the saved question, so the next "修 改" is no
    // longer treated as a new one.
    editing_ = q.xqid;
    reloadQuestions();
}

void TFormxuqiushezhi::deleteQuestion() {
    const int row = questionList_->currentRowIndex();
    // Nothing is deleted when no row is current or the question is declined.
    if (row < 0 || !ask(this, QStringLiteral("真的想删除吗？"))) return;
    try {
        customers::deleteWishQuestion(store::mainDb(), questions_->rowAt(row).xqid);
    } catch (const DbError& e) {
        warn(this, e.userMessage());
        return;
    }
    // Clears editing_ and the boxes before reloading, so the deleted number is not left as the
    // question being edited.
    newQuestion();
    reloadQuestions();
}

void TFormxuqiushezhi::reloadAnswers() {
    try {
        answers_->setRows(
            customers::wishAnswers(store::mainDb(), choice_->currentData().toString()));
    } catch (const DbError& e) {
        warn(this, e.userMessage());
    }
}

void TFormxuqiushezhi::addAnswer() {
    Status s = Status::success();
    try {
        // The answer text goes to the store untrimmed, unlike the question fields.
        s = customers::addWishAnswer(store::mainDb(), choice_->currentData().toString(),
                                     daan_->text());
    } catch (const DbError& e) {
        s = Status::failure(e.userMessage());
    }
    if (!s) {
        warn(this, s.message());
        return;
    }
    // Emptying and refocusing the box lets several answers be typed one after another.
    daan_->clear();
    daan_->setFocus();
    reloadAnswers();
}

void TFormxuqiushezhi::deleteAnswer() {
    const int row = answerList_->currentRowIndex();
    if (row < 0) return;
    try {
        // Deletes by the answer row's id, not by its text.
        customers::deleteWishAnswer(store::mainDb(), answers_->rowAt(row).id);
    } catch (const DbError& e) {
        warn(this, e.userMessage());
        return;
    }
    reloadAnswers();
}

}  // namespace studio::ui
