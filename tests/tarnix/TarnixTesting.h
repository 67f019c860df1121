// Shared ground for the Tarnix tests: the run's own registry store and system temporary folder
// (support/TarnixSandbox.h), so tests never touch the user's real store or temporary folder.
#pragma once

#include "platform/Tarnix.h"
#include "support/TarnixSandbox.h"

#include <QDir>
#include <QTemporaryDir>

#include <string>

namespace tarnixtest {

using tarnixSandbox::kLibraryPath;
using tarnixSandbox::registryPath;

// The folder holding the test registry store and the test's system temporary folder.
inline const QTemporaryDir& sandbox() { return tarnixSandbox::folder(); }
// A fresh empty folder inside the sandbox.
QString freshFolder(const QString& name);
// Writes a UTF-8 file.
void writeFile(const QString& path, const QByteArray& bytes);
QByteArray readFile(const QString& path);

// The entry points of the loaded library itself.
inline tarnix::HRESULT libraryCanUnloadNow() { return tarnixSandbox::callEntry("DllCanUnloadNow"); }
inline tarnix::HRESULT registerLibrary() { return tarnixSandbox::callEntry("DllRegisterServer"); }
inline tarnix::HRESULT unregisterLibrary() { return tarnixSandbox::callEntry("DllUnregisterServer"); }

} // namespace tarnixtest
