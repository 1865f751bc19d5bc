// The reminders file: the reminders read from it are written and read back as
// the same reminders, in the same order.

#include "Features/Reminders/LocalReminder.h"
#include "FuzzCheck.h"
#include "FuzzInput.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using larkspire::LocalReminderCoding;
    const std::optional<QList<larkspire::LocalReminder>> reminders
        = LocalReminderCoding::decode(larkspire::fuzzBytes(data, size));
    if (!reminders) {
        return 0;
    }
    for (const larkspire::LocalReminder& reminder : *reminders) {
        LARKSPIRE_FUZZ_CHECK(reminder.dueAt.isValid());
    }
    const std::optional<QList<larkspire::LocalReminder>> again
        = LocalReminderCoding::decode(LocalReminderCoding::encode(*reminders));
    LARKSPIRE_FUZZ_CHECK(again == reminders);
    return 0;
}
