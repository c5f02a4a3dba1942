/*
 * Lays out a section's records as a light panel of day blocks that open and close on their own.
 * The register moves the page's inputs into one shared constant object, which the day blocks and
 * the status callbacks of their cards keep alive. A click on a day header calls back into its
 * block, which updates the header, builds or deletes the cards, and finally reports the new state
 * to the page. The page can collect those reports and pass them in as expandedDays, so that a
 * rebuilt register opens the same days.
 */
#include "features/actions/presentation/action_register.h"

#include "core/theme/corvane_theme.h"
#include "core/time/clock.h"
#include "core/theme/portal_theme.h"
#include "features/actions/domain/record_kinds.h"
#include "features/actions/presentation/action_row_card.h"
#include "features/actions/presentation/daily_diary_desktop_card.h"
#include "features/actions/presentation/record_glyphs.h"
#include "features/actions/presentation/register_chrome.h"
#include "features/actions/presentation/small_pill.h"
#include "shared/portal_shell/desktop_portal_shell.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

namespace corvane::actions {

namespace {

// Works on its own copy of the colour, so the caller's accent stays opaque.
QColor registerTint(QColor colour, double opacity) {
    colour.setAlphaF(opacity);
    return colour;
}

QFrame* registerDivider(QWidget* parent) {
    auto* line = new QFrame(parent);
    line->setObjectName(QStringLiteral("actionRegisterDivider"));
    line->setFixedHeight(1);
    line->setStyleSheet(QStringLiteral("background: %1; border: none;").arg(PortalTheme::divider(parent, true).name()));
    return line;
}

} // namespace

// --- register ---

ActionRegister::ActionRegister(const QList<ProjectActionItem>& records, const RecordSection& section, ActionRegisterInputs inputs,
                               QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("actionRegister"));
    CorvaneTheme::apply(this, CorvaneTheme::light());
    // Only the panel inside is light: the page's ground shows round it.
    setAutoFillBackground(false);
    // The inputs are moved here, so the rest of the constructor must read them through `shared`;
    // the parameter is left emptied.
    const auto shared = std::make_shared<const ActionRegisterInputs>(std::move(inputs));
    const QColor accent = QColor::fromRgba(section.color);
    const bool all = section.label == u"All";

    // Made without a parent and handed to the PortalPanel at the end, once it is filled.
    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);

    auto* headingRow = new QHBoxLayout;
    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    m_heading = new QLabel(all ? QStringLiteral("Record register") : section.label, content);
    m_heading->setObjectName(QStringLiteral("actionRegisterHeading"));
    QFont headingFont = m_heading->font();
    headingFont.setBold(true);
    headingFont.setPointSizeF(headingFont.pointSizeF() * 1.2);
    m_heading->setFont(headingFont);
    m_description = new QLabel(all ? QStringLiteral("Daily Site Diary entries, meeting notes, RFIs, actions and evidence in one searchable record set.")
                                   : section.description,
                               content);
    m_description->setObjectName(QStringLiteral("actionRegisterDescription"));
    m_description->setWordWrap(true);
    texts->addWidget(m_heading);
    texts->addWidget(m_description);
    headingRow->addLayout(texts, 1);
    // Workflow sections count overdue records and show them with the total in a legend. Other
    // sections get a plain total pill, and no filter bar further down.
    if (section.usesWorkflowFilters()) {
        int overdue = 0;
        // Read once, so every record is judged against the same date even if midnight passes
        // during the loop.
        const QDate today = Clock::instance().today();
        for (const ProjectActionItem& item : records) {
            overdue += item.isOverdue(today) ? 1 : 0;
        }
        headingRow->addWidget(new RegisterLegend(overdue, int(records.size()), content), 0, Qt::AlignTop);
    } else {
        auto* total = new SmallPill(QString::number(records.size()) + QStringLiteral(" total"), accent, false, content);
        total->setObjectName(QStringLiteral("actionRegisterTotal"));
        headingRow->addWidget(total, 0, Qt::AlignTop);
    }
    column->addLayout(headingRow);
    if (section.usesWorkflowFilters()) {
        column->addWidget(new RegisterFilterBar(section, shared->statusFilter, shared->onStatusFilter, content));
    }
    column->addWidget(registerDivider(content));

    // The heading, count and filters above are built for an empty list too, so a status filter
    // that matches nothing can still be changed.
    if (records.isEmpty()) {
        column->addWidget(new EmptyActions(section, content));
    } else {
        auto* days = new QVBoxLayout;
        days->setSpacing(0);
        for (const ProjectRecordDateGroup& group : recordDateGroups(records)) {
            // A day found in expandedDays starts open with its cards built; the others cost only a
            // header until they are opened.
            auto* day = new RecordDateGroupSection(group, accent, shared, shared->expandedDays.contains(group.date), content);
            m_days.append(day);
            days->addWidget(day);
        }
        column->addLayout(days);
    }
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new PortalPanel(content, QMargins(18, 18, 18, 18), true, this));
}

