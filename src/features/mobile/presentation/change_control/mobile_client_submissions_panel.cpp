/*
 * Shows the client's returned submissions as a panel of clickable rows and plugs that panel, with
 * the functions that supply its data, into the mobile hub. Each row owns a copy of its submission,
 * and a click passes that copy to the callback given to the panel. Rows and panel paint their own
 * rounded backgrounds, while layouts place the texts and badges on top. The registration at the
 * end bundles the data functions and the panel factory into one source, so code using it can work
 * through the source without naming the panel class.
 */
#include "features/mobile/presentation/change_control/mobile_client_submissions_panel.h"

#include "core/state/provider_container.h"
#include "core/theme/site_app_palette.h"
#include "features/mobile/data/mobile_client_submissions.h"
#include "features/mobile/presentation/hub/mobile_hub_hooks.h"
#include "features/mobile/presentation/hub/mobile_hub_text.h"
#include "features/mobile/presentation/widgets/mobile_kit.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace corvane::mobile {
namespace {

const QColor kCyan(0x20, 0xC7, 0xF4);

// Commercial is tested first, so a submission marked both commercial and snag shows the pound
// sign. One that is neither gets the envelope.
QString submissionIcon(const MobileClientSubmission& submission) {
    if (submission.commercial) {
        return QStringLiteral("£");
    }
    return submission.snag ? QStringLiteral("☑") : QStringLiteral("✉");
}

QLabel* submissionText(const QString& text, const QString& style, QWidget* parent, const QString& name) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    // Shows the text literally; with automatic detection, text that looks like markup would be
    // rendered as rich text.
    label->setTextFormat(Qt::PlainText);
    label->setStyleSheet(style);
    // Mouse events pass through to the widget beneath, so pressing on the text of a row presses
    // the row.
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    return label;
}

// Sized in pixels, to match the px sizes in the style sheets of the neighbouring labels. The size
// must be above zero.
QFont submissionFont(int pixelSize, int weight) {
    QFont font(QStringLiteral("Inter"));
    font.setPixelSize(pixelSize);
    font.setWeight(QFont::Weight(weight));
    return font;
}

// At most two lines, the second ended with an ellipsis when the text goes on.
MobileElidedText* twoLineText(const QString& text, const QFont& font, const QColor& colour, QWidget* parent,
                              const QString& name) {
    auto* shown = new MobileElidedText(text, font, colour, 2, parent);
    shown->setObjectName(name);
    shown->setAttribute(Qt::WA_TransparentForMouseEvents);
    return shown;
}

} // namespace

// The submission is moved into the row, so everything below reads m_submission and not the emptied
// parameter. Widgets created here have the row as parent and are deleted with it.
MobileClientSubmissionRow::MobileClientSubmissionRow(MobileClientSubmission submission, QWidget* parent)
    : QAbstractButton(parent)
    , m_submission(std::move(submission)) {
    setObjectName(QStringLiteral("mobile-client-submission-row"));
    setCursor(Qt::PointingHandCursor);
    // Shrinks to the column it is given: its texts wrap and end in an ellipsis.
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    // The button has no text of its own, as its words sit in child widgets, so assistive tools are
    // given the kind and title here.
    setAccessibleName(m_submission.kind + QStringLiteral(". ") + m_submission.title);
    // fromRgba keeps the alpha of the status colour, which the plain QColor constructor for an
    // QRgb would ignore. The badge and the kind text share this colour.
    const QColor colour = QColor::fromRgba(mobileClientSubmissionStatusColor(m_submission));

    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(12, 10, 10, 10);
    row->setSpacing(12);
    auto* badge = new MobileSmallIconBadge(submissionIcon(m_submission), colour, 38, 19, this);
    badge->setAttribute(Qt::WA_TransparentForMouseEvents);
    row->addWidget(badge, 0, Qt::AlignTop);

    auto* column = new QVBoxLayout;
    column->setSpacing(3);
    auto* top = new QHBoxLayout;
    top->setSpacing(8);
    // The stretch of 1 gives the kind the spare width, while the time keeps its natural width at
    // the right.
    top->addWidget(twoLineText(m_submission.kind, submissionFont(12, 800), colour, this,
                               QStringLiteral("mobile-client-submission-kind")),
                   1);
    QLabel* time = submissionText(
        mobileClientSubmissionTimeLabel(m_submission),
        QStringLiteral("color: rgba(255,255,255,0.6); font-size: 12px; background: transparent;"), this,
        QStringLiteral("mobile-client-submission-time"));
    top->addWidget(time, 0, Qt::AlignTop);
    column->addLayout(top);
    column->addWidget(twoLineText(m_submission.title, submissionFont(15, 800), Qt::white, this,
                                  QStringLiteral("mobile-client-submission-title")));
    // Starts empty because its text depends on the width; elideResponder fills it at the end of
    // the constructor and again after each resize.
    m_responder = submissionText(
        QString(), QStringLiteral("color: rgba(255,255,255,0.7); font-size: 13px; background: transparent;"),
        this, QStringLiteral("mobile-client-submission-responder"));
    m_responder->setMinimumWidth(10);
    // Ignored takes the label's text out of the width calculation. Otherwise a long responder
    // would ask for a wider column, and each shortened text would change the width the label asks
    // for.
    m_responder->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    m_responder->setToolTip(QStringLiteral("Returned by ") + m_submission.responder);
    column->addWidget(m_responder);
    row->addLayout(column, 1);

    QLabel* chevron = submissionText(
        QStringLiteral("›"),
        QStringLiteral("color: rgba(255,255,255,0.55); font-size: 24px; background: transparent;"), this,
        QStringLiteral("mobile-client-submission-chevron"));
    row->addWidget(chevron, 0, Qt::AlignVCenter);
    // Gives the label a first text before any layout has run. The width is provisional here, and
    // resizeEvent corrects it once the row gets its real size.
    elideResponder();
}

