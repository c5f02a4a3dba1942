/*
 * Turns a list of tenders into the pre-construction overview: figures worked out from the list and
 * the current time fill four cards, followed by an overdue strip and win breakdowns when there is
 * something to put in them. The panel keeps the list, the route opener and the expanded flag, and
 * redraw() rebuilds the content from them when the list changes, the due list is toggled or the
 * width crosses the wide threshold. Clicks on rows, chips and the header button leave through the
 * route opener, which is checked before it is called. Between rebuilds the labels refit themselves
 * on resize.
 */
#include "features/dashboard/presentation/content/preconstruction_overview_panel.h"

#include "core/theme/portal_theme.h"
#include "core/time/clock.h"
#include "features/dashboard/domain/dashboard_text.h"
#include "shared/portal_shell/flow_layout.h"
#include "shared/widgets/glyph_pixmap.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QEvent>
#include <QMouseEvent>
#include <QPushButton>
#include <QResizeEvent>
#include <QVBoxLayout>

#include <algorithm>

#include <any>

namespace corvane::dashboard {

namespace {

// These hues are the same in both themes; overviewTint() makes them translucent where they serve
// as a background, so the theme shows through.
const QColor kOverviewRed(0xD9, 0x2D, 0x20);
const QColor kOverviewAmber(0xF7, 0x90, 0x09);
const QColor kOverviewAccent(0x6C, 0x63, 0xFF);
const QColor kOverviewGreen(0x12, 0xB7, 0x6A);
const QColor kOverviewBlue(0x2E, 0x6A, 0xE6);
const QColor kOverviewTeal(0x08, 0x7E, 0x8B);
const QColor kOverviewCyan(0x06, 0xAE, 0xD5);

// Alpha runs from 0 to 255, so a tint of 26 is about a tenth opaque. Callers that put the result
// in a style sheet have to name it with HexArgb, or the alpha is lost.
QColor overviewTint(const QColor& colour, int alpha) {
    QColor tint = colour;
    tint.setAlpha(alpha);
    return tint;
}

// Due rows and overdue chips both take their route from here, so a tender opens the same way from
// either place.
QString overviewTenderRoute(const QString& id) {
    return QStringLiteral("/pre-construction?tender=") + id;
}

// One line that ends in an ellipsis where it does not fit; the whole text stays in its tooltip.
class OverviewElidedLabel final : public QLabel {
public:
    OverviewElidedLabel(const QString& text, QWidget* parent)
        : QLabel(parent)
        , m_full(text) {
        setMinimumWidth(0);
        // The Ignored policy makes the layout disregard the text's width, so a long name cannot
        // push its neighbours out or widen the card. The label gets what is left and cuts its text
        // to that.
        setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        setToolTip(text);
        setText(text);
    }

protected:
    void resizeEvent(QResizeEvent* event) override {
        QLabel::resizeEvent(event);
        // The cut is made from m_full, not from text(), which may already end in an ellipsis;
        // otherwise a label that was once narrow would stay short after growing.
        setText(fontMetrics().elidedText(m_full, Qt::ElideRight, qMax(0, width())));
    }
    void changeEvent(QEvent* event) override {
        QLabel::changeEvent(event);
        // A new font or style sheet changes the text's width without a resize. overviewElided()
        // sets the style after construction, so the text is measured again here with the font it
        // is really drawn in.
        if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange) {
            setText(fontMetrics().elidedText(m_full, Qt::ElideRight, qMax(0, width())));
        }
    }

private:
    QString m_full;
};

// A tile's figure on as many lines as it needs, its type stepping down from `largest` pixels
// until its longest word fits the tile: "GBP 2,095,000" never loses its last digits.
class OverviewFittedFigure final : public QLabel {
public:
    OverviewFittedFigure(const QString& text, const QColor& colour, int largest, QWidget* parent)
        : QLabel(text, parent)
        , m_colour(colour)
        , m_largest(largest) {
        setWordWrap(true);
        // The figure takes the width it is given instead of asking for its text's width; fit()
        // then adapts the type to that width.
        setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        fit();
    }

protected:
    void resizeEvent(QResizeEvent* event) override {
        QLabel::resizeEvent(event);
        fit();
    }

private:
    // Picks the type size from the current width. Words are measured one by one because wrapping
    // can move a word to the next line but does not split it at a space. If "2,095,000" needs 110
    // pixels at size 20 and the label has 100, the size drops a pixel at a time until the number
    // fits. At 11 it stops, fitting or not, and at zero width the largest size stands.
    void fit() {
        const QStringList words = text().split(u' ', Qt::SkipEmptyParts);
        QFont figure = font();
        // This weight has to match the 900 in the style sheet below: measured in a lighter face, a
        // word could pass the test and still be drawn too wide.
        figure.setWeight(QFont::Black);
        int size = m_largest;
        for (; size > 11 && width() > 0; --size) {
            figure.setPixelSize(size);
            const QFontMetrics metrics(figure);
            // Text without any words passes at once, so an empty figure keeps the largest size.
            const bool fits = std::all_of(words.begin(), words.end(),
                                          [&](const QString& word) { return metrics.horizontalAdvance(word) <= width(); });
            if (fits) {
                break;
            }
        }
        // The style sheet is set again only when the size changes, which spares a restyle on most
        // resizes. m_shown starts at 0, so the first call sets the colour and weight too.
        if (size != m_shown) {
            m_shown = size;
            setStyleSheet(QStringLiteral("font-size: %1px; font-weight: 900; color: %2;").arg(size).arg(m_colour.name()));
        }
    }

