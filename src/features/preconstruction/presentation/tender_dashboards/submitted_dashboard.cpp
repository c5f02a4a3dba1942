/*
 * Builds the page of a tender that has been sent in and keeps its journal of events up to date.
 * The constructor runs build() once, which creates the widgets and shows an empty journal, and
 * then starts loadEvents(). That coroutine fetches the tender's events, keeps those with a journal
 * label in m_events and calls showJournal(), which replaces the list widget and ends in
 * placePanels(). placePanels() sets the panel sizes from the current width, so it runs again when
 * a resize crosses the side-by-side limit. After an await the coroutines use a QPointer, because
 * the page may be gone.
 */
#include "features/preconstruction/presentation/tender_dashboards/submitted_dashboard.h"

#include "features/design/presentation/tender_workflow_row.h"
#include "features/preconstruction/data/preconstruction_repository.h"
#include "features/preconstruction/domain/preconstruction_money.h"
#include "features/preconstruction/domain/tender_list_texts.h"
#include "features/preconstruction/presentation/intelligence_page/intelligence_page.h"

#include "core/async/tasks.h"
#include "core/state/provider_container.h"
#include "core/text/uk_format.h"
#include "shared/widgets/named_controls.h"

#include <QBoxLayout>
#include <QDebug>
#include <QFrame>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QResizeEvent>
#include <QScrollArea>

