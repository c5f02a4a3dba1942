#include "features/actions/presentation/client_review/project_actions_client_review_page.h"

#include "core/async/tasks.h"
#include "core/backend/supabase_client.h"
#include "core/files/download_file.h"
#include "core/theme/corvane_snack_bar.h"
#include "core/time/clock.h"
#include "features/actions/domain/action_pdf_colours.h"
#include "features/actions/domain/record_text_readers.h"
#include "features/actions/media/inline_image_bytes.h"
#include "features/actions/presentation/action_image_preview.h"
#include "features/actions/presentation/client_review/snag_review_region.h"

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

namespace corvane::actions {

namespace {

constexpr int kReviewHeaderRowWidth = 860;
constexpr int kReviewMetricWidth = 185;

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
    ClientSubmitPdfChoice choice = ClientSubmitPdfChoice::Cancel;
};

QString reviewDueText(const ProjectActionItem& record) {
    return record.dueAt ? record.dueAt->toLocal().toQDateTime().date().toString(QStringLiteral("dd.MM.yy")) : QStringLiteral("No due date");
}

QWidget* reviewChip(const QString& label, const QString& value) {
    auto* chip = reviewFrame("reviewChip");
    chip->setStyleSheet(QStringLiteral("QFrame { background: #E2E8F0; border-radius: 6px; }"));
    auto* layout = new QVBoxLayout(chip);
    layout->setContentsMargins(8, 4, 8, 4);
    layout->setSpacing(0);
    layout->addWidget(reviewLabel(label, "reviewMuted"));
    layout->addWidget(reviewLabel(value));
    return chip;
}

} // namespace

ProjectActionsClientReviewPage::ProjectActionsClientReviewPage(ClientReviewLink link, ClientReviewServices services, QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("clientReviewPage"));
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QString::fromLatin1(kReviewPageStyle));
    if (!services.client && backend::hasSupabase()) {
        services.client = &backend::supabase();
    }
    if (!services.savePdf) {
        services.savePdf = [](QByteArray bytes, QString fileName) {
            return downloadBinaryFile(std::move(bytes), std::move(fileName), QStringLiteral("application/pdf"));
        };
    }
    if (!services.recordPdf) {
        services.recordPdf = [](reports::PdfReportExport issue) { return reports::recordPdfReportExport(std::move(issue)); };
    }
    if (!services.askPdfChoice) {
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
    m_controller = new ProjectActionsClientReviewController(std::move(link), std::move(services), this);

    m_stack = new QStackedLayout(this);
    m_loadingView = new QWidget;
    auto* loadingLayout = new QVBoxLayout(m_loadingView);
    auto* progress = new QProgressBar;
    progress->setObjectName(QStringLiteral("clientReviewLoading"));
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
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_reviewView = new QWidget;
    m_reviewView->setObjectName(QStringLiteral("clientReviewContent"));
    m_reviewView->setAttribute(Qt::WA_StyledBackground);
    m_reviewLayout = new QVBoxLayout(m_reviewView);
    m_reviewLayout->setContentsMargins(16, 16, 16, 16);
    m_reviewLayout->setSpacing(12);
    scroll->setWidget(m_reviewView);
    m_stack->addWidget(m_loadingView);
    m_stack->addWidget(m_errorView);
    m_stack->addWidget(scroll);

    connect(m_controller, &ProjectActionsClientReviewController::changed, this, [this] {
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
        showCorvaneSnackBar(this, text, std::chrono::milliseconds(milliseconds > 0 ? milliseconds : 4000));
    });
    rebuild();
    fireAndForget(m_controller->loadReview());
}

int ProjectActionsClientReviewPage::widthStep() const {
    int step = 0;
    for (const int breakpoint : {620, 720, 760, kReviewHeaderRowWidth}) {
        step += width() >= breakpoint ? 1 : 0;
    }
    return step;
}

void ProjectActionsClientReviewPage::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // The cards are laid out for the width they were built at; the answers live in the controller,
    // so building them again loses nothing.
    if (m_built && widthStep() != m_builtWidthStep) {
        rebuild();
    }
}

void ProjectActionsClientReviewPage::rebuild() {
    if (m_controller->loading()) {
        m_built = false;
        m_stack->setCurrentWidget(m_loadingView);
        return;
    }
    if (m_controller->errorMessage() || !m_controller->project()) {
        m_built = false;
        m_errorText->setText(m_controller->errorMessage().value_or(QStringLiteral("This action review link is not available.")));
        m_stack->setCurrentWidget(m_errorView);
        return;
    }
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
    m_built = true;
    m_builtWidthStep = widthStep();
    refreshSubmitButton();
    m_stack->setCurrentIndex(2);
}

