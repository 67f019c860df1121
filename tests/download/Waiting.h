// Waiting in tests the way the program waits: process events and sleep briefly until a condition
// holds or a generous deadline passes (the deadline only keeps a broken build from hanging).
#pragma once

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>

#include <functional>

// Returns whether the condition came true before deadlineMs.
inline bool waitUntil(const std::function<bool()>& condition, qint64 deadlineMs = 20000)
{
    QElapsedTimer clock;
    clock.start();
    while (!condition()) {
        if (clock.elapsed() > deadlineMs)
            return false;
        QCoreApplication::processEvents();
        QThread::msleep(2);
    }
    return true;
}

// Lets the event loop run for ms milliseconds.
inline void runEventsFor(qint64 ms)
{
    waitUntil([] { return false; }, ms);
}
