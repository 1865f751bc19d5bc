// The Bluetooth report of the system profiler: nothing over the size cap is
// read, and no report nests deeper than the depth cap.

#include "Features/Bluetooth/SystemProfilerReportParser.h"
#include "FuzzCheck.h"
#include "FuzzInput.h"
#include "FuzzVariantDepth.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    namespace Parser = larkspire::SystemProfilerReportParser;
    const QByteArray output = larkspire::fuzzBytes(data, size);
    if (const std::optional<QVariantMap> report = Parser::parse(output)) {
        LARKSPIRE_FUZZ_CHECK(output.size() <= Parser::maximumSize);
        LARKSPIRE_FUZZ_CHECK(larkspire::fuzzVariantDepth(*report) <= Parser::maximumDepth);
    }
    return 0;
}
