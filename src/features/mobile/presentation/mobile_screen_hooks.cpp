/*
 * Holds the builders that features register for the site app's screens, project picker, team plan
 * notice and programme panels, and builds the widget the shell asks for. A build call looks in its
 * slot first and hands over to the builder found there; with an empty slot it makes a placeholder
 * here, so the shell runs whether or not a feature has registered. The slot is read at build time,
 * so a registration changes later builds and leaves widgets already on screen as they are. The
 * slots are plain function-local statics shared by the whole process and have no lock, so
 * registering and building belong on the GUI thread.
 */
#include "features/mobile/presentation/mobile_screen_hooks.h"

#include "core/theme/site_app_palette.h"
#include "features/mobile/presentation/widgets/mobile_panels.h"

#include <QLabel>
#include <QMap>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace corvane::mobile {

namespace {

// The map is made on the first call, so a registration works however early it comes. It is
// returned by reference because registerMobileScreen and clearMobileScreenRegistrations change it
// in place.
QMap<MobileSiteScreen, MobileScreenBuilder>& screenBuilders() {
    static QMap<MobileSiteScreen, MobileScreenBuilder> builders;
    return builders;
}

// A default-made std::function is empty and tests false, which is how buildMobileProjectPicker
// tells that nothing has been registered.
MobileProjectPickerBuilder& pickerBuilder() {
    static MobileProjectPickerBuilder builder;
    return builder;
}

MobileTeamPlanNoticeBuilder& teamPlanNoticeBuilder() {
    static MobileTeamPlanNoticeBuilder builder;
    return builder;
}

// What each screen still to come will hold, so a placeholder says what stands there.
QString screenPurpose(MobileSiteScreen screen) {
    // There is no default branch, so a compiler that warns about unhandled enum values can point
    // here when a screen is added. A value outside the list falls through to the empty string
    // below.
    switch (screen) {
    case MobileSiteScreen::ProjectHub:
        return QStringLiteral(
            "The project hub: the project's workflow cards, status and defects. Until it is built, open a "
            "screen of the project below.");
    case MobileSiteScreen::SiteNotes:
        return QStringLiteral(
            "Site meeting notes: visit reports, the notes captured at a visit and carried-forward matters.");
    case MobileSiteScreen::DailyDiary:
        return QStringLiteral(
            "The daily site diary: each day's answers to the diary prompts with photo evidence.");
    case MobileSiteScreen::PhotoLog:
        return QStringLiteral("The photo log: site photos captured in batches, with markup.");
    case MobileSiteScreen::SiteSurvey:
        return QStringLiteral("The initial site survey: survey records placed on the baseline drawings.");
    case MobileSiteScreen::SnagList:
        return QStringLiteral("Snag lists: snags on plan markers with client and trade sign-off links.");
    case MobileSiteScreen::Variations:
        return QStringLiteral(
            "Change control: variations from the commercial statement and from site, with pricing and "
            "client decisions.");
    case MobileSiteScreen::Reports:
        return QStringLiteral("Reports: visit report packs and progress reports made on site.");
    case MobileSiteScreen::Programme:
        return QStringLiteral("Programme & resources: progress entered against the programme rows on site.");
    }
    return {};
}

// Word wrap matters because the column these texts stand in has no horizontal scroll bar: a long
// sentence has to grow downwards. The team plan notice and the programme panel return such a label
// as their whole widget.
QLabel* placeholderText(const QString& text, const QString& name, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setWordWrap(true);
    label->setStyleSheet(QStringLiteral("color: #C3CADC; font-size: 15px; background: transparent;"));
    return label;
}

QPushButton* placeholderButton(const QString& text, const QString& name, QWidget* parent) {
    // QString::replace edits in place, hence the copy of the const text. "Programme & Resources"
    // becomes "Programme && Resources", which Qt draws with one "&".
    QString shown = text;
    // "&" would be taken as a shortcut mark.
    auto* button = new QPushButton(shown.replace(QLatin1Char('&'), QStringLiteral("&&")), parent);
    button->setObjectName(name);
    button->setCursor(Qt::PointingHandCursor);
    button->setMinimumHeight(44);
    button->setStyleSheet(
        QStringLiteral("QPushButton { text-align: left; padding: 10px 16px; color: #FFFFFF; font-size: 15px; "
                       "font-weight: 700; background: #151D36; border: 1px solid rgba(255,255,255,20); "
                       "border-radius: 14px; } QPushButton:hover { background: #1D2746; }"));
    return button;
}

// A column in a scroll area on the page colour.
QVBoxLayout* scrollingColumn(QWidget* page, QWidget*& inner) {
    // Fills `page` with one scroll area and returns the layout to add rows to. The outer margins
    // are zeroed because a Qt layout otherwise brings its own, which would add to those of the
    // column inside.
    auto* outer = new QVBoxLayout(page);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* scroll = new QScrollArea(page);
    // The inner widget follows the viewport's width, which is what makes the labels wrap. Without
    // this it would keep its own size hint, and text past the right edge could not be reached with
    // the horizontal bar off.
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setStyleSheet(QStringLiteral(
        "QScrollArea { background: transparent; } "
        "QScrollBar:vertical { background: transparent; width: 8px; margin: 2px; } "
        "QScrollBar::handle:vertical { background: rgba(255,255,255,46); border-radius: 2px; min-height: "
        "24px; } "
        "QScrollBar::add-line:vertical, QScrollBar::sub-line:vertical { height: 0px; } "
        "QScrollBar::add-page:vertical, QScrollBar::sub-page:vertical { background: transparent; }"));
    // `inner` is handed back through the reference so that callers can make it the parent of the
    // rows they add to the returned layout.
    inner = new QWidget(scroll);
    inner->setObjectName(QStringLiteral("mobile-placeholder-column"));
    // The rule is tied to the object name so that it stays with the column and does not pass down
    // to the buttons and labels inside.
    inner->setStyleSheet(QStringLiteral("#mobile-placeholder-column { background: transparent; }"));
    scroll->setWidget(inner);
    scroll->viewport()->setAutoFillBackground(false);
    outer->addWidget(scroll);
    auto* column = new QVBoxLayout(inner);
    column->setContentsMargins(16, 12, 16, 24);
    column->setSpacing(12);
    return column;
}

// Stands in for a screen without a builder. Other screens get a top bar and their purpose; the hub
// also gets its title as text and buttons to the other screens, so that the app can be walked
// through from it.
QWidget* screenPlaceholder(MobileSiteScreen screen, const MobileScreenContext& context, QWidget* parent) {
    auto* page = new QWidget(parent);
    page->setObjectName(QStringLiteral("mobile-screen-placeholder"));
    page->setProperty("screenName", mobileSiteScreenName(screen));
    QWidget* inner = nullptr;
    QVBoxLayout* column = scrollingColumn(page, inner);
    const bool hub = screen == MobileSiteScreen::ProjectHub;
    MobileItemsTopBarOptions bar;
    // The hub's bar names the project, so the words "Project hub" move to a line of their own
    // below. Other screens carry their title in the bar.
    bar.title = hub ? context.project.projectName : mobileScreenTitle(screen);
    bar.onBack = context.back;
    bar.accent = site_app_palette::accent();
    // The container is dereferenced here, so the caller must set it although the struct starts it
    // as null.
    column->addWidget(new MobileItemsTopBar(*context.container, bar, inner));
    if (hub) {
        column->addWidget(placeholderText(mobileScreenTitle(screen),
                                          QStringLiteral("mobile-screen-placeholder-title"), inner));
    }
    column->addWidget(
        placeholderText(screenPurpose(screen), QStringLiteral("mobile-screen-placeholder-text"), inner));
    // Without an openScreen callback the buttons would lead nowhere, so the hub then shows text
    // alone.
    if (hub && context.openScreen) {
        for (const MobileNavigationEntry& entry : mobileNavigationEntries()) {
            if (entry.screen == MobileSiteScreen::ProjectHub) {
                continue;
            }
            auto* open = placeholderButton(
                entry.icon + QStringLiteral("   ") + entry.label,
                QStringLiteral("mobile-hub-open-") + mobileSiteScreenName(entry.screen), inner);
            // The callback and the target are copied because both the context and the loop's entry
            // may be gone by the time the button is clicked. The button is also the connection's
            // context object, so the connection ends with it.
            const auto openScreen = context.openScreen;
            const MobileSiteScreen target = entry.screen;
            QObject::connect(open, &QPushButton::clicked, open, [openScreen, target] { openScreen(target); });
            column->addWidget(open);
        }
    }
    // The stretch takes the spare height, which keeps the rows at the top of a tall page.
    column->addStretch(1);
    return page;
}

} // namespace

