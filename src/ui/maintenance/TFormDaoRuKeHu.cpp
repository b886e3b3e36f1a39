/*
 * Imports a customer list from a spreadsheet or CSV file into the database. Choosing a file runs
 * loadFile, then readFile, which reads the sheet into table_ in the background, offers its first
 * rows as heading-row candidates and fills the column boxes from guessMapping. recheck then turns
 * the boxes into a mapping, validates every row with checkImport into check_, updates the summary
 * and the import button, and hands the rows to showPreview. The filling_ flag keeps programmatic
 * box changes from re-running the check. runImport imports a copy of check_ in the background and
 * then runs recheck again.
 */
#include "ui/maintenance/TFormDaoRuKeHu.h"

#include "core/common/Dates.h"
#include "core/orders/Booking.h"
#include "core/store/Connections.h"
#include "ui/models/RowModel.h"
#include "ui/shell/Guard.h"
#include "ui/shell/Messages.h"
#include "ui/widgets/BackgroundWork.h"
#include "ui/widgets/FormParts.h"
#include "ui/widgets/ListView.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace studio::ui {

using maintenance::ImportRow;
using maintenance::TextEncoding;

namespace {

// Columns of the preview before the fields.
constexpr int kLeadingColumns = 3;
// The mapping grid holds four label-and-box pairs per grid row, each pair taking two grid columns;
// field 5, for example, goes to grid row 1, columns 2 and 3.
constexpr int kFieldsPerLine = 4;

// Turns a zero-based column index into spreadsheet letters using base 26 without a zero digit: 0
// gives "A", 25 gives "Z", 26 gives "AA" and 27 gives "AB".
QString columnLetters(int column) {
    QString letters;
    // For column 27, c starts at 28, so 'B' is prepended and c becomes 27 / 26 = 1; then 'A' is
    // prepended and c becomes 0, giving "AB".
    for (int c = column + 1; c > 0; c = (c - 1) / 26) letters.prepend(QChar(u'A' + (c - 1) % 26));
    return letters;
}

// Only Gb18030 gets its own name; every other value is shown as UTF-8.
QString encodingName(TextEncoding e) {
    return e == TextEncoding::Gb18030 ? QStringLiteral("GB18030") : QStringLiteral("UTF-8");
}

}  // namespace

