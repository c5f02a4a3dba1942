/*
 * Builds the site visit list of a project, its bottom bar, the form that creates a visit and the
 * sending of a client link for open RFIs. Project records arrive through one callback, which shows
 * either a selected visit's detail or the list, so a reload rebuilds the content from fresh data.
 * Buttons start coroutines with copies of the project and records plus a guarded pointer to the
 * screen, because both can be replaced while a dialog or request is pending. After a write, the
 * project's records provider is invalidated rather than the widgets being edited in place.
 */
#include "features/mobile/presentation/mobile_site_items_screen.h"

#include "core/backend/supabase_client.h"
#include "core/backend/supabase_provider.h"
#include "core/config/app_config.h"
#include "core/sharing/external_review_link_share.h"
#include "core/theme/corvane_snack_bar.h"
#include "core/theme/site_app_palette.h"
#include "core/time/clock.h"
#include "features/actions/data/repository/project_action_items_providers.h"
#include "features/actions/data/review/review_links.h"
#include "features/actions/domain/client_review_links.h"
#include "features/actions/domain/record_helpers.h"
#include "features/auth/data/auth_providers.h"
#include "features/mobile/domain/mobile_record_vocabulary.h"
#include "features/mobile/domain/mobile_site_reports.h"
#include "features/mobile/domain/site_visit_reports.h"
#include "features/mobile/presentation/mobile_screen_hooks.h"
#include "features/mobile/presentation/mobile_site_report_detail.h"
#include "features/mobile/presentation/widgets/mobile_adaptive_layout.h"
#include "features/mobile/presentation/widgets/mobile_bottom_sheet.h"
#include "features/mobile/presentation/widgets/mobile_kit.h"
#include "features/mobile/presentation/widgets/mobile_panels.h"
#include "features/mobile/presentation/widgets/mobile_project_records.h"
#include "features/projects/domain/project_team_display.h"
#include "shared/portal_shell/flow_layout.h"
#include "shared/training_help/training_lesson.h"
#include "shared/widgets/named_controls.h"
#include "shared/widgets/question_dialog.h"

#include <QGraphicsDropShadowEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QRegularExpression>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <limits>
#include <memory>

