/*
 * Plans and runs photo copies. A plan is a sorted list of per-file jobs, built from a whole folder
 * tree for an import or from chosen names for an export, and runCopy walks it. copyInto writes
 * each job to a temporary file in the target folder, syncs it and renames it to the wanted name or
 * to the next alternativeName when a different file holds the name. A file with the same bytes
 * already there counts as arrived. The CopyProgress carries counters, the cancel flag and
 * callbacks, all used on the copying thread.
 */
#include "core/production/PhotoCopy.h"

#include "core/production/PhotoCache.h"
#include "core/production/PhotoFolder.h"

#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QSet>
#include <algorithm>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <unistd.h>
#endif

namespace studio::production {
namespace {

// Files are read and compared in 1 MiB chunks, which bounds memory for any photo size and lets a
// cancel be seen between chunks.
constexpr qint64 kChunk = 1 << 20;

// The path as the file system will resolve it, also for a folder that does not
// exist yet: its nearest existing ancestor resolved, the rest appended.
QString resolvedPath(const QString& path) {
    QString rest;
    QFileInfo at(QDir::cleanPath(QFileInfo(path).absoluteFilePath()));
    // Walks up to the nearest existing ancestor, collecting the missing tail: for /a/b/new/x with
    // only /a/b present, rest becomes new/x and is appended to the canonical /a/b. The loop stops
    // at the root, whose parent is itself.
    while (!at.exists()) {
        rest = rest.isEmpty() ? at.fileName() : at.fileName() + u'/' + rest;
        const QString parent = at.absolutePath();
        if (parent == at.absoluteFilePath()) break;
        at = QFileInfo(parent);
    }
    // canonicalFilePath is empty when it cannot resolve the path, and then the absolute path is
    // used as it is.
    const QString base =
        at.canonicalFilePath().isEmpty() ? at.absoluteFilePath() : at.canonicalFilePath();
    return QDir::cleanPath(rest.isEmpty() ? base : base + u'/' + rest);
}

bool isInside(const QString& path, const QString& folder) {
    // The separator is appended so that /photos/12 is not taken as lying inside /photos/1.
    return path == folder || path.startsWith(folder.endsWith(u'/') ? folder : folder + u'/');
}

enum class Written { Done, Failed, Cancelled };

// Makes what was written to the file durable before it is given its name.
bool syncFile(QFile& file) {
#ifdef Q_OS_UNIX
    return ::fsync(file.handle()) == 0;
#else
    return true;
#endif
}

// Makes the names of the files moved into a folder durable.
void syncFolder(const QString& folder) {
#ifdef Q_OS_UNIX
    // fsync on a read-only descriptor of the folder flushes its entries; any failure here is
    // silently passed over.
    const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
#else
    Q_UNUSED(folder);
#endif
}

// A new file of a name nobody has, created with the ordinary mode (umask), unlike
// a QTemporaryFile, whose 0600 would keep the photos from the studio's other
// accounts and the network share.
bool openPartFile(const QString& folder, QFile* out) {
    // A random 64-bit hex name is tried up to 100 times. A failed open is retried only when the
    // name exists; any other failure, such as no rights or a full disk, gives up at once.
    for (int attempt = 0; attempt < 100; ++attempt) {
        out->setFileName(QDir(folder).filePath(
            QStringLiteral(".copy-%1.part")
                .arg(QRandomGenerator::global()->generate64(), 16, 16, QLatin1Char('0'))));
        if (out->open(QIODevice::WriteOnly | QIODevice::NewOnly)) return true;
        if (QFileInfo::exists(out->fileName())) continue;
        return false;
    }
    return false;
}

// Returns Failed with nameTaken set when the rename found finalPath present, which runCopy takes
// as a cue to try the next alternative name.
Written copyInto(const CopyJob& job, const QString& finalPath, CopyProgress& progress,
                 QString* error, bool* nameTaken) {
    *nameTaken = false;
    QFile in(job.source);
    if (!in.open(QIODevice::ReadOnly)) {
        *error = in.errorString();
        return Written::Failed;
    }
    QFile out;
    if (!openPartFile(job.targetFolder, &out)) {
        *error = out.errorString();
        return Written::Failed;
    }
    // Every failure or cancel after the temporary file is open goes through here, so the temporary
    // file is removed; error is set even for a cancel, to an empty text.
    const auto fail = [&](const QString& why, Written how = Written::Failed) {
        if (error) *error = why;
        out.close();
        out.remove();
        return how;
    };
    QByteArray buffer;
    for (;;) {
        // The cancel flag is checked before each chunk, so even a large file stops within 1 MiB of
        // writing.
        if (progress.cancel.load()) return fail(QString(), Written::Cancelled);
        buffer = in.read(kChunk);
        if (buffer.isEmpty()) break;
        if (out.write(buffer) != buffer.size()) return fail(out.errorString());
        progress.bytesDone += buffer.size();
    }
    // An empty read ends the loop both at the end of the file and on a read error, so the error
    // state decides which it was.
    if (in.error() != QFileDevice::NoError) return fail(in.errorString());
    if (!out.flush()) return fail(out.errorString());
    // Photos keep their shooting time as the file's time (set after the last write).
    out.setFileTime(QFileInfo(job.source).lastModified(), QFileDevice::FileModificationTime);
    if (!syncFile(out)) return fail(out.errorString());
    out.close();
    // QFile::rename never replaces an existing file.
    if (!out.rename(finalPath)) {
        *nameTaken = QFileInfo::exists(finalPath);
        return fail(out.errorString());
    }
    return Written::Done;
}

}  // namespace

// The number goes before the last dot: ("IMG.jpg", 2) gives "IMG(2).jpg". A name with no dot, or
// whose only dot is the first character like ".hidden", gets it at the end: ".hidden(2)".
QString alternativeName(const QString& name, int n) {
    const int dot = name.lastIndexOf(u'.');
    if (dot <= 0) return QStringLiteral("%1(%2)").arg(name).arg(n);
    return QStringLiteral("%1(%2)%3").arg(name.left(dot)).arg(n).arg(name.mid(dot));
}

bool sameFileContents(const QString& a, const QString& b) {
    QFile fa(a), fb(b);
    // Sizes are compared first, so files of different length cost no reading; a file that cannot
    // be opened counts as different.
    if (fa.size() != fb.size()) return false;
    if (!fa.open(QIODevice::ReadOnly) || !fb.open(QIODevice::ReadOnly)) return false;
    for (;;) {
        const QByteArray x = fa.read(kChunk);
        const QByteArray y = fb.read(kChunk);
        if (x != y) return false;
        // Equal chunks that are both empty mean both files ended together.
        if (x.isEmpty()) return true;
    }
}

bool isInsideFolder(const QString& path, const QString& folder) {
    return isInside(resolvedPath(path), resolvedPath(folder));
}

Status planFolderCopy(const QString& source, const QString& target, CopyPlan* plan,
                      const QString& photoStore) {
    *plan = {};
    const QFileInfo from(source);
    if (source.isEmpty() || !from.isDir())
        return Status::failure(QStringLiteral("请选择数码相机CF卡或者照片所在的文件夹。"));
    const QString root = resolvedPath(source);
    // A target inside the source is refused, as the walk would pick up the files the copy itself
    // writes.
    if (isInside(resolvedPath(target), root))
        return Status::failure(
            QStringLiteral("不能从照片库所在的文件夹倒入毛片，请选择数码相机CF卡或者其他文件夹。"));
    if (!photoStore.isEmpty() && isInside(root, resolvedPath(photoStore)))
        return Status::failure(
            QStringLiteral("这个文件夹在照片库里面，是其他客户的毛片，不能倒入，请选择数码相机CF卡"
                           "或者其他文件夹。"));
    QDirIterator it(root, QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot | QDir::NoSymLinks,
                    QDirIterator::Subdirectories);
    const QDir rootDir(root);
    const QString cacheName = photoCacheFolderName();
    while (it.hasNext()) {
        it.next();
        const QFileInfo f = it.fileInfo();
        // Links are skipped, so only real files under root are copied.
        if (!f.isFile() || f.isSymLink()) continue;
        const QString sub = rootDir.relativeFilePath(f.absolutePath());
        // A file is left out when the cache folder's name appears as any component of its relative
        // folder, at any depth.
        if (sub.split(u'/').contains(cacheName)) continue;
        CopyJob job;
        job.source = f.absoluteFilePath();
        job.targetFolder =
            sub == u"." ? QDir::cleanPath(target) : QDir::cleanPath(target + u'/' + sub);
        job.name = f.fileName();
        job.size = f.size();
        plan->totalBytes += job.size;
        plan->jobs.push_back(std::move(job));
    }
    // Sorting by target folder, then by name ignoring case, keeps each folder's files together in
    // a fixed order.
    std::sort(plan->jobs.begin(), plan->jobs.end(), [](const CopyJob& a, const CopyJob& b) {
        return a.targetFolder != b.targetFolder ? a.targetFolder < b.targetFolder
                                                : a.name.compare(b.name, Qt::CaseInsensitive) < 0;
    });
    return Status::success();
}

CopyPlan planFilesCopy(const QString& sourceFolder, const QStringList& names, const QString& target,
                       QStringList* missing) {
    CopyPlan plan;
    QSet<QString> seen;
    for (const QString& name : names) {
        // A name repeated in the list is planned once.
        if (seen.contains(name)) continue;
        seen.insert(name);
        const QString path = photoPath(sourceFolder, name);
        const QFileInfo f(path);
        // photoPath is empty for a name that is not bare, so such names land in missing together
        // with the files that are gone.
        if (path.isEmpty() || !f.isFile()) {
            if (missing) missing->append(name);
            continue;
        }
        plan.jobs.push_back({f.absoluteFilePath(), QDir::cleanPath(target), name, f.size()});
        plan.totalBytes += f.size();
    }
    return plan;
}

CopyOutcome runCopy(const CopyPlan& plan, CopyProgress& progress) {
    CopyOutcome outcome;
    QSet<QString> touched;
    for (const CopyJob& job : plan.jobs) {
        // beforeFile runs before the cancel check, so a cancel raised while it waits stops the run
        // before this file.
        if (progress.beforeFile) progress.beforeFile(job, progress);
        if (progress.cancel.load()) {
            outcome.cancelled = true;
            break;
        }
        // A folder that cannot be made fails only this job, and the run goes on with the next.
        if (!QDir().mkpath(job.targetFolder)) {
            outcome.failed
                << QStringLiteral("%1: 不能建立文件夹 %2").arg(job.source, job.targetFolder);
            continue;
        }
        QString error;
        bool done = false;
        // Names are tried in turn: the wanted one, then (2), (3) and so on. An existing file with
        // the same bytes ends the job without writing, while one with other bytes moves on to the
        // next name.
        for (int n = 1; !done; ++n) {
            const QString name = n == 1 ? job.name : alternativeName(job.name, n);
            const QString finalPath = QDir(job.targetFolder).filePath(name);
            if (QFileInfo::exists(finalPath)) {
                if (sameFileContents(job.source, finalPath)) {
                    ++outcome.alreadyThere;
                    progress.bytesDone += job.size;
                    if (progress.arrived) progress.arrived(job, finalPath);
                    done = true;
                }
                continue;
            }
            bool nameTaken = false;
            const Written w = copyInto(job, finalPath, progress, &error, &nameTaken);
            if (w == Written::Cancelled) {
                outcome.cancelled = true;
                break;
            }
            if (w == Written::Failed) {
                if (nameTaken) continue;  // another writer took the name meanwhile
                // Any other failure records the job and ends its name loop, and the run moves on
                // to the next job.
                outcome.failed << QStringLiteral("%1: %2").arg(job.source, error);
                break;
            }
            // A file written at n = 1 counts as copied, at any later n as renamed.
            ++(n == 1 ? outcome.copied : outcome.renamed);
            touched.insert(job.targetFolder);
            if (progress.arrived) progress.arrived(job, finalPath);
            done = true;
        }
        // A cancel inside a job leaves filesDone unchanged for that job.
        if (outcome.cancelled) break;
        ++progress.filesDone;
    }
    // A folder made by the copy is a new name in its parent as well.
    for (const QString& folder : std::as_const(touched)) {
        syncFolder(folder);
        syncFolder(QFileInfo(folder).absolutePath());
    }
    return outcome;
}

// Control characters, DEL, separators and reserved characters are dropped, then the rest is
// trimmed and cut to 60 characters. Example: id 42 with " A/B. " gives "42AB". A name with nothing
// left gives the bare id.
QString exportFolderName(qint64 kehuid, const QString& customerName) {
    QString cleaned;
    for (const QChar c : customerName) {
        if (c.unicode() < 0x20 || c.unicode() == 0x7f || QStringView(u"/\\:*?\"<>|").contains(c))
            continue;
        cleaned += c;
    }
    cleaned = cleaned.trimmed().left(60);
    // Some file systems refuse a name ending in a dot or a space.
    while (cleaned.endsWith(u'.') || cleaned.endsWith(u' ')) cleaned.chop(1);
    return QString::number(kehuid) + cleaned;
}

}  // namespace studio::production
