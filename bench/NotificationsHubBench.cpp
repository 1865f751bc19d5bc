// The notifications hub's costs: a new message, with one notice already in the
// queue, from the handler to the two-item notice sent and its notch and pill
// sizes measured (texts measured in the row font); and the thumbnail of a
// 12-megapixel JPEG at a row's 33-point square on a 2x screen. Each reports
// the median and the 99th percentile.

#include "App/AppContainer.h"
#include "Core/Notch/NotchViewModel.h"
#include "Features/ExternalDrives/ExternalDrivesFeatureModule.h"
#include "Features/Mail/MailFeatureModule.h"
#include "Features/Messages/MessagesFeatureModule.h"
#include "Features/Notifications/NotchNotificationsEventsHandler.h"
#include "Features/Notifications/NotificationsFeatureModule.h"
#include "Features/Notifications/NotificationsNotchContent.h"
#include "Features/Notifications/NotificationsSettingsStore.h"
#include "Features/SystemNotifications/SystemNotificationsFeatureModule.h"
#include "Platform/InactiveVolumeSource.h"
#include "Shared/Runtime/ThumbnailImages.h"
#include "tests/Support/InMemoryUserDefaults.h"

#include "Percentiles.h"

#include <QCoreApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <chrono>
#include <vector>

namespace larkspire {
namespace {

using Clock = std::chrono::steady_clock;

// Two benchmarks time their work with a steady clock, keep one sample per iteration in
// microseconds and hand the samples over for the percentiles. The first builds the application
// container with the four source modules and the hub, then calls the hub's handler directly and
// reads the resulting notice back from the notch view model. The second writes a large gradient
// picture to disk once and asks for its thumbnail repeatedly.
MessagesMessage benchMessage(qint64 row)
{
    MessagesMessage message;
    message.rowID = row;
    message.sender.displayName = QStringLiteral("Ada Lovelace");
    message.receivedDate = QDateTime::currentDateTime();
    message.parts = {QStringLiteral("Are we still on for the review at four? I moved it to the big room.")};
    return message;
}

void BM_MessageToTwoItemNotice(benchmark::State& state)
{
    testing::InMemoryUserDefaults defaults;
    auto mail = std::make_unique<MailFeatureModule>(MailPlatformFactory {});
    auto messages = std::make_unique<MessagesFeatureModule>(MessagesPlatformFactory {});
    auto drives
        = std::make_unique<ExternalDrivesFeatureModule>([] { return std::make_unique<InactiveVolumeSource>(); });
    auto banners = std::make_unique<SystemNotificationsFeatureModule>(
        [] { return SystemNotificationsFeatureModule::inactivePlatform(); });
    // The hub receives plain pointers to the modules. Moving the unique pointers into the list
    // afterwards does not move the modules themselves, so these pointers and the hub reference
    // stay valid while the container's modules live.
    auto hubModule = std::make_unique<NotificationsFeatureModule>(
        NotificationSources {mail.get(), messages.get(), drives.get(), banners.get()});
    NotificationsFeatureModule& hub = *hubModule;
    FeatureModuleList modules;
    modules.push_back(std::move(mail));
    modules.push_back(std::move(messages));
    modules.push_back(std::move(drives));
    modules.push_back(std::move(banners));
    modules.push_back(std::move(hubModule));
    AppContainer container(defaults, true, std::nullopt, std::move(modules));
    // The result is not used: the call is made for its effect, and it comes before the hub's
    // settings and handler are fetched.
    container.notchEventCoordinator();
    hub.settings()->isMessagesNotificationsEnabled.set(true);
    NotchNotificationsEventsHandler& handler = *hub.handler();
    NotchViewModel& notch = container.notchViewModel();

    std::vector<double> samples;
    qint64 row = 0;
    double measured = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // Each iteration uses two row ids: the first handles row 1 untimed and row 2 timed, the
        // second rows 3 and 4. The untimed message and its events are finished before the clock
        // starts, and the second message is built beforehand too.
        handler.handleMessagesMessage(benchMessage(++row));
        QCoreApplication::processEvents();
        const MessagesMessage next = benchMessage(++row);
        state.ResumeTiming();
        const auto start = Clock::now();
        handler.handleMessagesMessage(next);
        const auto& queued = notch.engine().queuedCommands();
        // The newest notice is the last queued command or, with an empty queue, the one already in
        // the notch model. Null or another kind of content gives null, and the sizes are then not
        // measured.
        const auto* content = dynamic_cast<const NotificationsNotchContent*>(
            queued.empty() ? notch.notchModel().temporaryNotificationContent.get() : queued.back().content().get());
        if (content) {
            // Adding the heights up and using the sum after the loop keeps the compiler from
            // dropping the measurements.
            measured += content->size(200, 32).height() + content->dynamicIslandSize(200, 32).height();
        }
        // The sample is taken before the library's timer is paused, so the cost of pausing is not
        // in it.
        samples.push_back(std::chrono::duration<double, std::micro>(Clock::now() - start).count());
        state.PauseTiming();
        QCoreApplication::processEvents();
        // Events caused by the timed message run while paused. The timer must be running again
        // before the loop goes round.
        state.ResumeTiming();
    }
    benchmark::DoNotOptimize(measured);
    bench::reportPercentiles(state, samples);
}
// With 300 samples the 99th percentile lies around the third slowest, so it does not rest on one
// outlier.
BENCHMARK(BM_MessageToTwoItemNotice)->Unit(benchmark::kMicrosecond)->Iterations(300);

void BM_ThumbnailOf12MegapixelJpeg(benchmark::State& state)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("large.jpg"));
    QImage picture(4000, 3000, QImage::Format_RGB32);
    QPainter painter(&picture);
    QLinearGradient gradient(0, 0, 4000, 3000);
    gradient.setColorAt(0, Qt::darkBlue);
    gradient.setColorAt(1, Qt::yellow);
    painter.fillRect(picture.rect(), gradient);
    // The painter must let go of the image before it is saved.
    painter.end();
    picture.save(path, "JPEG", 90);

    std::vector<double> samples;
    for (auto _ : state) {
        const auto start = Clock::now();
        // The size is in pixels: 33 points x 2 = 66 on each side.
        const QImage thumbnail = ThumbnailImages::image(path, QSize(66, 66));
        samples.push_back(std::chrono::duration<double, std::micro>(Clock::now() - start).count());
        benchmark::DoNotOptimize(thumbnail.width());
    }
    bench::reportPercentiles(state, samples);
}
// With only 30 samples the 99th percentile is at or next to the slowest one.
BENCHMARK(BM_ThumbnailOf12MegapixelJpeg)->Unit(benchmark::kMillisecond)->Iterations(30);

} // namespace
} // namespace larkspire
