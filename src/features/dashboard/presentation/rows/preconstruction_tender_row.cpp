/*
 * Shows one tender as a clickable card and, for a submitted tender, adds links that start two
 * coroutines: viewJournal reads its events and updateFollowUp saves a new status. The constructor
 * reads the clock once and lets isSubmittedTender choose the cells. Either coroutine can outlast
 * the row, so each copies what it needs into locals before its first co_await and tests a QPointer
 * before using the row again. A saved follow-up is not written into this widget: the tender
 * provider is invalidated instead, so that the list is read afresh.
 */
#include "features/dashboard/presentation/rows/preconstruction_tender_row.h"

#include "core/async/completion.h"
#include "core/async/tasks.h"
#include "core/money/money.h"
#include "core/state/provider_container.h"
#include "core/theme/corvane_snack_bar.h"
#include "core/time/clock.h"
#include "features/dashboard/domain/dashboard_text.h"
#include "features/dashboard/domain/tender_row_status.h"
#include "features/dashboard/presentation/rows/row_card.h"
#include "features/dashboard/presentation/rows/row_cells_layout.h"
#include "features/dashboard/presentation/rows/row_stacks.h"
#include "features/dashboard/presentation/rows/row_text.h"
#include "features/dashboard/presentation/rows/tender_blocks.h"
#include "features/dashboard/presentation/rows/tender_follow_up_dialog.h"
#include "features/dashboard/presentation/rows/tender_journal_dialog.h"
#include "features/preconstruction/data/preconstruction_providers.h"
#include "features/preconstruction/data/preconstruction_repository.h"
#include "shared/badges/preconstruction_workflow_row.h"
#include "shared/badges/project_sector_badge.h"
#include "shared/portal_shell/flow_layout.h"
#include "shared/widgets/keyboard_click.h"

#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>

