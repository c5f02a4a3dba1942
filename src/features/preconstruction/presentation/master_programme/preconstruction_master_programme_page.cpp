/*
 * Draws live tenders as summary metrics, an estimator workload grid and a table with one Gantt bar
 * per tender, over one shared ten-week window. Rows come from a provider keyed by the active
 * workspace. Watches on the workspace, its rows and its members queue a rebuild, which deletes the
 * page content and builds it again from current state; typing in the search box replaces the table
 * alone. The window start, search text and colour assignments are kept on the page, so they
 * outlast the widgets drawn from them. Date picking and the PDF preview are coroutines that check
 * the page still exists before touching it.
 */
#include "features/preconstruction/presentation/master_programme/preconstruction_master_programme_page.h"

#include "features/preconstruction/data/preconstruction_master_programme_pdf_service.h"
#include "features/preconstruction/data/preconstruction_programme_providers.h"
#include "features/preconstruction/data/preconstruction_providers.h"
#include "features/preconstruction/presentation/master_programme/master_programme_date_button.h"
#include "features/workspaces/data/workspace_providers.h"

#include "core/navigation/page_navigator.h"
#include "core/state/provider.h"
#include "core/state/provider_container.h"
#include "core/theme/corvane_snack_bar.h"
#include "core/theme/readable_ink.h"
#include "core/time/clock.h"
#include "shared/portal_shell/desktop_portal_shell.h"
#include "shared/widgets/corvane_date_picker.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLinearGradient>
#include <QLocale>
#include <QIcon>
#include <QPainter>
#include <QPixmap>
#include <QPainterPath>
#include <QPushButton>
#include <QResizeEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace corvane::preconstruction {
namespace {

// These two constants describe one window: 10 weeks of 7 days are 70 days. Week columns are sized
// by kWeeks while bars are placed by kWindowDays, so changing one alone would shift the bars
// against the columns behind them.
constexpr int kWeeks = 10;
constexpr int kWindowDays = 70;
// Stands in wherever a tender has no lead estimator. buildWorkload() also compares names with it
// to find the unallocated line, so it works as a marker as well as a label.
const QString kUnallocated = QStringLiteral("Unallocated");

// The index is clamped to the palette: a negative index gives the first colour and one past the
// end gives the last.
QColor paletteColour(int index) {
    const auto& palette = estimatorPalette();
    return QColor::fromRgba(palette.value(std::clamp(index, 0, int(palette.size()) - 1)));
}

// The 0.14 alpha is repeated in the tintOver() calls that choose readable text for the badge and
// the status pill. Change them together, or the ink is worked out against a different background
// from the one painted.
QColor paleTint(const QColor& colour) {
    QColor tint = colour;
    tint.setAlphaF(0.14);
    return tint;
}

// Plain text is forced because tender data and error messages reach these labels, and QLabel would
// otherwise detect HTML in them and render it.
QLabel* mpLabel(const QString& text, const QString& style, QWidget* parent, const QString& name = {}) {
    auto* label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    label->setStyleSheet(style);
    if (!name.isEmpty()) {
        label->setObjectName(name);
    }
    return label;
}

// A one-line label that cuts its text with an ellipsis to the width it is given.
class ElidedLabel : public QLabel {
public:
    ElidedLabel(QString text, const QString& style, QWidget* parent) : QLabel(parent), m_full(std::move(text)) {
        setStyleSheet(style);
        setTextFormat(Qt::PlainText);
        // The Ignored policy lets the layout alone decide the width. With a normal policy the
        // text's own width would feed back into the size hint, so a long name could push its
        // neighbours aside instead of being cut.
        setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        // The tooltip keeps the whole text within reach once the visible part is cut.
        setToolTip(m_full);
        QLabel::setText(m_full);
    }
    QString fullText() const { return m_full; }

protected:
    // Each resize cuts from m_full and not from the text on show, so a label that was narrow gets
    // its missing letters back when it grows.
    void resizeEvent(QResizeEvent* event) override {
        QLabel::resizeEvent(event);
        QLabel::setText(fontMetrics().elidedText(m_full, Qt::ElideRight, std::max(0, width() - 2)));
    }

private:
    // The uncut text. After a resize the inherited text() returns the shortened form, so code that
    // needs the real value has to use fullText().
    QString m_full;
};

QPushButton* mpButton(const QString& text, const QString& name, const char* kind, QWidget* parent) {
    auto* button = new QPushButton(text, parent);
    button->setObjectName(name);
    button->setProperty("buttonKind", QString::fromLatin1(kind));
    button->setCursor(Qt::PointingHandCursor);
    // Inside a QDialog an auto-default button can be pressed by Enter while the focus is in
    // another field. With it off, Enter does not pick this button.
    button->setAutoDefault(false);
    return button;
}

QString dayMonth(const QDateTime& time) {
    return programmeFormatDate(time.date(), QStringLiteral("d MMM"));
}

QString dayMonthYear(const QDate& date) {
    return programmeFormatDate(date, QStringLiteral("d MMM yyyy"));
}

// Returns the midnight that opens each week of the window. The steps are taken on the date and not
// in seconds, so a clock change inside the window does not move a week off midnight. The last
// entry is 63 days after the start.
QList<QDateTime> windowWeeks(const QDateTime& start) {
    QList<QDateTime> weeks;
    for (int i = 0; i < kWeeks; ++i) {
        weeks << QDateTime(start.date().addDays(7 * i), QTime(0, 0));
    }
    return weeks;
}

// Counterpart of estimatorTenderCountForWeek() for rows that have no lead estimator and so no name
// to count by. A tender that is active in several weeks is counted once in each of them.
int unallocatedCountForWeek(const QList<PreconstructionProgrammeRow>& rows, const QDateTime& week) {
    int count = 0;
    for (const auto& row : rows) {
        if (!row.leadEstimator && row.isActiveDuringWeek(week)) {
            ++count;
        }
    }
    return count;
}

// Labels are matched exactly, including case. A label that is not listed, or a reworded one, falls
// through to the blue at the end.
QColor statusColour(const QString& label) {
    if (label == QLatin1String("Tender submitted")) {
        return QColor::fromRgba(0xFF027A48);
    }
    if (label == QLatin1String("Internal review")) {
        return QColor::fromRgba(0xFF6941C6);
    }
    if (label == QLatin1String("Estimating")) {
        return QColor::fromRgba(0xFFB54708);
    }
    return QColor::fromRgba(0xFF175CD3);
}

QWidget* programmePanel(QWidget* child, QWidget* parent) {
    auto* panel = new PortalPanel(child, QMargins(18, 16, 18, 16), true, parent);
    return panel;
}

// The four metric cards: one line from 850 px, two by two below.
class MetricsGrid : public QWidget {
public:
    explicit MetricsGrid(QWidget* parent) : QWidget(parent), m_grid(new QGridLayout(this)) {
        m_grid->setContentsMargins(0, 0, 0, 0);
        m_grid->setSpacing(12);
    }
    // Placing the cards again on each addition keeps the grid right before the first resize event
    // has arrived.
    void addCard(QWidget* card) {
        m_cards << card;
        place();
    }

protected:
    void resizeEvent(QResizeEvent* event) override {
        QWidget::resizeEvent(event);
        const int columns = event->size().width() >= 850 ? 4 : 2;
        // The cards are moved only when the column count changes, since place() invalidates the
        // layout and there is no need for that on each pixel of a drag. At 900 px there are four
        // columns, at 600 px two.
        if (columns != m_columns) {
            m_columns = columns;
            place();
        }
    }

private:
    // Takes all cards out before putting them back, so that none keeps a cell from the previous
    // arrangement. It runs on the current m_columns, which must be set first.
    void place() {
        for (QWidget* card : m_cards) {
            m_grid->removeWidget(card);
        }
        // All four columns are visited even when two are in use. QGridLayout remembers stretch
        // factors, so columns 2 and 3 would go on claiming space after a change from four to two
        // unless reset to 0.
        for (int i = 0; i < 4; ++i) {
            m_grid->setColumnStretch(i, i < m_columns ? 1 : 0);
        }
        for (int i = 0; i < m_cards.size(); ++i) {
            // The third card has index 2: with two columns it goes to row 1, column 0, and with
            // four columns to row 0, column 2.
            m_grid->addWidget(m_cards[i], i / m_columns, i % m_columns);
        }
        m_grid->invalidate();
        updateGeometry();
    }

