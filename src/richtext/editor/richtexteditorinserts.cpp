// Insert commands of the editor pane (symbol, link, pictures), pictures scaled to the pane, and the drop
// target that takes both picture files and rich text dragged inside the control.
#include "richtext/editor/richtexteditorcontainer.h"

#include "foundation/text/textclean.h"
#include "images/imageblock.h"
#include "images/thumbnails/cachedimagebrowser.h"
#include "richtext/editor/richtextctrlex.h"
#include "richtext/objects/inserturldialog.h"

#include <wx/image.h>
#include <wx/log.h>
#include <wx/richtext/richtextbuffer.h>
#include <wx/richtext/richtextsymboldlg.h>

// SetDropTarget takes ownership of the new target and deletes the one it replaces, so current must
// not be used after the call.
void wxRichTextEditorContainerWindow::SetupDropTarget()
{
    if (!m_richTextCtrl)
        return;
    // wxRichTextCtrl installs a target of its own for text dragged inside it; ours takes that over as well
    // as picture files. A target the owner set is left alone.
    wxDropTarget* current = m_richTextCtrl->GetDropTarget();
    if (!current || dynamic_cast<wxRichTextDropTarget*>(current))
        m_richTextCtrl->SetDropTarget(new wxRichTextFileDropTarget(this));
}

// Returns false for a file that cannot be recognised, decoded or encoded again, which lets
// OnInsertPicture collect the failures. It does not check CanEdit itself; the caller does.
bool wxRichTextEditorContainerWindow::InsertPictureFile(const wxString& path)
{
    if (!m_richTextCtrl)
        return false;
    const int type = wxDetectImageFileType(path, wxIMAGEBLOCK_TYPE_ANY);
    if (type == wxIMAGEBLOCK_TYPE_NONE)
        return false;
    wxRichTextImageBlock block;
    wxImage image;
    // The block takes the file's bytes as they are, without conversion to JPEG, and Load then
    // decodes them, which proves that the picture is readable and gives its size.
    if (!block.MakeImageBlock(path, wxBitmapType(type), image, false) || !block.Load(image))
        return false;
    const wxSize display = GetPictureDisplaySize(image);
    // Comparing widths is enough, because the height changes only together with the width. A
    // picture that fits keeps its original bytes; a shrunk one is encoded again in the same
    // format, with quality 80.
    if (image.GetWidth() != display.x)
    {
        image.Rescale(display.x, display.y, wxIMAGE_QUALITY_HIGH);
        if (!block.MakeImageBlock(image, block.GetImageType(), 80))
            return false;
    }
    ForgetSelectionAttributes();
    return m_richTextCtrl->WriteImageAndGetObject(block) != nullptr;
}

// Shrinks to the width of the pane and never enlarges. A 1600 by 1200 picture in a pane 800 wide
// gets the factor 0.5 and becomes 800 by 600. The height is kept at 1 or more, since a very flat
// picture would otherwise round down to 0. A pane without a width yet leaves the size alone.
wxSize wxRichTextEditorContainerWindow::GetPictureDisplaySize(const wxImage& image)
{
    const int clientWidth = GetClientSize().x;
    if (image.GetWidth() > clientWidth && clientWidth > 0)
    {
        const double factor = double(clientWidth) / double(image.GetWidth());
        return wxSize(int(image.GetWidth() * factor), std::max(1, int(image.GetHeight() * factor)));
    }
    return image.GetSize();
}

void wxRichTextEditorContainerWindow::OnInsertSymbol(wxCommandEvent& WXUNUSED(event))
{
    // This is the only guard before m_richTextCtrl is used, so CanEdit has to answer false when
    // there is no control.
    if (!CanEdit())
        return;
    wxRichTextCtrlEx* ctrl = m_richTextCtrl;
    wxRichTextAttr current;
    // Asks for the font attributes at the caret, so that the picker can open with the face the
    // text already uses.
    current.SetFlags(wxTEXT_ATTR_FONT);
    ctrl->GetStyle(ctrl->GetInsertionPoint(), current);
    wxString currentFace;
    if (current.HasFont() && current.GetFont().IsOk())
        currentFace = current.GetFont().GetFaceName();

    wxSymbolPickerDialog dialog(wxS("*"), currentFace, currentFace, GetTopLevelDialogParent(), wxID_ANY,
                                _("Symbols"), wxDefaultPosition, wxSize(400, 300),
                                wxRESIZE_BORDER | wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX);
    if (dialog.ShowModal() == wxID_OK && dialog.HasSelection())
    {
        // Read before WriteText, which moves the insertion point past the symbol; the font below
        // has to go on the character that was just written.
        const long position = ctrl->GetInsertionPoint();
        ctrl->WriteText(dialog.GetSymbol());
        ForgetSelectionAttributes();
        // With no font name, or with the face already in use, the symbol keeps the style it was
        // written in.
        if (!dialog.GetFontName().empty() && dialog.GetFontName() != currentFace)
        {
            // Starts from the whole font at the caret and changes only the face, so size and
            // weight still match the surrounding text.
            wxFont font = current.GetFont().IsOk() ? current.GetFont() : ctrl->GetFont();
            font.SetFaceName(dialog.GetFontName());
            wxRichTextAttr attr;
            attr.SetFont(font);
            ApplyStyleToRange(wxRichTextRange(position, position + 1), attr, false, false);
        }
    }
    ctrl->SetFocus();
}

