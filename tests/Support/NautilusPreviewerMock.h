#pragma once

// GNOME's file previewer (gnome-sushi) as a python3-dbusmock object: ShowFile
// and Close recorded, "Visible" false until the test says otherwise.
//
//   NautilusPreviewerMock sushi(bus.address());
//   ASSERT_TRUE(sushi.isRunning());
//   sushi.calls(u"ShowFile"_s);   // [[uri, window, closeIfShown], ...]

#include "Support/DBusMock.h"

namespace larkspire::testing {

class NautilusPreviewerMock {
public:
    explicit NautilusPreviewerMock(const QString& busAddress);

    // Whether the mock owns the previewer's name and serves its methods.
    bool isRunning() const { return isRunning_; }
    // The arguments of every call of `method` so far.
    QList<QVariantList> calls(const QString& method) const;
    bool setVisible(bool visible) const;

private:
    QDBusMessage callMock(const QString& method, const QVariantList& arguments) const;

    DBusMock mock_;
    bool isRunning_ = false;
};

} // namespace larkspire::testing
