/*
 * Builds the "?" button, the dialog for one lesson and the library of lessons, and hands web
 * addresses to the platform's launcher. A click on the button leads to openTrainingLesson(),
 * directly or through a menu; the lesson dialog watches trainingVideoUrlProvider for its file and
 * shows one of three pages for the address's state. The dialog and the library can replace each
 * other, carrying along the container, the calling widget and the site-app flag. Handlers that run
 * later hold the calling widget in a QPointer, because a screen may go away while its dialog, menu
 * or launch is still pending.
 */
#include "shared/training_help/training_video_help.h"

#include "core/async/tasks.h"
#include "core/platform/url_launch/url_launcher.h"
#include "core/state/provider_container.h"
#include "core/theme/corvane_snack_bar.h"
#include "core/theme/corvane_theme.h"
#include "core/theme/portal_theme.h"
#include "shared/training_help/hover_tooltip.h"
#include "shared/training_help/training_video_url.h"
#include "shared/widgets/progress_ring.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace corvane {

namespace {

// A small icon drawn from a glyph, so menus and lists need no image assets.
QIcon glyphIcon(const QString& glyph, const QColor& colour) {
    // A new pixmap has undefined contents, so it is cleared to transparent before the glyph is
    // drawn. The 15 px glyph is centred in the 20 px square, which leaves a small margin around
    // it.
    QPixmap pixmap(20, 20);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::TextAntialiasing);
    QFont font = painter.font();
    font.setPixelSize(15);
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(colour);
    painter.drawText(pixmap.rect(), Qt::AlignCenter, glyph);
    return QIcon(pixmap);
}

// Dialogs open on the whole window, which may sit outside the themed frame: they take the look
// of the screen they were opened from.
void applyContextTheme(QDialog* dialog, const QWidget* context) {
    CorvaneTheme::apply(dialog, PortalTheme::isDark(context) ? CorvaneTheme::dark() : CorvaneTheme::light());
}

QPushButton* dialogButton(const QString& text, const char* name, QWidget* parent) {
    auto* button = new QPushButton(text, parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setProperty("buttonKind", QStringLiteral("text"));
    return button;
}

QLabel* dialogTitle(const QString& text, QWidget* parent) {
    auto* title = new QLabel(text, parent);
    title->setObjectName(QStringLiteral("dialogTitle"));
    title->setProperty("corvaneRole", QStringLiteral("dialogTitle"));
    title->setWordWrap(true);
    return title;
}

QLabel* dialogText(const QString& text, const char* name, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setProperty("corvaneRole", QStringLiteral("dialogContent"));
    label->setWordWrap(true);
    return label;
}

} // namespace

// The lessons are filtered once, here; the tooltip, the visibility and activate() all work from
// m_offered. The filter uses the parameter `options`, because m_offered is declared, and so
// initialised, before m_options.
TrainingVideoHelpButton::TrainingVideoHelpButton(ProviderContainer& container, QList<TrainingLesson> lessons,
                                                 Options options, QWidget* parent)
    : QAbstractButton(parent)
    , m_container(container)
    , m_offered(offeredTrainingLessons(lessons, options.mobile))
    , m_options(options) {
    setObjectName(QStringLiteral("trainingVideoHelpButton"));
    setCursor(Qt::PointingHandCursor);
    // The count is taken after filtering: in the site app, lessons 3 and 9 leave only 9, so the
    // tip names that lesson's topic and a click opens it without a menu.
    const QString tip = m_offered.size() == 1
                            ? m_offered.first().tooltip()
                            : QStringLiteral("Choose a guided training lesson for this screen.");
    setToolTip(tip);
    setAccessibleName(tip);
    setAccessibleDescription(QStringLiteral("link"));
    HoverToolTip::install(this, std::chrono::milliseconds(450));
    // sizeHint() reads m_options, which is already set here. Fixing the size keeps layouts from
    // stretching the button.
    const QSize size = sizeHint();
    setFixedSize(size);
    // A widget hidden explicitly stays hidden when its parent is shown, so a button with nothing
    // to offer never appears along with its screen.
    setVisible(!m_offered.isEmpty());
    connect(this, &QAbstractButton::clicked, this, &TrainingVideoHelpButton::activate);
}

QSize TrainingVideoHelpButton::sizeHint() const {
    // The top bar form takes precedence: with inTopBar set, `compact` no longer affects the
    // button's size, only that of its glyph.
    if (m_options.inTopBar) {
        return {40, 40};
    }
    const int side = m_options.compact ? 42 : 48;
    return {side, side};
}

void TrainingVideoHelpButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // On a dark background the fill and border are translucent white, with alpha 26 (25.5 rounded)
    // and 46 (45.9 rounded), so what lies behind shows through.
    QColor fill(255, 255, 255, qRound(255 * 0.10));
    QColor border(255, 255, 255, qRound(255 * 0.18));
    QColor glyph(Qt::white);
    if (m_options.light) {
        fill = QColor(0xEE, 0xF0, 0xFF);
        border = QColor(0xCB, 0xC7, 0xFF);
        glyph = QColor(0x43, 0x38, 0xCA);
    }
    // The keyboard focus shows as the accent ring.
    const double ring = hasFocus() ? 2 : 1;
    // A pen is centred on its path, so the box is inset by half the pen's width to keep the whole
    // stroke inside the widget. At 48 px a 1 px border runs along 0.5 to 47.5, and the 2 px focus
    // ring along 1 to 47.
    const QRectF box = QRectF(rect()).adjusted(ring / 2, ring / 2, -ring / 2, -ring / 2);
    painter.setPen(QPen(hasFocus() ? QColor(0x6C, 0x63, 0xFF) : border, ring));
    painter.setBrush(fill);
    if (m_options.inTopBar) {
        painter.drawRoundedRect(box, 10, 10);
    } else {
        painter.drawEllipse(box);
    }
    QFont font = this->font();
    font.setPixelSize(m_options.compact ? 20 : 23);
    font.setWeight(QFont::Black);
    painter.setFont(font);
    painter.setPen(glyph);
    painter.drawText(rect(), Qt::AlignCenter, QStringLiteral("?"));
}

void TrainingVideoHelpButton::activate() {
    if (m_offered.isEmpty()) {
        return;
    }
    if (m_offered.size() == 1) {
        openTrainingLesson(m_container, this, m_offered.first(), m_options.mobile);
        return;
    }
    // Only one menu may be open per button. The menu deletes itself on closing, and the QPointer
    // m_menu then becomes null, which is how menu() comes to return none.
    if (m_menu) {
        m_menu->close();
    }
    auto* menu = new QMenu(this);
    menu->setObjectName(QStringLiteral("trainingLessonMenu"));
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->setStyleSheet(QStringLiteral("QMenu::item { min-height: 40px; padding: 4px 16px 4px 8px; }"));
    const QIcon openIcon = glyphIcon(QStringLiteral("↗"), QColor(0x43, 0x38, 0xCA));
    QPointer<TrainingVideoHelpButton> self(this);
    // popup() below returns at once, so the handlers run after this loop has ended; each one
    // therefore keeps its own copy of its lesson. An entry reads like "07 · " followed by the
    // title.
    for (const TrainingLesson& lesson : m_offered) {
        QAction* entry = menu->addAction(openIcon, trainingLessonNumberText(lesson) + QStringLiteral(" · ") +
                                                       lesson.title);
        entry->setObjectName(QStringLiteral("trainingLesson%1").arg(lesson.number));
        connect(entry, &QAction::triggered, this, [self, lesson]() {
            if (self) {
                openTrainingLesson(self->m_container, self, lesson, self->m_options.mobile);
            }
        });
    }
    m_menu = menu;
    menu->popup(mapToGlobal(QPoint(0, height())));
}