    QGridLayout* m_grid;
    QList<QWidget*> m_cards;
    // Used as a divisor in place(), which addCard() calls before any resize, so it has to start
    // above zero.
    int m_columns = 2;
};

QWidget* metricCard(const QString& label, const QString& value, const QString& name, QWidget* parent) {
    auto* card = new QFrame(parent);
    card->setObjectName(QStringLiteral("programmeMetric"));
    // The rule is tied to the object name so that the border and background stay on the card. A
    // bare declaration would be inherited by the labels inside it as well.
    card->setStyleSheet(QStringLiteral("#programmeMetric { background: #F8FAFC; border: 1px solid #E4E7EC; border-radius: 10px; }"));
    auto* column = new QVBoxLayout(card);
    column->setContentsMargins(14, 12, 14, 12);
    column->setSpacing(4);
    column->addWidget(mpLabel(label, QStringLiteral("color: #475467; font-size: 12px; font-weight: 600;"), card));
    column->addWidget(mpLabel(value, QStringLiteral("color: #101828; font-size: 24px; font-weight: 800;"), card, name));
    // The fixed height keeps a card at its natural size when the grid is given more room than it
    // needs.
    card->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    return card;
}

// The size is fixed so that badges line up in the grid whatever the count. Only a count above zero
// takes the estimator's colour; zero gets a neutral grey outline. The tint is written with HexArgb
// because a plain name() would drop the alpha and give the full colour.
QLabel* workloadBadge(int count, const QColor& colour, QWidget* parent) {
    auto* badge = mpLabel(QString::number(count), {}, parent, QStringLiteral("workloadCount"));
    badge->setAlignment(Qt::AlignCenter);
    badge->setFixedSize(34, 22);
    if (count == 0) {
        badge->setStyleSheet(QStringLiteral("color: #667085; background: #FFFFFF; border: 1px solid #E4E7EC; border-radius: 11px; font-weight: 700;"));
    } else {
        // The count in a deeper shade of the project's colour: the colour itself does not read on its own tint.
        badge->setStyleSheet(QStringLiteral("color: %3; background: %2; border: 1px solid %1; border-radius: 11px; font-weight: 700;")
                                 .arg(colour.name(), paleTint(colour).name(QColor::HexArgb), readableInk(colour, tintOver(colour, 0.14)).name()));
    }
    return badge;
}

// The icon becomes part of the elided text, so in a very narrow chip it can be cut along with the
// words, and it also shows in the tooltip.
QWidget* detailChip(const QString& icon, const QString& text, QWidget* parent, const QString& colour = QStringLiteral("#344054")) {
    auto* chip = new ElidedLabel(icon + QStringLiteral(" ") + text,
                                 QStringLiteral("color: %1; font-size: 11px; font-weight: 700; background: #F2F4F7; border-radius: 6px; padding: 2px 6px;")
                                     .arg(colour),
                                 parent);
    chip->setObjectName(QStringLiteral("programmeChip"));
    return chip;
}

QWidget* chipLine(const QList<QWidget*>& chips, QWidget* parent) {
    auto* line = new QWidget(parent);
    auto* row = new QHBoxLayout(line);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(6);
    for (QWidget* chip : chips) {
        // The chips are created under another parent and move to the line here, so they are shown,
        // hidden and deleted with it.
        chip->setParent(line);
        // Equal stretch, together with the Ignored width policy of ElidedLabel, gives the chips
        // equal shares of the line whatever their text length.
        row->addWidget(chip, 1);
    }
    return line;
}

// A small icon drawn from a text glyph, for places that take only icons.
QIcon glyphIcon(const QString& glyph, const QColor& colour) {
    QPixmap pixmap(32, 32);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    QFont font = painter.font();
    font.setPixelSize(26);
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(colour);
    painter.drawText(pixmap.rect(), Qt::AlignCenter, glyph);
    // Painting has to be finished before the pixmap is handed to the icon, because a pixmap should
    // not be copied while a painter is still active on it.
    painter.end();
    return QIcon(pixmap);
}

// Rounds down in both directions, unlike plain integer division, which rounds towards zero. One
// second before the reference gives -((1 + 86399) / 86400) = -1 and not 0, so a moment late on the
// previous day does not count as the same day.
qint64 wholeDays(const QDateTime& from, const QDateTime& to) {
    const qint64 seconds = from.secsTo(to);
    return seconds >= 0 ? seconds / 86400 : -((-seconds + 86399) / 86400);
}

} // namespace

