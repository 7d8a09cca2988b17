#include "pinboard/tool/pinboarddocument.h"

#include "foundation/files/autosave.h"
#include "foundation/files/datastreams.h"
#include "foundation/files/fileops.h"
#include "foundation/files/paths.h"
#include "foundation/files/safeoutput.h"
#include "foundation/ui/documentsaveas.h"
#include "foundation/ui/idlewake.h"
#include "dialogs/filesaveproblemdialog.h"
#include "foundation/kindcast.h"
#include "pinboard/commands.h"
#include "pinboard/labelshape.h"
#include "pinboard/pinboardctrl.h"
#include "pinboard/richtextshape.h"
#include "pinboard/scalingeditor.h"
#include "pinboard/tool/wordlist.h"
#include "projects/projectmanager.h"
#include "richtext/autostyles.h"
#include "richtext/defaultstylesheet.h"
#include "richtext/stylerecords.h"
#include "toolhost/accessors.h"
#include "toolhost/mainframeinterface.h"
#include "toolhost/settings.h"
#include "toolhost/settingshost.h"
#include "toolhost/windowhelpers.h"
#include "values/storedrecordvalue.h"
#include "values/typedstream.h"

#include <wx/app.h>
#include <wx/cmdproc.h>
#include <wx/stream.h>
#include <wx/datstrm.h>
#include <wx/docview.h>
#include <wx/filefn.h>
#include <wx/filehistory.h>
#include <wx/filename.h>
#include <wx/log.h>
#include <wx/mstream.h>
#include <wx/richtext/richtextstyles.h>
#include <wx/utils.h>
#include <wx/wfstream.h>

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <string>
#include <unistd.h>

wxIMPLEMENT_DYNAMIC_CLASS(qmPinboardDocument, wxDocument);

namespace
{
const int PinboardDocumentBaseSize = 12;
const wxChar* const PinboardToolName = wxT("Pinboard");

qmSettings* PinboardDocumentSettings()
{
    return qmGetSettingsHost().GetSettings();
}

bool PinboardAutoSaveOn()
{
    const qmSettings* settings = PinboardDocumentSettings();
    return settings ? settings->m_pinboardAutoSave : false;
}

void PinboardWriteLastFile(const wxString& path)
{
    if (pmProjectManager* manager = pmProjectManager::GetProjectManager())
        manager->WriteString(wxT("Pinboard/LastFile"), path);
}

void PinboardOfferFavourite(const wxString& path)
{
    // An auto-save copy is opened only to be recovered, under the board's own name; it goes at the next
    // save, so it is never a favourite.
    if (IsAutosaveFileName(path))
        return;
    const std::vector<qmMainFrame*> frames = qmGetMainFrames();
    if (!frames.empty())
        if (qmMainFrameInterface* frame = qmMainFrameAccess(frames.front()))
            frame->AddToFavourites(path);
}

void PinboardOpenProblem(const wxString& message, const wxString& path)
{
    const qmSettings* settings = PinboardDocumentSettings();
    qmMessageBox(message + wxT("\n") + path, settings ? settings->GetAppTitle() : wxString(wxT("Quillmere")),
                 wxOK | wxICON_EXCLAMATION, nullptr);
}
} // namespace

void qmPinboardData::OnBoardModified()
{
    if (m_document)
        m_document->Modify(true);
}

qmPinboardDocument::qmPinboardDocument() : m_board(this), m_lastSaveTime(wxGetLocalTime())
{
    std::srand(static_cast<unsigned>(std::time(nullptr)));
}

qmPinboardDocument::~qmPinboardDocument()
{
    // The board's notes may refer to the sheets while they go.
    m_board.GetShapes().Clear();
    // The document's processor, which OnCreate lent the board, goes with the document; a board that still
    // has its own (a document never created through OnCreate) deletes it itself.
    if (m_board.GetCommandProcessor() == GetCommandProcessor())
        m_board.SetCommandProcessor(nullptr, false);
    delete m_styleSheet;
    delete m_displayStyleSheet;
}

bool qmPinboardDocument::IsUntouched() const
{
    const wxCommandProcessor* processor = GetCommandProcessor();
    return !GetDocumentSaved() && !m_board.IsModified() && (!processor || processor->GetCommands().empty());
}

bool qmPinboardDocument::IsModified() const
{
    return wxDocument::IsModified() || m_board.IsModified();
}

