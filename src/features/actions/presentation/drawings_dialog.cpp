/*
 * Shows a summary panel of a project's drawings and the dialog it opens to add, rename, delete and
 * enlarge them. The panel hands its commands to the dialog, which works on its own copy of the
 * drawing list. A change runs as a coroutine that awaits the matching callback, checks that the
 * dialog still exists and is open, then edits the copy and rebuilds the tiles from it. The dialog
 * does not write to the list in the commands, so storing a change is up to the callbacks.
 */
#include "features/actions/presentation/drawings_dialog.h"

#include "core/async/tasks.h"
#include "core/theme/corvane_theme.h"
#include "features/actions/presentation/action_image_preview.h"
#include "features/actions/presentation/drawing_tile.h"
#include "features/actions/presentation/overview_pieces.h"
#include "shared/portal_shell/desktop_portal_shell.h"
#include "shared/portal_shell/flow_layout.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include <algorithm>

namespace corvane::actions {

namespace {

constexpr int kDrawingsDialogWidth = 1040;
constexpr int kDrawingsTilesHeight = 520;
const QColor kDrawingsIndigo(0x4F, 0x46, 0xE5);

} // namespace

const DrawingsWording& snagDrawingsWording() {
    // A function-local static, so the returned reference stays valid until the program ends. The
    // second text begins with a space because the panel puts the count straight before it, as in
    // "3 uploaded - floor plan locations ...".
    static const DrawingsWording wording{QStringLiteral("Plan drawings"), QStringLiteral(" uploaded - floor plan locations live inside this section."),
                                         QStringLiteral("Upload and manage floor plans used for snag locations."),
                                         QStringLiteral("No project drawings have been uploaded yet.")};
    return wording;
}

const DrawingsWording& siteSurveyDrawingsWording() {
    static const DrawingsWording wording{QStringLiteral("Site Survey drawings"),
                                         QStringLiteral(" uploaded - survey plan locations live inside this section."),
                                         QStringLiteral("Upload and manage baseline survey plans used for survey locations."),
                                         QStringLiteral("No Site Survey drawings have been uploaded yet.")};
    return wording;
}

// m_copy is filled from the member m_commands because the parameter has been moved from by then,
// so m_commands must stay declared ahead of m_copy in the class.
DrawingsDialog::DrawingsDialog(const DrawingsWording& wording, OverviewDrawingCommands commands, QWidget* parent)
    : QDialog(parent), m_wording(wording), m_commands(std::move(commands)), m_copy(m_commands.drawings) {
    setObjectName(QStringLiteral("drawingsDialog"));
    setWindowTitle(wording.heading);
    CorvaneTheme::apply(this, CorvaneTheme::light());
    setMaximumWidth(kDrawingsDialogWidth);
    // Leaves 48 of the parent window's width free, within 480 to 1040: a window 900 wide gives
    // 852, one 1400 wide gives 1040, and one 500 wide gives 480 rather than 452.
    const int available = parent ? parent->window()->width() - 48 : kDrawingsDialogWidth;
    const int width = std::clamp(available, 480, kDrawingsDialogWidth);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 22, 24, 22);
    layout->setSpacing(14);
    auto* header = new QHBoxLayout;
    header->setSpacing(12);
    header->addWidget(overviewIconBox(QStringLiteral("map"), kDrawingsIndigo, this), 0, Qt::AlignTop);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    texts->addWidget(overviewLabel(wording.heading, QStringLiteral("drawingsDialogHeading"), 20, QFont::ExtraBold, this));
    auto* line = new QLabel(wording.dialogLine, this);
    line->setObjectName(QStringLiteral("drawingsDialogLine"));
    line->setWordWrap(true);
    texts->addWidget(line);
    header->addLayout(texts, 1);
    auto* close = overviewButton(QStringLiteral("drawingsDialogClose"), QStringLiteral("\u2715"), QStringLiteral("text"), {}, {}, this);
    close->setToolTip(QStringLiteral("Close"));
    close->setAccessibleName(QStringLiteral("Close"));
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    header->addWidget(close, 0, Qt::AlignTop);
    layout->addLayout(header);

    auto* countRow = new QHBoxLayout;
    m_count = overviewLabel(QString(), QStringLiteral("drawingsDialogCount"), 14, QFont::ExtraBold, this);
    countRow->addWidget(m_count, 1);
    auto* add = overviewButton(QStringLiteral("drawingsDialogAdd"), QStringLiteral("Add drawing"), QStringLiteral("filled"),
                               QStringLiteral("upload"), Qt::white, this);
    // Push buttons in a QDialog are auto-default, so without this Enter could start adding a
    // drawing.
    add->setAutoDefault(false);
    connect(add, &QPushButton::clicked, this, [this] { fireAndForget(addDrawing()); });
    countRow->addWidget(add);
    layout->addLayout(countRow);

