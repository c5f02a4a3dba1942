/*
 * Builds the scrolling page on which a site user narrows projects by category or search text and
 * taps one to select it. The page holds the current project list, and a small controller holds the
 * chosen filter and search text; tiles, filter buttons, typing and provider updates change one of
 * these and then call refresh(), which redraws counts, filter buttons and list from that state.
 * The header and search panel must be built before the first refresh(), because it writes straight
 * into their widgets. Longer flows such as sign out, account deletion and adding a project are
 * started as detached coroutines, so the click handlers return without waiting for them.
 */
#include "features/mobile/presentation/mobile_project_picker.h"

#include "core/async/tasks.h"
#include "core/config/app_config.h"
#include "core/platform/url_launch/url_launcher.h"
#include "core/state/provider_container.h"
#include "features/mobile/data/mobile_projects_providers.h"
#include "features/mobile/domain/mobile_project_list.h"
#include "features/mobile/presentation/mobile_project_card.h"
#include "features/mobile/presentation/mobile_screen_hooks.h"
#include "features/mobile/presentation/mobile_sign_out.h"
#include "features/mobile/presentation/widgets/mobile_adaptive_layout.h"
#include "features/mobile/presentation/widgets/mobile_bottom_sheet.h"
#include "features/mobile/presentation/widgets/mobile_kit.h"
#include "features/mobile/presentation/widgets/mobile_project_filter_button.h"
#include "features/notifications/presentation/notifications_inbox.h"
#include "features/permissions/data/permissions_providers.h"
#include "features/permissions/domain/workspace_member.h"
#include "shared/training_help/training_lesson.h"
#include "shared/training_help/training_video_help.h"

#include <QAction>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QResizeEvent>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace corvane::mobile {

using projects::Project;

