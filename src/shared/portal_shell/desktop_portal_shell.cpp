/*
 * Builds the frame around a desktop portal page: an optional project sidebar, a top bar and a
 * padded body, plus a rounded panel for page content. The shell's constructor turns its options
 * into these parts once, so the selected entry, the dark look of the bar and the back target are
 * fixed until a new shell is built. Clicks on logos, sidebar entries and the back arrow first pass
 * a shared check for unsaved drafts and then reach the router through a guarded pointer. The top
 * bar has no layout of its own: one routine both measures and places its children. The portfolio
 * access provider is shared state, read while a sidebar is being built, so it has to be bound
 * before that.
 */
#include "shared/portal_shell/desktop_portal_shell.h"

#include "core/navigation/page_navigator.h"
#include "core/state/provider.h"
#include "core/state/provider_container.h"
#include "core/state/subscription.h"
#include "core/sync/background_sync.h"
#include "core/sync/background_sync_scope.h"
#include "core/theme/corvane_snack_bar.h"
#include "core/theme/corvane_theme.h"
#include "core/theme/portal_theme.h"
#include "shared/portal_shell/flow_layout.h"
#include "shared/portal_shell/portal_shell_rules.h"
#include "shared/training_help/hover_tooltip.h"
#include "shared/training_help/training_video_help.h"
#include "shared/widgets/clamped_label.h"
#include "shared/widgets/corvane_ambient_background.h"
#include "shared/widgets/corvane_logo.h"
#include "shared/widgets/tab_order.h"

#include <QAbstractButton>
#include <QAction>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QRadialGradient>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>
#include <QUrl>
#include <QUrlQuery>
#include <QVBoxLayout>

namespace corvane {

namespace portal_shell_detail {

namespace {

// The entry of the page shown: its white label reads at 5.1:1 (on the brand #6C63FF 4.3:1).
const QColor kSelectedTile(0x5E, 0x55, 0xF7);
const QColor kSidebarNavy(0x0A, 0x10, 0x28);

// Calls `action` when `target` is clicked, for widgets that are no buttons (the logo).
class ClickFilter : public QObject {
public:
    // The target is also the QObject parent, so the filter is deleted with the widget it watches.
    // That is why callers can create one with new and keep no pointer to it.
    ClickFilter(QWidget* target, std::function<void()> action)
        : QObject(target)
        , m_action(std::move(action)) {
        target->installEventFilter(this);
    }

protected:
    // Works like a button: the action runs on release, not on press. Presses of other buttons go
    // on to the normal handling.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::MouseButtonPress &&
            static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
            // Taken here so the release comes back to the same widget.
            return true;
        }
        if (event->type() == QEvent::MouseButtonRelease) {
            auto* mouse = static_cast<QMouseEvent*>(event);
            auto* widget = static_cast<QWidget*>(watched);
            // Letting go outside the widget cancels the click, so a user can press, change their
            // mind and drag away.
            if (mouse->button() == Qt::LeftButton && widget->rect().contains(mouse->position().toPoint())) {
                m_action();
                return true;
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> m_action;
};

// Which provider says whether the member may see the portfolio review; the application binds it.
std::optional<Provider<bool>> g_portfolioReviewAccess;

// Reads the query of the router's current location, so "/projects/7?from=notifications" gives true
// and "/projects/7" gives false. A null router counts as not opened from there.
bool openedFromNotifications(const PageNavigator* router) {
    return router && QUrlQuery(QUrl(router->location())).queryItemValue(QStringLiteral("from")) ==
                         QLatin1String("notifications");
}

// The search starts at the widget itself and climbs the parent chain, so the nearest enclosing
// scope wins. The result is null when no ancestor is a scope, and callers have to check for that.
BackgroundSyncScope* syncScopeAround(QWidget* widget) {
    for (QWidget* ancestor = widget; ancestor; ancestor = ancestor->parentWidget()) {
        if (auto* scope = qobject_cast<BackgroundSyncScope*>(ancestor)) {
            return scope;
        }
    }
    return nullptr;
}

// The shell's ways out (back arrow, logos, sidebar) keep the rule of the menu's Back: unsaved
// changes hold the user on the page, with the same message.
bool shellMayLeave(QWidget* context) {
    if (!BackgroundSync::hasDrafts()) {
        return true;
    }
    // The context is only needed to show the message; without one the user is still held on the
    // page, just silently.
    if (context) {
        showCorvaneSnackBar(context, BackgroundSync::leaveRefusedText());
    }
    return false;
}

} // namespace

// A sidebar entry: a white icon and label, filled with the accent while its target is shown.
class NavTile : public QFrame {
public:
    // Selection is worked out once from the route given here. A tile does not follow later
    // navigation; a new sidebar has to be built to move the highlight.
    NavTile(const QString& label, const QString& icon, QString target, const QString& currentRoute,
            PageNavigator* router, QWidget* parent)
        : QFrame(parent)
        , m_target(std::move(target))
        , m_selected(isPortalNavEntrySelected(m_target, currentRoute)) {
        setObjectName(QStringLiteral("portalNavTile"));
        setProperty("target", m_target);
        setProperty("selected", m_selected);
        setAccessibleName(label);
        setCursor(Qt::PointingHandCursor);
        // Has Qt repaint the tile when the pointer enters or leaves, which the :hover rule in the
        // style sheet below depends on.
        setAttribute(Qt::WA_Hover);
        auto* row = new QHBoxLayout(this);
        row->setContentsMargins(12, 9, 12, 9);
        row->setSpacing(12);
        auto* glyph = new QLabel(icon, this);
        glyph->setObjectName(QStringLiteral("navTileIcon"));
        glyph->setFixedWidth(20);
        glyph->setAlignment(Qt::AlignCenter);
        glyph->setStyleSheet(QStringLiteral("color: #FFFFFF; font-size: 15px; background: transparent;"));
        row->addWidget(glyph, 0, Qt::AlignTop);
        m_label = new QLabel(label, this);
        m_label->setObjectName(QStringLiteral("navTileLabel"));
        m_label->setWordWrap(true);
        m_label->setStyleSheet(
            QStringLiteral("color: #FFFFFF; font-size: 13px; font-weight: 700; background: transparent;"));
        // Caps a wrapped label at two lines of text. With a line spacing of 16 the limit is 16 * 2
        // + 2 = 34 pixels, and anything beyond that is cut off.
        m_label->setMaximumHeight(m_label->fontMetrics().lineSpacing() * 2 + 2);
        row->addWidget(m_label, 1);
        // The rules are tied to the object name so that they style the tile and not the two labels
        // inside it. A selected tile gets the same colour for hover, so it does not change under
        // the pointer.
        setStyleSheet(QStringLiteral("#portalNavTile { border-radius: 12px; background: %1; } "
                                     "#portalNavTile:hover { background: %2; }")
                          .arg(m_selected ? kSelectedTile.name() : QStringLiteral("transparent"),
                               m_selected ? kSelectedTile.name() : QStringLiteral("#1A2442")));
        // The router is not owned by the tile and may be destroyed first; the QPointer then turns
        // null and a click does nothing.
        QPointer<PageNavigator> guard(router);
        new ClickFilter(this, [this, guard, target = m_target]() {
            // The router is tested first, so no message about unsaved changes appears when there
            // is nowhere to go anyway.
            if (guard && shellMayLeave(this)) {
                guard->go(target);
            }
        });
    }

