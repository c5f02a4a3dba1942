/*
 * Builds a modal dialog frame around the content and buttons a caller hands in, and limits how
 * much of the screen that content may take before it scrolls. The constructor and the show event
 * both run fitContent, which leaves the measuring to fitScrolledContent; a dialog whose content
 * changes later has to call it again. lightTheme recolours the application's light theme, so the
 * frame does not follow the theme in use. openAndWaitForDialog turns the closing of a QDialog into
 * a value that a coroutine can await.
 */
#include "features/programme/presentation/programme_calendar_dialog.h"

#include "core/async/completion.h"
#include "shared/widgets/corvane_logo.h"

#include <QFrame>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include <algorithm>

namespace corvane::programme {

namespace {

// The part of the screen's height the scrolled content may take before it scrolls.
constexpr double kContentShareOfScreen = 0.6;

} // namespace

ProgrammeCalendarDialog::ProgrammeCalendarDialog(const QString& title, QWidget* content,
                                                 const QList<QPushButton*>& actions, QWidget* parent)
    : QDialog(parent), m_content(content), m_scroll(new QScrollArea(this)) {
    setWindowTitle(title);
    setModal(true);
    CorvaneTheme::apply(this, lightTheme());

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 20, 24, 18);
    layout->setSpacing(12);
    auto* logo = new CorvaneLogo(120, true, this);
    logo->setObjectName(QStringLiteral("calendarDialogLogo"));
    layout->addWidget(logo, 0, Qt::AlignLeft);
    auto* heading = new QLabel(title, this);
    heading->setObjectName(QStringLiteral("calendarDialogTitle"));
    heading->setProperty("corvaneRole", QStringLiteral("dialogTitle"));
    layout->addWidget(heading);
    auto* accent = new QFrame(this);
    accent->setObjectName(QStringLiteral("calendarDialogAccent"));
    accent->setFixedSize(56, 3);
    accent->setStyleSheet(QStringLiteral("background-color: #6C63FF; border: none; border-radius: 1px;"));
    layout->addWidget(accent);

    m_scroll->setObjectName(QStringLiteral("calendarDialogContent"));
    m_scroll->setWidgetResizable(true);
    m_scroll->setFrameShape(QFrame::NoFrame);
    // With no sideways scrolling, the width has to come from the minimum that fitScrolledContent
    // sets, or wide content would be cut off.
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scroll->setWidget(content);
    // setWidget switches the content's background filling on, so both fills are turned off after
    // it; otherwise they would paint over the dialog's white.
    m_scroll->viewport()->setAutoFillBackground(false);
    content->setAutoFillBackground(false);
    layout->addWidget(m_scroll, 1);

    auto* row = new QHBoxLayout;
    row->setSpacing(8);
    row->addStretch(1);
    for (QPushButton* button : actions) {
        button->setParent(this);
        // Push buttons in a QDialog are auto-default unless told otherwise, and Enter in a field
        // could then press one of them.
        button->setAutoDefault(false);
        row->addWidget(button);
    }
    layout->addLayout(row);
    fitContent();
}

CorvaneThemeData ProgrammeCalendarDialog::lightTheme() {
    CorvaneThemeData theme = CorvaneTheme::light();
    // Only the active and inactive groups turn black, so disabled text keeps the light theme's own
    // colour.
    for (const QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text}) {
        theme.palette.setColor(QPalette::Active, role, Qt::black);
        theme.palette.setColor(QPalette::Inactive, role, Qt::black);
    }
    theme.palette.setColor(QPalette::Window, Qt::white);
    // Later rules of the same weight win over the light theme's own.
    theme.styleSheet += QStringLiteral(R"(
QDialog { background-color: #FFFFFF; }
QLabel, QCheckBox, QRadioButton, QDialog QLabel, QDialog QCheckBox, QDialog QRadioButton { color: #000000; }
QDialog QLabel[corvaneRole="dialogTitle"], QDialog QLabel[corvaneRole="dialogContent"] { color: #000000; }
QLineEdit, QDateEdit { background-color: #FFFFFF; color: #000000; }
QPushButton[buttonKind="text"] { color: #000000; }
QPushButton[buttonKind="outlined"] { background-color: #FFFFFF; color: #000000; border: 1px solid #6C63FF; }
QCalendarWidget QAbstractItemView { background-color: #FFFFFF; color: #000000; }
)");
    return theme;
}

// The button has no parent yet: the constructor's loop gives it one, and until then the caller
// owns it.
QPushButton* ProgrammeCalendarDialog::actionButton(const QString& text, const QString& objectName, const QString& kind) {
    auto* button = new QPushButton(text);
    button->setObjectName(objectName);
    button->setProperty("buttonKind", kind);
    button->setAutoDefault(false);
    return button;
}

void ProgrammeCalendarDialog::fitContent() {
    fitScrolledContent(m_scroll, m_content);
    if (isVisible()) {
        adjustSize();
    }
}

void ProgrammeCalendarDialog::showEvent(QShowEvent* event) {
    // Polished by now: the look's fonts decide the heights.
    fitContent();
    QDialog::showEvent(event);
}

// On a screen with 1000 available pixels the limit is 600: content needing 900 gets 600 and
// scrolls, content needing 300 gets 300.
void fitScrolledContent(QScrollArea* scroll, QWidget* content) {
    if (QLayout* layout = content->layout()) {
        layout->activate();
    }
    const QScreen* screen = scroll->screen() ? scroll->screen() : QGuiApplication::primaryScreen();
    const int room = screen ? int(screen->availableGeometry().height() * kContentShareOfScreen) : 480;
    const int width = std::max({0, content->minimumWidth(), content->sizeHint().width()});
    // A content without its layout yet has no size hint.
    const int needed = std::max(0, content->hasHeightForWidth() ? content->heightForWidth(width) : content->sizeHint().height());
    scroll->setMinimumHeight(std::min(needed, room));
    // Room for the scroll bar, so nothing is cut when the content does scroll.
    scroll->setMinimumWidth(width + scroll->verticalScrollBar()->sizeHint().width());
}

// Both connections are made before the dialog opens, so no close can be missed.
QCoro::Task<int> openAndWaitForDialog(QDialog* dialog) {
    Completion<int> closed;
    QObject::connect(dialog, &QDialog::finished, dialog, [closed](int result) { closed.setValue(result); });
    // A dialog deleted while open does not emit finished, so this ends the wait instead. The
    // lambda holds only the completion, because the dialog is already being destroyed when it
    // runs.
    QObject::connect(dialog, &QObject::destroyed, [closed] { closed.setValue(int(QDialog::Rejected)); });
    dialog->setModal(true);
    dialog->open();
    co_return co_await closed;
}

} // namespace corvane::programme
