#include "app/appeditorcommands.h"

#include "foundation/ui/writermessage.h"

#include <wx/filefn.h>
#include <wx/intl.h>

void qmAddDefaultFileTypes(wxEditorCommandManager& manager)
{
    static const struct
    {
        const wxChar* name;
        const wxChar* extensions;
        int mediaType;
        const wxChar* viewingExtension;
        const wxChar* editingExtension;
    } kAppDefaultFileTypes[] = {
        // HTML pages are viewed by the program registered for html files, edited by the text editor.
        // The media codes are the stored ones: pages and text share code 1 with books.
        { wxT("HTML files"), wxT("html;htm;xhtml"), 1, wxT("html"), wxT("txt") },
        { wxT("Text files"), wxT("txt"), 1, wxT("txt"), wxT("txt") },
        { wxT("Image files"), wxT("jpg;jpeg;png;bmp;gif;tif;tiff"), wxEDITOR_MEDIA_IMAGE, wxT("png"), wxT("png") },
        { wxT("PDF files"), wxT("pdf"), wxEDITOR_MEDIA_DOCUMENT, wxT("pdf"), wxT("pdf") },
    };
    for (const auto& type : kAppDefaultFileTypes)
    {
        if (manager.FindFileType(type.name))
            continue;
        wxEditorCommands fileType(type.name, wxEmptyString, type.extensions, type.mediaType);
        fileType.SetDefaultCommands(type.viewingExtension, type.editingExtension, false);
        manager.AddFileType(fileType);
    }
}

void qmLoadEditorCommandsFrom(wxEditorCommandManager& manager, const wxString& path)
{
    if (wxFileExists(path) && !manager.LoadFile(path))
    {
        // The writer's own programs for viewing and editing files would be gone without a word.
        qmTellWriterWarning(
            wxString::Format(_("The editor commands file %s could not be read; the standard editor commands are used."),
                             path) +
            wxT("\n\n") +
            _("The file is not written over: it is kept beside the new one with \".damaged\" added to its name."));
    }
    qmAddDefaultFileTypes(manager);
}
