/*
 * Keeps a list of named pictures read from image files and hands out their bitmaps by name.
 * qmGetIconManager makes the shared manager on the first call and fills it by scanning folders;
 * GetIconBitmap then finds an icon and has it decode its file when the picture is first wanted.
 * The settings writer and the clean-up at exit reach the same manager through
 * CardIconManagerInstance, which does not create one. The icons are plain pointers in a wxList
 * that does not delete its contents, so the list methods do the deleting.
 */
#include "outline/cards/cardicons.h"

#include "foundation/files/streamcopy.h"
#include "toolhost/settings.h"
#include "toolhost/settingshost.h"
#include "foundation/files/paths.h"
#include "images/imageblock.h"

#include <wx/config.h>
#include <wx/dir.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/image.h>
#include <wx/log.h>
#include <wx/module.h>
#include <wx/tokenzr.h>

#include <memory>

wxIMPLEMENT_CLASS(qmCardIcon, wxObject);
wxIMPLEMENT_CLASS(qmCardIconList, wxObject);
wxIMPLEMENT_CLASS(qmIconManager, wxObject);

namespace
{
// The name part and the extension of a file name without its folder. A name that is only an
// extension (".png") still has one: icons are made from such files, with an empty name.
void CardIconSplitFileName(const wxString& path, wxString& stem, wxString& extension)
{
    wxString name = path;
    name.Replace(wxT("\\"), wxT("/"));
    name = name.AfterLast('/');
    // The folder is already gone, so a dot in a folder name cannot count. The last dot decides:
    // "art.v2/red.star.png" gives "red.star" and "png", while "art.v2/star" gives "star" and no
    // extension.
    const size_t dot = name.find_last_of('.');
    if (dot == wxString::npos)
    {
        stem = name;
        extension.clear();
        return;
    }
    stem = name.Left(dot);
    extension = name.Mid(dot + 1);
}

int CardIconImageType(const wxString& fileName)
{
    wxString stem, extension;
    CardIconSplitFileName(fileName, stem, extension);
    if (extension.empty())
        return wxIMAGEBLOCK_TYPE_NONE;
    // The extension is set behind a fixed stem so that a bare ".png" is judged by its extension
    // like any other name.
    return GetImageTypeFromFilename(wxT("icon.") + extension);
}

std::unique_ptr<qmIconManager>& CardIconManagerInstance()
{
    static std::unique_ptr<qmIconManager> manager;
    return manager;
}

// The icon list goes into the settings whenever they are saved. Only a manager that exists is written:
// saving never scans the icon folder.
void CardIconsWriteSettings(wxConfigBase& config)
{
    if (const qmIconManager* manager = CardIconManagerInstance().get())
        manager->SaveToConfig(config);
}

// Icon pictures are toolkit objects: the manager goes while the toolkit still runs.
class qmIconManagerModule : public wxModule
{
public:
    bool OnInit() override
    {
        qmAddSettingsWriter(&CardIconsWriteSettings);
        return true;
    }
    void OnExit() override
    {
        // The writer goes first, so that no settings save can come upon a manager that is being
        // destroyed.
        qmRemoveSettingsWriter(&CardIconsWriteSettings);
        CardIconManagerInstance().reset();
    }

private:
    wxDECLARE_DYNAMIC_CLASS(qmIconManagerModule);
};
} // namespace

// The toolkit finds module classes through this registration and creates them at start-up; without
// it OnInit would not run and the settings writer would not be registered.
wxIMPLEMENT_DYNAMIC_CLASS(qmIconManagerModule, wxModule);

wxString qmMakeCardIconName(const wxString& fileName)
{
    wxString stem, extension;
    CardIconSplitFileName(fileName, stem, extension);
    if (!stem.empty())
        stem[0] = wxToupper(stem[0]);
    return stem;
}

bool qmIsCardIconFileName(const wxString& fileName)
{
    return CardIconImageType(fileName) != wxIMAGEBLOCK_TYPE_NONE;
}

// ---- qmCardIcon ----

