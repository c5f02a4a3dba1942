#include "features/admin/presentation/admin_dashboard_page.h"

#include "features/admin/presentation/admin_console_controller.h"
#include "features/admin/presentation/admin_console_widgets.h"
#include "features/admin/presentation/website_activity_panel.h"

#include "core/async/tasks.h"
#include "core/navigation/page_navigator.h"
#include "core/state/provider_container.h"
#include "core/state/watch_with.h"
#include "core/theme/corvane_snack_bar.h"
#include "core/theme/portal_theme.h"
#include "shared/portal_shell/desktop_portal_shell.h"
#include "shared/widgets/glyph_pixmap.h"
#include "shared/widgets/progress_ring.h"

#include <QBoxLayout>
#include <QEvent>
#include <QLabel>
#include <QLocale>
#include <QPainter>
#include <QPointer>
#include <QPushButton>

namespace corvane::admin {
namespace {

const QString kAdminRoute = QStringLiteral("/admin");
const QString kSettingsGlyph = QStringLiteral("\u2699");
const QString kLockGlyph = QStringLiteral("\U0001F512");

// The whole dark screen shown until the access check answers.
class AdminLoadingScreen : public QWidget {
public:
    explicit AdminLoadingScreen(QWidget* parent)
        : QWidget(parent) {
        setObjectName(QStringLiteral("adminLoadingScreen"));
        auto* layout = new QVBoxLayout(this);
        layout->addWidget(new ProgressRing(kAdminViolet, this), 0, Qt::AlignCenter);
    }

protected:
    void paintEvent(QPaintEvent*) override { QPainter(this).fillRect(rect(), kAdminDarkBackground); }
};

// The header's faint violet-to-blue wash.
class HeaderWash : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QLinearGradient wash(rect().topLeft(), rect().bottomRight());
        wash.setColorAt(0, QColor(0x6C, 0x63, 0xFF, 0x22));
        wash.setColorAt(1, QColor(0x20, 0xC7, 0xF4, 0x14));
        painter.setPen(Qt::NoPen);
        painter.setBrush(wash);
        painter.drawRoundedRect(QRectF(rect()), 12, 12);
    }
};

QLabel* styledLabel(const QString& text, const QColor& colour, QWidget* parent, int pointSize = 0,
                    QFont::Weight weight = QFont::Normal) {
    auto* label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    label->setStyleSheet(QStringLiteral("color: %1; background: transparent;").arg(colour.name()));
    QFont font = label->font();
    if (pointSize > 0) {
        font.setPointSize(pointSize);
    }
    font.setWeight(weight);
    label->setFont(font);
    return label;
}

QWidget* column(const QList<QWidget*>& parts, int spacing, QWidget* parent) {
    auto* holder = new QWidget(parent);
    auto* layout = new QVBoxLayout(holder);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(spacing);
    for (QWidget* part : parts) {
        if (part) {
            layout->addWidget(part);
        }
    }
    return holder;
}

