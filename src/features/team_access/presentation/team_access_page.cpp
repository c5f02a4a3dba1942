/*
 * Draws the team access page and runs its actions: inviting, editing and removing people, and
 * cancelling invitations. Watched provider values land in m_workspace, m_member, m_members and
 * m_invitations, and each arrival calls a render method that works from those fields alone.
 * render() chooses between a single state panel and the full body, and only past its checks does
 * it build the body and start watching the two lists. The actions are coroutines: they await the
 * repository, then invalidate providers so that fresh data comes back through the same watches.
 * The page can be destroyed during an await, so each action tests a QPointer to it before touching
 * a member again.
 */
#include "features/team_access/presentation/team_access_page.h"

#include "features/permissions/data/permissions_providers.h"
#include "features/team_access/presentation/member_editor_dialog.h"
#include "features/team_access/presentation/team_access_widgets.h"
#include "features/workspaces/data/workspace_providers.h"

#include "core/async/tasks.h"
#include "core/state/provider_container.h"
#include "core/state/watch_with.h"
#include "core/sync/background_sync.h"
#include "core/sync/sync_pulses.h"
#include "core/navigation/page_navigator.h"
#include "core/theme/corvane_snack_bar.h"
#include "shared/portal_shell/desktop_portal_shell.h"
#include "shared/portal_shell/flow_layout.h"
#include "shared/widgets/progress_ring.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QStringList>
#include <QVBoxLayout>

#include <qcoro/qcorosignal.h>

namespace corvane::team_access {

namespace {

using permissions::WorkspaceInvitation;

const QString kAdminIcon = QStringLiteral("\u2699");
const QString kEngineerIcon = QStringLiteral("\u2692");
const QString kPersonIcon = QStringLiteral("\u263A");
const QString kLockIcon = QStringLiteral("\u26BF");
const QString kMailIcon = QStringLiteral("\u2709");

// An exception_ptr can only be inspected by rethrowing it, so this throws and catches on the spot.
// Anything not derived from std::exception falls through the empty handler to the fixed text. The
// pointer must not be null; callers pass std::current_exception() from inside a catch block.
QString errorText(std::exception_ptr failure) {
    try {
        std::rethrow_exception(failure);
    } catch (const std::exception& error) {
        return QString::fromUtf8(error.what());
    } catch (...) {
    }
    return QStringLiteral("Unknown error");
}

// Taking index 0 moves the remaining items down, so the loop ends when takeAt() returns null. A
// layout item does not own its widget, which is why the two are deleted separately. A nested
// layout would lose its item here but leave its widgets behind, so the lists cleared this way hold
// widgets directly.
void clearLayout(QVBoxLayout* layout) {
    while (QLayoutItem* item = layout->takeAt(0)) {
        if (QWidget* widget = item->widget()) {
            // Out of the page at once, so nothing finds a replaced row before it is deleted.
            widget->setParent(nullptr);
            // Deferred, because a click on a row's own button starts an action that ends in a
            // refresh of this list; deleting directly could destroy the button while its signal is
            // still being delivered.
            widget->deleteLater();
        }
        delete item;
    }
}

QLabel* line(const QString& text, const QString& objectName, QWidget* parent, const QString& style = {}) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(objectName);
    if (!style.isEmpty()) {
        label->setStyleSheet(style);
    }
    return label;
}

// A line that wraps onto more lines rather than widening its row past a narrow window.
QLabel* wrappingLine(const QString& text, const QString& objectName, QWidget* parent, const QString& style = {}) {
    QLabel* label = line(text, objectName, parent, style);
    label->setWordWrap(true);
    // Word wrap alone still lets the size hint claim width. With Ignored the layout disregards
    // that hint, so a long name or address takes the room it is given instead of pushing the row
    // wider.
    label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    return label;
}

// Absent, empty and blank-only text all come out as an empty string, so callers need a single
// isEmpty() test.
QString trimmed(const std::optional<QString>& text) {
    return text.value_or(QString()).trimmed();
}

QPushButton* textButton(const QString& text, const QString& objectName, QWidget* parent) {
    auto* button = new QPushButton(text, parent);
    button->setObjectName(objectName);
    button->setProperty("buttonKind", QStringLiteral("text"));
    return button;
}

// A bordered entry of the members or invitations list, its icon tile at the top left; the caller
// lays out the rest of the row after it.
QHBoxLayout* startListRow(QFrame* row, const QString& icon, const QString& iconName) {
    // The selector is built from the row's object name, so the row must be named before this call.
    // A row named memberRow gets "QFrame#memberRow { ... }". The name also keeps the border off
    // the labels inside, since QLabel is itself a QFrame and a bare QFrame rule would frame them
    // too.
    row->setStyleSheet(QStringLiteral("QFrame#%1 { border: 1px solid #E5E7EB; border-radius: 10px; }")
                           .arg(row->objectName()));
    auto* layout = new QHBoxLayout(row);
    auto* tile =
        line(icon, iconName, row,
             QStringLiteral("background: #EEF2FF; color: #4F46E5; border-radius: 8px; font-size: 20px;"));
    tile->setFixedSize(42, 42);
    tile->setAlignment(Qt::AlignCenter);
    layout->addWidget(tile, 0, Qt::AlignTop);
    return layout;
}

// While `state` is loading or failed, `list` shows that instead of rows and `count` is blank;
// returns whether it did.
template<typename State>
bool showListProgress(const State& state, QVBoxLayout* list, QLabel* count, const QString& icon,
                      const QString& failedTitle, QWidget* parent) {
    if (!state.isLoading() && !state.hasError()) {
        return false;
    }
    count->clear();
    // Loading is asked first, so a state that reports both loading and an error shows the loading
    // panel.
    list->addWidget(state.isLoading() ? createLoadingPanel(parent)
                                      : createMessagePanel(icon, failedTitle, state.errorMessage(), parent));
    return true;
}

} // namespace

