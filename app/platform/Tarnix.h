// The program's side of Tarnix: a new object of either class by its class id, texts and string
// arrays between QString and Tarnix's UTF-16 strings, and a library error as the program's
// AppError. Each calling procedure creates the object it needs; the object is released when the
// last ComPtr to it goes.
#pragma once

#include "platform/ComponentLoader.h"
#include "platform/ErrorStyles.h"

#include <tarnix/Tarnix.h>

#include <QString>
#include <QStringList>

#include <string>
#include <vector>

inline tarnix::ComPtr<tarnix::_clsFileAndRegProcess> newFileAndRegProcess()
{
    return componentLoader::create<tarnix::_clsFileAndRegProcess>(tarnix::CLSID_clsFileAndRegProcess);
}

inline tarnix::ComPtr<tarnix::_clsOftenUseFunction> newOftenUseFunction()
{
    return componentLoader::create<tarnix::_clsOftenUseFunction>(tarnix::CLSID_clsOftenUseFunction);
}

inline std::u16string toU16(const QString& text) { return text.toStdU16String(); }
inline QString fromU16(const std::u16string& text) { return QString::fromStdU16String(text); }

inline QStringList toQStringList(const std::vector<std::u16string>& texts)
{
    QStringList list;
    list.reserve(static_cast<qsizetype>(texts.size()));
    for (const std::u16string& text : texts)
        list.append(fromU16(text));
    return list;
}

inline AppError toAppError(const tarnix::Error& error)
{
    return AppError(error.number(), fromU16(error.source()), fromU16(error.description()));
}

// Runs a call into Tarnix; a failed call leaves it as the equivalent AppError.
template <class Call>
auto callTarnix(Call&& call) -> decltype(call())
{
    try {
        return call();
    } catch (const tarnix::Error& error) {
        throw toAppError(error);
    }
}