// The dialog is parented to the whole window, while m_context keeps the widget that asked for it,
// since the library needs that widget later. The pages and connections are built first, the watch
// starts after them, and showAddress() runs last because it needs both.
TrainingLessonDialog::TrainingLessonDialog(ProviderContainer& container, TrainingLesson lesson, bool mobile,
                                           QWidget* context)
    : QDialog(context ? context->window() : nullptr)
    , m_container(container)
    , m_lesson(std::move(lesson))
    , m_mobile(mobile)
    , m_context(context) {
    setObjectName(QStringLiteral("trainingLessonDialog"));
    applyContextTheme(this, context);
    setWindowTitle(m_lesson.title);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 24, 24, 16);
    layout->setSpacing(16);
    layout->addWidget(dialogTitle(m_lesson.title, this));

    // The order in which pages are added is fixed: 0 is preparing, 1 failed and 2 ready.
    // showAddress() and statusText() refer to them by these indexes, so a new page has to go at
    // the end or both must change.
    m_states = new QStackedWidget(this);
    m_states->setObjectName(QStringLiteral("trainingLessonContent"));
    m_states->setFixedWidth(420);

    auto* preparing = new QWidget(m_states);
    auto* preparingRow = new QHBoxLayout(preparing);
    preparingRow->setContentsMargins(0, 0, 0, 0);
    auto* ring = new ProgressRing(QColor(0x6C, 0x63, 0xFF), preparing);
    ring->setFixedSize(20, 20);
    preparingRow->addWidget(ring);
    m_preparing =
        dialogText(QStringLiteral("Preparing your training video…"), "trainingPreparingText", preparing);
    preparingRow->addWidget(m_preparing, 1);
    m_states->addWidget(preparing);

    auto* failed = new QWidget(m_states);
    auto* failedColumn = new QVBoxLayout(failed);
    failedColumn->setContentsMargins(0, 0, 0, 0);
    m_error = dialogText(
        QStringLiteral("This video could not be loaded. Check your connection and workspace access, or open "
                       "the Training Academy."),
        "trainingErrorText", failed);
    failedColumn->addWidget(m_error);
    m_retry = new QPushButton(QStringLiteral("Retry"), failed);
    m_retry->setObjectName(QStringLiteral("trainingRetryButton"));
    m_retry->setProperty("buttonKind", QStringLiteral("outlined"));
    failedColumn->addWidget(m_retry, 0, Qt::AlignLeft);
    m_states->addWidget(failed);

    auto* ready = new QWidget(m_states);
    auto* readyColumn = new QVBoxLayout(ready);
    readyColumn->setContentsMargins(0, 0, 0, 0);
    readyColumn->setSpacing(18);
    m_ready = dialogText(
        QStringLiteral(
            "Open the video player to watch, pause, seek or use full screen. Return to Corvane when "
            "you finish."),
        "trainingReadyText", ready);
    readyColumn->addWidget(m_ready);
    m_play = new QPushButton(glyphIcon(QStringLiteral("▶"), Qt::white), QStringLiteral("Play training video"),
                             ready);
    m_play->setObjectName(QStringLiteral("playTrainingVideoButton"));
    m_play->setProperty("buttonKind", QStringLiteral("filled"));
    readyColumn->addWidget(m_play, 0, Qt::AlignLeft);
    m_states->addWidget(ready);
    layout->addWidget(m_states);

    auto* actions = new QHBoxLayout();
    actions->addStretch(1);
    auto* academy = dialogButton(QStringLiteral("Training Academy"), "trainingAcademyButton", this);
    auto* library = dialogButton(mobile ? QStringLiteral("All site lessons") : QStringLiteral("All lessons"),
                                 "allTrainingLessonsButton", this);
    auto* closeButton = dialogButton(QStringLiteral("Close"), "closeTrainingButton", this);
    for (auto* button : {academy, library, closeButton}) {
        actions->addWidget(button);
    }
    layout->addLayout(actions);

    const QString file = m_lesson.videoFile;
    // Retry changes no page itself. It invalidates the provider for this file, and the watch below
    // brings the new state to showAddress().
    connect(m_retry, &QPushButton::clicked, this,
            [this, file]() { m_container.invalidate(trainingVideoUrlProvider(file)); });
    // m_address is read at the moment of the click, so the player gets the latest address. The
    // button sits on the ready page, which is shown only after showAddress() has stored one.
    connect(m_play, &QPushButton::clicked, this,
            [this]() { fireAndForget(launchTrainingUrl(QPointer<QWidget>(this), m_address)); });
    // This link does not depend on the video's address, so it works on the preparing and failed
    // pages too. With an empty training page, launchTrainingUrl() shows its message instead.
    connect(academy, &QPushButton::clicked, this, [this]() {
        fireAndForget(launchTrainingUrl(QPointer<QWidget>(this), TrainingLesson::websiteUri()));
    });
    connect(library, &QPushButton::clicked, this, [this]() {
        // The members are copied to locals before close(), because closing may schedule this
        // dialog's deletion. If the calling widget has gone, the dialog just closes and no library
        // follows.
        ProviderContainer& container = m_container;
        const QPointer<QWidget> context = m_context;
        const bool siteApp = m_mobile;
        close();
        if (context) {
            showTrainingLibrary(container, context, siteApp);
        }
    });
    connect(closeButton, &QPushButton::clicked, this, &QDialog::close);

    m_watch = m_container.listen(
        trainingVideoUrlProvider(file), [this](const AsyncValue<QUrl>&) { showAddress(); }, false);
    // The first state is shown by hand, after m_watch has been assigned: showAddress() returns
    // early while the subscription is not active, so an earlier call would leave the page unset.
    showAddress();
}

void TrainingLessonDialog::showAddress() {
    if (!m_watch.isActive()) {
        return;
    }
    const AsyncValue<QUrl> address = m_container.read(trainingVideoUrlProvider(m_lesson.videoFile));
    // Busy is tested before the error, so a state that is loading again while still carrying an
    // old error shows the preparing page.
    if (address.isBusy()) {
        m_states->setCurrentIndex(0);
    } else if (address.hasError()) {
        m_states->setCurrentIndex(1);
    } else {
        m_address = address.value();
        m_states->setCurrentIndex(2);
    }
}

