#pragma once

// The reply-ranking inbox: ranks the held mail again after Mail monitoring
// changed.

namespace larkspire {

class InboxRecomputation {
public:
    virtual ~InboxRecomputation() = default;
    virtual void recompute() = 0;

protected:
    InboxRecomputation() = default;
    InboxRecomputation(const InboxRecomputation&) = default;
    InboxRecomputation& operator=(const InboxRecomputation&) = default;
};

} // namespace larkspire
