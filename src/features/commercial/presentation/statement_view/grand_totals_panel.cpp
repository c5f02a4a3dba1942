/*
 * Builds the totals panel once in the constructor and afterwards only refreshes it through update.
 * The builders create the widgets and file each money label in m_figures under its caption; update
 * then writes to the labels by the same caption text, so the two places must spell every caption
 * alike. Valuation rows are kept by entry id and reused between updates, so a row survives as long
 * as its entry does. The reconciliation groups change between a row and a stack whenever the panel
 * is resized.
 */
#include "features/commercial/presentation/statement_view/grand_totals_panel.h"

#include "features/commercial/domain/statement_money.h"
#include "features/commercial/presentation/statement_view/statement_grid_cells.h"
#include "shared/portal_shell/desktop_portal_shell.h"

#include <QBoxLayout>
#include <QFontInfo>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QResizeEvent>
#include <QScrollArea>

#include <algorithm>

namespace corvane::commercial {

namespace {

// Compared with the panel's own width, not the window's: 1100 px gives groups side by side, 1099
// px gives a stack.
constexpr int kSideBySideWidth = 1100;
// Below this width the schedule table stops shrinking and scrolls sideways instead.
constexpr int kScheduleMinimumWidth = 760;

// Returned without a parent; the layout it is added to gives it one.
QFrame* totalsDivider() {
    auto* line = new QFrame;
    line->setFrameShape(QFrame::HLine);
    line->setStyleSheet(QStringLiteral("color: #E5E7EB;"));
    return line;
}

// The Ignored width policy takes the text's length out of the sum, so the columns follow their
// stretch factors alone. With factors 5, 2 and 3, a shared 500 px is split into 250, 100 and 150
// whatever the captions say.
QLabel* valuationColumnLabel(const QString& text, Qt::Alignment alignment = Qt::AlignLeft) {
    auto* label = new QLabel(text);
    label->setAlignment(alignment | Qt::AlignVCenter);
    label->setStyleSheet(QStringLiteral("color: #475569; font-size: 11px; font-weight: 800;"));
    label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    return label;
}

} // namespace

// The operations are stored before the body runs because buildReconciliation hands setVatRate to
// the VAT field. Both builders must have run before update, which uses their labels, layouts and
// scroll area without checking for null.
GrandTotalsPanel::GrandTotalsPanel(Operations operations, QWidget* parent)
    : QWidget(parent), m_operations(std::move(operations)) {
    setObjectName(QStringLiteral("grandTotalsPanel"));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* content = new QWidget;
    content->setStyleSheet(QStringLiteral("QLabel { color: #111827; }"));
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(18);
    column->addWidget(buildSchedule());
    column->addWidget(totalsDivider());
    column->addWidget(buildReconciliation());
    outer->addWidget(new PortalPanel(content, QMargins(20, 20, 20, 20), true));
}

QWidget* GrandTotalsPanel::buildSchedule() {
    auto* schedule = new QWidget;
    schedule->setObjectName(QStringLiteral("currentValuationSchedule"));
    auto* column = new QVBoxLayout(schedule);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(10);

    auto* heading = new QHBoxLayout;
    auto* titles = new QVBoxLayout;
    auto* title = new QLabel(QStringLiteral("Applications, valuations & invoices"));
    title->setStyleSheet(QStringLiteral("font-size: 16px; font-weight: 900;"));
    titles->addWidget(title);
    auto* line = new QLabel(QStringLiteral("Net applications and invoices for this financial statement."));
    line->setStyleSheet(QStringLiteral("color: #475569; font-size: 12px;"));
    titles->addWidget(line);
    heading->addLayout(titles, 1);
    auto* totalColumn = new QVBoxLayout;
    auto* totalCaption = new QLabel(QStringLiteral("SCHEDULE TOTAL"));
    totalCaption->setAlignment(Qt::AlignRight);
    totalCaption->setStyleSheet(QStringLiteral("color: #475569; font-size: 11px; font-weight: 800;"));
    totalColumn->addWidget(totalCaption);
    // Stays blank until the first update supplies the text.
    m_scheduleTotal = new QLabel;
    m_scheduleTotal->setObjectName(QStringLiteral("scheduleTotal"));
    m_scheduleTotal->setAlignment(Qt::AlignRight);
    m_scheduleTotal->setStyleSheet(QStringLiteral("font-size: 16px; font-weight: 900;"));
    totalColumn->addWidget(m_scheduleTotal);
    heading->addLayout(totalColumn);
    column->addLayout(heading);

    auto* table = new QWidget;
    table->setObjectName(QStringLiteral("valuationTable"));
    table->setMinimumWidth(kScheduleMinimumWidth);
    auto* rows = new QVBoxLayout(table);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(0);
    auto* captions = new QHBoxLayout;
    captions->setSpacing(8);
    captions->addWidget(valuationColumnLabel(QStringLiteral("APPLICATION / INVOICE")), 5);
    captions->addWidget(valuationColumnLabel(QStringLiteral("DATE")), 2);
    captions->addWidget(valuationColumnLabel(QStringLiteral("NET VALUE"), Qt::AlignRight), 3);
    captions->addSpacing(52);
    rows->addLayout(captions);
    // Entry rows get a layout of their own, so they can be added and reordered without disturbing
    // the captions above them.
    m_entriesLayout = new QVBoxLayout;
    m_entriesLayout->setSpacing(0);
    rows->addLayout(m_entriesLayout);

    m_scroll = new QScrollArea;
    m_scroll->setObjectName(QStringLiteral("valuationScheduleScroll"));
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setWidgetResizable(true);
    // There is no vertical scrolling here: update fixes the height to fit all the rows, and the
    // Fixed size policy below keeps the outer layout from changing it.
    m_scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_scroll->setWidget(table);
    m_scroll->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    column->addWidget(m_scroll);

    m_addEntry = new QPushButton(QStringLiteral("Add valuation / invoice"));
    m_addEntry->setObjectName(QStringLiteral("addValuationEntry"));
    m_addEntry->setProperty("buttonKind", QStringLiteral("outlined"));
    // The member is read at the time of the click, so update can replace the callback without
    // connecting the button again.
    connect(m_addEntry, &QPushButton::clicked, this, [this] {
        if (m_onAddEntry) {
            m_onAddEntry();
        }
    });
    column->addWidget(m_addEntry, 0, Qt::AlignLeft);
    return schedule;
}

// Creates the three groups and, through addFigure, the labels that update fills in later.
// arrangeGroups comes last because it needs m_groupsLayout to exist.
QWidget* GrandTotalsPanel::buildReconciliation() {
    auto* reconciliation = new QWidget;
    reconciliation->setObjectName(QStringLiteral("accountReconciliation"));
    auto* column = new QVBoxLayout(reconciliation);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(14);
    auto* title = new QLabel(QStringLiteral("Account reconciliation"));
    title->setStyleSheet(QStringLiteral("font-size: 16px; font-weight: 900;"));
    column->addWidget(title);

    m_groupsLayout = new QBoxLayout(QBoxLayout::LeftToRight);
    column->addLayout(m_groupsLayout);
    // Builds one group: heading, ordinary figures, then a divider and the total. The caption
    // strings double as lookup keys, so rewording one here means rewording it in update as well,
    // middle dot included.
    const auto group = [this](const QString& heading, const QStringList& figures, const QString& total) {
        auto* box = new QWidget;
        box->setObjectName(QStringLiteral("reconciliationGroup"));
        auto* rows = new QVBoxLayout(box);
        rows->setContentsMargins(0, 0, 0, 0);
        rows->setSpacing(8);
        auto* title = new QLabel(heading.toUpper());
        title->setStyleSheet(QStringLiteral("color: #475569; font-size: 11px; font-weight: 900;"));
        rows->addWidget(title);
        for (const QString& label : figures) {
            // The rate is editable, so it gets a field instead of a label. It has no entry in
            // m_figures, and figure("VAT rate") therefore returns null.
            if (label == QStringLiteral("VAT rate")) {
                m_vat = new VatRateField(m_operations.setVatRate);
                addFigure(rows, label, false, m_vat);
            } else {
                addFigure(rows, label, false);
            }
        }
        // Pushes the total to the bottom so the three totals line up side by side.
        rows->addStretch(1);
        rows->addWidget(totalsDivider());
        addFigure(rows, total, true);
        m_groups.push_back(box);
        // Equal stretch gives the groups equal shares of the room along the layout's direction.
        m_groupsLayout->addWidget(box, 1);
    };
    group(QStringLiteral("Contract movement"),
          {QStringLiteral("Original contract \u00B7 net"), QStringLiteral("Total omits"), QStringLiteral("Total adds"),
           QStringLiteral("Approved movement")},
          QStringLiteral("Approved final account \u00B7 net"));
    group(QStringLiteral("Payment position"),
          {QStringLiteral("Net valued / invoiced"), QStringLiteral("Agreed outstanding \u00B7 net"),
           QStringLiteral("Pending review")},
          QStringLiteral("Potential final account \u00B7 net"));
    group(QStringLiteral("Tax & total"), {QStringLiteral("VAT rate"), QStringLiteral("VAT total")},
          QStringLiteral("Potential gross \u00B7 incl. VAT"));
    // Sets a starting direction from whatever width the panel has now; resizeEvent corrects it
    // once the real size is known.
    arrangeGroups();
    return reconciliation;
}

// Adds one caption and value row to a group. A given valueWidget takes the value's place and its
// caller keeps track of it; otherwise a label is made and filed under the caption for setFigure.
void GrandTotalsPanel::addFigure(QVBoxLayout* group, const QString& label, bool total, QWidget* valueWidget) {
    auto* row = new QWidget;
    row->setObjectName(total ? QStringLiteral("reconciliationTotal") : QStringLiteral("reconciliationFigure"));
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(0, 0, 0, 0);
    auto* caption = new QLabel(label, row);
    caption->setStyleSheet(QStringLiteral("font-size: %1px; font-weight: %2;").arg(total ? 14 : 13).arg(total ? 900 : 600));
    line->addWidget(caption, 1);
    if (valueWidget) {
        line->addWidget(valueWidget);
    } else {
        auto* value = new QLabel(row);
        value->setObjectName(QStringLiteral("reconciliationValue"));
        value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        value->setStyleSheet(QStringLiteral("font-size: %1px; font-weight: %2;").arg(total ? 16 : 13).arg(total ? 900 : 700));
        line->addWidget(value);
        // Captions must be unique across all three groups, since a repeated one would replace the
        // earlier label here and leave that row without updates.
        m_figures[label] = value;
    }
    if (total) {
        // 64 px at the standard 13 px text, growing with the text up to twice that.
        const double scale = std::clamp(QFontInfo(caption->font()).pixelSize() / 13.0, 1.0, 2.0);
        // Text of 13 px or less gives 64 px, 16 px gives 78 (64 x 1.23, cut to a whole number),
        // and 26 px or more gives 128. The height is worked out once, when the row is built.
        row->setFixedHeight(int(64 * scale));
        row->setStyleSheet(QStringLiteral("#reconciliationTotal { background: #F8FAFC; border-radius: 8px; }"));
        row->setAttribute(Qt::WA_StyledBackground);
        line->setContentsMargins(10, 0, 10, 0);
        m_totalRows.push_back(row);
    }
    group->addWidget(row);
}

// A caption with no label is passed over silently, so a misspelt key shows up as a figure that
// stays blank. Text that has not changed is not set again.
void GrandTotalsPanel::setFigure(const QString& label, const QString& text) {
    if (QLabel* value = figure(label); value && value->text() != text) {
        value->setText(text);
    }
}

QLabel* GrandTotalsPanel::figure(const QString& label) const {
    const auto found = m_figures.find(label);
    return found == m_figures.end() ? nullptr : found->second;
}

// Null when the last update held no entry with this id. The panel keeps ownership, and a later
// update may remove the row, so callers should not hold on to the pointer.
CurrentValuationEntryRow* GrandTotalsPanel::entryRow(qint64 entryId) const {
    const auto found = m_entries.find(entryId);
    return found == m_entries.end() ? nullptr : found->second;
}

bool GrandTotalsPanel::groupsSideBySide() const { return m_groupsLayout->direction() == QBoxLayout::LeftToRight; }

void GrandTotalsPanel::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    arrangeGroups();
}