namespace {

// Alpha runs from 0 to 255 here, as whole numbers do in Qt style sheets. The green #35C987 with
// alpha 36 becomes "rgba(53,201,135,36)", about 14 percent opaque.
QString pickerRgba(const QColor& colour, int alpha) {
    return QStringLiteral("rgba(%1,%2,%3,%4)").arg(colour.red()).arg(colour.green()).arg(colour.blue()).arg(alpha);
}

// The zero-height line buttons remove the arrows and the clear page areas remove the groove, so
// the handle is the one part that gets painted.
constexpr char kPickerScrollBars[] =
    "QScrollArea { background: transparent; } "
    "QScrollBar:vertical { background: transparent; width: 8px; margin: 2px; } "
    "QScrollBar::handle:vertical { background: rgba(255,255,255,46); border-radius: 2px; min-height: 24px; } "
    "QScrollBar::add-line:vertical, QScrollBar::sub-line:vertical { height: 0px; } "
    "QScrollBar::add-page:vertical, QScrollBar::sub-page:vertical { background: transparent; }";

// The 24px radius is half of the 48 by 48 size the header gives these buttons, which is what makes
// them round; change both together. The zero min-height and padding override larger values from a
// wider style sheet, which would squeeze the glyph.
constexpr char kCircleButton[] =
    "QToolButton { color: #FFFFFF; background: rgba(255,255,255,26); border: 1px solid rgba(255,255,255,46); "
    "border-radius: 24px; font-size: 20px; min-height: 0; padding: 0; } "
    "QToolButton:hover { background: rgba(255,255,255,46); } QToolButton::menu-indicator { image: none; }";

// One line, shrunk to fit its width.
class PickerFitTitle : public QLabel {
public:
    // The Ignored horizontal policy stops the text's natural width from forcing the page wider, so
    // the layout sets the width and the font follows it. The call to fit(400) gives a usable font
    // and height until the first real resize.
    PickerFitTitle(const QString& text, int pointSize, QWidget* parent) : QLabel(text, parent), m_size(pointSize) {
        setAlignment(Qt::AlignCenter);
        setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
        fit(400);
    }

protected:
    // fit() sets a fixed height and can so cause another resize, but the width is then unchanged
    // and gives the same font, so the process settles.
    void resizeEvent(QResizeEvent* event) override {
        QLabel::resizeEvent(event);
        fit(event->size().width());
    }

private:
    // Starts from the full size on every call, so the title grows back when the page widens. It
    // drops one pixel at a time until the text fits or the size reaches 10; text still too wide at
    // 10 is left that way. With a start of 34, text 340 wide at that size and 300 available, it
    // ends near 30.
    void fit(int width) {
        QFont font = this->font();
        font.setWeight(QFont::Black);
        double size = m_size;
        font.setPixelSize(int(size));
        while (size > 10 && QFontMetrics(font).horizontalAdvance(text()) > width) {
            size -= 1;
            font.setPixelSize(int(size));
        }
        setFont(font);
        setFixedHeight(QFontMetrics(font).height() + 4);
    }
    // Largest size, in pixels since it goes to setPixelSize(). fit() works on a copy, so this
    // value stays the starting point.
    int m_size;
};

// A status tile: a bar in its colour, the label and the count, on a tint running to #17203B.
QPushButton* dashboardStat(const QString& label, int count, const QColor& colour, std::function<void()> onTap,
                           QLabel** countLabel, QWidget* parent) {
    // The tile owns the bar and both labels, so the pointer handed back through countLabel is
    // valid just as long as the tile is. refresh() later writes new counts through it.
    auto* tile = new QPushButton(parent);
    tile->setObjectName(QStringLiteral("mobile-category-") + label.toLower());
    tile->setAccessibleName(label);
    tile->setCursor(Qt::PointingHandCursor);
    // A push button takes its size hint from its own text and icon, not from a layout placed
    // inside it. Without an explicit height the two stacked labels would be squeezed.
    tile->setMinimumHeight(78);
    tile->setStyleSheet(QStringLiteral("QPushButton { background: qlineargradient(x1:0, y1:0, x2:1, y2:1, stop:0 %1, stop:1 #17203B); "
                                       "border: 1px solid %2; border-radius: 16px; min-height: 78px; padding: 0; }")
                            .arg(pickerRgba(colour, 36), pickerRgba(colour, 71)));
    auto* row = new QHBoxLayout(tile);
    row->setContentsMargins(12, 10, 8, 10);
    row->setSpacing(8);
    auto* bar = new QWidget(tile);
    bar->setFixedSize(4, 30);
    bar->setStyleSheet(QStringLiteral("background: %1; border-radius: 2px;").arg(colour.name()));
    auto* texts = new QVBoxLayout();
    texts->setSpacing(2);
    auto* name = new QLabel(label, tile);
    name->setStyleSheet(QStringLiteral("color: %1; font-size: 11px; font-weight: 900; background: transparent;").arg(colour.name()));
    auto* value = new QLabel(QString::number(count), tile);
    value->setObjectName(QStringLiteral("mobile-category-count"));
    value->setStyleSheet(QStringLiteral("color: #FFFFFF; font-size: 20px; font-weight: 900; background: transparent;"));
    // The children cover much of the button, so they let mouse events through; otherwise a tap on
    // the count would depend on the label passing it on.
    for (QWidget* child : {static_cast<QWidget*>(bar), static_cast<QWidget*>(name), static_cast<QWidget*>(value)}) {
        child->setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    texts->addWidget(name);
    texts->addWidget(value);
    row->addWidget(bar, 0, Qt::AlignVCenter);
    row->addLayout(texts, 1);
    *countLabel = value;
    // The tile is both sender and context, so the connection and the moved-in callback go away
    // with it.
    QObject::connect(tile, &QPushButton::clicked, tile, [onTap = std::move(onTap)] { onTap(); });
    return tile;
}

// The label's object name is derived from the panel's: "mobile-no-project-results" gives
// "mobile-no-project-results-text". Renaming the panel therefore renames the label as well.
QWidget* textPanel(const QString& text, const QString& name, QWidget* parent) {
    auto* panel = new MobilePanel({}, parent);
    panel->setObjectName(name);
    auto* column = new QVBoxLayout(panel);
    column->setContentsMargins(18, 18, 18, 18);
    auto* label = new QLabel(text, panel);
    label->setObjectName(name + QStringLiteral("-text"));
    label->setWordWrap(true);
    label->setStyleSheet(QStringLiteral("color: #C3CADC; font-size: 15px; background: transparent;"));
    column->addWidget(label);
    return panel;
}

// The address is taken by value so that the coroutine frame owns it while suspended; a reference
// to a caller's temporary could dangle after the first co_await. Exceptions end here, so the
// detached caller has none to handle.
QCoro::Task<void> openIgnoringResult(QString address) {
    try {
        co_await openExternalUrl(address);
    } catch (...) {
        // Neither opening nor failing to open changes the list.
    }
}

// Does nothing if the page has gone or the notification carries no week. The arguments are held by
// value in the coroutine frame, but the container is just a pointer and must outlive the sheet.
QCoro::Task<void> openTeamPlanNotice(QPointer<QWidget> context, ProviderContainer* container, std::optional<QDate> week) {
    if (!context || !week) {
        co_return;
    }
    const QDate weekStart = *week;
    // Captures copies instead of references to this frame, so the builder does not depend on the
    // locals here. The notice is made without a parent and handed to the shell.
    const auto build = [container, weekStart] {
        QWidget* notice = buildMobileTeamPlanNotice(*container, weekStart, nullptr);
        return new MobileBottomSheetShell(QStringLiteral("▤"), QColor(0x6C, 0x63, 0xFF), QStringLiteral("Team plan"), notice);
    };
    // Nothing suspends between the check at the top and this line, so the pointer is still
    // non-null here.
    QWidget* sheetContext = context.data();
    co_await showMobileBottomSheet(sheetContext, build);
}

} // namespace

// Typing before a category is chosen selects All, since without a filter the list shows a prompt
// instead of results. Text of spaces alone does not do this, and a filter already chosen is kept:
// with Active selected, typing "ab" searches within Active. The text is stored untrimmed, and
// clearing it later leaves the filter as it is.
void MobileProjectPickerController::changeSearch(const QString& text) {
    m_search = text;
    if (!text.trimmed().isEmpty() && !m_filter) {
        m_filter = MobileProjectFilter::All;
    }
}

MobileProjectFilterGrid::MobileProjectFilterGrid(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("mobile-project-filter-grid"));
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
}

