/*
 * Builds one record's card in the constructor and afterwards only repaints the background behind
 * it. A snag goes whole to a nested snag card and construction stops there; for other records the
 * row is filled from left to right with widgets from the build methods, which read m_item. The
 * callbacks are moved into members first, and the child controls then call on those. No method
 * swaps the record, so a changed one needs a new card. The fill is worked out again at each paint,
 * from the due tone of that day.
 */
#include "features/actions/presentation/action_row_card.h"

#include "shared/widgets/scroll_place.h"

#include "core/theme/portal_theme.h"
#include "core/time/clock.h"
#include "features/actions/domain/journal_display.h"
#include "features/actions/domain/record_card_rules.h"
#include "features/actions/domain/record_display_rules.h"
#include "features/actions/domain/record_kinds.h"
#include "features/actions/domain/record_text_readers.h"
#include "features/actions/presentation/action_photo_strip.h"
#include "features/actions/presentation/action_status_select_field.h"
#include "features/actions/presentation/card_text.h"
#include "features/actions/presentation/desktop_snag_row_card.h"
#include "features/actions/presentation/record_card_paint.h"
#include "features/actions/presentation/record_glyphs.h"
#include "features/actions/presentation/record_meta_item.h"
#include "features/actions/presentation/reference_badge.h"
#include "features/actions/presentation/small_pill.h"
#include "shared/widgets/scroll_place.h"
#include "shared/portal_shell/flow_layout.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace corvane::actions {

namespace {

// Opaque ARGB form of the amber that the due-soon text and fill write as 0xF5, 0x9E, 0x0B; it goes
// through argbColour before use.
constexpr quint32 kRecordCardAmber = 0xFFF59E0B;
// Room for one 92 px thumbnail, or for two side by side, with the strip's icon and margins.
constexpr int kEvidenceColumnNarrow = 140;
// Two 92 px thumbnails take 184 px, which leaves 60 px here for the rest; one thumbnail leaves 48
// px of the narrow width.
constexpr int kEvidenceColumnWide = 244;

// A hairline between the card's content and its right side.
class RecordCardDivider : public QWidget {
public:
    explicit RecordCardDivider(QWidget* parent)
        : QWidget(parent) {
        // Only the width is fixed, so the row layout can stretch the line to the card's height.
        setFixedWidth(1);
    }

protected:
    // The temporary painter is destroyed at the end of the statement, so painting is over before
    // the event returns.
    void paintEvent(QPaintEvent*) override { QPainter(this).fillRect(rect(), PortalTheme::divider(this)); }
};

} // namespace

// The money and callback parameters have been moved from by the time the body runs, so the body
// and the build methods must use the members instead.
ActionRowCard::ActionRowCard(const ProjectActionItem& item, const QString& dateFormat, RecordMoneyFormat money,
                             RecordCardAction onEdit, RecordCardAction onDelete, RecordStatusChosen onStatusChosen,
                             QWidget* parent)
    : QWidget(parent)
    , m_item(item)
    , m_dateFormat(dateFormat)
    , m_money(std::move(money))
    , m_onEdit(std::move(onEdit))
    , m_onDelete(std::move(onDelete))
    , m_onStatusChosen(std::move(onStatusChosen)) {
    // The name and the record id are set ahead of the snag branch, so both kinds of card carry
    // them.
    setObjectName(QStringLiteral("actionRowCard"));
    setProperty(kRecordKeyProperty, item.id);
    // The early return leaves m_dueText, m_statusField and m_evidenceColumn null, so callers must
    // check those accessors. With zero margins the snag card covers this widget entirely.
    if (isSnagItem(item)) {
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        m_snagCard = new DesktopSnagRowCard(item, dateFormat, m_onEdit, m_onDelete, m_onStatusChosen, this);
        layout->addWidget(m_snagCard);
        return;
    }
    setMinimumHeight(112);
    auto* layout = new QHBoxLayout(this);
    // Room below for the soft shadow.
    layout->setContentsMargins(14, 14, 14, 17);
    layout->setSpacing(14);
    layout->addWidget(new ReferenceBadge(item, this));
    // The main column has the only stretch factor in the row, so it takes the spare width and the
    // badge, evidence and right side keep to their own.
    layout->addWidget(buildMainColumn(), 1);
    // The test counts inline images rather than list entries: a record whose photo entries are all
    // of another kind gets no evidence column.
    if (inlineImageCount(item.photoUrls) > 0) {
        layout->addWidget(buildEvidenceColumn());
    }
    layout->addWidget(new RecordCardDivider(this));
    layout->addWidget(buildRightSide());
}

