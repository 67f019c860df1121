/*
 * Reads and writes keys of the UserDefine section through a fresh Tarnix file-and-registry object
 * on each call, converting between QString and UTF-16 strings; toNumber and saveImages add number
 * parsing and an error-tolerant default on top of read.
 */
#include "storage/Settings.h"

#include "platform/ErrorStyles.h"
#include "platform/JetFunctions.h"
#include "platform/Tarnix.h"
#include "storage/gblModule.h"

namespace settings {

namespace {

const std::u16string section = u"UserDefine";

} // namespace

QString profilePath() { return gbl::programFile(QStringLiteral("profile.ini")); }

QString read(const QString& key, const QString& defaultText)
{
    const auto ini = newFileAndRegProcess();
    return fromU16(callTarnix([&] {
        return ini->GetInfoFromIniFileDirectly(section, toU16(key), toU16(defaultText), toU16(profilePath()));
    }));
}

void write(const QString& key, const QString& value)
{
    const auto ini = newFileAndRegProcess();
    callTarnix([&] { ini->WriteInfoToIniFileDirectly(section, toU16(key), toU16(value), toU16(profilePath())); });
}

long toNumber(const QString& text)
{
    bool ok = false;
    // Surrounding spaces are trimmed before parsing; an empty or non-numeric text fails here and
    // throws, and a parsed double goes through jet::clng.
    const double value = text.trimmed().toDouble(&ok);
    if (!ok)
        throw AppError(13, QStringLiteral("VelmoraDown"), QStringLiteral("Type mismatch"));
    return jet::clng(value);
}

bool saveImages()
{
    bool enabled = true;
    // Any error from the read or the conversion leaves enabled true, so only a text that reads as
    // zero turns pictures off.
    ignoringErrors([&] { enabled = toNumber(read(QStringLiteral("SaveImages"), QStringLiteral("1"))) != 0; });
    return enabled;
}

} // namespace settings
