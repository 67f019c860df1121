// The program's handle on one Tarnix clsOftenUseFunction object: created by class id when the
// handle is made, released when it goes out of scope, so each calling procedure holds its own
// object for the length of its run. Texts cross as UTF-16; a failed call of the library arrives
// as an AppError with the library's number, source and description.
#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>
#include <cstdint>
#include <memory>

class OftenUseFunction {
public:
    OftenUseFunction();
    ~OftenUseFunction();
    OftenUseFunction(const OftenUseFunction&) = delete;
    OftenUseFunction& operator=(const OftenUseFunction&) = delete;

    // Every block from a begin marker to the next end marker, markers included (found in any
    // letter case); one empty element when there is none.
    QStringList SearchString(const QString& text, const QString& beginStr, const QString& endStr);
    // The same blocks without their markers; a block with nothing between them keeps its markers.
    QStringList SearchStringMiddle(const QString& text, const QString& beginStr, const QString& endStr);
    // Removes every marked block, markers included, from text.
    bool DeleteInStrIncludeBeginAndEnd(QString& text, const QString& beginStr, const QString& endStr);
    // Blocks the thread; nothing is processed meanwhile.
    void SleepProgram(int milliseconds);
    // Raises the window with this native handle through the program's window-raising hook;
    // non-zero on success, 0 when it cannot (no hook, no such window).
    int BringAWindowToTop(std::intptr_t windowHandle);
    // The value, or the replacement when the value is a database Null.
    QVariant NullToSomething(const QVariant& value, const QVariant& replacement);

private:
    struct Object;
    std::unique_ptr<Object> object_;
};