    QColor m_colour;
    int m_largest;
    int m_shown = 0;
};

QLabel* overviewElided(const QString& text, const QString& style, QWidget* parent) {
    auto* label = new OverviewElidedLabel(text, parent);
    label->setStyleSheet(style);
    return label;
}

} // namespace

TenderMetricTile::TenderMetricTile(const QString& label, const QString& value, const QColor& colour,
                                   QWidget* parent)
    : QFrame(parent)
    , m_label(label)
    , m_value(value)
    , m_colour(colour) {
    setObjectName(QStringLiteral("tenderMetricTile"));
    // The id selector confines the fill and border to the tile. Without it the declarations would
    // cascade to the dot and labels inside, and each would get a frame of its own.
    setStyleSheet(
        QStringLiteral("#tenderMetricTile { background: %1; border: 1px solid %2; border-radius: 12px; }")
            .arg(overviewTint(colour, 26).name(QColor::HexArgb),
                 overviewTint(colour, 70).name(QColor::HexArgb)));
    setMinimumHeight(64);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(10, 8, 10, 8);
    column->setSpacing(4);
    auto* top = new QHBoxLayout();
    top->setSpacing(6);
    auto* dot = new QWidget(this);
    dot->setFixedSize(7, 7);
    dot->setStyleSheet(QStringLiteral("background: %1; border-radius: 3px;").arg(colour.name()));
    top->addWidget(dot, 0, Qt::AlignVCenter);
    // A tile's label and figure wrap rather than end in "...": the tiles are narrow where four
    // cards stand side by side.
    const auto wrapped = [this](const QString& text, const QString& style) {
        auto* shown = new QLabel(text, this);
        shown->setWordWrap(true);
        shown->setStyleSheet(style);
        shown->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        return shown;
    };
    top->addWidget(wrapped(label, QStringLiteral("font-weight: 700; color: %1;").arg(PortalTheme::bodyText(this).name())), 1);
    column->addLayout(top);
    auto* figure = new OverviewFittedFigure(value, PortalTheme::titleText(this), 20, this);
    figure->setObjectName(QStringLiteral("tenderMetricValue"));
    column->addWidget(figure);
}

TenderMetricGrid::TenderMetricGrid(const QList<TenderMetric>& metrics, QWidget* parent)
    : QWidget(parent) {
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(9);
    // Metrics fill two columns row by row in list order: index 2 lands in row 1, column 0, and
    // index 3 beside it. The equal stretches below keep both columns sharing the width evenly.
    for (qsizetype i = 0; i < metrics.size(); ++i) {
        grid->addWidget(new TenderMetricTile(metrics[i].label, metrics[i].value, metrics[i].colour, this),
                        int(i / 2), int(i % 2));
    }
    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(1, 1);
}

