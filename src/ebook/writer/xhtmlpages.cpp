/*
 * Writes the opening of a page to a stream, from the XML declaration to the closing head tag. The
 * options steer each part through two tests, one for EPUB 3 and one for plain HTML; null options
 * give an XHTML 1.1 page with the default namespace. The body and the closing html tag are left to
 * the caller.
 */
#include "ebook/writer/xhtmlpages.h"

#include "ebook/model/epuboptions.h"
#include "ebook/writer/texthelpers.h"
#include "foundation/files/paths.h"

#include <wx/txtstrm.h>

namespace
{
// Holds the whole attribute and not just its address, because it is compared with and written in
// place of the namespace option.
const char* const XhtmlDefaultNamespace = "xmlns=\"http://www.w3.org/1999/xhtml\"";

bool XhtmlIsEpub3(const ebEpubOptions& options)
{
    // An empty version text counts as EPUB 2, whatever the number says.
    return !options.GetEpubVersionText().empty() && options.GetEpubVersion() > 2;
}

bool XhtmlPlainHtml(const ebEpubOptions* options)
{
    // Null options and a negative HTML version both mean XHTML.
    return options && options->GetHtmlVersion() >= 0 && options->GetHtmlVersion() <= 2;
}
} // namespace

bool ebWriteXhtmlHead(wxTextOutputStream& stream, const wxString& title, const wxString& styleSheet, int flags,
                      const ebEpubOptions* options, const wxString* inlineStyle, const wxString* viewport)
{
    if (!options || options->GetXmlDeclaration())
    {
        stream << wxS("<?xml version=\"1.0\" encoding=\"utf-8\" ?>\n");
        if (options && XhtmlIsEpub3(*options))
            stream << wxS("<!DOCTYPE html>\n");
        else
            stream << wxS("<!DOCTYPE html PUBLIC \"-//W3C//DTD XHTML 1.1//EN\" "
                          "\"http://www.w3.org/TR/xhtml11/DTD/xhtml11.dtd\">\n");
    }
    // The trailing blank is needed, as the namespace attribute follows directly.
    stream << wxS("<html ");
    if (!options)
        stream << XhtmlDefaultNamespace;
    else if (!XhtmlIsEpub3(*options) || options->GetNamespace() != XhtmlDefaultNamespace)
        stream << options->GetNamespace();
    else
        stream << XhtmlDefaultNamespace << wxS(" xmlns:epub=\"http://www.idpf.org/2007/ops\"");
    if (flags & ebPAGE_RTL)
        stream << wxS(" dir=\"rtl\"");
    if (options && !options->GetXmlLanguage().empty())
        stream << wxS(" xml:lang=\"") << ebEscapedXml(options->GetXmlLanguage()) << wxS("\"");
    stream << wxS(">\n");
    stream << wxS("<head>\n");
    if (!options)
        stream << wxS("<meta http-equiv=\"Content-Type\" content=\"application/xhtml+xml; charset=utf-8\" />\n");
    else if (XhtmlPlainHtml(options))
        stream << wxS("<meta http-equiv=\"Content-Type\" content=\"text/html; charset=utf-8\" />\n");
    else if (XhtmlIsEpub3(*options))
        stream << wxS("<meta charset=\"utf-8\" />\n");
    else
        stream << wxS("<meta http-equiv=\"Content-Type\" content=\"application/xhtml+xml; charset=utf-8\" />\n");
    // A book that is both fixed and reflowable gets no viewport, not even one passed in. Otherwise
    // the argument goes before the options' value.
    if (options && !(options->GetFixedLayout() && options->GetFixedAndReflowableLayout()))
    {
        const wxString content = viewport && !viewport->empty() ? *viewport : options->GetViewportContent();
        if (!content.empty())
            stream << wxS("<meta name=\"viewport\" content=\"") << ebEscapedXml(content) << wxS("\" />\n");
    }
    if (!styleSheet.empty() && !XhtmlPlainHtml(options))
    {
        const wxString normalised = wxNormalisePath(styleSheet);
        // An absolute path would not resolve inside the package, so only its file name is kept; a
        // relative one is written as passed.
        const wxString reference = wxIsAbsolutePathNormalised(normalised) ? normalised.AfterLast('/') : styleSheet;
        stream << wxS("<link rel=\"stylesheet\" type=\"text/css\" href=\"") << ebEscapedXml(reference) << wxS("\" />\n");
    }
    stream << wxS("<title>") << title << wxS("</title>\n");
    // The style text goes out unescaped, so it must already be fit for XML.
    if (inlineStyle && !XhtmlPlainHtml(options))
        stream << wxS("<style type=\"text/css\">\n") << *inlineStyle << wxS("</style>\n");
    stream << wxS("</head>\n");
    return true;
}
