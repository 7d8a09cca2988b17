// What the outline document's file handling and life need of the application above the model: the
// settings it writes, the autosave record, message boxes, the new-project dialogs, the main window, the
// outline view's pending edits, the standard structures and the Final Draft and text converters.
//
// The model declares this interface and the subsystems above it implement it, so the model links none of
// them. Each adds its services (qmAddPlotweaveDocumentServices) and the rule of toolhost/hooklist.h holds:
// services answer the requests they override, and the base class's methods hand every other request to
// the services added next. After the last the built-in answers hold: message boxes are wxMessageBox,
// a setting the settings object holds is written into it and any other to the global wxConfig when there
// is one, the autosave record goes to that wxConfig (written through to its file at once), the new-project dialogs are accepted unchanged, the converters fail and say so, and
// the standard structures are built in (one level "Scene"; two levels "Act" and "Scene").
#pragma once

#include <wx/string.h>

class WXDLLIMPEXP_FWD_BASE wxObject;
class WXDLLIMPEXP_FWD_CORE wxWindow;
class qmPlotweaveDocument;
class qmPlotweaveSheet;
class qmPlotweaveLevel;
class qmStructureDefinition;

class qmPlotweaveDocumentServices
{
public:
    virtual ~qmPlotweaveDocumentServices() = default;

    // The caption of the outline's open messages (the settings' application title).
    virtual wxString GetAppTitle() const;
    // The folder background picture paths are stored relative to (the user data folder).
    virtual wxString GetUserDataDir() const;
    // A path for a new project named so, in the documents folder, not yet taken ("name.pvk", "name1.pvk",
    // ...); the settings also note it as the last file.
    virtual wxString MakeNewProjectFilename(const wxString& projectName) const;
    wxString MakeNewProjectFilePath(const wxString& projectName) const { return MakeNewProjectFilename(projectName); }
    virtual void WriteSettingString(const wxString& key, const wxString& value);
    // Writes "Files/AutoSaveFile" + tool and "Files/AutoSaveFor" + tool, or removes both when clear, and
    // flushes the store: the record must outlive a crash of the program, which is what it is for.
    virtual void SetAutoSaveRecord(bool clear, const wxString& autoSavePath, const wxString& documentPath,
                                   const wxString& toolName);
    virtual int ShowMessage(const wxString& message, const wxString& caption, long style, wxWindow* parent);

    // The new-project wizard (window id 8470) applied to the document; false when cancelled.
    virtual bool RunNewProjectWizard(qmPlotweaveDocument* document, wxWindow* parent);
    // The sheet properties dialog for the sheet; false unless closed with OK.
    virtual bool ShowSheetPropertiesDialog(qmPlotweaveDocument* document, qmPlotweaveSheet* sheet, wxWindow* parent,
                                           const wxString& title);
    virtual void AddToFavourites(const wxString& path);
    virtual void ApplyPlotweaveFonts(qmPlotweaveDocument* document);
    // The outline view writes its open edits into the document.
    virtual void CommitAllEdits(qmPlotweaveDocument* document);
    // The outline view (and its card canvas) show the level.
    virtual void SetViewCurrentLevel(qmPlotweaveDocument* document, qmPlotweaveLevel* level);

    // The application's standard structure definitions: 1 the second, anything else the first.
    virtual void GetStandardStructureDefinition(int which, qmStructureDefinition& definition) const;

    // The Final Draft conversions: false when the file was not converted, after telling the writer why
    // (the caller adds nothing). The built-in ones convert nothing and say that the program cannot yet.
    virtual bool ImportFDXToOutline(const wxString& path, qmPlotweaveDocument* document, wxWindow* parent);
    // With reset the screenplay's element settings are made afresh from the style sheet and the default
    // elements (an export); without it, kept as the document has them (saving under a ".fdx" name).
    virtual bool ExportOutlineToFDX(const wxString& path, qmPlotweaveDocument* document, wxWindow* parent,
                                    bool reset);
    // The first import preset used automatically whose pattern matches the path, or null.
    virtual wxObject* FindAutomaticImportPreset(const wxString& path) const;
    // The text import dialog (id 24300) for the path; the preset chosen, or null when cancelled.
    virtual wxObject* ChooseImportPreset(const wxString& path, wxWindow* parent);
    virtual bool ImportTextToOutline(const wxString& path, qmPlotweaveDocument* document, wxObject* preset,
                                     wxWindow* parent);

protected:
    // The services added after these ones; null after the last (the built-in answers).
    qmPlotweaveDocumentServices* NextServices() const;
};

