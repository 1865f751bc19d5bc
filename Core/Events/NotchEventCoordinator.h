#pragma once

// The switchboard between the features and the notch.
//
// Every feature publishes what happened; its events handler turns that into
// notch commands sent through the notch view model. The coordinator owns the
// routes from each feature's publisher to its handler and the gate in between:
//   - gated routes drop an event for good while onboarding is on screen;
//   - deferred routes (coding agents, meetings) remember that an event came
//     and, when onboarding finishes, deliver one event derived from the
//     feature's current state (showActivitiesDeferredByOnboarding());
//   - ungated routes (calendar, local timer) always deliver.
// Features install their routes, request handlers and candidate actions in one
// place, wireNotchFeatures() (NotchFeatureWiring.h).
//
// It also answers the in-process requests "LarkspireIdleHover",
// "LarkspireOpenHome", "LarkspireOpenFileShelf" and "LarkspireCustomizeHome",
// always on a later turn of the main loop and never while onboarding runs;
// turns the user's content priorities into the priority engine's preference
// weights (again on every "Larkspire.notchContentPrioritiesDidChange"); and
// carries out the action a user picks on a Smart candidate, by module and
// exact action id (an unknown pair does nothing).
//
// Hovering over the shown content opens the home pages above it only when the
// content allows it, the home pages are switched on, and neither the
// walk-through nor a file drag is going on.
//
// It runs the first-launch check of the walk-through and brings a vanished
// walk-through step back 80 ms after the live activity last changed, until the
// walk-through has been completed.
//
// Every callback holds the coordinator weakly and does nothing once it is gone.
// Main thread only.

#include "Core/Events/CandidateSink.h"
#include "Core/Events/OnboardingPresenter.h"
#include "Core/Notch/NotchContentPriority.h"
#include "Core/Settings/HomePages.h"
#include "Core/Smart/PriorityEngine.h"
#include "Foundation/MainThread.h"
#include "Foundation/NotificationCenter.h"
#include "Foundation/Published.h"
#include "Foundation/Scheduler.h"

#include <QHash>
#include <QObject>

#include <functional>
#include <optional>
#include <type_traits>

namespace larkspire {

class NotchViewModel;

class NotchEventCoordinator : public QObject {
    Q_OBJECT
public:
    // openHome shows the home pages over the current content; showHomePages
    // shows them with no initial page and expands them once they are there;
    // installHomePages puts them in the notch on their first page, collapsed
    // (after the walk-through), while they are switched on; showFileShelfPage
    // shows them over the current content on the file shelf's page.
    enum class Request {
        idleHover,
        openHome,
        openFileShelf,
        customizeHome,
        showHomePages,
        installHomePages,
        showFileShelfPage,
    };

    struct Dependencies {
        NotchViewModel& notchViewModel;
        Scheduler& scheduler;
        NotificationCenter& notifications;
        OnboardingPresenter& onboarding;
        // The effective priority of a kind of content (the user's override, else its default).
        std::function<int(NotchContentPriority::Key)> contentPriority;
        // Absent: no preference weights are set and no candidate is shown.
        PriorityEngine* priorityEngine = nullptr;
        CandidateSink* candidates = nullptr;
        // Whether the home pages' live activity is switched on; absent: off.
        std::function<bool()> isHomePageLiveActivityEnabled;
        // Opens the settings window without choosing a section.
        std::function<void()> showSettingsWindow;
        // Whether a file is being dragged to the notch; absent: never.
        std::function<bool()> isDraggingFile;
    };

    explicit NotchEventCoordinator(Dependencies dependencies, QObject* parent = nullptr);

    NotchViewModel& notchViewModel() { return notchViewModel_; }
    Scheduler& scheduler() { return scheduler_; }
    bool isOnboardingActive() const { return onboarding_.isOnboardingActive(); }

    // Routes. `Source` is a Published<std::optional<Event>> (an absent value is
    // ignored, the current value arrives at once) or a PassthroughSubject<Event>.
    template <typename Source, typename Action> void routeGated(Source& source, Action action)
    {
        subscribe(source, [gate = &onboarding_, action = std::move(action)](const auto& event) {
            if (!gate->isOnboardingActive()) {
                action(event);
            }
        });
    }
    template <typename Source, typename Action> void routeUngated(Source& source, Action action)
    {
        subscribe(source, std::move(action));
    }
    // While onboarding runs only a flag is kept; `replay` delivers the event
    // derived from the feature's state once onboarding has finished.
    template <typename Source, typename Action>
    void routeDeferred(Source& source, Action action, std::function<void()> replay)
    {
        const int index = static_cast<int>(deferred_.size());
        deferred_.push_back({false, std::move(replay)});
        subscribe(
            source, [gate = &onboarding_, routes = &deferred_, index, action = std::move(action)](const auto& event) {
                if (gate->isOnboardingActive()) {
                    (*routes)[static_cast<std::size_t>(index)].pending = true;
                } else {
                    action(event);
                }
            });
    }