TFormDaoRuKeHu::TFormDaoRuKeHu(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("TFormDaoRuKeHu"));
    setWindowTitle(QStringLiteral("导入客户资料"));
    auto* layout = new QVBoxLayout(this);
    addHint(layout, this,
            QStringLiteral("选择 Excel 工作簿（.xlsx）或 CSV 文件，指定每项客户资料在文件的哪一列，"
                           "检查预览后导入。每位客户存为一张已完成的定单（无套系、无金额），"
                           "该卡号再次预约时自动带出客户资料。导入前会先备份数据库；"
                           "有问题的行不导入，原因显示在预览中。"));

    auto* fileRow = new QHBoxLayout;
    auto* fileLabel = new QLabel(QStringLiteral("文件："), this);
    file_ = new QLineEdit(this);
    file_->setObjectName(QStringLiteral("file"));
    file_->setReadOnly(true);
    fileLabel->setBuddy(file_);
    auto* choose = new QPushButton(QStringLiteral("选择文件…"), this);
    choose->setObjectName(QStringLiteral("chooseFile"));
    choose->setAutoDefault(false);
    connect(choose, &QPushButton::clicked, this, [this] { chooseFile(); });
    auto* encodingLabel = new QLabel(QStringLiteral("文字编码："), this);
    encoding_ = new QComboBox(this);
    encoding_->setObjectName(QStringLiteral("encoding"));
    encoding_->addItem(QStringLiteral("自动识别"), int(TextEncoding::Detect));
    encoding_->addItem(QStringLiteral("UTF-8"), int(TextEncoding::Utf8));
    encoding_->addItem(QStringLiteral("GB18030（简体中文）"), int(TextEncoding::Gb18030));
    // The box stays disabled until loadFile finds a .csv suffix, because only CSV text is decoded
    // with a chosen encoding.
    encoding_->setEnabled(false);
    encodingLabel->setBuddy(encoding_);
    // activated fires only on the operator's choice, so setting the index in loadFile does not
    // read the file twice. Re-reading also replaces any manual mapping with a fresh guess.
    connect(encoding_, &QComboBox::activated, this, [this] { readFile(); });
    fileRow->addWidget(fileLabel);
    fileRow->addWidget(file_, 1);
    fileRow->addWidget(choose);
    fileRow->addSpacing(12);
    fileRow->addWidget(encodingLabel);
    fileRow->addWidget(encoding_);
    layout->addLayout(fileRow);

    auto* headingRow = new QHBoxLayout;
    auto* headingLabel = new QLabel(QStringLiteral("标题行："), this);
    headingRow_ = new QComboBox(this);
    headingRow_->setObjectName(QStringLiteral("headingRow"));
    headingRow_->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    headingRow_->setMinimumContentsLength(40);
    headingLabel->setBuddy(headingRow_);
    // The box index is also the index into table_.rows, because readFile lists the first rows in
    // order. Choosing another heading row re-guesses every column box and discards the operator's
    // earlier choices.
    connect(headingRow_, &QComboBox::activated, this, [this](int row) {
        fillColumnChoices(maintenance::mappingAtRow(table_, row));
        recheck();
    });
    headingRow->addWidget(headingLabel);
    headingRow->addWidget(headingRow_, 1);
    layout->addLayout(headingRow);

    auto* mappingBox = new QGroupBox(QStringLiteral("文件的列与客户资料的对应"), this);
    auto* grid = new QGridLayout(mappingBox);
    const QList<maintenance::ImportField>& fields = maintenance::importFields();
    for (int i = 0; i < fields.size(); ++i) {
        // Only the "member" field is marked required with an asterisk in its caption.
        const bool required = fields[i].column == u"member";
        auto* label = new QLabel(
            fields[i].caption + (required ? QStringLiteral("*：") : QStringLiteral("：")),
            mappingBox);
        auto* box = new QComboBox(mappingBox);
        box->setObjectName(QStringLiteral("column_") + fields[i].column);
        box->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        box->setMinimumContentsLength(9);
        label->setBuddy(box);
        // Clearing and refilling the boxes in fillColumnChoices also emits this signal; filling_
        // stops a full checkImport from running on every one of those changes.
        connect(box, &QComboBox::currentIndexChanged, this, [this] {
            if (!filling_) recheck();
        });
        grid->addWidget(label, i / kFieldsPerLine, 2 * (i % kFieldsPerLine), Qt::AlignRight);
        grid->addWidget(box, i / kFieldsPerLine, 2 * (i % kFieldsPerLine) + 1);
        columns_ << box;
    }
    layout->addWidget(mappingBox);

    auto* summaryRow = new QHBoxLayout;
    summary_ = new QLabel(QStringLiteral("请选择要导入的文件。"), this);
    summary_->setObjectName(QStringLiteral("summary"));
    refusedOnly_ = new QCheckBox(QStringLiteral("只显示拒绝的行"), this);
    refusedOnly_->setObjectName(QStringLiteral("refusedOnly"));
    // Toggling only refilters the rows already checked; it does not run the check again.
    connect(refusedOnly_, &QCheckBox::toggled, this, [this] { showPreview(); });
    summaryRow->addWidget(summary_, 1);
    summaryRow->addWidget(refusedOnly_);
    layout->addLayout(summaryRow);

    using C = models::Columns<ImportRow>;
    // The first three columns must stay in step with kLeadingColumns, because recheck hides the
    // field columns by kLeadingColumns plus the field index.
    QList<models::Column<ImportRow>> columns{
        C::number(QStringLiteral("行号"), &ImportRow::line),
        C::text(QStringLiteral("结果"),
                [](const ImportRow& r) {
                    return r.accepted() ? QStringLiteral("导入") : QStringLiteral("拒绝");
                }),
        C::text(QStringLiteral("拒绝原因"), &ImportRow::reason)};
    for (int i = 0; i < fields.size(); ++i)
        columns << C::text(fields[i].caption,
                           [i](const ImportRow& r) { return r.values.value(i); });
    model_ = new models::RowModel<ImportRow>(columns, this);
    model_->setRedWhen([](const ImportRow& r) { return !r.accepted(); });
    preview_ = new ListView(model_, QStringLiteral("preview"), this);
    layout->addWidget(preview_, 1);

    // The first button returned is the "导入" command. It stays disabled until recheck finds at
    // least one acceptable row.
    const QList<QPushButton*> buttons =
        addCommandRow(layout, this,
                      {{{QStringLiteral("导入"), "import", [this] { runImport(); }}},
                       QStringLiteral("关闭"),
                       CommandRowSpec::Close::Reject});
    import_ = buttons.first();
    import_->setEnabled(false);
    fitToScreen(this, QSize(1000, 720));
}

