/*
 * Answers whether a camera is in use by walking the process folders under procRoot_ and reading
 * where their open-file links point. isAnyCameraInUse() decides whether a walk is needed and keeps
 * its result in isInUse_; the walk stops at the first match.
 */
#include "Platform/Linux/ProcCameraUseProbe.h"

#include <cctype>
#include <cstdio>
#include <cstring>

#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

namespace larkspire {

namespace {

bool isProcFolderOfProcess(const char* name)
{
    if (*name == '\0') {
        return false;
    }
    for (; *name != '\0'; ++name) {
        if (std::isdigit(static_cast<unsigned char>(*name)) == 0) {
            return false;
        }
    }
    return true;
}

// `fdFolder`: the process's open "fd" folder, closed here.
bool processHoldsCamera(int fdFolder)
{
    if (fdFolder < 0) {
        return false;
    }
    DIR* links = fdopendir(fdFolder);
    if (links == nullptr) {
        // fdopendir() takes the descriptor over only when it succeeds, and closedir() then closes
        // it; after a failure it has to be closed here.
        close(fdFolder);
        return false;
    }
    static constexpr char camera[] = "/dev/video";
    bool found = false;
    char target[64];
    while (!found) {
        const dirent* entry = readdir(links);
        if (entry == nullptr) {
            break;
        }
        if (entry->d_name[0] == '.') {
            continue;
        }
        const ssize_t length = readlinkat(fdFolder, entry->d_name, target, sizeof target);
        // readlinkat() adds no terminating zero, hence the comparison by length: "/dev/video0" has
        // 11 bytes, at least the 10 of the prefix, and those match. The signed cast lets a failed
        // read's -1 fall short, and a target cut at 64 bytes still shows its prefix.
        found = length >= ssize_t(sizeof camera - 1) && std::memcmp(target, camera, sizeof camera - 1) == 0;
    }
    closedir(links);
    return found;
}

} // namespace

ProcCameraUseProbe::ProcCameraUseProbe(const QString& procRoot, const QString& deviceRoot)
    : procRoot_(procRoot.toLocal8Bit()), videoNodes_(deviceRoot), deviceRoot_(deviceRoot)
{
}

bool ProcCameraUseProbe::isAnyCameraInUse() const
{
    if (!videoNodes_.exist()) {
        return false;
    }
    if (!nodeUse_) {
        nodeUse_ = std::make_unique<VideoNodeUseWatch>(deviceRoot_);
    }
    // Taken before the reading, so that an open during it is read next time.
    if (nodeUse_->takeChange()) {
        isInUse_ = isAnyProcessHoldingCamera();
    }
    return isInUse_;
}

bool ProcCameraUseProbe::isAnyProcessHoldingCamera() const
{
    DIR* processes = opendir(procRoot_.constData());
    if (processes == nullptr) {
        return false;
    }
    bool found = false;
    while (!found) {
        const dirent* entry = readdir(processes);
        if (entry == nullptr) {
            break;
        }
        if (!isProcFolderOfProcess(entry->d_name)) {
            continue;
        }
        char fdFolder[sizeof entry->d_name + 3];
        std::snprintf(fdFolder, sizeof fdFolder, "%s/fd", entry->d_name);
        // For a process that has ended or may not be read, openat() returns -1, which
        // processHoldsCamera() takes as no camera.
        found = processHoldsCamera(openat(dirfd(processes), fdFolder, O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    }
    closedir(processes);
    return found;
}

} // namespace larkspire