TenderPremiumCard::TenderPremiumCard(const QString& glyph, const QString& title, const QString& pill,
                                     const QColor& accent, QWidget* body, QWidget* parent)
    : QFrame(parent)
    , m_title(title)
    , m_pill(pill) {
    setObjectName(QStringLiteral("tenderPremiumCard"));
    const bool dark = PortalTheme::isDark(this);
    setStyleSheet(
        QStringLiteral("#tenderPremiumCard { background: %1; border: 1px solid %2; border-radius: 16px; }")
            .arg(dark ? QStringLiteral("#1B182E") : QStringLiteral("#FFFFFF"),
                 overviewTint(accent, 90).name(QColor::HexArgb)));
    setMinimumHeight(282);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(14, 14, 14, 14);
    column->setSpacing(12);
    auto* top = new QHBoxLayout();
    top->setSpacing(8);
    auto* badge = new QLabel(this);
    badge->setFixedSize(32, 32);
    badge->setAlignment(Qt::AlignCenter);
    badge->setPixmap(glyphPixmap(glyph, accent, 18));
    badge->setStyleSheet(QStringLiteral("background: %1; border-radius: 9px;")
                             .arg(overviewTint(accent, 40).name(QColor::HexArgb)));
    top->addWidget(badge);
    top->addWidget(overviewElided(title,
                                  QStringLiteral("font-size: 11pt; font-weight: 900; color: %1;")
                                      .arg(PortalTheme::titleText(this).name()),
                                  this),
                   1);
    auto* pillLabel = new QLabel(pill, this);
    pillLabel->setObjectName(QStringLiteral("tenderPremiumPill"));
    pillLabel->setStyleSheet(
        QStringLiteral("background: %1; color: %2; border-radius: 10px; padding: 2px 9px; font-weight: 800;")
            .arg(overviewTint(accent, 36).name(QColor::HexArgb), PortalTheme::tintedPillText(accent, this).name()));
    top->addWidget(pillLabel);
    column->addLayout(top);
    // The card becomes the body's parent and so its owner, whatever parent it was built with. The
    // body must not be null, and the caller must not delete it afterwards.
    body->setParent(this);
    column->addWidget(body);
    // The stretch takes the spare height, so a short body stays under its title when a taller card
    // stands beside it.
    column->addStretch(1);
}

// Grades urgency by whole days: 2 or fewer, negative counts included, is red, 3 to 7 is amber, and
// 8 or more takes the accent colour. The row uses the result for its bar, its tinted background
// and its days text.
QColor TenderDueRow::colourFor(qint64 daysToGo) {
    if (daysToGo <= 2) {
        return kOverviewRed;
    }
    return daysToGo <= 7 ? kOverviewAmber : kOverviewAccent;
}

// Zero and one have their own wording; other counts are spelled out as a number, so 5 gives "Due
// in 5 days".
QString TenderDueRow::daysTextFor(qint64 daysToGo) {
    if (daysToGo == 0) {
        return QStringLiteral("Due today");
    }
    if (daysToGo == 1) {
        return QStringLiteral("Due tomorrow");
    }
    return QStringLiteral("Due in ") + QString::number(daysToGo) + QStringLiteral(" days");
}

