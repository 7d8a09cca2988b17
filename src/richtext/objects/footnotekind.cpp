/*
 * Describes the "footnote" kind to the embedded-object system and stores the options for note
 * output. The kind supplies default properties, opens the note dialog and produces the
 * OpenDocument tags around a note's body, governed by two process-wide settings. Edit finds the
 * surrounding editor pane, lets the dialog work on a new note or on the existing ones, and guards
 * against a second note window with a flag on the pane's footnote container. The options record is
 * independent of the kind: one table of keys and member accessors drives both Write and Read, so
 * the two cannot drift apart.
 */
#include "richtext/objects/footnotekind.h"
#include "foundation/kindcast.h"

#include "richtext/objectiterator.h"
#include "richtext/editor/richtextctrlex.h"
#include "richtext/editor/richtexteditorcontainer.h"
#include "richtext/objects/footnote.h"
#include "richtext/objects/footnotedialog.h"
#include "richtext/objects/specialobject.h"
#include "richtext/odt/odtwriter.h"
#include "values/typedstream.h"

#include <wx/choice.h>
#include <wx/datstrm.h>
#include <wx/intl.h>
#include <wx/msgdlg.h>
#include <wx/toolbar.h>
#include <wx/stream.h>

#include <functional>

wxIMPLEMENT_CLASS(wxRichTextFootnoteObjectTemplate, wxRichTextSpecialObjectTemplate);
wxIMPLEMENT_CLASS(wxRichTextFootnotesInfo, wxObject);

// Shared by all instances of the kind. GetODTStart and GetODTEnd each look at the switch, so it
// must not change between the two calls for one note, or the tags would not balance.
bool wxRichTextFootnoteObjectTemplate::sm_odtOutputEnabled = true;
wxString wxRichTextFootnoteObjectTemplate::sm_odtNoteBodyStyle;