void qmCardIcon::Copy(const qmCardIcon& icon)
{
    // Copying an icon onto itself would otherwise drop its picture.
    if (&icon == this)
        return;
    m_name = icon.m_name;
    m_fileName = icon.m_fileName;
    m_bitmap = wxNullBitmap;
}

bool qmCardIcon::LoadImage(wxImage& image) const
{
    if (m_fileName.empty() || !wxFileExists(m_fileName))
        return false;
    const int type = CardIconImageType(m_fileName);
    if (type == wxIMAGEBLOCK_TYPE_NONE)
        return false;
    wxLogNull quiet; // a broken icon file draws no icon; it is not worth a message on every paint
    return wxLoadImageFileChecked(m_fileName, image, static_cast<wxBitmapType>(type));
}

bool qmCardIcon::LoadBitmap(bool force)
{
    if (m_bitmap.IsOk() && !force)
        return true;
    wxImage image;
    // A failed forced reload answers false but leaves the earlier picture in place, since m_bitmap
    // is replaced only after the file has decoded.
    if (!LoadImage(image))
        return false;
    m_bitmap = wxBitmap(image);
    return m_bitmap.IsOk();
}

// ---- qmCardIconList ----

void qmCardIconList::Clear()
{
    // Clearing the wxList frees only its nodes, so the icons are deleted first, while the nodes
    // still lead to them.
    for (wxList::compatibility_iterator node = m_icons.GetFirst(); node; node = node->GetNext())
        delete static_cast<qmCardIcon*>(node->GetData());
    m_icons.Clear();
}

qmCardIcon* qmCardIconList::FindIcon(const wxString& name) const
{
    for (wxList::compatibility_iterator node = m_icons.GetFirst(); node; node = node->GetNext())
    {
        qmCardIcon* icon = static_cast<qmCardIcon*>(node->GetData());
        if (icon && icon->GetName() == name)
            return icon;
    }
    return nullptr;
}

qmCardIcon* qmCardIconList::GetIcon(int index) const
{
    if (index < 0 || index >= GetCount())
        return nullptr;
    return static_cast<qmCardIcon*>(m_icons.Item(index)->GetData());
}

int qmCardIconList::IndexOf(const wxString& name) const
{
    int index = 0;
    for (wxList::compatibility_iterator node = m_icons.GetFirst(); node; node = node->GetNext(), ++index)
    {
        const qmCardIcon* icon = static_cast<qmCardIcon*>(node->GetData());
        if (icon && icon->GetName() == name)
            return index;
    }
    return -1;
}

void qmCardIconList::AddIcon(qmCardIcon* icon)
{
    m_icons.Append(icon);
}

void qmCardIconList::RemoveIcon(qmCardIcon* icon)
{
    m_icons.DeleteObject(icon);
}

bool qmCardIconList::DeleteIcon(int index, bool deleteFile)
{
    qmCardIcon* icon = GetIcon(index);
    if (!icon)
        return false;
    if (deleteFile && !icon->GetFileName().empty() && wxFileExists(icon->GetFileName()))
    {
        wxLogNull quiet; // the icon goes from the list whether or not its file could be removed
        wxRemoveFile(icon->GetFileName());
    }
    m_icons.DeleteNode(m_icons.Item(index));
    delete icon;
    return true;
}

void qmCardIconList::Copy(const qmCardIconList& list)
{
    // Clear below would empty the source too if a list were copied onto itself.
    if (&list == this)
        return;
    Clear();
    for (wxList::compatibility_iterator node = list.m_icons.GetFirst(); node; node = node->GetNext())
        if (const qmCardIcon* icon = static_cast<qmCardIcon*>(node->GetData()))
            AddIcon(new qmCardIcon(*icon));
}

void qmCardIconList::Merge(const qmCardIconList& list)
{
    if (&list == this)
        return;
    for (wxList::compatibility_iterator node = list.m_icons.GetFirst(); node; node = node->GetNext())
    {
        const qmCardIcon* icon = static_cast<qmCardIcon*>(node->GetData());
        // FindIcon searches this list as it grows, so a name that occurs twice in the other list
        // is added once: merging "Star", "Moon", "Moon" into a list that holds "Star" adds one
        // "Moon".
        if (icon && !FindIcon(icon->GetName()))
            AddIcon(new qmCardIcon(*icon));
    }
}