namespace corvane::mobile {

using actions::ProjectActionItem;

namespace {

// Returns a reference to one function-local static, so the setter for tests and the share function
// see the same slot. It starts empty, and an empty std::function tests false, which selects the
// real share.
std::function<QCoro::Task<bool>(QWidget*, QString, QString)>& reviewLinkShareOverride() {
    static std::function<QCoro::Task<bool>(QWidget*, QString, QString)> share;
    return share;
}

// The visit list's figure: a short bar of its colour beside the label over the value.
QWidget* siteReportStat(const QString& label, int value, const QColor& colour, QWidget* parent) {
    auto* stat = new QWidget(parent);
    // The lowercased label ends the object name, so "Visits" gives "site-report-stat-visits".
    // Changing a label therefore also changes the name by which the figure is found.
    stat->setObjectName(QStringLiteral("site-report-stat-") + label.toLower());
    auto* row = new QHBoxLayout(stat);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(8);
    auto* bar = new QFrame(stat);
    bar->setFixedSize(4, 34);
    bar->setStyleSheet(QStringLiteral("background:%1;border-radius:2px;").arg(colour.name()));
    row->addWidget(bar);
    auto* column = new QVBoxLayout();
    column->setSpacing(0);
    column->addWidget(
        styledPlainText(label, QStringLiteral("color:#9AA6C4;font-size:12px;font-weight:700;"), stat));
    column->addWidget(styledPlainText(QString::number(value),
                                      QStringLiteral("color:white;font-size:24px;font-weight:900;"), stat,
                                      QStringLiteral("site-report-stat-value")));
    row->addLayout(column, 1);
    return stat;
}

// The menu of a visit card and its tap.
class SiteReportListCard : public MobilePanel {
public:
    // The card has two ways in: a tap anywhere outside the menu button, and the menu's open
    // action; both call the same m_onOpen. The counts are passed in ready made, since the card
    // sees only its own report and not the project's other records.
    SiteReportListCard(const ProjectActionItem& report, int notes, int carried, std::function<void()> onOpen,
                       std::function<void()> onDelete, QWidget* parent)
        : MobilePanel(mobilePanelDecoration(), parent), m_onOpen(std::move(onOpen)) {
        setObjectName(QStringLiteral("site-report-card"));
        setProperty("reportId", report.id);
        setCursor(Qt::PointingHandCursor);
        auto* row = new QHBoxLayout(this);
        row->setContentsMargins(14, 14, 8, 14);
        row->setSpacing(12);
        row->addWidget(new MobileIconBadge(QStringLiteral("\u2630"), QColor(0x6C63FF), 44, 22, this), 0, Qt::AlignTop);

        auto* column = new QVBoxLayout();
        column->setSpacing(6);
        // The week decides both text lines. With week 12 the heading reads "Week 12" and the
        // report's title moves to the line below; without a week the title is the heading and the
        // full date takes the second line.
        const std::optional<qint64> week = mobileSiteReportWeekNumber(report);
        auto* titleRow = new QHBoxLayout();
        auto* title = styledPlainText(week ? QStringLiteral("Week %1").arg(*week) : report.title,
                                      QStringLiteral("color:white;font-size:17px;font-weight:900;"), this,
                                      QStringLiteral("site-report-card-title"));
        title->setWordWrap(false);
        title->setMinimumWidth(0);
        // An ignored width hint and a zero minimum let a long title give way, so that it cannot
        // widen the card or push the date pill out of the row.
        title->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        titleRow->addWidget(title, 1);
        auto* datePill = createMobileMiniCountPill(report.raisedAt.toQDateTime().toString(QStringLiteral("dd MMM")),
                                                   QColor(0x38BDF8), this);
        datePill->setObjectName(QStringLiteral("site-report-card-date"));
        titleRow->addWidget(datePill);
        column->addLayout(titleRow);

        // Strips the week from the subtitle because the heading already shows it: "Week 12 - Roof
        // inspection" leaves "Roof inspection". A title without that prefix stays whole. The
        // expression is static so that it is built once and not for each card.
        static const QRegularExpression weekPrefix(QStringLiteral("^week\\s+\\d+\\s*-\\s*"),
                                                   QRegularExpression::CaseInsensitiveOption);
        const QString subtitle = week ? QString(report.title).remove(weekPrefix)
                                      : report.raisedAt.toQDateTime().toString(QStringLiteral("dd.MM.yyyy"));
        auto* sub = styledPlainText(subtitle, QStringLiteral("color:#B8C2DD;font-size:13px;"), this,
                                    QStringLiteral("site-report-card-subtitle"));
        // Caps the subtitle at two lines of text and four spare pixels; with a line spacing of 16
        // that is 36 pixels. Longer text is cut off instead of making the card taller.
        sub->setMaximumHeight(sub->fontMetrics().lineSpacing() * 2 + 4);
        column->addWidget(sub);

        auto* chipBox = new QWidget(this);
        auto* chips = new FlowLayout(chipBox, 6);
        chips->setContentsMargins(0, 0, 0, 0);
        // Captures by reference, which holds because the lambda is called only inside this
        // constructor. A missing colour falls back to the muted grey.
        const auto addChip = [&](const QString& text, std::optional<QColor> colour) {
            auto* chip = createMobileMiniChip(text, colour.value_or(QColor(0xB8C2DD)), chipBox);
            chip->setObjectName(QStringLiteral("site-report-chip"));
            chips->addWidget(chip);
        };
        if (report.ownerCompany && !report.ownerCompany->trimmed().isEmpty()) {
            addChip(QStringLiteral("Client: ") + report.ownerCompany->trimmed(), std::nullopt);
        }
        if (report.raisedBy && !report.raisedBy->trimmed().isEmpty()) {
            addChip(QStringLiteral("By: ") + report.raisedBy->trimmed(), std::nullopt);
        }
        // The note count is shown even at zero, as "0 notes", with the singular for exactly one;
        // the open count below is left out when nothing is carried.
        addChip(QString::number(notes) + (notes == 1 ? QStringLiteral(" note") : QStringLiteral(" notes")), std::nullopt);
        if (carried > 0) {
            addChip(QString::number(carried) + QStringLiteral(" open"), QColor(0xFACC15));
        }
        column->addWidget(chipBox);
        row->addLayout(column, 1);

        auto* options = new QToolButton(this);
        options->setObjectName(QStringLiteral("site-report-options"));
        options->setToolTip(QStringLiteral("Meeting options"));
        options->setText(QStringLiteral("\u22EE"));
        options->setStyleSheet(QStringLiteral("QToolButton{color:white;font-size:20px;border:none;padding:4px 8px;}"
                                              "QToolButton::menu-indicator{image:none;}"));
        // The menu opens on the press itself. The button handles its own mouse events, so using
        // the menu does not also open the visit through the card's release handler.
        options->setPopupMode(QToolButton::InstantPopup);
        auto* menu = new QMenu(options);
        menu->setObjectName(QStringLiteral("site-report-menu"));
        menu->setStyleSheet(QStringLiteral("QMenu{background:#151B33;color:white;padding:6px;}"
                                           "QMenu::item{padding:8px 18px;}QMenu::item:selected{background:#26305A;}"));
        QAction* open = menu->addAction(QStringLiteral("Open Meeting"));
        open->setObjectName(QStringLiteral("site-report-open"));
        QAction* remove = menu->addAction(QStringLiteral("Delete Meeting"));
        remove->setObjectName(QStringLiteral("site-report-delete"));
        QObject::connect(open, &QAction::triggered, this, [this] { m_onOpen(); });
        // The delete handler may be empty, and then the menu entry exists without a connection.
        // The list uses this: its handler needs a guarded pointer to the finished card, so it
        // connects the action after construction.
        if (onDelete) {
            QObject::connect(remove, &QAction::triggered, this, std::move(onDelete));
        }
        options->setMenu(menu);
        row->addWidget(options, 0, Qt::AlignTop);
    }

protected:
    // QWidget's default handler ignores a press and lets it travel to the parent. Accepting it
    // here makes the card the receiver of the matching release, on which the tap depends.
    void mousePressEvent(QMouseEvent* event) override { event->accept(); }
    // A tap counts on release and only with the left button still over the card, so dragging off
    // before letting go cancels it.
    void mouseReleaseEvent(QMouseEvent* event) override {
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
            m_onOpen();
        }
    }

private:
    std::function<void()> m_onOpen;
};

// Runs detached from the menu action, so the card, container pointer and report are taken by value
// and live in the coroutine's frame. The card is checked again after each wait because a reload of
// the list can destroy it while the question or the request is pending.
QCoro::Task<void> deleteSiteMeeting(QPointer<QWidget> card, ProviderContainer* container, ProjectActionItem report) {
    QuestionOptions question;
    question.objectName = QStringLiteral("siteMeetingDelete");
    question.title = QStringLiteral("Delete meeting?");
    question.message = QStringLiteral("Remove \"") + report.title +
                       QStringLiteral("\" from the meeting list? Linked notes and photos will remain in the project "
                                      "records. This cannot be undone.");
    question.messageMaximumWidth = 420;
    question.buttons = {
        QuestionButton{QStringLiteral("Cancel"), QStringLiteral("siteMeetingDeleteCancel"), QStringLiteral("text"), {}, {}, {}},
        QuestionButton{QStringLiteral("Delete Meeting"), QStringLiteral("siteMeetingDeleteConfirm"), QStringLiteral("filled"),
                       {}, QStringLiteral("QPushButton{background:#DC2626;color:white;}"), {}},
    };
    QWidget* parent = card.data();
    const std::optional<int> answer = co_await askQuestion(parent, question);
    // Buttons count from zero, so 1 is "Delete Meeting". Cancel gives 0 and a dialog closed
    // without an answer gives no value; both differ from 1 and leave the record untouched.
    if (answer != 1 || !card) {
        co_return;
    }
    // The container outlives every screen it serves, but not a test's teardown: the card stands guard.
    auto repository = container->read(actions::projectActionItemsRepositoryProvider);
    QWidget* window = card->window();
    QPointer<QWidget> windowGuard(window);
    try {
        co_await repository->deleteForProject(report.id, report.projectId);
    } catch (const std::exception&) {
        // The message needs a living widget to appear on; when the card has gone the failure ends
        // without one. In both cases the records are not invalidated, as nothing was confirmed
        // deleted.
        if (card) {
            showCorvaneSnackBar(card, QStringLiteral("Could not delete the meeting. Please try again."));
        }
        co_return;
    }
    if (card) {
        container->invalidate(actions::projectActionItemsProvider(report.projectId));
    }
}

// Expects the reports already in display order, as buildList sorts them. The full record list is
// needed too, because the note and open figures are worked out from records other than the visits.
QWidget* siteReportsList(ProviderContainer& container, const QList<ProjectActionItem>& reports,
                         const QList<ProjectActionItem>& records,
                         const std::function<void(const ProjectActionItem&)>& onOpen, QWidget* parent) {
    auto* list = new QWidget(parent);
    list->setObjectName(QStringLiteral("site-reports-list"));
    auto* column = new QVBoxLayout(list);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);
    const MobileSiteReportsOverview figures = mobileSiteReportsOverview(reports, records);
    // Both lists run parallel to the reports: entry n belongs to report n. Sorting or filtering
    // the reports after this point would put the wrong counts on the cards.
    const QList<int>& notes = figures.notes;
    const QList<int>& carried = figures.carried;
    const int notesSum = figures.notesSum;
    const int carriedSum = figures.carriedSum;
    auto* overview = new MobilePanel(mobilePanelDecoration(), list);
    overview->setObjectName(QStringLiteral("site-reports-overview"));
    auto* stats = new QHBoxLayout(overview);
    stats->setContentsMargins(16, 14, 16, 14);
    stats->addWidget(siteReportStat(QStringLiteral("Visits"), int(reports.size()), QColor(0x22C55E), overview), 1);
    stats->addWidget(siteReportStat(QStringLiteral("Notes"), notesSum, QColor(0x20C7F4), overview), 1);
    stats->addWidget(siteReportStat(QStringLiteral("Open"), carriedSum, QColor(0xFACC15), overview), 1);
    column->addWidget(overview);
    ProviderContainer* owner = &container;
    for (int n = 0; n < reports.size(); ++n) {
        // A copy, since the open and delete handlers keep it after this function's argument may
        // have gone.
        const ProjectActionItem report = reports[n];
        auto* card = new SiteReportListCard(report, notes[n], carried[n], [onOpen, report] { onOpen(report); }, {}, list);
        QPointer<QWidget> guard(card);
        // Finds the action by object name through the card's button and menu, so renaming it in
        // the card's constructor would break this lookup. With the card as context, the connection
        // ends when the card is destroyed.
        QObject::connect(card->findChild<QAction*>(QStringLiteral("site-report-delete")), &QAction::triggered, card,
                         [guard, owner, report] { deleteSiteMeeting(guard, owner, report); });
        column->addWidget(card);
    }
    return list;
}

