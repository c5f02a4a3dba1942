/*
 * Builds the cards, tiles, rows and tables of the portfolio report as Qt widgets from the values
 * passed in. Each builder makes a container with an object name and fills it through two label
 * helpers: portfolioLabel for text that may claim its own width, elided for text that must fit the
 * width it is given. The metric, stage, outcome and coverage cards share tintedCard as their base,
 * and the breakdown panel hands its rows to the report table, which gives way to the empty state
 * when there are none. Every widget belongs to its Qt parent, so a changed value needs a new
 * widget.
 */
#include "features/reports/presentation/portfolio/portfolio_report_widgets.h"

#include "features/reports/domain/portfolio/portfolio_report_formats.h"
#include "core/theme/readable_ink.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QScrollBar>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace corvane::reports {
namespace {

// Held as text, not as a QColor, because it is pasted into style sheets through their %1 places.
const QString kPortfolioInk = QStringLiteral("#111832");
// Deep enough to read on the cards' tints, not only on white.
const QString kPortfolioMuted = QStringLiteral("#475569");

// The label belongs to the parent, so callers only place it in a layout. It keeps QLabel's normal
// size hint, so a long text can widen its container; use elided() where that must not happen.
QLabel* portfolioLabel(const QString& text, const QString& objectName, const QString& style, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(objectName);
    label->setStyleSheet(style);
    return label;
}

// A label that cuts its text with an ellipsis instead of widening its card.
class ElidedLabel : public QLabel {
public:
    // The Ignored policy makes the layout disregard the text's width, which is what lets a fixed
    // or shared width win over a long name. Such a label gets only the width the layout hands out.
    // The tooltip keeps the whole text within reach when it is cut.
    ElidedLabel(const QString& text, QWidget* parent) : QLabel(text, parent), m_full(text) {
        setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        setToolTip(text);
    }
    QString fullText() const { return m_full; }

protected:
    // Cuts afresh from m_full on each resize, never from the text on show, so a label that grows
    // again gets its lost letters back. The shortened text cannot start a loop of width changes,
    // because the layout ignores this label's preferred width.
    void resizeEvent(QResizeEvent* event) override {
        QLabel::setText(fontMetrics().elidedText(m_full, Qt::ElideRight, std::max(0, width())));
        QLabel::resizeEvent(event);
    }

private:
    // The uncut text; after a resize, text() may return the shortened form.
    QString m_full;
};

// Counterpart of portfolioLabel for text of unknown length. It returns a plain QLabel, so callers
// need not know the eliding class, which exists only in this source file.
QLabel* elided(const QString& text, const QString& objectName, const QString& style, QWidget* parent) {
    auto* label = new ElidedLabel(text, parent);
    label->setObjectName(objectName);
    label->setStyleSheet(style);
    // Tests and screen readers read the whole text.
    label->setAccessibleName(text);
    // Makes the uncut text readable through QObject::property on a plain QLabel pointer, where
    // text() may give the cut one.
    label->setProperty("fullText", text);
    return label;
}

// Base of the coloured cards. The style rule names the object because QLabel is itself a QFrame: a
// bare QFrame rule would draw the border and background around each label inside the card as well.
QFrame* tintedCard(const QString& objectName, const QColor& colour, QWidget* parent) {
    auto* card = new QFrame(parent);
    card->setObjectName(objectName);
    QColor tint = colour;
    // An alpha of 0.08 becomes 0x14 and the border's 0.25 becomes 0x40, so #16A34A gives a fill of
    // #1416a34a and a border of #4016a34a. HexArgb is needed to write the alpha; the default
    // name() drops it and the card would be filled solid.
    tint.setAlphaF(0.08);
    QColor border = colour;
    border.setAlphaF(0.25);
    card->setStyleSheet(QStringLiteral("QFrame#%1 { background: %2; border: 1px solid %3; border-radius: 14px; }")
                            .arg(objectName, tint.name(QColor::HexArgb), border.name(QColor::HexArgb)));
    return card;
}

} // namespace

