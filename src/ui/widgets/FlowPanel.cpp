/*
 * A panel that shows where one order stands: four read-only stage marks, the branch, an editable
 * remark and, in the full variant, a grid of production steps, each with a person, a date and its
 * own save button. showOrder reads everything for an order id and remembers the version its host
 * passes. saveStep stores a single step after a confirmation and then locks it. saveRemark stores
 * the remark together with that version and, on success, emits orderWritten when a version is
 * known, and closed in every case. StepDate filters attach to the step date boxes to fill and
 * guard them.
 */
#include "ui/widgets/FlowPanel.h"

#include "ui/widgets/NamedButton.h"

#include "core/common/Dates.h"
#include "core/orders/ServiceStaff.h"
#include "core/store/Connections.h"
#include "core/store/DbError.h"
#include "ui/shell/Messages.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace studio::ui {
namespace {

// An empty step date takes today when entered; a text that is not a date is undone.
class StepDate : public QObject {
public:
    // The filter is a child of the edit, so it dies with it. The validator admits only digits,
    // dots and dashes, and the full date check waits for editingFinished.
    explicit StepDate(QLineEdit* edit) : QObject(edit), edit_(edit) {
        edit->setValidator(
            new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9.-]*")), edit));
        edit->installEventFilter(this);
        connect(edit, &QLineEdit::editingFinished, this, &StepDate::check);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        // Today's date is filled in only when the box is editable and empty, so a stored date or a
        // locked step is never overwritten.
        if ((event->type() == QEvent::FocusIn || event->type() == QEvent::MouseButtonPress) &&
            !edit_->isReadOnly() && edit_->text().trimmed().isEmpty()) {
            edit_->setText(dates::todayText());
            lastGood_ = edit_->text();
        }
        // Returning false lets the edit still handle the focus or click itself.
        return false;
    }

private:
    // An empty or valid text becomes the fallback, and any other text is replaced by the fallback.
    // lastGood_ is set only by this filter, so a date put in by showOrder is no fallback: a bad
    // edit of it empties the box.
    void check() {
        const QString text = edit_->text().trimmed();
        if (text.isEmpty() || dates::isValidText(text))
            lastGood_ = edit_->text();
        else
            edit_->setText(lastGood_);
    }
    QLineEdit* edit_;
    QString lastGood_;
};

}  // namespace

FlowPanel::FlowPanel(QWidget* parent, Parts parts) : QFrame(parent) {
    const bool withSteps = parts == Parts::WithProductionSteps;
    setObjectName(QStringLiteral("flowPanel"));
    setFrameShape(QFrame::StyledPanel);
    setAutoFillBackground(true);
    auto* layout = new QVBoxLayout(this);
    auto* title =
        new QLabel(withSteps ? QStringLiteral("客户状态及流程") : QStringLiteral("流程状态"), this);
    title->setStyleSheet(QStringLiteral("font-weight: bold;"));
    layout->addWidget(title);

    auto* marks = new QHBoxLayout;
    // The captions and names run parallel to marks_ and to the order of reached[] in showOrder: 0
    // 预约 up to 3 取件.
    const char16_t* captions[] = {u"预约", u"拍照", u"选片", u"取件"};
    const char* names[] = {"yyend", "fuwurenyuanend", "xpend", "qjend"};
    for (int i = 0; i < 4; ++i) {
        auto* mark = new QCheckBox(QString::fromUtf16(captions[i]), this);
        mark->setObjectName(QString::fromLatin1(names[i]));
        // Shown, never changed here.
        mark->setAttribute(Qt::WA_TransparentForMouseEvents);
        mark->setFocusPolicy(Qt::NoFocus);
        mark->setToolTip(
            QStringLiteral("该功能可以查看客户在流程中的位置，打勾代表客户走完了该流程，备注可以修"
                           "改但流程不可以修改。"));
        marks_[i] = mark;
        marks->addWidget(mark);
    }
    marks->addSpacing(16);
    auto* branchCaption = new QLabel(QStringLiteral("下单分店："), this);
    branch_ = new QLabel(this);
    branch_->setObjectName(QStringLiteral("branch"));
    branchCaption->setBuddy(branch_);
    marks->addWidget(branchCaption);
    marks->addWidget(branch_);
    marks->addStretch();
    layout->addLayout(marks);

    auto* remarkCaption =
        new QLabel(withSteps ? QStringLiteral("备注：") : QStringLiteral("流程备注："), this);
    remark_ = new QPlainTextEdit(this);
    remark_->setObjectName(QStringLiteral("liuchengbeizhu"));
    remark_->setToolTip(QStringLiteral("在这里可以输入和该客户有关的一切信息，相当于记事本！"));
    remark_->setMaximumHeight(90);
    remarkCaption->setBuddy(remark_);
    layout->addWidget(remarkCaption);
    layout->addWidget(remark_);

    auto* steps = new QGridLayout;
    steps->setHorizontalSpacing(6);
    steps->setVerticalSpacing(3);
    // The withSteps test in the condition means the marks-only variant creates no step widgets, so
    // steps_ keeps null pointers and hasProductionSteps returns false.
    for (int s = 1; withSteps && s <= orders::kProductionSteps; ++s) {
        Step& step = steps_[s - 1];
        auto* caption = new QLabel(orders::productionStepCaption(s), this);
        step.person = new QComboBox(this);
        step.person->setObjectName(QStringLiteral("ren%1").arg(s));
        step.person->setMinimumWidth(110);
        caption->setBuddy(step.person);
        step.date = new QLineEdit(this);
        step.date->setObjectName(QStringLiteral("date%1").arg(s));
        step.date->setMaximumWidth(100);
        // The StepDate is owned by the edit it filters.
        new StepDate(step.date);
        step.save = new QPushButton(QStringLiteral("保 存"), this);
        step.save->setObjectName(QStringLiteral("saveStep%1").arg(s));
        // Not auto-default, so Enter in a date box does not press a step's save button.
        step.save->setAutoDefault(false);
        connect(step.save, &QPushButton::clicked, this, [this, s] { saveStep(s); });
        // Steps fill four rows per group of four grid columns: step 3 goes to row 2, column 0, and
        // step 6 to row 1, column 4.
        const int row = (s - 1) % 4, column = (s - 1) / 4 * 4;
        steps->addWidget(caption, row, column);
        steps->addWidget(step.person, row, column + 1);
        steps->addWidget(step.date, row, column + 2);
        steps->addWidget(step.save, row, column + 3);
    }
    layout->addLayout(steps);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    auto* saveRemarkButton = namedButton(this, QStringLiteral("保存备注"), "saveRemark");
    auto* close = namedButton(this, QStringLiteral("关闭"), "closeFlow");
    buttons->addWidget(saveRemarkButton);
    buttons->addWidget(close);
    layout->addLayout(buttons);
    layout->addStretch();
    connect(saveRemarkButton, &QPushButton::clicked, this, &FlowPanel::saveRemark);
    // Closing emits closed without saving the remark.
    connect(close, &QPushButton::clicked, this, &FlowPanel::closed);
}

