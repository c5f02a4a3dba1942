/*
 * Tidies the wording of site records: spacing, common misspellings, trade shorthand, acronyms,
 * sentence capitals and end punctuation. The public functions tidy a one-line text, a multi-line
 * block or a whole record, and all of them run through `tidyText`. That function swaps addresses
 * for tokens, applies the spacing, quote, case and table rules in a fixed order, and then puts the
 * addresses back. The order matters, as later steps repair what earlier ones flatten. For a whole
 * record, a field whose hash still matches the one held in the item is left out of the tidying.
 */
#include "features/actions/domain/record_text_tidy.h"

#include "features/actions/domain/action_baseline.h"

#include <QList>
#include <QRegularExpression>
#include <QSet>

#include <utility>

namespace corvane::actions {

namespace {

struct Replacement {
    QRegularExpression pattern;
    QString replacement;
};

// Word boundaries on both sides keep a short entry from firing inside a longer word: "cant" leaves
// "cantilever" alone, and "to be confirm" does not touch "to be confirmed". Escaping makes the
// phrase match literally.
QRegularExpression wholePhrase(const QString& phrase) {
    return QRegularExpression(QStringLiteral("\\b") + QRegularExpression::escape(phrase) + QStringLiteral("\\b"),
                              QRegularExpression::CaseInsensitiveOption);
}

// The replacement goes in as written, whatever the case of the match: "Pls" becomes "please", and
// `capitaliseSentences` later restores the capital at a sentence start.
QList<Replacement> table(std::initializer_list<std::pair<const char*, const char*>> rows) {
    QList<Replacement> out;
    for (const auto& [from, to] : rows) {
        out.append({wholePhrase(QString::fromUtf8(from)), QString::fromUtf8(to)});
    }
    return out;
}

const QList<Replacement>& phraseFixes() {
    static const QList<Replacement> rows = table({
        {"needs done", "needs to be done"},
        {"need done", "needs to be done"},
        {"needs issued", "needs to be issued"},
        {"need issued", "needs to be issued"},
        {"to be confirm", "to be confirmed"},
        {"to confirm asap", "to confirm as soon as possible"},
        {"chase up", "follow up"},
        {"photos attached", "photos attached"},
    });
    return rows;
}

const QList<Replacement>& wordFixes() {
    static const QList<Replacement> rows = table({
        {"accomodation", "accommodation"}, {"acommodation", "accommodation"}, {"agreeded", "agreed"},
        {"availible", "available"},         {"beleive", "believe"},             {"cant", "can't"},
        {"certifcate", "certificate"},      {"certificte", "certificate"},      {"conc", "concrete"},
        {"definately", "definitely"},       {"definatly", "definitely"},        {"dont", "don't"},
        {"drawng", "drawing"},              {"drawngs", "drawings"},            {"enginere", "engineer"},
        {"finalise", "finalise"},           {"foward", "forward"},              {"gaurd", "guard"},
        {"infomation", "information"},      {"insualtion", "insulation"},       {"intumesant", "intumescent"},
        {"neccessary", "necessary"},        {"necesary", "necessary"},          {"occured", "occurred"},
        {"occuring", "occurring"},          {"omision", "omission"},            {"omitted", "omitted"},
        {"pls", "please"},                  {"recieve", "receive"},             {"recieved", "received"},
        {"requirment", "requirement"},      {"requirments", "requirements"},    {"seperate", "separate"},
        {"subbie", "subcontractor"},        {"subbies", "subcontractors"},      {"tempory", "temporary"},
        {"thru", "through"},                {"tommorow", "tomorrow"},           {"wont", "won't"},
    });
    return rows;
}

// Singular and plural need their own rows, since "rfi" as a whole word does not match inside
// "rfis".
const QList<Replacement>& acronyms() {
    static const QList<Replacement> rows = table({
        {"rfi", "RFI"}, {"rfis", "RFIs"}, {"eot", "EOT"}, {"ewn", "EWN"}, {"tbc", "TBC"}, {"tba", "TBA"},
        {"rams", "RAMS"}, {"h&s", "H&S"}, {"cdm", "CDM"}, {"m&e", "M&E"}, {"o&m", "O&M"}, {"qa", "QA"},
    });
    return rows;
}

// Rows run in list order, each on the result of the one before, so a new row can act on text that
// an earlier one produced.
QString applyAll(QString text, const QList<Replacement>& rows) {
    for (const Replacement& row : rows) {
        text.replace(row.pattern, row.replacement);
    }
    return text;
}

bool isMark(QChar c) {
    return c == u',' || c == u'.' || c == u';' || c == u':' || c == u'!' || c == u'?';
}

// Web and e-mail addresses are lifted out before any spacing or case rule runs and put back at the
// end, so no rule can break one. Each stands in the text as a private-use start character and an
// index character: no letters, digits, marks or blanks for the rules to act on.
constexpr char16_t kTokenStart = 0xE000;
// Address n is written as U+E100 + n: the first gets U+E100, the third U+E102. Starting above the
// start character keeps the first index distinct from it.
constexpr char16_t kTokenIndexBase = 0xE100;
constexpr char16_t kPrivateUseLast = 0xF8FF;

struct ProtectedText {
    QString text;
    QStringList tokens;
};

// Drops sentence punctuation that the patterns took in with the address. A closing bracket goes
// only if it has no opening partner inside, so a path with "(a)" keeps its bracket, while an
// unpaired ")." loses the stop and then the bracket. The result may be empty, which
// `protectAddresses` skips.
QString trimmedAddress(QString address) {
    while (!address.isEmpty()) {
        const QChar last = address.back();
        if (isMark(last) || last == u'\'' || last == u'"') {
            address.chop(1);
        } else if (last == u')' && address.count(u'(') < address.count(u')')) {
            address.chop(1);
        } else if (last == u']' && address.count(u'[') < address.count(u']')) {
            address.chop(1);
        } else {
            break;
        }
    }
    return address;
}

ProtectedText protectAddresses(const QString& text) {
    ProtectedText out{text, {}};
    for (QChar c : text) {
        if (c.unicode() >= kTokenStart && c.unicode() <= kPrivateUseLast) {
            return out; // text already using these characters is left to the plain rules
        }
    }
    static const QList<QRegularExpression> patterns = {
        QRegularExpression(QStringLiteral(R"((?:https?://|ftp://|mailto:|www\.)[^\s<>"]+)"),
                           QRegularExpression::CaseInsensitiveOption),
        QRegularExpression(QStringLiteral(R"([A-Za-z0-9._%+-]+@[A-Za-z0-9-]+(?:\.[A-Za-z0-9-]+)*\.[A-Za-z]{2,})")),
        // Bare domains only with a well-known ending, and only where the ending closes the word,
        // so "gap.co-ordinate" or "end.Next" are still sentences to space.
        QRegularExpression(
            QStringLiteral(
                R"((?<![\w@.])[A-Za-z0-9-]+(?:\.[A-Za-z0-9-]+)*\.(?:com|net|org|uk|io|info|eu|ie)(?:/[^\s<>"]*)?(?=$|\s|[,.;:!?)\]](?:\s|$)))"),
            QRegularExpression::CaseInsensitiveOption),
    };
    // The patterns run in turn on text that already holds the tokens of earlier ones, so the
    // bare-domain rule cannot lift the host out of a web address already taken whole. Token
    // numbers follow the order of lifting, not the place in the text.
    for (const QRegularExpression& pattern : patterns) {
        QString result;
        qsizetype last = 0;
        auto it = pattern.globalMatch(out.text);
        while (it.hasNext()) {
            const auto match = it.next();
            const QString address = trimmedAddress(match.captured(0));
            // `last` stays where it was, so the skipped match is copied as ordinary text with the
            // next piece.
            if (address.isEmpty() || !address.contains(u'.')) {
                continue;
            }
            result += QStringView(out.text).mid(last, match.capturedStart(0) - last);
            result += QChar(kTokenStart);
            result += QChar(char16_t(kTokenIndexBase + out.tokens.size()));
            out.tokens << address;
            // Counts the trimmed address, not the whole match: a match at 10 of 22 characters with
            // one stop trimmed gives 10 + 21 = 31, and the stop at 31 is copied back as text.
            last = match.capturedStart(0) + address.size();
        }
        result += QStringView(out.text).mid(last);
        out.text = result;
    }
    return out;
}