// ---- qmIconManager ----

wxBitmap qmIconManager::GetIconBitmap(const wxString& name)
{
    qmCardIcon* icon = FindIcon(name);
    if (!icon || !icon->LoadBitmap(false))
        return wxNullBitmap;
    return icon->GetBitmap();
}

wxString qmIconManager::GetIconFolder()
{
    if (const qmSettings* settings = qmGetSettingsHost().GetSettings())
        return settings->GetCustomIconFolder();
    // Without the application's settings the folder is where they would put it.
    return qmSettings().GetCustomIconFolder();
}

void qmIconManager::LoadFromFolders(const wxString& folderList, const wxString& folder)
{
    Clear();
    wxString folders = folderList;
    // The list "a;b" with the folder "c" is scanned as "a;b;c", and an empty list leaves just "c".
    // Empty parts are passed over below.
    if (!folders.empty())
        folders += wxT(";");
    folders += folder;
    wxStringTokenizer parts(folders, wxT(";"), wxTOKEN_RET_EMPTY_ALL);
    while (parts.HasMoreTokens())
    {
        const wxString part = parts.GetNextToken();
        if (part.empty() || !wxDirExists(part))
            continue;
        wxDir dir(part);
        if (!dir.IsOpened())
            continue;
        wxString entry;
        for (bool more = dir.GetFirst(&entry, wxEmptyString, wxDIR_DEFAULT | wxDIR_HIDDEN); more;
             more = dir.GetNext(&entry))
        {
            // Names already listed are not checked for: two folders that both hold "star.png" give
            // two icons called "Star", and FindIcon answers the one from the earlier folder.
            if (qmIsCardIconFileName(entry))
                AddIcon(new qmCardIcon(qmMakeCardIconName(entry), wxJoinPath(part, entry)));
        }
    }
}

void qmIconManager::SaveToConfig(wxConfigBase& config) const
{
    // Nothing here removes the entries of a longer earlier list; the count keeps LoadFromConfig
    // from reading them. When five icons shrink to three, Name3 and Name4 may remain in the store,
    // but only 0 to 2 are read.
    config.Write(wxT("Icons/Count"), static_cast<long>(GetCount()));
    for (int i = 0; i < GetCount(); ++i)
    {
        const qmCardIcon* icon = GetIcon(i);
        config.Write(wxString::Format(wxT("Icons/Name%d"), i), icon ? icon->GetName() : wxString());
        config.Write(wxString::Format(wxT("Icons/Filename%d"), i), icon ? icon->GetFileName() : wxString());
    }
}

void qmIconManager::LoadFromConfig(wxConfigBase& config)
{
    // The store is outside input: a count far beyond any icon folder is not followed.
    const long maxStoredIcons = 10000;
    long count = 0;
    config.Read(wxT("Icons/Count"), &count, 0L);
    // A missing count reads as 0, and with a negative one the loop does not run.
    count = wxMin(count, maxStoredIcons);
    for (long i = 0; i < count; ++i)
    {
        wxString name, fileName;
        config.Read(wxString::Format(wxT("Icons/Name%ld"), i), &name);
        config.Read(wxString::Format(wxT("Icons/Filename%ld"), i), &fileName);
        if (!fileName.empty() && wxFileExists(fileName))
            AddIcon(new qmCardIcon(name, fileName));
    }
}

qmIconManager& qmGetIconManager()
{
    std::unique_ptr<qmIconManager>& manager = CardIconManagerInstance();
    if (!manager)
    {
        manager.reset(new qmIconManager);
        // The folder is scanned only when the manager is made; a later call answers the same list,
        // so a file put there afterwards needs another load or an AddIcon.
        manager->LoadFromFolders(wxEmptyString, qmIconManager::GetIconFolder());
    }
    return *manager;
}