namespace corvane::preconstruction {
namespace {

// Used only while the panels stand side by side. At a page width of 1000, the status panel's 430
// and the gap of 12 leave 558 for the journal; both panels are 360 high.
constexpr int kStatusPanelWidth = 430;
constexpr int kPanelHeight = 360;

// Date and clock time both come from the one converted value, so they cannot disagree around
// midnight.
QString dateTimeText(const DateTime& value) {
    const QDateTime local = value.toLocal().toQDateTime();
    return text::formatDate(local.date(), QStringLiteral("d MMM yyyy")) + QStringLiteral(" \u00b7 ") +
           local.toString(QStringLiteral("HH:mm"));
}

// A missing date gives "Next follow-up · Not set". An empty suffix leaves out its separator as
// well, so the line does not end in a loose dot.
QString dateLine(const QString& label, const std::optional<DateTime>& value, const QString& suffix = {}) {
    QString line = label + QStringLiteral(" \u00b7 ") + (value ? dateTimeText(*value) : QStringLiteral("Not set"));
    if (!suffix.isEmpty()) {
        line += QStringLiteral(" \u00b7 ") + suffix;
    }
    return line;
}

QPushButton* submittedButton(const QString& text, const QString& name, const char* kind, QWidget* parent) {
    auto* button = new QPushButton(text, parent);
    button->setObjectName(name);
    button->setProperty("buttonKind", QString::fromLatin1(kind));
    button->setCursor(Qt::PointingHandCursor);
    return button;
}

// The action is copied into the connection, so the caller's reference need not live on after this
// call. An empty function leaves a button that does nothing; calling it without the test would
// throw std::bad_function_call. The button is also the context object, so the connection ends with
// it.
void connectAction(QPushButton* button, const std::function<void()>& action) {
    QObject::connect(button, &QPushButton::clicked, button, [action] {
        if (action) {
            action();
        }
    });
}

// The fields whose change makes setTender() fetch the journal again. A new name or tender value
// alone gives false, so such a copy costs no query.
bool followUpDiffers(const TenderRecord& a, const TenderRecord& b) {
    return a.id != b.id || a.followUpStatus != b.followUpStatus || a.lastFollowUpAt != b.lastFollowUpAt ||
           a.nextFollowUpAt != b.nextFollowUpAt;
}

} // namespace

// The last return is more than a default: isJournalEvent() compares against that exact text. The
// two have to change together, and a type that belongs in the journal must not use it as its
// label.
QString journalEventLabel(const QString& eventType) {
    if (eventType == QStringLiteral("tender_submitted")) {
        return QStringLiteral("Tender submitted");
    }
    if (eventType == QStringLiteral("submitted_tender_follow_up")) {
        return QStringLiteral("Client follow-up");
    }
    if (eventType == QStringLiteral("tender_reopened_for_revision")) {
        return QStringLiteral("Revision requested");
    }
    if (eventType == QStringLiteral("tender_won")) {
        return QStringLiteral("Secured outcome");
    }
    if (eventType == QStringLiteral("tender_archived")) {
        return QStringLiteral("Outcome recorded");
    }
    return QStringLiteral("Tender update");
}

// Decides by label, so a type added to journalEventLabel() joins the journal without a second list
// to keep. An unknown or empty type gets the fallback wording and is left out.
bool isJournalEvent(const QString& eventType) { return journalEventLabel(eventType) != QStringLiteral("Tender update"); }

SubmittedTenderDashboard::SubmittedTenderDashboard(ProviderContainer& container, TenderRecord tender, bool persistence,
                                                   SubmittedDashboardActions actions, QWidget* parent)
    : QWidget(parent), m_container(container), m_tender(std::move(tender)), m_persistence(persistence), m_actions(std::move(actions)) {
    setObjectName(QStringLiteral("submittedTenderDashboard"));
    // This has to come first: loadEvents() calls showJournal() before its first await, and that
    // uses the progress bar and scroll area created here.
    build();
    fireAndForget(loadEvents());
}

void SubmittedTenderDashboard::setTender(const TenderRecord& tender) {
    // Compared before the assignment, since afterwards both sides would be the same tender. The
    // reload in turn has to follow the assignment, because loadEvents() takes the id from
    // m_tender.
    const bool reload = followUpDiffers(tender, m_tender);
    m_tender = tender;
    if (reload) {
        fireAndForget(loadEvents());
    }
}

// Fetches the events and swaps in those meant for the journal, in the order the repository
// returned them. A failure is only logged and m_events keeps what an earlier load put there, so a
// lost connection does not blank a filled journal. Without persistence it returns before changing
// anything, and the journal stays at its empty text.
QCoro::Task<void> SubmittedTenderDashboard::loadEvents() {
    if (!m_persistence) {
        co_return;
    }
    // Both are taken before the await, while the widget is sure to exist. Either the widget or the
    // container may be destroyed while the query runs, so afterwards members are reached through
    // self and only when both tests pass.
    QPointer<SubmittedTenderDashboard> self(this);
    std::weak_ptr<ProviderContainer*> life = m_container.life();
    m_loading = true;
    showJournal();
    try {
        // The local shared pointer keeps the repository alive for the whole query, even if the
        // provider lets go of its own reference meanwhile.
        const std::shared_ptr<PreconstructionRepository> repository = m_container.read(preconstructionRepositoryProvider);
        auto listing = repository->listTenderEvents(m_tender.id);
        const QList<PreconstructionTenderEvent> all = co_await std::move(listing);
        if (self && !life.expired()) {
            QList<PreconstructionTenderEvent> shown;
            for (const PreconstructionTenderEvent& event : all) {
                if (isJournalEvent(event.eventType)) {
                    shown.append(event);
                }
            }
            self->m_events = shown;
        }
    } catch (const std::exception& error) {
        qDebug().noquote() << QStringLiteral("Tender journal not loaded: ") + QString::fromUtf8(error.what());
    }
    // Reached after success and failure alike, so the progress bar does not stay on after an
    // error.
    if (self && !life.expired()) {
        self->m_loading = false;
        self->showJournal();
    }
}

// The follow-up action is awaited before the reload, because a reload started alongside it could
// read the events before a new entry is stored. With no action set it goes straight to the reload.
QCoro::Task<void> SubmittedTenderDashboard::recordFollowUp() {
    QPointer<SubmittedTenderDashboard> self(this);
    if (m_actions.followUp) {
        auto following = m_actions.followUp();
        co_await std::move(following);
    }
    if (self) {
        auto loading = self->loadEvents();
        co_await std::move(loading);
    }
}

// Sets m_status, m_journal, m_panels, m_journalScroll and m_journalLoading before the two calls at
// its end, which use them without a null test. A panel added later has to be created before those
// calls too.
void SubmittedTenderDashboard::build() {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);