void MobileClientSubmissionRow::elideResponder() {
    // Starts from the full responder text and not from what the label shows, so a row that grows
    // wider gets back the words cut off earlier.
    const QString full = QStringLiteral("Returned by ") + m_submission.responder;
    // Keeps at least 10 pixels, the same as the label's minimum width, even if the label is still
    // narrower.
    const int room = std::max(10, m_responder->width());
    m_responder->setText(m_responder->fontMetrics().elidedText(full, Qt::ElideRight, room));
}

void MobileClientSubmissionRow::resizeEvent(QResizeEvent* event) {
    // By the time this handler runs, the row's layout has handled the resize, so the responder
    // label already has its new width to measure against.
    QAbstractButton::resizeEvent(event);
    elideResponder();
}

void MobileClientSubmissionRow::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    // The half-pixel inset puts the centre of the 1-pixel border on pixel centres, so the line
    // stays sharp and is not clipped at the widget's edge.
    path.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 14, 14);
    // Pressed is tested before hover, so a held row gets the strongest white tint: alpha 26
    // pressed, 20 under the mouse, 12 at rest.
    painter.fillPath(path,
                     isDown() ? QColor(255, 255, 255, 26) : QColor(255, 255, 255, underMouse() ? 20 : 12));
    painter.setPen(QPen(QColor(255, 255, 255, 20), 1));
    painter.drawPath(path);
}

MobileClientSubmissionsPanel::MobileClientSubmissionsPanel(
    QList<MobileClientSubmission> submissions, std::function<void(const MobileClientSubmission&)> open,
    QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("mobile-client-submissions"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(16, 16, 16, 16);
    column->setSpacing(10);

    auto* header = new QHBoxLayout;
    header->setSpacing(12);
    header->addWidget(new MobileIconBadge(QStringLiteral("✉"), kCyan, 42, 22, this), 0, Qt::AlignVCenter);
    auto* titles = new QVBoxLayout;
    titles->setSpacing(2);
    titles->addWidget(submissionText(
        QStringLiteral("Client submissions"),
        QStringLiteral("color: white; font-size: 17px; font-weight: 900; background: transparent;"), this,
        QStringLiteral("mobile-client-submissions-title")));
    // The count and the rows both come from the list passed in here, so they agree; an empty list
    // gives "0 returned for review" and no rows.
    titles->addWidget(submissionText(
        QString::number(submissions.size()) + QStringLiteral(" returned for review"),
        QStringLiteral("color: rgba(255,255,255,0.7); font-size: 13px; background: transparent;"), this,
        QStringLiteral("mobile-client-submissions-count")));
    header->addLayout(titles, 1);
    column->addLayout(header);

    for (const MobileClientSubmission& submission : submissions) {
        auto* row = new MobileClientSubmissionRow(submission, this);
        // Each connection holds its own copy of the callback, so it outlives the constructor's
        // argument. The submission is read from the row at the click. An empty callback is checked
        // for, since calling an empty std::function throws.
        connect(row, &QAbstractButton::clicked, this, [row, open] {
            if (open) {
                open(row->submission());
            }
        });
        column->addWidget(row);
        // Keeps the rows in the order of the submissions. The pointers do not own them; the panel
        // does, as their parent.
        m_rows << row;
    }
}

void MobileClientSubmissionsPanel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Fill, border colour and radius come from the shared panel decoration, given a dark blue base
    // and the header badge's cyan at 0.35 opacity.
    const MobilePanelDecoration look =
        mobilePanelDecoration(QColor(0x10, 0x2A, 0x3E), site_app_palette::withAlpha(kCyan, 0.35));
    QPainterPath path;
    path.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), look.radius, look.radius);
    painter.fillPath(path, look.color);
    painter.setPen(QPen(look.borderColor, 1));
    painter.drawPath(path);
}

// The functions stored here capture nothing, so the source depends on no widget or container
// staying alive; what they need arrives with each call.
void registerMobileChangeControlSubmissions() {
    MobileClientSubmissionSource source;
    source.forRecords = [](const QList<actions::ProjectActionItem>& records) {
        return mobileClientSubmissionsForProject(records);
    };
    // Commercial submissions are listened to through a provider for the project, unlike those from
    // forRecords, which are worked out from the records passed in. The result of listen is handed
    // back, so the caller holds the subscription.
    source.watchCommercial =
        [](ProviderContainer& container, const QString& projectId,
           std::function<void(const AsyncValue<QList<MobileClientSubmission>>&)> changed) {
            return container.listen(mobileCommercialClientSubmissionsProvider(projectId), std::move(changed),
                                    true);
        };
    source.groupKey = [](const MobileClientSubmission& submission) {
        return mobileClientSubmissionGroupKey(submission);
    };
    source.reviewedKeys = [] {
        return mobileReviewedClientSubmissionKeys();
    };
    source.markReviewed = [](ProviderContainer& container, QString projectId,
                             MobileClientSubmission submission) {
        return markMobileClientSubmissionReviewed(container, std::move(projectId), std::move(submission));
    };
    // Makes a new panel on each call. The parent deletes it; without a parent, that falls to the
    // caller.
    source.panel = [](const QList<MobileClientSubmission>& submissions,
                      std::function<void(const MobileClientSubmission&)> open, QWidget* parent) -> QWidget* {
        return new MobileClientSubmissionsPanel(submissions, std::move(open), parent);
    };
    registerMobileClientSubmissions(std::move(source));
}

} // namespace corvane::mobile