void qmPinboardDocument::Modify(bool modified)
{
    wxDocument::Modify(modified);
    m_board.SetModified(modified);
    // The auto-save copy is made in idle time once it is due; a writer who then touches nothing makes no
    // event to bring that idle time.
    const qmSettings* settings = qmGetSettingsHost().GetSettings();
    if (modified && settings && settings->m_pinboardAutoSave)
    {
        const long due = m_lastSaveTime + 60L * settings->m_pinboardAutoSaveDuration + 1 - wxGetLocalTime();
        qmWakeIdleAfter(std::max(1L, due) * 1000);
    }
}

bool qmPinboardDocument::DeleteContents()
{
    m_name.clear();
    m_description.clear();
    m_copyright.clear();
    m_author.clear();
    m_address.clear();
    return true;
}

// ---- The file ----

bool qmPinboardDocument::WriteDocument(wxOutputStream& stream, wxDataOutputStream& dataStream)
{
    bool ok = m_board.Write(stream, dataStream);
    const std::pair<const wxChar*, const wxString*> texts[] = {{wxT("name"), &m_name},
                                                                {wxT("description"), &m_description},
                                                                {wxT("copyright"), &m_copyright},
                                                                {wxT("author"), &m_author},
                                                                {wxT("address"), &m_address}};
    for (const auto& text : texts)
        ok = ok && WriteVariantRecord(*text.second, text.first, stream, dataStream);
    if (m_styleSheet)
        ok = ok && WriteVariantRecord(wxString(), wxT("style-sheet"), stream, dataStream) &&
             WriteStyleSheet(m_styleSheet, stream, dataStream);
    ok = ok && wxWriteVariantEnd(stream, dataStream);
    return ok && stream.IsOk();
}

bool qmPinboardDocument::ReadDocument(wxInputStream& stream, wxDataInputStream& dataStream)
{
    if (!m_board.Read(stream, dataStream))
        return false;
    const int fileScaling = m_board.GetFontScaling();

    // A file that ends right after the board stream is whole (older files); one that breaks off inside
    // the document block is not.
    stream.Peek();
    const bool blockFollows = stream.GetLastError() == wxSTREAM_NO_ERROR;
    if (blockFollows)
    {
        wxVariant record;
        wxNamedValueRead status = wxNAMEDVALUE_RECORD;
        while (ReadVariantRecord(record, stream, dataStream, &status))
        {
            const wxString& name = record.GetName();
            const wxStoredRecordValue value(record, dataStream);
            if (name == wxT("name"))
                m_name = value.String();
            else if (name == wxT("description"))
                m_description = value.String();
            else if (name == wxT("copyright"))
                m_copyright = value.String();
            else if (name == wxT("author"))
                m_author = value.String();
            else if (name == wxT("address"))
                m_address = value.String();
            else if (name == wxT("style-sheet"))
            {
                if (!m_styleSheet)
                    m_styleSheet = new wxRichTextStyleSheet;
                if (!ReadStyleSheet(m_styleSheet, stream, dataStream, true))
                    return false;
            }
        }
        if (status != wxNAMEDVALUE_END || wxIsDataStreamDamaged(dataStream))
            return false;
    }
    RebuildStyleSheets(fileScaling);
    return true;
}

void qmPinboardDocument::RebuildStyleSheets(int previousScaling)
{
    if (!m_styleSheet)
    {
        m_styleSheet = new wxRichTextStyleSheet;
        CreateDefaultStyleSheet(m_styleSheet, PinboardDocumentBaseSize);
    }
    if (!m_displayStyleSheet)
        m_displayStyleSheet = new wxRichTextStyleSheet;
    m_displayStyleSheet->Copy(*m_styleSheet);
    const int scaling = GetPinboardFontSizeDelta(&m_board, PinboardDocumentBaseSize);
    m_board.SetFontScaling(scaling);
    SyncStyleSheetFontSize(m_styleSheet, m_displayStyleSheet, 0, scaling, false);
    for (wxPinboardShape* shape : m_board.GetShapes())
        if (auto* note = qmDynamicCast<wxRichTextPinboardShape>(shape))
        {
            wxAutomaticStylesHelper(&note->GetBuffer()).ApplyStyleSheet(m_displayStyleSheet);
            if (scaling != previousScaling)
            {
                AdjustPinboardBufferFontSizes(note->GetBuffer(), previousScaling, scaling);
                note->StoreContent();
            }
            note->InvalidateLayout();
        }
}

