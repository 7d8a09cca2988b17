// Links from a card's content to the card's annotations: inserting a link with a new annotation, following
// a link to edit its annotation, and deleting a link with or without its annotation.
#include "outline/cards/contentwindow.h"
#include "foundation/kindcast.h"

#include "toolhost/accessors.h"
#include "toolhost/noteeditordialog.h"
#include "toolhost/settings.h"
#include "toolhost/windowhelpers.h"
#include "foundation/ui/menus.h"
#include "toolhost/mainframeinterface.h"
#include "outline/cards/cardpanesettings.h"
#include "outline/cards/cardtextctrl.h"
#include "outline/cards/cardviewseam.h"
#include "outline/model/document.h"
#include "outline/model/notes.h"
#include "outline/model/outlinemodel.h"
#include "outline/model/services.h"
#include "toolhost/paragraphstyle.h"
#include "richtext/attributematching.h"
#include "richtext/editor/richtextctrlex.h"
#include "richtext/xmltext.h"

#include <wx/dcmemory.h>
#include <wx/frame.h>
#include <wx/richtext/richtextbuffer.h>

namespace
{
// A link's URL is this prefix followed by the note's id, such as "#note12". The 5 in the functions
// below is the length of the prefix and has to change with it.
const wxString AnnotationLinkPrefix = wxS("#note");
// Counts characters of the selected text; the dots that mark a cut come on top.
constexpr int AnnotationTitleMaximum = 100;

// The small picture that ends every link: a folded yellow note.
wxImage AnnotationLinkPicture()
{
    wxBitmap bitmap(12, 12);
    {
        // The inner block destroys the device context, which releases the bitmap, before the
        // bitmap is converted to an image.
        wxMemoryDC dc(bitmap);
        dc.SetBackground(*wxWHITE_BRUSH);
        dc.Clear();
        dc.SetPen(wxPen(wxColour(150, 120, 0)));
        dc.SetBrush(wxBrush(wxColour(255, 220, 80)));
        dc.DrawRectangle(1, 1, 10, 10);
        dc.DrawLine(3, 4, 9, 4);
        dc.DrawLine(3, 7, 9, 7);
    }
    return bitmap.ConvertToImage();
}

// The main window's Edit and Format menus' shortcuts, for the note editor.
void AnnotationLinkAccelerators(wxWindow* anyWindow, qmRichTextEditorDialog& dialog)
{
    wxFrame* frame = qmMainFrameWindow(FindMainFrame(anyWindow));
    wxMenuBar* menuBar = frame ? frame->GetMenuBar() : nullptr;
    if (!menuBar)
        return;
    wxArrayString titles;
    titles.Add(wxS("&Edit"));
    titles.Add(wxS("F&ormat"));
    dialog.AddShortcutsOfMenus(menuBar, titles);
}
} // namespace

// Tests the prefix alone; whether a usable id follows is left to qmGetAnnotationLinkId.
bool qmIsAnnotationLink(const wxString& url)
{
    return url.Left(5) == AnnotationLinkPrefix;
}

// Reads the digits straight after the prefix and stops at the first other character: "#note12" and
// "#note12x" both give 12. A URL of another kind, missing digits or a number too large for an int
// give 0.
int qmGetAnnotationLinkId(const wxString& url)
{
    if (!qmIsAnnotationLink(url))
        return 0;
    long id = 0;
    wxString digits;
    for (size_t index = 5; index < url.length() && wxIsdigit(url[index]); ++index)
        digits += url[index];
    return digits.empty() || !digits.ToLong(&id) || id > 0x7fffffffL ? 0 : int(id);
}

// Makes a one-line title from the start of the text: "  the old mill\nburned" becomes "The old
// mill". Text of white space only, or a maximum of zero or less, gives an empty title, which the
// caller has to replace.
wxString MakeAnnotationTitle(const wxString& text, int maxLength)
{
    wxString title = text.Left(size_t(std::max(0, maxLength)));
    // Leading line breaks have to go before the cut at the first line break below, or the title
    // would come out empty.
    title.Trim(false);
    title.Trim(true);
    while (!title.empty() && (title[0] == '\n' || title[0] == '\r'))
        title.Remove(0, 1);
    title.Replace(wxS("\t"), wxS(" "));
    title = title.BeforeFirst('\n');
    title = title.BeforeFirst('\r');
    // The test looks at the whole text, not at the line that is left: 150 characters whose first
    // line is "Dawn" give "Dawn..." with a maximum of 100. The result can thus be three characters
    // longer than the maximum.
    if (int(text.length()) > maxLength && !title.empty() && title[0] != '.')
        title += wxS("...");
    if (!title.empty())
        title[0] = wxToupper(title[0]);
    return title;
}