// The header: title band, the "Updated" chip and the two metric cards, in a row from 1000 wide.
class AdminHeader : public QWidget {
public:
    AdminHeader(const AdminDashboardSummary& summary, QWidget* parent)
        : QWidget(parent) {
        setObjectName(QStringLiteral("adminHeader"));
        auto* wash = new HeaderWash;
        auto* layout = new QVBoxLayout(wash);
        layout->setContentsMargins(18, 18, 18, 18);
        layout->setSpacing(16);
        auto* band = new QHBoxLayout;
        band->setSpacing(14);
        band->addWidget(adminIconTile(kSettingsGlyph, kAdminViolet, 48, wash), 0, Qt::AlignTop);
        auto* texts = new QVBoxLayout;
        texts->setSpacing(2);
        const QColor title = PortalTheme::titleText(parent);
        auto* heading =
            styledLabel(QStringLiteral("Corvane business control centre"), title, wash, 20, QFont::Black);
        heading->setObjectName(QStringLiteral("adminHeaderTitle"));
        auto* subtitle =
            styledLabel(QStringLiteral("One private workspace for everything happening on the platform."),
                        PortalTheme::mutedText(parent), wash);
        texts->addWidget(heading);
        texts->addWidget(subtitle);
        band->addLayout(texts, 1);
        m_chip = styledLabel(QStringLiteral("\U0001F512 ") + adminUpdatedChipText(summary.loadedAt),
                             kAdminGreen, wash, 0, QFont::Bold);
        m_chip->setObjectName(QStringLiteral("adminUpdatedChip"));
        m_chip->setStyleSheet(QStringLiteral(
            "color: #22C55E; background: rgba(34,197,94,0.14); border: 1px solid rgba(34,197,94,0.45);"
            " border-radius: 14px; padding: 6px 12px;"));
        band->addWidget(m_chip, 0, Qt::AlignTop | Qt::AlignRight);
        layout->addLayout(band);
        m_cards = new QBoxLayout(QBoxLayout::LeftToRight);
        m_cards->setSpacing(12);
        auto* users = new MetricCard(
            QStringLiteral("\U0001F465"), QStringLiteral("Memberships"), summary.memberCount,
            adminMembershipsCaption(summary), kAdminCyan, wash);
        users->setObjectName(QStringLiteral("usersCard"));
        auto* projects =
            new MetricCard(QStringLiteral("\U0001F4C1"), QStringLiteral("Projects"), summary.projectCount,
                           QStringLiteral("Across every company on the platform"), kAdminGreen, wash);
        projects->setObjectName(QStringLiteral("projectsCard"));
        m_cards->addWidget(users, 1);
        m_cards->addWidget(projects, 1);
        layout->addLayout(m_cards);
        auto* outer = new QVBoxLayout(this);
        outer->setContentsMargins(0, 0, 0, 0);
        outer->addWidget(new PortalPanel(wash, QMargins(0, 0, 0, 0), false, this));
    }

    bool cardsInRow() const { return m_cards->direction() == QBoxLayout::LeftToRight; }

protected:
    void resizeEvent(QResizeEvent* event) override {
        QWidget::resizeEvent(event);
        const QBoxLayout::Direction wanted =
            adminMetricCardsInRow(width()) ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom;
        if (m_cards->direction() == wanted) {
            return;
        }
        m_cards->setDirection(wanted);
        // Stacked cards need more height: the layouts above must hear of it, or the cards are
        // squeezed into the height the row had.
        for (QWidget* at = m_cards->parentWidget(); at && at != parentWidget(); at = at->parentWidget()) {
            at->updateGeometry();
        }
    }

private:
    QLabel* m_chip = nullptr;
    QBoxLayout* m_cards = nullptr;
};

QWidget* usagePanel(const AdminDashboardSummary& summary, QWidget* parent) {
    auto* body = new QWidget;
    auto* layout = new QVBoxLayout(body);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(8);
    layout->addWidget(
        new SplitStat(QStringLiteral("Usage events"), summary.usageEventCount, std::nullopt, body));
    layout->addWidget(
        new SplitStat(QStringLiteral("Last 30 days"), summary.usageEventsLast30Days, std::nullopt, body));
    if (summary.recentUsage.isEmpty()) {
        layout->addWidget(
            new EmptyLine(QStringLiteral("Usage logging is ready. No events logged yet."), body));
    }
    for (const AdminUsageRow& row : summary.recentUsage.mid(0, 8)) {
        auto* when = styledLabel(adminUsageTimeText(row.createdAt), PortalTheme::mutedText(parent), nullptr,
                                 0, QFont::Bold);
        when->setObjectName(QStringLiteral("usageTime"));
        layout->addWidget(new ListLine(
            row.eventType, row.entityType.value_or(QStringLiteral("Platform event")), when, body));
    }
    auto* panel =
        new AdminPanel(QStringLiteral("\U0001F4CA"), QStringLiteral("Usage"),
                       QStringLiteral("Product activity and adoption signals."), body, kAdminCyan, parent);
    panel->setObjectName(QStringLiteral("usagePanel"));
    return panel;
}

