/*
 * Builds the widgets that show one commercial line to the client, from plain values passed in, and
 * hands each finished panel back without a parent so that the caller's layout can take it. The
 * texts, times and decoded photos come ready from the review rules, so the code here decides
 * mostly which parts to leave out when a value is blank. Two widgets react to clicks. The document
 * button starts a coroutine that asks for an address and opens it, and the photo tile hands the
 * bytes it kept to the image preview.
 */
#include "features/commercial/presentation/client_review/client_review_panels.h"

#include "core/async/tasks.h"
#include "core/platform/url_launch/url_launcher.h"
#include "core/theme/corvane_snack_bar.h"
#include "core/theme/readable_ink.h"
#include "features/actions/data/commercial_breakdown_attachment_repository.h"
#include "features/actions/presentation/action_image_preview.h"
#include "features/commercial/domain/commercial_breakdown_figures.h"
#include "features/commercial/domain/statement_money.h"
#include "features/commercial/presentation/client_review/client_review_rules.h"
#include "features/commercial/presentation/commercial_error_text.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QScrollArea>
#include <QVBoxLayout>

namespace corvane::commercial {

namespace {

// The style is a bare list of declarations without a selector, appended after the background, so
// callers pass plain properties. Wrapping is on by default, and callers whose text must stay on
// one line, such as times and counts, switch it off afterwards.
QLabel* panelLabel(const QString& text, const QString& style, QWidget* parent = nullptr) {
    auto* label = new QLabel(text, parent);
    label->setStyleSheet(QStringLiteral("background: transparent; ") + style);
    label->setWordWrap(true);
    return label;
}

// The label also completes the object name, so "Status" gives "historyPillStatus". The pill has no
// parent here and gets one when the row of pills joins the card's layout.
QWidget* historyPill(const QString& label, const QString& value, const QColor& colour) {
    auto* pill = new QLabel(label + QStringLiteral(": ") + value);
    pill->setObjectName(QStringLiteral("historyPill") + label);
    // Fill and border are copies because setAlphaF changes the colour in place, and the ink below
    // still needs the opaque one. The 0.10 here and the 0.10 given to tintOver describe the same
    // background and must change together, or the text colour is chosen against a tint that isn't
    // drawn.
    QColor fill = colour;
    fill.setAlphaF(0.10);
    QColor border = colour;
    border.setAlphaF(0.28);
    pill->setStyleSheet(
        QStringLiteral("QLabel { color: %1; background: %2; border: 1px solid %3; border-radius: 9px;"
                       " padding: 2px 8px; font-size: 11px; font-weight: 800; }")
            .arg(readableInk(colour, tintOver(colour, 0.10)).name(), fill.name(QColor::HexArgb), border.name(QColor::HexArgb)));
    return pill;
}

// Lays out one journal entry from top to bottom: who spoke and when, the pills, the comment and
// the rejected value note. Blank parts add no widget, so an entry without status, signature,
// comment or note shrinks to its heading and the "By" pill.
QWidget* historyEntryCard(const CommercialJournalEntry& entry) {
    const bool contractor = entry.isContractor();
    // The accent marks the speaker, amber for the contractor and blue for the client, and colours
    // both the bar and the status pill. The other pills stay grey.
    const QColor accent = contractor ? QColor(0xF59E0B) : QColor(0x0EA5E9);
    auto* card = new QFrame;
    card->setObjectName(QStringLiteral("clientHistoryEntry"));
    // The id selector keeps the border and white fill on the card itself. A bare declaration would
    // pass down to the labels and give each its own box.
    card->setStyleSheet(QStringLiteral(
        "#clientHistoryEntry { background: white; border: 1px solid #E2E8F0; border-radius: 10px; }"));
    auto* column = new QVBoxLayout(card);
    column->setContentsMargins(12, 10, 12, 10);
    column->setSpacing(6);
    auto* heading = new QHBoxLayout;
    auto* bar = new QFrame(card);
    bar->setFixedSize(18, 4);
    bar->setStyleSheet(QStringLiteral("background: %1; border-radius: 2px;").arg(accent.name()));
    heading->addWidget(bar, 0, Qt::AlignVCenter);
    auto* role =
        panelLabel(contractor ? QStringLiteral("Contractor update") : QStringLiteral("Client response"),
                   QStringLiteral("color: #0F172A; font-weight: 800;"), card);
    role->setObjectName(QStringLiteral("clientHistoryRole"));
    heading->addWidget(role, 1);
    const QString time = clientReviewHistoryTime(entry);
    if (!time.isEmpty()) {
        auto* when = panelLabel(time, QStringLiteral("color: #475569; font-size: 11px;"), card);
        when->setObjectName(QStringLiteral("clientHistoryTime"));
        // With wrapping off the time keeps its full width, and the role label, added with stretch
        // 1, takes what remains and pushes the time to the right edge.
        when->setWordWrap(false);
        heading->addWidget(when);
    }
    column->addLayout(heading);
    auto* pills = new QHBoxLayout;
    pills->setSpacing(6);
    if (!entry.status.trimmed().isEmpty()) {
        pills->addWidget(historyPill(QStringLiteral("Status"), entry.status.trimmed(), accent));
    }
    // This pill is always present: a responder of only spaces falls back to the role's name, while
    // " QS " is shown as "QS".
    const QString by =
        reviewFallback(entry.responder, contractor ? QStringLiteral("Contractor") : QStringLiteral("Client"));
    pills->addWidget(historyPill(QStringLiteral("By"), by, QColor(0x64748B)));
    if (!entry.signature.trimmed().isEmpty()) {
        pills->addWidget(historyPill(QStringLiteral("Signed"), entry.signature.trimmed(), QColor(0x64748B)));
    }
    // The stretch takes the spare width, so the pills stay at their natural size on the left.
    pills->addStretch(1);
    column->addLayout(pills);
    if (!entry.comment.trimmed().isEmpty()) {
        column->addWidget(panelLabel(QStringLiteral("Comment"),
                                     QStringLiteral("color: #475569; font-size: 11px; font-weight: 700;"),
                                     card));
        auto* comment = panelLabel(entry.comment.trimmed(), QStringLiteral("color: #0F172A;"), card);
        comment->setObjectName(QStringLiteral("clientHistoryComment"));
        column->addWidget(comment);
    }
    if (!entry.rejectedValueNote.trimmed().isEmpty()) {
        auto* note = panelLabel(entry.rejectedValueNote.trimmed(),
                                QStringLiteral("color: #7C2D12; font-weight: 700;"), card);
        note->setObjectName(QStringLiteral("clientHistoryRejectedNote"));
        column->addWidget(note);
    }
    return card;
}

// Parameters are taken by value because the coroutine goes on after the click handler has
// returned, when references to the button's members could dangle. The button is held by a guarded
// pointer for the same reason: the page may delete it while the address is being fetched.
QCoro::Task<void> openAttachment(QPointer<QWidget> button, QString storagePath, QString projectId,
                                 QString token) {
    try {
        const CommercialBreakdownAttachmentRepository repository;
        const QString address = co_await repository.createReviewUrl(storagePath, projectId, token);
        co_await openExternalUrl(address);
    } catch (...) {
        // The exception has to be read inside the handler, where it is still current. Everything
        // is caught here because the coroutine is started without a caller that waits for it and
        // could deal with a failure.
        const QString reason = commercialErrorText(std::current_exception());
        // If the button has gone there is nothing left to anchor the snack bar to, and the failure
        // is dropped quietly.
        if (button) {
            showCorvaneSnackBar(button, QStringLiteral("The attachment could not open. ") + reason);
        }
    }
}

} // namespace

// Keeps the order of the entries and neither sorts nor limits them; recentClientReviewHistory does
// both. An empty list still gives a panel with its heading. The flag selects the amber frame and
// the note independently of what the entries contain.
QWidget* clientResponseHistoryPanel(const std::vector<CommercialJournalEntry>& entries,
                                    bool contractorUpdate) {
    auto* panel = new QFrame;
    panel->setObjectName(QStringLiteral("clientResponseHistoryPanel"));
    panel->setStyleSheet(contractorUpdate
                             ? QStringLiteral("#clientResponseHistoryPanel { background: #FFFBEB; border: "
                                              "1px solid #F59E0B; border-radius: 12px; }")
                             : QStringLiteral("#clientResponseHistoryPanel { background: #FAFAFA; border: "
                                              "1px solid #E5E7EB; border-radius: 12px; }"));
    auto* column = new QVBoxLayout(panel);
    column->setContentsMargins(14, 12, 14, 12);
    column->setSpacing(8);
    column->addWidget(panelLabel(QStringLiteral("Response history"),
                                 QStringLiteral("color: #0F172A; font-weight: 900;"), panel));
    if (contractorUpdate) {
        auto* note = panelLabel(QStringLiteral("Contractor update since your last response."),
                                QStringLiteral("color: #7C2D12; font-weight: 700;"), panel);
        note->setObjectName(QStringLiteral("clientContractorUpdateNote"));
        column->addWidget(note);
    }
    for (const CommercialJournalEntry& entry : entries) {
        // The column already belongs to the panel, so adding the card here also makes the panel
        // its parent and owner.
        column->addWidget(historyEntryCard(entry));
    }
    return panel;
}

// Copies what it needs out of the attachment, so the button doesn't depend on the line's list
// staying alive. The content type is compared exactly and with case: "application/pdf" gives the
// document glyph, and anything else gives the picture glyph.
ClientBreakdownAttachmentButton::ClientBreakdownAttachmentButton(
    const CommercialBreakdownAttachment& attachment, QString projectId, QString token, QWidget* parent)
    : QPushButton(parent)
    , m_storagePath(attachment.storagePath)
    , m_projectId(std::move(projectId))
    , m_token(std::move(token))
    , m_pdf(attachment.contentType == QLatin1String("application/pdf")) {
    setObjectName(QStringLiteral("clientBreakdownAttachment"));
    setStyleSheet(QStringLiteral(
        "QPushButton { background: white; color: #4338CA; border: 1px solid #C7D2FE; border-radius: 8px;"
        " padding: 6px 12px; font-weight: 700; } QPushButton:hover { background: #EEF2FF; }"));
    setText((m_pdf ? QStringLiteral("\u2630 ") : QStringLiteral("\u25A7 ")) + attachment.fileName);
    connect(this, &QPushButton::clicked, this, &ClientBreakdownAttachmentButton::open);
}

// Returns at once while the request runs on. The address isn't stored, so each click asks for a
// new one.
void ClientBreakdownAttachmentButton::open() {
    fireAndForget(openAttachment(QPointer<QWidget>(this), m_storagePath, m_projectId, m_token));
}

// The heading, the rule and the total are drawn for any line. The table, the notes and the
// document buttons appear only when the line has them, so a breakdown without items still states
// its total.
QWidget* clientBreakdownPanel(const CommercialLine& line, const QString& projectId, const QString& token) {
    auto* panel = new QFrame;
    panel->setObjectName(QStringLiteral("clientBreakdownPanel"));
    panel->setStyleSheet(QStringLiteral(
        "#clientBreakdownPanel { background: #F5F3FF; border: 1px solid #DDD6FE; border-radius: 12px; }"));
    auto* column = new QVBoxLayout(panel);
    column->setContentsMargins(14, 12, 14, 12);
    column->setSpacing(8);
    auto* heading = new QHBoxLayout;
    heading->addWidget(
        panelLabel(QStringLiteral("\u2637"), QStringLiteral("color: #5B52F0; font-size: 16px;"), panel));
    heading->addWidget(panelLabel(QStringLiteral("Contractor cost breakdown"),
                                  QStringLiteral("color: #0F172A; font-weight: 900;"), panel),
                       1);
    // The text is empty when the issue time is blank or can't be parsed, and the heading then goes
    // without it.
    const QString resubmitted = breakdownResubmittedText(line.breakdownIssuedAt);
    if (!resubmitted.isEmpty()) {
        auto* when = panelLabel(resubmitted, QStringLiteral("color: #475569; font-size: 11px;"), panel);
        when->setObjectName(QStringLiteral("clientBreakdownResubmitted"));
        when->setWordWrap(false);
        heading->addWidget(when);
    }
    column->addLayout(heading);
    if (!line.breakdownItems.empty()) {
        // Created without a parent because the scroll area becomes its owner further down.
        auto* table = new QWidget;
        table->setObjectName(QStringLiteral("clientBreakdownTable"));
        table->setStyleSheet(QStringLiteral("#clientBreakdownTable { background: transparent; }"
                                            " QLabel { background: transparent; color: #0F172A; }"));
        auto* grid = new QGridLayout(table);
        grid->setContentsMargins(0, 0, 0, 0);
        grid->setHorizontalSpacing(18);
        grid->setVerticalSpacing(6);
        const QStringList headings{QStringLiteral("Category"), QStringLiteral("Description"),
                                   QStringLiteral("Qty"),      QStringLiteral("Unit"),
                                   QStringLiteral("Rate"),     QStringLiteral("Total")};
        // Inside both loops "column" is the grid index and hides the layout of the same name. The
        // panel's own column is in reach again after them.
        for (int column = 0; column < headings.size(); ++column) {
            auto* label = new QLabel(headings[column]);
            label->setStyleSheet(QStringLiteral("font-weight: 800; color: #475569;"));
            grid->addWidget(label, 0, column);
        }
        // Row 0 holds the headings, so items count from 1. The category of the first item is named
        // "clientBreakdownCell_1_0" and its total "clientBreakdownCell_1_5".
        int row = 1;
        for (const CommercialBreakdownItem& item : line.breakdownItems) {
            // The cells must follow the order of the headings, since they are matched by position
            // alone. Quantity and unit appear as entered, while rate and total are parsed and
            // written as money.
            const QStringList cells{item.category,
                                    item.description,
                                    item.quantity,
                                    item.unit,
                                    breakdownItemRateText(item),
                                    breakdownItemTotalText(item)};
            for (int column = 0; column < cells.size(); ++column) {
                auto* label = new QLabel(cells[column]);
                label->setObjectName(QStringLiteral("clientBreakdownCell_%1_%2").arg(row).arg(column));
                // Only the description wraps. A fixed width lets the layout work out how tall the
                // wrapped text is, and therefore the row, and it stops a long text from stretching
                // the table. The other columns grow to fit their content.
                if (column == 1) {
                    label->setFixedWidth(240);
                    label->setWordWrap(true);
                }
                grid->addWidget(label, row, column);
            }
            ++row;
        }
        auto* scroller = new QScrollArea;
        scroller->setObjectName(QStringLiteral("clientBreakdownScroller"));
        // The table has its layout and cells by now. A widget given to a scroll area needs its
        // layout set beforehand, otherwise it may not show.
        scroller->setWidget(table);
        // The table keeps its own size instead of being squeezed to the panel, so a narrow page
        // scrolls it sideways rather than crushing the columns.
        scroller->setWidgetResizable(false);
        scroller->setFrameShape(QFrame::NoFrame);
        scroller->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        scroller->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        scroller->setStyleSheet(QStringLiteral("QScrollArea { background: transparent; }"));
        // Without this the viewport paints its own background and covers the violet of the panel.
        scroller->viewport()->setAutoFillBackground(false);
        // A scroll area that doesn't resize its widget leaves the table at the size it has, so it
        // must be fitted to its cells, and only after the last one is in.
        table->adjustSize();
        // There is no vertical scrolling, so the full height has to be given here, with 18 more
        // for the horizontal bar: a table 120 high gets a scroller 138 high. Without the addition
        // the bar would cover the last row.
        scroller->setFixedHeight(table->sizeHint().height() + 18);
        column->addWidget(scroller);
    }
    auto* rule = new QFrame(panel);
    rule->setFrameShape(QFrame::HLine);
    rule->setStyleSheet(QStringLiteral("color: #DDD6FE;"));
    column->addWidget(rule);
    // The figure is worked out from the line, not added up from the texts in the table above.
    auto* total = panelLabel(QStringLiteral("Breakdown total: ") + moneyText(commercialBreakdownTotal(line)),
                             QStringLiteral("color: #0F172A; font-weight: 900;"), panel);
    total->setObjectName(QStringLiteral("clientBreakdownTotal"));
    total->setAlignment(Qt::AlignRight);
    column->addWidget(total);
    if (!line.breakdownNotes.trimmed().isEmpty()) {
        auto* notes = panelLabel(line.breakdownNotes.trimmed(), QStringLiteral("color: #334155;"), panel);
        notes->setObjectName(QStringLiteral("clientBreakdownNotes"));
        column->addWidget(notes);
    }
    if (!line.breakdownAttachments.empty()) {
        auto* buttons = new QHBoxLayout;
        buttons->setSpacing(8);
        for (const CommercialBreakdownAttachment& attachment : line.breakdownAttachments) {
            // Each button receives its own copy of the project id and token, as the references
            // passed to this function need not outlive it.
            buttons->addWidget(new ClientBreakdownAttachmentButton(attachment, projectId, token, panel));
        }
        buttons->addStretch(1);
        column->addLayout(buttons);
    }
    return panel;
}

// The result must be checked before it goes into a layout. Inline images that fail to decode count
// as nothing, so a list made up only of those gives null as well.
QWidget* clientEvidencePanel(const QStringList& photoUrls) {
    const ClientReviewEvidence evidence = clientReviewEvidence(photoUrls);
    if (evidence.isEmpty()) {
        return nullptr;
    }
    auto* panel = new QFrame;
    panel->setObjectName(QStringLiteral("clientEvidencePanel"));
    panel->setStyleSheet(QStringLiteral(
        "#clientEvidencePanel { background: #FFFDF5; border: 1px solid #FDE68A; border-radius: 12px; }"));
    auto* column = new QVBoxLayout(panel);
    column->setContentsMargins(14, 12, 14, 12);
    column->setSpacing(8);
    auto* heading = new QHBoxLayout;
    auto* bar = new QFrame(panel);
    bar->setFixedSize(18, 4);
    bar->setStyleSheet(QStringLiteral("background: #F59E0B; border-radius: 2px;"));
    heading->addWidget(bar, 0, Qt::AlignVCenter);
    heading->addWidget(panelLabel(QStringLiteral("Variation evidence"),
                                  QStringLiteral("color: #0F172A; font-weight: 900;"), panel),
                       1);
    // Counts decoded photos only. With links alone the heading reads "0 photos attached".
    auto* count = panelLabel(clientReviewPhotoCountText(evidence.photos.size()),
                             QStringLiteral("color: #475569; font-size: 11px;"), panel);
    count->setObjectName(QStringLiteral("clientEvidenceCount"));
    count->setWordWrap(false);
    heading->addWidget(count);
    column->addLayout(heading);
    if (!evidence.photos.isEmpty()) {
        auto* tiles = new QGridLayout;
        tiles->setSpacing(10);
        constexpr int kTilesPerRow = 5;
        for (qsizetype index = 0; index < evidence.photos.size(); ++index) {
            auto* tile = new ClientReviewPhotoTile(
                evidence.photos[index], QStringLiteral("Variation photo %1").arg(index + 1), panel);
            // Fills rows of five from the left: index 7, labelled "Variation photo 8", lands in
            // row 1, column 2.
            tiles->addWidget(tile, int(index / kTilesPerRow), int(index % kTilesPerRow), Qt::AlignLeft);
        }
        // Column 5 lies just past the last tile and holds none. Giving it the stretch lets it
        // absorb the spare width, so the tiles stay together on the left.
        tiles->setColumnStretch(kTilesPerRow, 1);
        column->addLayout(tiles);
    }
    // Numbering starts at 1 whatever the number of photos. The addresses are text to select and
    // copy, not links to click.
    for (qsizetype index = 0; index < evidence.links.size(); ++index) {
        auto* link = panelLabel(QStringLiteral("%1. ").arg(index + 1) + evidence.links[index],
                                QStringLiteral("color: #334155;"), panel);
        link->setObjectName(QStringLiteral("clientEvidenceLink"));
        link->setTextInteractionFlags(Qt::TextSelectableByMouse);
        column->addWidget(link);
    }
    return panel;
}

// Decodes the photo once and paints the thumbnail up front, but keeps the original bytes, because
// the preview needs the whole picture and not the cropped one. The width of 178 is the 166 of the
// picture plus a margin of 6 on either side.
ClientReviewPhotoTile::ClientReviewPhotoTile(QByteArray bytes, QString label, QWidget* parent)
    : QFrame(parent)
    , m_bytes(std::move(bytes))
    , m_label(std::move(label)) {
    setObjectName(QStringLiteral("clientPhotoTile"));
    setFixedWidth(178);
    setCursor(Qt::PointingHandCursor);
    setStyleSheet(QStringLiteral(
        "#clientPhotoTile { background: white; border: 1px solid #E5E7EB; border-radius: 10px; }"
        " QLabel { background: transparent; }"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(6, 6, 6, 8);
    column->setSpacing(6);
    auto* picture = new QLabel(this);
    picture->setObjectName(QStringLiteral("clientPhotoTilePicture"));
    picture->setFixedSize(166, 112);
    picture->setAlignment(Qt::AlignCenter);
    QImage image;
    // The format is recognised from the bytes themselves. This result decides between thumbnail
    // and placeholder, and showsImage reports it later.
    m_decoded = image.loadFromData(m_bytes) && !image.isNull();
    if (m_decoded) {
        // Cropped to fill the tile, with the enlarge badge in the corner.
        QPixmap filled(picture->size());
        // A new pixmap starts with undefined content, so it is cleared before anything is painted
        // on it.
        filled.fill(Qt::transparent);
        QPainter painter(&filled);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        // Expanding makes the image cover the box, and the overhang is cut equally on both sides.
        // A 400 by 300 photo becomes 166 by 124 and is drawn at y = -6, losing 6 rows at the top
        // and 6 at the bottom.
        const QImage scaled =
            image.scaled(picture->size(), Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation);
        painter.drawImage(
            QPoint((picture->width() - scaled.width()) / 2, (picture->height() - scaled.height()) / 2),
            scaled);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(15, 23, 42, 170));
        // The badge starts at x = 136 and is 24 wide, which leaves 6 to the right edge, the same
        // as above it. It is painted after the photo so that it lies on top.
        painter.drawRoundedRect(QRect(picture->width() - 30, 6, 24, 24), 6, 6);
        painter.setPen(Qt::white);
        painter.drawText(QRect(picture->width() - 30, 6, 24, 24), Qt::AlignCenter, QStringLiteral("\u2922"));
        // Painting has to end before the label takes its copy of the pixmap.
        painter.end();
        picture->setPixmap(filled);
    } else {
        picture->setText(QStringLiteral("\u2327"));
        picture->setStyleSheet(
            QStringLiteral("background: #F1F5F9; color: #94A3B8; font-size: 28px; border-radius: 8px;"));
    }
    column->addWidget(picture);
    auto* caption = new QLabel(m_label + QStringLiteral(" - click to enlarge"), this);
    caption->setObjectName(QStringLiteral("clientPhotoTileCaption"));
    caption->setWordWrap(true);
    caption->setStyleSheet(QStringLiteral("color: #334155; font-size: 11px;"));
    column->addWidget(caption);
}

// Acts on release, so a press that is dragged off the tile and let go outside does nothing. The
// kept bytes go to the preview whether or not they decoded here.
void ClientReviewPhotoTile::mouseReleaseEvent(QMouseEvent* event) {
    QFrame::mouseReleaseEvent(event);
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
        actions::showClientPhotoPreview(this, m_bytes, m_label);
    }
}

} // namespace corvane::commercial
