/*
 * Lists a project's variations by approval state, with a summary, a statement filter and a search.
 * The controller keeps two sets of rows, one loaded from the financial statements and one derived
 * from the watched site records, and merges them whenever a view is asked for. A change to either
 * set, the search or the selected statement emits changed(), which the screen turns into one
 * queued rebuild of the strip, filter and body. Tapping a row runs the opener, and a reported save
 * reloads both sources. Asynchronous work holds QPointers, because the screen may be closed before
 * it ends.
 */
#include "features/mobile/presentation/change_control/mobile_variation_status_screen.h"

#include "core/async/tasks.h"
#include "core/state/provider_container.h"
#include "features/actions/data/repository/project_action_items_providers.h"
#include "features/mobile/data/mobile_variations.h"
#include "features/mobile/presentation/change_control/mobile_financial_statement_chooser.h"
#include "features/mobile/presentation/change_control/mobile_variation_resources_editor.h"
#include "features/mobile/presentation/change_control/mobile_variation_status_editor.h"
#include "features/mobile/presentation/hub/mobile_hub_text.h"
#include "features/mobile/presentation/mobile_capture_sheet_controller.h"
#include "features/mobile/presentation/mobile_screen_hooks.h"
#include "features/mobile/presentation/widgets/mobile_adaptive_layout.h"
#include "features/mobile/presentation/widgets/mobile_kit.h"
#include "features/mobile/presentation/widgets/mobile_panels.h"
#include "features/mobile/presentation/widgets/mobile_tap_targets.h"
#include "shared/training_help/training_lesson.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace corvane::mobile {
namespace {

const QColor kChangeControlPink = QColor::fromRgba(0xFFF472B6);

// The size is in pixels, not points, so the text matches the pixel sizes in the style sheets
// around it. The weight is cast straight to QFont::Weight, as with the 500 and 800 used below.
QFont screenFont(int pixelSize, int weight) {
    QFont font(QStringLiteral("Inter"));
    font.setPixelSize(pixelSize);
    font.setWeight(QFont::Weight(weight));
    return font;
}

// A card tapped as a whole.
MobileTapPanel* variationCard(std::function<void()> onTap, QWidget* parent) {
    const MobilePanelDecoration decoration = mobilePanelDecoration(
        QColor(0x1A, 0x22, 0x3D), site_app_palette::withAlpha(kChangeControlPink, 0.22));
    return new MobileTapPanel(decoration, std::move(onTap), parent);
}

// A failed load still ends in a call to done, with an empty list; otherwise the controller would
// stay in its loading state. The parameters are values because the coroutine outlives the call
// that started it.
QCoro::Task<void> runStatementLoad(QPointer<MobileVariationStatusController> self, QString projectId,
                                   int generation,
                                   std::function<void(int, QList<MobileVariationStatus>)> done) {
    QList<MobileVariationStatus> rows;
    try {
        QCoro::Task<QList<MobileVariationStatus>> loading = loadMobileVariationStatuses(projectId);
        rows = co_await std::move(loading);
    } catch (...) {
        // Not reported: the site records are listed alone.
        rows.clear();
    }
    // The controller may have been destroyed while the load was suspended, so the pointer is
    // tested after the co_await and not before it.
    if (self) {
        done(generation, rows);
    }
}

// The opener, project and row are copies held in the coroutine frame, so the editor can stay open
// while the list behind it is rebuilt. The container is a plain pointer and must outlive the
// editing.
QCoro::Task<void> openAndReload(QPointer<MobileVariationStatusScreen> screen,
                                MobileVariationStatusScreen::Opener opener, ProviderContainer* container,
                                projects::Project project, MobileVariationStatus row) {
    QCoro::Task<std::optional<bool>> editing = opener(screen, *container, project, row);
    const std::optional<bool> saved = co_await std::move(editing);
    // Only an explicit true reloads the list. An editor that ends with no value or with false
    // leaves the rows as they are, and a screen closed in the meantime is left alone.
    if (screen && saved.value_or(false)) {
        screen->controller()->reload();
    }
}

} // namespace

