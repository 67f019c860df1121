// Shared ground for the Tarnix tests: every test program run gets a registry store and a system
// temporary folder of its own (TARNIX_REGISTRY, TMPDIR), with this build's libTarnix registered
// in that store, so tests never touch the user's real store or temporary folder.
#pragma once

#include "platform/Tarnix.h"

#include <QDir>
#include <QTemporaryDir>

#include <string>

namespace tarnixtest {

inline const std::string kLibraryPath = VELMORA_BINARY_DIR "/bin/libTarnix.so";

// The folder holding the test registry store and the test's system temporary folder.
const QTemporaryDir& sandbox();
// The registry store the tests use.
std::string registryPath();
// A fresh empty folder inside the sandbox.
QString freshFolder(const QString& name);
// Writes a UTF-8 file.
void writeFile(const QString& path, const QByteArray& bytes);
QByteArray readFile(const QString& path);

// The entry points of the loaded library itself.
tarnix::HRESULT libraryCanUnloadNow();
tarnix::HRESULT registerLibrary();
tarnix::HRESULT unregisterLibrary();

} // namespace tarnixtest
