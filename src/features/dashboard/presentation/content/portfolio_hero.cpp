/*
 * Draws the "Today's Portfolio" hero: a header above a grid of cards, which are a financial
 * overview and tender returns where the inputs ask for them, then three lists of projects by date.
 * New inputs and a list's toggle both lead to redraw(), which builds the cards anew and ends in
 * arrange(), where the width decides their places. A resize moves the existing cards only when it
 * changes the arrangement. The expanded flags belong to the hero, so a list stays open although
 * its card is replaced. The helpers above the class each build one card or part of it and reach
 * the hero only through callbacks.
 */
#include "features/dashboard/presentation/content/portfolio_hero.h"

#include "core/time/clock.h"
#include "core/theme/portal_theme.h"
#include "features/dashboard/domain/dashboard_text.h"
#include "features/dashboard/presentation/content/portfolio_hero_figures.h"
#include "features/dashboard/presentation/content/portfolio_summary_metric.h"
#include "features/dashboard/presentation/panels/panel_header.h"
#include "shared/widgets/glyph_pixmap.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QVBoxLayout>

namespace corvane::dashboard {

namespace {

const QColor kHeroAccent(0x6C, 0x63, 0xFF);
const QColor kHeroAmber(0xF5, 0x9E, 0x0B);

// Takes the colour by value, so the shared constants keep their full opacity. Alpha runs from 0 to
// 255: the 36 behind a pill is about 14 %, the 22 behind an empty list about 9 %.
QColor heroTint(QColor colour, int alpha) {
    colour.setAlpha(alpha);
    return colour;
}

QLabel* heroText(const QString& text, const QString& objectName, const QString& style, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(objectName);
    label->setStyleSheet(style);
    return label;
}

// A label that keeps to one line and ends in an ellipsis when the card is narrow.
class HeroElidedLabel final : public QLabel {
public:
    HeroElidedLabel(QString text, const QString& objectName, QWidget* parent)
        : QLabel(parent), m_full(std::move(text)) {
        setObjectName(objectName);
        // A label otherwise asks for at least the width of its text, and the layout could not make
        // it narrow enough to need an ellipsis.
        setMinimumWidth(1);
        // A screen reader gets the whole text even while the line shows it cut.
        setAccessibleName(m_full);
        setText(m_full);
    }

    QString fullText() const { return m_full; }

protected:
    void resizeEvent(QResizeEvent* event) override {
        QLabel::resizeEvent(event);
        // Cut from the full text, not from what is on show, so that widening the card brings the
        // hidden words back.
        setText(fontMetrics().elidedText(m_full, Qt::ElideRight, width()));
    }

private:
    QString m_full;
};

// A wrapped label that asks for the height its text needs at the width it was given, which the
// nested box layouts of a card would otherwise take from a guessed width.
class HeroWrappedLabel final : public QLabel {
public:
    HeroWrappedLabel(const QString& text, const QString& objectName, QWidget* parent)
        : QLabel(text, parent) {
        setObjectName(objectName);
        setWordWrap(true);
        setAlignment(Qt::AlignLeft | Qt::AlignTop);
    }

