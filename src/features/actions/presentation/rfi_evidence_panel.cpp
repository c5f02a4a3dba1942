/*
 * Builds a panel that lists evidence entries and turns clicks into calls of three callbacks, all
 * of which must hold a function because they are called unchecked. The constructor lays out the
 * fixed parts once and leaves an empty layout for the rows. show() does the rest: it sets the
 * upload button's text, icon and ring and rebuilds the rows, so the button has no text until the
 * first call. Entries are parsed only for display; the callbacks get back the Json entry exactly
 * as it was handed in.
 */
#include "features/actions/presentation/rfi_evidence_panel.h"

#include "features/actions/domain/rfi_evidence.h"
#include "features/actions/presentation/record_glyphs.h"
#include "shared/widgets/progress_ring.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QVBoxLayout>

namespace corvane::actions {

namespace {

const QColor kEvidenceInk(0x4F, 0x46, 0xE5);

// A file without an upload time gets a general label instead of a date. Otherwise the time is
// converted to local time first, and the day is padded to two digits, as in "05 Sep".
QString rfiEvidenceUploadedLine(const RfiEvidenceFile& file) {
    if (!file.uploadedAt) {
        return QStringLiteral("Supporting evidence");
    }
    static const QLocale english = QLocale::c(); // "Sep", as every other date; en_GB writes "Sept"
    return QStringLiteral("Uploaded ") +
           english.toString(file.uploadedAt->toLocal().toQDateTime(), QStringLiteral("dd MMM yyyy HH:mm"));
}

// The 20 pixel picture sits in a fixed 24 pixel box, which leaves 2 pixels on each side. The
// parent owns the label.
QLabel* evidenceGlyph(const QString& meaning, QWidget* parent) {
    auto* glyph = new QLabel(parent);
    glyph->setPixmap(recordGlyphPixmap(meaning, kEvidenceInk, 20));
    glyph->setFixedSize(24, 24);
    glyph->setAlignment(Qt::AlignCenter);
    return glyph;
}

} // namespace

// The open and remove callbacks are kept as members because show() connects them to new buttons
// each time. The upload button is made once, so its lambda holds the only copy of onUpload that
// the panel needs.
RfiEvidenceFilesPanel::RfiEvidenceFilesPanel(std::function<void()> onUpload, std::function<void(const Json&)> onOpen,
                                             std::function<void(const Json&)> onRemove, QWidget* parent)
    : QFrame(parent), m_onOpen(std::move(onOpen)), m_onRemove(std::move(onRemove)) {
    setObjectName(QStringLiteral("rfiEvidencePanel"));
    // The id selector keeps the border and background on the panel itself. A bare rule would also
    // reach the child labels and frames.
    setStyleSheet(QStringLiteral("#rfiEvidencePanel { background: #F8FAFC; border: 1px solid #DCE3EE; border-radius: 14px; }"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(14, 12, 14, 12);
    column->setSpacing(10);

    auto* titleRow = new QHBoxLayout();
    titleRow->setSpacing(10);
    titleRow->addWidget(evidenceGlyph(QStringLiteral("conversation"), this), 0, Qt::AlignTop);
    auto* words = new QVBoxLayout();
    words->setSpacing(2);
    auto* heading = new QLabel(QStringLiteral("Client response evidence"), this);
    heading->setStyleSheet(QStringLiteral("font-weight: 900;"));
    auto* line = new QLabel(QStringLiteral("Upload specifications, drawings, emails or PDFs received outside the client link."), this);
    line->setWordWrap(true);
    line->setProperty("corvaneRole", QStringLiteral("fieldHint"));
    words->addWidget(heading);
    words->addWidget(line);
    // The stretch of 1 gives the words the spare width, which keeps the upload button at the right
    // edge.
    titleRow->addLayout(words, 1);
    m_upload = new QPushButton(this);
    m_upload->setObjectName(QStringLiteral("rfiEvidenceUpload"));
    m_upload->setProperty("buttonKind", QStringLiteral("outlined"));
    connect(m_upload, &QPushButton::clicked, this, [onUpload] { onUpload(); });
    // The ring is a child of the button and is in no layout, so show() has to place it by hand.
    m_ring = new ProgressRing(kEvidenceInk, m_upload);
    m_ring->setObjectName(QStringLiteral("rfiEvidenceUploadRing"));
    m_ring->setFixedSize(16, 16);
    m_ring->hide();
    titleRow->addWidget(m_upload, 0, Qt::AlignTop);
    column->addLayout(titleRow);

    // A nested layout gives the rows a fixed place: however often they are rebuilt, they stay
    // between the title row and the closing hint.
    m_rows = new QVBoxLayout();
    m_rows->setSpacing(6);
    column->addLayout(m_rows);

    auto* closing = new QLabel(
        QStringLiteral("After checking the evidence, set the RFI status above to Approved or Closed and save the record."), this);
    closing->setObjectName(QStringLiteral("rfiEvidenceHint"));
    closing->setWordWrap(true);
    closing->setProperty("corvaneRole", QStringLiteral("fieldHint"));
    column->addWidget(closing);
}

// This overload hides QWidget::show(), so making the panel itself visible through this type needs
// QWidget::show() or setVisible(true). Calling it twice with the same arguments gives the same
// rows, since nothing is carried over.
void RfiEvidenceFilesPanel::show(const QList<Json>& files, bool uploading) {
    m_upload->setEnabled(!uploading);
    // The leading spaces make room for the ring, which covers the button from x = 10 to x = 26.
    m_upload->setText(uploading ? QStringLiteral("      Uploading") : QStringLiteral("Upload evidence"));
    m_upload->setIcon(uploading ? QIcon() : recordGlyphIcon(QStringLiteral("upload"), kEvidenceInk));
    // Comes after the text and icon are set, because the size hint depends on them. The hint is
    // used since the button may not have been laid out yet; with a hint of 32 the 16 pixel ring
    // lands at y = 8.
    m_ring->move(10, (m_upload->sizeHint().height() - m_ring->height()) / 2);
    m_ring->setVisible(uploading);

    // takeAt() hands over the layout item but leaves its widget a child of the panel, so both have
    // to be disposed of. It returns null once the layout is empty, which ends the loop.
    while (QLayoutItem* item = m_rows->takeAt(0)) {
        if (QWidget* old = item->widget()) {
            // deleteLater() waits for the event loop, so without hide() the old row would stay
            // visible among the new ones. Deleting at once is no option either: an Open click runs
            // its callback directly, and that button must outlive its own signal if the callback
            // ends up here.
            old->hide();
            old->deleteLater();
        }
        delete item;
    }
    if (files.isEmpty()) {
        auto* none = new QLabel(QStringLiteral("No response evidence uploaded."), this);
        none->setObjectName(QStringLiteral("rfiEvidenceNone"));
        none->setStyleSheet(QStringLiteral("color: #667085;"));
        m_rows->addWidget(none);
        return;
    }
    for (const Json& entry : files) {
        const RfiEvidenceFile file = rfiEvidenceFile(entry);
        auto* row = new QFrame(this);
        row->setObjectName(QStringLiteral("rfiEvidenceRow"));
        row->setStyleSheet(QStringLiteral("#rfiEvidenceRow { background: #FFFFFF; border: 1px solid #E1E7F0; border-radius: 10px; }"));
        auto* layout = new QHBoxLayout(row);
        layout->setContentsMargins(10, 6, 6, 6);
        layout->setSpacing(10);
        layout->addWidget(evidenceGlyph(QStringLiteral("assignment"), row));
        auto* words = new QVBoxLayout();
        words->setSpacing(0);
        auto* title = new QLabel(file.label, row);
        title->setObjectName(QStringLiteral("rfiEvidenceTitle"));
        // The label comes from data. Without this, QLabel would guess the format and could render
        // a name containing tags as rich text.
        title->setTextFormat(Qt::PlainText);
        title->setStyleSheet(QStringLiteral("font-weight: 800;"));
        auto* uploaded = new QLabel(rfiEvidenceUploadedLine(file), row);
        uploaded->setObjectName(QStringLiteral("rfiEvidenceUploaded"));
        uploaded->setStyleSheet(QStringLiteral("color: #667085;"));
        words->addWidget(title);
        words->addWidget(uploaded);
        layout->addLayout(words, 1);
        auto* open = new QPushButton(recordGlyphIcon(QStringLiteral("enlarge"), kEvidenceInk), QStringLiteral("Open"), row);
        open->setObjectName(QStringLiteral("rfiEvidenceOpen"));
        open->setProperty("buttonKind", QStringLiteral("text"));
        // The lambda copies the entry, because the list passed to show() need not exist any more
        // when the user clicks.
        connect(open, &QPushButton::clicked, this, [this, entry] { m_onOpen(entry); });
        auto* remove = new QPushButton(recordGlyphIcon(QStringLiteral("delete"), QColor(0xD9, 0x2D, 0x20)), QString(), row);
        remove->setObjectName(QStringLiteral("rfiEvidenceRemove"));
        // The button has only an icon, so the tooltip and the accessible name are the only words
        // that say what it does.
        remove->setToolTip(QStringLiteral("Remove evidence"));
        remove->setAccessibleName(QStringLiteral("Remove evidence"));
        remove->setProperty("buttonKind", QStringLiteral("text"));
        // Queued: removing rebuilds the rows, which deletes this button.
        connect(remove, &QPushButton::clicked, this, [this, entry] { m_onRemove(entry); }, Qt::QueuedConnection);
        layout->addWidget(open);
        layout->addWidget(remove);
        m_rows->addWidget(row);
    }
}

} // namespace corvane::actions
