#pragma once

// The converter's live activity ("fileConverter.active") while it holds a
// file: W + 65 by H compact (W + 30 in the pill), expanded W + 150 by H + 145
// (W + 180 in the pill) with the converter's panel. While the latest
// conversion has succeeded, a click that does not expand it shows the written
// file in the file manager. Its priority is read from the settings when asked.

#include "Core/Notch/FixedOutlineNotchContent.h"

namespace larkspire {

class FileConverterPanelActions;
class FileConverterViewModel;
class UserDefaults;

class FileConverterActiveNotchContent final : public FixedOutlineNotchContent {
public:
    static QString contentID() { return QStringLiteral("fileConverter.active"); }

    // `panel`: what the expanded view's buttons do, with the collapse of this activity.
    FileConverterActiveNotchContent(
        FileConverterViewModel& converter, FileConverterPanelActions& panel, const UserDefaults& defaults);

    QString id() const override { return contentID(); }
    int priority() const override;
    std::function<void()> windowLink() const override;
    NotchViewDescription makeView() const override;
    NotchViewDescription makeExpandedView() const override;

private:
    FileConverterViewModel& converter_;
    FileConverterPanelActions& panel_;
    const UserDefaults& defaults_;
};

} // namespace larkspire
