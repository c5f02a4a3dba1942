/*
 * Builds the risks and opportunities panel as a tree of plain Qt widgets from a record and two
 * figures. The constructor puts the title and buttons on top and stops there when collapsed;
 * expanded, it adds a column header, a row per entry and a strip of totals. The wording and sums
 * come from the risk text functions, while this code settles layout and colour. Clicks go out
 * through the handlers, and the panel keeps no copy of the record to refresh from, so a changed
 * record or a toggle needs a newly built panel.
 */
#include "features/cvr/presentation/cvr_risk_panel.h"

#include "features/cvr/presentation/cvr_page_texts.h"
#include "features/cvr/presentation/cvr_risk_texts.h"
#include "features/cvr/presentation/table/cvr_table_label.h"
#include "core/theme/readable_ink.h"
#include "shared/portal_shell/desktop_portal_shell.h"
#include "shared/portal_shell/flow_layout.h"
#include "shared/widgets/glyph_pixmap.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace corvane::cvr {

namespace {

// This QColor constructor ignores the alpha byte, so these colours are opaque; a see-through shade
// has to go through riskTint.
const QColor kRiskText(0xFF0F172A);
const QColor kRiskMuted(0xFF475569);
// Used twice: as the background of the totals strip, and as the base on which the ink of the
// emphasised figures is worked out. Both must stay the same colour or those figures may become
// hard to read.
const QColor kTotalsStrip(0xFF1E293B);

// Takes the colour by value, so the shared constant passed in keeps its full opacity.
QColor riskTint(QColor colour, double alpha) {
    colour.setAlphaF(float(alpha));
    return colour;
}

// Makes a button in one of two looks. A filled one has the colour as background with white text
// and icon; any other kind has the colour as its text and icon.
QPushButton* riskButton(const QString& name, const QString& label, const QString& glyph, const QColor& colour,
                        const QString& kind, const std::function<void()>& action, QWidget* parent) {
    auto* button = new QPushButton(label, parent);
    button->setObjectName(name);
    button->setProperty("buttonKind", kind);
    button->setIcon(glyphIcon(glyph, kind == u"filled" ? QColor(Qt::white) : colour));
    if (kind == u"filled") {
        // The style sheet is set on the button itself, so it wins over the application's style for
        // the properties it names.
        button->setStyleSheet(QStringLiteral("QPushButton { background: %1; color: white; }").arg(colour.name()));
    } else if (colour.isValid()) {
        button->setStyleSheet(QStringLiteral("QPushButton { color: %1; }").arg(colour.name()));
    }
    // The action is copied into the connection, so it outlives the caller's handlers. Calling an
    // empty std::function throws, which is why it is tested first.
    QObject::connect(button, &QPushButton::clicked, button, [action] {
        if (action) {
            action();
        }
    });
    return button;
}

// The header and the rows are separate layouts, so the columns line up only while both use the
// same numbers: 130, stretch 3, 155, a gap of 24, stretch 2, 88, and side margins of 12. Change
// them here and in riskRow together.
QWidget* riskHeaderStrip(QWidget* parent) {
    auto* strip = new QFrame(parent);
    strip->setObjectName(QStringLiteral("cvrRiskHeader"));
    // QLabel is itself a QFrame, so a bare QFrame selector would also paint the cells. Naming the
    // object keeps the background and the rounded corners to the strip.
    strip->setStyleSheet(QStringLiteral("QFrame#cvrRiskHeader { background: #1E293B; border-radius: 8px; }"));
    auto* layout = new QHBoxLayout(strip);
    layout->setContentsMargins(12, 8, 12, 8);
    const auto cell = [&](const QString& text, int width, int stretch, Qt::Alignment align) {
        QLabel* label = cvrPanelLabel(text, 12, 800, QColor(0xFFE2E8F0), strip);
        label->setAlignment(align | Qt::AlignVCenter);
        // A width of 0 means the column shares the spare room by its stretch instead: with 500
        // pixels to share, the description gets about 300 and the notes about 200.
        if (width > 0) {
            label->setFixedWidth(width);
        }
        layout->addWidget(label, stretch);
    };
    cell(QStringLiteral("Type"), 130, 0, Qt::AlignLeft);
    cell(QStringLiteral("Description"), 0, 3, Qt::AlignLeft);
    cell(QStringLiteral("Profit impact"), 155, 0, Qt::AlignRight);
    layout->addSpacing(24);
    cell(QStringLiteral("Notes / mitigation"), 0, 2, Qt::AlignLeft);
    // An empty cell holds the place of the edit and delete buttons, so the notes heading ends
    // where the notes do.
    cell(QString(), 88, 0, Qt::AlignLeft);
    return strip;
}

// Builds one entry's row with the column widths of riskHeaderStrip. The entry's type sets the
// colour of both the pill and the impact: green for an opportunity, red for a risk.
QWidget* riskRow(const CvrRiskOpportunity& entry, const CvrRiskPanelHandlers& handlers, QWidget* parent) {
    const QColor colour = entry.isOpportunity() ? cvr_colours::green : cvr_colours::red;
    auto* row = new QWidget(parent);
    row->setObjectName(QStringLiteral("cvrRiskRow"));
    row->setProperty("entryId", entry.id);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(12, 8, 12, 8);
    // The holder takes the full column width, while the pill inside keeps to its text and the
    // stretch fills the rest. A pill of fixed width would paint its background across the whole
    // column.
    auto* pillHolder = new QWidget(row);
    pillHolder->setFixedWidth(130);
    auto* pillLayout = new QHBoxLayout(pillHolder);
    pillLayout->setContentsMargins(0, 0, 0, 0);
    QLabel* pill = cvrPanelLabel(entry.isOpportunity() ? QStringLiteral("OPPORTUNITY") : QStringLiteral("RISK"), 11, 900,
                                 colour, pillHolder);
    pill->setObjectName(QStringLiteral("cvrRiskPill"));
    // The tint is written as #AARRGGBB, because a plain name() would drop the alpha and give a
    // solid pill. The ink is chosen against the tinted colour, not the full one.
    pill->setStyleSheet(QStringLiteral("color: %1; background: %2; border-radius: 9px; padding: 2px 8px;")
                            .arg(readableInk(colour, tintOver(colour, 0.14)).name(), riskTint(colour, 0.14).name(QColor::HexArgb)));
    pillLayout->addWidget(pill);
    pillLayout->addStretch();
    layout->addWidget(pillHolder);
    QLabel* description = cvrPanelLabel(entry.description, 13, 700, kRiskText, row);
    description->setObjectName(QStringLiteral("cvrRiskDescription"));
    description->setWordWrap(true);
    layout->addWidget(description, 3);
    QLabel* impact = cvrPanelLabel(cvrRiskImpactText(entry), 13, 800, readableInk(colour, Qt::white), row);
    impact->setObjectName(QStringLiteral("cvrRiskImpact"));
    // The shown ink may differ from the base colour, so the base colour is kept as a property that
    // can still be read from the label.
    impact->setProperty("colour", colour.name());
    impact->setFixedWidth(155);
    impact->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    layout->addWidget(impact);
    layout->addSpacing(24);
    QLabel* notes = cvrPanelLabel(entry.notes.isEmpty() ? QStringLiteral("\u2014") : entry.notes, 12, 400, kRiskMuted, row);
    notes->setObjectName(QStringLiteral("cvrRiskNotes"));
    notes->setWordWrap(true);
    layout->addWidget(notes, 2);
    auto* actions = new QWidget(row);
    actions->setFixedWidth(88);
    auto* actionLayout = new QHBoxLayout(actions);
    actionLayout->setContentsMargins(0, 0, 0, 0);
    auto* edit = new QToolButton(actions);
    edit->setObjectName(QStringLiteral("cvrRiskEdit"));
    edit->setToolTip(QStringLiteral("Edit item"));
    edit->setIcon(glyphIcon(QStringLiteral("\u270E"), kRiskMuted));
    auto* remove = new QToolButton(actions);
    remove->setObjectName(QStringLiteral("cvrRiskDelete"));
    remove->setToolTip(QStringLiteral("Delete item"));
    remove->setIcon(glyphIcon(QStringLiteral("\u2715"), cvr_colours::red));
    // The whole entry is copied into the connection, because the reference belongs to the record's
    // list and may be gone by the time of the click.
    QObject::connect(edit, &QToolButton::clicked, row, [edit = handlers.edit, entry] {
        if (edit) {
            edit(entry);
        }
    });
    // Removal needs no more than the id, so whoever handles it finds the entry in the record as it
    // is at that moment.
    QObject::connect(remove, &QToolButton::clicked, row, [remove = handlers.remove, id = entry.id] {
        if (remove) {
            remove(id);
        }
    });
    actionLayout->addWidget(edit);
    actionLayout->addWidget(remove);
    layout->addWidget(actions);
    return row;
}

QWidget* riskTotalTile(const CvrRiskTotal& total, QWidget* parent) {
    auto* tile = new QFrame(parent);
    tile->setObjectName(QStringLiteral("cvrRiskTotal"));
    tile->setProperty("totalLabel", total.label);
    // With four plain and two emphasised totals the tiles alone take 4 × 145 + 2 × 165 = 910
    // pixels, before gaps and margins.
    tile->setFixedWidth(total.emphasised ? 165 : 145);
    const QString fill = total.emphasised ? riskTint(total.colour, 0.14).name(QColor::HexArgb) : QStringLiteral("#FFFFFF");
    // The object name in the selector keeps the border off the two labels inside, which are
    // QFrames too.
    tile->setStyleSheet(QStringLiteral("QFrame#cvrRiskTotal { background: %1; border: 1px solid %2; border-radius: 10px; }")
                            .arg(fill, total.colour.name()));
    auto* layout = new QVBoxLayout(tile);
    layout->setContentsMargins(10, 8, 10, 8);
    // Plain tiles are white and take black text; emphasised ones let the dark strip show through
    // and need a light label.
    QLabel* label = cvrPanelLabel(total.label, 11, 700, total.emphasised ? QColor(0xFFE2E8F0) : QColor(Qt::black), tile);
    layout->addWidget(label);
    // An emphasised total stands tinted on the dark totals strip: its figure is lightened until it reads there.
    const QColor ink = total.emphasised ? readableInk(total.colour, tintOver(total.colour, 0.14, kTotalsStrip)) : QColor(Qt::black);
    QLabel* value = cvrPanelLabel(total.value, 15, 900, ink, tile);
    value->setObjectName(QStringLiteral("cvrRiskTotalValue"));
    value->setProperty("colour", total.colour.name());
    layout->addWidget(value);
    return tile;
}

} // namespace