QWidget* accessPanel(const AdminDashboardSummary& summary, QWidget* parent) {
    auto* body = new QWidget;
    auto* layout = new QVBoxLayout(body);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(8);
    layout->addWidget(
        new SplitStat(QStringLiteral("Platform admins"), summary.platformAdminCount, std::nullopt, body));
    layout->addWidget(new SplitStat(QStringLiteral("Pending invitations"), summary.pendingInvitationCount,
                                    std::nullopt, body));
    layout->addWidget(new SplitStat(QStringLiteral("Suspended users"), summary.suspendedMemberCount,
                                    summary.suspendedMemberCount == 0 ? kAdminGreen : kAdminRed, body));
    layout->addWidget(new RoleLine(
        QStringLiteral("Corvane platform admin"),
        QStringLiteral("Private, owner-level access to the platform's usage and business records."), body));
    layout->addWidget(new RoleLine(
        QStringLiteral("Contractor Admin / Manager"),
        QStringLiteral("Uses Team Access to invite people and allocate project access inside their company."),
        body));
    layout->addWidget(
        new RoleLine(QStringLiteral("Contractor User"),
                     QStringLiteral("Only sees allocated projects and can complete project tasks."), body));
    auto* panel =
        new AdminPanel(kSettingsGlyph, QStringLiteral("Platform and contractor access"),
                       QStringLiteral("Private Corvane admins are separate from contractor team roles."),
                       body, kAdminViolet, parent);
    panel->setObjectName(QStringLiteral("accessPanel"));
    return panel;
}

QWidget* slotPanel(const AdminDashboardPage::SlotPanel& build, ProviderContainer& container,
                   const AdminDashboardSummary& summary, QWidget* parent) {
    return build ? build(container, summary, parent) : nullptr;
}

} // namespace

bool adminMetricCardsInRow(int headerWidth) {
    return headerWidth >= 1000;
}

QString adminUpdatedChipText(const std::optional<DateTime>& loadedAt) {
    const QString when =
        loadedAt ? QLocale::c().toString(loadedAt->toLocal().toQDateTime(), QStringLiteral("dd MMM HH:mm"))
                 : QStringLiteral("-");
    return QStringLiteral("Updated ") + when + QStringLiteral(" \u00B7 Owner access");
}

QString adminMembershipsCaption(const AdminDashboardSummary& summary) {
    const auto counted = [](int count, const char* one, const char* many) {
        return QString::number(count) + QLatin1Char(' ') + QLatin1String(count == 1 ? one : many);
    };
    return QString::number(summary.activeMemberCount) + QStringLiteral(" active \u00B7 ") +
           counted(summary.distinctMemberCount, "person", "people") + QStringLiteral(" \u00B7 ") +
           counted(summary.companyCount, "company", "companies");
}

QString adminUsageTimeText(const std::optional<DateTime>& createdAt) {
    if (!createdAt || !createdAt->isValid()) {
        return QStringLiteral("-");
    }
    return QLocale::c().toString(createdAt->toUtc().toQDateTime().toUTC(), QStringLiteral("dd MMM"));
}

