#pragma once

#include <QDialog>

class QTextBrowser;

namespace studio::ui {

// "选片帮助": read-only answers to the questions the selection window raises most.
class TFormXuanpianhelp : public QDialog {
    Q_OBJECT
public:
    explicit TFormXuanpianhelp(QWidget* parent = nullptr);

    QTextBrowser* text() const { return text_; }
    static QString helpHtml();

private:
    QTextBrowser* text_;
};

}  // namespace studio::ui