    bool isSelected() const { return m_selected; }
    const QString& target() const { return m_target; }
    QString label() const { return m_label->text(); }

private:
    // Must stay declared before m_selected: members are initialised in declaration order, and the
    // initialiser of m_selected reads this string after the parameter has been moved from.
    QString m_target;
    bool m_selected;
    QLabel* m_label;
};

// A small heavy caption between groups of sidebar entries.
class SidebarSectionLabel : public QLabel {
public:
    SidebarSectionLabel(const QString& text, QWidget* parent)
        : QLabel(text, parent) {
        setObjectName(QStringLiteral("sidebarSectionLabel"));
        setContentsMargins(12, 14, 12, 4);
        setStyleSheet(QStringLiteral("color: #8F9BC2; font-size: 11px; font-weight: 900; letter-spacing: "
                                     "1px; background: transparent;"));
    }
};

// The project pages' navigation column.
class PortalSidebar : public QFrame {
public:
    // Builds the column from top to bottom: a fixed logo, then a scroll area with the entries.
    // Entries appear in the order in which they are added here.
    PortalSidebar(ProviderContainer& container, PageNavigator* router, const QString& currentRoute,
                  const QString& projectId, const std::optional<QString>& projectName, QWidget* parent)
        : QFrame(parent) {
        setObjectName(QStringLiteral("portalSidebar"));
        setFixedWidth(276);
        setAttribute(Qt::WA_StyledBackground);
        setStyleSheet(QStringLiteral("#portalSidebar { background: %1; border-right: 1px solid #283251; }")
                          .arg(kSidebarNavy.name()));
        auto* column = new QVBoxLayout(this);
        column->setContentsMargins(0, 18, 0, 0);
        column->setSpacing(0);

        auto* logo = new CorvaneLogo(150, false, this);
        logo->setObjectName(QStringLiteral("sidebarLogo"));
        logo->setToolTip(QStringLiteral("Dashboard"));
        logo->setCursor(Qt::PointingHandCursor);
        QPointer<PageNavigator> guard(router);
        new ClickFilter(logo, [this, guard]() {
            if (guard && shellMayLeave(this)) {
                guard->go(QStringLiteral("/dashboard"));
            }
        });
        column->addWidget(logo, 0, Qt::AlignLeft);
        column->itemAt(0)->setAlignment(Qt::AlignLeft);
        logo->setContentsMargins(20, 0, 0, 0);
        // The 170 pixels are the logo's 150 plus the 20 pixel left margin set just above; change
        // the three numbers together.
        logo->setFixedWidth(170);
        column->addSpacing(14);

        auto* scroll = new QScrollArea(this);
        scroll->setObjectName(QStringLiteral("sidebarScroll"));
        scroll->setFrameShape(QFrame::NoFrame);
        // The list takes the width of the viewport, so long labels wrap within the column. This
        // goes with the horizontal scroll bar being switched off.
        scroll->setWidgetResizable(true);
        scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        scroll->setStyleSheet(
            QStringLiteral("QScrollArea, #sidebarList { background: transparent; } "
                           "QScrollBar:vertical { width: 6px; background: transparent; border: none; } "
                           "QScrollBar::handle:vertical { background: #38415F; border-radius: 3px; }"));
        auto* list = new QWidget(scroll);
        list->setObjectName(QStringLiteral("sidebarList"));
        auto* entries = new QVBoxLayout(list);
        entries->setContentsMargins(12, 0, 12, 16);
        entries->setSpacing(2);

        // Prefix for the project's own pages. A project id of "42" gives "/projects/42" for
        // Overview and "/projects/42/programme" for Programme.
        const QString project = QStringLiteral("/projects/") + projectId;
        // Creates an entry and appends it to the list, so the order of the calls is the order on
        // screen. It captures locals by reference and must not outlive this constructor. The entry
        // is returned for the one caller that needs to change it later.
        const auto tile = [&](const char* label, const char* icon, const QString& target) {
            auto* entry = new NavTile(QString::fromUtf8(label), QString::fromUtf8(icon), target, currentRoute,
                                      router, list);
            entries->addWidget(entry);
            return entry;
        };
        tile("Dashboard", "▦", QStringLiteral("/dashboard"));
        tile("Pre-construction", "▤", QStringLiteral("/pre-construction"));
        tile("Projects", "▰", QStringLiteral("/projects"));
        m_portfolio = tile("Portfolio Review & Actions", "☑", QStringLiteral("/project-action-log"));
        // Hidden until the access provider reports true. If no provider is bound, the entry stays
        // hidden for the life of this sidebar.
        m_portfolio->hide();
        tile("Master Programme", "≡", QStringLiteral("/master-programme"));

        auto* card = new QFrame(list);
        card->setObjectName(QStringLiteral("sidebarProjectCard"));
        card->setStyleSheet(QStringLiteral(
            "#sidebarProjectCard { background: #111832; border: 1px solid #283251; border-radius: 14px; }"));
        auto* cardColumn = new QVBoxLayout(card);
        cardColumn->setContentsMargins(14, 12, 14, 12);
        cardColumn->setSpacing(4);
        auto* caption = new QLabel(QStringLiteral("Project"), card);
        caption->setObjectName(QStringLiteral("sidebarProjectCaption"));
        caption->setStyleSheet(
            QStringLiteral("color: #A5ACC9; font-size: 11px; font-weight: 800; border: none;"));
        cardColumn->addWidget(caption);
        // A missing name and one made only of spaces are treated alike: both end up empty and show
        // "Selected project".
        const QString name = projectName ? projectName->trimmed() : QString();
        m_projectName = new ClampedLabel(name.isEmpty() ? QStringLiteral("Selected project") : name, 2, card);
        m_projectName->setObjectName(QStringLiteral("sidebarProjectName"));
        m_projectName->setStyleSheet(
            QStringLiteral("color: #FFFFFF; font-size: 15px; font-weight: 900; border: none;"));
        cardColumn->addWidget(m_projectName);
        entries->addSpacing(12);
        entries->addWidget(card);

        entries->addWidget(new SidebarSectionLabel(QStringLiteral("Operations"), list));
        tile("Overview", "◫", project);
        tile("Initial Site Survey", "📏", project + QStringLiteral("/site-survey"));
        tile("Programme", "≡", project + QStringLiteral("/programme"));
        tile("Site Notes", "☑", project + QStringLiteral("/actions"));
        tile("Photo Log", "▣", project + QStringLiteral("/photo-log"));
        // Shares its path with "Reports & Evidence" under Commercial; only the section in the
        // query tells the two targets apart.
        tile("Progress Report", "▧", project + QStringLiteral("/reports?section=operations"));
        tile("Snag List", "⚑", project + QStringLiteral("/snag-list"));
        entries->addWidget(new SidebarSectionLabel(QStringLiteral("Commercial"), list));
        tile("Financial Statement", "❝", project + QStringLiteral("/commercial"));
        tile("Project Events", "⚠", project + QStringLiteral("/delay-log"));
        tile("Reports & Evidence", "❐", project + QStringLiteral("/reports?section=commercial"));

        auto* closing = new QLabel(
            QStringLiteral("Desktop portal for planning, commercial control and site feedback."), list);
        closing->setObjectName(QStringLiteral("sidebarClosingCard"));
        closing->setWordWrap(true);
        closing->setContentsMargins(14, 12, 14, 12);
        closing->setStyleSheet(
            QStringLiteral("#sidebarClosingCard { color: #C3CADC; font-size: 12px; background: #111832; "
                           "border: 1px solid #283251; border-radius: 14px; }"));
        entries->addSpacing(16);
        entries->addWidget(closing);
        entries->addStretch(1);
        scroll->setWidget(list);
        column->addWidget(scroll, 1);

        // The binding is looked up once, here. Binding or replacing the provider later does not
        // affect a sidebar that already exists.
        if (g_portfolioReviewAccess) {
            m_access = container.listen(
                *g_portfolioReviewAccess, [this](const bool& allowed) { m_portfolio->setVisible(allowed); }, true);
        }
    }

private:
    // Kept because its visibility follows the access provider; the other entries are not touched
    // after construction.
    NavTile* m_portfolio = nullptr;
    ClampedLabel* m_projectName = nullptr;
    // Holds the subscription whose callback captures this sidebar. As a member it is destroyed
    // before the QWidget base deletes the child widgets, so it goes before the entry that the
    // callback shows or hides.
    Subscription m_access;
};

// The top bar: logo block or back button, title and subtitle, and the trailing buttons, which
// sit beside the title or, below the breakpoint, wrap in a row under it.
class PortalTopBar : public QFrame {
public:
    // What the bar needs from the shell's options. The shell assigns each of these fields, so the
    // defaults matter only for a Setup that is filled in some other place.
    struct Setup {
        QString title;
        QString subtitle;
        QList<QWidget*> actions;
        bool showLogo = true;
        bool compact = false;
        QString currentRoute;
        bool showBack = true;
        std::optional<QString> homeRoute;
        std::optional<QString> backRoute;
        std::optional<QString> backTooltip;
        std::function<void()> onBack;
        std::optional<QString> projectId;
        // Largest share of the inner width the trailing buttons may take beside the title: at an
        // inner width of 1200 the default allows 576 pixels.
        double widthFactor = 0.48;
        // Compared with the inner width, not the full width of the bar. With 24 pixels of padding
        // on each side, the default 980 makes the buttons wrap once the bar is narrower than 1028
        // pixels.
        int breakpoint = 980;
    };