// The changed() emitted by startLoad() here reaches nobody, as no one can connect before the
// constructor returns. A user of this class therefore draws its first view itself and relies on
// the signal only from then on.
MobileVariationStatusController::MobileVariationStatusController(ProviderContainer& container,
                                                                 projects::Project project, QObject* parent)
    : QObject(parent)
    , m_container(container)
    , m_project(std::move(project)) {
    startLoad();
    m_records = m_container.listen(
        actions::projectActionItemsProvider(m_project.id),
        [this](const AsyncValue<QList<actions::ProjectActionItem>>& value) {
            // While the provider has no value to offer, the site rows are emptied and the
            // statement rows stand alone. Each new value replaces the site rows as a whole, so no
            // row from an earlier list lingers.
            const QList<actions::ProjectActionItem>* records = value.valueIfAny();
            m_siteRows = records ? mobileSuppliedVariationStatuses(*records) : QList<MobileVariationStatus>();
            emit changed();
        },
        true);
}

// Merged afresh on each call and never stored, so a change to one source cannot leave a stale
// combination behind.
QList<MobileVariationStatus> MobileVariationStatusController::merged() const {
    return mergeMobileVariationStatuses(m_statementRows, m_siteRows);
}

MobileVariationListView MobileVariationStatusController::view() const {
    return mobileVariationListView(merged(), m_selected, m_search);
}

// Signals only on a real change, so setting the same text again costs no rebuild.
void MobileVariationStatusController::setSearch(const QString& search) {
    if (m_search != search) {
        m_search = search;
        emit changed();
    }
}

// No value means every statement, which is what the "All" chip passes. Choosing the current id
// again emits nothing, and the chip handler allows for that.
void MobileVariationStatusController::setSelectedStatement(std::optional<QString> id) {
    if (m_selected != id) {
        m_selected = std::move(id);
        emit changed();
    }
}

// Both sources have to be refreshed, since a save can change the site record as well as the
// statement line. The provider brings its records back through the listener, while startLoad()
// fetches the statement rows.
void MobileVariationStatusController::reload() {
    m_container.invalidate(actions::projectActionItemsProvider(m_project.id));
    startLoad();
}

// Each load takes the next number and its result counts only while that number is the latest. If
// load 1 is still running when a reload starts load 2, the result of 1 is dropped because 1
// differs from m_generation, and the loading state lasts until 2 finishes.
void MobileVariationStatusController::startLoad() {
    const int generation = ++m_generation;
    // The old statement rows are kept during a load. The summary strip goes on counting them while
    // the body shows the loading message.
    m_loading = true;
    emit changed();
    QPointer<MobileVariationStatusController> self(this);
    fireAndForget(runStatementLoad(self, m_project.id, generation,
                                   [self](int finished, QList<MobileVariationStatus> rows) {
                                       // Only the latest load counts.
                                       if (!self || finished != self->m_generation) {
                                           return;
                                       }
                                       self->m_statementRows = std::move(rows);
                                       self->m_loading = false;
                                       emit self->changed();
                                   }));
}

