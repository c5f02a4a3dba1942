/*
 * Lays out the site app's shell: top bar, photo and sync banners, and a body that is a loading,
 * error or empty view or else two panes, navigation and content. What the user has chosen sits in
 * m_state; actions change it, mostly through change(), and refresh() then brings the widgets in
 * line with it, the project list and the window size. Both panes keep a signature of what they
 * were built from, so refresh() can be called freely and rebuilds a pane when its signature
 * differs. Screens come from the registered builders and reach back through callbacks guarded by a
 * QPointer. Rebuilding may start from a click inside the pane being replaced, so old navigation
 * widgets are deleted later, not at once.
 */
#include "features/mobile/presentation/mobile_site_app_page.h"

#include "core/async/tasks.h"
#include "core/state/provider_container.h"
#include "core/theme/corvane_theme.h"
#include "core/theme/site_app_palette.h"
#include "core/time/clock.h"
#include "features/actions/data/repository/project_action_items_providers.h"
#include "features/mobile/data/mobile_projects_providers.h"
#include "features/mobile/presentation/mobile_offline_sync_banner.h"
#include "features/mobile/presentation/mobile_screen_hooks.h"
#include "features/mobile/presentation/mobile_sign_out.h"
#include "features/mobile/presentation/mobile_sync_loop.h"
#include "features/mobile/presentation/widgets/mobile_adaptive_layout.h"
#include "features/mobile/presentation/widgets/mobile_kit.h"
#include "features/mobile/presentation/widgets/mobile_panels.h"
#include "features/mobile/presentation/widgets/mobile_project_filter_button.h"
#include "shared/widgets/corvane_ambient_background.h"
#include "shared/widgets/corvane_logo.h"
#include "shared/widgets/glyph_pixmap.h"

#include <QApplication>
#include <QEvent>
#include <QFont>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

