/*
 * Builds the sheet's read-only widgets from a pack, a list of site records or a list of weather
 * days. Each public builder returns a new top widget without a parent, which the caller has to
 * place or own; the widgets inside it are owned through its layouts. Nothing is connected to the
 * data afterwards, so a change shows only when the panel is built again. The text helpers for the
 * chips and the risk cards are separate functions and can be used without creating widgets.
 */
#include "features/reports/presentation/progress_report_sheet_panels.h"

#include "features/reports/domain/progress_report_sheet_texts.h"
#include "shared/widgets/glyph_pixmap.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include <algorithm>

namespace corvane::reports {

namespace {

// The style rule selects by object name, so background and border apply to the frame and not to
// the labels inside it. Renaming a frame after this call would detach it from its style.
QFrame* sheetPanelFrame(const QString& name) {
    auto* frame = new QFrame;
    frame->setObjectName(name);
    frame->setStyleSheet(QStringLiteral("#%1 { background: #FFFFFF; border: 1px solid #E2E8F0; border-radius: 14px; }").arg(name));
    return frame;
}

// Stacks caption, value and accent bar from top to bottom. The labels are created without a parent
// and pass to the tile when they are added to its layout.
QWidget* summaryTile(const QString& label, const QString& value, const QColor& accent) {
    QFrame* tile = sheetPanelFrame(QStringLiteral("progressReportTile"));
    auto* layout = new QVBoxLayout(tile);
    layout->setContentsMargins(14, 12, 14, 12);
    layout->setSpacing(4);
    auto* caption = new QLabel(label);
    caption->setStyleSheet(QStringLiteral("color: #475569; font-size: 12px; border: none;"));
    layout->addWidget(caption);
    auto* shown = new QLabel(value);
    shown->setObjectName(QStringLiteral("progressReportTileValue"));
    shown->setStyleSheet(QStringLiteral("color: #0F172A; font-size: 18px; font-weight: 800; border: none;"));
    layout->addWidget(shown);
    auto* bar = new QFrame;
    bar->setFixedHeight(4);
    // QColor::name() gives the "#rrggbb" form that the style sheet needs, for example "#22c55e".
    bar->setStyleSheet(QStringLiteral("background: %1; border: none; border-radius: 2px;").arg(accent.name()));
    layout->addWidget(bar);
    return tile;
}

// The forecast date takes precedence over the proposed one. With neither set the result is a null
// QDate, which callers must test with isValid().
QDate handoverDateOf(const projects::Project& project) {
    const std::optional<DateTime>& handover = project.forecastHandoverDate ? project.forecastHandoverDate
                                                                           : project.proposedHandoverDate;
    return handover ? handover->date() : QDate();
}

// A card's record lines, each kept to one line of the card's width and cut with an ellipsis.
class RiskCardLines final : public QLabel {
public:
    // The full text goes into the tooltip, so whatever the ellipsis or the line limit hides can
    // still be read there.
    explicit RiskCardLines(QString text) : m_text(std::move(text)) {
        setToolTip(m_text);
        setMinimumWidth(60);
        // Ignoring the horizontal size hint keeps a long title from widening its card: the layout
        // decides the width and the text is cut to fit.
        setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        showElided();
    }

protected:
    void resizeEvent(QResizeEvent* event) override {
        QLabel::resizeEvent(event);
        // The width is already the new one when the event arrives. Cutting starts again from
        // m_text, so a card that grows gets its hidden words back.
        showElided();
    }

private:
    void showElided() {
        // Limits the label to three lines, even if a title contains line breaks of its own.
        QStringList shown = m_text.split(QLatin1Char('\n')).mid(0, 3);
        for (QString& line : shown) {
            // The floor of 60 matches the minimum width set in the constructor, so a very narrow
            // label still gets a usable cut.
            line = fontMetrics().elidedText(line, Qt::ElideRight, std::max(width(), 60));
        }
        const QString text = shown.join(QLatin1Char('\n'));
        // Setting a label's text can ask for a new layout, and this runs on every resize, so an
        // unchanged result is not set again. The local variable hides QLabel::text(), hence the
        // explicit this.
        if (text != this->text()) {
            setText(text);
        }
    }

