/*
 * Edits the staff list in a non-modal window with two tabs. The first tab holds a grid of
 * employees above the boxes of one employee, and the second holds a details grid with more
 * columns. currentId_ names the employee in the boxes, with 0 for a new one; changed_ records
 * edits, and loading_ is held while the code itself fills boxes or grids, so markChanged and the
 * row-change handler ignore those updates. Picking another row, or closing, first stores the edits
 * of an existing employee through storeChanges, while addEmployee writes the record and then
 * reload and startNew return to an empty form. Photos go to a separate picture database, opened
 * for the window's lifetime.
 */
#include "ui/catalogue/TFormRenYuanshezhi.h"

#include "core/common/Dates.h"
#include "core/store/Connections.h"
#include "ui/catalogue/CatalogueGrid.h"
#include "ui/catalogue/PictureBox.h"
#include "ui/catalogue/WriteErrors.h"
#include "ui/shell/Messages.h"
#include "ui/widgets/FormParts.h"
#include "ui/widgets/KeyFilter.h"

#include <QComboBox>
#include <QEvent>
#include <QFileDialog>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace studio::ui {
namespace {

// A date box: an empty box gets today when it is clicked or entered; a text that
// is no date is put back as it was.
class DateBoxRule : public QObject {
public:
    // Parenting the rule to the box ties its life to the box, so the bare new in the form's
    // constructor leaves nothing to delete. On editingFinished an empty or valid text becomes the
    // value to go back to; any other text is replaced by the text the box had when focus came in
    // or was last accepted.
    explicit DateBoxRule(QLineEdit* box) : QObject(box), box_(box) {
        box->installEventFilter(this);
        connect(box, &QLineEdit::editingFinished, this, [this] {
            const QString text = box_->text().trimmed();
            if (text.isEmpty() || dates::isValidText(text))
                lastGood_ = text;
            else
                box_->setText(lastGood_);
        });
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // Both focus-in and a mouse press fill an empty, editable box, so clicking a box that
        // already has focus still gets today.
        if (event->type() == QEvent::FocusIn || event->type() == QEvent::MouseButtonPress) {
            if (box_->text().trimmed().isEmpty() && !box_->isReadOnly()) {
                box_->setText(dates::todayText());
                // setText does not emit textEdited, so it is emitted by hand to reach the form's
                // markChanged and count today's date as an edit.
                Q_EMIT box_->textEdited(box_->text());
            }
            // Only focus-in resets the fallback, so the text put back later is what the box held
            // when entered, which is today's date if it was just filled.
            if (event->type() == QEvent::FocusIn) lastGood_ = box_->text().trimmed();
        }
        // The event always passes on, so the box still gets its focus and clicks.
        return QObject::eventFilter(watched, event);
    }

private:
    QLineEdit* box_;
    QString lastGood_;
};

}  // namespace