void wxRichTextEditorContainerWindow::OnInsertLink(wxCommandEvent& WXUNUSED(event))
{
    if (!CanEdit())
        return;
    wxRichTextCtrlEx* ctrl = m_richTextCtrl;
    wxRichTextAttr collected;
    if (ctrl->HasSelection())
        CollectCharacterStyle(*ctrl->GetFocusObject(), ctrl->GetInternalSelectionRange(), collected);

    wxInsertURLDialog dialog(GetTopLevelDialogParent(), wxInsertURLDialog::ID_INSERT_URL_DIALOG, _("Insert Link"),
                             wxDefaultPosition, wxSize(267, 185),
                             wxCAPTION | wxRESIZE_BORDER | wxSYSTEM_MENU | wxCLOSE_BOX | wxTAB_TRAVERSAL);
    // A link found in the selection fills the dialog, so the same command also edits an existing
    // address.
    if (collected.HasURL() && !collected.GetURL().empty())
        dialog.SetURL(collected.GetURL());
    if (dialog.ShowModal() != wxID_OK)
    {
        ctrl->SetFocus();
        return;
    }
    wxString address = dialog.GetURL();
    wxRemoveLineBreakChars(address);
    // Tested after the clean-up, so an address that it empties counts as empty too. An empty
    // address leaves the text as it was and does not remove an existing link.
    if (address.empty())
    {
        ctrl->SetFocus();
        return;
    }
    wxRichTextAttr link;
    link.SetTextColour(*wxBLUE);
    link.SetFontUnderlined(true);
    ForgetSelectionAttributes();
    if (ctrl->HasSelection())
    {
        link.SetURL(address);
        // This range ends one past the last character, so a single character n is (n, n+1), and
        // SetStyleEx expects that form. The internal range used above for collecting the style
        // ends on the last character itself.
        const wxRichTextRange selection = ctrl->GetSelectionRange();
        ctrl->SetStyleEx(wxRichTextRange(selection.GetStart(), selection.GetEnd()), link,
                         wxRICHTEXT_SETSTYLE_WITH_UNDO | wxRICHTEXT_SETSTYLE_CHARACTERS_ONLY);
    }
    else
    {
        // Without a selection the address itself becomes the link text. The styles form a stack,
        // so they are ended in reverse order; a missing End call would leave later typing styled
        // as a link.
        ctrl->BeginStyle(link);
        ctrl->BeginURL(address);
        ctrl->WriteText(address);
        ctrl->EndURL();
        ctrl->EndStyle();
    }
    ctrl->SetFocus();
}

void wxRichTextEditorContainerWindow::OnInsertPicture(wxCommandEvent& WXUNUSED(event))
{
    if (!CanEdit())
        return;
    const wxString folder = GetImageBrowserFolder();
    const wxRect geometry = GetImageBrowserGeometry();
    const int sash = GetImageBrowserSashSize();

    wxCachedImageBrowserDialog dialog;
    dialog.SetSashPosition(sash);
    dialog.Create(m_imageCache, GetTopLevelDialogParent(), wxID_ANY, _("Insert Picture"), geometry.GetPosition(),
                  geometry.GetSize(), wxRESIZE_BORDER | wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX);
    dialog.SelectFile(folder);
    const bool chosen = dialog.ShowModal() == wxID_OK;

    // Folder, geometry and sash position are stored after Cancel as well, so the browser reopens
    // the way the user left it.
    SetImageBrowserFolder(dialog.GetFolder());
    SetImageBrowserGeometry(wxRect(dialog.GetPosition(), dialog.GetSize()));
    SetImageBrowserSashSize(dialog.GetSashPosition());
    if (chosen)
    {
        // One bad file does not stop the others; the failures are gathered into a single report.
        // The report call is made even when the list is empty.
        wxArrayString unreadable;
        for (const wxString& path : dialog.GetSelectedFilenames())
            if (!InsertPictureFile(path))
                unreadable.Add(path);
        ReportUnreadablePictures(unreadable, _("Insert Picture"), GetTopLevelDialogParent());
    }
    m_richTextCtrl->SetFocus();
}
