/*
 * Searches the text shown in a widget tree and brings the chosen hit into view.
 * collectFindCandidates walks the tree once into a flat list, FindOnScreenDialog narrows that list
 * with matchFindCandidates whenever the query changes, and choosing a result closes the dialog,
 * scrolls to the hit and lays a short-lived frame over it. The list is a snapshot that refers to
 * live widgets and model cells, so scrolling and marking both ask isMounted first whether the
 * target still exists.
 */
#include "app_shell/desktop/find_on_screen.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QKeyEvent>
#include <QPainter>
#include <QPropertyAnimation>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTableView>
#include <QTextDocumentFragment>
#include <QTextEdit>
#include <QTimer>
#include <QTreeView>
#include <QVBoxLayout>

#include <algorithm>

namespace corvane {

namespace {

// Enough for any page's tables; a huge model is not worth walking whole for a find.
constexpr int kCellLimit = 5000;
// How far down a scroll area's viewport the found point should land, as a share of its height, so
// that some of what precedes it stays in sight.
constexpr double kViewportFraction = 0.35;
constexpr int kScrollMilliseconds = 250;

// The mark over a found text: an amber frame, see-through, for a moment.
class FoundMark : public QWidget {
public:
    FoundMark(QWidget* over, const QRect& area) : QWidget(over) {
        setObjectName(QLatin1String(kFindHighlightName));
        // Clicks pass through the frame, so a found button can be pressed while it is still
        // marked.
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAttribute(Qt::WA_NoSystemBackground);
        setFocusPolicy(Qt::NoFocus);
        setGeometry(area);
        // A child created after its parent is already on screen stays hidden until shown, and
        // raise puts it above the siblings it has to cover.
        show();
        raise();
        // The timer is bound to this widget, so the call is dropped if the mark is destroyed
        // earlier along with its page.
        QTimer::singleShot(kFindHighlightMs, this, &QObject::deleteLater);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(QColor(0xF5, 0x9E, 0x0B), 2));
        painter.setBrush(QColor(0xF5, 0x9E, 0x0B, 70));
        // The 2-pixel pen is centred on the outline, so the 1-pixel inset keeps the whole stroke
        // inside the widget instead of clipping its outer half.
        painter.drawRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), 6, 6);
    }
};

// Widgets that take input. collect leaves them out together with their inner parts, such as the
// line edit inside a spin box.
bool isEditable(const QWidget* widget) {
    return qobject_cast<const QLineEdit*>(widget) || qobject_cast<const QTextEdit*>(widget) ||
           qobject_cast<const QPlainTextEdit*>(widget) || qobject_cast<const QAbstractSpinBox*>(widget) ||
           qobject_cast<const QComboBox*>(widget);
}

// AutoText is settled by Qt's own guess, so that a search meets the words a label shows and not
// the names of its tags.
QString plainText(const QString& text, Qt::TextFormat format) {
    const bool rich = format == Qt::RichText || (format == Qt::AutoText && Qt::mightBeRichText(text));
    return rich ? QTextDocumentFragment::fromHtml(text).toPlainText() : text;
}

QString buttonText(const QAbstractButton* button) {
    QString text = button->text();
    // "&&" is a shown ampersand; a single "&" only marks the mnemonic.
    text.replace(QStringLiteral("&&"), QStringLiteral("\u0001"));
    // The doubled ampersands are already parked as U+0001, so this removes mnemonic marks only:
    // "Save && &Close" ends as "Save & Close".
    text.remove(QLatin1Char('&'));
    text.replace(QChar(0x0001), QLatin1Char('&'));
    return text;
}

bool rowHidden(const QAbstractItemView* view, int row) {
    if (const auto* table = qobject_cast<const QTableView*>(view)) {
        return table->isRowHidden(row);
    }
    if (const auto* tree = qobject_cast<const QTreeView*>(view)) {
        return tree->isRowHidden(row, view->rootIndex());
    }
    if (const auto* list = qobject_cast<const QListView*>(view)) {
        return list->isRowHidden(row);
    }
    return false;
}

bool columnHidden(const QAbstractItemView* view, int column) {
    if (const auto* table = qobject_cast<const QTableView*>(view)) {
        return table->isColumnHidden(column);
    }
    if (const auto* tree = qobject_cast<const QTreeView*>(view)) {
        return tree->isColumnHidden(column);
    }
    // A list view shows a single column of its model, so every other column counts as hidden.
    if (const auto* list = qobject_cast<const QListView*>(view)) {
        return column != list->modelColumn();
    }
    return false;
}

