// The outline document's life: preparing, creating, opening, saving through a temporary file with a
// backup, autosaving with its recovery record, closing, emptying, and registering a document an import made.
#include "outline/model/document.h"

#include "dialogs/filesaveproblemdialog.h"
#include "foundation/encodings/encodingdetect.h"
#include "foundation/files/autosave.h"
#include "foundation/files/fileops.h"
#include "foundation/files/safesave.h"
#include "foundation/ui/documentsaveas.h"
#include "foundation/kindcast.h"
#include "outline/model/documentservices.h"
#include "outline/model/projectfile.h"
#include "toolhost/documentkinds.h"
#include "toolhost/settingshost.h"

#include <wx/app.h>
#include <wx/cmdproc.h>
#include <wx/config.h>
#include <wx/datstrm.h>
#include <wx/file.h>
#include <wx/filename.h>
#include <wx/intl.h>
#include <wx/log.h>
#include <wx/mstream.h>
#include <wx/richtext/richtextstyles.h>
#include <wx/utils.h>
#include <wx/wfstream.h>

#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>

namespace
{
// A project file read a piece at a time through a buffer of its own. The readers ask the stream for its
// length and position at nearly every string; this stream knows both without asking the system, and,
// unlike a copy of the whole file in memory, never holds more of the file than one piece.
class LifecycleProjectFileStream : public wxInputStream
{
public:
    explicit LifecycleProjectFileStream(const wxString& path)
    {
        wxLogNull quiet;
        if (!m_file.Open(path, wxFile::read))
            return;
        m_length = m_file.Length();
        m_opened = m_length >= 0;
    }

    bool IsOk() const override { return m_opened && wxInputStream::IsOk(); }
    wxFileOffset GetLength() const override { return m_opened ? m_length : wxInvalidOffset; }
    bool IsSeekable() const override { return m_opened; }

protected:
    size_t OnSysRead(void* buffer, size_t size) override
    {
        char* out = static_cast<char*>(buffer);
        size_t done = 0;
        while (done < size)
        {
            if (m_at == m_filled && !Fill())
                break;
            const size_t piece = std::min(size - done, m_filled - m_at);
            std::memcpy(out + done, m_piece.get() + m_at, piece);
            m_at += piece;
            m_position += static_cast<wxFileOffset>(piece);
            done += piece;
        }
        if (done < size)
            m_lasterror = m_fileFailed ? wxSTREAM_READ_ERROR : wxSTREAM_EOF;
        return done;
    }

    wxFileOffset OnSysTell() const override { return m_opened ? m_position : wxInvalidOffset; }

    wxFileOffset OnSysSeek(wxFileOffset offset, wxSeekMode mode) override
    {
        if (!m_opened)
            return wxInvalidOffset;
        wxFileOffset target = offset;
        if (mode == wxFromCurrent)
            target = m_position + offset;
        else if (mode == wxFromEnd)
            target = m_length + offset;
        if (target < 0)
            return wxInvalidOffset;
        // Within the piece at hand the buffer is kept; elsewhere the next read fetches from there.
        const wxFileOffset pieceStart = m_position - static_cast<wxFileOffset>(m_at);
        if (target >= pieceStart && target <= pieceStart + static_cast<wxFileOffset>(m_filled))
            m_at = static_cast<size_t>(target - pieceStart);
        else
        {
            if (m_file.Seek(target) == wxInvalidOffset)
                return wxInvalidOffset;
            m_at = m_filled = 0;
        }
        m_position = target;
        return target;
    }

private:
    static constexpr size_t kPieceBytes = 64 * 1024;

    bool Fill()
    {
        if (!m_piece)
            m_piece.reset(new char[kPieceBytes]);
        if (m_file.Tell() != m_position && m_file.Seek(m_position) == wxInvalidOffset)
        {
            m_fileFailed = true;
            return false;
        }
        const ssize_t got = m_file.Read(m_piece.get(), kPieceBytes);
        m_at = 0;
        m_filled = got > 0 ? static_cast<size_t>(got) : 0;
        if (got == wxInvalidOffset)
            m_fileFailed = true;
        return m_filled > 0;
    }

