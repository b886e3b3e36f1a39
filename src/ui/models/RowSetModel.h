#pragma once

#include "core/store/Sql.h"
#include "ui/models/TableModel.h"

namespace studio::ui::models {

// The rows of a table whose columns are known only when it is read (a studio's
// own tables): one text column per column of the row set, captioned by its name.
class RowSetModel : public TableModel {
    Q_OBJECT
public:
    explicit RowSetModel(QObject* parent = nullptr) : TableModel({}, parent) {}

    void setRowSet(sql::RowSet set);
    const sql::RowSet& rowSet() const { return set_; }

protected:
    QVariant value(int stored, int column) const override {
        return set_.rows.at(stored).value(column);
    }
    bool rowRed(int) const override { return false; }
    bool cellRed(int, int) const override { return false; }
    QString storedKey(int) const override { return {}; }

private:
    sql::RowSet set_;
};

}  // namespace studio::ui::models