// ---- Opening and creating ----

wxString qmPinboardDocument::ReadPinboardFile(const wxString& path)
{
    if (!wxFileExists(path))
        return _("Sorry, cannot open this pinboard file.");
    {
        wxLogNull quiet;
        wxFileInputStream probe(path);
        if (!probe.IsOk())
            return _("Sorry, cannot open this pinboard  file.");
        wxDataInputStream data(probe, wxConvUTF8);
        wxString tag;
        if (!wxReadDataStreamStringChecked(data, true, tag) || (tag != wxT("pinboard") && tag != wxT("pinboard-utf8")))
            return _("Sorry, this is not a valid pinboard  file.");
    }
    bool read = false;
    {
        // Read from memory: the readers' bounds checks ask the stream for its length and position at every
        // record, which a file stream answers with system calls (well over a hundred a note).
        std::string bytes;
        if (qmReadWholeFile(path, bytes))
        {
            wxLogNull quiet;
            wxMemoryInputStream memory(bytes.data(), bytes.size());
            wxDataInputStream data(memory, wxConvUTF8);
            read = ReadDocument(memory, data);
        }
    }
    // Never shown half read, and so never saved over the file it came from.
    return read ? wxString() : wxString(_("Sorry, this pinboard file is damaged and cannot be opened."));
}

bool qmPinboardDocument::FileReads(const wxString& path, bool tell)
{
    qmPinboardDocument trial;
    const wxString problem = trial.ReadPinboardFile(path);
    if (!problem.empty() && tell)
        PinboardOpenProblem(problem, path);
    return problem.empty();
}

bool qmPinboardDocument::OnOpenDocument(const wxString& path)
{
    wxBusyCursor busy;
    const wxString problem = ReadPinboardFile(path);
    if (!problem.empty())
    {
        PinboardOpenProblem(problem, path);
        return false;
    }
    UpdateAllViews();
    Modify(false);
    SetDocumentSaved(true);
    PinboardOfferFavourite(path);
    return true;
}

wxString qmPinboardDocument::MakeNewPinboardName(const wxString& folder)
{
    wxString name = AppendPathComponent(folder, wxT("unnamed.qmp"));
    for (int n = 1; wxFileExists(name); ++n)
        name = AppendPathComponent(folder, wxString::Format(wxT("unnamed%d.qmp"), n));
    return name;
}

bool qmPinboardDocument::OnCreate(const wxString& path, long flags)
{
    if (!GetCommandProcessor())
        SetCommandProcessor(OnCreateCommandProcessor());
    m_board.SetCommandProcessor(GetCommandProcessor(), true);
    if (qmSettings* settings = PinboardDocumentSettings())
    {
        m_board.GetVisualProperties().Copy(settings->GetPinboardVisualProperties());
        m_board.GetVisualProperties().LoadBackgroundBitmap(false);
    }
    if (!m_styleSheet)
    {
        m_styleSheet = new wxRichTextStyleSheet;
        CreateDefaultStyleSheet(m_styleSheet, PinboardDocumentBaseSize);
        delete m_displayStyleSheet;
        m_displayStyleSheet = new wxRichTextStyleSheet(*m_styleSheet);
    }
    const bool isNew = (flags & wxDOC_NEW) != 0;
    if (isNew)
    {
        Modify(true);
        // Only the document counts as changed: the board's flag tells later whether the writer touched it.
        m_board.SetModified(false);
        wxString name = path;
        if (name.empty())
        {
            const qmSettings* settings = PinboardDocumentSettings();
            wxString folder = settings ? settings->m_documentDir : wxString();
            // An empty setting would put the file in the root folder, where nothing can be saved.
            if (folder.empty())
                folder = wxGetDocumentsFolderFromProfile();
            name = MakeNewPinboardName(folder);
        }
        SetFilename(name, false);
        const int scaling = GetPinboardFontSizeDelta(&m_board, PinboardDocumentBaseSize);
        m_board.SetFontScaling(scaling);
        SyncStyleSheetFontSize(m_styleSheet, m_displayStyleSheet, 0, scaling, false);
        // No auto-save copy yet: a board nobody has touched holds nothing to recover. The idle auto-save
        // writes and records one once there is work on it.
    }
    if (GetDocumentTemplate() && !wxDocument::OnCreate(path, flags))
        return false;
    UpdateAllViews();
    SetFilename(GetFilename(), true);
    if (!isNew)
    {
        PinboardWriteLastFile(path);
        // Only the pinboard's own manager (through its template): never the program's outline history.
        if (wxDocManager* manager = GetDocumentTemplate() ? GetDocumentManager() : nullptr)
            manager->AddFileToHistory(path);
    }
    return true;
}