// Takes over the content widget, which must not be null. The title stays on one line while the
// subtitle wraps, so a long title can widen the section and a long subtitle only makes it taller.
QWidget* portfolioPremiumSection(const QString& title, const QString& subtitle, QWidget* content, QWidget* parent) {
    auto* section = new QFrame(parent);
    section->setObjectName(QStringLiteral("portfolioSection"));
    section->setStyleSheet(QStringLiteral("QFrame#portfolioSection { background: #FFFFFF; border: 1px solid #E2E8F0; border-radius: 18px; }"));
    auto* layout = new QVBoxLayout(section);
    layout->setContentsMargins(22, 20, 22, 22);
    layout->setSpacing(6);
    auto* heading = portfolioLabel(title, QStringLiteral("portfolioSectionTitle"),
                                   QStringLiteral("color: %1; font-size: 19px; font-weight: 700;").arg(kPortfolioInk), section);
    auto* line = portfolioLabel(subtitle, QStringLiteral("portfolioSectionSubtitle"),
                                QStringLiteral("color: %1; font-size: 13px;").arg(kPortfolioMuted), section);
    line->setWordWrap(true);
    layout->addWidget(heading);
    layout->addWidget(line);
    layout->addSpacing(10);
    // From here the section owns the content and deletes it with itself, whatever parent the
    // caller built it with.
    content->setParent(section);
    layout->addWidget(content);
    return section;
}

// The fixed width keeps a row of these cards even. With 14 px margins on both sides at most 162 px
// remain for the value, so a longer one is cut and stays whole in its tooltip.
QWidget* portfolioMetricCard(const QString& label, const QString& value, const QColor& colour, QWidget* parent) {
    QFrame* card = tintedCard(QStringLiteral("metricCard"), colour, parent);
    card->setFixedWidth(190);
    // Keeps the label in the caller's spelling; the visible one is in upper case.
    card->setProperty("metricLabel", label);
    auto* layout = new QVBoxLayout(card);
    layout->setContentsMargins(14, 12, 14, 12);
    layout->setSpacing(6);
    layout->addWidget(portfolioLabel(label.toUpper(), QStringLiteral("metricLabel"),
                                     QStringLiteral("color: %1; font-size: 11px; font-weight: 600; background: transparent; border: none;")
                                         .arg(kPortfolioMuted),
                                     card));
    // The 0.08 repeats tintedCard's alpha, so that the ink is chosen against the tint the card
    // really shows. Change the two together.
    layout->addWidget(elided(value, QStringLiteral("metricValue"),
                             QStringLiteral("color: %1; font-size: 20px; font-weight: 700; background: transparent; border: none;")
                                 .arg(readableInk(colour, tintOver(colour, 0.08)).name()),
                             card));
    return card;
}

// The count is a plain label and shows in full, while the name and the money value are elided to
// the card's fixed width. The caller's colour reaches only the tint, the border and the dot; the
// texts keep the shared inks.
QWidget* portfolioStageCard(const QString& name, int count, double value, const QColor& colour, QWidget* parent) {
    QFrame* card = tintedCard(QStringLiteral("stageCard"), colour, parent);
    card->setFixedWidth(180);
    card->setProperty("stageName", name);
    auto* layout = new QVBoxLayout(card);
    layout->setContentsMargins(14, 12, 14, 12);
    auto* top = new QHBoxLayout();
    auto* dot = new QLabel(card);
    // Half of this size is the 5 px radius below, which turns the square into a circle.
    dot->setFixedSize(10, 10);
    dot->setStyleSheet(QStringLiteral("background: %1; border-radius: 5px; border: none;").arg(colour.name()));
    top->addWidget(dot);
    top->addWidget(portfolioLabel(QString::number(count), QStringLiteral("stageCount"),
                                  QStringLiteral("color: %1; font-size: 26px; font-weight: 700; background: transparent; border: none;")
                                      .arg(kPortfolioInk),
                                  card));
    top->addStretch(1);
    layout->addLayout(top);
    layout->addWidget(elided(name, QStringLiteral("stageName"),
                             QStringLiteral("color: %1; font-weight: 600; background: transparent; border: none;").arg(kPortfolioInk), card));
    layout->addWidget(elided(portfolioMoney(value), QStringLiteral("stageValue"),
                             QStringLiteral("color: %1; background: transparent; border: none;").arg(kPortfolioMuted), card));
    return card;
}

