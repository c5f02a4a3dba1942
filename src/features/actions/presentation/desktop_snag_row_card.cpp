/*
 * Draws one snag as a wide card: a reference badge on the left and, beside it, a column with the
 * top row, the state pills and an optional third row for the log and evidence. All parts are built
 * once in the constructor from a stored copy of the item, and the edit, delete and status
 * callbacks are stored before the parts that use them are made. The third row has its own layout,
 * which puts its two boxes side by side or stacks them depending on the width. Its height and its
 * final placement both come from arrange, so they cannot disagree.
 */
#include "features/actions/presentation/desktop_snag_row_card.h"

#include "core/theme/portal_theme.h"
#include "core/time/clock.h"
#include "features/actions/domain/journal_display.h"
#include "features/actions/domain/record_card_rules.h"
#include "features/actions/domain/record_display_rules.h"
#include "features/actions/domain/record_text_readers.h"
#include "features/actions/presentation/action_status_select_field.h"
#include "features/actions/presentation/card_text.h"
#include "features/actions/presentation/desktop_snag_evidence.h"
#include "features/actions/presentation/record_glyphs.h"
#include "features/actions/presentation/reference_badge.h"
#include "features/actions/presentation/small_pill.h"
#include "shared/portal_shell/flow_layout.h"
#include "shared/training_help/hover_tooltip.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace corvane::actions {

namespace {

// Used both between the columns and between stacked boxes.
constexpr int kThirdRowSpacing = 12;
constexpr std::chrono::milliseconds kSnagToolTipDelay(550);

// Wrapped text grows taller as it gets narrower, so the height must be asked for the actual width.
// Items without that ability would answer -1, hence the fallback to the size hint.
int itemHeightAt(QLayoutItem* item, int width) {
    return item->hasHeightForWidth() ? item->heightForWidth(width) : item->sizeHint().height();
}

QToolButton* snagIconButton(const QString& icon, const QColor& colour, const QString& tip, const QString& name, QWidget* parent) {
    auto* button = new QToolButton(parent);
    button->setObjectName(name);
    button->setIcon(recordGlyphIcon(icon, colour));
    button->setIconSize(QSize(18, 18));
    button->setToolTip(tip);
    // The button shows only an icon, so the tip also serves as its name for screen readers.
    button->setAccessibleName(tip);
    button->setAutoRaise(true);
    HoverToolTip::install(button, kSnagToolTipDelay);
    return button;
}

} // namespace