QString restoreAddresses(const QString& text, const QStringList& tokens) {
    if (tokens.isEmpty()) {
        return text;
    }
    QString out;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i].unicode() == kTokenStart && i + 1 < text.size()) {
            const int index = int(text[i + 1].unicode()) - kTokenIndexBase;
            if (index >= 0 && index < tokens.size()) {
                out += tokens[index];
                ++i;
                continue;
            }
        }
        out += text[i];
    }
    return out;
}

// Positions of full stops that belong to an abbreviation ("e.g.", "i.e.", "a.m.", "approx.").
// `inner` holds only the stops followed directly by the abbreviation's next letter.
struct AbbreviationStops {
    QSet<qsizetype> all;
    QSet<qsizetype> inner;
};

// In "e.g." the stops at 1 and 3 both go into `all`, but just the one at 1 into `inner`, as the
// match ends at 4. The look-behind refuses a letter in front, so "TVs." is not taken for "vs.".
AbbreviationStops abbreviationStops(const QString& text) {
    static const QRegularExpression dotted(QStringLiteral(R"((?<![A-Za-z])(?:[A-Za-z]\.){2,})"));
    static const QRegularExpression words(QStringLiteral(R"((?<![A-Za-z])(?:approx|incl|excl|vs)\.)"),
                                          QRegularExpression::CaseInsensitiveOption);
    AbbreviationStops out;
    for (const QRegularExpression* pattern : {&dotted, &words}) {
        auto it = pattern->globalMatch(text);
        while (it.hasNext()) {
            const auto match = it.next();
            const qsizetype end = match.capturedEnd(0);
            for (qsizetype i = match.capturedStart(0); i < end; ++i) {
                if (text[i] == u'.') {
                    out.all.insert(i);
                    if (i + 1 < end) {
                        out.inner.insert(i);
                    }
                }
            }
        }
    }
    return out;
}