// The picture database connection is opened before any widget, so the constructor can test it
// further down.
TFormRenYuanshezhi::TFormRenYuanshezhi(QWidget* parent)
    : QDialog(parent),
      pictures_(std::make_unique<store::ScopedConnection>(store::dataFolder().pictureDatabase(),
                                                          schema::DatabaseFile::Picture)) {
    setObjectName(QStringLiteral("TFormRenYuanshezhi"));
    setWindowTitle(QStringLiteral("人员设置"));
    setModal(false);
    auto* layout = new QVBoxLayout(this);
    tabs_ = new QTabWidget(this);
    tabs_->setObjectName(QStringLiteral("PageControl1"));
    layout->addWidget(tabs_, 1);

    auto* addPage = new QWidget(tabs_);
    auto* page = new QVBoxLayout(addPage);
    using catalogue::Employee;
    using C = models::Columns<Employee>;
    // Rows of both grids are keyed by the employee's database id as text; keyAt and selectKey in
    // the row handler and in reload go through this key, not through the number typed in 编号.
    auto byId = [](const Employee& e) { return QString::number(e.id); };
    employees_ = new models::RowModel<Employee>(
        {C::text(QStringLiteral("编号"), &Employee::bm),
         C::text(QStringLiteral("姓名"), &Employee::name),
         C::date(QStringLiteral("出生日期"), &Employee::shengri),
         C::text(QStringLiteral("电话"), &Employee::tel),
         C::text(QStringLiteral("部门名称"), &Employee::departmentName),
         C::money(QStringLiteral("基本工资"), &Employee::jibengongzi),
         C::money(QStringLiteral("养老保险"), &Employee::yanglao),
         C::money(QStringLiteral("医疗保险"), &Employee::yiliao),
         C::money(QStringLiteral("工龄工资"), &Employee::gonglinggongzi),
         C::text(QStringLiteral("身份证"), &Employee::shenfenzheng),
         C::date(QStringLiteral("合同日期"), &Employee::hetongdate),
         C::money(QStringLiteral("培训费"), &Employee::peixunfei),
         C::text(QStringLiteral("通讯地址"), &Employee::addr)},
        this);
    employees_->setKey(byId);
    grid_ = new CatalogueGrid(employees_, addPage, false);
    grid_->setObjectName(QStringLiteral("DBGrid1"));
    page->addWidget(grid_, 1);

    // Each line edit made here marks the form on textEdited, which only the operator's typing (or
    // the date rule) sends; setText from showEmployee does not mark it.
    auto newBox = [this](const char* name) {
        auto* edit = new QLineEdit(this);
        edit->setObjectName(QString::fromLatin1(name));
        connect(edit, &QLineEdit::textEdited, this, [this] { markChanged(); });
        return edit;
    };
    auto* groups = new QHBoxLayout;
    auto* personal = new QGroupBox(QStringLiteral("员工个人资料"), addPage);
    auto* personalForm = new QFormLayout(personal);
    bm_ = newBox("bm");
    name_ = newBox("name");
    shengri_ = newBox("shengri");
    shenfenzheng_ = newBox("shenfenzheng");
    addr_ = newBox("addr");
    tel_ = newBox("tel");
    personalForm->addRow(QStringLiteral("员工编号："), bm_);
    personalForm->addRow(QStringLiteral("员工姓名："), name_);
    personalForm->addRow(QStringLiteral("出生日期："), shengri_);
    personalForm->addRow(QStringLiteral("身份证号："), shenfenzheng_);
    personalForm->addRow(QStringLiteral("通讯地址："), addr_);
    personalForm->addRow(QStringLiteral("联系电话："), tel_);
    groups->addWidget(personal, 1);

    auto* work = new QGroupBox(QStringLiteral("员工职业资料"), addPage);
    auto* workForm = new QFormLayout(work);
    hetongdate_ = newBox("hetongdate");
    peixunfei_ = newBox("peixunfei");
    jibie_ = newBox("jibie");
    gsid_ = newBox("gsid");
    department_ = new QComboBox(work);
    department_->setObjectName(QStringLiteral("bm1"));
    // activated fires only on the operator's choice, so refilling the combo in reload or
    // showEmployee does not mark a change; its item data is the department id as text, read back
    // into bm1 by edited().
    connect(department_, &QComboBox::activated, this, [this] { markChanged(); });
    gangweigongzi_ = newBox("gangweigongzi");
    workForm->addRow(QStringLiteral("合同日期："), hetongdate_);
    workForm->addRow(QStringLiteral("培训费："), peixunfei_);
    workForm->addRow(QStringLiteral("岗位级别："), jibie_);
    workForm->addRow(QStringLiteral("分店编号："), gsid_);
    workForm->addRow(QStringLiteral("所在部门："), department_);
    workForm->addRow(QStringLiteral("岗位工资"), gangweigongzi_);
    groups->addWidget(work, 1);

    auto* pay = new QGroupBox(QStringLiteral("员工薪资资料"), addPage);
    auto* payForm = new QFormLayout(pay);
    jibengongzi_ = newBox("jibengongzi");
    yanglao_ = newBox("yanglao");
    yiliao_ = newBox("yiliao");
    gonglinggongzi_ = newBox("gonglinggongzi");
    payForm->addRow(QStringLiteral("基本工资："), jibengongzi_);
    payForm->addRow(QStringLiteral("养老保险："), yanglao_);
    payForm->addRow(QStringLiteral("医疗保险："), yiliao_);
    payForm->addRow(QStringLiteral("工龄工资："), gonglinggongzi_);
    bz_ = newBox("bz");
    payForm->addRow(QStringLiteral("备注："), bz_);
    groups->addWidget(pay, 1);

    auto* photoColumn = new QVBoxLayout;
    auto* photoCaption = new QLabel(QStringLiteral("照片："), addPage);
    photo_ = new PictureBox(QSize(120, 150), addPage);
    photo_->setObjectName(QStringLiteral("photo"));
    photo_->setToolTip(QStringLiteral("双击选择照片"));
    photoCaption->setBuddy(photo_);
    photoColumn->addWidget(photoCaption);
    photoColumn->addWidget(photo_);
    photoColumn->addStretch();
    groups->addLayout(photoColumn);
    page->addLayout(groups);

    addHint(page, addPage,
            QStringLiteral("增加员工的时候请注意‘编号’请不要和已经存在的员工编号重复，否则，"
                           "和员工相关的程序模块会出错。如果有同名同姓的员工，要注意区分。"));
    // The first button of the row, 添加, is kept so that addEmployee can disable it during a write;
    // it is also last in the chainEnter list.
    addButton_ =
        addCommandRow(page, this,
                      {{{QStringLiteral("添加"), "addButton", [this] { addEmployee(); }},
                        {QStringLiteral("删除"), "deleteButton", [this] { deleteEmployee(); }}},
                       QStringLiteral("关 闭"),
                       CommandRowSpec::Close::Close})
            .first();
    tabs_->addTab(addPage, QStringLiteral("增加员工"));

    auto* detailPage = new QWidget(tabs_);
    auto* detailLayout = new QVBoxLayout(detailPage);
    employeeDetails_ = new models::RowModel<Employee>(
        {C::text(QStringLiteral("编号"), &Employee::bm),
         C::text(QStringLiteral("姓名"), &Employee::name),
         C::text(QStringLiteral("部门名称"), &Employee::departmentName),
         C::text(QStringLiteral("分店编号"), &Employee::gsid),
         C::text(QStringLiteral("岗位级别"), &Employee::jibie),
         C::date(QStringLiteral("出生日期"), &Employee::shengri),
         C::text(QStringLiteral("身份证"), &Employee::shenfenzheng),
         C::text(QStringLiteral("电话"), &Employee::tel),
         C::text(QStringLiteral("通讯地址"), &Employee::addr),
         C::date(QStringLiteral("合同日期"), &Employee::hetongdate),
         C::money(QStringLiteral("基本工资"), &Employee::jibengongzi),
         C::money(QStringLiteral("岗位工资"), &Employee::gangweigongzi),
         C::money(QStringLiteral("工龄工资"), &Employee::gonglinggongzi),
         C::money(QStringLiteral("培训费"), &Employee::peixunfei),
         C::money(QStringLiteral("养老保险"), &Employee::yanglao),
         C::money(QStringLiteral("医疗保险"), &Employee::yiliao),
         C::text(QStringLiteral("备注"), &Employee::bz)},
        this);
    employeeDetails_->setKey(byId);
    details_ = new CatalogueGrid(employeeDetails_, detailPage, false);
    details_->setObjectName(QStringLiteral("DBGrid2"));
    detailTitle_ = new QLabel(QStringLiteral("员工资料"), detailPage);
    detailTitle_->setObjectName(QStringLiteral("detailTitle"));
    detailTitle_->setStyleSheet(QStringLiteral("font-weight: bold;"));
    detailLayout->addWidget(detailTitle_);
    detailLayout->addWidget(details_);
    tabs_->addTab(detailPage, QStringLiteral("员工明细"));

    for (QLineEdit* amount :
         {peixunfei_, gangweigongzi_, jibengongzi_, yanglao_, yiliao_, gonglinggongzi_})
        restrictKeys(amount, KeySet::DigitsAndPoint);
    restrictKeys(shengri_, KeySet::Date);
    restrictKeys(hetongdate_, KeySet::Date);
    restrictKeys(shenfenzheng_, KeySet::IdentityCard);
    // The rules are parented to their boxes, so these allocations are owned.
    new DateBoxRule(shengri_);
    new DateBoxRule(hetongdate_);
    // One shop: its branch is always 1.
    connect(gsid_, &QLineEdit::editingFinished, this, [this] {
        if (gsid_->text() != u"1") {
            gsid_->setText(QStringLiteral("1"));
            markChanged();
        }
    });
    chainEnter({bm_, name_, shengri_, tel_, shenfenzheng_, addr_, hetongdate_, peixunfei_, jibie_,
                gsid_, department_, gangweigongzi_, jibengongzi_, yanglao_, yiliao_,
                gonglinggongzi_, bz_, addButton_});

    connect(photo_, &PictureBox::doubleClicked, this, &TFormRenYuanshezhi::choosePhoto);
    // loading_ is set around every selection the code makes itself (reload, startNew, the reselect
    // below), so only the operator's choice runs the rest of this handler.
    connect(grid_, &CatalogueGrid::currentRowChanged, this, [this](int row) {
        if (loading_) return;
        const qint64 chosen = grid_->keyAt(row).toLongLong();
        if (!changed_ || currentId_ == 0) {
            // A new employee not yet added with "添加" is left.
            for (const catalogue::Employee& e : rows_)
                if (e.id == chosen) showEmployee(e);
            return;
        }
        // The changes of the employee left behind are stored once the choice has settled;
        // a refused store keeps the operator on that employee with every edit.
        QTimer::singleShot(0, this, [this, chosen] {
            // On success reload(chosen) reads the rows again, so the grid shows the stored values
            // and the boxes show the chosen employee.
            if (storeChanges()) {
                reload(chosen);
                return;
            }
            // On refusal the grid goes back to the employee still in the boxes; loading_ keeps
            // this reselect from running the handler again, and changed_ stays true so the edits
            // remain.
            loading_ = true;
            grid_->selectKey(QString::number(currentId_));
            loading_ = false;
        });
    });

    // Without a picture database the photo box is disabled and shows a notice; showEmployee then
    // leaves the box untouched, and pictures() gives the catalogue calls a default, invalid
    // QSqlDatabase.
    if (!pictures_->isOpen()) {
        photo_->setEnabled(false);
        photo_->setText(QStringLiteral("照片库\n无法打开"));
        warn(this, pictures_->status().message());
    }
    // reload(0) fills both grids with no row chosen; startNew then shows an empty form with focus
    // on 编号.
    reload(0);
    startNew();
    resize(1000, 660);
}

