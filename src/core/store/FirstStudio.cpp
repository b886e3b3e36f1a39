/*
 * Tells whether a folder is a studio still to be made, and makes one from the first operator's
 * typed input, checking it before createDataFolder runs.
 */
#include "core/store/FirstStudio.h"

#include "core/store/DataFolder.h"
#include "core/store/DataFolderSetup.h"

#include <QFileInfo>

namespace studio::store {

bool isNewDataFolder(const QString& path) {
    const DataFolder folder(path);
    for (const QString& f :
         {folder.mainDatabase(), folder.settingsDatabase(), folder.pictureDatabase()})
        if (QFileInfo::exists(f)) return false;
    return true;
}

Status createForFirstOperator(const QString& path, const FirstOperator& first) {
    if (first.name.trimmed().isEmpty()) return Status::failure(QStringLiteral("请输入用户名！"));
    if (first.password.isEmpty()) return Status::failure(QStringLiteral("请输入密码！"));
    if (first.password != first.confirmation)
        return Status::failure(QStringLiteral("两次输入的密码不一致，请重新输入！"));
    SetupOptions o;
    o.adminName = first.name.trimmed();
    // The password goes on exactly as typed, while the name and real name are trimmed.
    o.adminPassword = first.password;
    o.adminRealName = first.realName.trimmed();
    return createDataFolder(path, o);
}

}  // namespace studio::store