// Picks the unit by size: 1,240,000 gives £1.2m, 45,600 gives £46k and 850 gives £850. The
// smallest range goes through a fixed UK locale, so grouping does not depend on the user's system
// settings.
QString programmeMoney(double pounds) {
    if (pounds >= 1000000) {
        return QStringLiteral("£") + QString::number(pounds / 1000000, 'f', 1) + QStringLiteral("m");
    }
    if (pounds >= 1000) {
        return QStringLiteral("£") + QString::number(qRound64(pounds / 1000)) + QStringLiteral("k");
    }
    QLocale english(QLocale::English, QLocale::UnitedKingdom);
    return QStringLiteral("£") + english.toString(qRound64(pounds));
}

// Counts from the start of today, so a return earlier today is still included. Both ends are
// inclusive: on 3 March the range runs from 3 March 00:00 to 17 March 00:00.
int dueWithinFourteenDays(const QList<PreconstructionProgrammeRow>& rows, const QDateTime& now) {
    const QDateTime from(now.date(), QTime(0, 0));
    const QDateTime to(now.date().addDays(14), QTime(0, 0));
    return int(std::count_if(rows.begin(), rows.end(), [&](const PreconstructionProgrammeRow& row) {
        return row.tenderReturnAt >= from && row.tenderReturnAt <= to;
    }));
}

// The moved date goes through preconstructionWeekStart() again, so the result is a proper week
// start even if the input was not. A negative count moves back, and the multiplication is done in
// 64 bits so a large count cannot overflow an int.
QDateTime shiftedWindowStart(const QDateTime& windowStart, int weeks) {
    return preconstructionWeekStart(QDateTime(windowStart.date().addDays(7 * qint64(weeks)), QTime(0, 0)));
}

// A blank or all-space query returns the list untouched. Otherwise a row stays if any one of its
// name, scope, status, lead estimator or account manager contains the query, ignoring case. An
// absent owner cannot match, and the order of the rows is kept.
QList<PreconstructionProgrammeRow> visibleProgrammeRows(const QList<PreconstructionProgrammeRow>& rows, const QString& query) {
    const QString needle = query.trimmed().toLower();
    if (needle.isEmpty()) {
        return rows;
    }
    QList<PreconstructionProgrammeRow> visible;
    for (const auto& row : rows) {
        const bool found = row.tenderName.toLower().contains(needle) || row.scopeSummary.toLower().contains(needle)
            || row.statusLabel.toLower().contains(needle) || (row.leadEstimator && row.leadEstimator->toLower().contains(needle))
            || (row.accountManager && row.accountManager->toLower().contains(needle));
        if (found) {
            visible << row;
        }
    }
    return visible;
}

// Gives each named estimator once, in case-sensitive order. The unallocated entry is appended
// after the sort, so it comes last whatever the names are; buildWorkload() depends on that
// position.
QStringList workloadEstimatorNames(const QList<PreconstructionProgrammeRow>& rows) {
    QStringList names;
    bool unallocated = false;
    for (const auto& row : rows) {
        if (!row.leadEstimator) {
            unallocated = true;
        } else if (!names.contains(*row.leadEstimator)) {
            names << *row.leadEstimator;
        }
    }
    std::sort(names.begin(), names.end(), [](const QString& a, const QString& b) { return QString::compare(a, b, Qt::CaseSensitive) < 0; });
    if (unallocated) {
        names << kUnallocated;
    }
    return names;
}

// Works out where a bar lies in a strip of the given pixel width, or nothing if the tender falls
// outside the window. The dates are first clipped to the window, so a tender that runs past either
// edge is drawn up to that edge.
std::optional<GanttSpan> ganttBarSpan(const QDateTime& start, const QDateTime& returnAt, const QDateTime& windowStart,
                                      double width) {
    const QDateTime first(windowStart.date(), QTime(0, 0));
    // The last day is counted within the window, so it lies 69 days after the first and not 70.
    const QDateTime lastSunday(windowStart.date().addDays(kWindowDays - 1), QTime(0, 0));
    const QDateTime barStart = std::max(start, first);
    const QDateTime barEnd = std::min(returnAt, lastSunday);
    // After clipping, a tender that ended before the window has its end before the first day, and
    // one that starts too late has its start beyond the last. Both comparisons use the clipped
    // values.
    if (barEnd < first || barStart > lastSunday) {
        return std::nullopt;
    }
    GanttSpan span;
    span.left = double(wholeDays(first, barStart)) / kWindowDays * width;
    // The extra day makes both end dates part of the bar. In a 700 px strip a day takes 10 px, so
    // a tender from day 0 to day 6 is (6 + 1) / 70 × 700 = 70 px wide, one full week. The minimum
    // of 5 px keeps a very short bar visible.
    span.width = std::max(5.0, double(wholeDays(barStart, barEnd) + 1) / kWindowDays * width);
    return span;
}

// The bar keeps its own copy of the row and the window start, so it can repaint after the lists it
// was built from are gone. The parameters have been moved from by the time the body runs, which is
// why the tooltip reads m_row.
GanttBar::GanttBar(PreconstructionProgrammeRow row, QDateTime windowStart, QColor colour, QWidget* parent)
    : QWidget(parent), m_row(std::move(row)), m_windowStart(std::move(windowStart)), m_colour(std::move(colour)) {
    setObjectName(QStringLiteral("ganttBar"));
    // The width comes only from the stretch share the row layout gives the bar, and the height
    // fills the card.
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Expanding);
    setToolTip(m_row.leadEstimator.value_or(kUnallocated) + QStringLiteral(" · ") + dayMonth(m_row.startDate()) + QStringLiteral(" to ")
               + dayMonthYear(m_row.tenderReturnAt.date()));
}

// Computed from the present width on each call and not stored, so painting and barText() follow a
// resize without any update step.
std::optional<GanttSpan> GanttBar::span() const {
    return ganttBarSpan(m_row.startDate(), m_row.tenderReturnAt, m_windowStart, width());
}

// Empty when there is no bar or when it is under 120 px. In a 700 px strip that is a bar of fewer
// than 12 days; the tooltip still names the estimator.
QString GanttBar::barText() const {
    const auto bar = span();
    if (!bar || bar->width < 120) {
        return {};
    }
    return m_row.leadEstimator.value_or(kUnallocated) + QStringLiteral(" · ") + QString::number(m_row.durationWeeks) + QStringLiteral("w");
}