TFormRenYuanshezhi::~TFormRenYuanshezhi() = default;

void TFormRenYuanshezhi::showBirthdaysTomorrow(const QDate& today) {
    std::vector<catalogue::Employee> born;
    try {
        // addDays(1) crosses month and year ends, so on the last day of a year this asks for those
        // born on the first of January.
        born = catalogue::employeesBornOn(store::mainDb(), today.addDays(1));
    } catch (const DbError& e) {
        showWriteError(this, e);
    }
    // After a read failure born is still empty, so the details grid is cleared rather than left
    // showing the whole staff.
    employeeDetails_->setRows(born);
    // Tab 1 is the details page; hiding tab 0 takes away the boxes, so this view only lists.
    tabs_->setCurrentIndex(1);
    tabs_->setTabVisible(0, false);
    detailTitle_->setText(QStringLiteral("明天过生日的员工"));
    detailTitle_->setStyleSheet(QStringLiteral("font-weight: bold; color: #c00000;"));
}

QLineEdit* TFormRenYuanshezhi::box(const QString& objectName) const {
    // Finds a box by the object name given in newBox, e.g. "bm" or "shengri"; the result is
    // nullptr for a name no line edit has.
    return findChild<QLineEdit*>(objectName);
}

QSqlDatabase TFormRenYuanshezhi::pictures() const {
    return pictures_->isOpen() ? pictures_->db() : QSqlDatabase();
}

