// The previous-instance test: a running program holds an advisory lock (flock) on the file
// "velmoradown.lock" in its program folder for as long as it runs; a second start in the same
// folder finds the lock taken. The system drops the lock when the process ends, however it
// ends, so a crashed run never blocks the next start.
#pragma once

#include <QString>

class InstanceLock {
public:
    InstanceLock() = default;
    ~InstanceLock();
    InstanceLock(const InstanceLock&) = delete;
    InstanceLock& operator=(const InstanceLock&) = delete;

    // Takes the lock of the folder; false when another holder has it. A folder where the lock
    // file cannot be created cannot be tested and counts as free.
    bool acquire(const QString& programFolder);

private:
    int fd_ = -1;
};