// Paints from back to front: shaded week columns, the centre line, then the bar with its flag and
// text. A tender outside the window stops after the background, leaving an empty strip that still
// lines up with the other rows.
void GanttBar::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const double columnWidth = double(width()) / kWeeks;
    for (int i = 0; i < kWeeks; ++i) {
        const QRectF column(i * columnWidth, 0, columnWidth, height());
        painter.fillRect(column, i % 2 == 0 ? QColor(0xF9, 0xFA, 0xFB) : QColor(0xF2, 0xF4, 0xF7));
        painter.setPen(QPen(QColor(0xE4, 0xE7, 0xEC), 1));
        painter.drawLine(column.topLeft(), column.bottomLeft());
    }
    const double middle = height() / 2.0;
    painter.setPen(QPen(QColor(0xD0, 0xD5, 0xDD), 1));
    painter.drawLine(QPointF(0, middle), QPointF(width(), middle));
    const auto bar = span();
    if (!bar) {
        return;
    }
    const QRectF rect(bar->left, middle - 13, bar->width, 26);
    QLinearGradient fill(rect.topLeft(), rect.topRight());
    fill.setColorAt(0, m_colour);
    fill.setColorAt(1, m_colour.darker(125));
    QPainterPath path;
    path.addRoundedRect(rect, 6, 6);
    painter.fillPath(path, fill);
    painter.setPen(Qt::white);
    // The flag takes the 18 px that end 2 px before the bar's right edge.
    const QRectF flag(rect.right() - 20, rect.top(), 18, rect.height());
    painter.drawText(flag, Qt::AlignCenter, QStringLiteral("⚑"));
    const QString text = barText();
    if (!text.isEmpty()) {
        QFont bold = font();
        bold.setBold(true);
        painter.setFont(bold);
        // The text starts 8 px in and is 30 px narrower than the bar, so it ends 22 px before the
        // right edge, just clear of the flag.
        const QRectF textRect(rect.left() + 8, rect.top(), rect.width() - 30, rect.height());
        painter.drawText(textRect, Qt::AlignVCenter | Qt::AlignLeft,
                         QFontMetrics(bold).elidedText(text, Qt::ElideRight, int(textRect.width())));
    }
}

// The order matters here. The buttons and the body must exist before the shell, which receives
// them through its options, and the shell must exist before rebuild(), because settleLayout() asks
// it for its scroll area.
PreconstructionMasterProgrammePage::PreconstructionMasterProgrammePage(ProviderContainer& container, PageNavigator* navigator,
                                                                       ProgrammeBrandingLoader branding, QWidget* parent)
    : QWidget(parent)
    , m_container(container)
    , m_navigator(navigator)
    , m_branding(std::move(branding))
    , m_windowStart(preconstructionWeekStart(Clock::instance().now().toQDateTime())) {
    setObjectName(QStringLiteral("preconstructionMasterProgrammePage"));
    auto* body = new QWidget;
    m_bodyLayout = new QVBoxLayout(body);
    m_bodyLayout->setContentsMargins(0, 0, 0, 0);

    m_add = mpButton(QStringLiteral("+  Add tender"), QStringLiteral("programmeAddTender"), "filled", this);
    m_teamAccess = mpButton(QStringLiteral("☺  Team Access"), QStringLiteral("programmeTeamAccess"), "outlined", this);
    m_pdf = mpButton(QStringLiteral("⎙  Programme PDF"), QStringLiteral("programmePdf"), "outlined", this);
    m_refresh = mpButton(QStringLiteral("↻  Refresh"), QStringLiteral("programmeRefresh"), "outlined", this);

    DesktopPortalShell::Options options;
    options.title = QStringLiteral("Pre-construction Master Programme");
    options.subtitle = QStringLiteral("Tender workload, ownership and durations planned backwards from each return date.");
    options.currentRoute = QStringLiteral("/pre-construction");
    options.child = body;
    options.actions = {m_add, m_teamAccess, m_pdf, m_refresh};
    options.homeRoute = QStringLiteral("/dashboard");
    options.backRoute = QStringLiteral("/pre-construction");
    options.backTooltip = QStringLiteral("Back to pre-construction");
    options.actionsWidthFactor = 0.55;
    options.actionsBreakpoint = 980;
    options.scrollable = true;
    m_shell = new DesktopPortalShell(container, navigator, options, this);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(m_shell);

    // Provider callbacks hold the page through a QPointer, so a notification that arrives after
    // the page is destroyed does nothing.
    QPointer<PreconstructionMasterProgrammePage> self(this);
    // The workspace is looked up at the moment of the click, so a tender is added to the one
    // active then and not to the one active when the page opened.
    connect(m_add, &QPushButton::clicked, this, [this] {
        if (const auto id = workspaceId()) {
            addTender(*id);
        }
    });
    connect(m_teamAccess, &QPushButton::clicked, this, [this] {
        if (m_navigator) {
            m_navigator->go(QStringLiteral("/team-access"));
        }
    });
    connect(m_pdf, &QPushButton::clicked, this, [this] { previewPdf(); });
    connect(m_refresh, &QPushButton::clicked, this, [this] { refreshSources(); });

    m_workspaceWatch = container.listen(
        workspaces::activeWorkspaceProvider,
        [self](const auto&) {
            if (self) {
                self->watchWorkspace();
            }
        },
        false);
    // Sets up the row and member watches for a workspace that is already active. The queued
    // rebuild it asks for comes on a later turn of the event loop, so rebuild() is also called
    // directly to give the page content straight away.
    watchWorkspace();
    rebuild();
}

PreconstructionMasterProgrammePage::~PreconstructionMasterProgrammePage() = default;

// Two kinds of absence end in the same empty result: the provider has no value yet, or it has one
// that says no workspace is active. That is why the pointer and what it points to are both tested.
std::optional<QString> PreconstructionMasterProgrammePage::workspaceId() const {
    const auto active = m_container.read(workspaces::activeWorkspaceProvider);
    if (const auto* workspace = active.valueIfAny(); workspace && *workspace) {
        return (*workspace)->id;
    }
    return std::nullopt;
}

// Reads the provider afresh and keeps no copy. Loading, failure and no workspace all look like an
// empty list here; rebuild() reads the state itself where it has to tell them apart.
QList<PreconstructionProgrammeRow> PreconstructionMasterProgrammePage::rows() const {
    if (const auto id = workspaceId()) {
        return m_container.read(preconstructionMasterProgrammeProvider(*id)).valueOr({});
    }
    return {};
}

// An empty list may mean that the members have not loaded yet, not that there are none.
QList<permissions::WorkspaceMember> PreconstructionMasterProgrammePage::members() const {
    if (const auto id = workspaceId()) {
        return m_container.read(preconstructionProgrammeMembersProvider(*id)).valueOr({});
    }
    return {};
}