    // Until the first resize the laid-out width is 0 and QLabel's own estimate stands. After that
    // the height follows the real width: a title that fits one line at 300 pixels but needs two at
    // 120 asks for two lines once it is laid out at 120.
    QSize sizeHint() const override {
        QSize hint = QLabel::sizeHint();
        if (m_laidOutWidth > 0) {
            hint.setHeight(heightForWidth(m_laidOutWidth));
        }
        return hint;
    }
    // The width may shrink to almost nothing, but the height may not fall below what the wrapped
    // text needs, or its last lines would be cut.
    QSize minimumSizeHint() const override { return QSize(1, sizeHint().height()); }

protected:
    void resizeEvent(QResizeEvent* event) override {
        QLabel::resizeEvent(event);
        // updateGeometry() brings another layout pass and perhaps another resize. Asking only when
        // the width has changed ends that cycle, since a change of height alone asks for nothing.
        if (width() != m_laidOutWidth) {
            m_laidOutWidth = width();
            updateGeometry();
        }
    }

private:
    int m_laidOutWidth = 0;
};

// One of the hero's cards: a light panel with rounded corners inside the violet hero.
class HeroCard final : public QWidget {
public:
    explicit HeroCard(const QString& objectName, QWidget* parent)
        : QWidget(parent) {
        setObjectName(objectName);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QPainterPath path;
        // Half a pixel inwards, so that the 1-pixel border, drawn centred on the path, falls on
        // whole pixels and is not cut at the widget's edge.
        path.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 14, 14);
        // Asked at every paint, so a change of theme needs no more than a repaint here.
        const bool dark = PortalTheme::isDark(this);
        // The light fill is about 92 % opaque and lets a little of the hero show through; the dark
        // one is solid.
        painter.fillPath(path, dark ? QColor(0x1B, 0x18, 0x2E) : QColor(255, 255, 255, 235));
        painter.setPen(QPen(dark ? QColor(0x4A, 0x3F, 0x6E) : QColor(0xE4, 0xDC, 0xF7), 1));
        painter.drawPath(path);
    }
};

// A line of a list that opens what it names when clicked or activated from the keyboard.
class HeroTapLine final : public QWidget {
public:
    HeroTapLine(const QColor& bar, const QString& title, const QString& detail, std::function<void()> onTap, QWidget* parent)
        : QWidget(parent), m_onTap(std::move(onTap)) {
        setObjectName(QStringLiteral("portfolioHeroLine"));
        setCursor(Qt::PointingHandCursor);
        // Lets the line be reached with the Tab key as well as by a click, which the key handling
        // below depends on.
        setFocusPolicy(Qt::StrongFocus);
        setAccessibleName(title);
        setAccessibleDescription(detail);
        auto* row = new QHBoxLayout(this);
        row->setContentsMargins(0, 6, 4, 6);
        row->setSpacing(10);
        auto* stripe = new QWidget(this);
        stripe->setFixedWidth(4);
        stripe->setStyleSheet(QStringLiteral("background: %1; border-radius: 2px;").arg(bar.name()));
        row->addWidget(stripe);
        auto* column = new QVBoxLayout();
        column->setSpacing(2);
        column->addWidget(new HeroElidedLabel(title, QStringLiteral("portfolioHeroLineTitle"), this));
        // The title label was created inside the call above, so it is reached through the column,
        // where it is the first item. Adding something before it would style the wrong widget.
        column->itemAt(0)->widget()->setStyleSheet(
            QStringLiteral("font-weight: 800; color: %1;").arg(PortalTheme::titleText(this).name()));
        auto* detailLabel = new HeroElidedLabel(detail, QStringLiteral("portfolioHeroLineDetail"), this);
        detailLabel->setStyleSheet(QStringLiteral("font-size: 11pt; color: %1;").arg(PortalTheme::bodyText(this).name()));
        column->addWidget(detailLabel);
        row->addLayout(column, 1);
        auto* chevron = new QLabel(this);
        chevron->setPixmap(glyphPixmap(QStringLiteral("\u203A"), PortalTheme::mutedText(this), 18));
        row->addWidget(chevron);
    }

protected:
    void mouseReleaseEvent(QMouseEvent* event) override {
        // Acts on release and only inside the line, so a press can be called off by dragging away
        // before letting go.
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
            // The tap may open another page and take this line away with it, so nothing of the
            // line is used after the call.
            m_onTap();
            return;
        }
        QWidget::mouseReleaseEvent(event);
    }
    void keyPressEvent(QKeyEvent* event) override {
        // Qt reports the main key as Return and the keypad's as Enter; both count, as does Space.
        if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter || event->key() == Qt::Key_Space) {
            m_onTap();
            return;
        }
        QWidget::keyPressEvent(event);
    }

private:
    std::function<void()> m_onTap;
};

QLabel* heroPill(const QString& text, const QColor& accent, QWidget* parent) {
    const QColor ink = PortalTheme::tintedPillText(accent, parent);
    // HexArgb keeps the alpha in the colour's name, which plain name() would drop: the violet
    // accent at alpha 36 becomes #246c63ff.
    auto* pill = heroText(text, QStringLiteral("portfolioHeroPill"),
                          QStringLiteral("background: %1; color: %2; border-radius: 10px; padding: 2px 10px; font-weight: 800;")
                              .arg(heroTint(accent, 36).name(QColor::HexArgb), ink.name()),
                          parent);
    return pill;
}