namespace {

// The note icon: a small superscript-like box with a number stroke.
wxBitmap FootnoteKindIcon()
{
    wxImage image(12, 12);
    image.InitAlpha();
    for (int x = 0; x < 12; ++x)
        for (int y = 0; y < 12; ++y)
        {
            // The outer pixel ring and a vertical stroke six pixels tall (x = 6, y from 3 to 8)
            // are dark blue, the rest is pale blue; every pixel is opaque.
            const bool edge = x == 0 || x == 11 || y == 0 || y == 11;
            const bool stroke = x == 6 && y >= 3 && y <= 8;
            image.SetRGB(x, y, edge || stroke ? 0x00 : 0xD9, edge || stroke ? 0x00 : 0xDA, edge || stroke ? 0x63 : 0xFF);
            image.SetAlpha(x, y, 255);
        }
    return wxBitmap(image);
}

// One setting of the options: its key and how it is written and read.
struct FootnotesInfoSetting
{
    // Points to a string literal, which outlives the table; the write function captures the same
    // pointer.
    const wchar_t* key;
    // std::function hides the member's type, so text, flag and number settings fit in one vector.
    std::function<bool(const wxRichTextFootnotesInfo&, wxNamedVariantStream&)> write;
    std::function<void(wxRichTextFootnotesInfo&, const wxVariant&)> read;
};

// Strings are stored as string records, flags as bool records and numbers as long records.
bool FootnotesInfoWriteValue(wxNamedVariantStream& out, const wxString& value, const wchar_t* key)
{
    return out.WriteString(value, key);
}
bool FootnotesInfoWriteValue(wxNamedVariantStream& out, bool value, const wchar_t* key)
{
    return out.WriteBool(value, key);
}
bool FootnotesInfoWriteValue(wxNamedVariantStream& out, int value, const wchar_t* key)
{
    return out.WriteLong(value, key);
}

// A record whose value does not convert leaves the setting as it was.
void FootnotesInfoReadValue(const wxVariant& value, wxString& field)
{
    // Text has no failing case: a variant holding the long 5 arrives as "5".
    field = value.MakeString();
}
void FootnotesInfoReadValue(const wxVariant& value, bool& field)
{
    // The value is converted into a local first, so the field is touched only on success. A long
    // is accepted too, with nonzero meaning true.
    bool flag = false;
    if (value.Convert(&flag))
        field = flag;
}
void FootnotesInfoReadValue(const wxVariant& value, int& field)
{
    // wxVariant converts to long, not int, hence the detour through a local. Text such as "12"
    // also converts, giving 12.
    long number = 0;
    if (value.Convert(&number))
        field = static_cast<int>(number);
}

// field(info) gives the setting's member, for a const or a changeable record.
template <typename Field>
FootnotesInfoSetting FootnotesInfoEntry(const wchar_t* key, Field field)
{
    // The member's type selects the overloads above at compile time. Since the read overloads take
    // a non-const reference, a member must be exactly a wxString, bool or int; another type does
    // not compile. The accessor is copied into both functions.
    return {key,
            [key, field](const wxRichTextFootnotesInfo& info, wxNamedVariantStream& out) {
                return FootnotesInfoWriteValue(out, field(info), key);
            },
            [field](wxRichTextFootnotesInfo& info, const wxVariant& value) { FootnotesInfoReadValue(value, field(info)); }};
}

// The settings in their stored order.
const std::vector<FootnotesInfoSetting>& FootnotesInfoSettings()
{
    // Built once, on the first call. The keys are the stored format: after renaming one, Read
    // would ignore the value in older data. The order matters only to Write. The accessors return
    // auto& so that reading changes the record itself and not a copy. A new setting needs an entry
    // here and also a line in Init, Copy and IsSameAs.
    static const std::vector<FootnotesInfoSetting> settings = {
        FootnotesInfoEntry(L"footnote-title", [](auto& i) -> auto& { return i.m_title; }),
        FootnotesInfoEntry(L"footnote-title-style", [](auto& i) -> auto& { return i.m_titleStyle; }),
        FootnotesInfoEntry(L"footnote-style", [](auto& i) -> auto& { return i.m_footnoteStyle; }),
        FootnotesInfoEntry(L"endnotes-group-style", [](auto& i) -> auto& { return i.m_endnotesGroupStyle; }),
        FootnotesInfoEntry(L"footnote-citation-style", [](auto& i) -> auto& { return i.m_citationStyle; }),
        FootnotesInfoEntry(L"auto-build-footnotes", [](auto& i) -> auto& { return i.m_autoBuild; }),
        FootnotesInfoEntry(L"endnotes-mode", [](auto& i) -> auto& { return i.m_endnotesMode; }),
        FootnotesInfoEntry(L"endnotes-numbering-style", [](auto& i) -> auto& { return i.m_endnotesNumberingStyle; }),
        FootnotesInfoEntry(L"endnotes-doc-id", [](auto& i) -> auto& { return i.m_endnotesDocId; }),
        FootnotesInfoEntry(L"reference-style-citation", [](auto& i) -> auto& { return i.m_referenceStyleCitation; }),
        FootnotesInfoEntry(L"reference-style-reference", [](auto& i) -> auto& { return i.m_referenceStyleReference; }),
        FootnotesInfoEntry(L"always-apply-footnote-style", [](auto& i) -> auto& { return i.m_alwaysApplyFootnoteStyle; }),
        FootnotesInfoEntry(L"only-apply-footnote-attributes",
                          [](auto& i) -> auto& { return i.m_onlyApplyFootnoteAttributes; }),
        FootnotesInfoEntry(L"epub-type-footnote-markup", [](auto& i) -> auto& { return i.m_epubTypeMarkup; }),
        FootnotesInfoEntry(L"aside-markup", [](auto& i) -> auto& { return i.m_asideMarkup; }),
        FootnotesInfoEntry(L"epub-markup-for-endnotes", [](auto& i) -> auto& { return i.m_epubMarkupForEndnotes; }),
        FootnotesInfoEntry(L"epub-kindle-popup-optimized",
                          [](auto& i) -> auto& { return i.m_epubKindlePopupOptimized; }),
        FootnotesInfoEntry(L"footnotes-numbering-format", [](auto& i) -> auto& { return i.m_footnotesNumberingFormat; }),
        FootnotesInfoEntry(L"endnotes-numbering-format", [](auto& i) -> auto& { return i.m_endnotesNumberingFormat; }),
        FootnotesInfoEntry(L"endnotes-custom-text-citation", [](auto& i) -> auto& { return i.m_customTextCitation; }),
        FootnotesInfoEntry(L"endnotes-custom-text-reference",
                            [](auto& i) -> auto& { return i.m_customTextReference; }),
        FootnotesInfoEntry(L"rule-width", [](auto& i) -> auto& { return i.m_rule.m_width; }),
        FootnotesInfoEntry(L"rule-height", [](auto& i) -> auto& { return i.m_rule.m_height; }),
        FootnotesInfoEntry(L"rule-colour", [](auto& i) -> auto& { return i.m_rule.m_colour; }),
        FootnotesInfoEntry(L"rule-alignment", [](auto& i) -> auto& { return i.m_rule.m_alignment; }),
        FootnotesInfoEntry(L"rule-style", [](auto& i) -> auto& { return i.m_rule.m_style; }),
    };
    return settings;
}

} // namespace