void FlowPanel::showOrder(qint64 kehuid, std::optional<qint64> version) {
    // The id and version are stored before any read, so after a failed read the panel still
    // targets the new order.
    version_ = version;
    kehuid_ = kehuid;
    try {
        const orders::FlowState state = orders::flowState(store::mainDb(), kehuid);
        const bool reached[] = {state.booked, state.shot, state.selected, state.pickedUp};
        for (int i = 0; i < 4; ++i) marks_[i]->setChecked(reached[i]);
        branch_->setText(state.branch);
        remark_->setPlainText(state.remark);
        // The marks-only variant stops here, because its step widgets do not exist.
        if (!hasProductionSteps()) {
            remark_->setFocus();
            return;
        }
        // savedSteps is indexed by step - 1 below, so it needs one entry for each production step.
        const auto savedSteps = orders::productionSteps(store::mainDb(), kehuid);
        QStringList everyone;
        // Duplicate names are kept only once: two employees of the same name give a single entry.
        for (const orders::Employee& e : orders::allEmployees(store::mainDb()))
            if (!everyone.contains(e.name)) everyone << e.name;
        for (int s = 1; s <= orders::kProductionSteps; ++s) {
            Step& step = steps_[s - 1];
            // The employee list is added only to an empty combo, so later orders reuse the items,
            // including a saved name appended for an earlier order.
            if (step.person->count() == 0) step.person->addItems(everyone);
            const orders::ProductionStep& saved = savedSteps[s - 1];
            // A saved person missing from the list is appended so the combo can show it.
            if (!saved.person.isEmpty() && step.person->findText(saved.person) < 0)
                step.person->addItem(saved.person);
            // An unsaved step gets index -1, which leaves the combo with no selection.
            step.person->setCurrentIndex(
                saved.person.isEmpty() ? -1 : step.person->findText(saved.person));
            // The stored text goes through fromText and toText, so it is shown in the program's
            // own date format.
            step.date->setText(dates::toText(dates::fromText(saved.date)));
            // A step counts as stored once it has a person, and a stored step is locked, so each
            // step is saved only once.
            const bool done = !saved.person.isEmpty();
            step.save->setEnabled(!done);
            step.person->setEnabled(!done);
            step.date->setReadOnly(done);
        }
    } catch (const DbError& e) {
        warn(this, e.userMessage());
    }
    // The remark gets focus even after a failed read.
    remark_->setFocus();
}

void FlowPanel::saveStep(int step) {
    Step& s = steps_[step - 1];
    const QString person = s.person->currentText().trimmed();
    const QString date = s.date->text().trimmed();
    if (person.isEmpty() || date.isEmpty()) {
        ShowPrompt(QStringLiteral("错误"), QStringLiteral("不能有空的！"), false);
        return;
    }
    // The confirmation comes first because a stored step is locked and cannot be edited
    // afterwards.
    if (ShowPrompt(QStringLiteral(" "), QStringLiteral("提交后不能修改，您检查过了吗？"), true) !=
        PromptOk)
        return;
    Status saved = Status::success();
    try {
        saved = orders::saveProductionStep(store::mainDb(), kehuid_, step, person, date);
    } catch (const DbError& e) {
        ShowPrompt(QStringLiteral("交易错误"),
                   QStringLiteral("没有保存，请关闭该窗口，重新进入\n") + e.userMessage(), false);
        return;
    }
    if (!saved) {
        ShowPrompt(QStringLiteral("错误"), saved.message(), false);
        return;
    }
    // The lock matches what showOrder applies to stored steps.
    s.save->setEnabled(false);
    s.person->setEnabled(false);
    s.date->setReadOnly(true);
}

void FlowPanel::saveRemark() {
    orders::SaveOutcome saved;
    try {
        // version_ goes with the write; a refusal comes back as an outcome that is not ok and is
        // shown without closing the panel.
        saved = orders::saveRemark(store::mainDb(), kehuid_, remark_->toPlainText(), version_);
    } catch (const DbError& e) {
        warn(this, e.userMessage());
        return;
    }
    if (!saved.ok()) {
        ShowPrompt(QStringLiteral("提示"), saved.status.message(), false);
        return;
    }
    // Only with a known version does the panel report the change and move version_ forward, so a
    // second save is checked against the new version.
    if (version_) {
        emit orderWritten(*version_, saved.version);
        version_ = saved.version;
    }
    emit closed();
}

}  // namespace studio::ui
