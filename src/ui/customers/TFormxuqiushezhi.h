#pragma once

#include "core/customers/Surveys.h"
#include "ui/models/RowModel.h"

#include <QDialog>

class QComboBox;
class QLineEdit;

namespace studio::ui {

class ListView;

// "客户拍摄需求设置": the shooting-wish questions (number and text) and the answers
// offered for each.
class TFormxuqiushezhi : public QDialog {
    Q_OBJECT
public:
    explicit TFormxuqiushezhi(QWidget* parent = nullptr);

    QLineEdit* numberBox() const { return xqid_; }
    QLineEdit* questionBox() const { return xiuqiu_; }
    ListView* questionList() const { return questionList_; }
    QComboBox* questionChoice() const { return choice_; }
    QLineEdit* answerBox() const { return daan_; }
    const QList<customers::WishQuestion>& questions() const { return questions_->rows(); }
    const QList<customers::WishAnswer>& answers() const { return answers_->rows(); }

public Q_SLOTS:
    void newQuestion();     // "增 加"
    void saveQuestion();    // "修 改"
    void deleteQuestion();  // "删 除"
    void addAnswer();       // "添加"
    void deleteAnswer();    // "删除"

private:
    QWidget* buildQuestionPage();
    QWidget* buildAnswerPage();
    void reloadQuestions();
    void reloadAnswers();
    void showQuestion();

    QString editing_;  // the number of the question in the boxes; "" for a new one
    QLineEdit* xqid_ = nullptr;
    QLineEdit* xiuqiu_ = nullptr;
    QComboBox* choice_ = nullptr;
    QLineEdit* daan_ = nullptr;
    models::RowModel<customers::WishQuestion>* questions_ = nullptr;
    models::RowModel<customers::WishAnswer>* answers_ = nullptr;
    ListView* questionList_ = nullptr;
    ListView* answerList_ = nullptr;
};

}  // namespace studio::ui