    // Summary.
    auto* summary = new QWidget;
    auto* summaryRow = new QBoxLayout(QBoxLayout::LeftToRight, summary);
    summaryRow->setObjectName(QStringLiteral("submittedSummaryRow"));
    summaryRow->setContentsMargins(0, 0, 0, 0);
    summaryRow->setSpacing(12);
    auto* titles = new QVBoxLayout;
    titles->setSpacing(4);
    titles->addWidget(styledPlainText(
        QStringLiteral("TENDER SUBMITTED"),
        QStringLiteral("color: #047857; font-size: 11px; font-weight: 800; letter-spacing: 1px;"), summary));
    titles->addWidget(styledPlainText(m_tender.name,
                                      QStringLiteral("color: #111827; font-size: 24px; font-weight: 900;"),
                                      summary, QStringLiteral("tenderPlaceName")));
    titles->addWidget(
        styledPlainText(m_tender.client + QStringLiteral(" \u00b7 ") + money(m_tender.tenderValue) +
                            QStringLiteral(" \u00b7 Deadline ") + dateTimeText(m_tender.returnDate) +
                            QStringLiteral(" \u00b7 ") + submittedTimingLine(m_tender),
                        QStringLiteral("color: #4B5563;"), summary, QStringLiteral("submittedSummaryFacts")));
    summaryRow->addLayout(titles, 1);
    auto* buttons = new QBoxLayout(QBoxLayout::LeftToRight);
    // placePanels() finds this layout by its object name. Under another name the lookup gives null
    // and the buttons simply keep their row.
    buttons->setObjectName(QStringLiteral("submittedSummaryButtons"));
    buttons->setSpacing(8);
    auto* revise = submittedButton(QStringLiteral("Revise \u00b7 Return to Tendering"), QStringLiteral("submittedRevise"), "outlined", summary);
    auto* archive = submittedButton(QStringLiteral("Lost / archive"), QStringLiteral("tenderOpenArchive"), "outlined", summary);
    auto* secure = submittedButton(QStringLiteral("Secured \u00b7 Move to Pre-start"), QStringLiteral("submittedSecure"), "filled", summary);
    connectAction(revise, m_actions.revise);
    connectAction(archive, m_actions.archive);
    connectAction(secure, m_actions.secure);
    buttons->addWidget(revise);
    buttons->addWidget(archive);
    buttons->addWidget(secure);
    summaryRow->addLayout(buttons);
    column->addWidget(preconstructionSurface(summary, 20, this));

    // Status panel.
    auto* status = new QWidget;
    auto* statusColumn = new QVBoxLayout(status);
    statusColumn->setContentsMargins(0, 0, 0, 0);
    statusColumn->setSpacing(8);
    statusColumn->addWidget(
        styledPlainText(QStringLiteral("CURRENT CLIENT POSITION"),
                        QStringLiteral("color: #5B52F0; font-size: 11px; font-weight: 800;"), status));
    // A missing status and an empty one are treated alike, so the panel does not show a blank
    // position.
    const QString position = m_tender.followUpStatus && !m_tender.followUpStatus->isEmpty()
                                 ? *m_tender.followUpStatus
                                 : QStringLiteral("Tender submitted \u00b7 awaiting decision");
    statusColumn->addWidget(
        styledPlainText(position, QStringLiteral("color: #111827; font-size: 17px; font-weight: 800;"),
                        status, QStringLiteral("submittedClientPosition")));
    // The variance needs both dates, and the submission date can be absent. The text is then empty
    // and the line reads just "Actual tender submission · Not set".
    const QString variance =
        m_tender.submittedAt ? submissionVarianceLabel(m_tender.returnDate, *m_tender.submittedAt) : QString();
    for (const QString& line : {dateLine(QStringLiteral("Actual tender submission"), m_tender.submittedAt, variance),
                                dateLine(QStringLiteral("Last client contact"), m_tender.lastFollowUpAt),
                                dateLine(QStringLiteral("Next follow-up"), m_tender.nextFollowUpAt)}) {
        statusColumn->addWidget(styledPlainText(line, QStringLiteral("color: #374151;"), status,
                                                QStringLiteral("submittedDateLine")));
    }
    statusColumn->addStretch(1);
    auto* chase = submittedButton(QStringLiteral("Add status / client chase"), QStringLiteral("submittedAddChase"), "filled", status);
    connect(chase, &QPushButton::clicked, this, [self = QPointer<SubmittedTenderDashboard>(this)] {
        if (self) {
            fireAndForget(self->recordFollowUp());
        }
    });
    statusColumn->addWidget(chase, 0, Qt::AlignLeft);
    status->setObjectName(QStringLiteral("submittedStatusContent"));
    m_status = preconstructionSurface(status, 20, this);

