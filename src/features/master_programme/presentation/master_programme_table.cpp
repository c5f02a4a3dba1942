/*
 * Paints a wide project table on one fixed-size widget and turns mouse positions on it into
 * requests. The controls in a row are not child widgets: each is a rectangle listed by
 * rowElements() that paintRow() draws at the same place and elementAt() hit tests. An element is
 * named by a key, its prefix followed by the project id, and a click travels from
 * mouseReleaseEvent() through elementAt() to activate(), which emits a signal or opens a menu or
 * dialog. Data enters through setInputs(), which also drops the per-row layout cache that painting
 * and hit testing share. The free functions draw the week header and the Gantt strip and need no
 * table widget.
 */
#include "features/master_programme/presentation/master_programme_table.h"

#include "core/time/calendar.h"
#include "core/time/clock.h"
#include "features/master_programme/domain/master_programme_display.h"
#include "features/master_programme/domain/master_programme_progress.h"
#include "features/master_programme/presentation/master_programme_theme.h"
#include "features/master_programme/presentation/resource_column_menu.h"
#include "features/master_programme/presentation/site_resources_dialog.h"

#include <QFontMetricsF>
#include <QHelpEvent>
#include <QLinearGradient>
#include <QMenu>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QWidgetAction>
#include <QTextLayout>
#include <QToolTip>

#include <algorithm>
#include <array>
#include <cmath>

