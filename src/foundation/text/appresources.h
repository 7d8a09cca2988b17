#pragma once
#include <wx/object.h>
#include <wx/string.h>
#include <wx/arrstr.h>
#include <wx/gdicmn.h>

class wxBitmap;
class wxIcon;
class wxImage;
class wxFileSystem;

// The program's pictures, HTML page templates and word lists: entries of the zip archive of
// the user-interface language ("en_GB/quillmere.bin" below the program folder), read through the
// wxWidgets file system at "<archive URL>#zip:<entry>". For pictures and whole texts, a loose
// file of the same relative name below the resource folder stands in when the archive does not
// yield the entry, so single resources can be replaced without rebuilding the archive.
class wxAppResources : public wxObject
{
public:
    wxAppResources();
    ~wxAppResources() override;

    // Stores the resource folder and the archive name (absolute, or relative to the folder)
    // and makes the file system that reads the archive. When the language folder named holds no
    // archive, the one of the same name in the "en_GB" folder beside it is used. True.
    bool Init(const wxString& resourceFolder, const wxString& archiveName);
    bool SetArchive(const wxString& resourceFolder, const wxString& archiveName)
    {
        return Init(resourceFolder, archiveName);
    }

    wxString GetResourceFolder() const { return m_resourceFolder; }
    // The folder, a "/" unless the folder ends with one or the name begins with one, the name.
    wxString GetLooseFilePath(const wxString& name) const;
    // The archive name when it is absolute, else its loose-file path.
    wxString GetArchivePath() const;
    wxString GetArchiveURL() const;
    // The archive URL, "#zip:", the entry name.
    wxString GetResourceLocation(const wxString& name) const;

    // Each loader answers whether it succeeded. With registerInMemory set, what was loaded is
    // also added to the memory file system under the plain entry name, for HTML to refer to.
    // A picture loader leaves a valid picture passed in alone when the entry does not open.
    virtual bool LoadBitmap(wxBitmap& bitmap, const wxString& name, wxBitmapType type,
                            bool registerInMemory = false);
    // Loads only when the bitmap passed in is not valid; rescales an archive picture for the
    // display when the display's scale factor is greater than the threshold.
    virtual bool LoadScaledBitmap(wxBitmap& bitmap, const wxString& name, wxBitmapType type,
                                  double scaleThreshold, bool registerInMemory = false);
    virtual bool LoadIcon(wxIcon& icon, const wxString& name, wxBitmapType type, bool registerInMemory = false);
    virtual bool LoadImage(wxImage& image, const wxString& name, wxBitmapType type,
                           bool registerInMemory = false);
    // The whole entry as text: UTF-8, else Latin-1 (a loose file: UTF-8 only). The text is
    // left unchanged when neither the entry nor a loose file can be read.
    virtual bool LoadText(wxString& text, const wxString& name, bool registerInMemory = false);
    // The same as a result: empty when neither the entry nor a loose file can be read.
    wxString LoadText(const wxString& name)
    {
        wxString text;
        LoadText(text, name);
        return text;
    }
    // Copies the entry's bytes into the target file (through a temporary file renamed over it).
    virtual bool ExtractToFile(const wxString& name, const wxString& targetPath);
    // The entry's non-empty lines (byte-order mark honoured, else UTF-8); no loose-file fall-back.
    virtual bool LoadLines(const wxString& name, wxArrayString& lines);

    // The application's instance, for code that cannot reach the application object (the
    // multi-size artwork). Set returns the previous one; the caller keeps ownership.
    static wxAppResources* Get();
    static wxAppResources* Set(wxAppResources* resources);

private:
    // Opens the entry and reads it whole (up to a cap). False when the entry does not open;
    // readOk tells whether the bytes arrived whole.
    bool ReadEntry(const wxString& name, std::string& bytes, bool& readOk) const;
    // Decodes the named entry into bitmap (scaled up for the display when its scale factor is above
    // scaleThreshold), falling back to the loose file when the archive gives nothing usable.
    void DecodeBitmapEntry(wxBitmap& bitmap, const wxString& name, wxBitmapType type, bool scale,
                           double scaleThreshold) const;
    bool LooseFileExists(const wxString& name) const;
    void UseFallbackLanguageIfMissing();

    wxString m_resourceFolder;
    wxString m_archiveName;
    wxFileSystem* m_fileSystem = nullptr;

    wxDECLARE_CLASS(wxAppResources);
    wxDECLARE_NO_COPY_CLASS(wxAppResources);
};
