/*
 * Takes an exclusive, non-blocking flock on the folder's lock file and keeps the open descriptor
 * in fd_ until the destructor closes it.
 */
#include "storage/InstanceLock.h"

#include <QDir>
#include <QFile>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

InstanceLock::~InstanceLock()
{
    if (fd_ >= 0)
        ::close(fd_); // closing the last descriptor drops the lock
}

bool InstanceLock::acquire(const QString& programFolder)
{
    const QByteArray path = QFile::encodeName(QDir(programFolder).filePath(QStringLiteral("velmoradown.lock")));
    const int fd = ::open(path.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0)
        return true;
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        ::close(fd);
        return false;
    }
    // A repeated acquire that succeeds closes the earlier descriptor before keeping the new one.
    if (fd_ >= 0)
        ::close(fd_);
    fd_ = fd;
    return true;
}
