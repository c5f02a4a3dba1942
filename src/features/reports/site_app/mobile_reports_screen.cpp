/*
 * Shows one project's site reports as cards and opens the report pack builder for a chosen visit
 * or for a new progress draft. The records widget hands its records to the content builder, which
 * picks out the site reports and photo entries, sorts the reports and lays out the top bar, the
 * create button and the cards. Both routes end in the same builder: a card passes its own report
 * and photos, the create button an in-memory draft and no photos. Click handlers hold copies of
 * the data and a guarded pointer to the screen, because they run after the layout code has
 * returned.
 */
#include "features/reports/site_app/mobile_reports_screen.h"

#include "core/theme/corvane_snack_bar.h"
#include "core/time/clock.h"
#include "features/actions/data/repository/project_action_items_providers.h"
#include "features/actions/domain/record_helpers.h"
#include "features/auth/data/auth_providers.h"
#include "features/mobile/domain/mobile_programme.h"
#include "features/mobile/domain/mobile_site_reports.h"
#include "features/mobile/domain/site_capture_kinds.h"
#include "features/mobile/domain/site_visit_reports.h"
#include "features/mobile/presentation/mobile_screen_hooks.h"
#include "features/mobile/presentation/mobile_site_report_detail.h"
#include "features/mobile/presentation/widgets/mobile_kit.h"
#include "features/mobile/presentation/widgets/mobile_panels.h"
#include "features/mobile/presentation/widgets/mobile_project_records.h"
#include "features/reports/site_app/mobile_report_pack_builder.h"
#include "shared/training_help/training_lesson.h"
#include "shared/widgets/named_controls.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QRegularExpression>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