// The parent is used to choose the form: a panel on a wide workspace, otherwise an icon, heading
// and hint that points to the button below. Both forms carry the same object name, so lookups need
// not know the width.
QWidget* siteItemsEmptyState(QWidget* parent) {
    if (MobileTwoPaneLayout::isWideOf(parent)) {
        auto* panel = new TabletEmptyPanel(QStringLiteral("\u2611"), QStringLiteral("No site records yet"),
                                           QStringLiteral("Create a visit to record meeting notes, actions and RFIs for this project."),
                                           parent);
        panel->setObjectName(QStringLiteral("site-items-empty"));
        return panel;
    }
    auto* empty = new QWidget(parent);
    empty->setObjectName(QStringLiteral("site-items-empty"));
    auto* column = new QVBoxLayout(empty);
    column->setContentsMargins(12, 160, 12, 0);
    column->setSpacing(12);
    auto* icon =
        styledPlainText(QStringLiteral("\u2611"), QStringLiteral("color:#7C86A8;font-size:96px;"), empty);
    icon->setFixedHeight(112);
    icon->setAlignment(Qt::AlignCenter);
    column->addWidget(icon);
    auto* heading = styledPlainText(QStringLiteral("Add Your First Record"),
                                    QStringLiteral("color:white;font-size:24px;font-weight:900;"), empty);
    heading->setAlignment(Qt::AlignCenter);
    column->addWidget(heading);
    auto* text = styledPlainText(QStringLiteral("You do not have any site records in this project yet. Tap "
                                                "Add below and choose the right category."),
                                 QStringLiteral("color:#B8C2DD;font-size:15px;"), empty);
    text->setAlignment(Qt::AlignCenter);
    column->addWidget(text);
    return empty;
}

