#pragma once

// What one design register row holds while the user works on it: the columns edited in place,
// the update text, and whether a status or row save is running. The row widget draws it.

#include "features/design/domain/design_record.h"
#include "features/design/domain/design_record_rag.h"

#include "core/json/json.h"
#include "core/time/date_time.h"

#include <QList>
#include <QObject>
#include <QString>

#include <qcoro/qcorotask.h>

#include <functional>
#include <optional>

class QWidget;

namespace corvane::design {

// What the hosting screen gives a row. Every callback is optional: without it its control is not
// shown. Callbacks report their own failures and answer false (or throw, for the status change).
struct DesignRegisterRowOptions {
    DesignRecord record;
    // Present: the row edits its columns in place and saves them, with the update, as one map
    // of column -> new value (`due_date` full ISO-8601 text or null, `riba_stage` a stage name).
    std::function<QCoro::Task<bool>(Json changes)> inlineSave;
    std::optional<int> updateLengthLimit;
    std::optional<QString> programmePosition;
    QString updateHint;
    // Shown in the details panel when the record has evidence.
    std::function<QWidget*(QWidget* parent)> detailsBlock;
    // The line above the title; none: the kind's section label.
    std::optional<QString> sectionLabel;
    // Shown on the chip in place of the status text.
    std::optional<QString> statusLabel;
    // A green line under the due date, with its own tooltip (none: the line itself).
    std::optional<QString> closedLine;
    std::optional<QString> closedLineTooltip;
    std::function<void()> edit;
    std::function<void()> remove;
    // A tap on the assignee or due date, in read mode.
    std::function<void()> assign;
    std::function<QCoro::Task<void>(DesignRecordStatus status)> statusChange;
    bool canApprove = false;
    bool showSectionLabel = false;
    bool tinted = false;
    bool showStageField = false;
    QString packageCaption = QStringLiteral("PACKAGE / DISCIPLINE");
    // Present: the current update is editable and saved on its own.
    std::function<QCoro::Task<bool>(QString text)> updateSave;
};

inline const QString kDesignRowNotSavedText = QStringLiteral("Not saved. Copy your update before refreshing, then try again.");

// The row's state. Registers its draft guard with the background sync when created (true while
// edits are pending, the update differs or a row save runs) and drops it when destroyed. UI thread.
class DesignRegisterRowController : public QObject {
    Q_OBJECT

public:
    explicit DesignRegisterRowController(DesignRegisterRowOptions options, QObject* parent = nullptr);
    ~DesignRegisterRowController() override;

    const DesignRegisterRowOptions& options() const { return m_options; }
    const DesignRecord& record() const { return m_options.record; }
    // The host's newer copy of the record: pending edits stay, and the update text follows it only
    // while the user has not changed it.
    void setRecord(DesignRecord record);

    bool inlineMode() const { return bool(m_options.inlineSave); }
    // The reference then lives in the details panel, not in a column of its own.
    bool compactDocumentFields() const;
    bool updateDirty() const;

    const Json& pendingChanges() const { return m_pending; }
    void setPending(const QString& column, Json value);
    // A text column as the row shows it: the pending text, else the stored one.
    QString columnText(const QString& column) const;
    static QString storedText(const DesignRecord& record, const QString& column);
    // The due date shown: the pending one (a pending null or empty text is none), else the record's.
    std::optional<QDate> shownDueDate() const;

    QString updateText() const { return m_updateText; }
    // What the user typed; clears the note.
    void setUpdateText(const QString& text);

    bool detailsOpen() const { return m_detailsOpen; }
    void toggleDetails();
    bool statusSaving() const { return m_statusSaving; }
    bool inlineSaving() const { return m_inlineSaving; }
    std::optional<QString> note() const { return m_note; }

    DesignRag rag(const DateTime& now) const { return designRecordRag(record(), now); }
    // The status label given by the host, else the colour's text.
    QString chipText(const DateTime& now) const;
    // The kind's choices, without the review statuses unless the user may approve.
    QList<DesignRecordStatus> statusMenuChoices() const;
    bool statusMenuEnabled() const;
    // Edit, delete and the assign taps.
    bool rowActionsEnabled() const;
    bool saveButtonShown() const { return updateDirty() || m_inlineSaving; }
    QString saveButtonText() const;

    // Does nothing for the current status, or while a status save runs or edits are pending.
    // A failing callback's error passes on once the flag is off again.
    QCoro::Task<void> chooseStatus(DesignRecordStatus status);
    // Sends the pending columns with the update (inline mode) or the update alone.
    QCoro::Task<void> save();

signals:
    void changed();
    // After setRecord: the record before, for cells whose stored value moved.
    void recordReplaced(const corvane::design::DesignRecord& previous);

private:
    DesignRegisterRowOptions m_options;
    Json m_pending = Json::object();
    QString m_updateText;
    bool m_detailsOpen = false;
    bool m_statusSaving = false;
    bool m_inlineSaving = false;
    std::optional<QString> m_note;
};

} // namespace corvane::design