// Points the row and member watches at the active workspace. It may be called any number of times:
// the watches are replaced only if the workspace has changed or the row watch is no longer active.
void PreconstructionMasterProgrammePage::watchWorkspace() {
    const auto id = workspaceId();
    if (id != m_watchedWorkspace || (id && !m_rowsWatch.isActive())) {
        m_watchedWorkspace = id;
        // The old watches are dropped before new ones are made, so rows of the previous workspace
        // cannot trigger redraws. With no workspace they stay empty.
        m_rowsWatch = {};
        m_membersWatch = {};
        if (id) {
            QPointer<PreconstructionMasterProgrammePage> self(this);
            m_rowsWatch = m_container.listen(preconstructionMasterProgrammeProvider(*id), [self](const auto&) {
                if (self) {
                    self->scheduleRebuild();
                }
            });
            m_membersWatch = m_container.listen(preconstructionProgrammeMembersProvider(*id), [self](const auto&) {
                if (self) {
                    self->scheduleRebuild();
                }
            });
        }
    }
    // Runs even when the watches were kept, because the workspace notification itself may affect
    // what is shown, such as which buttons are enabled.
    scheduleRebuild();
}

// Joins several requests in one turn of the event loop into a single rebuild: if rows and members
// change together, the second call finds the flag set and returns.
void PreconstructionMasterProgrammePage::scheduleRebuild() {
    if (m_rebuildQueued) {
        return;
    }
    m_rebuildQueued = true;
    QPointer<PreconstructionMasterProgrammePage> self(this);
    QTimer::singleShot(0, this, [self] {
        if (self) {
            // Cleared before the rebuild, so a request made while it runs queues another one
            // instead of being lost.
            self->m_rebuildQueued = false;
            self->rebuild();
        }
    });
}

// Called from each rebuild and at both ends of previewPdf(). The PDF button has two conditions, an
// active workspace and no build under way, so a rebuild in the middle of a build cannot enable it
// again.
void PreconstructionMasterProgrammePage::updateActions() {
    const bool active = workspaceId().has_value();
    m_add->setEnabled(active);
    m_refresh->setEnabled(active);
    m_pdf->setEnabled(active && !m_buildingPdf);
    m_pdf->setText(m_buildingPdf ? QStringLiteral("⎙  Building PDF…") : QStringLiteral("⎙  Programme PDF"));
}

// Nothing is redrawn here. The watches set up in watchWorkspace() queue the rebuild when the
// invalidated providers report a change.
void PreconstructionMasterProgrammePage::refreshSources() {
    if (const auto id = workspaceId()) {
        m_container.invalidate(preconstructionMasterProgrammeProvider(*id));
        m_container.invalidate(preconstructionProgrammeMembersProvider(*id));
    }
}

// Replaces everything below the page header. Do not call it directly from a signal of a widget
// inside m_content, since that widget is deleted here; go through scheduleRebuild().
void PreconstructionMasterProgrammePage::rebuild() {
    updateActions();
    // Deleting the widget also takes it out of m_bodyLayout, so the new content does not pile up
    // under the old.
    delete m_content;
    m_content = new QWidget;
    // Both were descendants of the content just deleted. Left as they were, they would lead
    // rebuildTable() to a widget or layout that no longer exists.
    m_table = nullptr;
    m_tableLayout = nullptr;
    auto* column = new QVBoxLayout(m_content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(16);
    m_bodyLayout->addWidget(m_content);

    QList<PreconstructionProgrammeRow> all;
    if (const auto id = workspaceId()) {
        const auto state = m_container.read(preconstructionMasterProgrammeProvider(*id));
        // The loading and error branches return with m_tableLayout still null, which makes
        // rebuildTable() do nothing until there is a table area to fill.
        if (state.isLoading()) {
            auto* loading = new QWidget;
            auto* centre = new QVBoxLayout(loading);
            auto* spinner = mpLabel(QStringLiteral("Loading the pre-construction programme…"), QStringLiteral("color: #475467;"), loading,
                                    QStringLiteral("programmeLoading"));
            spinner->setAlignment(Qt::AlignCenter);
            centre->addWidget(spinner);
            loading->setMinimumHeight(160);
            column->addWidget(programmePanel(loading, m_content));
            column->addStretch(1);
            settleLayout();
            return;
        }
        if (state.hasError()) {
            auto* error = mpLabel(QStringLiteral("The pre-construction programme could not be loaded. ") + state.errorMessage(),
                                  QStringLiteral("color: #B42318; font-weight: 600;"), nullptr, QStringLiteral("programmeError"));
            error->setWordWrap(true);
            column->addWidget(programmePanel(error, m_content));
            column->addStretch(1);
            settleLayout();
            return;
        }
        all = state.valueOr({});
    }
    // Colours are assigned from all rows, before any search is applied. An estimator therefore
    // keeps one colour while the user types, and it is the same in the workload grid and in the
    // bars.
    QList<std::optional<QString>> names;
    for (const auto& row : all) {
        names << row.leadEstimator;
    }
    m_colours = estimatorColourAssignments(names, 9);
    column->addWidget(buildSummary(all));
    column->addWidget(buildWorkload(all, m_colours));
    column->addWidget(buildControls());
    auto* holder = new QWidget(m_content);
    m_tableLayout = new QVBoxLayout(holder);
    m_tableLayout->setContentsMargins(0, 0, 0, 0);
    column->addWidget(holder);
    column->addStretch(1);
    // Fills the holder and settles the layout, so this path needs no settleLayout() call of its
    // own.
    rebuildTable();
}

// Replaces only the table. The search box lies outside it, so it can call this directly on each
// keystroke and keep its focus and cursor.
void PreconstructionMasterProgrammePage::rebuildTable() {
    if (!m_tableLayout) {
        return;
    }
    // Null on the first call after a rebuild, where delete has no effect.
    delete m_table;
    const auto visible = visibleProgrammeRows(rows(), m_searchQuery);
    // This covers a search without hits as well as a workspace that has no tenders, or no active
    // workspace at all.
    if (visible.isEmpty()) {
        auto* empty = mpLabel(QStringLiteral("No live tenders match this view."), QStringLiteral("color: #101828; font-weight: 700;"), nullptr,
                              QStringLiteral("programmeEmpty"));
        empty->setAlignment(Qt::AlignCenter);
        empty->setMinimumHeight(80);
        m_table = programmePanel(empty, nullptr);
    } else {
        m_table = buildTable(visible, m_colours);
    }
    m_tableLayout->addWidget(m_table);
    settleLayout();
}

// Lays the new body out at once, so nothing reads or paints the old geometry in between.
void PreconstructionMasterProgrammePage::settleLayout() {
    // A widget added to a shown layout appears only on the next turn of the event loop.
    m_content->show();
    // There is no table while the rows are loading or after they failed to load.
    if (m_table) {
        m_table->show();
    }
    m_bodyLayout->activate();
    if (QScrollArea* scroll = m_shell->scrollArea(); scroll && scroll->widget() && scroll->widget()->layout()) {
        scroll->widget()->layout()->activate();
    }
}

// The figures describe the whole portfolio. They are built from the unfiltered rows, so a search
// does not change them.
QWidget* PreconstructionMasterProgrammePage::buildSummary(const QList<PreconstructionProgrammeRow>& all) {
    auto* box = new QWidget;
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);
    auto* heading = new QHBoxLayout;
    heading->setSpacing(12);
    auto* icon = mpLabel(QStringLiteral("▤"), QStringLiteral("color: #175CD3; background: #EFF8FF; border-radius: 10px; font-size: 20px;"), box);
    icon->setFixedSize(40, 40);
    icon->setAlignment(Qt::AlignCenter);
    heading->addWidget(icon);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    texts->addWidget(mpLabel(QStringLiteral("Pre-construction portfolio"), QStringLiteral("color: #101828; font-size: 17px; font-weight: 800;"), box));
    auto* caption = mpLabel(QStringLiteral("Live tendering workload, capacity and delivery dates in return-date order."),
                            QStringLiteral("color: #475467; font-size: 12px;"), box);
    caption->setWordWrap(true);
    texts->addWidget(caption);
    heading->addLayout(texts, 1);
    column->addLayout(heading);
    double total = 0;
    int unallocated = 0;
    for (const auto& row : all) {
        total += row.tenderValue;
        // Counts tenders without a lead estimator in any week, while the unallocated line of the
        // workload grid counts only those active in a given week. The two numbers can differ.
        unallocated += row.leadEstimator ? 0 : 1;
    }
    auto* metrics = new MetricsGrid(box);
    metrics->addCard(metricCard(QStringLiteral("Live tenders"), QString::number(all.size()), QStringLiteral("metricLiveTenders"), metrics));
    metrics->addCard(metricCard(QStringLiteral("Due in 14 days"), QString::number(dueWithinFourteenDays(all, Clock::instance().now().toQDateTime())),
                                QStringLiteral("metricDueSoon"), metrics));
    metrics->addCard(metricCard(QStringLiteral("Projected tender pipeline value"), programmeMoney(total), QStringLiteral("metricPipelineValue"), metrics));
    metrics->addCard(metricCard(QStringLiteral("Estimator unallocated"), QString::number(unallocated), QStringLiteral("metricUnallocated"), metrics));
    column->addWidget(metrics);
    auto* panel = programmePanel(box, m_content);
    panel->setObjectName(QStringLiteral("programmeSummary"));
    return panel;
}

