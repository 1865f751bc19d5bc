/*
 * Describes the now-playing activity to the notch: its fixed sizes go to the base class at
 * construction, while priority, link and views are worked out on each call. Both views load the
 * same QML player over the one presentation and differ only in the isExpanded property. The
 * presentation is held weakly, but the defaults are a plain reference and must outlive this
 * object.
 */
#include "NowPlayingNotchContent.h"

#include "NowPlayingNotchPresentation.h"
#include "NowPlayingViewModel.h"

#include "Core/Notch/NotchContentPriority.h"

namespace larkspire {

namespace {

const QUrl playerView(QStringLiteral("qrc:/Larkspire/Features/NowPlaying/Views/NowPlayingNotchView.qml"));

} // namespace

NowPlayingNotchContent::NowPlayingNotchContent(NowPlayingNotchPresentation& presentation, const UserDefaults& defaults)
    : FixedOutlineNotchContent({.collapsed = {70, 0},
          .expanded = {200, 160},
          .expandedCornerRadius = {34, 44},
          .pill = {30, 0},
          .expandedPill = {230, 160}}),
      presentation_(&presentation),
      defaults_(defaults)
{
}

int NowPlayingNotchContent::priority() const
{
    return NotchContentPriority::resolvedValue(NotchContentPriority::Key::nowPlaying, defaults_);
}

std::function<void()> NowPlayingNotchContent::windowLink() const
{
    // An empty function means that there is no link to offer.
    if (!presentation_ || !presentation_->viewModel()->canOpenPlaybackSource()) {
        return {};
    }
    // The link captures the weak pointer and not this, so it can outlive the content and does
    // nothing once the presentation is gone.
    return [presentation = presentation_] {
        if (presentation) {
            presentation->viewModel()->openPlaybackSource();
        }
    };
}

NotchViewDescription NowPlayingNotchContent::makeView() const
{
    return {playerView, presentation_.data(), {}};
}

NotchViewDescription NowPlayingNotchContent::makeExpandedView() const
{
    return {playerView, presentation_.data(), {{QStringLiteral("isExpanded"), true}}};
}

} // namespace larkspire
