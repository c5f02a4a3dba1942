/*
 * Shows an image in a frameless modal dialog laid over the window it was opened from.
 * showMobileInlineImagePreview() builds and opens it, and the constructor decodes the bytes and
 * keeps the full title in a property. Size and title text are settled in showEvent(), since only
 * then is the width known to which twoLines() cuts the title.
 */
#include "features/mobile/presentation/widgets/mobile_image_preview.h"

#include "core/theme/site_app_palette.h"
#include "features/actions/presentation/zoomable_image_view.h"

#include <QFontMetrics>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QToolButton>
#include <QVBoxLayout>

namespace corvane::mobile {

namespace {

constexpr int kInset = 16;

// At most two lines of the label's width, the last ending in an ellipsis when cut.
QString twoLines(const QString& text, const QFont& font, int width) {
    const QFontMetrics metrics(font);
    // A text that fits, or a width that is not positive, gives the text back unchanged on one
    // line.
    if (width <= 0 || metrics.horizontalAdvance(text) <= width) {
        return text;
    }
    int cut = 0;
    // Measures ever longer beginnings, so `cut` ends as the length of the longest one that fits.
    for (int length = 1; length <= text.size(); ++length) {
        if (metrics.horizontalAdvance(text.left(length)) > width) {
            break;
        }
        cut = length;
    }
    // Looks one character past the cut, so a space right there counts as the break. With "Site
    // photo north" and a cut of 10 the first line is "Site photo"; with a cut of 8 it goes back to
    // "Site". A word without a space before it is broken where the width ends.
    const int space = text.left(cut + 1).lastIndexOf(u' ');
    if (space > 0 && cut < text.size()) {
        cut = space;
    }
    const QString first = text.left(cut).trimmed();
    const QString second = metrics.elidedText(text.mid(cut).trimmed(), Qt::ElideRight, width);
    return first + u'\n' + second;
}

} // namespace

MobileInlineImagePreview::MobileInlineImagePreview(QWidget* context, const QByteArray& bytes, const QString& title)
    : QDialog(context ? context->window() : nullptr, Qt::FramelessWindowHint | Qt::Dialog) {
    setObjectName(QStringLiteral("mobileImagePreview"));
    setModal(true);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 14, 16, 16);
    layout->setSpacing(12);
    auto* header = new QHBoxLayout();
    m_title = new QLabel(this);
    m_title->setObjectName(QStringLiteral("mobileImagePreviewTitle"));
    QFont font(QStringLiteral("Inter"));
    font.setPixelSize(18);
    font.setWeight(QFont::Black);
    m_title->setFont(font);
    m_title->setStyleSheet(QStringLiteral("color: white;"));
    // The label's own text is replaced by the cut one, so the whole title is kept here for
    // showEvent() to cut anew at each showing.
    m_title->setProperty("fullTitle", title);
    // The title is cut to the dialog's width, never the other way round.
    m_title->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    m_title->setMinimumWidth(1);
    m_title->setText(title);
    header->addWidget(m_title, 1);
    auto* close = new QToolButton(this);
    close->setObjectName(QStringLiteral("mobileImagePreviewClose"));
    close->setToolTip(QStringLiteral("Close"));
    close->setText(QStringLiteral("\u2715"));
    close->setAutoRaise(true);
    close->setStyleSheet(QStringLiteral("QToolButton { color: white; font-size: 20px; border: none; padding: 6px; }"));
    connect(close, &QToolButton::clicked, this, &QDialog::accept);
    header->addWidget(close, 0, Qt::AlignTop);
    layout->addLayout(header);
    m_view = new actions::ZoomableImageView(QImage::fromData(bytes), 0.75, 5.0, this);
    m_view->setObjectName(QStringLiteral("mobileImagePreviewImage"));
    layout->addWidget(m_view, 1);
}

void MobileInlineImagePreview::showEvent(QShowEvent* event) {
    if (QWidget* host = parentWidget()) {
        const QRect area(host->mapToGlobal(QPoint(0, 0)), host->size());
        // Set before the title is cut, because the cut uses width(). A host of 1000 by 700 gives a
        // dialog of 968 by 668; without a parent the dialog keeps its own size.
        setGeometry(area.adjusted(kInset, kInset, -kInset, -kInset));
    }
    const QString title = m_title->property("fullTitle").toString();
    // Takes off the two side margins of 16 and a further 48 beside the title: at 968 wide the
    // title gets 888.
    m_title->setText(twoLines(title, m_title->font(), width() - 32 - 48));
    QDialog::showEvent(event);
}

void MobileInlineImagePreview::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), site_app_palette::page());
}

MobileInlineImagePreview* showMobileInlineImagePreview(QWidget* context, const QByteArray& bytes, const QString& title) {
    auto* preview = new MobileInlineImagePreview(context, bytes, title);
    // The returned pointer is valid only until the dialog closes; a caller that keeps it longer
    // needs a QPointer.
    preview->setAttribute(Qt::WA_DeleteOnClose);
    preview->open();
    return preview;
}

} // namespace corvane::mobile