// Takes ownership of the buttons and deletes the previous ones at once, so the list must hold new
// buttons. It must not run inside a click handler of one of the old buttons, which would be
// destroyed while still on the call stack.
void MobileProjectFilterGrid::setButtons(const QList<QWidget*>& buttons) {
    qDeleteAll(m_buttons);
    m_buttons = buttons;
    for (QWidget* button : m_buttons) {
        button->setParent(this);
        // A child added to a parent that is already visible stays hidden until it is shown
        // explicitly.
        button->show();
    }
    // The number of rows may have changed, so the parent layout is told to ask for the size again.
    // place() is still called directly, because no resize event arrives if the size turns out the
    // same.
    updateGeometry();
    place();
}

int MobileProjectFilterGrid::columns() const { return width() >= 480 ? 4 : 2; }

// Rows are rounded up, each 48 high with 8 between them. Four buttons at width 390 make two
// columns and two rows, 2 * 48 + 8 = 104; at 480 they fit one row of 48. With no buttons the
// height is 0. The breakpoint must match columns(), or the reserved height would not suit the
// placement.
int MobileProjectFilterGrid::heightForWidth(int width) const {
    const int columns = width >= 480 ? 4 : 2;
    const int rows = (int(m_buttons.size()) + columns - 1) / columns;
    return rows * 48 + std::max(0, rows - 1) * 8;
}

// The height depends on the current width, with 390 standing in until the grid has one.
QSize MobileProjectFilterGrid::sizeHint() const { return {480, heightForWidth(width() > 0 ? width() : 390)}; }

void MobileProjectFilterGrid::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // The hinted height changes when the width crosses the 480 breakpoint, so the parent layout is
    // asked to measure again just then. The buttons are placed on every resize, because their
    // width follows the grid's.
    if ((event->oldSize().width() >= 480) != (event->size().width() >= 480)) {
        updateGeometry();
    }
    place();
}

// At width 390 there are two columns of (390 - 8) / 2 = 191, the second starting at 199. The row
// step of 56 is the 48 button height plus the 8 gap, so the third button sits at y 56;
// heightForWidth() counts on the same figures.
void MobileProjectFilterGrid::place() {
    const int c = columns();
    const int buttonWidth = (width() - (c - 1) * 8) / c;
    for (int i = 0; i < m_buttons.size(); ++i) {
        const int column = i % c;
        const int row = i / c;
        m_buttons[i]->setGeometry(column * (buttonWidth + 8), row * 56, buttonWidth, 48);
    }
}