DesktopSnagDueBlock::DesktopSnagDueBlock(const QString& dueText, const QColor& colour, QWidget* parent)
    : TintedBox(colour, 0.10, 0.30, 10, parent) {
    setObjectName(QStringLiteral("desktopSnagDueBlock"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(12, 8, 12, 8);
    layout->setSpacing(2);
    layout->addWidget(new CardText(QStringLiteral("Due"), {.pixelSize = 11, .weight = QFont::DemiBold, .maxLines = 1}, this));
    m_dueText = new CardText(dueText, {.pixelSize = 13, .weight = QFont::ExtraBold, .maxLines = 1, .colour = colour}, this);
    m_dueText->setObjectName(QStringLiteral("desktopSnagDueText"));
    layout->addWidget(m_dueText);
}

DesktopSnagIconActions::DesktopSnagIconActions(std::function<void()> onEdit, std::function<void()> onDelete, QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("desktopSnagIconActions"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(4);
    m_edit = snagIconButton(QStringLiteral("edit"), QColor(0x6C, 0x63, 0xFF), QStringLiteral("Edit snag and evidence."),
                            QStringLiteral("editSnagButton"), this);
    m_delete = snagIconButton(QStringLiteral("delete"), QColor(0xEF, 0x44, 0x44), QStringLiteral("Delete snag."),
                              QStringLiteral("deleteSnagButton"), this);
    // Each callback moves into its lambda and lives as long as the connection. An empty one makes
    // the click do nothing, where calling it would throw.
    connect(m_edit, &QToolButton::clicked, this, [onEdit = std::move(onEdit)] {
        if (onEdit) {
            onEdit();
        }
    });
    connect(m_delete, &QToolButton::clicked, this, [onDelete = std::move(onDelete)] {
        if (onDelete) {
            onDelete();
        }
    });
    layout->addWidget(m_edit);
    layout->addWidget(m_delete);
    // Keeps both icons at the top when the widget is given more height than they need.
    layout->addStretch();
}

DesktopSnagThirdRowLayout::DesktopSnagThirdRowLayout(QWidget* parent)
    : QLayout(parent) {
    // arrange does not read the margins, so setting others here would have no effect on the
    // placing.
    setContentsMargins(0, 0, 0, 0);
}

DesktopSnagThirdRowLayout::~DesktopSnagThirdRowLayout() {
    // A QLayout subclass must free its own items. The loop ends when takeAt returns null for an
    // empty list. Deleting an item does not delete its widget, which belongs to the parent widget.
    while (QLayoutItem* item = takeAt(0)) {
        delete item;
    }
}

void DesktopSnagThirdRowLayout::addItem(QLayoutItem* item) { m_items.append(item); }

// Ownership passes to the caller. Null for an index out of range is what Qt's own loops over
// layouts expect, as does the destructor above.
QLayoutItem* DesktopSnagThirdRowLayout::takeAt(int index) {
    if (index < 0 || index >= m_items.size()) {
        return nullptr;
    }
    return m_items.takeAt(index);
}

// Hidden widgets count as empty. This is how an evidence strip that hid itself for lack of
// pictures drops out, leaving the log alone on the full width.
QList<QLayoutItem*> DesktopSnagThirdRowLayout::shownItems() const {
    QList<QLayoutItem*> shown;
    for (QLayoutItem* item : m_items) {
        if (!item->isEmpty()) {
            shown.append(item);
        }
    }
    return shown;
}

// Works out places without moving anything and returns exactly one rectangle per shown item, in
// the same order. Only the position and width of rect are used; its height is ignored.
QList<QRect> DesktopSnagThirdRowLayout::arrange(const QRect& rect) const {
    const QList<QLayoutItem*> shown = shownItems();
    QList<QRect> places;
    if (shown.isEmpty()) {
        return places;
    }
    // A single box takes the full width however wide the row is.
    if (isSideBySide(rect.width()) && shown.size() == 2) {
        // The log gets three fifths and the evidence takes the remainder, so rounding loses no
        // pixel. At 810 px, 798 * 3 / 5 gives 478 and the evidence gets 810 - 12 - 478 = 320.
        const int logWidth = (rect.width() - kThirdRowSpacing) * 3 / 5;
        const int evidenceWidth = rect.width() - kThirdRowSpacing - logWidth;
        // Both boxes take the taller height so that their lower edges line up.
        const int height = std::max(itemHeightAt(shown[0], logWidth), itemHeightAt(shown[1], evidenceWidth));
        places << QRect(rect.left(), rect.top(), logWidth, height)
               << QRect(rect.left() + logWidth + kThirdRowSpacing, rect.top(), evidenceWidth, height);
        return places;
    }
    int y = rect.top();
    for (QLayoutItem* item : shown) {
        const int height = itemHeightAt(item, rect.width());
        places << QRect(rect.left(), y, rect.width(), height);
        y += height + kThirdRowSpacing;
    }
    return places;
}

int DesktopSnagThirdRowLayout::heightForWidth(int width) const {
    int bottom = 0;
    for (const QRect& place : arrange(QRect(0, 0, width, 0))) {
        // QRect::bottom() is the last row inside the rectangle, hence the 1. Stacked boxes of 100
        // and 60 px end at rows 99 and 171, which gives 172 = 100 + 12 + 60, with no spacing after
        // the last. Without shown items the result is 0.
        bottom = std::max(bottom, place.bottom() + 1);
    }
    return bottom;
}

QSize DesktopSnagThirdRowLayout::sizeHint() const {
    int width = 0;
    for (QLayoutItem* item : shownItems()) {
        // The widest single box sets the width, not the sum of both, and the height is then worked
        // out for that width.
        width = std::max(width, item->sizeHint().width());
    }
    return {width, heightForWidth(width)};
}

QSize DesktopSnagThirdRowLayout::minimumSize() const {
    int width = 0;
    for (QLayoutItem* item : shownItems()) {
        width = std::max(width, item->minimumSize().width());
    }
    // Only the width has a lower bound here, since the height needed depends on the width finally
    // given.
    return {width, 0};
}

void DesktopSnagThirdRowLayout::setGeometry(const QRect& rect) {
    QLayout::setGeometry(rect);
    const QList<QLayoutItem*> shown = shownItems();
    const QList<QRect> places = arrange(rect);
    // The two lists match by index because arrange starts from the same shownItems result.
    // Anything that shows or hides an item between the two calls would break that.
    for (int i = 0; i < shown.size(); ++i) {
        shown[i]->setGeometry(places[i]);
    }
}

DesktopSnagRowCard::DesktopSnagRowCard(const ProjectActionItem& item, const QString& dateFormat, RecordCardAction onEdit,
                                       RecordCardAction onDelete, RecordStatusChosen onStatusChosen, QWidget* parent)
    : QWidget(parent)
    , m_item(item)
    , m_onEdit(std::move(onEdit))
    , m_onDelete(std::move(onDelete))
    , m_onStatusChosen(std::move(onStatusChosen))
    , m_stateColour(argbColour(snagStateColour(item, Clock::instance().today()))) {
    setObjectName(QStringLiteral("desktopSnagRowCard"));
    auto* layout = new QHBoxLayout(this);
    // The bottom margin is 3 px larger than the others because paintEvent ends the card 3 px
    // higher there to make room for the shadow.
    layout->setContentsMargins(14, 14, 14, 17);
    layout->setSpacing(14);
    layout->addWidget(new ReferenceBadge(item, this), 0);
    auto* main = new QVBoxLayout;
    main->setSpacing(10);
    main->addWidget(buildTopRow(dateFormat));

    auto* states = new QWidget(this);
    states->setObjectName(QStringLiteral("desktopSnagStatePills"));
    auto* flow = new FlowLayout(states, 8);
    flow->setContentsMargins(0, 0, 0, 0);
    for (const RecordPill& pill : snagStatePills(item)) {
        auto* shown = new SmallPill(pill.text, argbColour(pill.colour), false, states);
        flow->addWidget(shown);
        m_statePills.append(shown);
    }
    main->addWidget(states);

    const QString journal = formatActionJournal(item, true);
    const bool hasJournal = hasText(journal);
    const bool hasEvidence = snagHasInlineEvidence(item);
    // The row is created only if it has something to hold, so that the column gains no empty gap.
    // The log is added before the evidence, which makes it the left or upper box.
    if (hasJournal || hasEvidence) {
        m_thirdRow = new QWidget(this);
        m_thirdRow->setObjectName(QStringLiteral("desktopSnagThirdRow"));
        auto* third = new DesktopSnagThirdRowLayout(m_thirdRow);
        if (hasJournal) {
            m_journalBox = new DesktopSnagJournalBox(journal, m_thirdRow);
            third->addWidget(m_journalBox);
        }
        if (hasEvidence) {
            // The strip decodes the pictures itself and hides when it gets none, so it may take no
            // room even though it was created.
            m_evidenceStrip = new DesktopSnagEvidenceStrip(item, m_thirdRow);
            third->addWidget(m_evidenceStrip);
        }
        main->addWidget(m_thirdRow);
    }
    layout->addLayout(main, 1);
}

// Reads m_item and the stored callbacks, so it can run only after the member initialisers, as it
// does from the constructor body.
QWidget* DesktopSnagRowCard::buildTopRow(const QString& dateFormat) {
    auto* row = new QWidget(this);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(12);

    auto* text = new QVBoxLayout;
    text->setSpacing(6);
    auto* pills = new QWidget(row);
    pills->setObjectName(QStringLiteral("desktopSnagHeadlinePills"));
    auto* flow = new FlowLayout(pills, 8);
    flow->setContentsMargins(0, 0, 0, 0);
    flow->addWidget(new CategoryPill(m_item.category, pills));
    for (const RecordPill& pill : snagHeadlinePills(m_item)) {
        flow->addWidget(new SmallPill(pill.text, argbColour(pill.colour), false, pills));
    }
    text->addWidget(pills);
    auto* title = new CardText(m_item.title, {.pixelSize = 19, .weight = QFont::Black, .tone = CardText::Tone::Title}, row);
    title->setObjectName(QStringLiteral("snagTitle"));
    text->addWidget(title);
    // Guards the dereference below, as details is optional.
    if (hasText(m_item.details)) {
        auto* details = new CardText(*m_item.details, {.pixelSize = 13, .maxLines = 3}, row);
        details->setObjectName(QStringLiteral("snagDetails"));
        text->addWidget(details);
    }
    layout->addLayout(text, 1);

    // One date serves both the due text and its colour, so they cannot fall on different days
    // around midnight.
    const QDate today = Clock::instance().today();
    m_dueBlock = new DesktopSnagDueBlock(snagDueText(m_item, dateFormat, today), argbColour(snagDueColour(m_item, today)), row);
    layout->addWidget(m_dueBlock, 0, Qt::AlignTop);
    m_statusField = new ActionStatusSelectField(actionDisplayStatus(m_item), m_onStatusChosen, row);
    layout->addWidget(m_statusField, 0, Qt::AlignTop);
    // The icon widget sees these lambdas as set, so its own check cannot notice a missing
    // callback; it has to be tested here. Capturing this is sound because the icons are
    // descendants of the card and go with it.
    auto* actions = new DesktopSnagIconActions(
        [this] {
            if (m_onEdit) {
                m_onEdit(m_item);
            }
        },
        [this] {
            if (m_onDelete) {
                m_onDelete(m_item);
            }
        },
        row);
    layout->addWidget(actions, 0, Qt::AlignTop);
    return row;
}

void DesktopSnagRowCard::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // Leaves half a pixel on three sides and 3.5 px below for the shadow: in a widget 100 px high,
    // the card spans 0.5 to 96.5.
    paintShadowedCard(painter, QRectF(rect()).adjusted(0.5, 0.5, -0.5, -3.5), 10, PortalTheme::softSurface(this),
                      withOpacity(m_stateColour, 0.34), 1.5);
}

} // namespace corvane::actions
