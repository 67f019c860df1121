/*
 * Turns a DataError into the AppError the program throws. text picks the fixed message for the
 * number and merges detail into it, and throwDataError raises it with the enum value as the number
 * and "Database" as the source.
 */
#include "platform/DataErrors.h"

namespace {

QString text(DataError error, const QString& detail)
{
    // Detail goes where each message has a slot: FileNotFound with detail /a/b.mdb reads "Could
    // not find file '/a/b.mdb'.". Messages without a slot drop detail, and StatementFailed is the
    // detail alone.
    switch (error) {
    case DataError::StatementFailed: return detail;
    case DataError::BadArguments:
        // Detail is appended in parentheses only when present, so an empty detail leaves the bare
        // sentence.
        return QStringLiteral("Arguments are of the wrong type, are out of acceptable range, or are in conflict with one another.")
            + (detail.isEmpty() ? QString() : QStringLiteral(" (") + detail + QLatin1Char(')'));
    case DataError::NoCurrentRecord:
        return QStringLiteral("Either BOF or EOF is True, or the current record has been deleted. "
                              "Requested operation requires a current record.");
    case DataError::FileNotFound: return QStringLiteral("Could not find file '%1'.").arg(detail);
    case DataError::NotValidPassword: return QStringLiteral("Not a valid password.");
    case DataError::RowNotLocated:
        return QStringLiteral("Row cannot be located for updating. Some values may have been changed since it was last read.");
    case DataError::NotUpdatable:
        return QStringLiteral("Current Recordset does not support updating. This may be a limitation of the "
                              "provider, or of the selected locktype.");
    case DataError::ItemNotFound:
        return QStringLiteral("Item cannot be found in the collection corresponding to the requested name or ordinal. (%1)").arg(detail);
    case DataError::BadFilter: return QStringLiteral("Invalid criteria: %1").arg(detail);
    case DataError::UnrecognizedFormat: return QStringLiteral("Unrecognized database format '%1'.").arg(detail);
    case DataError::ObjectClosed: return QStringLiteral("Operation is not allowed when the object is closed.");
    case DataError::ObjectOpen: return QStringLiteral("Operation is not allowed when the object is open.");
    case DataError::ProviderNotFound:
        return QStringLiteral("Provider cannot be found. It may not be properly installed. (%1)").arg(detail);
    }
    // Reached only for a value outside the listed enumerators, which then carries its detail
    // alone.
    return detail;
}

} // namespace

void throwDataError(DataError error, const QString& detail)
{
    throw AppError(int(error), QStringLiteral("Database"), text(error, detail));
}