// The badge and the title, with the pill (when given) under the title so the title keeps the width.
QHBoxLayout* heroCardTitle(const QString& glyph, const QColor& accent, const QString& title, QWidget* card,
                           QLabel* pill = nullptr) {
    // The row is returned without a parent and the caller must add it to the card's layout. Its
    // widgets already belong to the card, and the caller may append buttons to the row, as the
    // financial overview does.
    auto* row = new QHBoxLayout();
    row->setSpacing(10);
    // Kept at the top, so that the badge stays beside the first line when the title wraps.
    row->addWidget(new CardTitleIcon(glyph, accent, card), 0, Qt::AlignTop);
    auto* column = new QVBoxLayout();
    column->setSpacing(6);
    auto* label = new HeroWrappedLabel(title, QStringLiteral("portfolioHeroCardTitle"), card);
    label->setStyleSheet(QStringLiteral("font-size: 12pt; font-weight: 900; color: %1;").arg(PortalTheme::titleText(card).name()));
    column->addWidget(label);
    if (pill) {
        column->addWidget(pill, 0, Qt::AlignLeft);
    }
    // The title column takes all spare width, which pushes anything appended later to the right
    // end.
    row->addLayout(column, 1);
    return row;
}

// The box of a list with nothing in it.
QWidget* heroNothingDue(QWidget* badge, const QColor& tint, const QString& message, QWidget* card) {
    auto* box = new QWidget(card);
    box->setObjectName(QStringLiteral("portfolioHeroNothingDue"));
    box->setAttribute(Qt::WA_StyledBackground);
    // The selector limits the tint to the box itself; a bare background rule would also apply to
    // the labels inside and lay the translucent colour over itself.
    box->setStyleSheet(QStringLiteral("#portfolioHeroNothingDue { background: %1; border-radius: 12px; }")
                           .arg(heroTint(tint, 22).name(QColor::HexArgb)));
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(12, 12, 12, 12);
    row->setSpacing(10);
    // Callers create the badge without a parent; from here on the box owns it.
    badge->setParent(box);
    row->addWidget(badge, 0, Qt::AlignTop);
    auto* column = new QVBoxLayout();
    column->setSpacing(2);
    column->addWidget(heroText(QStringLiteral("Nothing due"), QStringLiteral("portfolioHeroNothingDueTitle"),
                               QStringLiteral("font-weight: 900; color: %1;").arg(PortalTheme::titleText(card).name()), box));
    auto* text = heroText(message, QStringLiteral("portfolioHeroNothingDueMessage"),
                          QStringLiteral("font-size: 11pt; color: %1;").arg(PortalTheme::bodyText(card).name()), box);
    text->setWordWrap(true);
    column->addWidget(text);
    row->addLayout(column, 1);
    return box;
}

QPushButton* heroToggle(bool expanded, int count, const QString& fewerText, std::function<void()> onToggle, QWidget* card) {
    // The callers make a toggle only when the count exceeds the collapsed limit, so the difference
    // is at least 1. Were the limit 3, a list of 7 would offer 4 more.
    const QString text = expanded ? fewerText : portfolioMoreInPeriod(count - kPortfolioCollapsedLines);
    auto* toggle = new QPushButton(glyphIcon(expanded ? QStringLiteral("\u25B2") : QStringLiteral("\u25BC"), kHeroAccent, {12, 16}),
                                   text, card);
    toggle->setObjectName(QStringLiteral("portfolioHeroToggle"));
    toggle->setProperty("buttonKind", QStringLiteral("text"));
    // A button draws its icon before its text; reversing the direction puts the arrow after it.
    toggle->setLayoutDirection(Qt::RightToLeft);
    toggle->setCursor(Qt::PointingHandCursor);
    // The card is the connection's context, so the callback is cut off when the card is deleted.
    // Running it has the hero replace this card, button included, which is why the hero deletes
    // old cards later and not at once.
    QObject::connect(toggle, &QPushButton::clicked, card, [onToggle = std::move(onToggle)] { onToggle(); });
    return toggle;
}

// The toggle at the left of its own row: the arrow after the text turns the button right to left,
// which would also turn an alignment given to it.
QHBoxLayout* heroToggleRow(QPushButton* toggle) {
    auto* row = new QHBoxLayout();
    row->addWidget(toggle);
    row->addStretch(1);
    return row;
}