// Builds the fixed parts once and leaves three empty slots for the parts that depend on data. The
// order matters at the end: rebuild() uses the controller, the search field and all three slots,
// so it runs after they exist.
MobileVariationStatusScreen::MobileVariationStatusScreen(ProviderContainer& container,
                                                         projects::Project project,
                                                         std::function<void()> back, QWidget* parent)
    : QWidget(parent)
    , m_back(std::move(back))
    , m_opener(showMobileVariationStatusEditor) {
    setObjectName(QStringLiteral("mobile-variation-status-screen"));
    m_controller = new MobileVariationStatusController(container, std::move(project), this);

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("mobile-variation-status-scroll"));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setStyleSheet(
        QStringLiteral("QScrollArea, QScrollArea > QWidget > QWidget { background: transparent; }"));
    outer->addWidget(scroll);

    // The callbacks handed to the top bar hold this guarded pointer, so a call that arrives after
    // the screen is gone does nothing.
    QPointer<MobileVariationStatusScreen> guard(this);
    MobileItemsTopBarOptions bar;
    bar.title = QStringLiteral("Change Control");
    bar.onBack = [guard] {
        if (guard && guard->m_back) {
            // Copied before the call because going back may destroy this screen, and with it the
            // m_back being run.
            const auto back = guard->m_back;
            back();
        }
    };
    bar.accent = kChangeControlPink;
    bar.actionIcon = QStringLiteral("⟳");
    bar.onAction = [guard] {
        if (guard) {
            guard->m_controller->reload();
        }
    };
    bar.lessons = {trainingLesson(11)};
    QVBoxLayout* column =
        startMobileScreenColumn(container, bar, QStringLiteral("mobile-variation-status-content"), 14);
    // The column is the layout of the content widget, so its parent widget is the one to use as
    // parent for the panels below and to place in the page frame.
    QWidget* content = column->parentWidget();

    auto* notice =
        new MobilePanel(mobilePanelDecoration(QColor(0x2A, 0x1A, 0x33),
                                              site_app_palette::withAlpha(kChangeControlPink, 0.35)),
                        content);
    notice->setObjectName(QStringLiteral("mobile-variation-notice"));
    auto* noticeRow = new QHBoxLayout(notice);
    noticeRow->setContentsMargins(14, 12, 14, 12);
    noticeRow->setSpacing(10);
    noticeRow->addWidget(
        createMobileClearText(QStringLiteral("ⓘ"), QStringLiteral("color: #F472B6; font-size: 18px;"), notice), 0,
        Qt::AlignTop);
    noticeRow->addWidget(
        createMobileClearText(
            QStringLiteral("Add variations in Site Meeting Notes. Check approval before starting work."),
            QStringLiteral("color: #F5D0E4; font-size: 14px; font-weight: 700;"), notice,
            QStringLiteral("mobile-variation-notice-text")),
        1);
    column->addWidget(notice);

    // The slots stand on both sides of the search panel, which is not part of any of them. A
    // rebuild can then replace the strip, filter and body while the search field keeps its text,
    // cursor and focus.
    m_stripSlot = new QVBoxLayout();
    m_stripSlot->setContentsMargins(0, 0, 0, 0);
    column->addLayout(m_stripSlot);
    m_filterSlot = new QVBoxLayout();
    m_filterSlot->setContentsMargins(0, 0, 0, 0);
    column->addLayout(m_filterSlot);

    auto* search =
        new MobilePanel(mobilePanelDecoration(QColor(Qt::white), QColor(0xE2, 0xE8, 0xF0)), content);
    search->setObjectName(QStringLiteral("mobile-variation-search"));
    auto* searchRow = new QHBoxLayout(search);
    searchRow->setContentsMargins(14, 0, 6, 0);
    searchRow->setSpacing(8);
    searchRow->addWidget(
        createMobileClearText(QStringLiteral("⌕"), QStringLiteral("color: #667085; font-size: 20px;"), search));
    m_searchField = new QLineEdit(search);
    m_searchField->setObjectName(QStringLiteral("mobile-variation-search-field"));
    m_searchField->setPlaceholderText(QStringLiteral("Search variation, ref, status or requester"));
    m_searchField->setFrame(false);
    m_searchField->setStyleSheet(
        QStringLiteral("QLineEdit { background: transparent; color: #111827; font-size: 15px; border: none; "
                       "min-height: 44px; padding: 0; }"));
    searchRow->addWidget(m_searchField, 1);
    m_clear = new QToolButton(search);
    m_clear->setObjectName(QStringLiteral("mobile-variation-search-clear"));
    m_clear->setText(QStringLiteral("✕"));
    m_clear->setToolTip(QStringLiteral("Clear search"));
    m_clear->setCursor(Qt::PointingHandCursor);
    m_clear->setStyleSheet(QStringLiteral(
        "QToolButton { color: #667085; background: transparent; border: none; font-size: 16px; "
        "padding: 6px; }"));
    m_clear->hide();
    searchRow->addWidget(m_clear);
    column->addWidget(search);
    // Typing and clearing take the same path: clear() on the field also fires textChanged, which
    // hides the button and resets the controller's search. No separate reset is needed in the
    // button's handler.
    connect(m_searchField, &QLineEdit::textChanged, this, [this](const QString& text) {
        m_clear->setVisible(!text.isEmpty());
        m_controller->setSearch(text);
    });
    connect(m_clear, &QToolButton::clicked, this, [this] { m_searchField->clear(); });

    m_bodySlot = new QVBoxLayout();
    m_bodySlot->setContentsMargins(0, 0, 0, 0);
    column->addLayout(m_bodySlot);
    column->addStretch(1);

    auto* frame = new MobilePageFrame(content, 820);
    m_frame = frame;
    // The frame places its column by hand: tell the scroll area when the column's height changes.
    frame->installEventFilter(this);
    auto* padded = new QWidget();
    padded->setObjectName(QStringLiteral("mobile-variation-status-padded"));
    // The frame sits inside a padded widget, with 16 pixels on three sides and 16 + 8 = 24 at the
    // bottom. The scroll area takes that outer widget as its content.
    auto* padding = new QVBoxLayout(padded);
    const int pad = 16;
    padding->setContentsMargins(pad, pad, pad, pad + 8);
    padding->addWidget(frame);
    scroll->setWidget(padded);

    // Connected only now, after the controller's first load has already begun and signalled. The
    // direct rebuild() below draws that starting state, and later changes arrive through the
    // queue.
    connect(m_controller, &MobileVariationStatusController::changed, this,
            &MobileVariationStatusScreen::scheduleRebuild);
    rebuild();
}

