/*
 * Assembles the whole close-out page once, in the constructor, from the inputs it is given. It
 * first resolves the selected key to a list, because that result decides whether the drawings
 * appear and which body follows the header. The body is the empty text, the chooser or the open
 * list, whose snags are split by state, sorted and put into one panel per state. User actions
 * leave through the callbacks in the inputs; nothing here changes a record or refreshes the page,
 * so new data or another selection needs a new widget.
 */
#include "features/actions/presentation/desktop_snag_overview.h"

#include "features/actions/domain/record_kinds.h"
#include "features/actions/domain/snag_meta.h"
#include "features/actions/domain/snag_numbers.h"
#include "features/actions/presentation/action_row_card.h"
#include "features/actions/presentation/desktop_snag_lists.h"
#include "features/actions/presentation/drawings_dialog.h"
#include "features/actions/presentation/overview_pieces.h"
#include "features/actions/presentation/small_pill.h"
#include "shared/portal_shell/desktop_portal_shell.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include <algorithm>

namespace corvane::actions {

namespace {

const QColor kSnagRose(0xE1, 0x1D, 0x48);
// Green marks ready snags and violet signed-off ones, both in the header's metric cards and in the
// group panels, so a change here keeps the two in step.
const QColor kSnagGreen(0x16, 0xA3, 0x4A);
const QColor kSnagBlue(0x38, 0xBD, 0xF8);
const QColor kSnagViolet(0x8B, 0x83, 0xFF);
const QColor kSnagAmber(0xF5, 0x9E, 0x0B);

// Works on its own copy, so the caller's list keeps its order. The sort is stable: snags that
// desktopSnagLess ranks as equal stay in the order they had in the list.
QList<ProjectActionItem> sortedSnags(QList<ProjectActionItem> snags) {
    std::stable_sort(snags.begin(), snags.end(), desktopSnagLess);
    return snags;
}

} // namespace

DesktopSnagOverview::DesktopSnagOverview(DesktopSnagOverviewInputs inputs, QWidget* parent)
    : QWidget(parent), m_inputs(std::move(inputs)) {
    setObjectName(QStringLiteral("desktopSnagOverview"));
    // Read from m_inputs, because the inputs parameter has already been moved from.
    const QList<DesktopSnagListGroup> lists = desktopSnagListGroups(m_inputs.records);
    if (m_inputs.selectedListKey) {
        const auto open = std::find_if(lists.cbegin(), lists.cend(),
                                       [this](const DesktopSnagListGroup& list) { return list.key == *m_inputs.selectedListKey; });
        // A key that matches no group, for instance one whose list has since been deleted, leaves
        // m_openList empty and the page falls back to the chooser. The match is copied because
        // lists ends with the constructor.
        if (open != lists.cend()) {
            m_openList = *open;
        }
    }
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(16);
    column->addWidget(buildHeader());
    // Depends only on the open list and not on the records, so drawings can be managed before the
    // first snag exists.
    if (!m_openList) {
        m_drawings = new SnagDrawingManager(m_inputs.drawings, this);
        column->addWidget(m_drawings);
    }
    // Tested before the open list, so without records the text is shown whatever key was given,
    // and the chooser and detail header pointers stay null.
    if (m_inputs.records.isEmpty()) {
        auto* text = overviewLabel(QStringLiteral("No snags have been captured yet. Add them from the mobile site app, then manage "
                                                      "drawings, completion photos and sign-off here."),
                                       QStringLiteral("snagOverviewEmpty"), 14, QFont::DemiBold, nullptr);
        column->addWidget(new PortalPanel(text, QMargins(18, 18, 18, 18), false, this));
    } else if (!m_openList) {
        m_chooser = new DesktopSnagListChooser(lists, m_inputs.onSelectList, m_inputs.onClientLink, m_inputs.onTradeLink,
                                               m_inputs.onListPdf, this);
        column->addWidget(m_chooser);
    } else {
        buildOpenList(column);
    }
}

QWidget* DesktopSnagOverview::buildHeader() {
    // Counts every record, also while one list is open. The detail header counts only its own
    // list, so the two can differ.
    const SnagCloseOutCounts counts = snagCloseOutCounts(m_inputs.records);
    const struct {
        const char* label;
        int value;
        QColor colour;
    } metrics[] = {{"Total snags", counts.total, kSnagRose},
                   {"Ready for sign-off", counts.readyForSignOff, kSnagGreen},
                   {"Open", counts.open(), kSnagBlue},
                   {"Client signed off", counts.clientSignedOff, kSnagViolet},
                   {"Completion evidence", counts.withCompletionEvidence, kSnagAmber}};
    for (const auto& metric : metrics) {
        m_metrics << new SnagMetricCard(QString::fromUtf8(metric.label), QString::number(metric.value), metric.colour, false);
    }
    QWidget* panel = overviewHeaderPanel(QStringLiteral("snagOverviewHeader"), QStringLiteral("snagOverview"), QStringLiteral("snag"),
                                         kSnagRose, QStringLiteral("Snag close-out"),
                                         QStringLiteral("Manage snag lists, drawings, completion photos and client sign-off from one place."),
                                         m_metrics, false);
    // overviewHeaderPanel is given no parent, so the panel gets its owner here.
    panel->setParent(this);
    return panel;
}

// Needs m_openList to be set, since it is dereferenced without a check. The constructor calls this
// only in the branch where a list was found.
void DesktopSnagOverview::buildOpenList(QLayout* column) {
    const DesktopSnagListGroup& list = *m_openList;
    m_detailHeader = new DesktopSnagListDetailHeader(list, m_inputs.onDeleteList, m_inputs.onBack, m_inputs.onClientLink,
                                                     m_inputs.onTradeLink, m_inputs.onListPdf, this);
    column->addWidget(m_detailHeader);
    QList<ProjectActionItem> ready;
    QList<ProjectActionItem> signedOff;
    QList<ProjectActionItem> others;
    for (const ProjectActionItem& snag : list.snags) {
        // Signed off is tested first, so a snag that also counts as ready lands only in the
        // signed-off group. Every snag goes to exactly one group: of five snags with one signed
        // off, two others ready and two neither, the panels hold 2, 1 and 2.
        if (clientSignedOffSnag(snag)) {
            signedOff << snag;
        } else if (desktopSnagReadyForSignOff(snag)) {
            ready << snag;
        } else {
            others << snag;
        }
    }
    const struct {
        QString title;
        QString subtitle;
        QList<ProjectActionItem> snags;
        QColor colour;
        QString icon;
    } groups[] = {
        {QStringLiteral("Ready for client sign-off"), QStringLiteral("Completed by the contractor or supported by completion photos."), ready,
         kSnagGreen, QStringLiteral("task-done")},
        {QStringLiteral("Client signed off"), QStringLiteral("Snags formally signed off by the client."), signedOff, kSnagViolet,
         QStringLiteral("verified")},
        {list.title, QStringLiteral("Snags grouped by snag list for close-out."), others, kSnagRose, QStringLiteral("checklist")},
    };
    for (const auto& group : groups) {
        // Empty groups get no panel, so m_groups can be shorter than three and its positions do
        // not stand for fixed states. Look at a panel's title instead.
        if (group.snags.isEmpty()) {
            continue;
        }
        auto* panel = new DesktopSnagGroupPanel(group.title, group.subtitle, sortedSnags(group.snags), group.colour, group.icon,
                                                m_inputs.recordCommands, this);
        m_groups << panel;
        column->addWidget(panel);
    }
}

DesktopSnagGroupPanel::DesktopSnagGroupPanel(const QString& title, const QString& subtitle, const QList<ProjectActionItem>& snags,
                                             const QColor& colour, const QString& iconMeaning, const OverviewRecordCommands& commands,
                                             QWidget* parent)
    : QWidget(parent), m_title(title), m_snags(snags) {
    setObjectName(QStringLiteral("desktopSnagGroupPanel"));
    // Created without a parent and filled first; the PortalPanel at the end receives it as its
    // content.
    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);
    auto* header = new QHBoxLayout;
    header->setSpacing(12);
    header->addWidget(overviewIconBox(iconMeaning, colour, content), 0, Qt::AlignTop);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    texts->addWidget(overviewLabel(title, QStringLiteral("snagGroupTitle"), 16, QFont::ExtraBold, content));
    texts->addWidget(overviewLabel(subtitle, QStringLiteral("snagGroupSubtitle"), 12, QFont::Normal, content));
    header->addLayout(texts, 1);
    auto* count = new SmallPill(countedNoun(int(snags.size()), QStringLiteral(" snag")), colour, false, content);
    count->setObjectName(QStringLiteral("snagGroupCount"));
    header->addWidget(count, 0, Qt::AlignTop);
    column->addLayout(header);
    auto* divider = new QFrame(content);
    divider->setFrameShape(QFrame::HLine);
    divider->setObjectName(QStringLiteral("snagGroupDivider"));
    column->addWidget(divider);
    for (const ProjectActionItem& snag : snags) {
        // The card reports just the new status while the command also needs the snag, so the
        // lambda adds it. Both are captured by value, because commands and the loop's reference do
        // not outlast this constructor.
        const auto onStatus = commands.onStatusChanged;
        auto* card = new ActionRowCard(snag, commands.dateFormat, commands.money, commands.onEdit, commands.onDelete,
                                       [onStatus, snag](const QString& status) {
                                           if (onStatus) {
                                               onStatus(snag, status);
                                           }
                                       },
                                       content);
        // Cards follow the order of the snags passed in; sorting is left to the caller, so cards()
        // and snags() match index by index.
        m_cards << card;
        column->addWidget(card);
    }
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new PortalPanel(content, QMargins(18, 18, 18, 18), false, this));
}

} // namespace corvane::actions