// Order matters: header and search panel come first, then the list layout, then the listeners,
// whose callbacks touch those widgets. The closing refresh() draws the projects passed in, so the
// page has content without waiting for a provider.
MobileProjectPicker::MobileProjectPicker(ProviderContainer& container, QList<Project> projects,
                                         std::function<void(const Project&)> onSelected,
                                         std::function<void(const QString&)> navigate, QWidget* parent)
    : QWidget(parent), m_container(container), m_projects(std::move(projects)), m_onSelected(std::move(onSelected)),
      m_navigate(std::move(navigate)) {
    setObjectName(QStringLiteral("mobile-project-picker"));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    m_scroll = new QScrollArea(this);
    m_scroll->setObjectName(QStringLiteral("mobile-project-picker-scroll"));
    // The content follows the viewport's width, so lines wrap and cards shrink rather than running
    // past the edge, where no horizontal bar would reach them.
    m_scroll->setWidgetResizable(true);
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scroll->setStyleSheet(QString::fromLatin1(kPickerScrollBars));
    outer->addWidget(m_scroll);

    auto* content = new QWidget();
    content->setObjectName(QStringLiteral("mobile-project-picker-column"));
    content->setStyleSheet(QStringLiteral("#mobile-project-picker-column { background: transparent; }"));
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(16);
    column->addWidget(buildHeader());
    column->addWidget(buildSearchPanel());
    m_list = new QWidget(content);
    m_list->setObjectName(QStringLiteral("mobile-project-picker-list"));
    m_listLayout = new QVBoxLayout(m_list);
    m_listLayout->setContentsMargins(0, 0, 0, 0);
    m_listLayout->setSpacing(10);
    column->addWidget(m_list);
    // Takes up spare height, so a short list stays at the top instead of being spread down the
    // page.
    column->addStretch(1);

    // Centred and at most 820 wide (1100 on a wide workspace), as the kit's page frame does; laid
    // out by the column's own size hints, so cards and wrapped lines keep their height.
    m_content = content;
    auto* padded = new QWidget();
    padded->setObjectName(QStringLiteral("mobile-project-picker-padding"));
    padded->setStyleSheet(QStringLiteral("#mobile-project-picker-padding { background: transparent; }"));
    m_padding = new QHBoxLayout(padded);
    auto* paddedLayout = m_padding;
    paddedLayout->addStretch(0);
    // The column takes all the width until it meets its maximum; what is left then goes to the two
    // spacers equally. With 1000 available and a limit of 820, each side gets 90.
    paddedLayout->addWidget(content, 1);
    paddedLayout->addStretch(0);
    // A starting limit; resizeEvent() replaces it once the page has a real size.
    content->setMaximumWidth(820);
    m_scroll->setWidget(padded);
    m_scroll->viewport()->setAutoFillBackground(false);

    // The add button follows the member row; absent while it loads or is missing.
    m_member = m_container.listen(
        permissions::currentWorkspaceMemberProvider,
        [this](const AsyncValue<std::optional<permissions::WorkspaceMember>>& value) {
            // There are two ways to have no member: a null pointer when the provider holds no
            // value, and an empty optional when it has loaded without finding one. Both hide the
            // button, so each level is tested before it is dereferenced.
            const std::optional<permissions::WorkspaceMember>* member = value.valueIfAny();
            showAddButton(member && *member &&
                          ((*member)->companyRole == permissions::CompanyRole::CompanyAdmin ||
                           (*member)->companyRole == permissions::CompanyRole::Manager));
        },
        true);
    m_projectSource = m_container.listen(
        mobileProjectsProvider,
        [this](const AsyncValue<QList<Project>>& value) {
            // An update without a value, or with an empty list, is ignored, so the projects
            // already on the page stay there during loading or after an error.
            if (const QList<Project>* loaded = value.valueIfAny(); loaded && !loaded->isEmpty()) {
                setProjects(*loaded);
            }
        });
    refresh();
}

MobileProjectPicker::~MobileProjectPicker() = default;

// Both the width limit and the padding depend on the page's current size, so they are worked out
// again on each resize, for instance when a device is turned.
void MobileProjectPicker::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    m_content->setMaximumWidth(MobileTwoPaneLayout::isWideOf(this) ? 1100 : 820);
    // The site page spacing, except at the bottom.
    const QMargins padding = mobilePagePadding(this);
    m_padding->setContentsMargins(padding.left(), padding.top(), padding.right(), 24);
}

// The factory captures nothing and takes everything from the context it is given, so it can be
// registered before any container exists. The context's container must be set by the time a picker
// is built, as it is dereferenced.
void MobileProjectPicker::registerAsSiteProjectPicker() {
    registerMobileProjectPicker([](const MobileProjectPickerContext& context, QWidget* parent) -> QWidget* {
        return new MobileProjectPicker(*context.container, context.projects, context.select, context.navigate, parent);
    });
}

