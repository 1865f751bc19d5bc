#pragma once

// Points GStreamer, for the rest of this process, at an empty plugin folder
// and a fresh registry: the core library starts, but none of its elements
// exist, as on a system without GStreamer's plugin packages. Make it before
// anything starts GStreamer, in a process of its own (a death test's child).

#include "Support/TemporaryFolder.h"

#include <QtGlobal>

namespace larkspire::testing {

class GStreamerWithoutPlugins {
public:
    GStreamerWithoutPlugins()
    {
        qputenv("GST_PLUGIN_SYSTEM_PATH_1_0", folder_.path().toLocal8Bit());
        qputenv("GST_PLUGIN_PATH_1_0", folder_.path().toLocal8Bit());
        qputenv("GST_REGISTRY_1_0", folder_.file(QStringLiteral("registry.bin")).toLocal8Bit());
    }

private:
    TemporaryFolder folder_;
};

} // namespace larkspire::testing