    static constexpr int kSidePadding = 24;

    PortalTopBar(ProviderContainer& container, PageNavigator* router, Setup setup, QWidget* parent)
        : QFrame(parent)
        , m_setup(std::move(setup)) {
        setObjectName(QStringLiteral("portalTopBar"));
        // Read from m_setup because the parameter has already been moved from. The sizes, button
        // order and colours chosen further down depend on this flag and on m_dark, so both are set
        // first.
        m_dashboard = isPortalDashboardLook(m_setup.currentRoute, m_setup.title);
        m_dark = PortalTheme::isDark(parent);
        const int vertical = m_setup.compact ? 10 : 14;
        // No layout is installed on the bar, so these margins act only through arrange(), which
        // subtracts them itself.
        setContentsMargins(kSidePadding, vertical, kSidePadding, vertical);
        setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);

        // Taken once from the location at construction. It decides whether a back button appears,
        // what its tooltip says and what a click on it does.
        const bool fromNotifications = openedFromNotifications(router);

        if (m_setup.showLogo) {
            const int logoWidth = (m_dashboard || m_setup.compact) ? 118 : 142;
            m_logo = new CorvaneLogo(logoWidth, !m_dark, this);
            m_logo->setObjectName(QStringLiteral("portalLogo"));
            m_logo->setToolTip(m_setup.homeRoute ? QStringLiteral("Dashboard") : QStringLiteral("Corvane"));
            // Without a home route the logo is plain decoration: no hand cursor and no click
            // handling.
            if (m_setup.homeRoute) {
                m_logo->setCursor(Qt::PointingHandCursor);
                QPointer<PageNavigator> guard(router);
                new ClickFilter(m_logo, [this, guard, home = *m_setup.homeRoute]() {
                    if (guard && shellMayLeave(this)) {
                        guard->go(home);
                    }
                });
            }
            m_logoDivider = new QFrame(this);
            m_logoDivider->setObjectName(QStringLiteral("portalLogoDivider"));
            m_logoDivider->setFixedSize(1, 34);
            m_logoDivider->setStyleSheet(
                QStringLiteral("background: %1;").arg(PortalTheme::divider(parent).name()));
        }