// ---- Saving ----

bool qmPinboardDocument::WriteFileSafely(const wxString& path, bool keepBackup)
{
    qmSafeOutputFile out(path);
    if (!out.IsOk())
        return false;
    bool written = false;
    {
        // Written in large pieces: the stream's own buffer of 1 KiB makes a write call per kilobyte.
        wxBufferedOutputStream buffered(out.GetStream(), 1 << 16);
        wxDataOutputStream data(buffered, wxConvUTF8);
        written = WriteDocument(buffered, data);
        written = buffered.Close() && written;
    }
    if (!written)
        return false;
    if (keepBackup && wxFileExists(path))
    {
        // The old content stays under the backup name, made before the new file takes the target's place.
        const wxString backup = path + wxT(".bak");
        wxLogNull quiet;
        if (wxFileExists(backup))
            wxRemoveFile(backup);
        if (link(path.fn_str(), backup.fn_str()) != 0)
            wxCopyFile(path, backup, true);
    }
    return out.Commit();
}

bool qmPinboardDocument::SaveToFile(const wxString& path, bool keepBackup)
{
    if (path.empty() || (wxFileExists(path) && IsFileReadOnly(path)))
        return false;
    wxLogNull quiet;
    return WriteFileSafely(path, keepBackup);
}

wxWindow* qmPinboardDocument::PrepareSaveParent()
{
    if (wxPinboardCtrl* ctrl = m_board.GetCtrl())
    {
        ctrl->EndEdits();
        return GetDialogParent(ctrl);
    }
    return wxTheApp ? wxTheApp->GetTopWindow() : nullptr;
}

bool qmPinboardDocument::SaveAs()
{
    return qmDocumentSaveAs(*this);
}

bool qmPinboardDocument::OnSaveDocument(const wxString& path)
{
    wxWindow* parent = PrepareSaveParent();
    wxString target = path;
    bool movedElsewhere = false;
    for (;;)
    {
        bool saved = false;
        {
            wxBusyCursor busy;
            saved = SaveToFile(target, true);
        }
        if (saved)
            break;
        wxFileSaveProblemDialog dialog(_("Pinboard"), _("Pinboard files (*.qmp)|*.qmp"), target, parent,
                                       wxFileSaveProblemDialog::ID_DIALOG, _("File Saving Problem"),
                                       wxDefaultPosition, wxSize(267, 185), wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER);
        dialog.ShowModal();
        switch (dialog.GetChoice())
        {
        case wxFileSaveProblemDialog::ID_TRY_AGAIN:
            continue;
        case wxFileSaveProblemDialog::ID_CONTINUE:
            // Nothing was written: the document stays modified (an operation under way, such as closing,
            // stops), and its auto-save copy and record stay for recovery.
            m_keepAutoSaveOnClose = true;
            return false;
        case wxFileSaveProblemDialog::ID_SAVE_ELSEWHERE:
            target = dialog.GetNewLocation();
            movedElsewhere = true;
            continue;
        default:
            return false;
        }
    }
    // The board lives at the new location now: under the old name the next save would go back to the
    // place that failed, and the recent pinboards would offer the older file found there.
    if (movedElsewhere)
        qmDocumentTakeSavedName(*this, target);
    m_keepAutoSaveOnClose = false;
    Modify(false);
    SetDocumentSaved(true);
    PinboardWriteLastFile(target);
    if (PinboardAutoSaveOn())
    {
        qmGetSettingsHost().SetAutoSaveRecord(true, wxEmptyString, wxEmptyString, PinboardToolName);
        DeleteAutoSaveFile();
    }
    PinboardOfferFavourite(target);
    return true;
}

// ---- Auto-save ----