// Blank text is dropped, but what is kept stays untrimmed. Without an index the candidate stands
// for the widget itself and isCell is false.
void keep(QList<FindCandidate>& found, QString text, QWidget* widget, const QModelIndex& index = {}) {
    if (text.trimmed().isEmpty()) {
        return;
    }
    found.append(FindCandidate{std::move(text), widget, QPersistentModelIndex(index), index.isValid()});
}

// Walks the rows directly under the view's root index, reading the model rather than the screen,
// so cells scrolled out of sight are found too.
void collectCells(QAbstractItemView* view, QList<FindCandidate>& found) {
    const QAbstractItemModel* model = view->model();
    if (!model) {
        return;
    }
    const QModelIndex root = view->rootIndex();
    int cells = 0;
    for (int row = 0; row < model->rowCount(root) && cells < kCellLimit; ++row) {
        if (rowHidden(view, row)) {
            continue;
        }
        for (int column = 0; column < model->columnCount(root) && cells < kCellLimit; ++column) {
            if (columnHidden(view, column)) {
                continue;
            }
            const QModelIndex cell = model->index(row, column, root);
            keep(found, cell.data(Qt::DisplayRole).toString(), view, cell);
            // Empty cells count towards the limit although keep drops them, while hidden ones do
            // not: with 10 visible columns the walk ends after 500 visible rows.
            ++cells;
        }
    }
}

void collect(QWidget* widget, QList<FindCandidate>& found) {
    if (const auto* label = qobject_cast<const QLabel*>(widget)) {
        keep(found, plainText(label->text(), label->textFormat()), widget);
    } else if (const auto* button = qobject_cast<const QAbstractButton*>(widget)) {
        keep(found, buttonText(button), widget);
    } else if (const auto* group = qobject_cast<const QGroupBox*>(widget)) {
        keep(found, group->title(), widget);
    } else if (auto* view = qobject_cast<QAbstractItemView*>(widget)) {
        collectCells(view, found);
        // The view's own children are not walked, so its header and any widgets placed in cells
        // add no candidates.
        return;
    }
    for (QObject* object : widget->children()) {
        auto* child = qobject_cast<QWidget*>(object);
        // isHidden reads the widget's own flag, which is how the pages of a stack that are not
        // current drop out with everything inside them. Child windows such as open dialogs are not
        // part of the screen.
        if (!child || child->isWindow() || child->isHidden() || isEditable(child)) {
            continue;
        }
        collect(child, found);
    }
}

void animateTo(QScrollBar* bar, int value) {
    if (bar->value() == value) {
        return;
    }
    // No start value is set, so the animation begins at the bar's current value. The bar owns it,
    // and it deletes itself when it stops.
    auto* animation = new QPropertyAnimation(bar, "value", bar);
    animation->setDuration(kScrollMilliseconds);
    animation->setEndValue(value);
    animation->start(QAbstractAnimation::DeleteWhenStopped);
}

} // namespace

bool FindCandidate::isMounted() const {
    if (!widget) {
        return false;
    }
    // An invalid index has two meanings, and isCell tells them apart: a plain widget never had
    // one, while a cell loses its index when its row leaves the model.
    return !isCell || index.isValid();
}

// The result is in tree order, each widget before its children, and the matches keep that order.
QList<FindCandidate> collectFindCandidates(QWidget* root) {
    QList<FindCandidate> found;
    if (root && !root->isHidden()) {
        collect(root, found);
    }
    return found;
}

QList<FindCandidate> matchFindCandidates(const QList<FindCandidate>& candidates, const QString& query) {
    QList<FindCandidate> results;
    if (query.trimmed().isEmpty()) {
        return results;
    }
    // Only the blank test trims the query; spaces at its ends take part in the match. Case is
    // ignored by lowering both sides.
    const QString wanted = query.toLower();
    for (const FindCandidate& candidate : candidates) {
        if (candidate.text.toLower().contains(wanted)) {
            results.append(candidate);
        }
    }
    return results;
}