        const std::optional<QString> back =
            portalBackRoute(m_setup.currentRoute, m_setup.projectId, m_setup.backRoute);
        // The button needs permission from showBack and at least one way back: a route, a
        // callback, or having come from the notifications. Otherwise m_back stays null, and
        // arrange() gives it neither width nor gap.
        if (m_setup.showBack && (back || m_setup.onBack || fromNotifications)) {
            m_back = new QToolButton(this);
            m_back->setObjectName(QStringLiteral("portalBackButton"));
            m_back->setText(QStringLiteral("←"));
            m_back->setFixedSize(40, 40);
            m_back->setCursor(Qt::PointingHandCursor);
            const QString tip = fromNotifications ? QStringLiteral("Back to Notifications")
                                                  : portalBackTooltip(m_setup.currentRoute, m_setup.projectId,
                                                                      m_setup.backTooltip);
            m_back->setToolTip(tip);
            m_back->setAccessibleName(tip);
            HoverToolTip::install(m_back, std::chrono::milliseconds(550));
            m_back->setStyleSheet(
                m_dark ? QStringLiteral(
                             "QToolButton { color: #FFFFFF; background: #1A2442; border: 1px solid #283251; "
                             "border-radius: 12px; font-size: 18px; font-weight: 900; }")
                       : QStringLiteral("QToolButton { color: #6C63FF; background: #EDEBFF; border: none; "
                                        "border-radius: 12px; font-size: 18px; font-weight: 900; }"));
            QPointer<PageNavigator> guard(router);
            auto onBack = m_setup.onBack;
            // The handler works on copies of the route, callback and flag taken now, so a click
            // follows what was known when the bar was built.
            QObject::connect(m_back, &QToolButton::clicked, this, [this, guard, onBack, back, fromNotifications]() {
                if (!shellMayLeave(this)) {
                    return;
                }
                // The ways back are tried in order: pop to the notifications, then the page's own
                // callback, then the fixed route. A page opened from the notifications with
                // nothing left to pop falls through to the other two.
                if (fromNotifications && guard && guard->canPop()) {
                    guard->pop();
                } else if (onBack) {
                    onBack();
                } else if (back && guard) {
                    guard->go(*back);
                }
            });
        }

        // The label starts without text; titleBlockHeight() fills in as much of the title as fits.
        // The accessible name carries the full title, so shortening it on screen does not hide it
        // from assistive tools.
        m_title = new QLabel(this);
        m_title->setObjectName(QStringLiteral("portalTitle"));
        m_title->setAccessibleName(m_setup.title);
        const int titleSize = m_dashboard ? 22 : (m_setup.compact ? 20 : 26);
        m_title->setStyleSheet(
            QStringLiteral("color: %1; font-size: %2px; font-weight: 900; background: transparent;")
                .arg(m_dark ? QStringLiteral("#FFFFFF") : QStringLiteral("#111827"))
                .arg(titleSize));
        // A blank subtitle creates no label. Code that uses m_subtitle therefore has to test it
        // for null.
        if (!m_setup.subtitle.trimmed().isEmpty()) {
            m_subtitle = new QLabel(m_setup.subtitle, this);
            m_subtitle->setObjectName(QStringLiteral("portalSubtitle"));
            m_subtitle->setWordWrap(true);
            m_subtitle->setStyleSheet(
                QStringLiteral("color: %1; font-size: %2px; font-weight: 600; background: transparent;")
                    .arg(m_dark ? QStringLiteral("rgba(255, 255, 255, 0.78)") : QStringLiteral("#667085"))
                    .arg(m_setup.compact ? 12 : 14));
        }