bool isAsciiDigit(QChar c) { return c >= u'0' && c <= u'9'; }

// A quote that ends a quotation: a typographic closing quote, or a straight one followed by a
// blank, a mark or the end.
bool isClosingQuote(const QString& text, qsizetype at) {
    const QChar c = text[at];
    if (c == QChar(0x201D) || c == QChar(0x2019)) {
        return true;
    }
    if (c != u'"' && c != u'\'') {
        return false;
    }
    return at + 1 >= text.size() || text[at + 1].isSpace() || isMark(text[at + 1]) || text[at + 1] == u')';
}

// A blank after each mark that runs into the next word. Marks inside numbers ("3.5", "10:30",
// "1,000") and inside abbreviations stay closed up, and a run of marks ("...", "?!") or a mark
// before a closing bracket or quote gets no blank inside it.
QString spaceAfterMarks(const QString& text) {
    // The positions refer to `text`, not to the growing `out`, so inserted blanks do not shift
    // them.
    const AbbreviationStops stops = abbreviationStops(text);
    QString out;
    out.reserve(text.size() + 8);
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        out += c;
        if (!isMark(c) || i + 1 >= text.size()) {
            continue;
        }
        const QChar next = text[i + 1];
        if (next.isSpace() || isMark(next) || next == u')' || next == u']' || isClosingQuote(text, i + 1)) {
            continue;
        }
        // Needs a digit on both sides: "10:30" stays closed up, while "item 3:check" becomes "item
        // 3: check".
        const bool numeric = (c == u'.' || c == u',' || c == u':') && i > 0 && isAsciiDigit(text[i - 1]) &&
                             isAsciiDigit(next);
        if (numeric || stops.inner.contains(i)) {
            continue;
        }
        out += u' ';
    }
    return out;
}

QString normaliseQuotes(QString text) {
    text.replace(QChar(0x2019), u'\'');
    text.replace(QChar(0x2018), u'\'');
    text.replace(QChar(0x201C), u'"');
    text.replace(QChar(0x201D), u'"');
    return text;
}

// Lowers the whole text when it has at least eight ASCII letters and 72% or more are capitals.
// "CHECK the DOOR" has 9 of 12, or 0.75, and becomes "check the door"; "SEE RFI" has six letters
// and stays. Later steps put back the listed acronyms and the sentence capitals.
QString sentenceCaseIfShouting(const QString& text) {
    int letters = 0;
    int capitals = 0;
    for (QChar c : text) {
        if (c >= u'A' && c <= u'Z') {
            ++letters;
            ++capitals;
        } else if (c >= u'a' && c <= u'z') {
            ++letters;
        }
    }
    if (letters > 7 && double(capitals) / double(letters) >= 0.72) {
        return text.toLower();
    }
    return text;
}

// `sentenceStart` stays set across blanks, quotes and brackets until a letter, digit or address
// token uses it up, so "2 doors" keeps its small d. The stops are worked out afresh, because
// earlier steps have moved the positions.
QString capitaliseSentences(const QString& text) {
    const AbbreviationStops stops = abbreviationStops(text);
    QString out;
    out.reserve(text.size());
    bool sentenceStart = true;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (sentenceStart && c >= u'a' && c <= u'z') {
            out += c.toUpper();
            sentenceStart = false;
            continue;
        }
        out += c;
        // The stop in "3.5" sets the flag, but the 5 clears it again; the last stop of "e.g." does
        // not set it, being in `stops.all`.
        if ((c >= u'A' && c <= u'Z') || isAsciiDigit(c) || c.unicode() == kTokenStart) {
            sentenceStart = false;
        } else if ((c == u'.' && !stops.all.contains(i)) || c == u'!' || c == u'?') {
            sentenceStart = true;
        }
    }
    return out;
}

