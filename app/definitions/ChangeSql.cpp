/*
 * Converts the text to UTF-16, has a fresh Tarnix file-and-registry tools object escape it, and
 * converts the result back.
 */
#include "definitions/ChangeSql.h"

#include "platform/ComponentLoader.h"

#include <tarnix/Tarnix.h>

QString changeSql(const QString& text)
{
    const auto tools = componentLoader::create<tarnix::_clsFileAndRegProcess>(tarnix::CLSID_clsFileAndRegProcess);
    return QString::fromStdU16String(tools->changeSql(text.toStdU16String()));
}
