// Every test program run reaches Tarnix through the component registry as the program does, but
// in a registry store of its own: TARNIX_REGISTRY names a store in a temporary folder, with this
// build's libTarnix registered in it before the first test, and TMPDIR names a system temporary
// folder beside it. The processes a test starts inherit both, so no test reads or changes the
// user's store, finds another build's library or shares a temporary file with another test run.
// The test main installs the sandbox; it costs one load of the library and one store write.
#pragma once

#include <tarnix/Component.h>

#include <QTemporaryDir>

#include <string>

namespace tarnixSandbox {

// This build's library.
inline const std::string kLibraryPath = VELMORA_BINARY_DIR "/bin/libTarnix.so";

// The folder that holds this run's registry store.
const QTemporaryDir& folder();
// This run's registry store.
std::string registryPath();
// Calls an entry point of this build's library that takes no argument (DllRegisterServer,
// DllUnregisterServer, DllCanUnloadNow); E_FAIL when the library or the entry is missing.
tarnix::HRESULT callEntry(const char* name);
// Adds the test environment that points TARNIX_REGISTRY at this run's store and registers the
// library in it.
void install();

} // namespace tarnixSandbox
