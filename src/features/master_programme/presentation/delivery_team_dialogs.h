#pragma once
// The two choosers of a row's delivery team: the allocated Account Manager among the senior
// managers offered (the "TBC" placeholder first), and the project manager or quantity surveyor
// among the staff candidates. Both only choose: they close with the choice, or none, and write
// nothing.
#include "features/permissions/domain/workspace_member.h"
#include "features/master_programme/domain/master_programme_people.h"

#include <QDialog>
#include <QLabel>
#include <QList>
#include <QPointer>

#include <optional>

#include <qcoro/qcorotask.h>

class QLineEdit;
class QPushButton;
class QVBoxLayout;

namespace corvane::master_programme {

class AllocatedManagerEditorDialog : public QDialog {
    Q_OBJECT

public:
    AllocatedManagerEditorDialog(QString projectName, std::optional<QString> currentManager,
                                 QList<permissions::WorkspaceMember> members, QWidget* parent = nullptr);

    const std::optional<QString>& selectedId() const { return m_selected; }
    // The first offered member with the selected id.
    std::optional<permissions::WorkspaceMember> choice() const;
    QPushButton* updateButton() const { return m_update; }
    // The entry of a member ("allocated-manager-<id>"), or null.
    QWidget* entryFor(const QString& memberId) const;

    static QCoro::Task<std::optional<permissions::WorkspaceMember>> ask(QWidget* context, QString projectName,
                                                                        std::optional<QString> currentManager,
                                                                        QList<permissions::WorkspaceMember> members);

private:
    void select(const QString& memberId);
    void renderList();

    QList<permissions::WorkspaceMember> m_members;
    std::optional<QString> m_selected;
    QVBoxLayout* m_list = nullptr;
    QPushButton* m_update = nullptr;
};

class StaffEditorDialog : public QDialog {
    Q_OBJECT

public:
    StaffEditorDialog(QString projectName, ProjectStaffRole role, std::optional<QString> currentName,
                      QList<StaffCandidate> candidates, QWidget* parent = nullptr);

    const std::optional<StaffCandidate>& selected() const { return m_selected; }
    QLineEdit* searchField() const { return m_search; }
    QPushButton* saveButton() const { return m_save; }
    // The names listed, in order.
    QStringList listedNames() const;
    // The entry of a listed candidate ("staff-candidate-<name>"), or null.
    QWidget* entryFor(const QString& name) const;
    // The no-match text while shown, or null.
    QLabel* emptyText() const { return m_empty; }

    static QCoro::Task<std::optional<StaffCandidate>> ask(QWidget* context, QString projectName, ProjectStaffRole role,
                                                          std::optional<QString> currentName,
                                                          QList<StaffCandidate> candidates);

private:
    void choose(const StaffCandidate& candidate);
    void renderList();

    QList<StaffCandidate> m_candidates;
    QString m_searchText;
    std::optional<StaffCandidate> m_selected;
    QLineEdit* m_search = nullptr;
    QVBoxLayout* m_list = nullptr;
    QPointer<QLabel> m_empty;
    QPushButton* m_save = nullptr;
};

// The second line of a staff candidate: TBC, a resource without login, an existing contact or a
// team member.
QString staffCandidateSecondLine(const StaffCandidate& candidate);

} // namespace corvane::master_programme
