// Descriptions of the toolbars a user may customise, and the manager that holds them.
//
// The application registers one wxToolBarCustomisationInfo per toolbar at start-up, loads the
// user's choices into it from the configuration and saves them at exit. A window fills its
// toolbar from the description with the fill protocol:
//
//     info->StartFilling(toolbar);
//     while (info->NextItem())
//         if (info->IsCurrentTool()) info->AddCurrentToolToToolBar();
//         else if (info->IsCurrentControl()) info->AddControlToToolBar(MakeControl(...));
//     toolbar->Realize();
//
// Separators are added only between two added items, so a toolbar never starts or ends with
// one and runs collapse into one. The targets are forgotten when NextItem reaches the end, so
// a description never writes into a toolbar that its owner has since destroyed.
#pragma once

#include "foundation/ui/multisizebitmap.h"

#include <wx/bitmap.h>
#include <wx/list.h>
#include <wx/object.h>
#include <wx/string.h>

class wxAuiToolBar;
class wxConfigBase;
class wxControl;
class wxToolBar;
class wxWindow;

// Item types of a toolbar description.
enum wxToolBarCustomisationItemType
{
    wxTOOLBAR_CUSTOMISATION_TOOL = 1,
    wxTOOLBAR_CUSTOMISATION_SEPARATOR = 2,
    wxTOOLBAR_CUSTOMISATION_CONTROL = 3
};

class wxToolBarCustomisationInfoItem : public wxObject
{
public:
    wxToolBarCustomisationInfoItem() = default;
    wxToolBarCustomisationInfoItem(const wxToolBarCustomisationInfoItem& other) : wxObject() { Copy(other); }
    wxToolBarCustomisationInfoItem& operator=(const wxToolBarCustomisationInfoItem& other)
    {
        if (this != &other)
            Copy(other);
        return *this;
    }

    void Copy(const wxToolBarCustomisationInfoItem& other);
    // Whether the first size entry of the pictures loads as a valid bitmap.
    bool HasBitmap() const;

    int GetType() const { return m_type; }
    void SetType(int type) { m_type = type; }
    bool IsSeparator() const { return m_type == wxTOOLBAR_CUSTOMISATION_SEPARATOR; }
    int GetId() const { return m_id; }
    void SetId(int id) { m_id = id; }
    int GetKind() const { return m_kind; }
    void SetKind(int kind) { m_kind = kind; }
    bool GetEnabled() const { return m_enabled; }
    bool IsEnabled() const { return m_enabled; }
    void SetEnabled(bool enabled) { m_enabled = enabled; }
    wxMultiSizeBitmap& GetBitmaps() const { return m_bitmaps; }
    void SetBitmaps(const wxMultiSizeBitmap& bitmaps) { m_bitmaps = bitmaps; }
    const wxBitmap& GetDisabledBitmap() const { return m_disabledBitmap; }
    void SetDisabledBitmap(const wxBitmap& bitmap) { m_disabledBitmap = bitmap; }
    const wxString& GetLabel() const { return m_label; }
    void SetLabel(const wxString& label) { m_label = label; }
    // The untranslated name that keys the item in the configuration.
    const wxString& GetName() const { return m_name; }
    void SetName(const wxString& name) { m_name = name; }
    const wxString& GetShortHelp() const { return m_shortHelp; }
    void SetShortHelp(const wxString& help) { m_shortHelp = help; }
    const wxString& GetLongHelp() const { return m_longHelp; }
    void SetLongHelp(const wxString& help) { m_longHelp = help; }

private:
    int m_type = wxTOOLBAR_CUSTOMISATION_TOOL;
    int m_id = -1;
    int m_kind = 0;
    bool m_enabled = true;
    // Pictures load on first use, which a const look-up may trigger.
    mutable wxMultiSizeBitmap m_bitmaps;
    wxBitmap m_disabledBitmap;
    wxString m_label;
    wxString m_name;
    wxString m_shortHelp;
    wxString m_longHelp;
};

WX_DECLARE_LIST(wxToolBarCustomisationInfoItem, wxToolBarCustomisationInfoItemList);