// Sets no width of its own, unlike the metric, stage and coverage cards, so the layout around it
// decides how wide it gets.
QWidget* portfolioOutcomeTile(const QString& label, int count, double value, const QColor& colour, QWidget* parent) {
    QFrame* tile = tintedCard(QStringLiteral("outcomeTile"), colour, parent);
    tile->setProperty("outcomeLabel", label);
    auto* layout = new QVBoxLayout(tile);
    layout->setContentsMargins(14, 12, 14, 12);
    layout->addWidget(portfolioLabel(label, QStringLiteral("outcomeLabel"),
                                     QStringLiteral("color: %1; font-weight: 700; background: transparent; border: none;").arg(colour.name()),
                                     tile));
    // Only a count of exactly 1 takes the singular: 0 gives "0 projects", 1 gives "1 project".
    layout->addWidget(elided(QString::number(count) + (count == 1 ? QStringLiteral(" project \u00B7 ") : QStringLiteral(" projects \u00B7 ")) + portfolioMoney(value),
                             QStringLiteral("outcomeValue"),
                             QStringLiteral("color: %1; background: transparent; border: none;").arg(kPortfolioInk), tile));
    return tile;
}

// A total of 0 counts as a share of 0 and so gives red, without dividing by zero. The limits
// belong to the better colour: 9 of 10 is green, 17 of 20 (0.85) is amber, 6 of 10 is still amber
// and 1 of 2 is red.
QColor portfolioCoverageColour(int count, int total) {
    const double share = total == 0 ? 0.0 : double(count) / double(total);
    if (share >= 0.9) {
        return QColor(0x16, 0xA3, 0x4A);
    }
    if (share >= 0.6) {
        return QColor(0xF5, 0x9E, 0x0B);
    }
    return QColor(0xDC, 0x26, 0x26);
}

// The percentage is rounded to a whole number, while the colour is picked from the unrounded
// share. For example, 43 of 48 is 0.896, which reads "90%" but is coloured amber. A total of 0
// reads "0 of 0 · 0%".
QString portfolioCoverageText(int count, int total) {
    const double share = total == 0 ? 0.0 : double(count) / double(total);
    return QStringLiteral("%1 of %2 \u00B7 %3%").arg(count).arg(total).arg(QString::number(share * 100, 'f', 0));
}

// Text and colour both come from the same count and total, through the two functions above, so a
// new threshold needs a change only in portfolioCoverageColour.
QWidget* portfolioCoverageCard(const QString& label, int count, int total, QWidget* parent) {
    const QColor colour = portfolioCoverageColour(count, total);
    QFrame* card = tintedCard(QStringLiteral("coverageCard"), colour, parent);
    card->setFixedWidth(220);
    card->setProperty("coverageLabel", label);
    // Lets the chosen colour be read back as "#rrggbb" without taking the style sheet apart.
    card->setProperty("coverageColour", colour.name());
    auto* layout = new QVBoxLayout(card);
    layout->setContentsMargins(14, 12, 14, 12);
    layout->addWidget(elided(label, QStringLiteral("coverageLabel"),
                             QStringLiteral("color: %1; font-weight: 600; background: transparent; border: none;").arg(kPortfolioInk), card));
    layout->addWidget(portfolioLabel(portfolioCoverageText(count, total), QStringLiteral("coverageValue"),
                                     QStringLiteral("color: %1; font-size: 16px; font-weight: 700; background: transparent; border: none;")
                                         .arg(colour.name()),
                                     card));
    return card;
}