namespace corvane::dashboard {

namespace {

const QString kTenderJournalFailed = QStringLiteral("The tender journal could not be loaded.");
// Ends with a space because the error's own text is appended to it.
const QString kTenderFollowUpFailed = QStringLiteral("The tender follow-up could not be saved. ");

// Shared by the constructor and paintEvent, so the sector badge and the painted card agree on the
// colour.
QColor tenderAccent(const preconstruction::PreconstructionTenderSummary& tender) {
    return QColor::fromRgba(isSubmittedTender(tender) ? kTenderBlue : kTenderOrange);
}

// Builds the three lines from a small table, so a new line needs one more entry there. As in the
// project row, the Ignored width policy stops a long name from forcing the row wider.
QWidget* tenderIdentity(const preconstruction::PreconstructionTenderSummary& tender, QWidget* parent) {
    auto* identity = new QWidget(parent);
    identity->setObjectName(QStringLiteral("tenderRowIdentity"));
    auto* column = new QVBoxLayout(identity);
    column->setContentsMargins(0, 0, 12, 0);
    column->setSpacing(2);
    const struct {
        QString text;
        const char* name;
        int weight;
        int size;
        quint32 colour;
    } lines[] = {
        {tender.name, "tenderRowName", QFont::Bold, 14, kRowDarkText},
        {tender.client, "tenderRowClient", QFont::Normal, 12, kRowMutedText},
        {tender.workstream, "tenderRowWorkstream", QFont::Normal, 12, kRowMutedText},
    };
    for (const auto& line : lines) {
        auto* label = new ElidedLabel(line.text, identity);
        label->setObjectName(QString::fromLatin1(line.name));
        label->setFont(rowFont(line.size, line.weight));
        label->setStyleSheet(rowColourStyle(QColor::fromRgba(line.colour)));
        label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        column->addWidget(label);
    }
    identity->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    return identity;
}

QPushButton* tenderLinkButton(const QString& text, const QString& objectName, QWidget* parent) {
    auto* button = new QPushButton(text, parent);
    button->setObjectName(objectName);
    button->setProperty("buttonKind", QStringLiteral("text"));
    button->setCursor(Qt::PointingHandCursor);
    button->setStyleSheet(QStringLiteral("QPushButton { color: #1570EF; font-size: 12px; font-weight: 700; border: none;"
                                         " background: transparent; padding: 2px 4px; min-height: 0; }"
                                         "QPushButton:hover { background: #EFF8FF; border-radius: 6px; }"));
    return button;
}

// Waits for the dialog's end; Rejected when it was destroyed first.
QCoro::Task<int> awaitTenderRowDialog(QPointer<QDialog> dialog) {
    // The two handlers hold copies that must lead to the same result as the one awaited below. On
    // an ordinary close both of them run, the second when the dialog is deleted, so a late second
    // value has to be harmless.
    Completion<int> finished;
    QObject::connect(dialog, &QDialog::finished, dialog, [finished](int result) { finished.setValue(result); });
    QObject::connect(dialog, &QObject::destroyed, [finished]() { finished.setValue(QDialog::Rejected); });
    // Opened only after both connections are made, so an early close is not missed. Unlike exec(),
    // open() returns at once and starts no nested event loop.
    dialog->open();
    // Only the number is handed back, since the dialog may be gone by now. Callers look at their
    // own QPointer to find out.
    const int result = co_await finished;
    co_return result;
}

} // namespace

PreconstructionTenderRow::PreconstructionTenderRow(preconstruction::PreconstructionTenderSummary tender,
                                                   ProviderContainer& container, DashboardRouteOpener openRoute,
                                                   QWidget* parent)
    : QWidget(parent)
    , m_tender(std::move(tender))
    , m_container(container)
    , m_openRoute(std::move(openRoute)) {
    setObjectName(QStringLiteral("preconstructionTenderRow"));
    clickableFromKeyboard(this);
    // As tall as its content: a list gives its rows no more.
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
    setCursor(Qt::PointingHandCursor);
    const bool submitted = isSubmittedTender(m_tender);
    const QColor accent = tenderAccent(m_tender);
    // The return status is judged against this one reading, so its text and colour stay as they
    // are until the row is built again.
    const DateTime now = Clock::instance().now();
    const TenderReturnStatus returnStatus = tenderReturnStatus(m_tender, now);

    auto* cells = new RowCellsLayout(this, kRowIdentityMinimumWidth);
    m_cells = cells;
    cells->setContentsMargins(16 + kRowCardShadow, 12, 14 + kRowCardShadow, 12 + kRowCardShadow);
    cells->setSpacing(12);
    const auto cell = [this, cells](QWidget* content, int width) {
        cells->addPart(fixedRowCell(content, width, this), RowCellsLayout::Role::Cell);
    };

    cells->addPart(new ProjectSectorBadge(accent, {m_tender.workstream, std::nullopt, m_tender.name, m_tender.client},
                                          42, 10, this),
                   RowCellsLayout::Role::Leading);
    cells->addPart(tenderIdentity(m_tender, this), RowCellsLayout::Role::Identity);

    auto* stage = new QWidget(this);
    stage->setFixedWidth(150);
    auto* stageLayout = new QHBoxLayout(stage);
    stageLayout->setContentsMargins(0, 0, 0, 0);
    stageLayout->addWidget(new CompactTenderStagePill(m_tender.status, stage), 0, Qt::AlignLeft | Qt::AlignVCenter);
    cells->addPart(stage, RowCellsLayout::Role::Head);

    cell(new TenderReturnStack(m_tender.returnDate, returnStatus.text, QColor::fromRgba(returnStatus.colour),
                               tenderReturnHeading(m_tender), this),
         190);
    // Submitted tenders carry more: their cells come to 190 + 165 + 145 + 275 + 112 = 887 pixels
    // before spacing, against 190 + 125 + 145 + 112 = 572 for the others. They therefore need a
    // wider window to stay on one line.
    if (submitted) {
        cell(new SubmittedTenderValueStack(m_tender, this), 165);
    } else {
        // A value that cannot be converted to Money is shown as a default Money.
        cell(new SmallStack(QStringLiteral("Tender value"), money(Money::fromDouble(m_tender.value).value_or(Money())),
                            this),
             125);
    }
    cell(new SmallStack(QStringLiteral("Estimator"), m_tender.estimator.value_or(QStringLiteral("Not allocated")), this),
         145);
    // The two link buttons are created only in this branch, so a tender that is not submitted has
    // neither of them.
    if (submitted) {
        auto* followUp = new QWidget(this);
        followUp->setObjectName(QStringLiteral("tenderLatestFollowUp"));
        auto* column = new QVBoxLayout(followUp);
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(3);
        column->addWidget(rowCaption(QStringLiteral("LATEST FOLLOW-UP"), followUp, QColor::fromRgba(kRowMutedText)));
        auto* status = new RowText(m_tender.followUpStatus.value_or(QStringLiteral("Status update required")),
                                   {12, QFont::DemiBold, 0, QColor::fromRgba(kRowDarkText)}, followUp);
        status->setObjectName(QStringLiteral("tenderFollowUpStatus"));
        column->addWidget(status);
        // The time is turned into local time before its date is taken. A follow-up stored as 23:30
        // UTC on a Monday is shown as Tuesday at UTC+1.
        auto* next = new QLabel(QStringLiteral("Next follow-up · ") +
                                    (m_tender.nextFollowUpAt ? date(std::optional<QDate>(m_tender.nextFollowUpAt->toLocal().date()))
                                                             : QStringLiteral("Not set")),
                                followUp);
        next->setObjectName(QStringLiteral("tenderNextFollowUp"));
        next->setFont(rowFont(11, QFont::Medium));
        next->setStyleSheet(rowColourStyle(QColor::fromRgba(kRowMutedText)));
        column->addWidget(next);
        auto* links = new QWidget(followUp);
        auto* flow = new FlowLayout(links, 6);
        flow->setContentsMargins(0, 0, 0, 0);
        m_updateFollowUpButton =
            tenderLinkButton(QStringLiteral("✎ Update status / return"), QStringLiteral("tenderUpdateFollowUp"), links);
        m_viewJournalButton = tenderLinkButton(QStringLiteral("⟲ View journal"), QStringLiteral("tenderViewJournal"), links);
        flow->addWidget(m_updateFollowUpButton);
        flow->addWidget(m_viewJournalButton);
        column->addWidget(links);
        // Using the row as context drops the connection when the row is destroyed. A coroutine
        // that has already started may still be waiting then, which is why it guards its own use
        // of the row.
        connect(m_updateFollowUpButton, &QPushButton::clicked, this, [this] { fireAndForget(updateFollowUp()); });
        connect(m_viewJournalButton, &QPushButton::clicked, this, [this] { fireAndForget(viewJournal()); });
        cell(followUp, 275);
        cell(tenderLikelihoodStack(m_tender.masterProgrammeProbability, this), 112);
    } else {
        cell(tenderProgressStack(m_tender.progress, this), 112);
    }
    if (m_tender.isProvisional()) {
        cells->addPart(new TenderPill(this), RowCellsLayout::Role::Mark);
    }
    cells->addPart(rowChevron(this), RowCellsLayout::Role::Trailing);
}

bool PreconstructionTenderRow::figuresWrapped() const {
    return m_cells->wrapsAt(width());
}

// Acts as the row's greatest height too, because the vertical size policy is Maximum.
QSize PreconstructionTenderRow::sizeHint() const {
    return m_cells->rowSizeHint();
}

void PreconstructionTenderRow::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    paintRowCard(painter, rect(), tenderAccent(m_tender), 0.24);
}