class wxToolBarCustomisationInfo : public wxObject
{
public:
    explicit wxToolBarCustomisationInfo(const wxString& name = wxEmptyString);
    wxToolBarCustomisationInfo(const wxToolBarCustomisationInfo& other);
    ~wxToolBarCustomisationInfo() override;
    wxToolBarCustomisationInfo& operator=(const wxToolBarCustomisationInfo& other)
    {
        if (this != &other)
            Copy(other);
        return *this;
    }

    // Replaces the items, name and flags by copies of the other's; the fill state stays.
    void Copy(const wxToolBarCustomisationInfo& other);

    // Building. An empty short help becomes the translated name. Items go at the insertion
    // position (appended at -1; after that position otherwise, which then moves on by one).
    wxToolBarCustomisationInfoItem* AddItem(int id, const wxString& name, const wxString& label,
                                            const wxMultiSizeBitmap& bitmaps, const wxBitmap& disabledBitmap,
                                            int kind, const wxString& shortHelp, const wxString& longHelp,
                                            int type);
    wxToolBarCustomisationInfoItem* AddToolItem(int id, const wxString& name, const wxString& label,
                                                const wxMultiSizeBitmap& bitmaps,
                                                const wxString& shortHelp = wxEmptyString,
                                                const wxString& longHelp = wxEmptyString);
    wxToolBarCustomisationInfoItem* AddCheckToolItem(int id, const wxString& name, const wxString& label,
                                                     const wxMultiSizeBitmap& bitmaps,
                                                     const wxString& shortHelp = wxEmptyString,
                                                     const wxString& longHelp = wxEmptyString);
    wxToolBarCustomisationInfoItem* AddRadioToolItem(int id, const wxString& name, const wxString& label,
                                                     const wxMultiSizeBitmap& bitmaps,
                                                     const wxString& shortHelp = wxEmptyString,
                                                     const wxString& longHelp = wxEmptyString);
    wxToolBarCustomisationInfoItem* AddControlItem(int id, const wxString& name,
                                                   const wxString& shortHelp = wxEmptyString,
                                                   const wxString& longHelp = wxEmptyString);
    wxToolBarCustomisationInfoItem* AddSeparatorItem();

    // Inspecting.
    int GetItemCount() const { return int(m_items.GetCount()); }
    wxToolBarCustomisationInfoItem* GetItem(int position) const { return m_items.Item(position)->GetData(); }
    wxToolBarCustomisationInfoItem* FindItemByName(const wxString& name) const;
    wxToolBarCustomisationInfoItem* FindItemById(int id) const;
    int FindItemIndexById(int id) const;
    // Items shown, separators included.
    int GetEnabledCount() const;
    void ClearItems();

    const wxString& GetName() const { return m_name; }
    wxToolBarCustomisationInfoItemList& GetItems() { return m_items; }
    const wxToolBarCustomisationInfoItemList& GetItems() const { return m_items; }
    bool GetShown() const { return m_shown; }
    bool IsShown() const { return m_shown; }
    void SetShown(bool shown) { m_shown = shown; }
    bool GetLabelsAllowed() const { return m_labelsAllowed; }
    void SetLabelsAllowed(bool allowed) { m_labelsAllowed = allowed; }
    bool GetUsingLabels() const { return m_usingLabels; }
    void SetUsingLabels(bool usingLabels) { m_usingLabels = usingLabels; }
    int GetInsertionPosition() const { return m_insertionPosition; }
    void SetInsertionPosition(int position) { m_insertionPosition = position; }

    // The fill protocol (see the top of this file).
    void StartFilling(wxToolBar* toolBar);
    void StartFilling(wxAuiToolBar* toolBar);
    // Moves to the next shown tool or control; false at the end, which also detaches both targets.
    bool NextItem();
    wxToolBarCustomisationInfoItem* GetCurrentItem() const;
    bool IsCurrentTool() const;
    bool IsCurrentSeparator() const;
    bool IsCurrentControl() const;
    bool IsCurrentEnabled() const;
    // False when there is no target, when the picture cannot be found or the toolbar refused
    // the tool; the item still counts as added for the separator rule.
    bool AddCurrentToolToToolBar();
    bool AddControlToToolBar(wxControl* control);
    wxToolBar* GetTargetToolBar() const { return m_toolBar; }
    wxAuiToolBar* GetTargetAuiToolBar() const { return m_auiToolBar; }

