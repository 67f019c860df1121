// The system-information program that the about box starts. The registry store names it as a
// Windows system would (the MSINFO program's path, else the folder of its shared tools); a
// Linux desktop usually has neither, so the desktop's own system-information programs are
// looked for on PATH after them. Each lookup reads the store once and PATH at most once per
// candidate; nothing is written.
#pragma once

#include <QString>
#include <QStringList>
#include <optional>

// The programs looked for on PATH, in order of preference.
extern const QStringList desktopSystemInformationTools;

// One string value of the registry store; none when the key or value is missing.
std::optional<QString> readRegistryString(const QString& key, const QString& valueName);

// The program to start: the store's MSINFO path; else MSINFO32.EXE in the store's shared-tools
// folder when that file exists; else the first desktop tool found on PATH; empty when none.
QString systemInformationProgram();

// Starts the program detached from this one; false when there is none or it cannot be started.
bool startSystemInformation();