// What sets one of the three date lists apart from the others; heroDatePanel() draws them all the
// same way.
struct HeroDatePanel {
    QString title;
    QString emptyMessage;
    // Already chosen by portfolioHeroLists(); the card neither filters nor sorts.
    QList<projects::Project> matchingProjects;
    // Picks the date a line shows, which differs by list: the project's start, its proposed
    // handover or the end of its defects period.
    std::function<std::optional<DateTime>(const projects::Project&)> dateFor;
    QColor accentColor;
    QString icon;
    // A copy of the hero's flag at building time. The toggle changes the hero's flag, and the next
    // card is built with the new value.
    bool expanded = false;
    std::function<void()> onToggleExpanded;
};

QWidget* heroDatePanel(const HeroDatePanel& panel, const QString& objectName, const DashboardRouteOpener& openRoute, QWidget* parent) {
    auto* card = new HeroCard(objectName, parent);
    auto* column = new QVBoxLayout(card);
    column->setContentsMargins(16, 16, 16, 14);
    column->setSpacing(10);
    const int count = int(panel.matchingProjects.size());
    column->addLayout(heroCardTitle(panel.icon, panel.accentColor, panel.title, card,
                                    heroPill(portfolioDuePill(count), panel.accentColor, card)));
    if (count == 0) {
        // Left without a parent, as heroNothingDue() takes it over.
        auto* check = new QLabel();
        check->setPixmap(glyphPixmap(QStringLiteral("\u2713"), panel.accentColor, 22));
        column->addWidget(heroNothingDue(check, panel.accentColor, panel.emptyMessage, card));
    } else {
        // An expanded list shows everything; a collapsed one stops at the limit, or earlier when
        // fewer projects match.
        const int shown = panel.expanded ? count : std::min(count, kPortfolioCollapsedLines);
        for (int index = 0; index < shown; ++index) {
            const projects::Project& project = panel.matchingProjects.at(index);
            // The tap holds its own copies of the project and the route opener, because the panel
            // description with its list is gone when redraw() returns. The project travels along
            // with the route as its extra value.
            column->addWidget(new HeroTapLine(panel.accentColor, project.projectName, date(panel.dateFor(project)),
                                              [openRoute, project] { openRoute(QStringLiteral("/projects/") + project.id, project); },
                                              card));
        }
        // A list that fits within the limit hides nothing and gets no toggle, even if its expanded
        // flag is still set from a longer list.
        if (count > kPortfolioCollapsedLines) {
            column->addLayout(heroToggleRow(heroToggle(panel.expanded, count, QStringLiteral("Show fewer projects"), panel.onToggleExpanded, card)));
        }
    }
    // Cards in one grid row share its height; the stretch takes the surplus, so that short lists
    // stay at the top.
    column->addStretch(1);
    return card;
}

// Has the same frame and collapsing as the date cards, but each line opens a route made from the
// tender's id and sends no object along.
QWidget* heroTenderReturnsCard(const QList<preconstruction::PreconstructionTenderSummary>& tenders, bool expanded,
                               std::function<void()> onToggle, const DashboardRouteOpener& openRoute, QWidget* parent) {
    auto* card = new HeroCard(QStringLiteral("portfolioTenderReturnsCard"), parent);
    auto* column = new QVBoxLayout(card);
    column->setContentsMargins(16, 16, 16, 14);
    column->setSpacing(10);
    const int count = int(tenders.size());
    column->addLayout(heroCardTitle(QStringLiteral("\u2611"), kHeroAmber, QStringLiteral("Tender returns in next 14 days"), card,
                                    heroPill(portfolioDuePill(count), kHeroAmber, card)));
    if (count == 0) {
        column->addWidget(
            heroNothingDue(new PortfolioClearIcon(), kHeroAmber, QStringLiteral("No tender returns are due in the next 14 days."), card));
    } else {
        const int shown = expanded ? count : std::min(count, kPortfolioCollapsedLines);
        for (int index = 0; index < shown; ++index) {
            const preconstruction::PreconstructionTenderSummary& tender = tenders.at(index);
            const QString route = tenderReturnRoute(tender.id);
            column->addWidget(new HeroTapLine(kHeroAmber, tender.name, tenderReturnLineText(tender),
                                              [openRoute, route] { openRoute(route, std::any()); }, card));
        }
        if (count > kPortfolioCollapsedLines) {
            column->addLayout(heroToggleRow(heroToggle(expanded, count, QStringLiteral("Show fewer tenders"), std::move(onToggle), card)));
        }
    }
    column->addStretch(1);
    return card;
}