TenderDueRow::TenderDueRow(const PreconstructionTenderSummary& tender, const DateTime& now,
                           std::function<void()> onTap, QWidget* parent)
    : QFrame(parent)
    , m_onTap(std::move(onTap)) {
    setObjectName(QStringLiteral("tenderDueRow"));
    setCursor(Qt::PointingHandCursor);
    // Colour and wording both come from this one count, so they cannot disagree. Where
    // tenderDaysToGo() has no answer the count is 0, which gives the red "Due today" look.
    const qint64 days = tenderDaysToGo(tender, now).value_or(0);
    m_colour = colourFor(days);
    m_daysText = daysTextFor(days);
    // An invalid QDateTime takes the place of a missing return date, so the optional is not
    // dereferenced while empty. A date that is present is shown in local time.
    const QDateTime local = tender.returnDate ? tender.returnDate->toLocal().toQDateTime() : QDateTime();
    // The C locale keeps the day and month names in English whatever language the system is set
    // to, in line with the other fixed English texts here.
    m_detailText = QLocale::c()
                       .toString(local, QStringLiteral("ddd d MMM · HH:mm")) +
                   QStringLiteral(" · ") + money(tenderValueOf(tender));
    setAccessibleName(tender.name);
    setStyleSheet(QStringLiteral("#tenderDueRow { background: %1; border-radius: 10px; }")
                      .arg(overviewTint(m_colour, 18).name(QColor::HexArgb)));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 6, 8, 6);
    row->setSpacing(10);
    auto* bar = new QWidget(this);
    bar->setFixedWidth(4);
    bar->setStyleSheet(QStringLiteral("background: %1; border-radius: 2px;").arg(m_colour.name()));
    row->addWidget(bar);
    auto* texts = new QVBoxLayout();
    texts->setSpacing(2);
    texts->addWidget(overviewElided(
        tender.name, QStringLiteral("font-weight: 800; color: %1;").arg(PortalTheme::titleText(this).name()),
        this));
    texts->addWidget(overviewElided(
        m_detailText, QStringLiteral("color: %1;").arg(PortalTheme::mutedText(this).name()), this));
    row->addLayout(texts, 1);
    auto* daysLabel = new QLabel(m_daysText, this);
    daysLabel->setObjectName(QStringLiteral("tenderDueDays"));
    daysLabel->setStyleSheet(QStringLiteral("color: %1; font-weight: 800;").arg(m_colour.name()));
    row->addWidget(daysLabel);
    auto* chevron = new QLabel(this);
    chevron->setPixmap(glyphPixmap(QStringLiteral("\u203A"), PortalTheme::mutedText(this), 16));
    row->addWidget(chevron);
}

void TenderDueRow::mouseReleaseEvent(QMouseEvent* event) {
    QFrame::mouseReleaseEvent(event);
    // The release counts as a tap when it is the left button and still inside the row, so dragging
    // off before letting go cancels it. The callback comes last: it may change the page, and
    // nothing of the row is touched after it.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && m_onTap) {
        m_onTap();
    }
}

TenderDueList::TenderDueList(const QList<PreconstructionTenderSummary>& tenders, const QString& emptyMessage,
                             bool expanded, std::function<void()> onToggle, const DateTime& now,
                             DashboardRouteOpener openRoute, QWidget* parent)
    : QWidget(parent) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(7);
    // With nothing due, the message box is the whole content: the early return leaves out both
    // rows and toggle, even if a toggle callback was passed.
    if (tenders.isEmpty()) {
        auto* box = new QFrame(this);
        box->setObjectName(QStringLiteral("tenderDueEmpty"));
        box->setStyleSheet(QStringLiteral("#tenderDueEmpty { background: %1; border-radius: 12px; }")
                               .arg(overviewTint(kOverviewAmber, 30).name(QColor::HexArgb)));
        auto* row = new QHBoxLayout(box);
        row->setContentsMargins(12, 10, 12, 10);
        auto* icon = new QLabel(box);
        icon->setPixmap(glyphPixmap(QStringLiteral("\u2713"), kOverviewAmber, 18));
        row->addWidget(icon, 0, Qt::AlignTop);
        auto* message = new QLabel(emptyMessage, box);
        message->setObjectName(QStringLiteral("tenderDueEmptyMessage"));
        message->setWordWrap(true);
        message->setStyleSheet(QStringLiteral("color: %1;").arg(PortalTheme::bodyText(this).name()));
        row->addWidget(message, 1);
        column->addWidget(box);
        return;
    }
    // Folded, the list shows at most three rows. Five tenders give three rows and "+2 more in this
    // period"; expanded, they give five rows and "Show fewer tenders". The explicit template type
    // is needed because the literal 3 is an int and size() is not.
    const qsizetype shown = expanded ? tenders.size() : std::min<qsizetype>(3, tenders.size());
    for (qsizetype i = 0; i < shown; ++i) {
        // The route is built here and captured by value, because `tenders` is a reference that
        // need not outlive this constructor while the row's callback does.
        const QString route = overviewTenderRoute(tenders[i].id);
        column->addWidget(new TenderDueRow(
            tenders[i], now,
            [openRoute, route] {
                if (openRoute) {
                    openRoute(route, std::any());
                }
            },
            this));
    }
    // An empty callback means no toggle. The panel passes one only for more than three tenders, so
    // the folded text counts at least one hidden row; another caller has to keep to the same
    // limit.
    if (onToggle) {
        const QString text = expanded ? QStringLiteral("Show fewer tenders")
                                      : QStringLiteral("+") + QString::number(tenders.size() - shown) +
                                            QStringLiteral(" more in this period");
        auto* toggle =
            new QPushButton(glyphIcon(expanded ? QStringLiteral("\u25B2") : QStringLiteral("\u25BC"),
                                      kOverviewAccent, {12, 16}),
                            text, this);
        toggle->setObjectName(QStringLiteral("tenderDueToggle"));
        toggle->setFlat(true);
        toggle->setCursor(Qt::PointingHandCursor);
        toggle->setStyleSheet(
            QStringLiteral("QPushButton { color: %1; font-weight: 800; border: none; text-align: left; }")
                .arg(kOverviewAccent.name()));
        // The callback leads back to the panel's redraw(), which takes this list out of the tree
        // while the click is still being delivered. That works because the old content is deleted
        // later, not on the spot.
        connect(toggle, &QPushButton::clicked, this, [onToggle] { onToggle(); });
        column->addWidget(toggle, 0, Qt::AlignLeft);
    }
}

