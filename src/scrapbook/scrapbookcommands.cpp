// The scrapbook module's commands: adding scraps of each kind, the add-scrap menu, and importing files
// dropped on the scrapbook tree.
#include "scrapbook/scrapbookmodule.h"
#include "foundation/files/fileops.h"

#include "controls/documentpropertiesdialog.h"
#include "controls/pvhtmlwindow.h"
#include "foundation/encodings/encodingdetect.h"
#include "foundation/files/shell.h"
#include "foundation/files/streamcopy.h"
#include "foundation/text/htmlbuilder.h"
#include "platform/clipboardstate.h"
#include "toolhost/accessors.h"
#include <wx/frame.h>
#include "images/imageblock.h"
#include "images/picturecheck.h"
#include "projects/containers.h"
#include "projects/folderdocument.h"
#include "projects/imagenote.h"
#include "projects/notepayload.h"
#include "projects/project.h"
#include "projects/projectmanager.h"
#include "projects/urldocument.h"
#include "richtext/editor/richtextctrlex.h"
#include "scrapbook/importimagedialog.h"
#include "scrapbook/scrapprogress.h"
#include "scrapbook/shortcutscrap.h"
#include "scrapbook/textscrap.h"
#include "foundation/ui/writermessage.h"

#include <wx/ffile.h>
#include <wx/image.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/intl.h>
#include <wx/log.h>
#include <wx/app.h>
#include <wx/menu.h>
#include <wx/msgdlg.h>

// Links the scrapbook's menu ids to handlers and carries out the commands behind them. Handlers
// that need the selected document or the current project ask the project manager when the event
// arrives, and the update handlers test much the same conditions to grey a command. The add
// commands share one table, which gives the menu its entries and turns an id into a document
// template. Dropped files come in through ImportFile, which picks the kind of scrap; the scrap is
// then attached to a parent and a project, filled, and shown in the tree last.
wxBEGIN_EVENT_TABLE(qmModule, pmModule)
    EVT_MENU(1223, qmModule::OnAddScrap)
    EVT_MENU(1226, qmModule::OnAddScrap)
    EVT_MENU(1224, qmModule::OnAddScrap)
    EVT_MENU(1225, qmModule::OnAddScrap)
    EVT_MENU(1227, qmModule::OnAddScrap)
    EVT_MENU(1229, qmModule::OnAddScrap)
    EVT_UPDATE_UI(1223, qmModule::OnUpdateAddScrap)
    EVT_UPDATE_UI(1226, qmModule::OnUpdateAddScrap)
    EVT_UPDATE_UI(1224, qmModule::OnUpdateAddScrap)
    EVT_UPDATE_UI(1225, qmModule::OnUpdateAddScrap)
    EVT_UPDATE_UI(1227, qmModule::OnUpdateAddScrap)
    EVT_UPDATE_UI(1229, qmModule::OnUpdateAddScrap)
    EVT_UPDATE_UI(1230, qmModule::OnUpdateShowAddScrapMenu)
    EVT_MENU(700, qmModule::OnNewScrapDialog)
    EVT_MENU(1258, qmModule::OnImportFavourites)
    EVT_UPDATE_UI(1258, qmModule::OnUpdateImportFavourites)
    EVT_MENU(1256, qmModule::OnImportImages)
    EVT_UPDATE_UI(1256, qmModule::OnUpdateImportImages)
    EVT_MENU(1257, qmModule::OnPasteImageScrap)
    EVT_UPDATE_UI(1257, qmModule::OnUpdatePasteImageScrap)
    EVT_UPDATE_UI(wxID_SELECTALL, qmModule::OnUpdateSelectAll)
    EVT_MENU_RANGE(3700, 3707, qmModule::OnBrowserCommand)
    EVT_MENU_RANGE(3710, 3711, qmModule::OnBrowserCommand)
    EVT_MENU(wxID_NEW, qmModule::OnNew)
    EVT_MENU(wxID_OPEN, qmModule::OnOpen)
    EVT_MENU(wxID_SAVE, qmModule::OnSave)
    EVT_MENU_RANGE(5051, 5059, qmModule::OnOpenHistoryFile)
    EVT_MENU(wxID_COPY, qmModule::OnCopy)
    EVT_MENU(wxID_CUT, qmModule::OnCut)
    EVT_MENU(wxID_PASTE, qmModule::OnPaste)
    EVT_UPDATE_UI(wxID_COPY, qmModule::OnUpdateCopy)
    EVT_UPDATE_UI(wxID_CUT, qmModule::OnUpdateCut)
    EVT_UPDATE_UI(wxID_PASTE, qmModule::OnUpdatePaste)
    EVT_MENU(1232, qmModule::ShowScrapsInBrowser)
    EVT_UPDATE_UI(1232, qmModule::OnUpdateShowScrapsInBrowser)
    EVT_MENU(1255, qmModule::OnProperties)
    EVT_UPDATE_UI(1255, qmModule::OnUpdateProperties)
    EVT_MENU(wxID_PRINT, qmModule::OnPrint)
    EVT_MENU(wxID_PREVIEW, qmModule::OnPreview)
    EVT_MENU(14007, qmModule::OnPrintScrap)
    EVT_MENU(14008, qmModule::OnPreviewScrap)
    EVT_UPDATE_UI(wxID_PRINT, qmModule::OnUpdatePrint)
    EVT_UPDATE_UI(wxID_PREVIEW, qmModule::OnUpdatePrint)
    EVT_UPDATE_UI(14007, qmModule::OnUpdatePrintScrap)
    EVT_UPDATE_UI(14008, qmModule::OnUpdatePrintScrap)