AdminDashboardPage::AdminDashboardPage(ProviderContainer& container, PageNavigator* navigator,
                                       Options options, QWidget* parent)
    : QWidget(parent)
    , m_container(container)
    , m_navigator(navigator)
    , m_options(std::move(options)) {
    setObjectName(QStringLiteral("adminDashboardPage"));
    m_layout = new QVBoxLayout(this);
    m_layout->setContentsMargins(0, 0, 0, 0);
    QPointer<AdminDashboardPage> self(this);
    AdminConsoleController::Hooks hooks;
    hooks.dropNotifications = m_options.dropNotifications;
    hooks.dropWorkspaceAndProjects = m_options.dropWorkspaceAndProjects;
    hooks.isShown = [self] {
        return self && self->isVisible();
    };
    hooks.showMessage = [self](const QString& text) {
        if (self) {
            showCorvaneSnackBar(self, text);
        }
    };
    hooks.go = [self](const QString& location) {
        if (self && self->m_navigator) {
            self->m_navigator->go(location);
        }
    };
    m_controller = new AdminConsoleController(container, std::move(hooks), this);
    watchWith(this, m_container, platformAdminAccessProvider,
              [this](const AsyncValue<bool>& access) { showAccess(access); });
}

AdminDashboardPage::~AdminDashboardPage() = default;

void AdminDashboardPage::replaceRoot(QWidget* root) {
    if (m_root) {
        m_root->hide();
        m_root->deleteLater();
    }
    m_root = root;
    m_layout->addWidget(root);
}

void AdminDashboardPage::showAccess(const AsyncValue<bool>& access) {
    if (access.isLoading()) {
        if (m_shown == Shown::None) {
            m_shown = Shown::Loading;
            replaceRoot(new AdminLoadingScreen(this));
        }
        return;
    }
    if (access.hasError() || !*access.valueIfAny()) {
        const QString text =
            access.hasError()
                ? access.errorMessage()
                : QStringLiteral(
                      "This private area is only available to approved Corvane platform administrators.");
        if (m_shown == Shown::Denied && m_deniedText == text) {
            return;
        }
        delete m_summaryWatch;
        m_summaryWatch = nullptr;
        m_shell = nullptr;
        m_summaryView = nullptr;
        m_shownSummary.reset();
        m_shown = Shown::Denied;
        m_deniedText = text;
        QPointer<AdminConsoleController> controller(m_controller);
        replaceRoot(new PlatformAccessDenied(text, this, [controller] {
            if (controller) {
                fireAndForget(controller->logout());
            }
        }));
        return;
    }
    if (m_shown != Shown::Frame) {
        m_shown = Shown::Frame;
        buildFrame();
    }
}

void AdminDashboardPage::buildFrame() {
    auto* body = new QWidget;
    body->setObjectName(QStringLiteral("adminSummaryArea"));
    m_summaryLayout = new QVBoxLayout(body);
    m_summaryLayout->setContentsMargins(0, 0, 0, 0);
    m_summaryLayout->addStretch(1);
    QList<QWidget*> actions;
    if (m_options.notificationsButton) {
        if (QWidget* bell = m_options.notificationsButton(m_container, nullptr)) {
            // Drawn as one of the bar's round outlined buttons, its bell in their light ink.
            bell->setObjectName(QStringLiteral("adminNotifications"));
            bell->setStyleSheet(QStringLiteral("#adminNotifications { background: #111832; color: #D6D8FF; border: 1px solid #5B5FEF;"
                                               " border-radius: 22px; font-size: 16px; padding: 0px; }"
                                               " #adminNotifications:hover { background: #211E3D; }"));
            bell->setFixedSize(44, 44);
            actions.append(bell);
        }
    }
    auto* refresh = new QPushButton(QStringLiteral("Refresh"));
    refresh->setObjectName(QStringLiteral("adminRefresh"));
    refresh->setProperty("buttonKind", QStringLiteral("outlined"));
    refresh->setIcon(glyphIcon(QStringLiteral("\u21BB"), kAdminViolet));
    refresh->setCursor(Qt::PointingHandCursor);
    auto* logout = new QPushButton(QStringLiteral("Logout"));
    logout->setObjectName(QStringLiteral("adminLogout"));
    logout->setProperty("buttonKind", QStringLiteral("text"));
    logout->setCursor(Qt::PointingHandCursor);
    QPointer<AdminConsoleController> controller(m_controller);
    connect(refresh, &QPushButton::clicked, this, [controller] {
        if (controller) {
            fireAndForget(controller->refresh());
        }
    });
    connect(logout, &QPushButton::clicked, this, [controller] {
        if (controller) {
            fireAndForget(controller->logout());
        }
    });
    actions.append(refresh);
    actions.append(logout);
    DesktopPortalShell::Options options;
    options.title = QStringLiteral("Corvane Admin");
    options.subtitle = QStringLiteral("Private business control of the Corvane platform.");
    options.currentRoute = kAdminRoute;
    options.child = body;
    options.actions = actions;
    options.showProjectSidebar = false;
    options.compactHeader = false;
    options.showBackButton = false;
    options.forceDark = true;
    options.actionsWidthFactor = 0.48;
    options.actionsBreakpoint = 980;
    options.scrollable = true;
    m_shell = new DesktopPortalShell(m_container, m_navigator.data(), std::move(options), this);
    replaceRoot(m_shell);
    m_summaryWatch =
        watchWith(this, m_container, adminDashboardSummaryProvider,
                  [this](const AsyncValue<AdminDashboardSummary>& summary) { showSummary(summary); });
}