        // Has to exist before the refresh and help buttons, which are created as its children.
        m_trailing = new QWidget(this);
        m_trailing->setObjectName(QStringLiteral("portalTrailing"));
        m_flow = new FlowLayout(m_trailing, 10);
        const QList<TrainingLesson> lessons = trainingLessonsForRoute(portalRoutePath(m_setup.currentRoute));
        QWidget* refresh = makeRefreshButton();
        QWidget* help = nullptr;
        if (!lessons.isEmpty()) {
            help = new TrainingVideoHelpButton(
                container, lessons,
                TrainingVideoHelpButton::Options{
                    .compact = m_setup.compact, .light = !m_dark, .inTopBar = m_dashboard, .mobile = false},
                m_trailing);
        }
        QList<QWidget*> order;
        // On the dashboard the first action leads: actions A, B and C give A, refresh, help, B, C.
        // On other pages the same actions give refresh, help, A, B, C. Help is left out when the
        // route has no lessons.
        if (m_dashboard) {
            if (!m_setup.actions.isEmpty()) {
                order.append(m_setup.actions.first());
                order.append(refresh);
                if (help) {
                    order.append(help);
                }
                order.append(m_setup.actions.mid(1));
            }
            // Brings the actions to the 40 pixel height that the refresh button has on the
            // dashboard, so the row lines up.
            for (QWidget* action : m_setup.actions) {
                action->setFixedHeight(40);
                action->setStyleSheet(
                    QStringLiteral("min-height: 40px; font-size: 13px; padding: 0px 14px;"));
            }
        } else {
            order.append(refresh);
            if (help) {
                order.append(help);
            }
            order.append(m_setup.actions);
        }
        // Only a dashboard without actions leaves these buttons out of the order. They are then
        // hidden and moved out of the trailing widget, while the refresh button itself still
        // exists for refreshButton().
        for (QWidget* widget : std::initializer_list<QWidget*>{refresh, help}) {
            if (widget && !order.contains(widget)) {
                widget->hide();
                widget->setParent(this);
            }
        }
        for (QWidget* widget : order) {
            m_flow->addWidget(widget);
        }
        // The actions were made before the shell and its own buttons: Tab follows the row.
        setTabOrderAsShown(order);
        m_hasTrailing = !order.isEmpty();
        m_trailing->setVisible(m_hasTrailing);
        // The same 72 or 84 is used by minimumSizeHint() and as the lower limit in arrange(); the
        // three have to agree.
        setMinimumHeight(m_setup.compact ? 72 : 84);
    }

    // Matches the inner width that arrange() computes for the current width, because the left and
    // right margins are both kSidePadding.
    int innerWidth() const { return width() - 2 * kSidePadding; }
    // Reports the last placement, so it is false until the bar has been resized for the first time
    // with wrapped buttons.
    bool actionsWrapped() const { return m_wrapped; }
    QAbstractButton* refreshButton() const { return m_refresh; }

    bool hasHeightForWidth() const override { return true; }
    // A pure measuring pass: with apply false, arrange() moves no widget and leaves m_wrapped
    // alone, so layouts can ask about widths that are never used.
    int heightForWidth(int width) const override { return arrange(width, false); }
    QSize sizeHint() const override {
        // The height depends on the width, so a plausible width is needed first: the parent's, or
        // 1280 without a parent, and in either case at least 640.
        const int width = std::max(640, parentWidget() ? parentWidget()->width() : 1280);
        return {width, heightForWidth(width)};
    }
    // A width of 0 keeps a long title or a row of buttons from forcing a minimum width on the
    // window.
    QSize minimumSizeHint() const override { return {0, m_setup.compact ? 72 : 84}; }

protected:
    void resizeEvent(QResizeEvent* event) override {
        QFrame::resizeEvent(event);
        arrange(width(), true);
        const int wanted = heightForWidth(width());
        // Changing the height triggers another resize event. The wanted height depends on the
        // width alone, so the second pass finds it already met and the test ends the cycle.
        if (height() != wanted) {
            setFixedHeight(wanted);
        }
    }

    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        if (m_dark) {
            painter.fillRect(rect(), m_dashboard ? QColor(0x0C, 0x13, 0x2E) : QColor(0x0B, 0x11, 0x2A));
            if (!m_dashboard) {
                // The centre lies 40 pixels past the right edge and 60 above the top, so only the
                // outer part of the glow falls on the bar. At a width of 1200 the radius is 400;
                // narrow bars keep at least 260.
                QRadialGradient glow(QPointF(width() + 40, -60), std::max(260, width() / 3));
                QColor cyan(0x20, 0xC7, 0xF4);
                cyan.setAlphaF(0.10f);
                // The end colour is the same cyan with zero alpha, so only the opacity falls off
                // towards the rim.
                QColor clear = cyan;
                clear.setAlphaF(0);
                glow.setColorAt(0, cyan);
                glow.setColorAt(1, clear);
                painter.fillRect(rect(), glow);
            }
        } else {
            painter.fillRect(rect(), Qt::white);
        }
        // The divider takes the bottom pixel row and is painted last, since the fills above cover
        // the whole bar.
        painter.fillRect(QRect(0, height() - 1, width(), 1), PortalTheme::divider(this));
    }

private:
    // Call only after m_trailing, m_dark and m_dashboard are set: they supply the parent, the
    // colours and the size. The corner radius is half the side, for example 22 for a side of 44,
    // which makes the button round.
    QWidget* makeRefreshButton() {
        m_refresh = new QToolButton(m_trailing);
        m_refresh->setObjectName(QStringLiteral("portalRefreshButton"));
        m_refresh->setText(QStringLiteral("⟳"));
        m_refresh->setToolTip(QStringLiteral("Refresh data"));
        m_refresh->setAccessibleName(QStringLiteral("Refresh data"));
        m_refresh->setCursor(Qt::PointingHandCursor);
        const int side = m_dashboard ? 40 : (m_setup.compact ? 42 : 44);
        m_refresh->setFixedSize(side, side);
        m_refresh->setStyleSheet(
            m_dark ? QStringLiteral(
                         "QToolButton { color: #D6D8FF; background: #111832; border: 1px solid #5B5FEF; "
                         "border-radius: %1px; font-size: 20px; font-weight: 800; } QToolButton:hover { "
                         "background: #1A2442; } QToolButton:focus { border: 2px solid #A5A8FF; }")
                         .arg(side / 2)
                   : QStringLiteral(
                         "QToolButton { color: #6C63FF; background: #FFFFFF; border: 1px solid #98A2B3; "
                         "border-radius: %1px; font-size: 20px; font-weight: 800; } QToolButton:hover { "
                         "background: #F8FAFC; } QToolButton:focus { border: 2px solid #6C63FF; }")
                         .arg(side / 2));
        // The scope is looked up on each click rather than stored, because the bar may be placed
        // under it only after construction. With no scope around the bar, the click has no effect.
        QObject::connect(m_refresh, &QToolButton::clicked, this, [this]() {
            // The refresh intent: the background sync scope around the window runs the manual refresh.
            if (BackgroundSyncScope* scope = syncScopeAround(this)) {
                scope->refreshAction()->trigger();
            }
        });
        return m_refresh;
    }

