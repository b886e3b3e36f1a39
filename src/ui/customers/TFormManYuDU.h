#pragma once

#include "core/customers/Satisfaction.h"

#include <QDialog>

class QButtonGroup;
class QPlainTextEdit;

namespace studio::ui {

// "满意度调查": the customer rates the order's staff and the whole service with
// one of five words each; "保 存" stores the scores of the words, then offers to
// print the form. Modal, for one order.
class TFormManYuDU : public QDialog {
    Q_OBJECT
public:
    enum Group { FrontDesk, Photographer, MakeUp, Assistant, Overall, Groups };

    TFormManYuDU(qint64 kehuid, QWidget* parent = nullptr);

    // Refuses an order already rated ("已经做过满意度调查了！"), else runs the window
    // on it; true when a rating was saved.
    static bool rateOrder(QWidget* parent, qint64 kehuid);

    QButtonGroup* group(Group g) const { return groups_[g]; }
    // Ticks the word in a group (as a click does); false when there is no such word.
    bool choose(Group g, const QString& word);
    QPlainTextEdit* remarks() const { return remarks_; }
    bool saved() const { return saved_; }

public Q_SLOTS:
    void save();   // "保 存"
    void print();  // "打 印"

private:
    QString chosen(Group g) const;

    qint64 kehuid_;
    bool saved_ = false;
    QButtonGroup* groups_[Groups] = {};
    QPlainTextEdit* remarks_;
};

}  // namespace studio::ui
