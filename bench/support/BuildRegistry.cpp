// Benchmarks reach Tarnix through the build folder's registry store, which the build fills, so
// they neither read nor write the user's store. Linked into every benchmark as an object file,
// so the setting is made before main runs; a TARNIX_REGISTRY given by the caller stays.
#include <cstdlib>

namespace {

const bool buildRegistryChosen = ::setenv("TARNIX_REGISTRY", VELMORA_BUILD_REGISTRY, 0) == 0;

} // namespace