// Works from the inside out: an item view first scrolls to its own cell, then each enclosing
// scroll area is moved in turn, since a hit can sit in areas nested in one another.
void scrollCandidateIntoView(const FindCandidate& candidate) {
    if (!candidate.isMounted()) {
        return;
    }
    // The point to bring into view: its widget, and its offset inside that widget.
    QWidget* anchor = candidate.widget;
    QPoint offset;
    if (auto* view = qobject_cast<QAbstractItemView*>(candidate.widget.data());
        view && candidate.index.isValid()) {
        view->scrollTo(candidate.index, QAbstractItemView::PositionAtCenter);
        anchor = view->viewport();
        // visualRect depends on the scroll position and is given in viewport coordinates, so it is
        // read after scrollTo and paired with the viewport as anchor.
        offset = view->visualRect(candidate.index).topLeft();
    }
    for (QWidget* parent = anchor->parentWidget(); parent; parent = parent->parentWidget()) {
        auto* area = qobject_cast<QScrollArea*>(parent);
        // mapTo below needs an ancestor of the anchor, so an area counts only if its scrolled
        // widget holds the anchor. The item view itself is no QScrollArea and is passed over here.
        if (!area || !area->widget() || !area->widget()->isAncestorOf(anchor)) {
            continue;
        }
        QWidget* viewport = area->viewport();
        const QPoint at = anchor->mapTo(area->widget(), offset);
        QScrollBar* vertical = area->verticalScrollBar();
        // With a viewport 400 high and the point at y 1000, top is 860 and the point lands 140
        // below the upper edge. A point at y 50 gives -90, which is clamped to the bar's minimum.
        const int top = std::clamp(at.y() - int(kViewportFraction * viewport->height()), vertical->minimum(),
                                   vertical->maximum());
        QScrollBar* horizontal = area->horizontalScrollBar();
        int left = horizontal->value();
        // Sideways the area moves only if the point is out of sight: with left 0 and a width of
        // 300, x 120 changes nothing and x 350 asks for 350.
        if (at.x() < left || at.x() >= left + viewport->width()) {
            left = std::clamp(at.x(), horizontal->minimum(), horizontal->maximum());
        }
        animateTo(vertical, top);
        animateTo(horizontal, left);
        // Outer areas bring in where the point will stand inside this one once it has scrolled.
        anchor = viewport;
        // Uses the target values and not the bars' current ones, because the animations have only
        // just started.
        offset = QPoint(at.x() - left, at.y() - top);
    }
}

void highlightFoundCandidate(const FindCandidate& candidate) {
    if (!candidate.isMounted()) {
        return;
    }
    // Clears marks anywhere in the window, so a second find within the display time does not leave
    // two frames.
    for (QWidget* earlier : candidate.widget->window()->findChildren<QWidget*>(QLatin1String(kFindHighlightName))) {
        earlier->deleteLater();
    }
    if (auto* view = qobject_cast<QAbstractItemView*>(candidate.widget.data()); view && candidate.index.isValid()) {
        // The mark is a child of the viewport because visualRect uses the viewport's coordinates.
        new FoundMark(view->viewport(), view->visualRect(candidate.index));
    } else {
        new FoundMark(candidate.widget, candidate.widget->rect());
    }
}