namespace corvane::mobile {

namespace {

using namespace std::chrono_literals;
// The wait between the hub's first paint and the fetch of the project's records; see eventFilter.
constexpr auto kWarmUpDelay = 250ms;

// Thin scroll bars that keep to the dark pane.
constexpr char kDarkScrollBars[] =
    "QScrollArea { background: transparent; } "
    "QScrollBar:vertical { background: transparent; width: 8px; margin: 2px; } "
    "QScrollBar::handle:vertical { background: rgba(255,255,255,46); border-radius: 2px; min-height: 24px; } "
    "QScrollBar::add-line:vertical, QScrollBar::sub-line:vertical { height: 0px; } "
    "QScrollBar::add-page:vertical, QScrollBar::sub-page:vertical { background: transparent; }";

// A text that changes when something the navigation shows about a project changes. A project "p1"
// named "Barn" with status 0 and no job number gives "p1:Barn:0:", and projects are joined with
// "|" in list order. A new field shown in the pane has to be added here, or the pane would not be
// rebuilt when it changes.
QString projectsSignature(const QList<projects::Project>& projects) {
    QStringList parts;
    for (const projects::Project& project : projects) {
        parts << project.id + QLatin1Char(':') + project.projectName + QLatin1Char(':')
                     + QString::number(int(project.status)) + QLatin1Char(':') + project.jobNumber.value_or(QString());
    }
    return parts.join(QLatin1Char('|'));
}

// The accessible name leaves out the arrow glyph, which a screen reader might otherwise read
// aloud. The caller connects the click, since the button stands in the top bar and in both kinds
// of pane.
QPushButton* logOutButton(const QString& name, QWidget* parent) {
    auto* button = new QPushButton(QStringLiteral("⇥  Log out"), parent);
    button->setObjectName(name);
    button->setAccessibleName(QStringLiteral("Log out"));
    button->setCursor(Qt::PointingHandCursor);
    button->setStyleSheet(QStringLiteral("QPushButton { color: #C9D2F2; background: transparent; border: none; font-size: 15px; "
                                         "font-weight: 700; padding: 8px 10px; text-align: left; } "
                                         "QPushButton:hover { color: #FFFFFF; background: rgba(255,255,255,14); border-radius: 10px; }"));
    return button;
}

// A plain pane button: glyph and label, highlighted when `selected`.
QPushButton* paneButton(const QString& glyph, const QString& label, const QString& name, bool selected, QWidget* parent) {
    // An empty glyph gives the label alone, without the three spaces; the project selector uses
    // that.
    QString shown = glyph.isEmpty() ? label : glyph + QStringLiteral("   ") + label;
    // "&" would be taken as a shortcut mark.
    auto* button = new QPushButton(shown.replace(QLatin1Char('&'), QStringLiteral("&&")), parent);
    button->setObjectName(name);
    button->setAccessibleName(label);
    button->setCursor(Qt::PointingHandCursor);
    button->setMinimumHeight(40);
    // A long project name must not widen the pane past its own width.
    button->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    // The button may be narrower than its text, so the tooltip gives the label in full.
    button->setToolTip(label);
    button->setStyleSheet(QStringLiteral("QPushButton { color: #FFFFFF; background: %1; border: none; border-radius: 12px; "
                                         "font-size: 14px; font-weight: 700; padding: 8px 12px; min-height: 0px; text-align: left; } "
                                         "QPushButton:hover { background: %2; }")
                              .arg(selected ? QStringLiteral("#282549") : QStringLiteral("transparent"),
                                   selected ? QStringLiteral("#302C57") : QStringLiteral("rgba(255,255,255,14)")));
    return button;
}

// The background rule is appended to `style`, so what is passed in has to end with a semicolon.
QLabel* paneText(const QString& text, const QString& name, const QString& style, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setWordWrap(true);
    label->setStyleSheet(style + QStringLiteral(" background: transparent;"));
    return label;
}

QFrame* divider(QWidget* parent) {
    auto* line = new QFrame(parent);
    line->setFixedHeight(1);
    line->setStyleSheet(QStringLiteral("background: rgba(79,91,121,80); border: none;"));
    return line;
}

// A project row of the browser: status dot, name (wrapping), "Job no. …" and a chevron.
QPushButton* projectRow(const projects::Project& project, bool selected, QWidget* parent) {
    // The row is a button with labels laid out inside it, because a button's own text does not
    // wrap.
    auto* row = new QPushButton(parent);
    row->setObjectName(QStringLiteral("tablet-project-row-") + project.id);
    row->setAccessibleName(project.projectName);
    row->setCursor(Qt::PointingHandCursor);
    row->setStyleSheet(QStringLiteral("QPushButton { background: %1; border: 1px solid rgba(255,255,255,16); border-radius: 14px; } "
                                      "QPushButton:hover { border-color: rgba(185,198,255,90); }")
                           .arg(selected ? QStringLiteral("#282549") : QStringLiteral("#151D34")));
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(12, 10, 10, 10);
    line->setSpacing(10);
    auto* dot = new QLabel(row);
    dot->setFixedSize(7, 7);
    // name() gives "#RRGGBB", so the dot is drawn opaque whatever alpha the status colour has.
    dot->setStyleSheet(QStringLiteral("background: %1; border-radius: 3px;")
                           .arg(QColor::fromRgba(projects::projectStatusColour(project.status)).name()));
    line->addWidget(dot, 0, Qt::AlignVCenter);
    auto* texts = new QVBoxLayout();
    texts->setSpacing(2);
    auto* name = paneText(project.projectName, QStringLiteral("tablet-project-row-name"),
                          QStringLiteral("color: #FFFFFF; font-size: 14px; font-weight: 800;"), row);
    texts->addWidget(name);
    // A missing and an empty job number are treated alike: the row has no second line.
    if (project.jobNumber && !project.jobNumber->isEmpty()) {
        texts->addWidget(paneText(QStringLiteral("Job no. ") + *project.jobNumber, QStringLiteral("tablet-project-row-job"),
                                  QStringLiteral("color: #A5ACC9; font-size: 12px;"), row));
    }
    line->addLayout(texts, 1);
    auto* chevron = paneText(QStringLiteral("›"), QStringLiteral("tablet-project-row-chevron"),
                             QStringLiteral("color: #A5ACC9; font-size: 20px;"), row);
    line->addWidget(chevron, 0, Qt::AlignVCenter);
    // The labels cover most of the button and let the mouse through, so a click or hover on the
    // text reaches the row. This has to follow the last label added, as it works on the children
    // found at this point.
    for (QLabel* label : row->findChildren<QLabel*>()) {
        label->setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    // The labels wrap: the row asks the height its texts need at its width.
    row->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Minimum);
    return row;
}

// Declared here because the pane builders below call it; the body stands at the end, and unnamed
// namespaces in one file are the same namespace.
QWidget* scrollingPane(QWidget* inner, QWidget* parent);

} // namespace

// The order matters: the widgets come first, then the sync loop, then the subscriptions, because
// the listeners touch the banners and call refresh(), which needs the body host, the top bar and
// the search field.
MobileSiteAppPage::MobileSiteAppPage(ProviderContainer& container, std::optional<QString> projectId, Navigate navigate,
                                     QWidget* parent)
    : QWidget(parent), m_container(container), m_navigate(std::move(navigate)), m_projectId(projectId) {
    setObjectName(QStringLiteral("mobileSiteAppPage"));
    CorvaneTheme::apply(this, CorvaneTheme::dark());
    // Set before anything can call refresh(), so that the first body built already shows the
    // project asked for.
    m_state.selectedProjectId = projectId;

    // The search field lives as long as the page; each build of the pane borrows it.
    m_search = new QLineEdit(this);
    m_search->setObjectName(QStringLiteral("tablet-project-search"));
    m_search->setPlaceholderText(QStringLiteral("Search projects or job no."));
    m_search->addAction(QIcon(glyphPixmap(QStringLiteral("⌕"), QColor(0x66, 0x70, 0x85), 18)), QLineEdit::LeadingPosition);
    m_search->setMinimumHeight(42);
    m_search->setStyleSheet(QStringLiteral("QLineEdit { color: #111827; background: #FFFFFF; border: 1px solid #E2E8F0; "
                                           "border-radius: 12px; padding: 0 8px; font-size: 14px; } "
                                           "QLineEdit:focus { border: 2px solid #6C63FF; }"));
    // The field stays hidden as a child of the page until the browser pane borrows it.
    m_search->hide();
    connect(m_search, &QLineEdit::textChanged, this, [this] {
        // Typing opens the project list, so matches show even while a project is selected and the
        // list is folded away.
        m_state.projectBrowserOpen = true;
        // Rebuilt after the keystroke is done with the field.
        QTimer::singleShot(0, this, [this] { refresh(); });
    });

    auto* column = new QWidget();
    column->setObjectName(QStringLiteral("mobileSiteAppColumn"));
    auto* rows = new QVBoxLayout(column);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(0);

    // The bar's margins are left to refreshTopBar(), which sets them from the page padding and
    // also decides whether the bar shows.
    m_topBar = new QWidget(column);
    m_topBar->setObjectName(QStringLiteral("mobile-top-bar"));
    auto* bar = new QHBoxLayout(m_topBar);
    bar->setSpacing(12);
    auto* logo = new CorvaneLogo(162, false, m_topBar);
    logo->setObjectName(QStringLiteral("mobile-top-bar-logo"));
    bar->addWidget(logo, 1, Qt::AlignLeft | Qt::AlignVCenter);
    QPushButton* signOutButton = logOutButton(QStringLiteral("mobile-sign-out"), m_topBar);
    connect(signOutButton, &QPushButton::clicked, this, [this] { signOut(); });
    bar->addWidget(signOutButton, 0, Qt::AlignVCenter);
    rows->addWidget(m_topBar);

    m_photosBanner = new QFrame(column);
    m_photosBanner->setObjectName(QStringLiteral("mobile-photos-banner"));
    m_photosBanner->setStyleSheet(QStringLiteral("#mobile-photos-banner { background: #3A2230; border: 1px solid #7A3B52; "
                                                 "border-radius: 14px; }"));
    auto* photos = new QHBoxLayout(m_photosBanner);
    photos->setContentsMargins(14, 8, 8, 8);
    auto* photosText = paneText(QStringLiteral("Some photos are temporarily unavailable."), QStringLiteral("mobile-photos-banner-text"),
                                QStringLiteral("color: #FFFFFF; font-size: 14px; font-weight: 600;"), m_photosBanner);
    photos->addWidget(photosText, 1);
    auto* retryPhotos = new QPushButton(QStringLiteral("Retry photos"), m_photosBanner);
    retryPhotos->setObjectName(QStringLiteral("mobile-retry-photos"));
    retryPhotos->setCursor(Qt::PointingHandCursor);
    retryPhotos->setStyleSheet(QStringLiteral("QPushButton { color: #FFB4C6; background: transparent; border: none; font-size: 14px; "
                                              "font-weight: 800; padding: 6px 10px; }"));
    connect(retryPhotos, &QPushButton::clicked, this, [this] {
        // The repository is read at the click, so the page holds no reference to it.
        m_container.read(actions::projectActionItemsRepositoryProvider)->retryMedia();
    });
    photos->addWidget(retryPhotos);
    // A plain row around the framed banner, there to give it outer margins.
    auto* photosRow = new QWidget(column);
    auto* photosMargins = new QVBoxLayout(photosRow);
    photosMargins->setContentsMargins(14, 6, 14, 6);
    photosMargins->addWidget(m_photosBanner);
    rows->addWidget(photosRow);
    // From here on the member means the row, not the frame. Hiding the row takes its margins
    // along, where hiding the frame alone would leave an empty strip.
    m_photosBanner = photosRow;
    m_photosBanner->hide();

    // The banner's margins belong to this slot for the same reason: hidden, it takes no height.
    m_syncBannerSlot = new QWidget(column);
    m_syncBannerSlot->setObjectName(QStringLiteral("mobile-offline-sync-slot"));
    auto* slot = new QVBoxLayout(m_syncBannerSlot);
    slot->setContentsMargins(14, 6, 14, 6);
    slot->addWidget(new MobileOfflineSyncBanner(m_container, m_syncBannerSlot));
    m_syncBannerSlot->hide();
    rows->addWidget(m_syncBannerSlot);

    m_bodyHost = new QWidget(column);
    m_bodyHost->setObjectName(QStringLiteral("mobileSiteAppBody"));
    m_bodyLayout = new QVBoxLayout(m_bodyHost);
    m_bodyLayout->setContentsMargins(0, 0, 0, 0);
    // The stretch gives the body all height that the bar and the banners leave.
    rows->addWidget(m_bodyHost, 1);

    auto* background = new CorvaneAmbientBackground(column, site_app_palette::page(), true, this);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(background);

    // The sync loop starts its timers and follows the network and the application's state.
    m_syncLoop = std::make_unique<MobileSyncLoop>(m_container);
    // The slot was hidden above and follows this signal alone, so the banner shows once the loop
    // reports that syncing has started.
    connect(m_syncLoop.get(), &MobileSyncLoop::syncStartedChanged, this, [this](bool started) {
        m_syncBannerSlot->setVisible(started);
    });

    m_mediaSubscription = m_container.listen(
        actions::actionMediaUnavailableProvider, [this](const bool& unavailable) { m_photosBanner->setVisible(unavailable); }, true);
    m_projectsSubscription = m_container.listen(
        mobileProjectsProvider,
        [this](const AsyncValue<QList<projects::Project>>& projects) {
            // The value is kept so that refresh() can run on a resize or a state change without
            // going back to the provider.
            m_projects = projects;
            refresh();
        },
        true);
    // If the listener has not produced a body by now, the kind is still None. The current value is
    // then read directly, so that construction ends with a body in place.
    if (m_bodyKind == BodyKind::None) {
        m_projects = m_container.read(mobileProjectsProvider);
        refresh();
    }
}

// The scheduled warm-ups, the sync loop and the subscriptions are ended here, while the widgets
// they act on still exist; the child widgets are destroyed after this body has run.
MobileSiteAppPage::~MobileSiteAppPage() {
    m_warmUps.clear();
    m_syncLoop.reset();
    m_projectsSubscription.close();
    m_mediaSubscription.close();
}

void MobileSiteAppPage::setProjectId(std::optional<QString> projectId) {
    // The comparison is with the id last given from outside, not with the page's own selection,
    // which can move on by itself. Given "p1", a user may pick "p2" in the pane; when "p2" is then
    // passed in, it differs from m_projectId and is taken over.
    if (projectId == m_projectId) {
        return;
    }
    m_projectId = projectId;
    change([&](MobileSiteAppState& state) {
        state.selectedProjectId = projectId;
        // An open report belongs to the former project, so it is dropped and the new project
        // starts on its hub.
        state.selectedReportId.reset();
        state.openScreen = MobileSiteScreen::ProjectHub;
    });
}

QString MobileSiteAppPage::searchText() const {
    return m_search->text();
}

// isHidden() reads the bar's own flag. isVisible() would also be false while the page itself is
// not on screen.
bool MobileSiteAppPage::isTopBarShown() const {
    return !m_topBar->isHidden();
}

// Null while the body is the loading, error or empty view, since there are no panes then.
QWidget* MobileSiteAppPage::content() const {
    return m_panes ? m_panes->content() : nullptr;
}

// Applies the update, then rebuilds whatever it affects before returning. After this call the pane
// or screen that started it may be on its way out, so callers copy what they still need
// beforehand.
void MobileSiteAppPage::change(const std::function<void(MobileSiteAppState&)>& update) {
    update(m_state);
    refresh();
}

int MobileSiteAppPage::availableWidth() const {
    // Falls back to the page's own width while the body has none.
    return m_bodyHost->width() > 0 ? m_bodyHost->width() : width();
}

void MobileSiteAppPage::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // The layout changes at several widths, so a resize goes through refresh(); the signatures
    // keep both panes in place unless a limit is crossed.
    refresh();
}