    // Returns the height of title plus subtitle for a width and, with apply set, also places them
    // at x and y. Being const does not stop it from changing the labels, which it reaches through
    // pointers.
    int titleBlockHeight(int width, bool apply, int x, int y) const {
        const QFontMetrics titleMetrics(m_title->font());
        const int titleHeight = titleMetrics.height() + 4;
        int height = titleHeight;
        int subtitleHeight = 0;
        if (m_subtitle) {
            const int lines = m_setup.compact ? 2 : 4;
            // Limits a long subtitle to two lines in a compact bar and four otherwise. With a line
            // spacing of 17, a compact bar allows at most 17 * 2 + 2 = 36 pixels. The width is
            // kept at 1 or more so that a cramped bar still asks a valid question.
            subtitleHeight = std::min(m_subtitle->heightForWidth(std::max(1, width)),
                                      QFontMetrics(m_subtitle->font()).lineSpacing() * lines + 2);
            height += 2 + subtitleHeight;
        }
        if (apply) {
            // Shortens from the stored title, not from the label's current text, so the full title
            // returns when the bar grows wider again.
            m_title->setText(titleMetrics.elidedText(m_setup.title, Qt::ElideRight, std::max(0, width)));
            m_title->setGeometry(x, y, std::max(0, width), titleHeight);
            if (m_subtitle) {
                m_subtitle->setGeometry(x, y + titleHeight + 2, std::max(0, width), subtitleHeight);
            }
        }
        return height;
    }

    // Places the children for a bar of `width`; returns the bar's height.
    int arrange(int width, bool apply) const {
        // Works from left to right for the widths, then finds the row height, and only then sets
        // vertical positions. Measuring and placing share this code so that the reported height
        // fits what is shown.
        const QMargins margins = contentsMargins();
        const int inner = width - margins.left() - margins.right();
        const int top = margins.top();
        int x = margins.left();
        int leadingHeight = 0;
        const auto placeLeading = [&](QWidget* widget, int gapAfter) -> QWidget* {
            if (!widget) {
                return nullptr;
            }
            // Clamping the hint to the minimum and maximum size makes a fixed size win, such as
            // the 40 by 40 of the back button.
            const QSize size =
                widget->sizeHint().expandedTo(widget->minimumSize()).boundedTo(widget->maximumSize());
            leadingHeight = std::max(leadingHeight, size.height());
            const int left = x;
            x += size.width() + gapAfter;
            if (apply) {
                // The 0 is a provisional top. The height of the row is not known yet, so the loop
                // further down centres these widgets.
                widget->setGeometry(left, 0, size.width(), size.height());
            }
            return widget;
        };
        placeLeading(m_logo, 16);
        placeLeading(m_logoDivider, 16);
        placeLeading(m_back, 14);
        // Includes the gap after the last leading widget. With only a back button it is 40 + 14 =
        // 54; with no leading widget it is 0.
        const int leadingWidth = x - margins.left();

        // The width alone decides, not whether the buttons would fit. A bar without trailing
        // buttons does not wrap.
        const bool wrapped = m_hasTrailing && inner < m_setup.breakpoint;
        const int titleMinimum = m_dashboard ? 180 : 260;
        int rowHeight = 0;
        int titleWidth = 0;
        int trailingWidth = 0;
        int trailingHeight = 0;
        if (m_hasTrailing && !wrapped) {
            // Example for a bar 1248 wide with only a back button: inner is 1200 and room is 1200
            // - 54 - 16 = 1130. If the buttons would like 700, they get the smallest of 700, 576
            // (0.48 of inner) and 870 (room less 260 for the title), so 576. The title keeps 554.
            const int room = inner - leadingWidth - 16;
            trailingWidth = std::min(
                {m_flow->naturalWidth(), int(m_setup.widthFactor * inner), std::max(0, room - titleMinimum)});
            // The row's minimum width takes precedence over the title's reserve and the width
            // factor, though not beyond the room there is.
            trailingWidth = std::max(trailingWidth, std::min(room, m_flow->minimumSize().width()));
            trailingHeight = m_flow->heightForWidth(trailingWidth);
            titleWidth = std::max(0, room - trailingWidth);
        } else {
            titleWidth = std::max(0, inner - leadingWidth);
        }
        // Measured without placing, since the row height has to be known before the title can be
        // centred in it.
        const int titleHeight = titleBlockHeight(titleWidth, false, 0, 0);
        rowHeight = std::max({leadingHeight, titleHeight, trailingHeight});
        int contentHeight = rowHeight;
        int below = 0;
        if (wrapped) {
            // A wrapped row has the full inner width, including the part under the logo and back
            // button, and sits 12 pixels below the title row.
            below = m_flow->heightForWidth(inner);
            contentHeight += 12 + below;
        }
        const int minimum = m_setup.compact ? 72 : 84;
        const int height = std::max(minimum, contentHeight + margins.top() + margins.bottom());
        if (apply) {
            m_wrapped = wrapped;
            // Spare height is split above and below a single row. With margins of 14 and a row of
            // 50, the content needs 78, the minimum raises the bar to 84, and the row starts at 14
            // + 3 = 17. A wrapped bar starts at the top margin instead.
            const int rowTop =
                wrapped ? top : top + (height - margins.top() - margins.bottom() - rowHeight) / 2;
            for (QWidget* widget : {static_cast<QWidget*>(m_logo), static_cast<QWidget*>(m_logoDivider),
                                    static_cast<QWidget*>(m_back)}) {
                if (widget) {
                    widget->move(widget->x(), rowTop + (rowHeight - widget->height()) / 2);
                }
            }
            titleBlockHeight(titleWidth, true, margins.left() + leadingWidth,
                             rowTop + (rowHeight - titleHeight) / 2);
            if (m_hasTrailing) {
                // Under the title the buttons start at the left margin, in line with the leading
                // widgets; beside it they are pushed against the right margin.
                if (wrapped) {
                    m_flow->setRowAlignment(Qt::AlignLeft);
                    m_trailing->setGeometry(margins.left(), rowTop + rowHeight + 12, inner, below);
                } else {
                    m_flow->setRowAlignment(Qt::AlignRight);
                    m_trailing->setGeometry(width - margins.right() - trailingWidth,
                                            rowTop + (rowHeight - trailingHeight) / 2, trailingWidth,
                                            trailingHeight);
                }
            }
        }
        return height;
    }

