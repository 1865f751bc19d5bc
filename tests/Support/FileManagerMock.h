#pragma once

// The desktop's file manager (org.freedesktop.FileManager1) as a
// python3-dbusmock object whose ShowItems calls are recorded.
//
//   FileManagerMock fileManager(bus.address());
//   ASSERT_TRUE(fileManager.isRunning());
//   fileManager.shownItems();   // [[uri, ...], ...]

#include "Support/DBusMock.h"

#include <QStringList>

namespace larkspire::testing {

class FileManagerMock {
public:
    explicit FileManagerMock(const QString& busAddress);

    // Whether the mock owns the file manager's name and serves ShowItems.
    bool isRunning() const { return isRunning_; }
    // The items of every ShowItems call so far, in turn.
    QList<QStringList> shownItems() const;

private:
    DBusMock mock_;
    bool isRunning_ = false;
};

} // namespace larkspire::testing
