/*
 * Builds the widgets that show a closed CVR period: a banner with title and closing time, and a
 * review with one dark card per section. The texts and figures come ready-made from the review row
 * helpers, and this code only lays them out. In a card, a grid holds the header row and then a
 * rule and a row of cells for each cost line. The cells are labels that shorten their own text
 * whenever their width changes.
 */
#include "features/cvr/presentation/cvr_closed_period_view.h"

#include "features/cvr/presentation/cvr_closed_review_rows.h"
#include "features/cvr/presentation/cvr_page_texts.h"
#include "features/cvr/presentation/table/cvr_table_label.h"
#include "shared/portal_shell/desktop_portal_shell.h"
#include "shared/widgets/glyph_pixmap.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace corvane::cvr {

namespace {

const QColor kReviewLight(0xFFE2E8F0);
const QColor kReviewMuted(0xFF94A3B8);

// Elided to `lines` lines of the label's width.
class ClampedLabel : public QLabel {
public:
    ClampedLabel(const QString& text, int lines, QWidget* parent)
        : QLabel(parent)
        , m_full(text)
        , m_lines(lines) {
        setWordWrap(true);
        // The tooltip keeps the full text within reach when the label shows a shortened one.
        setToolTip(text);
        setText(text);
        // With the width hint ignored, the grid's column stretches decide the width and a long
        // description cannot widen its column.
        setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    }

protected:
    void resizeEvent(QResizeEvent* event) override {
        QLabel::resizeEvent(event);
        const QFontMetrics metrics(font());
        const int room = metrics.lineSpacing() * m_lines;
        // Starts from the full text each time, so a label that grows wider gets its words back.
        QString shown = m_full;
        // Each turn drops the last two characters and adds an ellipsis: "abcdef" becomes "abcd…",
        // then "abc…", because from the second turn on one of the two is the old ellipsis. The
        // size check ends the loop when only the ellipsis is left.
        while (shown.size() > 1 &&
               metrics.boundingRect(0, 0, width(), 10000, Qt::TextWordWrap, shown).height() > room) {
            shown.chop(2);
            shown += u'\u2026';
        }
        if (shown != text()) {
            setText(shown);
        }
        // The height follows the shortened text, up to the allowed number of lines. Changing it
        // can bring another resize event, but the same width gives the same text and height, so
        // this settles.
        setFixedHeight(std::min(room, metrics.boundingRect(0, 0, width(), 10000, Qt::TextWordWrap, shown).height()));
    }

private:
    QString m_full;
    int m_lines;
};

// Headers may wrap to four lines and cells to two. The font set here is the one the label measures
// with when it is resized, so it also decides where the text is cut.
void addReviewRow(QGridLayout* grid, int row, const QStringList& cells, bool header, QWidget* parent) {
    for (int column = 0; column < cells.size(); ++column) {
        auto* cell = new ClampedLabel(cells[column], header ? 4 : 2, parent);
        QFont font = cell->font();
        font.setPixelSize(header ? 11 : 13);
        font.setWeight(QFont::Weight(header ? 800 : 700));
        cell->setFont(font);
        // The colour is written with its alpha first, as in #ffe2e8f0, a form Qt style sheets
        // accept.
        cell->setStyleSheet(QStringLiteral("color: %1; background: transparent;")
                                .arg((header ? kReviewMuted : kReviewLight).name(QColor::HexArgb)));
        cell->setObjectName(header ? QStringLiteral("cvrReviewHeader") : QStringLiteral("cvrReviewCell"));
        cell->setAlignment((column == 0 ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignVCenter);
        grid->addWidget(cell, row, column);
    }
}

QWidget* reviewGroup(const CvrRecord& record, const CvrClosedReviewGroup& group, QWidget* parent) {
    auto* card = new QFrame(parent);
    card->setObjectName(QStringLiteral("cvrReviewGroup"));
    card->setProperty("sectionId", group.section.id);
    // The selector names the card because QLabel is a QFrame too; a bare QFrame rule would also
    // style the labels inside.
    card->setStyleSheet(QStringLiteral("QFrame#cvrReviewGroup { background: #0F172A; border-radius: 14px; }"));
    auto* layout = new QVBoxLayout(card);
    layout->setContentsMargins(16, 14, 16, 14);
    layout->setSpacing(8);
    auto* head = new QHBoxLayout();
    auto* folder = new QLabel(card);
    folder->setPixmap(glyphPixmap(QStringLiteral("\u25A4"), cvr_colours::violet, 18));
    head->addWidget(folder);
    head->addWidget(cvrPanelLabel(group.section.name, 16, 900, kReviewLight, card), 1);
    QLabel* count = cvrPanelLabel(cvrLineCountText(group.lines.size()), 12, 700, kReviewMuted, card);
    count->setObjectName(QStringLiteral("cvrReviewLineCount"));
    head->addWidget(count);
    layout->addLayout(head);
    const auto divider = [card, layout] {
        auto* line = new QFrame(card);
        line->setFrameShape(QFrame::HLine);
        line->setStyleSheet(QStringLiteral("color: #334155;"));
        layout->addWidget(line);
    };
    divider();
    auto* table = new QWidget(card);
    auto* grid = new QGridLayout(table);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setHorizontalSpacing(10);
    // The description gets 3 parts and the seven figures 2 each, 17 in all. At a width of 750 the
    // seven gaps take 70, which leaves 120 for the description and 80 for each figure.
    grid->setColumnStretch(0, 3);
    for (int column = 1; column < 8; ++column) {
        grid->setColumnStretch(column, 2);
    }
    addReviewRow(grid, 0, cvrClosedReviewHeaders(), true, table);
    int row = 1;
    for (const CvrCostLine& line : group.lines) {
        auto* rule = new QFrame(table);
        rule->setFrameShape(QFrame::HLine);
        rule->setStyleSheet(QStringLiteral("color: #334155;"));
        // Each line uses two grid rows, so three lines have their rules in rows 1, 3 and 5 and
        // their cells in 2, 4 and 6. The span of 8 must match the number of cells.
        grid->addWidget(rule, row++, 0, 1, 8);
        addReviewRow(grid, row++, cvrClosedReviewCells(record, line), false, table);
    }
    layout->addWidget(table);
    return card;
}

} // namespace

QWidget* cvrClosedPeriodBanner(const CvrRecord& record, QWidget* parent) {
    auto* banner = new QFrame(parent);
    banner->setObjectName(QStringLiteral("cvrClosedBanner"));
    banner->setStyleSheet(
        QStringLiteral("QFrame#cvrClosedBanner { background: #F5F3FF; border: 1px solid #7C3AED; border-radius: 14px; }"));
    auto* layout = new QHBoxLayout(banner);
    layout->setContentsMargins(16, 12, 16, 12);
    auto* icon = new QLabel(banner);
    icon->setPixmap(glyphPixmap(QStringLiteral("\u23F2"), cvr_colours::violet, 20));
    layout->addWidget(icon);
    QLabel* title = cvrPanelLabel(cvrClosedBannerTitle(record), 15, 900, QColor(0xFF4C1D95), banner);
    title->setObjectName(QStringLiteral("cvrClosedBannerTitle"));
    // The title takes the spare width, which pushes the closing time to the right edge.
    layout->addWidget(title, 1);
    QLabel* closed = cvrPanelLabel(cvrClosedAtText(record.closedAt), 12, 700, QColor(0xFF5B21B6), banner);
    closed->setObjectName(QStringLiteral("cvrClosedBannerWhen"));
    layout->addWidget(closed);
    return banner;
}

QWidget* cvrClosedPeriodReview(const CvrRecord& record, QWidget* parent) {
    auto* review = new QWidget(parent);
    review->setObjectName(QStringLiteral("cvrClosedReview"));
    auto* layout = new QVBoxLayout(review);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(12);
    layout->addWidget(cvrPanelLabel(QStringLiteral("Period detail"), 20, 900, kReviewLight, review));
    const QList<CvrClosedReviewGroup> groups = cvrClosedReviewGroups(record);
    // A record without any group still gets the heading, with a panel that says so in place of the
    // cards.
    if (groups.isEmpty()) {
        QLabel* empty = cvrPanelLabel(QStringLiteral("No CVR cost lines were recorded in this period."), 13, 500,
                                      QColor(0xFF64748B), nullptr);
        empty->setObjectName(QStringLiteral("cvrClosedReviewEmpty"));
        layout->addWidget(new PortalPanel(empty, QMargins(18, 18, 18, 18), true, review));
    }
    for (const CvrClosedReviewGroup& group : groups) {
        layout->addWidget(reviewGroup(record, group, review));
    }
    return review;
}

} // namespace corvane::cvr