void MobileSiteAppPage::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Sizes are measured again on showing, as those taken before the page stood in its window may
    // no longer hold.
    refresh();
}

// No selection and a selected id that is not in the list both give an empty result, so callers
// treat a project that has gone as if none were chosen.
std::optional<projects::Project> MobileSiteAppPage::selectedProject(const QList<projects::Project>& projects) const {
    if (!m_state.selectedProjectId) {
        return std::nullopt;
    }
    for (const projects::Project& project : projects) {
        if (project.id == *m_state.selectedProjectId) {
            return project;
        }
    }
    return std::nullopt;
}

// The bar with logo and log-out belongs to the narrow project list. At 700 px it shows with
// nothing selected, or when the selected id is missing from a non-empty list, and hides once the
// project is found. From 720 px on it stays hidden, as the navigation pane carries its own logo
// and log-out.
void MobileSiteAppPage::refreshTopBar() {
    const bool narrow = mobileWindowSize(this).width() < 720;
    bool show = false;
    if (narrow) {
        if (!m_state.selectedProjectId) {
            show = true;
        } else if (const QList<projects::Project>* projects = m_projects.valueIfAny(); projects && !projects->isEmpty()) {
            show = !selectedProject(*projects).has_value();
        }
    }
    // The bar sits 16 px further in than the page padding: a left padding of 12 gives 28 on both
    // sides.
    const int side = mobilePagePadding(this).left() + 16;
    m_topBar->layout()->setContentsMargins(side, 10, side, 6);
    m_topBar->setVisible(show);
}