// Used both to set a link and to remove it, so that deleting a link clears the same attributes
// that inserting it applied. Without the "Annotation link" style in the settings, links are blue
// and underlined.
wxRichTextAttr qmCardEditorContentWindow::GetAnnotationLinkStyle()
{
    wxRichTextAttr attr;
    const qmSettings* settings = qmCardPaneSettings();
    if (const qmParagraphStyle* style = settings ? settings->FindParagraphStyle(wxS("Annotation link")) : nullptr)
        style->ToAttributes(attr, true);
    else
    {
        attr.SetTextColour(wxColour(0, 0, 255));
        attr.SetFontUnderlined(true);
    }
    // A link keeps the size of the text around it.
    attr.SetFlags(attr.GetFlags() & ~wxTEXT_ATTR_FONT_SIZE);
    return attr;
}

// Looks at the style of the character at the insertion point. The url argument is changed only
// when the result is true.
bool qmCardEditorContentWindow::GetAnnotationLinkAtCaret(wxString& url)
{
    wxRichTextCtrl* ctrl = m_contentCtrl ? m_contentCtrl->GetCardEditorCtrl() : nullptr;
    wxRichTextAttr attr;
    if (!ctrl || !ctrl->GetStyle(ctrl->GetInsertionPoint(), attr) || !attr.HasURL() ||
        !qmIsAnnotationLink(attr.GetURL()))
        return false;
    url = attr.GetURL();
    return true;
}

// Goes by the id in the link and not by the title, so renaming an annotation leaves its links
// valid.
qmNote* qmCardEditorContentWindow::FindLinkedAnnotation(const wxString& url)
{
    if (!m_card)
        return nullptr;
    qmNotes& notes = m_card->GetNotes();
    return notes.GetNote(notes.FindNoteIndexById(qmGetAnnotationLinkId(url)));
}

// Cancelling leaves title and xml as they were. False also covers a missing editor or a failed
// save, and by then title may already hold the new text, so callers must use neither value after
// false.
bool qmCardEditorContentWindow::RunAnnotationEditor(wxRichTextBuffer& buffer, wxString& title, wxString& xml)
{
    qmRichTextEditorDialog dialog(GetTopLevelDialogParent(), wxID_ANY, _("Edit Note"), wxDefaultPosition,
                                  wxDefaultSize,
                                  wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxRESIZE_BORDER |
                                      qmRICHTEXT_EDITOR_DIALOG_SHOW_TITLE);
    dialog.SetTitleValue(title);
    dialog.SetContent(buffer, m_document ? m_document->GetStyleSheet() : nullptr);
    AnnotationLinkAccelerators(this, dialog);
    if (dialog.ShowModal() != wxID_OK)
        return false;
    title = dialog.GetTitle();
    wxRichTextCtrlEx* editor = dialog.GetRichTextCtrl();
    return editor && SaveBufferToXMLString(editor->GetBuffer(), xml);
}