// No area is left out here, unlike in the project row: the links are push buttons, which accept
// their own left clicks before they could reach the row.
void PreconstructionTenderRow::mousePressEvent(QMouseEvent* event) {
    m_pressed = event->button() == Qt::LeftButton;
    event->accept();
}

void PreconstructionTenderRow::mouseReleaseEvent(QMouseEvent* event) {
    // The same rule as in the project row: a left press and a left release, both within the card.
    const bool clicked = m_pressed && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
    m_pressed = false;
    event->accept();
    if (clicked && m_openRoute) {
        // The id goes into a query string, so it is percent-encoded: "A&1" becomes "A%261", where
        // a bare ampersand would end the parameter early. No extra value goes with it, so the id
        // is all the target receives.
        m_openRoute(QStringLiteral("/pre-construction?tender=") + QString::fromUtf8(QUrl::toPercentEncoding(m_tender.id)),
                    std::any());
    }
}

// Loads the events before making the dialog, so a failed load ends in a message and no journal
// window opens.
QCoro::Task<void> PreconstructionTenderRow::viewJournal() {
    // Becomes null if the row is destroyed during an await, after which members and window() must
    // not be used.
    QPointer<PreconstructionTenderRow> self(this);
    const QString tenderId = m_tender.id;
    const QString tenderName = m_tender.name;
    // Holding the shared pointer keeps the repository alive for the whole request, even if the
    // container drops its own.
    const std::shared_ptr<preconstruction::PreconstructionRepository> repository =
        m_container.read(preconstruction::preconstructionRepositoryProvider);
    QList<preconstruction::PreconstructionTenderEvent> events;
    bool failed = false;
    try {
        events = co_await repository->listTenderEvents(tenderId);
    } catch (const std::exception&) {
        // The failure is only noted here, so that the test for a living row comes first in both
        // outcomes; the message needs the row as much as the dialog does.
        failed = true;
    }
    if (!self) {
        co_return;
    }
    if (failed) {
        showCorvaneSnackBar(this, kTenderJournalFailed, std::chrono::seconds(4));
        co_return;
    }
    // The dialog belongs to the window, so a row rebuilt meanwhile does not take it away.
    QPointer<QDialog> dialog = new TenderJournalDialog(tenderName, tenderJournalEvents(events), window());
    // The row is not used after this await, so it needs no second test.
    co_await awaitTenderRowDialog(dialog);
    // A null pointer means the dialog was destroyed first, for instance along with its window.
    // Otherwise it is released here, or closed journals would pile up under the window until that
    // closes.
    if (dialog) {
        dialog->deleteLater();
    }
}