// The content layout starts with nothing but a stretch; state panels and the body are later
// inserted at index 0, above it. The watches come last because their callbacks call render(),
// which inserts into m_content and so needs that layout to exist.
TeamAccessPage::TeamAccessPage(ProviderContainer& container, PageNavigator* router, Options options,
                               QWidget* parent)
    : QWidget(parent)
    , m_container(container)
    , m_router(router)
    , m_options(std::move(options)) {
    setObjectName(QStringLiteral("teamAccessPage"));
    auto* content = new QWidget(this);
    content->setObjectName(QStringLiteral("teamAccessContent"));
    m_content = new QVBoxLayout(content);
    m_content->setContentsMargins(0, 0, 0, 0);
    m_content->setSpacing(16);
    // Takes up the spare height, so whatever is inserted above it stays at the top of the page.
    m_content->addStretch(1);

    DesktopPortalShell::Options shell;
    shell.title = QStringLiteral("Team Access");
    shell.subtitle = QStringLiteral("Invite team members and manage their Corvane roles.");
    shell.currentRoute = QStringLiteral("/team-access");
    shell.child = content;
    shell.backRoute = QStringLiteral("/dashboard");
    shell.actionsWidthFactor = 0.48;
    shell.actionsBreakpoint = 980;
    shell.scrollable = true;
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new DesktopPortalShell(m_container, m_router, std::move(shell), this));

    // The callback holds a bare pointer to this page, so the registration must not outlive it; the
    // destructor withdraws it.
    BackgroundSync::protect(this, [this] { return hasUnsavedWork(); });

    // Workspace and member may arrive in either order. Each callback stores its own value and
    // renders from both fields, so the order does not change the final result.
    watchWith(this, m_container, workspaces::activeWorkspaceProvider, [this](const WorkspaceState& value) {
        m_workspace = value;
        render();
    });
    watchWith(this, m_container, permissions::currentWorkspaceMemberProvider, [this](const MemberState& value) {
        m_member = value;
        render();
    });
    // The pulse's number is ignored; that it fired is the whole message.
    watchWith(
        this, m_container, manualRefreshPulseProvider, [this](const int&) { onManualRefresh(); }, false);
}

// Ends the registration made in the constructor before the object its callback points to is gone.
TeamAccessPage::~TeamAccessPage() {
    BackgroundSync::remove(this);
}

// True while an invitation is being sent, while a project function is ticked, or while a text
// field holds anything. The text is not trimmed, so a single space counts. The company role does
// not count: picking another role and nothing else leaves this false.
bool TeamAccessPage::hasUnsavedWork() const {
    if (m_inviting || !m_inviteSpecialisms.isEmpty()) {
        return true;
    }
    for (const QLineEdit* field : {m_inviteEmail, m_inviteName, m_invitePhone, m_inviteJobTitle}) {
        // The fields exist only after buildBody() has run, and this can be asked earlier, for
        // instance while the workspace is still loading.
        if (field && !field->text().isEmpty()) {
            return true;
        }
    }
    return false;
}

QString TeamAccessPage::lastMessage() const {
    return m_lastMessage;
}

// Two levels are unwrapped: the state may have no value yet, and a value that arrived may itself
// be empty. The pointer leads into m_member, which the watch callback overwrites, so it must not
// be kept across a co_await; editMember() copies the member for that reason.
const WorkspaceMember* TeamAccessPage::signedInMember() const {
    const auto* member = m_member.valueIfAny();
    return member && *member ? &**member : nullptr;
}

// Returns a copy of the id, which stays usable across an await. Empty stands for "not loaded" as
// well as "no workspace", so render() rules out loading and error before it reads empty as no
// workspace.
std::optional<QString> TeamAccessPage::workspaceId() const {
    const auto* workspace = m_workspace.valueIfAny();
    if (workspace && *workspace) {
        return (*workspace)->id;
    }
    return std::nullopt;
}

// Takes the place of the previous state panel and hides the body. The body is hidden rather than
// destroyed, so a half-typed invitation survives a passing loading or error state. Passing null
// only clears the panel and still leaves the body hidden, so the caller has to show it.
void TeamAccessPage::showStatePanel(QWidget* panel) {
    if (m_statePanel) {
        // deleteLater() waits for the event loop, so without hide() the old panel would stay
        // visible beside the new one until then.
        m_statePanel->hide();
        m_statePanel->deleteLater();
    }
    m_statePanel = panel;
    if (m_body) {
        m_body->hide();
    }
    if (panel) {
        m_content->insertWidget(0, panel);
    }
}