// Row 0 of the grid holds the headings and column 0 the names, so week i sits in column i + 1. The
// least width is 170 for the names, ten columns of 60 and ten gaps of 8, so 850 px or more; in
// less room the grid scrolls sideways.
QWidget* PreconstructionMasterProgrammePage::buildWorkload(const QList<PreconstructionProgrammeRow>& all, const QMap<QString, int>& colours) {
    auto* box = new QWidget;
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(10);
    column->addWidget(mpLabel(QStringLiteral("Estimator workload · 10-week tender capacity"),
                              QStringLiteral("color: #101828; font-size: 15px; font-weight: 800;"), box));
    auto* scroll = new QScrollArea(box);
    scroll->setObjectName(QStringLiteral("estimatorWorkload"));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setStyleSheet(QStringLiteral("QScrollArea, QScrollArea > QWidget > QWidget { background: transparent; }"));
    auto* table = new QWidget;
    auto* grid = new QGridLayout(table);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setHorizontalSpacing(8);
    grid->setVerticalSpacing(6);
    const QString headStyle = QStringLiteral("color: #475467; font-size: 11px; font-weight: 700;");
    auto* first = mpLabel(QStringLiteral("Estimator"), headStyle, table);
    first->setMinimumWidth(170);
    grid->addWidget(first, 0, 0);
    const auto weeks = windowWeeks(m_windowStart);
    for (int i = 0; i < kWeeks; ++i) {
        auto* label = mpLabel(QStringLiteral("w/c ") + dayMonth(weeks[i]), headStyle, table, QStringLiteral("workloadWeek"));
        label->setAlignment(Qt::AlignCenter);
        label->setMinimumWidth(60);
        grid->addWidget(label, 0, i + 1);
        grid->setColumnStretch(i + 1, 1);
    }
    grid->setColumnStretch(0, 2);
    int line = 1;
    const QStringList estimators = workloadEstimatorNames(all);
    for (const QString& name : estimators) {
        const bool unallocated = name == kUnallocated && line == estimators.size();
        const QColor colour = paletteColour(unallocated ? 0 : estimatorColourFor(name, colours));
        auto* cell = new QWidget(table);
        cell->setObjectName(QStringLiteral("workloadLine"));
        cell->setProperty("estimator", name);
        auto* row = new QHBoxLayout(cell);
        row->setContentsMargins(0, 0, 0, 0);
        row->setSpacing(8);
        auto* dot = new QLabel(cell);
        dot->setFixedSize(10, 10);
        dot->setStyleSheet(QStringLiteral("background: %1; border-radius: 5px;").arg(colour.name()));
        row->addWidget(dot);
        row->addWidget(mpLabel(name, QStringLiteral("color: #101828; font-weight: 700;"), cell, QStringLiteral("workloadName")), 1);
        grid->addWidget(cell, line, 0);
        for (int i = 0; i < kWeeks; ++i) {
            const int count = unallocated ? unallocatedCountForWeek(all, weeks[i]) : estimatorTenderCountForWeek(all, name, weeks[i]);
            auto* badge = workloadBadge(count, colour, table);
            badge->setProperty("estimator", name);
            grid->addWidget(badge, line, i + 1, Qt::AlignCenter);
        }
        ++line;
    }
    scroll->setWidget(table);
    // The vertical scroll bar is switched off, so the area has to be tall enough for all lines.
    // Room for the horizontal bar is added too; without it the bar would cover the last line when
    // it appears.
    scroll->setMinimumHeight(table->sizeHint().height() + scroll->horizontalScrollBar()->sizeHint().height() + 8);
    column->addWidget(scroll);
    return programmePanel(box, m_content);
}