wxString qmPinboardDocument::GetAutoSavePath() const
{
    wxString name = GetFilename();
    name.Replace(wxT("\\"), wxT("/"));
    // Beside a copy that waits for the writer (it could not be opened at its offer), never over it.
    pmProjectManager* manager = pmProjectManager::GetProjectManager();
    return AvoidWaitingAutosaveCopies(manager ? manager->GetConfig() : nullptr, PinboardToolName,
                                      MakeAutosaveFileName(name));
}

bool qmPinboardDocument::AutoSave(bool notify)
{
    const wxString path = GetAutoSavePath();
    // The record comes first: a run killed while the copy is written leaves a record that names it (the
    // copy of an earlier due time, or none, which the next start clears), never a copy no record names.
    if (notify)
        qmGetSettingsHost().SetAutoSaveRecord(false, path, GetFilename(), PinboardToolName);
    // Noted as the program's before it is written, so that it is removed later and a file of its name that
    // the program did not write never is.
    pmProjectManager* manager = pmProjectManager::GetProjectManager();
    wxConfigBase* store = manager ? manager->GetConfig() : nullptr;
    NoteAutosaveCopyMade(store, path);
    if (!SaveToFile(path, false))
    {
        if (!wxFileExists(path))
            ForgetAutosaveCopyMade(store, path);
        if (notify && !wxFileExists(path))
            qmGetSettingsHost().SetAutoSaveRecord(true, wxEmptyString, wxEmptyString, PinboardToolName);
        return false;
    }
    m_autoSavePath = path;
    m_lastSaveTime = wxGetLocalTime();
    return true;
}

bool qmPinboardDocument::SaveAsNewDefaultBoard()
{
    // Quietly, at start-up: a board that cannot be written stays a new, unsaved one.
    if (!SaveToFile(GetFilename(), false))
        return false;
    Modify(false);
    SetDocumentSaved(true);
    if (wxCommandProcessor* processor = GetCommandProcessor())
        processor->ClearCommands();
    PinboardWriteLastFile(GetFilename());
    if (wxDocManager* manager = GetDocumentTemplate() ? GetDocumentManager() : nullptr)
        manager->AddFileToHistory(GetFilename());
    return true;
}

void qmPinboardDocument::TakeOverFromAutoSaveCopy(const wxString& copy, const wxString& path)
{
    SetFilename(path, true);
    SetDocumentSaved(false);
    Modify(true);
    m_autoSavePath = copy;
    PinboardWriteLastFile(path);
    if (wxFileExists(path))
        PinboardOfferFavourite(path);
    // Through the manager, which keeps its list in the store.
    if (wxDocManager* manager = GetDocumentTemplate() ? GetDocumentManager() : nullptr)
        if (wxFileHistory* history = manager->GetFileHistory())
        {
            for (size_t i = history->GetCount(); i-- > 0;)
                if (history->GetHistoryFile(i) == copy)
                    manager->RemoveFileFromHistory(i);
            if (wxFileExists(path))
                manager->AddFileToHistory(path);
        }
}

void qmPinboardDocument::DeleteAutoSaveFile()
{
    pmProjectManager* manager = pmProjectManager::GetProjectManager();
    RemoveAutosaveCopy(manager ? manager->GetConfig() : nullptr, m_autoSavePath);
    m_autoSavePath.clear();
}

bool qmPinboardDocument::OnCloseDocument()
{
    const bool closed = wxDocument::OnCloseDocument();
    if (m_keepAutoSaveOnClose)
        return closed;
    DeleteAutoSaveFile();
    qmGetSettingsHost().SetAutoSaveRecord(true, wxEmptyString, wxEmptyString, PinboardToolName);
    return closed;
}

// ---- Word tiles ----

bool qmPinboardDocument::AddWordTiles(const wxString& listName, wxPinboardShapes& notes)
{
    qmWordListDocument list;
    if (!list.Load(listName))
        return false;
    auto* command = new wxPinboardCommand(_("Add Word Tiles"), &m_board, nullptr, true);
    for (const wxString& word : list.GetWords())
    {
        auto* label = new wxSimpleLabelPinboardShape(word);
        m_board.AddShape(label);
        notes.Append(label);
        command->AddState(new wxPinboardCommandState(wxPINBOARD_STATE_ADD, nullptr, label));
    }
    if (m_board.GetCommandProcessor())
        m_board.GetCommandProcessor()->Submit(command);
    else
        delete command;
    return true;
}