// Swaps the whole body. The steps run in this order because the old body may still contain the
// search field, and the member pointers still lead into it.
void MobileSiteAppPage::setBody(BodyKind kind, QWidget* body) {
    if (m_body) {
        // A parent other than the page means the field sits in the pane about to go. It is taken
        // back first, or it would be deleted with the pane and m_search would dangle.
        if (m_navigationHost && m_search->parent() != this) {
            m_search->hide();
            m_search->setParent(this);
        }
        m_bodyLayout->removeWidget(m_body);
        // Deleted later because the call may come from a signal sent by a widget inside this body.
        m_body->deleteLater();
    }
    m_bodyKind = kind;
    m_body = body;
    // These pointed into the old body. With the signatures cleared as well, new panes are filled
    // even if the project and screen are the same as before.
    m_panes = nullptr;
    m_navigationHost = nullptr;
    m_navigationSignature.clear();
    m_contentSignature.clear();
    if (body) {
        m_bodyLayout->addWidget(body);
    }
}

void MobileSiteAppPage::refresh() {
    // Building widgets can cause a resize, which calls refresh() again. The flag turns such a
    // nested call away, so that a half-swapped pane is not swapped once more.
    if (m_refreshing) {
        return;
    }
    m_refreshing = true;
    refreshTopBar();
    // Loading and error are ruled out before value() is read.
    if (m_projects.isLoading()) {
        // Comparing the kind keeps the view already there, so repeated refreshes do not replace it
        // with a fresh one. The other branches do the same.
        if (m_bodyKind != BodyKind::Loading) {
            setBody(BodyKind::Loading, new MobileLoading(m_bodyHost));
        }
    } else if (m_projects.hasError()) {
        if (m_bodyKind != BodyKind::Failed) {
            setBody(BodyKind::Failed, new MobileError(m_container, m_bodyHost));
        }
    } else if (m_projects.value().isEmpty()) {
        if (m_bodyKind != BodyKind::Empty) {
            setBody(BodyKind::Empty, new MobileEmpty(QStringLiteral("No projects yet"),
                                                     QStringLiteral("Create a project on desktop, then capture site updates here."),
                                                     nullptr, m_bodyHost));
        }
    } else {
        const QList<projects::Project> projects = m_projects.value();
        if (m_bodyKind != BodyKind::Panes) {
            auto* navigation = new QWidget();
            navigation->setObjectName(QStringLiteral("tablet-navigation"));
            auto* holder = new QVBoxLayout(navigation);
            holder->setContentsMargins(0, 0, 0, 0);
            // Both panes start with empty widgets; refreshNavigation and refreshContent below fill
            // them, and the width of 300 is set anew right after.
            auto* panes = new MobileTwoPaneLayout(300, navigation, new QWidget(), m_bodyHost);
            panes->setObjectName(QStringLiteral("mobileSiteAppPanes"));
            setBody(BodyKind::Panes, panes);
            // Set after setBody(), which resets both pointers to null.
            m_panes = panes;
            m_navigationHost = navigation;
        }
        const int available = availableWidth();
        // The list of projects needs more room than the folded pane. With a project open and the
        // list closed the pane is 240 wide; with the list showing it is 360 from 1000 px of body
        // width on, and 300 at 999.
        const bool browserWidth = m_state.projectBrowserOpen || !m_state.selectedProjectId;
        m_panes->setNavigationWidth(!browserWidth ? 240 : available >= 1000 ? 360 : 300);
        // Comes after the width is set, because the pane cuts the selected project's name to fit
        // navigationWidth().
        refreshNavigation(projects);
        refreshContent(projects);
    }
    m_refreshing = false;
}

