/*
 * Builds one visit's row completely in its constructor. The project's records give the snapshot
 * state and three counts, and these decide the texts, the pills and which buttons can be pressed.
 * Clicks call the supplied action functions with copies of the visit and records taken at
 * construction. Afterwards only the arrangement changes, as each resize chooses between side by
 * side and stacked, so a new busy or deleting state needs a new row.
 */
#include "features/reports/presentation/site_visits/site_visit_history_row.h"

#include "core/theme/readable_ink.h"
#include "features/reports/domain/site_visit_programme_snapshots.h"
#include "features/reports/domain/site_visit_records.h"
#include "features/reports/presentation/log_pill.h"
#include "shared/portal_shell/flow_layout.h"
#include "shared/training_help/hover_tooltip.h"
#include "shared/widgets/progress_ring.h"

#include <QBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QResizeEvent>

#include <chrono>

namespace corvane::reports {

using actions::ProjectActionItem;

namespace {

constexpr std::chrono::milliseconds kVisitDeleteToolTipDelay(550);
const QColor kSnapshotSaved(0x22, 0xC5, 0x5E);
const QColor kSnapshotMissing(0xFF, 0xB0, 0x20);
const QColor kVisitPillColour(0x6C, 0x63, 0xFF);
const QColor kVisitDeleteRed(0xE5, 0x39, 0x35);

// Week 12 with the title "Inspection" gives "Week 12 - Inspection"; without a week number the
// stored title is used as it is. The title is filled in last, so a "%1" inside it stays untouched.
QString historyRowTitle(const ProjectActionItem& visit) {
    if (const std::optional<int> week = desktopSiteReportWeekNumber(visit)) {
        return QStringLiteral("Week %1 - %2").arg(*week).arg(desktopSiteReportTitle(visit));
    }
    return visit.title;
}

// Both times are converted to local time before formatting, so the day can differ from the stored
// one: 23:30 UTC is already the next day one hour further east. An invalid time leaves its part
// blank. The text is joined with plus signs, so a percent sign in the project name has no effect.
QString historyRowDates(const projects::Project& project, const ProjectActionItem& visit) {
    const QString raised = visit.raisedAt.isValid() ? visit.raisedAt.toLocal().toQDateTime().toString(QStringLiteral("dd.MM.yyyy")) : QString();
    const QString created = visit.createdAt.isValid()
                                ? visit.createdAt.toLocal().toQDateTime().toString(QStringLiteral("dd.MM.yyyy HH:mm"))
                                : QString();
    return raised + QStringLiteral(" | ") + project.projectName + QStringLiteral(" | Created ") + created;
}

QLabel* historyRowLabel(const QString& objectName, const QString& text) {
    auto* label = new QLabel(text);
    label->setObjectName(objectName);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    return label;
}

} // namespace

SiteVisitHistoryRow::SiteVisitHistoryRow(const projects::Project& project, ProjectActionItem visit,
                                         QList<ProjectActionItem> items, bool busy, bool deleting,
                                         const SiteVisitHistoryActions& actions, QWidget* parent)
    : QFrame(parent) {
    setObjectName(QStringLiteral("siteVisitHistoryRow"));
    setProperty("visitId", visit.id);
    setFrameShape(QFrame::StyledPanel);

    // These selectors also gather the inputs for the visit documents, so a change in what they
    // pick alters the counts here and the document contents together. The snapshot flag and the
    // photo count also control buttons further down.
    const bool hasSource = desktopProgrammeSnapshotSourceForReport(visit, items).has_value();
    const int notes = static_cast<int>(desktopSiteReportItems(items, visit).size());
    const int photos = static_cast<int>(desktopPhotoEntriesForReport(visit, desktopPhotoLogEntries(items), items).size());
    const int openItems = static_cast<int>(desktopCarriedForwardItems(items, visit).size());

    auto* details = new QWidget;
    auto* detailColumn = new QVBoxLayout(details);
    detailColumn->setContentsMargins(0, 0, 0, 0);
    detailColumn->setSpacing(6);
    QLabel* title = historyRowLabel(QStringLiteral("siteVisitTitle"), historyRowTitle(visit));
    QFont titleFont = title->font();
    titleFont.setBold(true);
    titleFont.setPointSize(titleFont.pointSize() + 2);
    title->setFont(titleFont);
    detailColumn->addWidget(title);
    detailColumn->addWidget(historyRowLabel(QStringLiteral("siteVisitDates"), historyRowDates(project, visit)));

    auto* snapshotLine = new QHBoxLayout;
    snapshotLine->setSpacing(6);
    const QColor markColour = hasSource ? kSnapshotSaved : kSnapshotMissing;
    QLabel* mark = historyRowLabel(QStringLiteral("siteVisitSnapshotMark"), hasSource ? QStringLiteral("\u2714") : QStringLiteral("\u26A0"));
    mark->setWordWrap(false);
    // Drawn deeper than its signal colour: a thin mark in bright green or amber fades on the white row.
    mark->setStyleSheet(QStringLiteral("color: %1;").arg(readableInk(markColour, Qt::white).name()));
    // The style sheet holds the deepened colour, so the signal colour itself is kept as a
    // property, in capitals: a saved snapshot gives "#22C55E".
    mark->setProperty("markColour", markColour.name(QColor::HexRgb).toUpper());
    snapshotLine->addWidget(mark);
    snapshotLine->addWidget(historyRowLabel(QStringLiteral("siteVisitSnapshotText"),
                                            hasSource ? QStringLiteral("Programme snapshot saved")
                                                      : QStringLiteral("No programme snapshot saved for this visit")),
                            1);
    detailColumn->addLayout(snapshotLine);

    // The pills wrap so a narrow details column next to the buttons never pushes them out of the row.
    auto* pillArea = new QWidget;
    auto* pills = new FlowLayout(pillArea, 8);
    pills->setContentsMargins(0, 0, 0, 0);
    // Only a count of exactly one takes the singular: "1 photo", but "0 photos".
    const auto counted = [](int count, const QString& one, const QString& many) {
        return QStringLiteral("%1 %2").arg(count).arg(count == 1 ? one : many);
    };
    for (const QString& text : {counted(notes, QStringLiteral("note"), QStringLiteral("notes")),
                                counted(photos, QStringLiteral("photo"), QStringLiteral("photos")),
                                counted(openItems, QStringLiteral("open item"), QStringLiteral("open items"))}) {
        auto* pill = new LogPill(text, kVisitPillColour);
        pill->setObjectName(QStringLiteral("siteVisitCountPill"));
        pills->addWidget(pill);
    }
    detailColumn->addWidget(pillArea);

    m_buttons = new QWidget;
    m_buttons->setObjectName(QStringLiteral("siteVisitButtons"));
    auto* buttonFlow = new QGridLayout(m_buttons);
    buttonFlow->setContentsMargins(0, 0, 0, 0);
    buttonFlow->setSpacing(8);
    int column = 0;
    // Fills the grid four to a row: index 3 lands in row 0, column 3, and index 4 in row 1, column
    // 0. The counter is shared by reference, so the order of the calls is the order on screen.
    auto addButton = [&](QPushButton* button) {
        button->setCursor(Qt::PointingHandCursor);
        buttonFlow->addWidget(button, column / 4, column % 4);
        ++column;
    };
    for (const SiteVisitReportKind kind : siteVisitReportKinds()) {
        const SiteVisitReportKindTexts& texts = siteVisitReportKindTexts(kind);
        auto* button = new QPushButton(busy ? QStringLiteral("Preparing...") : texts.historyButton);
        button->setObjectName(QStringLiteral("siteVisitOpen_") + texts.key);
        // These conditions hold for each kind; the branches below can only narrow them. Programme
        // also needs a snapshot source and the photo log at least one photo, while other kinds
        // stay enabled even when the visit has no records of its own.
        bool enabled = !busy && static_cast<bool>(actions.open) && !actions.unavailable.contains(kind);
        if (kind == SiteVisitReportKind::Programme) {
            enabled = enabled && hasSource;
        } else if (kind == SiteVisitReportKind::PhotoLog) {
            enabled = enabled && photos > 0;
        }
        button->setEnabled(enabled);
        // Captures copies, because the constructor's parameters no longer exist when the click
        // comes. The lists are implicitly shared by Qt, so a copy for each button costs little.
        connect(button, &QPushButton::clicked, this, [open = actions.open, visit, items, kind] {
            if (open) {
                open(visit, items, kind);
            }
        });
        addButton(button);
    }
    auto* pack = new QPushButton(QStringLiteral("PDF ZIP / client link"));
    pack->setObjectName(QStringLiteral("siteVisitPack"));
    // Both the flag and the function count: clearing packAvailable disables the button even when a
    // pack function is set.
    pack->setEnabled(!busy && actions.packAvailable && static_cast<bool>(actions.pack));
    connect(pack, &QPushButton::clicked, this, [packAction = actions.pack, visit, items] {
        if (packAction) {
            packAction(visit, items);
        }
    });
    addButton(pack);

    auto* remove = new QPushButton(deleting ? QStringLiteral("Deleting...") : QStringLiteral("Delete"));
    remove->setObjectName(QStringLiteral("siteVisitDelete"));
    remove->setStyleSheet(QStringLiteral("QPushButton { color: %1; }").arg(kVisitDeleteRed.name()));
    remove->setToolTip(QStringLiteral("Delete this report history entry"));
    HoverToolTip::install(remove, kVisitDeleteToolTipDelay);
    // Blocked while a visit report is being prepared as well as during this visit's own deletion,
    // so a second click cannot start the same delete again.
    remove->setEnabled(!busy && !deleting && static_cast<bool>(actions.remove));
    connect(remove, &QPushButton::clicked, this, [removeAction = actions.remove, visit] {
        if (removeAction) {
            removeAction(visit);
        }
    });
    // The ring and the button share one grid cell, so the button keeps the place it has without
    // the ring. The cell position is worked out here because addButton accepts only a push button.
    if (deleting) {
        auto* deleteCell = new QWidget;
        auto* deleteLine = new QHBoxLayout(deleteCell);
        deleteLine->setContentsMargins(0, 0, 0, 0);
        auto* ring = new ProgressRing(kVisitDeleteRed);
        ring->setObjectName(QStringLiteral("siteVisitDeleting"));
        ring->setFixedSize(16, 16);
        deleteLine->addWidget(ring);
        deleteLine->addWidget(remove);
        buttonFlow->addWidget(deleteCell, column / 4, column % 4);
        ++column;
    } else {
        addButton(remove);
    }

    // The direction given here is provisional. placeButtons uses both m_layout and m_buttons, so
    // it can run only after both exist.
    m_layout = new QBoxLayout(QBoxLayout::LeftToRight, this);
    m_layout->setContentsMargins(16, 14, 16, 14);
    m_layout->setSpacing(16);
    m_layout->addWidget(details, 1);
    m_layout->addWidget(m_buttons, 0, Qt::AlignTop);
    placeButtons();
}

// Only the width limit is lifted; the height still comes from the frame, so the content is not
// squeezed vertically.
QSize SiteVisitHistoryRow::minimumSizeHint() const { return {0, QFrame::minimumSizeHint().height()}; }

void SiteVisitHistoryRow::resizeEvent(QResizeEvent* event) {
    QFrame::resizeEvent(event);
    placeButtons();
}

// At 820 px, the 620 px button area, two 16 px margins and the 16 px gap leave about 152 px for
// the details. At 819 px the row is stacked instead.
void SiteVisitHistoryRow::placeButtons() {
    const bool sideBySide = width() >= kSideBySideWidth;
    m_layout->setDirection(sideBySide ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
    if (sideBySide) {
        m_buttons->setFixedWidth(kButtonAreaWidth);
    } else {
        // A fixed width sets the minimum and the maximum alike, so both have to be released.
        // Otherwise the buttons would stay 620 px wide in the stacked form.
        m_buttons->setMinimumWidth(0);
        m_buttons->setMaximumWidth(QWIDGETSIZE_MAX);
    }
}

} // namespace corvane::reports
