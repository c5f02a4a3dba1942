/*
 * Builds a modal picture dialog in one of two looks and opens it over the caller's window. Both
 * entry points go through buildPreview, which reads every difference between the looks from a
 * constant PreviewLook. They differ in how the dialog ends: the action preview is a coroutine that
 * waits for the close and then schedules the deletion, while the client preview returns at once
 * and ties the deletion to the finished signal.
 */
#include "features/actions/presentation/action_image_preview.h"

#include "core/async/completion.h"
#include "core/input/photos/preparation/photo_preparation.h"
#include "core/theme/corvane_theme.h"
#include "core/theme/portal_theme.h"
#include "features/actions/presentation/zoomable_image_view.h"

#include <QDialog>
#include <QFrame>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace corvane::actions {

namespace {

// A dialog keeps this much of the window around it free, as modal panels do across the app.
constexpr int kInsetX = 40;
constexpr int kInsetY = 24;

// Everything that separates the two looks: object names, the largest size, the zoom range, and
// whether the dialog is a frameless rounded panel or an ordinary window.
struct PreviewLook {
    const char* dialogName;
    const char* prefix; // of the parts' object names
    QSize limit;
    double minimumZoom;
    double maximumZoom;
    bool roundedPanel;
};

const PreviewLook kActionLook{"actionImagePreviewDialog", "actionImagePreview", QSize(980, 760), 0.7, 4.0, false};
const PreviewLook kClientLook{"clientPhotoPreviewDialog", "clientPhotoPreview", QSize(1100, 780), 0.8, 5.0, true};

QString partName(const PreviewLook& look, const char* part) {
    return QString::fromLatin1(look.prefix) + QString::fromLatin1(part);
}

// The limit, or less when the window it opens on is smaller.
QSize previewSize(const QWidget* context, const QSize& limit) {
    // Without a context or its window there is nothing to measure against, so the full limit is
    // used.
    const QWidget* window = context ? context->window() : nullptr;
    if (!window) {
        return limit;
    }
    // The insets come off both sides before clamping. For a limit 980 wide, an 800 px window gives
    // 800 - 80 = 720, and a 1600 px window gives 980. The lower bound of 1 keeps the size positive
    // when the window is narrower than its insets.
    return QSize(std::clamp(window->width() - 2 * kInsetX, 1, limit.width()),
                 std::clamp(window->height() - 2 * kInsetY, 1, limit.height()));
}

// Returns the dialog built but not yet open. It is a child of the context's window, if there is
// one, and the caller still has to arrange its deletion after closing.
QDialog* buildPreview(QWidget* context, const QByteArray& imageBytes, const QString& title, const PreviewLook& look) {
    auto* dialog = new QDialog(context ? context->window() : nullptr);
    dialog->setObjectName(QString::fromLatin1(look.dialogName));
    dialog->setWindowTitle(title);
    CorvaneTheme::apply(dialog, PortalTheme::isDark(context) ? CorvaneTheme::dark() : CorvaneTheme::light());
    dialog->setFixedSize(previewSize(context, look.limit));

    auto* outer = new QVBoxLayout(dialog);
    outer->setContentsMargins(0, 0, 0, 0);
    QWidget* panel = dialog;
    if (look.roundedPanel) {
        // The client pages show their pictures on white whatever the portal's theme.
        dialog->setWindowFlag(Qt::FramelessWindowHint);
        // The dialog itself paints no ground, so the corners outside the frame's 16 px radius stay
        // see-through.
        dialog->setAttribute(Qt::WA_TranslucentBackground);
        auto* frame = new QFrame(dialog);
        frame->setObjectName(partName(look, "Panel"));
        // The rule selects by object name so that the white ground and radius reach the frame
        // alone and not the widgets inside it.
        frame->setStyleSheet(QStringLiteral("#%1 { background: white; border-radius: 16px; }").arg(frame->objectName()));
        outer->addWidget(frame);
        panel = frame;
    }
    auto* layout = new QVBoxLayout();
    layout->setContentsMargins(16, 12, 16, 16);
    layout->setSpacing(12);
    // A widget can hold only one layout and the dialog already has the outer one, so the plain
    // look nests the content in it. The rounded look's frame is a widget of its own and takes the
    // layout directly.
    if (panel == dialog) {
        outer->addLayout(layout);
    } else {
        panel->setLayout(layout);
    }

    auto* header = new QHBoxLayout();
    auto* heading = new QLabel(title, panel);
    heading->setObjectName(partName(look, "Title"));
    // Titles are shown literally; a title containing markup would otherwise be rendered as rich
    // text.
    heading->setTextFormat(Qt::PlainText);
    QFont bold = heading->font();
    bold.setBold(true);
    heading->setFont(bold);
    if (look.roundedPanel) {
        heading->setStyleSheet(QStringLiteral("color: #101828;"));
    }
    header->addWidget(heading, 1);
    auto* close = new QPushButton(QStringLiteral("\u2715"), panel);
    close->setObjectName(partName(look, "Close"));
    close->setToolTip(QStringLiteral("Close"));
    close->setAccessibleName(QStringLiteral("Close"));
    close->setProperty("buttonKind", QStringLiteral("text"));
    close->setCursor(Qt::PointingHandCursor);
    if (look.roundedPanel) {
        close->setStyleSheet(QStringLiteral("color: #475467;"));
    }
    header->addWidget(close);
    layout->addLayout(header);
    QObject::connect(close, &QPushButton::clicked, dialog, &QDialog::reject);

    if (look.roundedPanel) {
        auto* divider = new QFrame(panel);
        divider->setObjectName(partName(look, "Divider"));
        divider->setFixedHeight(1);
        divider->setStyleSheet(QStringLiteral("background: #E4E7EC;"));
        layout->addWidget(divider);
    }

    auto* view = new ZoomableImageView(decodeUprightPhoto(imageBytes), look.minimumZoom, look.maximumZoom, panel);
    view->setObjectName(partName(look, "Image"));
    layout->addWidget(view, 1);
    dialog->setModal(true);
    return dialog;
}

} // namespace

// The bytes and title are taken by value because a coroutine can outlive its caller's arguments.
// The context is used only before the first suspension, so it may go away while the preview is
// open.
QCoro::Task<void> showActionImagePreview(QWidget* context, QByteArray imageBytes, QString title) {
    QPointer<QDialog> dialog = buildPreview(context, imageBytes, title, kActionLook);
    Completion<void> closed;
    QObject::connect(dialog, &QDialog::finished, dialog, [closed](int) { closed.setValue(); });
    // A widget reports its end before its guards are cleared: the flag, not the guard, says the
    // dialog is being taken apart when this resumes from there.
    auto gone = std::make_shared<bool>(false);
    // This covers a dialog destroyed without being closed, for example along with its parent
    // window; the waiting coroutine still resumes. The flag is shared because after a normal close
    // this handler runs later, when deleteLater takes effect and the coroutine's own locals may be
    // gone.
    QObject::connect(dialog, &QObject::destroyed, [closed, gone]() {
        *gone = true;
        closed.setValue();
    });
    dialog->open();
    co_await closed;
    if (!*gone && dialog) {
        dialog->deleteLater();
    }
}

void showClientPhotoPreview(QWidget* context, const QByteArray& imageBytes, const QString& title) {
    QDialog* dialog = buildPreview(context, imageBytes, title, kClientLook);
    // Nobody waits for it, so it goes once closed (a rejected dialog is only hidden).
    QObject::connect(dialog, &QDialog::finished, dialog, &QObject::deleteLater);
    dialog->open();
}

} // namespace corvane::actions
