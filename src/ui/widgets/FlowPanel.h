#pragma once

#include "core/orders/Workflow.h"

#include <QFrame>
#include <array>
#include <optional>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace studio::ui {

// "客户状态及流程": where an order stands (预约, 拍照, 选片, 取件 as read-only
// marks), its branch and remark, and the eight production steps, each stored
// once with its employee and date. The order viewer and the review show it
// without the steps ("流程状态"): there only the remark may change.
class FlowPanel : public QFrame {
    Q_OBJECT
public:
    enum class Parts { WithProductionSteps, MarksAndRemark };
    explicit FlowPanel(QWidget* parent = nullptr, Parts parts = Parts::WithProductionSteps);

    // Reads the order anew and shows it; focuses the remark. The remark is saved only
    // while the order still has the version its host read.
    void showOrder(qint64 kehuid, std::optional<qint64> version = std::nullopt);
    qint64 kehuid() const { return kehuid_; }

    QCheckBox* stageMark(int index) const { return marks_[index]; }  // 0 预约 … 3 取件
    QPlainTextEdit* remark() const { return remark_; }
    bool hasProductionSteps() const { return steps_[0].person != nullptr; }
    QComboBox* stepPerson(int step) const { return steps_[step - 1].person; }
    QLineEdit* stepDate(int step) const { return steps_[step - 1].date; }
    QPushButton* stepSave(int step) const { return steps_[step - 1].save; }

    void saveStep(int step);
    // "保存备注": stores the remark and hands back to the goods lists.
    void saveRemark();

signals:
    // "保存备注" or "关闭": the host shows its goods lists again.
    void closed();
    // The remark changed the order from the version the host read to after.
    void orderWritten(qint64 before, qint64 after);

private:
    struct Step {
        QComboBox* person = nullptr;
        QLineEdit* date = nullptr;
        QPushButton* save = nullptr;
    };

    qint64 kehuid_ = 0;
    std::optional<qint64> version_;
    std::array<QCheckBox*, 4> marks_{};
    QLabel* branch_;
    QPlainTextEdit* remark_;
    std::array<Step, orders::kProductionSteps> steps_{};
};

}  // namespace studio::ui
