// Adds a fillable form to finished PDF bytes with qpdf. addFormFields reads the bytes, embeds one
// FormFont, turns each placement into a widget listed both on its page and in the form's field
// list, and writes the result to memory. Drawn text is expressed as glyph ids: the same ids index
// the width array, the character map and the strings appearance emits, so these have to change
// together. The resource name /Rob ties those strings to the embedded font. The define comes
// before the qpdf headers because they read it while being compiled.
#define POINTERHOLDER_TRANSITION 4
#include "core/pdf/pdf_form_writer.h"

#include "core/pdf/pdf_theme.h"

#include <qpdf/Buffer.hh>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFWriter.hh>

#include <QRawFont>

#include <map>
#include <set>
#include <stdexcept>
#include <string>

namespace corvane::pdf {
namespace {

// qpdf expects UTF-8 here, which is what toStdString gives, and picks the PDF string encoding
// itself.
QPDFObjectHandle unicode(const QString& text) {
    return QPDFObjectHandle::newUnicodeString(text.toStdString());
}

QPDFObjectHandle real(double value) {
    return QPDFObjectHandle::newReal(value, 3);
}

QPDFObjectHandle colour(double r, double g, double b) {
    return QPDFObjectHandle::newArray({real(r), real(g), real(b)});
}

// Fixed notation, because PDF content streams have no exponent form for numbers.
std::string number(double value) {
    return QString::number(value, 'f', 2).toStdString();
}

// Font tables store numbers high byte first: bytes 0x08 0x00 read as 2048. A missing or short
// table reads as 0 instead of running past its end.
quint16 bigEndian16(const QByteArray& table, int offset) {
    if (offset + 2 > table.size()) {
        return 0;
    }
    return quint16((quint8(table[offset]) << 8) | quint8(table[offset + 1]));
}

// The theme's regular face embedded whole as the form's font, so whatever a user has typed or
// types later draws (Helvetica holds Latin-1 only). Glyph ids are the codes: two bytes a glyph.
class FormFont {
public:
    // At a pixel size of 1000, the metrics Qt returns in pixels are already thousandths of the
    // font size, the unit PDF glyph widths use. Hinting is turned off so that advances are not
    // fitted to a pixel grid.
    FormFont() : m_bytes(corvanePdfTheme().regularFont), m_raw(m_bytes, 1000, QFont::PreferNoHinting) {
        if (!m_raw.isValid()) {
            throw std::runtime_error("The form font could not be read");
        }
        // The fallback keeps the scale in make from dividing by zero.
        m_unitsPerEm = m_raw.unitsPerEm() > 0 ? m_raw.unitsPerEm() : 1000;
        // The maxp table holds the number of glyphs as two bytes at offset 4.
        m_glyphCount = bigEndian16(m_raw.fontTable("maxp"), 4);
    }

    double ascent() const { return m_raw.ascent(); }
    double descent() const { return m_raw.descent(); }

    // The glyphs of `text` and the width of each, in thousandths of the font size.
    QList<quint32> glyphs(const QString& text) const { return m_raw.glyphIndexesForString(text); }
    double advance(quint32 glyph) const {
        const QList<QPointF> advances = m_raw.advancesForGlyphIndexes(QList<quint32>{glyph});
        return advances.isEmpty() ? 0 : advances.first().x();
    }
    // Adds plain advances without kerning, which matches how a PDF viewer moves along a string
    // shown with Tj using the widths from make. At size 10 a total of 5000 is 50 points.
    double width(const QString& text) const {
        double total = 0;
        for (const quint32 glyph : glyphs(text)) {
            total += advance(glyph);
        }
        return total;
    }
    // Four hex digits for each glyph, as the two-byte encoding requires: ids 36 and 72 become
    // <00240048>. Without the zero padding, a viewer would split the string at the wrong places.
    static std::string hex(const QList<quint32>& glyphs) {
        std::string out = "<";
        for (const quint32 glyph : glyphs) {
            out += QStringLiteral("%1").arg(glyph & 0xFFFF, 4, 16, QLatin1Char('0')).toStdString();
        }
        return out + ">";
    }

