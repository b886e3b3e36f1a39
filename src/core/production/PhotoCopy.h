#pragma once

#include "core/common/Status.h"

#include <QString>
#include <QStringList>
#include <atomic>
#include <functional>
#include <vector>

namespace studio::production {

// One file to copy: source path, the folder it goes to and the name it wants there.
struct CopyJob {
    QString source;
    QString targetFolder;
    QString name;
    qint64 size = 0;
};

struct CopyPlan {
    std::vector<CopyJob> jobs;
    qint64 totalBytes = 0;
};

// The raw-photo import: every file under source, subfolders kept, into target.
// Refused when the target lies inside the source (the copy would copy itself)
// and when the source lies inside the photo store (another order's photos, or the
// store's own thumbnail caches, would be mixed into this order's gallery). A
// folder named as the thumbnail cache is left out.
Status planFolderCopy(const QString& source, const QString& target, CopyPlan* plan,
                      const QString& photoStore = QString());
// Whether path is the folder or lies inside it, as the file system resolves both
// (links followed, also for a path that does not exist yet).
bool isInsideFolder(const QString& path, const QString& folder);
// The export: the named files of a folder into target. Names that are no bare
// file name or whose file is gone are listed in *missing and left out.
CopyPlan planFilesCopy(const QString& sourceFolder, const QStringList& names, const QString& target,
                       QStringList* missing);

// Shared between the copying thread and the window that shows its progress.
struct CopyProgress {
    std::atomic<qint64> bytesDone{0};
    std::atomic<int> filesDone{0};
    std::atomic<bool> cancel{false};
    // Called on the copying thread: before each file (a caller that waits there
    // gives up when cancel is set), and for each file that is in place (written,
    // or found there already) with its final path.
    std::function<void(const CopyJob&, const CopyProgress&)> beforeFile;
    std::function<void(const CopyJob&, const QString& path)> arrived;
};

struct CopyOutcome {
    int copied = 0;        // written under the wanted name
    int renamed = 0;       // written under a new name: a different file had the name
    int alreadyThere = 0;  // the same file was there already: not copied again
    bool cancelled = false;
    QStringList failed;  // "path: reason"
    bool complete() const { return !cancelled && failed.isEmpty(); }
    int written() const { return copied + renamed; }
};

// Copies the plan's files. Nothing is ever overwritten: a file is written under a
// temporary name, flushed to the disk and moved to a free name only when
// complete, so a cancel, a failure or a power cut leaves no half file; the
// folders are flushed too before it returns, so what it reports copied is on the
// disk. Files get the ordinary mode of a new file (the process's umask). Runs on
// any thread; stops between chunks when progress.cancel is set.
CopyOutcome runCopy(const CopyPlan& plan, CopyProgress& progress);

// "name(2).jpg", "name(3).jpg", … : the n-th other name for a file.
QString alternativeName(const QString& name, int n);
// Whether two files hold the same bytes.
bool sameFileContents(const QString& a, const QString& b);

// The folder the chosen photos go to under the place the operator picked: the
// order id followed by the customer's name, with everything a file system refuses
// or reads as a folder separator taken out, so it stays a single folder inside
// the chosen place.
QString exportFolderName(qint64 kehuid, const QString& customerName);

}  // namespace studio::production