// Titles are the words shown to the user and can differ from the enum names: Variations is titled
// "Change Control". A value outside the list gives an empty string.
QString mobileScreenTitle(MobileSiteScreen screen) {
    switch (screen) {
    case MobileSiteScreen::ProjectHub:
        return QStringLiteral("Project hub");
    case MobileSiteScreen::SiteNotes:
        return QStringLiteral("Site notes");
    case MobileSiteScreen::DailyDiary:
        return QStringLiteral("Daily diary");
    case MobileSiteScreen::PhotoLog:
        return QStringLiteral("Photos");
    case MobileSiteScreen::SiteSurvey:
        return QStringLiteral("Site survey");
    case MobileSiteScreen::SnagList:
        return QStringLiteral("Snags");
    case MobileSiteScreen::Variations:
        return QStringLiteral("Change Control");
    case MobileSiteScreen::Reports:
        return QStringLiteral("Reports");
    case MobileSiteScreen::Programme:
        return QStringLiteral("Programme & Resources");
    }
    return {};
}

// Inserting replaces an earlier builder for the same screen, so the last registration wins.
void registerMobileScreen(MobileSiteScreen screen, MobileScreenBuilder builder) {
    screenBuilders().insert(screen, std::move(builder));
}

QWidget* buildMobileScreen(MobileSiteScreen screen, const MobileScreenContext& context, QWidget* parent) {
    // constFind looks without adding, where operator[] would leave an empty entry for each screen
    // asked about. Testing `*found` as well makes a registered but empty function count as none,
    // since calling it would throw.
    if (const auto found = screenBuilders().constFind(screen);
        found != screenBuilders().constEnd() && *found) {
        return (*found)(context, parent);
    }
    return screenPlaceholder(screen, context, parent);
}