void MobileSiteAppPage::refreshNavigation(const QList<projects::Project>& projects) {
    const QSize window = mobileWindowSize(this);
    // The shorter side decides, so turning the device does not change the kind of pane: 1024 by
    // 768 gets the browser, 900 by 500 the short list. buildWideNavigation makes the same test,
    // and the two have to stay in step.
    const bool browser = std::min(window.width(), window.height()) >= 600;
    // Lists what the pane is built from, joined with a control character that is unlikely to occur
    // in a name or search. Anything new that the pane shows must be added, or a change to it would
    // not appear.
    const QString signature = QStringList{browser ? QStringLiteral("browser") : QStringLiteral("short"),
                                          m_state.selectedProjectId.value_or(QStringLiteral("-")),
                                          QString::number(int(m_state.projectFilter)),
                                          QString::number(int(m_state.openScreen)),
                                          m_state.projectBrowserOpen ? QStringLiteral("open") : QStringLiteral("closed"),
                                          m_search->text(), projectsSignature(projects)}
                                  .join(QChar(0x1F));
    if (signature == m_navigationSignature) {
        return;
    }
    m_navigationSignature = signature;
    // Read before the field is moved, since hiding a widget takes its focus away.
    const bool searching = m_search->hasFocus();
    auto* holder = static_cast<QVBoxLayout*>(m_navigationHost->layout());
    // The field leaves the old pane before the loop below deletes that pane.
    if (m_search->parent() != this) {
        m_search->hide();
        m_search->setParent(this);
    }
    // takeAt() hands over the layout item but not its widget, so the two are freed separately: the
    // item now, the widget later, as the button being clicked may be inside it.
    while (QLayoutItem* item = holder->takeAt(0)) {
        if (QWidget* old = item->widget()) {
            old->hide();
            old->deleteLater();
        }
        delete item;
    }
    holder->addWidget(buildWideNavigation(projects));
    // The field has a different parent here if the browser pane borrowed it again. In the short
    // pane it stays hidden with the page and gets no focus.
    if (searching && m_search->parent() != this) {
        // Once the new pane shows (its widgets are shown by a queued call).
        QTimer::singleShot(0, m_search, [search = m_search] { search->setFocus(); });
    }
}

void MobileSiteAppPage::refreshContent(const QList<projects::Project>& projects) {
    // Measured on the body, where refreshTopBar and the choice of pane go by the window.
    const bool wide = availableWidth() >= 720;
    const std::optional<projects::Project> project = selectedProject(projects);
    QString signature;
    if (project) {
        // Project id, screen and open report decide when the screen is rebuilt. New project data
        // alone does not, so a screen in use, with whatever has been typed into it, stays in place
        // and follows its own data.
        signature = QStringList{project->id, QString::number(int(m_state.openScreen)),
                                m_state.selectedReportId.value_or(QStringLiteral("-"))}
                        .join(QChar(0x1F));
    } else {
        // The list follows the project source itself, keeping its category and search.
        signature = wide ? QStringLiteral("choose") : QStringLiteral("picker");
    }
    if (signature == m_contentSignature) {
        return;
    }
    m_contentSignature = signature;
    // The signature is stored before the build, so it already describes the content being set.
    m_panes->setContent(buildProjectContent(projects, wide));
}

// Returns a widget without a parent for the caller to place. `wide` matters just when no project
// is found: a wide page has the list on its left and needs a hint, a narrow one shows the project
// picker itself.
QWidget* MobileSiteAppPage::buildProjectContent(const QList<projects::Project>& projects, bool wide) {
    const std::optional<projects::Project> project = selectedProject(projects);
    if (!project) {
        if (wide) {
            return new MobileEmpty(QStringLiteral("Choose a project"),
                                   QStringLiteral("Select a project on the left to open its workspace."));
        }
        MobileProjectPickerContext picker;
        picker.container = &m_container;
        picker.projects = projects;
        // The callbacks are copied into widgets and may be called after the page is gone; the
        // QPointer then turns them into calls that do nothing.
        QPointer<MobileSiteAppPage> self(this);
        picker.navigate = [self](const QString& to) {
            if (self && self->m_navigate) {
                self->m_navigate(to);
            }
        };
        picker.select = [self](const projects::Project& chosen) {
            if (self) {
                self->chooseProject(chosen);
            }
        };
        return buildMobileProjectPicker(picker, nullptr);
    }
    QPointer<MobileSiteAppPage> self(this);
    MobileScreenContext context;
    context.container = &m_container;
    context.project = *project;
    context.openScreen = [self](MobileSiteScreen screen) {
        if (self) {
            self->openScreen(screen);
        }
    };
    if (m_state.openScreen == MobileSiteScreen::ProjectHub) {
        // From the hub, going back leaves the project: the selection is cleared first and the
        // location changes after it. From another screen it returns to the hub and the location
        // stays as it is.
        context.back = [self] {
            if (!self) {
                return;
            }
            self->change([](MobileSiteAppState& state) {
                state.selectedProjectId.reset();
                state.selectedReportId.reset();
            });
            // Tested again because change() has rebuilt widgets in between.
            if (self && self->m_navigate) {
                self->m_navigate(QStringLiteral("/mobile"));
            }
        };
    } else {
        context.back = [self] {
            if (self) {
                self->openScreen(MobileSiteScreen::ProjectHub);
            }
        };
    }
    // The report fields are filled in for the site notes alone; on other screens the id is unset
    // and both callbacks are empty, so they must be tested before use.
    if (m_state.openScreen == MobileSiteScreen::SiteNotes) {
        context.selectedReportId = m_state.selectedReportId;
        context.openReport = [self](const actions::ProjectActionItem& report) {
            if (self) {
                // Copied first because the rebuild inside change() may remove the screen that owns
                // `report`.
                const QString id = report.id;
                self->change([id](MobileSiteAppState& state) { state.selectedReportId = id; });
            }
        };
        context.closeReport = [self] {
            if (self) {
                self->change([](MobileSiteAppState& state) { state.selectedReportId.reset(); });
            }
        };
    }
    QWidget* screen = buildMobileScreen(m_state.openScreen, context, nullptr);
    // Opening a project leads to its hub, so this is where its records are fetched ahead for the
    // screens behind it.
    if (m_state.openScreen == MobileSiteScreen::ProjectHub) {
        warmSelectedProjectAfterPaint(project->id, screen);
    }
    return screen;
}