// Returns a widget without a parent; adding it to the column gives it one. It also fills
// m_accountButton, m_addButton and m_counts, which later methods use.
QWidget* MobileProjectPicker::buildHeader() {
    auto* header = new QWidget();
    header->setObjectName(QStringLiteral("mobile-dashboard-header"));
    auto* column = new QVBoxLayout(header);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(14);

    auto* buttons = new QHBoxLayout();
    buttons->setSpacing(10);
    buttons->addStretch(1);
    // The notifications callback holds a guarded pointer to the page and its own copy of the
    // container pointer, so it never reads a member through a page that has been destroyed.
    // openTeamPlanNotice() checks the guard.
    QPointer<QWidget> self(this);
    ProviderContainer* container = &m_container;
    auto* notifications = new notifications::AppNotificationsButton(
        m_container, [self, container](std::optional<QDate> week) { return openTeamPlanNotice(self, container, week); }, header);
    notifications->setObjectName(QStringLiteral("mobile-notifications"));
    notifications->setFixedSize(48, 48);
    notifications->setStyleSheet(QString::fromLatin1(kCircleButton));
    buttons->addWidget(notifications);

    TrainingLesson lesson;
    lesson.number = 8;
    lesson.title = QStringLiteral("Mobile Site Workflow");
    lesson.topic = QStringLiteral("mobile site workflow");
    lesson.videoFile = QStringLiteral("07-mobile-site-workflow.mp4");
    TrainingVideoHelpButton::Options training;
    training.mobile = true;
    auto* help = new TrainingVideoHelpButton(m_container, {lesson}, training, header);
    help->setObjectName(QStringLiteral("mobile-training-help"));
    buttons->addWidget(help);

    m_accountButton = new QToolButton(header);
    m_accountButton->setObjectName(QStringLiteral("mobile-account"));
    m_accountButton->setText(QStringLiteral("◉"));
    m_accountButton->setToolTip(QStringLiteral("Account, privacy and sign out"));
    m_accountButton->setAccessibleName(QStringLiteral("Account, privacy and sign out"));
    m_accountButton->setFixedSize(48, 48);
    m_accountButton->setStyleSheet(QString::fromLatin1(kCircleButton));
    connect(m_accountButton, &QToolButton::clicked, this, [this] { openAccountMenu(); });
    buttons->addWidget(m_accountButton);

    m_addButton = new QToolButton(header);
    m_addButton->setObjectName(QStringLiteral("mobile-add-project"));
    m_addButton->setText(QStringLiteral("＋"));
    m_addButton->setToolTip(QStringLiteral("Add Project"));
    m_addButton->setAccessibleName(QStringLiteral("Add Project"));
    m_addButton->setFixedSize(48, 48);
    m_addButton->setStyleSheet(QStringLiteral("QToolButton { color: #FFFFFF; background: #6C63FF; border: none; border-radius: 24px; "
                                              "font-size: 22px; font-weight: 900; min-height: 0; padding: 0; }"));
    // Hidden explicitly, or it would appear together with the header before the member's role is
    // known. showAddButton() reveals it.
    m_addButton->hide();
    connect(m_addButton, &QToolButton::clicked, this, [this] {
        fireAndForget(showMobileProjectCreate(this, m_container, m_openForm));
    });
    buttons->addWidget(m_addButton);
    buttons->addStretch(1);
    column->addLayout(buttons);

    auto* title = new PickerFitTitle(QStringLiteral("Welcome to Corvane"), 34, header);
    title->setObjectName(QStringLiteral("mobile-welcome"));
    title->setStyleSheet(QStringLiteral("color: #FFFFFF; background: transparent;"));
    column->addWidget(title);

    auto* tiles = new QHBoxLayout();
    tiles->setSpacing(10);
    // The order of the rows fixes the index of each label in m_counts: 0 planned, 1 active, 2
    // defects. refresh() writes by those indexes, so reorder both together. The colours are
    // 0xAARRGGBB, with FF in front for fully opaque.
    const struct {
        const char* label;
        quint32 colour;
        MobileProjectFilter filter;
    } stats[] = {{"Planned", 0xFF8278FF, MobileProjectFilter::Planned},
                 {"Active", 0xFF35C987, MobileProjectFilter::Active},
                 {"Defects", 0xFF45A9C5, MobileProjectFilter::Defects}};
    for (int i = 0; i < 3; ++i) {
        const MobileProjectFilter filter = stats[i].filter;
        tiles->addWidget(dashboardStat(QString::fromLatin1(stats[i].label), 0, QColor::fromRgba(stats[i].colour),
                                       [this, filter] {
                                           // The tiles are not rebuilt by refresh(), so they can
                                           // call it directly, unlike the filter buttons, which it
                                           // deletes.
                                           m_controller.selectFilter(filter);
                                           refresh();
                                       },
                                       &m_counts[i], header),
                         1);
    }
    column->addLayout(tiles);
    return header;
}

