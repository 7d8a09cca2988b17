#include "scrapbook/imagescrapview.h"

#include "foundation/ui/helppopup.h"
#include "images/thumbnails/cachedimagebrowser.h"
#include "toolhost/accessors.h"
#include "toolhost/editorpanes.h"
#include "toolhost/fileopening.h"

#include <wx/artprov.h>
#include <wx/combobox.h>
#include <wx/frame.h>
#include <wx/toolbar.h>

wxIMPLEMENT_DYNAMIC_CLASS(qmImageScrapView, pmImageNoteView);

namespace
{
wxBitmap ImageScrapToolPicture(const wxArtID& id)
{
    return wxArtProvider::GetBitmap(id, wxART_TOOLBAR, wxSize(16, 16));
}
} // namespace

wxString qmImageScrapView::GetHelpPopupHtml()
{
    qmHelpPopupText popup(_("Image Scrap"), qmHELP_POPUP_CLOSE_BUTTON);
    popup.SetBody(_("Store your pictures in this scrap."));
    popup.AddHelpLink(1006);
    return popup.ToHtml();
}

bool qmImageScrapView::CreateWindows(wxWindow* parent)
{
    if (!pmImageNoteView::CreateWindows(parent))
        return false;
    const wxString help = GetHelpPopupHtml();
    if (wxWindow* container = GetPanel())
    {
        container->SetHelpText(help);
        if (wxWindow* viewer = GetViewer())
            viewer->SetHelpText(help);
    }
    return true;
}

void qmImageScrapView::CreateToolBar(wxToolBar* toolBar)
{
    if (!toolBar)
        return;
    const struct
    {
        int id;
        wxArtID art;
        wxString text;
    } tools[] = {
        {pmID_IMAGE_IMPORT, wxART_FILE_OPEN, _("Import an image into this document.")},
        {pmID_IMAGE_EXPORT, wxART_FILE_SAVE_AS, _("Save the image to a new location.")},
        {pmID_IMAGE_EDIT, wxART_EDIT, _("Edit the image in an external editor.")},
        {wxID_SEPARATOR, wxArtID(), wxString()},
        {pmID_IMAGE_COPY, wxART_COPY, _("Copy the image to the clipboard.")},
        {pmID_IMAGE_PASTE, wxART_PASTE, _("Paste an image from the clipboard.")},
        {wxID_SEPARATOR, wxArtID(), wxString()},
        {pmID_IMAGE_PROPERTIES, wxART_INFORMATION, _("Show the image properties.")},
        {wxID_SEPARATOR, wxArtID(), wxString()},
    };
    toolBar->SetToolBitmapSize(wxSize(16, 16));
    for (const auto& tool : tools)
    {
        if (tool.id == wxID_SEPARATOR)
            toolBar->AddSeparator();
        else
            toolBar->AddTool(tool.id, wxEmptyString, ImageScrapToolPicture(tool.art), tool.text);
    }
    pmAddImageZoomBox(toolBar);
    toolBar->Realize();
}

bool qmImageScrapView::Import(bool)
{
    wxWindow* parent = qmMainFrameWindow(GetMainFrame());
    return Import(parent ? parent : GetDialogParent(GetPanel()));
}

bool qmImageScrapView::Import(wxWindow* parent)
{
    const wxString folder = GetImageBrowserFolder();
    const wxRect geometry = LoadImageBrowserGeometry();
    wxCachedImageBrowserDialog chooser;
    chooser.SetSashPosition(LoadImageBrowserSashSize());
    if (!chooser.Create(qmGetImageCache(), parent, wxID_ANY, _("Insert Picture"), geometry.GetPosition(),
                        geometry.GetSize(), wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxRESIZE_BORDER))
        return false;
    chooser.SelectFile(folder);
    const bool chosen = chooser.ShowModal() == wxID_OK;
    const wxString fileName = chooser.GetSelectedFilename();
    // Remembered whatever the answer, so the next chooser opens where this one ended.
    SetImageBrowserFolder(chooser.GetFolder());
    SaveImageBrowserGeometry(chooser.GetRect());
    SaveImageBrowserSashSize(chooser.GetSashPosition());
    if (!chosen || fileName.empty())
        return false;
    return ImportFile(parent, fileName);
}