void wxRichTextFootnoteObjectTemplate::Init()
{
    wxRichTextSpecialObjectTemplate::Init();
    // The dialog looks the kind up by exactly this name when it saves, so the two must stay equal.
    SetName(wxS("footnote"));
    SetCaption(wxS("Footnote"));
    SetDescription(_("A footnote or endnote."));
    SetIcon(FootnoteKindIcon());
    // Property names are keys, not display text, and stay untranslated; only their descriptions
    // are translated. "Bookmark1" and "Bookmark2" reappear in the bookmark methods below and must
    // match them.
    AddDefaultProperty(wxS("Citation"), wxString(), _("The footnote number or symbol."));
    AddDefaultProperty(wxS("Bookmark1"), wxString(), _("The autogenerated bookmark for the citation."));
    AddDefaultProperty(wxS("Bookmark2"), wxString(), _("The autogenerated bookmark for the footnote."));
    AddDefaultProperty(wxS("DocId1"), wxString(), _("Citation document id."));
    AddDefaultProperty(wxS("DocId2"), wxString(), _("Footnote document id."));
    AddDefaultProperty(wxS("Content"), wxString(), _("The content of this footnote."));
    AddDefaultProperty(wxS("Version"), wxS("0"), wxS("The object version."));
}

int wxRichTextFootnoteObjectTemplate::GetOutputFlags(wxRichTextSpecialObject& obj, wxRichTextObject* object,
                                                     int format)
{
    // OpenDocument is tested first and wins if both format bits are set. 73 is 9 + 64, so turning
    // note output off removes just one bit.
    if (format & wxRICHTEXT_OBJECT_OUTPUT_ODT)
        return sm_odtOutputEnabled ? 73 : 9;
    return (format & wxRICHTEXT_OBJECT_OUTPUT_CSS) ? 9 : 0;
}

namespace {

wxRichTextEditorContainerWindow* FootnoteKindEditorPaneOf(wxWindow* window)
{
    // The search starts at the parent, so the window itself is never the answer; the nearest
    // enclosing pane wins, and null means there is none.
    for (wxWindow* parent = window ? window->GetParent() : nullptr; parent; parent = parent->GetParent())
        if (auto* pane = qmDynamicCast<wxRichTextEditorContainerWindow>(parent))
            return pane;
    return nullptr;
}

// The dialog's pane follows the source pane: editable or read-only, toolbar included.
void FootnoteKindMatchEditable(wxRichTextEditorFootnoteDialog& dialog, bool editable)
{
    wxRichTextEditorContainerWindow* pane = dialog.GetContainerWindow();
    if (!pane)
        return;
    // This state is also what SaveCurrentFootnote checks, so browsing notes from a read-only pane
    // writes nothing back.
    pane->SetEditable(editable);
    if (wxRichTextCtrlEx* ctrl = pane->GetRichTextCtrl())
        ctrl->SetEditable(editable);
    if (wxToolBar* toolBar = pane->GetToolBar())
        toolBar->Enable(editable);
}

} // namespace