    wxFile m_file;
    bool m_opened = false;
    bool m_fileFailed = false;
    wxFileOffset m_length = wxInvalidOffset;
    wxFileOffset m_position = 0;
    std::unique_ptr<char[]> m_piece;
    size_t m_at = 0;
    size_t m_filled = 0;
};
} // namespace

namespace
{
const char* const LifecycleToolName = "Plotweave";

wxString LifecycleExtension(const wxString& path)
{
    return wxFileName(path).GetExt().Lower();
}

wxWindow* LifecycleTopWindow()
{
    return wxTheApp ? wxTheApp->GetTopWindow() : nullptr;
}

// Writes the document into the open temporary file and syncs it; false when any write, the flush or the
// sync failed.
bool LifecycleWriteFile(qmPlotweaveDocument& document, wxFile& file)
{
    wxFileOutputStream fileStream(file);
    bool ok = fileStream.IsOk();
    {
        // The stream's own buffer is 1 KiB: a save of 10,000 cards made 12,000 write calls of it.
        wxBufferedOutputStream buffered(fileStream, 1 << 16);
        wxDataOutputStream data(buffered, wxConvUTF8);
        ok = ok && document.SaveToStream(buffered, data);
        ok = buffered.Close() && ok;
    }
    ok = ok && fileStream.IsOk() && file.Flush() && fsync(file.fd()) == 0;
    return file.Close() && ok;
}
} // namespace

// ---------------------------------------------------------------------------------------------------
// Preparing and creating

bool qmPlotweaveDocument::InitNewContents(long flags)
{
    if (!GetCommandProcessor())
        SetCommandProcessor(OnCreateCommandProcessor());
    if (wxCommandProcessor* processor = GetCommandProcessor())
    {
        processor->Initialize();
        processor->ClearCommands();
    }
    m_database.SetCommandProcessor(GetCommandProcessor());
    CreateDefaultSchemas();
    if (!(flags & wxDOC_NEW))
        return true;

    SetProjectNote("Notes", wxEmptyString);
    const qmPlotweaveServices& settings = qmGetPlotweaveServices();
    wxString author = settings.ReadSettingString("Misc/ProjectUserName", wxEmptyString);
    if (author.empty())
        author = settings.ReadSettingString("Misc/UserName", wxEmptyString);
    SetProjectAuthor(author);
    if (m_pockets.GetTrackCount() == 0)
    {
        qmPlotweaveTrack* pocket = new qmPlotweaveTrack;
        pocket->SetName(_("Pocket"));
        pocket->AssignNewId();
        m_pockets.AddTrack(pocket);
    }
    if (!GetStoryRecord())
        SetStoryProperty("story-name", "story");
    return true;
}

bool qmPlotweaveDocument::AskNewProjectQuestions()
{
    qmPlotweaveDocumentServices& services = qmGetPlotweaveDocumentServices();
    const qmPlotweaveServices& settings = qmGetPlotweaveServices();
    // The key the preferences' "Show New Project wizard" box edits; on unless the writer turned it off.
    if (settings.ReadSettingBool("Misc/ShowNewProjectWizard", true))
    {
        if (!services.RunNewProjectWizard(this, GetFrame()))
            return false;
    }
    else
    {
        if (!services.ShowSheetPropertiesDialog(this, m_sheets.GetSheet(0), GetFrame(), _("Sheet Properties")))
            return false;
        if (GetCommandProcessor())
            GetCommandProcessor()->ClearCommands();
    }
    services.WriteSettingString("Misc/ProjectUserName", GetProjectAuthor());
    RecalcAllLevels();
    Modify(true);
    const wxString name = GetProjectName().empty() ? _("unnamed") : GetProjectName();
    SetFilename(services.MakeNewProjectFilename(name), false);
    return true;
}

qmPlotweaveDocument* qmPlotweaveDocument::CreateNewBeforeClosing(wxDocTemplate* docTemplate)
{
    auto* document = new qmPlotweaveDocument;
    document->InitNewContents(wxDOC_NEW);
    if (!document->AskNewProjectQuestions())
    {
        delete document;
        return nullptr;
    }
    // A failed registration (the open project kept, its closing cancelled) has deleted the document.
    if (!document->RegisterNewDocument(docTemplate))
        return nullptr;
    // Named by its file, as a project made through the manager is (not by the manager's "unnamed" name).
    document->SetTitle(wxEmptyString);
    document->ShowLastLevelOfViewSheet();
    if (qmGetPlotweaveServices().ReadSettingBool("Misc/AutoSave", false))
        document->AutoSave(true);
    if (wxView* view = document->GetFirstView())
        view->Activate(true);
    return document;
}

