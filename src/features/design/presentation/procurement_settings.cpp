/*
 * Shows and saves the company's default procurement mode. Two watches, on the workspace member and
 * on the stored mode, lead to refreshControls(), which works out what is visible and enabled from
 * the provider's state, m_isAdmin and m_isSaving. A choice in the box starts saveMode(), which
 * writes through the repository and then invalidates the mode provider, so what the box shows
 * comes from the provider again and not from the choice itself.
 */
#include "features/design/presentation/procurement_settings.h"

#include "features/design/data/design_providers.h"
#include "features/design/data/design_repository.h"

#include "features/auth/data/auth_providers.h"
#include "features/permissions/data/permissions_providers.h"
#include "features/workspaces/data/workspace_providers.h"

#include "core/async/tasks.h"
#include "core/state/provider_container.h"
#include "core/theme/corvane_snack_bar.h"
#include "core/theme/portal_theme.h"

#include <QComboBox>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include <optional>
#include <stdexcept>

namespace corvane::design {

namespace {

// Thrown and caught inside saveMode() when there is no active workspace or no backend client. It
// takes those cases down the same path as a failed write, so the user sees the general failure
// message and not this text.
class NoCompanyError : public std::runtime_error {
public:
    NoCompanyError() : std::runtime_error("No company selected.") {}
};

// A range of 0 to 0 makes Qt draw a moving bar with no percentage, for work of unknown length.
QProgressBar* busyBar(QWidget* parent) {
    auto* bar = new QProgressBar(parent);
    bar->setRange(0, 0);
    bar->setTextVisible(false);
    bar->setFixedHeight(4);
    return bar;
}

} // namespace

ProcurementSettings::ProcurementSettings(ProviderContainer& container, QWidget* parent) : QFrame(parent), m_container(container) {
    setObjectName(QStringLiteral("procurementSettings"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(20, 18, 20, 20);
    layout->setSpacing(10);
    auto* title = new QLabel(QStringLiteral("Company project workflow"), this);
    title->setObjectName(QStringLiteral("procurementTitle"));
    layout->addWidget(title);
    auto* text = new QLabel(QStringLiteral("Choose the default procurement route for new leads and projects. Existing projects keep "
                                           "their route. An authorised person can override it on an individual project."),
                            this);
    text->setObjectName(QStringLiteral("procurementText"));
    text->setWordWrap(true);
    layout->addWidget(text);

    m_loading = busyBar(this);
    m_loading->setObjectName(QStringLiteral("procurementLoading"));
    layout->addWidget(m_loading);
    m_retry = new QPushButton(QStringLiteral("Could not load company preference \u2014 retry"), this);
    m_retry->setObjectName(QStringLiteral("procurementRetry"));
    m_retry->setProperty("buttonKind", QStringLiteral("text"));
    layout->addWidget(m_retry, 0, Qt::AlignLeft);
    m_modeLabel = new QLabel(QStringLiteral("Default procurement route"), this);

    layout->addWidget(m_modeLabel);
    m_mode = new QComboBox(this);
    m_mode->setObjectName(QStringLiteral("procurementMode"));
    for (CompanyProcurementMode mode : allCompanyProcurementModes()) {
        // The enum value is kept as item data; saveMode() reads it back by index and
        // refreshControls() finds the item by it.
        m_mode->addItem(companyProcurementModeLabel(mode), int(mode));
    }
    m_modeLabel->setBuddy(m_mode);
    layout->addWidget(m_mode);
    m_saving = busyBar(this);
    m_saving->setObjectName(QStringLiteral("procurementSaving"));
    layout->addWidget(m_saving);
    m_adminOnly = new QLabel(QStringLiteral("Only company administrators can change this preference."), this);
    m_adminOnly->setObjectName(QStringLiteral("procurementAdminOnly"));
    layout->addWidget(m_adminOnly);

    // Retry only discards the provider's state; the watch on that provider below then brings the
    // controls up to date.
    connect(m_retry, &QPushButton::clicked, this, [this] { m_container.invalidate(companyProcurementProvider); });
    // activated fires for a user's choice and not for setCurrentIndex(), so refreshControls() can
    // select the stored mode without starting a save.
    connect(m_mode, &QComboBox::activated, this, [this](int index) { fireAndForget(saveMode(index)); });

    // Both watches come after the widgets are built, because their callbacks run
    // refreshControls(), which touches nearly all of them.
    m_memberWatch = container.listen(
        permissions::currentWorkspaceMemberProvider,
        [this](const AsyncValue<std::optional<permissions::WorkspaceMember>>& member) {
            const auto* value = member.valueIfAny();
            // Three things must hold: a member value is there, it contains a member, and that
            // member is a company administrator. While the member is still unknown the box
            // therefore stays disabled and the administrators-only line shows.
            m_isAdmin = value && *value && (*value)->isCompanyAdmin();
            refreshControls();
        },
        true);
    m_modeWatch = container.listen(companyProcurementProvider, [this](const AsyncValue<CompanyProcurementMode>&) { refreshControls(); }, true);
    refreshControls();
}

void ProcurementSettings::showEvent(QShowEvent* event) {
    QFrame::showEvent(event);
    // The card's colours follow the theme of the window it is shown in.
    const QString title = PortalTheme::titleText(this).name();
    const QString body = PortalTheme::bodyText(this).name();
    // The id selectors are more specific than the plain QLabel rule, so the title keeps its own
    // colour while the other labels take the body colour.
    setStyleSheet(QStringLiteral("QFrame#procurementSettings { background: %1; border: 1px solid %2; border-radius: 18px; }"
                                 "QLabel#procurementTitle { font-size: 19px; font-weight: 900; color: %3; }"
                                 "QLabel { color: %4; }")
                      .arg(PortalTheme::panelBackground(this).name(), PortalTheme::divider(this).name(), title, body));
    // A style sheet set on the label itself wins over the card's QLabel rule, which would
    // otherwise give it the body colour.
    m_modeLabel->setStyleSheet(QStringLiteral("font-size: 12px; font-weight: 800; color: %1;").arg(title));
}

// Derives every control from the current state and keeps nothing between calls, so it can be
// called at any time and in any order with the watches.
void ProcurementSettings::refreshControls() {
    const AsyncValue<CompanyProcurementMode> state = m_container.read(companyProcurementProvider);
    m_loading->setVisible(state.isLoading());
    // Hidden during a reload, so a retry that is already running can't be pressed again.
    m_retry->setVisible(state.hasError() && !state.isReloading());
    m_modeLabel->setVisible(state.hasData());
    m_mode->setVisible(state.hasData());
    if (const auto* mode = state.valueIfAny()) {
        m_mode->setCurrentIndex(m_mode->findData(int(*mode)));
    }
    m_mode->setEnabled(m_isAdmin && !m_isSaving);
    m_saving->setVisible(m_isSaving);
    m_adminOnly->setVisible(!m_isAdmin);
}

// Saves the mode at that index for the active workspace and reports success or failure in the
// snack bar. Once the card is gone the save still runs to its end, because up to the check of
// `self` the code after each wait uses only locals.
QCoro::Task<void> ProcurementSettings::saveMode(int index) {
    // The box is disabled in these cases too; the check here keeps a second save from starting
    // while one is waiting.
    if (m_isSaving || !m_isAdmin) {
        co_return;
    }
    QPointer<ProcurementSettings> self(this);
    ProviderContainer* container = &m_container;
    // Made before the wait: the client can be replaced (a sign-out) while the workspace loads, and
    // the repository holds only its connection.
    std::optional<DesignRepository> repository;
    if (backend::SupabaseClient* client = m_container.read(auth::supabaseProvider)) {
        repository.emplace(*client);
    }
    // Read from the index the signal carried and not from the box's current item, because
    // refreshControls() below selects the mode the provider still holds. Reading it after a wait
    // would also need a card that may be gone.
    const auto mode = CompanyProcurementMode(m_mode->itemData(index).toInt());
    m_isSaving = true;
    refreshControls();
    QString message = QStringLiteral("Company preference saved. Existing projects are unchanged.");
    try {
        const std::optional<workspaces::Workspace> workspace = co_await container->future(workspaces::activeWorkspaceProvider);
        if (!workspace || !repository) {
            throw NoCompanyError();
        }
        co_await repository->saveCompanyMode(workspace->id, mode);
    } catch (const std::exception&) {
        message = QStringLiteral("Could not save. Check your connection and company-admin access.");
    }
    if (!self) {
        co_return;
    }
    // Done after a failure as well, so the box goes back to what is stored. m_isSaving is still
    // set here; the refreshControls() at the end is what enables the box again.
    m_container.invalidate(companyProcurementProvider);
    showCorvaneSnackBar(this, message);
    m_isSaving = false;
    refreshControls();
}

} // namespace corvane::design