namespace corvane::reports {

using actions::ProjectActionItem;

namespace {

const QColor kReportsPurple(0x6C, 0x63, 0xFF);

// Adds a plain "s" for every count but one: 0 gives "0 notes", 1 gives "1 note". Words with an
// irregular plural do not fit here.
QString countWord(qsizetype count, const QString& word) {
    return QString::number(count) + QLatin1Char(' ') + word + (count == 1 ? QString() : QStringLiteral("s"));
}

} // namespace

// Cuts a trailing slash date, with its hyphen or en dash, because the card prints the date on its
// own line: "Site Visit - 12/03/2025" becomes "Site Visit". A date without a dash before it stays.
// A title that is nothing but dash and date would end up empty, so it is shown whole.
QString mobileVisitCardTitle(const QString& title) {
    static const QRegularExpression trailingDate(QStringLiteral("\\s*[-\u2013]\\s*\\d{1,2}/\\d{1,2}/\\d{2,4}\\s*$"));
    const QString cut = QString(title).remove(trailingDate).trimmed();
    return cut.isEmpty() ? title : cut;
}

// Fills a report record for a pack that has no visit behind it; nothing here saves it. The caller
// passes the time, so the raised, created and updated times are the same instant.
ProjectActionItem mobileProgressDraftReport(const projects::Project& project, const QList<ProjectActionItem>& records,
                                            const DateTime& now) {
    ProjectActionItem draft;
    draft.id = actions::newRecordId(QStringLiteral("progress-draft-"));
    draft.projectId = project.id;
    draft.workspaceId = project.workspaceId;
    draft.title = QStringLiteral("Progress Report");
    // The default pack selection compares the category with this exact text to leave out
    // "site-notes", so the two strings must change together.
    draft.category = QStringLiteral("Progress report draft");
    draft.status = QStringLiteral("Draft");
    draft.priority = QStringLiteral("Green");
    draft.riskAllocation = QStringLiteral("No immediate risk");
    draft.ownerType = QStringLiteral("Contractor");
    draft.source = QStringLiteral("Mobile progress report draft");
    draft.details = QStringLiteral("Progress report from available project records.");
    // The project manager is used only when no site manager name is set; a name that is set but
    // blank still wins.
    draft.raisedBy = project.siteManagerName ? project.siteManagerName : project.projectManagerName;
    // The raised time also supplies the date in the pack's file names and the end of its update
    // window.
    draft.raisedAt = now;
    draft.createdAt = now;
    draft.updatedAt = now;
    draft.delayDaysClaimed = 0;
    draft.delayDaysAgreed = 0;
    draft.costImpact = 0;
    draft.requiresClientResponse = false;
    draft.clientStatus = QStringLiteral("Pending");
    // The id and time set above go into the search for the record that supplies the programme
    // snapshot, so this must come after them.
    const std::optional<ProjectActionItem> source =
        mobile::programmeSnapshotSourceForDraftReport(records, now, draft.id, std::nullopt);
    // When a snapshot entry is found it becomes the draft's whole client journal; otherwise the
    // journal keeps its default.
    if (const std::optional<Json> entry = mobile::linkedProgrammeSnapshotEntry(source)) {
        draft.clientJournal = {*entry};
    }
    return draft;
}

MobileReportPackButton::MobileReportPackButton(OpenOperation open, QWidget* parent)
    : QAbstractButton(parent), m_open(std::move(open)) {
    setObjectName(QStringLiteral("report-pack-button"));
    setCursor(Qt::PointingHandCursor);
    setText(QStringLiteral("Choose Reports & Share"));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // The returned task is dropped on purpose: the coroutine carries on by itself and deals with
    // its own exceptions.
    connect(this, &QAbstractButton::clicked, this, [this] { openPack(); });
    m_spinner = new QTimer(this);
    m_spinner->setInterval(80);
    connect(m_spinner, &QTimer::timeout, this, [this] {
        // Steps of 30 degrees every 80 ms make a full turn in 12 ticks, just under a second. The
        // modulo keeps the angle from 0 to 330.
        m_spin = (m_spin + 30) % 360;
        update();
    });
}

QSize MobileReportPackButton::sizeHint() const { return QSize(240, 48); }

// Keeps the flag, the enabled state, the caption and the spinner timer in step, so busy changes
// should go through here. Repeating a call with the same value does no harm, which the opening
// code relies on.
void MobileReportPackButton::setBusy(bool busy) {
    m_busy = busy;
    setEnabled(!busy);
    setText(busy ? QStringLiteral("Opening report pack\u2026") : QStringLiteral("Choose Reports & Share"));
    busy ? m_spinner->start() : m_spinner->stop();
    update();
}

// Runs the open operation with the button disabled and spinning. The busy check stops a second
// start while the first is still opening.
QCoro::Task<void> MobileReportPackButton::openPack() {
    if (m_busy) {
        co_return;
    }
    // The button may be deleted while the operation is suspended, so after the wait it is reached
    // only through this guarded pointer.
    QPointer<MobileReportPackButton> guard(this);
    setBusy(true);
    // Lets the operation end the spinner as soon as the pack is on screen, even though its task
    // may run on for much longer.
    const auto ready = [guard] {
        if (guard) {
            guard->setBusy(false);
        }
    };
    try {
        // Awaiting inside the try brings failures of the whole operation here, including those
        // after the ready call. If the button has gone by then, no message is shown.
        co_await m_open(ready);
    } catch (...) {
        if (guard) {
            showCorvaneSnackBar(guard, QStringLiteral("The report pack could not be opened. Please try again."));
        }
    }
    // Covers an operation that failed or finished without calling ready; after a ready call it
    // merely repeats the reset.
    if (guard) {
        guard->setBusy(false);
    }
}

void MobileReportPackButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QColor fill = kReportsPurple;
    fill.setAlphaF(isEnabled() ? 0.22 : 0.12);
    painter.setPen(QPen(QColor(0x6C, 0x63, 0xFF, 140), 1));
    painter.setBrush(fill);
    // The half-pixel inset centres the one-pixel outline on whole pixels, so it stays sharp and
    // inside the widget.
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 14, 14);
    QFont font = painter.font();
    font.setPixelSize(15);
    font.setBold(true);
    painter.setFont(font);
    const QFontMetrics metrics(font);
    const int textWidth = metrics.horizontalAdvance(text());
    // Icon, gap and caption are centred as one block. On a 240 pixel wide button with a 150 pixel
    // caption the total is 178, so the icon starts at 31.
    const int total = 18 + 10 + textWidth;
    const int left = (width() - total) / 2;
    const QRect icon(left, (height() - 18) / 2, 18, 18);
    if (m_busy) {
        painter.setPen(QPen(Qt::white, 2));
        painter.setBrush(Qt::NoBrush);
        // Qt measures arc angles in sixteenths of a degree, hence the factor 16. The 270 degree
        // span leaves a quarter open, which makes the turning visible.
        painter.drawArc(icon.adjusted(1, 1, -1, -1), m_spin * 16, 270 * 16);
    } else {
        painter.setPen(Qt::white);
        painter.drawText(icon, Qt::AlignCenter, QStringLiteral("\U0001F517"));
    }
    painter.setPen(isEnabled() ? Qt::white : QColor(0xB8, 0xC2, 0xDD));
    painter.drawText(QRect(icon.right() + 10, 0, textWidth + 4, height()), Qt::AlignVCenter | Qt::AlignLeft, text());
}

