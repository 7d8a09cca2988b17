// Records of auto-saved copies, kept in a group of the configuration store: key "AutoSave%d", value
// the file's path, "|" and the path of its auto-saved copy.
#pragma once
#include <wx/arrstr.h>
#include <wx/string.h>

class wxConfigBase;

// The default auto-saved copy of a file: its folder, its name without extension, "-autosave", a dot
// and its extension ("notes.txt" -> "notes-autosave.txt", "notes" -> "notes-autosave.").
wxString MakeAutosaveFileName(const wxString& path);

// The auto-saved copy of a document whose copy is always a file of its tool's kind, whatever it was opened
// from: a name with the kind's own extension, exactly as written, gives its stem, "-autosave" and that
// extension ("Tale.pvk" -> "Tale-autosave.pvk"); any other name is kept whole and gets ".autosave" and the
// extension ("Tale" -> "Tale.autosave.pvk", "Harbour.v1" -> "Harbour.v1.autosave.pvk"). The two forms never
// meet, so the copies of two documents whose names differ never share a name.
wxString MakeKindAutosaveFileName(const wxString& path, const wxString& ownExtension);

// Notes (or rewrites) the record of a file; an empty copy path means the default one. The store's
// path is set to the group and back to ".." afterwards. Always true.
bool AddAutosaveRecord(const wxString& group, wxConfigBase& config, const wxString& path,
                       const wxString& copyPath = wxEmptyString);
bool AddAutosaveRecord(const wxString& group, wxConfigBase* config, const wxString& path,
                       const wxString& copyPath = wxEmptyString);

// Removes the record of a file, if there is one. Always true.
bool RemoveAutosaveRecord(const wxString& group, wxConfigBase& config, const wxString& path);
bool RemoveAutosaveRecord(const wxString& group, wxConfigBase* config, const wxString& path);

// The key of the file's record in the store's current group (exact comparison); empty when none.
wxString FindAutosaveKey(wxConfigBase& config, const wxString& path);
wxString FindAutosaveKey(wxConfigBase* config, const wxString& path);

// Reads every record of the group into two parallel lists (file paths, auto-saved copies); a value
// without "|" gives an empty copy. True when at least one record was read.
bool LoadAutosaveRecords(const wxString& group, wxConfigBase& config, wxArrayString& paths, wxArrayString& copies);
bool LoadAutosaveRecords(const wxString& group, wxConfigBase* config, wxArrayString& paths, wxArrayString& copies);

// Retires an auto-saved copy: removes the copy and the temporary files its saves left (those of a save
// that was killed; a save still running keeps its own). A file of that name the program did not write (see
// IsAutosaveCopyOfOurs, asked of the store) is left alone. True when no copy is left. Without a store the
// application's global one is asked; a tool that holds the store itself passes it, as the global one is gone
// at the program's last steps.
bool RemoveAutosaveCopy(const wxString& copyPath);
bool RemoveAutosaveCopy(wxConfigBase* config, const wxString& copyPath);

// The auto-saved copies the program writes, listed in the store's group "/AutoSaveMade" (one entry per copy,
// its path), so that a file that merely has a copy's name (a writer's own document, "Notes.autosave.pvk" or a
// copy kept by hand and worked on) is never written over or removed as if it were one. A tool notes its copy
// before it writes it; removing the copy forgets it. A null store does nothing.
void NoteAutosaveCopyMade(wxConfigBase* config, const wxString& copyPath);
void ForgetAutosaveCopyMade(wxConfigBase* config, const wxString& copyPath);
// Whether the program may write over or remove the file at copyPath as its own copy: no file is there, the
// program noted it as made, or a tool's record ("/Files/AutoSaveFile<kind>") or the waiting copies name it
// (copies of earlier versions, made before the list was kept). Without a store nothing can tell, and every
// file is taken for a copy, as before.
bool IsAutosaveCopyOfOurs(wxConfigBase* config, const wxString& copyPath);

// Whether an auto-saved copy is older than the file it stands for: the file was saved after the copy was
// written, so the copy holds nothing the file lacks and is never offered over it. False when either is
// missing. Compared to the nanosecond where the file system keeps it.
bool IsAutosaveCopyOutdated(const wxString& copyPath, const wxString& path);

// Whether the file's name is one an auto-saved copy is given ("notes-autosave.txt", "notes.autosave.pvk", or
// "notes-autosave-2.txt" beside a copy that waits).
bool IsAutosaveFileName(const wxString& path);

// Auto-saved copies that could not be opened when they were offered. Each waits on disk, offered again at
// every start, until it opens or the writer declines it; the tools' own records (one running copy per
// tool) are free again meanwhile. Listed per kind of file in the store's group "/AutoSaveWaiting/<kind>",
// one entry per copy: its path, "|" and the path of the file it belongs to. A null store does nothing and
// holds nothing.
void AddWaitingAutosaveCopy(wxConfigBase* config, const wxString& kind, const wxString& copyPath, const wxString& path);
void RemoveWaitingAutosaveCopy(wxConfigBase* config, const wxString& kind, const wxString& copyPath);
// The waiting copies of the kind, in the order they were added, with the files they belong to.
void LoadWaitingAutosaveCopies(wxConfigBase* config, const wxString& kind, wxArrayString& copies, wxArrayString& paths);
bool IsWaitingAutosaveCopy(wxConfigBase* config, const wxString& kind, const wxString& copyPath);
// Where a tool writes the auto-saved copy it would write to copyPath: there, unless a copy of that name
// waits or a file there is not the program's copy (IsAutosaveCopyOfOurs); then beside it under the first of
// "name-autosave-2.ext", "-3" ... that is free in the same way. A waiting copy, or a writer's file named like
// a copy, is never written over.
wxString AvoidWaitingAutosaveCopies(wxConfigBase* config, const wxString& kind, const wxString& copyPath);

// The question that offers again, at a start, a copy that waits: it was kept because it could not be
// opened at an earlier offer, so it tells nothing about how the last run ended (a clean exit comes
// between). The copy's path, then the file it belongs to; No removes the copy, and the question says so.
wxString WaitingAutosaveCopyQuestion(const wxString& copyPath, const wxString& path);
