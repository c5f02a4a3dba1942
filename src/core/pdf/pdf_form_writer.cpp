#define POINTERHOLDER_TRANSITION 4
#include "core/pdf/pdf_form_writer.h"

#include <qpdf/Buffer.hh>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFAcroFormDocumentHelper.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFWriter.hh>

#include <set>
#include <stdexcept>

namespace corvane::pdf {
namespace {

QPDFObjectHandle unicode(const QString& text) {
    return QPDFObjectHandle::newUnicodeString(text.toStdString());
}

QPDFObjectHandle real(double value) {
    return QPDFObjectHandle::newReal(value, 3);
}

QPDFObjectHandle colour(double r, double g, double b) {
    return QPDFObjectHandle::newArray({real(r), real(g), real(b)});
}

} // namespace

QByteArray addFormFields(const QByteArray& bytes, const std::vector<FormFieldPlacement>& fields) {
    try {
        QPDF pdf;
        pdf.setSuppressWarnings(true);
        pdf.processMemoryFile("document", bytes.constData(), static_cast<size_t>(bytes.size()));
        const auto pages = QPDFPageDocumentHelper(pdf).getAllPages();

        // Widgets draw their text in Helvetica, which every reader has, so the form carries no
        // further font of its own.
        QPDFObjectHandle helvetica = pdf.makeIndirectObject(QPDFObjectHandle::parse(
            "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica /Encoding /WinAnsiEncoding >>"));
        QPDFObjectHandle fonts = QPDFObjectHandle::newDictionary();
        fonts.replaceKey("/Helv", helvetica);
        QPDFObjectHandle resources = QPDFObjectHandle::newDictionary();
        resources.replaceKey("/Font", fonts);

        QPDFObjectHandle fieldList = QPDFObjectHandle::newArray();
        std::set<QString> names;
        for (const auto& field : fields) {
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
            widget.replaceKey("/DV", unicode(field.value));
            widget.replaceKey("/DA", QPDFObjectHandle::newString(
                                         "/Helv " + QString::number(field.fontSize, 'f', 1).toStdString() + " Tf 0 g"));
            widget.replaceKey("/Rect", QPDFObjectHandle::newArray({real(field.rect.left()),
                                                                   real(pageHeight - field.rect.bottom()),
                                                                   real(field.rect.right()),
                                                                   real(pageHeight - field.rect.top())}));
            QPDFObjectHandle look = QPDFObjectHandle::newDictionary();
            look.replaceKey("/BC", colour(0.58, 0.64, 0.72));
            look.replaceKey("/BG", colour(0.97, 0.98, 0.99));
            widget.replaceKey("/MK", look);
            if (field.kind == FormFieldPlacement::Kind::Text) {
                widget.replaceKey("/FT", QPDFObjectHandle::newName("/Tx"));
                if (field.multiline) {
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
            widget.replaceKey("/P", page);
            widget = pdf.makeIndirectObject(widget);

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
        form.replaceKey("/DA", QPDFObjectHandle::newString("/Helv 10 Tf 0 g"));
        pdf.getRoot().replaceKey("/AcroForm", pdf.makeIndirectObject(form));

        QPDFAcroFormDocumentHelper acroForm(pdf);
        acroForm.setNeedAppearances(true);
        acroForm.generateAppearancesIfNeeded();

        QPDFWriter writer(pdf);
        writer.setOutputMemory();
        writer.setObjectStreamMode(qpdf_o_preserve);
        writer.write();
        const auto buffer = writer.getBufferSharedPointer();
        return QByteArray(reinterpret_cast<const char*>(buffer->getBuffer()), static_cast<qsizetype>(buffer->getSize()));
    } catch (const std::exception& error) {
        throw std::runtime_error(std::string("The PDF form could not be written: ") + error.what());
    }
}

} // namespace corvane::pdf