// The checks run in a fixed order and the first that applies wins: with the workspace still
// loading and the member already failed, the loading panel is shown. Past the last check there is
// a workspace id and a signed-in member who is a manager or a company admin, which the rest of the
// method relies on.
void TeamAccessPage::render() {
    if (m_workspace.isLoading()) {
        showStatePanel(createLoadingPanel(this));
        return;
    }
    if (m_workspace.hasError()) {
        showStatePanel(createMessagePanel(QStringLiteral("\u26A0"), QStringLiteral("Team access could not load"),
                                          m_workspace.errorMessage(), this));
        return;
    }
    const std::optional<QString> workspace = workspaceId();
    if (!workspace) {
        showStatePanel(createMessagePanel(QStringLiteral("\u25A6"), QStringLiteral("No company workspace found"),
                                          QStringLiteral("Create or join a company workspace first."), this));
        return;
    }
    if (m_member.isLoading()) {
        showStatePanel(createLoadingPanel(this));
        return;
    }
    if (m_member.hasError()) {
        showStatePanel(createMessagePanel(kLockIcon, QStringLiteral("Permissions could not load"), m_member.errorMessage(), this));
        return;
    }
    const WorkspaceMember* member = signedInMember();
    // No member record is treated the same as a member without the role. A manager gets in as
    // well, but with less: the admin role is withheld in the invite menu, and the buttons on admin
    // rows are disabled.
    if (!member || (member->companyRole != CompanyRole::Manager && !member->isCompanyAdmin())) {
        showStatePanel(createMessagePanel(kLockIcon, QStringLiteral("Company admin access required"),
                                          QStringLiteral("Only company admins and approved managers can manage team members."),
                                          this));
        return;
    }
    showStatePanel(nullptr);
    // Built once and kept. Later passes only update it, so typed text and ticked tiles stay as
    // they were.
    if (!m_body) {
        buildBody();
    }
    m_body->show();
    m_rolePill->setText(QStringLiteral("\u2714 ") + permissions::label(member->companyRole));
    setAdminAllowed(m_inviteRole, member->isCompanyAdmin());
    // The signed-in member can lose the admin role while the page is open with the admin role
    // already chosen in the form. The choice then drops back to User, so it is not left on a role
    // this member may not give.
    if (!member->isCompanyAdmin() && roleOf(m_inviteRole) == CompanyRole::CompanyAdmin) {
        selectRole(m_inviteRole, CompanyRole::User);
    }
    // Comes before the two list renders, because on a change of workspace it empties the stored
    // lists and the old rows are not drawn again. The lists are redrawn even when the workspace is
    // the same, since the buttons on member rows depend on the signed-in member's role.
    watchLists(*workspace);
    renderMembers();
    renderInvitations();
}

// m_body has to be assigned before the panel builders run, as they use it as the parent. They also
// fill the label, field and list pointers that the render methods need, so those pointers become
// usable together.
void TeamAccessPage::buildBody() {
    m_body = new QWidget(this);
    m_body->setObjectName(QStringLiteral("teamAccessBody"));
    auto* layout = new QVBoxLayout(m_body);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(16);
    layout->addWidget(buildOverviewPanel());
    layout->addWidget(buildInvitePanel());
    layout->addWidget(buildMembersPanel());
    layout->addWidget(buildInvitationsPanel());
    m_content->insertWidget(0, m_body);
}

QWidget* TeamAccessPage::buildOverviewPanel() {
    QFrame* panel = createLightPanel(QStringLiteral("overviewPanel"), m_body);
    auto* row = new QHBoxLayout;
    row->addWidget(createPanelHeader(kAdminIcon, QStringLiteral("Contractor company admin area"),
                                     QStringLiteral("Use this for contractor users only. The private Corvane business admin "
                                                    "portal stays separate."),
                                     panel),
                   1);
    // The text is a placeholder; render() writes the signed-in member's role over it in the same
    // pass.
    m_rolePill = createPill(QStringLiteral("Admin"), panel);
    m_rolePill->setObjectName(QStringLiteral("signedInRolePill"));
    row->addWidget(m_rolePill, 0, Qt::AlignVCenter);
    // Relies on createLightPanel() having given the panel a QVBoxLayout; the other panel builders
    // make the same assumption.
    static_cast<QVBoxLayout*>(panel->layout())->addLayout(row);
    return panel;
}

