#pragma once

// The accountant's report as a PDF: one section per accounting sheet, landscape A4, under a
// branded header and a confidential footer with page numbers through the whole document.

#include "features/admin/domain/accounting_sheets.h"

#include <QByteArray>
#include <QImage>
#include <QList>
#include <QString>

#include <vector>

namespace corvane::pdf {
struct PdfTheme;
}

namespace corvane::admin {

struct AdminAccountingReport;

inline constexpr qsizetype kPdfTextPiece = 500;

// A row whose texts are longer than kPdfTextPiece as several rows of pieces; on later pieces the
// first two columns' uncut texts carry " (continued)" and other cells are empty.
QList<QList<AccountingCell>> pdfRows(const QList<AccountingCell>& row);

// The sheet cut down to the columns the PDF prints ("Invoices" and "Expenses" have more than a
// landscape page holds).
AccountingSheet pdfSheet(const AccountingSheet& sheet);

// The relative widths of a sheet's columns, one per header.
std::vector<double> pdfColumnShares(const AccountingSheet& sheet);

// Per column: whether any row holds a number (decimal or integer) there.
std::vector<bool> pdfRightAlignedColumns(const QList<QList<AccountingCell>>& rows, qsizetype columns);

// How one cell sits in its column: numbers of a numeric column to the right, and every text left,
// even in a numeric column, where a long sentence read right-aligned is hard to follow.
Qt::Alignment pdfCellAlignment(const AccountingCell& cell, bool numericColumn);

// "yyyy-MM-dd" as "dd MMM yyyy"; other texts unchanged.
QString accountantPdfDate(const QString& isoDate);

// Throws AccountingReportError for a sheet that fails and std::runtime_error when the PDF cannot
// be written.
QByteArray buildAccountantPdf(const AdminAccountingReport& report, const QImage& logo,
                              const pdf::PdfTheme& theme);

} // namespace corvane::admin