    Setup m_setup;
    bool m_dashboard = false;
    bool m_dark = true;
    CorvaneLogo* m_logo = nullptr;
    QFrame* m_logoDivider = nullptr;
    QToolButton* m_back = nullptr;
    QToolButton* m_refresh = nullptr;
    QLabel* m_title = nullptr;
    QLabel* m_subtitle = nullptr;
    QWidget* m_trailing = nullptr;
    FlowLayout* m_flow = nullptr;
    bool m_hasTrailing = false;
    // Mutable because arrange() is const, so that heightForWidth() can use it, yet records the
    // result when it places the children.
    mutable bool m_wrapped = false;
};

} // namespace portal_shell_detail

// Call before building a shell whose sidebar should use the provider. Passing no value removes the
// binding, and sidebars built after that keep the portfolio entry hidden.
void bindPortfolioReviewAccess(std::optional<Provider<bool>> access) {
    portal_shell_detail::g_portfolioReviewAccess = std::move(access);
}

using portal_shell_detail::PortalSidebar;
using portal_shell_detail::PortalTopBar;

DesktopPortalShell::DesktopPortalShell(ProviderContainer& container, PageNavigator* router, Options options,
                                       QWidget* parent)
    : QWidget(parent)
    , m_options(std::move(options)) {
    setObjectName(QStringLiteral("desktopPortalShell"));
    // Has to come before the children are created: the page background and the dark look of the
    // top bar are read from the theme during construction.
    if (m_options.forceDark) {
        CorvaneTheme::apply(this, CorvaneTheme::dark());
    }
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);

    auto* row = new QWidget();
    row->setObjectName(QStringLiteral("portalShellRow"));
    auto* rowLayout = new QHBoxLayout(row);
    rowLayout->setContentsMargins(0, 0, 0, 0);
    rowLayout->setSpacing(0);
    auto* background = new CorvaneAmbientBackground(row, PortalTheme::pageBackground(this), false, this);
    outer->addWidget(background);

    // A true answer also guarantees that projectId holds a value, which the dereference in the
    // next call relies on.
    if (showsSidebar()) {
        m_sidebar = new PortalSidebar(container, router, m_options.currentRoute, *m_options.projectId,
                                      m_options.projectName, row);
        rowLayout->addWidget(m_sidebar);
    }
    auto* column = new QWidget(row);
    column->setObjectName(QStringLiteral("portalShellColumn"));
    auto* columnLayout = new QVBoxLayout(column);
    columnLayout->setContentsMargins(0, 0, 0, 0);
    columnLayout->setSpacing(0);
    rowLayout->addWidget(column, 1);

    PortalTopBar::Setup setup;
    setup.title = m_options.title;
    setup.subtitle = m_options.subtitle;
    setup.actions = m_options.actions;
    // The sidebar carries its own logo, so the bar shows one only when there is no sidebar.
    setup.showLogo = !showsSidebar();
    setup.compact = m_options.compactHeader;
    setup.currentRoute = m_options.currentRoute;
    setup.showBack = m_options.showBackButton;
    setup.homeRoute = m_options.homeRoute;
    setup.backRoute = m_options.backRoute;
    setup.backTooltip = m_options.backTooltip;
    setup.onBack = m_options.onBack;
    setup.projectId = m_options.projectId;
    setup.widthFactor = m_options.actionsWidthFactor;
    setup.breakpoint = m_options.actionsBreakpoint;
    m_topBar = new PortalTopBar(container, router, std::move(setup), column);
    columnLayout->addWidget(m_topBar);

    m_bodyArea = new QWidget(column);
    m_bodyArea->setObjectName(QStringLiteral("portalBodyArea"));
    auto* bodyLayout = new QVBoxLayout(m_bodyArea);
    bodyLayout->setContentsMargins(0, 0, 0, 0);
    // The stretch gives the body the height that the top bar leaves over.
    columnLayout->addWidget(m_bodyArea, 1);

    m_paddedBody = new QWidget();
    m_paddedBody->setObjectName(QStringLiteral("portalBody"));
    auto* paddedLayout = new QVBoxLayout(m_paddedBody);
    // A page without a child gets an empty body. A given child is reparented to the padded body by
    // the layout and is then deleted along with it.
    if (m_options.child) {
        paddedLayout->addWidget(m_options.child);
    }
    if (m_options.scrollable) {
        m_scroll = new QScrollArea(m_bodyArea);
        m_scroll->setObjectName(QStringLiteral("portalBodyScroll"));
        // Not a Tab stop of its own: it shows no ring, and the keys that scroll it reach it from
        // the control that has the focus inside it.
        m_scroll->setFocusPolicy(Qt::NoFocus);
        m_scroll->setFrameShape(QFrame::NoFrame);
        m_scroll->setWidgetResizable(true);
        // A bar that is always there keeps the width of the content constant while the page grows
        // or shrinks, so text does not rewrap when scrolling becomes necessary.
        m_scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        // Together with the transparent style below, this lets the ambient background show through
        // behind the page.
        m_scroll->viewport()->setAutoFillBackground(false);
        m_scroll->setStyleSheet(
            QStringLiteral("#portalBodyScroll, #portalBody { background: transparent; }"));
        m_scroll->setWidget(m_paddedBody);
        bodyLayout->addWidget(m_scroll);
    } else {
        // Without scrolling the child shares the fixed height of the body area and has to manage
        // its own overflow.
        m_paddedBody->setParent(m_bodyArea);
        bodyLayout->addWidget(m_paddedBody);
    }
    // Installed only now because the filter leads to updateBodyPadding(), which uses the layout of
    // m_paddedBody.
    m_bodyArea->installEventFilter(this);
    // Sets a first padding at once, so bodyPadding() has a usable answer before the first resize.
    updateBodyPadding();
}

