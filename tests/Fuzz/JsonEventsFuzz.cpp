// Analytics answers: the event reader accepts what the JSON parser accepts,
// hands over every value at the depth of the containers open around it and
// closes each container once; the answers built on it decode without fault.

#include "Features/Integrations/JsonEvents.h"
#include "Features/Integrations/TrafficAnswers.h"
#include "FuzzCheck.h"
#include "FuzzInput.h"

#include <QTimeZone>

#include <nlohmann/json.hpp>

#include <vector>

namespace {

class FuzzEventChecker final : public larkspire::JsonEvents::Reader {
public:
    void value(const larkspire::JsonEvents::Value& value) override
    {
        LARKSPIRE_FUZZ_CHECK(value.depth == static_cast<int>(open_.size()));
        // Only an object's members have names.
        if (open_.empty() || open_.back() == larkspire::JsonEvents::Kind::array) {
            LARKSPIRE_FUZZ_CHECK(value.key.empty());
        }
        if (value.kind == larkspire::JsonEvents::Kind::object || value.kind == larkspire::JsonEvents::Kind::array) {
            open_.push_back(value.kind);
        }
        ++values_;
    }
    void end(int depth) override
    {
        LARKSPIRE_FUZZ_CHECK(!open_.empty());
        open_.pop_back();
        LARKSPIRE_FUZZ_CHECK(depth == static_cast<int>(open_.size()));
    }
    bool isClosed() const { return open_.empty(); }
    int values() const { return values_; }

private:
    std::vector<larkspire::JsonEvents::Kind> open_;
    int values_ = 0;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray json = larkspire::fuzzBytes(data, size);
    FuzzEventChecker checker;
    const bool read = larkspire::JsonEvents::read(json, checker);
    LARKSPIRE_FUZZ_CHECK(read == nlohmann::json::accept(json.constBegin(), json.constEnd()));
    if (read) {
        LARKSPIRE_FUZZ_CHECK(checker.isClosed());
        LARKSPIRE_FUZZ_CHECK(checker.values() >= 1);
    }

    static_cast<void>(larkspire::PlausibleAnswer::decode(json));
    static_cast<void>(larkspire::UmamiActive::decode(json));
    static_cast<void>(larkspire::UmamiStats::decode(json));
    if (const auto series = larkspire::UmamiSeries::decode(json)) {
        for (const auto& points : {series->sessions, series->pageviews}) {
            for (const auto& point : points) {
                if (point.x) {
                    static_cast<void>(larkspire::UmamiSeries::pointTime(*point.x, QTimeZone("Europe/Berlin")));
                }
            }
        }
    }
    return 0;
}
