/*
 * Shows a client review in one of three stacked views: loading, error, or a header, responder
 * fields, record cards and submit button. The controller holds the records and answers; the
 * widgets are filled from it when built and write edits straight back. Its signals lead either to
 * rebuild, which replaces the content of the review view, or to refreshSubmitButton, which leaves
 * the fields alone. Because typed text lives in the controller, a rebuild after a resize or record
 * change keeps it, and focus is carried over separately. The constructor must complete the
 * services before handing them to the controller, and connect its signals before loading starts.
 */
#include "features/actions/presentation/client_review/project_actions_client_review_page.h"

#include "core/theme/readable_ink.h"
#include "core/async/tasks.h"
#include "core/backend/supabase_client.h"
#include "core/files/download_file.h"
#include "core/theme/corvane_snack_bar.h"
#include "core/time/clock.h"
#include "features/actions/domain/action_pdf_colours.h"
#include "features/actions/domain/record_text_readers.h"
#include "features/actions/presentation/category_icon.h"
#include "features/actions/presentation/client_review/client_review_card_parts.h"
#include "features/actions/presentation/client_review/snag_review_region.h"
#include "features/actions/presentation/record_glyphs.h"
#include "shared/widgets/focus_place.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedLayout>
#include <QVBoxLayout>

#include <qcoro/qcorosignal.h>

#include <algorithm>
#include <chrono>
#include <cmath>

