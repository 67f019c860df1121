/*
 * Starts the news world script on port 0 with the caller's options, waits for its first output
 * line and takes the server's address from it. The child's error output goes to the test's own
 * error stream. The destructor ends the child with SIGTERM and kills it when it lingers; stop()
 * reports whether it ended cleanly.
 */
#include "support/NewsWorld.h"

#include <QRegularExpression>

#include <stdexcept>

NewsWorld::NewsWorld(const QStringList& options)
{
    process_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process_.start(QStringLiteral("python3"), QStringList{QStringLiteral(VELMORA_SOURCE_DIR "/tools/newsworld/newsworld.py"),
                                                          QStringLiteral("--port"), QStringLiteral("0")} + options);
    // Waits until a whole line has arrived, giving up after 20 seconds with no new output.
    while (!process_.canReadLine() && process_.waitForReadyRead(20000)) { }
    const QRegularExpressionMatch m =
        QRegularExpression(QStringLiteral("^listening on (http://\\S+/)")).match(QString::fromUtf8(process_.readLine()));
    // A first line that is not "listening on ..." means the script failed to start, for example
    // when python3 is missing.
    if (!m.hasMatch())
        throw std::runtime_error("the news world did not start: " + process_.errorString().toStdString());
    address_ = m.captured(1);
}

NewsWorld::~NewsWorld()
{
    process_.terminate();
    if (!process_.waitForFinished(5000)) {
        process_.kill();
        process_.waitForFinished(5000);
    }
}

bool NewsWorld::stop()
{
    process_.terminate();
    // False when the process is still running after 5 seconds, crashed, or exited with a nonzero
    // code.
    return process_.waitForFinished(5000) && process_.exitStatus() == QProcess::NormalExit && process_.exitCode() == 0;
}