wxEND_EVENT_TABLE()

namespace
{
// A row of the add table. Label and help are kept untranslated, since wxTRANSLATE just marks them
// for the catalogue; GetAddScrapMenu translates them when it builds the menu. The class is given
// by name and looked up at run time, so a row may name a kind that is not linked in.
struct ScrapbookAddCommand
{
    // Must also stand in the event table, once under EVT_MENU and once under EVT_UPDATE_UI; a row
    // without those lines gives a menu entry that does not reach OnAddScrap.
    int id;
    const char* label;
    const char* help;
    const wxChar* documentClass;
};

// The add-scrap menu's order; the folder comes last, after a separator.
const ScrapbookAddCommand kScrapbookAddCommands[] = {
    {1223, wxTRANSLATE("Add &Text Scrap"), wxTRANSLATE("Adds a new text scrap to the scrapbook"), wxT("qmRichTextScrap")},
    {1224, wxTRANSLATE("Add &Image Scrap"), wxTRANSLATE("Adds a new image scrap to the scrapbook"), wxT("pmImageNoteDocument")},
    {1225, wxTRANSLATE("Add &Web Link Scrap"), wxTRANSLATE("Adds a new web link scrap to the scrapbook"), wxT("pmURLDocument")},
    {1227, wxTRANSLATE("Add &Shortcut Scrap"), wxTRANSLATE("Adds a new shortcut scrap to the scrapbook"), wxT("qmShortcutDocument")},
    {1229, wxTRANSLATE("Add &Collage Scrap"), wxTRANSLATE("Adds a new collage scrap to the scrapbook"), wxT("qmCollageDocument")},
    {1226, wxTRANSLATE("Add &Folder Scrap"), wxTRANSLATE("Adds a new folder scrap to the scrapbook"), wxT("pmHTMLFolderDocument")},
};

// The result points into the constant table, so it stays valid for the whole run and is not to be
// deleted. An id outside the table, 1228 for example, gives null, and the callers test for that.
const ScrapbookAddCommand* ScrapbookFindAddCommand(int id)
{
    for (const ScrapbookAddCommand& command : kScrapbookAddCommands)
        if (command.id == id)
            return &command;
    return nullptr;
}

// The template of a kind's class; null while the kind is not built into the program.
pmDocumentTemplate* ScrapbookTemplateOf(const ScrapbookAddCommand& command)
{
    pmProjectManager* manager = pmProjectManager::GetProjectManager();
    wxClassInfo* info = wxClassInfo::FindClass(command.documentClass);
    return manager && info ? manager->FindTemplateForClass(info) : nullptr;
}

// A text file's title: its first line (white space trimmed, cut at the first line break as a text
// pasted from the clipboard is) up to 50 characters, else its first 50 followed by "...". The whole
// text, line feeds and all, made a title of many lines.
wxString ScrapbookTextFileTitle(const wxString& text)
{
    const wxString line = pmClipboardFirstLine(text);
    // A first line of exactly 50 characters stays as it is; one of 51 becomes its first 50 and
    // three dots, 53 characters in all.
    return line.length() <= 50 ? line : line.Left(50) + wxT("...");
}
} // namespace

