/*
 * Implements the walk-in counter dialog: at construction it reads today's visitor count, the
 * employee names, the studio names to compare against and the company name. Start increments the
 * visitor count, resets and shows the entry panel, and disables itself. Save writes the record for
 * today and, only on success, hides the panel and re-enables Start, so Start's enabled state marks
 * whether a record is open. Ticking a studio box edits the free-text comparison list.
 */
#include "ui/staff/TFormZhiGui.h"

#include "core/access/CurrentOperator.h"
#include "core/catalogue/StudioSettings.h"
#include "core/common/Dates.h"
#include "core/orders/ServiceStaff.h"
#include "core/staff/CounterDuty.h"
#include "core/store/Connections.h"
#include "core/store/DbError.h"
#include "ui/shell/Messages.h"
#include "ui/staff/StaffParts.h"
#include "ui/widgets/FormParts.h"
#include "ui/widgets/Hint.h"
#include "ui/widgets/NamedButton.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace studio::ui {

TFormZhiGui::TFormZhiGui(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("TFormZhiGui"));
    setWindowTitle(QStringLiteral("值柜系统"));
    auto* layout = new QVBoxLayout(this);
    QStringList staffNames, studioNames;
    QString studio;
    // A database failure only warns: the dialog still opens with a zero count and empty staff and
    // studio lists.
    try {
        const QSqlDatabase db = store::mainDb();
        visitors_ = staff::walkInsOn(db, dates::today());
        for (const orders::Employee& e : orders::allEmployees(db)) staffNames << e.name;
        studioNames = staff::comparedStudioOptions(db);
        studio = catalogue::companySettings(store::settingsDb()).gsname;
    } catch (const DbError& e) {
        warn(this, e.userMessage());
    }
    auto* head = new QHBoxLayout;
    caption_ = new QLabel(this);
    caption_->setObjectName(QStringLiteral("captionLabel"));
    markAsHint(caption_, QStringLiteral("font-size: 12pt; font-weight: bold;"));
    head->addWidget(caption_);
    head->addStretch();
    head->addWidget(new QLabel(QStringLiteral("操作员：") + CurrentOperator.name, this));
    head->addWidget(new QLabel(studio, this));
    layout->addLayout(head);
    count_ = new QLabel(this);
    count_->setObjectName(QStringLiteral("countLabel"));
    layout->addWidget(count_);

    panel_ = new QWidget(this);
    panel_->setObjectName(QStringLiteral("entryPanel"));
    auto* grid = new QGridLayout(panel_);
    auto* left = new QFormLayout;
    // These object names are the keys that box() looks up, and save reads each of them back by
    // name.
    for (const auto& [name, caption] : {std::pair{"name", QStringLiteral("男宾姓名：")},
                                        {"namev", QStringLiteral("女宾姓名：")},
                                        {"tel", QStringLiteral("客人电话：")},
                                        {"worker", QStringLiteral("工作单位：")},
                                        {"addr", QStringLiteral("住址：")}})
        addFormBox(left, panel_, name, caption);
    // A new record proposes a wedding thirty days after today; start resets it to the same offset.
    wedding_ = staffDateBox(dates::today().addDays(30), "weddingDate", panel_);
    left->addRow(QStringLiteral("结婚日期："), wedding_);
    estimate_ = new QComboBox(panel_);
    estimate_->setObjectName(QStringLiteral("estimateBox"));
    estimate_->addItems(staff::signingEstimates());
    left->addRow(QStringLiteral("签单可能："), estimate_);
    staff_ = new QComboBox(panel_);
    staff_->setObjectName(QStringLiteral("staffBox"));
    staff_->addItems(staffNames);
    // Leaves no counter staff selected, so a record saved without a choice stores an empty name.
    staff_->setCurrentIndex(-1);
    left->addRow(QStringLiteral("值柜门市"), staff_);
    followUp_ = new QCheckBox(QStringLiteral("是否以后需要与该客户继续联系以促其签单"), panel_);
    followUp_->setObjectName(QStringLiteral("followUpBox"));
    left->addRow(followUp_);
    grid->addLayout(left, 0, 0);

    auto* studiosBox = new QGroupBox(QStringLiteral("来之前比较过几家影楼"), panel_);
    auto* studiosGrid = new QGridLayout(studiosBox);
    // There are twelve fixed boxes in two columns; slot i goes to row i/2, column i%2, so slot 5
    // sits at row 2, column 1. Slots beyond the loaded names get empty captions and stay disabled.
    for (int i = 0; i < 12; ++i) {
        auto* check = new QCheckBox(studioNames.value(i), studiosBox);
        check->setObjectName(QStringLiteral("studio%1").arg(i + 1));
        check->setEnabled(!studioNames.value(i).isEmpty());
        studiosGrid->addWidget(check, i / 2, i % 2);
        studios_ << check;
        // Each box is captured by the lambda so studioTicked knows which caption to add or remove.
        connect(check, &QCheckBox::toggled, this,
                [this, check](bool on) { studioTicked(check, on); });
    }
    auto* right = new QVBoxLayout;
    right->addWidget(studiosBox);
    compared_ = new QPlainTextEdit(panel_);
    compared_->setObjectName(QStringLiteral("comparedBox"));
    right->addWidget(captioned(QStringLiteral("比较过几家影楼"), compared_, panel_));
    grid->addLayout(right, 0, 1);
    notes_ = new QPlainTextEdit(panel_);
    notes_->setObjectName(QStringLiteral("notesBox"));
    grid->addWidget(captioned(QStringLiteral("咨询记录"), notes_, panel_), 1, 0, 1, 2);
    layout->addWidget(panel_, 1);
    // Stays hidden until start opens a record.
    panel_->hide();

    auto* commands = new QHBoxLayout;
    start_ = namedButton(this, QStringLiteral("开 始"), "startButton");
    QPushButton* saveButton = namedButton(this, QStringLiteral("保 存"), "saveButton");
    QPushButton* countButton = namedButton(this, QStringLiteral("显示数字"), "countButton");
    QPushButton* closeButton = namedButton(this, QStringLiteral("关 闭"), "closeButton");
    connect(start_, &QPushButton::clicked, this, &TFormZhiGui::start);
    connect(saveButton, &QPushButton::clicked, this, &TFormZhiGui::save);
    connect(countButton, &QPushButton::clicked, this, &TFormZhiGui::toggleCount);
    connect(closeButton, &QPushButton::clicked, this, &QDialog::close);
    for (QPushButton* b : {start_, saveButton, countButton}) commands->addWidget(b);
    commands->addStretch();
    commands->addWidget(closeButton);
    layout->addLayout(commands);
    // Fills both labels with the count read above before the dialog is shown.
    showCount();
    fitToScreen(this, QSize(820, 600));
}

