/*
 * Provides two form pieces: a drawing chooser with a button for marking a location, and a strip of
 * photo thumbnails with mark-up and remove badges. Neither changes a record itself; choices leave
 * through callbacks, and the chooser's show() puts the current state back on screen. A photo is
 * identified by its own string, which is what the callbacks receive. Marking up runs as a
 * coroutine that can outlast the thumbnail it started from, so it watches that widget through a
 * QPointer.
 */
#include "features/actions/presentation/survey_evidence_pieces.h"

#include "core/async/tasks.h"
#include "features/actions/media/inline_image_bytes.h"
#include "features/actions/presentation/action_image_preview.h"
#include "features/actions/presentation/desktop_photo_markup_dialog.h"
#include "features/actions/presentation/editor_form_pieces.h"
#include "features/actions/presentation/record_glyphs.h"
#include "features/actions/presentation/record_thumbnail_cache.h"

#include <QHBoxLayout>
#include <QHash>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QPushButton>

namespace corvane::actions {

namespace {

constexpr int kEvidenceThumbWidth = 108;
constexpr int kEvidenceThumbHeight = 74;
constexpr int kEvidenceBadge = 24;

QPushButton* roundEvidenceButton(const char* name, const QString& glyph, const QString& fill, const QString& tip,
                                 QWidget* parent) {
    auto* button = new QPushButton(recordGlyphIcon(glyph, Qt::white), QString(), parent);
    button->setObjectName(QLatin1String(name));
    button->setToolTip(tip);
    button->setAccessibleName(tip);
    button->setFixedSize(kEvidenceBadge, kEvidenceBadge);
    button->setCursor(Qt::PointingHandCursor);
    // The first arg() fills %1 and the second %2. A radius of 24 / 2 = 12 turns the square button
    // into a circle.
    button->setStyleSheet(QStringLiteral("QPushButton { background: %1; border: none; border-radius: %2px; padding: 0; }")
                              .arg(fill)
                              .arg(kEvidenceBadge / 2));
    return button;
}

// One picture: cropped to fill with rounded corners, or the broken-image box.
class EvidenceThumb : public QWidget {
public:
    EvidenceThumb(const QString& photo, QWidget* parent)
        : QWidget(parent), m_photo(photo) {
        setObjectName(QStringLiteral("photoEvidenceThumb"));
        setFixedSize(kEvidenceThumbWidth, kEvidenceThumbHeight);
        setCursor(Qt::PointingHandCursor);
        // A photo that yields no bytes leaves the picture null, and the null test below also
        // covers a thumbnail that could not be made. The size passed is twice the drawn width, 216
        // for 108.
        if (const auto bytes = inlineImageBytes(photo)) {
            m_picture = recordThumbnail(*bytes, kEvidenceThumbWidth * 2);
        }
        setProperty("broken", m_picture.isNull());
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        // The clip is set before anything is drawn, so the picture and the broken-image box both
        // get the rounded corners.
        QPainterPath shape;
        shape.addRoundedRect(QRectF(rect()), 8, 8);
        painter.setClipPath(shape);
        if (m_picture.isNull()) {
            painter.fillRect(rect(), QColor(0xEF, 0xF3, 0xFA));
            painter.drawPixmap((width() - 26) / 2, (height() - 26) / 2,
                               recordGlyphPixmap(QStringLiteral("broken-image"), QColor(0x98, 0xA2, 0xB3), 26));
            return;
        }
        // Scales until both sides are covered and lets the clip cut the rest. A 200 by 100 picture
        // becomes 148 by 74 and starts at x = (108 - 148) / 2 = -20, losing 20 pixels left and
        // right.
        const QSizeF scaled = QSizeF(m_picture.size()).scaled(QSizeF(size()), Qt::KeepAspectRatioByExpanding);
        const QRectF target((width() - scaled.width()) / 2, (height() - scaled.height()) / 2, scaled.width(),
                            scaled.height());
        painter.drawImage(target, m_picture);
        painter.drawPixmap(4, 4, recordGlyphPixmap(QStringLiteral("enlarge"), Qt::white, 14));
    }

    // Acts on release inside the thumbnail, so a press can be taken back by dragging out. The
    // badges are child buttons that handle their own clicks, so they do not open the preview. The
    // bytes are read again from the photo string because the stored picture is only a thumbnail;
    // if there are none, nothing opens.
    void mouseReleaseEvent(QMouseEvent* event) override {
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
            if (const auto bytes = safeInlineImageBytes(m_photo)) {
                fireAndForget(showActionImagePreview(this, *bytes, QStringLiteral("Evidence")));
            }
        }
    }

private:
    QString m_photo;
    QImage m_picture;
};

// The parameters are taken by value because the coroutine goes on after its caller has returned,
// when references could dangle.
QCoro::Task<void> markUpEvidence(QPointer<QWidget> context, QString photo,
                                 std::function<void(const QString&, const QString&)> onMarkedUp) {
    const QString title = QStringLiteral("Mark up evidence");
    const std::optional<QString> marked = co_await showDesktopPhotoMarkup(context, photo, title);
    // The thumbnail may have been deleted while the dialog was open, so the context is tested
    // after the wait. No result or an empty one leaves the photo as it is; otherwise the callback
    // gets the old photo, to find it by, and the marked one.
    if (context && marked && !marked->isEmpty()) {
        onMarkedUp(photo, *marked);
    }
}

} // namespace