// Builds the menu on the first call and hands out the same one afterwards, so its labels stay in
// the language that was in force at that first call.
wxMenu* qmModule::GetAddScrapMenu()
{
    if (!m_addScrapMenu)
    {
        m_addScrapMenu = new wxMenu;
        for (const ScrapbookAddCommand& command : kScrapbookAddCommands)
        {
            // Tied to the folder's id and not to a position: if the folder row moves in the table,
            // the separator moves with it.
            if (command.id == 1226)
                m_addScrapMenu->AppendSeparator();
            m_addScrapMenu->Append(command.id, wxGetTranslation(command.label), wxGetTranslation(command.help));
        }
    }
    return m_addScrapMenu;
}

// Goes from the menu id to the table row, from the row to the template, and leaves the making of
// the scrap to the manager. A new kind therefore needs a table row and its event lines, but no
// change here.
void qmModule::OnAddScrap(wxCommandEvent& event)
{
    pmProjectManager* manager = pmProjectManager::GetProjectManager();
    const ScrapbookAddCommand* command = ScrapbookFindAddCommand(event.GetId());
    pmMultiDocumentContainerWindow* container = manager ? manager->GetActiveContainerWindow() : nullptr;
    pmDocumentTemplate* docTemplate = command ? ScrapbookTemplateOf(*command) : nullptr;
    // The container is null whenever the manager is, so this test covers the manager too and the
    // lines below use it without asking again.
    if (!container || !docTemplate)
        return;
    const bool prompt = manager->GetBoolSetting(wxT("General/PromptForTitle"), false);
    manager->NewDocument(docTemplate, container, 0, prompt);
}

void qmModule::OnUpdateAddScrap(wxUpdateUIEvent& event)
{
    pmProjectManager* manager = pmProjectManager::GetProjectManager();
    const ScrapbookAddCommand* command = ScrapbookFindAddCommand(event.GetId());
    // Asks for what OnAddScrap needs, a template and an active container, and besides that whether
    // the manager allows a new document at all. The manager stands first because the later calls
    // go through it.
    event.Enable(manager && command && ScrapbookTemplateOf(*command) && manager->GetActiveContainerWindow() &&
                 manager->CanCreateDocument());
}

// Looser than OnUpdateAddScrap: neither a template nor an active container is asked for, so the
// menu can be opened while entries in it are grey.
void qmModule::OnUpdateShowAddScrapMenu(wxUpdateUIEvent& event)
{
    pmProjectManager* manager = pmProjectManager::GetProjectManager();
    event.Enable(manager && manager->CanCreateDocument());
}

// Passes no template, unlike OnAddScrap, where the menu id has already settled the kind of scrap.
void qmModule::OnNewScrapDialog(wxCommandEvent&)
{
    pmProjectManager* manager = pmProjectManager::GetProjectManager();
    pmMultiDocumentContainerWindow* container = manager ? manager->GetActiveContainerWindow() : nullptr;
    if (container)
        manager->NewDocumentWithDialog(wxTheApp ? wxTheApp->GetTopWindow() : nullptr, container);
}

