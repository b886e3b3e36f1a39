#pragma once

#include <QString>

namespace studio::store {

// A portable copy keeps defaults.ini, the templates and the help pages beside the
// program (so does the build tree); an installed copy keeps them under
// <prefix>/share/yinglou, away from the program in <prefix>/bin.
bool isPortableCopy();

// Where the templates, help pages and defaults.ini the program came with are.
QString installedFiles();

// The data folder used when none is named: the program's own folder for a portable
// copy that may write there, else the operator's own data folder, since an
// installed program's folder is shared by every user and not theirs to write.
QString defaultDataFolder();

}  // namespace studio::store
