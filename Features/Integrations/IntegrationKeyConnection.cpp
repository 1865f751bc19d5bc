/*
 * Asks the keychain for an account's key and keeps the answer as one yes or no. ask() numbers its
 * question, settle() records the result and starts the waiting work, and whenKnown() either queues
 * work behind a pending question or runs it at once.
 */
#include "IntegrationKeyConnection.h"

#include <utility>

namespace larkspire {

IntegrationKeyConnection::IntegrationKeyConnection(
    KeychainQueue& keychain, const QObject& owner, std::function<void()> changed, std::function<void()> unreadable)
    : keychain_(keychain), owner_(owner), changed_(std::move(changed)), unreadable_(std::move(unreadable))
{
}

void IntegrationKeyConnection::ask(const QString& account)
{
    isAsked_ = true;
    const quint64 question = ++questions_;
    question_ = question;
    keychain_.read(account, &owner_, answered<KeychainQueue::Read>([this, question](const KeychainQueue::Read& read) {
        if (question_ != question) {
            return;
        }
        if (read.failure) {
            unreadable_();
        }
        settle(read.secret && !read.secret->isEmpty());
    }));
}

void IntegrationKeyConnection::askForNewAccount(const QString& account)
{
    isConnected_ = false;
    ask(account);
}

void IntegrationKeyConnection::settle(bool isConnected)
{
    isAsked_ = true;
    question_.reset();
    isConnected_ = isConnected;
    changed_();
    // The list is emptied before the calls, because work run here may call whenKnown() and add to
    // it while the loop is running.
    for (const std::function<void()>& next : std::exchange(awaiting_, {})) {
        next();
    }
}

void IntegrationKeyConnection::whenKnown(const QString& account, std::function<void()> next)
{
    askOnce(account);
    if (question_) {
        awaiting_.push_back(std::move(next));
        return;
    }
    next();
}

} // namespace larkspire