    // The picture size a toolbar should use: the first item's best size entry for the design
    // size scaled for the window, else the best icon size.
    wxSize GetBestToolBitmapSize(const wxSize& size, const wxWindow* window = nullptr) const;
    wxSize GetToolBitmapSize(const wxSize& size, const wxWindow* window = nullptr) const
    {
        return GetBestToolBitmapSize(size, window);
    }

    // "<prefix>/Enabled", "<prefix>/UsingLabels" and "<prefix>/<item name> Enabled" for each tool
    // and control; an empty prefix gives the bare keys. Missing keys leave the values alone.
    bool Save(const wxString& prefix, wxConfigBase& config) const;
    bool Load(const wxString& prefix, wxConfigBase& config);
    bool Save(const wxString& prefix, wxConfigBase* config) const { return config && Save(prefix, *config); }
    bool Load(const wxString& prefix, wxConfigBase* config) { return config && Load(prefix, *config); }

private:
    void ResetFill();
    // The pending separator rule shared by tools and controls; false without a target.
    bool BeginAddingCurrent();
    bool AddCurrentToolToPlainToolBar(const wxToolBarCustomisationInfoItem& item);
    bool AddCurrentToolToAuiToolBar(const wxToolBarCustomisationInfoItem& item);

    wxString m_name;
    wxToolBarCustomisationInfoItemList m_items;
    int m_cursor = -1;
    bool m_pendingSeparator = false;
    int m_addedCount = 0;
    bool m_shown = true;
    bool m_labelsAllowed = false;
    bool m_usingLabels = false;
    wxToolBar* m_toolBar = nullptr;
    wxAuiToolBar* m_auiToolBar = nullptr;
    int m_insertionPosition = -1;
};

WX_DECLARE_LIST(wxToolBarCustomisationInfo, wxToolBarCustomisationInfoList);

class wxToolBarCustomisationManager : public wxObject
{
public:
    wxToolBarCustomisationManager() = default;
    ~wxToolBarCustomisationManager() override;
    wxToolBarCustomisationManager(const wxToolBarCustomisationManager&) = delete;
    wxToolBarCustomisationManager& operator=(const wxToolBarCustomisationManager&) = delete;

    // Takes ownership.
    void AddInfo(wxToolBarCustomisationInfo* info);
    wxToolBarCustomisationInfo* FindInfo(const wxString& name) const;
    int FindInfoIndex(const wxString& name) const;
    wxToolBarCustomisationInfo* GetInfo(int position) const { return m_infos.Item(position)->GetData(); }
    int GetCount() const { return int(m_infos.GetCount()); }
    void ClearInfos();
    wxToolBarCustomisationInfoList& GetInfos() { return m_infos; }

    // Each description under "<prefix>/<name>" (the bare name for an empty prefix).
    bool SaveAll(const wxString& prefix, wxConfigBase& config) const;
    bool LoadAll(const wxString& prefix, wxConfigBase& config);
    bool SaveSettings(const wxString& prefix, wxConfigBase& config) const { return SaveAll(prefix, config); }
    bool LoadSettings(const wxString& prefix, wxConfigBase& config) { return LoadAll(prefix, config); }
    bool SaveAll(const wxString& prefix, wxConfigBase* config) const { return config && SaveAll(prefix, *config); }
    bool LoadAll(const wxString& prefix, wxConfigBase* config) { return config && LoadAll(prefix, *config); }
    bool SaveSettings(const wxString& prefix, wxConfigBase* config) const { return SaveAll(prefix, config); }
    bool LoadSettings(const wxString& prefix, wxConfigBase* config) { return LoadAll(prefix, config); }

private:
    wxToolBarCustomisationInfoList m_infos;
};
