// The maker's generic application class, base of the program's application object: the program
// folder and paths resolved against it, the resource archive's loaders, and a simple log file.
//
// The derived application sets the program folder at start-up and supplies the archive path, the
// tool-tip setting and the settings load and save. Until the folder is set, relative paths resolve
// against an empty folder. The loaders read through the application's wxAppResources (set with
// wxAppResources::Set by the derived application); without one they answer false.
#pragma once

#include <wx/app.h>
#include <wx/string.h>

class wxBitmap;
class wxFileSystem;
class wxIcon;

class VeltraneApp : public wxApp
{
public:
    VeltraneApp();
    ~VeltraneApp() override;

    bool OnInit() override { return true; }
    int OnExit() override { return 0; }
    void OnFatalException() override {}

    wxString GetAppDir() const { return m_appDir; }
    void SetAppDir(const wxString& folder) { m_appDir = folder; }
    // An absolute path unchanged; otherwise joined below the program folder and normalised.
    wxString MakeAbsolutePath(const wxString& path) const;

    // ---- Slots the derived application supplies or inherits ----
    virtual wxString GetResourceArchivePath() const = 0;
    virtual bool UseToolTips() const = 0;
    virtual bool LoadResourceBitmap(wxBitmap& bitmap, const wxString& name, wxBitmapType type,
                                    bool registerInMemory = false);
    virtual bool LoadResourceIcon(wxIcon& icon, const wxString& name, wxBitmapType type,
                                  bool registerInMemory = false);
    virtual bool LoadResourceText(wxString& text, const wxString& name, bool registerInMemory = false);
    virtual bool ExtractResourceToFile(const wxString& name, const wxString& destinationPath);
    virtual bool LoadSettings() = 0;
    virtual bool SaveSettings() = 0;
    // Remembers the log file (relative names below the program folder) and deletes an existing one.
    virtual bool SetLogFile(const wxString& name);
    // Appends the text and a line end; false without a log file or when it cannot be opened.
    virtual bool LogToFile(const wxString& text);
    virtual void ForwardToHelper(const wxString& value);
    // folder + "/" + name (no separator for an empty folder).
    virtual wxString GetSupportFilePath(const wxString& folder, const wxString& name) const;

    const wxString& GetLogFileName() const { return m_logFileName; }
    wxFileSystem& GetFileSystem() { return *m_fileSystem; }

    // A request handler that ForwardToHelper passes values to; owned, may be null.
    class Delegate
    {
    public:
        virtual ~Delegate() = default;
        virtual void HandleRequest(const wxString& value) = 0;
    };
    void SetDelegate(Delegate* delegate);

protected:
    wxString m_appDir;
    Delegate* m_delegate = nullptr;
    wxFileSystem* m_fileSystem = nullptr;
    wxString m_logFileName;
};

// The path joined below the folder unless it is absolute, then normalised (dots, "~", absolute).
wxString qmMakeAbsoluteAppPath(const wxString& appDir, const wxString& path);
