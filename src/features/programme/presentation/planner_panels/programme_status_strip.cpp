/*
 * Shows the project's identity on the left and a row of figure tiles on the right. The constructor
 * builds the parts that stay, and setInputs fills them: it rewrites the two text lines and
 * replaces all tiles with new ones made from programmeStatusTiles. Colours are read from the theme
 * during setInputs, so a theme change shows after the next call.
 */
#include "features/programme/presentation/planner_panels/programme_status_strip.h"

#include "core/theme/portal_theme.h"
#include "features/programme/presentation/planner_panels/planner_panel_style.h"
#include "features/programme/presentation/planner_panels/planner_status_texts.h"
#include "shared/portal_shell/flow_layout.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace corvane::programme {

namespace {

// A tile: a dot, the label over the value, in the tile's colour at 8 % with an 18 % border.
QWidget* quickMetric(const StatusTile& tile, QWidget* parent) {
    auto* box = new QFrame(parent);
    box->setObjectName(QStringLiteral("status-tile"));
    box->setFixedSize(106, 44);
    // The object name in the selector keeps the border and background on the box itself. A bare
    // QFrame rule would also match the labels inside, since QLabel is a QFrame.
    box->setStyleSheet(
        QStringLiteral("QFrame#status-tile { background: %1; border: 1px solid %2; border-radius: 9px; }")
            .arg(panel_style::cssColour(tile.colour, 0.08), panel_style::cssColour(tile.colour, 0.18)));
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(9, 4, 8, 4);
    row->setSpacing(6);
    row->addWidget(panel_style::dot(tile.colour, 7, box), 0, Qt::AlignVCenter);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(1);
    auto* label = panel_style::elidedLabel(tile.label, box);
    label->setObjectName(QStringLiteral("status-tile-label"));
    label->setStyleSheet(QStringLiteral("font-size: 9px; font-weight: 900; color: %1;")
                             .arg(PortalTheme::bodyText(parent).name()));
    auto* value = panel_style::elidedLabel(tile.value, box);
    value->setObjectName(QStringLiteral("status-tile-value"));
    // The number is drawn in the theme's title colour, so the tile's own colour is kept beside it
    // as a property that can be read from the label.
    value->setProperty("tileColour", QVariant::fromValue(tile.colour));
    value->setStyleSheet(QStringLiteral("font-size: 15px; font-weight: 900; color: %1;")
                             .arg(PortalTheme::titleText(parent).name()));
    texts->addWidget(label);
    texts->addWidget(value);
    row->addLayout(texts, 1);
    return box;
}

} // namespace

// Members are initialised in the order the header declares them, and m_tiles must stay ahead of
// m_tileLayout, which is built on it.
ProgrammeStatusStrip::ProgrammeStatusStrip(QWidget* parent)
    : QWidget(parent)
    , m_projectName(new panel_style::ElidedLabel(this))
    , m_asAtLine(new panel_style::ElidedLabel(this))
    , m_tiles(new QWidget(this))
    , m_tileLayout(new FlowLayout(m_tiles, 8)) {
    m_projectName->setObjectName(QStringLiteral("status-project-name"));
    m_asAtLine->setObjectName(QStringLiteral("status-as-at"));
    m_tileLayout->setContentsMargins(0, 0, 0, 0);
    m_tileLayout->setRowAlignment(Qt::AlignRight);

    auto* badge = new QLabel(this);
    badge->setFixedSize(36, 36);
    badge->setAlignment(Qt::AlignCenter);
    badge->setText(QStringLiteral("\u2630"));
    badge->setStyleSheet(
        QStringLiteral("background: #0A102A; border-radius: 9px; color: #6C63FF; font-size: 18px;"));

    auto* names = new QVBoxLayout;
    names->setSpacing(2);
    names->setAlignment(Qt::AlignVCenter);
    names->addWidget(m_projectName);
    names->addWidget(m_asAtLine);
    auto* identity = new QHBoxLayout;
    identity->setSpacing(10);
    identity->addWidget(badge, 0, Qt::AlignVCenter);
    identity->addLayout(names, 1);

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(12);
    // With stretch 1 here and 2 for the tiles, the tiles get about twice the width of the names,
    // which are elided labels and can give way.
    layout->addLayout(identity, 1);
    // Maximum keeps the strip from growing taller than its size hint when the page has height to
    // spare.
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
    layout->addWidget(m_tiles, 2);
}

void ProgrammeStatusStrip::setInputs(const ProgrammeStatusStripInputs& inputs) {
    m_projectName->setText(inputs.projectName);
    m_projectName->setStyleSheet(QStringLiteral("font-size: 16px; font-weight: 900; color: %1;")
                                     .arg(PortalTheme::titleText(this).name()));
    // For 5 March 2025 and revision "C" the line reads "As at 05/03/25 | C". An invalid date turns
    // into empty text, leaving a gap before the bar.
    m_asAtLine->setText(QStringLiteral("As at ") + inputs.asAt.toString(QStringLiteral("dd/MM/yy")) +
                        QStringLiteral(" | ") + inputs.revision);
    m_asAtLine->setStyleSheet(QStringLiteral("font-size: 11px; font-weight: 800; color: %1;")
                                  .arg(PortalTheme::bodyText(this).name()));
    // takeAt hands over only the layout item. Its widget is still a child of m_tiles and would go
    // on being drawn under the new tiles, so both are deleted, the widget first because it is
    // reached through the item. Nothing is connected to the tiles here, so they need no deferred
    // deletion.
    while (QLayoutItem* item = m_tileLayout->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    for (const StatusTile& tile : programmeStatusTiles(inputs.figures)) {
        QWidget* shown = quickMetric(tile, m_tiles);
        m_tileLayout->addWidget(shown);
        // Needed once the strip is visible, as children created after that start hidden.
        shown->show();
    }
}

} // namespace corvane::programme