namespace corvane::master_programme {

using master_theme::argb;
using Column = MasterProgrammeTableModel::Column;

namespace {

// One header column: group is the label in the upper band, heading the label below it, and width
// is in pixels. Columns carry no x position; paintHeader() and paintRow() get it by adding up the
// widths to the left.
struct TableColumn {
    const char* group;
    const char* heading;
    int width;
};

// Left to right; the key dates group spans the start and target finish columns.
constexpr std::array<TableColumn, 8> kColumns{{
    {"PROJECT", "Project identity", 310},
    {"AUTHORITY", "Order status", 118},
    {"DELIVERY TEAM", "Account Manager  •  PM  •  QS  •  Site Manager", 430},
    {"SITE RESOURCES", "", 220},
    {"PROGRAMME HEALTH", "Planned  •  Actual  •  Position", 188},
    {"KEY DATES", "Start", 100},
    {"", "Target finish", 105},
    {"12-WEEK DELIVERY WINDOW", "", 1200},
}};

// Sum of the first seven column widths: 310 + 118 + 430 + 220 + 188 + 100 + 105 = 1471. It has to
// be updated by hand when one of those widths changes, or the strip and its click targets drift
// away from the header.
constexpr int kTimelineLeft = 1471;
// Sum of the first three column widths, 310 + 118 + 430 = 858, and tied to them in the same way.
constexpr int kResourceLeft = 858;
// Chip size shared by the click targets in rowElements(), the painted chips in paintRow() and the
// name elision in textsFor(), so that the three stay in step.
constexpr double kChipWidth = 205;
constexpr double kChipHeight = 30;

// Sizes are set in pixels because the row layout uses fixed pixel offsets; a point size would grow
// with the screen's DPI and overflow them. The family and other attributes come from base.
QFont pixelFont(const QFont& base, int pixels, QFont::Weight weight = QFont::Normal) {
    QFont font(base);
    font.setPixelSize(pixels);
    font.setWeight(weight);
    return font;
}

// Linear mix of the two colours: amount 0 gives base, 1 gives towards, and 0.025 moves each
// channel 2.5% of the way. The result is opaque whatever alpha the inputs had.
QColor blend(const QColor& base, const QColor& towards, double amount) {
    return QColor::fromRgbF(base.redF() + (towards.redF() - base.redF()) * amount,
                            base.greenF() + (towards.greenF() - base.greenF()) * amount,
                            base.blueF() + (towards.blueF() - base.blueF()) * amount);
}

// Takes the colour by value, so the caller's copy keeps its own alpha.
QColor withAlpha(QColor colour, double alpha) {
    colour.setAlphaF(alpha);
    return colour;
}

// Breaks text into at most maxLines lines of the given width. With maxLines 3, the first two lines
// break where QTextLayout puts them and the third takes the whole remainder, shortened with an
// ellipsis if it is too wide.
QStringList wrappedLines(const QString& text, const QFont& font, double width, int maxLines) {
    QStringList lines;
    QTextLayout layout(text, font);
    layout.beginLayout();
    while (true) {
        QTextLine line = layout.createLine();
        if (!line.isValid()) {
            break;
        }
        // The width has to be set before textLength() is read, because it decides how many
        // characters the line takes and where the next createLine() starts.
        line.setLineWidth(width);
        if (lines.size() == maxLines - 1) {
            // Last permitted line: take everything from here to the end of the text, not just what
            // fits, so that elidedText() can tell that something was cut off. A remainder that
            // fits comes back unchanged.
            const QString rest = text.mid(line.textStart()).trimmed();
            lines.append(QFontMetricsF(font).elidedText(rest, Qt::ElideRight, width));
            break;
        }
        lines.append(text.mid(line.textStart(), line.textLength()).trimmed());
    }
    layout.endLayout();
    return lines;
}

// Draws a rounded label with a 14% tint of the colour as background and the full colour as text.
// The text is inset by 8 on each side, or by 16 on the right when a chevron needs the room, and is
// elided to what is left. The painter's pen, brush and font are left changed.
void paintPill(QPainter& painter, const QRectF& rect, const QColor& colour, const QString& text, const QFont& font,
               bool chevron) {
    painter.setPen(Qt::NoPen);
    painter.setBrush(withAlpha(colour, 0.14));
    painter.drawRoundedRect(rect, rect.height() / 2, rect.height() / 2);
    painter.setPen(colour);
    painter.setFont(font);
    QRectF textRect = rect.adjusted(8, 0, chevron ? -16 : -8, 0);
    painter.drawText(textRect, Qt::AlignCenter,
                     QFontMetricsF(font).elidedText(text, Qt::ElideRight, textRect.width()));
    if (chevron) {
        // The chevron is centred 11 from the right edge and reaches 3 to each side, so it stays
        // inside the 16 kept clear of text.
        const QPointF c(rect.right() - 11, rect.center().y());
        QPen pen(colour, 1.6);
        painter.setPen(pen);
        painter.drawLine(c + QPointF(-3, -1.5), c + QPointF(0, 1.5));
        painter.drawLine(c + QPointF(0, 1.5), c + QPointF(3, -1.5));
    }
}

void paintCalendarIcon(QPainter& painter, const QPointF& topLeft, const QColor& colour) {
    painter.setPen(QPen(colour, 1.3));
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(QRectF(topLeft + QPointF(0, 2), QSizeF(12, 11)), 2, 2);
    painter.drawLine(topLeft + QPointF(0, 5.5), topLeft + QPointF(12, 5.5));
    painter.drawLine(topLeft + QPointF(3.5, 0.5), topLeft + QPointF(3.5, 3.5));
    painter.drawLine(topLeft + QPointF(8.5, 0.5), topLeft + QPointF(8.5, 3.5));
}

void paintPadlockIcon(QPainter& painter, const QPointF& topLeft, const QColor& colour) {
    painter.setPen(QPen(colour, 1.3));
    painter.setBrush(Qt::NoBrush);
    // drawArc() counts in sixteenths of a degree, anticlockwise from three o'clock, so 0 to 180 *
    // 16 is the upper half of the ellipse. That half ends at y 4.5, where the two straight legs
    // take over and run down to the body at y 6.
    painter.drawArc(QRectF(topLeft + QPointF(2.5, 0), QSizeF(7, 9)), 0, 180 * 16);
    painter.drawLine(topLeft + QPointF(2.5, 4.5), topLeft + QPointF(2.5, 6));
    painter.drawLine(topLeft + QPointF(9.5, 4.5), topLeft + QPointF(9.5, 6));
    painter.setBrush(colour);
    painter.drawRoundedRect(QRectF(topLeft + QPointF(0.5, 6), QSizeF(11, 7.5)), 1.5, 1.5);
}

void paintPencilIcon(QPainter& painter, const QPointF& centre, const QColor& colour) {
    painter.setPen(QPen(colour, 1.4, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(centre + QPointF(-4, 4), centre + QPointF(3, -3));
    painter.drawLine(centre + QPointF(-4, 4), centre + QPointF(-4.5, 5));
}

void paintDots(QPainter& painter, const QPointF& centre, const QColor& colour) {
    painter.setPen(Qt::NoPen);
    painter.setBrush(colour);
    for (int i = -1; i <= 1; ++i) {
        painter.drawEllipse(centre + QPointF(i * 5.0, 0), 1.6, 1.6);
    }
}

} // namespace

// Measured and elided content of one row, kept so that repaints and mouse moves do not lay the
// text out again. statusPill is in row coordinates, with the origin at the row's top left, while
// bar is relative to the left edge of the timeline.
struct MasterRowTexts {
    QStringList nameLines;
    QString job;
    QRectF statusPill;
    QString teamNames[4];
    QString resourcesFirst;
    QString resourcesSecond;
    GanttBarGeometry bar;
    QString barName;
};

// ---- Gantt strip -------------------------------------------------------------------------------

void paintTimelineHeader(QPainter& painter, const QRectF& rect, const TimelineWindow& window) {
    // Cell positions come from the same window functions as the stripes in paintGanttLayers(), so
    // headings sit over their weeks as long as both are given the same width. Each cell runs from
    // the week's date to the date six days later.
    const QList<QDate> weeks = window.weeks();
    QFont font = pixelFont(painter.font(), 12, QFont::DemiBold);
    painter.setFont(font);
    for (int i = 0; i < weeks.size(); ++i) {
        const double x = window.position(weeks[i], rect.width());
        const double w = window.spanWidth(weeks[i], calendar::addDays(weeks[i], 6), rect.width());
        const QRectF cell(rect.left() + x, rect.top(), w, rect.height());
        painter.fillRect(cell, argb(i % 2 == 0 ? master_theme::weekHeadingEven : master_theme::weekHeadingOdd));
        painter.setPen(argb(master_theme::cellRule));
        painter.drawLine(QPointF(cell.right(), cell.top()), QPointF(cell.right(), cell.bottom()));
        painter.setPen(argb(master_theme::headerText));
        painter.drawText(cell, Qt::AlignCenter, timelineWeekHeading(weeks[i]));
    }
}

namespace {

// Draws the strip from back to front: white ground, odd-week stripes, week rules, bar, then the
// line for today. The geometry and the elided name are passed in, so the table can supply cached
// values while paintGanttCell() works them out on the spot. The geometry must have been computed
// for the width of rect.
void paintGanttLayers(QPainter& painter, const QRectF& rect, const MasterProgrammeProjectRow& row,
                      const TimelineWindow& window, const GanttBarGeometry& bar, const QString& elidedName,
                      const QDate& today) {
    const double width = rect.width();
    painter.fillRect(rect, Qt::white);
    const QList<QDate> weeks = window.weeks();
    painter.setPen(argb(master_theme::cellRule));
    for (int i = 0; i < weeks.size(); ++i) {
        const double x = rect.left() + window.position(weeks[i], width);
        const double w = window.spanWidth(weeks[i], calendar::addDays(weeks[i], 6), width);
        if (i % 2 == 1) {
            painter.fillRect(QRectF(x, rect.top(), w, rect.height()), argb(master_theme::weekStripeOdd));
        }
        // Drawn after this week's stripe, which would otherwise cover the rule at its left edge.
        painter.drawLine(QPointF(x, rect.top()), QPointF(x, rect.bottom()));
    }
    painter.drawLine(rect.bottomLeft(), rect.bottomRight());

    if (bar.shown) {
        const ProjectProgressPerformance performance = projectProgressPerformance(row);
        const QColor frame = argb(projectProgressPerformanceColour(performance));
        // The offset of 15 and the height of 34 are repeated in rowElements() for the bar's click
        // target; change them together.
        const QRectF barRect(rect.left() + bar.left, rect.top() + 15, bar.width, 34);
        QPainterPath shape;
        shape.addRoundedRect(barRect, 8, 8);
        // The clip rounds the corners of everything painted inside the bar and must not outlive
        // it, hence the save and restore. IntersectClip keeps a clip the caller may already have
        // set, where a plain replacement would drop it.
        painter.save();
        painter.setClipPath(shape, Qt::IntersectClip);
        // With no cover periods in view the whole bar takes the colour of the project's own site
        // manager, an unset manager being passed on as an empty name. Otherwise the bar starts
        // grey and each segment is painted over it, so stretches without a segment stay grey.
        if (bar.coverInView.isEmpty()) {
            QColor fill = argb(siteManagerGanttColor(row.project().siteManagerName.value_or(QString())));
            painter.fillRect(barRect, withAlpha(fill, 0.76));
        } else {
            painter.fillRect(barRect, argb(master_theme::barGrey));
            for (const GanttCoverSegment& segment : bar.segments) {
                const QColor colour = withAlpha(argb(siteManagerGanttColor(segment.managerName)), 0.78);
                painter.fillRect(QRectF(barRect.left() + segment.x, barRect.top(), segment.width, barRect.height()), colour);
            }
        }
        if (bar.markers) {
            // Marker positions are measured from the bar's left edge, not from the strip's. The
            // two vertical lines are 2 and 3 wide, so half of that, 1 and 1.5, is subtracted to
            // centre them on their positions.
            const GanttMarkers& m = *bar.markers;
            painter.fillRect(QRectF(barRect.left() + m.bandLeft, barRect.top(), m.bandWidth, barRect.height()),
                             withAlpha(frame, 0.9));
            painter.fillRect(QRectF(barRect.left() + m.nowX - 1, barRect.top() + 3, 2, barRect.height() - 6), Qt::white);
            painter.fillRect(QRectF(barRect.left() + m.progressX - 1.5, barRect.top() + 1, 3, barRect.height() - 2), frame);
        }
        // Painted after the markers, so the accent at the left end stays whole even when a marker
        // falls on it.
        painter.fillRect(QRectF(barRect.left(), barRect.top(), 5, barRect.height()), frame);
        // The insets of 10 and 6 add up to the 16 that both callers subtract from the bar width
        // when eliding the name. If one side changes, names are cut too early or run past the
        // edge.
        const QRectF nameRect = barRect.adjusted(10, 0, -6, 0);
        painter.setFont(pixelFont(painter.font(), 12, QFont::DemiBold));
        // The name is drawn twice, first in translucent black one pixel lower, so the white text
        // stays readable on light segment colours.
        painter.setPen(QColor(0, 0, 0, 110));
        painter.drawText(nameRect.translated(0, 1), Qt::AlignCenter, elidedName);
        painter.setPen(Qt::white);
        painter.drawText(nameRect, Qt::AlignCenter, elidedName);
        painter.restore();
        // The outline comes after restore(), outside the clip. Its 2 wide pen is centred on a
        // rectangle inset by 1, so the outer edge falls exactly on barRect, and radius 7 plus half
        // the pen gives the bar's radius of 8.
        painter.setPen(QPen(frame, 2));
        painter.setBrush(Qt::NoBrush);
        painter.drawRoundedRect(barRect.adjusted(1, 1, -1, -1), 7, 7);
    }

    // Drawn last so that it crosses over the bar, and skipped when today lies outside the window.
    if (window.contains(today)) {
        const double x = rect.left() + window.position(today, width);
        painter.setPen(QPen(argb(master_theme::todayLine), 1.5));
        painter.drawLine(QPointF(x, rect.top()), QPointF(x, rect.bottom()));
    }
}

} // namespace

// Stand-alone way to draw one strip, with geometry and name computed on every call for the width
// of rect. The table does not use it; paintRow() goes straight to paintGanttLayers() with cached
// values.
void paintGanttCell(QPainter& painter, const QRectF& rect, const MasterProgrammeProjectRow& row,
                    const TimelineWindow& window, const QList<SiteManagerCoverPeriod>& cover, const QDate& today) {
    const GanttBarGeometry bar = ganttBarGeometry(row, window, cover, rect.width(), today);
    const QFont font = pixelFont(painter.font(), 12, QFont::DemiBold);
    // A bar narrower than 16 would give a negative text width, so the width is held at zero or
    // more.
    const QString name = QFontMetricsF(font).elidedText(row.project().projectName, Qt::ElideRight,
                                                        std::max(0.0, bar.width - 16));
    paintGanttLayers(painter, rect, row, window, bar, name, today);
}

// ---- Table -------------------------------------------------------------------------------------

MasterProgrammeTable::MasterProgrammeTable(QWidget* parent)
    : QWidget(parent), m_model(new MasterProgrammeTableModel(this)) {
    setObjectName(QStringLiteral("master-programme-table"));
    // Without tracking, move events arrive only while a button is held, and the hand cursor would
    // not follow the pointer.
    setMouseTracking(true);
    // Tells Qt not to clear the background first, which obliges paintEvent() to cover every
    // exposed pixel itself; it does so with its opening white fill.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // sizeHint() asks the model for its row count, so the model has to exist by now; the
    // initialiser list creates it.
    setFixedSize(sizeHint());
}

MasterProgrammeTable::~MasterProgrammeTable() = default;

// The height follows the row count, and an empty table is just its header. The widget does not
// scroll by itself, so it is always as large as its whole content.
QSize MasterProgrammeTable::sizeHint() const {
    return {master_theme::tableWidth, master_theme::headerHeight + master_theme::rowHeight * m_model->rowCount()};
}

// Replaces all the data. The model comes first because the index, the size and later repaints read
// from it. References handed out by textsFor() and row numbers held by callers are out of date
// afterwards, which is why the menu actions remember project ids instead.
void MasterProgrammeTable::setInputs(MasterProgrammeTableInputs inputs) {
    m_model->setInputs(std::move(inputs));
    // The cache is keyed by row number, so an old entry could show another project's text once
    // rows have moved.
    m_texts.clear();
    m_rowsByProject.clear();
    for (int i = 0; i < m_model->rowCount(); ++i) {
        m_rowsByProject.insert(m_model->rowAt(i).project().id, i);
    }
    setFixedSize(sizeHint());
    // Needed as well as the resize: with an unchanged row count the size stays the same and no
    // repaint would follow from it.
    update();
}

// Returns the row's cached layout, building it on first use. Entries sit behind shared pointers,
// so the reference stays good when other rows are added to the cache and ends only when
// setInputs() clears it. Fonts and widths must match those in paintRow(), or text is elided for a
// size it is not drawn at.
const MasterRowTexts& MasterProgrammeTable::textsFor(int row) const {
    auto found = m_texts.constFind(row);
    if (found != m_texts.constEnd()) {
        return **found;
    }
    auto texts = std::make_shared<MasterRowTexts>();
    const QFont nameFont = pixelFont(font(), 13, QFont::Bold);
    const QFont smallFont = pixelFont(font(), 11);
    const QFont pillFont = pixelFont(font(), 10, QFont::Bold);
    const QFont chipFont = pixelFont(font(), 12, QFont::Medium);
    const MasterProgrammeProjectRow& source = m_model->rowAt(row);
    auto value = [&](Column column, int role = Qt::DisplayRole) {
        return m_model->data(m_model->index(row, column), role).toString();
    };
    texts->nameLines = wrappedLines(source.project().projectName, nameFont, 232, 3);
    texts->job = value(Column::ProjectColumn, MasterProgrammeTableModel::SecondaryTextRole);
    const double jobWidth = QFontMetricsF(smallFont).horizontalAdvance(texts->job);
    const bool editable = m_model->inputs().canEdit;
    // Text width plus room for the insets of paintPill(): 8 + 16 with a chevron, 8 + 8 without,
    // and a little slack, capped at 110. A longer status is elided when it is painted.
    const double pillWidth =
        std::min(110.0, QFontMetricsF(pillFont).horizontalAdvance(value(Column::StatusColumn)) + (editable ? 32 : 18));
    // The pill follows the job text after a gap of 8 but may not pass x 262, which leaves 10
    // before the actions button at 272. With a pill 110 wide, a job text of 60 puts it at 94,
    // while one of 140 would ask for 174 and gets 152.
    texts->statusPill = QRectF(std::min(26 + jobWidth + 8, 262 - pillWidth), 62, pillWidth, 18);
    const QFontMetricsF chip(chipFont);
    for (int i = 0; i < 4; ++i) {
        // Relies on the four team columns having consecutive values from AmColumn on. The name
        // starts 40 into the chip, so an editable chip allows 205 - 62 = 143 and the text ends by
        // 183, short of the pencil centred at 192. Without the pencil it may use 161.
        texts->teamNames[i] = chip.elidedText(value(static_cast<Column>(Column::AmColumn + i)), Qt::ElideRight,
                                              kChipWidth - (editable ? 62 : 44));
    }
    texts->resourcesFirst = value(Column::ResourcesColumn);
    texts->resourcesSecond = QFontMetricsF(smallFont).elidedText(
        value(Column::ResourcesColumn, MasterProgrammeTableModel::SecondaryTextRole), Qt::ElideRight, 180);
    texts->bar = ganttBarGeometry(source, m_model->window(), m_model->effectiveCover(row), master_theme::timelineWidth,
                                  Clock::instance().today());
    texts->barName = QFontMetricsF(pixelFont(font(), 12, QFont::DemiBold))
                         .elidedText(source.project().projectName, Qt::ElideRight, std::max(0.0, texts->bar.width - 16));
    m_texts.insert(row, texts);
    return *texts;
}

// Lists the clickable areas of a row in row coordinates, each with its key prefix and model
// column. The numbers repeat those in paintRow(), and moving one without the other makes clicks
// miss what is drawn. Whether an element currently reacts is decided separately in isLive().
QList<MasterProgrammeTable::Element> MasterProgrammeTable::rowElements(int row) const {
    const MasterRowTexts& texts = textsFor(row);
    QList<Element> elements{
        {QStringLiteral("master-actions-"), Column::ProjectColumn, QRectF(272, 30, 28, 28)},
        {QStringLiteral("master-status-"), Column::StatusColumn, texts.statusPill},
        {QStringLiteral("master-po-"), Column::PoColumn, QRectF(320, 31, 98, 26)},
        {QStringLiteral("master-am-"), Column::AmColumn, QRectF(438, 12, kChipWidth, kChipHeight)},
        {QStringLiteral("master-pm-"), Column::PmColumn, QRectF(648, 12, kChipWidth, kChipHeight)},
        {QStringLiteral("master-qs-"), Column::QsColumn, QRectF(438, 46, kChipWidth, kChipHeight)},
        {QStringLiteral("master-sm-"), Column::SmColumn, QRectF(648, 46, kChipWidth, kChipHeight)},
        {QStringLiteral("master-resources-"), Column::ResourcesColumn, QRectF(kResourceLeft + 8, 12, 204, 64)},
        {QStringLiteral("master-start-"), Column::StartColumn, QRectF(1272, 22, 88, 44)},
        {QStringLiteral("master-finish-"), Column::FinishColumn, QRectF(1372, 22, 93, 44)},
    };
    // A bar outside the window is not drawn, so it gets no target either, and elementRect() finds
    // nothing for its key.
    if (texts.bar.shown) {
        elements.append({QStringLiteral("master-bar-"), Column::GanttColumn,
                         QRectF(kTimelineLeft + texts.bar.left, 15, texts.bar.width, 34)});
    }
    return elements;
}

// Maps a widget y to a row, or to -1 over the header and below the last row.
int MasterProgrammeTable::rowAtY(double y) const {
    // Tested before dividing, because the cast truncates towards zero and a y just above the first
    // row would otherwise count as row 0.
    if (y < master_theme::headerHeight) {
        return -1;
    }
    const int row = static_cast<int>((y - master_theme::headerHeight) / master_theme::rowHeight);
    return row < m_model->rowCount() ? row : -1;
}

// Gives -1 for a project that is not in the current inputs, for instance one removed while a menu
// was open.
int MasterProgrammeTable::rowOfProject(const QString& projectId) const {
    return m_rowsByProject.value(projectId, -1);
}

// Tells whether an element takes the pointer. The actions button, order status and bar always do;
// for the rest the model's EnabledRole decides. An element that is not live falls through to the
// row behind it in elementAt(), so clicking it opens the programme.
bool MasterProgrammeTable::isLive(int row, Column column) const {
    if (column == Column::ProjectColumn || column == Column::PoColumn || column == Column::GanttColumn) {
        return true;
    }
    return m_model->data(m_model->index(row, column), MasterProgrammeTableModel::EnabledRole).toBool();
}

// Turns a key back into a rectangle in widget coordinates, or nothing if the element is unknown or
// not shown. Liveness is not considered, so a disabled element still has a rectangle.
std::optional<QRectF> MasterProgrammeTable::elementRect(const QString& key) const {
    if (key == QStringLiteral("master-resource-columns")) {
        // paintHeader() repeats this condition before it dereferences the result, so the two tests
        // must stay the same.
        if (!m_model->inputs().canEdit || m_model->inputs().resources.columns.isEmpty()) {
            return std::nullopt;
        }
        return QRectF(kResourceLeft + 190, master_theme::groupBandHeight + 19, 26, 28);
    }
    static const QString rowPrefix = QStringLiteral("master-row-");
    if (key.startsWith(rowPrefix)) {
        const int row = rowOfProject(key.mid(rowPrefix.size()));
        if (row < 0) {
            return std::nullopt;
        }
        return QRectF(0, master_theme::headerHeight + row * master_theme::rowHeight, master_theme::tableWidth,
                      master_theme::rowHeight);
    }
    for (int row = 0; row < m_model->rowCount(); ++row) {
        const QString id = m_model->rowAt(row).project().id;
        // One id can be the ending of another, so the remaining prefix has to match too. For the
        // key "master-am-12" a row with id "2" leaves "master-am-1", which is no known prefix, and
        // the search goes on to the row with id "12".
        if (!key.endsWith(id)) {
            continue;
        }
        const QString prefix = key.left(key.size() - id.size());
        for (const Element& element : rowElements(row)) {
            if (element.prefix == prefix) {
                return element.rect.translated(0, master_theme::headerHeight + row * master_theme::rowHeight);
            }
        }
    }
    return std::nullopt;
}

// Finds the key under a widget point: the header button, then a live element, then the row itself.
// It is empty over the rest of the header and outside the rows.
QString MasterProgrammeTable::elementAt(const QPointF& point) const {
    // Checked first because the button lies in the header, where rowAtY() returns -1.
    if (const auto menu = elementRect(QStringLiteral("master-resource-columns")); menu && menu->contains(point)) {
        return QStringLiteral("master-resource-columns");
    }
    const int row = rowAtY(point.y());
    if (row < 0 || point.x() < 0 || point.x() >= master_theme::tableWidth) {
        return {};
    }
    const QPointF local(point.x(), point.y() - master_theme::headerHeight - row * master_theme::rowHeight);
    const QString id = m_model->rowAt(row).project().id;
    for (const Element& element : rowElements(row)) {
        if (element.rect.contains(local) && isLive(row, element.column)) {
            return element.prefix + id;
        }
    }
    return QStringLiteral("master-row-") + id;
}

// Opens the menu below the row's actions button and returns at once, since popup() does not block.
// The menu deletes itself on closing. The row must be valid at the time of the call; the actions
// keep the project id because rows can move while the menu is open.
QMenu* MasterProgrammeTable::openActionsMenu(int row) {
    auto* menu = new QMenu(this);
    menu->setObjectName(QStringLiteral("master-project-actions-menu"));
    menu->setAttribute(Qt::WA_DeleteOnClose);
    const QString id = m_model->rowAt(row).project().id;
    QAction* open = menu->addAction(QStringLiteral("Open programme"));
    connect(open, &QAction::triggered, this,
            [this, id] { emit routeRequested(QStringLiteral("/projects/") + id + QStringLiteral("/programme")); });
    if (m_model->inputs().canEdit) {
        QAction* change = menu->addAction(QStringLiteral("Change status"));
        connect(change, &QAction::triggered, this, [this, id] {
            // Looks the row up again when the entry is chosen; if the project has gone in the
            // meantime, nothing is emitted.
            if (const int current = rowOfProject(id); current >= 0) {
                emit changeProjectStatusRequested(current);
            }
        });
        // The one destructive entry reads red: a plain action cannot take a colour of its own.
        auto* remove = new QWidgetAction(menu);
        remove->setText(QStringLiteral("Delete project"));
        auto* entry = new QPushButton(QStringLiteral("Delete project"));
        entry->setObjectName(QStringLiteral("master-delete-project"));
        entry->setFlat(true);
        entry->setCursor(Qt::PointingHandCursor);
        entry->setStyleSheet(QStringLiteral("QPushButton { color: #DC2626; text-align: left; border: none; "
                                            "padding: 5px 24px; background: transparent; }"
                                            "QPushButton:hover { background: #FEE2E2; }"));
        // The action takes ownership of the button, and the action itself belongs to the menu, so
        // both go when the menu is deleted.
        remove->setDefaultWidget(entry);
        menu->addAction(remove);
        // A button embedded in a menu keeps its clicks to itself, so triggering the action and
        // closing the menu both have to be wired up by hand.
        connect(entry, &QPushButton::clicked, remove, &QAction::trigger);
        connect(entry, &QPushButton::clicked, menu, &QMenu::close);
        connect(remove, &QAction::triggered, this, [this, id] {
            if (const int current = rowOfProject(id); current >= 0) {
                emit deleteProjectRequested(current);
            }
        });
    }
    const std::optional<QRectF> anchor = elementRect(QStringLiteral("master-actions-") + id);
    menu->popup(mapToGlobal(anchor ? anchor->bottomLeft().toPoint() : QPoint()));
    m_openMenu = menu;
    return menu;
}

QMenu* MasterProgrammeTable::openResourceColumnMenu() {
    const QList<MasterProgrammeResourceColumn> columns = m_model->inputs().resources.columns;
    QMenu* menu = ResourceColumnMenu::buildMenu(
        columns, [this](const MasterProgrammeResourceColumn& column) { emit removeResourceColumnRequested(column); },
        {}, this);
    const std::optional<QRectF> anchor = elementRect(QStringLiteral("master-resource-columns"));
    menu->popup(mapToGlobal(anchor ? anchor->bottomLeft().toPoint() : QPoint()));
    m_openMenu = menu;
    return menu;
}

// Opens the resources dialog for a row without blocking, or returns null when there are no
// resource columns to show. The dialog is parented to the top-level window and deletes itself on
// closing.
SiteResourcesDialog* MasterProgrammeTable::openSiteResources(int row) {
    const MasterProgrammeTableInputs& inputs = m_model->inputs();
    if (inputs.resources.columns.isEmpty()) {
        return nullptr;
    }
    // A copy, not a reference: the dialog can stay open across a setInputs(), and its saves go on
    // using the row as it was when the dialog opened.
    const MasterProgrammeProjectRow source = m_model->rowAt(row);
    SaveResourceValue save = m_saveResourceValue;
    auto* dialog = new SiteResourcesDialog(
        source, inputs.resources, inputs.canEdit,
        [save, source](MasterProgrammeResourceColumn column, QString value) -> QCoro::Task<void> {
            // With no save function set, the task finishes without storing anything.
            if (save) {
                co_await save(std::move(column), source, std::move(value));
            }
        },
        window());
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->open();
    m_openDialog = dialog;
    return dialog;
}

// Carries out the click for a prefix. Apart from the order status, no permission is checked here;
// the others rely on elementAt() having passed over elements that are not live. An unknown prefix
// does nothing.
void MasterProgrammeTable::activate(int row, const QString& prefix) {
    const bool canEdit = m_model->inputs().canEdit;
    const QString id = m_model->rowAt(row).project().id;
    if (prefix == QStringLiteral("master-row-") || prefix == QStringLiteral("master-bar-")) {
        emit routeRequested(QStringLiteral("/projects/") + id + QStringLiteral("/programme"));
    } else if (prefix == QStringLiteral("master-actions-")) {
        openActionsMenu(row);
    } else if (prefix == QStringLiteral("master-status-")) {
        emit changeProjectStatusRequested(row);
    } else if (prefix == QStringLiteral("master-po-")) {
        // isLive() always accepts the order status, so the edit right is checked here. Without it
        // a click on the pill does nothing, and it does not open the programme either.
        if (canEdit) {
            emit editPoStatusRequested(row);
        }
    } else if (prefix == QStringLiteral("master-am-")) {
        emit editAllocatedManagerRequested(row);
    } else if (prefix == QStringLiteral("master-pm-")) {
        emit editStaffRequested(row, ProjectStaffRole::ProjectManager);
    } else if (prefix == QStringLiteral("master-qs-")) {
        emit editStaffRequested(row, ProjectStaffRole::QuantitySurveyor);
    } else if (prefix == QStringLiteral("master-sm-")) {
        emit editStaffRequested(row, ProjectStaffRole::SiteManager);
    } else if (prefix == QStringLiteral("master-resources-")) {
        openSiteResources(row);
    } else if (prefix == QStringLiteral("master-start-")) {
        emit editStartDateRequested(row);
    } else if (prefix == QStringLiteral("master-finish-")) {
        emit editCompletionDateRequested(row);
    }
}

void MasterProgrammeTable::mouseMoveEvent(QMouseEvent* event) {
    const QString key = elementAt(event->position());
    setCursor(key.isEmpty() ? Qt::ArrowCursor : Qt::PointingHandCursor);
    QWidget::mouseMoveEvent(event);
}

void MasterProgrammeTable::leaveEvent(QEvent* event) {
    unsetCursor();
    QWidget::leaveEvent(event);
}

void MasterProgrammeTable::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        return QWidget::mouseReleaseEvent(event);
    }
    const QString key = elementAt(event->position());
    // This key carries no project id, so it must be dealt with before the id is cut off the end
    // below.
    if (key == QStringLiteral("master-resource-columns")) {
        openResourceColumnMenu();
        return;
    }
    const int row = rowAtY(event->position().y());
    if (key.isEmpty() || row < 0) {
        return;
    }
    const QString id = m_model->rowAt(row).project().id;
    // The key was built from the row at this same y, so removing that row's id from the end leaves
    // the bare prefix.
    activate(row, key.left(key.size() - id.size()));
}

// Tooltips are chosen by pointer position because one widget holds all the painted elements. Over
// an element the text comes from its model column, with a fixed text for the actions button; over
// the plain row only the name area, x 26 to 262, has one.
bool MasterProgrammeTable::event(QEvent* event) {
    if (event->type() == QEvent::ToolTip) {
        auto* help = static_cast<QHelpEvent*>(event);
        const QString key = elementAt(help->pos());
        const int row = rowAtY(help->pos().y());
        QString tip;
        if (key == QStringLiteral("master-resource-columns")) {
            tip = QStringLiteral("Manage resource columns");
        } else if (row >= 0 && !key.startsWith(QStringLiteral("master-row-"))) {
            const QString id = m_model->rowAt(row).project().id;
            const QString prefix = key.left(key.size() - id.size());
            for (const Element& element : rowElements(row)) {
                if (element.prefix == prefix) {
                    tip = prefix == QStringLiteral("master-actions-")
                              ? QStringLiteral("Project actions")
                              : m_model->data(m_model->index(row, element.column), Qt::ToolTipRole).toString();
                }
            }
        } else if (row >= 0) {
            const QPointF local(help->pos().x(), 0);
            if (local.x() >= 26 && local.x() < 262) {
                tip = m_model->data(m_model->index(row, Column::ProjectColumn), Qt::ToolTipRole).toString();
            }
        }
        if (tip.isEmpty()) {
            // Hides a tip left over from the previous position; ignoring the event tells Qt that
            // none was shown here.
            QToolTip::hideText();
            event->ignore();
        } else {
            QToolTip::showText(help->globalPos(), tip, this);
        }
        return true;
    }
    return QWidget::event(event);
}

void MasterProgrammeTable::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRect exposed = event->rect();
    painter.fillRect(exposed, Qt::white);
    if (exposed.top() < master_theme::headerHeight) {
        paintHeader(painter, exposed);
    }
    // Only rows touching the exposed area are painted. QRect::bottom() is the last pixel inside,
    // so the division gives the last row itself, not one past it. The clamps cover an area that
    // starts in the header or ends below the rows, and an empty table gives last = -1 and no loop.
    const int first = std::max(0, (exposed.top() - master_theme::headerHeight) / master_theme::rowHeight);
    const int last = std::min(m_model->rowCount() - 1, (exposed.bottom() - master_theme::headerHeight) / master_theme::rowHeight);
    for (int row = first; row <= last; ++row) {
        painter.save();
        // Moves the origin to the row's top left, so paintRow() can use the same row coordinates
        // as rowElements().
        painter.translate(0, master_theme::headerHeight + row * master_theme::rowHeight);
        paintRow(painter, row);
        painter.restore();
    }
}