// Starts fetching a project's records once the hub has been drawn. The id is noted at the first
// hub built for it, so coming back to the same hub does not start another fetch for as long as the
// page lives.
void MobileSiteAppPage::warmSelectedProjectAfterPaint(const QString& projectId, QWidget* hub) {
    if (m_warmedProjectIds.contains(projectId)) {
        return;
    }
    m_warmedProjectIds.insert(projectId);
    // After the hub's first frame, so the hub is drawn before the records are fetched.
    m_warmPending = hub;
    m_warmPendingId = projectId;
    // The page watches the hub for its first paint event. One hub is awaited at a time, and a
    // later one takes its place.
    hub->installEventFilter(this);
}

// A filter sees the event before the widget does, so at this point nothing has been painted yet.
// That is why the fetch is put on a timer and not started here.
bool MobileSiteAppPage::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Paint && watched == m_warmPending.data()) {
        // Removed at the first paint, so later repaints schedule nothing more.
        m_warmPending->removeEventFilter(this);
        m_warmPending.clear();
        // Copied because another hub may overwrite the member before the delay is over.
        const QString projectId = m_warmPendingId;
        QPointer<MobileSiteAppPage> self(this);
        // The handle is kept in m_warmUps so that the destructor can drop it.
        m_warmUps.push_back(Clock::instance().schedule(kWarmUpDelay, [self, projectId] {
            if (self) {
                self->warm(projectId);
            }
        }));
    }
    // The event is passed on, so the hub still paints.
    return QWidget::eventFilter(watched, event);
}

namespace {

// A free function with its arguments taken by value: the coroutine may go on after its caller has
// returned and after the page is gone, so it uses no `this` and no references.
QCoro::Task<void> fetchAhead(QPointer<MobileSiteAppPage> page, ProviderContainer* container, QString projectId) {
    try {
        const auto records = actions::projectActionItemsProvider(projectId);
        co_await container->future(records);
    } catch (...) {
        // Fetching ahead is only a head start; the screens load the records themselves.
    }
    if (page) {
        // Sent after a failed fetch too, so the signal says that the attempt has ended, not that
        // the records are there.
        emit page->projectWarmed(projectId);
    }
}

} // namespace

void MobileSiteAppPage::warm(const QString& projectId) {
    // Nobody waits for the result; failures are caught inside fetchAhead.
    fireAndForget(fetchAhead(QPointer<MobileSiteAppPage>(this), &m_container, projectId));
}

void MobileSiteAppPage::signOut() {
    QPointer<MobileSiteAppPage> self(this);
    // The sign-out may finish long after the click, so the page is looked up again before its
    // callback is used.
    Navigate navigate = [self](const QString& location) {
        if (self && self->m_navigate) {
            self->m_navigate(location);
        }
    };
    fireAndForget(mobileSignOut(this, m_container, navigate));
}

void MobileSiteAppPage::chooseProject(const projects::Project& project) {
    // The picker that holds `project` may be replaced inside change(), so the id is copied before
    // it and used again for the location after it.
    const QString id = project.id;
    change([id](MobileSiteAppState& state) { state.selectedProjectId = id; });
    if (m_navigate) {
        m_navigate(QStringLiteral("/mobile/projects/") + id);
    }
}

void MobileSiteAppPage::openProjectFromPane(const QString& projectId) {
    // Choosing from the pane starts the project afresh: no open report, the hub as screen, and the
    // list folded back to the selector. The widgets are updated first and the location follows.
    change([projectId](MobileSiteAppState& state) {
        state.selectedProjectId = projectId;
        state.selectedReportId.reset();
        state.openScreen = MobileSiteScreen::ProjectHub;
        state.projectBrowserOpen = false;
    });
    if (m_navigate) {
        m_navigate(QStringLiteral("/mobile/projects/") + projectId);
    }
}

void MobileSiteAppPage::openScreen(MobileSiteScreen screen) {
    change([screen](MobileSiteAppState& state) { state.openScreen = screen; });
}

// ---- the navigation pane

QWidget* MobileSiteAppPage::buildWideNavigation(const QList<projects::Project>& projects) {
    // Both kinds of pane are built from this same list.
    const QList<projects::Project> paneProjects = mobilePaneProjects(projects, m_state.selectedProjectId);
    const QSize window = mobileWindowSize(this);
    if (std::min(window.width(), window.height()) >= 600) {
        return buildBrowserNavigation(paneProjects);
    }
    return buildShortNavigation(paneProjects);
}