namespace corvane::actions {

namespace {

// White on a category's deep colour, ink on a light one: whichever reads at 4.5:1.
QColor referenceInk(const QColor& fill) {
    return inkContrast(fill, Qt::white) >= 4.5 ? QColor(Qt::white) : QColor(0x11, 0x18, 0x27);
}

// Widths in pixels from which the header runs in a row and a card splits into two columns. The
// builders compare against the page width, and widthStep lists the same limits so that crossing
// one leads to a rebuild.
constexpr int kReviewHeaderRowWidth = 860;
constexpr int kReviewMetricWidth = 185;
constexpr int kReviewCardSplitWidth = 980;

// The rules find their widgets by object name or by a dynamic property set to true, so the names
// and properties set in the code below have to match these selectors exactly.
const char* const kReviewPageStyle = R"(
QWidget#clientReviewPage, QWidget#clientReviewContent, QScrollArea#clientReviewScroll { background: #0B1020; }
QFrame[reviewPanel="true"] { background: #131B35; border: 1px solid #273454; border-radius: 10px; }
QFrame[reviewCard="true"] { background: #F8FAFC; border: 1px solid #CBD5E1; border-radius: 10px; }
QFrame[reviewCard="true"] QLabel { color: #0F172A; }
QFrame[reviewPanel="true"] QLabel { color: #E2E8F0; }
QLabel[reviewTitle="true"] { font-size: 22px; font-weight: 700; }
QLabel[reviewMuted="true"] { color: #94A3B8; }
QLineEdit, QPlainTextEdit, QComboBox { background: #FFFFFF; color: #0F172A; border: 1px solid #CBD5E1; border-radius: 6px; padding: 4px; }
)";

QFrame* reviewFrame(const char* property) {
    auto* frame = new QFrame;
    // The property is set before the frame is shown. Changing it later would not restyle the frame
    // by itself, as Qt evaluates property selectors when it polishes a widget.
    frame->setProperty(property, true);
    return frame;
}

QLabel* reviewLabel(const QString& text, const char* property = nullptr) {
    auto* label = new QLabel(text);
    label->setWordWrap(true);
    if (property) {
        label->setProperty(property, true);
    }
    return label;
}

// The reviewer picks whether to save a PDF first; closing the dialog is Cancel.
class ClientReviewPdfChoiceDialog : public QDialog {
public:
    explicit ClientReviewPdfChoiceDialog(QWidget* parent) : QDialog(parent) {
        setObjectName(QStringLiteral("clientReviewPdfChoice"));
        setWindowTitle(QStringLiteral("Download PDF before submitting?"));
        auto* layout = new QVBoxLayout(this);
        layout->addWidget(reviewLabel(QStringLiteral("Download PDF before submitting?"), "reviewTitle"));
        layout->addWidget(reviewLabel(
            QStringLiteral("This will give you a copy of the review with the current responses before they are sent back to Corvane.")));
        auto* buttons = new QHBoxLayout;
        buttons->addStretch();
        const auto add = [&](const QString& text, ClientSubmitPdfChoice picked) {
            auto* button = new QPushButton(text);
            // The choice is stored before accept(), because accept() emits finished and
            // askPdfChoice reads the choice once that signal arrives. The Cancel button takes this
            // path too, so an accepted dialog can still mean Cancel.
            connect(button, &QPushButton::clicked, this, [this, picked] {
                choice = picked;
                accept();
            });
            buttons->addWidget(button);
        };
        add(QStringLiteral("Cancel"), ClientSubmitPdfChoice::Cancel);
        add(QStringLiteral("Submit without PDF"), ClientSubmitPdfChoice::SubmitWithoutPdf);
        add(QStringLiteral("Download PDF first"), ClientSubmitPdfChoice::DownloadPdf);
        layout->addLayout(buttons);
    }
    // Starting at Cancel means that closing the window or pressing Escape, which runs none of the
    // button handlers, never reads as consent to submit.
    ClientSubmitPdfChoice choice = ClientSubmitPdfChoice::Cancel;
};

QString reviewDueText(const ProjectActionItem& record) {
    // The due time is converted to local time before its date is taken, so a time late in the
    // evening UTC can show the next day further east. 3 March 2025 reads "03.03.25".
    return record.dueAt ? record.dueAt->toLocal().toQDateTime().date().toString(QStringLiteral("dd.MM.yy")) : QStringLiteral("No due date");
}

// An icon, then "<label>: <value>" on a light grey tag.
QWidget* reviewChip(const QPixmap& icon, const QString& label, const QString& value) {
    auto* chip = reviewFrame("reviewChip");
    // QLabel derives from QFrame, so this selector also reaches the icon and text labels inside
    // and gives them the same grey as the chip.
    chip->setStyleSheet(QStringLiteral("QFrame { background: #E2E8F0; border-radius: 6px; }"));
    auto* layout = new QHBoxLayout(chip);
    layout->setContentsMargins(8, 4, 8, 4);
    layout->setSpacing(5);
    auto* glyph = new QLabel;
    glyph->setPixmap(icon);
    layout->addWidget(glyph);
    auto* text = new QLabel(label + QStringLiteral(": ") + value);
    text->setObjectName(QStringLiteral("clientReviewChip"));
    layout->addWidget(text);
    return chip;
}

// The category icon over the record's reference on the category colour.
QWidget* reviewReferenceBlock(const ProjectActionItem& record) {
    auto* block = new QFrame;
    block->setObjectName(QStringLiteral("clientReviewReference"));
    block->setFixedWidth(76);
    const QColor fill = QColor::fromRgba(actionPdfCategoryColour(record.category));
    // The selector names the block so the category colour does not spread to the labels inside,
    // which a plain QFrame rule would do. name() yields "#rrggbb", so an alpha part of the colour
    // is dropped.
    block->setStyleSheet(QStringLiteral("#clientReviewReference { background: %1; border-radius: 8px; }").arg(fill.name()));
    auto* layout = new QVBoxLayout(block);
    layout->setContentsMargins(6, 10, 6, 10);
    auto* icon = new QLabel;
    icon->setPixmap(categoryIcon(record.category).pixmap(22, 22));
    icon->setAlignment(Qt::AlignCenter);
    icon->setStyleSheet(QStringLiteral("QLabel { background: #FFFFFF; border-radius: 6px; padding: 3px; }"));
    layout->addWidget(icon, 0, Qt::AlignHCenter);
    auto* reference = new QLabel(record.displayReference());
    reference->setObjectName(QStringLiteral("clientReviewReferenceText"));
    reference->setAlignment(Qt::AlignCenter);
    reference->setWordWrap(true);
    // Set on the label itself because a widget's own style sheet wins over the page's, whose card
    // rule would otherwise make this text dark on a deep category colour.
    reference->setStyleSheet(QStringLiteral("QLabel { color: %1; font-weight: 700; }").arg(referenceInk(fill).name()));
    layout->addWidget(reference);
    layout->addStretch();
    return block;
}

// Three lines high, growing with the reply up to six.
void fitReviewCommentHeight(QPlainTextEdit* comment) {
    // The layout of a plain text edit reports its document height in lines, not pixels, so the
    // value can be clamped directly. One line gives 3, five give 5 and nine give 6, after which
    // the field scrolls.
    const int lines = std::clamp(int(comment->document()->size().height()), 3, 6);
    const int margins = int(comment->document()->documentMargin() * 2) + comment->frameWidth() * 2 + 10;
    comment->setFixedHeight(comment->fontMetrics().lineSpacing() * lines + margins);
}

} // namespace

ProjectActionsClientReviewPage::ProjectActionsClientReviewPage(ClientReviewLink link, ClientReviewServices services, QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("clientReviewPage"));
    // A QWidget subclass does not paint a style sheet background unless this attribute is set, so
    // without it the page's dark fill would be missing.
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QString::fromLatin1(kReviewPageStyle));
    // From here on only gaps are filled, so a service passed in by the caller stays in use. With
    // no client given and no Supabase set up, the client stays null.
    if (!services.client && backend::hasSupabase()) {
        services.client = &backend::supabase();
    }
    if (!services.savePdf) {
        services.savePdf = [](QByteArray bytes, QString fileName) {
            return downloadBinaryFile(std::move(bytes), std::move(fileName), QStringLiteral("application/pdf"));
        };
    }
    if (!services.recordPdf) {
        services.recordPdf = [](issued_documents::PdfReportExport issue) {
            return issued_documents::recordPdfReportExport(std::move(issue));
        };
    }
    if (!services.askPdfChoice) {
        // The controller keeps this function, so it holds the page through a QPointer and answers
        // Cancel once the page is gone. After the await it uses just the local choice and does not
        // touch the page again.
        QPointer<ProjectActionsClientReviewPage> self(this);
        services.askPdfChoice = [self]() -> QCoro::Task<ClientSubmitPdfChoice> {
            if (!self) {
                co_return ClientSubmitPdfChoice::Cancel;
            }
            QCoro::Task<ClientSubmitPdfChoice> asking = self->askPdfChoice();
            const ClientSubmitPdfChoice choice = co_await std::move(asking);
            co_return choice;
        };
    }
    // Both arguments are moved from, so the defaults above have to be in place by now and neither
    // may be read afterwards. The page is the parent and deletes the controller with itself.
    m_controller = new ProjectActionsClientReviewController(std::move(link), std::move(services), this);

    m_stack = new QStackedLayout(this);
    m_loadingView = new QWidget;
    auto* loadingLayout = new QVBoxLayout(m_loadingView);
    auto* progress = new QProgressBar;
    progress->setObjectName(QStringLiteral("clientReviewLoading"));
    // A range from 0 to 0 makes Qt show a busy bar without a percentage.
    progress->setRange(0, 0);
    progress->setMaximumWidth(240);
    loadingLayout->addStretch();
    loadingLayout->addWidget(progress, 0, Qt::AlignCenter);
    loadingLayout->addStretch();
    m_errorView = new QWidget;
    auto* errorLayout = new QVBoxLayout(m_errorView);
    auto* errorPanel = reviewFrame("reviewPanel");
    auto* errorPanelLayout = new QVBoxLayout(errorPanel);
    m_errorText = reviewLabel(QString());
    m_errorText->setObjectName(QStringLiteral("clientReviewError"));
    errorPanelLayout->addWidget(m_errorText);
    errorLayout->addStretch();
    errorLayout->addWidget(errorPanel);
    errorLayout->addStretch();
    auto* scroll = new QScrollArea;
    scroll->setObjectName(QStringLiteral("clientReviewScroll"));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    // A bar that is permanently shown keeps the viewport width the same whether the cards fit the
    // height or not, so text does not rewrap when the content grows.
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_reviewView = new QWidget;
    m_reviewView->setObjectName(QStringLiteral("clientReviewContent"));
    m_reviewView->setAttribute(Qt::WA_StyledBackground);
    m_reviewLayout = new QVBoxLayout(m_reviewView);
    m_reviewLayout->setContentsMargins(16, 16, 16, 16);
    m_reviewLayout->setSpacing(12);
    scroll->setWidget(m_reviewView);
    // The order matters: rebuild selects the first two views by pointer but the scroll area by
    // index 2, so a view inserted before it would shift that index.
    m_stack->addWidget(m_loadingView);
    m_stack->addWidget(m_errorView);
    m_stack->addWidget(scroll);

    connect(m_controller, &ProjectActionsClientReviewController::changed, this, [this] {
        // A finished load, an error or a review not yet built needs a rebuild. Once the review
        // stands, an ordinary change touches just the submit button, so the field being typed in
        // is not destroyed under the cursor.
        if (m_controller->loading() || m_controller->errorMessage() || !m_built) {
            rebuild();
        } else {
            refreshSubmitButton();
        }
    });
    // Queued: the widget that reported the change is among those a rebuild replaces.
    connect(m_controller, &ProjectActionsClientReviewController::recordsChanged, this, &ProjectActionsClientReviewPage::rebuild,
            Qt::QueuedConnection);
    connect(m_controller, &ProjectActionsClientReviewController::message, this, [this](const QString& text, int milliseconds) {
        // A duration of zero or less stands for the default of 4000 milliseconds.
        showCorvaneSnackBar(this, text, std::chrono::milliseconds(milliseconds > 0 ? milliseconds : 4000));
    });
    // This puts up the view for the controller's present state before the load begins. The load
    // starts last, when the signal handlers are connected and the views exist, so a quick result
    // is not missed.
    rebuild();
    fireAndForget(m_controller->loadReview());
}

int ProjectActionsClientReviewPage::widthStep() const {
    // The step is the number of limits the width has reached, so two widths with the same step
    // fall on the same side of all five. 800 reaches 620, 720 and 760 and gives 3; 900 also
    // reaches 860 and gives 4. A builder that tests a new limit needs it in this list, or crossing
    // it would not cause a rebuild.
    int step = 0;
    for (const int breakpoint : {620, 720, 760, kReviewHeaderRowWidth, kReviewCardSplitWidth}) {
        step += width() >= breakpoint ? 1 : 0;
    }
    return step;
}

void ProjectActionsClientReviewPage::resizeEvent(QResizeEvent* event) {
    // The base handler runs first. The loading and error views are left to their layouts, and a
    // drag within one step, such as from 800 to 850, builds nothing.
    QWidget::resizeEvent(event);
    // The cards are laid out for the width they were built at; the answers live in the controller,
    // so building them again loses nothing.
    if (m_built && widthStep() != m_builtWidthStep) {
        rebuild();
    }
}

void ProjectActionsClientReviewPage::rebuild() {
    // Clearing m_built in the two early exits keeps resizes from building a review that is not
    // showing, and makes the next changed signal build it from the start.
    if (m_controller->loading()) {
        m_built = false;
        m_stack->setCurrentWidget(m_loadingView);
        return;
    }
    // A missing project counts as an error even without a message, since buildHeader dereferences
    // it. The fixed text stands in when the controller gives none.
    if (m_controller->errorMessage() || !m_controller->project()) {
        m_built = false;
        m_errorText->setText(m_controller->errorMessage().value_or(QStringLiteral("This action review link is not available.")));
        m_stack->setCurrentWidget(m_errorView);
        return;
    }
    // The cards come back with the same names: the field being answered keeps the keyboard.
    QWidget* reviewBody = m_reviewLayout->parentWidget();
    FocusPlace focused = focusPlaceIn(reviewBody);
    // A second rebuild in the same turn (a scroll bar that comes with the new width) finds the
    // focus not yet given back: it gives back the same place, unless the user is elsewhere.
    if (focused.isEmpty() && !QApplication::focusWidget()) {
        focused = m_focusToRestore;
    }
    m_focusToRestore = focused;
    // takeAt passes the layout item to the caller, and deleting an item does not delete its
    // widget, so both are deleted here. For the stretch at the end widget() is null, which delete
    // accepts. The focus place has to be read before this loop, as the focused field dies in it.
    while (QLayoutItem* item = m_reviewLayout->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    m_reviewLayout->addWidget(buildHeader());
    m_reviewLayout->addWidget(buildResponderPanel());
    // Snag and trade reviews lay their cards out in drawing groups of their own.
    const bool snagRegion = isSnagReview(m_controller->kind());
    if (snagRegion) {
        m_reviewLayout->addWidget(createClientSnagReviewRegion(*m_controller, this));
    }
    // For snag kinds the list is left empty on purpose, so that the region's records do not appear
    // a second time as cards below it. The second condition then keeps the empty message away as
    // well.
    const QList<ProjectActionItem> records = snagRegion ? QList<ProjectActionItem>() : m_controller->recordsInScope();
    if (records.isEmpty() && !snagRegion) {
        auto* empty = reviewFrame("reviewPanel");
        auto* layout = new QVBoxLayout(empty);
        auto* text = reviewLabel(emptyClientReviewMessage(m_controller->kind()));
        text->setObjectName(QStringLiteral("clientReviewEmpty"));
        layout->addWidget(text);
        m_reviewLayout->addWidget(empty);
    }
    for (const ProjectActionItem& record : records) {
        m_reviewLayout->addWidget(buildRecordCard(record));
    }
    auto* submit = new QPushButton;
    submit->setObjectName(QStringLiteral("clientReviewSubmit"));
    submit->setMinimumHeight(44);
    connect(submit, &QPushButton::clicked, this, [this] { fireAndForget(m_controller->submitReview()); });
    m_submitButton = submit;
    m_reviewLayout->addWidget(submit);
    m_reviewLayout->addStretch();
    // The width step is recorded with the build so that resizeEvent compares against the layout on
    // screen. The new button has no text or enabled state until refreshSubmitButton sets them.
    m_built = true;
    m_builtWidthStep = widthStep();
    refreshSubmitButton();
    m_stack->setCurrentIndex(2);
    // Focus goes back last, when the replacement fields exist and their view is the current one.
    restoreFocusPlace(reviewBody, focused);
}

QWidget* ProjectActionsClientReviewPage::buildHeader() {
    // The project is dereferenced without a test, so this may run only after rebuild has found
    // one.
    const projects::Project& project = *m_controller->project();
    auto* header = reviewFrame("reviewPanel");
    auto* layout = new QVBoxLayout(header);
    layout->setContentsMargins(16, 16, 16, 16);
    auto* top = new QBoxLayout(width() >= kReviewHeaderRowWidth ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
    auto* logo = new QLabel;
    logo->setObjectName(QStringLiteral("clientReviewLogo"));
    logo->setFixedSize(210, 74);
    logo->setAlignment(Qt::AlignCenter);
    if (const std::optional<QByteArray> bytes = m_controller->branding().companyLogoBytes()) {
        QPixmap picture;
        // Missing or unreadable logo bytes leave the label empty at its fixed size, so the title
        // keeps its place. A readable picture is scaled to fit inside the box: 420 by 100 becomes
        // 210 by 50.
        if (picture.loadFromData(*bytes)) {
            logo->setPixmap(picture.scaled(logo->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
        }
    }
    top->addWidget(logo);
    auto* texts = new QVBoxLayout;
    auto* title = reviewLabel(clientReviewPdfTitle(m_controller->kind()), "reviewTitle");
    title->setObjectName(QStringLiteral("clientReviewTitle"));
    texts->addWidget(title);
    texts->addWidget(reviewLabel(project.projectName));
    texts->addWidget(reviewLabel(fallback(project.siteAddress, QStringLiteral("No site address recorded")), "reviewMuted"));
    top->addLayout(texts, 1);
    auto* pdf = new QPushButton(QStringLiteral("Download PDF"));
    pdf->setObjectName(QStringLiteral("clientReviewDownloadPdf"));
    pdf->setFixedWidth(170);
    connect(pdf, &QPushButton::clicked, this, [this] {
        QPointer<ProjectActionsClientReviewPage> self(this);
        // The page is passed as a parameter and not captured, because a coroutine copies its
        // parameters into its own frame, while captures would die with this temporary lambda at
        // the end of the statement.
        fireAndForget([](QPointer<ProjectActionsClientReviewPage> page) -> QCoro::Task<void> {
            try {
                QCoro::Task<void> downloading = page->m_controller->downloadPdf();
                co_await std::move(downloading);
            } catch (const std::exception& error) {
                // The page may have been closed while the download was running, so the pointer is
                // tested again before the message is shown on it.
                if (page) {
                    showCorvaneSnackBar(page, QStringLiteral("The PDF could not be saved. ") + QString::fromUtf8(error.what()));
                }
            }
        }(self));
    });
    m_pdfButton = pdf;
    top->addWidget(pdf, 0, Qt::AlignTop);
    layout->addLayout(top);
    auto* tiles = new QGridLayout;
    tiles->setAlignment(Qt::AlignLeft);
    // Below 620 two tiles are meant to share the width, within limits: 400 gives (400 - 12) / 2 =
    // 194, and 500 gives 244, which is held to 230. From 620 on the width is the fixed 185.
    const int tileWidth = width() < 620 ? std::clamp((width() - 12) / 2, 120, 230) : kReviewMetricWidth;
    // The tiles wrap onto a second row when four do not fit beside each other.
    const int perRow = std::clamp((width() - 80) / (tileWidth + 8), 1, 4);
    int placed = 0;
    for (const ClientReviewMetric& metric : clientReviewMetrics(m_controller->recordsInScope(), m_controller->kind(), Clock::instance().today())) {
        auto* tile = reviewFrame("reviewPanel");
        tile->setFixedWidth(tileWidth);
        auto* tileLayout = new QVBoxLayout(tile);
        tileLayout->addWidget(reviewLabel(metric.label, "reviewMuted"));
        auto* count = reviewLabel(QString::number(metric.count), "reviewTitle");
        count->setObjectName(QStringLiteral("clientReviewMetric-") + metric.label);
        tileLayout->addWidget(count);
        // The running number is split into row and column. At a width of 700, (700 - 80) / (185 +
        // 8) gives 3 per row, so the fourth tile, number 3, lands in row 1, column 0.
        tiles->addWidget(tile, placed / perRow, placed % perRow);
        ++placed;
    }
    layout->addLayout(tiles);
    return header;
}

QWidget* ProjectActionsClientReviewPage::buildResponderPanel() {
    // A trade review changes just the two captions. The object names and the controller setters
    // stay the same, so both fields feed the same values in either case.
    const bool trade = isTradeSnagReview(m_controller->kind());
    auto* panel = reviewFrame("reviewPanel");
    auto* layout = new QBoxLayout(width() >= 760 ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom, panel);
    const auto field = [&](const QString& label, const QString& name, const QString& value, auto setter) {
        auto* column = new QVBoxLayout;
        column->addWidget(reviewLabel(label));
        auto* edit = new QLineEdit(value);
        edit->setObjectName(name);
        // textEdited reports typing by the user and not text set by code, so filling the field
        // from the controller does not send the value back to it.
        connect(edit, &QLineEdit::textEdited, m_controller, setter);
        column->addWidget(edit);
        layout->addLayout(column, 1);
    };
    field(trade ? QStringLiteral("Trade / company") : QStringLiteral("Company / client organisation"), QStringLiteral("clientReviewResponder"),
          m_controller->responder(), &ProjectActionsClientReviewController::setResponder);
    field(trade ? QStringLiteral("Person completing update") : QStringLiteral("Client name / signatory"),
          QStringLiteral("clientReviewSignatory"), m_controller->signatory(), &ProjectActionsClientReviewController::setSignatory);
    return panel;
}

QWidget* ProjectActionsClientReviewPage::buildRecordCard(const ProjectActionItem& record) {
    const ClientReviewKind kind = m_controller->kind();
    auto* card = reviewFrame("reviewCard");
    card->setObjectName(QStringLiteral("clientReviewCard-") + record.id);
    auto* layout = new QVBoxLayout(card);
    layout->setSpacing(12);
    auto* top = new QHBoxLayout;
    top->addWidget(reviewReferenceBlock(record), 0, Qt::AlignTop);
    auto* heading = new QVBoxLayout;
    heading->addWidget(reviewLabel(record.title, "reviewTitle"));
    auto* chips = new QHBoxLayout;
    // Owner and due date get a chip only when the record has them, so an absent value leaves no
    // blank tag.
    if (hasText(record.ownerName)) {
        chips->addWidget(reviewChip(recordGlyphPixmap(QStringLiteral("person"), QColor(0x475569), 14), QStringLiteral("Owner"), record.ownerName->trimmed()));
    }
    if (record.dueAt) {
        chips->addWidget(reviewChip(recordGlyphPixmap(QStringLiteral("calendar"), QColor(0x475569), 14), QStringLiteral("Due"), reviewDueText(record)));
    }
    if (!isSnagReview(kind)) {
        chips->addWidget(reviewChip(recordGlyphPixmap(QStringLiteral("flag"), QColor(0x475569), 14), QStringLiteral("RAG"), normalisedRag(record.priority)));
        chips->addWidget(reviewChip(categoryIcon(record.category).pixmap(14, 14), QStringLiteral("Type"), record.category));
    }
    chips->addStretch();
    heading->addLayout(chips);
    top->addLayout(heading, 1);
    layout->addLayout(top);

    // Request and evidence stand side by side 3 : 2 once both have room.
    const bool wide = width() >= kReviewCardSplitWidth;
    auto* split = new QBoxLayout(wide ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
    split->setSpacing(12);
    auto* request = new QVBoxLayout;
    request->addWidget(clientReviewSectionHeader(QStringLiteral("\u2630"), QStringLiteral("Request"), QStringLiteral("The information requiring your review.")));
    request->addWidget(clientReviewNote(QStringLiteral("Request details"), fallback(record.details, QStringLiteral("No additional request details were recorded."))));
    if (hasText(record.evidenceNote)) {
        request->addWidget(clientReviewNote(QStringLiteral("Supporting note"), record.evidenceNote->trimmed()));
    }
    // A null result means there is no panel to add, so the column closes up without a gap.
    if (QWidget* history = actionResponseHistoryPanel(clientVisibleActionJournalEntries(record))) {
        request->addWidget(history);
    }
    request->addStretch();
    split->addLayout(request, 3);
    auto* evidence = new QVBoxLayout;
    evidence->addWidget(clientReviewSectionHeader(QStringLiteral("\u25C9"), QStringLiteral("Evidence"), QStringLiteral("Open a photo to inspect it in detail.")));
    // Roughly the room the evidence column gets beside the reference block, margins and scroll bar.
    const int evidenceWidth = wide ? (width() - 110) * 2 / 5 : width() - 110;
    // The integer division turns the estimated width into whole columns of 186. At a page width of
    // 700 the estimate is 590 and (590 - 24) / 186 gives 3. At 1400 the column gets two fifths of
    // 1290, which is 516, and 492 / 186 gives 2.
    evidence->addWidget(clientEvidencePanel(clientPhotoEvidence(record.photoUrls), (evidenceWidth - 24) / 186));
    evidence->addStretch();
    split->addLayout(evidence, 2);
    layout->addLayout(split);

    auto* answerBox = new QFrame;
    answerBox->setObjectName(QStringLiteral("clientReviewAnswerBox"));
    answerBox->setStyleSheet(QStringLiteral("#clientReviewAnswerBox { background: #FFFFFF; border: 1px solid #E2E8F0; border-radius: 8px; }"));
    auto* answerLayout = new QVBoxLayout(answerBox);
    answerLayout->addWidget(clientReviewSectionHeader(QStringLiteral("\u270E"), QStringLiteral("Your response"),
                                                      QStringLiteral("Add your reply and select the current outcome for this RFI.")));
    auto* response = new QBoxLayout(width() >= 720 ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
    auto* commentColumn = new QVBoxLayout;
    commentColumn->addWidget(reviewLabel(QStringLiteral("Response")));
    // The stored reply goes in through the constructor, before textChanged is connected, so
    // building a card does not write to the controller. The height is fitted afterwards, so a long
    // reply restored by a rebuild opens at its full allowed height.
    auto* comment = new QPlainTextEdit(m_controller->comment(record.id));
    comment->setObjectName(QStringLiteral("clientReviewComment"));
    comment->setPlaceholderText(QStringLiteral("Enter your reply to this request"));
    fitReviewCommentHeight(comment);
    // The handlers below outlive this call, while record refers to an element of a list local to
    // rebuild. They therefore capture a copy of the id and look the answer up by it.
    const QString id = record.id;
    connect(comment, &QPlainTextEdit::textChanged, this, [this, comment, id] {
        fitReviewCommentHeight(comment);
        m_controller->setComment(id, comment->toPlainText());
    });
    commentColumn->addWidget(comment);
    response->addLayout(commentColumn, 3);
    auto* statusColumn = new QVBoxLayout;
    statusColumn->addWidget(reviewLabel(QStringLiteral("Response status")));
    auto* status = new QComboBox;
    status->setObjectName(QStringLiteral("clientReviewStatus"));
    // Adding items to an empty combo box selects the first one, and setCurrentText then moves to
    // the stored answer. The signal is connected after both, otherwise the first item would be
    // saved as an answer nobody picked. A text not in the list leaves the first item selected.
    status->addItems(clientReviewStatusesFor(kind));
    status->setCurrentText(m_controller->answer(record.id));
    connect(status, &QComboBox::currentTextChanged, this, [this, id](const QString& text) { m_controller->setAnswer(id, text); });
    statusColumn->addWidget(status);
    statusColumn->addStretch();
    response->addLayout(statusColumn, 1);
    answerLayout->addLayout(response);
    layout->addWidget(answerBox);
    return card;
}

void ProjectActionsClientReviewPage::refreshSubmitButton() {
    // The changed signal and rebuild both lead here, so the method does nothing while no button
    // has been built.
    if (!m_submitButton) {
        return;
    }
    const bool trade = isTradeSnagReview(m_controller->kind());
    // Only a running submission disables the button. The text tests go in order, so a repeated
    // send reads "Submitting" even if an earlier one had already finished.
    m_submitButton->setEnabled(!m_controller->submitting());
    m_submitButton->setText(m_controller->submitting()  ? QStringLiteral("Submitting")
                            : m_controller->submitted() ? QStringLiteral("Submitted")
                            : trade                     ? QStringLiteral("Submit trade update")
                                                        : QStringLiteral("Submit responses"));
}

QCoro::Task<ClientSubmitPdfChoice> ProjectActionsClientReviewPage::askPdfChoice() {
    // Not deleted on close: the choice is read after the dialog finished.
    QPointer<ClientReviewPdfChoiceDialog> dialog = new ClientReviewPdfChoiceDialog(this);
    // open() shows the dialog as window-modal and returns at once, so the event loop keeps running
    // while this coroutine waits for finished.
    dialog->open();
    co_await qCoro(dialog.data(), &QDialog::finished);
    // The dialog is a child of the page and can be destroyed with it during the wait. The QPointer
    // is then null, and the answer is Cancel.
    if (!dialog) {
        co_return ClientSubmitPdfChoice::Cancel;
    }
    // A dialog closed without a button has the result Rejected and gives Cancel whatever choice
    // holds.
    const ClientSubmitPdfChoice choice = dialog->result() == QDialog::Accepted ? dialog->choice : ClientSubmitPdfChoice::Cancel;
    // The coroutine may be resumed from inside the dialog's own finished signal, so deletion is
    // left to the event loop, and the choice has been copied out by then.
    dialog->deleteLater();
    co_return choice;
}

} // namespace corvane::actions
