/*
 * Offers matching clients in a list floating under a text field and reports the one chosen. The
 * caller supplies the matches through offer, which fills the list, positions it and shows it.
 * Keyboard focus is meant to stay in the field, so an event filter on the field drives the list
 * from there. Clicks and Enter both end in choose, which uses the row as an index into the clients
 * last offered.
 */
#include "features/projects/presentation/known_client_suggestions.h"

#include "features/projects/domain/project_client_suggestions.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QStyle>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

namespace corvane::projects {

namespace {

// Used for each item's size and for the height of the whole list, so the two agree.
constexpr int kSuggestionRowHeight = 72;

QWidget* suggestionRow(const ProjectClientProfile& profile, int width, QWidget* parent) {
    auto* row = new QWidget(parent);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(12, 6, 12, 6);
    auto* icon = new QLabel(row);
    icon->setPixmap(row->style()->standardIcon(QStyle::SP_DirHomeIcon).pixmap(20, 20));
    layout->addWidget(icon, 0, Qt::AlignTop);
    auto* lines = new QVBoxLayout();
    lines->setSpacing(2);
    auto* name = new QLabel(profile.clientName, row);
    name->setObjectName(QStringLiteral("knownClientName"));
    QFont bold = name->font();
    bold.setBold(true);
    name->setFont(bold);
    lines->addWidget(name);
    const QString details = clientSuggestionDetails(profile);
    if (!details.isEmpty()) {
        auto* second = new QLabel(row);
        second->setObjectName(QStringLiteral("knownClientDetails"));
        second->setWordWrap(true);
        // Two lines at most: what does not fit ends in an ellipsis.
        const QFontMetrics metrics(second->font());
        // The text is cut to the width of two lines, less four average characters for space lost
        // where words wrap. A list 280 wide gives lines of 208, so 416 less those four characters.
        const int lineWidth = std::max(80, width - 72);
        second->setText(
            metrics.elidedText(details, Qt::ElideRight, lineWidth * 2 - metrics.averageCharWidth() * 4));
        // The tooltip keeps the full details, which the label may have cut.
        second->setToolTip(details);
        lines->addWidget(second);
    }
    lines->addStretch();
    layout->addLayout(lines, 1);
    return row;
}

} // namespace

KnownClientSuggestions::KnownClientSuggestions(QLineEdit* field, QWidget* overlay)
    : QFrame(overlay)
    , m_field(field) {
    setObjectName(QStringLiteral("knownClientSuggestions"));
    setFrameShape(QFrame::StyledPanel);
    setAutoFillBackground(true);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_list = new QListWidget(this);
    m_list->setObjectName(QStringLiteral("knownClientList"));
    // The list must not take the focus, or the field would stop receiving the keys the filter
    // handles.
    m_list->setFocusPolicy(Qt::NoFocus);
    m_list->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    layout->addWidget(m_list);
    connect(m_list, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { choose(m_list->row(item)); });
    // From here on the field's events pass through eventFilter before the field itself sees them.
    m_field->installEventFilter(this);
    hide();
}

void KnownClientSuggestions::offer(const QList<ProjectClientProfile>& offered) {
    // Rows are added in this same order, and choose depends on row and index matching.
    m_offered = offered;
    m_list->clear();
    if (offered.isEmpty()) {
        hide();
        return;
    }
    // Must stay the same as the width in place, or rows and frame would differ. A window 600 wide
    // gives 536, one of 1000 is capped at 720, and one of 300 is raised to 280.
    const int width = std::clamp(m_field->window()->width() - 64, 280, 720);
    for (const ProjectClientProfile& profile : offered) {
        auto* item = new QListWidgetItem(m_list);
        // The visible text sits in the row's labels, so the item needs its own text for assistive
        // tools.
        item->setData(Qt::AccessibleTextRole, profile.clientName);
        item->setSizeHint(QSize(width, kSuggestionRowHeight));
        m_list->setItemWidget(item, suggestionRow(profile, width, m_list));
    }
    // With the first row current, Enter works at once without pressing Down.
    m_list->setCurrentRow(0);
    place();
    show();
    raise();
}

void KnownClientSuggestions::place() {
    QWidget* overlay = parentWidget();
    const int width = std::clamp(m_field->window()->width() - 64, 280, 720);
    // Two clients give 144; five would need 360, so the height stops at 280 and the list scrolls.
    const int height = std::clamp(kSuggestionRowHeight * int(m_offered.size()), kSuggestionRowHeight, 280);
    // Mapping requires the overlay to be an ancestor of the field.
    QPoint below = m_field->mapTo(overlay, QPoint(0, m_field->height()));
    // Moves the list left when it would pass the overlay's right edge: 720 wide in an overlay of
    // 800 starts at 80 at most. The inner maximum keeps the upper bound from going below 0 when
    // the overlay is narrower than the list.
    below.setX(std::clamp(below.x(), 0, std::max(0, overlay->width() - width)));
    setGeometry(below.x(), below.y(), width, height + 2);
}

void KnownClientSuggestions::choose(int row) {
    // The list reports row -1 when nothing is current.
    if (row < 0 || row >= m_offered.size()) {
        return;
    }
    // A copy is taken because a receiver of chosen may call offer, which replaces m_offered while
    // the signal is still being handled.
    const ProjectClientProfile profile = m_offered.at(row);
    hide();
    emit chosen(profile);
}

bool KnownClientSuggestions::eventFilter(QObject* watched, QEvent* event) {
    // While the list is hidden the field keeps its normal keys, Enter and Escape included.
    if (watched == m_field && isVisible()) {
        if (event->type() == QEvent::KeyPress) {
            auto* key = static_cast<QKeyEvent*>(event);
            const int count = m_list->count();
            switch (key->key()) {
            case Qt::Key_Down:
                m_list->setCurrentRow(std::min(m_list->currentRow() + 1, count - 1));
                // Returning true consumes the key, so the field does not act on it too.
                return true;
            case Qt::Key_Up:
                m_list->setCurrentRow(std::max(m_list->currentRow() - 1, 0));
                return true;
            case Qt::Key_Return:
            case Qt::Key_Enter:
                choose(m_list->currentRow());
                return true;
            case Qt::Key_Escape:
                hide();
                return true;
            default:
                break;
            }
        } else if (event->type() == QEvent::FocusOut) {
            // Later, so a click on an entry still lands on it.
            QTimer::singleShot(150, this, [this] {
                // Focus may have returned during the delay, in which case the list stays open. The
                // timer is tied to this object, so it does not fire after destruction.
                if (!m_field->hasFocus()) {
                    hide();
                }
            });
        }
    }
    return QFrame::eventFilter(watched, event);
}

} // namespace corvane::projects
