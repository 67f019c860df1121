// The command line of velmoradown: options, then one command with its arguments.
//   velmoradown [--data-dir DIR] [--offline] [COMMAND ...]
//   velmoradown --help | --version
// Reading it checks only the form (command names, argument counts, numeric ids); what the
// arguments name is checked when the command runs. One pass over the arguments.
#pragma once

#include <QString>
#include <QStringList>
#include <optional>

struct CommandLine {
    QString dataDir;       // the program folder; empty: the executable's folder
    bool offline = false;  // keep the stored definition texts, do not refresh them
    bool help = false;     // --help: print the usage
    bool version = false;  // --version: print the version
    QString command;       // empty: no command
    QStringList arguments; // the command's arguments
};

// The options and command of args (without the program name); none on wrong usage, with the
// reason in error.
std::optional<CommandLine> parseCommandLine(const QStringList& args, QString& error);

// The usage text, one line per form, ending with the data folder a start would use.
QString usageText(const QString& dataFolder);

// "VelmoraDown " and the program's version.
QString versionLine();
