/*
 * Builds the search groups shared by the customer windows and prints order lists. searchGroup
 * makes the group box, its radio modes, a line edit and a "查询" button. It returns them as plain
 * pointers owned by the group box. printOrders builds a list report, adds the company values, and
 * opens the preview.
 */
#include "ui/customers/SearchParts.h"

#include "core/customers/CustomerExport.h"
#include "core/reports/ReportCompany.h"
#include "core/store/Connections.h"
#include "core/store/DbError.h"
#include "ui/shell/Messages.h"
#include "ui/widgets/NamedButton.h"
#include "ui/widgets/ReportPreview.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace studio::ui {

SearchGroup searchGroup(QWidget* parent, const QString& title, const QList<SearchMode>& modes,
                        const char* boxName, const char* buttonName,
                        const std::function<void()>& search) {
    SearchGroup g;
    g.group = new QGroupBox(title, parent);
    auto* layout = new QVBoxLayout(g.group);
    g.modes = new QButtonGroup(g.group);
    // With no modes, no radio row is made and modes stays an empty button group.
    if (!modes.isEmpty()) {
        auto* row = new QHBoxLayout;
        int id = 0;
        for (const SearchMode& m : modes) {
            auto* button = new QRadioButton(m.text, g.group);
            button->setObjectName(QString::fromLatin1(m.name));
            button->setChecked(m.checked);
            // Ids run 0, 1, 2… in the order given, so callers find a mode with button(id).
            g.modes->addButton(button, id++);
            row->addWidget(button);
        }
        row->addStretch();
        layout->addLayout(row);
    }
    auto* row = new QHBoxLayout;
    g.box = new QLineEdit(g.group);
    g.box->setObjectName(QString::fromLatin1(boxName));
    // The box takes at most 50 characters.
    g.box->setMaxLength(50);
    g.button = namedButton(g.group, QStringLiteral("查询"), buttonName);
    // Both connections use the group as context, so they end when the group is destroyed.
    QObject::connect(g.button, &QPushButton::clicked, g.group, search);
    QObject::connect(g.box, &QLineEdit::returnPressed, g.group, search);
    row->addWidget(g.box, 1);
    row->addWidget(g.button);
    layout->addLayout(row);
    return g;
}

void printOrders(QWidget* parent, const QString& caption, std::span<const qint64> keys,
                 const QList<customers::ListColumn>& columns, const QString& subtitle) {
    reports::ReportData report;
    // Any database error, whether from the order rows or from the settings, stops before the
    // preview and is shown instead.
    try {
        report = customers::orderListReport(store::mainDb(), keys, columns, caption, subtitle);
        report.merge(reports::companyValues(store::settingsDb()));
    } catch (const DbError& e) {
        warn(parent, e.userMessage());
        return;
    }
    previewReport(parent, caption, QStringLiteral("通用列表"), report);
}

}  // namespace studio::ui
