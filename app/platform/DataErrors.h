// Failures of the data layer. Each is an AppError with a fixed number and source "Database";
// where the Jet engine or ADO has a number and text for the same failure, those are used, so
// messages read as users know them. Statement failures carry the engine's own message followed
// by the statement text.
#pragma once

#include "platform/ErrorStyles.h"

#include <QString>

enum class DataError {
    StatementFailed = 3000,  // the engine refused or failed a statement
    BadArguments = 3001,     // a position, bookmark or value out of range
    NoCurrentRecord = 3021,  // BOF or EOF, or the current record was deleted
    FileNotFound = 3024,     // the database file does not exist
    NotValidPassword = 3031, // the connection string's password does not match the file's
    RowNotLocated = 3197,    // an update or delete found its row gone
    NotUpdatable = 3251,     // the recordset's lock or query does not allow changes
    ItemNotFound = 3265,     // no field of that name or index
    BadFilter = 3300,        // a filter, sort or find text that cannot be read
    UnrecognizedFormat = 3343, // the file is not a database
    ObjectClosed = 3704,
    ObjectOpen = 3705,
    ProviderNotFound = 3706,
};

// Throws the error with its fixed text; detail fills the text's one variable part (a path, a
// name, the engine's message) where it has one.
[[noreturn]] void throwDataError(DataError error, const QString& detail = {});