QWidget* TeamAccessPage::buildInvitePanel() {
    QFrame* panel = createLightPanel(QStringLiteral("invitePanel"), m_body);
    auto* layout = static_cast<QVBoxLayout*>(panel->layout());
    layout->addWidget(createPanelHeader(QStringLiteral("\u271A"), QStringLiteral("Invite team member"),
                                        QStringLiteral("Add their details and choose their company access and project functions."),
                                        panel));

    auto* sections = new FlowRows(2, panel, 1050, 24);

    auto* person = new QWidget(sections);
    auto* personLayout = new QVBoxLayout(person);
    personLayout->setContentsMargins(0, 0, 0, 0);
    personLayout->addWidget(line(QStringLiteral("PERSON & ACCESS"), QStringLiteral("sectionTitle"), person,
                                 QStringLiteral("font-size: 11px; font-weight: 800; letter-spacing: 1px;")));
    auto* inputs = new FlowRows(2, person, 500, 14);
    m_inviteName = createTextInput(QStringLiteral("inviteName"), QStringLiteral("Full name"), inputs);
    m_inviteEmail = createTextInput(QStringLiteral("inviteEmail"), QStringLiteral("name@company.co.uk"), inputs);
    // Input hints steer an on-screen keyboard and do not reject text typed on a physical one, so
    // they are no validation. The OR keeps the hints the field already carries. The phone field
    // works the same way.
    m_inviteEmail->setInputMethodHints(m_inviteEmail->inputMethodHints() | Qt::ImhEmailCharactersOnly);
    m_invitePhone = createTextInput(QStringLiteral("invitePhone"), QStringLiteral("Required"), inputs);
    m_invitePhone->setInputMethodHints(m_invitePhone->inputMethodHints() | Qt::ImhDialableCharactersOnly);
    m_inviteJobTitle = createTextInput(QStringLiteral("inviteJobTitle"), QStringLiteral("e.g. Contracts Manager"), inputs);
    m_inviteRole = createRoleMenu(false, inputs);
    m_inviteRole->setObjectName(QStringLiteral("inviteCompanyRole"));
    selectRole(m_inviteRole, CompanyRole::User);
    inputs->addItem(labelled(QStringLiteral("Name"), m_inviteName, inputs));
    inputs->addItem(labelled(QStringLiteral("Email address"), m_inviteEmail, inputs));
    inputs->addItem(labelled(QStringLiteral("Contact phone number"), m_invitePhone, inputs));
    inputs->addItem(labelled(QStringLiteral("Job title"), m_inviteJobTitle, inputs));
    inputs->addItem(labelled(QStringLiteral("Company role"), m_inviteRole, inputs));
    personLayout->addWidget(inputs);
    personLayout->addStretch(1);

    auto* functions = new QWidget(sections);
    auto* functionsLayout = new QVBoxLayout(functions);
    functionsLayout->setContentsMargins(0, 0, 0, 0);
    functionsLayout->addWidget(line(QStringLiteral("PROJECT FUNCTIONS"), QStringLiteral("sectionTitle"), functions,
                                    QStringLiteral("font-size: 11px; font-weight: 800; letter-spacing: 1px;")));
    functionsLayout->addWidget(line(QStringLiteral("Select all that apply."), QStringLiteral("sectionNote"), functions,
                                    QStringLiteral("color: #6B7280;")));
    auto* tiles = new FlowRows(2, functions, 440, 10);
    for (TeamSpecialism specialism : allTeamSpecialisms()) {
        auto* tile = new FunctionTile(specialismIcon(specialism) + QStringLiteral("  ") + label(specialism), tiles);
        tile->setObjectName(QStringLiteral("tile_") + key(specialism));
        tile->setStyleSheet(QStringLiteral("QCheckBox { padding: 8px; border: 1px solid #E5E7EB; border-radius: 8px; }"
                                           "QCheckBox:checked { background: #EEF2FF; border-color: #6366F1; }"));
        // Each tile captures its own specialism by value, since the loop variable is gone by the
        // time of a click. The signal fires for clicks and for setChecked() alike, so
        // m_inviteSpecialisms follows the ticks however they change.
        connect(tile, &QCheckBox::toggled, this, [this, specialism](bool on) {
            m_inviteSpecialisms = toggled(m_inviteSpecialisms, specialism, on);
        });
        m_inviteTiles.append(tile);
        tiles->addItem(tile);
    }
    functionsLayout->addWidget(tiles);
    functionsLayout->addStretch(1);

    sections->addItem(person);
    sections->addItem(functions);
    layout->addWidget(sections);

    auto* footer = new QHBoxLayout;
    footer->addWidget(wrappingLine(QStringLiteral("Project allocations are managed in Master Programme."), QStringLiteral("inviteNote"),
                           panel, QStringLiteral("color: #6B7280;")),
                      1);
    m_inviteSpinner = new ProgressRing(QColor(0x4F, 0x46, 0xE5), panel);
    m_inviteSpinner->setFixedSize(18, 18);
    m_inviteSpinner->hide();
    footer->addWidget(m_inviteSpinner);
    // A half-filled invite holds the user on the page; Cancel is the way to let it go.
    m_cancelInvitation = textButton(QStringLiteral("Cancel"), QStringLiteral("cancelInvitation"), panel);
    connect(m_cancelInvitation, &QPushButton::clicked, this, [this] { clearInviteForm(); });
    footer->addWidget(m_cancelInvitation);
    m_saveInvitation = new QPushButton(QStringLiteral("\u271A  Save invitation"), panel);
    m_saveInvitation->setObjectName(QStringLiteral("saveInvitation"));
    // A clicked signal cannot await, so the coroutine is started and left to run; it reports its
    // own outcome through showMessage().
    connect(m_saveInvitation, &QPushButton::clicked, this, [this] { fireAndForget(createInvite()); });
    footer->addWidget(m_saveInvitation);
    layout->addLayout(footer);
    return panel;
}

QWidget* TeamAccessPage::buildMembersPanel() {
    QFrame* panel = createLightPanel(QStringLiteral("membersPanel"), m_body);
    auto* layout = static_cast<QVBoxLayout*>(panel->layout());
    // The header creates the count label and hands it back through the last argument, so
    // m_membersCount is usable only after this call. The invitations panel gets its count label
    // the same way.
    layout->addWidget(createPanelHeader(QStringLiteral("\u2637"), QStringLiteral("Company team"), QString(), panel, &m_membersCount));
    m_membersCount->setObjectName(QStringLiteral("membersCount"));
    m_membersList = new QVBoxLayout;
    m_membersList->setSpacing(8);
    layout->addLayout(m_membersList);
    return panel;
}

QWidget* TeamAccessPage::buildInvitationsPanel() {
    QFrame* panel = createLightPanel(QStringLiteral("invitationsPanel"), m_body);
    auto* layout = static_cast<QVBoxLayout*>(panel->layout());
    layout->addWidget(createPanelHeader(kMailIcon, QStringLiteral("Pending invitations"), QString(), panel, &m_invitationsCount));
    m_invitationsCount->setObjectName(QStringLiteral("invitationsCount"));
    m_invitationsList = new QVBoxLayout;
    m_invitationsList->setSpacing(8);
    layout->addLayout(m_invitationsList);
    return panel;
}