    m_body = new QVBoxLayout;
    layout->addLayout(m_body, 1);
    // The tiles' height follows the width they flow in.
    resize(width, height());
    rebuildTiles();
    // Waits until the tiles exist, because only then does the size hint include the height that
    // fitTilesHeight() gave them.
    resize(width, sizeHint().height());
    // Finishing destroys the dialog, so code that holds on to it beyond that point needs a
    // QPointer, as the coroutines below have.
    connect(this, &QDialog::finished, this, &QObject::deleteLater);
}

QString DrawingsDialog::countText() const { return m_count->text(); }

// Closing hides the dialog at once, but deleteLater() frees it only once control is back in the
// event loop. This test covers the time between, when a QPointer is still set.
bool DrawingsDialog::stillOpen() const { return isVisible(); }

void DrawingsDialog::rebuildTiles() {
    m_count->setText(countedNoun(int(m_copy.size()), QStringLiteral(" drawing")) + QStringLiteral(" uploaded"));
    // Deleting the area takes the flow and the tiles with it, so the members pointing into it are
    // reset right away; m_tilesArea itself is set again in both branches below.
    delete m_tilesArea;
    m_tilesScroll = nullptr;
    m_tilesFlow = nullptr;
    m_tiles.clear();
    if (m_copy.isEmpty()) {
        auto* empty = new QLabel(m_wording.emptyText, this);
        empty->setObjectName(QStringLiteral("drawingsDialogEmpty"));
        empty->setWordWrap(true);
        empty->setContentsMargins(18, 18, 18, 18);
        empty->setStyleSheet(QStringLiteral("QLabel { background: #F8FAFC; border: 1px solid #E2E8F0; border-radius: 14px; }"));
        m_tilesArea = empty;
        m_body->addWidget(empty, 0, Qt::AlignTop);
        return;
    }
    auto* scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("drawingsDialogTiles"));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setMaximumHeight(kDrawingsTilesHeight);
    scroll->setStyleSheet(QStringLiteral("QScrollArea, QScrollArea > QWidget > QWidget { background: transparent; }"));
    auto* content = new QWidget(scroll);
    auto* flow = new FlowLayout(content, 12);
    flow->setContentsMargins(0, 0, 0, 0);
    for (const ProjectActionItem& drawing : m_copy) {
        // The callbacks hold the drawing by value, since the entries of m_copy can move, change or
        // go while the tile is still in use.
        auto* tile = new DrawingTile(
            drawing, [this, drawing] { enlarge(drawing); }, [this, drawing] { fireAndForget(renameDrawing(drawing)); },
            [this, drawing] { fireAndForget(deleteDrawing(drawing)); }, content);
        flow->addWidget(tile);
        m_tiles << tile;
    }
    scroll->setWidget(content);
    m_tilesArea = scroll;
    m_tilesScroll = scroll;
    m_tilesFlow = flow;
    m_body->addWidget(scroll, 1);
    fitTilesHeight();
}

void DrawingsDialog::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    fitTilesHeight();
}

