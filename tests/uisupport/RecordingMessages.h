#pragma once

#include "ui/shell/Messages.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace studio::test {

// Records every message a window shows and answers its questions from a queue
// (Yes / OK when the queue is empty unless told otherwise). Installed for the
// lifetime of the object.
class RecordingMessages : public ui::MessageSink {
public:
    struct Shown {
        QString kind;  // "information", "warning", "question", "prompt"
        QString title;
        QString text;
    };

    RecordingMessages();
    ~RecordingMessages() override;

    void answer(bool yes) { answers_.append(yes); }
    void setDefaultAnswer(bool yes) { defaultAnswer_ = yes; }

    const QList<Shown>& shown() const { return shown_; }
    QStringList texts() const;
    QString last() const { return shown_.isEmpty() ? QString() : shown_.last().text; }
    void clear() { shown_.clear(); }

    void information(QWidget*, const QString& title, const QString& text) override;
    void warning(QWidget*, const QString& title, const QString& text) override;
    bool question(QWidget*, const QString& title, const QString& text) override;
    int prompt(QWidget*, const QString& title, const QString& text, bool withIgnore) override;

private:
    bool nextAnswer();
    ui::MessageSink* previous_;
    QList<bool> answers_;
    bool defaultAnswer_ = true;
    QList<Shown> shown_;
};

}  // namespace studio::test