// Replaces any earlier picker. An empty function passed here brings the placeholder back.
void registerMobileProjectPicker(MobileProjectPickerBuilder builder) {
    pickerBuilder() = std::move(builder);
}

QWidget* buildMobileProjectPicker(const MobileProjectPickerContext& context, QWidget* parent) {
    // The test must come before the call, because an empty std::function throws
    // std::bad_function_call.
    if (pickerBuilder()) {
        return pickerBuilder()(context, parent);
    }
    auto* page = new QWidget(parent);
    page->setObjectName(QStringLiteral("mobile-project-picker-placeholder"));
    QWidget* inner = nullptr;
    QVBoxLayout* column = scrollingColumn(page, inner);
    auto* title = new QLabel(QStringLiteral("Projects"), inner);
    title->setObjectName(QStringLiteral("mobile-project-picker-title"));
    title->setStyleSheet(
        QStringLiteral("color: #FFFFFF; font-size: 26px; font-weight: 900; background: transparent;"));
    column->addWidget(title);
    column->addWidget(placeholderText(
        QStringLiteral("The project list with search, status filters and new projects is still to "
                       "come. Choose a project to open it."),
        QStringLiteral("mobile-project-picker-text"), inner));
    // The rows keep the order of the given list, with the project id in the object name so that
    // projects sharing a name can still be told apart.
    for (const projects::Project& project : context.projects) {
        auto* row =
            placeholderButton(project.projectName, QStringLiteral("mobile-project-row-") + project.id, inner);
        // The click comes after this function has returned, so the lambda keeps its own copies of
        // the callback and the project. An empty `select` makes a click do nothing.
        const auto select = context.select;
        QObject::connect(row, &QPushButton::clicked, row, [select, project] {
            if (select) {
                select(project);
            }
        });
        column->addWidget(row);
    }
    column->addStretch(1);
    return page;
}

void registerMobileTeamPlanNotice(MobileTeamPlanNoticeBuilder builder) {
    teamPlanNoticeBuilder() = std::move(builder);
}

// The format "d MMMM yyyy" writes the day without a leading zero and the month in full, so the
// first of a month starts with "1", not "01".
QWidget* buildMobileTeamPlanNotice(ProviderContainer& container, QDate weekStart, QWidget* parent) {
    if (teamPlanNoticeBuilder()) {
        return teamPlanNoticeBuilder()(container, weekStart, parent);
    }
    return placeholderText(
        QStringLiteral("The team plan for the week of %1 will show here: who works where each day.")
            .arg(weekStart.toString(QStringLiteral("d MMMM yyyy"))),
        QStringLiteral("mobile-team-plan-placeholder"), parent);
}

MobileProgrammePanelBuilder& programmePanelBuilder() {
    static MobileProgrammePanelBuilder builder;
    return builder;
}

void registerMobileProgrammePanels(MobileProgrammePanelBuilder builder) {
    programmePanelBuilder() = std::move(builder);
}

MobileProgrammePanel buildMobileProgrammePanel(ProviderContainer& container, const projects::Project& project,
                                               MobileProgrammePanelKind kind, int reloadSignal,
                                               QWidget* parent) {
    if (programmePanelBuilder()) {
        return programmePanelBuilder()(container, project, kind, reloadSignal, parent);
    }
    // Two kinds exist, so whatever is not Labour takes the procurement text and name.
    const bool labour = kind == MobileProgrammePanelKind::Labour;
    QLabel* text =
        placeholderText(labour ? QStringLiteral("The project's labour and team for the week will show here.")
                               : QStringLiteral("The project's procurement schedule will show here."),
                        labour ? QStringLiteral("mobile-labour-placeholder")
                               : QStringLiteral("mobile-procurement-placeholder"),
                        parent);
    // A label centres its text vertically by default; aligned to the top, the sentence stays there
    // when the panel is taller than it.
    text->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // setReloadSignal stays empty for a placeholder, which has nothing to reload, so a caller has
    // to test it before calling.
    MobileProgrammePanel panel;
    panel.widget = text;
    return panel;
}

// Empties all four slots, after which each build call gives its placeholder again. A new slot
// needs a line here too, or its builder would carry over from one test to the next.
void clearMobileScreenRegistrations() {
    programmePanelBuilder() = {};
    screenBuilders().clear();
    pickerBuilder() = {};
    teamPlanNoticeBuilder() = {};
}

} // namespace corvane::mobile