QWidget* MobileProjectPicker::buildSearchPanel() {
    auto* panel = new QWidget();
    panel->setObjectName(QStringLiteral("mobile-project-search-panel"));
    auto* column = new QVBoxLayout(panel);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(10);
    m_search = new QLineEdit(panel);
    m_search->setObjectName(QStringLiteral("mobile-project-search"));
    m_search->setPlaceholderText(QStringLiteral("Search projects"));
    m_search->setFixedHeight(44);
    // The side padding of 36 and 40 keeps typed text clear of the icon and the clear button, which
    // lie on top of the field.
    m_search->setStyleSheet(QStringLiteral("QLineEdit { color: #FFFFFF; background: #151D36; border: 1px solid #303C60; "
                                           "border-radius: 14px; padding: 0 40px 0 36px; font-size: 15px; } "
                                           "QLineEdit:focus { border: 2px solid #6C63FF; }"));
    auto* icon = new QLabel(QStringLiteral("⌕"), m_search);
    icon->setStyleSheet(QStringLiteral("color: #8C97BB; font-size: 18px; background: transparent;"));
    m_clear = new QToolButton(m_search);
    m_clear->setObjectName(QStringLiteral("mobile-project-search-clear"));
    m_clear->setText(QStringLiteral("✕"));
    m_clear->setToolTip(QStringLiteral("Clear search"));
    m_clear->setAccessibleName(QStringLiteral("Clear search"));
    m_clear->setCursor(Qt::PointingHandCursor);
    m_clear->setFixedSize(32, 32);
    m_clear->setStyleSheet(QStringLiteral("QToolButton { color: #C9D2F2; background: transparent; border: none; font-size: 14px; "
                                          "min-height: 0; padding: 0; }"));
    m_clear->hide();
    auto* inside = new QHBoxLayout(m_search);
    inside->setContentsMargins(12, 0, 6, 0);
    // A click on the icon goes through to the field and puts the cursor there.
    icon->setAttribute(Qt::WA_TransparentForMouseEvents);
    inside->addWidget(icon);
    inside->addStretch(1);
    inside->addWidget(m_clear);
    // Clearing the field emits textChanged, so the handler below updates the controller, hides
    // this button and redraws; nothing needs repeating here.
    connect(m_clear, &QToolButton::clicked, this, [this] { m_search->clear(); });
    // textChanged also fires for changes made by code, which the clear button relies on;
    // textEdited would not. The controller is updated before refresh() because the redraw reads
    // both the search text and the filter, which changeSearch() may just have set to All.
    connect(m_search, &QLineEdit::textChanged, this, [this](const QString& text) {
        m_controller.changeSearch(text);
        m_clear->setVisible(!text.isEmpty());
        refresh();
    });
    column->addWidget(m_search);
    m_filters = new MobileProjectFilterGrid(panel);
    column->addWidget(m_filters);
    return panel;
}

// Filter and search text live in the controller, so they survive a new project list.
void MobileProjectPicker::setProjects(QList<Project> projects) {
    m_projects = std::move(projects);
    refresh();
}

// The counts cover all site projects, whatever the filter or search, so the tiles keep their
// totals while the list narrows.
void MobileProjectPicker::refresh() {
    const MobileProjectCounts counts = mobileProjectCounts(mobileSiteProjects(m_projects));
    m_counts[0]->setText(QString::number(counts.planned));
    m_counts[1]->setText(QString::number(counts.active));
    m_counts[2]->setText(QString::number(counts.defects));
    rebuildFilterButtons();
    rebuildList();
}