// Asks for the annotation first and changes the card and the text only after the editor was
// confirmed, so cancelling leaves both untouched.
void qmCardEditorContentWindow::OnInsertLinkedAnnotation(wxCommandEvent& WXUNUSED(event))
{
    wxRichTextCtrl* ctrl = m_contentCtrl ? m_contentCtrl->GetCardEditorCtrl() : nullptr;
    if (!ctrl || !m_card || !m_document)
        return;
    wxString url;
    // Links are not nested: with the caret on a link, the command edits that link's annotation,
    // and it inserts nothing even if the annotation is gone.
    if (GetAnnotationLinkAtCaret(url))
    {
        if (qmNote* note = FindLinkedAnnotation(url))
            EditLinkedAnnotation(note);
        return;
    }

    // Without a selection both ends stay at the caret, and the link will consist of the picture
    // alone.
    long from = ctrl->GetInsertionPoint();
    long to = from;
    if (ctrl->HasSelection())
        ctrl->GetSelection(&from, &to);
    qmNotes& notes = m_card->GetNotes();
    wxString title;
    const wxString selected = from < to ? ctrl->GetRange(from, to) : wxString();
    if (!selected.empty())
        title = MakeAnnotationTitle(selected, AnnotationTitleMaximum);
    // Titles must be unique within the card. If "Annotation #1" and "Annotation #2" exist, the
    // loop settles on "Annotation #3".
    if (title.empty() || notes.HasNote(title))
    {
        int number = 1;
        while (notes.HasNote(wxString::Format(_("Annotation #%d"), number)))
            ++number;
        title = wxString::Format(_("Annotation #%d"), number);
    }

    wxRichTextBuffer empty;
    wxString edited = title;
    wxString xml;
    if (!RunAnnotationEditor(empty, edited, xml))
        return;
    // An emptied title box keeps the title: a note is found by its title.
    if (!edited.empty() && edited != title)
    {
        if (!notes.HasNote(edited))
            title = edited;
        else
            qmMessageBox(_("Reverting title since a note of that title already exists"), _("New Annotation"),
                         wxOK | wxICON_INFORMATION, GetTopLevelDialogParent());
    }

    // Pending edits go into the card first, so that the copy made for the command below includes
    // them.
    qmPlotweaveViewLink* view = m_document->GetViewLink();
    if (view)
        view->CommitCardEdits();
    qmCardViewResetAnnotationPane(m_document, true);
    // The command keeps the card as it was; the note is then added in place and gets its id.
    m_document->SubmitCardChange(qmCardViewGetCurrentLevel(m_document), m_card, new qmPlotweaveCard(*m_card),
                                 _("Add Annotation"), true);
    const int index = notes.AddNote(new qmNote(title, xml));
    // The link's URL needs this id, so the note has to be in the card before the link is written.
    const int id = notes.GetNote(index)->GetId();
    qmCardViewShowCardAnnotations(m_document, m_card);

    // Groups the picture and the link style into one undo step of the text control. The note
    // itself was added under the document's own command above.
    ctrl->BeginBatchUndo(_("Insert Linked Annotation"));
    ctrl->SelectNone();
    ctrl->SetInsertionPoint(to);
    ctrl->WriteImage(AnnotationLinkPicture(), wxBITMAP_TYPE_PNG);
    wxRichTextAttr link = GetAnnotationLinkStyle();
    link.SetURL(wxString::Format(wxS("#note%d"), id));
    // The end is exclusive. With 10 to 14 selected, the text fills positions 10 to 13 and the
    // picture lands on 14, so the range 10 to 15 covers both.
    ctrl->SetStyleEx(wxRichTextRange(from, to + 1), link, wxRICHTEXT_SETSTYLE_WITH_UNDO | wxRICHTEXT_SETSTYLE_CHARACTERS_ONLY);
    ctrl->EndBatchUndo();
}

// False means that there was nothing to edit or that the note's text could not be loaded;
// cancelling the editor still returns true.
bool qmCardEditorContentWindow::EditLinkedAnnotation(qmNote* note)
{
    if (!note || !m_card || !m_document)
        return false;
    qmCardViewResetAnnotationPane(m_document, false);
    wxRichTextBuffer buffer;
    if (!LoadBufferFromXMLString(buffer, note->GetText()))
        return false;
    wxString title = note->GetTitle();
    wxString xml;
    if (!RunAnnotationEditor(buffer, title, xml))
        return true;
    // An emptied title keeps the old one, and so does a title that the card already uses. The
    // edited text is stored in either case.
    if (!title.empty() && title != note->GetTitle())
    {
        if (!m_card->GetNotes().HasNote(title))
            note->SetTitle(title);
        else
            qmMessageBox(_("Reverting title since an annotation of that title already exists"), _("New Annotation"),
                         wxOK | wxICON_INFORMATION, GetTopLevelDialogParent());
    }
    // Not undoable, but the project must be saved.
    note->SetText(xml);
    m_document->Modify(true);
    qmCardViewShowCardAnnotations(m_document, m_card);
    return true;
}

