// Raising a window for Tarnix's BringAWindowToTop: the hook maps the native handle the library
// is given back to the program's top-level widget and raises and activates it. Installed once
// by the desktop start, beside any other hook already installed; without it the library raises
// nothing.
#pragma once

void installWindowRaising();