MobileVariationStatusScreen::~MobileVariationStatusScreen() = default;

// Qt posts LayoutRequest to a widget when something inside it needs laying out again.
// updateGeometry() passes the news up to the padding layout, which then asks the frame for its new
// size. The event is not consumed, so the frame still handles it.
bool MobileVariationStatusScreen::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_frame && event->type() == QEvent::LayoutRequest) {
        m_frame->updateGeometry();
    }
    return QWidget::eventFilter(watched, event);
}

// The factory dereferences the context's container, so it must be set by the time the screen is
// opened. The back callback is stored by the screen and may be empty.
void MobileVariationStatusScreen::registerAsVariationsScreen() {
    registerMobileScreen(
        MobileSiteScreen::Variations, [](const MobileScreenContext& context, QWidget* parent) -> QWidget* {
            return new MobileVariationStatusScreen(*context.container, context.project, context.back, parent);
        });
}

// Several changes in one pass of the event loop give one rebuild: a reload can signal from the
// load and again from the records, and the second call returns at the flag. The delay also lets a
// clicked chip or tapped card finish its handler before it is replaced. With this as the timer's
// context, nothing runs once the screen is destroyed.
void MobileVariationStatusScreen::scheduleRebuild() {
    if (m_rebuildQueued) {
        return;
    }
    m_rebuildQueued = true;
    QTimer::singleShot(0, this, [this] {
        // Cleared before rebuilding, so a change signalled during the rebuild queues another one
        // and is not lost.
        m_rebuildQueued = false;
        rebuild();
    });
}

