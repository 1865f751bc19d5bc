#pragma once

// A desktop that names no program for any scheme.

#include "Platform/UrlSchemeHandlers.h"

namespace larkspire {

class InactiveUrlSchemeHandlers final : public UrlSchemeHandlers {
public:
    bool hasHandler(const QString&) override { return false; }
};

} // namespace larkspire