// Draws the whole header, a group band above the headings, walking the columns with a running x.
// The columns are picked out by index: 3 takes its heading from the model, 4 is centred, 5
// stretches its group label, and 7 holds the weeks. Reordering kColumns means changing these
// numbers.
void MasterProgrammeTable::paintHeader(QPainter& painter, const QRect& exposed) const {
    Q_UNUSED(exposed);
    const int band = master_theme::groupBandHeight;
    const int headings = master_theme::headerHeight - band;
    painter.fillRect(QRect(0, 0, master_theme::tableWidth, band), argb(master_theme::headerGroupBand));
    painter.fillRect(QRect(0, band, master_theme::tableWidth, headings), argb(master_theme::headerBand));
    const QFont groupFont = pixelFont(font(), 11, QFont::Bold);
    const QFont headingFont = pixelFont(font(), 12, QFont::DemiBold);
    int x = 0;
    for (size_t i = 0; i < kColumns.size(); ++i) {
        const TableColumn& column = kColumns[i];
        // The key dates label covers both date columns, 100 + 105 = 205. The second one has an
        // empty group, so the test below skips it and no divider splits the pair in the upper
        // band.
        const int groupWidth = i == 5 ? column.width + kColumns[6].width : column.width;
        if (*column.group) {
            painter.setFont(groupFont);
            painter.setPen(argb(master_theme::headerGroupText));
            painter.drawText(QRect(x + 14, 0, groupWidth - 20, band), Qt::AlignVCenter | Qt::AlignLeft,
                             QString::fromUtf8(column.group));
            painter.setPen(QColor(255, 255, 255, 40));
            painter.drawLine(x + groupWidth, 0, x + groupWidth, band);
        }
        const QRect headingRect(x, band, column.width, headings);
        painter.setFont(headingFont);
        painter.setPen(argb(master_theme::headerText));
        if (i == 3) {
            const bool menu = m_model->inputs().canEdit && !m_model->inputs().resources.columns.isEmpty();
            // With the menu button present the heading stops 36 before the column's right edge, at
            // 1042, which is 6 clear of the button at 1048.
            const QRect textRect = headingRect.adjusted(14, 0, menu ? -36 : -10, 0);
            painter.drawText(textRect, Qt::AlignVCenter | Qt::AlignLeft,
                             QFontMetrics(headingFont).elidedText(m_model->resourceHeading(), Qt::ElideRight,
                                                                  textRect.width()));
            if (menu) {
                const QRectF button = *elementRect(QStringLiteral("master-resource-columns"));
                painter.setPen(argb(master_theme::cellRule));
                painter.setBrush(Qt::white);
                painter.drawRoundedRect(button, 6, 6);
                paintDots(painter, button.center(), argb(master_theme::bodyText));
            }
        } else if (i == 7) {
            // This uses the width from kColumns while the rows use master_theme::timelineWidth;
            // the two must be equal for headings and stripes to line up.
            paintTimelineHeader(painter, headingRect, m_model->window());
        } else {
            const Qt::Alignment align = i == 4 ? Qt::AlignCenter : (Qt::AlignVCenter | Qt::AlignLeft);
            painter.drawText(headingRect.adjusted(14, 0, -8, 0), align | Qt::TextWordWrap,
                             QString::fromUtf8(column.heading));
        }
        painter.setPen(argb(master_theme::cellRule));
        painter.drawLine(x + column.width, band, x + column.width, master_theme::headerHeight);
        x += column.width;
    }
    painter.drawLine(0, master_theme::headerHeight - 1, master_theme::tableWidth, master_theme::headerHeight - 1);
}

