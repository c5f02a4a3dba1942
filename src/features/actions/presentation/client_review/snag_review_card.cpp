/*
 * Builds the widget tree of one snag card and returns it to the page, which has to place it in a
 * layout. The kind of review picks one of two endings: a trade gets the photo upload panel and a
 * comment, other reviews get a comment beside a decision list. Starting values are read from the
 * controller while the card is built. Later edits go back through guarded pointers, keyed by the
 * snag's id, so the card keeps no answers of its own.
 */
#include "features/actions/presentation/client_review/snag_review_card.h"

#include "core/async/tasks.h"
#include "core/theme/portal_theme.h"
#include "features/actions/domain/snag_meta.h"
#include "features/actions/media/snag_plan_inset.h"
#include "features/actions/presentation/category_icon.h"
#include "features/actions/presentation/client_review/client_review_controller.h"
#include "features/actions/presentation/client_review/snag_review_evidence_panels.h"
#include "features/actions/presentation/client_review/snag_review_rules.h"
#include "features/actions/presentation/client_review/trade_review_panels.h"
#include "features/actions/presentation/client_review/trade_review_photos.h"
#include "shared/widgets/width_switched_row.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>

namespace corvane::actions {

namespace {

// The comment and the decision side by side from this width of the card's own row.
constexpr int kSnagCardResponseRowWidth = 600;

QLabel* snagCardLabel(const QString& text, const QString& style, const QString& objectName = {}) {
    auto* label = new QLabel(text);
    label->setWordWrap(true);
    label->setStyleSheet(style);
    label->setObjectName(objectName);
    return label;
}

QWidget* snagCardChip(const QString& label, const QString& value) {
    auto* chip = snagCardLabel(label + QStringLiteral(": ") + value,
                               QStringLiteral("background: #E2E8F0; color: #0F172A; border-radius: 6px; padding: 4px 8px;"),
                               QStringLiteral("clientSnagChip"));
    // Undoes the wrapping that snagCardLabel turns on, so that a chip stays on one line.
    chip->setWordWrap(false);
    return chip;
}

QWidget* snagReferenceBlock(const ProjectActionItem& snag, int number) {
    auto* block = new QFrame;
    block->setObjectName(QStringLiteral("clientSnagReference"));
    block->setFixedWidth(76);
    const QColor fill = QColor::fromRgba(clientSnagStatusColour(snag));
    // The selector names this frame because QLabel is itself a QFrame: a bare QFrame rule would
    // also colour the icon and number labels inside.
    block->setStyleSheet(QStringLiteral("QFrame#clientSnagReference { background: %1; border-radius: 8px; }").arg(fill.name()));
    // White on the darker statuses, ink on the light ones (amber, a pale green).
    const QColor white(Qt::white);
    // White is kept only if readableText hands it back unchanged for this fill. Otherwise the dark
    // ink is used, itself passed through readableText against the same fill.
    const QColor numberInk = PortalTheme::readableText(white, fill) == white ? white : PortalTheme::readableText(QColor(0x11, 0x18, 0x27), fill);
    auto* layout = new QVBoxLayout(block);
    layout->setContentsMargins(6, 10, 6, 10);
    layout->setSpacing(4);
    auto* icon = new QLabel;
    icon->setPixmap(categoryIcon(snag.category).pixmap(22, 22));
    icon->setAlignment(Qt::AlignCenter);
    icon->setStyleSheet(QStringLiteral("background: white; border-radius: 6px; padding: 3px;"));
    layout->addWidget(icon, 0, Qt::AlignHCenter);
    auto* text = snagCardLabel(QString::number(number), QStringLiteral("color: %1; font-size: 20px; font-weight: 800;").arg(numberInk.name()),
                               QStringLiteral("clientSnagNumber"));
    text->setAlignment(Qt::AlignCenter);
    layout->addWidget(text);
    return block;
}

// Makes the comment box for one record, filled with the controller's current text. The text goes
// in through the constructor, before the signal is connected, so filling the box does not count as
// an edit. The line limits become pixel heights with 14 px added: at a line spacing of 16, limits
// of 3 and 6 lines give 62 and 110 px.
QPlainTextEdit* snagCommentField(ProjectActionsClientReviewController& controller, const QString& recordId, int minimumLines,
                                 int maximumLines) {
    auto* field = new QPlainTextEdit(controller.comment(recordId));
    field->setObjectName(QStringLiteral("clientReviewComment"));
    const int line = field->fontMetrics().lineSpacing();
    field->setMinimumHeight(line * minimumLines + 14);
    field->setMaximumHeight(line * maximumLines + 14);
    // The box may outlive the controller, so the slot tests a QPointer before each write. The
    // record id is captured by copy because the reference is gone once this function returns.
    QPointer<ProjectActionsClientReviewController> target(&controller);
    QObject::connect(field, &QPlainTextEdit::textChanged, field, [target, field, recordId] {
        if (target) {
            target->setComment(recordId, field->toPlainText());
        }
    });
    return field;
}

QWidget* snagCardLabelledField(const QString& label, QWidget* field) {
    auto* box = new QWidget;
    auto* layout = new QVBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(4);
    layout->addWidget(snagCardLabel(label, QStringLiteral("color: #334155; font-weight: 600;")));
    layout->addWidget(field);
    return box;
}

// Trims the photo entries and drops blank ones, keeping order and duplicates. Whether an entry can
// be shown is decided later, by firstDisplayableSnagPhoto.
QStringList originalSnagPhotoEntries(const ProjectActionItem& snag) {
    QStringList entries;
    for (const QString& photo : snag.photoUrls) {
        if (const QString trimmed = photo.trimmed(); !trimmed.isEmpty()) {
            entries << trimmed;
        }
    }
    return entries;
}

} // namespace

// The card is created without a parent, so the caller must take ownership. `page` is used on the
// trade path alone, as the context for picking photos.
QWidget* createClientSnagReviewCard(ProjectActionsClientReviewController& controller, const ProjectActionItem& snag,
                                    const ActionPdfReportNumberMap& numbers, QWidget* page) {
    const bool trade = isTradeSnagReview(controller.kind());
    const int number = actionPdfReportNumber(snag, numbers);
    auto* card = new QFrame;
    card->setProperty("reviewCard", true);
    card->setObjectName(QStringLiteral("clientReviewCard-") + snag.id);
    auto* layout = new QVBoxLayout(card);
    layout->setContentsMargins(14, 14, 14, 14);
    layout->setSpacing(12);

    auto* band = new QHBoxLayout;
    band->setSpacing(12);
    // Aligned to the top so that the coloured block keeps its own height when a long title makes
    // the heading taller.
    band->addWidget(snagReferenceBlock(snag, number), 0, Qt::AlignTop);
    auto* heading = new QVBoxLayout;
    heading->setSpacing(6);
    heading->addWidget(snagCardLabel(snag.title, QStringLiteral("color: #0F172A; font-size: 18px; font-weight: 700;"),
                                     QStringLiteral("clientSnagTitle")));
    auto* chips = new QHBoxLayout;
    chips->setSpacing(6);
    // A missing, empty or blank owner gets no chip.
    if (const QString owner = snag.ownerName.value_or(QString()).trimmed(); !owner.isEmpty()) {
        chips->addWidget(snagCardChip(QStringLiteral("Owner"), owner));
    }
    if (snag.dueAt) {
        // The date is taken after the change to local time, because the day can differ: 23:30 UTC
        // on 4 May reads as 5 May one hour ahead.
        chips->addWidget(snagCardChip(QStringLiteral("Due"), snag.dueAt->toLocal().toQDateTime().date().toString(QStringLiteral("dd.MM.yy"))));
    }
    chips->addStretch();
    heading->addLayout(chips);
    heading->addStretch();
    band->addLayout(heading, 1);
    layout->addLayout(band);

    // On a trade review the photos come from the controller, whose list the panel below edits;
    // otherwise they come from the snag itself. The list is read once, and nothing in this
    // function follows later changes to it.
    const QStringList completion = trade ? controller.completionPhotos(snag.id) : snagCompletionPhotos(snag);
    layout->addWidget(new ClientSnagReviewEvidenceGrid(snag, snagPlanInsetFor(snag, controller.allRecords(), number),
                                                       originalSnagPhotoEntries(snag), completion, trade));
    // Copied because the callbacks below run after the `snag` reference may have ended.
    const QString id = snag.id;
    if (trade) {
        // Both pointers are guarded, since a click can come after the controller or the page is
        // gone. Picking runs as a task that nobody waits for.
        QPointer<ProjectActionsClientReviewController> target(&controller);
        QPointer<QWidget> context(page);
        layout->addWidget(new TradeCompletionUploadPanel(
            completion, [target, context, id] { fireAndForget(pickTradeCompletionPhotos(context, target, id)); },
            [target, id](qsizetype index) {
                if (target) {
                    target->removeCompletionPhoto(id, index);
                }
            }));
        layout->addWidget(snagCardLabelledField(QStringLiteral("Trade completion comment (optional)"), snagCommentField(controller, id, 2, 5)));
        // The trade card ends here, without a decision list.
        return card;
    }
    auto* responseRow = new WidthSwitchedRow(kSnagCardResponseRowWidth);
    responseRow->setObjectName(QStringLiteral("clientSnagResponseRow"));
    QBoxLayout* response = responseRow->box();
    response->setSpacing(12);
    response->addWidget(snagCardLabelledField(QStringLiteral("Comment (optional)"), snagCommentField(controller, id, 3, 6)), 3);
    auto* decision = new QComboBox;
    decision->setObjectName(QStringLiteral("clientReviewStatus"));
    const QStringList answers = clientReviewStatusesFor(controller.kind());
    decision->addItems(answers);
    const QString answer = controller.answer(id);
    // An answer that is not among this review's choices shows the first one.
    decision->setCurrentIndex(answers.contains(answer) ? answers.indexOf(answer) : 0);
    QPointer<ProjectActionsClientReviewController> target(&controller);
    // `activated` fires on a choice by the user and not on setCurrentIndex, so showing the
    // starting entry above never writes an answer to the controller.
    QObject::connect(decision, &QComboBox::activated, decision, [target, decision, id](int index) {
        if (target) {
            target->setAnswer(id, decision->itemText(index));
        }
    });
    auto* decisionBox = snagCardLabelledField(QStringLiteral("Decision"), decision);
    response->addWidget(decisionBox, 1, Qt::AlignTop);
    layout->addWidget(responseRow);
    return card;
}

} // namespace corvane::actions