    // The handler of a request; without one the request does nothing.
    void setRequestHandler(Request request, std::function<void()> handler);
    // Carries out a request now, unless onboarding runs (what the notifications end in).
    void perform(Request request);
    // The home pages' handler that shows them opened on a page; without one
    // showHomePage does nothing.
    void setHomePageHandler(std::function<void(HomePages)> handler);
    // Shows the home pages opened on `page` anew, unless onboarding runs: a page
    // whose presentation changed has the notch take it again.
    void showHomePage(HomePages page);

    // How the network feature tells whether the internet is reachable and shows its no-internet notice.
    struct InternetReachability {
        std::function<bool()> isReachable;
        std::function<void()> showNoInternetNotice;
    };
    void setInternetReachability(InternetReachability reachability);
    // What a page asks before it opens a web address: true when the internet is reachable (or nothing can
    // tell); else false, after the no-internet notice has been shown, unless onboarding runs.
    bool requestInternetAccess();

    void registerCandidateAction(ModuleID module, const QString& actionID, std::function<void()> action);
    // An action that needs the suggestion it was picked on (its id names what it acts on).
    void registerCandidateAction(
        ModuleID module, const QString& actionID, std::function<void(const CandidateEvent&)> action);
    void handleCandidateAction(const QString& actionID, const CandidateEvent& candidate);

    void showActivitiesDeferredByOnboarding();
    // Opens the notch: the home pages over the file tray, else expands what is
    // shown, else shows the home pages, else opens the settings window.
    void openLarkspire();
    // Collapses the notch when it is open on expandable content, else opens it.
    void toggleLarkspireFromShortcut();
    // Lets the walk-through decide whether it starts, and presents it then.
    void checkFirstLaunch();
    // How long the live activity must stay unchanged before a vanished step comes back.
    static constexpr double onboardingRepresentationDelay = 0.08;

    // (p − 10) / 10 within −1...1.
    static double preferenceWeight(int priority);
    void applyPriorityPreferences();

    CandidateSink* candidates() const { return candidates_; }

private:
    struct DeferredRoute {
        bool pending = false;
        std::function<void()> replay;
    };

    template <typename Source, typename Handler> void subscribe(Source& source, Handler handler)
    {
        subscriptions_.add(
            source.subscribe(this, [guard = QPointer(this), handler = std::move(handler)](const auto& value) {
                if (!guard) {
                    return;
                }
                using Value = std::decay_t<decltype(value)>;
                if constexpr (isOptional<Value>) {
                    if (value) {
                        handler(*value);
                    }
                } else {
                    handler(value);
                }
            }));
    }
    template <typename T> static constexpr bool isOptionalValue(const std::optional<T>*) { return true; }
    static constexpr bool isOptionalValue(const void*) { return false; }
    template <typename T> static constexpr bool isOptional = isOptionalValue(static_cast<const T*>(nullptr));

    void observeRequest(const QString& name, Request request);
    bool isHomePageLiveActivityOn() const;
    bool isDraggingFile() const;
    // The switch is on and a home-page feature handles the request.
    bool canShowHomePages() const;
    void installHomePageHoverPolicy();
    void observeOnboardingDismissal();
    void representOnboardingIfVanished(const std::optional<QString>& liveActivityID);

    NotchViewModel& notchViewModel_;
    Scheduler& scheduler_;
    NotificationCenter& notifications_;
    OnboardingPresenter& onboarding_;
    std::function<int(NotchContentPriority::Key)> contentPriority_;
    PriorityEngine* priorityEngine_;
    CandidateSink* candidates_;
    std::function<bool()> isHomePageLiveActivityEnabled_;
    std::function<void()> showSettingsWindow_;
    std::function<bool()> isDraggingFile_;

    SubscriptionBag subscriptions_;
    QHash<int, std::function<void()>> requestHandlers_;
    std::function<void(HomePages)> homePageHandler_;
    InternetReachability internetReachability_;
    QHash<QString, std::function<void(const CandidateEvent&)>> candidateActions_;
    std::vector<DeferredRoute> deferred_;
    std::optional<std::optional<QString>> lastLiveActivityID_;
    DelayedTask onboardingRepresentation_;
};

} // namespace larkspire