QString ActionRegister::heading() const {
    return m_heading->text();
}

QString ActionRegister::description() const {
    return m_description->text();
}

// --- day block ---

RecordDateGroupSection::RecordDateGroupSection(const ProjectRecordDateGroup& group, const QColor& accent,
                                               std::shared_ptr<const ActionRegisterInputs> inputs, bool expanded, QWidget* parent)
    : QWidget(parent), m_group(group), m_accent(accent), m_inputs(std::move(inputs)), m_expanded(expanded) {
    setObjectName(QStringLiteral("recordDateGroup"));
    m_column = new QVBoxLayout(this);
    m_column->setContentsMargins(0, 0, 0, 0);
    m_column->setSpacing(8);
    std::function<void()> onPdf;
    // An empty function tells the header to leave out its "PDF" button. The callback passes on the
    // whole day's records, whether or not their cards exist.
    if (m_inputs->onExportDay) {
        onPdf = [this] { m_inputs->onExportDay(m_group.date, m_group.items); };
    }
    // The header holds no authority over the state: a click asks this block to flip, and the block
    // then sets the header. The lambda can capture `this` because the header is its child and goes
    // with it.
    m_header = new RecordDateHeader(m_group.date, int(m_group.items.size()), m_accent, m_expanded,
                                    [this] { setExpanded(!m_expanded); }, std::move(onPdf), this);
    m_column->addWidget(m_header);
    // Builds the cards directly, since setExpanded would return early on an unchanged state.
    // Opening at construction is therefore not reported through onDayToggled.
    if (m_expanded) {
        buildCards();
    }
}

// Asking for the current state does nothing, so cards are never built twice and the page hears
// only of real changes.
void RecordDateGroupSection::setExpanded(bool expanded) {
    if (expanded == m_expanded) {
        return;
    }
    m_expanded = expanded;
    // Only this day is redrawn: its header flips its arrow and its cards come or go.
    m_header->setExpanded(m_expanded);
    if (m_expanded) {
        buildCards();
    } else {
        // The cards are deleted at once, and Qt takes a deleted widget out of its layout. The list
        // must be cleared with them, or cards() would hand out dangling pointers and the next
        // opening would append to them.
        qDeleteAll(m_cards);
        m_cards.clear();
    }
    // Reported last, when the header, cards and flag already agree, and no member is used after
    // the call.
    if (m_inputs->onDayToggled) {
        m_inputs->onDayToggled(m_group.date, m_expanded);
    }
}

// Appends one card per record below the header, in the group's order. Expects m_cards to be empty:
// the constructor calls it on a new block, and setExpanded only on going from closed to open.
void RecordDateGroupSection::buildCards() {
    for (const ProjectActionItem& item : m_group.items) {
        QWidget* card = nullptr;
        if (isDailyDiaryItem(item)) {
            card = new DailyDiaryDesktopCard(item, m_inputs->onEdit, m_inputs->onDelete, this);
        } else {
            // The callback captures the shared inputs and a copy of the record instead of `this`,
            // so it doesn't depend on the block's members.
            const std::shared_ptr<const ActionRegisterInputs> inputs = m_inputs;
            card = new ActionRowCard(item, m_inputs->dateFormat, m_inputs->money, m_inputs->onEdit, m_inputs->onDelete,
                                     [inputs, item](const QString& status) {
                                         // The card gets a callback even when the page gave none,
                                         // so the check is made when the status changes.
                                         if (inputs->onStatusChanged) {
                                             inputs->onStatusChanged(item, status);
                                         }
                                     },
                                     this);
        }
        m_cards.append(card);
        m_column->addWidget(card);
    }
}

