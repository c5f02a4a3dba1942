#pragma once

#include "features/team_access/presentation/team_access_rules.h"

#include <QDialog>
#include <QMap>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;

namespace corvane::team_access {

// "Edit team member": a member's company role, name, login e-mail, phone, project functions, job
// title and user-management right. Modal; "Save" is offered only for a complete entry (a role
// or a function, a phone number, an e-mail shape) and accepts the dialog, whose editResult() then
// holds the entry. Admin may be chosen only when the signed-in member (may be null) is an admin.
class MemberEditorDialog : public QDialog {
    Q_OBJECT

public:
    MemberEditorDialog(const WorkspaceMember& member, const WorkspaceMember* signedIn, QWidget* parent = nullptr);

    MemberEditResult editResult() const;

    CompanyRole companyRole() const { return m_companyRole; }
    const TeamSpecialisms& specialisms() const { return m_specialisms; }

private:
    void chooseRole(CompanyRole role);
    void updateSaveButton();

    WorkspaceMember m_member;
    CompanyRole m_companyRole;
    TeamSpecialisms m_specialisms;
    bool m_canManageUsers;
    bool m_canAllocateProjects;

    QComboBox* m_roleMenu;
    QLineEdit* m_name;
    QLineEdit* m_email;
    QLineEdit* m_phone;
    QLineEdit* m_jobTitle;
    QCheckBox* m_manageUsers;
    QPushButton* m_save;
    QMap<TeamSpecialism, QPushButton*> m_chips;
};

} // namespace corvane::team_access