// Keeps one pair of list watches, tied to one workspace id. render() calls this on every full
// pass, so the early return matters: without it each pass would throw away the loaded lists and
// subscribe again.
void TeamAccessPage::watchLists(const QString& workspaceId) {
    if (m_listsWorkspaceId == workspaceId) {
        return;
    }
    // The old watches go first, so a late value from the previous workspace cannot be written into
    // the fields reset below.
    delete m_membersWatch;
    delete m_invitationsWatch;
    m_listsWorkspaceId = workspaceId;
    // Forgets the previous workspace's data. Besides drawing wrong rows, a leftover member list
    // would be handed to the edit and removal checks under the new workspace id.
    m_members = MembersState();
    m_invitations = InvitationsState();
    m_membersWatch = watchWith(this, m_container, permissions::workspaceMembersProvider(workspaceId),
                               [this](const MembersState& value) {
                                   m_members = value;
                                   renderMembers();
                               });
    m_invitationsWatch = watchWith(this, m_container, permissions::workspaceInvitationsProvider(workspaceId),
                                   [this](const InvitationsState& value) {
                                       m_invitations = value;
                                       renderInvitations();
                                   });
}

// Rebuilds every row from m_members, both when the list changes and when render() runs. The layout
// is cleared before anything else is added, because the progress panel and the empty notice go
// into the same layout as the rows.
void TeamAccessPage::renderMembers() {
    if (!m_membersList) {
        return;
    }
    clearLayout(m_membersList);
    if (showListProgress(m_members, m_membersList, m_membersCount, QStringLiteral("\u2298"),
                         QStringLiteral("Members could not load"), m_body)) {
        return;
    }
    // Reached only when the state is neither loading nor failed, so there is a value to read. The
    // reference points into m_members and holds for the loop, as nothing in it reassigns the
    // field.
    const QList<WorkspaceMember>& members = m_members.value();
    updateMembersCount();
    if (members.isEmpty()) {
        m_membersList->addWidget(createEmptyState(QStringLiteral("No team members found yet."), m_body));
        return;
    }
    for (const WorkspaceMember& member : members) {
        m_membersList->addWidget(memberRow(member));
    }
}

// Builds one row and wires its buttons. The button handlers capture a copy of the member, because
// the list this reference points into is replaced whenever new data arrives, while the row may
// still be on screen.
QWidget* TeamAccessPage::memberRow(const WorkspaceMember& member) {
    auto* row = new QFrame(m_body);
    row->setObjectName(QStringLiteral("memberRow"));
    // All rows share one object name, so the id is kept as a property to tell them apart.
    row->setProperty("memberId", member.id);
    // The admin test comes first and settles the icon, whatever companyRole holds.
    const QString icon = member.isCompanyAdmin()                        ? kAdminIcon
                         : member.companyRole == CompanyRole::Manager ? kEngineerIcon
                                                                      : kPersonIcon;
    QHBoxLayout* layout = startListRow(row, icon, QStringLiteral("memberIcon"));

    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    texts->addWidget(wrappingLine(member.displayName(), QStringLiteral("memberName"), row, QStringLiteral("font-weight: 800;")));
    // Collected first and joined afterwards, so a missing part leaves no stray gap: a member with
    // only a phone number shows just that number, and one with neither gets no contact line at
    // all.
    QStringList contact;
    if (!trimmed(member.invitedEmail).isEmpty()) {
        contact << trimmed(member.invitedEmail);
    }
    if (!trimmed(member.contactPhone).isEmpty()) {
        contact << trimmed(member.contactPhone);
    }
    if (!contact.isEmpty()) {
        texts->addWidget(wrappingLine(contact.join(QStringLiteral("   ")), QStringLiteral("memberContact"), row,
                              QStringLiteral("color: #4B5563;")));
    }
    // A blank job title falls back to the label of the access role, so the text after the dot is
    // not left empty by a title of spaces.
    const QString jobTitle = trimmed(member.jobTitle).isEmpty() ? permissions::label(member.accessRole) : trimmed(member.jobTitle);
    texts->addWidget(wrappingLine(permissions::label(member.companyRole) + QStringLiteral(" \u00B7 ") + jobTitle,
                          QStringLiteral("memberRoles"), row, QStringLiteral("color: #4B5563;")));
    QStringList rights;
    if (member.canAssignProjects) {
        rights << QStringLiteral("Can allocate projects");
    }
    if (member.canManageUsers) {
        rights << QStringLiteral("Can manage users");
    }
    if (!rights.isEmpty()) {
        texts->addWidget(wrappingLine(rights.join(QStringLiteral(" \u00B7 ")), QStringLiteral("memberRights"), row,
                              QStringLiteral("color: #6B7280; font-size: 12px;")));
    }
    layout->addLayout(texts, 1);
    layout->addWidget(line(member.status, QStringLiteral("memberStatus"), row, QStringLiteral("color: #374151;")));

    const WorkspaceMember* signedIn = signedInMember();
    const bool signedInAdmin = signedIn && signedIn->isCompanyAdmin();
    auto* edit = textButton(QStringLiteral("\u270E Edit"), QStringLiteral("memberEdit"), row);
    // Admin rows can be edited only by an admin. With no signed-in member known, signedInAdmin is
    // false and admin rows stay locked.
    edit->setEnabled(signedInAdmin || !member.isCompanyAdmin());
    auto* remove = textButton(QStringLiteral("\u2716 Remove"), QStringLiteral("memberRemove"), row);
    // Adds one rule to the one for Edit: no one removes themselves. For a signed-in manager, their
    // own row has Edit on and Remove off, an admin's row has both off, and an ordinary user's row
    // has both on. These states date from when the row was drawn, so editMember() and
    // removeMember() check again on the click.
    remove->setEnabled((!signedIn || signedIn->id != member.id) && (signedInAdmin || !member.isCompanyAdmin()));
    layout->addWidget(edit);
    layout->addWidget(remove);
    connect(edit, &QPushButton::clicked, this, [this, member] { fireAndForget(editMember(member)); });
    connect(remove, &QPushButton::clicked, this, [this, member] { fireAndForget(removeMember(member)); });
    return row;
}

