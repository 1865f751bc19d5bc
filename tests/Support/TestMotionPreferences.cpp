/*
 * Lets a test publish the reduced-motion setting through the base class's own publishing call.
 */
#include "Support/TestMotionPreferences.h"

namespace larkspire::testing {

TestMotionPreferences::TestMotionPreferences(QObject* parent) : MotionPreferences(parent)
{
}

void TestMotionPreferences::setReduceMotion(bool reduce)
{
    publishReduceMotion(reduce);
}

} // namespace larkspire::testing
