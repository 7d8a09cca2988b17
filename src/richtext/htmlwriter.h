#pragma once
#include <wx/richtext/richtexthtml.h>

class wxRichTextCompositeObject;

// The toolkit's HTML writer puts the document's text and the attribute values it copies (link targets,
// font names) into the page as they stand, so a note saying "a<b & c" came out as markup. This writer
// saves an escaped copy of the document instead; the markup the writer makes itself is unchanged.
class qmRichTextHtmlHandler : public wxRichTextHTMLHandler
{
public:
    qmRichTextHtmlHandler(const wxString& name = wxT("HTML"), const wxString& ext = wxT("html"),
                          int type = wxRICHTEXT_TYPE_HTML)
        : wxRichTextHTMLHandler(name, ext, type)
    {
    }

protected:
    bool DoSaveFile(wxRichTextBuffer* buffer, wxOutputStream& stream) override;
};

// Escapes, in place, every text run and the link targets and font names of every object below the given one,
// as the HTML writer needs them.
void qmEscapeRichTextForHtml(wxRichTextCompositeObject& container);
