// Runs fuzz targets on stored inputs, without libFuzzer: every file below the
// paths given, in name order, through the named target's entry.
//
//   larkspire-fuzz-replay <target> <file or folder>...

#include "FuzzReplayTargets.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string_view>
#include <vector>

namespace {

// A folder is searched to any depth and gives only its regular files; any other path is returned
// as it is, as the single entry.
std::vector<std::filesystem::path> fuzzReplayInputs(const std::filesystem::path& path)
{
    std::vector<std::filesystem::path> files;
    if (std::filesystem::is_directory(path)) {
        for (const auto& entry : std::filesystem::recursive_directory_iterator(path)) {
            if (entry.is_regular_file()) {
                files.push_back(entry.path());
            }
        }
    } else {
        files.push_back(path);
    }
    // Directory iteration has no specified order, so sorting is what makes two runs comparable. It
    // applies within one argument; the arguments themselves keep their order on the command line.
    std::sort(files.begin(), files.end());
    return files;
}

} // namespace

// Returns 2 for a wrong call or an unknown target, 1 if nothing was replayed and 0 otherwise. A
// failed fuzz check aborts the process inside run(), so the files after it are not replayed.
int main(int argc, char** argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s <target> <file or folder>...\n", argv[0]);
        return 2;
    }
    const std::string_view name = argv[1];
    const auto* target = std::find_if(std::begin(larkspire::fuzzReplayTargets), std::end(larkspire::fuzzReplayTargets),
        [&](const larkspire::FuzzReplayTarget& candidate) { return candidate.name == name; });
    if (target == std::end(larkspire::fuzzReplayTargets)) {
        std::fprintf(stderr, "no fuzz target %s\n", argv[1]);
        return 2;
    }
    int replayed = 0;
    for (int i = 2; i < argc; ++i) {
        // A path that does not exist is passed over, and matters only if no other path yields an
        // input.
        if (!std::filesystem::exists(argv[i])) {
            continue;
        }
        for (const auto& file : fuzzReplayInputs(argv[i])) {
            std::ifstream stream(file, std::ios::binary);
            const std::vector<char> bytes {std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>()};
            // Printed before the run, so that after an abort the last name shown is the input that
            // caused it.
            std::fprintf(stderr, "%s\n", file.c_str());
            target->run(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
            ++replayed;
        }
    }
    std::fprintf(stderr, "%d inputs replayed through %s\n", replayed, argv[1]);
    // A target with nothing to replay has lost its corpus.
    return replayed > 0 ? 0 : 1;
}