bool wxRichTextFootnoteObjectTemplate::Edit(wxRichTextCtrl* ctrl, wxRichTextSpecialObject& obj,
                                            const wxRichTextRange& range, wxRichTextObject* object)
{
    // The control must sit inside an editor pane, since the container found through it supplies
    // the style sheet, the editable state and the open-window flag.
    wxRichTextEditorContainerWindow* pane = FootnoteKindEditorPaneOf(ctrl);
    wxRichTextEditorContainerWindow* source = pane ? pane->GetFootnoteContainer() : nullptr;
    if (!source)
        return false;
    wxWindow* topLevel = wxGetTopLevelParent(ctrl);
    // The flag lives on the container, so it covers every control that leads to the same container
    // and not just this one.
    if (source->GetFootnoteWindowOpen())
    {
        wxMessageBox(_("Please close any other window that is displaying a footnote from this window."),
                     _("Edit Footnote"), wxOK | wxICON_INFORMATION, topLevel);
        return false;
    }
    // A new object is not yet among the control's notes, so it cannot be browsed to; its text is
    // handed to the dialog directly and applied to the range afterwards.
    const bool single = obj.IsNewObject();
    wxRichTextStyleSheet* sheet = source->GetContentStyleSheet();

    bool changed = false;
    {
        // The default constructor is used so that navigation can be chosen before Create builds
        // the controls. The editable state follows Create, because it needs the dialog's pane.
        wxRichTextEditorFootnoteDialog dialog;
        dialog.SetShowNavigation(!single);
        dialog.SetSourceContainer(source);
        dialog.Create(topLevel, wxID_ANY, _("Edit Footnote"), wxDefaultPosition, wxDefaultSize,
                      wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxRESIZE_BORDER | wxTAB_TRAVERSAL);
        FootnoteKindMatchEditable(dialog, source->IsEditable());
        dialog.SetSourceCtrl(ctrl);
        wxRichTextFootnote note(obj);
        if (single)
        {
            wxRichTextBuffer text;
            note.GetContentCopy(&text);
            text.UpdateRanges();
            dialog.SetContent(text, sheet);
            if (dialog.GetLocationCtrl())
                dialog.GetLocationCtrl()->SetSelection(0);
        }
        else
        {
            // The style sheet has to be set before ShowFootnote, which already loads the note's
            // text with it. The source control was set above for the same reason: without it no
            // note is found.
            dialog.SetLoadStyleSheet(sheet);
            dialog.ShowFootnote(object, true);
        }
        // Raised before the modal loop, during which other windows' events can still arrive, and
        // lowered once the dialog has been destroyed at the end of the block. An early return
        // added in between would leave it raised and block later edits.
        source->SetFootnoteWindowOpen(1);
        const int answer = dialog.ShowModal();
        // Position and size are kept for either answer, and must be read while the dialog still
        // exists.
        wxRichTextEditorDialog::SetRememberedRect(dialog.GetPosition(), dialog.GetSize());
        if (answer == wxID_OK && source->IsEditable())
        {
            if (single)
            {
                wxRichTextBuffer text;
                dialog.GetContent(text);
                note.SetContentCopy(&text);
                // The edited text goes into a copy, which is prepared and then applied over the
                // range. Prepare comes after the note's data is written, the same order the dialog
                // uses when it saves.
                wxRichTextSpecialObject copy(obj);
                note.WriteToSpecialObject(copy);
                Prepare(copy);
                changed = Apply(ctrl, range, copy);
            }
            else
            {
                // Notes left through Previous or Next were already handled by LoadFootnote; this
                // covers the one still on show.
                dialog.SaveCurrentFootnote();
                changed = true;
            }
        }
    }
    source->SetFootnoteWindowOpen(0);
    return changed;
}