// Names who issued the link, taking the first that is present: project manager, quantity surveyor,
// the project's creator, then the word "Contractor". The first two pass through the team name
// helper, which may yield nothing; the creator is used as stored. The result becomes the responder
// in the journal entries.
QString rfiIssuingParty(const projects::Project& project) {
    if (auto name = projects::externalProjectTeamNullable(project.projectManagerName)) {
        return *name;
    }
    if (auto name = projects::externalProjectTeamNullable(project.quantitySurveyorName)) {
        return *name;
    }
    if (project.createdBy) {
        return *project.createdBy;
    }
    return QStringLiteral("Contractor");
}

// Carries a message meant for the user. The catch in shareMobileRfiClientLink puts "RFI link
// failed: " before its text, so the wording must read well after that.
class RfiLinkFailure : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

} // namespace

// Takes both widgets as children, so the host deletes them. No layout is used: resizeEvent places
// them by hand, and raising the footer keeps it in front of the list.
MobileFloatingFooterHost::MobileFloatingFooterHost(QWidget* scrolling, QWidget* footer, QWidget* parent)
    : QWidget(parent), m_scrolling(scrolling), m_footer(footer) {
    m_scrolling->setParent(this);
    m_footer->setParent(this);
    m_footer->raise();
}

void MobileFloatingFooterHost::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // For a host of 800 by 600 and a footer 60 high, the top is 600 - 18 - 60 = 522. Without the
    // property the footer is 760 wide from x 20; with a fixed width of 180 it sits at x 600. The
    // property is read here, so it must be set before the first resize, and the 20 pixel side
    // margins limit it in a narrow host.
    const int height = m_footer->sizeHint().height();
    const int width = m_footer->property("fixedFooterWidth").isValid()
                          ? std::min(m_footer->property("fixedFooterWidth").toInt(), this->width() - 40)
                          : this->width() - 40;
    const int footerTop = this->height() - 18 - height;
    m_footer->setGeometry(this->width() - 20 - width, footerTop, width, height);
    // The list ends above the bar: a heading or row scrolled under it could be neither read nor tapped.
    m_scrolling->setGeometry(0, 0, this->width(), std::max(0, footerTop - kListGapAboveFooter));
}

// Wraps the content in a vertically scrolling area. The padded widget starts without a parent and
// passes to the scroll area in setWidget, while the content is adopted through the layouts.
QWidget* buildMobileScrollingColumn(QWidget* content, int maximumWidth, int spaceBelow, QWidget* parent) {
    auto* scroll = new QScrollArea(parent);
    scroll->setObjectName(QStringLiteral("site-notes-scroll"));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setStyleSheet(QStringLiteral("QScrollArea{background:transparent;}"));
    auto* padded = new QWidget();
    padded->setStyleSheet(QStringLiteral("background:transparent;"));
    auto* layout = new QVBoxLayout(padded);
    layout->setContentsMargins(16, 12, 16, spaceBelow);
    // Centred and at most `maximumWidth`, in layouts (not the kit's page frame, which does not
    // follow its child's size) so a section that opens or closes resizes the list.
    auto* row = new QHBoxLayout();
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    content->setMaximumWidth(maximumWidth);
    row->addStretch(1);
    // The large stretch gives the content nearly all the width until its maximum, and the side
    // stretches share what is left. With a maximum of 820 and 968 pixels inside the margins, the
    // content gets 820 and each side 74. Equal side stretches are what keep it centred.
    row->addWidget(content, 1000);
    row->addStretch(1);
    layout->addLayout(row);
    // Takes up the spare height, so a short list stays at the top instead of being spread over the
    // viewport.
    layout->addStretch(1);
    scroll->setWidget(padded);
    scroll->viewport()->setAutoFillBackground(false);
    return scroll;
}

