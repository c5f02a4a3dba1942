/*
 * Builds the widget for one log entry and keeps it laid out as its width changes. The constructor
 * reads the entry once and fills a details column and a button; no method updates the texts
 * afterwards, so a changed entry or reprint state needs a new row. On a resize the row first
 * places the button beside or under the details and then reserves height for the pills. Both steps
 * share m_besideDetails, so their order matters. A click hands the entry to the callback given at
 * construction.
 */
#include "features/reports/presentation/pdf_issue_log_row.h"

#include "features/reports/domain/report_export_display_texts.h"
#include "features/reports/presentation/log_pill.h"
#include "features/reports/presentation/pdf_issue_log_colours.h"
#include "features/reports/presentation/pdf_issue_log_glyphs.h"
#include "features/reports/presentation/pdf_issue_log_view.h"
#include "shared/portal_shell/flow_layout.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QResizeEvent>
#include <QVBoxLayout>

namespace corvane::reports {

namespace colours = pdf_issue_log_colours;

namespace {

// A one-line label that cuts its text with an ellipsis at its width; the whole text stays in
// its tooltip and in the "fullText" property.
class IssueLogElidedLine : public QLabel {
public:
    IssueLogElidedLine(const QString& text, QWidget* parent) : QLabel(parent), m_fullText(text) {
        // The Ignored width lets the line shrink below the length of its text. Without it, the
        // text set on each resize would change the width the label asks for and so feed back into
        // the layout.
        setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        setToolTip(text);
        setProperty("fullText", text);
        setText(text);
    }

protected:
    void resizeEvent(QResizeEvent* event) override {
        QLabel::resizeEvent(event);
        // Cuts from m_fullText and not from the text on show, so a row that grows wide again gets
        // its lost characters back.
        setText(fontMetrics().elidedText(m_fullText, Qt::ElideRight, event->size().width()));
    }

private:
    QString m_fullText;
};

QLabel* issueLogRowLine(const QString& text, const char* name, QWidget* parent, bool elide = false) {
    QLabel* label = elide ? new IssueLogElidedLine(text, parent) : new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    // The texts come from log entries, so markup characters in a title or file name are shown as
    // they are and not read as rich text.
    label->setTextFormat(Qt::PlainText);
    return label;
}

QColor issueLogCopyColour(const issued_documents::ReportExportLogEntry& entry) {
    // A remote copy outranks a local one: an entry with both takes the cloud colour, and one with
    // neither takes the recreatable colour.
    if (entry.hasRemotePdfCopy()) {
        return colours::kCloudCopy;
    }
    return entry.hasPdfCopy() ? colours::kWaitingToSync : colours::kRecreatable;
}

} // namespace

PdfIssueLogRow::PdfIssueLogRow(const issued_documents::ReportExportLogEntry& entry, bool reprintRunning,
                               bool isCurrent, const std::optional<QString>& supersededLabel,
                               std::function<void(const issued_documents::ReportExportLogEntry&)> reprint,
                               QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("pdfIssueLogRow"));
    setProperty("entryId", entry.id());

    m_details = new QWidget(this);
    auto* details = new QVBoxLayout(m_details);
    details->setContentsMargins(0, 0, 0, 0);
    details->setSpacing(6);

    auto* pillsHost = new QWidget(m_details);
    m_pillsHost = pillsHost;
    pillsHost->setObjectName(QStringLiteral("pdfIssueLogPills"));
    auto* pills = new FlowLayout(pillsHost, 6);
    pills->setContentsMargins(0, 0, 0, 0);
    QSizePolicy wrapping(QSizePolicy::Preferred, QSizePolicy::Preferred);
    // The pills wrap, so the height this host needs depends on the width it gets.
    wrapping.setHeightForWidth(true);
    pillsHost->setSizePolicy(wrapping);
    pills->addWidget(new LogPill(entry.issueStatus(), colours::kIssueStatus));
    pills->addWidget(isCurrent ? new LogPill(QStringLiteral("Current issue"), colours::kCurrentIssue)
                               : new LogPill(QStringLiteral("Superseded"), colours::kSuperseded));
    pills->addWidget(new LogPill(entry.reportType(), colours::kReportType));
    pills->addWidget(new LogPill(entry.reference(), colours::kReference));
    pills->addWidget(new LogPill(entry.revisionLabel(), colours::kRevision));
    if (const auto period = reportExportPeriod(entry)) {
        pills->addWidget(new LogPill(*period, colours::kPeriod));
    }
    auto* copy = new LogPill(pdfIssueLogCopyText(entry), issueLogCopyColour(entry));
    if (entry.uploadRefusal()) {
        copy->setToolTip(QStringLiteral("The backend refused it: ") + *entry.uploadRefusal() +
                         QStringLiteral(" The PDF is kept on this device."));
    }
    pills->addWidget(copy);
    // The optional hash is dereferenced on the strength of this check, here and for the SHA-256
    // line further down, so keep both uses behind it. The pill shows the first 12 characters, the
    // line the whole hash.
    if (entry.hasIntegrityFingerprint()) {
        pills->addWidget(new LogPill(QStringLiteral("Verified ") + entry.fileSha256()->left(12), colours::kFingerprint));
    }
    details->addWidget(pillsHost);