// Builds the pane for larger windows: search, filters and count on top, then either the matching
// projects or a single button naming the open one, and below them the ways out. It borrows the
// page's search field, so refreshNavigation or setBody must take that back before the pane is
// deleted.
QWidget* MobileSiteAppPage::buildBrowserNavigation(const QList<projects::Project>& paneProjects) {
    auto* inner = new QWidget();
    inner->setObjectName(QStringLiteral("tablet-browser"));
    auto* column = new QVBoxLayout(inner);
    column->setContentsMargins(8, 16, 8, 16);
    column->setSpacing(10);
    auto* logo = new CorvaneLogo(160, false, inner);
    column->addWidget(logo, 0, Qt::AlignLeft);
    column->addWidget(createMobileSectionLabel(QStringLiteral("PROJECT"), inner));

    auto* searchRow = new QHBoxLayout();
    searchRow->setSpacing(6);
    // Moving the field rather than making a new one keeps its text and cursor while the pane is
    // rebuilt at each keystroke. A widget given a new parent is hidden, so it has to be shown
    // again.
    m_search->setParent(inner);
    m_search->show();
    searchRow->addWidget(m_search, 1);
    // Text made up of spaces does not count as a search, so it brings no clear button.
    if (!m_search->text().trimmed().isEmpty()) {
        auto* clear = new QPushButton(QStringLiteral("✕"), inner);
        clear->setObjectName(QStringLiteral("tablet-project-search-clear"));
        clear->setToolTip(QStringLiteral("Clear project search"));
        clear->setAccessibleName(QStringLiteral("Clear project search"));
        clear->setFixedSize(34, 34);
        clear->setCursor(Qt::PointingHandCursor);
        clear->setStyleSheet(QStringLiteral("QPushButton { color: #C9D2F2; background: rgba(255,255,255,14); border: none; "
                                            "border-radius: 17px; font-size: 14px; padding: 0px; min-height: 0px; }"));
        // Clearing sends textChanged, and that handler refreshes the pane.
        connect(clear, &QPushButton::clicked, this, [this] { m_search->clear(); });
        searchRow->addWidget(clear);
    }
    column->addLayout(searchRow);

    auto* filters = new QVBoxLayout();
    filters->setSpacing(6);
    // Two rows of two fit a narrow pane: of 240 px, 16 go to margins and 6 to spacing, which
    // leaves about 109 for each button.
    const QList<QList<MobileProjectFilter>> filterRows = {{MobileProjectFilter::All, MobileProjectFilter::Planned},
                                                          {MobileProjectFilter::Active, MobileProjectFilter::Defects}};
    for (const QList<MobileProjectFilter>& filterRow : filterRows) {
        auto* row = new QHBoxLayout();
        row->setSpacing(6);
        for (MobileProjectFilter filter : filterRow) {
            QPointer<MobileSiteAppPage> self(this);
            auto* button = new MobileProjectFilterButton(
                mobileProjectFilterLabel(filter), QColor::fromRgba(mobileProjectFilterColour(filter)), m_state.projectFilter == filter,
                [self, filter] {
                    if (self) {
                        // A filter also opens the list, as its effect would otherwise show in the
                        // count alone.
                        self->change([filter](MobileSiteAppState& state) {
                            state.projectFilter = filter;
                            state.projectBrowserOpen = true;
                        });
                    }
                },
                true, inner);
            button->setObjectName(QStringLiteral("tablet-filter-") + mobileProjectFilterName(filter));
            row->addWidget(button, 1);
        }
        filters->addLayout(row);
    }
    column->addLayout(filters);

    // Worked out even when the list is folded away, because the count line stands in both cases.
    const QList<projects::Project> matching = mobileMatchingProjects(paneProjects, m_state.projectFilter, m_search->text());
    column->addWidget(paneText(mobileProjectCountLine(int(matching.size()), m_search->text()), QStringLiteral("tablet-project-count"),
                               QStringLiteral("color: #A5ACC9; font-size: 12px; font-weight: 700;"), inner));

    const bool selected = m_state.selectedProjectId.has_value();
    // With no project selected there is nothing to fold the list down to, so it shows whatever
    // projectBrowserOpen says.
    if (m_state.projectBrowserOpen || !selected) {
        if (selected) {
            auto* back = paneButton(QStringLiteral("←"), QStringLiteral("Return to project"), QStringLiteral("tablet-return-project"),
                                    false, inner);
            connect(back, &QPushButton::clicked, this,
                    [this] { change([](MobileSiteAppState& state) { state.projectBrowserOpen = false; }); });
            column->addWidget(back);
        }
        if (matching.isEmpty()) {
            column->addWidget(paneText(QStringLiteral("No matching projects"), QStringLiteral("tablet-no-matching-projects"),
                                       QStringLiteral("color: #C3CADC; font-size: 14px;"), inner));
        }
        for (const projects::Project& project : matching) {
            // `selected` is tested first because the id behind it may be empty, and an empty
            // optional must not be read.
            QPushButton* row = projectRow(project, selected && project.id == *m_state.selectedProjectId, inner);
            const QString id = project.id;
            connect(row, &QPushButton::clicked, this, [this, id] { openProjectFromPane(id); });
            column->addWidget(row);
        }
    } else {
        // The name stays empty if the selected id is not among the pane's projects.
        QString name;
        for (const projects::Project& project : paneProjects) {
            if (project.id == *m_state.selectedProjectId) {
                name = project.projectName;
            }
        }
        QFont selectorFont(QStringLiteral("Inter"));
        selectorFont.setPixelSize(14);
        selectorFont.setWeight(QFont::Bold);
        // The text gets the pane's width less 64, but at least 40: a pane of 240 leaves 176. A
        // longer name is cut with an ellipsis, and the arrow is added after that so it is not cut
        // off.
        const int room = std::max(40, int(m_panes->navigationWidth()) - 64);
        const QString shownName = QFontMetrics(selectorFont).elidedText(name, Qt::ElideRight, room);
        auto* selector =
            paneButton(QString(), shownName + QStringLiteral("   ▾"), QStringLiteral("tablet-project-selector"), true, inner);
        // paneButton set both of these from the shortened name with its arrow; the full name
        // replaces them.
        selector->setAccessibleName(name);
        selector->setToolTip(name);
        connect(selector, &QPushButton::clicked, this,
                [this] { change([](MobileSiteAppState& state) { state.projectBrowserOpen = true; }); });
        column->addWidget(selector);
    }

    auto* all = paneButton(QStringLiteral("▦"), QStringLiteral("All projects"), QStringLiteral("tablet-all-projects"), false, inner);
    connect(all, &QPushButton::clicked, this, [this] {
        // Clears the selection and sets the screen to the hub, so the next project chosen does not
        // open on the screen last used.
        change([](MobileSiteAppState& state) {
            state.selectedProjectId.reset();
            state.projectBrowserOpen = true;
            state.openScreen = MobileSiteScreen::ProjectHub;
        });
        if (m_navigate) {
            m_navigate(QStringLiteral("/mobile"));
        }
    });
    column->addWidget(all);
    column->addSpacing(12);
    column->addWidget(divider(inner));
    QPushButton* logOut = logOutButton(QStringLiteral("tablet-sign-out"), inner);
    connect(logOut, &QPushButton::clicked, this, [this] { signOut(); });
    column->addWidget(logOut);
    // Offered when a project is open on another screen; on the hub itself it would lead nowhere.
    if (selected && m_state.openScreen != MobileSiteScreen::ProjectHub) {
        auto* hub = paneButton(QStringLiteral("←"), QStringLiteral("Back to project dashboard"), QStringLiteral("tablet-return-hub"),
                               false, inner);
        connect(hub, &QPushButton::clicked, this, [this] {
            change([](MobileSiteAppState& state) {
                state.openScreen = MobileSiteScreen::ProjectHub;
                state.projectBrowserOpen = false;
            });
        });
        column->addWidget(hub);
    }
    column->addStretch(1);
    return scrollingPane(inner, nullptr);
}

