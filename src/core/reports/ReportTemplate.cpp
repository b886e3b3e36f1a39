#include "reports/ReportTemplate.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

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
            QStringLiteral("找不到报表模板文件“%1”。\n数据文件夹 %2 和程序文件夹 %3 里都没有这个文件。")
                .arg(relative, QDir::toNativeSeparators(folder.reportsFolder()),
                     QDir::toNativeSeparators(QDir(DataFolder::programFolder()).filePath(QStringLiteral("打印报表")))));
        return t;
    }
    return fromFile(name, path);
}

ReportTemplate ReportTemplate::fromFile(const QString& name, const QString& path) {
    ReportTemplate t;
    t.name_ = name;
    t.path_ = QFileInfo(path).absoluteFilePath();
    QFile file(t.path_);
    if (!file.open(QIODevice::ReadOnly)) {
        t.status_ = Status::failure(QStringLiteral("不能读取报表模板文件“%1”：%2")
                                        .arg(QDir::toNativeSeparators(t.path_), file.errorString()));
        return t;
    }
    t.text_ = QString::fromUtf8(file.readAll());
    return t;
}

ReportTemplate ReportTemplate::fromText(const QString& name, const QString& html) {
    ReportTemplate t;
    t.name_ = name;
    t.text_ = html;
    return t;
}

}  // namespace studio::reports