    // Builds the chain a composite font needs: the Type0 font refers to a CIDFontType2, that to a
    // descriptor, and the descriptor to the font file. The result is an indirect object, so the
    // widgets can share one copy of the face. The font belongs to the given document and has to be
    // made anew for another.
    QPDFObjectHandle make(QPDF& pdf) const {
        const QByteArray head = m_raw.fontTable("head");
        const double scale = 1000.0 / m_unitsPerEm;
        // Bounding box entries are signed, hence the cast: 0xFF00 is -256, which in a face of 2048
        // units to the em becomes -125.
        const auto fontUnit = [&](int offset) { return real(qint16(bigEndian16(head, offset)) * scale); };
        QPDFObjectHandle file = QPDFObjectHandle::newStream(&pdf, std::string(m_bytes.constData(), size_t(m_bytes.size())));
        // The length of the font file before any compression, which the format asks for beside the
        // stream's own length.
        file.getDict().replaceKey("/Length1", QPDFObjectHandle::newInteger(m_bytes.size()));
        QPDFObjectHandle descriptor = QPDFObjectHandle::newDictionary();
        descriptor.replaceKey("/Type", QPDFObjectHandle::newName("/FontDescriptor"));
        descriptor.replaceKey("/FontName", QPDFObjectHandle::newName("/Roboto-Regular"));
        descriptor.replaceKey("/Flags", QPDFObjectHandle::newInteger(32));
        descriptor.replaceKey("/FontBBox", QPDFObjectHandle::newArray({fontUnit(36), fontUnit(38), fontUnit(40), fontUnit(42)}));
        descriptor.replaceKey("/ItalicAngle", QPDFObjectHandle::newInteger(0));
        descriptor.replaceKey("/Ascent", real(ascent()));
        // Qt gives the descent as a positive distance below the baseline, while PDF wants it
        // negative.
        descriptor.replaceKey("/Descent", real(-descent()));
        descriptor.replaceKey("/CapHeight", real(m_raw.capHeight()));
        descriptor.replaceKey("/StemV", QPDFObjectHandle::newInteger(80));
        descriptor.replaceKey("/FontFile2", file);

        // Widths are asked for in glyph order from 0, so the position in the array is the glyph
        // id. The /W entry below relies on this: it names a first id of 0 and then lists
        // consecutive widths.
        QList<quint32> all;
        for (quint32 glyph = 0; glyph < m_glyphCount; ++glyph) {
            all.append(glyph);
        }
        const QList<QPointF> advances = m_raw.advancesForGlyphIndexes(all);
        QPDFObjectHandle widths = QPDFObjectHandle::newArray();
        for (const QPointF& each : advances) {
            widths.appendItem(real(each.x()));
        }
        QPDFObjectHandle cid = QPDFObjectHandle::newDictionary();
        cid.replaceKey("/Type", QPDFObjectHandle::newName("/Font"));
        cid.replaceKey("/Subtype", QPDFObjectHandle::newName("/CIDFontType2"));
        cid.replaceKey("/BaseFont", QPDFObjectHandle::newName("/Roboto-Regular"));
        cid.replaceKey("/CIDSystemInfo", QPDFObjectHandle::parse("<< /Registry (Adobe) /Ordering (Identity) /Supplement 0 >>"));
        cid.replaceKey("/FontDescriptor", pdf.makeIndirectObject(descriptor));
        cid.replaceKey("/DW", QPDFObjectHandle::newInteger(1000));
        cid.replaceKey("/W", QPDFObjectHandle::newArray({QPDFObjectHandle::newInteger(0), widths}));
        // Together with Identity-H this makes code, CID and glyph id the same number, so the
        // output of hex selects glyphs directly.
        cid.replaceKey("/CIDToGIDMap", QPDFObjectHandle::newName("/Identity"));

        QPDFObjectHandle font = QPDFObjectHandle::newDictionary();
        font.replaceKey("/Type", QPDFObjectHandle::newName("/Font"));
        font.replaceKey("/Subtype", QPDFObjectHandle::newName("/Type0"));
        font.replaceKey("/BaseFont", QPDFObjectHandle::newName("/Roboto-Regular"));
        font.replaceKey("/Encoding", QPDFObjectHandle::newName("/Identity-H"));
        font.replaceKey("/DescendantFonts", QPDFObjectHandle::newArray({pdf.makeIndirectObject(cid)}));
        // Codes are glyph ids and say nothing about characters, so searching and copying text
        // depend on this map.
        font.replaceKey("/ToUnicode", QPDFObjectHandle::newStream(&pdf, toUnicode()));
        return pdf.makeIndirectObject(font);
    }

private:
    // Each glyph the face maps a character of the basic plane to, read back as that character.
    std::string toUnicode() const {
        std::map<quint32, char16_t> texts;
        // The counter is wider than 16 bits so that it can pass 0xFFFF and end the loop.
        // Surrogates are skipped because alone they are not characters.
        for (char32_t code = 0x20; code <= 0xFFFF; ++code) {
            if ((code >= 0xD800 && code <= 0xDFFF) || !m_raw.supportsCharacter(code)) {
                continue;
            }
            const QList<quint32> glyph = m_raw.glyphIndexesForString(QString(QChar(char16_t(code))));
            if (glyph.size() == 1 && glyph.first() != 0) {
                // Several characters may share a glyph; emplace keeps the first, so the lowest
                // code is the one read back.
                texts.emplace(glyph.first(), char16_t(code));
            }
        }
        std::string map = "/CIDInit /ProcSet findresource begin\n12 dict begin\nbegincmap\n"
                          "/CIDSystemInfo << /Registry (Adobe) /Ordering (UCS) /Supplement 0 >> def\n"
                          "/CMapName /Adobe-Identity-UCS def\n/CMapType 2 def\n"
                          "1 begincodespacerange\n<0000> <FFFF>\nendcodespacerange\n";
        auto entry = texts.cbegin();
        while (entry != texts.cend()) {
            std::string block;
            int count = 0;
            // A bfchar section may hold at most 100 entries, and its count comes before them, so
            // each block is gathered first: 250 glyphs give sections of 100, 100 and 50.
            for (; entry != texts.cend() && count < 100; ++entry, ++count) {
                block += QStringLiteral("<%1> <%2>\n")
                             .arg(entry->first, 4, 16, QLatin1Char('0'))
                             .arg(uint(entry->second), 4, 16, QLatin1Char('0'))
                             .toStdString();
            }
            map += std::to_string(count) + " beginbfchar\n" + block + "endbfchar\n";
        }
        return map + "endcmap\nCMapName currentdict /CMap defineresource pop\nend\nend\n";
    }

