/*
 * Builds the header above the figures as two stacked rows, coloured group bands over column
 * labels. Both rows are cut from the same column width W and have no layout spacing, so a band's
 * edges fall on column edges; gaps are margins inside the fixed cell widths. A later width change
 * resizes the existing cells by their position in the lists, so the order of creation matters.
 */
#include "features/cvr/presentation/table/cvr_table_header.h"

#include "features/cvr/presentation/table/cvr_column_guide_entries.h"
#include "features/cvr/presentation/table/cvr_table_layout.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace corvane::cvr {

namespace {

constexpr int kBandGap = 3;

// One band of the upper row: its text, the number of figure columns it spans and its fill as
// 0xAARRGGBB.
struct GroupBand {
    const char* label;
    int columns; // 0: the notes column
    QRgb tint;
};

// The spans add up to 3 + 8 + 2 = 13, the figure column count, and follow the order of
// cvrColumnLabels(); moving a column to another group means changing both spans.
constexpr GroupBand kGroupBands[] = {
    {"Income", 3, 0xFFDCFCE7},
    {"Outgoings", 8, 0xFFFFEDD5},
    {"Profitability", 2, 0xFFEDE9FE},
    {"Record", 0, 0xFFDBEAFE},
};

// With W = 180 the bands come to 540, 1440, 360 and 200 pixels, together the 2540 of thirteen
// figure columns and the notes.
int bandWidth(const GroupBand& band, int columnWidth) {
    return band.columns == 0 ? kCvrNotesColumnWidth : band.columns * columnWidth;
}

} // namespace

// The last entry must stay the notes column, because the header gives that position the fixed
// notes width. Each text is also the key to its column guide explanation.
const QStringList& cvrColumnLabels() {
    static const QStringList labels = {
        QStringLiteral("Client income"),   QStringLiteral("Client variations"), QStringLiteral("Current client value"),
        QStringLiteral("Baseline budget"), QStringLiteral("Budget adjustment"), QStringLiteral("Revised budget"),
        QStringLiteral("Cost to date"),    QStringLiteral("Work completed"),    QStringLiteral("Accrual"),
        QStringLiteral("Still to pay"),    QStringLiteral("Cost variance"),     QStringLiteral("Forecast profit"),
        QStringLiteral("Margin"),          QStringLiteral("Notes"),
    };
    return labels;
}

GroupHeaderCell::GroupHeaderCell(const QString& label, int width, const QColor& tint, QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("groupHeader-") + label);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, kBandGap, 0);
    auto* band = new QLabel(label.toUpper(), this);
    band->setObjectName(QStringLiteral("bandLabel"));
    QFont font = band->font();
    font.setPixelSize(11);
    font.setWeight(QFont::Black);
    font.setLetterSpacing(QFont::AbsoluteSpacing, 1.1);
    band->setFont(font);
    band->setFixedHeight(30);
    band->setAlignment(Qt::AlignCenter);
    band->setStyleSheet(
        QStringLiteral("background: %1; border-radius: 8px; color: #334155;").arg(tint.name(QColor::HexArgb)));
    layout->addWidget(band);
    setCellWidth(width);
}

void GroupHeaderCell::setCellWidth(int width) { setFixedWidth(width); }

HeaderCell::HeaderCell(const QString& label, int width, QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("columnHeader-") + label);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 8, 0);
    layout->setSpacing(4);
    auto* text = new QLabel(label, this);
    text->setObjectName(QStringLiteral("columnLabel"));
    QFont font = text->font();
    font.setPixelSize(12);
    font.setWeight(QFont::ExtraBold);
    text->setFont(font);
    text->setWordWrap(true);
    text->setStyleSheet(QStringLiteral("color: #475569;"));
    layout->addWidget(text, 1);
    // Without an explanation m_info stays null, which hasInfoIcon() reports, and no hover text is
    // set.
    if (const std::optional<QString> explanation = cvrColumnDescriptionFor(label)) {
        m_info = new QLabel(QStringLiteral("\u2139"), this);
        m_info->setObjectName(QStringLiteral("infoIcon"));
        m_info->setStyleSheet(QStringLiteral("color: #475569;"));
        layout->addWidget(m_info);
        setToolTip(label + u'\n' + *explanation);
    }
    setCellWidth(width);
}

void HeaderCell::setCellWidth(int width) { setFixedWidth(width); }

CvrTableHeader::CvrTableHeader(int columnWidth, QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("cvrTableHeader"));
    // A QWidget subclass paints a style sheet background only with this attribute; the id selector
    // below keeps the fill off the child widgets.
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("QWidget#cvrTableHeader { background: #F1F5F9; }"));
    setFixedHeight(kCvrHeaderHeight);
    auto* layout = new QVBoxLayout(this);
    // The 10-pixel side margins and the 200-pixel notes column make up kCvrRowExtraWidth.
    layout->setContentsMargins(10, 12, 10, 8);
    layout->setSpacing(8);
    auto* bands = new QHBoxLayout;
    bands->setSpacing(0);
    for (const GroupBand& band : kGroupBands) {
        auto* cell = new GroupHeaderCell(QString::fromLatin1(band.label), bandWidth(band, columnWidth), QColor(band.tint),
                                         this);
        m_groups << cell;
        bands->addWidget(cell);
    }
    // Takes the spare pixels at the right end; without it the layout would spread them between the
    // fixed-width cells.
    bands->addStretch();
    layout->addLayout(bands);
    auto* labels = new QHBoxLayout;
    labels->setSpacing(0);
    const QStringList& names = cvrColumnLabels();
    for (int index = 0; index < names.size(); ++index) {
        auto* cell = new HeaderCell(names[index], index == names.size() - 1 ? kCvrNotesColumnWidth : columnWidth, this);
        m_cells << cell;
        labels->addWidget(cell);
    }
    labels->addStretch();
    layout->addLayout(labels, 1);
}

void CvrTableHeader::setColumnWidth(int columnWidth) {
    for (int index = 0; index < m_groups.size(); ++index) {
        m_groups[index]->setCellWidth(bandWidth(kGroupBands[index], columnWidth));
    }
    // Leaves out the last cell, the notes, whose width does not depend on W.
    for (int index = 0; index + 1 < m_cells.size(); ++index) {
        m_cells[index]->setCellWidth(columnWidth);
    }
}

} // namespace corvane::cvr