// Built again on each full rebuild, so the controls take their contents from m_searchQuery and
// m_windowStart. That is how the search text survives a change of week.
QWidget* PreconstructionMasterProgrammePage::buildControls() {
    auto* box = new QWidget;
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(8);
    // The stored text is passed to the constructor, before textChanged is connected, so restoring
    // it does not set off a table rebuild.
    auto* search = new QLineEdit(m_searchQuery, box);
    search->setObjectName(QStringLiteral("programmeSearch"));
    search->setPlaceholderText(QStringLiteral("Search project, scope, status or owner"));
    search->addAction(new QAction(glyphIcon(QStringLiteral("⌕"), QColor(0x66, 0x70, 0x85)), QString(), search), QLineEdit::LeadingPosition);
    search->setMinimumWidth(200);
    connect(search, &QLineEdit::textChanged, this, [this](const QString& text) {
        m_searchQuery = text;
        rebuildTable();
    });
    row->addWidget(search, 1);
    auto* previous = mpButton(QStringLiteral("‹"), QStringLiteral("programmePreviousWeek"), "outlined", box);
    previous->setToolTip(QStringLiteral("Previous week"));
    auto* from = mpButton(QStringLiteral("▦  From ") + dayMonthYear(m_windowStart.date()), QStringLiteral("programmeWindowStart"), "outlined", box);
    auto* next = mpButton(QStringLiteral("›"), QStringLiteral("programmeNextWeek"), "outlined", box);
    next->setToolTip(QStringLiteral("Next week"));
    auto* thisWeek = mpButton(QStringLiteral("This week"), QStringLiteral("programmeThisWeek"), "outlined", box);
    row->addWidget(previous);
    row->addWidget(from);
    row->addWidget(next);
    row->addWidget(thisWeek);
    connect(previous, &QPushButton::clicked, this, [this] { setWindowStart(shiftedWindowStart(m_windowStart, -1)); });
    connect(next, &QPushButton::clicked, this, [this] { setWindowStart(shiftedWindowStart(m_windowStart, 1)); });
    connect(thisWeek, &QPushButton::clicked, this, [this] { setWindowStart(preconstructionWeekStart(Clock::instance().now().toQDateTime())); });
    connect(from, &QPushButton::clicked, this, [this] { chooseWindowStart(); });
    return programmePanel(box, m_content);
}

// Expects a date already aligned to a week start, which its callers in this page ensure. The
// rebuild is queued and not run at once because the call usually comes from a button inside
// m_content: rebuilding here would delete that button while its clicked signal is still being
// delivered.
void PreconstructionMasterProgrammePage::setWindowStart(const QDateTime& start) {
    m_windowStart = start;
    scheduleRebuild();
}

// The header shares its 30 to 70 split with buildRow(). Change both together, or the week labels
// move away from the columns that the bars paint.
QWidget* PreconstructionMasterProgrammePage::buildTable(const QList<PreconstructionProgrammeRow>& visible, const QMap<QString, int>& colours) {
    auto* box = new QWidget;
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    auto* header = new QFrame(box);
    header->setObjectName(QStringLiteral("programmeHeader"));
    // The QLabel rule styles all labels in the header, which is why they are created with an empty
    // style of their own.
    header->setStyleSheet(QStringLiteral("#programmeHeader { background: #101828; border-radius: 8px; } QLabel { color: #FFFFFF; font-weight: 700; font-size: 11px; }"));
    auto* band = new QHBoxLayout(header);
    band->setContentsMargins(12, 8, 0, 8);
    band->setSpacing(0);
    auto* details = mpLabel(QStringLiteral("Tender details"), {}, header);
    // With the size hint ignored, the stretch factors alone set the split. Otherwise the width of
    // the text would pull the header out of step with the rows.
    details->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    band->addWidget(details, 30);
    auto* weeksBox = new QWidget(header);
    weeksBox->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    auto* weeksRow = new QHBoxLayout(weeksBox);
    weeksRow->setContentsMargins(0, 0, 0, 0);
    weeksRow->setSpacing(0);
    for (const QDateTime& week : windowWeeks(m_windowStart)) {
        auto* label = mpLabel(dayMonth(week), {}, weeksBox, QStringLiteral("programmeWeekLabel"));
        label->setAlignment(Qt::AlignCenter);
        label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        weeksRow->addWidget(label, 1);
    }
    band->addWidget(weeksBox, 70);
    column->addWidget(header);
    for (const auto& row : visible) {
        column->addWidget(buildRow(row, colours));
    }
    auto* panel = programmePanel(box, nullptr);
    panel->setObjectName(QStringLiteral("programmeTable"));
    return panel;
}