// Both texts are elided, so the holder asks for no width of its own and the row around it must
// share some out. The property keeps the label as the caller spelt it.
QWidget* portfolioRowValue(const QString& label, const QString& value, QWidget* parent) {
    auto* holder = new QWidget(parent);
    holder->setObjectName(QStringLiteral("rowValue"));
    holder->setProperty("rowValueLabel", label);
    auto* layout = new QVBoxLayout(holder);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    layout->addWidget(elided(label.toUpper(), QStringLiteral("rowValueLabel"),
                             QStringLiteral("color: %1; font-size: 10px;").arg(kPortfolioMuted), holder));
    layout->addWidget(elided(value, QStringLiteral("rowValueText"),
                             QStringLiteral("color: %1; font-weight: 700;").arg(kPortfolioInk), holder));
    return holder;
}

// The name block has stretch 3 and the four values 1 each. As their labels ask for no width, the
// stretches alone divide the row: the name gets about 3/7 and each value 1/7, which keeps the
// columns of rows of equal width in line however long the texts are.
QWidget* portfolioFinancialProjectRow(const PortfolioProjectReportSummary& project, QWidget* parent) {
    auto* row = new QFrame(parent);
    row->setObjectName(QStringLiteral("financialProjectRow"));
    row->setStyleSheet(QStringLiteral("QFrame#financialProjectRow { border: 1px solid #E2E8F0; border-radius: 12px; background: #F8FAFC; }"));
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(14, 10, 14, 10);
    auto* name = new QWidget(row);
    auto* nameLayout = new QVBoxLayout(name);
    nameLayout->setContentsMargins(0, 0, 0, 0);
    nameLayout->setSpacing(2);
    nameLayout->addWidget(elided(project.projectName, QStringLiteral("financialProjectName"),
                                 QStringLiteral("color: %1; font-weight: 700;").arg(kPortfolioInk), name));
    nameLayout->addWidget(elided(project.clientName + QStringLiteral(" \u00B7 ") + project.statusLabel,
                                 QStringLiteral("financialProjectClient"), QStringLiteral("color: %1;").arg(kPortfolioMuted), name));
    layout->addWidget(name, 3);
    const QString noCvr = QStringLiteral("No CVR");
    layout->addWidget(portfolioRowValue(QStringLiteral("Approved"), portfolioMoney(project.approvedValue), row), 1);
    // The check is for a missing value, not for zero: a valuation of 0 that is present is shown as
    // money, and only an absent one reads "Not set". The two forecast figures below work the same
    // way with "No CVR".
    layout->addWidget(portfolioRowValue(QStringLiteral("Valued"),
                                        project.valuedToDate ? portfolioMoney(*project.valuedToDate) : QStringLiteral("Not set"), row),
                      1);
    layout->addWidget(portfolioRowValue(QStringLiteral("Forecast profit"),
                                        project.forecastProfit ? portfolioMoney(*project.forecastProfit) : noCvr, row),
                      1);
    // The margin is already a percentage and is passed on as it is, unlike the win rates in the
    // breakdown panel.
    layout->addWidget(portfolioRowValue(QStringLiteral("Margin"),
                                        project.forecastMarginPercent ? portfolioPercentHeld(*project.forecastMarginPercent) : noCvr,
                                        row),
                      1);
    return row;
}