void MobileVariationStatusScreen::rebuild() {
    const MobileVariationListView view = m_controller->view();
    // Swaps the widget in one slot. The old one is hidden at once, because it stays a child of the
    // content until deleteLater() takes effect and would otherwise still be painted. A null
    // replacement leaves the slot empty, as when there is no filter to show. The reference to the
    // member pointer lets the next rebuild find what to remove.
    const auto replace = [](QVBoxLayout* slot, QWidget*& current, QWidget* next) {
        if (current) {
            slot->removeWidget(current);
            current->hide();
            current->deleteLater();
        }
        current = next;
        if (current) {
            slot->addWidget(current);
        }
    };
    // Climbs from the field to the search panel and from there to the content widget, the parent
    // of everything built here. Wrapping the field in another widget would make this find the
    // wrong host.
    QWidget* host = m_searchField->parentWidget()->parentWidget();
    replace(m_stripSlot, m_strip, buildStrip(view, host));
    replace(m_filterSlot, m_filter, buildFilter(view, host));
    replace(m_bodySlot, m_body, buildBody(view, host));
    emit rebuilt();
}

// The four figures come ready counted from the view, which is drawn even while loading or when the
// list is empty. Each cell's object name ends in the metric's name, such as
// "mobile-variation-metric-approved".
QWidget* MobileVariationStatusScreen::buildStrip(const MobileVariationListView& view, QWidget* parent) {
    auto* strip = new MobilePanel(mobilePanelDecoration(), parent);
    strip->setObjectName(QStringLiteral("mobile-variation-summary"));
    auto* row = new QHBoxLayout(strip);
    row->setContentsMargins(8, 12, 8, 12);
    row->setSpacing(4);
    const struct {
        const char* label;
        int count;
        const char* name;
        QColor colour;
    } metrics[] = {
        {"TOTAL", view.total, "total", Qt::white},
        {"APPROVED", view.approvedCount, "approved", QColor::fromRgba(0xFF22C55E)},
        {"PENDING", view.pendingCount, "pending", QColor::fromRgba(0xFFFACC15)},
        {"NOT REQ.", view.notRequiredCount, "not-required", QColor::fromRgba(0xFFFF4B55)},
    };
    for (const auto& metric : metrics) {
        auto* cell = new QWidget(strip);
        cell->setObjectName(QStringLiteral("mobile-variation-metric-") + QString::fromLatin1(metric.name));
        auto* column = new QVBoxLayout(cell);
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(2);
        QLabel* label =
            createMobileClearText(QString::fromLatin1(metric.label),
                       QStringLiteral("color: rgba(255,255,255,0.62); font-size: 11px; font-weight: 800;"),
                       cell, QStringLiteral("mobile-variation-metric-label"));
        label->setAlignment(Qt::AlignHCenter);
        column->addWidget(label);
        // QColor::name() gives the colour as #rrggbb without its alpha, so 0xFF22C55E enters the
        // style sheet as "#22c55e".
        QLabel* count = createMobileClearText(
            QString::number(metric.count),
            QStringLiteral("color: %1; font-size: 22px; font-weight: 900;").arg(metric.colour.name()), cell,
            QStringLiteral("mobile-variation-metric-count"));
        count->setAlignment(Qt::AlignHCenter);
        column->addWidget(count);
        row->addWidget(cell, 1);
    }
    return strip;
}