QString addFinalPunctuation(const QString& text) {
    if (text.isEmpty()) {
        return text;
    }
    const QChar last = text.back();
    if (last == u'.' || last == u'!' || last == u'?' || last == u':' || last == u';') {
        return text;
    }
    return text + u'.';
}

// Example in block form: "pls chase up rfi ,needs done" has its comma spaced to "rfi, needs done",
// the phrase table gives "pls follow up rfi, needs to be done", the word and acronym tables give
// "please" and "RFI", and the result is "Please follow up RFI, needs to be done." Without `block`,
// line breaks become blanks and no final stop is added.
QString tidyText(const std::optional<QString>& raw, bool block) {
    if (!raw) {
        return {};
    }
    QString text = raw->trimmed();
    if (text.isEmpty()) {
        return {};
    }
    static const QRegularExpression blanks(QStringLiteral("[ \\t]+"));
    static const QRegularExpression blanksAroundBreak(QStringLiteral("[ \\t]*\\n[ \\t]*"));
    static const QRegularExpression manyBreaks(QStringLiteral("\\n{3,}"));
    static const QRegularExpression spaceBeforeMark(QStringLiteral("\\s+([,.;:!?])"));
    static const QRegularExpression anyWhitespace(QStringLiteral("\\s+"));

    // The pair goes first, or each "\r\n" would turn into two breaks. Blanks around breaks must be
    // gone before `manyBreaks` runs, since it counts adjacent breaks: three breaks with blanks
    // between them shrink to two only then.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(u'\r', u'\n');
    text.replace(blanks, QStringLiteral(" "));
    text.replace(blanksAroundBreak, QStringLiteral("\n"));
    text.replace(manyBreaks, QStringLiteral("\n\n"));

    ProtectedText protectedText = protectAddresses(text);
    text = protectedText.text;
    text.replace(spaceBeforeMark, QStringLiteral("\\1"));
    text = spaceAfterMarks(text).trimmed();
    if (!block) {
        text.replace(anyWhitespace, QStringLiteral(" "));
    }
    // Must follow `spaceAfterMarks`, which knows a typographic closing quote by its character; a
    // straight one is judged by what comes after it.
    text = normaliseQuotes(text);
    // Must come before the tables, as lowering the text later would undo the capitals of the
    // acronyms.
    text = sentenceCaseIfShouting(text);
    text = applyAll(text, phraseFixes());
    text = applyAll(text, wordFixes());
    text = applyAll(text, acronyms());
    text = capitaliseSentences(text);
    text = restoreAddresses(text, protectedText.tokens);
    if (block) {
        text = addFinalPunctuation(text);
    }
    return text.trimmed();
}

// Compares the hash of the field's present database form with the one in `baseFieldHashes`. With
// no hashes at all, or none for this key, the field counts as changed and gets tidied.
bool fieldChanged(const ProjectActionItem& item, const Json& databaseForm, const char* key) {
    if (!item.baseFieldHashes) {
        return true;
    }
    const auto it = item.baseFieldHashes->constFind(QString::fromLatin1(key));
    return it == item.baseFieldHashes->cend() || *it != actionFieldHash(json::member(databaseForm, key));
}

} // namespace

// Takes off one final stop, so "Fix door." becomes "Fix door"; other end marks stay.
QString tidyProjectRecordLine(const QString& text) {
    QString tidied = tidyText(text, false);
    if (tidied.endsWith(u'.')) {
        tidied.chop(1);
    }
    return tidied;
}

// Blank input and text that tidies to nothing both give none, so a present result is never empty.
std::optional<QString> tidyProjectRecordBlock(const std::optional<QString>& text) {
    const QString tidied = tidyText(text, true);
    if (tidied.isEmpty()) {
        return std::nullopt;
    }
    return tidied;
}

// Sets a change just for fields whose hash differs, so editing the title does not reword details
// that were left alone. The database form is built once, from the item before tidying, and serves
// all three checks.
ProjectActionItem tidyProjectRecordText(const ProjectActionItem& item) {
    const Json databaseForm = item.toDatabaseJson();
    ProjectActionItemChanges changes;
    if (fieldChanged(item, databaseForm, "title")) {
        changes.title = tidyProjectRecordLine(item.title);
    }
    if (fieldChanged(item, databaseForm, "details")) {
        changes.details = tidyProjectRecordBlock(item.details);
    }
    if (fieldChanged(item, databaseForm, "evidence_note")) {
        // Engaged with an empty inner value: a note that tidies to nothing is cleared.
        changes.evidenceNote.emplace(tidyProjectRecordBlock(item.evidenceNote));
    }
    return item.copyWith(changes);
}

} // namespace corvane::actions
