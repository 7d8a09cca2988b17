/*
 * Shows one note at a time in an editor and writes it back into the text it came from. Notes are
 * addressed by their index in a list built from the source control on demand, so no object pointer
 * is kept between calls. LoadFootnote is the hub: it saves the shown note, switches the index,
 * then fills the editor and the location choice and marks both as unchanged. SaveCurrentFootnote
 * compares against that unchanged state and replaces the URL attribute that holds the note's data.
 * The source control has to be set before a note can be found.
 */
#include "richtext/objects/footnotedialog.h"

#include "dialogs/smallarrowbitmap.h"
#include "foundation/ui/displayscale.h"
#include "foundation/ui/multisizebitmap.h"
#include "richtext/editor/richtextctrlex.h"
#include "richtext/editor/richtexteditorcontainer.h"
#include "richtext/objectiterator.h"
#include "richtext/objects/footnote.h"
#include "richtext/objects/objecttemplates.h"
#include "richtext/objects/specialobject.h"

#include <wx/bmpbuttn.h>
#include <wx/choice.h>
#include <wx/intl.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

wxIMPLEMENT_DYNAMIC_CLASS(wxRichTextEditorFootnoteDialog, wxRichTextEditorDialog);

wxBEGIN_EVENT_TABLE(wxRichTextEditorFootnoteDialog, wxRichTextEditorDialog)
    EVT_BUTTON(wxID_BACKWARD, wxRichTextEditorFootnoteDialog::OnPreviousFootnote)
    EVT_BUTTON(wxID_FORWARD, wxRichTextEditorFootnoteDialog::OnNextFootnote)
    EVT_UPDATE_UI(wxID_BACKWARD, wxRichTextEditorFootnoteDialog::OnUpdatePreviousFootnote)
    EVT_UPDATE_UI(wxID_FORWARD, wxRichTextEditorFootnoteDialog::OnUpdateNextFootnote)
wxEND_EVENT_TABLE()

void wxRichTextEditorFootnoteDialog::Init()
{
    // Index -1 and range (-1, -1) both mean that no note is loaded; SaveCurrentFootnote refuses to
    // write in either state.
    m_currentIndex = -1;
    m_footnoteCount = 0;
    m_sourceRange = wxRichTextRange(-1, -1);
    m_previousButton = nullptr;
    m_nextButton = nullptr;
    m_locationCtrl = nullptr;
    m_sourceCtrl = nullptr;
    m_loadStyleSheet = nullptr;
    m_showNavigation = true;
    m_loadedLocation = 0;
}

bool wxRichTextEditorFootnoteDialog::Create(wxWindow* parent, wxWindowID id, const wxString& caption,
                                            const wxPoint& pos, const wxSize& size, long style)
{
    // The label is set ahead of the base's Create, so that it is already in place for whatever is
    // built there.
    SetLabelText(_("&Footnote:"));
    return wxRichTextEditorDialog::Create(parent, id, caption, pos, size, style);
}

wxBitmap wxRichTextEditorFootnoteDialog::GetArrowBitmap(bool pointsLeft)
{
    if (!wxGetUseMultiSizeBitmaps())
        return wxGetSmallArrowBitmap(pointsLeft, this);
    // The listed sizes are the candidates for the window's scale; the result is meant to cover 16
    // by 16 units in this window. If the art source yields no usable bitmap, the small arrow
    // serves instead, so the button still gets a picture.
    wxMultiSizeBitmap arrows(pointsLeft ? wxS("wxART_LEFT_ARROW") : wxS("wxART_RIGHT_ARROW"), wxMSB_SOURCE_ART, 16,
                             24, 32, 48, 64, 128);
    wxBitmap bitmap = arrows.GetBitmapForWindow(wxSize(16, 16), this);
    return bitmap.IsOk() ? bitmap : wxGetSmallArrowBitmap(pointsLeft, this);
}