// Paints one row in row coordinates, using cached texts and asking the model for colours and short
// values. The fixed offsets of the data cells are centred on y 44, such as chips from 12 to 76 and
// the health frame from 10 to 78, so changing rowHeight alone does not move them.
void MasterProgrammeTable::paintRow(QPainter& painter, int row) const {
    const MasterRowTexts& texts = textsFor(row);
    const MasterProgrammeProjectRow& source = m_model->rowAt(row);
    const bool canEdit = m_model->inputs().canEdit;
    auto data = [&](Column column, int role = Qt::DisplayRole) {
        return m_model->data(m_model->index(row, column), role);
    };
    const int height = master_theme::rowHeight;
    const QColor status = argb(projects::projectStatusColour(source.project().status));
    const QColor base = row % 2 == 1 ? argb(master_theme::stripedRow) : QColor(Qt::white);

    // A gradient holds its end colour beyond its last stop, so the rest of the row gets the plain
    // base colour. The fill ends at the timeline, which paints its own ground.
    QLinearGradient tint(0, 0, master_theme::tableWidth * 0.14, 0);
    tint.setColorAt(0, blend(base, status, 0.025));
    tint.setColorAt(1, base);
    painter.fillRect(QRectF(0, 0, kTimelineLeft, height), tint);

    // Project cell.
    QLinearGradient projectTint(0, 0, 310, 0);
    projectTint.setColorAt(0, blend(Qt::white, status, 0.055));
    projectTint.setColorAt(1, blend(Qt::white, status, 0.018));
    painter.fillRect(QRectF(0, 0, 310, height), projectTint);
    painter.setPen(Qt::NoPen);
    painter.setBrush(status);
    painter.drawRoundedRect(QRectF(12, 20, 5, 48), 2.5, 2.5);
    const QFont nameFont = pixelFont(font(), 13, QFont::Bold);
    const QFont smallFont = pixelFont(font(), 11);
    painter.setFont(nameFont);
    painter.setPen(argb(master_theme::titleText));
    // The subtraction of 4 applies to the one and two line cases only, giving a top of 6, 14 or 28
    // for three, two or one lines. Three lines of 16 from y 6 end at 54, clear of the job text at
    // 62.
    const double nameTop = texts.nameLines.size() >= 3 ? 6 : (texts.nameLines.size() == 2 ? 18 : 32) - 4;
    for (int i = 0; i < texts.nameLines.size(); ++i) {
        painter.drawText(QRectF(26, nameTop + i * 16, 236, 16), Qt::AlignLeft | Qt::AlignVCenter, texts.nameLines[i]);
    }
    painter.setFont(smallFont);
    painter.setPen(argb(master_theme::bodyText));
    // Starting at 26 with a width of pill left minus 30, the job text ends 4 before the pill.
    painter.drawText(QRectF(26, 62, texts.statusPill.left() - 30, 18), Qt::AlignLeft | Qt::AlignVCenter, texts.job);
    paintPill(painter, texts.statusPill, status, data(Column::StatusColumn).toString(), pixelFont(font(), 10, QFont::Bold),
              canEdit);
    const QRectF actions(272, 30, 28, 28);
    painter.setPen(argb(master_theme::cellRule));
    painter.setBrush(Qt::white);
    painter.drawRoundedRect(actions, 8, 8);
    paintDots(painter, actions.center(), argb(master_theme::bodyText));

    // Order status.
    paintPill(painter, QRectF(320, 31, 98, 26), data(Column::PoColumn, MasterProgrammeTableModel::AccentColourRole).value<QColor>(),
              data(Column::PoColumn).toString(), pixelFont(font(), 11, QFont::Bold), false);

    // Delivery team.
    const QRectF chips[4] = {{438, 12, kChipWidth, kChipHeight}, {648, 12, kChipWidth, kChipHeight},
                             {438, 46, kChipWidth, kChipHeight}, {648, 46, kChipWidth, kChipHeight}};
    const QFont codeFont = pixelFont(font(), 10, QFont::Bold);
    const QFont chipFont = pixelFont(font(), 12, QFont::Medium);
    for (int i = 0; i < 4; ++i) {
        const Column column = static_cast<Column>(Column::AmColumn + i);
        const QRectF chip = chips[i];
        const QColor accent = data(column, MasterProgrammeTableModel::AccentColourRole).value<QColor>();
        painter.setPen(QPen(argb(master_theme::cellRule), 1));
        painter.setBrush(Qt::white);
        // Inset by half a pixel so that the 1 wide outline falls on whole pixels and stays sharp
        // under antialiasing.
        painter.drawRoundedRect(chip.adjusted(0.5, 0.5, -0.5, -0.5), 9, 9);
        const QRectF badge(chip.left() + 5, chip.top() + 5, 28, chip.height() - 10);
        painter.setPen(Qt::NoPen);
        painter.setBrush(accent);
        painter.drawRoundedRect(badge, 5, 5);
        painter.setFont(codeFont);
        painter.setPen(Qt::white);
        painter.drawText(badge, Qt::AlignCenter, data(column, MasterProgrammeTableModel::SecondaryTextRole).toString());
        painter.setFont(chipFont);
        painter.setPen(data(column, MasterProgrammeTableModel::TextColourRole).value<QColor>());
        painter.drawText(QRectF(badge.right() + 7, chip.top(), chip.width() - 44, chip.height()),
                         Qt::AlignLeft | Qt::AlignVCenter, texts.teamNames[i]);
        if (canEdit) {
            paintPencilIcon(painter, QPointF(chip.right() - 13, chip.center().y()), argb(master_theme::bodyText));
        }
    }

    // Site resources.
    const bool hasColumns = !m_model->inputs().resources.columns.isEmpty();
    painter.setFont(pixelFont(font(), 12, QFont::DemiBold));
    painter.setPen(argb(master_theme::titleText));
    // A single line runs from 35 to 53 and a pair from 25 to 63, so both are centred on y 44.
    const double firstTop = texts.resourcesSecond.isEmpty() ? 35 : 25;
    painter.drawText(QRectF(kResourceLeft + 14, firstTop, 180, 18), Qt::AlignLeft | Qt::AlignVCenter, texts.resourcesFirst);
    if (!texts.resourcesSecond.isEmpty()) {
        painter.setFont(smallFont);
        painter.setPen(argb(master_theme::bodyText));
        painter.drawText(QRectF(kResourceLeft + 14, 45, 180, 18), Qt::AlignLeft | Qt::AlignVCenter, texts.resourcesSecond);
    }
    // The arrow appears only when there are columns, which is also when openSiteResources() has a
    // dialog to open.
    if (hasColumns) {
        const QPointF c(kResourceLeft + 204, 44);
        painter.setPen(QPen(argb(master_theme::bodyText), 1.6));
        painter.drawLine(c + QPointF(-2, -4), c + QPointF(2, 0));
        painter.drawLine(c + QPointF(2, 0), c + QPointF(-2, 4));
    }

    // Programme health.
    const QColor health = data(Column::HealthColumn, MasterProgrammeTableModel::AccentColourRole).value<QColor>();
    const QRectF healthFrame(1086, 10, 172, 68);
    painter.setPen(QPen(withAlpha(health, 0.35), 1));
    painter.setBrush(withAlpha(health, 0.05));
    painter.drawRoundedRect(healthFrame, 10, 10);
    const QFont labelFont = pixelFont(font(), 9, QFont::Bold);
    const QFont metricFont = pixelFont(font(), 15, QFont::Bold);
    const QString metrics[2][2] = {
        {QStringLiteral("PLAN"), data(Column::HealthColumn, MasterProgrammeTableModel::PlanTextRole).toString()},
        {QStringLiteral("ACTUAL"), data(Column::HealthColumn, MasterProgrammeTableModel::ActualTextRole).toString()}};
    for (int i = 0; i < 2; ++i) {
        // Two slots 74 wide with a step of 78: they cover 1098 to 1172 and 1176 to 1250, inside a
        // frame that ends at 1258.
        const QRectF slot(healthFrame.left() + 12 + i * 78, healthFrame.top() + 6, 74, 36);
        painter.setFont(labelFont);
        painter.setPen(argb(master_theme::bodyText));
        painter.drawText(QRectF(slot.left(), slot.top(), slot.width(), 13), Qt::AlignLeft | Qt::AlignVCenter, metrics[i][0]);
        painter.setFont(metricFont);
        painter.setPen(argb(master_theme::titleText));
        painter.drawText(QRectF(slot.left(), slot.top() + 13, slot.width(), 22), Qt::AlignLeft | Qt::AlignVCenter, metrics[i][1]);
    }
    painter.setPen(Qt::NoPen);
    painter.setBrush(health);
    painter.drawEllipse(QPointF(healthFrame.left() + 16, healthFrame.bottom() - 14), 3.5, 3.5);
    painter.setFont(pixelFont(font(), 11, QFont::DemiBold));
    painter.setPen(health);
    painter.drawText(QRectF(healthFrame.left() + 25, healthFrame.bottom() - 23, 140, 18), Qt::AlignLeft | Qt::AlignVCenter,
                     data(Column::HealthColumn).toString());

    // Key dates.
    const struct {
        Column column;
        QRectF rect;
    } dates[2] = {{Column::StartColumn, {1272, 22, 88, 44}}, {Column::FinishColumn, {1372, 22, 93, 44}}};
    for (const auto& date : dates) {
        // The same role decides in isLive() whether the date takes clicks, so a calendar marks a
        // date that can be changed and a padlock one that cannot.
        const bool editable = data(date.column, MasterProgrammeTableModel::EnabledRole).toBool();
        painter.setFont(pixelFont(font(), 12, QFont::DemiBold));
        painter.setPen(argb(master_theme::titleText));
        painter.drawText(QRectF(date.rect.left() + 4, date.rect.top(), 62, date.rect.height()),
                         Qt::AlignLeft | Qt::AlignVCenter, data(date.column).toString());
        // The text ends 66 into the cell and the 12 wide icon starts at 68, within both cell
        // widths of 88 and 93.
        const QPointF icon(date.rect.left() + 68, date.rect.center().y() - 7);
        if (editable) {
            paintCalendarIcon(painter, icon, argb(master_theme::pmColour));
        } else {
            paintPadlockIcon(painter, icon, argb(master_theme::notAssigned));
        }
    }

    // Rules between the data cells and under the row.
    painter.setPen(QPen(argb(master_theme::cellRule), 1));
    int x = 0;
    for (size_t i = 0; i + 1 < kColumns.size(); ++i) {
        x += kColumns[i].width;
        // Half a pixel back from the boundary, the line fills the column's last pixel: for x 310
        // it is pixel 309. The loop leaves out the last column, so the final rule is the one
        // before the timeline.
        painter.drawLine(QPointF(x - 0.5, 0), QPointF(x - 0.5, height));
    }
    painter.drawLine(QPointF(0, height - 0.5), QPointF(kTimelineLeft, height - 0.5));

    // Twelve-week strip.
    paintGanttLayers(painter, QRectF(kTimelineLeft, 0, master_theme::timelineWidth, height), source, m_model->window(),
                     texts.bar, texts.barName, Clock::instance().today());
}

} // namespace corvane::master_programme