MobileReportsScreen::MobileReportsScreen(ProviderContainer& container, projects::Project project,
                                         std::function<void()> back, QWidget* parent)
    : QWidget(parent), m_container(container), m_project(std::move(project)), m_back(std::move(back)) {
    setObjectName(QStringLiteral("mobile-reports-screen"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    const QString projectId = m_project.id;
    // The records widget is a child of this screen, which is why its callback may capture the
    // screen directly. It calls back with the records to lay out.
    m_records = new mobile::MobileProjectRecords(
        m_container, projectId,
        [this](const QList<ProjectActionItem>& records) { return buildContent(records); }, this,
        mobile::MobileProjectRecords::QueuedWrites::Left);
    layout->addWidget(m_records);
}

MobileReportsScreen::~MobileReportsScreen() = default;

void MobileReportsScreen::registerAsReportsScreen() {
    // Registers a factory, not a screen: each call builds a new one from the context, whose
    // container pointer must not be null.
    mobile::registerMobileScreen(mobile::MobileSiteScreen::Reports,
                                 [](const mobile::MobileScreenContext& context, QWidget* parent) -> QWidget* {
                                     return new MobileReportsScreen(*context.container, context.project, context.back,
                                                                    parent);
                                 });
}

QWidget* MobileReportsScreen::buildContent(const QList<ProjectActionItem>& records) {
    QList<ProjectActionItem> siteReports;
    QList<ProjectActionItem> photoRecords;
    // The two tests are independent, so one record can land in both lists.
    for (const ProjectActionItem& record : records) {
        if (mobile::isMobileSiteReport(record)) {
            siteReports << record;
        }
        if (mobile::isMobilePhotoLogRecord(record)) {
            photoRecords << record;
        }
    }
    // A stable sort keeps reports that compare as equal in the order the records arrived.
    std::stable_sort(siteReports.begin(), siteReports.end(), [](const ProjectActionItem& a, const ProjectActionItem& b) {
        return mobile::compareMobileSiteReports(a, b) < 0;
    });
    const QList<mobile::MobilePhotoLogEntry> photos = mobile::photoLogEntries(photoRecords);

    auto* content = new QWidget();
    content->setObjectName(QStringLiteral("reports-list"));
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);
    QPointer<MobileReportsScreen> guard(this);
    mobile::MobileItemsTopBarOptions bar;
    bar.title = QStringLiteral("Reports");
    bar.onBack = m_back;
    bar.accent = kReportsPurple;
    bar.actionIcon = QStringLiteral("\u2139");
    bar.onAction = [guard] {
        if (guard) {
            showCorvaneSnackBar(guard, QStringLiteral("Create a progress report from saved project information, or choose an "
                                                      "existing meeting below."),
                                std::chrono::seconds(4));
        }
    };
    bar.lessons = {trainingLesson(14)};
    column->addWidget(new mobile::MobileItemsTopBar(m_container, bar, content));

    mobile::MobilePrimaryButton::Options createOptions;
    createOptions.compact = true;
    createOptions.colour = kReportsPurple;
    const projects::Project project = m_project;
    auto* create = new mobile::MobilePrimaryButton(
        QStringLiteral("Create Progress Report"), QStringLiteral("\u2399"),
        [guard, project, records] {
            if (!guard) {
                return;
            }
            // The draft is made on the press, not with the list, so it carries the time of the
            // press and each press gets a fresh id. The records are the ones this list was built
            // from.
            const ProjectActionItem draft = mobileProgressDraftReport(project, records, Clock::instance().now());
            showMobileClientReportPackBuilder(guard, records, {}, project, draft);
        },
        createOptions, content);
    create->setObjectName(QStringLiteral("reports-create-progress"));
    column->addWidget(create);

    // The panel only explains the empty list; the create button above works without any site
    // report.
    if (siteReports.isEmpty()) {
        auto* empty = new mobile::MobilePanel(mobile::mobilePanelDecoration(), content);
        empty->setObjectName(QStringLiteral("reports-empty"));
        auto* inner = new QVBoxLayout(empty);
        inner->setContentsMargins(18, 18, 18, 18);
        inner->addWidget(styledPlainText(
            QStringLiteral("No meeting reports yet. You can create a progress report using the "
                           "saved programme and other available project information."),
            QStringLiteral("color:#B8C2DD;font-size:14px;"), empty));
        column->addWidget(empty);
    }
    for (const ProjectActionItem& report : siteReports) {
        column->addWidget(visitCard(report, records, siteReports, photos, content));
    }
    column->addStretch(1);
    return mobile::buildMobileScrollingColumn(content, 820, 24, nullptr);
}

QWidget* MobileReportsScreen::visitCard(const ProjectActionItem& report, const QList<ProjectActionItem>& records,
                                        const QList<ProjectActionItem>& siteReports,
                                        const QList<mobile::MobilePhotoLogEntry>& photos, QWidget* parent) {
    auto* card = new mobile::MobilePanel(mobile::mobilePanelDecoration(), parent);
    card->setObjectName(QStringLiteral("reports-visit-card"));
    card->setProperty("reportId", report.id);
    auto* column = new QVBoxLayout(card);
    column->setContentsMargins(16, 14, 16, 14);
    column->setSpacing(8);
    auto* head = new QHBoxLayout();
    head->setSpacing(12);
    head->addWidget(new mobile::MobileIconBadge(QStringLiteral("\U0001F4C5"), kReportsPurple, card), 0, Qt::AlignTop);
    auto* title = styledPlainText(mobileVisitCardTitle(report.title),
                                  QStringLiteral("color:white;font-size:17px;font-weight:900;"), card,
                                  QStringLiteral("reports-visit-title"));
    // The cap is two line spacings of the label's font plus 6 pixels, so a spacing of 20 gives 46.
    // It keeps a long title from stretching the card.
    const QFontMetrics metrics(title->font());
    title->setMaximumHeight(2 * metrics.lineSpacing() + 6);
    head->addWidget(title, 1);
    column->addLayout(head);
    // The fixed English locale keeps the month name in English, like the other texts, whatever the
    // device's language.
    column->addWidget(styledPlainText(
        QLocale(QLocale::English).toString(report.raisedAt.date(), QStringLiteral("d MMMM yyyy")),
        QStringLiteral("color:#9AA6C4;font-size:13px;"), card, QStringLiteral("reports-visit-date")));
    // A missing or blank company adds no row, so the card does not show a label with nothing after
    // it. The same goes for the preparer below.
    if (report.ownerCompany && !report.ownerCompany->trimmed().isEmpty()) {
        column->addWidget(styledPlainText(QStringLiteral("Client: ") + *report.ownerCompany,
                                          QStringLiteral("color:#D6DCF0;font-size:13px;"), card,
                                          QStringLiteral("reports-visit-client")));
    }
    if (report.raisedBy && !report.raisedBy->trimmed().isEmpty()) {
        column->addWidget(styledPlainText(QStringLiteral("Prepared by: ") + *report.raisedBy,
                                          QStringLiteral("color:#D6DCF0;font-size:13px;"), card,
                                          QStringLiteral("reports-visit-prepared-by")));
    }
    const qsizetype notes = mobile::siteReportItems(records, report).size();
    // Matching takes the full list of site reports as well as this one. The result feeds both the
    // photo count and the pack, so the two agree.
    const QList<mobile::MobilePhotoLogEntry> visitPhotos = mobile::photoEntriesForReport(report, photos, siteReports);
    auto* pills = new QHBoxLayout();
    pills->setSpacing(8);
    auto* notePill = mobile::createMobileMiniCountPill(countWord(notes, QStringLiteral("note")), QColor(0x20, 0xC7, 0xF4), card);
    notePill->setObjectName(QStringLiteral("reports-visit-notes"));
    auto* photoPill =
        mobile::createMobileMiniCountPill(countWord(visitPhotos.size(), QStringLiteral("photo")), QColor(0xA7, 0x8B, 0xFA), card);
    photoPill->setObjectName(QStringLiteral("reports-visit-photos"));
    pills->addWidget(notePill);
    pills->addWidget(photoPill);
    pills->addStretch(1);
    column->addLayout(pills);
    QPointer<MobileReportsScreen> guard(this);
    const projects::Project project = m_project;
    // The closure owns copies of the records, photos, project and report, since the references
    // passed to this method end with the call.
    auto* button = new MobileReportPackButton(
        [guard, records, visitPhotos, project, report](std::function<void()> onReady) -> QCoro::Task<void> {
            // Without the screen there is nothing to open the builder on. Returning normally shows
            // no error, and the button resets itself.
            if (!guard) {
                co_return;
            }
            // Awaiting the builder passes its exceptions back to the button, which reports them,
            // and handing on the ready callback lets the spinner stop before the builder's task
            // ends.
            co_await showMobileClientReportPackBuilder(guard, records, visitPhotos, project, report, onReady);
        },
        card);
    column->addWidget(button);
    return card;
}

} // namespace corvane::reports