// Asks for the entry in a dialog, turns it into an outcome, saves that and then has the tender
// list reloaded. The Nothing and Refused outcomes return before the repository is written to.
QCoro::Task<void> PreconstructionTenderRow::updateFollowUp() {
    QPointer<PreconstructionTenderRow> self(this);
    // A full copy, so the save uses the tender the dialog was opened for even when the row has
    // been replaced meanwhile.
    const preconstruction::PreconstructionTenderSummary tender = m_tender;
    // Lets the code after the save find out whether the container still exists. The m_container
    // reference cannot serve for that, as it is reached through a row that may be gone.
    const std::weak_ptr<ProviderContainer*> life = m_container.life();
    const std::shared_ptr<preconstruction::PreconstructionRepository> repository =
        m_container.read(preconstruction::preconstructionRepositoryProvider);
    // One reading serves both the prefilled entry and the dialog, so the two cannot disagree about
    // the present time.
    const DateTime now = Clock::instance().now();

    QPointer<TenderFollowUpDialog> dialog =
        new TenderFollowUpDialog(tender, TenderFollowUpEntry::forTender(tender, now), now, window());
    const int result = co_await awaitTenderRowDialog(QPointer<QDialog>(dialog.data()));
    TenderFollowUpEntry entry;
    // A dialog destroyed early yields both a null pointer and Rejected. It then counts as not
    // saved, and the entry keeps its default values.
    const bool closedBySave = dialog && result == QDialog::Accepted;
    if (dialog) {
        // Read out while the dialog still exists, since it is deleted straight afterwards.
        entry = dialog->entry();
        // Its fields go with it now: a refused entry is typed again.
        delete dialog.data();
    }
    const TenderFollowUpOutcome outcome = tenderFollowUpOutcome(closedBySave, entry);
    if (outcome.kind == TenderFollowUpOutcome::Kind::Nothing) {
        co_return;
    }
    if (outcome.kind == TenderFollowUpOutcome::Kind::Refused) {
        // The message needs a living row to be shown on; if the row has gone, the coroutine just
        // ends.
        if (self) {
            showCorvaneSnackBar(self, outcome.message, std::chrono::seconds(4));
        }
        co_return;
    }

    std::optional<QString> failure;
    const std::optional<QString> eventType = kTenderFollowUpEventType;
    const std::optional<QString> summary = outcome.summary;
    // Whether the row still exists is not asked before saving: the repository, the tender and the
    // outcome are locals, so an accepted entry is written even if the list was rebuilt under the
    // dialog.
    try {
        co_await repository->updateTender(tender.id, outcome.values, eventType, summary);
    } catch (const std::exception& error) {
        // Copies the text, because what() belongs to the exception and the message is shown only
        // after the handler has ended.
        failure = QString::fromUtf8(error.what());
    }
    // Reloaded after a failure too: the tender row may be written though a later step failed.
    if (const auto container = life.lock()) {
        (*container)->invalidate(preconstruction::workspacePreconstructionTendersProvider);
    }
    // The row is tested here, after both the await and the invalidation, as either may have led to
    // its removal. A successful save shows no message.
    if (failure && self) {
        showCorvaneSnackBar(self, kTenderFollowUpFailed + *failure, std::chrono::seconds(4));
    }
}

} // namespace corvane::dashboard