    // The uncut text. The label's own text holds the shortened version and cannot serve as the
    // source for the next cut.
    QString m_text;
};

// The heading counts the whole list while the lines below show at most two records: five records
// give "5" above two lines.
QWidget* riskCard(const QString& title, const QList<actions::ProjectActionItem>& records) {
    QFrame* card = sheetPanelFrame(QStringLiteral("progressReportRiskCard"));
    auto* layout = new QVBoxLayout(card);
    layout->setContentsMargins(12, 10, 12, 10);
    layout->setSpacing(4);
    auto* heading = new QHBoxLayout;
    auto* name = new QLabel(title);
    name->setStyleSheet(QStringLiteral("font-weight: 700; color: #0F172A; border: none;"));
    heading->addWidget(name, 1);
    auto* count = new QLabel(QString::number(records.size()));
    count->setObjectName(QStringLiteral("progressReportRiskCount"));
    // Grey for a count of zero, red as soon as there is one record.
    count->setStyleSheet(QStringLiteral("font-weight: 800; font-size: 16px; color: %1; border: none;")
                             .arg(records.isEmpty() ? QStringLiteral("#64748B") : QStringLiteral("#DC2626")));
    heading->addWidget(count);
    layout->addLayout(heading);
    auto* lines = new RiskCardLines(progressReportRiskCardText(records));
    lines->setObjectName(QStringLiteral("progressReportRiskRecords"));
    lines->setStyleSheet(QStringLiteral("color: #475569; border: none;"));
    layout->addWidget(lines);
    // Takes up the spare height when the grid stretches the card to match a taller neighbour,
    // which keeps the text at the top.
    layout->addStretch(1);
    return card;
}

} // namespace

QWidget* progressReportSummaryStrip(const ProgressReportPack& pack) {
    auto* strip = new QWidget;
    strip->setObjectName(QStringLiteral("progressReportSummaryStrip"));
    auto* layout = new QHBoxLayout(strip);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(10);
    // QColor built from a bare RGB number ignores the alpha byte, so six hex digits give an opaque
    // colour.
    layout->addWidget(summaryTile(QStringLiteral("Actual"), QString::number(pack.actualProgress()) + QLatin1Char('%'), QColor(0x22C55E)));
    layout->addWidget(summaryTile(QStringLiteral("Planned"), QString::number(pack.plannedProgress()) + QLatin1Char('%'), QColor(0x6C63FF)));
    layout->addWidget(summaryTile(QStringLiteral("Week"), pack.projectWeekLabel(), QColor(0x0EA5E9)));
    // Counts the pack's past due tasks. The past due cards in the actions panel count register
    // records instead, so the figures need not agree.
    layout->addWidget(summaryTile(QStringLiteral("Past due"), QString::number(pack.pastDueTasks().size()), QColor(0xEF4444)));
    return strip;
}

QStringList progressReportContextChips(const ProgressReportPack& pack) {
    const ProgressReportPackFields& fields = pack.fields();
    const projects::Project& project = fields.project;
    const QDate handover = handoverDateOf(project);
    return {
        QStringLiteral("Start on site: ") + progressReportShortDate(fields.projectStartDate),
        QStringLiteral("Handover: ") + progressReportShortDate(handover.isValid() ? std::optional<QDate>(handover) : std::nullopt),
        QStringLiteral("Project week: ") + pack.projectWeekLabel(),
        progressReportShortRoleLabel(fields.projectManagerTitle, QStringLiteral("PM")) + QStringLiteral(": ") +
            progressReportCleanProjectText(project.projectManagerName),
        progressReportShortRoleLabel(fields.siteManagerTitle, QStringLiteral("SM")) + QStringLiteral(": ") +
            progressReportCleanProjectText(project.siteManagerName),
    };
}

QWidget* progressReportContextPanel(const ProgressReportPack& pack) {
    QFrame* panel = sheetPanelFrame(QStringLiteral("progressReportContextPanel"));
    auto* layout = new QVBoxLayout(panel);
    layout->setContentsMargins(16, 14, 16, 14);
    layout->setSpacing(6);
    auto* name = new QLabel(pack.fields().project.projectName);
    name->setObjectName(QStringLiteral("progressReportProjectName"));
    name->setStyleSheet(QStringLiteral("font-weight: 800; font-size: 15px; color: #0F172A; border: none;"));
    layout->addWidget(name);
    const QString address = pack.fields().project.siteAddress.value_or(QString()).trimmed();
    // An address that is missing or made of spaces adds no label, so it leaves no gap above the
    // chips.
    if (!address.isEmpty()) {
        auto* shown = new QLabel(address);
        shown->setObjectName(QStringLiteral("progressReportSiteAddress"));
        shown->setWordWrap(true);
        shown->setStyleSheet(QStringLiteral("color: #475569; border: none;"));
        layout->addWidget(shown);
    }
    auto* chips = new QHBoxLayout;
    chips->setSpacing(8);
    for (const QString& text : progressReportContextChips(pack)) {
        auto* chip = new QLabel(text);
        chip->setObjectName(QStringLiteral("progressReportDetailChip"));
        chip->setStyleSheet(QStringLiteral("background: #F1F5F9; color: #334155; border: 1px solid #E2E8F0;"
                                           " border-radius: 12px; padding: 4px 10px;"));
        chips->addWidget(chip);
    }
    // Keeps the chips together at the left instead of spreading them over the panel's width.
    chips->addStretch(1);
    layout->addLayout(chips);
    return panel;
}

// The result is never empty, so a card always has a line to show.
QString progressReportRiskCardText(const QList<actions::ProjectActionItem>& records) {
    if (records.isEmpty()) {
        return QStringLiteral("None currently identified.");
    }
    QStringList lines;
    // There is no sorting here: the order of the incoming list decides which two records appear. A
    // shorter list is used whole.
    for (const actions::ProjectActionItem& record : records.mid(0, 2)) {
        lines.append(record.displayReference() + QStringLiteral(": ") + record.title);
    }
    return lines.join(QLatin1Char('\n'));
}

QWidget* progressReportActionsRiskPanel(const QList<actions::ProjectActionItem>& siteRecords,
                                        const ProgressReportPeriod& period) {
    QFrame* panel = sheetPanelFrame(QStringLiteral("progressReportActionsRiskPanel"));
    auto* layout = new QVBoxLayout(panel);
    layout->setContentsMargins(16, 14, 16, 14);
    layout->setSpacing(10);
    auto* header = new QLabel(QStringLiteral("Automatically populated from Project Records"));
    header->setStyleSheet(QStringLiteral("color: #475569; font-weight: 600; border: none;"));
    layout->addWidget(header);
    // Filtered once, and all four groupings below read this list, so a record left out here is
    // missing from the cards and from their counts.
    const QList<actions::ProjectActionItem> open = report_gathering::openActionRegisterItems(siteRecords);
    auto* cards = new QGridLayout;
    cards->setSpacing(10);
    // The four cards share row 0 of the grid, which gives them a common height.
    cards->addWidget(riskCard(QStringLiteral("Past due RFIs"), report_gathering::pastDueRfiItems(open, period)), 0, 0);
    cards->addWidget(riskCard(QStringLiteral("Past due actions"), report_gathering::pastDueActionItems(open, period)), 0, 1);
    cards->addWidget(riskCard(QStringLiteral("Carry-forward RFIs"), report_gathering::carriedForwardRfiItems(open, period)), 0, 2);
    cards->addWidget(riskCard(QStringLiteral("Carry-forward actions"), report_gathering::carriedForwardActionItems(open, period)), 0, 3);
    layout->addLayout(cards);
    return panel;
}

QWidget* progressReportWeatherSourceNote(const QList<project_weather::ProjectWeatherDay>& weatherDays, const ProgressReportPeriod& period) {
    auto* note = new QWidget;
    auto* layout = new QHBoxLayout(note);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(8);
    auto* drop = new QLabel;
    drop->setPixmap(glyphPixmap(QStringLiteral("\u2602"), QColor(0x0EA5E9), 18));
    layout->addWidget(drop, 0, Qt::AlignTop);
    const qsizetype stored = report_gathering::weatherEntriesThisPeriod(weatherDays, period).size();
    // The first arg call fills %1 and the second fills %2, so their order matters: 5 stored
    // entries in a 7-day period read "5 of 7 report days".
    auto* text = new QLabel(QStringLiteral("%1 of %2 report days have verified weather entries. Missing days will be listed as "
                                           "awaiting verified weather entry.")
                                .arg(stored)
                                .arg(report_gathering::reportDayCount(period)));
    text->setObjectName(QStringLiteral("progressReportWeatherNote"));
    text->setWordWrap(true);
    // The text takes the remaining width and wraps there, while the top-aligned glyph stays level
    // with its first line.
    layout->addWidget(text, 1);
    return note;
}

} // namespace corvane::reports
