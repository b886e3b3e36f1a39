/*
 * Stands in for the UI message sink while a test runs: construction swaps this object in and
 * destruction swaps the earlier sink back. Each information, warning, question and prompt call is
 * logged with its kind, title and text. Questions and prompts take queued answers first-in
 * first-out, then fall back to the default answer.
 */
#include "uisupport/RecordingMessages.h"

namespace studio::test {

// Keeps whatever setMessageSink returns so the destructor can reinstall it.
RecordingMessages::RecordingMessages() : previous_(ui::setMessageSink(this)) {}

RecordingMessages::~RecordingMessages() {
    ui::setMessageSink(previous_);
}

QStringList RecordingMessages::texts() const {
    QStringList list;
    for (const Shown& s : shown_) list << s.text;
    return list;
}

bool RecordingMessages::nextAnswer() {
    return answers_.isEmpty() ? defaultAnswer_ : answers_.takeFirst();
}

void RecordingMessages::information(QWidget*, const QString& title, const QString& text) {
    shown_.append({QStringLiteral("information"), title, text});
}

void RecordingMessages::warning(QWidget*, const QString& title, const QString& text) {
    shown_.append({QStringLiteral("warning"), title, text});
}

bool RecordingMessages::question(QWidget*, const QString& title, const QString& text) {
    shown_.append({QStringLiteral("question"), title, text});
    return nextAnswer();
}

int RecordingMessages::prompt(QWidget*, const QString& title, const QString& text, bool) {
    shown_.append({QStringLiteral("prompt"), title, text});
    // A yes answer becomes PromptOk and a no answer becomes PromptCancel, whether or not
    // withIgnore is set.
    return nextAnswer() ? ui::PromptOk : ui::PromptCancel;
}

}  // namespace studio::test