void TFormDaoRuKeHu::chooseFile() {
    const QString path = QFileDialog::getOpenFileName(
        this, QStringLiteral("选择客户资料文件"), QFileInfo(file_->text()).absolutePath(),
        QStringLiteral("客户资料 (*.xlsx *.csv);;Excel 工作簿 (*.xlsx);;CSV 文件 (*.csv)"));
    // A cancelled file dialog returns an empty path, and the current file and preview are then
    // left as they are.
    if (!path.isEmpty()) loadFile(path);
}

void TFormDaoRuKeHu::loadFile(const QString& path) {
    file_->setText(path);
    // Index 0 is "自动识别", so each new file starts with encoding detection.
    encoding_->setCurrentIndex(0);
    encoding_->setEnabled(QFileInfo(path).suffix().compare(u"csv", Qt::CaseInsensitive) == 0);
    readFile();
}

void TFormDaoRuKeHu::readFile() {
    const QString path = file_->text();
    const auto chosen = TextEncoding(encoding_->currentData().toInt());
    // The read runs through runInBackground and its result is assigned here; the progress callback
    // is ignored.
    table_ = runInBackground<maintenance::SheetTable>(
        this, QStringLiteral("正在读取文件……"),
        [path, chosen](const std::function<void(int, int)>&) {
            return maintenance::readSheetFile(path, chosen);
        });
    // After a failed read, table_ is reset to empty, so recheck shows the "choose a file" text and
    // import stays disabled.
    if (!table_.status) {
        warn(this, table_.status.message());
        table_ = {};
    } else if (table_.rows.isEmpty()) {
        warn(this, QStringLiteral("文件中没有数据。"));
    }
    filling_ = true;
    headingRow_->clear();
    // At most the first 10 rows are offered as the heading row. Each entry shows the file line
    // number and its cells joined, cut to 80 characters.
    for (int r = 0; r < std::min<qsizetype>(table_.rows.size(), 10); ++r) {
        const maintenance::SheetRow& row = table_.rows[r];
        headingRow_->addItem(QStringLiteral("第%1行：%2")
                                 .arg(row.line)
                                 .arg(row.cells.join(QStringLiteral("，")).left(80)));
    }
    filling_ = false;
    // guessMapping picks both the heading row and a column for each field, and fillColumnChoices
    // shows that guess in the boxes.
    fillColumnChoices(maintenance::guessMapping(table_));
    recheck();
}

void TFormDaoRuKeHu::fillColumnChoices(const maintenance::ImportMapping& guess) {
    filling_ = true;
    // Boxes are refilled inside filling_ so that clear and addItem do not trigger recheck; the
    // caller runs recheck once at the end.
    headingRow_->setCurrentIndex(guess.headingRow);
    const QStringList headings = maintenance::headingsOf(table_, guess.headingRow);
    const int count = table_.columnCount();
    for (int f = 0; f < columns_.size(); ++f) {
        QComboBox* box = columns_[f];
        box->clear();
        // The "（不导入）" entry carries -1, which mapping() passes on as an unmapped field.
        box->addItem(QStringLiteral("（不导入）"), -1);
        for (int c = 0; c < count; ++c) {
            const QString heading = headings.value(c).trimmed();
            // A column's item data is its index, and its caption pairs the letters with the
            // heading. Column 2 headed "电话" reads "C列：电话"; with an empty heading it reads "C列".
            box->addItem(heading.isEmpty() ? columnLetters(c) + QStringLiteral("列")
                                           : columnLetters(c) + QStringLiteral("列：") + heading,
                         c);
        }
        // findData returns -1 when the guessed column is -1 or has no entry, and max(0, …) then
        // selects "（不导入）".
        box->setCurrentIndex(std::max(0, box->findData(guess.columns.value(f, -1))));
    }
    filling_ = false;
}