void TFormRenYuanshezhi::reload(qint64 selectId) {
    try {
        const QSqlDatabase db = store::mainDb();
        // rows_ is read first; if a read throws, the catch empties it so both grids show nothing.
        rows_ = catalogue::employees(db);
        loading_ = true;
        // The department chosen before is kept by its id; if it is gone, findData gives -1 and the
        // combo shows no choice.
        const QString keep = department_->currentData().toString();
        department_->clear();
        for (const catalogue::Department& d : catalogue::departments(db))
            department_->addItem(d.name, QString::number(d.id));
        department_->setCurrentIndex(department_->findData(keep));
        loading_ = false;
    } catch (const DbError& e) {
        // loading_ is cleared here too, since the throw may come while it is set during the combo
        // refill.
        loading_ = false;
        rows_.clear();
        showWriteError(this, e);
    }
    loading_ = true;
    employees_->setRows(rows_);
    employeeDetails_->setRows(rows_);
    // With selectId 0, or an id no longer listed, the grid has no current row; loading_ keeps
    // these selections from reaching the row handler.
    if (selectId == 0 || !grid_->selectKey(QString::number(selectId))) grid_->selectRowIndex(-1);
    loading_ = false;
    // The boxes are refilled only for a selectId that is found; with 0 they keep what they hold,
    // so callers follow with startNew.
    for (const catalogue::Employee& e : rows_)
        if (selectId != 0 && e.id == selectId) showEmployee(e);
}

