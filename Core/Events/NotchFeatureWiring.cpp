/*
 * Assembles the steps that features have declared, together with the shell's own, and runs them
 * against one coordinator. Steps are stored by phase and name in add(), and their sequence is
 * decided only at run time by the lists in order(), so the sequence of add() calls does not place
 * a listed step. wireNotchFeatures() adds the shell steps to the wiring it was given, runs it and
 * returns the two objects those steps created. Later steps depend on what earlier phases stored in
 * that result.
 */
#include "Core/Events/NotchFeatureWiring.h"

#include "Core/Notch/NotchViewModel.h"
#include "Core/Settings/SettingsViewModel.h"

#include <QPointer>

namespace larkspire {

namespace {

QStringList stepNames(std::initializer_list<const char*> list)
{
    QStringList result;
    for (const char* name : list) {
        result.append(QString::fromLatin1(name));
    }
    return result;
}

} // namespace

void NotchFeatureWiring::add(Phase phase, QString name, Step step)
{
    // The enumerator's value is the array index, so routes, the second enumerator, lands in
    // steps_[1]. A new phase must also join the phases array, which sets the size of steps_ and
    // the sequence of run().
    steps_[static_cast<std::size_t>(phase)].add(std::move(name), std::move(step));
}

const QStringList& NotchFeatureWiring::order(Phase phase)
{
    // The lists are static because order() returns a reference; each is built once and stays valid
    // for the rest of the program.
    static const QStringList handlers = stepNames({"system", "focus", "hud", "connectivity", "power", "media",
        "download", "dragAndDrop", "timer", "homePage", "calendar", "localTimer", "notifications", "screenshot",
        "screenRecording", "lockScreen", "codingAgents", "meetings", "onboarding"});
    static const QStringList routes = stepNames({"power", "bluetooth", "wifi", "vpn", "download", "focus", "airDrop",
        "notchSize", "nowPlaying", "timer", "screenRecording", "lockScreen"});
    static const QStringList settingsObservations
        = stepNames({"connectivity", "mediaAndFiles", "screenRecording", "lockScreen", "general"});
    static const QStringList deferredRoutes = stepNames({"codingAgents", "meetings"});
    static const QStringList observations = stepNames({"calendar", "localTimer", "notificationIngress"});
    switch (phase) {
    case Phase::handlers:
        return handlers;
    case Phase::routes:
        return routes;
    case Phase::settingsObservations:
        return settingsObservations;
    case Phase::deferredRoutes:
        return deferredRoutes;
    case Phase::observations:
        // Leaves the switch so that the shared return below it serves this phase and every path
        // returns a list.
        break;
    }
    return observations;
}

QStringList NotchFeatureWiring::namesInOrder(Phase phase) const
{
    return steps_[static_cast<std::size_t>(phase)].namesInOrder(order(phase));
}

void NotchFeatureWiring::run(NotchEventCoordinator& coordinator) const
{
    for (const Phase phase : phases) {
        steps_[static_cast<std::size_t>(phase)].run(order(phase), coordinator);
    }
}

NotchFeatureHandlers wireNotchFeatures(
    NotchEventCoordinator& coordinator, NotchFeatureServices services, NotchFeatureWiring features)
{
    // The steps capture this local by reference, which holds only because run() executes them
    // before the function returns. They must not be kept and run later.
    NotchFeatureHandlers handlers;
    SettingsViewModel& settings = services.settings;

    // Notch-size notices: previews while the size settings change.
    features.add(NotchFeatureWiring::Phase::handlers, QStringLiteral("system"),
        [&handlers, &settings, makeNotice = std::move(services.notchSizeNotice)](NotchEventCoordinator& owner) {
            handlers.systemHandler
                = std::make_unique<NotchSystemEventsHandler>(owner.notchViewModel(), settings, makeNotice);
        });
    features.add(NotchFeatureWiring::Phase::routes, QStringLiteral("notchSize"),
        [&handlers, &settings](NotchEventCoordinator& owner) {
            owner.routeGated(settings.application().notchSizeEvent,
                [handler = handlers.systemHandler.get(), &settings](const NotchSizeEvent& event) {
                    if (settings.application().isNotchSizeTemporaryActivityEnabled.value()) {
                        handler->handleNotchSize(event);
                    }
                });
        });

    // The settings observer, created after every handler it calls into.
    features.add(NotchFeatureWiring::Phase::settingsObservations, QStringLiteral("general"),
        [&handlers, &settings, makeNotice = std::move(services.languageNotice)](NotchEventCoordinator& owner) {
            constexpr double languageNoticeDuration = 3;
            handlers.settingsObserver = std::make_unique<NotchSettingsObserver>(
                settings, owner.scheduler(), [guard = QPointer(&owner), makeNotice](LarkspireLanguage language) {
                    NotchEventCoordinator* alive = guard.data();
                    if (!alive || !makeNotice) {
                        return;
                    }
                    // A factory may return null for a language, in which case nothing is sent.
                    if (auto notice = makeNotice(language)) {
                        alive->notchViewModel().send(
                            NotchState::showTemporaryNotification(std::move(notice), languageNoticeDuration));
                    }
                });
        });

    features.run(coordinator);
    return handlers;
}

} // namespace larkspire
