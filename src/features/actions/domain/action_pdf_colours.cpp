/*
 * Maps a record's stored words and a snag's state to fixed ARGB colours, returning at the first
 * test that holds, so the order of the tests is part of the rule. Statuses are searched for word
 * parts after lower-casing, categories are compared whole and RAG values are normalised first.
 * What no test matches gets a default: indigo for categories, amber elsewhere.
 */
#include "features/actions/domain/action_pdf_colours.h"

#include "core/time/clock.h"
#include "features/actions/domain/record_kinds.h"
#include "features/actions/domain/record_text_readers.h"
#include "features/actions/domain/snag_meta.h"

#include <initializer_list>

namespace corvane::actions {

namespace {

// The parts must be lower case themselves, since only the searched text has been lowered.
bool lowerHoldsAnyOf(const QString& lowered, std::initializer_list<const char16_t*> parts) {
    for (const char16_t* part : parts) {
        if (lowered.contains(QStringView(part))) {
            return true;
        }
    }
    return false;
}

} // namespace

quint32 actionPdfStatusColour(const QString& status) {
    const QString lowered = status.toLower();
    // Has to precede the "open" test: "Closed, was open" holds both words and must come out green.
    if (lowerHoldsAnyOf(lowered, {u"closed", u"complete", u"no action"})) {
        return kActionPdfGreen;
    }
    if (lowered.contains(u"open")) {
        return kActionPdfRed;
    }
    return kActionPdfAmber;
}

quint32 actionPdfClientStatusColour(const QString& clientStatus) {
    const QString lowered = clientStatus.toLower();
    if (lowerHoldsAnyOf(lowered, {u"approved", u"agreed", u"noted"})) {
        return kActionPdfGreen;
    }
    // Stems rather than whole words, so "Rejected" and "Disputed" match too.
    if (lowerHoldsAnyOf(lowered, {u"reject", u"dispute"})) {
        return kActionPdfRed;
    }
    return kActionPdfAmber;
}

quint32 actionPdfCategoryColour(const QString& category) {
    static const struct {
        const char16_t* category;
        quint32 colour;
    } kCategoryColours[] = {
        {u"RFI", 0xFF00ACC1},
        {u"Client decision", 0xFFF57C00},
        {u"Delay risk", 0xFFE53935},
        {u"Variation", 0xFF00897B},
        {u"Weather", 0xFF039BE5},
        {u"Photo evidence", 0xFF673AB7},
        {u"Site survey", 0xFF00897B},
        {u"Site survey drawing", 0xFF00897B},
        {u"H&S", 0xFFD81B60},
        {u"Site note", 0xFF43A047},
    };
    // Whole strings are compared and no category occurs twice, so the order of the table does not
    // matter.
    for (const auto& entry : kCategoryColours) {
        if (category == QStringView(entry.category)) {
            return entry.colour;
        }
    }
    return 0xFF3F51B5;
}

quint32 actionPdfRagColour(const QString& rag) {
    const QString normalised = normalisedRag(rag);
    if (normalised == u"Green") {
        return kActionPdfGreen;
    }
    if (normalised == u"Red") {
        return kActionPdfRed;
    }
    return kActionPdfAmber;
}

quint32 actionPdfSnagMarkerColour(const ProjectActionItem& snag, const QDate& today) {
    // A signed-off snag stays green past its due date, but one merely ready for sign-off turns
    // red, as lateness is tested before readiness.
    if (clientSignedOffSnag(snag)) {
        return kActionPdfGreen;
    }
    if (snag.isOverdue(today)) {
        return kActionPdfRed;
    }
    if (desktopSnagReadyForSignOff(snag)) {
        return kActionPdfBlue;
    }
    return kActionPdfAmber;
}

// Reads the clock on each call; passing the day instead keeps markers drawn either side of
// midnight consistent.
quint32 actionPdfSnagMarkerColour(const ProjectActionItem& snag) {
    return actionPdfSnagMarkerColour(snag, Clock::instance().today());
}

} // namespace corvane::actions