    // Journal panel.
    auto* journal = new QWidget;
    auto* journalColumn = new QVBoxLayout(journal);
    journalColumn->setContentsMargins(0, 0, 0, 0);
    journalColumn->setSpacing(8);
    journalColumn->addWidget(
        styledPlainText(QStringLiteral("CLIENT CONTACT & STATUS JOURNAL"),
                        QStringLiteral("color: #5B52F0; font-size: 11px; font-weight: 800;"), journal));
    journalColumn->addWidget(styledPlainText(
        QStringLiteral("A dated history of submission, client chases, feedback and decisions."),
        QStringLiteral("color: #4B5563;"), journal));
    m_journalLoading = new QProgressBar(journal);
    m_journalLoading->setObjectName(QStringLiteral("submittedJournalLoading"));
    // Minimum and maximum both at 0 turn the bar into a busy indicator, since the query reports no
    // progress.
    m_journalLoading->setRange(0, 0);
    m_journalLoading->setTextVisible(false);
    m_journalLoading->setFixedHeight(4);
    journalColumn->addWidget(m_journalLoading);
    m_journalScroll = new QScrollArea(journal);
    m_journalScroll->setObjectName(QStringLiteral("submittedJournalScroll"));
    m_journalScroll->setWidgetResizable(true);
    m_journalScroll->setFrameShape(QFrame::NoFrame);
    // The selector runs from the scroll area through its viewport to the list, matched by the
    // object name that showJournal() gives it. The two names have to stay the same for the rule to
    // reach the list.
    m_journalScroll->setStyleSheet(QStringLiteral("QScrollArea, QScrollArea > QWidget > QWidget#submittedJournalList { background: transparent; }"));
    m_journalScroll->viewport()->setAutoFillBackground(false);
    journalColumn->addWidget(m_journalScroll, 1);
    journal->setObjectName(QStringLiteral("submittedJournalContent"));
    m_journal = preconstructionSurface(journal, 20, this);

    auto* panels = new QWidget(this);
    m_panels = new QBoxLayout(QBoxLayout::TopToBottom, panels);
    m_panels->setContentsMargins(0, 0, 0, 0);
    m_panels->setSpacing(12);
    m_panels->addWidget(m_status);
    m_panels->addWidget(m_journal, 1);
    column->addWidget(panels);

