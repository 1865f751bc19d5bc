/*
 * Checks how a drop surface is split into zones, and the lookups that go with its modes. The
 * expected rectangles are fixed first; the hit test is then asked about points inside, between and
 * outside them, so both functions must agree on the margins and the gap. Raw values and title keys
 * are compared as literal text, because their spelling does not always follow the case names.
 */
#include "Core/Settings/DragAndDropZoneLayout.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

using namespace larkspire;

TEST(DragAndDropZoneLayoutTest, ZonesShareTheDropAreaLeftToRightWithAGap)
{
    // A 390 by 148 surface, y down: the area runs from y 46 to 136 (12 above the bottom edge).
    const QSizeF surface(390, 148);
    // The width of 390 loses 36 at each side, which leaves 318. Less the gap of 12, that makes two
    // zones of 153: x 36 to 189 and x 201 to 354.
    EXPECT_EQ(DragAndDropZoneLayout::rect(DragAndDropTarget::airDrop, DragAndDropActivityMode::combined, surface),
        QRectF(36, 46, 153, 90));
    EXPECT_EQ(DragAndDropZoneLayout::rect(DragAndDropTarget::tray, DragAndDropActivityMode::combined, surface),
        QRectF(201, 46, 153, 90));
    // A lone zone takes all the width between the margins, with no gap taken off: 230 - 72 = 158.
    EXPECT_EQ(DragAndDropZoneLayout::rect(DragAndDropTarget::airDrop, DragAndDropActivityMode::airDrop, {230, 148}),
        QRectF(36, 46, 158, 90));
    // A target that the mode does not offer gets a null rectangle, not an error.
    EXPECT_TRUE(
        DragAndDropZoneLayout::rect(DragAndDropTarget::tray, DragAndDropActivityMode::airDrop, surface).isNull());

    struct Case {
        QPointF point;
        DragAndDropActivityMode mode;
        std::optional<DragAndDropTarget> zone;
    };
    // The point at x 195 appears under two modes: it falls in the gap between 189 and 201 when
    // combined, but inside the lone tray zone, which runs from 36 to 354.
    const std::vector<Case> cases {
        {{100, 100}, DragAndDropActivityMode::combined, DragAndDropTarget::airDrop},
        {{300, 100}, DragAndDropActivityMode::combined, DragAndDropTarget::tray},
        {{195, 100}, DragAndDropActivityMode::combined, std::nullopt}, // the gap
        {{189, 100}, DragAndDropActivityMode::combined, std::nullopt}, // the AirDrop zone's right edge
        {{100, 140}, DragAndDropActivityMode::combined, std::nullopt}, // the lowest 12 points
        {{20, 100}, DragAndDropActivityMode::combined, std::nullopt}, // the outer 36 points
        {{380, 100}, DragAndDropActivityMode::tray, std::nullopt},
        {{195, 100}, DragAndDropActivityMode::tray, DragAndDropTarget::tray},
        {{195, 30}, DragAndDropActivityMode::airDrop, std::nullopt}, // above the area
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DragAndDropZoneLayout::zoneAt(c.point, c.mode, surface), c.zone)
            << c.point.x() << "," << c.point.y() << " " << rawValue(c.mode).toStdString();
    }
    // The margins alone need 72, so 70 would leave a width of -2; the answer has to be no zone.
    EXPECT_EQ(DragAndDropZoneLayout::zoneAt({35, 20}, DragAndDropActivityMode::airDrop, {70, 38}), std::nullopt)
        << "narrower than 72 points: zones of no width";
}

TEST(DragAndDropZoneLayoutTest, TheModesZonesAndTitlesFollowTheirCases)
{
    // Begin and end come from two separate calls, so targets must hand out the same underlying
    // sequence each time for them to form a range.
    EXPECT_EQ(std::vector(
                  targets(DragAndDropActivityMode::combined).begin(), targets(DragAndDropActivityMode::combined).end()),
        (std::vector {DragAndDropTarget::airDrop, DragAndDropTarget::tray}));
    EXPECT_TRUE(showsAirDrop(DragAndDropActivityMode::airDrop));
    EXPECT_FALSE(showsTray(DragAndDropActivityMode::airDrop));
    EXPECT_FALSE(showsAirDrop(DragAndDropActivityMode::tray));
    EXPECT_EQ(titleKey(DragAndDropActivityMode::combined), u"settings.drop.dragAndDropActivityMode.both"_s);
    EXPECT_EQ(titleKey(DragAndDropActivityMode::tray), u"settings.drop.dragAndDropActivityMode.tray"_s);
    // The title key of combined ends in "both", but that is no raw value, and raw values match by
    // case too.
    EXPECT_EQ(fromRawValue<DragAndDropActivityMode>(u"both"), std::nullopt);
    EXPECT_EQ(fromRawValue<DragAndDropActivityMode>(u"Combined"), std::nullopt);
    EXPECT_EQ(titleKey(FileConverterAudioQuality::high), u"settings.fileConverter.videoQuality.high"_s)
        << "the audio and video qualities share their titles";
    // The source quality is the exception, with a title key under audioQuality.
    EXPECT_EQ(titleKey(FileConverterAudioQuality::source), u"settings.fileConverter.audioQuality.source"_s);
    EXPECT_EQ(titleKey(FileTrayScrollDirection::vertical), u"settings.drop.fileTrayScrollDirection.vertical"_s);
}