void qmModule::OnNew(wxCommandEvent&)
{
    // With the scrapbook in front, New asks for a scrapbook in its own dialog (name, folder, author).
    NewScrapbook();
}

void qmModule::OnOpen(wxCommandEvent&)
{
    // The setting is passed on reversed: with it off, which is also the default given here, the
    // manager gets true, and with it on, false.
    if (pmProjectManager* manager = pmProjectManager::GetProjectManager())
        manager->OpenProjectWithDialog(!manager->GetBoolSetting(wxT("General/ViewMultipleProjects"), false));
}

void qmModule::OnOpenHistoryFile(wxCommandEvent& event)
{
    // The menu id itself, 5051 to 5059, is passed on without being turned into an index, so the
    // manager has to map it to an entry of the history.
    if (pmProjectManager* manager = pmProjectManager::GetProjectManager())
        manager->OpenHistoryProject(event.GetId(), !manager->GetBoolSetting(wxT("General/ViewMultipleProjects"), false));
}

void qmModule::OnSave(wxCommandEvent&)
{
    if (pmProjectManager* manager = pmProjectManager::GetProjectManager())
        manager->SaveAllProjects(true);
}

void qmModule::OnCopy(wxCommandEvent&)
{
    pmProjectManager* manager = pmProjectManager::GetProjectManager();
    pmDocument* selected = manager ? manager->GetSelectedDocument() : nullptr;
    // Repeats the test of OnUpdateCopy at the moment of the command, as the selection may have
    // changed since the menu was last updated.
    if (selected && selected->CanCopy())
        selected->Copy();
}

void qmModule::OnCut(wxCommandEvent&)
{
    pmProjectManager* manager = pmProjectManager::GetProjectManager();
    pmDocument* selected = manager ? manager->GetSelectedDocument() : nullptr;
    // Through the manager, which takes the scrap's tree item with it: a cut scrap whose item stayed in the
    // tree was still selectable, and cutting it again ended the program.
    if (selected && selected->CanCut())
        manager->CutDocument(selected);
}

// Finds where a paste would go. The selection itself is tried first, then the place beside it
// under its parent. If a selected folder accepts the clipboard's document, parent is that folder
// and sibling is null; if a scrap inside the folder is selected and does not accept it, parent is
// the folder and sibling is the scrap. Both results are cleared first, so they are null whenever
// the answer is false.
bool qmModule::FindPastePlace(pmDocument* selection, pmDocument* clipboard, pmDocument*& parent, pmDocument*& sibling)
{
    parent = nullptr;
    sibling = nullptr;
    if (!selection || !clipboard)
        return false;
    if (clipboard->CanPasteInto(selection, nullptr))
    {
        parent = selection;
        return true;
    }
    // The top node has no parent and so no place beside it; for that selection pasting into it is
    // the sole choice.
    if (selection->GetParent() && clipboard->CanPasteInto(selection->GetParent(), selection))
    {
        parent = selection->GetParent();
        sibling = selection;
        return true;
    }
    return false;
}

void qmModule::OnPaste(wxCommandEvent&)
{
    pmProjectManager* manager = pmProjectManager::GetProjectManager();
    pmDocument* parent = nullptr;
    pmDocument* sibling = nullptr;
    // OnUpdatePaste runs the same search, so the command is enabled exactly when a place is found
    // here. Changes to the rule belong in FindPastePlace, or the two drift apart.
    if (manager && FindPastePlace(manager->GetSelectedDocument(), manager->GetClipboardDocument(), parent, sibling))
        manager->PasteDocument(parent, sibling);
}

void qmModule::OnUpdateCopy(wxUpdateUIEvent& event)
{
    pmProjectManager* manager = pmProjectManager::GetProjectManager();
    pmDocument* selected = manager ? manager->GetSelectedDocument() : nullptr;
    event.Enable(selected && selected->CanCopy());
}

void qmModule::OnUpdateCut(wxUpdateUIEvent& event)
{
    pmProjectManager* manager = pmProjectManager::GetProjectManager();
    pmDocument* selected = manager ? manager->GetSelectedDocument() : nullptr;
    event.Enable(selected && selected->CanCut());
}