// The selected look is passed in when a button is made, so new buttons are built on each refresh
// to move the highlight. Their order here is their order in the grid.
void MobileProjectPicker::rebuildFilterButtons() {
    const struct {
        const char* label;
        quint32 colour;
        MobileProjectFilter filter;
    } filters[] = {{"All", 0xFFB9C6FF, MobileProjectFilter::All},
                   {"Planned", 0xFF8278FF, MobileProjectFilter::Planned},
                   {"Active", 0xFF22C55E, MobileProjectFilter::Active},
                   {"Defects", 0xFF20C7F4, MobileProjectFilter::Defects}};
    QList<QWidget*> buttons;
    for (const auto& one : filters) {
        const MobileProjectFilter filter = one.filter;
        auto* button = new MobileProjectFilterButton(QString::fromLatin1(one.label), QColor::fromRgba(one.colour),
                                                     m_controller.filter() == filter,
                                                     [this, filter] {
                                                         // The choice is stored at once but the redraw waits
                                                         // for the event loop, because refresh() leads to
                                                         // setButtons(), which deletes the very button
                                                         // running this callback. The queued call is dropped
                                                         // if the page is destroyed first.
                                                         m_controller.selectFilter(filter);
                                                         // After the press is done with the button.
                                                         QMetaObject::invokeMethod(this, [this] { refresh(); }, Qt::QueuedConnection);
                                                     },
                                                     false);
        button->setObjectName(QStringLiteral("mobile-project-filter-") + mobileProjectFilterName(filter));
        buttons << button;
    }
    m_filters->setButtons(buttons);
}

// Empties the list, then ends in one of four states: no site projects, no category chosen, no
// matches, or one card per project. The first is tested before the filter, so nobody is asked to
// pick a category when there is nothing to show.
void MobileProjectPicker::rebuildList() {
    // takeAt() hands over the layout item but leaves its widget alone, so both are released here.
    // The widget goes through deleteLater() because a card's own click may have led to this call,
    // and it is hidden now since it remains a child of the list until then.
    while (QLayoutItem* item = m_listLayout->takeAt(0)) {
        if (QWidget* old = item->widget()) {
            old->hide();
            old->deleteLater();
        }
        delete item;
    }
    const QList<Project> site = mobileSiteProjects(m_projects);
    if (site.isEmpty()) {
        m_listLayout->addWidget(createMobileSectionLabel(QStringLiteral("No site projects"), m_list));
        m_listLayout->addWidget(textPanel(QStringLiteral("Active, Defects Period, Planned and Closed projects appear in the site app."),
                                          QStringLiteral("mobile-no-site-projects"), m_list));
        return;
    }
    if (!m_controller.filter()) {
        auto* prompt = new QWidget(m_list);
        prompt->setObjectName(QStringLiteral("mobile-project-category-prompt"));
        // Grows with the viewport so the prompt can sit near the middle: a height of 800 gives
        // 380, while 600 would give 180 and is raised to 240. The minimum also applies before the
        // viewport has its final size.
        prompt->setMinimumHeight(std::max(240, m_scroll->viewport()->height() - 420));
        auto* column = new QVBoxLayout(prompt);
        column->addStretch(1);
        auto* icon = new QLabel(QStringLiteral("▱"), prompt);
        icon->setAlignment(Qt::AlignCenter);
        icon->setStyleSheet(QStringLiteral("color: #8B85FF; font-size: 64px; background: transparent;"));
        auto* text = new QLabel(QStringLiteral("Select a category to view your projects"), prompt);
        text->setObjectName(QStringLiteral("mobile-project-category-prompt-text"));
        text->setAlignment(Qt::AlignCenter);
        text->setWordWrap(true);
        // Keeps the width between 160 and 280: a list 220 wide gives 220, one 400 wide gives 280.
        // It has to be fixed before the next line, which asks how tall the wrapped text is at that
        // width.
        text->setFixedWidth(std::min(280, std::max(160, m_list->width())));
        text->setMinimumHeight(text->heightForWidth(text->width()) + 6);
        text->setStyleSheet(QStringLiteral("color: #C3CADC; font-size: 16px; font-weight: 700; background: transparent;"));
        column->addWidget(icon, 0, Qt::AlignHCenter);
        column->addWidget(text, 0, Qt::AlignHCenter);
        column->addStretch(1);
        m_listLayout->addWidget(prompt);
        return;
    }
    // Dereferencing the filter relies on the early return above for the case where none is chosen.
    const QList<Project> shown = mobileShownProjects(site, *m_controller.filter(), m_controller.searchText());
    auto* listHeader = new QWidget(m_list);
    listHeader->setObjectName(QStringLiteral("mobile-project-list-header"));
    auto* row = new QHBoxLayout(listHeader);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(createMobileSectionLabel(QStringLiteral("Projects"), listHeader));
    auto* count = new QLabel(QString::number(shown.size()), listHeader);
    count->setObjectName(QStringLiteral("mobile-project-list-count"));
    count->setStyleSheet(QStringLiteral("color: #C9D2F2; background: rgba(255,255,255,20); border-radius: 10px; padding: 2px 9px; "
                                        "font-size: 12px; font-weight: 800;"));
    row->addWidget(count);
    row->addStretch(1);
    m_listLayout->addWidget(listHeader);
    if (shown.isEmpty()) {
        m_listLayout->addWidget(
            textPanel(QStringLiteral("No projects match that search."), QStringLiteral("mobile-no-project-results"), m_list));
        return;
    }
    // The cards hold a guarded pointer, so a late selection does nothing once the page is gone.
    // The callback is tested too, because calling an empty std::function throws.
    QPointer<MobileProjectPicker> self(this);
    for (const Project& project : shown) {
        m_listLayout->addWidget(new MobileProjectCard(m_container, project,
                                                      [self](const Project& chosen) {
                                                          if (self && self->m_onSelected) {
                                                              self->m_onSelected(chosen);
                                                          }
                                                      },
                                                      m_list));
    }
}