    QLabel* title = issueLogRowLine(entry.title(), "pdfIssueLogTitle", m_details);
    QFont titleFont = title->font();
    titleFont.setPointSize(16);
    titleFont.setWeight(QFont::Black);
    title->setFont(titleFont);
    title->setWordWrap(true);
    details->addWidget(title);
    details->addWidget(issueLogRowLine(pdfIssueLogIssuedLine(entry), "pdfIssueLogIssued", m_details));
    if (supersededLabel) {
        details->addWidget(
            issueLogRowLine(QStringLiteral("Supersedes ") + *supersededLabel, "pdfIssueLogSupersedes", m_details));
    }
    QString fileLine = entry.fileName();
    if (const auto size = reportExportFileSize(entry)) {
        fileLine += QStringLiteral(" • ") + *size;
    }
    details->addWidget(issueLogRowLine(fileLine, "pdfIssueLogFile", m_details, true));
    if (entry.hasIntegrityFingerprint()) {
        details->addWidget(issueLogRowLine(QStringLiteral("SHA-256 ") + *entry.fileSha256(), "pdfIssueLogSha256",
                                           m_details, true));
    }

    m_button = new QPushButton(pdfIssueLogButtonText(entry, reprintRunning), this);
    m_button->setObjectName(QStringLiteral("pdfIssueLogReprint"));
    m_button->setProperty("buttonKind", QStringLiteral("outlined"));
    m_button->setIcon(pdfIssueLogGlyphIcon(QStringLiteral("pdf"), palette().color(QPalette::ButtonText)));
    m_button->setEnabled(!reprintRunning);
    // The entry is captured by value because the click comes long after the constructor's
    // reference may have gone. An empty callback is allowed and makes the click do nothing.
    connect(m_button, &QPushButton::clicked, this, [entry, reprint = std::move(reprint)] {
        if (reprint) {
            reprint(entry);
        }
    });

    m_layout = new QGridLayout(this);
    m_layout->setContentsMargins(14, 12, 14, 12);
    m_layout->setHorizontalSpacing(16);
    m_layout->setVerticalSpacing(10);
    m_layout->addWidget(m_details, 0, 0);
    // The first placement passes the early return in placeButton, so the button is in the grid
    // before any resize. A row narrower than kSideBySideWidth moves it below on its first resize
    // event.
    m_besideDetails = false;
    placeButton(true);
}

void PdfIssueLogRow::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // This must run before fitPills, which reads m_besideDetails to know whether the button takes
    // width from the pills.
    placeButton(event->size().width() >= kSideBySideWidth);
    fitPills(event->size().width());
}

void PdfIssueLogRow::fitPills(int rowWidth) {
    const QMargins margins = m_layout->contentsMargins();
    int available = rowWidth - margins.left() - margins.right();
    // At a row width of 700 the button is below and the pills get 700 - 14 - 14 = 672. At 800 it
    // stands beside them, so 772 is cut further by the button's own width and the spacing of 16.
    if (m_besideDetails) {
        available -= m_button->sizeHint().width() + m_layout->horizontalSpacing();
    }
    // With no width left the previous minimum height stays, as a height worked out for zero or
    // less would mean nothing.
    if (available > 0 && m_pillsHost->layout()) {
        m_pillsHost->setMinimumHeight(m_pillsHost->layout()->heightForWidth(available));
    }
}

void PdfIssueLogRow::placeButton(bool besideDetails) {
    // Resize events come in streams, so the grid is touched only when the side changes or the
    // button has no cell yet.
    if (besideDetails == m_besideDetails && m_layout->indexOf(m_button) >= 0) {
        return;
    }
    m_besideDetails = besideDetails;
    // Taking the button out of the layout neither deletes nor hides it; it only frees the old
    // cell, so that the button is not listed in two.
    m_layout->removeWidget(m_button);
    if (besideDetails) {
        m_layout->addWidget(m_button, 0, 1, Qt::AlignRight | Qt::AlignVCenter);
    } else {
        m_layout->addWidget(m_button, 1, 0, Qt::AlignLeft);
    }
}

} // namespace corvane::reports
