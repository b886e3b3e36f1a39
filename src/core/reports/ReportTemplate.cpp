/*
 * Finds, reads and decodes report template files. load builds "打印报表/<name>.htm", asks the
 * DataFolder for its path, and when no file exists there it returns a template whose failure
 * status names both folders. Otherwise load hands over to fromFile, which records the absolute
 * path and decodes the whole file. fromText only sets the name and text. Status stays success
 * unless a step sets a failure, so callers check ok() before using text().
 */
#include "core/reports/ReportTemplate.h"

#include "core/store/InstalledCopy.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

namespace studio::reports {

QString ReportTemplate::relativePath(const QString& name) {
    return QStringLiteral("打印报表/") + name + QStringLiteral(".htm");
}

ReportTemplate ReportTemplate::load(const DataFolder& folder, const QString& name) {
    ReportTemplate t;
    t.name_ = name;
    const QString relative = relativePath(name);
    const QString path = folder.resource(relative);
    if (!QFileInfo::exists(path)) {
        t.status_ = Status::failure(
            QStringLiteral(
                "找不到报表模板文件“%1”。\n数据文件夹 %2 和程序文件夹 %3 里都没有这个文件。")
                .arg(relative, QDir::toNativeSeparators(folder.reportsFolder()),
                     QDir::toNativeSeparators(
                         QDir(store::installedFiles()).filePath(QStringLiteral("打印报表")))));
        return t;
    }
    return fromFile(name, path);
}

ReportTemplate ReportTemplate::fromFile(const QString& name, const QString& path) {
    ReportTemplate t;
    t.name_ = name;
    t.path_ = QFileInfo(path).absoluteFilePath();
    QFile file(t.path_);
    // A file that cannot be opened leaves text_ empty and a failure status naming the absolute
    // path.
    if (!file.open(QIODevice::ReadOnly)) {
        t.status_ =
            Status::failure(QStringLiteral("不能读取报表模板文件“%1”：%2")
                                .arg(QDir::toNativeSeparators(t.path_), file.errorString()));
        return t;
    }
    t.text_ = decode(file.readAll());
    return t;
}

QString ReportTemplate::decode(const QByteArray& bytes) {
    QStringDecoder utf8(QStringConverter::Utf8);
    QString text = utf8.decode(bytes);
    // ASCII-only bytes are valid UTF-8 and return here. When neither UTF-8 nor GB18030 decodes
    // cleanly, or that codec is unavailable, the UTF-8 result is returned anyway.
    if (!utf8.hasError()) return text;
    // A template saved by an editor that writes the Chinese code page.
    QStringDecoder gb("GB18030");
    if (gb.isValid()) {
        QString chinese = gb.decode(bytes);
        if (!gb.hasError()) return chinese;
    }
    return text;
}

ReportTemplate ReportTemplate::fromText(const QString& name, const QString& html) {
    ReportTemplate t;
    t.name_ = name;
    t.text_ = html;
    return t;
}

}  // namespace studio::reports