void AdminDashboardPage::setSummaryView(QWidget* view) {
    if (m_summaryView) {
        m_summaryView->hide();
        m_summaryView->deleteLater();
    }
    m_summaryView = view;
    m_summaryLayout->insertWidget(0, view);
}

void AdminDashboardPage::showSummary(const AsyncValue<AdminDashboardSummary>& summary) {
    if (!m_summaryLayout) {
        return;
    }
    QWidget* area = m_summaryLayout->parentWidget();
    if (summary.isLoading()) {
        if (!m_summaryView) {
            auto* ring = new QWidget;
            auto* ringLayout = new QVBoxLayout(ring);
            ringLayout->addWidget(new ProgressRing(kAdminViolet, ring), 0, Qt::AlignCenter);
            auto* panel = new PortalPanel(ring, QMargins(20, 20, 20, 20), false, area);
            panel->setObjectName(QStringLiteral("adminSummaryLoading"));
            panel->setFixedHeight(260);
            setSummaryView(panel);
        }
        return;
    }
    if (summary.hasError()) {
        m_shownSummary.reset();
        setSummaryView(new AdminStatePanel(QStringLiteral("\u26A0"),
                                           QStringLiteral("Admin dashboard could not load"),
                                           summary.errorMessage(), area));
        return;
    }
    const AdminDashboardSummary& loaded = *summary.valueIfAny();
    if (m_shownSummary && *m_shownSummary == loaded) {
        return;
    }
    m_shownSummary = loaded;
    if (!loaded.platformAdmin) {
        setSummaryView(new AdminStatePanel(
            kLockGlyph, QStringLiteral("Platform admin access required"),
            QStringLiteral(
                "This area is reserved for the Corvane business owner and platform administrators."),
            area));
        return;
    }
    auto* content = new QWidget(area);
    content->setObjectName(QStringLiteral("adminDashboardContent"));
    auto* parts = new QVBoxLayout(content);
    parts->setContentsMargins(0, 0, 0, 0);
    parts->setSpacing(18);
    parts->addWidget(new AdminHeader(loaded, content));
    if (QWidget* accounting = slotPanel(m_options.accountingPanel, m_container, loaded, content)) {
        parts->addWidget(accounting);
    }
    if (QWidget* deadlines = slotPanel(m_options.deadlinesPanel, m_container, loaded, content)) {
        parts->addWidget(deadlines);
    }
    parts->addWidget(new WebsiteAnalyticsPanel(loaded.websiteAnalytics, content));
    auto* control = column({slotPanel(m_options.deletionRequestsPanel, m_container, loaded, content),
                            usagePanel(loaded, content), accessPanel(loaded, content)},
                           18, content);
    control->setObjectName(QStringLiteral("adminControlColumn"));
    parts->addWidget(control);
    setSummaryView(content);
}

} // namespace corvane::admin