SiteSurveyDrawingSelector::SiteSurveyDrawingSelector(QList<ProjectActionItem> drawings,
                                                     std::function<void(std::optional<QString>)> onChange,
                                                     std::function<void()> onMarkLocation, QWidget* parent)
    : QWidget(parent), m_drawings(std::move(drawings)) {
    setObjectName(QStringLiteral("surveyDrawingSelector"));
    m_field = new ElidedComboBox;
    m_field->setObjectName(QStringLiteral("actionEditDrawing"));
    m_field->setAccessibleName(QStringLiteral("Plan drawing"));
    // This entry carries no data, which is how the handler below tells "none" from a drawing. It
    // also moves each drawing to its list position plus one, which show() relies on.
    m_field->addItem(recordGlyphIcon(QStringLiteral("map"), QColor(0x66, 0x70, 0x85)), QStringLiteral("No drawing selected"));
    // Two uploads of one file share a title: their reference, else their place in the list, tells them apart.
    QHash<QString, int> sameTitle;
    // The titles are counted in a pass of their own, since the first of two equal titles must
    // already be known as a duplicate when it is labelled.
    for (const ProjectActionItem& drawing : m_drawings) {
        ++sameTitle[drawing.title];
    }
    QHash<QString, int> seen;
    for (const ProjectActionItem& drawing : m_drawings) {
        QString shown = drawing.title;
        if (sameTitle.value(drawing.title) > 1) {
            const int place = ++seen[drawing.title];
            const QString reference = drawing.reference.value_or(QString()).trimmed();
            shown += reference.isEmpty() ? QStringLiteral(" (%1)").arg(place) : QStringLiteral(" \u00B7 ") + reference;
        }
        m_field->addItem(shown, drawing.id);
        m_field->setItemData(m_field->count() - 1, shown, Qt::ToolTipRole);
    }
    // activated fires only when the user picks an entry. currentIndexChanged would also fire from
    // setCurrentIndex() in show() and report a choice nobody made.
    connect(m_field, &QComboBox::activated, this, [this, onChange](int index) {
        const QVariant value = m_field->itemData(index);
        onChange(value.isValid() ? std::optional<QString>(value.toString()) : std::nullopt);
    });
    // Made without a parent; adding it to the row layout below makes it a child of this widget.
    m_mark = new QPushButton;
    m_mark->setObjectName(QStringLiteral("actionEditMarkLocation"));
    m_mark->setProperty("buttonKind", QStringLiteral("outlined"));
    connect(m_mark, &QPushButton::clicked, this, [onMarkLocation] { onMarkLocation(); });

    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(12);
    row->addWidget(labelledFormField(QStringLiteral("Plan drawing"), m_field), 1, Qt::AlignBottom);
    row->addWidget(m_mark, 0, Qt::AlignBottom);
}

// Hides QWidget::show() for callers using this type. The stored value may be a drawing's id or its
// display reference, and the first match wins. No value, or one that matches nothing, selects the
// "No drawing selected" entry.
void SiteSurveyDrawingSelector::show(const std::optional<QString>& drawingId, bool hasLocation) {
    int index = 0;
    if (drawingId) {
        for (int at = 0; at < m_drawings.size(); ++at) {
            if (m_drawings[at].id == *drawingId || m_drawings[at].displayReference() == *drawingId) {
                // Skips the entry without a drawing: the third drawing, at 2, is entry 3.
                index = at + 1;
                break;
            }
        }
    }
    m_field->setCurrentIndex(index);
    m_mark->setText(hasLocation ? QStringLiteral("Update location") : QStringLiteral("Mark location"));
    m_mark->setIcon(recordGlyphIcon(QStringLiteral("map"), QColor(0x4F, 0x46, 0xE5)));
    // Without a chosen drawing there is no plan to mark a location on.
    m_mark->setEnabled(drawingId.has_value());
}

// The strip is filled once, here; a changed list of photos needs a new preview.
PhotoEvidencePreview::PhotoEvidencePreview(QStringList photos, std::function<void(const QString&)> onRemove,
                                           std::function<void(const QString&, const QString&)> onMarkedUp,
                                           QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("photoEvidencePreview"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(10);
    for (const QString& photo : photos) {
        auto* thumb = new EvidenceThumb(photo, this);
        auto* markUp = roundEvidenceButton("photoEvidenceMarkUp", QStringLiteral("edit"), QStringLiteral("#6C63FF"),
                                           QStringLiteral("Mark up"), thumb);
        // The badges are placed by hand, which works because the thumbnail has a fixed size: this
        // one at y = 74 - 24 - 4 = 46 in the lower left corner, the remove badge at x = 108 - 24 -
        // 4 = 80 in the upper right.
        markUp->move(4, kEvidenceThumbHeight - kEvidenceBadge - 4);
        // Becomes null when the thumbnail is deleted, which a plain pointer held by the coroutine
        // would not show.
        QPointer<QWidget> context(thumb);
        connect(markUp, &QPushButton::clicked, thumb,
                [context, photo, onMarkedUp] { fireAndForget(markUpEvidence(context, photo, onMarkedUp)); });
        auto* remove = roundEvidenceButton("photoEvidenceRemove", QStringLiteral("delete"),
                                           QStringLiteral("rgba(0, 0, 0, 158)"), QStringLiteral("Remove"), thumb);
        remove->move(kEvidenceThumbWidth - kEvidenceBadge - 4, 4);
        // Queued: the remove callback rebuilds the preview, which deletes this button.
        connect(remove, &QPushButton::clicked, thumb, [onRemove, photo] { onRemove(photo); }, Qt::QueuedConnection);
        row->addWidget(thumb);
    }
    // Takes up the spare width, so the thumbnails stay together on the left.
    row->addStretch(1);
}

} // namespace corvane::actions
