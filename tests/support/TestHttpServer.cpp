/*
 * Runs the Python test server as a child process that logs each request it serves to a file in its
 * own temporary folder. The constructor reads the port from the child's first line, url() builds
 * addresses on that port, and requests() rereads the log on every call. The destructor stops the
 * child.
 */
#include "TestHttpServer.h"

#include <QFile>

#include <stdexcept>

#ifndef VELMORA_SOURCE_DIR
#error "VELMORA_SOURCE_DIR must name the source tree"
#endif

namespace {

const char* const script = VELMORA_SOURCE_DIR "/tests/support/test_http_server.py";

} // namespace

TestHttpServer::TestHttpServer()
{
    process_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process_.start(QStringLiteral("python3"),
        {QString::fromUtf8(script), QStringLiteral("--log"), dir_.filePath(QStringLiteral("requests.log"))});
    // Waits until a whole line has arrived, giving up after 10 seconds with no new output.
    while (!process_.canReadLine() && process_.waitForReadyRead(10000)) { }
    const QByteArray line = process_.readLine().trimmed();
    if (!line.startsWith("PORT "))
        throw std::runtime_error("the test HTTP server did not start: " + process_.errorString().toStdString());
    // The first line has the form "PORT 8123"; the text after the five-character prefix is the
    // port number.
    port_ = quint16(line.mid(5).toUInt());
}

TestHttpServer::~TestHttpServer()
{
    process_.terminate();
    // SIGTERM first; after 3 seconds the child is killed, and the final wait collects it either
    // way.
    if (!process_.waitForFinished(3000))
        process_.kill();
    process_.waitForFinished(1000);
}

QString TestHttpServer::url(const QString& pathAndQuery) const
{
    return QStringLiteral("http://127.0.0.1:%1").arg(port_) + pathAndQuery;
}

QStringList TestHttpServer::requests() const
{
    QFile log(dir_.filePath(QStringLiteral("requests.log")));
    // Before the first request there may be no log file yet, which yields an empty list.
    if (!log.open(QIODevice::ReadOnly))
        return {};
    // One line per request; empty lines, such as the one after the final newline, are dropped.
    return QString::fromUtf8(log.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}