// Close, Escape and the window's close button all end up in QDialog's done(), so the watch is
// released here, whichever way the dialog is dismissed. It is closed before the base call, so no
// later address change reaches a finished dialog.
void TrainingLessonDialog::done(int result) {
    m_watch.close();
    QDialog::done(result);
}

QString TrainingLessonDialog::statusText() const {
    switch (m_states->currentIndex()) {
    case 0:
        return m_preparing->text();
    case 1:
        return m_error->text();
    default:
        return m_ready->text();
    }
}

TrainingLessonDialog* openTrainingLesson(ProviderContainer& container, QWidget* context,
                                         const TrainingLesson& lesson, bool mobile) {
    auto* dialog = new TrainingLessonDialog(container, lesson, mobile, context);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    // open() shows the dialog window-modal and returns immediately, without a nested event loop.
    // The returned pointer dangles once the dialog has closed, so hold it in a QPointer if it is
    // kept.
    dialog->open();
    return dialog;
}

QDialog* showTrainingLibrary(ProviderContainer& container, QWidget* context, bool mobile) {
    auto* dialog = new QDialog(context ? context->window() : nullptr);
    dialog->setObjectName(QStringLiteral("trainingLibraryDialog"));
    applyContextTheme(dialog, context);
    dialog->setWindowTitle(QStringLiteral("Training videos"));
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    auto* layout = new QVBoxLayout(dialog);
    layout->setContentsMargins(24, 24, 24, 16);
    layout->addWidget(dialogTitle(QStringLiteral("Training videos"), dialog));
    auto* list = new QListWidget(dialog);
    list->setObjectName(QStringLiteral("trainingLessonList"));
    list->setFixedWidth(480);
    list->setMinimumHeight(360);
    list->setFrameShape(QFrame::NoFrame);
    list->setStyleSheet(
        QStringLiteral("QListWidget { background: transparent; } QListWidget::item { min-height: 40px; }"));
    const QIcon play = glyphIcon(QStringLiteral("▶"), QColor(0x6C, 0x63, 0xFF));
    const QList<TrainingLesson> lessons = mobile ? siteTrainingLessons() : trainingLessons();
    for (const TrainingLesson& lesson : lessons) {
        auto* item = new QListWidgetItem(play, lesson.title, list);
        // The item carries the lesson's number, not its row, because the two differ: in the site
        // app row 3 is lesson 14.
        item->setData(Qt::UserRole, lesson.number);
    }
    layout->addWidget(list);
    auto* actions = new QHBoxLayout();
    actions->addStretch(1);
    auto* close = dialogButton(QStringLiteral("Close"), "closeTrainingLibraryButton", dialog);
    actions->addWidget(close);
    layout->addLayout(actions);

    QObject::connect(close, &QPushButton::clicked, dialog, &QDialog::close);
    // Enter on a lesson plays it: no button of the library takes Enter for itself.
    close->setAutoDefault(false);
    // With a current row set from the start, Enter has a lesson to activate before the user has
    // moved in the list.
    list->setCurrentRow(0);
    // The calling widget may die while the library is open and is tracked; the container is held
    // by plain address and must outlive the library.
    const QPointer<QWidget> caller(context);
    ProviderContainer* containerPointer = &container;
    const auto playLesson = [dialog, caller, containerPointer, mobile](QListWidgetItem* item) {
        // A click may also count as an activation: one lesson opens.
        if (!dialog->isVisible()) {
            return;
        }
        const TrainingLesson lesson = trainingLesson(item->data(Qt::UserRole).toInt());
        // close() hides the dialog at once but defers its deletion to the event loop. A second
        // signal from the same click therefore still finds a live object, sees it hidden and is
        // turned away above.
        dialog->close();
        if (caller) {
            openTrainingLesson(*containerPointer, caller, lesson, mobile);
        }
    };
    QObject::connect(list, &QListWidget::itemClicked, dialog, playLesson);
    QObject::connect(list, &QListWidget::itemActivated, dialog, playLesson);
    dialog->open();
    return dialog;
}

// The parameters are taken by value because the coroutine uses them after it suspends, when a
// caller's references may be gone. An empty address is never handed to the launcher and counts as
// a failure.
QCoro::Task<void> launchTrainingUrl(QPointer<QWidget> context, QUrl address) {
    bool opened = false;
    if (!address.isEmpty()) {
        try {
            // Any exception from the launcher is turned into "not opened", since callers start
            // this task with fireAndForget() and do not handle its errors.
            opened = co_await urlLauncher().open(address);
        } catch (...) {
            opened = false;
        }
    }
    // The widget is checked only after the wait, as it may have been destroyed meanwhile; the
    // failure then passes without a message.
    if (!opened && context) {
        showCorvaneSnackBar(
            context,
            QStringLiteral("The video player could not be opened. Please try the Training Academy link."));
    }
}

} // namespace corvane