QWidget* heroFinancialOverview(const PortfolioHeroInputs& inputs, QWidget* parent) {
    auto* card = new HeroCard(QStringLiteral("portfolioFinancialOverview"), parent);
    auto* column = new QVBoxLayout(card);
    column->setContentsMargins(16, 16, 16, 16);
    column->setSpacing(10);
    QHBoxLayout* title = heroCardTitle(QStringLiteral("\u25A6"), kHeroAccent, QStringLiteral("Portfolio financial overview"), card);
    // Only offered when there is a period to clear. It goes in before the pick button, which
    // therefore keeps the right end either way.
    if (inputs.period) {
        auto* clear = new QPushButton(glyphIcon(QStringLiteral("\u2715"), PortalTheme::bodyText(card), {14, 18}), QString(), card);
        clear->setObjectName(QStringLiteral("portfolioClearPeriod"));
        clear->setToolTip(QStringLiteral("Clear reporting period"));
        clear->setAccessibleName(QStringLiteral("Clear reporting period"));
        clear->setProperty("buttonKind", QStringLiteral("text"));
        clear->setCursor(Qt::PointingHandCursor);
        // The callback is copied, so the button does not depend on the inputs the card was built
        // from. It may be empty, and calling an empty std::function throws, hence the test.
        QObject::connect(clear, &QPushButton::clicked, card, [clearPeriod = inputs.clearPeriod] {
            if (clearPeriod) {
                clearPeriod();
            }
        });
        title->addWidget(clear, 0, Qt::AlignTop);
    }
    auto* pick = new QPushButton(glyphIcon(QStringLiteral("\u2194"), Qt::white, {14, 18}),
                                 inputs.period ? QStringLiteral("Change") : QStringLiteral("Select dates"), card);
    pick->setObjectName(QStringLiteral("portfolioPickPeriod"));
    pick->setCursor(Qt::PointingHandCursor);
    pick->setStyleSheet(QStringLiteral("QPushButton { background: #6C63FF; color: #FFFFFF; border: none; border-radius: 10px;"
                                       " padding: 6px 12px; font-weight: 800; }"));
    QObject::connect(pick, &QPushButton::clicked, card, [pickPeriod = inputs.pickPeriod] {
        if (pickPeriod) {
            pickPeriod();
        }
    });
    title->addWidget(pick, 0, Qt::AlignTop);
    column->addLayout(title);

    auto* line = heroText(portfolioOverviewLine(inputs.period, int(inputs.periodRows.size())), QStringLiteral("portfolioOverviewLine"),
                          QStringLiteral("font-size: 11pt; font-weight: 700; color: %1;").arg(PortalTheme::bodyText(card).name()), card);
    line->setWordWrap(true);
    column->addWidget(line);

    // All six tiles come from one calculation over the same period rows, so they agree with each
    // other and with the row count in the line above.
    const PortfolioFinancialFigures figures = portfolioFinancialFigures(inputs.periodRows);
    // A local table keeps label, value and colour of a tile together, and its order is the order
    // of the tiles. Variations can be negative as well as positive and go through moneySigned();
    // the other figures use money().
    const struct {
        const char* label;
        QString value;
        QColor colour;
    } tiles[] = {
        {"Current agreed", money(figures.currentAgreed), QColor(0x20, 0xC7, 0xF4)},
        {"Valued / net invoiced", money(figures.valued), QColor(0x25, 0x63, 0xEB)},
        {"Agreed outstanding", money(figures.agreedOutstanding), QColor(0x0E, 0xA5, 0xE9)},
        {"Agreed variations", moneySigned(figures.agreedVariations), QColor(0x22, 0xC5, 0x5E)},
        {"Pending variations · excluded", moneySigned(figures.pendingVariations), QColor(0xF5, 0x9E, 0x0B)},
        {"Retention owed", money(figures.retentionOwed), QColor(0x8B, 0x5C, 0xF6)},
    };
    QList<QWidget*> metrics;
    for (const auto& tile : tiles) {
        // One label holds a character outside ASCII, so the labels are decoded as UTF-8.
        auto* metric = new PortfolioSummaryMetric({QString::fromUtf8(tile.label), tile.value, tile.colour, std::nullopt, false}, card);
        // The tile's own text does not press for width; the tile grid decides how wide it gets.
        metric->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        metrics.append(metric);
    }
    column->addWidget(new PortfolioTileGrid(std::move(metrics), card));
    column->addStretch(1);
    return card;
}

} // namespace