bool qmPlotweaveDocument::OnCreate(const wxString& path, long flags)
{
    InitNewContents(flags);
    if (flags & wxDOC_NEW)
    {
        if (!AskNewProjectQuestions())
            return false;
        if (qmGetPlotweaveServices().ReadSettingBool("Misc/AutoSave", false))
            AutoSave(true);
    }
    else if (flags & wxDOC_SILENT)
        RecalcAllLevels();

    // The framework makes the view through the document's template; a document without one has none.
    const bool created = GetDocumentTemplate() ? wxDocument::OnCreate(path, flags) : true;
    if (!created)
        return false;
    ShowLastLevelOfViewSheet();
    UpdateAllViews(nullptr, path.empty() ? GetFullUpdateHint() : nullptr);
    SetFilename(GetFilename(), true);
    return true;
}

wxObject* qmPlotweaveDocument::GetFullUpdateHint()
{
    static wxObject hint;
    return &hint;
}

bool qmPlotweaveDocument::OnNewDocument()
{
    return true;
}

void qmPlotweaveDocument::ShowLastLevelOfViewSheet()
{
    if (qmPlotweaveSheet* sheet = GetCurrentSheet())
        qmGetPlotweaveDocumentServices().SetViewCurrentLevel(this, sheet->GetLastLevel());
}

// ---------------------------------------------------------------------------------------------------
// Opening

bool qmPlotweaveDocument::OnOpenDocument(const wxString& path)
{
    wxBusyCursor busy;
    if (!LoadFile(path))
        return false;
    BringContentToChosenForm();
    qmPlotweaveDocumentServices& services = qmGetPlotweaveDocumentServices();
    PurgeUnusedAutomaticStyles();
    RecalcAllLevels();
    // A project read from a text or screenplay file is new work that no project file holds yet: it stays
    // changed and unsaved, so that Save asks where and Exit asks whether to keep it; the file it came from
    // is neither the last project nor a favourite (opening it again would import it again).
    const bool converted = IsConversionSource(path);
    Modify(converted);
    SetDocumentSaved(!converted);
    if (!converted)
    {
        services.AddToFavourites(path);
        services.WriteSettingString("Files/LastFile", path);
    }
    m_refreshPending = false;
    ShowLastLevelOfViewSheet();
    services.ApplyPlotweaveFonts(this);
    UpdateAllViews(nullptr, GetFullUpdateHint());
    KeepOpenDocumentsRecord(false);
    return true;
}

void qmPlotweaveDocument::BringContentToChosenForm()
{
    if (qmGetPlotweaveServices().ReadSettingBool("Misc/UseRichText", false))
    {
        ConvertContentToRichText();
        return;
    }
    if (!m_useHighlighting)
        return;
    // Turning rich cards into plain text loses their formatting and pictures: only with the writer's yes.
    bool rich = false;
    ForEachCard([&rich](qmPlotweaveSheet*, qmPlotweaveLevel*, qmPlotweaveTrack*, qmPlotweaveCard* card) {
        rich = rich || card->IsContentXml();
    });
    if (rich && qmGetPlotweaveDocumentServices().ShowMessage(
                    _("Cards of this project hold formatted text, but plain text is chosen in the preferences.\n"
                      "Convert the cards to plain text? Their formatting and pictures will be lost."),
                    qmGetPlotweaveDocumentServices().GetAppTitle(), wxYES_NO | wxNO_DEFAULT | wxICON_QUESTION,
                    GetFrame()) != wxYES)
        return;
    ConvertContentToPlainText();
}

bool qmPlotweaveDocument::IsConversionSource(const wxString& path)
{
    return LifecycleExtension(path) == "fdx" || qmIsTextOfNoTool(path);
}

bool qmPlotweaveDocument::LoadFile(const wxString& path)
{
    const wxString extension = LifecycleExtension(path);
    if (extension == "fdx")
    {
        if (!qmGetPlotweaveDocumentServices().ImportFDXToOutline(path, this, LifecycleTopWindow()))
            return false;
        SetDocumentSaved(false);
        return true;
    }
    if (qmIsTextOfNoTool(path))
        return ImportTextFile(path);
    return LoadProjectFile(path);
}