// Builds one card: name, scope and two lines of chips on the left, the bar on the right. The
// widgets are filled from the row once and do not follow later changes; new data arrives with a
// new card.
QWidget* PreconstructionMasterProgrammePage::buildRow(const PreconstructionProgrammeRow& row, const QMap<QString, int>& colours) {
    auto* card = new QFrame;
    card->setObjectName(QStringLiteral("programmeRow"));
    card->setProperty("tenderId", row.id);
    card->setStyleSheet(QStringLiteral("#programmeRow { background: #FFFFFF; border: 1px solid #E4E7EC; border-radius: 8px; }"));
    card->setFixedHeight(148);
    auto* split = new QHBoxLayout(card);
    split->setContentsMargins(10, 6, 6, 6);
    split->setSpacing(8);
    auto* left = new QWidget(card);
    // As in the header, the size hint is ignored so that a long tender name cannot take width from
    // the bar.
    left->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    auto* lines = new QVBoxLayout(left);
    lines->setContentsMargins(0, 0, 0, 0);
    lines->setSpacing(4);
    auto* first = new QHBoxLayout;
    first->setSpacing(6);
    auto* name = new ElidedLabel(row.tenderName, QStringLiteral("color: #101828; font-weight: 800;"), left);
    name->setObjectName(QStringLiteral("programmeRowName"));
    first->addWidget(name, 1);
    const QColor status = statusColour(row.statusLabel);
    // The pill is a normal label and keeps the width of its text, while the tender name beside it
    // takes what remains and is shortened when that is too little.
    auto* pill = mpLabel(row.statusLabel,
                         QStringLiteral("color: %1; background: %2; border-radius: 9px; padding: 1px 8px; font-weight: 700; font-size: 11px;")
                             .arg(readableInk(status, tintOver(status, 0.14)).name(), paleTint(status).name(QColor::HexArgb)),
                         left, QStringLiteral("programmeStatusPill"));
    first->addWidget(pill);
    const bool active = workspaceId().has_value();
    auto* edit = new QToolButton(left);
    edit->setObjectName(QStringLiteral("programmeEditRow"));
    edit->setText(QStringLiteral("✎"));
    edit->setToolTip(QStringLiteral("Edit programme"));
    edit->setEnabled(active);
    edit->setAutoRaise(true);
    auto* archive = new QToolButton(left);
    archive->setObjectName(QStringLiteral("programmeArchiveRow"));
    archive->setText(QStringLiteral("🗃"));
    archive->setStyleSheet(QStringLiteral("color: #B42318;"));
    archive->setToolTip(QStringLiteral("Archive tender"));
    archive->setEnabled(active);
    archive->setAutoRaise(true);
    first->addWidget(edit);
    first->addWidget(archive);
    lines->addLayout(first);
    auto* scope = new ElidedLabel(row.scopeSummary, QStringLiteral("color: #667085; font-size: 11px;"), left);
    scope->setObjectName(QStringLiteral("programmeRowScope"));
    lines->addWidget(scope);
    // A missing estimator gets the amber text colour in place of the default grey, so it stands
    // out among the chips.
    QWidget* estimator = row.leadEstimator ? detailChip(QStringLiteral("👤"), *row.leadEstimator, left)
                                           : detailChip(QStringLiteral("👤"), kUnallocated, left, QStringLiteral("#B54708"));
    lines->addWidget(chipLine({detailChip(QStringLiteral("◆"), programmeMoney(row.tenderValue), left), estimator,
                               detailChip(QStringLiteral("⏱"), QString::number(row.durationWeeks) + QStringLiteral(" weeks"), left)},
                              left));
    lines->addWidget(chipLine(
        {detailChip(QStringLiteral("⚑"), dayMonthYear(row.tenderReturnAt.date()), left),
         detailChip(QStringLiteral("▶"), row.proposedStartDate ? QStringLiteral("SOS ") + dayMonthYear(*row.proposedStartDate) : QStringLiteral("SOS not set"), left),
         detailChip(QStringLiteral("⚐"), row.proposedHandoverDate ? QStringLiteral("H/O ") + dayMonthYear(*row.proposedHandoverDate) : QStringLiteral("H/O not set"),
                    left)},
        left));
    split->addWidget(left, 30);
    auto* divider = new QFrame(card);
    divider->setFrameShape(QFrame::VLine);
    divider->setStyleSheet(QStringLiteral("color: #E4E7EC;"));
    split->addWidget(divider);
    auto* bar = new GanttBar(row, m_windowStart, paletteColour(estimatorColourFor(row.leadEstimator, colours)), card);
    split->addWidget(bar, 70);
    // The row and workspace id are captured by value. The row is a reference into a list that is
    // gone once the table is built, and the fixed id ties an action to the workspace the card was
    // drawn for. The id is empty only without a workspace, and then both buttons are disabled.
    const QString id = workspaceId().value_or(QString());
    // The members are read at the click and not when the card is built, so the editor gets those
    // known by then.
    connect(edit, &QToolButton::clicked, this, [this, row, id] { editRow(members(), row, id); });
    connect(archive, &QToolButton::clicked, this, [this, row, id] { archiveTender(row, id); });
    return card;
}

void PreconstructionMasterProgrammePage::say(const QString& text) {
    showCorvaneSnackBar(this, text);
}

// Waits for the picker without blocking the event loop, so the page can be closed or rebuilt in
// the meantime.
QCoro::Task<void> PreconstructionMasterProgrammePage::chooseWindowStart() {
    QPointer<PreconstructionMasterProgrammePage> self(this);
    auto picking = pickProgrammeDate(this, QDate(2020, 1, 1), m_windowStart.date(), QStringLiteral("Choose the first week shown"));
    const std::optional<QDate> picked = co_await std::move(picking);
    // The page is tested first because it may have been destroyed during the wait. A picker closed
    // without a date changes nothing. A chosen date in mid-week is moved to its week start, which
    // keeps the rule for m_windowStart.
    if (self && picked) {
        self->setWindowStart(preconstructionWeekStart(QDateTime(*picked, QTime(0, 0))));
    }
}

// Opens a PDF of the programme for the chosen window. It uses all rows of the workspace, not only
// those that match the search.
QCoro::Task<void> PreconstructionMasterProgrammePage::previewPdf() {
    const auto id = workspaceId();
    // The flag allows one build at a time, also for a call that does not come through the disabled
    // button.
    if (!id || m_buildingPdf) {
        co_return;
    }
    // What is needed after a wait is copied into locals first, because the page may be destroyed
    // while the coroutine is suspended and its members could then no longer be read. The weak
    // pointer answers the same question for the container.
    QPointer<PreconstructionMasterProgrammePage> self(this);
    std::weak_ptr<ProviderContainer*> life = m_container.life();
    ProviderContainer* container = &m_container;
    m_buildingPdf = true;
    updateActions();
    // Taken at the click, so moving the window during the build does not change the PDF being
    // made.
    const QDateTime windowStart = m_windowStart;
    ProgrammeBrandingLoader branding = m_branding;
    try {
        auto loading = container->future(preconstructionMasterProgrammeProvider(*id));
        QList<PreconstructionProgrammeRow> all = co_await std::move(loading);
        // The container is used again below to read the branding, so the work ends here if it went
        // away while the rows were loading.
        if (life.expired()) {
            co_return;
        }
        ProgrammeBranding brand;
        // Without a loader the PDF is made with a default-constructed branding.
        if (branding) {
            auto reading = branding(*container);
            brand = co_await std::move(reading);
        }
        PreconstructionMasterProgrammePdfService service;
        auto previewing = service.preview(brand.logo, brand.companyName, all, windowStart);
        co_await std::move(previewing);
    } catch (const std::exception& error) {
        // A failure in loading the rows, the branding or the preview ends up here as one message.
        // It is shown only if the page is still there to show it.
        if (self) {
            self->say(QStringLiteral("The programme PDF could not open. ") + QString::fromUtf8(error.what()));
        }
    }
    // Reached after success and after a caught failure alike, so an error does not leave the
    // button stuck on its building text.
    if (self) {
        self->m_buildingPdf = false;
        self->updateActions();
    }
}

} // namespace corvane::preconstruction
