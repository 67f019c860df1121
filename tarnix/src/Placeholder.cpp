// Replaced by the library's sources.
int tarnixPlaceholder() { return 0; }