bool qmPlotweaveDocument::ImportTextFile(const wxString& path)
{
    qmPlotweaveDocumentServices& services = qmGetPlotweaveDocumentServices();
    wxObject* preset = services.FindAutomaticImportPreset(path);
    if (!preset)
        preset = services.ChooseImportPreset(path, GetFrame());
    if (!preset)
    {
        services.ShowMessage(_("Sorry, could not import from this text file."), services.GetAppTitle(),
                             wxOK | wxICON_WARNING, GetFrame());
        return false;
    }
    // Each failing step of the import itself has told the writer why, in its own words: a general message
    // here would be a second box for the same failure.
    if (!services.ImportTextToOutline(path, this, preset, LifecycleTopWindow()))
        return false;
    wxFileName project(path);
    project.SetExt("pvk");
    SetFilename(project.GetFullPath(), false);
    SetDocumentSaved(false);
    return true;
}

namespace
{
// The file whose newer version the writer accepted before its project was made, for its one read.
wxString& LifecycleNewerVersionAnswer()
{
    static wxString accepted;
    return accepted;
}

bool LifecycleNewerVersionAccepted(const wxString& path)
{
    wxString& accepted = LifecycleNewerVersionAnswer();
    const bool answered = !accepted.empty() && accepted == path;
    accepted.clear();
    return answered;
}

bool LifecycleAskNewerVersion(const wxString& path, wxWindow* parent)
{
    qmPlotweaveDocumentServices& services = qmGetPlotweaveDocumentServices();
    return services.ShowMessage(wxString::Format(_("The Plotweave file %s\nwas created in a more recent version of "
                                                   "Quillmere and may not load correctly.\n\nContinue anyway?"),
                                                 path),
                                services.GetAppTitle(), wxYES_NO | wxICON_WARNING, parent) == wxYES;
}
} // namespace

bool qmPlotweaveDocument::ConfirmNewerVersion(const wxString& path, wxWindow* parent)
{
    LifecycleNewerVersionAnswer().clear();
    bool codePage = true;
    double version = 0;
    {
        wxLogNull quiet;
        wxFileInputStream in(path);
        if (!in.IsOk() || qmReadProjectFileHeader(in, codePage, version) != qmPROJECT_HEADER_NEWER)
            return true;
    }
    if (!LifecycleAskNewerVersion(path, parent))
        return false;
    LifecycleNewerVersionAnswer() = path;
    return true;
}

bool qmPlotweaveDocument::LoadProjectFile(const wxString& path)
{
    qmPlotweaveDocumentServices& services = qmGetPlotweaveDocumentServices();
    const wxString caption = services.GetAppTitle();
    bool codePage = true;
    {
        wxLogNull quiet;
        std::unique_ptr<wxFileInputStream> opened(wxFileExists(path) ? new wxFileInputStream(path) : nullptr);
        if (!opened || !opened->IsOk())
        {
            services.ShowMessage(_("Sorry, cannot open this Plotweave file.") + "\n" + path, caption,
                                 wxOK | wxICON_WARNING, GetFrame());
            return false;
        }
        double version = 0;
        const int status = qmReadProjectFileHeader(*opened, codePage, version);
        if (status == qmPROJECT_HEADER_NOT_OURS || status == qmPROJECT_HEADER_UNREADABLE)
        {
            services.ShowMessage(_("Sorry, this is not a valid Plotweave file.") + "\n" + path, caption,
                                 wxOK | wxICON_WARNING, GetFrame());
            return false;
        }
        if (status == qmPROJECT_HEADER_NEWER && !LifecycleNewerVersionAccepted(path) &&
            !LifecycleAskNewerVersion(path, GetFrame()))
            return false;
    }
    LifecycleProjectFileStream in(path);
    if (!in.IsOk())
    {
        services.ShowMessage(_("Sorry, cannot open this Plotweave file.") + "\n" + path, caption,
                             wxOK | wxICON_WARNING, GetFrame());
        return false;
    }
    wxDataInputStream data(in, wxConvUTF8);
    m_loadedDamaged = !LoadFromStream(in, data, codePage);
    // What came back of a damaged file is made one consistent outline before the writer works on it: a
    // range of an upper level spanning columns whose level never came back raised an integrity problem
    // at the first command.
    if (m_loadedDamaged)
        for (qmPlotweaveSheetList::compatibility_iterator s = m_sheets.GetSheets().GetFirst(); s; s = s->GetNext())
            s->GetData()->MakeConsistentAfterPartialRead(this);
    if (m_loadedDamaged)
        services.ShowMessage(wxString::Format(_("Sorry, the Plotweave file %s\nis damaged: only the part before the "
                                                "damage could be read.\n\nSave the project under a new name to keep "
                                                "what was read; the damaged file is left as it is."),
                                              path),
                             caption, wxOK | wxICON_WARNING, GetFrame());
    ReportTooDeepContent(path);
    return true;
}

