#pragma once

#include <QDialog>
#include <functional>

class QTabWidget;
class QTextBrowser;

namespace studio::ui {

// Whether the program offers a window, by its navigation key.
using HasWindow = std::function<bool(const QString& key)>;

// Reads a help page of the data folder (or the installed one); a clear notice when
// the file is missing. A page speaks only of windows the program has: a part
// between "<!--if:KEY-->" and "<!--end-->" shows when the window KEY exists, its
// "<!--else-->" part otherwise.
QString helpPageHtml(const QString& fileName, const HasWindow& has = {});

// "如何开始使用本软件？": six read-only pages and the user guide.
class TFormbegin : public QDialog {
    Q_OBJECT
public:
    explicit TFormbegin(QWidget* parent = nullptr, const HasWindow& has = {});
    QTabWidget* pages() const { return pages_; }

private:
    QTabWidget* pages_;
};

// A read-only help page in a window of its own ("如何说服客户留下准确的地址和生日？",
// and the stage windows' help).
class TFormhelp1 : public QDialog {
    Q_OBJECT
public:
    TFormhelp1(const QString& caption, const QString& pageFile, QWidget* parent = nullptr);
    QTextBrowser* text() const { return text_; }

private:
    QTextBrowser* text_;
};

}  // namespace studio::ui
