/*
 * Turns a power event, a battery level and a time into a suggestion ready to submit. The common
 * fields are set first, then the event decides the kind, lifetime, priority, text and content
 * hash. The id is new on each call, whereas the content hash is equal for equal events at the same
 * level.
 */
#include "PowerCandidate.h"

namespace larkspire::PowerCandidate {

namespace {

constexpr int criticalLevel = 5;

} // namespace

CandidateEvent make(PowerEvent event, int batteryLevel, const QDateTime& now)
{
    const QString level = QString::number(batteryLevel);
    CandidateEvent candidate;
    candidate.id = QUuid::createUuid();
    candidate.module = ModuleID::battery;
    candidate.createdAt = now;
    switch (event) {
    case PowerEvent::charger:
        candidate.kind = EventKind::observation;
        candidate.expiresAt = now.addSecs(20);
        candidate.deterministicPriority = 25;
        candidate.overrideClass = OverrideClass::low;
        candidate.title = u"Power connected \u00b7 " + level + u'%';
        // The level is part of the hash, so connecting at 40 and later at 41 gives two different
        // hashes.
        candidate.contentHash = u"battery.charger." + level;
        break;
    case PowerEvent::lowPower: {
        // The limit is inclusive: 5 gives priority 98 and the critical class, 6 gives 82 and high.
        const bool isCritical = batteryLevel <= criticalLevel;
        candidate.kind = EventKind::alert;
        candidate.expiresAt = now.addSecs(600);
        candidate.deterministicPriority = isCritical ? 98 : 82;
        candidate.overrideClass = isCritical ? OverrideClass::critical : OverrideClass::high;
        candidate.title = u"Battery low \u00b7 " + level + u'%';
        candidate.detail = QStringLiteral("Connect this computer to power.");
        // The feature module registers its callback under this same constant, which keeps the two
        // matched.
        candidate.action = CandidateAction {openBatterySettingsAction, QStringLiteral("Battery settings"), false};
        candidate.contentHash = u"battery.low." + level;
        break;
    }
    case PowerEvent::fullPower:
        candidate.kind = EventKind::milestone;
        candidate.expiresAt = now.addSecs(60);
        candidate.deterministicPriority = 38;
        candidate.overrideClass = OverrideClass::low;
        candidate.title = QStringLiteral("Battery fully charged");
        // Carries no level, so full-battery suggestions raised at 95 and at 100 share one hash.
        candidate.contentHash = QStringLiteral("battery.full");
        break;
    }
    return candidate;
}

} // namespace larkspire::PowerCandidate