// As tall as the tiles need at this width, up to the bound, so a scroll bar shows only past it.
void DrawingsDialog::fitTilesHeight() {
    if (!m_tilesScroll) {
        return;
    }
    const QMargins margins = layout()->contentsMargins();
    // A QScrollArea does not pass on its contents' height for a given width, so the flow is asked
    // directly, with the dialog's width less its side margins: 1040 - 24 - 24 = 992.
    const int needed = m_tilesFlow->heightForWidth(width() - margins.left() - margins.right());
    m_tilesScroll->setVerticalScrollBarPolicy(needed > kDrawingsTilesHeight ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
    // If the tiles need 300, the area gets a minimum of 300 and no bar; if they need 800, it stops
    // at 520, also its maximum, and scrolls. The raised minimum is what lets an open dialog grow
    // when a new tile starts another row.
    m_tilesScroll->setMinimumHeight(std::min(kDrawingsTilesHeight, needed));
}

QCoro::Task<void> DrawingsDialog::addDrawing() {
    // The dialog can be closed and destroyed during the wait, while the coroutine still resumes.
    // The QPointer is therefore taken before suspending, and after it the code goes through alive,
    // not this. Renaming and deleting follow the same pattern.
    QPointer<DrawingsDialog> alive(this);
    // A copy in the coroutine's frame, so the callable and its captures last through the wait even
    // if the dialog does not.
    const auto onAdd = m_commands.onAdd;
    if (!onAdd) {
        co_return;
    }
    QCoro::Task<std::optional<ProjectActionItem>> adding = onAdd();
    const std::optional<ProjectActionItem> added = co_await std::move(adding);
    // alive has to be tested before stillOpen() is called through it. An empty result leaves the
    // list and the tiles as they were.
    if (!alive || !alive->stillOpen() || !added) {
        co_return;
    }
    alive->m_copy.append(*added);
    alive->rebuildTiles();
}

// The drawing is taken by value because the caller's copy lives in a tile's callback, and a
// rebuild after another change can delete that tile while this coroutine is suspended.
QCoro::Task<void> DrawingsDialog::renameDrawing(ProjectActionItem drawing) {
    QPointer<DrawingsDialog> alive(this);
    const auto onRename = m_commands.onRename;
    if (!onRename) {
        co_return;
    }
    QCoro::Task<std::optional<ProjectActionItem>> renaming = onRename(drawing);
    const std::optional<ProjectActionItem> renamed = co_await std::move(renaming);
    if (!alive || !alive->stillOpen() || !renamed) {
        co_return;
    }
    // Matches on the returned item's id and replaces in place, so renaming 7 in the list 3, 7, 9
    // keeps it second. If the entry was deleted during the wait, nothing matches and it is not
    // brought back.
    for (ProjectActionItem& entry : alive->m_copy) {
        if (entry.id == renamed->id) {
            entry = *renamed;
        }
    }
    alive->rebuildTiles();
}

QCoro::Task<void> DrawingsDialog::deleteDrawing(ProjectActionItem drawing) {
    QPointer<DrawingsDialog> alive(this);
    const auto onDelete = m_commands.onDelete;
    if (!onDelete) {
        co_return;
    }
    QCoro::Task<bool> deleting = onDelete(drawing);
    const bool deleted = co_await std::move(deleting);
    if (!alive || !alive->stillOpen() || !deleted) {
        co_return;
    }
    alive->m_copy.removeIf([&drawing](const ProjectActionItem& entry) { return entry.id == drawing.id; });
    alive->rebuildTiles();
}

void DrawingsDialog::enlarge(const ProjectActionItem& drawing) {
    // The tile keeps only a thumbnail, so the picture's bytes are looked up again from the photos;
    // without any, nothing opens.
    if (const auto bytes = drawingPictureBytes(drawing)) {
        fireAndForget(showActionImagePreview(this, *bytes, drawing.title));
    }
}

DrawingsPanel::DrawingsPanel(const DrawingsWording& wording, OverviewDrawingCommands commands, QWidget* parent)
    : QWidget(parent), m_wording(wording), m_commands(std::move(commands)) {
    setObjectName(QStringLiteral("drawingsPanel"));
    auto* content = new QWidget;
    auto* row = new QHBoxLayout(content);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(12);
    row->addWidget(overviewIconBox(QStringLiteral("map"), kDrawingsIndigo, content), 0, Qt::AlignVCenter);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    texts->addWidget(overviewLabel(wording.heading, QStringLiteral("drawingsPanelHeading"), 16, QFont::ExtraBold, content));
    // The count is read once, from the list given at construction; it takes a new panel to show a
    // new number.
    m_line = new QLabel(QString::number(m_commands.drawings.size()) + wording.panelLine, content);
    m_line->setObjectName(QStringLiteral("drawingsPanelLine"));
    m_line->setWordWrap(true);
    texts->addWidget(m_line);
    row->addLayout(texts, 1);
    auto* open = overviewButton(QStringLiteral("drawingsPanelOpen"), QStringLiteral("Add / view drawings"), QStringLiteral("filled"),
                                QStringLiteral("map"), Qt::white, content);
    connect(open, &QPushButton::clicked, this, [this] { showDrawings(); });
    row->addWidget(open, 0, Qt::AlignVCenter);
    auto* panel = new PortalPanel(content, QMargins(16, 14, 16, 14), true, this);
    CorvaneTheme::apply(panel, CorvaneTheme::light());
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(panel);
}

QString DrawingsPanel::lineText() const { return m_line->text(); }

DrawingsDialog* DrawingsPanel::showDrawings() {
    // Not over this panel: the page builds its views again after every change the dialog makes,
    // and the dialog must outlive the panel that opened it.
    QWidget* host = m_commands.dialogHost ? m_commands.dialogHost.data() : window();
    auto* dialog = new DrawingsDialog(m_wording, m_commands, host);
    dialog->setModal(true);
    // open() returns at once, so the caller gets the dialog while it is showing. The pointer is
    // good until the dialog finishes and deletes itself.
    dialog->open();
    return dialog;
}

} // namespace corvane::actions