wxString wxRichTextFootnoteObjectTemplate::GetODTStart(wxRichTextSpecialObject& obj, wxRichTextObject* object,
                                                      int flags, wxRichTextParagraphLayoutBox* box,
                                                      wxRichTextODTHandler* writer)
{
    if (!sm_odtOutputEnabled || !qmDynamicCast<wxRichTextImage>(object))
        return wxString();
    const wxRichTextFootnote note(obj);
    // Location 2 is an endnote and 1 a footnote. For 0 the writer decides: a result of 1 gives an
    // endnote, while any other result, or no writer, gives a footnote.
    const bool endnote = note.GetLocation() == 2 ||
                         (note.GetLocation() == 0 && writer && writer->GetAutomaticNotesAsEndnotes() == 1);
    // Bookmark and citation are free text and are escaped, since a quote or an angle bracket would
    // otherwise break the markup.
    wxString text = wxS("<text:note text:id=\"") + wxEscapeODTText(note.GetCitationBookmark()) +
                    wxS("\" text:note-class=\"") + (endnote ? wxS("endnote") : wxS("footnote")) + wxS("\">\n");
    text << wxS("  <text:note-citation>") << wxEscapeODTText(note.GetCitation()) << wxS("</text:note-citation>\n");
    text << wxS("    <text:note-body>\n");
    if (box)
    {
        // The body is not part of the returned string: it is placed in the box, and the string
        // ends just after the opening body tag. The style name is replaced only after the copy,
        // because the paragraphs do not exist before.
        note.GetContentCopy(box);
        if (!sm_odtNoteBodyStyle.empty())
            wxForEachChildParagraph(box, [](wxRichTextParagraph* para) {
                para->GetAttributes().SetParagraphStyleName(sm_odtNoteBodyStyle);
            });
    }
    return text;
}

wxString wxRichTextFootnoteObjectTemplate::GetODTEnd(wxRichTextSpecialObject& obj, wxRichTextObject* object, int flags)
{
    if (!sm_odtOutputEnabled)
        return wxString();
    // Closes the elements GetODTStart leaves open, the innermost first.
    return wxS("    </text:note-body>\n</text:note>\n");
}

bool wxRichTextFootnoteObjectTemplate::GetBookmarkPropertyNames(wxArrayString& names)
{
    names.Add(wxS("Bookmark1"));
    names.Add(wxS("Bookmark2"));
    return true;
}

bool wxRichTextFootnoteObjectTemplate::GetBookmarks(wxRichTextSpecialObject& obj, wxArrayString& bookmarks)
{
    const wxString citation = obj.GetPropertyString(wxS("Bookmark1"));
    // An unset bookmark adds nothing, so the list gains no empty name. The result looks at the
    // whole list: one that already held an entry gives true even when this note adds none.
    if (!citation.empty())
        bookmarks.Add(citation);
    return !bookmarks.empty();
}

void wxRichTextFootnotesInfo::Init()
{
    // Runs in the default constructor's body and so overrides the initial values in the class;
    // change both together. Read leaves missing settings untouched, so these are also the values
    // of a fresh record for keys the input lacks.
    m_title = wxS("Endnotes");
    m_titleStyle = wxS("Endnotes Heading");
    m_footnoteStyle = wxS("Footnote");
    m_endnotesGroupStyle = wxS("Endnotes Group");
    m_citationStyle = wxS("Citation");
    m_autoBuild = false;
    m_endnotesMode = false;
    m_alwaysApplyFootnoteStyle = true;
    m_onlyApplyFootnoteAttributes = false;
    m_epubTypeMarkup = false;
    m_asideMarkup = false;
    m_epubMarkupForEndnotes = false;
    m_epubKindlePopupOptimized = false;
    m_endnotesNumberingStyle = 0;
    m_footnotesNumberingFormat = 1;
    m_endnotesNumberingFormat = 1;
    m_referenceStyleCitation = 0;
    m_referenceStyleReference = 0;
    m_customTextCitation.clear();
    m_customTextReference.clear();
    m_endnotesDocId = -1;
    // The rule is reset first and given its width second; the other way round the 30% would be
    // lost.
    m_rule = wxRichTextHRuleInfo();
    m_rule.m_width = wxS("30%");
}