// The count is of the rows listed: a pending invitee is shown under the invitations, not here.
void TeamAccessPage::updateMembersCount() {
    const QList<WorkspaceMember>* members = m_members.valueIfAny();
    // With no label or no list yet the text is left alone, which keeps the blank that
    // showListProgress() set. Only a count of exactly 1 takes the singular; 0 reads "0 active or
    // invited workspace members."
    if (!m_membersCount || !members) {
        return;
    }
    const qsizetype count = members->size();
    m_membersCount->setText(count == 1 ? QStringLiteral("1 active or invited workspace member.")
                                       : QString::number(count) + QStringLiteral(" active or invited workspace members."));
}

// Redraws the invitations list in the same order as renderMembers(): clear, then progress or
// error, then the empty notice or the rows.
void TeamAccessPage::renderInvitations() {
    updateMembersCount();
    if (!m_invitationsList) {
        return;
    }
    clearLayout(m_invitationsList);
    if (showListProgress(m_invitations, m_invitationsList, m_invitationsCount, kMailIcon,
                         QStringLiteral("Invitations could not load"), m_body)) {
        return;
    }
    // Accepted, expired and cancelled invitations are done with: accepted ones are members now.
    QList<WorkspaceInvitation> shown;
    for (const WorkspaceInvitation& invitation : m_invitations.value()) {
        if (invitation.status == QLatin1String("pending")) {
            shown.append(invitation);
        }
    }
    // Counts the filtered list, not what the provider delivered: five invitations of which two are
    // pending give "2 invitations recorded."
    m_invitationsCount->setText(shown.size() == 1 ? QStringLiteral("1 invitation recorded.")
                                                  : QString::number(shown.size()) + QStringLiteral(" invitations recorded."));
    if (shown.isEmpty()) {
        m_invitationsList->addWidget(createEmptyState(QStringLiteral("No pending invitations."), m_body));
        return;
    }
    for (const WorkspaceInvitation& invitation : shown) {
        m_invitationsList->addWidget(invitationRow(invitation));
    }
}

// Builds one row: a title, a run of pills and, where it applies, a Cancel button. The pill texts
// are gathered first, so optional ones can be left out before any label is made.
QWidget* TeamAccessPage::invitationRow(const WorkspaceInvitation& invitation) {
    auto* row = new QFrame(m_body);
    row->setObjectName(QStringLiteral("invitationRow"));
    row->setProperty("invitationId", invitation.id);
    QHBoxLayout* layout = startListRow(row, kMailIcon, QStringLiteral("invitationIcon"));

    auto* texts = new QVBoxLayout;
    const QString title = invitation.displayLabel();
    texts->addWidget(wrappingLine(title, QStringLiteral("invitationLabel"), row, QStringLiteral("font-weight: 800;")));
    // The pills wrap onto further rows in a narrow window.
    auto* pills = new FlowLayout(nullptr, 6);
    QStringList pillTexts;
    // When the title is already the email address, a pill with the same text would show it twice.
    if (invitation.invitedEmail != title) {
        pillTexts << invitation.invitedEmail;
    }
    pillTexts << permissions::label(invitation.companyRole);
    pillTexts << (trimmed(invitation.jobTitle).isEmpty() ? permissions::label(invitation.accessRole) : trimmed(invitation.jobTitle));
    if (!trimmed(invitation.contactPhone).isEmpty()) {
        pillTexts << trimmed(invitation.contactPhone);
    }
    pillTexts << invitation.status;
    // The creation time is converted to local time before formatting. An invitation without one
    // still gets a pill that says so.
    pillTexts << (invitation.createdAt
                      ? invitation.createdAt->toLocal().toQDateTime().toString(QStringLiteral("dd/MM/yy HH:mm"))
                      : QStringLiteral("Not dated"));
    for (const QString& text : pillTexts) {
        QLabel* pill = createPill(text, row);
        pill->setObjectName(QStringLiteral("invitationPill"));
        pills->addWidget(pill);
    }
    texts->addLayout(pills);
    layout->addLayout(texts, 1);
    // This asks isPending(), while the list was filtered on the status text. An invitation that
    // passed the filter but for which this is false is shown without a Cancel button.
    if (invitation.isPending()) {
        auto* cancel = textButton(QStringLiteral("\u2715 Cancel"), QStringLiteral("invitationCancel"), row);
        // Copied for the handler, since the invitation belongs to a local list in
        // renderInvitations() that is gone by the time of a click.
        const QString id = invitation.id;
        connect(cancel, &QPushButton::clicked, this, [this, id] { fireAndForget(cancelInvite(id)); });
        layout->addWidget(cancel);
    }
    return row;
}

// Refetches both lists, but only while this page is in front; a pulse that arrives at another time
// is dropped, not saved for later. Without an isCurrentRoute callback the page counts as current.
void TeamAccessPage::onManualRefresh() {
    if (m_options.isCurrentRoute && !m_options.isCurrentRoute()) {
        return;
    }
    // A dialog over the page stands for a route above it: the page is not the current route then.
    if (QWidget* modal = QApplication::activeModalWidget(); modal && modal != window()) {
        return;
    }
    dropLists(true, true);
}

