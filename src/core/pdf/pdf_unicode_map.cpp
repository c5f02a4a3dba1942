// Corrects the /ToUnicode maps of a finished PDF so that copied and searched text matches what was
// drawn. withGlyphTexts walks the page fonts through qpdf, parses each map, looks for the logged
// face with the same glyph count, widths and texts, and builds a new map from the two. When the
// file ends in a plain cross-reference table, the changed maps are appended as an incremental
// update; otherwise QPDFWriter writes the document again. A logged face is used up by the first
// font it fits, so page and font order decides between look-alikes.
#define POINTERHOLDER_TRANSITION 4
#include "core/pdf/pdf_unicode_map.h"

#include <qpdf/Buffer.hh>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFPageObjectHelper.hh>
#include <qpdf/QPDFWriter.hh>

#include <cmath>
#include <map>
#include <optional>
#include <set>
#include <stdexcept>

namespace corvane::pdf {
namespace {

using UnicodeMap = std::map<int, QString>; // character id -> text

// Keeps NFKC to these ranges, because it would also flatten characters outside them: U+00B2,
// superscript two, would turn into a plain 2.
bool isCompatibilityForm(char32_t u) {
    return (u >= 0xFB00 && u <= 0xFDFF) || (u >= 0xFE70 && u <= 0xFEFF) || (u >= 0x2E80 && u <= 0x2FDF) ||
           (u >= 0xF900 && u <= 0xFAFF);
}

// Presentation forms and radicals as the letters and ideographs they are forms of.
QString plainLetters(const QString& text) {
    QString result;
    // Going by code point keeps surrogate pairs together. U+FB01 comes out as the two letters
    // "fi", so the result can be longer than the input.
    for (const char32_t u : text.toUcs4()) {
        const QString one = QString::fromUcs4(&u, 1);
        result += isCompatibilityForm(u) ? one.normalized(QString::NormalizationForm_KC) : one;
    }
    return result;
}

// Reads four hex digits per UTF-16 unit, so "00660069" gives "fi" and a surrogate pair takes eight
// digits. One to three digits left at the end are dropped; text that is not hex makes std::stoul
// throw, which withGlyphTexts turns into its own error.
QString fromUtf16Hex(const std::string& hex) {
    QList<char16_t> units;
    for (size_t i = 0; i + 4 <= hex.size(); i += 4) {
        units.append(static_cast<char16_t>(std::stoul(hex.substr(i, 4), nullptr, 16)));
    }
    return QString(reinterpret_cast<const QChar*>(units.constData()), units.size());
}

// The writer's map: `bfchar` pairs and `bfrange` runs (a first text counted on, or a list).
UnicodeMap parseUnicodeMap(const std::string& cmap) {
    // Hex strings keep their leading '<' as a mark and lose the '>', which is why later steps take
    // substr(1). Numbers, slashes and white space are skipped. The header's << ... >> dictionary
    // yields a junk token, harmless because only tokens inside the bfchar and bfrange sections are
    // read.
    std::vector<std::string> tokens;
    for (size_t i = 0; i < cmap.size();) {
        const char c = cmap[i];
        if (c == '<') {
            const size_t close = cmap.find('>', i);
            if (close == std::string::npos) {
                // An unclosed string ends the scan; the tokens found so far are still used.
                break;
            }
            tokens.push_back("<" + cmap.substr(i + 1, close - i - 1));
            i = close + 1;
        } else if (c == '[' || c == ']') {
            tokens.emplace_back(1, c);
            ++i;
        } else if (std::isalpha(static_cast<unsigned char>(c))) {
            size_t j = i;
            while (j < cmap.size() && std::isalpha(static_cast<unsigned char>(cmap[j]))) {
                ++j;
            }
            tokens.push_back(cmap.substr(i, j - i));
            i = j;
        } else {
            ++i;
        }
    }
    UnicodeMap map;
    const auto code = [](const std::string& token) { return int(std::stoul(token.substr(1), nullptr, 16)); };
    for (size_t i = 0; i < tokens.size(); ++i) {
        if (tokens[i] == "beginbfchar") {
            // Steps past the keyword, then takes code and text in pairs. A code that appears twice
            // keeps its later text.
            for (++i; i + 1 < tokens.size() && tokens[i] != "endbfchar"; i += 2) {
                map[code(tokens[i])] = fromUtf16Hex(tokens[i + 1].substr(1));
            }
        } else if (tokens[i] == "beginbfrange") {
            for (++i; i + 2 < tokens.size() && tokens[i] != "endbfrange";) {
                const int low = code(tokens[i]);
                const int high = code(tokens[i + 1]);
                if (tokens[i + 2] == "[") {
                    i += 3;
                    // The list's length decides how many ids are set, not `high`: <0003> <0005>
                    // [<0041> <0042> <0043>] gives 3 A, 4 B, 5 C. The step after the loop passes
                    // the closing bracket.
                    for (int id = low; i < tokens.size() && tokens[i] != "]"; ++i, ++id) {
                        map[id] = fromUtf16Hex(tokens[i].substr(1));
                    }
                    ++i;
                } else {
                    QString text = fromUtf16Hex(tokens[i + 2].substr(1));
                    // Only the last UTF-16 unit counts up: <0003> <0005> <0041> gives 3 A, 4 B, 5
                    // C. An empty text sets nothing, and the check also keeps back() from being
                    // called on it.
                    for (int id = low; id <= high && !text.isEmpty(); ++id) {
                        map[id] = text;
                        text[text.size() - 1] = QChar(char16_t(text.back().unicode() + 1));
                    }
                    i += 3;
                }
            }
        }
    }
    return map;
}

// Gives exactly four upper-case digits, 10 as "000A", and drops bits above the sixteenth, in line
// with the two-byte code space that writeUnicodeMap declares.
std::string hex4(unsigned value) {
    char buffer[8];
    std::snprintf(buffer, sizeof buffer, "%04X", value & 0xFFFF);
    return buffer;
}

std::string writeUnicodeMap(const UnicodeMap& map) {
    std::string out = "/CIDInit /ProcSet findresource begin\n12 dict begin\nbegincmap\n"
                      "/CIDSystemInfo << /Registry (Adobe) /Ordering (UCS) /Supplement 0 >> def\n"
                      "/CMapName /Adobe-Identity-UCS def\n/CMapType 2 def\n"
                      "1 begincodespacerange\n<0000> <FFFF>\nendcodespacerange\n";
    // Empty texts are left out before the blocks are cut, because each block states its number of
    // entries ahead of them.
    std::vector<std::pair<int, QString>> entries;
    for (const auto& [id, text] : map) {
        if (!text.isEmpty()) {
            entries.emplace_back(id, text);
        }
    }
    // The CMap format allows at most 100 entries in a block, so 250 entries become blocks of 100,
    // 100 and 50.
    for (size_t first = 0; first < entries.size(); first += 100) {
        const size_t last = std::min(entries.size(), first + 100);
        out += std::to_string(last - first) + " beginbfchar\n";
        for (size_t i = first; i < last; ++i) {
            out += "<" + hex4(unsigned(entries[i].first)) + "> <";
            // Writes each UTF-16 unit by itself, the reverse of fromUtf16Hex, so a character
            // outside the basic plane takes eight digits.
            for (const QChar unit : entries[i].second) {
                out += hex4(unit.unicode());
            }
            out += ">\n";
        }
        out += "endbfchar\n";
    }
    out += "endcmap\nCMapName currentdict /CMap defineresource pop\nend\nend\n";
    return out;
}

// The advance of each character id, in thousandths of the em, from the font's /W array.
std::map<int, double> widthsOf(QPDFObjectHandle font) {
    // Stays empty for a font without descendants or a /W array. isLoggedFace refuses empty widths,
    // so such a font only gets its letters made plain.
    std::map<int, double> widths;
    QPDFObjectHandle descendants = font.getKey("/DescendantFonts");
    if (!descendants.isArray() || descendants.getArrayNItems() < 1) {
        return widths;
    }
    QPDFObjectHandle w = descendants.getArrayItem(0).getKey("/W");
    if (!w.isArray()) {
        return widths;
    }
    const int count = w.getArrayNItems();
    // /W mixes two forms: "1 [500 600]" gives id 1 the width 500 and id 2 the width 600, while "3
    // 5 700" gives 700 to ids 3, 4 and 5. An entry that fits neither ends the reading and keeps
    // the widths found before it.
    for (int i = 0; i < count;) {
        QPDFObjectHandle first = w.getArrayItem(i);
        if (!first.isNumber() || i + 1 >= count) {
            break;
        }
        QPDFObjectHandle second = w.getArrayItem(i + 1);
        if (second.isArray()) {
            const int start = int(first.getNumericValue());
            for (int k = 0; k < second.getArrayNItems(); ++k) {
                widths[start + k] = second.getArrayItem(k).getNumericValue();
            }
            i += 2;
        } else if (i + 2 < count) {
            const int low = int(first.getNumericValue());
            const int high = int(second.getNumericValue());
            const double width = w.getArrayItem(i + 2).getNumericValue();
            for (int id = low; id <= high; ++id) {
                widths[id] = width;
            }
            i += 3;
        } else {
            break;
        }
    }
    return widths;
}

// Whether `face`'s logged glyphs are this font's character ids 1..n: as many, as wide, and
// reading as the writer read them wherever both have a text.
bool isLoggedFace(const GlyphTextLog::Face& face, const UnicodeMap& written, const std::map<int, double>& widths) {
    // The highest id with a width must equal the number of logged glyphs. Id 0 may have a width
    // too; it is not compared.
    if (face.glyphs.isEmpty() || widths.empty() || widths.rbegin()->first != face.glyphs.size()) {
        return false;
    }
    for (qsizetype i = 0; i < face.glyphs.size(); ++i) {
        const int id = int(i + 1);
        const auto width = widths.find(id);
        // Widths may differ by up to 2 thousandths of the em: 500 against 501.5 passes, 500
        // against 503 rejects the face. An id without a width rejects it as well.
        if (width == widths.end() || std::abs(width->second - face.widths[i]) > 2.0) {
            return false;
        }
        const auto writtenText = written.find(id);
        const auto loggedText = face.texts.constFind(face.glyphs[i]);
        // The logged text only has to begin with the writer's, so a written "f" fits a logged "fi"
        // but not the reverse. Normalizing both sides lets U+FB01 match "fi".
        if (writtenText != written.end() && !writtenText->second.isEmpty() && loggedText != face.texts.cend() &&
            !loggedText->normalized(QString::NormalizationForm_KC)
                 .startsWith(writtenText->second.normalized(QString::NormalizationForm_KC))) {
            return false;
        }
    }
    return true;
}

// Where the file's last cross-reference section starts, when it is a table (as the PDF writer
// writes it) rather than a stream; none otherwise.
std::optional<qsizetype> lastXrefTable(const QByteArray& bytes) {
    // Each update to a PDF adds its own startxref, and the last one counts.
    const qsizetype at = bytes.lastIndexOf("startxref");
    if (at < 0) {
        return std::nullopt;
    }
    bool ok = false;
    // Skips the nine letters of the keyword and reads the first line after it as a decimal offset.
    const qsizetype offset = bytes.mid(at + 9, 32).trimmed().split('\n').value(0).trimmed().toLongLong(&ok);
    // A cross-reference stream starts with an object header instead of "xref", so it gives none
    // here.
    if (!ok || offset < 0 || offset >= bytes.size() || !bytes.mid(offset, 4).startsWith("xref")) {
        return std::nullopt;
    }
    return offset;
}

// The maps replaced by an update appended to the file: the new maps, a cross-reference section
// for them and a trailer pointing back to the file's own. The file itself is not written again,
// so a document of hundreds of photos is never held twice.
QByteArray appendedMaps(qsizetype fileSize, qsizetype previousXref, QPDFObjectHandle trailer,
                        const std::map<QPDFObjGen, std::string>& maps) {
    QByteArray update("\n");
    QByteArray xref("xref\n0 1\n0000000000 65535 f \n");
    for (const auto& [objGen, data] : maps) {
        // Offsets count from the start of the whole file, so they hold only if the update is put
        // directly after the `fileSize` bytes they were worked out for.
        const qsizetype offset = fileSize + update.size();
        // Reusing the object and generation number makes the new stream take the old one's place,
        // with no reference to change. The dictionary names no filter, so the data must be plain
        // text.
        update += QByteArray::number(objGen.getObj()) + ' ' + QByteArray::number(objGen.getGen()) + " obj\n<< /Length " +
                  QByteArray::number(qsizetype(data.size())) + " >>\nstream\n";
        update.append(data.data(), qsizetype(data.size()));
        update += "\nendstream\nendobj\n";
        // Each object gets a subsection of its own, so the numbers need not follow one another. An
        // entry must be exactly 20 bytes: offset 1234 becomes "0000001234 00000 n " and a line
        // end.
        xref += QByteArray::number(objGen.getObj()) + " 1\n" + QByteArray::number(offset).rightJustified(10, '0') + ' ' +
                QByteArray::number(objGen.getGen()).rightJustified(5, '0') + " n \n";
    }
    const qsizetype xrefAt = fileSize + update.size();
    update += xref + "trailer\n<<";
    for (const std::string& key : trailer.getKeys()) {
        // /Prev is written anew below, and /XRefStm belongs to the older section. The rest is
        // carried over; /Size still holds because no object number is added.
        if (key != "/Prev" && key != "/XRefStm") {
            update += ' ' + QByteArray::fromStdString(key) + ' ' + QByteArray::fromStdString(trailer.getKey(key).unparse());
        }
    }
    update += " /Prev " + QByteArray::number(previousXref) + " >>\nstartxref\n" + QByteArray::number(xrefAt) + "\n%%EOF\n";
    return update;
}

} // namespace

QByteArray withGlyphTexts(QByteArray bytes, const GlyphTextLog& log) {
    try {
        const std::optional<qsizetype> previousXref = lastXrefTable(bytes);
        std::map<QPDFObjGen, std::string> maps;
        QPDF pdf;
        pdf.setSuppressWarnings(true);
        // qpdf reads from this buffer without copying it, so `bytes` must stay unchanged until the
        // last use of `pdf`.
        pdf.processMemoryFile("document", bytes.constData(), static_cast<size_t>(bytes.size()));
        std::set<QPDFObjGen> seen;
        std::set<const GlyphTextLog::Face*> taken;
        bool changed = false;
        for (QPDFPageObjectHelper& page : QPDFPageDocumentHelper(pdf).getAllPages()) {
            QPDFObjectHandle fonts = page.getAttribute("/Resources", false).getKey("/Font");
            if (!fonts.isDictionary()) {
                continue;
            }
            for (const std::string& key : fonts.getKeys()) {
                QPDFObjectHandle font = fonts.getKey(key);
                // Fonts shared between pages are handled once, by object number; a font written
                // directly into the resources has none and is passed over.
                if (!font.isIndirect() || !seen.insert(font.getObjGen()).second) {
                    continue;
                }
                QPDFObjectHandle toUnicode = font.getKey("/ToUnicode");
                if (!toUnicode.isStream()) {
                    continue;
                }
                const auto data = toUnicode.getStreamData(qpdf_dl_generalized);
                const UnicodeMap written =
                    parseUnicodeMap(std::string(reinterpret_cast<const char*>(data->getBuffer()), data->getSize()));
                const std::map<int, double> widths = widthsOf(font);
                const GlyphTextLog::Face* logged = nullptr;
                for (const GlyphTextLog::Face& face : log.faces()) {
                    if (!taken.count(&face) && isLoggedFace(face, written, widths)) {
                        logged = &face;
                        break;
                    }
                }
                // Starts from the writer's texts made plain, then lets the logged texts override
                // them. The glyph at index 0 is character id 1, and a glyph without a logged text
                // keeps the writer's.
                UnicodeMap next;
                for (const auto& [id, text] : written) {
                    next[id] = plainLetters(text);
                }
                if (logged) {
                    taken.insert(logged);
                    for (qsizetype i = 0; i < logged->glyphs.size(); ++i) {
                        const auto text = logged->texts.constFind(logged->glyphs[i]);
                        if (text != logged->texts.cend()) {
                            next[int(i + 1)] = *text;
                        }
                    }
                }
                if (next != written) {
                    // An update needs both an old table to point back to and an object number to
                    // replace; otherwise the stream is changed inside qpdf for a full rewrite.
                    if (previousXref && toUnicode.isIndirect()) {
                        maps[toUnicode.getObjGen()] = writeUnicodeMap(next);
                    } else {
                        toUnicode.replaceStreamData(writeUnicodeMap(next), QPDFObjectHandle::newNull(),
                                                    QPDFObjectHandle::newNull());
                    }
                    changed = true;
                }
            }
        }
        // With nothing to change, the document goes back byte for byte.
        if (!changed) {
            return bytes;
        }
        if (maps.size() > 0 && previousXref) {
            // The update, trailer included, is complete before the append, which may move the
            // buffer qpdf reads from.
            QByteArray update = appendedMaps(bytes.size(), *previousXref, pdf.getTrailer(), maps);
            bytes.append(update);
            return bytes;
        }
        QPDFWriter writer(pdf);
        writer.setOutputMemory();
        writer.setObjectStreamMode(qpdf_o_preserve);
        writer.write();
        const auto buffer = writer.getBufferSharedPointer();
        // Copies the data, since the writer's buffer is released on return.
        return QByteArray(reinterpret_cast<const char*>(buffer->getBuffer()), static_cast<qsizetype>(buffer->getSize()));
    } catch (const std::exception& error) {
        throw std::runtime_error(std::string("The PDF text could not be written: ") + error.what());
    }
}

} // namespace corvane::pdf