void qmModule::OnUpdatePaste(wxUpdateUIEvent& event)
{
    pmProjectManager* manager = pmProjectManager::GetProjectManager();
    pmDocument* parent = nullptr;
    pmDocument* sibling = nullptr;
    event.Enable(manager && FindPastePlace(manager->GetSelectedDocument(), manager->GetClipboardDocument(), parent, sibling));
}

// Greys Select All whenever the update event gets as far as this module; a window that handles the
// event earlier without skipping it decides for itself.
void qmModule::OnUpdateSelectAll(wxUpdateUIEvent& event)
{
    event.Enable(false);
}

wxString qmModule::BuildScrapbookPropertiesPage(const wxString& fileName)
{
    qmHtmlBuilder page;
    page.BeginHtml().BeginBody(wxEmptyString).BeginHeading(3).AppendEscaped(_("Scrapbook Properties")).EndHeading(3);
    page.AddRule().BeginBold().AppendEscaped(_("File name:")).EndBold().AddLineBreak();
    // Goes in as escaped text because a path may hold characters such as an ampersand, which mean
    // something else in HTML.
    page.AppendEscaped(fileName).AddParagraph();
    return page.GetText();
}

void qmModule::OnProperties(wxCommandEvent&)
{
    pmProjectManager* manager = pmProjectManager::GetProjectManager();
    if (!manager)
        return;
    wxWindow* parent = qmMainFrameWindow(GetMainFrame());
    pmDocument* selected = manager->GetSelectedDocument();
    // The selected scrap's own properties come first. A scrap without a view, or with a view that
    // has no properties, leads on to the page about the project.
    if (selected && selected->GetView() && selected->GetView()->HasProperties())
    {
        selected->GetView()->ShowProperties();
        return;
    }
    pmProject* project = manager->GetCurrentProject();
    if (!project)
        return;
    pvDocumentPropertiesDialog dialog(parent, wxID_ANY, _("Project Properties"), wxDefaultPosition, wxSize(500, 400));
    if (dialog.GetHtmlWindow())
        dialog.GetHtmlWindow()->SetPage(BuildScrapbookPropertiesPage(project->GetFilename()));
    dialog.ShowModal();
}

void qmModule::OnUpdateProperties(wxUpdateUIEvent& event)
{
    pmProjectManager* manager = pmProjectManager::GetProjectManager();
    pmDocument* selected = manager ? manager->GetSelectedDocument() : nullptr;
    // True for either of the two things OnProperties can show, the view's properties or the
    // current project's page.
    event.Enable(manager && ((selected && selected->GetView() && selected->GetView()->HasProperties()) ||
                             manager->GetCurrentProject()));
}


// Chooses the kind of scrap by the file's name: txt in any letter case makes a text scrap, an
// image name makes an image scrap, and whatever is left becomes a shortcut. The result tells
// whether a scrap was added.
bool qmModule::ImportFile(const wxString& path, pmProject* project)
{
    if (wxFileName(path).GetExt().Lower() == wxT("txt"))
        return AddTextFileScrap(path, project);
    if (GetImageTypeFromFilename(path) != -1)
    {
        // Judged by its content, not its name, through the reading every showing of it takes.
        if (qmCheckChosenPicture(path, _("Import"), qmMainFrameWindow(GetMainFrame())))
            return AddImageFileScrap(path, project);
        // A refused picture ends here. It does not go on to the last line, so it is not added as a
        // shortcut instead.
        return false;
    }
    return AddShortcutFileScrap(path, project);
}