void qmPlotweaveDocument::ReportTooDeepContent(const wxString& path)
{
    // Such content is kept as it was read (saving writes it back unchanged), but it is neither searched
    // nor counted, and the editor shows it only as its raw text: the writer hears why.
    wxArrayString titles;
    size_t count = 0;
    ForEachCard([&](qmPlotweaveSheet*, qmPlotweaveLevel*, qmPlotweaveTrack*, qmPlotweaveCard* card) {
        if (!card->IsContentTooDeep())
            return;
        if (++count > 5)
            return;
        // Cards are known by their title, else by the first line of their summary.
        wxString name = card->GetTitle();
        if (name.empty())
            name = card->GetSummary().BeforeFirst('\n').Strip(wxString::both);
        titles.Add(name.empty() ? wxString(_("(untitled)")) : name);
    });
    if (count == 0)
        return;
    wxString names = wxJoin(titles, '\n', 0);
    if (count > titles.size())
        names += wxS("\n…");
    qmPlotweaveDocumentServices& services = qmGetPlotweaveDocumentServices();
    services.ShowMessage(wxString::Format(wxPLURAL("Sorry, the text of %zu card of the Plotweave file %s\nis damaged: "
                                                   "it cannot be read as formatted text or searched:\n%s\n\nIts text "
                                                   "is kept as it was read.",
                                                   "Sorry, the text of %zu cards of the Plotweave file %s\nis damaged: "
                                                   "it cannot be read as formatted text or searched:\n%s\n\nTheir "
                                                   "text is kept as it was read.",
                                                   count),
                                          count, path, names),
                         services.GetAppTitle(), wxOK | wxICON_WARNING, GetFrame());
}

// ---------------------------------------------------------------------------------------------------
// Saving

namespace
{
// The template of Plotweave project files among the document manager's, for a Save As that offers that kind
// first.
wxDocTemplate* LifecycleProjectTemplate(wxDocument& document)
{
    wxDocManager* manager = document.GetDocumentManager();
    if (!manager)
        return nullptr;
    for (wxList::compatibility_iterator node = manager->GetTemplates().GetFirst(); node; node = node->GetNext())
    {
        auto* each = static_cast<wxDocTemplate*>(node->GetData());
        if (each->GetDefaultExtension().Lower() == wxS("pvk") && each->GetDocClassInfo() == document.GetClassInfo())
            return each;
    }
    return nullptr;
}

// True when the card's content holds the note picture of the annotation, which a screenplay carries as a
// script note.
bool LifecycleNoteInContent(const qmPlotweaveCard& card, int noteId)
{
    return card.GetContent().Contains(wxString::Format(wxS("#note%d\""), noteId));
}

wxString LifecycleBulletList(const wxArrayString& lines)
{
    wxString list;
    for (const wxString& line : lines)
        list += (list.empty() ? wxS("- ") : wxS("\n- ")) + line;
    return list;
}
} // namespace

