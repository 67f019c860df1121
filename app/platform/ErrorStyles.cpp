/*
 * Turns whatever exception a catch-all handler is holding into an AppError, and gives the three
 * handling styles their bodies. Each style runs its callable inside try: on failure it either
 * drops the error, passes it to ReportError, or shows its description after a label. currentError
 * rethrows the active exception, so it may be called only while a catch block is handling one.
 */
#include "platform/ErrorStyles.h"

#include "platform/Prompter.h"
#include "platform/Tarnix.h"

// utf8_ is built from description_, which is declared and therefore initialised before it, so
// what() returns a pointer that lives as long as the error object.
AppError::AppError(int number, QString source, QString description)
    : number_(number), source_(std::move(source)), description_(std::move(description)),
      utf8_(description_.toUtf8())
{
}

AppError currentError()
{
    try {
        throw;
    } catch (const AppError& e) {
        return e;
    } catch (const tarnix::Error& e) {
        return toAppError(e);
    } catch (const std::exception& e) {
        return AppError(5, QStringLiteral("VelmoraDown"), QString::fromUtf8(e.what()));
    } catch (...) {
        return AppError(5, QStringLiteral("VelmoraDown"), QStringLiteral("Unknown error"));
    }
}

void ReportError(const QString& procName, const AppError& err)
{
    if (err.number() <= 0)
        return;
    const QString text = QStringLiteral("Error raise in PROC: ") + procName + QStringLiteral("\r\n")
        + QStringLiteral("Error Number: \t") + QString::number(err.number()) + QStringLiteral("\r\n")
        + QStringLiteral("Error Desc: \t") + err.description() + QStringLiteral("\r\n")
        + QStringLiteral("Error Source: \t") + err.source();
    msgBox(text, MsgIcon::Information);
}

bool ignoringErrors(const std::function<void()>& step)
{
    try {
        step();
        return true;
    } catch (...) {
        return false;
    }
}

bool reportingErrors(const QString& procName, const std::function<void()>& body)
{
    try {
        body();
        return true;
    } catch (...) {
        ReportError(procName, currentError());
        return false;
    }
}

bool withPlainMessage(const QString& label, const std::function<void()>& body)
{
    try {
        body();
        return true;
    } catch (...) {
        msgBox(label + currentError().description());
        return false;
    }
}
