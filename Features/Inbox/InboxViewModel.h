#pragma once

// Behind the "Needs a reply" home page: keeps the latest 50 Apple Mail
// messages seen while the program runs (newest first, one per id), says
// whether the inbox may run (Smart Mode with Inbox Smart on, and Mail's data
// on this computer), publishes the three most likely replies, and asks Smart
// about one message only when the user presses its button. Every text of the
// message goes through the secret guard first; a secret keeps the message
// here for good. Questions are put one at a time, by one batch at a time; a
// batch started before the last clear() or select() changes nothing.
// Main thread only.

#include "InboxMessage.h"

#include "Core/Data/ClipboardSecretGuard.h"
#include "Features/Mail/MailMessage.h"

#include <QHash>
#include <QLocale>
#include <QObject>
#include <QVariantList>
#include <QVariantMap>
#include <QtQmlIntegration>

#include <functional>
#include <memory>

namespace larkspire {

class SmartDecisionCall;
class SmartDecisionProvider;
struct SmartDecisionResult;
class UserDefaults;

enum class InboxSmartAsk { pending, failed, keptLocal };

class InboxViewModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the inbox feature")
    Q_PROPERTY(QString kind READ kindRawValue NOTIFY kindChanged)
    // One map per ranked message: id, sender, subject, snippet, receivedTime, isUnread.
    Q_PROPERTY(QVariantList topReplies READ topRepliesList NOTIFY topRepliesChanged)
    Q_PROPERTY(bool isConnected READ isConnected NOTIFY stateChanged)
    // Why the inbox does not run; empty while connected.
    Q_PROPERTY(QString reason READ reason NOTIFY stateChanged)
    // Message id to the type Smart gave it.
    Q_PROPERTY(QVariantMap semanticTypes READ semanticTypesMap NOTIFY semanticTypesChanged)
    // Message id to "pending", "failed" or "keptLocal".
    Q_PROPERTY(QVariantMap smartAsks READ smartAsksMap NOTIFY smartAsksChanged)
    Q_PROPERTY(bool hasSmartProvider READ hasSmartProvider CONSTANT)
    // isSmartAllowed() as the last ranking or clearing found it, for the rows' Smart buttons to follow.
    Q_PROPERTY(bool isSmartAllowedNow READ isSmartAllowedNow NOTIFY smartAllowedChanged)
public:
    static constexpr int bufferLimit = 50;
    static QString providerKey() { return QStringLiteral("inbox.provider"); }
    static QString notConnectedReason() { return QStringLiteral("Not connected."); }
    static QString inboxSmartOffReason()
    {
        return QStringLiteral("Turn on Inbox Smart in Smart settings to rank replies locally.");
    }
    static QString noMailDataReason()
    {
        return QStringLiteral("Apple Mail's data is not on this computer, so Inbox has nothing to rank.");
    }
    static QString failedText() { return QStringLiteral("Smart could not read this message. Try again."); }
    static QString keptLocalText()
    {
        return QStringLiteral("Looks like it contains a secret, so it stayed on this computer.");
    }

    struct Dependencies {
        UserDefaults& defaults;
        std::function<QDateTime()> now;
        // Smart Mode and Inbox Smart are both on.
        std::function<bool()> isEnabled;
        // Mail's data can be read here.
        std::function<bool()> hasAccess;
        // Absent: nothing is ever asked.
        SmartDecisionProvider* smartProvider = nullptr;
        std::function<bool()> isSmartAllowed;
    };

    explicit InboxViewModel(Dependencies dependencies, QObject* parent = nullptr);
    ~InboxViewModel() override;

    void observe(const MailMessage& message);
    Q_INVOKABLE void recompute();
    Q_INVOKABLE void clear();
    void select(InboxProviderKind kind);
    // By raw value; an unknown one does nothing.
    Q_INVOKABLE void select(const QString& kind);
    Q_INVOKABLE void requestSmartTriage(const QString& id);
    // The line a row shows under its subject for its ask; empty without one.
    Q_INVOKABLE QString smartFailure(const QString& id) const;
    Q_INVOKABLE bool isSmartAllowed() const { return smartAllowed_ && smartAllowed_(); }
    bool isSmartAllowedNow() const { return isSmartAllowedNow_; }

    InboxProviderKind kind() const { return kind_; }
    const QList<InboxMessage>& topReplies() const { return topReplies_; }
    const QList<InboxMessage>& buffer() const { return buffer_; }
    const InboxProviderState& state() const { return state_; }
    const QHash<QString, QString>& semanticTypes() const { return semanticTypes_; }
    const QHash<QString, InboxSmartAsk>& smartAsks() const { return smartAsks_; }
    bool hasSmartProvider() const { return provider_ != nullptr; }

    QString kindRawValue() const { return InboxProviderKinds::rawValue(kind_); }
    QVariantList topRepliesList() const;
    bool isConnected() const { return state_.isConnected; }
    QString reason() const { return state_.reason; }
    QVariantMap semanticTypesMap() const;
    QVariantMap smartAsksMap() const;

    static InboxMessage inboxMessage(const MailMessage& message);

Q_SIGNALS:
    void kindChanged();
    void topRepliesChanged();
    void stateChanged();
    void semanticTypesChanged();
    void smartAsksChanged();
    void smartAllowedChanged();

private:
    struct Batch;

    InboxProviderState availability() const;
    void updateState();
    void setTopReplies(QList<InboxMessage> replies);
    void setAsk(const QString& id, InboxSmartAsk ask);
    void cancelEnrichment();
    void enrich(const QList<InboxMessage>& replies);
    void runBatch(const std::shared_ptr<Batch>& batch);
    bool holdsSecret(const InboxMessage& message, const QString& question) const;
    void answer(const std::shared_ptr<Batch>& batch, const QString& id, const SmartDecisionResult& result);
    bool isCurrent(const Batch& batch, const QString& id) const;

    UserDefaults& defaults_;
    std::function<QDateTime()> now_;
    std::function<bool()> isEnabled_;
    std::function<bool()> hasAccess_;
    SmartDecisionProvider* provider_;
    std::function<bool()> smartAllowed_;
    ClipboardSecretGuard secretGuard_;

    InboxProviderKind kind_ = InboxProviderKind::appleMail;
    QList<InboxMessage> buffer_;
    QList<InboxMessage> topReplies_;
    InboxProviderState state_ = InboxProviderState::disconnected(notConnectedReason());
    bool isSmartAllowedNow_ = false;
    QHash<QString, QString> semanticTypes_;
    QHash<QString, InboxSmartAsk> smartAsks_;
    std::shared_ptr<Batch> batch_;
    quint64 lifecycleGeneration_ = 0;
};

} // namespace larkspire