maintenance::ImportMapping TFormDaoRuKeHu::mapping() const {
    maintenance::ImportMapping m;
    // An empty heading box reports index -1, which is turned into row 0.
    m.headingRow = std::max(0, headingRow_->currentIndex());
    for (QComboBox* box : columns_)
        m.columns << (box->currentData().isValid() ? box->currentData().toInt() : -1);
    return m;
}

void TFormDaoRuKeHu::recheck() {
    const maintenance::ImportMapping m = mapping();
    for (int f = 0; f < columns_.size(); ++f)
        preview_->setColumnHidden(kLeadingColumns + f, m.columns[f] < 0);
    // With no rows there is nothing to check. Clearing check_ leaves its status and count in the
    // state that disables import.
    if (table_.rows.isEmpty()) {
        check_ = {};
        summary_->setText(QStringLiteral("请选择要导入的文件。"));
    } else {
        // Each row is validated against the main database with the current mapping. check_ keeps
        // every row with its accepted or refused result and the accepted count.
        check_ = maintenance::checkImport(store::mainDb(), table_, m);
        if (!check_.status) {
            summary_->setText(check_.status.message());
        } else {
            QString text = QStringLiteral("共 %1 行：可以导入 %2 行，拒绝 %3 行。")
                               .arg(check_.rows.size())
                               .arg(check_.accepted)
                               .arg(check_.refused());
            // The encoding actually used is reported only for CSV files, which are the only ones
            // with an enabled encoding box.
            if (encoding_->isEnabled())
                text += QStringLiteral("（按 %1 读取）").arg(encodingName(table_.encoding));
            summary_->setText(text);
        }
    }
    // Import needs both a successful check and at least one accepted row.
    import_->setEnabled(check_.status && check_.accepted > 0);
    showPreview();
}

void TFormDaoRuKeHu::showPreview() {
    // The refused-only view filters a copy, so check_ and the counts in the summary always cover
    // every row.
    if (!refusedOnly_->isChecked()) {
        model_->setRows(check_.rows);
        return;
    }
    QList<ImportRow> refused;
    for (const ImportRow& r : check_.rows)
        if (!r.accepted()) refused << r;
    model_->setRows(refused);
}

void TFormDaoRuKeHu::runImport() {
    // The "shujuhuifu" permission is checked before any question is asked.
    if (!allowed(this, QStringLiteral("shujuhuifu"))) return;
    if (check_.accepted == 0) return;
    QString question = QStringLiteral("确定导入 %1 位客户的资料吗？").arg(check_.accepted);
    if (check_.refused() > 0)
        question += QStringLiteral("\n另有 %1 行有问题，不会导入。").arg(check_.refused());
    if (!ask(this, question, QStringLiteral("程序提示"))) return;
    // The data folder, branch id, date and a copy of check_ are taken on this thread and captured
    // by value, so the background task reads nothing from the dialog.
    const DataFolder folder = store::dataFolder();
    const QString branch = orders::branchId(store::settingsDb());
    const QDate today = dates::today();
    const maintenance::ImportCheck check = check_;
    const auto outcome = runInBackground<maintenance::ImportOutcome>(
        this, QStringLiteral("正在备份数据库并导入客户资料……"),
        [folder, check, branch, today](const std::function<void(int, int)>& progress) {
            // The import reports its progress through the callback and returns the outcome with
            // the path of the backup taken before writing.
            return maintenance::importIntoFolder(folder, check, branch, today, progress);
        });
    if (!outcome.status) {
        warn(this, outcome.status.message(), QStringLiteral("导入失败"));
        return;
    }
    // On success, the summary of imported rows is shown together with where the pre-import backup
    // lies.
    info(this, maintenance::importSummary(check, outcome) +
                   QStringLiteral("\n导入前的数据备份在：\n%1").arg(outcome.backup));
    // Checking again against the now-updated database refreshes the summary, the preview and the
    // import button.
    recheck();
}

}  // namespace studio::ui