void TFormRenYuanshezhi::showEmployee(const catalogue::Employee& e) {
    // loading_ covers the whole fill and changed_ is cleared at the end, so the boxes start
    // unchanged whatever signals the setters send.
    loading_ = true;
    currentId_ = e.id;
    bm_->setText(e.bm);
    name_->setText(e.name);
    shengri_->setText(e.shengri);
    shenfenzheng_->setText(e.shenfenzheng);
    addr_->setText(e.addr);
    tel_->setText(e.tel);
    hetongdate_->setText(e.hetongdate);
    peixunfei_->setText(e.peixunfei);
    jibie_->setText(e.jibie);
    gsid_->setText(e.gsid);
    // bm1 holds the department id text; an id not in the combo gives index -1, which is an empty
    // choice.
    department_->setCurrentIndex(department_->findData(e.bm1));
    gangweigongzi_->setText(e.gangweigongzi);
    jibengongzi_->setText(e.jibengongzi);
    yanglao_->setText(e.yanglao);
    yiliao_->setText(e.yiliao);
    gonglinggongzi_->setText(e.gonglinggongzi);
    bz_->setText(e.bz);
    // A photo picked for the previous employee and not stored is dropped.
    newPhoto_.clear();
    // The photo is looked up by the employee number bm, not the id, and a read error leaves the
    // box empty. A new employee (id 0) gets an empty box, and without a picture database the box
    // keeps its notice.
    if (e.id != 0 && pictures_->isOpen()) {
        try {
            photo_->showPicture(catalogue::employeePhoto(pictures(), e.bm));
        } catch (const DbError&) {
            photo_->clearPicture();
        }
    } else if (pictures_->isOpen()) {
        photo_->clearPicture();
    }
    changed_ = false;
    loading_ = false;
}

void TFormRenYuanshezhi::startNew() {
    loading_ = true;
    // The grid is cleared first under loading_, so the row handler neither stores nor shows
    // anything. showEmployee with an empty Employee then sets currentId_ from it and empties every
    // box.
    grid_->selectRowIndex(-1);
    loading_ = false;
    showEmployee(catalogue::Employee{});
    bm_->setFocus();
}

catalogue::Employee TFormRenYuanshezhi::edited() const {
    // Builds the record to store from the boxes: id comes from currentId_, bm1 from the combo's
    // item data, and departmentName is not set here.
    catalogue::Employee e;
    e.id = currentId_;
    e.bm = bm_->text();
    e.name = name_->text();
    e.shengri = shengri_->text();
    e.shenfenzheng = shenfenzheng_->text();
    e.addr = addr_->text();
    e.tel = tel_->text();
    e.hetongdate = hetongdate_->text();
    e.peixunfei = peixunfei_->text();
    e.jibie = jibie_->text();
    e.gsid = gsid_->text();
    e.bm1 = department_->currentData().toString();
    e.gangweigongzi = gangweigongzi_->text();
    e.jibengongzi = jibengongzi_->text();
    e.yanglao = yanglao_->text();
    e.yiliao = yiliao_->text();
    e.gonglinggongzi = gonglinggongzi_->text();
    e.bz = bz_->text();
    return e;
}

bool TFormRenYuanshezhi::storeChanges() {
    // Nothing to store counts as success, so done and the row handler go on; this covers a new
    // employee, which only addEmployee writes, and an employee with no edit.
    if (currentId_ == 0 || !changed_) return true;
    Status s = Status::success();
    try {
        // newPhoto_ is empty unless loadPhotoFile set it since the employee was shown.
        s = catalogue::updateEmployee(store::mainDb(), pictures(), edited(), newPhoto_);
    } catch (const DbError& e) {
        showWriteError(this, e);
        return false;
    }
    // A refusal comes back as a Status, not an exception; it is told, and changed_ stays set so
    // the edits remain and the caller stays on this employee.
    if (!s) {
        info(this, s.message());
        return false;
    }
    // The flags are cleared only after a store succeeds, since the picked photo is then part of
    // the stored record.
    changed_ = false;
    newPhoto_.clear();
    return true;
}

