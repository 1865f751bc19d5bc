/*
 * Installs, resets and removes the home pages in the notch and runs one customisation at a time.
 * Two watches on the notch model drive it: a lasting one that sees collapses and starts the
 * delayed return to the first page, and one that lives as long as a customisation and ends it once
 * it is no longer shown expanded. Starting builds the model, shows it, expands it and only then
 * watches it; ending cuts the watches first, so that its own changes to the notch do not come back
 * as events.
 */
#include "NotchHomePageEventsHandler.h"

#include "HomeCustomizeModel.h"
#include "HomeCustomizeNotchContent.h"
#include "HomePageNotchContent.h"
#include "HomePagePager.h"

#include "Core/Notch/NotchState.h"
#include "Core/Notch/NotchViewModel.h"
#include "Core/Settings/HomePageSettingsStore.h"

#include <QPointer>

#include <cmath>

namespace larkspire {

namespace {

int gridRows(const HomeCustomizeModel& model)
{
    // The cast keeps the division from dropping the fraction: were there 4 columns, 5 items would
    // give 1.25 and so 2 rows.
    return static_cast<int>(std::ceil(static_cast<double>(model.shown().size()) / HomeCustomizeModel::columns));
}

} // namespace

NotchHomePageEventsHandler::NotchHomePageEventsHandler(
    NotchViewModel& notch, HomePageSettingsStore& settings, HomePagePager& pager, Scheduler& scheduler, QObject* parent)
    : QObject(parent), notch_(notch), settings_(settings), pager_(pager), scheduler_(scheduler)
{
    collapseObservation_.add(notch_.notchModelPublisher().subscribe(
        this, [this, last = std::optional<bool>()](const NotchModel& model) mutable {
            // Other changes to the model arrive here too; the flag is compared with the last one
            // seen so that each collapse schedules once.
            if (last == model.isLiveActivityExpanded) {
                return;
            }
            // Only a collapse resets: the flag's first value, as the handler is made, is none.
            const bool isCollapse = last.has_value() && !model.isLiveActivityExpanded;
            last = model.isLiveActivityExpanded;
            if (isCollapse) {
                scheduleFirstPageReset();
            }
        }));
}

NotchHomePageEventsHandler::~NotchHomePageEventsHandler()
{
    // Members are destroyed before the QObject base breaks its connections, so this one is cut by
    // hand before the customisation goes.
    QObject::disconnect(rowsObservation_);
}

void NotchHomePageEventsHandler::handleHomePage(HomePageEvent event, std::optional<HomePages> initialPage)
{
    const QList<HomePages> pages = pager_.activePages();
    if (event == HomePageEvent::hide || pages.isEmpty()) {
        notch_.send(NotchState::hideLiveActivity(HomePageNotchContent::contentID));
        return;
    }
    // A wanted page that is not active gives way to the first one, so callers may ask without
    // checking.
    const HomePages page = initialPage && pages.contains(*initialPage) ? *initialPage : pages.first();
    notch_.send(NotchState::showLiveActivity(pager_.makeContent(page)));
}

void NotchHomePageEventsHandler::handleIdleHover()
{
    const NotchModel model = notch_.notchModel();
    if (model.isLiveActivityExpanded && model.presentedContent() && model.presentedContent()->isExpandable()) {
        return;
    }
    if (!notch_.displayedNotchModel().presentedContent()) {
        handleHomePage(HomePageEvent::show);
        notch_.expandActiveLiveActivity(HomePageNotchContent::contentID);
        return;
    }
    if (!notch_.shouldOpenHomePageOnHover()) {
        return;
    }
    const NotchContentPointer& current = model.liveActivityContent;
    // A full tray puts the file shelf first, over the music too.
    const bool overMusic = current && current->id() == QStringLiteral("nowPlaying") && !pager_.trayHoldsFiles();
    handleHomePage(HomePageEvent::show, overMusic ? std::optional(HomePages::mediaPlayer) : std::nullopt);
    notch_.presentAboveCurrentContentWhileOpen(HomePageNotchContent::contentID);
}

void NotchHomePageEventsHandler::scheduleFirstPageReset()
{
    // The guard covers a handler destroyed within the delay. The state is tested again when the
    // task runs, as the notch may have been reopened by then.
    resetTask_ = scheduler_.schedule(firstPageResetDelay, [guard = QPointer(this)] {
        if (guard) {
            guard->resetToFirstPageIfNeeded();
        }
    });
}

void NotchHomePageEventsHandler::resetToFirstPageIfNeeded()
{
    const NotchModel model = notch_.notchModel();
    const auto* home = dynamic_cast<const HomePageNotchContent*>(model.liveActivityContent.get());
    if (model.isLiveActivityExpanded || notch_.isLocked() || home == nullptr) {
        return;
    }
    const QList<HomePages> pages = pager_.activePages();
    if (home->page() != (pages.isEmpty() ? HomePages::mediaPlayer : pages.first())) {
        handleHomePage(HomePageEvent::show);
    }
}

void NotchHomePageEventsHandler::startCustomizing()
{
    if (!settings_.isHomePageLiveActivityEnabled.value()
        || notch_.isLiveActivityInstalled(HomeCustomizeNotchContent::contentID)) {
        return;
    }
    customizeObservations_.clear();
    QObject::disconnect(rowsObservation_);
    // The earlier model may still be drawn by a leaving view.
    if (customization_) {
        customization_.release()->deleteLater();
    }
    customization_ = std::make_unique<HomeCustomizeModel>(settings_);
    const QPointer<NotchHomePageEventsHandler> guard(this);
    customization_->setActions(
        [guard] {
            if (guard) {
                guard->endCustomizing(true);
            }
        },
        [guard] {
            if (guard) {
                guard->endCustomizing(false);
            }
        });
    notch_.engine().setPresentationBoostID(std::nullopt);
    showCustomization();
    notch_.expandActiveLiveActivity(HomeCustomizeNotchContent::contentID);

    // Connected after the first show with the row count as it is now, so only a later change in
    // rows sends content again, not each change of items.
    rowsObservation_ = connect(customization_.get(), &HomeCustomizeModel::shownChanged, this,
        [this, rows = gridRows(*customization_)]() mutable {
            if (const int now = gridRows(*customization_); now != rows) {
                rows = now;
                showCustomization();
            }
        });
    customizeObservations_.add(notch_.notchModelPublisher().subscribe(
        this, [this, wasShown = false, last = std::optional<bool>()](const NotchModel&) mutable {
            const bool shown = isShowingCustomizationExpanded();
            if (last == shown) {
                return;
            }
            last = shown;
            // Not being shown counts as an end only after it has been shown once; otherwise a
            // value from before the expansion took hold would close customise mode at once.
            if (shown) {
                wasShown = true;
            } else if (wasShown) {
                // Posted: the model may be mid-way through a change of its own.
                scheduler_.post([guard = QPointer(this), model = QPointer(customization_.get())] {
                    NotchHomePageEventsHandler* self = guard.data();
                    // Between the post and this run the customisation may have ended or a new one
                    // begun; comparing the models keeps a late task from closing the newer one.
                    if (self != nullptr && model && self->customization_.get() == model.data()) {
                        self->endCustomizing(false);
                    }
                });
            }
        }));
}

bool NotchHomePageEventsHandler::isShowingCustomizationExpanded() const
{
    // What the notch displays: a temporary notice over the customisation takes its
    // place and so ends it. This customisation's own content: one that is still
    // leaving does not count.
    const NotchModel model = notch_.notchModel();
    const NotchContentPointer& displayed
        = model.temporaryNotificationContent ? model.temporaryNotificationContent : model.liveActivityContent;
    const auto* shown = dynamic_cast<const HomeCustomizeNotchContent*>(displayed.get());
    return model.isLiveActivityExpanded && shown != nullptr && shown->isExpandable()
        && shown->model() == customization_.get();
}

void NotchHomePageEventsHandler::showCustomization()
{
    // Each call wraps the same model in new content, so edits made so far survive being shown
    // again.
    notch_.send(NotchState::showLiveActivity(std::make_shared<HomeCustomizeNotchContent>(*customization_)));
}

void NotchHomePageEventsHandler::endCustomizing(bool save)
{
    if (!customization_) {
        return;
    }
    // Cut before the hide below, which could otherwise be seen as the customisation losing its
    // place and post a second end.
    customizeObservations_.clear();
    QObject::disconnect(rowsObservation_);
    if (save) {
        customization_->save();
    }
    notch_.send(NotchState::hideLiveActivity(HomeCustomizeNotchContent::contentID));
    // Done and Cancel reach here from the model's own actions, so it is not deleted on the spot.
    // Releasing also empties the pointer, which makes a repeated call return at the top.
    customization_.release()->deleteLater();
}

} // namespace larkspire