// Services that hand every request they do not answer to services set with SetNext, for services kept
// outside the added ones; without SetNext they hand on as the base class does.
class qmPlotweaveForwardingDocumentServices : public qmPlotweaveDocumentServices
{
public:
    void SetNext(qmPlotweaveDocumentServices* next) { m_next = next; }
    qmPlotweaveDocumentServices* GetNext() const { return m_next; }

    wxString GetAppTitle() const override { return Next().GetAppTitle(); }
    wxString GetUserDataDir() const override { return Next().GetUserDataDir(); }
    wxString MakeNewProjectFilename(const wxString& projectName) const override
    {
        return Next().MakeNewProjectFilename(projectName);
    }
    void WriteSettingString(const wxString& key, const wxString& value) override
    {
        Next().WriteSettingString(key, value);
    }
    void SetAutoSaveRecord(bool clear, const wxString& autoSavePath, const wxString& documentPath,
                           const wxString& toolName) override
    {
        Next().SetAutoSaveRecord(clear, autoSavePath, documentPath, toolName);
    }
    int ShowMessage(const wxString& message, const wxString& caption, long style, wxWindow* parent) override
    {
        return Next().ShowMessage(message, caption, style, parent);
    }
    bool RunNewProjectWizard(qmPlotweaveDocument* document, wxWindow* parent) override
    {
        return Next().RunNewProjectWizard(document, parent);
    }
    bool ShowSheetPropertiesDialog(qmPlotweaveDocument* document, qmPlotweaveSheet* sheet, wxWindow* parent,
                                   const wxString& title) override
    {
        return Next().ShowSheetPropertiesDialog(document, sheet, parent, title);
    }
    void AddToFavourites(const wxString& path) override { Next().AddToFavourites(path); }
    void ApplyPlotweaveFonts(qmPlotweaveDocument* document) override { Next().ApplyPlotweaveFonts(document); }
    void CommitAllEdits(qmPlotweaveDocument* document) override { Next().CommitAllEdits(document); }
    void SetViewCurrentLevel(qmPlotweaveDocument* document, qmPlotweaveLevel* level) override
    {
        Next().SetViewCurrentLevel(document, level);
    }
    void GetStandardStructureDefinition(int which, qmStructureDefinition& definition) const override
    {
        Next().GetStandardStructureDefinition(which, definition);
    }
    bool ImportFDXToOutline(const wxString& path, qmPlotweaveDocument* document, wxWindow* parent) override
    {
        return Next().ImportFDXToOutline(path, document, parent);
    }
    bool ExportOutlineToFDX(const wxString& path, qmPlotweaveDocument* document, wxWindow* parent,
                            bool reset) override
    {
        return Next().ExportOutlineToFDX(path, document, parent, reset);
    }
    wxObject* FindAutomaticImportPreset(const wxString& path) const override
    {
        return Next().FindAutomaticImportPreset(path);
    }
    wxObject* ChooseImportPreset(const wxString& path, wxWindow* parent) override
    {
        return Next().ChooseImportPreset(path, parent);
    }
    bool ImportTextToOutline(const wxString& path, qmPlotweaveDocument* document, wxObject* preset,
                             wxWindow* parent) override
    {
        return Next().ImportTextToOutline(path, document, preset, parent);
    }

private:
    qmPlotweaveDocumentServices& Next() const;

    qmPlotweaveDocumentServices* m_next = nullptr;
};

// Adds services (not owned; adding them twice keeps one entry); removing them leaves the others.
void qmAddPlotweaveDocumentServices(qmPlotweaveDocumentServices* services);
void qmRemovePlotweaveDocumentServices(qmPlotweaveDocumentServices* services);
// Makes the services the only ones (null: none, the built-in ones answer); returns the first added before.
qmPlotweaveDocumentServices* qmSetPlotweaveDocumentServices(qmPlotweaveDocumentServices* services);
// The services added first, which hand on what they do not answer; the built-in ones without any.
qmPlotweaveDocumentServices& qmGetPlotweaveDocumentServices();
