// Tests that need a second process run this test program again with one test selected and a
// variable naming the work; that test does nothing in an ordinary run.
#pragma once

#include <QCoreApplication>
#include <QProcess>
#include <QProcessEnvironment>

// Starts this program running only the test suite.name, with variable=value in its environment.
inline void startChild(QProcess& child, const QString& test, const QString& variable, const QString& value)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(variable, value);
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    child.setProcessEnvironment(env);
    child.setProcessChannelMode(QProcess::SeparateChannels);
    child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=") + test});
}

// The value of the variable in a child run; empty in an ordinary run.
inline QString childWork(const char* variable) { return qEnvironmentVariable(variable); }