QWidget* ProjectActionsClientReviewPage::buildHeader() {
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
        fireAndForget([](QPointer<ProjectActionsClientReviewPage> page) -> QCoro::Task<void> {
            try {
                QCoro::Task<void> downloading = page->m_controller->downloadPdf();
                co_await std::move(downloading);
            } catch (const std::exception& error) {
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
        tiles->addWidget(tile, placed / perRow, placed % perRow);
        ++placed;
    }
    layout->addLayout(tiles);
    return header;
}

QWidget* ProjectActionsClientReviewPage::buildResponderPanel() {
    const bool trade = isTradeSnagReview(m_controller->kind());
    auto* panel = reviewFrame("reviewPanel");
    auto* layout = new QBoxLayout(width() >= 760 ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom, panel);
    const auto field = [&](const QString& label, const QString& name, const QString& value, auto setter) {
        auto* column = new QVBoxLayout;
        column->addWidget(reviewLabel(label));
        auto* edit = new QLineEdit(value);
        edit->setObjectName(name);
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
    auto* card = reviewFrame("reviewCard");
    card->setObjectName(QStringLiteral("clientReviewCard-") + record.id);
    auto* layout = new QHBoxLayout(card);
    auto* reference = new QLabel(record.displayReference());
    reference->setFixedWidth(76);
    reference->setAlignment(Qt::AlignCenter);
    reference->setWordWrap(true);
    reference->setStyleSheet(QStringLiteral("background: %1; color: white; font-weight: 700; border-radius: 8px; padding: 8px;")
                                 .arg(QColor::fromRgba(actionPdfCategoryColour(record.category)).name()));
    layout->addWidget(reference, 0, Qt::AlignTop);
    auto* body = new QVBoxLayout;
    auto* title = reviewLabel(record.title, "reviewTitle");
    body->addWidget(title);
    auto* chips = new QHBoxLayout;
    chips->addWidget(reviewChip(QStringLiteral("Owner"), fallback(record.ownerName, record.ownerType)));
    chips->addWidget(reviewChip(QStringLiteral("Due"), reviewDueText(record)));
    chips->addWidget(reviewChip(QStringLiteral("RAG"), normalisedRag(record.priority)));
    chips->addWidget(reviewChip(QStringLiteral("Type"), record.category));
    chips->addStretch();
    body->addLayout(chips);
    body->addWidget(reviewLabel(QStringLiteral("Request details")));
    body->addWidget(reviewLabel(fallback(record.details, QStringLiteral("No additional request details were recorded."))));
    int photoNumber = 0;
    auto* photos = new QHBoxLayout;
    for (const QString& photo : record.photoUrls) {
        const std::optional<QByteArray> bytes = safeInlineImageBytes(photo.trimmed());
        if (!bytes) {
            continue;
        }
        ++photoNumber;
        auto* tile = new QPushButton(QStringLiteral("Photo %1 - click to enlarge").arg(photoNumber));
        tile->setObjectName(QStringLiteral("clientReviewPhoto"));
        tile->setMinimumSize(178, 112);
        QPixmap picture;
        if (picture.loadFromData(*bytes)) {
            tile->setIcon(picture);
            tile->setIconSize(QSize(150, 80));
        }
        const QByteArray shown = *bytes;
        const QString caption = record.displayReference();
        connect(tile, &QPushButton::clicked, this, [this, shown, caption] { showClientPhotoPreview(this, shown, caption); });
        photos->addWidget(tile);
    }
    photos->addStretch();
    body->addWidget(reviewLabel(QStringLiteral("%1 photo%2 attached").arg(photoNumber).arg(photoNumber == 1 ? QString() : QStringLiteral("s"))));
    body->addLayout(photos);
    body->addWidget(reviewLabel(QStringLiteral("Your response")));
    auto* response = new QBoxLayout(width() >= 720 ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
    auto* comment = new QPlainTextEdit(m_controller->comment(record.id));
    comment->setObjectName(QStringLiteral("clientReviewComment"));
    comment->setPlaceholderText(QStringLiteral("Enter your reply to this request"));
    comment->setFixedHeight(96);
    const QString id = record.id;
    connect(comment, &QPlainTextEdit::textChanged, this, [this, comment, id] { m_controller->setComment(id, comment->toPlainText()); });
    response->addWidget(comment, 3);
    auto* status = new QComboBox;
    status->setObjectName(QStringLiteral("clientReviewStatus"));
    status->addItems(clientReviewStatusesFor(m_controller->kind()));
    status->setCurrentText(m_controller->answer(record.id));
    connect(status, &QComboBox::currentTextChanged, this, [this, id](const QString& text) { m_controller->setAnswer(id, text); });
    response->addWidget(status, 1, Qt::AlignTop);
    body->addLayout(response);
    layout->addLayout(body, 1);
    return card;
}

void ProjectActionsClientReviewPage::refreshSubmitButton() {
    if (!m_submitButton) {
        return;
    }
    const bool trade = isTradeSnagReview(m_controller->kind());
    m_submitButton->setEnabled(!m_controller->submitting());
    m_submitButton->setText(m_controller->submitting()  ? QStringLiteral("Submitting")
                            : m_controller->submitted() ? QStringLiteral("Submitted")
                            : trade                     ? QStringLiteral("Submit trade update")
                                                        : QStringLiteral("Submit responses"));
}

QCoro::Task<ClientSubmitPdfChoice> ProjectActionsClientReviewPage::askPdfChoice() {
    // Not deleted on close: the choice is read after the dialog finished.
    QPointer<ClientReviewPdfChoiceDialog> dialog = new ClientReviewPdfChoiceDialog(this);
    dialog->open();
    co_await qCoro(dialog.data(), &QDialog::finished);
    if (!dialog) {
        co_return ClientSubmitPdfChoice::Cancel;
    }
    const ClientSubmitPdfChoice choice = dialog->result() == QDialog::Accepted ? dialog->choice : ClientSubmitPdfChoice::Cancel;
    dialog->deleteLater();
    co_return choice;
}

} // namespace corvane::actions