PortfolioHero::PortfolioHero(PortfolioHeroInputs inputs, DashboardRouteOpener openRoute, QWidget* parent)
    : PortfolioSummaryCard(parent), m_inputs(std::move(inputs)), m_openRoute(std::move(openRoute)) {
    setObjectName(QStringLiteral("portfolioHero"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    // Starts with an empty subtitle, which redraw() finds different from the wanted one and
    // replaces at once.
    m_header = new PanelHeader(QStringLiteral("Today's Portfolio"), QString(), this);
    column->addWidget(m_header);
    m_cardsArea = new QWidget(this);
    m_cardsArea->setObjectName(QStringLiteral("portfolioHeroCards"));
    m_grid = new QGridLayout(m_cardsArea);
    m_grid->setContentsMargins(kCardsInset, kCardsInset, kCardsInset, kCardsInset);
    column->addWidget(m_cardsArea);
    // Runs last, since redraw() needs the header, the cards' area and the grid to exist.
    redraw();
}

PortfolioHero::~PortfolioHero() = default;

void PortfolioHero::setInputs(PortfolioHeroInputs inputs) {
    m_inputs = std::move(inputs);
    redraw();
}

bool PortfolioHero::isExpanded(ListKind kind) const {
    // The list kind's number is the index, so m_expanded must have a slot for each kind.
    return m_expanded[int(kind)];
}

void PortfolioHero::toggleExpanded(ListKind kind) {
    m_expanded[int(kind)] = !m_expanded[int(kind)];
    // Rebuilds all the cards, not just the toggled one, so every list is drawn from the same day.
    redraw();
}

// Expects the width inside the insets, not the hero's own. Both limits are inclusive: exactly
// kOneRowWidth gives one row, one pixel less gives pairs.
PortfolioHero::Arrangement PortfolioHero::arrangementFor(int cardsWidth) {
    if (cardsWidth >= kOneRowWidth) {
        return Arrangement::OneRow;
    }
    return cardsWidth >= kPairsWidth ? Arrangement::Pairs : Arrangement::OneColumn;
}

void PortfolioHero::redraw() {
    // The header's subtitle is fixed at construction, so a changed audience gets a new header.
    const QString subtitle =
        m_inputs.showFinancialOverview
            ? QStringLiteral("A current view of portfolio totals, tender returns, upcoming starts, handovers and retention releases.")
            : QStringLiteral("Immediate tender returns, upcoming starts, handovers and retention releases.");
    if (m_header->subtitle() != subtitle) {
        auto* header = new PanelHeader(QStringLiteral("Today's Portfolio"), subtitle, this);
        // The cast holds because the constructor installs a QVBoxLayout. Replacing in place keeps
        // the header above the cards, where adding it anew would put it at the end.
        static_cast<QVBoxLayout*>(layout())->replaceWidget(m_header, header);
        delete m_header;
        m_header = header;
    }

    // A toggle or period button inside one of these cards may be the caller, with its click still
    // being handled. The cards are taken out of sight now and deleted from the event loop.
    for (QWidget* card : std::as_const(m_cards)) {
        m_grid->removeWidget(card);
        card->hide();
        card->deleteLater();
    }
    m_cards.clear();
    // Matches no card, so without an overview arrange() gives every column the same share.
    m_overviewIndex = -1;

    // Today is read once and shared by all four lists, so a redraw at midnight cannot mix two
    // days.
    const PortfolioHeroLists lists = portfolioHeroLists(m_inputs.projects, m_inputs.tenders, Clock::instance().today());
    if (m_inputs.showFinancialOverview) {
        // Noted before the append, when the list's size is the index the card is about to get.
        m_overviewIndex = int(m_cards.size());
        m_cards.append(heroFinancialOverview(m_inputs, m_cardsArea));
    }
    // The order of appending is the order in the grid: overview, tender returns, starts,
    // handovers, retention releases. The toggles may capture a bare this because the cards are
    // descendants of the hero and do not outlive it.
    if (m_inputs.showTenderReturns) {
        m_cards.append(heroTenderReturnsCard(lists.tenderReturns, isExpanded(ListKind::TenderReturns),
                                             [this] { toggleExpanded(ListKind::TenderReturns); }, m_openRoute, m_cardsArea));
    }
    const HeroDatePanel panels[] = {
        {QStringLiteral("Starting in next 14 days"), QStringLiteral("No projects are due to start in the next 14 days."), lists.starts,
         [](const projects::Project& project) { return project.projectStartDate; }, kHeroAccent, QStringLiteral("\u25B6"),
         isExpanded(ListKind::Starts), [this] { toggleExpanded(ListKind::Starts); }},
        {QStringLiteral("Handovers in next 14 days"), QStringLiteral("No live-project handovers are due in the next 14 days."),
         lists.handovers, [](const projects::Project& project) { return project.proposedHandoverDate; }, QColor(0x22, 0xC5, 0x5E),
         QStringLiteral("\u2691"), isExpanded(ListKind::Handovers), [this] { toggleExpanded(ListKind::Handovers); }},
        {QStringLiteral("Retention releases in next 14 days"), QStringLiteral("No retention releases are due in the next 14 days."),
         lists.retentionReleases, [](const projects::Project& project) { return project.defectsEndDate; }, QColor(0x20, 0xC7, 0xF4),
         QStringLiteral("\u00A3"), isExpanded(ListKind::RetentionReleases), [this] { toggleExpanded(ListKind::RetentionReleases); }},
    };
    // Matched to the panels above by position, so both arrays need the same order and the same
    // three entries as the loop below.
    const QString panelNames[] = {QStringLiteral("portfolioStartsCard"), QStringLiteral("portfolioHandoversCard"),
                                  QStringLiteral("portfolioRetentionCard")};
    for (int index = 0; index < 3; ++index) {
        m_cards.append(heroDatePanel(panels[index], panelNames[index], m_openRoute, m_cardsArea));
    }
    for (QWidget* card : std::as_const(m_cards)) {
        // The width of a card's content is ignored, so the grid's column stretches alone share out
        // the width and a long project name cannot widen its card.
        card->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    }
    arrange();
}

// Places the existing cards for the current width without building any. It runs after each
// redraw() and when a resize crosses a limit.
void PortfolioHero::arrange() {
    m_arrangement = arrangementFor(width() - 2 * kCardsInset);
    for (QWidget* card : std::as_const(m_cards)) {
        // Only takes the card out of the grid; it stays alive as a child of the cards' area.
        m_grid->removeWidget(card);
    }
    // The grid remembers its columns after the cards have left. Going from five columns to two,
    // the old stretches would keep three empty columns taking a share of the width.
    for (int gridColumn = 0; gridColumn < m_grid->columnCount(); ++gridColumn) {
        m_grid->setColumnStretch(gridColumn, 0);
    }
    const int count = int(m_cards.size());
    switch (m_arrangement) {
    case Arrangement::OneRow:
        m_grid->setHorizontalSpacing(10);
        m_grid->setVerticalSpacing(10);
        for (int index = 0; index < count; ++index) {
            m_grid->addWidget(m_cards.at(index), 0, index);
            // With all five cards the shares are 3, 2, 2, 2 and 2 of 11, so the overview gets
            // about 27 % of the width and each other card about 18 %.
            m_grid->setColumnStretch(index, index == m_overviewIndex ? 3 : 2);
        }
        break;
    case Arrangement::Pairs:
        m_grid->setHorizontalSpacing(14);
        m_grid->setVerticalSpacing(14);
        // An odd last card keeps to the left half of its row.
        for (int index = 0; index < count; ++index) {
            // Fills row by row: index 3 goes to row 1, column 1, and index 4 to row 2, column 0.
            m_grid->addWidget(m_cards.at(index), index / 2, index % 2);
        }
        m_grid->setColumnStretch(0, 1);
        m_grid->setColumnStretch(1, 1);
        break;
    case Arrangement::OneColumn:
        m_grid->setHorizontalSpacing(14);
        m_grid->setVerticalSpacing(14);
        for (int index = 0; index < count; ++index) {
            m_grid->addWidget(m_cards.at(index), index, 0);
        }
        // Only column 0 is in use here; the other stretches were set back to 0 above, so it takes
        // the full width.
        m_grid->setColumnStretch(0, 1);
        break;
    }
    // A child created after its parent became visible starts hidden, so cards from a later
    // redraw() have to be shown.
    for (QWidget* card : std::as_const(m_cards)) {
        card->show();
    }
}

void PortfolioHero::resizeEvent(QResizeEvent* event) {
    PortfolioSummaryCard::resizeEvent(event);
    // Within one arrangement the grid widens and narrows the cards by itself; they are placed
    // again only when a limit is crossed.
    if (arrangementFor(width() - 2 * kCardsInset) != m_arrangement) {
        arrange();
    }
}

} // namespace corvane::dashboard
