/*
 * Builds the two screens StartupApp shows around the backend start: one while it waits, one when
 * it fails. Both get the same background and font, set on the screen widget so that the labels
 * inherit what their own style sheets leave open. Neither keeps state or offers a button; their
 * contents are fixed at construction and go when StartupApp swaps the screen out.
 */
#include "app_shell/startup/startup_screens.h"

#include "core/theme/corvane_theme.h"
#include "shared/widgets/progress_ring.h"

#include <QLabel>
#include <QVBoxLayout>

namespace corvane {

namespace {
const QString kNavy = QStringLiteral("#0A102A");

void paintNavy(QWidget* screen) {
    QPalette palette = screen->palette();
    palette.setColor(QPalette::Window, QColor(kNavy));
    palette.setColor(QPalette::WindowText, Qt::white);
    screen->setPalette(palette);
    // A plain child widget does not fill its background by default, so without this the palette's
    // Window colour would not appear.
    screen->setAutoFillBackground(true);
    QFont font = screen->font();
    font.setFamily(CorvaneTheme::fontFamily());
    screen->setFont(font);
}
} // namespace

StartupLoadingScreen::StartupLoadingScreen(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("startupLoading"));
    paintNavy(this);
    auto* layout = new QVBoxLayout(this);
    // Aligning the layout itself keeps the column at its preferred size in the middle, rather than
    // spreading the rows over the window's height.
    layout->setAlignment(Qt::AlignCenter);
    layout->setSpacing(16);
    layout->addWidget(new ProgressRing(QColor(0x6C, 0x63, 0xFF), this), 0, Qt::AlignHCenter);
    auto* title = new QLabel(QStringLiteral("Opening Corvane..."), this);
    title->setObjectName(QStringLiteral("startupTitle"));
    title->setAlignment(Qt::AlignCenter);
    title->setStyleSheet(QStringLiteral("color: #FFFFFF; font-size: 18px; font-weight: 800;"));
    layout->addWidget(title);
    auto* detail = new QLabel(QStringLiteral("Checking the project connection"), this);
    detail->setObjectName(QStringLiteral("startupDetail"));
    detail->setAlignment(Qt::AlignCenter);
    detail->setStyleSheet(QStringLiteral("color: #98A2B3; font-size: 13px;"));
    layout->addWidget(detail);
}

StartupErrorScreen::StartupErrorScreen(const QString& errorText, QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("startupError"));
    paintNavy(this);
    auto* outer = new QVBoxLayout(this);
    outer->setAlignment(Qt::AlignCenter);
    auto* block = new QWidget(this);
    // Caps the line length: in a window 1280 pixels wide the block takes at most 560, while a
    // narrow window can still shrink it because the long labels wrap.
    block->setMaximumWidth(560);
    auto* layout = new QVBoxLayout(block);
    layout->setSpacing(14);
    auto* heading = new QLabel(QStringLiteral("Corvane setup needed"), block);
    heading->setObjectName(QStringLiteral("setupHeading"));
    heading->setStyleSheet(QStringLiteral("color: #FFFFFF; font-size: 24px; font-weight: 900;"));
    layout->addWidget(heading);
    auto* instruction = new QLabel(
        QStringLiteral("Run Corvane with the Supabase URL and anon key build settings defined. If they are already included, "
                       "restart the application and try again."),
        block);
    instruction->setObjectName(QStringLiteral("setupInstruction"));
    instruction->setWordWrap(true);
    instruction->setStyleSheet(QStringLiteral("color: #E5E7EB; font-size: 14px;"));
    layout->addWidget(instruction);
    auto* error = new QLabel(errorText, block);
    error->setObjectName(QStringLiteral("setupError"));
    error->setWordWrap(true);
    // Lets the user select the reason with the mouse and copy it.
    error->setTextInteractionFlags(Qt::TextSelectableByMouse);
    error->setStyleSheet(QStringLiteral("color: #EF4444; font-size: 14px; font-weight: 600;"));
    layout->addWidget(error);
    outer->addWidget(block);
}

} // namespace corvane
