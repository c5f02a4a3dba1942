/*
 * Builds the member form from a copy of the member and tracks the edits until the dialog closes.
 * Role, functions and rights live in fields that the widget signals keep current, while name,
 * e-mail, phone and job title stay in their inputs until editResult() reads them. Edits that bear
 * on completeness lead to updateSaveButton(), which hands the decision to memberEditCanSave().
 */
#include "features/team_access/presentation/member_editor_dialog.h"

#include "features/team_access/presentation/team_access_widgets.h"

#include "core/theme/corvane_theme.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace corvane::team_access {

// The rights start from the role as well as the stored flags: a company admin starts with user
// management even if canManageUsers is false, and a manager starts with project allocation even if
// canAssignProjects is false. The widgets are filled before their signals are connected, because
// the handlers reach updateSaveButton(), which uses m_save, and that pointer is not set until the
// button is created near the end.
MemberEditorDialog::MemberEditorDialog(const WorkspaceMember& member, const WorkspaceMember* signedIn, QWidget* parent)
    : QDialog(parent)
    , m_member(member)
    , m_companyRole(member.companyRole)
    , m_specialisms(memberSpecialisms(member))
    , m_canManageUsers(member.canManageUsers || member.isCompanyAdmin())
    , m_canAllocateProjects(member.canAssignProjects || member.companyRole == CompanyRole::Manager) {
    setObjectName(QStringLiteral("memberEditorDialog"));
    setWindowTitle(QStringLiteral("Edit team member"));
    setModal(true);
    setFixedWidth(520);
    CorvaneTheme::apply(this, CorvaneTheme::light());

    auto* layout = new QVBoxLayout(this);
    layout->setSpacing(10);
    auto* title = new QLabel(QStringLiteral("Edit team member"), this);
    title->setObjectName(QStringLiteral("memberEditorTitle"));
    title->setStyleSheet(QStringLiteral("font-size: 18px; font-weight: 800;"));
    layout->addWidget(title);

    // With no signed-in member this passes false. The pointer is used only here and is not kept,
    // so it need not outlive the constructor.
    m_roleMenu = createRoleMenu(signedIn && signedIn->isCompanyAdmin(), this);
    m_roleMenu->setObjectName(QStringLiteral("memberCompanyRole"));
    selectRole(m_roleMenu, m_companyRole);
    layout->addWidget(labelled(QStringLiteral("Company role"), m_roleMenu, this));

    // A stored display name wins whenever it is present, even if empty; the profile name only
    // stands in for an absent one.
    const QString name = member.storedDisplayName.value_or(member.profileFullName.value_or(QString()));
    m_name = createTextInput(QStringLiteral("memberName"), QStringLiteral("e.g. Jane Smith"), this);
    m_name->setText(name);
    layout->addWidget(labelled(QStringLiteral("Name"), m_name, this));

    m_email = createTextInput(QStringLiteral("memberEmail"), QStringLiteral("name@company.co.uk"), this);
    m_email->setText(member.invitedEmail.value_or(QString()));
    m_email->setInputMethodHints(Qt::ImhEmailCharactersOnly | Qt::ImhNoAutoUppercase);
    layout->addWidget(labelled(QStringLiteral("Email and Corvane login"), m_email, this));
    auto* emailNote = new QLabel(
        QStringLiteral("Changing this updates their login. Their existing password and permissions stay the same."), this);
    emailNote->setWordWrap(true);
    emailNote->setStyleSheet(QStringLiteral("color: #6B7280; font-size: 12px;"));
    layout->addWidget(emailNote);

    m_phone = createTextInput(QStringLiteral("memberPhone"), QString(), this);
    m_phone->setText(member.contactPhone.value_or(QString()));
    m_phone->setInputMethodHints(Qt::ImhDialableCharactersOnly);
    layout->addWidget(labelled(QStringLiteral("Contact phone number"), m_phone, this));

    auto* functionsHeading = new QLabel(QStringLiteral("Project functions"), this);
    functionsHeading->setStyleSheet(QStringLiteral("font-weight: 700;"));
    layout->addWidget(functionsHeading);
    auto* chips = new FlowRows(2, this);
    for (TeamSpecialism specialism : allTeamSpecialisms()) {
        auto* chip = new QPushButton(specialismIcon(specialism) + QStringLiteral("  ") + label(specialism), chips);
        chip->setObjectName(QStringLiteral("chip_") + key(specialism));
        chip->setCheckable(true);
        // Set before the connection below, so showing the existing functions does not count as a
        // toggle.
        chip->setChecked(m_specialisms.contains(specialism));
        chip->setProperty("buttonKind", QStringLiteral("segmented"));
        connect(chip, &QPushButton::toggled, this, [this, specialism](bool on) {
            m_specialisms = toggled(m_specialisms, specialism, on);
            updateSaveButton();
        });
        m_chips.insert(specialism, chip);
        chips->addItem(chip);
    }
    layout->addWidget(chips);

    m_jobTitle = createTextInput(QStringLiteral("memberJobTitle"), QStringLiteral("Project Manager, QS, Site Manager..."), this);
    m_jobTitle->setText(member.jobTitle.value_or(QString()));
    layout->addWidget(labelled(QStringLiteral("Job title"), m_jobTitle, this));

    m_manageUsers = new QCheckBox(QStringLiteral("Can manage company users"), this);
    m_manageUsers->setObjectName(QStringLiteral("memberCanManageUsers"));
    m_manageUsers->setChecked(m_canManageUsers);
    // An admin's box is ticked and locked, since that role carries the right with it.
    m_manageUsers->setEnabled(m_companyRole != CompanyRole::CompanyAdmin);
    connect(m_manageUsers, &QCheckBox::toggled, this, [this](bool on) {
        m_canManageUsers = on;
        updateSaveButton();
    });
    layout->addWidget(m_manageUsers);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
    cancel->setObjectName(QStringLiteral("memberEditorCancel"));
    cancel->setProperty("buttonKind", QStringLiteral("text"));
    m_save = new QPushButton(QStringLiteral("Save"), this);
    m_save->setObjectName(QStringLiteral("memberEditorSave"));
    m_save->setDefault(true);
    buttons->addWidget(cancel);
    buttons->addWidget(m_save);
    layout->addLayout(buttons);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_save, &QPushButton::clicked, this, &QDialog::accept);

    // Only the role, e-mail and phone inputs are connected here. Name and job title are left out
    // because memberEditCanSave() does not take them, so typing there cannot change the button.
    connect(m_roleMenu, &QComboBox::currentIndexChanged, this, [this] { chooseRole(roleOf(m_roleMenu)); });
    connect(m_email, &QLineEdit::textChanged, this, &MemberEditorDialog::updateSaveButton);
    connect(m_phone, &QLineEdit::textChanged, this, &MemberEditorDialog::updateSaveButton);
    // Sets the button's first state, as filling the inputs above triggered no handler.
    updateSaveButton();
}

