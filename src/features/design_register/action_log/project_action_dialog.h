#pragma once

// "Add project action": one new follow-up for a project or a lead, captured in a modal dialog that
// hands it to a store and stays open, with what was typed, when the store fails.

#include "features/design_review/domain/action_log_types.h"

#include "features/design/domain/design_record.h"

#include <QDate>
#include <QDialog>
#include <QList>
#include <QString>

#include <qcoro/qcorotask.h>

#include <functional>
#include <optional>

class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QToolButton;
class QWidget;

namespace corvane::design {

inline const QString kAddActionMissingInput = QStringLiteral("Choose a project and enter an action.");
inline const QString kAddActionFailed =
    QStringLiteral("Could not add this action. Check your project access and connection, then retry.");
inline constexpr int kNewActionTitleLimit = 240;
inline constexpr int kNewActionUpdateLimit = 500;

// What the dialog hands its store; texts trimmed. Area and section are given whatever the group
// is: the store ignores what does not apply.
struct NewProjectAction {
    DesignActionGroup group;
    QString area;
    DesignRecordKind section = DesignRecordKind::Meeting;
    QString action;
    QString assignee;
    std::optional<QDate> due;
    QString update;
};

// Completes when stored; throws when not.
using StoreNewProjectAction = std::function<QCoro::Task<void>(NewProjectAction)>;

// 560 wide, scrolling when tall. Named "projectActionDialog"; its parts "projectActionGroup",
// "projectActionLeadNote", "projectActionArea", "projectActionSection", "projectActionText",
// "projectActionCounter", "projectActionAssignee", "projectActionDue", "projectActionClearDue",
// "projectActionUpdate", "projectActionError", "projectActionCancel" and "projectActionAdd".
class ProjectActionDialog : public QDialog {
    Q_OBJECT

public:
    ProjectActionDialog(QList<DesignActionGroup> groups, StoreNewProjectAction store,
                        QWidget* parent = nullptr);

    // True once the store completed (the dialog then closes itself).
    bool stored() const { return m_stored; }
    const std::optional<QDate>& dueDate() const { return m_due; }

    void reject() override;

private:
    void chooseGroup(int index);
    void chooseArea(const QString& area);
    void showArea();
    void showDue();
    void setSaving(bool saving);
    QCoro::Task<void> pickDue();
    QCoro::Task<void> add();
    const DesignActionGroup* chosen() const;

    QList<DesignActionGroup> m_groups;
    StoreNewProjectAction m_store;
    int m_group = -1;
    QString m_area = QStringLiteral("Operations");
    DesignRecordKind m_section = DesignRecordKind::Meeting;
    QString m_assignee;
    std::optional<QDate> m_due;
    bool m_saving = false;
    bool m_stored = false;

    QComboBox* m_groupList = nullptr;
    QLabel* m_leadNote = nullptr;
    QWidget* m_areaBlock = nullptr;
    QComboBox* m_areaList = nullptr;
    QWidget* m_sectionBlock = nullptr;
    QComboBox* m_sectionList = nullptr;
    QLineEdit* m_action = nullptr;
    QLabel* m_counter = nullptr;
    QWidget* m_assigneeBlock = nullptr;
    QLineEdit* m_assigneeField = nullptr;
    QPushButton* m_dueButton = nullptr;
    QToolButton* m_clearDue = nullptr;
    QPlainTextEdit* m_update = nullptr;
    QLabel* m_error = nullptr;
    QPushButton* m_cancel = nullptr;
    QPushButton* m_addButton = nullptr;
};

// The groups "Add action" offers: none completed, lost or withdrawn, none archived, by project
// name in lower case.
QList<DesignActionGroup> addableActionGroups(const QList<DesignActionGroup>& groups);

} // namespace corvane::design