DesktopPortalShell::~DesktopPortalShell() = default;

// Depends on the options alone, so the constructor can ask before the sidebar exists. An empty
// project id counts as none, since the project links could not be formed from it.
bool DesktopPortalShell::showsSidebar() const {
    return m_options.showProjectSidebar && m_options.projectId && !m_options.projectId->isEmpty();
}

// Null when the shell was built without a sidebar.
QWidget* DesktopPortalShell::sidebar() const {
    return m_sidebar;
}

QWidget* DesktopPortalShell::topBar() const {
    return m_topBar;
}

QMargins DesktopPortalShell::bodyPadding() const {
    return m_paddedBody->layout()->contentsMargins();
}

bool DesktopPortalShell::eventFilter(QObject* watched, QEvent* event) {
    // The body area is watched rather than the shell because its width already excludes the
    // sidebar. The event is passed on afterwards, so the normal resize handling still happens.
    if (watched == m_bodyArea && event->type() == QEvent::Resize) {
        updateBodyPadding();
    }
    return QWidget::eventFilter(watched, event);
}

void DesktopPortalShell::updateBodyPadding() {
    QMargins padding;
    // Padding given in the options replaces the computed one entirely and does not react to the
    // width. Otherwise only the sides follow the width, with 24 above and 32 below.
    if (m_options.contentPadding) {
        padding = *m_options.contentPadding;
    } else {
        const int side = portalBodySidePadding(m_bodyArea->width());
        padding = QMargins(side, 24, side, 32);
    }
    // Skipping equal margins avoids a needless new layout pass on each step of a window resize.
    if (m_paddedBody->layout()->contentsMargins() != padding) {
        m_paddedBody->layout()->setContentsMargins(padding);
    }
}

// The extra margins leave room for the border and, at the bottom, the shadow: a padding of 16 on
// each side becomes 17 at the left, top and right and 20 at the bottom.
PortalPanel::PortalPanel(QWidget* child, QMargins padding, bool forceLight, QWidget* parent)
    : QFrame(parent)
    , m_forceLight(forceLight) {
    setObjectName(QStringLiteral("portalPanel"));
    auto* layout = new QVBoxLayout(this);
    // Room for the soft shadow under the panel.
    layout->setContentsMargins(padding + QMargins(1, 1, 1, 4));
    if (child) {
        layout->addWidget(child);
    }
}

// Asked for again on each paint, as is the border colour, so a changed theme shows at the next
// repaint without rebuilding the panel.
QColor PortalPanel::fillColour() const {
    return PortalTheme::panelBackground(this, m_forceLight);
}

QColor PortalPanel::borderColour() const {
    return PortalTheme::divider(this, m_forceLight);
}

void PortalPanel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The half pixel centres the one pixel border on whole pixels, which keeps it sharp. The 3
    // extra pixels at the bottom are for the shadow: in a panel 100 high the box ends at 96.5 and
    // its lowest shadow at 99.5.
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -3.5);
    constexpr qreal radius = 18;
    // Stacks three shifted copies from the farthest to the nearest, with alpha 14, 28 and 42. They
    // overlap, so the shadow is darkest right under the panel and fades downwards. More steps
    // would need more room at the bottom of the box.
    for (int step = 3; step >= 1; --step) {
        QColor shade(0, 0, 0, 14 * (4 - step));
        painter.setPen(Qt::NoPen);
        painter.setBrush(shade);
        painter.drawRoundedRect(box.translated(0, step), radius, radius);
    }
    // The panel itself is painted last, so its fill and border lie on top of the shadow copies.
    painter.setPen(QPen(borderColour(), 1));
    painter.setBrush(fillColour());
    painter.drawRoundedRect(box, radius, radius);
}

} // namespace corvane