wxArrayString qmPlotweaveDocument::GetWhatScreenplayCannotKeep() const
{
    size_t tagged = 0, linked = 0, annotations = 0, upper = 0;
    ForEachCard([&](qmPlotweaveSheet* sheet, qmPlotweaveLevel* level, qmPlotweaveTrack*, qmPlotweaveCard* card) {
        if (!card->GetTags().IsEmpty())
            tagged++;
        if (card->HasLinks())
            linked++;
        if (level != sheet->GetLastLevel())
            upper++;
        const qmNotes& notes = card->GetNotes();
        for (int n = 0; n < notes.GetCount(); n++)
            if (!LifecycleNoteInContent(*card, notes.GetNote(n)->GetId()))
                annotations++;
    });
    wxArrayString lines;
    if (tagged)
        lines.Add(wxString::Format(wxPLURAL("the tags of %zu card", "the tags of %zu cards", tagged), tagged));
    if (linked)
        lines.Add(wxString::Format(wxPLURAL("the links of %zu card", "the links of %zu cards", linked), linked));
    if (annotations)
        lines.Add(wxString::Format(wxPLURAL("%zu annotation that is not linked in a card's text",
                                            "%zu annotations that are not linked in a card's text", annotations),
                                   annotations));
    if (const size_t projectNotes = size_t(m_projectNotes.GetCount()))
        lines.Add(wxString::Format(wxPLURAL("%zu project note", "%zu project notes", projectNotes), projectNotes));
    if (upper)
        lines.Add(wxString::Format(wxPLURAL("%zu card above the last level of its sheet",
                                            "%zu cards above the last level of their sheet", upper),
                                   upper));
    return lines;
}

bool qmPlotweaveDocument::Save()
{
    // A damaged file that was opened keeps what the reader could not read: never write over it unasked.
    if (m_loadedDamaged)
        return SaveAs();
    if (LifecycleExtension(GetFilename()) == wxS("fdx") && !m_screenplayLossAccepted)
    {
        const wxArrayString lost = GetWhatScreenplayCannotKeep();
        if (!lost.empty())
        {
            qmPlotweaveDocumentServices& services = qmGetPlotweaveDocumentServices();
            const int answer = services.ShowMessage(
                wxString::Format(_("%s is a Final Draft file, which cannot keep everything this project holds:\n\n"
                                   "%s\n\nYes: save the project as a Plotweave project under a name you choose.\n"
                                   "No: save the Final Draft file without them."),
                                 wxFileNameFromPath(GetFilename()), LifecycleBulletList(lost)),
                services.GetAppTitle(), wxYES_NO | wxCANCEL | wxICON_QUESTION, GetFrame());
            if (answer == wxCANCEL)
                return false;
            if (answer == wxYES)
                return qmDocumentSaveAs(*this, LifecycleProjectTemplate(*this));
            m_screenplayLossAccepted = true;
        }
    }
    return wxDocument::Save();
}

bool qmPlotweaveDocument::SaveAs()
{
    return qmDocumentSaveAs(*this);
}

bool qmPlotweaveDocument::OnSaveDocument(const wxString& filename)
{
    wxBusyCursor busy;
    qmPlotweaveDocumentServices& services = qmGetPlotweaveDocumentServices();
    wxString path = filename;
    const wxString extension = LifecycleExtension(path);
    if (extension == "fdx")
    {
        if (!services.ExportOutlineToFDX(path, this, LifecycleTopWindow(), false))
            return false;
    }
    else if (extension == "txt")
    {
        services.ShowMessage(_("Sorry, saving as text not yet implemented."), _("File Save"), wxOK | wxICON_WARNING,
                             GetFrame());
        return false;
    }
    else
    {
        bool movedElsewhere = false;
        while (!SaveFileSafely(path, true))
        {
            wxWindow* frame = GetFrame();
            wxFileSaveProblemDialog dialog(_("Plotweave"), _("Plotweave files (*.pvk)|*.pvk"), path,
                                           frame ? wxGetTopLevelParent(frame) : LifecycleTopWindow(),
                                           wxFileSaveProblemDialog::ID_DIALOG, _("File Saving Problem"));
            dialog.ShowModal();
            const int choice = dialog.GetChoice();
            // Going on without the file leaves the document modified and its autosave in place, so the work
            // is offered for saving again instead of being lost.
            if (choice == wxFileSaveProblemDialog::ID_CONTINUE || choice == wxFileSaveProblemDialog::ID_CANCEL)
                return false;
            if (choice == wxFileSaveProblemDialog::ID_SAVE_ELSEWHERE)
            {
                path = dialog.GetNewLocation();
                movedElsewhere = true;
            }
        }
        // The project lives at the new location now: left under the old name, the next save would go back
        // to the folder that failed and the next start would reopen the older file found there.
        if (movedElsewhere)
            qmDocumentTakeSavedName(*this, path);
    }
    FinishSave(path);
    return true;
}