// Stacks the record's texts from top to bottom and skips the optional ones, so the column's height
// follows what the record holds. The caller gives it its place in the row.
QWidget* ActionRowCard::buildMainColumn() {
    auto* column = new QWidget(this);
    auto* layout = new QVBoxLayout(column);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(7);
    layout->addWidget(new CategoryPill(m_item.category, column), 0, Qt::AlignLeft);
    auto* title = new CardText(m_item.title, {.pixelSize = 17, .weight = QFont::ExtraBold, .tone = CardText::Tone::Title}, column);
    title->setObjectName(QStringLiteral("recordTitle"));
    layout->addWidget(title);
    // This check also guards the dereference below, because details may hold no value.
    if (hasText(m_item.details)) {
        auto* details = new CardText(*m_item.details, {.pixelSize = 13, .maxLines = 2}, column);
        details->setObjectName(QStringLiteral("recordDetails"));
        layout->addWidget(details);
    }
    // The box needs a client response or replaced change notes, and a site survey gets none even
    // when it has them.
    if (!isSiteSurveyRecord(m_item) && (hasClientActionResponse(m_item) || hasReplacedChangeNotes(m_item))) {
        auto* box = new TintedBox(argbColour(kRecordCardAmber), 0.08, 0.28, 10, column);
        box->setObjectName(QStringLiteral("recordActivityBox"));
        auto* boxLayout = new QVBoxLayout(box);
        boxLayout->setContentsMargins(10, 8, 10, 8);
        // The journal is a single text cut after four lines, so a long history cannot stretch the
        // card without limit.
        auto* journal = new CardText(formatActionJournal(m_item, true), {.pixelSize = 12, .maxLines = 4}, box);
        journal->setObjectName(QStringLiteral("recordActivityText"));
        boxLayout->addWidget(journal);
        layout->addWidget(box);
    }
    auto* meta = new QWidget(column);
    meta->setObjectName(QStringLiteral("recordMetaRow"));
    auto* flow = new FlowLayout(meta, 14);
    flow->setContentsMargins(0, 2, 0, 0);
    for (const RecordMetaEntry& entry : recordMetaEntries(m_item)) {
        flow->addWidget(new RecordMetaItem(entry.icon, entry.label, entry.value, argbColour(entry.colour), meta));
    }
    layout->addWidget(meta);
    // Takes up the spare height, so the texts stay at the top when the right side is taller.
    layout->addStretch();
    return column;
}

// Call this only when there is at least one inline image: it has no empty state, and it sets
// m_evidenceColumn, which otherwise stays null.
QWidget* ActionRowCard::buildEvidenceColumn() {
    const int inlineImages = inlineImageCount(m_item.photoUrls);
    m_evidenceColumn = new QWidget(this);
    m_evidenceColumn->setObjectName(QStringLiteral("recordEvidenceColumn"));
    // One image gives 140 px, two or more give 244 px. Five images still get 244 px, since the
    // strip below is limited to two.
    m_evidenceColumn->setFixedWidth(inlineImages >= 2 ? kEvidenceColumnWide : kEvidenceColumnNarrow);
    auto* layout = new QVBoxLayout(m_evidenceColumn);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(6);
    layout->addWidget(new CardText(QStringLiteral("Evidence"), {.pixelSize = 11, .weight = QFont::ExtraBold, .maxLines = 1},
                                   m_evidenceColumn));
    layout->addWidget(new ActionPhotoStrip(m_item.photoUrls, 2, m_evidenceColumn), 0, Qt::AlignLeft);
    // The count is that of all inline images, not of the thumbnails shown: with five images the
    // strip is limited to two while this text is given five.
    auto* count = new CardText(photosAttachedText(inlineImages), {.pixelSize = 11, .weight = QFont::Bold, .maxLines = 1},
                               m_evidenceColumn);
    count->setObjectName(QStringLiteral("recordPhotoCount"));
    layout->addWidget(count);
    layout->addStretch();
    return m_evidenceColumn;
}