// With fewer than two statements there is nothing to choose between, and the null result tells
// rebuild() to leave the slot empty.
QWidget* MobileVariationStatusScreen::buildFilter(const MobileVariationListView& view, QWidget* parent) {
    if (view.statementChoices.size() < 2) {
        return nullptr;
    }
    auto* filter = new QWidget(parent);
    filter->setObjectName(QStringLiteral("mobile-variation-statement-filter"));
    auto* column = new QVBoxLayout(filter);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    column->addWidget(createMobileClearText(
        QStringLiteral("FINANCIAL STATEMENT"),
        QStringLiteral("color: rgba(255,255,255,0.62); font-size: 12px; font-weight: 900;"), filter));
    auto* chips = new QWidget(filter);
    auto* flow = new QVBoxLayout(chips);
    flow->setContentsMargins(0, 0, 0, 0);
    flow->setSpacing(8);
    // "All" carries no id, so it compares equal to the selection when no statement is selected and
    // is then the chip shown as checked.
    QList<QPair<std::optional<QString>, QString>> choices{{std::nullopt, QStringLiteral("All")}};
    for (const auto& choice : view.statementChoices) {
        choices.append({choice.first, choice.second});
    }
    const std::optional<QString> selected = m_controller->selectedStatement();
    QPointer<MobileVariationStatusScreen> guard(this);
    QHBoxLayout* line = nullptr;
    int inLine = 0;
    for (const auto& choice : choices) {
        // Two chips to a line keeps long statement names readable at phone width.
        if (!line || inLine == 2) {
            line = new QHBoxLayout();
            line->setSpacing(8);
            flow->addLayout(line);
            inLine = 0;
        }
        const bool isSelected = choice.first == selected;
        // A single ampersand in a button's text marks a shortcut letter and is not drawn. Doubling
        // it makes a statement called "A & B" appear as written.
        auto* chip =
            new QPushButton((isSelected ? QStringLiteral("✓ ") : QString()) +
                                QString(choice.second).replace(QStringLiteral("&"), QStringLiteral("&&")),
                            chips);
        chip->setObjectName(QStringLiteral("mobile-variation-statement-chip"));
        chip->setProperty("statementId", choice.first.value_or(QString()));
        chip->setCheckable(true);
        chip->setChecked(isSelected);
        chip->setCursor(Qt::PointingHandCursor);
        // The width hint is ignored, so a long name cannot widen its line. The equal stretch given
        // to each chip shares the line between them.
        chip->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
        chip->setStyleSheet(
            isSelected
                ? QStringLiteral(
                      "QPushButton { background: rgba(244,114,182,0.28); color: white; border: 1px solid "
                      "#F472B6; "
                      "border-radius: 17px; min-height: 34px; padding: 0 12px; font-weight: 800; }")
                : QStringLiteral(
                      "QPushButton { background: rgba(255,255,255,0.06); color: #D6DCF0; border: 1px solid "
                      "rgba(255,255,255,0.14); border-radius: 17px; min-height: 34px; padding: 0 12px; "
                      "font-weight: 700; }"));
        const std::optional<QString> id = choice.first;
        // A checkable button flips its own state before clicked is emitted, so pressing the
        // selected chip unchecks it. The controller signals nothing for an unchanged id, hence the
        // rebuild asked for here, which draws the chip checked again. For a new id the rebuild is
        // already queued and the second request has no effect.
        connect(chip, &QPushButton::clicked, this, [guard, id] {
            if (guard) {
                guard->m_controller->setSelectedStatement(id);
                // Chosen again: it stays chosen.
                guard->scheduleRebuild();
            }
        });
        line->addWidget(chip, 1);
        ++inLine;
    }
    // Gives a lone last chip company so that it does not fill the line. Two statements make three
    // chips with "All", and the third gets a stretch beside it; three statements make four chips
    // and two full lines.
    if (line && inLine == 1) {
        line->addStretch(1);
    }
    column->addWidget(chips);
    return filter;
}