void qmPlotweaveDocument::FinishSave(const wxString& path)
{
    qmPlotweaveDocumentServices& services = qmGetPlotweaveDocumentServices();
    if (GetCommandProcessor())
        GetCommandProcessor()->MarkAsSaved();
    Modify(false);
    SetDocumentSaved(true);
    m_loadedDamaged = false;
    services.AddToFavourites(path);
    services.WriteSettingString("Files/LastFile", path);
    // The next Open starts in the folder the writer just saved to.
    if (GetDocumentManager())
        GetDocumentManager()->SetLastDirectory(wxPathOnly(path));
    if (qmGetPlotweaveServices().ReadSettingBool("Misc/AutoSave", false))
        ForgetAutoSave();
}

void qmPlotweaveDocument::ForgetAutoSave()
{
    // The tool has one record: another project open in a window of its own may hold it, and keeps it.
    const wxString recorded =
        qmGetPlotweaveServices().ReadSettingString(wxString("Files/AutoSaveFile") + LifecycleToolName, wxEmptyString);
    if (recorded.empty() || recorded == m_autoSavePath || recorded == GetAutoSaveFileName())
        qmGetPlotweaveDocumentServices().SetAutoSaveRecord(true, wxEmptyString, wxEmptyString, LifecycleToolName);
    RemoveAutosaveCopy(m_autoSavePath);
    m_autoSavePath.clear();
}

bool qmPlotweaveDocument::SaveFileSafely(const wxString& path, bool keepBackup)
{
    if (GetViewLink())
        qmGetPlotweaveDocumentServices().CommitAllEdits(this);
    if (wxFileExists(path) && wxIsFileReadOnly(path))
        return false;
    // The temporary file is made beside the target, so the final rename never crosses file systems.
    const wxString temporary = wxMakeSaveTemporaryFile(path);
    if (temporary.empty())
        return false;
    wxFile file;
    bool written = false;
    {
        wxLogNull quiet;
        written = file.Open(temporary, wxFile::write) && LifecycleWriteFile(*this, file);
    }
    if (!written)
    {
        wxDiscardSaveTemporaryFile(temporary);
        return false;
    }
    // A failure is asked about once, by the save's file-saving problem dialog (an autosave's is silent).
    return wxReplaceFileOnce(temporary, path, path + ".bak", keepBackup);
}

// ---------------------------------------------------------------------------------------------------
// Autosaving

wxString qmPlotweaveDocument::GetAutoSaveFileName() const
{
    return AutoSaveFileNameFor(GetFilename());
}

wxString qmPlotweaveDocument::AutoSaveFileNameFor(const wxString& projectPath)
{
    if (projectPath.empty())
        return wxString();
    // Always a project file, whatever the document was opened from, so that recovery opens it as one; named
    // from the whole name, so that "Notes" and "Notes.pvk", "Harbour.v1" and "Harbour.v2" (or "Story.pvk"
    // and "Story.fdx") in one folder never share a copy; and beside a copy that waits for the writer (it
    // could not be opened at its offer, or was read only in part), never over it.
    return AvoidWaitingAutosaveCopies(wxConfigBase::Get(false), LifecycleToolName,
                                      MakeKindAutosaveFileName(projectPath, "pvk"));
}

bool qmPlotweaveDocument::AutoSave(bool record)
{
    const wxString path = GetAutoSaveFileName();
    if (path.empty())
        return false;
    // The record comes first: a run killed while the copy is written leaves a record that names it (the
    // copy of an earlier due time, or none, which the next start clears), never a copy no record names.
    if (record)
        qmGetPlotweaveDocumentServices().SetAutoSaveRecord(false, path, GetFilename(), LifecycleToolName);
    // Noted as the program's before it is written, so that it is removed later and a file of its name that
    // the program did not write never is.
    NoteAutosaveCopyMade(wxConfigBase::Get(false), path);
    if (!SaveFileSafely(path, false))
    {
        if (!wxFileExists(path))
            ForgetAutosaveCopyMade(wxConfigBase::Get(false), path);
        if (record && !wxFileExists(path))
            qmGetPlotweaveDocumentServices().SetAutoSaveRecord(true, wxEmptyString, wxEmptyString, LifecycleToolName);
        return false;
    }
    m_autoSavePath = path;
    m_autoSaveTime = wxGetLocalTime();
    return true;
}

