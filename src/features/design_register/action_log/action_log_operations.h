#pragma once

// What the log's row controls write: each kind of row goes to its own register, and each write
// applies only while the row's version token still matches what is stored.

#include "features/design_register/action_log/global_design_action_log_page.h"
#include "features/design_register/action_log/project_action_dialog.h"

#include "core/json/json.h"

#include <QPointer>
#include <QString>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include <functional>
#include <stdexcept>

namespace corvane {
class ProviderContainer;
} // namespace corvane

namespace corvane::design {

inline const QString kActionSaveFailed =
    QStringLiteral("Could not save. Check required review details in the project, or refresh if someone else "
                   "has edited this action.");
inline const QString kActionDeleteFailed =
    QStringLiteral("Could not delete. Refresh to check for changes and try again.");
inline const QString kNoticeRegisterChanged = QStringLiteral("Notice register changed. Refresh first.");
inline const QString kActionChanged = QStringLiteral("This action has changed. Refresh first.");
inline const QString kActionChangedOrAccessRemoved = QStringLiteral("Action changed or access removed");
inline const QString kRecordChangedOrAccessRemoved = QStringLiteral("Record changed or access removed");
inline const QString kLeadChanged = QStringLiteral("Lead changed. Refresh first.");
inline const QString kMembersUnreadable = QStringLiteral("Could not load team members. Please retry.");

// A write the log refused or the backend did not confirm; the user sees only the save text.
class ActionLogWriteError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

enum class ActionRowKind { Lead, Notice, Operational, Design };

ActionRowKind actionRowKind(const QString& rowId, const ActionLogLookups& lookups);
// Programme reviews, notices and health-sourced records are changed in their own source only.
bool actionRowHasRegisterControls(const QString& rowId, const ActionLogLookups& lookups);

// Runs on the UI thread; `host` shows the snack bars and ends the work when it goes.
class ActionLogOperations {
public:
    ActionLogOperations(ProviderContainer& container, QWidget* host,
                        std::function<ActionLogLookups()> lookups);

    // True when written or nothing needed writing; else shows the save text and answers false.
    QCoro::Task<bool> save(DesignRecord row, Json changes);
    // Throw ActionLogWriteError (or the domain's refusals) on failure.
    QCoro::Task<void> saveOperational(actions::ProjectActionItem record, DesignRecord row, Json changes);
    QCoro::Task<void> saveLead(LeadMeetingAction lead, Json changes);
    void refreshProjectActions(const QString& projectId);
    // Asks first; true when the row was deleted.
    QCoro::Task<bool> deleteAction(DesignRecord row);
    // The owner and due date dialog; true when saved.
    QCoro::Task<bool> editAssignment(DesignRecord row);
    // A new action from the log: a lead's follow-up, else a design or site record under `newId`,
    // the id of the dialog's opening. Throws when not stored.
    QCoro::Task<void> storeNewAction(NewProjectAction entry, QString newId);

private:
    QCoro::Task<void> removeRow(DesignRecord row, ActionLogLookups lookups);
    QCoro::Task<void> saveDesign(DesignRecord row, Json changes);
    QCoro::Task<void> saveNotice(actions::ProjectActionItem record, DesignRecord row, Json changes);
    QCoro::Task<void> saveSiteRecord(actions::ProjectActionItem record, DesignRecord row, Json changes);
    void refreshDesign(const QString& projectId);
    QCoro::Task<void> storeNewDesignRecord(NewProjectAction entry, QString newId);
    QCoro::Task<void> storeNewSiteRecord(NewProjectAction entry, QString newId);

    ProviderContainer& m_container;
    QPointer<QWidget> m_host;
    std::function<ActionLogLookups()> m_lookups;
};

} // namespace corvane::design
