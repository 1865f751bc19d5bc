// libstdc++ 12 marks std::get_temporary_buffer deprecated and calls it itself,
// for the buffer of every std::stable_sort; clang reports that inside the
// library's header wherever a stable sort is instantiated (later libstdc++,
// Debian 13's, silences it there itself). Clang keeps each warning's setting by
// its place in the source, so the library's header, read first here and quiet,
// stays quiet for every unit compiled after these headers.
#pragma once

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
#include <memory>
#pragma GCC diagnostic pop