// Invalidates the providers and changes no field itself: the new values come back through the
// watches set up in watchLists(), which redraw the rows. Callers name only the lists their action
// touched. Without a workspace there is nothing to refetch.
void TeamAccessPage::dropLists(bool members, bool invitations) {
    const std::optional<QString> workspace = workspaceId();
    if (!workspace) {
        return;
    }
    if (members) {
        m_container.invalidate(permissions::workspaceMembersProvider(*workspace));
    }
    if (invitations) {
        m_container.invalidate(permissions::workspaceInvitationsProvider(*workspace));
    }
}

// Keeps the text for lastMessage() as well, which still returns it after the snack bar has gone.
void TeamAccessPage::showMessage(const QString& text) {
    m_lastMessage = text;
    showCorvaneSnackBar(this, text);
}

// The flag does two jobs beyond the buttons: createInvite() refuses a second start while it is
// set, and hasUnsavedWork() reports work in progress. Cancel is disabled too, so the form cannot
// be cleared in the middle of a send.
void TeamAccessPage::setInviting(bool inviting) {
    m_inviting = inviting;
    m_saveInvitation->setEnabled(!inviting);
    m_cancelInvitation->setEnabled(!inviting);
    m_inviteSpinner->setVisible(inviting);
}

// Serves both Cancel and a successful send. Afterwards hasUnsavedWork() is false unless a send is
// running. The role menu keeps its choice, which that method does not count either. The fields are
// used without a null check, so the body must have been built.
void TeamAccessPage::clearInviteForm() {
    for (QLineEdit* field : {m_inviteEmail, m_inviteName, m_invitePhone, m_inviteJobTitle}) {
        field->clear();
    }
    for (QCheckBox* tile : m_inviteTiles) {
        tile->setChecked(false);
    }
    // Unticking has already emptied this list through the toggled handlers; clearing it makes the
    // end state independent of them.
    m_inviteSpecialisms.clear();
}

// Sends the invitation in the form. Refusals are shown without contacting the repository, and a
// failed send leaves the form filled so the user can try again without retyping.
QCoro::Task<void> TeamAccessPage::createInvite() {
    const std::optional<QString> workspace = workspaceId();
    if (!workspace || m_inviting) {
        co_return;
    }
    // Everything is copied out of the widgets before the await, so the request carries what the
    // form held at the click.
    InviteForm form;
    form.email = m_inviteEmail->text();
    form.name = m_inviteName->text();
    form.phone = m_invitePhone->text();
    form.jobTitle = m_inviteJobTitle->text();
    form.companyRole = roleOf(m_inviteRole);
    form.specialisms = m_inviteSpecialisms;
    const WorkspaceMember* signedIn = signedInMember();
    // An unknown signed-in member is treated as not being an admin.
    if (const auto refusal = inviteRefusal(form, signedIn && signedIn->isCompanyAdmin())) {
        showMessage(*refusal);
        co_return;
    }
    const permissions::WorkspaceInvitationRequest request = invitationRequest(form, *workspace);
    const auto repository = m_container.read(permissions::permissionsRepositoryProvider);
    // Turns null when the page is destroyed. The coroutine can outlive the page, and after an
    // await this is the only valid way to learn whether `this` still exists.
    QPointer<TeamAccessPage> self(this);
    setInviting(true);
    std::optional<QString> failure;
    permissions::InvitationSendResult result;
    try {
        result = co_await repository->createWorkspaceInvitation(request);
    } catch (...) {
        // Only the text is recorded here. Showing it needs the page, which may have gone during
        // the await, so that waits until self has been tested.
        failure = friendlyError(errorText(std::current_exception()));
    }
    if (!self) {
        co_return;
    }
    // Done before the failure is looked at, so the buttons come back and the spinner goes whether
    // or not the send worked.
    setInviting(false);
    if (failure) {
        showMessage(*failure);
        co_return;
    }
    clearInviteForm();
    dropLists(false, true);
    // The mail service's id means nothing to the reader; it stays out of the message.
    showMessage(QStringLiteral("Invitation email sent. Allocate their projects from the Master Programme after they join."));
}

// The member is taken by value because the coroutine outlives the click and often the row that
// started it. Rights are checked twice: before the dialog opens, and again on its result, since
// the edit itself may ask for something the signed-in member may not give.
QCoro::Task<void> TeamAccessPage::editMember(WorkspaceMember member) {
    const std::optional<QString> workspace = workspaceId();
    if (!workspace) {
        co_return;
    }
    // A copy, not the pointer from signedInMember(): m_member can be reassigned while the dialog
    // is open, which would leave that pointer dangling. signedInPointer leads to this copy and is
    // valid until the coroutine ends.
    const std::optional<WorkspaceMember> signedIn =
        signedInMember() ? std::optional<WorkspaceMember>(*signedInMember()) : std::nullopt;
    const WorkspaceMember* signedInPointer = signedIn ? &*signedIn : nullptr;
    if (const auto refusal = editRefusal(member, signedInPointer)) {
        showMessage(*refusal);
        co_return;
    }
    // Copied for the same reason, as the list may be replaced while the dialog is open. It is
    // empty if no list has loaded.
    const QList<WorkspaceMember> members = m_members.valueIfAny() ? *m_members.valueIfAny() : QList<WorkspaceMember>();
    QPointer<TeamAccessPage> self(this);
    QPointer<MemberEditorDialog> dialog = new MemberEditorDialog(member, signedInPointer, this);
    dialog->open();
    // Deleted only after it finished: a dialog deleted on close would drop the signal awaited here.
    co_await qCoro(dialog.data(), &QDialog::finished);
    // The dialog is a child of the page and is destroyed with it, so the wait can end with either
    // pointer null. Neither may be used then.
    if (!self || !dialog) {
        co_return;
    }
    const bool accepted = dialog->result() == QDialog::Accepted;
    // Read out before the dialog is scheduled for deletion: the repository call below returns to
    // the event loop, where the dialog is destroyed.
    const MemberEditResult result = dialog->editResult();
    dialog->deleteLater();
    if (!accepted) {
        co_return;
    }
    if (const auto refusal = editResultRefusal(result, signedInPointer)) {
        showMessage(*refusal);
        co_return;
    }
    const MemberEditPlan plan = planMemberEdit(member, result, members, *workspace);
    const auto repository = m_container.read(permissions::permissionsRepositoryProvider);
    std::optional<QString> failure;
    try {
        co_await repository->updateWorkspaceMember(plan.update);
    } catch (...) {
        failure = friendlyError(errorText(std::current_exception()));
    }
    if (!self) {
        co_return;
    }
    if (failure) {
        showMessage(*failure);
        co_return;
    }
    dropLists(true, false);
    // The edited member may be the signed-in one, whose role decides what this page shows.
    // Refetching that record makes render() run its access check again and redraw the buttons.
    m_container.invalidate(permissions::currentWorkspaceMemberProvider);
    showMessage(memberEditSavedMessage(plan));
}

