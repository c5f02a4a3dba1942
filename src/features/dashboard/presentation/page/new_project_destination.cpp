/*
 * Offers the workflow positions for a new project as tiles in a modal dialog and hands the pressed
 * one back to a waiting coroutine. The position table gives each tile its texts and either a route
 * or a project status, and the restricted list is filtered by that difference. The dialog keeps
 * the pressed position, then closes; its finished signal wakes the coroutine, which reads the
 * choice and disposes of the dialog. Showing and resizing both go through one placing step that
 * fits the card to the window.
 */
#include "features/dashboard/presentation/page/new_project_destination.h"

#include "core/async/completion.h"
#include "core/theme/corvane_theme.h"
#include "shared/widgets/glyph_pixmap.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollArea>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>


namespace corvane::dashboard {

namespace {

// The widest the card gets; placeCard() narrows it in smaller windows.
constexpr int kDestinationCardWidth = 620;

// `kind` is joined in without escaping, so it must be plain text that is valid in a query:
// "tendering" gives "/pre-construction?add=tendering".
QString preconstructionAddRoute(const char* kind) {
    return QStringLiteral("/pre-construction?add=") + QString::fromLatin1(kind);
}

// Builds the tile as a real button with labels laid out on top of it, so it keeps a button's
// click, focus and keyboard handling. A QPushButton takes its size hint from its own text and
// icon, not from a layout set on it, so the min-height in the style sheet is what makes room for
// the two lines of text.
QPushButton* destinationTileButton(const NewProjectDestinationTile& tile, QWidget* parent) {
    auto* button = new QPushButton(parent);
    button->setObjectName(QStringLiteral("newProjectDestinationTile"));
    button->setProperty("destinationTitle", tile.title);
    button->setCursor(Qt::PointingHandCursor);
    button->setStyleSheet(QStringLiteral(
        "QPushButton#newProjectDestinationTile { background: #FFFFFF; border: 1px solid #E4E7EC; border-radius: 12px; "
        "padding: 0px; text-align: left; min-height: 64px; }"
        "QPushButton#newProjectDestinationTile:hover { background: #F5F4FF; border-color: #6C63FF; }"));
    auto* row = new QHBoxLayout(button);
    row->setContentsMargins(12, 10, 14, 10);
    row->setSpacing(12);
    auto* icon = new QLabel(button);
    icon->setFixedSize(42, 42);
    icon->setAlignment(Qt::AlignCenter);
    icon->setStyleSheet(QStringLiteral("background: #EEEDFF; border-radius: 10px;"));
    icon->setPixmap(glyphPixmap(tile.icon, QColor(0x6C, 0x63, 0xFF), 22));
    // Every label on the tile lets the mouse through, so hovering and pressing anywhere on it
    // reach the button.
    icon->setAttribute(Qt::WA_TransparentForMouseEvents);
    row->addWidget(icon);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    auto* title = new QLabel(tile.title, button);
    title->setObjectName(QStringLiteral("newProjectDestinationTitle"));
    title->setStyleSheet(QStringLiteral("font-weight: 900; color: #101828; background: transparent;"));
    auto* subtitle = new QLabel(tile.subtitle, button);
    subtitle->setObjectName(QStringLiteral("newProjectDestinationSubtitle"));
    subtitle->setWordWrap(true);
    subtitle->setStyleSheet(QStringLiteral("color: #475467; background: transparent;"));
    for (QLabel* label : {title, subtitle}) {
        label->setAttribute(Qt::WA_TransparentForMouseEvents);
        texts->addWidget(label);
    }
    row->addLayout(texts, 1);
    auto* arrow = new QLabel(QStringLiteral("\u2192"), button);
    arrow->setStyleSheet(QStringLiteral("color: #667085; font-size: 16px; background: transparent;"));
    arrow->setAttribute(Qt::WA_TransparentForMouseEvents);
    row->addWidget(arrow);
    return button;
}

} // namespace

// Each position has either a route or a status, never both. newProjectDestinationTiles() relies on
// this, so a new position must keep to it.
NewProjectDestinationTile newProjectDestinationTile(NewProjectDestination destination) {
    using projects::ProjectStatus;
    // There is no default label, so a compiler that checks enum switches can point out a position
    // without a tile.
    switch (destination) {
    case NewProjectDestination::lead:
        return {destination, QStringLiteral("\u25CE"), QStringLiteral("Lead"),
                QStringLiteral("Record the lead essentials; value and tender date are optional"),
                QStringLiteral("/pre-construction?section=leads&add=lead"), std::nullopt};
    case NewProjectDestination::tendering:
        return {destination, QStringLiteral("\u2211"), QStringLiteral("Tendering"),
                QStringLiteral("A live tender being priced and prepared"), preconstructionAddRoute("tendering"), std::nullopt};
    case NewProjectDestination::tenderSubmitted:
        return {destination, QStringLiteral("\u27A4"), QStringLiteral("Tender submitted"),
                QStringLiteral("Returned to the client and awaiting a decision"), preconstructionAddRoute("submitted"),
                std::nullopt};
    case NewProjectDestination::preStart:
        return {destination, QStringLiteral("\u2691"), QStringLiteral("Pre-start"),
                QStringLiteral("Secured work preparing to start on site"), std::nullopt, ProjectStatus::Planned};
    case NewProjectDestination::active:
        return {destination, QStringLiteral("\u25B6"), QStringLiteral("Active"),
                QStringLiteral("A project already live on site"), std::nullopt, ProjectStatus::Active};
    case NewProjectDestination::defects:
        return {destination, QStringLiteral("\u2692"), QStringLiteral("Defects"),
                QStringLiteral("A handed-over project in its defects period"), std::nullopt, ProjectStatus::DefectsPeriod};
    case NewProjectDestination::completed:
        return {destination, QStringLiteral("\u2714"), QStringLiteral("Completed"),
                QStringLiteral("A finished project for the historical record"), std::nullopt, ProjectStatus::Completed};
    }
    // Reached only with a value outside the enumeration. The empty tile has neither route nor
    // status, and its destination reads as `lead`, the first enumerator.
    return {};
}

// The order written here is the order on screen. A new enumerator is offered only once it is added
// to this list as well.
QList<NewProjectDestinationTile> newProjectDestinationTiles(bool restricted) {
    QList<NewProjectDestinationTile> tiles;
    for (NewProjectDestination destination :
         {NewProjectDestination::lead, NewProjectDestination::tendering, NewProjectDestination::tenderSubmitted,
          NewProjectDestination::preStart, NewProjectDestination::active, NewProjectDestination::defects,
          NewProjectDestination::completed}) {
        NewProjectDestinationTile tile = newProjectDestinationTile(destination);
        // A status means the tile leads to the project form, which restricted members are not
        // offered: seven tiles become three.
        if (restricted && tile.status) {
            continue;
        }
        tiles.push_back(std::move(tile));
    }
    return tiles;
}

// The dialog belongs to the top-level window of `parent`, not to the page itself, because it
// covers and shades that whole window. Without a parent it stands alone.
NewProjectDestinationDialog::NewProjectDestinationDialog(bool restricted, QWidget* parent)
    : QDialog(parent ? parent->window() : nullptr, Qt::FramelessWindowHint | Qt::Dialog) {
    setObjectName(QStringLiteral("newProjectDestinationDialog"));
    setModal(true);
    // The dialog has no background of its own; paintEvent() draws the shade around the card.
    setAttribute(Qt::WA_TranslucentBackground);
    // Drawn in the light theme whatever the page's.
    CorvaneTheme::apply(this, CorvaneTheme::light());

    m_card = new QFrame(this);
    m_card->setObjectName(QStringLiteral("newProjectDestinationCard"));
    m_card->setStyleSheet(QStringLiteral("QFrame#newProjectDestinationCard { background: #FFFFFF; border-radius: 18px; }"));
    auto* column = new QVBoxLayout(m_card);
    column->setContentsMargins(24, 22, 24, 18);
    column->setSpacing(12);
    auto* title = new QLabel(QStringLiteral("Where should this project start?"), m_card);
    title->setObjectName(QStringLiteral("newProjectDestinationHeading"));
    title->setStyleSheet(QStringLiteral("font-size: 20px; font-weight: 900; color: #101828;"));
    auto* text = new QLabel(QStringLiteral("Choose its current workflow position. Corvane will open the right setup and place it "
                                           "in the correct dashboard list."),
                            m_card);
    text->setObjectName(QStringLiteral("newProjectDestinationText"));
    text->setWordWrap(true);
    text->setStyleSheet(QStringLiteral("color: #475467;"));
    column->addWidget(title);
    column->addWidget(text);
    // The positions scroll between the heading and Cancel when the window is too low for all of
    // them: Cancel always stays in view.
    m_tiles = new QScrollArea(m_card);
    m_tiles->setObjectName(QStringLiteral("newProjectDestinationTiles"));
    m_tiles->setFrameShape(QFrame::NoFrame);
    m_tiles->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The list follows the width of the scroll area, so long subtitles wrap instead of running out
    // of sight, as there is no horizontal scroll bar.
    m_tiles->setWidgetResizable(true);
    m_tiles->setStyleSheet(QStringLiteral("QScrollArea#newProjectDestinationTiles,"
                                          " QScrollArea#newProjectDestinationTiles > QWidget#qt_scrollarea_viewport,"
                                          " QWidget#newProjectDestinationTileList { background: transparent; }"));
    m_tiles->viewport()->setAutoFillBackground(false);
    auto* tiles = new QWidget;
    tiles->setObjectName(QStringLiteral("newProjectDestinationTileList"));
    tiles->setAutoFillBackground(false);
    auto* tileColumn = new QVBoxLayout(tiles);
    tileColumn->setContentsMargins(0, 0, 0, 0);
    tileColumn->setSpacing(12);
    m_tiles->setWidget(tiles);
    column->addWidget(m_tiles, 1);
    for (const NewProjectDestinationTile& tile : newProjectDestinationTiles(restricted)) {
        QPushButton* button = destinationTileButton(tile, tiles);
        // Copied, because `tile` refers into a temporary list that is gone after the loop, while
        // the click handler lives as long as the button.
        const NewProjectDestination destination = tile.destination;
        connect(button, &QPushButton::clicked, this, [this, destination] {
            // Set before accept(), which emits finished() and so lets the waiting coroutine read
            // the choice.
            m_chosen = destination;
            accept();
        });
        tileColumn->addWidget(button);
    }
    auto* cancel = new QPushButton(QStringLiteral("Cancel"), m_card);
    cancel->setObjectName(QStringLiteral("newProjectDestinationCancel"));
    cancel->setProperty("buttonKind", QStringLiteral("text"));
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    column->addWidget(cancel, 0, Qt::AlignRight);
}

// Fits the card into the current window. In a window of 1000 by 600 the card is 620 wide and has
// 552 of height; if the tiles need 620 and the rest 160, the card is 228 too high, so the list
// shrinks to 392 and scrolls.
void NewProjectDestinationDialog::placeCard() {
    const int cardWidth = std::min(kDestinationCardWidth, std::max(320, width() - 32));
    m_card->setFixedWidth(cardWidth);
    // The list as high as its tiles, less what the window cannot hold.
    const int room = std::max(200, height() - 48);
    const int tilesHeight = m_tiles->widget()->sizeHint().height();
    // Back to the full height before measuring; otherwise the cut made for a low window would stay
    // after the window has grown.
    m_tiles->setFixedHeight(tilesHeight);
    const auto natural = [this, cardWidth] {
        return m_card->hasHeightForWidth() ? m_card->heightForWidth(cardWidth) : m_card->sizeHint().height();
    };
    if (const int over = natural() - room; over > 0) {
        // At least 120 of the list stays visible, even if the card's contents then need more than
        // the room.
        m_tiles->setFixedHeight(std::max(120, tilesHeight - over));
    }
    // Measured again, since the list may just have been cut.
    const int cardHeight = std::min(natural(), room);
    m_card->setGeometry((width() - cardWidth) / 2, std::max(24, (height() - cardHeight) / 2), cardWidth, cardHeight);
}

void NewProjectDestinationDialog::showEvent(QShowEvent* event) {
    // Over the whole window, so that a press beside the card lands on this dialog.
    if (QWidget* host = parentWidget()) {
        setGeometry(QRect(host->mapToGlobal(QPoint(0, 0)), host->size()));
        m_ground.take(host);
    } else {
        // Without a parent there is no window to cover, so the dialog takes at least 684 by 720.
        resize(std::max(width(), kDestinationCardWidth + 64), std::max(height(), 720));
    }
    // Called here too, because a geometry that leaves the size unchanged brings no resizeEvent().
    placeCard();
    QDialog::showEvent(event);
}

void NewProjectDestinationDialog::resizeEvent(QResizeEvent* event) {
    placeCard();
    QDialog::resizeEvent(event);
}

void NewProjectDestinationDialog::mousePressEvent(QMouseEvent* event) {
    // The card is a direct child, so its geometry and the event position share the dialog's
    // coordinates. Presses the card does not handle itself also arrive here, so the position has
    // to be checked.
    if (!m_card->geometry().contains(event->position().toPoint())) {
        reject();
        return;
    }
    QDialog::mousePressEvent(event);
}

void NewProjectDestinationDialog::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    m_ground.paint(painter, rect(), QColor(16, 24, 40, 110));
}

// `parent` is used only before the first wait, so it may be destroyed while the dialog is open;
// the QPointer tells afterwards whether the dialog is still there.
QCoro::Task<std::optional<NewProjectDestination>> selectNewProjectDestination(QWidget* parent, bool restricted) {
    QPointer<NewProjectDestinationDialog> dialog = new NewProjectDestinationDialog(restricted, parent);
    Completion<void> closed;
    QObject::connect(dialog, &QDialog::finished, dialog, [closed](int) { closed.setValue(); });
    // The window may go while the dialog is open: that is no answer either.
    QObject::connect(dialog, &QObject::destroyed, [closed]() { closed.setValue(); });
    // open() returns at once, so the wait needs no nested event loop.
    dialog->open();
    co_await closed;
    // When the dialog was destroyed, the QPointer is already null by the time destroyed() wakes
    // this.
    if (!dialog) {
        co_return std::nullopt;
    }
    const std::optional<NewProjectDestination> chosen = dialog->chosen();
    // Deleted later, not here, because this may still be running inside the dialog's own
    // finished() signal.
    dialog->deleteLater();
    co_return chosen;
}

} // namespace corvane::dashboard
