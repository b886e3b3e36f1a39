#pragma once

#include <QString>

class QWidget;

namespace studio::ui {

// Result of ShowPrompt, as the callers compare it: only Ok means "yes".
enum PromptResult { PromptOk = 1, PromptCancel = 2 };

// Every message the windows show goes through one sink, so tests can record the
// texts and answer the questions.
class MessageSink {
public:
    virtual ~MessageSink() = default;
    virtual void information(QWidget* parent, const QString& title, const QString& text) = 0;
    virtual void warning(QWidget* parent, const QString& title, const QString& text) = 0;
    // A Yes/No question; true for Yes.
    virtual bool question(QWidget* parent, const QString& title, const QString& text) = 0;
    virtual int prompt(QWidget* parent, const QString& title, const QString& text,
                       bool withIgnore) = 0;
};

// The sink in use; the default shows real dialogs. Returns the previous sink.
MessageSink* setMessageSink(MessageSink* sink);
MessageSink& messages();

// Shorthands used by the windows.
void info(QWidget* parent, const QString& text, const QString& title = QStringLiteral("提示"));
void warn(QWidget* parent, const QString& text, const QString& title = QStringLiteral("警告"));
bool ask(QWidget* parent, const QString& text, const QString& title = QStringLiteral("警告"));
// Before Esc, the close box or a close command throws entries away: the prompt box
// asks (title "退出提示"); "确定" goes back to the window to save, "忽略" leaves.
// True when the entries may go.
bool mayDiscardEntries(const QString& question);

}  // namespace studio::ui

// The program's own prompt dialog: title, message, "确定" and optionally "忽略".
int ShowPrompt(const QString& title, const QString& message, bool withIgnore);
