// The test HTTP server as a fixture: starts tests/support/test_http_server.py as its own process on
// 127.0.0.1 (a free port, learnt from its first output line), hands out URLs on it and reads the
// log of the requests it has served; stops the process when destroyed. The URL language that
// chooses the answers (delay, status, charset, size, stall, reset, redirect, gzip, fail) is
// described at the top of the script. Throws std::runtime_error when the server cannot start.
#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

class TestHttpServer {
public:
    TestHttpServer();
    ~TestHttpServer();
    TestHttpServer(const TestHttpServer&) = delete;
    TestHttpServer& operator=(const TestHttpServer&) = delete;

    quint16 port() const { return port_; }
    // "http://127.0.0.1:<port>" followed by pathAndQuery (which starts with "/").
    QString url(const QString& pathAndQuery) const;
    // The target (path and query as received) of every request served so far, in order.
    QStringList requests() const;
    // How many requests had exactly this target.
    int hits(const QString& pathAndQuery) const { return int(requests().count(pathAndQuery)); }

private:
    QTemporaryDir dir_;
    QProcess process_;
    quint16 port_ = 0;
};
