/*
 * Replaces the clipboard, the active application and the secret store with plain values in memory,
 * so tests need neither a display nor a keyring. Changes to the fake clipboard take effect within
 * the call and tell the registered handler at once, with no event loop involved. The other two
 * simply return what was put into them.
 */
#pragma once

// A clipboard and an active application the tests set by hand.

#include "Platform/ActiveApplicationSource.h"
#include "Platform/Pasteboard.h"

#include <memory>

namespace larkspire::testing {

class FakePasteboard final : public Pasteboard {
public:
    qint64 changeCount() const override { return count_; }
    bool ownsContents() const override { return owned_; }
    // The fake keeps ownership; the pointer is good only until the next write, copy or clear.
    const QMimeData* contents() const override { return data_.get(); }
    bool write(std::unique_ptr<QMimeData> data) override
    {
        set(std::move(data), true);
        return true;
    }
    // Counts as a change like any other: the counter rises and the handler runs, with null
    // contents that aren't ours.
    void clear() override { set(nullptr, false); }
    // Keeps just the text and leaves the change count and the handler alone. Null empties it and
    // returns false.
    bool writePrimarySelection(std::unique_ptr<QMimeData> data) override
    {
        primarySelection = data ? data->text() : QString();
        return data != nullptr;
    }
    void setChangeHandler(std::function<void()> handler) override { handler_ = std::move(handler); }

    // A copy made by another program.
    void copy(std::unique_ptr<QMimeData> data) { set(std::move(data), false); }
    // The text last made the primary selection.
    QString primarySelection;
    void copyText(const QString& text)
    {
        auto data = std::make_unique<QMimeData>();
        data->setText(text);
        copy(std::move(data));
    }

private:
    // All three values are in place before the handler runs, so a handler that reads the clipboard
    // sees the new state.
    void set(std::unique_ptr<QMimeData> data, bool owned)
    {
        data_ = std::move(data);
        owned_ = owned;
        ++count_;
        if (handler_) {
            handler_();
        }
    }

    std::unique_ptr<QMimeData> data_;
    qint64 count_ = 0;
    bool owned_ = false;
    std::function<void()> handler_;
};

class FakeActiveApplications final : public ActiveApplicationSource {
public:
    std::optional<ActiveApplication> activeApplication() override { return active; }
    // Only notes the window; `active` stays as the test set it.
    bool activate(quint32 window) override
    {
        activated = window;
        return true;
    }

    std::optional<ActiveApplication> active;
    quint32 activated = 0;
};

} // namespace larkspire::testing

#include "Platform/SecretStore.h"

#include <QHash>

namespace larkspire::testing {

// A secret store that keeps its items in memory.
class MemorySecretStore final : public SecretStore {
public:
    Lookup find(const QString& service, const QString& account, SecretPrompt) override
    {
        // Service and account joined by a slash form the key, here and in the methods below.
        const auto found = items.constFind(service + u'/' + account);
        return found == items.cend() ? Lookup {KeychainStatus::itemNotFound, {}}
                                     : Lookup {KeychainStatus::success, *found};
    }
    qint32 store(const QString& service, const QString& account, const QByteArray& secret, SecretPrompt) override
    {
        items.insert(service + u'/' + account, secret);
        return KeychainStatus::success;
    }
    qint32 remove(const QString& service, const QString& account) override
    {
        items.remove(service + u'/' + account);
        return KeychainStatus::success;
    }
    // Ignores the service and empties the whole store.
    qint32 removeAll(const QString&) override
    {
        items.clear();
        return KeychainStatus::success;
    }

    QHash<QString, QByteArray> items;
};

} // namespace larkspire::testing