// --- day header ---

RecordDateHeader::RecordDateHeader(const QDate& day, int count, const QColor& accent, bool expanded, std::function<void()> onToggle,
                                   std::function<void()> onPdf, QWidget* parent)
    : QFrame(parent), m_accent(accent), m_onToggle(std::move(onToggle)) {
    // The pointing hand covers the whole strip because a click nearly anywhere on it flips the
    // day.
    setObjectName(QStringLiteral("recordDateHeader"));
    setCursor(Qt::PointingHandCursor);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(12, 10, 12, 10);
    row->setSpacing(10);
    auto* bar = new QFrame(this);
    bar->setFixedSize(4, 22);
    bar->setStyleSheet(QStringLiteral("background: %1; border-radius: 2px;").arg(accent.name()));
    row->addWidget(bar);
    m_heading = new QLabel(recordDateHeading(DateTime::fromDate(day)), this);
    m_heading->setObjectName(QStringLiteral("recordDateHeading"));
    QFont bold = m_heading->font();
    bold.setBold(true);
    m_heading->setFont(bold);
    m_heading->setStyleSheet(QStringLiteral("color: %1;").arg(PortalTheme::titleText(this, true).name()));
    row->addWidget(m_heading);
    // Only a count of exactly 1 takes the singular: "1 record", but "0 records" and "3 records".
    m_count = new SmallPill(QString::number(count) + (count == 1 ? QStringLiteral(" record") : QStringLiteral(" records")), accent,
                            false, this);
    row->addWidget(m_count);
    row->addStretch(1);
    // Without an export m_pdf stays null, and pdfButton() returns that null to its callers.
    if (onPdf) {
        m_pdf = new QPushButton(QStringLiteral("PDF"), this);
        m_pdf->setObjectName(QStringLiteral("recordDatePdf"));
        m_pdf->setIcon(recordGlyphIcon(QStringLiteral("pdf"), accent));
        m_pdf->setToolTip(QStringLiteral("Export this week only"));
        m_pdf->setProperty("buttonKind", QStringLiteral("outlined"));
        connect(m_pdf, &QPushButton::clicked, this, [onPdf = std::move(onPdf)] { onPdf(); });
        row->addWidget(m_pdf);
    }
    m_arrow = new QLabel(this);
    m_arrow->setObjectName(QStringLiteral("recordDateArrow"));
    row->addWidget(m_arrow);
    // Draws the first arrow. It has to follow the creation of m_arrow, which setExpanded uses
    // without a check.
    setExpanded(expanded);
}

// Changes only the flag and the arrow and doesn't call m_onToggle, so the block can call it from
// its own setExpanded without a loop.
void RecordDateHeader::setExpanded(bool expanded) {
    m_expanded = expanded;
    m_arrow->setPixmap(recordGlyphPixmap(expanded ? QStringLiteral("arrow-up") : QStringLiteral("arrow-down"),
                                         PortalTheme::bodyText(this, true), 18));
}

QString RecordDateHeader::headingText() const {
    return m_heading->text();
}

QString RecordDateHeader::countText() const {
    return m_count->text();
}

// Acts on release, and only with the left button and the pointer still over the strip, so a press
// can be cancelled by dragging off it.
void RecordDateHeader::mouseReleaseEvent(QMouseEvent* event) {
    // Presses on the PDF button stay with the button; everywhere else flips the day.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && m_onToggle) {
        // Runs a local copy, so the function being executed stays alive even if the toggle leads
        // to this header being deleted, m_onToggle included. Nothing may touch the header's
        // members after the call.
        const std::function<void()> toggle = m_onToggle;
        toggle();
    }
}

// Paints an 8 % tint of the section colour, then a 1 px divider over its top edge; the order
// matters, as the tint would otherwise colour the line.
void RecordDateHeader::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), registerTint(m_accent, 0.08));
    painter.fillRect(QRect(0, 0, width(), 1), PortalTheme::divider(this, true));
}

} // namespace corvane::actions
