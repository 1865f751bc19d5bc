#include "NowPlayingNotchContent.h"

#include "NowPlayingViewModel.h"

#include "Core/Notch/NotchContentPriority.h"

namespace larkspire {

NowPlayingNotchContent::NowPlayingNotchContent(NowPlayingViewModel& viewModel, const UserDefaults& defaults)
    : viewModel_(&viewModel), defaults_(defaults)
{
}

int NowPlayingNotchContent::priority() const
{
    return NotchContentPriority::resolvedValue(NotchContentPriority::Key::nowPlaying, defaults_);
}

std::function<void()> NowPlayingNotchContent::windowLink() const
{
    if (!viewModel_ || !viewModel_->canOpenPlaybackSource()) {
        return {};
    }
    return [viewModel = viewModel_] {
        if (viewModel) {
            viewModel->openPlaybackSource();
        }
    };
}

} // namespace larkspire