bool qmModule::AddShortcutFileScrap(const wxString& path, pmProject* project)
{
    pmDocument* parent = GetImportParent(project);
    if (!parent)
        return false;
    wxString location = path;
    const wxString extension = wxFileName(path).GetExt().Lower();
    // A link file stands for something else, so the scrap is to point at the target. If the target
    // cannot be found out, the link file itself remains the location.
    if (extension == wxT("lnk") || extension == wxT("desktop"))
    {
        const wxString target = ResolveShortcut(path);
        if (!target.empty())
            location = target;
    }
    wxFileName name(location);
    // A location that ends in a separator, such as /data/pictures/, has no file name part, and the
    // whole location then serves as the title.
    auto* scrap = new qmShortcutDocument(name.GetFullName().empty() ? location : name.GetFullName());
    AttachNewScrap(scrap, parent);
    // Set after AttachNewScrap, which runs InitNew, so that nothing the set-up of a new document
    // does can replace the location.
    scrap->SetLocation(location);
    scrap->Save();
    if (pmProjectManager* manager = pmProjectManager::GetProjectManager())
        manager->AddDocumentToTree(scrap, parent->GetTreeItem());
    return true;
}

// Shared by the text and shortcut imports, which call it before they set the content. The project
// is set first, so InitNew already runs with it known. Marking the scrap as loaded matters because
// code that loads on demand, as WriteScrapText does, would otherwise read from the file over what
// is in memory.
void qmModule::AttachNewScrap(pmDocument* scrap, pmDocument* parent)
{
    scrap->SetProject(parent->GetProject());
    scrap->InitNew();
    parent->AddChild(scrap);
    scrap->Modify(true);
    scrap->SetLoaded(true);
}

bool qmModule::AddTextFileScrap(const wxString& path, pmProject* project)
{
    pmDocument* parent = GetImportParent(project);
    // A folder can bear a name like notes.txt and would get here by its extension, so folders are
    // turned away before the file is opened.
    if (!parent || wxDirExists(path))
        return false;
    // Opened in binary mode, so the line ends reach the scrap as they stand in the file.
    wxFFile file(path, "rb");
    if (!file.IsOpened())
        return false;
    // Latin-1 has a character for each of the 256 byte values, so a file in another encoding still
    // comes in, though some letters may be wrong.
    wxString text;
    // UTF-8 when the file says so or is valid UTF-8; every other file is Latin-1.
    if (!file.ReadAll(&text, wxIsUtf8TextFile(path) ? static_cast<const wxMBConv&>(wxConvUTF8) : wxConvISO8859_1))
        return false;
    // A byte order mark would otherwise stay as an invisible first character of both the text and
    // the title.
    if (text.StartsWith(wxString(wxUniChar(0xFEFF))))
        text.erase(0, 1);
    // The text is cut at its first zero character: abc, a zero and def leaves abc. This is done
    // before the title is taken, so the title comes from the text that is kept.
    const size_t zero = text.find(wxUniChar(0));
    if (zero != wxString::npos)
        text.erase(zero);
    auto* scrap = new qmRichTextScrap(ScrapbookTextFileTitle(text));
    AttachNewScrap(scrap, parent);
    scrap->SetText(text);
    scrap->Save();
    if (pmProjectManager* manager = pmProjectManager::GetProjectManager())
        manager->AddDocumentToTree(scrap, parent->GetTreeItem());
    return true;
}


