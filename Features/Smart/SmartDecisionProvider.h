#pragma once

// What judges a text for the Smart features, and how healthy it is. decide()
// answers through `done` exactly once, on the main thread, possibly before
// it returns; the handle it returns cancels the question (then `done` gets a
// cancelled result). Main thread only.

#include "SmartDecisionRequest.h"
#include "SmartDecisionResult.h"
#include "SmartProviderState.h"

#include <functional>
#include <memory>

namespace larkspire {

class SmartDecisionCall {
public:
    virtual ~SmartDecisionCall() = default;
    virtual void cancel() = 0;

protected:
    SmartDecisionCall() = default;
    SmartDecisionCall(const SmartDecisionCall&) = default;
    SmartDecisionCall& operator=(const SmartDecisionCall&) = default;
};

class SmartDecisionProvider {
public:
    virtual ~SmartDecisionProvider() = default;

    using Completion = std::function<void(const SmartDecisionResult&)>;
    virtual std::shared_ptr<SmartDecisionCall> decide(const SmartDecisionRequest& request, Completion done) = 0;
    virtual SmartProviderState providerState() const = 0;

protected:
    SmartDecisionProvider() = default;
    SmartDecisionProvider(const SmartDecisionProvider&) = default;
    SmartDecisionProvider& operator=(const SmartDecisionProvider&) = default;
};

} // namespace larkspire