// Whether the panel is expanded is fixed at construction. The toggle button just calls its
// handler, and the owner has to build the panel again in the other state.
CvrRiskPanel::CvrRiskPanel(const CvrRecord& record, double forecastProfit, double currentAgreedValue, bool expanded,
                           CvrRiskPanelHandlers handlers, QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("cvrRiskPanel"));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* content = new QWidget;
    auto* layout = new QVBoxLayout(content);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(10);
    outer->addWidget(new PortalPanel(content, QMargins(18, 16, 18, 16), true, this));

    auto* head = new QHBoxLayout();
    auto* titles = new QVBoxLayout();
    titles->addWidget(cvrPanelLabel(QStringLiteral("Risks & Opportunities"), 18, 900, kRiskText, content));
    QLabel* line = cvrPanelLabel(expanded ? QStringLiteral("Review commercial risks and opportunities separately from the "
                                                          "reported forecast.")
                                          : cvrRiskCollapsedLine(record),
                                 12, 500, kRiskMuted, content);
    line->setObjectName(QStringLiteral("cvrRiskSummaryLine"));
    titles->addWidget(line);
    head->addLayout(titles, 1);
    if (expanded) {
        head->addWidget(riskButton(QStringLiteral("cvrAddRisk"), QStringLiteral("Add risk"), QStringLiteral("\u2198"),
                                   cvr_colours::red, QStringLiteral("outlined"), handlers.addRisk, content));
        head->addWidget(riskButton(QStringLiteral("cvrAddOpportunity"), QStringLiteral("Add opportunity"),
                                   QStringLiteral("\u2197"), cvr_colours::green, QStringLiteral("filled"),
                                   handlers.addOpportunity, content));
    }
    head->addWidget(riskButton(QStringLiteral("cvrRiskToggle"),
                               expanded ? QStringLiteral("Collapse") : QStringLiteral("Review"),
                               expanded ? QStringLiteral("\u25B2") : QStringLiteral("\u25BC"), QColor(),
                               QStringLiteral("outlined"), handlers.toggle, content));
    layout->addLayout(head);
    // Collapsed, the heading with its summary line is the whole panel; the rows and totals below
    // are not built at all.
    if (!expanded) {
        return;
    }

    layout->addWidget(riskHeaderStrip(content));
    // An empty record gets a notice in place of rows. The loop below then does nothing, and the
    // totals still follow.
    if (record.risksAndOpportunities.isEmpty()) {
        QLabel* empty = cvrPanelLabel(QStringLiteral("No risks or opportunities have been added."), 13, 500, kRiskMuted, content);
        empty->setObjectName(QStringLiteral("cvrRiskEmpty"));
        empty->setAlignment(Qt::AlignCenter);
        empty->setContentsMargins(0, 16, 0, 16);
        layout->addWidget(empty);
    }
    for (qsizetype index = 0; index < record.risksAndOpportunities.size(); ++index) {
        // Dividers go between rows, not before the first: three entries get two.
        if (index > 0) {
            auto* divider = new QFrame(content);
            divider->setFrameShape(QFrame::HLine);
            divider->setStyleSheet(QStringLiteral("color: #E2E8F0;"));
            layout->addWidget(divider);
        }
        layout->addWidget(riskRow(record.risksAndOpportunities[index], handlers, content));
    }
    auto* totals = new QFrame(content);
    totals->setObjectName(QStringLiteral("cvrRiskTotals"));
    totals->setStyleSheet(QStringLiteral("QFrame#cvrRiskTotals { background: %1; border-top: 1px solid #475569; border-radius: 8px; }")
                              .arg(kTotalsStrip.name()));
    auto* flow = new FlowLayout(totals, 10);
    flow->setContentsMargins(12, 10, 12, 10);
    // The tiles appear in the order of the returned list, so a change of order belongs in
    // cvrRiskTotals.
    for (const CvrRiskTotal& total : cvrRiskTotals(record, forecastProfit, currentAgreedValue)) {
        flow->addWidget(riskTotalTile(total, totals));
    }
    layout->addWidget(totals);
}

} // namespace corvane::cvr