// Checks the picture, makes sure a copy lies in the project's data folder, and adds a scrap that
// refers to that copy. It works on the project directly, for the folder and the file list, and so
// tests it besides the parent.
bool qmModule::AddImageFileScrap(const wxString& path, pmProject* project)
{
    pmDocument* parent = GetImportParent(project);
    if (!parent || !project)
        return false;
    {
        // The callers have told the writer already; this guards the callers that have not asked.
        qmPictureRefusals refusals;
        if (!refusals.Check(path))
        {
            wxLogError(wxT("%s"), refusals.GetMessage());
            return false;
        }
    }
    const wxFileName source(path);
    wxFileName target(project->GetDataFolder(), source.GetFullName());
    // A picture already in the data folder is used where it is. The spelled paths are compared, so
    // the same file written in another way counts as a different one, finds its own name taken and
    // is copied under a numbered name.
    if (target.GetFullPath(wxPATH_UNIX) != source.GetFullPath(wxPATH_UNIX))
    {
        // The number is put after this fixed base on every round, which gives map1, map2, map3;
        // adding to the current name would give map1, map12, map123.
        const wxString base = target.GetName();
        for (int number = 1; target.FileExists(); ++number)
            target.SetName(base + wxString::Format(wxT("%d"), number));
        // The folder is made after the name is chosen: if it does not exist yet, no name in it can
        // be taken. The scrap is created further down, so a failed copy leaves the project without
        // a scrap that lacks its picture.
        if (!project->MakeDataFolder() || !wxCopyFile(path, target.GetFullPath(wxPATH_UNIX), true))
        {
            qmTellWriterError(wxString::Format(_("Could not copy %s to %s"), path, target.GetFullPath(wxPATH_UNIX)));
            return false;
        }
    }
    const wxString shownName = qmShownFileName(target.GetFullName());
    auto* scrap = new pmImageNoteDocument(shownName);
    parent->AddChild(scrap);
    scrap->SetProject(project);
    // The bare name is stored, without a folder, which works because the picture lies in the
    // project's data folder.
    if (scrap->GetFilename() != target.GetFullName())
        scrap->SetFilename(target.GetFullName());
    // Once the image kind's titles follow file names (the flag set below by the first import), giving
    // the file name retitles the scrap with its extension: every imported picture keeps the name
    // without it, as the first one does.
    scrap->SetTitle(shownName, true);
    scrap->SetCreated(wxDateTime::Now());
    // There is no Save here as in the other imports. The content is the picture file, already in
    // place, so the scrap counts as unmodified, and it is the project that is marked as changed.
    scrap->Modify(false);
    scrap->SetTitleFollowsFilename(true);
    project->SetModified(true);
    project->AddNewFile(target.GetFullPath(wxPATH_UNIX));
    if (pmProjectManager* manager = pmProjectManager::GetProjectManager())
        manager->AddDocumentToTree(scrap, parent->GetTreeItem());
    return true;
}

// ---- Pictures: the image chooser and the clipboard ----

namespace
{
// Falls back from the main frame to the application's top window, and then to null, which
// wxWidgets accepts as the parent of a dialog.
wxWindow* ScrapbookCommandParent()
{
    wxWindow* frame = qmMainFrameWindow(GetMainFrame());
    return frame ? frame : (wxTheApp ? wxTheApp->GetTopWindow() : nullptr);
}
} // namespace

// Imports the pictures one by one and returns how many scraps were added. The message batch is
// created before the progress box and so outlives it. Refusals are gathered in the same way and
// told at the end.
int qmModule::ImportImageFiles(const wxArrayString& paths, pmProject* project)
{
    wxWindow* parent = ScrapbookCommandParent();
    // Pictures that could not be copied in are named in one box after the import.
    qmWriterMessageBatch notCopied;
    int added = 0;
    qmPictureRefusals refused;
    bool cancelled = false;
    {
        qmScrapProgress progress(_("Importing Images"), int(paths.size()), parent);
        for (const wxString& path : paths)
        {
            // Stopping ends the loop before the named file is imported. The pictures added up to
            // then stay in the scrapbook and are in the count.
            if (!progress.Step(wxFileName(path).GetFullName()))
                break;
            // The check comes first so that a refused picture is remembered for the report below;
            // AddImageFileScrap checks again, but for a picture that has just passed.
            if (refused.Check(path) && AddImageFileScrap(path, project))
                ++added;
        }
        cancelled = progress.WasCancelled();
    }
    // Told once the progress box has gone: a box shown while it stood would open under it.
    if (cancelled)
        qmReportCancelledImport(added, _("Import Images"), parent);
    refused.Report(_("Import Images"), parent);
    return added;
}

