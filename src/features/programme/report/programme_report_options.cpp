/*
 * Maps a page size to its portrait format and its printed label, and turns a format to the chosen
 * orientation; a caller picks the format first and then passes it through apply.
 */
#include "features/programme/report/programme_report_options.h"

namespace corvane::reports {

pdf::PageFormat programmePageFormat(ProgrammePageSize size) {
    switch (size) {
    case ProgrammePageSize::a4:
        return pdf::PageFormat::a4();
    case ProgrammePageSize::a3:
        return pdf::PageFormat::a3();
    case ProgrammePageSize::a1:
        return pdf::PageFormat::a1();
    }
    // Reached only by a value outside the enumerators; the label below falls back to A4 as well,
    // so the two agree.
    return pdf::PageFormat::a4();
}

QString programmePageSizeLabel(ProgrammePageSize size) {
    switch (size) {
    case ProgrammePageSize::a4:
        return QStringLiteral("A4");
    case ProgrammePageSize::a3:
        return QStringLiteral("A3");
    case ProgrammePageSize::a1:
        return QStringLiteral("A1");
    }
    return QStringLiteral("A4");
}

pdf::PageFormat ProgrammePageOrientation::apply(const pdf::PageFormat& format) const {
    return value == landscape ? format.landscape() : format.portrait();
}

} // namespace corvane::reports