// Applies the rights that come with a role. Manager grants allocation but leaves user management
// as it stands, whereas User clears both. Going from Admin to User and then to Manager therefore
// ends with allocation on and user management off.
void MemberEditorDialog::chooseRole(CompanyRole role) {
    m_companyRole = role;
    switch (role) {
    case CompanyRole::CompanyAdmin:
        m_canManageUsers = true;
        m_canAllocateProjects = true;
        break;
    case CompanyRole::Manager:
        m_canAllocateProjects = true;
        break;
    case CompanyRole::User:
        m_canManageUsers = false;
        m_canAllocateProjects = false;
        break;
    }
    // The right is already stored, so the box is updated silently; otherwise its toggled handler
    // would run for a change the user did not make there. The blocker affects this box only and
    // ends with the function.
    const QSignalBlocker quiet(m_manageUsers);
    m_manageUsers->setChecked(m_canManageUsers);
    m_manageUsers->setEnabled(role != CompanyRole::CompanyAdmin);
    updateSaveButton();
}

void MemberEditorDialog::updateSaveButton() {
    m_save->setEnabled(memberEditCanSave(m_companyRole, m_specialisms, m_phone->text(), m_email->text()));
}

// Reads the inputs at the moment of the call, so it should follow acceptance. The access role is
// worked out from the member as first passed in plus the edited role and functions. The e-mail is
// trimmed and lowercased, whereas the name and phone are only trimmed.
MemberEditResult MemberEditorDialog::editResult() const {
    MemberEditResult result;
    result.companyRole = m_companyRole;
    result.accessRole = accessRoleAfterEdit(m_member, m_companyRole, m_specialisms);
    result.displayName = m_name->text().trimmed();
    // The chosen functions are combined with the typed title, so the result may differ from what
    // the input shows.
    result.jobTitle = jobTitleWithSpecialisms(m_jobTitle->text(), m_specialisms);
    result.contactPhone = m_phone->text().trimmed();
    result.email = m_email->text().trimmed().toLower();
    result.canManageUsers = m_canManageUsers;
    result.canAllocateProjects = m_canAllocateProjects;
    return result;
}

} // namespace corvane::team_access