// Resolves to true only if the dialog was accepted. Cancel, Escape, closing the window and
// destruction of the dialog all give false. After the await it uses the dialog alone and no page
// member, so it needs no pointer to the page; the caller tests that.
QCoro::Task<bool> TeamAccessPage::confirmRemoval(WorkspaceMember member) {
    QPointer<QDialog> dialog = new QDialog(this);
    dialog->setObjectName(QStringLiteral("removeMemberDialog"));
    dialog->setWindowTitle(QStringLiteral("Remove team member?"));
    dialog->setModal(true);
    auto* layout = new QVBoxLayout(dialog);
    layout->addWidget(line(QStringLiteral("Remove team member?"), QStringLiteral("removeTitle"), dialog,
                           QStringLiteral("font-size: 18px; font-weight: 800;")));
    auto* text = line(member.displayName() +
                          QStringLiteral(" will be removed from this company workspace and their active project access will be "
                                         "revoked."),
                      QStringLiteral("removeText"), dialog);
    text->setWordWrap(true);
    layout->addWidget(text);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    auto* cancel = textButton(QStringLiteral("Cancel"), QStringLiteral("removeCancel"), dialog);
    auto* confirm = new QPushButton(QStringLiteral("\u2716 Remove"), dialog);
    confirm->setObjectName(QStringLiteral("removeConfirm"));
    buttons->addWidget(cancel);
    buttons->addWidget(confirm);
    layout->addLayout(buttons);
    connect(cancel, &QPushButton::clicked, dialog, &QDialog::reject);
    connect(confirm, &QPushButton::clicked, dialog, &QDialog::accept);
    // open() returns at once and the wait happens in the co_await, so no nested event loop runs
    // while the question is on screen.
    dialog->open();
    co_await qCoro(dialog.data(), &QDialog::finished);
    if (!dialog) {
        co_return false;
    }
    const bool confirmed = dialog->result() == QDialog::Accepted;
    dialog->deleteLater();
    co_return confirmed;
}

// Checks for a refusal first, so the user is not asked to confirm something that would then be
// turned down. The pointer from signedInMember() can be passed directly here, because it is used
// before the first await.
QCoro::Task<void> TeamAccessPage::removeMember(WorkspaceMember member) {
    const std::optional<QString> workspace = workspaceId();
    if (!workspace) {
        co_return;
    }
    const QList<WorkspaceMember> members = m_members.valueIfAny() ? *m_members.valueIfAny() : QList<WorkspaceMember>();
    if (const auto refusal = removalRefusal(member, signedInMember(), members)) {
        showMessage(*refusal);
        co_return;
    }
    QPointer<TeamAccessPage> self(this);
    const bool confirmed = co_await confirmRemoval(member);
    // The page is tested along with the answer, as it may have been destroyed while the question
    // was open.
    if (!self || !confirmed) {
        co_return;
    }
    const auto repository = m_container.read(permissions::permissionsRepositoryProvider);
    std::optional<QString> failure;
    try {
        co_await repository->removeWorkspaceMember(member.id, member.userId, *workspace);
    } catch (...) {
        failure = friendlyError(errorText(std::current_exception()));
    }
    if (!self) {
        co_return;
    }
    if (failure) {
        showMessage(*failure);
        co_return;
    }
    dropLists(true, false);
    showMessage(QStringLiteral("Team member removed and project access revoked."));
}

// Runs straight from the row's Cancel button, with no confirmation step. The id is taken by value,
// since the row and its handler can be deleted while the call is pending. The workspace is not
// needed for the call itself; dropLists() looks it up afterwards and does nothing if there is
// none.
QCoro::Task<void> TeamAccessPage::cancelInvite(QString invitationId) {
    const auto repository = m_container.read(permissions::permissionsRepositoryProvider);
    QPointer<TeamAccessPage> self(this);
    std::optional<QString> failure;
    try {
        co_await repository->cancelWorkspaceInvitation(invitationId);
    } catch (...) {
        failure = friendlyError(errorText(std::current_exception()));
    }
    if (!self) {
        co_return;
    }
    if (failure) {
        showMessage(*failure);
        co_return;
    }
    dropLists(false, true);
    showMessage(QStringLiteral("Invitation cancelled."));
}

} // namespace corvane::team_access
