/*
 * Draws the pre-construction page from its controller's state by replacing the whole portal shell
 * whenever something shown may have changed. The constructor hooks up the callbacks and watches,
 * starts the controller and calls render(), which picks the restricted card or a body: loading,
 * failure, one open tender, or a section under its selector. The leads section is the exception to
 * redrawing: a snapshot of what it shows is compared first, and an equal one leaves the shell
 * standing. Buttons inside the shell don't alter widgets; they call the controller, the navigator
 * or an operation, and the resulting change leads back to render(). As such calls can outlive a
 * shell or the page, their callbacks hold QPointers and ids.
 */
#include "features/preconstruction/presentation/intelligence_page/intelligence_page.h"

#include "features/design/presentation/preconstruction_design_card.h"

#include "features/permissions/data/permissions_providers.h"
#include "features/preconstruction/domain/preconstruction_money.h"
#include "features/preconstruction/data/preconstruction_providers.h"
#include "features/preconstruction/domain/lead_journal_views.h"
#include "features/preconstruction/presentation/intelligence_page/preconstruction_portfolio.h"
#include "features/preconstruction/presentation/lead_register/lead_operations.h"
#include "features/preconstruction/presentation/tender_dashboards/project_dashboard.h"
#include "features/preconstruction/presentation/tender_dashboards/submitted_dashboard.h"
#include "features/preconstruction/presentation/tender_dashboards/tender_modules.h"
#include "features/preconstruction/presentation/tender_dialogs/tender_dialogs.h"

#include "core/async/tasks.h"
#include "core/navigation/page_navigator.h"
#include "core/state/provider_container.h"
#include "core/theme/corvane_snack_bar.h"
#include "core/theme/corvane_theme.h"
#include "core/text/uk_format.h"
#include "core/time/clock.h"
#include "shared/portal_shell/desktop_portal_shell.h"
#include "shared/widgets/named_controls.h"
#include "shared/widgets/progress_ring.h"

#include <QBoxLayout>
#include <QButtonGroup>
#include <QDialog>
#include <QFrame>
#include <QGraphicsDropShadowEffect>
#include <QLabel>
#include <QPushButton>
#include <QResizeEvent>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