void GrandTotalsPanel::arrangeGroups() {
    const bool sideBySide = width() >= kSideBySideWidth;
    m_groupsLayout->setDirection(sideBySide ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
    m_groupsLayout->setSpacing(sideBySide ? 32 : 28);
}

// Brings the whole panel up to date: schedule total, add button, entry rows, scroll height, then
// the figures. The rows are settled before the height is measured, because the height depends on
// them.
void GrandTotalsPanel::update(const StatementViewModel& model, const QString& vatRate, std::function<void()> onAddEntry) {
    const CommercialTotals& totals = model.totals;
    m_scheduleTotal->setText(model.scheduleTotalText());
    m_onAddEntry = std::move(onAddEntry);
    // Set on each update, since the callback may be present one time and empty the next.
    m_addEntry->setEnabled(bool(m_onAddEntry));

    std::vector<qint64> order;
    // Rows still wanted move from m_entries into this map, so whatever remains in m_entries after
    // the loop belongs to entries that are gone.
    std::map<qint64, CurrentValuationEntryRow*> kept;
    for (const std::shared_ptr<CommercialValuationEntry>& entry : model.valuationEntries) {
        // The first entry with a given id wins and later ones are skipped: ids 7, 9, 7 give two
        // rows, in the order 7, 9. Without this, one row would be listed twice in the order.
        if (kept.count(entry->id) != 0) {
            continue;
        }
        // A reference into the map, so both branches below fill the stored pointer directly.
        CurrentValuationEntryRow*& row = kept[entry->id];
        if (const auto existing = m_entries.find(entry->id); existing != m_entries.end()) {
            row = existing->second;
            m_entries.erase(existing);
        } else {
            row = new CurrentValuationEntryRow(entry->id, m_operations.entry);
        }
        // New and reused rows alike take the current values here, so an edited entry refreshes in
        // place.
        row->setEntry(*entry);
        order.push_back(entry->id);
    }
    for (const auto& [id, row] : m_entries) {
        // Deletion waits for the event loop, which matters if the update was set off from within
        // the row itself. Hiding it at once takes it out of the layout's size, so the height
        // measured below does not count it.
        row->hide();
        row->deleteLater();
    }
    m_entries = std::move(kept);
    // Rows are laid out again only when the ids or their sequence differ. Adding a widget that is
    // already in the layout moves it to the end, so going from 3, 5 to 5, 3 adds 5, then 3, and
    // leaves them in that order.
    if (order != m_entryOrder) {
        for (qint64 id : order) {
            m_entriesLayout->addWidget(m_entries[id]);
            // A new row counts as hidden until shown, and the layout would leave it out of the
            // size hint used for the scroll height.
            m_entries[id]->show();
        }
        m_entryOrder = std::move(order);
    }
    // Follows the number of rows: a table 120 px high gives a scroll area of 138. As the vertical
    // bar is switched off, a shorter area would put the last rows out of reach.
    m_scroll->setFixedHeight(m_scroll->widget()->sizeHint().height() + 18);

    setFigure(QStringLiteral("Original contract \u00B7 net"), moneyText(totals.contractSum));
    // Omits from provisional items and from variations are shown as one sum, and the adds below
    // are combined in the same way.
    setFigure(QStringLiteral("Total omits"), moneyText(totals.provisionalTotals.omit + totals.variationTotals.omit));
    setFigure(QStringLiteral("Total adds"), moneyText(totals.provisionalTotals.add + totals.variationTotals.add));
    setFigure(QStringLiteral("Approved movement"), moneyText(totals.approvedMovement));
    setFigure(QStringLiteral("Approved final account \u00B7 net"), moneyText(model.currentAgreedValue));
    // The same text as the schedule total at the top, so the two places agree.
    setFigure(QStringLiteral("Net valued / invoiced"), model.scheduleTotalText());
    setFigure(QStringLiteral("Agreed outstanding \u00B7 net"), model.agreedOutstandingText());
    setFigure(QStringLiteral("Pending review"), moneyText(totals.pendingMovement));
    setFigure(QStringLiteral("Potential final account \u00B7 net"), moneyText(model.forecastFinalValue));
    setFigure(QStringLiteral("VAT total"), moneyText(model.vatTotal));
    setFigure(QStringLiteral("Potential gross \u00B7 incl. VAT"), moneyText(totals.grossTotal()));
    // The rate goes straight to its field, as setFigure knows nothing of it.
    m_vat->setValue(vatRate);
}

} // namespace corvane::commercial
