/*
 * Builds fixed financial statements in memory, so that tests can write workbooks whose cells and
 * totals are known beforehand. base() supplies the heading fields and line() one priced line, and
 * the statement functions build on them, so a change to either helper moves the figures that tests
 * expect. combinedProject() starts from twoSumsAndAVariation() and only renames things, which
 * keeps the amounts of the two equal.
 */
#include "statement_workbook_samples.h"

#include <QBuffer>
#include <QImage>
#include <QPainter>

namespace corvane::commercial::samples {

// Paints one block on a plain ground and encodes the image as PNG into memory. At the default 600
// x 200 the block starts at (60, 50) and measures 200 x 100. A zero side gives a null QImage,
// which cannot be saved, so the bytes come back empty.
QByteArray pngLogo(int width, int height) {
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(QColor(0x0B, 0x16, 0x35));
    QPainter painter(&image);
    painter.fillRect(QRect(width / 10, height / 4, width / 3, height / 2), QColor(0xF5, 0x9E, 0x0B));
    painter.end();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// XML 1.0 can carry neither the NUL nor the vertical tab, but it can carry the newline. Dropping
// those two characters gives exactly descriptionShown(), so the two texts have to be edited
// together.
QString descriptionWritten() {
    return QStringLiteral("Drainage run\nto manhole ") + QChar(0) + QStringLiteral("MH3\v (100% \"agreed\")");
}

QString descriptionShown() {
    return QStringLiteral("Drainage run\nto manhole MH3 (100% \"agreed\")");
}

namespace {
namespace CORVANE_UNIT_ID {

CommercialFinancialXlsxData base() {
    CommercialFinancialXlsxData data;
    data.projectId = QStringLiteral("project-7f3a");
    data.financialStatementId = QStringLiteral("statement-2");
    data.companyName = QStringLiteral(R"(Smith & Sons <Builders> "Ltd")");
    data.projectName = QStringLiteral("Riverside Court");
    data.statementName = QStringLiteral("Phase 2");
    data.clientName = QStringLiteral("Harbour Homes");
    data.jobNumber = QStringLiteral("J-1042");
    data.issueDate = QStringLiteral("16/12/2026");
    data.contractSum = 120000;
    data.vatRate = 20;
    data.accentColour = 0xFF0B1635;
    return data;
}

CommercialXlsxLine line(const QString& id, const QString& item, double omit, double add,
                        const QString& clientStatus) {
    CommercialXlsxLine l;
    l.lineId = id;
    l.item = item;
    l.description = QStringLiteral("Line ") + item;
    l.bqRef = QStringLiteral("BQ-") + item;
    l.quantity = 1;
    l.unit = QStringLiteral("item");
    // With a quantity of 1, quantity times rate equals the add. A caller that changes one has to
    // change the other, as the first provisional sum does: 2.5 x 600.2 = 1500.5.
    l.rate = add;
    l.omit = omit;
    l.add = add;
    // Every client status but "Approved" gives "Client review" here, so pending and breakdown
    // lines differ only in clientApprovalStatus.
    l.status = clientStatus == u"Approved" ? QStringLiteral("Approved") : QStringLiteral("Client review");
    l.clientApprovalStatus = clientStatus;
    return l;
}

} // namespace CORVANE_UNIT_ID
using namespace CORVANE_UNIT_ID;
} // namespace

CommercialFinancialXlsxData twoSumsAndAVariation() {
    CommercialFinancialXlsxData data = base();
    CommercialXlsxLine first =
        line(QStringLiteral("101"), QStringLiteral("PS1"), 0, 1500.5, QStringLiteral("Approved"));
    first.description = descriptionWritten();
    first.quantity = 2.5;
    first.rate = 600.2;
    first.contractorComments = QStringLiteral("Client 'accepted' on site & by email");
    first.clientResponseDate = QStringLiteral("05/03/2024");
    first.clientComments = QStringLiteral("OK <signed>");
    CommercialXlsxLine second =
        line(QStringLiteral("102"), QStringLiteral("PS2"), 2000, 750.25, QStringLiteral("Pending"));
    CommercialXlsxLine variation =
        line(QStringLiteral("201"), QStringLiteral("V1"), 100, 3250, QStringLiteral("Breakdown requested"));
    variation.clientResponseDate = QStringLiteral("31/02/2024"); // no such day: an empty date cell
    // The lines omit 0 + 2000 + 100 = 2100 and add 1500.5 + 750.25 + 3250 = 5500.75. The workbook
    // tests expect these sums and the row numbers that follow from two sums and one variation.
    data.provisionalSumLines = {first, second};
    data.variationLines = {variation};
    data.valuations = {{QStringLiteral("Valuation 1"), QStringLiteral("31/01/2026"), 40000},
                       {QStringLiteral("Invoice \"2\" & retention"), QStringLiteral("28/02/2026"), 25000.75}};
    data.companyLogo = pngLogo();
    return data;
}

CommercialFinancialXlsxData noLines() {
    return base();
}

CommercialFinancialXlsxData tenPenceLines(int count) {
    CommercialFinancialXlsxData data = base();
    // A count of zero or less adds nothing and leaves the same statement as noLines().
    for (int i = 0; i < count; ++i) {
        data.variationLines << line(QString::number(1000 + i), QStringLiteral("V%1").arg(i + 1), 0, 0.1,
                                    QStringLiteral("Approved"));
    }
    return data;
}

CommercialFinancialXlsxData combinedProject() {
    CommercialFinancialXlsxData data = twoSumsAndAVariation();
    data.financialStatementId = kCombinedProjectStatementId;
    data.statementName = QStringLiteral("Combined project");
    // The indexes rely on the base sample holding two sums, one variation and two valuations.
    data.provisionalSumLines[0].item = QStringLiteral("[Phase 1] PS1");
    data.provisionalSumLines[1].item = QStringLiteral("[Phase 2] PS2");
    data.variationLines[0].item = QStringLiteral("[Phase 2] V1");
    data.valuations[0].description = QStringLiteral("[Phase 1] Valuation 1");
    data.valuations[1].description = QStringLiteral("[Project] Invoice 2");
    return data;
}

} // namespace corvane::commercial::samples