// Puts the date, status and delay above the buttons. For a site survey the first block is skipped,
// so only the buttons remain and m_dueText and m_statusField stay null.
QWidget* ActionRowCard::buildRightSide() {
    auto* side = new QWidget(this);
    side->setObjectName(QStringLiteral("recordRightSide"));
    auto* layout = new QVBoxLayout(side);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(8);
    if (!isSiteSurveyRecord(m_item)) {
        // The day is read once, so the tone and the wording of the due date cannot disagree if
        // midnight passes between the two calls.
        const QDate today = Clock::instance().today();
        // The nested layouts have no parent until addLayout takes them over further down; their
        // widgets belong to `side` from the start.
        auto* row = new QHBoxLayout;
        row->setSpacing(12);
        auto* date = new QVBoxLayout;
        date->setSpacing(3);
        const QString label = isWeatherRecord(m_item) ? QStringLiteral("Record date") : QStringLiteral("Due date");
        auto* dateLabel = new CardText(label, {.pixelSize = 11, .weight = QFont::DemiBold, .maxLines = 1}, side);
        dateLabel->setObjectName(QStringLiteral("recordDateLabel"));
        date->addWidget(dateLabel);
        CardText::Style dueStyle{.pixelSize = 13, .weight = QFont::ExtraBold, .maxLines = 1};
        switch (recordDueTone(m_item, today)) {
        case RecordDueTone::Overdue:
            dueStyle.colour = QColor(0xEF, 0x44, 0x44);
            break;
        case RecordDueTone::DueSoon:
            dueStyle.colour = QColor(0xF5, 0x9E, 0x0B);
            break;
        // No colour is set here, so CardText falls back to the theme's body colour and goes on
        // following the theme.
        case RecordDueTone::Plain:
            break;
        }
        m_dueText = new CardText(recordDueText(m_item, m_dateFormat, today), dueStyle, side);
        m_dueText->setObjectName(QStringLiteral("recordDueText"));
        date->addWidget(m_dueText);
        row->addLayout(date);
        // The field shows the display status worked out for the record and gets its own callback
        // to call; the card takes no part in a status change.
        m_statusField = new ActionStatusSelectField(actionDisplayStatus(m_item), m_onStatusChosen, side);
        row->addWidget(m_statusField);
        layout->addLayout(row);
        // Without a value no line is added, so the column keeps no empty gap for it.
        if (const std::optional<QString> delay = delayLineText(m_item, m_money)) {
            auto* line = new CardText(*delay, {.pixelSize = 12, .weight = QFont::DemiBold, .maxLines = 1}, side);
            line->setObjectName(QStringLiteral("recordDelayLine"));
            layout->addWidget(line);
        }
    }
    // The stretch pushes the buttons to the bottom, and for a site survey it is all that stands
    // above them.
    layout->addStretch();
    layout->addWidget(buildButtons(), 0, Qt::AlignRight);
    return side;
}

QWidget* ActionRowCard::buildButtons() {
    auto* buttons = new QWidget(this);
    auto* layout = new QHBoxLayout(buttons);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(6);
    const QColor accent = QColor(0x6C, 0x63, 0xFF);
    auto* edit = new QPushButton(recordGlyphIcon(QStringLiteral("edit"), accent), QStringLiteral("Edit record"), buttons);
    edit->setObjectName(QStringLiteral("editRecordButton"));
    edit->setProperty("buttonKind", QStringLiteral("text"));
    // With the card as context object the connection ends when the card is destroyed. An empty
    // callback makes the click do nothing.
    connect(edit, &QPushButton::clicked, this, [this] {
        if (m_onEdit) {
            m_onEdit(m_item);
        }
    });
    layout->addWidget(edit);
    auto* remove = new QToolButton(buttons);
    remove->setObjectName(QStringLiteral("deleteRecordButton"));
    remove->setIcon(recordGlyphIcon(QStringLiteral("delete"), QColor(0xEF, 0x44, 0x44)));
    // The button shows only an icon, so the tooltip and the accessible name carry its meaning.
    remove->setToolTip(QStringLiteral("Delete this record"));
    remove->setAccessibleName(QStringLiteral("Delete this record"));
    remove->setAutoRaise(true);
    connect(remove, &QToolButton::clicked, this, [this] {
        if (m_onDelete) {
            m_onDelete(m_item);
        }
    });
    layout->addWidget(remove);
    return buttons;
}

// The two warning colours are nearly transparent, so whoever paints with the result must lay it
// over a surface first, as paintEvent does.
QColor ActionRowCard::fillColour() const {
    switch (recordDueTone(m_item, Clock::instance().today())) {
    case RecordDueTone::Overdue:
        return withOpacity(QColor(0xEF, 0x44, 0x44), 0.06);
    case RecordDueTone::DueSoon:
        return withOpacity(QColor(0xF5, 0x9E, 0x0B), 0.06);
    case RecordDueTone::Plain:
        // Leaves the switch for the shared return below, which also gives a tone without a case of
        // its own the plain surface.
        break;
    }
    return PortalTheme::softSurface(this);
}

void ActionRowCard::paintEvent(QPaintEvent*) {
    // The snag card lies over the whole area, so a second background and shadow here would be
    // wasted.
    if (m_snagCard) {
        return;
    }
    QPainter painter(this);
    // The tint over the soft surface, so the shadow beneath does not show through it.
    const QColor fill = blendedOver(fillColour(), PortalTheme::softSurface(this));
    // The drawn card ends 3.5 px above the widget's foot and 0.5 px inside the other edges. With
    // the layout margins of 17 and 14 px the content keeps 13.5 px from the drawn edge on each
    // side, so change both sets of numbers together.
    paintShadowedCard(painter, QRectF(rect()).adjusted(0.5, 0.5, -0.5, -3.5), 12, fill, PortalTheme::divider(this));
}

} // namespace corvane::actions
