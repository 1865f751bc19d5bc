#pragma once

// A folder laid out as /sys/class/power_supply: one subfolder a supply, one
// file an attribute, written as given.
//
//   PowerSupplyFolder folder;
//   folder.supply("BAT0", {{"type", "Battery\n"}, {"capacity", "64\n"}});
//   SysfsPowerSupplyReader(folder.path()).read();

#include "Support/TemporaryFolder.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace larkspire::testing {

class PowerSupplyFolder {
public:
    QString path() const { return folder_.path(); }
    QString file(const QString& name) const { return folder_.file(name); }

    void supply(const QString& name, const std::map<std::string, QByteArray>& attributes) const
    {
        QDir(folder_.path()).mkpath(name);
        for (const auto& [attribute, value] : attributes) {
            QFile file(folder_.file(name + u'/' + QString::fromStdString(attribute)));
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(value);
        }
    }

private:
    TemporaryFolder folder_;
};

} // namespace larkspire::testing
