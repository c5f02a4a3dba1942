#pragma once

#include "core/pdf/pdf.h"

#include <QByteArray>
#include <QColor>
#include <QDate>
#include <QImage>
#include <QString>

#include <optional>

// The look every planning document shares: its inks, fills and rows, its page header and footer,
// and its table cells.
namespace corvane::master_programme::planning_pdf {

using namespace corvane::pdf;

inline constexpr int kPlanningWindowDays = 84;
inline constexpr double kPlanningBodyRow = 27;
inline constexpr double kPlanningHeaderRow = 28;
inline const QColor kPlanningInk(0x11, 0x18, 0x27);
inline const QColor kPlanningMuted(0x64, 0x74, 0x8B);
inline const QColor kPlanningHeaderFill(0x10, 0x19, 0x36);
inline const QColor kPlanningZebra(0xF7, 0xF9, 0xFC);
inline const QColor kPlanningGrid(0xC8, 0xD3, 0xDE);
inline const QColor kPlanningLightBox(0xF8, 0xFA, 0xFC);
inline const QColor kPlanningShadedBox(0xEE, 0xF2, 0xF7);
inline const QColor kPlanningStrip(0xF1, 0xF5, 0xF9);
inline const QColor kPlanningBarFill(0xE2, 0xE8, 0xF0);
inline const QColor kPlanningGrey(0x64, 0x74, 0x8B);
inline const QColor kPlanningRed(0xEF, 0x44, 0x44);
inline const QColor kPlanningGreen(0x16, 0xA7, 0x66);
inline const QColor kPlanningPaleTeal(0xEC, 0xFD, 0xF5);
inline const QColor kPlanningPaleAmber(0xFF, 0xFB, 0xEB);

TextStyle planningStyle(double size, bool bold = false, const QColor& colour = kPlanningInk);

NodePtr planningLine(const QString& value, const TextStyle& style, Qt::Alignment alignment = Qt::AlignLeft);

QString planningDate(const QDate& date, const QString& pattern);

NodePtr planningSquare(double size, const QColor& colour);

QImage planningLogo(const std::optional<QByteArray>& bytes);

// The logo scaled into 105 x 38, aspect kept, at the box's left.
NodePtr planningLogoBox(const QImage& logo);

struct PlanningHeading {
    QImage logo;
    QString companyName;
    QString title;
    QString subtitle;
    QString printed; // "dd.MM.yyyy"
};

NodePtr planningHeader(const PlanningHeading& heading, int pageNumber, int pageCount);

NodePtr planningFooter(const QString& title);

TableStyle planningTableStyle(double gridWidth = 0.6);

NodePtr planningCell(NodePtr content, double height, Qt::Alignment alignment);

NodePtr tableHeader(const QString& value, bool centred = false);

// The text as given; callers clean user text through pdfSafe or value first.
NodePtr textCell(const QString& value, bool bold = false, bool centred = false);

// "dd.MM.yyyy" of today, as the documents print it.
QString printedToday();

} // namespace corvane::master_programme::planning_pdf