void MobileProjectPicker::showAddButton(bool shown) {
    if (m_addButton) {
        m_addButton->setVisible(shown);
    }
}

// The previous menu is deleted first, so repeated taps do not pile up menus under the page. The
// new one must be a member because popup() returns while the menu is still open.
void MobileProjectPicker::openAccountMenu() {
    delete m_menu;
    m_menu = new QMenu(this);
    m_menu->setObjectName(QStringLiteral("mobile-account-menu"));
    m_menu->setStyleSheet(QStringLiteral("QMenu { background: #151D36; color: #FFFFFF; border: 1px solid #303C60; padding: 6px; } "
                                         "QMenu::item { padding: 9px 18px; } QMenu::item:selected { background: #24305A; } "
                                         "QMenu::separator { height: 1px; background: #303C60; margin: 4px 8px; }"));
    QPointer<MobileProjectPicker> self(this);
    // Used within this call alone, so capturing this is enough. The value serves as both the
    // action's data and the end of its object name: "privacy" gives "mobile-account-privacy".
    const auto entry = [this](const QString& icon, const QString& title, const QString& value) {
        QAction* action = m_menu->addAction(icon + QStringLiteral("  ") + title);
        action->setObjectName(QStringLiteral("mobile-account-") + value);
        action->setData(value);
        return action;
    };
    // The address is read from the configuration when the entry is chosen, not when the menu is
    // built.
    connect(entry(QStringLiteral("⛉"), QStringLiteral("Privacy Notice"), QStringLiteral("privacy")), &QAction::triggered, this,
            [] { fireAndForget(openIgnoringResult(appConfig().privacyUrl)); });
    // The doubled ampersand shows as a single one; a lone "&" in a menu text would mark a shortcut
    // letter and vanish.
    connect(entry(QStringLiteral("☰"), QStringLiteral("Terms && Conditions"), QStringLiteral("terms")), &QAction::triggered,
            this, [] { fireAndForget(openIgnoringResult(appConfig().termsUrl)); });
    connect(entry(QStringLiteral("✖"), QStringLiteral("Request account deletion"), QStringLiteral("delete")),
            &QAction::triggered, this, [self] {
                if (self) {
                    fireAndForget(showMobileAccountDeletion(self, self->m_container));
                }
            });
    m_menu->addSeparator();
    connect(entry(QStringLiteral("⎋"), QStringLiteral("Sign out"), QStringLiteral("signout")), &QAction::triggered, this,
            [self] {
                if (self) {
                    fireAndForget(mobileSignOut(self, self->m_container, self->m_navigate));
                }
            });
    // Kept inside the window: on a phone the button sits near its right edge.
    QPoint at = m_accountButton->mapToGlobal(QPoint(0, m_accountButton->height() + 4));
    // The "this->" is needed: the new variable is already in scope here and hides the window()
    // method.
    const QRect window = this->window()->geometry();
    // In a window spanning x 0 to 389, a 200 wide menu for a button at 300 moves to 389 - 200 - 8
    // = 181. If the menu is wider than the window, the left edge wins. The size hint is used
    // because the menu has no final size before it is shown.
    at.setX(std::max(window.left(), std::min(at.x(), window.right() - m_menu->sizeHint().width() - 8)));
    m_menu->popup(at);
}

} // namespace corvane::mobile
