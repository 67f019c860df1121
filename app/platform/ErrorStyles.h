// The three ways a procedure handles its failures, each in one place:
//   ignoringErrors     — a failing step is skipped and the procedure goes on with the next one;
//   reportingErrors    — the procedure ends and ReportError shows its name and the error;
//   withPlainMessage   — the procedure ends and a message box shows its label and the error text.
// A failure is an AppError (number, source, description), the error object of the whole program;
// a failed Tarnix call keeps its number, source and description; any other std::exception is
// treated as a run-time error with number 5.
#pragma once

#include <QString>
#include <exception>
#include <functional>

class AppError : public std::exception {
public:
    AppError(int number, QString source, QString description);
    int number() const { return number_; }
    const QString& source() const { return source_; }
    const QString& description() const { return description_; }
    const char* what() const noexcept override { return utf8_.constData(); }

private:
    int number_;
    QString source_;
    QString description_;
    QByteArray utf8_;
};

// The error currently being handled, as an AppError (from std::exception: number 5).
AppError currentError();

// The common error message: nothing when number <= 0, else the four lines with the procedure name.
void ReportError(const QString& procName, const AppError& err);

// Runs one step and swallows its failure; returns whether the step succeeded.
bool ignoringErrors(const std::function<void()>& step);

// Runs the body; on failure calls ReportError(procName) and returns false.
bool reportingErrors(const QString& procName, const std::function<void()>& body);

// Runs the body; on failure shows label + description (label may be empty) and returns false.
bool withPlainMessage(const QString& label, const std::function<void()>& body);