void qmCardEditorContentWindow::OnDeleteLinkedAnnotation(wxCommandEvent& WXUNUSED(event))
{
    wxRichTextCtrl* ctrl = m_contentCtrl ? m_contentCtrl->GetCardEditorCtrl() : nullptr;
    wxString url;
    if (!ctrl || !m_card || !m_document || !GetAnnotationLinkAtCaret(url))
        return;
    // With only the URL set, the search ignores other formatting, so a link that is partly bold is
    // still found whole.
    wxRichTextAttr urlOnly;
    urlOnly.SetURL(url);
    const wxRichTextRange extent = GetRangeWithSameStyle(ctrl, ctrl->GetInsertionPoint(), urlOnly);

    // Yes deletes annotation and link, No only the link, Cancel neither. If the annotation no
    // longer exists, the link goes without a question.
    if (qmNote* note = FindLinkedAnnotation(url))
    {
        const int answer =
            qmMessageBox(wxString::Format(_("Delete annotation '%s' as well as the link to it?"), note->GetTitle()),
                         _("Delete Annotation"), wxYES_NO | wxCANCEL | wxICON_QUESTION, GetTopLevelDialogParent());
        if (answer == wxCANCEL)
            return;
        if (answer == wxYES)
        {
            // As when inserting, pending edits are committed before the card is copied for the
            // command.
            if (qmPlotweaveViewLink* view = m_document->GetViewLink())
                view->CommitCardEdits();
            qmCardViewResetAnnotationPane(m_document, true);
            m_document->SubmitCardChange(qmCardViewGetCurrentLevel(m_document), m_card, new qmPlotweaveCard(*m_card),
                                         _("Delete Annotation"), true);
            qmNotes& notes = m_card->GetNotes();
            // The index is looked up by id only now, after the commit and the command, and not
            // taken from before them.
            notes.DeleteNote(notes.FindNoteIndexById(qmGetAnnotationLinkId(url)));
            qmCardViewShowCardAnnotations(m_document, m_card);
        }
    }

    ctrl->BeginBatchUndo(_("Delete Linked Annotation"));
    wxRichTextAttr link = GetAnnotationLinkStyle();
    // The URL has to be among the attributes, because the remove flag clears just those that are
    // set here.
    link.SetURL(url);
    ctrl->SetStyleEx(wxRichTextRange(extent.GetStart(), extent.GetEnd() + 1), link,
                     wxRICHTEXT_SETSTYLE_WITH_UNDO | wxRICHTEXT_SETSTYLE_CHARACTERS_ONLY | wxRICHTEXT_SETSTYLE_REMOVE);
    // The extent includes its last position, hence the + 1 above. If that is the paragraph's end
    // position, the picture sits one before it: for an extent of 10 to 15 ending the paragraph, 14
    // is tested. The check against the start keeps the step inside the link.
    long last = extent.GetEnd();
    wxRichTextParagraph* paragraph = ctrl->GetBuffer().GetParagraphAtPosition(last);
    if (paragraph && last > extent.GetStart() && last == paragraph->GetRange().GetEnd())
        --last;
    // Only a picture is removed; the linked words stay as ordinary text. If something else ends
    // the link, nothing is taken out.
    if (qmDynamicCast<wxRichTextImage>(ctrl->GetBuffer().GetLeafObjectAtPosition(last)))
        ctrl->Remove(last, last + 1);
    ctrl->EndBatchUndo();
}

void qmCardEditorContentWindow::OnUpdateDeleteLinkedAnnotation(wxUpdateUIEvent& event)
{
    wxString url;
    event.Enable(GetAnnotationLinkAtCaret(url));
}

void qmCardEditorContentWindow::OnTextUrl(wxTextUrlEvent& event)
{
    // The control gives the clicked link's target as the event's string.
    const wxString target = event.GetString();
    if (!qmIsAnnotationLink(target))
    {
        // Other links are passed on to the next handler.
        event.Skip();
        return;
    }
    // A link whose annotation is gone does nothing when clicked, and the event goes no further.
    if (qmNote* note = FindLinkedAnnotation(target))
        EditLinkedAnnotation(note);
}
