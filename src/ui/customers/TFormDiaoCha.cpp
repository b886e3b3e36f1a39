/*
 * Builds the customer survey dialog with one group box per survey question. Each box is filled
 * with check boxes for the options read from the main database, and each check box carries its
 * option id in the property "xiangmuid". Saving gathers the ticked ids into one set per question,
 * in question order, and passes them to saveSurvey. On success the dialog closes with accept; a
 * database error leaves it open behind a prompt.
 */
#include "ui/customers/TFormDiaoCha.h"

#include "core/customers/Surveys.h"
#include "core/store/Connections.h"
#include "core/store/DbError.h"
#include "ui/shell/Messages.h"
#include "ui/widgets/FormParts.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QVBoxLayout>

namespace studio::ui {

TFormDiaoCha::TFormDiaoCha(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("TFormDiaoCha"));
    setWindowTitle(QStringLiteral("客户调查"));
    auto* layout = new QVBoxLayout(this);
    auto* groups = new QGridLayout;
    for (int q = 0; q < customers::kSurveyQuestions; ++q) {
        auto* box = new QGroupBox(customers::surveyQuestionTitle(q), this);
        box->setObjectName(QStringLiteral("question%1").arg(q + 1));
        auto* grid = new QGridLayout(box);
        QList<customers::SurveyOption> options;
        // A failed load warns and leaves this question with no check boxes, but its group box is
        // still shown, empty.
        try {
            options = customers::surveyOptions(store::mainDb(), q);
        } catch (const DbError& e) {
            warn(this, e.userMessage());
        }
        // Caps a column at six options. With 8 options perColumn is 6, so option i=7 lands at row
        // 7%6=1, column 7/6=1.
        const int perColumn = options.size() > 6 ? 6 : int(options.size());
        for (int i = 0; i < options.size(); ++i) {
            auto* check = new QCheckBox(options[i].xiangmu, box);
            check->setObjectName(QStringLiteral("CheckBox%1_%2").arg(q + 1).arg(i + 1));
            // save reads this id back to know which option a ticked box stands for.
            check->setProperty("xiangmuid", options[i].xiangmuid);
            grid->addWidget(check, perColumn ? i % perColumn : 0, perColumn ? i / perColumn : 0);
            boxes_[q].append(check);
        }
        // Places two questions per row: question q goes to row q/2, column q%2.
        groups->addWidget(box, q / 2, q % 2);
    }
    layout->addLayout(groups);
    addCommandRow(layout, this,
                  {{{QStringLiteral("保 存"), "saveButton", [this] { save(); }}},
                   QStringLiteral("关 闭"),
                   CommandRowSpec::Close::Reject});
    fitToScreen(this, QSize(720, 460));
}

void TFormDiaoCha::save() {
    // Holds one set per question, empty ones included, so each set's position matches its question
    // index.
    QList<QSet<QString>> ticked;
    for (const QList<QCheckBox*>& question : boxes_) {
        QSet<QString> ids;
        for (const QCheckBox* c : question)
            if (c->isChecked()) ids.insert(c->property("xiangmuid").toString());
        ticked.append(ids);
    }
    try {
        // On a DbError save returns before accept, so the ticks stay on screen.
        customers::saveSurvey(store::mainDb(), ticked);
    } catch (const DbError& e) {
        ShowPrompt(QStringLiteral("交易错误"),
                   QStringLiteral("没有保存，请关闭该窗口，重新进入\n") + e.userMessage(), false);
        return;
    }
    accept();
}

}  // namespace studio::ui