// The inputs must be stored before fill is called, since it reads the project id from them and the
// builder reads them again on each rebuild. The builder captures this screen directly.
MobileSiteItemsScreen::MobileSiteItemsScreen(ProviderContainer& container, Inputs inputs, QWidget* parent)
    : QWidget(parent), m_container(container), m_inputs(std::move(inputs)) {
    setObjectName(QStringLiteral("mobile-site-items-screen"));
    // The empty state and the floating bar take another form on a wide workspace.
    m_records = MobileProjectRecords::fill(
        this, m_container, m_inputs.project.id,
        [this](const QList<ProjectActionItem>& records) { return buildContent(records); });
}

MobileSiteItemsScreen::~MobileSiteItemsScreen() = default;

void MobileSiteItemsScreen::registerAsSiteNotesScreen() {
    registerMobileScreen(MobileSiteScreen::SiteNotes, [](const MobileScreenContext& context, QWidget* parent) -> QWidget* {
        // Filled by position: project, back, selected report, open, close. The order must follow
        // the declaration of Inputs, where swapping two callbacks of the same type would still
        // compile.
        Inputs inputs{context.project, context.back, context.selectedReportId, context.openReport, context.closeReport};
        return new MobileSiteItemsScreen(*context.container, std::move(inputs), parent);
    });
}

// Looks the selected id up in the records just received instead of keeping the report itself, so
// the detail shows current data. An id that is missing, for example after a deletion, or that
// belongs to a record that is not a visit falls through to the list.
QWidget* MobileSiteItemsScreen::buildContent(const QList<ProjectActionItem>& records) {
    if (m_inputs.selectedReportId) {
        for (const ProjectActionItem& record : records) {
            if (isMobileSiteReport(record) && record.id == *m_inputs.selectedReportId) {
                return new MobileSiteReportDetailScreen(m_container, m_inputs.project, record, records,
                                                        m_inputs.closeReport);
            }
        }
    }
    return buildList(records);
}

// One pass collects the visits and counts the open RFIs. The handlers below keep copies of the
// project and records as they were at this build; a reload makes new handlers with new copies.
QWidget* MobileSiteItemsScreen::buildList(const QList<ProjectActionItem>& records) {
    QList<ProjectActionItem> reports;
    int openRfis = 0;
    for (const ProjectActionItem& record : records) {
        if (isMobileSiteReport(record)) {
            reports.append(record);
        }
        // The same test picks the records in shareMobileRfiClientLink. Keep the two in step, or
        // the number on the button will differ from the number in the message shown after sending.
        if (isMobileRfiSubmission(record) && !record.isClosed()) {
            ++openRfis;
        }
    }
    // The comparison returns a signed number, so below zero means that the first goes before the
    // second. The stable sort leaves visits that compare equal in the order in which the records
    // came.
    std::stable_sort(reports.begin(), reports.end(),
                     [](const ProjectActionItem& a, const ProjectActionItem& b) { return compareMobileSiteReports(a, b) < 0; });

    ProviderContainer* owner = &m_container;
    // The screen outlives its content, which every reload of the records replaces.
    QPointer<QWidget> guard(this);
    MobileItemsTopBarOptions bar;
    bar.title = QStringLiteral("Site Meeting Notes");
    bar.onBack = m_inputs.back;
    bar.accent = QColor(0x38BDF8);
    bar.actionIcon = QStringLiteral("\u2399");
    // The list has no single visit to print, so the top bar's action explains where the PDF button
    // is.
    bar.onAction = [guard] {
        if (guard) {
            showCorvaneSnackBar(guard, QStringLiteral("Open a site visit below, then use its PDF button."));
        }
    };
    bar.lessons = {trainingLesson(9)};
    QVBoxLayout* column = startMobileScreenColumn(m_container, bar, QStringLiteral("site-notes-list"));
    QWidget* content = column->parentWidget();
    column->addWidget(styledPlainText(m_inputs.project.projectName,
                                      QStringLiteral("color:#9AA6C4;font-size:13px;"), content,
                                      QStringLiteral("site-notes-project-name")));
    const projects::Project project = m_inputs.project;
    if (openRfis > 0) {
        MobilePrimaryButton::Options options;
        options.compact = true;
        options.tinted = true;
        options.colour = QColor(0x66AFC4);
        auto* rfi = new MobilePrimaryButton(
            QStringLiteral("Send client RFI link · %1 open").arg(openRfis), QStringLiteral("\u260D"),
            [guard, owner, records, project] {
                if (guard) {
                    shareMobileRfiClientLink(records, guard, project, *owner);
                }
            },
            options, content);
        rfi->setObjectName(QStringLiteral("site-notes-rfi-link"));
        column->addWidget(rfi);
    }
    if (reports.isEmpty()) {
        // The screen itself is asked for the width here, as it is for the bottom bar, so both take
        // the same form. Adding the result to the column then makes the content widget its parent.
        column->addWidget(siteItemsEmptyState(this));
    } else {
        column->addWidget(siteReportsList(m_container, reports, records, m_inputs.openReport, content));
    }

    MobilePrimaryButton::Options newOptions;
    newOptions.compact = true;
    newOptions.colour = QColor(0x6C63FF);
    // Created without a parent: either the bar's layout or the floating host adopts it below,
    // depending on the width.
    auto* newVisit = new MobilePrimaryButton(
        QStringLiteral("New Visit"), QStringLiteral("+"),
        [guard, owner, project, records] {
            if (guard) {
                showSiteReportSetupSheet(guard, *owner, project, records);
            }
        },
        newOptions);
    newVisit->setObjectName(QStringLiteral("site-notes-new-visit"));
    QWidget* footer = newVisit;
    if (!MobileTwoPaneLayout::isWideOf(this)) {
        auto* bar = new QFrame();
        bar->setObjectName(QStringLiteral("site-notes-bottom-bar"));
        // The selector names the bar, so the background and rounding do not spread to the button
        // inside it.
        bar->setStyleSheet(QStringLiteral("#site-notes-bottom-bar{background:rgba(11,18,40,240);border-radius:22px;}"));
        auto* shadow = new QGraphicsDropShadowEffect(bar);
        shadow->setBlurRadius(24);
        shadow->setOffset(0, 8);
        shadow->setColor(QColor(0, 0, 0, 120));
        bar->setGraphicsEffect(shadow);
        auto* row = new QHBoxLayout(bar);
        row->setContentsMargins(10, 10, 10, 10);
        row->addWidget(newVisit);
        footer = bar;
    } else {
        // On a wide workspace the button floats without a bar, and this property makes the host
        // place it at the right with a width of 180 instead of stretching it across.
        newVisit->setProperty("fixedFooterWidth", 180);
    }
    auto* host = new MobileFloatingFooterHost(buildMobileScrollingColumn(content, 820, 24, nullptr), footer);
    host->setObjectName(QStringLiteral("site-notes-list-host"));
    return host;
}

