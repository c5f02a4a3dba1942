/*
 * Builds the parts of a client's review card: headings, notes, the photo evidence panel and the
 * response history. For evidence, the record's photo entries are first sorted into decoded images
 * and plain references, and the panel then turns these into clickable tiles and numbered lines.
 * For history, the journal is first filtered down to what the client may see, and the panel draws
 * one frame for each entry left. The widgets made by the free functions have no parent, so the
 * caller must put them into a layout or delete them.
 */
#include "features/actions/presentation/client_review/client_review_card_parts.h"

#include "features/actions/media/inline_image_bytes.h"
#include "features/actions/presentation/action_image_preview.h"
#include "features/actions/presentation/record_glyphs.h"

#include <QColor>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QVBoxLayout>

#include <algorithm>

namespace corvane::actions {

namespace {

constexpr int kReviewEvidenceTileWidth = 178;
constexpr int kReviewEvidenceTileImageHeight = 112;

// The label starts without a parent and gets one from the layout it is added to. `style` must be
// bare declarations, since they are placed inside the rule's braces.
QLabel* reviewCardText(const QString& text, const QString& style) {
    auto* label = new QLabel(text);
    label->setWordWrap(true);
    label->setStyleSheet(QStringLiteral("QLabel { background: transparent; %1 }").arg(style));
    return label;
}

// A rounded inset of the card in `fill`, its border a shade of it.
QFrame* reviewCardInset(const QString& name, const QString& fill, const QString& border) {
    auto* inset = new QFrame;
    inset->setObjectName(name);
    // The rule is tied to the object name, so the labels inside do not take on the border.
    // Renaming the frame later would lose its look.
    inset->setStyleSheet(QStringLiteral("#%1 { background: %2; border: 1px solid %3; border-radius: 8px; }").arg(name, fill, border));
    return inset;
}

QLabel* reviewHistoryPill(const QString& label, const QString& value, const QColor& colour) {
    auto* pill = new QLabel(label + QStringLiteral(": ") + value);
    pill->setObjectName(QStringLiteral("clientReviewHistoryPill"));
    QColor ground = colour;
    // The alpha goes on a copy, so `colour` stays opaque for the words. The ground is written out
    // with HexArgb below because the plain name() drops the alpha.
    ground.setAlphaF(0.12);
    // The words in a deep shade of the colour: the colour itself is too pale on its own tint.
    pill->setStyleSheet(QStringLiteral("QLabel { color: %1; background: %2; border-radius: 9px; padding: 2px 8px; font-weight: 700; }")
                            .arg(colour.darker(200).name(), ground.name(QColor::HexArgb)));
    return pill;
}

// The side that wrote the entry sets its look: amber bar, border and status pill on a cream ground
// for the contractor, blue on white otherwise. Each optional part adds its widget only when it has
// a value.
QWidget* reviewHistoryEntry(const ActionJournalDisplayEntry& entry) {
    // These constructors take a plain RGB number and make the colour opaque, so no alpha byte is
    // needed.
    const QColor accent = entry.isContractorSide ? QColor(0xF59E0B) : QColor(0x0EA5E9);
    const QColor grey(0x64748B);
    auto* frame = reviewCardInset(QStringLiteral("clientReviewHistoryEntry"), entry.isContractorSide ? QStringLiteral("#FFFBEB") : QStringLiteral("#FFFFFF"),
                            accent.name());
    auto* row = new QHBoxLayout(frame);
    // There is no left margin, so that the coloured bar sits against the frame's edge.
    row->setContentsMargins(0, 0, 10, 0);
    auto* bar = new QFrame;
    bar->setFixedWidth(4);
    bar->setStyleSheet(QStringLiteral("background: %1; border: none; border-radius: 2px;").arg(accent.name()));
    row->addWidget(bar);
    auto* column = new QVBoxLayout;
    column->setContentsMargins(4, 8, 0, 8);
    column->setSpacing(6);
    auto* heading = new QHBoxLayout;
    heading->addWidget(reviewCardText(entry.label, QStringLiteral("font-weight: 700; color: #0F172A;")), 1);
    if (entry.dateText) {
        heading->addWidget(reviewCardText(*entry.dateText, QStringLiteral("color: #64748B;")), 0, Qt::AlignRight);
    }
    column->addLayout(heading);
    auto* pills = new QHBoxLayout;
    if (entry.status) {
        pills->addWidget(reviewHistoryPill(QStringLiteral("Status"), *entry.status, accent));
    }
    if (entry.responder) {
        // The same field is labelled "By" for the contractor's side and "Organisation" for the
        // client's.
        pills->addWidget(reviewHistoryPill(entry.isContractorSide ? QStringLiteral("By") : QStringLiteral("Organisation"), *entry.responder, grey));
    }
    if (entry.signature) {
        pills->addWidget(reviewHistoryPill(QStringLiteral("Signed by"), *entry.signature, grey));
    }
    // Keeps the pills at their natural width on the left.
    pills->addStretch();
    column->addLayout(pills);
    if (entry.comment) {
        column->addWidget(reviewCardText(QStringLiteral("Comment"), QStringLiteral("color: #64748B; font-weight: 700;")));
        column->addWidget(reviewCardText(*entry.comment, QStringLiteral("color: #0F172A;")));
    }
    row->addLayout(column, 1);
    return frame;
}

} // namespace

QWidget* clientReviewSectionHeader(const QString& glyph, const QString& title, const QString& subtitle) {
    auto* header = new QWidget;
    auto* row = new QHBoxLayout(header);
    row->setContentsMargins(0, 0, 0, 0);
    auto* icon = reviewCardText(glyph, QStringLiteral("color: #1D4ED8; font-size: 18px; font-weight: 700;"));
    // Wrapping is switched off again and the width fixed, so titles line up whichever glyph is
    // used.
    icon->setWordWrap(false);
    icon->setFixedWidth(24);
    row->addWidget(icon, 0, Qt::AlignTop);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(0);
    texts->addWidget(reviewCardText(title, QStringLiteral("color: #0F172A; font-weight: 700; font-size: 15px;")));
    texts->addWidget(reviewCardText(subtitle, QStringLiteral("color: #64748B;")));
    row->addLayout(texts, 1);
    return header;
}

QWidget* clientReviewNote(const QString& label, const QString& text) {
    auto* note = new QWidget;
    auto* column = new QVBoxLayout(note);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(2);
    column->addWidget(reviewCardText(label, QStringLiteral("color: #64748B; font-weight: 700;")));
    auto* body = reviewCardText(text, QStringLiteral("color: #0F172A;"));
    // Lets the reader select and copy the text; the label above it stays plain.
    body->setTextInteractionFlags(Qt::TextSelectableByMouse);
    column->addWidget(body);
    return note;
}

// Keeps the order of the entries within each list. For example, a blank entry, an inline image and
// "north wall" give one image and one reference.
ClientPhotoEvidence clientPhotoEvidence(const QStringList& photoUrls) {
    ClientPhotoEvidence evidence;
    for (const QString& entry : photoUrls) {
        const QString photo = entry.trimmed();
        if (photo.isEmpty()) {
            continue;
        }
        if (!photo.startsWith(QStringLiteral("data:image/"))) {
            evidence.references.append(photo);
        } else if (const std::optional<QByteArray> bytes = safeInlineImageBytes(photo)) {
            evidence.images.append(*bytes);
        }
    }
    return evidence;
}

// Shows the empty notice only when there are neither images nor references; otherwise a count,
// then the tiles, then the references. The tiles keep their own image data, so `evidence` need not
// outlive the call.
QWidget* clientEvidencePanel(const ClientPhotoEvidence& evidence, int columns) {
    auto* panel = reviewCardInset(QStringLiteral("clientReviewEvidence"), QStringLiteral("#FFFFFF"), QStringLiteral("#E2E8F0"));
    auto* column = new QVBoxLayout(panel);
    column->setContentsMargins(12, 10, 12, 12);
    column->addWidget(reviewCardText(QStringLiteral("Photo evidence"), QStringLiteral("color: #0F172A; font-weight: 700;")));
    const qsizetype count = evidence.images.size();
    if (count == 0 && evidence.references.isEmpty()) {
        column->addWidget(reviewCardText(QStringLiteral("No photo evidence attached"), QStringLiteral("color: #64748B;")));
        auto* empty = reviewCardInset(QStringLiteral("clientReviewEvidenceEmpty"), QStringLiteral("#F8FAFC"), QStringLiteral("#CBD5E1"));
        auto* emptyLayout = new QVBoxLayout(empty);
        emptyLayout->setContentsMargins(12, 16, 12, 16);
        auto* text = reviewCardText(QStringLiteral("No photos or evidence references have been attached to this item."), QStringLiteral("color: #475569;"));
        text->setAlignment(Qt::AlignCenter);
        emptyLayout->addWidget(text);
        column->addWidget(empty);
        return panel;
    }
    // The count covers images only: one gives "1 photo attached", three give "3 photos attached",
    // and references alone give "0 photos attached" above their list.
    auto* summary = reviewCardText(QStringLiteral("%1 photo%2 attached").arg(count).arg(count == 1 ? QString() : QStringLiteral("s")),
                             QStringLiteral("color: #64748B;"));
    summary->setObjectName(QStringLiteral("clientReviewEvidenceSummary"));
    column->addWidget(summary);
    if (count > 0) {
        auto* tiles = new QGridLayout;
        tiles->setSpacing(8);
        // A column count of zero or less becomes 1; the division and remainder below would fail on
        // zero.
        const int perRow = std::max(1, columns);
        for (qsizetype index = 0; index < count; ++index) {
            // Tiles fill the grid row by row: with two columns the fifth photo, index 4, lands in
            // row 2, column 0, counting from zero. The captions count from 1.
            tiles->addWidget(new ClientReviewEvidenceTile(evidence.images[index], QStringLiteral("Photo %1").arg(index + 1)),
                             int(index / perRow), int(index % perRow));
        }
        // The tiles use columns 0 to perRow - 1, so this one is empty and takes the spare width,
        // which keeps the tiles together on the left.
        tiles->setColumnStretch(perRow, 1);
        column->addLayout(tiles);
    }
    // References have their own numbering from 1, separate from that of the photos.
    for (qsizetype index = 0; index < evidence.references.size(); ++index) {
        auto* line = reviewCardText(QStringLiteral("%1. %2").arg(index + 1).arg(evidence.references[index]), QStringLiteral("color: #334155;"));
        line->setObjectName(QStringLiteral("clientReviewEvidenceReference"));
        line->setTextInteractionFlags(Qt::TextSelectableByMouse);
        column->addWidget(line);
    }
    return panel;
}

// Filters a list made for this call, so the record itself is not changed. The result may be empty,
// which actionResponseHistoryPanel accepts.
QList<ActionJournalDisplayEntry> clientVisibleActionJournalEntries(const ProjectActionItem& item) {
    QList<ActionJournalDisplayEntry> entries = actionJournalDisplayEntries(item, true);
    entries.removeIf([](const ActionJournalDisplayEntry& entry) {
        // A note of a change replaced on the contractor's side is theirs, not the client's.
        if (entry.sentence) {
            return true;
        }
        // Case and outer spaces are ignored, so " Client Link Issued " is dropped too. An entry
        // without a status stays.
        return entry.status && entry.status->trimmed().toLower() == QStringLiteral("client link issued");
    });
    return entries;
}

// Returns null when there is nothing to show, so check the result before adding it to a layout.
QWidget* actionResponseHistoryPanel(const QList<ActionJournalDisplayEntry>& entries) {
    if (entries.isEmpty()) {
        return nullptr;
    }
    auto* panel = reviewCardInset(QStringLiteral("clientReviewHistory"), QStringLiteral("#F8FAFC"), QStringLiteral("#E2E8F0"));
    auto* column = new QVBoxLayout(panel);
    column->setContentsMargins(12, 10, 12, 12);
    column->setSpacing(8);
    column->addWidget(clientReviewSectionHeader(QStringLiteral("\u21BA"), QStringLiteral("Response history"),
                                                QStringLiteral("Previous replies and decisions for this RFI.")));
    for (const ActionJournalDisplayEntry& entry : entries) {
        column->addWidget(reviewHistoryEntry(entry));
    }
    return panel;
}

// Holds on to the image bytes as given, because the tile shows only a cropped, reduced picture
// while the preview is opened from the full data.
ClientReviewEvidenceTile::ClientReviewEvidenceTile(QByteArray imageBytes, QString label, QWidget* parent)
    : QFrame(parent)
    , m_bytes(std::move(imageBytes))
    , m_label(std::move(label)) {
    setObjectName(QStringLiteral("clientReviewPhoto"));
    setFixedWidth(kReviewEvidenceTileWidth);
    setCursor(Qt::PointingHandCursor);
    setStyleSheet(QStringLiteral("#clientReviewPhoto { background: #F8FAFC; border: 1px solid #E2E8F0; border-radius: 8px; }"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 6);
    auto* picture = new QLabel;
    // The tile's border takes 1 px on each side, which leaves a picture of 176 by 112 px.
    const QSize area(kReviewEvidenceTileWidth - 2, kReviewEvidenceTileImageHeight);
    picture->setFixedSize(area);
    picture->setAlignment(Qt::AlignCenter);
    const QImage image = QImage::fromData(m_bytes);
    // Bytes that do not decode give a null image, and the tile then shows the broken-image glyph
    // instead.
    m_drawable = !image.isNull();
    if (m_drawable) {
        QPixmap shown(area);
        QPainter painter(&shown);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        // Scales the image until it covers the area, then cuts the overhang equally from both
        // sides. An 800 by 600 image becomes 176 by 132, and 10 px go from the top and 10 from the
        // bottom.
        const QImage filled = image.scaled(area, Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation);
        painter.drawImage(QPoint(0, 0), filled, QRect((filled.width() - area.width()) / 2, (filled.height() - area.height()) / 2,
                                                      area.width(), area.height()));
        // The 22 px disc stands 6 px from the top and right edges: it starts at x 148 and ends at
        // 170 of 176. Taking 4 px off each side leaves the 14 px the glyph is drawn at.
        const QRect mark(area.width() - 28, 6, 22, 22);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(15, 23, 42, 160));
        painter.drawEllipse(mark);
        painter.drawPixmap(mark.adjusted(4, 4, -4, -4), recordGlyphPixmap(QStringLiteral("enlarge"), Qt::white, 14));
        // Painting must be finished before the pixmap is handed to the label, as the painter would
        // otherwise still be active on it.
        painter.end();
        picture->setPixmap(shown);
    } else {
        picture->setPixmap(recordGlyphPixmap(QStringLiteral("broken-image"), QColor(0x94A3B8), 32));
        picture->setStyleSheet(QStringLiteral("QLabel { background: #E2E8F0; }"));
    }
    column->addWidget(picture);
    auto* text = reviewCardText(caption(), QStringLiteral("color: #334155; padding: 0 6px;"));
    text->setObjectName(QStringLiteral("clientReviewPhotoCaption"));
    column->addWidget(text);
}

// The hint is added only for display; the preview gets the bare label.
QString ClientReviewEvidenceTile::caption() const {
    return m_label + QStringLiteral(" - click to enlarge");
}

void ClientReviewEvidenceTile::mouseReleaseEvent(QMouseEvent* event) {
    QFrame::mouseReleaseEvent(event);
    // The widget pressed on also receives the release when the pointer has moved away, so the
    // position is checked: dragging off the tile cancels the click. Clicks on the picture or the
    // caption arrive here because plain labels pass them on to their parent.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
        showClientPhotoPreview(this, m_bytes, m_label);
    }
}

} // namespace corvane::actions
