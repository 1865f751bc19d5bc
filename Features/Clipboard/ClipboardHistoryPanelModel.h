#pragma once

// The history panel's view of its model: the search text, the filter, the
// selection and the visible rows as properties, and what a click may do
// (choose a filter, copy a row, pin or delete it, open the settings). The
// keys reach the model through the presenter, never through the view.

#include "ClipboardHistoryDelivery.h"
#include "ClipboardHistoryRowsModel.h"

#include <QObject>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

#include <functional>

namespace larkspire {

class ClipboardHistoryModel;

class ClipboardHistoryPanelModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the clipboard history presenter")
    Q_PROPERTY(bool isHistoryEnabled READ isHistoryEnabled CONSTANT)
    Q_PROPERTY(bool canPaste READ canPaste CONSTANT)
    Q_PROPERTY(QString query READ query NOTIFY changed)
    Q_PROPERTY(QString filter READ filter NOTIFY changed)
    // The selected entry's fingerprint; empty without a selection.
    Q_PROPERTY(QString selection READ selection NOTIFY changed)
    // The selected entry's row in `rows`; -1 without a selection.
    Q_PROPERTY(int selectedRow READ selectedRow NOTIFY changed)
    Q_PROPERTY(int recordCount READ recordCount NOTIFY changed)
    Q_PROPERTY(int visibleCount READ visibleCount NOTIFY changed)
    Q_PROPERTY(QStringList filters READ filters CONSTANT)
    Q_PROPERTY(larkspire::ClipboardHistoryRowsModel* rows READ rows CONSTANT)
    // False once the panel could not take the keyboard: nothing typed reaches it.
    Q_PROPERTY(bool canType READ canType NOTIFY changed)
public:
    using Activation = std::function<void(const ClipboardHistoryRecord&, ClipboardHistoryDelivery)>;

    ClipboardHistoryPanelModel(ClipboardHistoryModel& model, bool canPaste, Activation onActivate,
        std::function<void()> onOpenSettings, QObject* parent = nullptr, ClipboardHistoryRowsModel::Clock now = {});

    bool isHistoryEnabled() const;
    bool canPaste() const { return canPaste_; }
    QString query() const;
    QString filter() const;
    QString selection() const;
    int selectedRow() const;
    int recordCount() const;
    int visibleCount() const { return rows_.rowCount(); }
    static QStringList filters();
    ClipboardHistoryRowsModel* rows() { return &rows_; }
    bool canType() const { return canType_; }
    void setCanType(bool canType);

    // A click on a filter chip.
    Q_INVOKABLE void chooseFilter(const QString& filter);
    // A click on a row: selects it and copies it.
    Q_INVOKABLE void activate(int row);
    Q_INVOKABLE void togglePin(int row);
    Q_INVOKABLE void remove(int row);
    Q_INVOKABLE void openSettings();

Q_SIGNALS:
    void changed();

private:
    void refresh();
    std::optional<ClipboardHistoryRecord> recordAt(int row) const;

    ClipboardHistoryModel& model_;
    bool canPaste_;
    Activation onActivate_;
    std::function<void()> onOpenSettings_;
    ClipboardHistoryRowsModel rows_;
    // The query the rows were last shown for.
    QString shownQuery_;
    bool canType_ = true;
};

} // namespace larkspire
