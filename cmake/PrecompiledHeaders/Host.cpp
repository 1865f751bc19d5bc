// Compiles nothing: the target exists for the precompiled headers it builds.