void wxRichTextFootnotesInfo::Copy(const wxRichTextFootnotesInfo& other)
{
    // The copy constructor and the assignment both rely on this list, so a member left out here
    // would silently keep its old or initial value in the target.
    m_title = other.m_title;
    m_titleStyle = other.m_titleStyle;
    m_footnoteStyle = other.m_footnoteStyle;
    m_endnotesGroupStyle = other.m_endnotesGroupStyle;
    m_citationStyle = other.m_citationStyle;
    m_autoBuild = other.m_autoBuild;
    m_endnotesMode = other.m_endnotesMode;
    m_alwaysApplyFootnoteStyle = other.m_alwaysApplyFootnoteStyle;
    m_onlyApplyFootnoteAttributes = other.m_onlyApplyFootnoteAttributes;
    m_epubTypeMarkup = other.m_epubTypeMarkup;
    m_asideMarkup = other.m_asideMarkup;
    m_epubMarkupForEndnotes = other.m_epubMarkupForEndnotes;
    m_epubKindlePopupOptimized = other.m_epubKindlePopupOptimized;
    m_endnotesNumberingStyle = other.m_endnotesNumberingStyle;
    m_footnotesNumberingFormat = other.m_footnotesNumberingFormat;
    m_endnotesNumberingFormat = other.m_endnotesNumberingFormat;
    m_referenceStyleCitation = other.m_referenceStyleCitation;
    m_referenceStyleReference = other.m_referenceStyleReference;
    m_customTextCitation = other.m_customTextCitation;
    m_customTextReference = other.m_customTextReference;
    m_endnotesDocId = other.m_endnotesDocId;
    m_rule = other.m_rule;
}

bool wxRichTextFootnotesInfo::IsSameAs(const wxRichTextFootnotesInfo& other) const
{
    wxRichTextFootnotesInfo same(other);
    same.m_endnotesDocId = m_endnotesDocId;
    // Two records that differ only in the document id, say 5 against -1, compare equal. A new
    // setting counts as a difference only once it joins this chain.
    return m_title == same.m_title && m_titleStyle == same.m_titleStyle && m_footnoteStyle == same.m_footnoteStyle &&
           m_endnotesGroupStyle == same.m_endnotesGroupStyle && m_citationStyle == same.m_citationStyle &&
           m_autoBuild == same.m_autoBuild && m_endnotesMode == same.m_endnotesMode &&
           m_alwaysApplyFootnoteStyle == same.m_alwaysApplyFootnoteStyle &&
           m_onlyApplyFootnoteAttributes == same.m_onlyApplyFootnoteAttributes &&
           m_epubTypeMarkup == same.m_epubTypeMarkup && m_asideMarkup == same.m_asideMarkup &&
           m_epubMarkupForEndnotes == same.m_epubMarkupForEndnotes &&
           m_epubKindlePopupOptimized == same.m_epubKindlePopupOptimized &&
           m_endnotesNumberingStyle == same.m_endnotesNumberingStyle &&
           m_footnotesNumberingFormat == same.m_footnotesNumberingFormat &&
           m_endnotesNumberingFormat == same.m_endnotesNumberingFormat &&
           m_referenceStyleCitation == same.m_referenceStyleCitation &&
           m_referenceStyleReference == same.m_referenceStyleReference &&
           m_customTextCitation == same.m_customTextCitation && m_customTextReference == same.m_customTextReference &&
           m_rule.IsSameAs(same.m_rule);
}

bool wxRichTextFootnotesInfo::Write(wxOutputStream& stream) const
{
    // Text is encoded as UTF-8 here and decoded the same way in Read; both sides must agree.
    wxDataOutputStream data(stream, wxConvUTF8);
    wxNamedVariantStream out(&stream, &data);
    // The first failure ends the loop, and the records already written stay in the stream without
    // an end record. Read reports such a block as incomplete.
    for (const FootnotesInfoSetting& setting : FootnotesInfoSettings())
        if (!setting.write(*this, out))
            return false;
    return out.WriteEnd();
}

bool wxRichTextFootnotesInfo::Read(wxInputStream& stream)
{
    wxDataInputStream data(stream, wxConvUTF8);
    wxNamedVariantStream in(&stream, &data);
    const std::vector<FootnotesInfoSetting>& settings = FootnotesInfoSettings();
    wxVariant value;
    // The loop ends both at the end record and on broken input; ReachedEnd tells the two apart.
    // Values take effect as they arrive, so if a name occurs twice the later one wins. A caller
    // that must not keep partial settings should read into a temporary record and copy it on
    // success.
    while (in.Read(value))
        for (const FootnotesInfoSetting& setting : settings)
            if (value.GetName() == setting.key)
            {
                setting.read(*this, value);
                // Keys are unique in the table, so the search can stop at the first match.
                break;
            }
    return in.ReachedEnd();
}