namespace corvane::preconstruction {
namespace {

// Measured on the selector itself, not on the window. The limit counts as wide: 720 pixels puts
// the heading beside the segments, 719 stacks them.
constexpr int kSelectorSideBySideWidth = 720;

QPushButton* headerButton(const QString& text, const QString& name, QWidget* parent) {
    auto* button = new QPushButton(text, parent);
    button->setObjectName(name);
    button->setProperty("buttonKind", QStringLiteral("outlined"));
    button->setCursor(Qt::PointingHandCursor);
    return button;
}

// A card that keeps its own height at the top of the body.
QWidget* topOfBody(QWidget* card) {
    // Returned without a parent, for the caller to place. The layout has to stay a QVBoxLayout
    // with the card as its first item, because buildTenderPlace() casts to that type and inserts
    // another card at index 0.
    auto* column = new QWidget;
    auto* layout = new QVBoxLayout(column);
    layout->setContentsMargins(0, 0, 0, 0);
    card->setParent(column);
    layout->addWidget(card);
    // The stretch takes the spare height; without it the card would be pulled to the full height
    // of the page.
    layout->addStretch(1);
    return column;
}

[[maybe_unused]] QString shortDate(const DateTime& value) {
    return text::formatDate(value.toLocal().toQDateTime().date(), QStringLiteral("d MMM yyyy"));
}

QString statusLabelOf(const TenderRecord& tender) {
    return tenderWorkStatusLabel(tender.status);
}

} // namespace

// Takes over `child` by reparenting it, and uses `spacing` as the margin on all four sides. With a
// null parent the surface is left for the caller to place.
QWidget* preconstructionSurface(QWidget* child, int spacing, QWidget* parent) {
    auto* surface = new QFrame(parent);
    surface->setObjectName(QStringLiteral("preconstructionSurface"));
    // A white card: its controls take the light look whatever the page around it.
    CorvaneTheme::apply(surface, CorvaneTheme::light());
    surface->setAutoFillBackground(false);
    // Added to the sheet the surface already has, since setting a new one would drop the earlier
    // rules; the theme therefore has to be applied first. The id selector keeps the border off
    // nested frames, and transparent labels let the white card show through.
    surface->setStyleSheet(surface->styleSheet() + QStringLiteral(" #preconstructionSurface { background: #FFFFFF; border: 1px solid #E5E7EB; "
                                          "border-radius: 16px; } #preconstructionSurface QLabel { background: transparent; }"));
    auto* shadow = new QGraphicsDropShadowEffect(surface);
    shadow->setBlurRadius(18);
    shadow->setOffset(0, 4);
    shadow->setColor(QColor(15, 23, 42, 28));
    // The surface takes ownership of the shadow. A widget holds one graphics effect at a time, so
    // setting another here would delete this one.
    surface->setGraphicsEffect(shadow);
    auto* layout = new QVBoxLayout(surface);
    layout->setContentsMargins(spacing, spacing, spacing, spacing);
    child->setParent(surface);
    layout->addWidget(child);
    return surface;
}

// The counts and the checked segment are fixed when the selector is built and don't follow later
// changes; the page makes a new selector on its next render.
PreconstructionSectionSelector::PreconstructionSectionSelector(PreconstructionSection current, int leads, int tendering,
                                                               int submitted,
                                                               std::function<void(PreconstructionSection)> choose,
                                                               QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("preconstructionSectionSelector"));
    // The direction here is just a start: resizeEvent() sets it from the real width.
    m_row = new QBoxLayout(QBoxLayout::LeftToRight, this);
    m_row->setContentsMargins(0, 0, 0, 0);
    m_row->setSpacing(14);
    auto* heading = new QWidget(this);
    heading->setObjectName(QStringLiteral("sectionSelectorHeading"));
    auto* headingLayout = new QVBoxLayout(heading);
    headingLayout->setContentsMargins(0, 0, 0, 0);
    headingLayout->setSpacing(3);
    headingLayout->addWidget(
        styledPlainText(QStringLiteral("PRE-CONSTRUCTION WORKFLOW"),
                        QStringLiteral("color: #111827; font-size: 11px; font-weight: 900;"), heading));
    headingLayout->addWidget(styledPlainText(
        QStringLiteral("Leads, Tendering and Tender Submitted stay separate. Pre-Start projects leave "
                       "these registers."),
        QStringLiteral("color: #4B5563; font-size: 12px;"), heading));
    m_row->addWidget(heading, 1);
    auto* control = new QWidget(this);
    control->setObjectName(QStringLiteral("sectionSegments"));
    auto* segments = new QHBoxLayout(control);
    segments->setContentsMargins(0, 0, 0, 0);
    segments->setSpacing(0);
    auto* group = new QButtonGroup(this);
    group->setExclusive(true);
    // The icons lie outside Latin-1 and are read as UTF-8, while the labels are plain ASCII. Four
    // tenders give a segment that ends in "Tenders  4".
    const struct {
        PreconstructionSection section;
        const char* icon;
        const char* label;
        int count;
    } entries[] = {{PreconstructionSection::leads, "\u270E", "Leads", leads},
                   {PreconstructionSection::tenders, "\u25A6", "Tenders", tendering},
                   {PreconstructionSection::submitted, "\u27A4", "Tender Submitted", submitted}};
    for (const auto& entry : entries) {
        auto* segment = new QPushButton(QString::fromUtf8(entry.icon) + QStringLiteral("  ") + QString::fromLatin1(entry.label) +
                                            QStringLiteral("  ") + QString::number(entry.count),
                                        control);
        segment->setObjectName(QStringLiteral("sectionSegment"));
        segment->setCheckable(true);
        segment->setChecked(entry.section == current);
        segment->setProperty("buttonKind", QStringLiteral("segmented"));
        segment->setProperty("section", int(entry.section));
        // The enum value doubles as the button id, so idClicked can be cast straight back to a
        // section.
        group->addButton(segment, int(entry.section));
        segments->addWidget(segment);
    }
    // Reports the user's clicks, not the setChecked() above. A click on the segment already chosen
    // is reported too, so `choose` must cope with the current section.
    connect(group, &QButtonGroup::idClicked, this, [choose](int id) {
        if (choose) {
            choose(PreconstructionSection(id));
        }
    });
    m_row->addWidget(control, 0);
}

