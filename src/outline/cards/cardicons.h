// Card icons: small pictures, one image file each, kept in one custom icon folder that every project
// shares. A tag names its icon; the card drawing, the reports and the tag dialogs find the icon by that
// name in the application's one icon manager.
//
// Lists own their icons: pointers stay valid only while the list holds them. Names compare exactly,
// letter case included; finds answer the first match in list order. A copied icon carries the name and
// the file, never the picture, which each icon decodes once on first use and keeps.
#pragma once

#include <wx/bitmap.h>
#include <wx/list.h>
#include <wx/object.h>
#include <wx/string.h>

class wxConfigBase;
class wxImage;

class qmCardIcon : public wxObject
{
public:
    qmCardIcon() = default;
    qmCardIcon(const wxString& name, const wxString& fileName) : m_name(name), m_fileName(fileName) {}
    qmCardIcon(const qmCardIcon& icon) : wxObject() { Copy(icon); }
    qmCardIcon& operator=(const qmCardIcon& icon)
    {
        Copy(icon);
        return *this;
    }
    // Name and file name only; this icon's picture is dropped so that it reloads from the new file.
    void Copy(const qmCardIcon& icon);

    const wxString& GetName() const { return m_name; }
    void SetName(const wxString& name) { m_name = name; }
    const wxString& GetFileName() const { return m_fileName; }
    void SetFileName(const wxString& fileName) { m_fileName = fileName; }
    const wxBitmap& GetBitmap() const { return m_bitmap; }

    // Decodes the file (type from its extension) into the kept picture unless one is already there
    // (or force). False for a missing, unreadable or unknown file; the next call tries again.
    bool LoadBitmap(bool force = false);
    // Decodes the file into the caller's image; whether that image is valid afterwards.
    bool LoadImage(wxImage& image) const;

private:
    wxString m_name;
    wxString m_fileName;
    wxBitmap m_bitmap;

    wxDECLARE_CLASS(qmCardIcon);
};

class qmCardIconList : public wxObject
{
public:
    qmCardIconList() = default;
    qmCardIconList(const qmCardIconList& list) : wxObject() { Copy(list); }
    ~qmCardIconList() override { Clear(); }
    qmCardIconList& operator=(const qmCardIconList& list)
    {
        Copy(list);
        return *this;
    }

    void Clear();
    qmCardIcon* FindIcon(const wxString& name) const;
    qmCardIcon* GetIcon(int index) const;
    int IndexOf(const wxString& name) const;
    int GetCount() const { return static_cast<int>(m_icons.GetCount()); }
    // The list takes ownership.
    void AddIcon(qmCardIcon* icon);
    // Takes the icon out without deleting it; the caller owns it afterwards.
    void RemoveIcon(qmCardIcon* icon);
    // Removes and deletes the icon at the index, first deleting its file when asked (a failure to
    // delete the file is ignored). False for an index out of range.
    bool DeleteIcon(int index, bool deleteFile);
    // Copies of the other list's icons in its order, replacing this list's.
    void Copy(const qmCardIconList& list);
    // Appends copies of the other list's icons whose names this list lacks.
    void Merge(const qmCardIconList& list);

private:
    wxList m_icons;

    wxDECLARE_CLASS(qmCardIconList);
};

// The application's card icons. The application keeps exactly one (qmGetIconManager); windows that
// show icons point straight at its list.
class qmIconManager : public wxObject
{
public:
    qmIconManager() = default;

    qmCardIconList& GetIconList() { return m_icons; }
    const qmCardIconList& GetIconList() const { return m_icons; }

    void Clear() { m_icons.Clear(); }
    void FreeIcons() { Clear(); }
    qmCardIcon* FindIcon(const wxString& name) const { return m_icons.FindIcon(name); }
    qmCardIcon* GetIcon(int index) const { return m_icons.GetIcon(index); }
    int IndexOf(const wxString& name) const { return m_icons.IndexOf(name); }
    int GetCount() const { return m_icons.GetCount(); }
    void AddIcon(qmCardIcon* icon) { m_icons.AddIcon(icon); }
    void RemoveIcon(qmCardIcon* icon) { m_icons.RemoveIcon(icon); }
    bool DeleteIcon(int index, bool deleteFile) { return m_icons.DeleteIcon(index, deleteFile); }

    // The picture of the named icon, decoded on first use; an invalid bitmap when there is no such icon
    // or its file does not decode. This is what the card drawing asks for.
    wxBitmap GetIconBitmap(const wxString& name);

    // The custom icon folder: "Icons" in the user data folder.
    static wxString GetIconFolder();

    // Empties the list, then lists the image files of every folder named in the ";"-separated folder
    // list and of the folder (hidden entries included, in the order the file system gives them). Each
    // file whose extension names a picture type we read becomes an icon named after the file without
    // its extension, first letter upper-cased. Folders that do not exist are skipped.
    void LoadFromFolders(const wxString& folderList, const wxString& folder);
    void LoadIcons(const wxString& folderList, const wxString& folder) { LoadFromFolders(folderList, folder); }

    // "Icons/Count", then "Icons/Name%d" and "Icons/Filename%d" for each icon in list order.
    void SaveToConfig(wxConfigBase& config) const;
    void SaveSettings(wxConfigBase& config) const { SaveToConfig(config); }
    // Appends the stored icons whose files exist; the list is not emptied first.
    void LoadFromConfig(wxConfigBase& config);
    void LoadSettings(wxConfigBase& config) { LoadFromConfig(config); }

private:
    qmCardIconList m_icons;

    wxDECLARE_CLASS(qmIconManager);
    wxDECLARE_NO_COPY_CLASS(qmIconManager);
};

// The icon name a picture file gets: its name without folder and extension, first letter upper-cased
// ("red star.png" gives "Red star", ".png" gives ""). Empty extension text when the file has none.
wxString qmMakeCardIconName(const wxString& fileName);
// Whether the file's extension names a picture type that icons can be made from (any letter case).
bool qmIsCardIconFileName(const wxString& fileName);

// The application's icon manager. Made on first use and filled from the custom icon folder then, so the
// icons are exactly the image files of that folder; emptied and destroyed when the program ends.
qmIconManager& qmGetIconManager();