void TFormRenYuanshezhi::choosePhoto() {
    const QString path = QFileDialog::getOpenFileName(
        this, QStringLiteral("照片"), QString(), QStringLiteral("jpg files (*.jpg *.JPG *.jpeg)"));
    // An empty path means the dialog was cancelled, and nothing changes.
    if (!path.isEmpty()) loadPhotoFile(path);
}

bool TFormRenYuanshezhi::loadPhotoFile(const QString& path) {
    // Stored as a bitmap, scaled to what the photo box and a staff card need.
    const QByteArray bytes = pictureFileAsBmp(path, QSize(480, 600));
    // An unreadable file (no bytes) and bytes the box cannot show are both refused, and newPhoto_
    // and changed_ keep their values.
    if (bytes.isEmpty() || !photo_->showPicture(bytes)) {
        info(this, QStringLiteral("无法读取图片文件“%1”。").arg(path));
        return false;
    }
    newPhoto_ = bytes;
    // changed_ is set directly, not through markChanged, so the photo counts as an edit that
    // storeChanges or addEmployee will write.
    changed_ = true;
    return true;
}

void TFormRenYuanshezhi::addEmployee() {
    // The boxes show what the empty ones become.
    const catalogue::Employee filled = catalogue::withDefaults(edited());
    // Under loading_, writing the defaults into the boxes does not mark a change. gsid is always
    // overwritten, but each of the five amounts only where empty: an empty 养老保险 gets the default
    // from withDefaults, while a typed value is kept.
    loading_ = true;
    gsid_->setText(filled.gsid);
    const std::initializer_list<std::pair<QLineEdit*, QString>> amounts = {
        {yanglao_, filled.yanglao},
        {yiliao_, filled.yiliao},
        {gonglinggongzi_, filled.gonglinggongzi},
        {gangweigongzi_, filled.gangweigongzi},
        {jibengongzi_, filled.jibengongzi}};
    for (const auto& [box, value] : amounts) {
        if (box->text().trimmed().isEmpty()) box->setText(value);
    }
    loading_ = false;

    // Add is disabled for the length of the write and enabled again on each way out, after a throw
    // and after a return alike.
    addButton_->setEnabled(false);
    Status s = Status::success();
    qint64 id = currentId_;
    // currentId_ 0 adds a new record and writes its new id into id; an existing employee is
    // updated instead. edited() is read again here, so the record carries the defaults just shown.
    try {
        s = currentId_ == 0
                ? catalogue::addEmployee(store::mainDb(), pictures(), edited(), newPhoto_, &id)
                : catalogue::updateEmployee(store::mainDb(), pictures(), edited(), newPhoto_);
    } catch (const DbError& e) {
        addButton_->setEnabled(true);
        showWriteError(this, e);
        return;
    }
    addButton_->setEnabled(true);
    // A refusal keeps the boxes, with the defaults filled in, for the operator to correct.
    if (!s) {
        info(this, s.message());
        return;
    }
    // After either write the form returns to an empty new employee, even when an existing one was
    // updated.
    reload(0);
    startNew();
}

void TFormRenYuanshezhi::deleteEmployee() {
    // Only an existing employee can be deleted; for a new one this does nothing.
    if (currentId_ == 0) return;
    if (!ask(this, QStringLiteral("真的要删除吗？"))) return;
    try {
        catalogue::deleteEmployee(store::mainDb(), pictures(), currentId_);
    } catch (const DbError& e) {
        showWriteError(this, e);
    }
    // The lists are read again even after a failed delete, and startNew drops any unsaved edits.
    reload(0);
    startNew();
}

void TFormRenYuanshezhi::done(int result) {
    // Leaving the window stores the changes of the employee shown, as choosing
    // another one does; a new employee not added yet is left only when the operator
    // says so.
    if (!storeChanges()) return;
    if (currentId_ == 0 && changed_ &&
        !mayDiscardEntries(QStringLiteral("新员工的资料还没有添加，想返回添加吗?")))
        return;
    QDialog::done(result);
}

}  // namespace studio::ui