// Searches the panel recursively by object name; it yields null for a name that was never created.
QLineEdit* TFormZhiGui::box(const char* name) const {
    return panel_->findChild<QLineEdit*>(QString::fromLatin1(name));
}

// The caption and the count label always carry the same sentence.
void TFormZhiGui::showCount() {
    const QString text = QStringLiteral("今天有%1个客人光临本店").arg(visitors_);
    caption_->setText(text);
    count_->setText(text);
}

// Both labels follow count_'s state, measured relative to the dialog so it works before the dialog
// is shown.
void TFormZhiGui::toggleCount() {
    const bool visible = !count_->isVisibleTo(this);
    count_->setVisible(visible);
    caption_->setVisible(visible);
}

void TFormZhiGui::start() {
    // The count on screen follows the visitors even when one leaves unrecorded.
    ++visitors_;
    showCount();
    // Clears every field of the previous record before the panel reappears.
    wedding_->setDate(dates::today().addDays(30));
    for (QCheckBox* c : studios_) c->setChecked(false);
    followUp_->setChecked(false);
    notes_->clear();
    compared_->clear();
    // Only line edits parented directly by the panel are cleared, which skips the inner editors
    // owned by the date and combo boxes and so keeps the reset wedding date intact.
    for (QLineEdit* e : panel_->findChildren<QLineEdit*>())
        if (!e->objectName().isEmpty() && e->parent() == panel_) e->clear();
    estimate_->setCurrentText(staff::defaultEstimate());
    panel_->show();
    // Disabling Start is the open-record flag that save checks first.
    start_->setEnabled(false);
}

// Rebuilds the comparison text line by line, so lines typed by hand survive. For example, with
// "A\nB\n\nC", unticking B leaves "A\nC".
void TFormZhiGui::studioTicked(QCheckBox* box, bool on) {
    QStringList lines = compared_->toPlainText().split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // Ticking appends the caption at the end, and unticking removes every line equal to it.
    if (on)
        lines << box->text();
    else
        lines.removeAll(box->text());
    compared_->setPlainText(lines.join(QLatin1Char('\n')));
}

bool TFormZhiGui::save() {
    if (start_->isEnabled()) return false;  // no record started
    staff::WalkIn w;
    w.name = box("name")->text();
    w.namev = box("namev")->text();
    w.tel = box("tel")->text();
    w.worker = box("worker")->text();
    w.addr = box("addr")->text();
    w.jiehundate = dates::toText(wedding_->date());
    w.vic = estimate_->currentText();
    w.bijiaoguojijia = compared_->toPlainText();
    w.zixunneirong = notes_->toPlainText();
    w.lianxi = followUp_->isChecked();
    w.menshi = staff_->currentText();
    try {
        // The record is dated today, not by the wedding date or any box.
        if (const Status s = staff::saveWalkIn(store::mainDb(), w, dates::today()); !s) {
            // On a refused save the panel stays open with its data so the entry can be corrected
            // and saved again.
            warn(this, s.message());
            return false;
        }
    } catch (const DbError& e) {
        warn(this, e.userMessage());
        return false;
    }
    // Only a successful save closes the record; the visitor was already counted by start.
    panel_->hide();
    start_->setEnabled(true);
    staff_->setCurrentIndex(-1);
    return true;
}

}  // namespace studio::ui