// The pane for windows whose shorter side is under 600 px: all projects as plain rows, with the
// open project's screens below. It has no search or filters and does not borrow the search field,
// which stays hidden with the page.
QWidget* MobileSiteAppPage::buildShortNavigation(const QList<projects::Project>& paneProjects) {
    auto* inner = new QWidget();
    inner->setObjectName(QStringLiteral("tablet-short-list"));
    auto* column = new QVBoxLayout(inner);
    column->setContentsMargins(8, 16, 8, 16);
    column->setSpacing(6);
    column->addWidget(new CorvaneLogo(160, false, inner), 0, Qt::AlignLeft);
    QPushButton* logOut = logOutButton(QStringLiteral("tablet-sign-out"), inner);
    connect(logOut, &QPushButton::clicked, this, [this] { signOut(); });
    column->addWidget(logOut);
    column->addWidget(paneText(QStringLiteral("Projects"), QStringLiteral("tablet-projects-heading"),
                               QStringLiteral("color: #FFFFFF; font-size: 15px; font-weight: 800;"), inner));
    const std::optional<QString> selectedId = m_state.selectedProjectId;
    for (const projects::Project& project : paneProjects) {
        const bool selected = selectedId && project.id == *selectedId;
        auto* row = paneButton(QStringLiteral("▥"), project.projectName, QStringLiteral("tablet-project-row-") + project.id, selected,
                               inner);
        const QString id = project.id;
        connect(row, &QPushButton::clicked, this, [this, id] {
            // Pressing the open project again keeps its screen and report as they are. The state
            // is read at the click, not when the row was built.
            if (m_state.selectedProjectId == id) {
                return;
            }
            change([id](MobileSiteAppState& state) {
                state.selectedProjectId = id;
                state.selectedReportId.reset();
                state.openScreen = MobileSiteScreen::ProjectHub;
            });
            if (m_navigate) {
                m_navigate(QStringLiteral("/mobile/projects/") + id);
            }
        });
        column->addWidget(row);
    }
    // The screens need a project, so they are listed once one is selected.
    if (selectedId) {
        column->addWidget(divider(inner));
        for (const MobileNavigationEntry& entry : mobileNavigationEntries()) {
            auto* item = paneButton(entry.icon, entry.label, QStringLiteral("tablet-nav-") + mobileSiteScreenName(entry.screen),
                                    entry.screen == m_state.openScreen, inner);
            const MobileSiteScreen screen = entry.screen;
            connect(item, &QPushButton::clicked, this, [this, screen] { openScreen(screen); });
            column->addWidget(item);
        }
    }
    column->addStretch(1);
    return scrollingPane(inner, nullptr);
}

namespace {

// Wraps a finished pane in a vertical scroll area, which takes ownership of `inner`. The pane
// follows the viewport's width, so long names are cut or wrapped and do not push it wider.
QWidget* scrollingPane(QWidget* inner, QWidget* parent) {
    auto* scroll = new QScrollArea(parent);
    scroll->setObjectName(QStringLiteral("tablet-navigation-scroll"));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setStyleSheet(QString::fromLatin1(kDarkScrollBars));
    // The rule is tied to the object name, so `inner` must have been named before this call. It is
    // added to any style the pane already has and does not reach the widgets inside.
    inner->setStyleSheet(inner->styleSheet() + QStringLiteral("#%1 { background: transparent; }").arg(inner->objectName()));
    scroll->setWidget(inner);
    // The viewport would otherwise fill itself with the palette's colour and cover the page's
    // background.
    scroll->viewport()->setAutoFillBackground(false);
    return scroll;
}

} // namespace

} // namespace corvane::mobile
