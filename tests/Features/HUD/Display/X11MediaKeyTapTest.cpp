#include "Platform/Linux/X11MediaKeyTap.h"

#include "RecordingKeyDelegate.h"

#include "Support/TestDisplay.h"

#include <QProcess>
#include <QTest>

#include <gtest/gtest.h>

#include <xcb/xcb.h>

// Last: it brings Xlib and its macros.
#include "Support/KeyGrabbingClient.h"

namespace larkspire {
namespace {

void pressKeys(const QString& keys)
{
    QProcess xdotool;
    xdotool.start(QStringLiteral("xdotool"), {QStringLiteral("key"), keys});
    ASSERT_TRUE(xdotool.waitForFinished(10000));
    ASSERT_EQ(xdotool.exitCode(), 0) << keys.toStdString();
}

class X11MediaKeyTapTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(testing::TestDisplay::isAvailable()) << "the test session provides an X display";
        tap.setDelegate(&delegate);
    }

    testing::RecordingKeyDelegate delegate;
    X11MediaKeyTap tap;
};

TEST_F(X11MediaKeyTapTest, TakesTheConfiguredKeysWithTheirSteps)
{
    tap.setConfiguration({.interceptVolume = true, .interceptBrightness = true});
    ASSERT_TRUE(tap.start());
    EXPECT_EQ(tap.heldKeys().size(), 5);
    pressKeys(QStringLiteral("XF86AudioRaiseVolume"));
    pressKeys(QStringLiteral("shift+XF86AudioLowerVolume"));
    pressKeys(QStringLiteral("shift+alt+XF86AudioRaiseVolume"));
    pressKeys(QStringLiteral("XF86AudioMute"));
    pressKeys(QStringLiteral("XF86MonBrightnessDown"));
    // Control is no combination the tap takes: the press stays with the desktop.
    pressKeys(QStringLiteral("ctrl+XF86AudioRaiseVolume"));
    // Keys come in the order they were pressed: by this one's turn, the one before has come if it ever does.
    pressKeys(QStringLiteral("XF86AudioLowerVolume"));
    const QStringList expected {"volume up normal", "volume down normal shift", "volume up fine shift", "mute",
        "brightness down normal", "volume down normal"};
    ASSERT_TRUE(QTest::qWaitFor([this, &expected] { return delegate.presses.size() >= expected.size(); }, 10000));
    EXPECT_EQ(delegate.presses, expected);
}

TEST_F(X11MediaKeyTapTest, ReleasesKeysWhenTheirInterceptionIsTurnedOff)
{
    tap.setConfiguration({.interceptVolume = true, .interceptBrightness = true});
    ASSERT_TRUE(tap.start());
    tap.setConfiguration({.interceptVolume = false, .interceptBrightness = true});
    EXPECT_EQ(tap.heldKeys(), (QList<MediaKey> {MediaKey::brightnessUp, MediaKey::brightnessDown}));
    // A second client can now take the volume keys.
    testing::KeyGrabbingClient other("XF86AudioRaiseVolume");
    ASSERT_TRUE(other.holds());
    tap.setConfiguration({.interceptVolume = true, .interceptBrightness = true});
    EXPECT_FALSE(tap.heldKeys().contains(MediaKey::volumeUp));
}

TEST_F(X11MediaKeyTapTest, AKeyAnotherClientHoldsIsLeftToItAndTakenOnceFree)
{
    testing::KeyGrabbingClient other("XF86AudioMute");
    ASSERT_TRUE(other.holds());
    tap.setConfiguration({.interceptVolume = true, .interceptBrightness = false});
    EXPECT_FALSE(tap.start());
    EXPECT_EQ(tap.heldKeys(), (QList<MediaKey> {MediaKey::volumeUp, MediaKey::volumeDown}));
    pressKeys(QStringLiteral("XF86AudioMute"));
    pressKeys(QStringLiteral("XF86AudioLowerVolume"));
    // Keys come in the order they were pressed: by this one's turn, the ones before have come if they ever do.
    pressKeys(QStringLiteral("XF86AudioRaiseVolume"));
    ASSERT_TRUE(QTest::qWaitFor([this] { return delegate.presses.size() >= 2; }, 10000));
    EXPECT_EQ(delegate.presses, (QStringList {"volume down normal", "volume up normal"}));

    other.release();
    ASSERT_TRUE(QTest::qWaitFor([this] { return tap.start(); }));
    EXPECT_TRUE(tap.heldKeys().contains(MediaKey::mute));
}

} // namespace
} // namespace larkspire