// Adds the plural "s" for any count but 1, so 3 reads "3 overdue tender returns need attention".
QString OverdueTenderStrip::headingFor(qsizetype count) {
    return QString::number(count) + QStringLiteral(" overdue tender return") +
           (count == 1 ? QString() : QStringLiteral("s")) + QStringLiteral(" need attention");
}

OverdueTenderStrip::OverdueTenderStrip(const QList<PreconstructionTenderSummary>& tenders,
                                       DashboardRouteOpener openRoute, QWidget* parent)
    : QFrame(parent) {
    setObjectName(QStringLiteral("overdueTenderStrip"));
    setStyleSheet(
        QStringLiteral("#overdueTenderStrip { background: %1; border: 1px solid %2; border-radius: 14px; }")
            .arg(overviewTint(kOverviewRed, 22).name(QColor::HexArgb),
                 overviewTint(kOverviewRed, 80).name(QColor::HexArgb)));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(14, 12, 14, 12);
    column->setSpacing(8);
    auto* top = new QHBoxLayout();
    auto* icon = new QLabel(this);
    icon->setPixmap(glyphPixmap(QStringLiteral("\u26A0"), kOverviewRed, 18));
    top->addWidget(icon);
    auto* heading = new QLabel(headingFor(tenders.size()), this);
    heading->setObjectName(QStringLiteral("overdueTenderHeading"));
    // The strip's fill is translucent, so the heading's text colour is chosen against what the eye
    // sees: the red tint laid over the panel's background. The alpha of 22 must match the one in
    // the strip's style sheet above, or the text is picked for a different background. Without a
    // parent the strip itself supplies the theme.
    const QColor strip = PortalTheme::tintOver(overviewTint(kOverviewRed, 22), PortalTheme::panelBackground(parent ? parent : this));
    heading->setStyleSheet(
        QStringLiteral("font-weight: 900; color: %1;").arg(PortalTheme::readableText(kOverviewRed, strip).name()));
    top->addWidget(heading, 1);
    column->addLayout(top);
    auto* chips = new QWidget(this);
    auto* flow = new FlowLayout(chips, 8);
    flow->setContentsMargins(0, 0, 0, 0);
    for (const PreconstructionTenderSummary& tender : tenders) {
        auto* chip = new QPushButton(tender.name, chips);
        chip->setObjectName(QStringLiteral("overdueTenderChip"));
        chip->setCursor(Qt::PointingHandCursor);
        chip->setStyleSheet(
            QStringLiteral(
                "QPushButton { background: %1; color: %2; border: 1px solid %3; border-radius: 11px;"
                " padding: 3px 10px; font-weight: 700; }")
                .arg(PortalTheme::isDark(this) ? QStringLiteral("#2A1A22") : QStringLiteral("#FFFFFF"),
                     kOverviewRed.name(), overviewTint(kOverviewRed, 90).name(QColor::HexArgb)));
        // Each chip's handler holds its own copy of the route and the opener, so it does not
        // depend on the loop variable or the caller's list.
        const QString route = overviewTenderRoute(tender.id);
        connect(chip, &QPushButton::clicked, this, [openRoute, route] {
            if (openRoute) {
                openRoute(route, std::any());
            }
        });
        flow->addWidget(chip);
    }
    column->addWidget(chips);
}