// Also what portfolioReportTable returns in place of a table without rows, so it can turn up
// wherever a table is asked for.
QWidget* portfolioEmptyReportState(QWidget* parent) {
    auto* box = new QFrame(parent);
    box->setObjectName(QStringLiteral("portfolioEmptyState"));
    box->setStyleSheet(QStringLiteral("QFrame#portfolioEmptyState { background: #F8FAFC; border: 1px solid #E2E8F0; border-radius: 12px; }"));
    auto* layout = new QVBoxLayout(box);
    layout->setContentsMargins(16, 14, 16, 14);
    layout->addWidget(portfolioLabel(QStringLiteral("No records fall within this reporting period."),
                                     QStringLiteral("portfolioEmptyText"),
                                     QStringLiteral("color: %1; background: transparent; border: none;").arg(kPortfolioMuted), box));
    return box;
}

// The result is not always a QTableWidget, so callers must treat it as a plain widget. The
// headings set the number of columns; texts beyond the last heading are left out. The table is for
// reading only: no editing, selection or keyboard focus.
QWidget* portfolioReportTable(const QStringList& headings, const QList<QStringList>& rows, QWidget* parent) {
    if (rows.isEmpty()) {
        return portfolioEmptyReportState(parent);
    }
    auto* table = new QTableWidget(int(rows.size()), int(headings.size()), parent);
    table->setObjectName(QStringLiteral("portfolioReportTable"));
    QStringList upper;
    for (const QString& heading : headings) {
        upper.append(heading.toUpper());
    }
    table->setHorizontalHeaderLabels(upper);
    table->verticalHeader()->hide();
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setSelectionMode(QAbstractItemView::NoSelection);
    table->setFocusPolicy(Qt::NoFocus);
    table->setWordWrap(false);
    table->setTextElideMode(Qt::ElideRight);
    table->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    table->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    table->setStyleSheet(QStringLiteral("QTableWidget { background: #FFFFFF; color: %1; border: 1px solid #E2E8F0; border-radius: 10px;"
                                        " gridline-color: #EEF2F7; }"
                                        " QHeaderView::section { background: #EEF2FF; color: %1; font-size: 11px; font-weight: 700;"
                                        " border: none; padding: 6px 10px; }")
                             .arg(kPortfolioInk));
    QFont bold = table->font();
    bold.setBold(true);
    for (int r = 0; r < rows.size(); ++r) {
        for (int c = 0; c < headings.size(); ++c) {
            const QString text = c < rows[r].size() ? rows[r][c] : QStringLiteral("\u2013");
            auto* item = new QTableWidgetItem(text);
            if (c == 0) {
                item->setFont(bold);
            }
            // The table takes ownership of the item here.
            table->setItem(r, c, item);
        }
    }
    QHeaderView* header = table->horizontalHeader();
    header->setStretchLastSection(true);
    header->setMinimumSectionSize(90);
    // Must run before the loop below, which starts from the measured widths.
    table->resizeColumnsToContents();
    for (int c = 0; c < headings.size(); ++c) {
        const int low = c == 0 ? 130 : 90;
        const int high = c == 0 ? 250 : 190;
        // Adds 12 px of air, then limits the result: 130 to 250 px for the first column, 90 to 190
        // px for the others. Contents of 100 px give 130 in the first column and 112 elsewhere;
        // contents of 300 px give 250 and 190, and the text is elided. The last column may still
        // stretch to fill spare width.
        table->setColumnWidth(c, std::clamp(table->columnWidth(c) + 12, low, high));
    }
    table->resizeRowsToContents();
    // Adds up the full height of the table, with 2 px for its top and bottom border. The loop
    // reads each row's height back after limiting it to 48 to 58 px, so the sum matches what is
    // drawn: a 30 px header and three 48 px rows give 176.
    int height = header->height() + 2;
    for (int r = 0; r < rows.size(); ++r) {
        table->setRowHeight(r, std::clamp(table->rowHeight(r), 48, 58));
        height += table->rowHeight(r);
    }
    // The table scrolls sideways only; the report's page scrolls down.
    table->setMinimumHeight(height + table->horizontalScrollBar()->sizeHint().height());
    table->setMaximumHeight(height + table->horizontalScrollBar()->sizeHint().height());
    return table;
}

