// The demo news world (tools/newsworld/newsworld.py) as a fixture: a child process on 127.0.0.1
// and a free port, learnt from its first output line, for the life of the object. Options are
// the script's knobs (failure rate, seed, latency, ...). Throws std::runtime_error when the
// server does not start; the destructor stops it with SIGTERM, killing it when it does not end.
#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>

class NewsWorld {
public:
    explicit NewsWorld(const QStringList& options = {});
    ~NewsWorld();
    NewsWorld(const NewsWorld&) = delete;
    NewsWorld& operator=(const NewsWorld&) = delete;

    // "http://127.0.0.1:PORT/"
    const QString& address() const { return address_; }
    // Stops the server; true when it ended by itself with status 0.
    bool stop();

private:
    QProcess process_;
    QString address_;
};