    // Has to stay declared before m_raw: members are initialised in this order, and m_raw is built
    // from these bytes.
    QByteArray m_bytes;
    QRawFont m_raw;
    int m_unitsPerEm = 1000;
    quint32 m_glyphCount = 0;
};

// Lines of `text` that fit `width` points at `size`: its own line breaks, then breaks at spaces
// (a word longer than the line stays whole and is clipped).
QStringList wrappedLines(const FormFont& font, const QString& text, double size, double width) {
    QStringList lines;
    // Empty parts are kept, so a blank line in the text yields an empty line, and an empty text
    // yields one empty line.
    for (const QString& paragraph : text.split(QLatin1Char('\n'))) {
        QString line;
        for (const QString& word : paragraph.split(QLatin1Char(' '))) {
            const QString tried = line.isEmpty() ? word : line + QLatin1Char(' ') + word;
            // With a width of 100 and size 10, a total of 9600 is 96 points and stays, while 10400
            // is 104 and starts a new line. The check for an empty line lets an overlong word
            // stand alone without a blank line before it.
            if (!line.isEmpty() && font.width(tried) * size / 1000 > width) {
                lines.append(line);
                line = word;
            } else {
                line = tried;
            }
        }
        lines.append(line);
    }
    return lines;
}

// The widget's look with its value drawn in the form font, as readers show it until it is edited.
QPDFObjectHandle appearance(QPDF& pdf, const FormFont& font, const QPDFObjectHandle& resources, const FormFieldPlacement& field) {
    const double w = field.rect.width();
    const double h = field.rect.height();
    const double size = field.fontSize;
    const double ascent = font.ascent() * size / 1000;
    const double descent = font.descent() * size / 1000;
    QStringList lines;
    if (field.kind == FormFieldPlacement::Kind::Text && field.multiline) {
        // Two points are left free at either side, matching the 2 point start of the text below.
        lines = wrappedLines(font, field.value, size, w - 4);
    } else {
        // A single line cannot break, so line breaks are drawn as spaces; the stored value keeps
        // them.
        lines = {QString(field.value).replace(QLatin1Char('\n'), QLatin1Char(' '))};
    }
    // The /Tx BMC and EMC pair marks the part a viewer replaces when the value is edited. The
    // clip, one point inside the edges, cuts off text that is too long.
    std::string content = "/Tx BMC\nq\n1 1 " + number(w - 2) + " " + number(h - 2) + " re W n\nBT\n/Rob " +
                          number(size) + " Tf 0 g\n";
    const double lineHeight = (ascent + descent) * 1.15;
    // Multiline text starts 2 points below the top; other text is centred in height. With ascent 9
    // and descent 3, a height of 18 gives (18 - 12) / 2 + 3 = 6, and a multiline height of 60
    // gives 60 - 2 - 9 = 49.
    double baseline = field.multiline ? h - 2 - ascent : (h - (ascent + descent)) / 2 + descent;
    content += "2 " + number(baseline) + " Td\n";
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (i > 0) {
            // Td moves relative to the start of the previous line, so x stays 0 here and only the
            // line height is subtracted.
            content += "0 " + number(-lineHeight) + " Td\n";
        }
        content += FormFont::hex(font.glyphs(lines[i])) + " Tj\n";
    }
    content += "ET\nQ\nEMC\n";
    QPDFObjectHandle stream = QPDFObjectHandle::newStream(&pdf, content);
    QPDFObjectHandle dict = stream.getDict();
    dict.replaceKey("/Type", QPDFObjectHandle::newName("/XObject"));
    dict.replaceKey("/Subtype", QPDFObjectHandle::newName("/Form"));
    dict.replaceKey("/BBox", QPDFObjectHandle::newArray({real(0), real(0), real(w), real(h)}));
    dict.replaceKey("/Resources", resources);
    QPDFObjectHandle looks = QPDFObjectHandle::newDictionary();
    looks.replaceKey("/N", stream);
    return looks;
}

} // namespace

