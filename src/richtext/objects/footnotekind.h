// The "footnote" kind of embedded objects and the options of note output.
//
// The kind describes notes for an application that registers it (this program does not): defaults,
// output flags and the bookmarks a note defines. The options record holds how notes are numbered, styled
// and marked up, with the rule above them; it is stored as one block of typed named-value records.
#pragma once

#include "richtext/objects/hrule.h"
#include "richtext/objects/objecttemplates.h"

class WXDLLIMPEXP_FWD_BASE wxInputStream;
class WXDLLIMPEXP_FWD_BASE wxOutputStream;

class wxRichTextFootnoteObjectTemplate : public wxRichTextSpecialObjectTemplate
{
public:
    wxRichTextFootnoteObjectTemplate() { Init(); }
    wxRichTextFootnoteObjectTemplate(const wxRichTextFootnoteObjectTemplate& other)
        : wxRichTextSpecialObjectTemplate(other) {}

    // Kind "footnote", caption, description, icon and the seven default properties.
    void Init();

    wxRichTextSpecialObjectTemplate* Clone() const override { return new wxRichTextFootnoteObjectTemplate(*this); }
    bool HasOwnBuffer(wxRichTextObject* object) override { return true; }
    // OpenDocument: 73 (written by the kind, with a body) while note output is on, else 9; HTML 9; else 0.
    int GetOutputFlags(wxRichTextSpecialObject& obj, wxRichTextObject* object, int format) override;
    // Opens the note editor. A new note (new-object flag) is edited alone and applied over the range on OK;
    // otherwise the dialog browses every note of the control, starting at this one, and saves each note it
    // leaves. False for a control outside an editor pane, while another note window of that pane is open,
    // on Cancel or when the pane is read-only.
    bool Edit(wxRichTextCtrl* ctrl, wxRichTextSpecialObject& obj, const wxRichTextRange& range,
              wxRichTextObject* object) override;
    // The opening of an OpenDocument note: <text:note> with the citation bookmark as id and the note class
    // ("footnote", "endnote", or for an automatic location the writer's automatic-notes choice), the
    // citation and the opening of the body, each on its own line. A given body container receives a copy of
    // the note text (paragraphs in the note-body style when one is set) for the writer to write. Empty while
    // note output is off or when the object is no picture.
    wxString GetODTStart(wxRichTextSpecialObject& obj, wxRichTextObject* object, int flags,
                         wxRichTextParagraphLayoutBox* box, wxRichTextODTHandler* writer) override;
    // The closing of the body and the note; empty while note output is off.
    wxString GetODTEnd(wxRichTextSpecialObject& obj, wxRichTextObject* object, int flags) override;
    // Adds "Bookmark1" and "Bookmark2".
    bool GetBookmarkPropertyNames(wxArrayString& names) override;
    // Adds the citation bookmark when set; true when the list holds anything afterwards.
    bool GetBookmarks(wxRichTextSpecialObject& obj, wxArrayString& bookmarks) override;

    // Process-wide settings of the kind.
    static bool IsODTOutputEnabled() { return sm_odtOutputEnabled; }
    static void EnableODTOutput(bool enable) { sm_odtOutputEnabled = enable; }
    static const wxString& GetODTNoteBodyStyle() { return sm_odtNoteBodyStyle; }
    static void SetODTNoteBodyStyle(const wxString& name) { sm_odtNoteBodyStyle = name; }

private:
    static bool sm_odtOutputEnabled;
    static wxString sm_odtNoteBodyStyle;

    wxDECLARE_CLASS(wxRichTextFootnoteObjectTemplate);
};

class wxRichTextFootnotesInfo : public wxObject
{
public:
    wxRichTextFootnotesInfo() { Init(); }
    wxRichTextFootnotesInfo(const wxRichTextFootnotesInfo& other) : wxObject() { Copy(other); }
    wxRichTextFootnotesInfo& operator=(const wxRichTextFootnotesInfo& other)
    {
        if (this != &other)
            Copy(other);
        return *this;
    }

    void Init();
    void Copy(const wxRichTextFootnotesInfo& other);
    // Every setting but the endnotes document id.
    bool IsSameAs(const wxRichTextFootnotesInfo& other) const;

    // The 26 settings as typed records in their fixed order, then the end record.
    bool Write(wxOutputStream& stream) const;
    // Records by name in any order (unknown names ignored, missing ones kept). False when the input breaks
    // off or is damaged before the end record; what was read until then stays.
    bool Read(wxInputStream& stream);

    wxString m_title;
    wxString m_titleStyle;
    wxString m_footnoteStyle;
    wxString m_endnotesGroupStyle;
    wxString m_citationStyle;
    bool m_autoBuild = false;
    bool m_endnotesMode = false;
    bool m_alwaysApplyFootnoteStyle = true;
    bool m_onlyApplyFootnoteAttributes = false;
    bool m_epubTypeMarkup = false;
    bool m_asideMarkup = false;
    bool m_epubMarkupForEndnotes = false;
    bool m_epubKindlePopupOptimized = false;
    int m_endnotesNumberingStyle = 0;
    int m_footnotesNumberingFormat = 1;
    int m_endnotesNumberingFormat = 1;
    int m_referenceStyleCitation = 0;
    int m_referenceStyleReference = 0;
    wxString m_customTextCitation;
    wxString m_customTextReference;
    int m_endnotesDocId = -1;
    wxRichTextHRuleInfo m_rule;

private:
    wxDECLARE_CLASS(wxRichTextFootnotesInfo);
};
