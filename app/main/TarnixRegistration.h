// Tarnix in the user's registry store: a build registers its library when it is built, an
// installed program at its first start. A start finds the library through the program's run
// path (PREFIX/lib installed, the executable's folder in a build) and registers it when the
// store names no library for one of its classes or one that no longer exists. Costs one read
// of the store when Tarnix is registered.
#pragma once

// True when Tarnix is registered, before or now; false when its library cannot be loaded or
// its registration fails.
bool registerTarnixWhenMissing();