    // Records.
    auto* records = new QWidget;
    auto* recordsColumn = new QVBoxLayout(records);
    recordsColumn->setContentsMargins(0, 0, 0, 0);
    recordsColumn->setSpacing(0);
    recordsColumn->addWidget(
        styledPlainText(QStringLiteral("SUBMITTED TENDER RECORDS"),
                        QStringLiteral("color: #5B52F0; font-size: 11px; font-weight: 800;"), records));
    recordsColumn->addWidget(
        styledPlainText(QStringLiteral("All tender work remains available after submission"),
                        QStringLiteral("color: #4B5563; padding-bottom: 8px;"), records));
    // One decimal place: a margin of 12.34 reads "12.3% proposed margin". A margin of 0 still
    // counts as recorded, since only an absent value takes the other text.
    const QString margin = m_tender.tenderMargin ? QString::number(*m_tender.tenderMargin, 'f', 1) + QStringLiteral("% proposed margin")
                                                 : QStringLiteral("Margin not recorded");
    // An address made of spaces counts as missing. The presence test has to stay first, because
    // the value is dereferenced right after it.
    const bool hasAddress = m_tender.siteAddress && !m_tender.siteAddress->trimmed().isEmpty();
    struct RecordRow {
        QString key, title, subtitle, icon, name;
        std::function<void()> open;
    };
    // The order here is both the order and the numbering on the page. In the site visit row a
    // completed visit wins over the not-required mark, and the prompt to review shows only when
    // neither holds.
    const QList<RecordRow> rows{
        {QStringLiteral("tender_submitted"), QStringLiteral("Submitted tender information"),
         money(m_tender.tenderValue) + QStringLiteral(" \u00b7 ") + margin + QStringLiteral(" \u00b7 Deadline ") +
             dateTimeText(m_tender.returnDate) + QStringLiteral(" \u00b7 ") + submittedTimingLine(m_tender),
         QStringLiteral("\U0001F4E8"), QStringLiteral("tenderOpenEdit"), m_actions.editTender},
        {QStringLiteral("project_information"), QStringLiteral("Project & client information"),
         hasAddress ? *m_tender.siteAddress : QStringLiteral("Review project address, client contacts and proposed dates"),
         QStringLiteral("\U0001F3E2"), QStringLiteral("tenderOpenInformation"), m_actions.projectInformation},
        {QStringLiteral("tender_documents"), QStringLiteral("Tender documents & reports"),
         QStringLiteral("Open controlled documents, evidence and issued reports"), QStringLiteral("\U0001F4C4"), {},
         m_actions.tenderDocuments},
        {QStringLiteral("team"), QStringLiteral("Pre-construction team & mobile access"),
         m_tender.teamAllocated ? QString::number(m_tender.teamMemberCount) + QStringLiteral(" team members allocated")
                                : QStringLiteral("Review estimator, PM, QS and mobile access"),
         QStringLiteral("\U0001F465"), {}, m_actions.team},
        {QStringLiteral("tender_procurement_schedule"), QStringLiteral("Tender Procurement Schedule"),
         QStringLiteral("Review subcontractor enquiries and quotations carried through from Tendering"), QStringLiteral("\U0001F4E6"),
         {}, m_actions.procurement},
        {QStringLiteral("isv"), QStringLiteral("Initial Site Visit (ISV)"),
         m_tender.isvCompleted                     ? QStringLiteral("ISV captured and retained with this tender")
         : m_tender.moduleNotRequired(QStringLiteral("isv")) ? QStringLiteral("Not required")
                                                   : QStringLiteral("Review mobile-captured site visit records"),
         QStringLiteral("\u2705"), {}, m_actions.initialSiteVisit},
        {QStringLiteral("programme"), QStringLiteral("Programme of Works"),
         m_tender.programmePrepared ? QStringLiteral("Review the submitted tender programme and branded output")
                                    : QStringLiteral("Programme not yet prepared"),
         QStringLiteral("\U0001F4C8"), {}, m_actions.programme},
        {QStringLiteral("labour_model"), QStringLiteral("Operations Labour Model"),
         m_tender.labourModelPrepared ? QStringLiteral("Review the programme-linked labour model and branded output")
                                      : QStringLiteral("Labour model not yet prepared"),
         QStringLiteral("\U0001F477"), {}, m_actions.labourModel},
        {QStringLiteral("pre_construction_master_programme"), QStringLiteral("Pre-construction Master Programme"),
         QStringLiteral("Removed from the tender programme on submission"), QStringLiteral("\U0001F5D3"), {},
         m_actions.masterProgramme},
    };
    // Dividers go between rows and not above the first, so nine rows get eight. Step numbers start
    // at 1: index 0 becomes step 1 and index 8 becomes step 9.
    for (int i = 0; i < rows.size(); ++i) {
        if (i > 0) {
            auto* line = new QFrame(records);
            line->setFixedHeight(1);
            line->setStyleSheet(QStringLiteral("background: #E5E7EB; border: none;"));
            recordsColumn->addWidget(line);
        }
        design::TenderWorkflowStep step;
        step.tenderId = m_tender.id;
        step.stepKey = rows[i].key;
        step.stepNumber = i + 1;
        step.title = rows[i].title;
        step.subtitle = rows[i].subtitle;
        step.icon = rows[i].icon;
        step.onTap = rows[i].open;
        step.rowName = rows[i].name;
        recordsColumn->addWidget(new design::TenderWorkflowRow(m_container, step, records));
    }
    column->addWidget(preconstructionSurface(records, 20, this));
    column->addStretch(1);
    showJournal();
    placePanels();
}

