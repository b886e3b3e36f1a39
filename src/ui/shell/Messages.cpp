/*
 * Funnels all information, warning, yes/no and prompt messages through one replaceable
 * MessageSink. DialogSink, the default, shows modal Qt message boxes or a Tfrmprompt dialog.
 * setMessageSink swaps in another sink, and info, warn, ask, mayDiscardEntries and the global
 * ShowPrompt all forward to whichever sink is set at call time.
 */
#include "ui/shell/Messages.h"

#include "ui/shell/Tfrmprompt.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

namespace studio::ui {
namespace {

class DialogSink : public MessageSink {
public:
    void information(QWidget* parent, const QString& title, const QString& text) override {
        QMessageBox box(QMessageBox::Information, title, text, QMessageBox::NoButton, parent);
        box.addButton(QStringLiteral("确定"), QMessageBox::AcceptRole);
        box.exec();
    }
    void warning(QWidget* parent, const QString& title, const QString& text) override {
        QMessageBox box(QMessageBox::Warning, title, text, QMessageBox::NoButton, parent);
        box.addButton(QStringLiteral("确定"), QMessageBox::AcceptRole);
        box.exec();
    }
    bool question(QWidget* parent, const QString& title, const QString& text) override {
        QMessageBox box(QMessageBox::Warning, title, text, QMessageBox::NoButton, parent);
        QPushButton* yes = box.addButton(QStringLiteral("是(&Y)"), QMessageBox::YesRole);
        QPushButton* no = box.addButton(QStringLiteral("否(&N)"), QMessageBox::NoRole);
        // No is both the default and the escape button, so Enter or Esc answers no; only a click
        // on 是 returns true.
        box.setDefaultButton(no);
        box.setEscapeButton(no);
        box.exec();
        return box.clickedButton() == yes;
    }
    int prompt(QWidget* parent, const QString& title, const QString& text,
               bool withIgnore) override {
        // Without a parent, the prompt is parented to the application's active window.
        Tfrmprompt dialog(title, text, withIgnore, parent ? parent : QApplication::activeWindow());
        // Any result but acceptance, including closing the window, counts as PromptCancel.
        return dialog.exec() == QDialog::Accepted ? PromptOk : PromptCancel;
    }
};

DialogSink g_dialogs;
MessageSink* g_sink = &g_dialogs;

}  // namespace

MessageSink* setMessageSink(MessageSink* sink) {
    MessageSink* previous = g_sink;
    // Passing null restores the dialog sink, so g_sink is never null.
    g_sink = sink ? sink : &g_dialogs;
    return previous;
}

MessageSink& messages() {
    return *g_sink;
}

void info(QWidget* parent, const QString& text, const QString& title) {
    messages().information(parent, title, text);
}

void warn(QWidget* parent, const QString& text, const QString& title) {
    messages().warning(parent, title, text);
}

bool ask(QWidget* parent, const QString& text, const QString& title) {
    return messages().question(parent, title, text);
}

bool mayDiscardEntries(const QString& question) {
    // PromptOk means going back to the window to save; any other answer lets the entries go.
    return ShowPrompt(QStringLiteral("退出提示"), question, true) != PromptOk;
}

}  // namespace studio::ui

int ShowPrompt(const QString& title, const QString& message, bool withIgnore) {
    return studio::ui::messages().prompt(nullptr, title, message, withIgnore);
}