TenderWinBreakdown::TenderWinBreakdown(const QString& title, const QList<TenderWinGroup>& groups,
                                       QWidget* parent)
    : QFrame(parent) {
    setObjectName(QStringLiteral("tenderWinBreakdown"));
    setStyleSheet(
        QStringLiteral("#tenderWinBreakdown { background: %1; border: 1px solid %2; border-radius: 14px; }")
            .arg(PortalTheme::isDark(this) ? QStringLiteral("#1B182E") : QStringLiteral("#FFFFFF"),
                 overviewTint(kOverviewAccent, 60).name(QColor::HexArgb)));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(14, 12, 14, 12);
    column->setSpacing(8);
    auto* heading = new QLabel(title, this);
    heading->setStyleSheet(QStringLiteral("font-size: 11pt; font-weight: 900; color: %1;")
                               .arg(PortalTheme::titleText(this).name()));
    column->addWidget(heading);
    // The hint replaces the rows when there are no groups. The panel adds breakdowns only once a
    // tender has been decided, so this covers a grouping that comes back empty and other callers.
    if (groups.isEmpty()) {
        auto* none = new QLabel(QStringLiteral("Record won and lost decisions to build this view."), this);
        none->setWordWrap(true);
        column->addWidget(none);
        return;
    }
    for (const TenderWinGroup& group : groups) {
        auto* line = new QWidget(this);
        line->setObjectName(QStringLiteral("tenderWinRow"));
        line->setAccessibleName(group.key);
        auto* row = new QHBoxLayout(line);
        row->setContentsMargins(0, 0, 0, 0);
        row->addWidget(
            overviewElided(
                group.key,
                QStringLiteral("font-weight: 700; color: %1;").arg(PortalTheme::bodyText(this).name()), line),
            1);
        // Shows won tenders against the group's size: 3 won out of 5 reads "3/5", next to the rate
        // for the same group.
        auto* count =
            new QLabel(QString::number(group.won) + QStringLiteral("/") + QString::number(group.size), line);
        count->setObjectName(QStringLiteral("tenderWinCount"));
        count->setStyleSheet(QStringLiteral("color: %1;").arg(PortalTheme::mutedText(this).name()));
        row->addWidget(count);
        auto* rate = new QLabel(group.rateText(), line);
        rate->setObjectName(QStringLiteral("tenderWinRate"));
        // Each line has a layout of its own, so nothing aligns the columns between lines. A shared
        // minimum width with right alignment makes the rates line up as long as they fit in 44
        // pixels.
        rate->setMinimumWidth(44);
        rate->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        rate->setStyleSheet(QStringLiteral("color: #027A48; font-weight: 900;"));
        row->addWidget(rate);
        column->addWidget(line);
    }
    // Keeps the lines together at the top when the breakdown next to this one has more groups.
    column->addStretch(1);
}

PreconstructionOverviewPanel::PreconstructionOverviewPanel(QList<PreconstructionTenderSummary> tenders,
                                                           DashboardRouteOpener openRoute, QWidget* parent)
    : PortalPanel(new QWidget(), QMargins(0, 0, 0, 0), false, parent)
    , m_tenders(std::move(tenders))
    , m_openRoute(std::move(openRoute)) {
    setObjectName(QStringLiteral("preconstructionOverviewPanel"));
    // The base class was handed a new empty widget as its body, and this lookup gets it back: with
    // no name given, it returns the first direct child. It relies on the base class making the
    // body that child, so it has to run before anything else is added to the panel.
    m_body = findChild<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
    m_layout = new QVBoxLayout(m_body);
    m_layout->setContentsMargins(kInset, kInset, kInset, kInset);
    m_layout->setSpacing(0);
    // Comes last because redraw() puts its content into m_body and m_layout, which must exist by
    // then.
    redraw();
}

// Replaces the list and rebuilds at once. The expanded flag is left alone, so a due list the user
// has opened stays open when fresh tenders arrive.
void PreconstructionOverviewPanel::setTenders(QList<PreconstructionTenderSummary> tenders) {
    m_tenders = std::move(tenders);
    redraw();
}