// Can be called any number of times and in either arrangement, because each branch undoes the
// sizes the other one has set on the two panels and the scroll area.
void SubmittedTenderDashboard::placePanels() {
    const bool side = width() >= kSideBySideWidth;
    m_sideBySide = side;
    m_panels->setDirection(side ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
    if (side) {
        m_status->setFixedSize(kStatusPanelWidth, kPanelHeight);
        m_journal->setFixedHeight(kPanelHeight);
        m_journal->setMinimumWidth(0);
        // The panel's height is capped here, so a long journal scrolls inside it. The minimum
        // height left over from the stacked arrangement has to go, or the scroll area would demand
        // more than the 360 available.
        m_journalScroll->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        m_journalScroll->setMinimumHeight(0);
    } else {
        // A fixed size sets minimum and maximum together, so both are released; otherwise the
        // status panel would stay at 430 by 360 when stacked.
        m_status->setMinimumSize(0, 0);
        m_status->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        m_journal->setMinimumHeight(0);
        m_journal->setMaximumHeight(QWIDGETSIZE_MAX);
        // At full length: the list sets the scroll area's height.
        m_journalScroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        if (m_journalList) {
            m_journalScroll->setMinimumHeight(m_journalList->sizeHint().height());
        }
    }
    if (auto* buttons = findChild<QBoxLayout*>(QStringLiteral("submittedSummaryButtons"))) {
        buttons->setDirection(width() >= 760 ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
    }
}

// Builds the whole list anew from m_events and m_loading, so it can follow any change to either.
// With no events it shows one placeholder text, also while a load is still running.
void SubmittedTenderDashboard::showJournal() {
    m_journalLoading->setVisible(m_loading);
    auto* list = new QWidget;
    list->setObjectName(QStringLiteral("submittedJournalList"));
    list->setAutoFillBackground(false);
    auto* rows = new QVBoxLayout(list);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(8);
    if (m_events.isEmpty()) {
        rows->addWidget(styledPlainText(QStringLiteral("The submission entry will appear here once saved."),
                                        QStringLiteral("color: #4B5563;"), list,
                                        QStringLiteral("submittedJournalEmpty")));
    }
    for (int i = 0; i < m_events.size(); ++i) {
        if (i > 0) {
            auto* line = new QFrame(list);
            line->setFixedHeight(1);
            line->setStyleSheet(QStringLiteral("background: #E5E7EB; border: none;"));
            rows->addWidget(line);
        }
        const PreconstructionTenderEvent& event = m_events[i];
        rows->addWidget(styledPlainText(event.summary, QStringLiteral("color: #111827; font-weight: 800;"),
                                        list, QStringLiteral("submittedJournalSummary")));
        rows->addWidget(styledPlainText(dateTimeText(event.recordedAt) + QStringLiteral(" \u00b7 ") +
                                            journalEventLabel(event.eventType),
                                        QStringLiteral("color: #4B5563; font-size: 12px;"), list,
                                        QStringLiteral("submittedJournalLine")));
    }
    rows->addStretch(1);
    // setWidget() deletes the list that was set before, so m_journalList has to point to the new
    // one before placePanels() measures it. That call is needed here because a stacked scroll area
    // takes its height from the list.
    m_journalScroll->setWidget(list);
    m_journalList = list;
    placePanels();
}

void SubmittedTenderDashboard::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // Places the panels again only when the width crosses the limit: going from 1100 to 1040 stays
    // side by side, while 1040 to 980 stacks them. An invalid old size, with a width of -1, marks
    // the first resize event, when the width seen by build() was not yet the real one.
    if ((event->size().width() >= kSideBySideWidth) != m_sideBySide || event->oldSize().width() < 0) {
        placePanels();
    }
}

} // namespace corvane::preconstruction