// The tests run from the widest cause to the narrowest, so the message names the real reason for
// an empty list: still loading, nothing recorded, nothing in the chosen statement, nothing
// matching the search. Swapped round, an empty project would be reported as a failed search.
QWidget* MobileVariationStatusScreen::buildBody(const MobileVariationListView& view, QWidget* parent) {
    const auto message = [parent](const QString& text, const QString& name) -> QWidget* {
        auto* panel = new MobilePanel(mobilePanelDecoration(), parent);
        panel->setObjectName(name);
        auto* inner = new QVBoxLayout(panel);
        inner->setContentsMargins(18, 18, 18, 18);
        inner->addWidget(createMobileClearText(text, QStringLiteral("color: #B8C2DD; font-size: 14px;"), panel,
                                    QStringLiteral("mobile-variation-message")));
        return panel;
    };
    // This follows the statement load alone. Site rows that have already arrived also wait behind
    // the message, until the load ends or fails.
    if (m_controller->isLoading()) {
        return message(QStringLiteral("Loading variations..."), QStringLiteral("mobile-variation-loading"));
    }
    if (!view.hasAnyRows) {
        return message(
            QStringLiteral(
                "No variations are currently recorded. Add a variation through Site Notes and it will appear "
                "here for approval review."),
            QStringLiteral("mobile-variation-empty"));
    }
    if (view.statementRows.isEmpty()) {
        return message(QStringLiteral("No variations are currently assigned to this financial statement."),
                       QStringLiteral("mobile-variation-no-statement-rows"));
    }
    if (view.searched.isEmpty()) {
        return message(QStringLiteral("No variations match that search."),
                       QStringLiteral("mobile-variation-no-results"));
    }
    auto* body = new QWidget(parent);
    body->setObjectName(QStringLiteral("mobile-variation-groups"));
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(14);
    // Approved and pending are drawn even when empty, each with its own text. With a search that
    // matches only a pending row, the approved group still appears with a count of 0.
    column->addWidget(buildGroup(QStringLiteral("Approved"), view.approved,
                                 QStringLiteral("No approved variations found."), QStringLiteral("approved"),
                                 body));
    column->addWidget(buildGroup(QStringLiteral("Pending / review"), view.pending,
                                 QStringLiteral("No pending variations found."), QStringLiteral("pending"),
                                 body));
    // Drawn only when it has rows, which is why its empty text can be a null string.
    if (!view.notRequired.isEmpty()) {
        column->addWidget(buildGroup(QStringLiteral("Not required / do not proceed"), view.notRequired,
                                     QString(), QStringLiteral("not-required"), body));
    }
    return body;
}

// Builds a titled panel with a count and one card per row, in the order the view gives them. The
// count is of the rows listed here, after filter and search, so it can be lower than the matching
// figure in the strip.
QWidget* MobileVariationStatusScreen::buildGroup(const QString& title,
                                                 const QList<MobileVariationStatus>& rows,
                                                 const QString& emptyText, const QString& name,
                                                 QWidget* parent) {
    auto* group = new MobilePanel(mobilePanelDecoration(), parent);
    group->setObjectName(QStringLiteral("mobile-variation-group-") + name);
    auto* column = new QVBoxLayout(group);
    column->setContentsMargins(14, 14, 14, 14);
    column->setSpacing(10);
    auto* head = new QHBoxLayout();
    head->setSpacing(8);
    head->addWidget(createMobileClearText(title, QStringLiteral("color: white; font-size: 16px; font-weight: 900;"),
                               group, QStringLiteral("mobile-variation-group-title")),
                    1);
    auto* count = createMobileMiniCountPill(QString::number(rows.size()), kChangeControlPink, group);
    count->setObjectName(QStringLiteral("mobile-variation-group-count"));
    head->addWidget(count, 0, Qt::AlignVCenter);
    column->addLayout(head);
    if (rows.isEmpty()) {
        column->addWidget(createMobileClearText(emptyText, QStringLiteral("color: #9AA6C4; font-size: 14px;"), group,
                                     QStringLiteral("mobile-variation-group-empty")));
    }
    for (const MobileVariationStatus& row : rows) {
        column->addWidget(buildRow(row, group));
    }
    return group;
}