// Taken from the panel's own width, less the inset on both sides, so it does not depend on the
// content that redraw() is about to replace.
int PreconstructionOverviewPanel::availableWidth() const {
    return width() - 2 * kInset;
}

void PreconstructionOverviewPanel::resizeEvent(QResizeEvent* event) {
    PortalPanel::resizeEvent(event);
    // Rebuilds only when the width crosses kWideWidth, in either direction. Any other resize is
    // left to the layouts, which saves rebuilding every card at each step of a window drag.
    if ((availableWidth() >= kWideWidth) != m_wide) {
        redraw();
    }
}

void PreconstructionOverviewPanel::redraw() {
    if (m_content) {
        m_layout->removeWidget(m_content);
        m_content->hide();
        // Out of the tree at once, so nothing finds the old cards; freed once the tap that
        // asked for the redraw has returned.
        m_content->setParent(nullptr);
        m_content->deleteLater();
    }
    // Recorded before the cards are arranged, since it decides between side by side and stacked
    // below. resizeEvent() compares against it, so a stale value would cause needless rebuilds or
    // miss a needed one.
    m_wide = availableWidth() >= kWideWidth;
    m_content = new QWidget(m_body);
    m_layout->addWidget(m_content);
    auto* column = new QVBoxLayout(m_content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);

    // The header wraps the button under the titles where both do not fit.
    auto* header = new QWidget(m_content);
    auto* headerFlow = new FlowLayout(header, 12);
    headerFlow->setContentsMargins(0, 0, 0, 0);
    auto* titles = new QWidget(header);
    // The subtitle wraps, so it has no natural width of its own; the fixed width settles where its
    // lines break and how much room the titles take in the flow.
    titles->setFixedWidth(420);
    auto* titleColumn = new QVBoxLayout(titles);
    titleColumn->setContentsMargins(0, 0, 0, 0);
    auto* title = new QLabel(QStringLiteral("Pre-construction overview"), titles);
    title->setStyleSheet(QStringLiteral("font-size: 15pt; font-weight: 900; color: %1;")
                             .arg(PortalTheme::titleText(this).name()));
    titleColumn->addWidget(title);
    auto* subtitle = new QLabel(
        QStringLiteral("Current tender pipeline, returns due in 14 days and overall bid performance."),
        titles);
    subtitle->setWordWrap(true);
    subtitle->setStyleSheet(QStringLiteral("color: %1;").arg(PortalTheme::mutedText(this).name()));
    titleColumn->addWidget(subtitle);
    headerFlow->addWidget(titles);
    auto* open = new QPushButton(glyphIcon(QStringLiteral("\u2192"), Qt::white, {14, 18}),
                                 QStringLiteral("Open pre-construction"), header);
    open->setObjectName(QStringLiteral("preconstructionOverviewOpen"));
    open->setCursor(Qt::PointingHandCursor);
    open->setStyleSheet(
        QStringLiteral("QPushButton { background: #6C63FF; color: #FFFFFF; border: none; border-radius: 10px;"
                       " padding: 8px 14px; font-weight: 800; }"));
    connect(open, &QPushButton::clicked, this, [this] {
        if (m_openRoute) {
            m_openRoute(QStringLiteral("/pre-construction"), std::any());
        }
    });
    headerFlow->addWidget(open);
    column->addWidget(header);

    // The time is read once and used for both the figures and the due rows, so a rebuild that
    // straddles midnight cannot count a tender by one day and label it by another.
    const DateTime now = Clock::instance().now();
    const TenderPipelineFigures figures = tenderPipelineFigures(m_tenders, now);
    // Shared by the pipeline tile, the pipeline card's pill and the "Director notified" ratio, so
    // the three show the same number.
    const QString liveCount = QString::number(figures.live.size());
    auto* pipeline = new TenderMetricGrid(
        {{QStringLiteral("Tendering value"), money(figures.tenderingValue), kOverviewAccent},
         {QStringLiteral("Tender submitted value"), money(figures.submittedValue), kOverviewBlue},
         {QStringLiteral("Full pipeline value"), money(figures.liveValue), kOverviewTeal},
         {QStringLiteral("Live tenders"), liveCount, kOverviewGreen}},
        m_content);
    std::function<void()> toggle;
    // The limit matches the three rows TenderDueList shows when folded; the two have to change
    // together. With three or fewer the callback stays empty and no toggle is drawn.
    if (figures.due.size() > 3) {
        // Flips the flag the next build reads, then rebuilds. The flag lives in the panel because
        // the list widget itself does not survive the redraw.
        toggle = [this] {
            m_expanded = !m_expanded;
            redraw();
        };
    }
    auto* due =
        new TenderDueList(figures.due, QStringLiteral("No tender returns are due in the next 14 days."),
                          m_expanded, toggle, now, m_openRoute, m_content);
    auto* bids = new TenderMetricGrid(
        {{QStringLiteral("Overall win rate"), wholePercentText(figures.overallWinRate),
          QColor(0x03, 0x98, 0x55)},
         {QStringLiteral("Value win rate"), wholePercentText(figures.valueWinRate), kOverviewTeal},
         {QStringLiteral("Decisions"), QString::number(figures.decided.size()), kOverviewBlue},
         {QStringLiteral("Won value"), money(figures.wonValue), kOverviewGreen}},
        m_content);
    auto* controls = new TenderMetricGrid(
        {{QStringLiteral("Director notified"),
          QString::number(figures.directorNotified) + QStringLiteral(" / ") + liveCount, kOverviewAccent},
         {QStringLiteral("Estimator unallocated"), QString::number(figures.estimatorUnallocated),
          figures.estimatorUnallocated > 0 ? kOverviewAmber : kOverviewGreen},
         {QStringLiteral("Provisional forecast"), QString::number(figures.provisionalForecast),
          kOverviewBlue},
         {QStringLiteral("Submitted tenders"), QString::number(figures.submitted.size()), kOverviewCyan}},
        m_content);

    // The cast gives both branches a common type: pointers to the two layout classes do not
    // convert to each other, so the conditional would not compile without it.
    QBoxLayout* cards = m_wide ? static_cast<QBoxLayout*>(new QHBoxLayout()) : new QVBoxLayout();
    cards->setSpacing(12);
    // The four bodies were built as children of m_content; each card now takes its own over. The
    // order of this list is the order on screen, left to right when wide and top to bottom when
    // not.
    const QList<QWidget*> cardWidgets{
        new TenderPremiumCard(QStringLiteral("\u2637"), QStringLiteral("Tender pipeline"),
                              liveCount + QStringLiteral(" live"), kOverviewAccent, pipeline, m_content),
        new TenderPremiumCard(QStringLiteral("\u2611"), QStringLiteral("Returns in next 14 days"),
                              QString::number(figures.due.size()) + QStringLiteral(" due"), kOverviewAmber,
                              due, m_content),
        new TenderPremiumCard(QStringLiteral("\u2197"), QStringLiteral("Bid performance"),
                              QStringLiteral("Overall"), kOverviewGreen, bids, m_content),
        new TenderPremiumCard(QStringLiteral("\u2630"), QStringLiteral("Tender controls"),
                              QStringLiteral("Live position"), kOverviewCyan, controls, m_content)};
    for (QWidget* card : cardWidgets) {
        // Equal stretch gives the cards equal shares of the row when they stand side by side.
        cards->addWidget(card, 1);
    }
    column->addLayout(cards);
    // Without overdue tenders the strip is left out altogether, so its heading never has to count
    // zero.
    if (!figures.overdue.isEmpty()) {
        column->addWidget(new OverdueTenderStrip(figures.overdue, m_openRoute, m_content));
    }
    // Win rates need decisions, so both breakdowns wait for the first decided tender. They follow
    // m_wide like the cards, and share the width equally when side by side.
    if (!figures.decided.isEmpty()) {
        QBoxLayout* breakdowns = m_wide ? static_cast<QBoxLayout*>(new QHBoxLayout()) : new QVBoxLayout();
        breakdowns->setSpacing(12);
        breakdowns->addWidget(
            new TenderWinBreakdown(QStringLiteral("Win rate by client"), figures.byClient(), m_content), 1);
        breakdowns->addWidget(new TenderWinBreakdown(QStringLiteral("Win rate by workstream"),
                                                     figures.byWorkstream(), m_content),
                              1);
        column->addLayout(breakdowns);
    }
    // Takes up any height left over, so the sections keep together at the top of a tall panel.
    column->addStretch(1);
}

} // namespace corvane::dashboard
