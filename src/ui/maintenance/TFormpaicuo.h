#pragma once

#include "core/maintenance/GoodsRepair.h"

#include <QDialog>
#include <QHash>

class QComboBox;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;

namespace studio::ui {

class ListView;
namespace models {
template <class Row>
class RowModel;
}

// "数据排错": finds goods records and order goods lines whose texts are not valid
// numbers (they would break the statistics), lists every fault in one report, and
// lets the operator open each faulty goods record and store it corrected.
class TFormpaicuo : public QDialog {
    Q_OBJECT
public:
    explicit TFormpaicuo(QWidget* parent = nullptr);

    void checkGoods();
    void checkLines(const QString& table);

private:
    void loadGoods();
    void showRecord(int index);
    void openFault(int reportLine);
    void save();
    QLineEdit* box(maintenance::GoodsField field) const;

    models::RowModel<maintenance::GoodsRecord>* model_ = nullptr;
    ListView* list_ = nullptr;
    QLineEdit* spid_ = nullptr;
    QLineEdit* spname_ = nullptr;
    QLineEdit* spdanwei_ = nullptr;
    QLineEdit* spjiaga1_ = nullptr;
    QLineEdit* spjiage2_ = nullptr;
    QComboBox* splb_ = nullptr;
    QLineEdit* spbz_ = nullptr;
    QLineEdit* sl_ = nullptr;
    QLineEdit* mianji_ = nullptr;
    QLineEdit* bz_ = nullptr;
    QListWidget* goodsReport_ = nullptr;
    QPlainTextEdit* linesReport_ = nullptr;
    QList<maintenance::GoodsFault> faults_;
    qint64 shownRow_ = 0;
    bool physical_ = false;
};

}  // namespace studio::ui