void wxRichTextEditorFootnoteDialog::CreateControls()
{
    // The base runs first, because the inserts below need m_buttonRowSizer. The running position
    // keeps the order at the front of the row: with navigation the arrows take 0 and 1, the label
    // 2 and the choice 3; without it the label takes 0 and the choice 1.
    wxRichTextEditorDialog::CreateControls();
    size_t position = 0;
    const auto addButton = [&](wxWindowID id, bool pointsLeft, const wxString& help, int flags) {
        auto* button = new wxBitmapButton(this, id, GetArrowBitmap(pointsLeft), wxDefaultPosition, wxDefaultSize,
                                          wxBU_AUTODRAW);
        button->SetHelpText(help);
        if (ShouldShowToolTips())
            button->SetToolTip(help);
        m_buttonRowSizer->Insert(position++, button, 0, wxALIGN_CENTER_VERTICAL | flags, 5);
        return button;
    };
    if (m_showNavigation)
    {
        m_previousButton = addButton(wxID_BACKWARD, true, _("Previous footnote."), wxALL);
        m_nextButton = addButton(wxID_FORWARD, false, _("Next footnote."), wxRIGHT | wxTOP | wxBOTTOM);
    }
    auto* label = new wxStaticText(this, wxID_STATIC, _("&Location:"));
    m_buttonRowSizer->Insert(position++, label, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    // The order is the stored location number: 0 automatic, 1 footnote, 2 endnote. LoadFootnote
    // and SaveCurrentFootnote pass the selection index through unchanged, so entries must not be
    // reordered.
    const wxString locations[] = {wxS("(auto)"), _("Footnote"), _("Endnote")};
    m_locationCtrl = new wxChoice(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, WXSIZEOF(locations), locations);
    m_buttonRowSizer->Insert(position++, m_locationCtrl, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
}

void wxRichTextEditorFootnoteDialog::GetFootnoteObjects(wxRichTextObjectList& list)
{
    if (!m_sourceCtrl)
        return;
    // The list only refers to objects owned by the buffer; use its pointers before the text
    // changes.
    wxRichTextObjectIterator it(&m_sourceCtrl->GetBuffer());
    for (it.First(); it.IsCurrentObjectIncluded(); it.Next())
        if (IsSpecialObjectOfType(it.GetObject(), wxS("footnote")))
            list.Append(it.GetObject());
}

int wxRichTextEditorFootnoteDialog::GetFootnoteCount()
{
    wxRichTextObjectList list;
    GetFootnoteObjects(list);
    return static_cast<int>(list.GetCount());
}

wxRichTextObject* wxRichTextEditorFootnoteDialog::GetFootnoteObject(int index)
{
    wxRichTextObjectList list;
    GetFootnoteObjects(list);
    if (index < 0 || index >= static_cast<int>(list.GetCount()))
        return nullptr;
    return list.Item(static_cast<size_t>(index))->GetData();
}

int wxRichTextEditorFootnoteDialog::GetFootnoteIndex(wxRichTextObject* object)
{
    wxRichTextObjectList list;
    GetFootnoteObjects(list);
    return object ? list.IndexOf(object) : wxNOT_FOUND;
}

void wxRichTextEditorFootnoteDialog::LoadFootnote(int index, bool recount)
{
    SaveCurrentFootnote();
    m_currentIndex = index;
    wxRichTextObject* object = GetFootnoteObject(index);
    if (!object)
        return;
    // The note is decoded from the URL attribute of its object, the same attribute that
    // SaveCurrentFootnote replaces.
    const wxRichTextFootnote note(wxRichTextSpecialObject(object->GetAttributes().GetURL()));
    if (m_locationCtrl)
        m_locationCtrl->SetSelection(note.GetLocation() >= 0 && note.GetLocation() < 3 ? note.GetLocation() : 0);
    // The starting value is read back from the control rather than from the note. A stored
    // location of 7 is shown as 0 and remembered as 0, so merely viewing such a note does not
    // count as a change.
    m_loadedLocation = m_locationCtrl ? m_locationCtrl->GetSelection() : note.GetLocation();
    // FromInternal turns the inclusive end into an exclusive one, as the control's public style
    // calls expect: an object at 5 to 5 becomes the range 5 to 6.
    m_sourceRange = object->GetRange().FromInternal();

    wxRichTextBuffer buffer;
    note.GetContentCopy(&buffer);
    buffer.UpdateRanges();
    if (m_containerWindow)
        m_containerWindow->SetContent(buffer, m_loadStyleSheet);
    // Filling the editor must not count as typing, or the next move would write back a note nobody
    // edited.
    if (wxRichTextCtrlEx* ctrl = GetRichTextCtrl())
        ctrl->DiscardEdits();
    // A count of 0 makes GetNextIndex return -1 and keeps Next disabled, so pass recount when
    // browsing is wanted.
    m_footnoteCount = recount ? GetFootnoteCount() : 0;
}

bool wxRichTextEditorFootnoteDialog::SaveCurrentFootnote()
{
    wxRichTextObject* object = GetFootnoteObject(m_currentIndex);
    wxRichTextCtrlEx* editor = GetRichTextCtrl();
    if (!object || !m_containerWindow || !m_containerWindow->IsEditable() || !editor)
        return false;
    const int location = m_locationCtrl ? m_locationCtrl->GetSelection() : m_loadedLocation;
    if (location == m_loadedLocation && !editor->IsModified())
        return false;
    if (m_sourceRange.GetStart() == -1 && m_sourceRange.GetEnd() == -1)
        return false;

    wxRichTextSpecialObject special(object->GetAttributes().GetURL());
    wxRichTextFootnote note(special);
    wxRichTextSpecialObjectTemplates* kinds = wxRichTextSpecialObjectTemplates::GetCurrent();
    wxRichTextSpecialObjectTemplate* kind = kinds ? kinds->FindTemplate(wxS("footnote")) : nullptr;
    if (!kind)
        return false;
    special.ApplyTemplate(kind);
    // A choice without a selection gives wxNOT_FOUND; the note then keeps the location it had.
    if (location != wxNOT_FOUND)
        note.SetLocation(location);
    wxRichTextBuffer text;
    m_containerWindow->GetContent(text);
    note.SetContentCopy(&text);

    wxRichTextSpecialObject changed(special);
    note.WriteToSpecialObject(changed);
    kind->Prepare(changed);
    const wxString url = changed.MakeURL();
    if (url.empty())
        return false;
    // Only the URL is set in this attribute, so the other formatting of the object is left alone.
    wxRichTextAttr attr;
    attr.SetURL(url);
    // The automatic-styles path of an enhanced control needs a style sheet; without one the link is set
    // plainly, so that the edited note is never dropped.
    if (!m_sourceCtrl->SetStyleEx(m_sourceRange, attr, wxRICHTEXT_SETSTYLE_WITH_UNDO))
        m_sourceCtrl->wxRichTextCtrl::SetStyleEx(m_sourceRange, attr, wxRICHTEXT_SETSTYLE_WITH_UNDO);
    // The saved state becomes the new starting point; a second save without further edits returns
    // false and adds no undo step.
    editor->DiscardEdits();
    m_loadedLocation = location;
    return true;
}

bool wxRichTextEditorFootnoteDialog::ShowFootnote(wxRichTextObject* object, bool recount)
{
    const int index = GetFootnoteIndex(object);
    if (index == wxNOT_FOUND)
        return false;
    LoadFootnote(index, recount);
    return true;
}

void wxRichTextEditorFootnoteDialog::OnPreviousFootnote(wxCommandEvent&)
{
    if (m_currentIndex > 0)
        LoadFootnote(m_currentIndex - 1, true);
}

void wxRichTextEditorFootnoteDialog::OnNextFootnote(wxCommandEvent&)
{
    LoadFootnote(GetNextIndex(), true);
}

void wxRichTextEditorFootnoteDialog::OnUpdatePreviousFootnote(wxUpdateUIEvent& event)
{
    event.Enable(m_currentIndex > 0);
}

void wxRichTextEditorFootnoteDialog::OnUpdateNextFootnote(wxUpdateUIEvent& event)
{
    // With three notes, index 1 enables Next (1 < 2) and index 2 disables it. GetNextIndex applies
    // the same limit.
    event.Enable(m_currentIndex != -1 && m_currentIndex < m_footnoteCount - 1);
}
