// The text scrap: a plain-text note of the project framework whose content may also be rich text in
// the rich-text XML format (what its editor writes). Content that begins with "<?xml" is rich text.
//
// Contract (besides the plain-text note's, which holds for the payload):
// - A payload whose first byte is zero reads as an empty text; one that is not UTF-8 reads as Latin-1.
// - FindText searches rich text through its plain text; WriteHtmlBody writes rich text through the
//   rich-text HTML handler with the scrapbook's style sheet. Both release only what they loaded.
#pragma once

#include "projects/textnote.h"

class WXDLLIMPEXP_FWD_RICHTEXT wxRichTextStyleSheet;

class qmRichTextScrap : public pmTextNoteDocument
{
public:
    explicit qmRichTextScrap(const wxString& title = wxEmptyString);

    bool Load() override;
    pmDocument* Clone() override;
    // Takes every attribute: the note's own ones are applied, any other is ignored.
    bool ReadAttributes(wxVariant& value) override;
    // Bit 0 of flags: ignore case. Rich text is searched through its plain text.
    long FindText(const wxString& text, int flags) override;
    bool WriteHtmlBody(wxTextOutputStream& stream, int flags) override;
    wxString GetSaveProblemKind() const override;

    // Whether the content is rich text.
    bool IsRichText() const;

private:
    wxDECLARE_DYNAMIC_CLASS(qmRichTextScrap);
};

class qmRichTextScrapTemplate : public pmTextNoteTemplate
{
public:
    qmRichTextScrapTemplate() = default;
    qmRichTextScrapTemplate(wxClassInfo* documentClass, wxClassInfo* viewClass, const wxString& description,
                            const wxString& typeName, const wxString& defaultExtension);

private:
    wxDECLARE_DYNAMIC_CLASS(qmRichTextScrapTemplate);
};

// The rich-text XML as an HTML fragment, the pictures embedded (embedPictures) or written to temporary
// files whose paths go to pictureFiles; false, html empty, when the XML cannot be read. The sheet (may be
// null) styles the text.
bool qmRichTextXmlToHtml(const wxString& xml, wxRichTextStyleSheet* sheet, bool embedPictures, wxString& html,
                         wxArrayString& pictureFiles);