// Reads the layout's direction and not the width, so it tells what is really laid out.
bool PreconstructionSectionSelector::isSideBySide() const {
    return m_row->direction() == QBoxLayout::LeftToRight;
}

void PreconstructionSectionSelector::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    const bool wide = event->size().width() >= kSelectorSideBySideWidth;
    m_row->setDirection(wide ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
}

// The controller's callbacks are set before start(), so that whatever it reports while starting
// already finds them. The page's own members come first in the same way, as the listeners call
// render().
IntelligencePage::IntelligencePage(ProviderContainer& container, PageNavigator* navigator, bool persistence, QWidget* parent)
    : QWidget(parent)
    , m_container(container)
    , m_navigator(navigator)
    , m_controller(new IntelligencePageController(container, navigator, persistence, this)) {
    setObjectName(QStringLiteral("intelligencePage"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // The place the page was opened at, kept for its lifetime: routeIsCurrent compares the
    // navigator with it. Without a navigator a fixed path stands in, one for live records and one
    // for the preview.
    m_location = navigator ? navigator->location()
                           : (persistence ? QStringLiteral("/pre-construction") : QStringLiteral("/pre-construction-preview"));
    QPointer<IntelligencePage> self(this);
    // The page counts as current while it exists, is visible, and the navigator, if there is one,
    // still stands at its location.
    m_controller->routeIsCurrent = [self] {
        if (!self || !self->isVisible() || (self->m_navigator && self->m_navigator->location() != self->m_location)) {
            return false;
        }
        // An open dialog (or date picker) stands over the page: it is not the current route.
        const QList<QDialog*> dialogs = self->window()->findChildren<QDialog*>();
        // The search runs from the window, so dialogs opened by other widgets count as well.
        // Hidden ones, such as a closed dialog that has not been deleted yet, do not.
        return std::none_of(dialogs.cbegin(), dialogs.cend(), [](const QDialog* dialog) { return dialog->isVisible(); });
    };
    connect(m_controller, &IntelligencePageController::changed, this, &IntelligencePage::render);
    // The member matters to restricted() alone, which answers without reading it when persistence
    // is off, so no watch is needed then.
    if (m_controller->persistenceEnabled()) {
        m_memberWatch = container.listen(
            permissions::currentWorkspaceMemberProvider,
            [self](const auto&) {
                if (self) {
                    self->render();
                }
            });
    }
    m_journalWatch = container.listen(leadActionJournalProvider, [self](const LeadJournal&) {
        // A journal that arrives before the first shell is ignored, because the render() that ends
        // the constructor reads the journal itself. Later changes go through the snapshot, so they
        // redraw the leads when a row differs.
        if (self && self->m_shell) {
            self->render();
        }
    });
    m_controller->showMessage = [self](const QString& text) {
        if (self) {
            showCorvaneSnackBar(self, text);
        }
    };
    m_controller->onAddRequested = [self](PreconstructionAddRequest request) {
        if (!self) {
            return;
        }
        if (request == PreconstructionAddRequest::lead) {
            fireAndForget(addManualLead(self, self->m_controller));
            return;
        }
        // The other requests add a tender straight away: `submitted` starts it as submitted, and
        // the remaining ones start it as received.
        fireAndForget(addIndependentTender(self, self->m_controller,
                                           request == PreconstructionAddRequest::submitted ? TenderWorkStatus::submitted
                                                                                           : TenderWorkStatus::received));
    };
    m_controller->start(m_location);
    // Draws the first shell even if start() reported no change. If it did report one, this call
    // either finds the leads unchanged and returns or replaces the shell.
    render();
}

// True when a member is held who may not manage pre-construction. Until one has been read the
// answer is false, and the watch from the constructor calls render() again when the member
// changes.
bool IntelligencePage::restricted() const {
    if (!m_controller->persistenceEnabled()) {
        return false;
    }
    const auto current = m_container.read(permissions::currentWorkspaceMemberProvider);
    const auto* held = current.valueIfAny();
    // Two tests, because the provider may have no value yet, and a value it has may itself hold no
    // member.
    return held && *held && !(*held)->canManagePreconstruction();
}

// Makes new buttons for each shell, and the set depends on the place. An open tender has the way
// back and Team Access, the leads section has Dashboard and Team Access, and the two tender
// registers add Master Programme as a third.
QList<QWidget*> IntelligencePage::headerActions() {
    QList<QWidget*> actions;
    // The navigator is captured as a QPointer of its own, so that a click after it has gone does
    // nothing.
    QPointer<PageNavigator> navigator = m_navigator;
    const TenderRecord* tender = m_controller->selectedTender();
    if (tender) {
        auto* back = headerButton(QStringLiteral("\u2190  All pre-construction"), QStringLiteral("allPreconstruction"), this);
        connect(back, &QPushButton::clicked, m_controller, &IntelligencePageController::closeTender);
        actions << back;
    } else {
        auto* dashboard = headerButton(QStringLiteral("\u2190  Dashboard"), QStringLiteral("preconstructionDashboard"), this);
        connect(dashboard, &QPushButton::clicked, this, [navigator] {
            if (navigator) {
                navigator->go(QStringLiteral("/dashboard"));
            }
        });
        actions << dashboard;
    }
    auto* team = headerButton(QStringLiteral("\u263A  Team Access"), QStringLiteral("preconstructionTeamAccess"), this);
    connect(team, &QPushButton::clicked, this, [navigator] {
        if (navigator) {
            navigator->go(QStringLiteral("/team-access"));
        }
    });
    actions << team;
    // An open tender's dashboard has its own master programme action, so the header leaves the
    // button out there.
    if (!tender && m_controller->section() != PreconstructionSection::leads) {
        auto* programme = headerButton(QStringLiteral("\u2261  Master Programme"), QStringLiteral("preconstructionMasterProgramme"), this);
        connect(programme, &QPushButton::clicked, this, [navigator] {
            if (navigator) {
                navigator->go(QStringLiteral("/pre-construction/master-programme"));
            }
        });
        actions << programme;
    }
    return actions;
}

// A snapshot of what the leads section draws, or none wherever another view is shown. render()
// skips its work when two snapshots are equal, so whatever is newly shown in that section must be
// added here too, or a change to it will not reach the screen.
std::optional<IntelligencePage::LeadsSectionShown> IntelligencePage::leadsSectionShown() const {
    if (restricted() || m_controller->isLoading() || m_controller->selectedTender() ||
        m_controller->section() != PreconstructionSection::leads) {
        return std::nullopt;
    }
    // One moment serves the matching, the rows and the day, so the parts of a snapshot can't fall
    // on different sides of midnight.
    const DateTime now = Clock::instance().now();
    LeadsSectionShown shown;
    // The count and total value cover the visible leads, while the rows below come from those
    // matching the search. Typing a search therefore changes the rows and leaves these figures
    // alone.
    const QList<IntelligenceOpportunity> tracked = m_controller->visibleLeads();
    shown.leads = int(tracked.size());
    for (const IntelligenceOpportunity& lead : tracked) {
        shown.trackedValue += lead.estimatedValue;
    }
    shown.tendering = int(m_controller->tenderingRecords().size());
    shown.submitted = int(m_controller->submittedRecords().size());
    shown.rows = leadRegisterRows(m_controller->matchingLeads(now), m_controller->leadMaps(),
                                  m_container.read(leadActionJournalProvider), now);
    // A lead read without a start is given one six months from the moment it was read: only its
    // day counts.
    for (LeadRegisterRowData& row : shown.rows) {
        row.lead.expectedStart = DateTime::fromDate(row.lead.expectedStart.toLocal().date());
    }
    shown.search = m_controller->leadSearchQuery();
    // The day belongs to the snapshot, so the first render after local midnight differs from the
    // last and draws the rows again even if no lead has changed.
    shown.today = now.toLocal().toQDateTime().date();
    shown.persistenceError = m_controller->persistenceError();
    return shown;
}

void IntelligencePage::render() {
    // Laying out a register of many leads costs seconds: draw it again only when it would differ.
    std::optional<LeadsSectionShown> shown = leadsSectionShown();
    // The first render has no shell and always builds one. So does a render outside the leads
    // section, where `shown` is empty.
    if (m_shell && shown && m_shownLeads == shown) {
        // No new search field is built on this path, so a pending wish for its focus is dropped
        // here and not left for some later redraw.
        setProperty("leadSearchFocus", false);
        return;
    }
    // Stored even when empty: leaving the leads section forgets the old snapshot, so coming back
    // builds the section again and does not mistake the other view's shell for it.
    m_shownLeads = std::move(shown);
    // Later: the press that asked for this render may still be running inside the old shell.
    if (m_shell) {
        // Hidden at once because the deletion waits for the event loop; until then the old shell
        // would share the layout with the new one.
        m_shell->hide();
        m_shell->deleteLater();
        m_shell = nullptr;
    }
    DesktopPortalShell::Options options;
    options.currentRoute = QStringLiteral("/pre-construction");
    options.homeRoute = QStringLiteral("/dashboard");
    options.backRoute = QStringLiteral("/dashboard");
    // Asked before the tender is read, so a restricted member gets neither records nor header
    // actions, whatever the controller has selected.
    if (restricted()) {
        options.title = QStringLiteral("Preconstruction access required");
        options.subtitle = QStringLiteral("Lead and pre-construction records are restricted.");
        options.child = buildRestricted();
    } else {
        const TenderRecord* tender = m_controller->selectedTender();
        options.title = tender ? tender->name : QStringLiteral("Pre-construction");
        if (tender) {
            options.subtitle = tender->client + QStringLiteral(" \u00b7 ") + statusLabelOf(*tender) + QStringLiteral(" \u00b7 ") +
                               money(tender->tenderValue);
            // With a tender open the records already held stay on screen after a failed refresh,
            // and the subtitle says so. The full failure card is kept for when there is nothing to
            // show.
            if (m_controller->persistenceError()) {
                options.subtitle += QStringLiteral(" \u00b7 Refresh unavailable \u2014 showing saved records");
            }
        } else {
            options.subtitle = QStringLiteral("Enter and track leads, then add formal tender information to move the same record "
                                              "automatically into Tendering.");
        }
        options.actions = headerActions();
        options.child = buildBody();
    }
    auto* shell = new DesktopPortalShell(m_container, m_navigator.data(), std::move(options), this);
    m_shell = shell;
    layout()->addWidget(shell);
}

// Stands in for the whole body. Its one control leads back to the dashboard, as the restricted
// shell is given no header actions.
QWidget* IntelligencePage::buildRestricted() {
    auto* card = new QWidget;
    card->setObjectName(QStringLiteral("preconstructionRestricted"));
    auto* layout = new QVBoxLayout(card);
    layout->setSpacing(14);
    auto* lock = styledPlainText(QStringLiteral("\U0001F512"), QStringLiteral("font-size: 36px;"), card);
    lock->setAlignment(Qt::AlignCenter);
    layout->addWidget(lock);
    auto* text = styledPlainText(
        QStringLiteral(
            "Only Preconstruction team members, Estimators, company managers and administrators can view "
            "Leads and Pre-construction."),
        QStringLiteral("color: #111827; font-size: 15px; font-weight: 800;"), card,
        QStringLiteral("preconstructionRestrictedText"));
    text->setAlignment(Qt::AlignCenter);
    layout->addWidget(text);
    auto* back = new QPushButton(QStringLiteral("Return to dashboard"), card);
    back->setObjectName(QStringLiteral("returnToDashboard"));
    back->setProperty("buttonKind", QStringLiteral("filled"));
    QPointer<PageNavigator> navigator = m_navigator;
    connect(back, &QPushButton::clicked, this, [navigator] {
        if (navigator) {
            navigator->go(QStringLiteral("/dashboard"));
        }
    });
    layout->addWidget(back, 0, Qt::AlignHCenter);
    // The surface is made without a parent because topOfBody() moves it into its own column.
    return topOfBody(preconstructionSurface(card, 28, nullptr));
}

// The order of the tests decides what wins: loading hides everything else, then a failure with
// nothing to show, then an open tender, and last the section chosen in the selector.
QWidget* IntelligencePage::buildBody() {
    if (m_controller->isLoading()) {
        auto* loading = new QWidget;
        loading->setObjectName(QStringLiteral("preconstructionLoading"));
        auto* layout = new QVBoxLayout(loading);
        layout->setAlignment(Qt::AlignCenter);
        auto* ring = new ProgressRing(QColor(0x6C, 0x63, 0xFF), loading);
        layout->addWidget(ring, 0, Qt::AlignHCenter);
        auto* text = styledPlainText(QStringLiteral("Loading live pre-construction portfolio\u2026"),
                                     QStringLiteral("color: #111827; font-weight: 800;"), loading);
        text->setAlignment(Qt::AlignCenter);
        layout->addWidget(text);
        return topOfBody(preconstructionSurface(loading, 28, nullptr));
    }
    // All three conditions are needed. If one lead or tender is held, the page goes on showing it
    // despite the error.
    if (m_controller->persistenceError() && m_controller->tenders().isEmpty() && m_controller->leads().isEmpty()) {
        auto* failure = new QWidget;
        failure->setObjectName(QStringLiteral("preconstructionPersistenceError"));
        auto* layout = new QVBoxLayout(failure);
        layout->setAlignment(Qt::AlignCenter);
        layout->setSpacing(12);
        auto* cloud = styledPlainText(QStringLiteral("\u2601"),
                                      QStringLiteral("color: #DC2626; font-size: 40px;"), failure);
        cloud->setAlignment(Qt::AlignCenter);
        layout->addWidget(cloud);
        // The condition above has already found the error set, so it can be read directly.
        auto* message = styledPlainText(*m_controller->persistenceError(),
                                        QStringLiteral("color: #111827; font-weight: 800;"), failure,
                                        QStringLiteral("preconstructionErrorMessage"));
        message->setAlignment(Qt::AlignCenter);
        layout->addWidget(message);
        auto* retry = new QPushButton(QStringLiteral("\u21BB  Retry"), failure);
        retry->setObjectName(QStringLiteral("preconstructionRetry"));
        retry->setProperty("buttonKind", QStringLiteral("filled"));
        // The controller is also the connection's context object, so the connection ends with it
        // and the plain pointer is not used afterwards.
        connect(retry, &QPushButton::clicked, m_controller, [controller = m_controller] { controller->loadPersistedTenders(false); });
        layout->addWidget(retry, 0, Qt::AlignHCenter);
        return topOfBody(preconstructionSurface(failure, 28, nullptr));
    }
    if (const TenderRecord* tender = m_controller->selectedTender()) {
        return buildTenderPlace(*tender);
    }
    auto* column = new QWidget;
    auto* layout = new QVBoxLayout(column);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(16);
    QPointer<IntelligencePageController> controller = m_controller;
    // The first count is of the visible leads, not of those matching the search, so it agrees with
    // the count in the snapshot.
    auto* selector = new PreconstructionSectionSelector(
        m_controller->section(), int(m_controller->visibleLeads().size()), int(m_controller->tenderingRecords().size()),
        int(m_controller->submittedRecords().size()),
        [controller](PreconstructionSection section) {
            // Choosing a section only tells the controller; the selector and the view change with
            // the render that follows its signal.
            if (controller) {
                controller->setSection(section);
            }
        });
    layout->addWidget(preconstructionSurface(selector, 18, column));
    layout->addWidget(buildSectionView());
    layout->addStretch(1);
    return column;
}

// Leads have a register of their own. The two tender sections share one portfolio, which gets the
// submitted or the tendering records and a flag telling which.
QWidget* IntelligencePage::buildSectionView() {
    if (m_controller->section() == PreconstructionSection::leads) {
        return buildLeadsPlace(this, m_controller);
    }
    const bool submitted = m_controller->section() == PreconstructionSection::submitted;
    // Fixed while building, so a tapped tender is opened under the register it was listed in, even
    // if the controller's section has moved on by then.
    const PreconstructionSection own = submitted ? PreconstructionSection::submitted : PreconstructionSection::tenders;
    QPointer<IntelligencePageController> controller = m_controller;
    return new PreconstructionPortfolio(
        m_container, submitted ? m_controller->submittedRecords() : m_controller->tenderingRecords(), submitted,
        [controller, own](const TenderRecord& tender) {
            if (controller) {
                controller->openTender(tender.id, own);
            }
        },
        [self = QPointer<IntelligencePage>(this)] {
            if (self) {
                // Unlike the add requests handled in the constructor, this one starts the tender
                // as received in either register.
                fireAndForget(addIndependentTender(self, self->m_controller, TenderWorkStatus::received));
            }
        });
}

// Builds the dashboard for one tender and binds its actions. The actions keep the id and not the
// reference, because the controller's records may be replaced while the dashboard is still on
// screen.
QWidget* IntelligencePage::buildTenderPlace(const TenderRecord& tender) {
    QPointer<IntelligencePage> self(this);
    const QString tenderId = tender.id;
    // Each tap runs its operation on the page's copy of the tender at that moment.
    const auto run = [self, tenderId](TenderOperation operation, QString missing) -> std::function<void()> {
        return [self, tenderId, operation, missing] {
            if (!self) {
                return;
            }
            if (!operation) {
                if (self->m_controller->showMessage) {
                    self->m_controller->showMessage(missing);
                }
                return;
            }
            for (const TenderRecord& held : self->m_controller->tenders()) {
                if (held.id == tenderId) {
                    fireAndForget(operation(self, self->m_controller, held));
                    return;
                }
            }
        };
    };
    // Builds the message for a stage whose operation has not been registered: "Recording the
    // submission" becomes "Recording the submission is not available yet."
    const auto later = [](const QString& what) { return what + QStringLiteral(" is not available yet."); };
    // The operations are copied into the actions while building, so one registered later takes
    // effect at the next render.
    const TenderStageOperations& stages = tenderStageOperations();
    const auto masterProgramme = [self] {
        if (self && self->m_navigator) {
            fireAndForget(self->m_navigator->pushAndWait(QStringLiteral("/pre-construction/master-programme")));
        }
    };
    QWidget* dashboard = nullptr;
    if (isSubmittedRecord(tender)) {
        SubmittedDashboardActions actions;
        // A coroutine, unlike the callbacks made by run(), so the dashboard can wait until the
        // chase is done. Captures live in the lambda object and not in the coroutine's frame,
        // which is why nothing captured is read after the co_await; keep it that way.
        actions.followUp = [self, tenderId, operation = stages.followUp]() -> QCoro::Task<void> {
            if (!self) {
                co_return;
            }
            if (!operation) {
                if (self->m_controller->showMessage) {
                    self->m_controller->showMessage(QStringLiteral("Recording a client chase is not available yet."));
                }
                co_return;
            }
            for (const TenderRecord& held : self->m_controller->tenders()) {
                if (held.id == tenderId) {
                    auto following = operation(self, self->m_controller, held);
                    co_await std::move(following);
                    co_return;
                }
            }
        };
        // The same award operation serves both dashboards; only the message shown when it is not
        // registered differs.
        actions.secure = run(stages.award, later(QStringLiteral("Moving a secured tender to Pre-start")));
        // An operation passed by its address is never empty, so its message can stay blank.
        actions.archive = run(&archiveTender, {});
        actions.revise = run(stages.revise, later(QStringLiteral("Returning a tender to Tendering")));
        actions.editTender = run(&editTender, {});
        actions.projectInformation = run(&editPreconstructionInformation, {});
        actions.tenderDocuments = run(&openTenderReports, {});
        actions.team = run(stages.team, later(QStringLiteral("The pre-construction team")));
        actions.procurement = run(&openTenderProcurement, {});
        actions.initialSiteVisit = run(&openInitialSiteVisit, {});
        actions.programme = run(&prepareTenderProgramme, {});
        actions.labourModel = run(&prepareTenderLabourModel, {});
        actions.masterProgramme = masterProgramme;
        dashboard = new SubmittedTenderDashboard(m_container, tender, m_controller->persistenceEnabled(), actions);
    } else {
        ProjectDashboardActions actions;
        actions.tenderDocuments = run(&openTenderReports, {});
        actions.projectInformation = run(&editPreconstructionInformation, {});
        actions.programme = run(&prepareTenderProgramme, {});
        actions.labourModel = run(&prepareTenderLabourModel, {});
        actions.initialSiteVisit = run(&openInitialSiteVisit, {});
        actions.team = run(stages.team, later(QStringLiteral("The pre-construction team")));
        actions.bidDecision = run(stages.bidDecision, later(QStringLiteral("The bid / no-bid decision")));
        actions.estimating = run(&allocateEstimator, {});
        actions.procurement = run(&openTenderProcurement, {});
        actions.advance = run(stages.advance, later(QStringLiteral("Moving the tender to its next stage")));
        actions.submission = run(stages.submission, later(QStringLiteral("Recording the submission")));
        actions.award = run(stages.award, later(QStringLiteral("Moving a secured tender to delivery")));
        actions.masterProgramme = masterProgramme;
        actions.archive = run(&archiveTender, {});
        actions.healthCheck = run(&openTenderHealthCheck, {});
        // Does not go through run(), because the design register needs the id and not the tender's
        // record.
        actions.designRegister = [self, tenderId] {
            if (self) {
                fireAndForget(design::openTenderDesignRegister(self.data(), self->m_container, self->m_controller->navigator(), tenderId));
            }
        };
        // The tender's route row decides the design rows; until it has loaded the dashboard keeps
        // the traditional rows, and it is drawn again once the route arrives or changes.
        std::optional<TenderRouteRow> routeRow;
        // Without persistence no route is read and the dashboard gets an empty row.
        if (m_controller->persistenceEnabled()) {
            const design::PreconstructionRouteKey key{tender.id, false};
            // Starts one watch per tender. This code runs on each render, including the renders
            // the watch itself asks for, so without the test every redraw would listen anew.
            if (m_routeTenderId != tender.id) {
                m_routeTenderId = tender.id;
                m_routeWatch = m_container.listen(
                    design::preconstructionRouteProvider(key),
                    [self](const AsyncValue<std::optional<design::PreconstructionRouteRow>>& value) {
                        // Loading and failed states are passed over, so the dashboard is redrawn
                        // for a route that has arrived and not for each step on the way.
                        if (self && value.hasData()) {
                            // Rendering waits for the event loop, so the shell is not replaced
                            // while the provider is still notifying its listeners. The page is the
                            // timer's context, so the call is dropped if the page goes first.
                            QTimer::singleShot(0, self.data(), [self] {
                                if (self) {
                                    self->render();
                                }
                            });
                        }
                    },
                    false);
            }
            // The watch only prompts the redraw; the value itself is read here each time, so the
            // first render after opening a tender can already use a route that is held.
            const AsyncValue<std::optional<design::PreconstructionRouteRow>> route =
                m_container.read(design::preconstructionRouteProvider(key));
            // Two separate questions: whether the read has finished, and whether it found a row. A
            // tender without one leaves routeRow empty.
            if (route.hasData() && route.value()) {
                const design::PreconstructionRouteRow& held = *route.value();
                routeRow = TenderRouteRow{design::procurementRouteName(held.route), held.contractorDesign, held.planningProjectId};
            }
        }
        dashboard = new PreconstructionProjectDashboard(m_container, tender, routeRow, actions);
    }
    QWidget* place = topOfBody(dashboard);
    // The card works on stored records, so a page without persistence leaves it out.
    if (m_controller->persistenceEnabled()) {
        // The tender's route card: its design steps on the submitted records, compact on the dashboard.
        const bool submitted = isSubmittedRecord(tender);
        auto* route = new design::PreconstructionDesignCard(m_container, m_controller->navigator(), tender.id, false, submitted,
                                                            !submitted, place);
        // Index 0 puts the card above the dashboard. The cast relies on topOfBody() giving its
        // column a QVBoxLayout.
        static_cast<QVBoxLayout*>(place->layout())->insertWidget(0, route);
    }
    return place;
}

} // namespace corvane::preconstruction
