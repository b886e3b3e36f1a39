/*
 * Builds the pieces that dialogs repeat and hands the new widgets back for further setup. Each
 * helper parents its widgets to the window given, names them with the object name given and adds
 * them to the layout given. addCommandRow wires each command button to its callback and the close
 * button to the dialog slot chosen in the spec. fitToScreen caps a requested size by the screen's
 * available area minus a fixed frame allowance.
 */
#include "ui/widgets/FormParts.h"

#include "core/common/Dates.h"

#include "ui/widgets/Hint.h"
#include "ui/widgets/NamedButton.h"

#include <QBoxLayout>
#include <QDateEdit>
#include <QDialog>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>

namespace studio::ui {

QLineEdit* addFormBox(QFormLayout* form, QWidget* parent, const char* name,
                      const QString& caption) {
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(QString::fromLatin1(name));
    form->addRow(caption, edit);
    return edit;
}

QList<QPushButton*> addCommandRow(QBoxLayout* layout, QDialog* dialog, const CommandRowSpec& spec) {
    auto* row = new QHBoxLayout;
    QList<QPushButton*> buttons;
    for (int i = 0; i < spec.commands.size(); ++i) {
        // The stretch goes before command number stretchBefore: with three commands, 0 pushes all
        // of them right, and 3 or more puts it after them and before the close button.
        if (i == spec.stretchBefore) row->addStretch();
        const Command& c = spec.commands[i];
        QPushButton* b = namedButton(dialog, c.caption, c.name);
        // An empty run leaves wiring to the window. The dialog is the connection context, so the
        // callback is disconnected when the dialog is destroyed.
        if (c.run) QObject::connect(b, &QPushButton::clicked, dialog, c.run);
        row->addWidget(b);
        buttons << b;
    }
    if (spec.stretchBefore >= spec.commands.size()) row->addStretch();
    // An empty close caption means no close button, and the returned list then holds only the
    // commands.
    if (!spec.closeCaption.isEmpty()) {
        QPushButton* close = namedButton(dialog, spec.closeCaption, "closeButton");
        switch (spec.close) {
            case CommandRowSpec::Close::Accept:
                QObject::connect(close, &QPushButton::clicked, dialog, &QDialog::accept);
                break;
            case CommandRowSpec::Close::Reject:
                QObject::connect(close, &QPushButton::clicked, dialog, &QDialog::reject);
                break;
            case CommandRowSpec::Close::Close:
                QObject::connect(close, &QPushButton::clicked, dialog, &QDialog::close);
                break;
        }
        row->addWidget(close);
        buttons << close;
    }
    layout->addLayout(row);
    return buttons;
}

QLabel* addHint(QBoxLayout* layout, QWidget* parent, const QString& text, const char* name) {
    QLabel* hint = noteLabel(text, parent);
    hint->setObjectName(QString::fromLatin1(name));
    layout->addWidget(hint);
    return hint;
}

QDateEdit* dateBox(QWidget* parent, const char* name, const QDate& date, const QString& format) {
    auto* box = new QDateEdit(date, parent);
    box->setObjectName(QString::fromLatin1(name));
    // An empty format falls back to dates::kFormat.
    box->setDisplayFormat(format.isEmpty() ? QString::fromLatin1(dates::kFormat) : format);
    box->setCalendarPopup(true);
    return box;
}

void fitToScreen(QWidget* window, const QSize& wanted) {
    const QScreen* screen = window->screen();
    // Without a screen the size is capped to 1024×768.
    const QRect room = screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
    // What the window manager adds around the window: borders and the title bar.
    const QSize frame(16, 40);
    // boundedTo takes the smaller value in each dimension: 1200×900 wanted on a 1024×768 area
    // gives 1008×728.
    const QSize size = wanted.boundedTo(room.size() - frame);
    window->resize(size);
}

}  // namespace studio::ui