// Without a title, neither the heading nor the "panelTitle" property is created. An empty list of
// groups leads to the empty state below the title.
QWidget* portfolioBreakdownPanel(const std::optional<QString>& title, const QList<TenderBreakdown>& groups, QWidget* parent) {
    auto* panel = new QWidget(parent);
    panel->setObjectName(QStringLiteral("breakdownPanel"));
    auto* layout = new QVBoxLayout(panel);
    layout->setContentsMargins(0, 0, 0, 0);
    if (title) {
        panel->setProperty("panelTitle", *title);
        layout->addWidget(portfolioLabel(*title, QStringLiteral("breakdownTitle"),
                                         QStringLiteral("color: %1; font-size: 15px; font-weight: 700;").arg(kPortfolioInk), panel));
    }
    QList<QStringList> rows;
    // The groups are taken in the order given, so the caller's sorting decides which ones appear.
    // A shorter list is used whole.
    for (const TenderBreakdown& group : groups.mid(0, 12)) {
        // The seven texts must keep the order of the headings below, because the table pairs them
        // by position only. The win rates are multiplied by 100 first, so a rate of 0.25 is
        // formatted as 25 percent.
        rows.append({group.name, QString::number(group.tenders.size()), portfolioMoney(group.totalValue()),
                     QString::number(group.won().size()), portfolioMoney(group.securedValue()),
                     portfolioPercentHeld(group.countWinRate() * 100), portfolioPercentHeld(group.valueWinRate() * 100)});
    }
    layout->addWidget(portfolioReportTable({QStringLiteral("Name"), QStringLiteral("Opportunities"), QStringLiteral("Value"),
                                            QStringLiteral("Wins"), QStringLiteral("Secured"), QStringLiteral("Count win rate"),
                                            QStringLiteral("Value win rate")},
                                           rows, panel));
    return panel;
}

// The lines are fixed text and do not depend on the report's figures.
QWidget* portfolioManagementActions(QWidget* parent) {
    auto* box = new QFrame(parent);
    box->setObjectName(QStringLiteral("managementActions"));
    box->setStyleSheet(QStringLiteral("QFrame#managementActions { background: #F5F3FF; border: 1px solid #DDD6FE; border-radius: 14px; }"));
    auto* layout = new QVBoxLayout(box);
    layout->setContentsMargins(16, 14, 16, 14);
    layout->addWidget(portfolioLabel(QStringLiteral("Management controls carried into the report"), QStringLiteral("managementHeading"),
                                     QStringLiteral("color: %1; font-weight: 700; background: transparent; border: none;").arg(kPortfolioInk),
                                     box));
    for (const char* text : {"Review count conversion and value conversion separately.",
                             "Review client and workstream performance alongside sample size.",
                             "Escalate tenders priced below the company margin target.",
                             "Keep live, submitted and provisional values separate from secured work.",
                             "Review monthly output against weighted and rolling three-month targets."}) {
        auto* line = new QWidget(box);
        line->setObjectName(QStringLiteral("actionLine"));
        auto* row = new QHBoxLayout(line);
        row->setContentsMargins(0, 0, 0, 0);
        row->addWidget(portfolioLabel(QStringLiteral("\u2714"), QStringLiteral("actionLineIcon"),
                                      QStringLiteral("color: #5B52F0; background: transparent; border: none;"), line));
        auto* label = portfolioLabel(QString::fromUtf8(text), QStringLiteral("actionLineText"),
                                     QStringLiteral("color: %1; background: transparent; border: none;").arg(kPortfolioInk), line);
        label->setWordWrap(true);
        // The stretch gives the text all the width beside the tick, so it wraps only when that is
        // used up.
        row->addWidget(label, 1);
        layout->addWidget(line);
    }
    return box;
}

} // namespace corvane::reports