// Keeps its own copies of the project and records from the moment it opens, so a reload behind the
// sheet does not change what the report is built from. The report date starts as the current
// moment.
MobileSiteReportSetupSheet::MobileSiteReportSetupSheet(ProviderContainer& container, projects::Project project,
                                                       QList<ProjectActionItem> records, QWidget* parent)
    : QWidget(parent), m_container(container), m_project(std::move(project)), m_records(std::move(records)),
      m_reportDate(Clock::instance().now()) {
    setObjectName(QStringLiteral("site-report-setup"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);
    auto* first = new QHBoxLayout();
    first->setSpacing(10);
    m_week = new MobileTextField(QStringLiteral("Week number"), {.keyboard = MobileTextField::Keyboard::Number}, this);
    m_week->setObjectName(QStringLiteral("site-report-week"));
    first->addWidget(m_week, 2);
    m_date = new MobileDateSelect(QStringLiteral("Report date"), m_reportDate.toQDateTime().date(),
                                  [this](QDate date) {
                                      // Swaps the day and keeps the time of day. A sheet opened at
                                      // 14:35 and set to 3 March holds 3 March 14:35 local time.
                                      m_reportDate = DateTime::fromQDateTime(
                                          QDateTime(date, m_reportDate.toQDateTime().time(), Qt::LocalTime));
                                  },
                                  this);
    m_date->setObjectName(QStringLiteral("site-report-date"));
    first->addWidget(m_date, 3);
    column->addLayout(first);
    m_client = new MobileTextField(QStringLiteral("Client / attendee"), {}, this);
    m_client->setObjectName(QStringLiteral("site-report-client"));
    column->addWidget(m_client);
    m_reportBy = new MobileTextField(QStringLiteral("Report by"), {}, this);
    m_reportBy->setObjectName(QStringLiteral("site-report-by"));
    column->addWidget(m_reportBy);
    m_summary = new MobileTextField(QStringLiteral("Meeting notes / summary"),
                                    {.minLines = 2, .maxLines = 4, .keyboard = MobileTextField::Keyboard::Multiline,
                                     .voiceInput = true},
                                    this);
    m_summary->setObjectName(QStringLiteral("site-report-summary"));
    column->addWidget(m_summary);
    m_messageHolder = new QWidget(this);
    // The holder needs its layout from the start, even while hidden, because save() looks there
    // for an earlier message and puts a new one into it.
    auto* holder = new QVBoxLayout(m_messageHolder);
    holder->setContentsMargins(0, 0, 0, 0);
    m_messageHolder->hide();
    column->addWidget(m_messageHolder);
    MobilePrimaryButton::Options options;
    options.colour = QColor(0x6C63FF);
    m_save = new MobilePrimaryButton(QStringLiteral("Create meeting report"), QStringLiteral("\u2713"), [this] { save(); },
                                     options, this);
    m_save->setObjectName(QStringLiteral("site-report-create"));
    column->addWidget(m_save);
}

// Builds the report from the fields and stores it. Success is announced through the saved signal,
// which closes the sheet; failure leaves the sheet open with its text, so that the user can try
// again.
QCoro::Task<void> MobileSiteReportSetupSheet::save() {
    // Stops a second call while the first is waiting, which would otherwise create a second
    // report. The flag is cleared only on failure, so after a success the sheet cannot save again
    // while it closes.
    if (m_saving) {
        co_return;
    }
    const MobileSiteReportInput input{m_week->text(), m_client->text(), m_reportBy->text(), m_summary->text(), m_reportDate};
    m_saving = true;
    m_save->setText(QStringLiteral("Saving..."));
    m_save->setEnabled(false);
    // Clears the message of a previous attempt. takeAt only detaches the layout item, so the
    // widget and the item are deleted separately.
    if (QLayoutItem* shown = m_messageHolder->layout()->takeAt(0)) {
        delete shown->widget();
        delete shown;
        m_messageHolder->hide();
    }
    const DateTime moment = Clock::instance().now();
    const QString reportId = actions::newRecordId(QStringLiteral("mobile-site-report-"));
    const std::optional<qint64> week = mobileSetupWeekNumber(input.week);
    // The parsed week can be larger than an int. A value such as 2147483648 becomes no week number
    // here instead of wrapping round; the typed text still goes to the report builder in the
    // input.
    const std::optional<int> weekNumber = week && *week <= std::numeric_limits<int>::max() ? std::optional<int>(int(*week)) : std::nullopt;
    const std::optional<Json> programme = mobileDraftProgrammeSnapshotEntry(m_records, m_reportDate, reportId, weekNumber);
    const ProjectActionItem report = buildMobileSiteReport(m_project, m_records, input, moment, programme);
    // The sheet can be dismissed while the request is pending, so its members must not be touched
    // afterwards without this guard.
    QPointer<MobileSiteReportSetupSheet> guard(this);
    auto repository = m_container.read(actions::projectActionItemsRepositoryProvider);
    try {
        co_await repository->create(report);
    } catch (const std::exception&) {
        if (!guard) {
            co_return;
        }
        auto* message = new MobileInlineSaveMessage(
            QStringLiteral("The meeting report could not be saved. Check your connection and try again."), m_messageHolder);
        message->setObjectName(QStringLiteral("site-report-message"));
        m_messageHolder->layout()->addWidget(message);
        m_messageHolder->show();
        m_saving = false;
        m_save->setText(QStringLiteral("Create meeting report"));
        m_save->setEnabled(true);
        co_return;
    }
    if (guard) {
        emit saved();
    }
}

// Opens the form in a bottom sheet and waits until it closes. The container is taken by reference
// and must outlive that wait; the project and records are copies held by the coroutine and the
// builder.
QCoro::Task<void> showSiteReportSetupSheet(QWidget* context, ProviderContainer& container, projects::Project project,
                                           QList<ProjectActionItem> records) {
    ProviderContainer* owner = &container;
    QPointer<QWidget> guard(context);
    const QString projectId = project.id;
    std::function<MobileBottomSheetShell*()> build = [owner, project, records]() {
        auto* sheet = new MobileSiteReportSetupSheet(*owner, project, records);
        auto* shell = new MobileBottomSheetShell(QStringLiteral("\u2630"), QColor(0x22C55E), QStringLiteral("New meeting report"),
                                                 sheet);
        // A successful save finishes the sheet, which lets the wait below continue. Without this
        // connection the form would stay open with its button disabled.
        QObject::connect(sheet, &MobileSiteReportSetupSheet::saved, sheet, [sheet] { finishMobileBottomSheet(sheet, true); });
        return shell;
    };
    MobileBottomSheetOptions options;
    options.transparentBarrier = true;
    co_await showMobileBottomSheet(context, build, options);
    // The records are invalidated after dismissal as well as after a save, since the sheet's
    // result is not examined. When the opening widget has gone, nothing is reloaded from here.
    if (guard) {
        owner->invalidate(actions::projectActionItemsProvider(projectId));
    }
}

// The replacement stays in force until the next call; passing an empty function brings the real
// share back.
void setMobileReviewLinkShareForTesting(std::function<QCoro::Task<bool>(QWidget*, QString, QString)> share) {
    reviewLinkShareOverride() = std::move(share);
}

// Returns whether the text was copied to the clipboard, not whether it was sent. With a
// replacement set, its own answer is returned and the real share is not reached.
QCoro::Task<bool> shareMobileExternalReviewLink(QWidget* context, QString subject, QString message) {
    if (reviewLinkShareOverride()) {
        const bool copied = co_await reviewLinkShareOverride()(context, subject, message);
        co_return copied;
    }
    const ExternalReviewLinkShareResult result = co_await shareExternalReviewLink(context, subject, message);
    co_return result.copiedToClipboard;
}

// Works in order: pick the open RFIs, get a token for them, share the link, write a journal entry
// on each, then reload the records. Nothing is journalled before the share call has returned, so a
// failure to get a token leaves the records unchanged.
QCoro::Task<void> shareMobileRfiClientLink(QList<ProjectActionItem> records, QWidget* context, projects::Project project,
                                           ProviderContainer& container) {
    QPointer<QWidget> guard(context);
    QList<ProjectActionItem> open;
    for (const ProjectActionItem& record : records) {
        if (isMobileRfiSubmission(record) && !record.isClosed()) {
            open.append(record);
        }
    }
    if (open.isEmpty()) {
        showCorvaneSnackBar(context, QStringLiteral("There are no open RFIs to send to the client."));
        co_return;
    }
    ProviderContainer* owner = &container;
    try {
        backend::SupabaseClient* client = owner->read(backend::supabaseProvider);
        // Thrown rather than returned, so that a missing client and a missing token reach the user
        // through the same catch as a failed request.
        if (!client) {
            throw RfiLinkFailure("The client RFI link could not be created yet.");
        }
        // A link's token names the records it holds; the RFI list holds only records filed as RFIs.
        actions::ReviewLinkScope scope;
        scope.kind = actions::clientReviewLinkKind(QStringLiteral("RFIs"));
        for (const ProjectActionItem& record : open) {
            // The match is exact. Of three open records with the categories RFI, RFI and Query,
            // the link names the first two; if none has the category RFI, the step below names all
            // three, so the scope is not left empty.
            if (record.category == u"RFI") {
                scope.recordIds.append(record.id);
            }
        }
        if (scope.recordIds.isEmpty()) {
            for (const ProjectActionItem& record : open) {
                scope.recordIds.append(record.id);
            }
        }
        // Holding the shared pointer in this coroutine keeps the core alive while the token
        // request is pending.
        std::shared_ptr<backend::ClientCore> core = client->core();
        const std::optional<QString> token = co_await actions::getProjectActionReviewToken(core, project.id, scope);
        if (!token || token->trimmed().isEmpty()) {
            throw RfiLinkFailure("The client RFI link could not be created yet.");
        }
        const QList<std::pair<QString, QString>> parameters{
            {QStringLiteral("clientActionsReview"), project.id}, {QStringLiteral("token"), *token}, {QStringLiteral("type"), QStringLiteral("rfi")}};
        const QString link = actions::reviewLinkWithQuery(appConfig().webOrigin, parameters);
        const QString subject = project.projectName + QStringLiteral(" - RFI Review - ") +
                                Clock::instance().today().toString(QStringLiteral("dd MMM yyyy"));
        const QString message = subject + QStringLiteral("\n") + link;
        // The wait for the token may outlast the screen. Then there is no widget to share from,
        // and leaving here also skips the journal, which would otherwise record a link nobody was
        // given.
        if (!guard) {
            co_return;
        }
        QWidget* shareContext = guard.data();
        // The answer only chooses the closing message; the journal entries are written whether or
        // not the text was copied.
        const bool copied = co_await shareMobileExternalReviewLink(shareContext, subject, message);

        // Read once before the loop, so the entries of one issue carry the same time, whereas
        // updatedAt is read anew for each record.
        const QString issuedAt = Clock::instance().nowUtc().toUtcIsoString();
        const QString party = rfiIssuingParty(project);
        auto repository = owner->read(actions::projectActionItemsRepositoryProvider);
        for (const ProjectActionItem& rfi : open) {
            Json entry = Json::object();
            entry["type"] = "contractor";
            entry["status"] = "Client link issued";
            entry["comment"] = "Project RFI review link issued to the client. This link includes all current open RFIs.";
            entry["responder"] = party.toStdString();
            entry["created_at"] = issuedAt.toStdString();
            // The new entry is added to a copy of the existing journal, so earlier entries are
            // kept when the changed list replaces the old one.
            QList<Json> journal = rfi.clientJournal;
            journal.append(entry);
            actions::ProjectActionItemChanges changes;
            changes.clientJournal = journal;
            changes.updatedAt = Clock::instance().now();
            const ProjectActionItem updated = rfi.copyWith(changes);
            // The updates run one after another. One that throws ends the loop and goes to the
            // catch below, with the entries already written to earlier records left in place.
            co_await repository->update(updated);
        }
        // Done once, after the last update, so the list is not reloaded for each record. It does
        // not depend on the screen still being there, unlike the message that follows.
        owner->invalidate(actions::projectActionItemsProvider(project.id));
        if (guard) {
            const QString count = QString::number(open.size());
            showCorvaneSnackBar(guard, copied ? QStringLiteral("The live RFI link is ready to send and includes all ") + count +
                                                    QStringLiteral(" open RFIs. It has also been copied.")
                                              : QStringLiteral("The live RFI link is ready to send and includes all ") + count +
                                                    QStringLiteral(" open RFIs."));
        }
    } catch (const std::exception& error) {
        if (guard) {
            showCorvaneSnackBar(guard, QStringLiteral("RFI link failed: ") + QString::fromUtf8(error.what()));
        }
    }
}

} // namespace corvane::mobile