void qmModule::OnImportImages(wxCommandEvent&)
{
    pmProjectManager* manager = pmProjectManager::GetProjectManager();
    pmProject* project = manager ? manager->GetCurrentProject() : nullptr;
    if (!project || !GetProjectClientData(project))
        return;
    qmImportImageDialog dialog(project, false, true, _("Please choose one or more images to import into the project."),
                               ScrapbookCommandParent(), _("Image Chooser"), wxDefaultPosition, wxDefaultSize,
                               wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxRESIZE_BORDER);
    // Pictures of the other open scrapbooks may be taken too.
    if (manager->GetProjects().GetCount() > 1)
        dialog.AddProjectImagePage(_("Scrapbooks"));
    if (dialog.ShowModal() != wxID_OK)
        return;
    ImportImageFiles(dialog.GetFilenames(), project);
}

void qmModule::OnUpdateImportImages(wxUpdateUIEvent& event)
{
    pmProjectManager* manager = pmProjectManager::GetProjectManager();
    event.Enable(manager && manager->GetCurrentProject());
}

// Starts from the module's default place for images, or the top node, and prefers a selected
// folder below it. If the default is Pictures and the folder Pictures/Harbour is selected, the
// picture goes to Harbour; if Ideas, outside Pictures, is selected, it goes to Pictures.
pmDocument* qmModule::GetPasteImageParent(pmProject* project)
{
    qmModuleClientData* data = GetProjectClientData(project);
    if (!data || !project)
        return nullptr;
    // Without a default place of its own a picture goes to the top of the scrapbook.
    pmDocument* parent = data->GetDefaultImageParent();
    // A default place belonging to another open scrapbook must not receive this project's picture,
    // so the top node takes its place.
    if (!parent || parent->GetProject() != project)
        parent = project->GetRootNode();
    pmProjectManager* manager = pmProjectManager::GetProjectManager();
    pmDocument* selected = manager ? manager->GetSelectedDocument() : nullptr;
    if (selected && selected != parent && selected->IsFolder() && selected->IsSameOrDescendantOf(parent))
        parent = selected;
    return parent;
}

pmDocument* qmModule::PasteImageScrap(pmProject* project)
{
    pmProjectManager* manager = pmProjectManager::GetProjectManager();
    pmDocument* parent = GetPasteImageParent(project);
    pmDocumentTemplate* imageTemplate = manager ? manager->FindTemplateForClass(wxCLASSINFO(pmImageNoteDocument)) : nullptr;
    // The template is null when there is no manager, so the manager needs no test of its own here.
    if (!parent || !imageTemplate || !imageTemplate->CanCreateFromClipboard())
        return nullptr;
    pmDocument* scrap = imageTemplate->CreateFromClipboard();
    // Nothing has been attached at this point, so a clipboard that yields no picture leaves the
    // scrapbook as it was.
    if (!scrap)
        return nullptr;
    parent->AddChild(scrap);
    scrap->SetProject(project);
    scrap->InitNew();
    manager->AddDocumentToTree(scrap, parent->GetTreeItem());
    manager->ShowDocument(scrap, manager->GetActiveContainerWindow(), true, nullptr);
    project->SetModified(true);
    scrap->Save();
    return scrap;
}

void qmModule::OnPasteImageScrap(wxCommandEvent&)
{
    pmProjectManager* manager = pmProjectManager::GetProjectManager();
    pmProject* project = manager ? manager->GetCurrentProject() : nullptr;
    if (project)
        PasteImageScrap(project);
}

void qmModule::OnUpdatePasteImageScrap(wxUpdateUIEvent& event)
{
    pmProjectManager* manager = pmProjectManager::GetProjectManager();
    pmDocumentTemplate* imageTemplate = manager ? manager->FindTemplateForClass(wxCLASSINFO(pmImageNoteDocument)) : nullptr;
    bool enable = manager && manager->GetCurrentProject() && imageTemplate;
    // The clipboard is looked at just where such queries are enabled. Elsewhere the command stays
    // enabled, and PasteImageScrap finds out on use whether there is a picture.
    if (enable && wxRichTextCtrlEx::IsClipboardQueryEnabled())
        enable = qmClipboardOffersBitmap();
    event.Enable(enable);
}