// The handler captures its own copy of the row. The reference points into a view that lives only
// as long as the rebuild() that made it, while the card can be tapped much later.
QWidget* MobileVariationStatusScreen::buildRow(const MobileVariationStatus& row, QWidget* parent) {
    QPointer<MobileVariationStatusScreen> guard(this);
    auto* card = variationCard(
        [guard, row] {
            if (guard) {
                guard->openVariation(row);
            }
        },
        parent);
    card->setObjectName(QStringLiteral("mobile-variation-row"));
    card->setProperty("variationTitle", row.title);
    auto* line = new QHBoxLayout(card);
    line->setContentsMargins(14, 12, 10, 12);
    line->setSpacing(10);
    auto* column = new QVBoxLayout();
    column->setSpacing(6);
    auto* title = new MobileElidedText(row.title, screenFont(16, 800), Qt::white, 3, card);
    title->setObjectName(QStringLiteral("mobile-variation-row-title"));
    column->addWidget(title);
    // The reference, like the comment below, is tested after trimming, so a value of spaces adds
    // no blank line to the card.
    if (!row.reference.trimmed().isEmpty()) {
        column->addWidget(createMobileClearText(row.reference,
                                     QStringLiteral("color: #9AA6C4; font-size: 13px; font-weight: 700;"),
                                     card, QStringLiteral("mobile-variation-row-reference")));
    }
    auto* chips = new QHBoxLayout();
    chips->setSpacing(6);
    auto* status = createMobileMiniChip(row.status, QColor::fromRgba(variationStatusColor(row.status)), card);
    status->setObjectName(QStringLiteral("mobile-variation-row-status"));
    chips->addWidget(status);
    // The id decides whether the chip appears and the name is only what it shows, so a row without
    // a statement id gets no chip even if it has a name.
    if (!row.financialStatementId.trimmed().isEmpty()) {
        auto* statement = createMobileMiniChip(row.financialStatementName, kChangeControlPink, card);
        statement->setObjectName(QStringLiteral("mobile-variation-row-statement"));
        chips->addWidget(statement);
    }
    chips->addStretch(1);
    column->addLayout(chips);
    if (!row.clientComment.trimmed().isEmpty()) {
        auto* comment = new MobileElidedText(QStringLiteral("QS comment: ") + row.clientComment.trimmed(),
                                             screenFont(13, 500), QColor(0xD6, 0xDC, 0xF0), 3, card);
        comment->setObjectName(QStringLiteral("mobile-variation-row-comment"));
        column->addWidget(comment);
    }
    line->addLayout(column, 1);
    line->addWidget(createMobileClearText(QStringLiteral("›"), QStringLiteral("color: #9AA6C4; font-size: 24px;"), card),
                    0, Qt::AlignVCenter);
    return card;
}

// An empty opener makes a tap do nothing. The row, project and opener are copied into the
// coroutine, so the card that was tapped may be replaced while the editor is open. The call
// returns at once and does not wait for the editor to close.
void MobileVariationStatusScreen::openVariation(const MobileVariationStatus& row) {
    if (!m_opener) {
        return;
    }
    QPointer<MobileVariationStatusScreen> guard(this);
    fireAndForget(openAndReload(guard, m_opener, &m_controller->container(), m_controller->project(), row));
}

// Fills in the functions that the capture side uses for variations and registers them together.
// The lambdas adapt signatures: those given a ProviderContainer ignore it, because the functions
// they call work from the project alone.
void registerMobileVariationCaptureHook() {
    MobileVariationCapture capture;
    capture.financialStatements = [](ProviderContainer&, projects::Project project) {
        return mobileFinancialStatements(std::move(project));
    };
    capture.chooseFinancialStatement = [](QWidget* context,
                                          std::vector<commercial::ProjectFinancialStatement> statements) {
        return chooseMobileFinancialStatement(context, std::move(statements));
    };
    // The three arguments are moved on, as the lambda owns its copies. An absent statement id is
    // passed through unchanged, and its meaning is left to the function called.
    capture.appendPendingVariation = [](ProviderContainer&, projects::Project project,
                                        actions::ProjectActionItem record,
                                        std::optional<QString> statementId) {
        return appendPendingMobileVariation(std::move(project), std::move(record), std::move(statementId));
    };
    // The pointer is passed on as it is, so the editor is given the caller's own lines and not a
    // copy of them.
    capture.resourcesEditor = [](MobileVariationResourceLines* lines, std::function<void()> changed,
                                 QWidget* parent) -> QWidget* {
        return new MobileVariationResourcesEditor(lines, std::move(changed), parent);
    };
    registerMobileVariationCapture(std::move(capture));
}

} // namespace corvane::mobile