// Font and resources are made once before the loop, since every widget refers to them, and the
// form is attached after it, when the field list is complete. With no fields the document still
// gets the font and an empty form.
QByteArray addFormFields(const QByteArray& bytes, const std::vector<FormFieldPlacement>& fields) {
    try {
        QPDF pdf;
        pdf.setSuppressWarnings(true);
        // qpdf reads from this memory without copying it, so bytes must outlive pdf, as the
        // caller's reference does here.
        pdf.processMemoryFile("document", bytes.constData(), static_cast<size_t>(bytes.size()));
        const auto pages = QPDFPageDocumentHelper(pdf).getAllPages();

        // Widgets draw their text in the document's Roboto, embedded whole, so any text shows.
        const FormFont font;
        QPDFObjectHandle fonts = QPDFObjectHandle::newDictionary();
        fonts.replaceKey("/Rob", font.make(pdf));
        QPDFObjectHandle resources = QPDFObjectHandle::newDictionary();
        resources.replaceKey("/Font", fonts);
        resources = pdf.makeIndirectObject(resources);

        QPDFObjectHandle fieldList = QPDFObjectHandle::newArray();
        std::set<QString> names;
        for (const auto& field : fields) {
            // Placements on pages the document does not have are dropped, and before the name
            // check, so they do not reserve their names.
            if (field.pageIndex < 0 || field.pageIndex >= static_cast<int>(pages.size())) {
                continue;
            }
            if (!names.insert(field.name).second) {
                throw std::runtime_error("Two form fields are named " + field.name.toStdString());
            }
            QPDFObjectHandle page = pages[static_cast<size_t>(field.pageIndex)].getObjectHandle();
            const QPDFObjectHandle::Rectangle media = page.getKey("/MediaBox").getArrayAsRectangle();
            const double pageHeight = media.ury - media.lly;

            QPDFObjectHandle widget = QPDFObjectHandle::newDictionary();
            widget.replaceKey("/Type", QPDFObjectHandle::newName("/Annot"));
            widget.replaceKey("/Subtype", QPDFObjectHandle::newName("/Widget"));
            widget.replaceKey("/F", QPDFObjectHandle::newInteger(4));
            widget.replaceKey("/T", unicode(field.name));
            widget.replaceKey("/V", unicode(field.value));
            // The default value is what a form reset returns the field to.
            widget.replaceKey("/DV", unicode(field.value));
            // Viewers use this font and size to redraw the field after an edit; the name has to
            // match the key in the form's /DR resources.
            widget.replaceKey("/DA", QPDFObjectHandle::newString(
                                         "/Rob " + QString::number(field.fontSize, 'f', 1).toStdString() + " Tf 0 g"));
            // Placements measure y downwards from the top, PDF upwards from the bottom: on a page
            // 842 high, a field from 100 to 118 spans 724 to 742.
            widget.replaceKey("/Rect", QPDFObjectHandle::newArray({real(field.rect.left()),
                                                                   real(pageHeight - field.rect.bottom()),
                                                                   real(field.rect.right()),
                                                                   real(pageHeight - field.rect.top())}));
            QPDFObjectHandle look = QPDFObjectHandle::newDictionary();
            // The default FormFieldStyle colours as fractions: 0x94 is 148 of 255, or 0.58.
            look.replaceKey("/BC", colour(0.58, 0.64, 0.72));
            look.replaceKey("/BG", colour(0.97, 0.98, 0.99));
            widget.replaceKey("/MK", look);
            if (field.kind == FormFieldPlacement::Kind::Text) {
                widget.replaceKey("/FT", QPDFObjectHandle::newName("/Tx"));
                if (field.multiline) {
                    // The bit that marks a text field as multiline, so typing can add lines.
                    widget.replaceKey("/Ff", QPDFObjectHandle::newInteger(1 << 12));
                }
            } else {
                widget.replaceKey("/FT", QPDFObjectHandle::newName("/Ch"));
                widget.replaceKey("/Ff", QPDFObjectHandle::newInteger(1 << 17)); // combo box
                QPDFObjectHandle options = QPDFObjectHandle::newArray();
                for (const auto& option : field.options) {
                    options.appendItem(unicode(option));
                }
                widget.replaceKey("/Opt", options);
            }
            widget.replaceKey("/AP", appearance(pdf, font, resources, field));
            widget.replaceKey("/P", page);
            // Made indirect before it is appended twice below, so that page and form refer to one
            // object and an edit reaches both.
            widget = pdf.makeIndirectObject(widget);

            // An existing array is extended, which keeps annotations such as links. Handles share
            // their object, so appending after replaceKey still reaches the page.
            QPDFObjectHandle annotations = page.getKey("/Annots");
            if (!annotations.isArray()) {
                annotations = QPDFObjectHandle::newArray();
                page.replaceKey("/Annots", annotations);
            }
            annotations.appendItem(widget);
            fieldList.appendItem(widget);
        }

        QPDFObjectHandle form = QPDFObjectHandle::newDictionary();
        form.replaceKey("/Fields", fieldList);
        form.replaceKey("/DR", resources);
        form.replaceKey("/DA", QPDFObjectHandle::newString("/Rob 10 Tf 0 g"));
        // Each widget carries its own appearance; readers draw a field again when it is edited.
        pdf.getRoot().replaceKey("/AcroForm", pdf.makeIndirectObject(form));

        QPDFWriter writer(pdf);
        writer.setOutputMemory();
        writer.setObjectStreamMode(qpdf_o_preserve);
        writer.write();
        // Available only after write. The bytes are copied into the QByteArray, so the result does
        // not depend on the writer's buffer.
        const auto buffer = writer.getBufferSharedPointer();
        return QByteArray(reinterpret_cast<const char*>(buffer->getBuffer()), static_cast<qsizetype>(buffer->getSize()));
    } catch (const std::exception& error) {
        // Failures of qpdf, an unreadable font and duplicate names all leave as one exception
        // type, with the cause kept in the message.
        throw std::runtime_error(std::string("The PDF form could not be written: ") + error.what());
    }
}

} // namespace corvane::pdf