FindOnScreenDialog::FindOnScreenDialog(QList<FindCandidate> candidates, QWidget* parent)
    : QDialog(parent)
    , m_candidates(std::move(candidates)) {
    setObjectName(QStringLiteral("findOnScreenDialog"));
    setWindowTitle(QStringLiteral("Find on this screen"));
    setFixedWidth(500);
    auto* layout = new QVBoxLayout(this);
    layout->setSpacing(10);
    auto* title = new QLabel(QStringLiteral("Find on this screen"), this);
    title->setProperty("corvaneRole", QStringLiteral("dialogTitle"));
    layout->addWidget(title);
    auto* line = new QLabel(QStringLiteral("Search the current page and jump to a result."), this);
    line->setProperty("corvaneRole", QStringLiteral("dialogContent"));
    layout->addWidget(line);

    m_field = new QLineEdit(this);
    m_field->setObjectName(QStringLiteral("findField"));
    m_field->setPlaceholderText(QStringLiteral("Search text on this screen"));
    layout->addWidget(m_field);
    m_count = new QLabel(this);
    m_count->setObjectName(QStringLiteral("findCount"));
    m_count->setProperty("corvaneRole", QStringLiteral("dialogContent"));
    layout->addWidget(m_count);

    m_list = new QListWidget(this);
    m_list->setObjectName(QStringLiteral("findResults"));
    m_list->setSpacing(4);
    m_list->setWordWrap(true);
    m_list->setTextElideMode(Qt::ElideRight);
    const int windowHeight = parent ? parent->window()->height() : 600;
    // A window 1000 high gives 350, cut to 300; one 200 high gives 70, raised to 80.
    m_list->setFixedHeight(std::clamp(int(windowHeight * 0.35), 80, 300));
    layout->addWidget(m_list);
    m_empty = new QLabel(this);
    m_empty->setObjectName(QStringLiteral("findEmpty"));
    m_empty->setProperty("corvaneRole", QStringLiteral("dialogContent"));
    m_empty->setAlignment(Qt::AlignCenter);
    m_empty->setMinimumHeight(80);
    layout->addWidget(m_empty);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    auto* close = new QPushButton(QStringLiteral("Close"), this);
    close->setObjectName(QStringLiteral("findClose"));
    close->setProperty("buttonKind", QStringLiteral("text"));
    // An auto-default button in a dialog would react to Enter typed in the field and close it,
    // competing with returnPressed.
    close->setAutoDefault(false);
    buttons->addWidget(close);
    layout->addLayout(buttons);

    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_field, &QLineEdit::textChanged, this, &FindOnScreenDialog::search);
    // Typing stays in the field: Down and Up move through the results, Enter takes the marked one.
    connect(m_field, &QLineEdit::returnPressed, this, [this] { choose(m_list->currentRow()); });
    m_field->installEventFilter(this);
    connect(m_list, &QListWidget::itemActivated, this,
            [this](QListWidgetItem* item) { choose(m_list->row(item)); });
    connect(m_list, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { choose(m_list->row(item)); });
    // Puts the count, the list and the hint into their blank state before the first keystroke.
    search(QString());
    m_field->setFocus();
}

// Rebuilds m_results and the list together, in the same order. choose relies on this, as it uses a
// list row directly as a position in m_results.
void FindOnScreenDialog::search(const QString& query) {
    m_results = matchFindCandidates(m_candidates, query);
    const bool blank = query.trimmed().isEmpty();
    m_count->setText(blank ? QStringLiteral("Enter text to find.")
                           : QString::number(m_results.size()) + (m_results.size() == 1
                                                                      ? QStringLiteral(" match")
                                                                      : QStringLiteral(" matches")));
    m_list->clear();
    const QFontMetrics metrics(m_list->font());
    // Two lines of the list's width at most.
    const int room = 2 * std::max(100, m_list->viewport()->width() - 16);
    for (const FindCandidate& result : m_results) {
        // Line breaks are collapsed before measuring, and giving the list as parent appends the
        // item. The tooltip keeps the full text.
        auto* item =
            new QListWidgetItem(metrics.elidedText(result.text.simplified(), Qt::ElideRight, room), m_list);
        item->setToolTip(result.text);
    }
    if (!m_results.isEmpty()) {
        // Marks the first match so that Enter works at once, without an arrow key.
        m_list->setCurrentRow(0);
    }
    m_list->setVisible(!m_results.isEmpty());
    m_empty->setVisible(m_results.isEmpty());
    m_empty->setText(blank ? QStringLiteral("Matching headings and text will appear here.")
                           : QStringLiteral("No results on this page. Try another word."));
}

void FindOnScreenDialog::choose(int row) {
    // Enter with no results arrives here as row -1 and leaves the dialog open.
    if (row < 0 || row >= m_results.size()) {
        return;
    }
    // Copied before the dialog closes, so the steps after accept() depend on no member of the
    // dialog.
    const FindCandidate chosen = m_results.at(row);
    accept();
    scrollCandidateIntoView(chosen);
    highlightFoundCandidate(chosen);
}

bool FindOnScreenDialog::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_field && event->type() == QEvent::KeyPress && !m_results.isEmpty()) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Down || key == Qt::Key_Up) {
            const int step = key == Qt::Key_Down ? 1 : -1;
            // The selection stops at both ends: with 3 results, Down on row 2 stays on row 2.
            m_list->setCurrentRow(std::clamp(m_list->currentRow() + step, 0, int(m_results.size()) - 1));
            // Consumes the key so that the field does not handle it as well.
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace corvane
