/*
 * Keeps a row's unsaved edits apart from the stored record and works out from both what is shown
 * and which controls are enabled. Setters and the two coroutines change the state and then emit
 * changed(), so a listener can read the getters again. Column edits gather in m_pending and the
 * update text in m_updateText; save() hands them to the host's callback, and setRecord() brings
 * the stored values back in. The two saving flags block overlapping saves, and unsaved edits block
 * a status change.
 */
#include "features/design/presentation/design_register_row_controller.h"

#include "features/design/domain/design_vocabulary.h"

#include "core/sync/background_sync.h"

#include <QPointer>

#include <exception>

namespace corvane::design {

DesignRegisterRowController::DesignRegisterRowController(DesignRegisterRowOptions options, QObject* parent)
    : QObject(parent), m_options(std::move(options)), m_updateText(m_options.record.currentUpdate) {
    // The predicate captures this, so the destructor has to remove the registration before the
    // members go.
    BackgroundSync::protect(this, [this] { return updateDirty() || m_inlineSaving; });
}

DesignRegisterRowController::~DesignRegisterRowController() {
    BackgroundSync::remove(this);
}

void DesignRegisterRowController::setRecord(DesignRecord record) {
    const DesignRecord previous = m_options.record;
    // Has to compare with the old record, before it is replaced. With "A" stored and "A" shown, a
    // new "B" is taken over; a typed "A2" stays.
    if (m_updateText == previous.currentUpdate) {
        m_updateText = record.currentUpdate;
    }
    m_options.record = std::move(record);
    emit recordReplaced(previous);
    emit changed();
}

bool DesignRegisterRowController::compactDocumentFields() const {
    return inlineMode() || record().kind == DesignRecordKind::Team || record().kind == DesignRecordKind::Deliverable;
}

bool DesignRegisterRowController::updateDirty() const {
    // A pending column counts as dirty even when its value equals the stored one.
    return !m_pending.empty() || m_updateText != record().currentUpdate;
}

void DesignRegisterRowController::setPending(const QString& column, Json value) {
    m_pending[column.toStdString()] = std::move(value);
    emit changed();
}

QString DesignRegisterRowController::storedText(const DesignRecord& record, const QString& column) {
    if (column == QLatin1String("title")) {
        return record.title;
    }
    if (column == QLatin1String("package")) {
        return record.package;
    }
    if (column == QLatin1String("owner")) {
        return record.owner;
    }
    if (column == QLatin1String("reference")) {
        return record.reference;
    }
    if (column == QLatin1String("revision")) {
        return record.revision;
    }
    return {};
}

QString DesignRegisterRowController::columnText(const QString& column) const {
    const Json& pending = json::member(m_pending, column.toStdString());
    if (pending.is_string()) {
        return QString::fromStdString(pending.get<std::string>());
    }
    return storedText(record(), column);
}

std::optional<QDate> DesignRegisterRowController::shownDueDate() const {
    // Key presence, not value, decides here: a pending null means the date was cleared and must
    // not fall back to the record's date. Pending text that doesn't parse also shows no date.
    if (m_pending.contains("due_date")) {
        const std::optional<QString> text = json::trimmedText(m_pending["due_date"]);
        if (!text) {
            return std::nullopt;
        }
        const std::optional<DateTime> at = DateTime::parse(*text);
        return at ? std::optional<QDate>(at->date()) : std::nullopt;
    }
    return record().dueDate;
}

void DesignRegisterRowController::setUpdateText(const QString& text) {
    m_updateText = text;
    m_note.reset();
    emit changed();
}

void DesignRegisterRowController::toggleDetails() {
    m_detailsOpen = !m_detailsOpen;
    emit changed();
}

QString DesignRegisterRowController::chipText(const DateTime& now) const {
    return m_options.statusLabel ? *m_options.statusLabel : rag(now).text;
}

QList<DesignRecordStatus> DesignRegisterRowController::statusMenuChoices() const {
    QList<DesignRecordStatus> choices;
    for (DesignRecordStatus status : designStatusChoices(record().kind)) {
        // needsReview() is asked of a blank record carrying only this status, so the row's own
        // record plays no part.
        DesignRecord probe;
        probe.status = status;
        if (m_options.canApprove || !probe.needsReview()) {
            choices << status;
        }
    }
    return choices;
}

bool DesignRegisterRowController::statusMenuEnabled() const {
    return m_options.statusChange && !m_statusSaving && !updateDirty() && !m_inlineSaving;
}

bool DesignRegisterRowController::rowActionsEnabled() const {
    return !updateDirty() && !m_inlineSaving;
}

QString DesignRegisterRowController::saveButtonText() const {
    if (m_inlineSaving) {
        return QStringLiteral("Saving\u2026");
    }
    return inlineMode() ? QStringLiteral("Save row") : QStringLiteral("Save update");
}

QCoro::Task<void> DesignRegisterRowController::chooseStatus(DesignRecordStatus status) {
    if (status == record().status || !statusMenuEnabled()) {
        co_return;
    }
    QPointer<DesignRegisterRowController> self(this);
    // The local copy keeps the callable alive in the coroutine frame if the row is destroyed
    // during the await.
    const auto callback = m_options.statusChange;
    m_statusSaving = true;
    emit changed();
    std::exception_ptr failure;
    try {
        co_await callback(status);
    } catch (...) {
        // Held back so the flag is reset first; it is rethrown even when the controller is gone.
        failure = std::current_exception();
    }
    if (self) {
        m_statusSaving = false;
        emit changed();
    }
    if (failure) {
        std::rethrow_exception(failure);
    }
}

QCoro::Task<void> DesignRegisterRowController::save() {
    if (m_inlineSaving || (!inlineMode() && !m_options.updateSave)) {
        co_return;
    }
    QPointer<DesignRegisterRowController> self(this);
    m_inlineSaving = true;
    m_note.reset();
    emit changed();
    bool saved = false;
    try {
        if (inlineMode()) {
            const auto callback = m_options.inlineSave;
            // Sends a copy, so a failed save leaves the pending edits in place for another try.
            Json changes = m_pending;
            // Sent even when the text is unchanged.
            changes["current_update"] = json::fromText(m_updateText);
            saved = co_await callback(std::move(changes));
        } else {
            const auto callback = m_options.updateSave;
            const QString text = m_updateText;
            saved = co_await callback(text);
        }
    } catch (const std::exception&) {
        saved = false;
    }
    // The controller may have been destroyed during the await, so no member is touched before this
    // check.
    if (!self) {
        co_return;
    }
    m_inlineSaving = false;
    if (saved) {
        // m_updateText is left alone: after saving "B" over "A" the row stays dirty until
        // setRecord() delivers a record holding "B".
        m_pending = Json::object();
    } else {
        m_note = kDesignRowNotSavedText;
    }
    emit changed();
}

} // namespace corvane::design
