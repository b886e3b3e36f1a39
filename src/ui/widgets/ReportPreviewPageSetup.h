#pragma once

#include <QDialog>
#include <QPageLayout>

class QComboBox;
class QDoubleSpinBox;
class QRadioButton;

namespace studio::ui {

// The paper of a preview (设置): size, orientation and margins in millimetres.
// Works the same with or without an installed printer (the system's own page
// dialog refuses the PDF printer the preview falls back on).
class ReportPreviewPageSetup : public QDialog {
    Q_OBJECT
public:
    explicit ReportPreviewPageSetup(const QPageLayout& layout, QWidget* parent = nullptr);

    QPageLayout pageLayout() const;

    void accept() override;

private:
    void paperChosen();

    QComboBox* paper_ = nullptr;
    QDoubleSpinBox* width_ = nullptr;
    QDoubleSpinBox* height_ = nullptr;
    QRadioButton* portrait_ = nullptr;
    QRadioButton* landscape_ = nullptr;
    QDoubleSpinBox* top_ = nullptr;
    QDoubleSpinBox* bottom_ = nullptr;
    QDoubleSpinBox* left_ = nullptr;
    QDoubleSpinBox* right_ = nullptr;
};

}  // namespace studio::ui
