#include "models/ShowHtmlInBrowser.h"

#include "platform/ErrorStyles.h"
#include "platform/Tarnix.h"

#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace {

// Replaces whatever is at path (a file, also a read-only one, or a link, never followed) by a
// new file holding bytes, readable by its owner only. Throws when it cannot.
void writeNewFile(const QString& path, const QByteArray& bytes)
{
    const QByteArray name = QFile::encodeName(path);
    if (::unlink(name.constData()) != 0 && errno != ENOENT)
        throw AppError(75, QStringLiteral("VelmoraDown"), QStringLiteral("Path/File access error (%1)").arg(path));
    const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0)
        throw AppError(75, QStringLiteral("VelmoraDown"), QStringLiteral("Path/File access error (%1)").arg(path));
    qsizetype written = 0;
    while (written < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.constData() + written, size_t(bytes.size() - written));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        written += n;
    }
    ::close(fd);
}

} // namespace

void ShowHtmlInBrowser(Browser& browser, const QString& html, const QString& fileName)
{
    QString path = fileName;
    ignoringErrors([&] { path = fromU16(newFileAndRegProcess()->getTempDir()) + fileName; });
    // Without a temporary folder the page is not written: never into the current folder.
    ignoringErrors([&] {
        if (path.startsWith(QLatin1Char('/')))
            writeNewFile(path, html.toUtf8());
    });
    ignoringErrors([&] { browser.navigate(path); });
}