bool qmPlotweaveDocument::IsAutoSaveDue() const
{
    const qmPlotweaveServices& settings = qmGetPlotweaveServices();
    return settings.ReadSettingBool("Misc/AutoSave", false) && IsModified() &&
           wxGetLocalTime() - m_autoSaveTime > settings.ReadSettingLong("Misc/AutoSaveDuration", 10) * 60;
}

// ---------------------------------------------------------------------------------------------------
// Closing and emptying

bool qmPlotweaveDocument::OnCloseDocument()
{
    const bool closed = wxDocument::OnCloseDocument();
    ForgetAutoSave();
    KeepOpenDocumentsRecord(true);
    return closed;
}

void qmPlotweaveDocument::OnChangeFilename(bool notifyViews)
{
    wxDocument::OnChangeFilename(notifyViews);
    KeepOpenDocumentsRecord(false);
}

void qmPlotweaveDocument::KeepOpenDocumentsRecord(bool leaving)
{
    wxDocManager* manager = GetDocumentManager();
    if (!manager)
        return;
    wxArrayString paths;
    for (wxDocument* document : manager->GetDocumentsVector())
    {
        // A document still being read is neither saved nor changed yet: it counts once it is open.
        if ((leaving && document == this) || !qmDynamicCast<qmPlotweaveDocument>(document) ||
            document->GetFilename().empty() || !(document->GetDocumentSaved() || document->IsModified()))
            continue;
        if (paths.Index(document->GetFilename()) == wxNOT_FOUND)
            paths.Add(document->GetFilename());
    }
    qmGetSettingsHost().KeepOpenDocuments(LifecycleToolName, paths);
}

bool qmPlotweaveDocument::DeleteContents()
{
    if (m_styleSheet)
        SetOwnStyleSheet(new wxRichTextStyleSheet);
    delete m_effectiveStyleSheet;
    m_effectiveStyleSheet = nullptr;
    m_cardTypes.Clear();
    m_contextCard = nullptr;
    // The history's commands point into the model that goes now.
    if (GetCommandProcessor())
        GetCommandProcessor()->ClearCommands();
    m_sheets.DeleteAll();
    EnsureMainSheet();
    m_refreshPending = false;
    m_usedLocationDetails.Clear();
    m_story.Clear();
    m_characters.Clear();
    m_locations.Clear();
    return true;
}

bool qmPlotweaveDocument::RegisterNewDocument(wxDocTemplate* docTemplate)
{
    if (!docTemplate || !docTemplate->GetDocumentManager())
    {
        delete this;
        return false;
    }
    SetDocumentTemplate(docTemplate);
    wxDocManager* manager = docTemplate->GetDocumentManager();
    if (manager->GetDocuments().GetCount() >= static_cast<size_t>(manager->GetMaxDocsOpen()) &&
        !manager->GetDocuments().IsEmpty() &&
        !manager->CloseDocument(static_cast<wxDocument*>(manager->GetDocuments().GetFirst()->GetData())))
    {
        delete this;
        return false;
    }
    manager->AddDocument(this);
    if (!GetCommandProcessor())
        SetCommandProcessor(OnCreateCommandProcessor());
    if (GetDocumentName().empty())
        SetDocumentName(docTemplate->GetDocumentName());
    SetDocumentSaved(false);
    const wxString name = manager->MakeNewDocumentName();
    if (GetTitle().empty())
        SetTitle(name);
    if (GetFilename().empty())
    {
        wxFileName file(name);
        file.SetExt("pvk");
        SetFilename(file.GetFullPath(), false);
    }
    if (GetProjectName().empty())
        SetProjectName(name);
    if (!docTemplate->CreateView(this, wxDOC_NEW))
    {
        // Without views, this deletes the document, which the manager holds.
        DeleteAllViews();
        return false;
    }
    UpdateAllViews(nullptr, GetFullUpdateHint());
    SetFilename(GetFilename(), true);
    return true;
}
