/*
 * Describes toolbars as lists of tools, controls and separators, and builds real toolbars from the
 * enabled ones. The owner calls StartFilling, then NextItem until it answers false, adding each
 * item with AddCurrentToolToToolBar or AddControlToToolBar. A cursor, a pending separator flag and
 * a count of additions carry the state between these calls. Save and Load keep the user's choices
 * in a configuration under keys joined to a prefix. The manager owns several such descriptions and
 * saves or loads them together.
 */
#include "controls/toolbarcustomisation.h"

#include "controls/namedimagelist.h"
#include "foundation/ui/displayscale.h"

#include <wx/aui/auibar.h>
#include <wx/confbase.h>
#include <wx/control.h>
#include <wx/image.h>
#include <wx/intl.h>
#include <wx/listimpl.cpp>
#include <wx/toolbar.h>

// The bodies of the two list classes need wx/listimpl.cpp, included above.
WX_DEFINE_LIST(wxToolBarCustomisationInfoItemList);
WX_DEFINE_LIST(wxToolBarCustomisationInfoList);

namespace {

// A configuration key below the prefix; an empty prefix gives the bare key.
wxString ToolBarCustomisationJoinKey(const wxString& prefix, const wxString& key)
{
    // Prefix "Bars" and key "Enabled" give "Bars/Enabled".
    return prefix.empty() ? key : prefix + "/" + key;
}

wxString ToolBarCustomisationItemKey(const wxToolBarCustomisationInfoItem& item)
{
    // An item named "Bold" is stored as "Bold Enabled". The name is the only link to the stored
    // setting: renaming an item loses it, and items of the same name share it.
    return item.GetName() + " Enabled";
}

// Reads a boolean, changing the value only when the key is present.
void ToolBarCustomisationReadFlag(wxConfigBase& config, const wxString& key, bool& value)
{
    bool stored = value;
    if (config.Read(key, &stored, value))
        value = stored;
}

// The item's picture for a toolbar whose tool bitmap size is given; invalid when none is found.
wxBitmap ToolBarCustomisationPictureFor(wxMultiSizeBitmap& bitmaps, const wxSize& toolSize)
{
    // A negative width is wxDefaultSize, meaning the toolbar has no tool size set; the default
    // picture is then used unscaled.
    if (toolSize.x < 0)
    {
        const wxBitmap* picture = bitmaps.GetDefaultBitmap();
        return picture ? *picture : wxBitmap();
    }
    const int index = bitmaps.FindOrCreateSize(toolSize);
    if (index == -1)
        return wxBitmap();
    // Size entries may answer a neighbouring width; a toolbar wants its own tool size.
    const wxBitmap& picture = bitmaps.GetBitmapAt(index);
    // Only the width decides. For tools of 24 by 24, a picture 16 wide is rescaled, while one of
    // 24 by 20 is used as it is.
    return picture.GetWidth() == toolSize.x ? picture : wxRescaleBitmapTo(picture, toolSize);
}

} // namespace

// ---- wxToolBarCustomisationInfoItem ----

void wxToolBarCustomisationInfoItem::Copy(const wxToolBarCustomisationInfoItem& other)
{
    // A field added to the class has to be added here too, or Copy leaves it unchanged.
    m_type = other.m_type;
    m_id = other.m_id;
    m_kind = other.m_kind;
    m_enabled = other.m_enabled;
    m_bitmaps = other.m_bitmaps;
    m_disabledBitmap = other.m_disabledBitmap;
    m_label = other.m_label;
    m_name = other.m_name;
    m_shortHelp = other.m_shortHelp;
    m_longHelp = other.m_longHelp;
}

bool wxToolBarCustomisationInfoItem::HasBitmap() const
{
    // There may be no default bitmap at all, so the pointer is tested before the picture.
    const wxBitmap* picture = m_bitmaps.GetDefaultBitmap();
    return picture && picture->IsOk();
}

// ---- wxToolBarCustomisationInfo ----

wxToolBarCustomisationInfo::wxToolBarCustomisationInfo(const wxString& name) : m_name(name)
{
    // Makes the list the owner of its items, so that clearing it deletes them.
    m_items.DeleteContents(true);
}

wxToolBarCustomisationInfo::wxToolBarCustomisationInfo(const wxToolBarCustomisationInfo& other) : wxObject()
{
    // Ownership is a setting of each list and is not carried over by Copy, so it is set here as
    // well.
    m_items.DeleteContents(true);
    Copy(other);
}

wxToolBarCustomisationInfo::~wxToolBarCustomisationInfo()
{
    ClearItems();
}

// Takes over the name, the flags and a separate copy of every item. The toolbar pointers and the
// insertion position are left alone, and ClearItems puts the cursor back to the start.
void wxToolBarCustomisationInfo::Copy(const wxToolBarCustomisationInfo& other)
{
    // Without this, ClearItems would delete the very items about to be copied.
    if (this == &other)
        return;
    ClearItems();
    m_name = other.m_name;
    m_shown = other.m_shown;
    m_labelsAllowed = other.m_labelsAllowed;
    m_usingLabels = other.m_usingLabels;
    for (const auto* item : other.m_items)
        m_items.Append(new wxToolBarCustomisationInfoItem(*item));
}

// Creates the item, places it and returns it. The list keeps ownership, so the pointer is good
// only until the items are cleared.
wxToolBarCustomisationInfoItem* wxToolBarCustomisationInfo::AddItem(int id, const wxString& name,
                                                                    const wxString& label,
                                                                    const wxMultiSizeBitmap& bitmaps,
                                                                    const wxBitmap& disabledBitmap, int kind,
                                                                    const wxString& shortHelp,
                                                                    const wxString& longHelp, int type)
{
    auto* item = new wxToolBarCustomisationInfoItem;
    item->SetType(type);
    item->SetId(id);
    item->SetKind(kind);
    item->SetBitmaps(bitmaps);
    item->SetDisabledBitmap(disabledBitmap);
    item->SetLabel(label);
    item->SetName(name);
    // The tip falls back to the translated name, or to the name itself where no translation
    // exists.
    item->SetShortHelp(shortHelp.empty() ? wxGetTranslation(name) : shortHelp);
    item->SetLongHelp(longHelp);

    const int count = GetItemCount();
    // New items go behind the insertion position; a negative one, or one at or past the last item,
    // means appending. With 5 items and position 1, the new item gets index 2.
    if (m_insertionPosition < 0 || m_insertionPosition >= count - 1)
        m_items.Append(item);
    else
        m_items.Insert(size_t(m_insertionPosition + 1), item);
    // Moves along with the item just placed, so a series of additions keeps its order: the next
    // one in that example gets index 3. A negative position stays as it is and goes on appending.
    if (m_insertionPosition >= 0)
        ++m_insertionPosition;
    return item;
}

// Normal, check and radio tools differ only in the item kind, which is stored here and handed to
// the toolbar's AddTool during the fill.
wxToolBarCustomisationInfoItem* wxToolBarCustomisationInfo::AddToolItem(int id, const wxString& name,
                                                                        const wxString& label,
                                                                        const wxMultiSizeBitmap& bitmaps,
                                                                        const wxString& shortHelp,
                                                                        const wxString& longHelp)
{
    return AddItem(id, name, label, bitmaps, wxNullBitmap, wxITEM_NORMAL, shortHelp, longHelp,
                   wxTOOLBAR_CUSTOMISATION_TOOL);
}

wxToolBarCustomisationInfoItem* wxToolBarCustomisationInfo::AddCheckToolItem(int id, const wxString& name,
                                                                             const wxString& label,
                                                                             const wxMultiSizeBitmap& bitmaps,
                                                                             const wxString& shortHelp,
                                                                             const wxString& longHelp)
{
    return AddItem(id, name, label, bitmaps, wxNullBitmap, wxITEM_CHECK, shortHelp, longHelp,
                   wxTOOLBAR_CUSTOMISATION_TOOL);
}

wxToolBarCustomisationInfoItem* wxToolBarCustomisationInfo::AddRadioToolItem(int id, const wxString& name,
                                                                             const wxString& label,
                                                                             const wxMultiSizeBitmap& bitmaps,
                                                                             const wxString& shortHelp,
                                                                             const wxString& longHelp)
{
    return AddItem(id, name, label, bitmaps, wxNullBitmap, wxITEM_RADIO, shortHelp, longHelp,
                   wxTOOLBAR_CUSTOMISATION_TOOL);
}

// A control gets neither label nor picture. The item only holds its place; the real control is
// passed to AddControlToToolBar during the fill.
wxToolBarCustomisationInfoItem* wxToolBarCustomisationInfo::AddControlItem(int id, const wxString& name,
                                                                           const wxString& shortHelp,
                                                                           const wxString& longHelp)
{
    return AddItem(id, name, wxEmptyString, wxMultiSizeBitmap(), wxNullBitmap, wxITEM_NORMAL, shortHelp,
                   longHelp, wxTOOLBAR_CUSTOMISATION_CONTROL);
}

wxToolBarCustomisationInfoItem* wxToolBarCustomisationInfo::AddSeparatorItem()
{
    // All separators share the id -2, so looking up that id finds just the first of them.
    auto* item = AddItem(-2, wxEmptyString, wxEmptyString, wxMultiSizeBitmap(), wxNullBitmap, wxITEM_NORMAL,
                         wxEmptyString, wxEmptyString, wxTOOLBAR_CUSTOMISATION_SEPARATOR);
    // A separator has no name, so it has no default tip either.
    item->SetShortHelp(wxEmptyString);
    return item;
}

// Answers the first exact match. Separators have empty names, so an empty name can find one.
wxToolBarCustomisationInfoItem* wxToolBarCustomisationInfo::FindItemByName(const wxString& name) const
{
    for (auto* item : m_items)
        if (item->GetName() == name)
            return item;
    return nullptr;
}

wxToolBarCustomisationInfoItem* wxToolBarCustomisationInfo::FindItemById(int id) const
{
    for (auto* item : m_items)
        if (item->GetId() == id)
            return item;
    return nullptr;
}

// Separators are counted too, so the index fits the same list that m_cursor walks.
int wxToolBarCustomisationInfo::FindItemIndexById(int id) const
{
    int position = 0;
    for (const auto* item : m_items)
    {
        if (item->GetId() == id)
            return position;
        ++position;
    }
    return -1;
}

int wxToolBarCustomisationInfo::GetEnabledCount() const
{
    int count = 0;
    // A separator counts as well when its own flag is set.
    for (const auto* item : m_items)
        if (item->IsEnabled())
            ++count;
    return count;
}

void wxToolBarCustomisationInfo::ClearItems()
{
    // The list deletes its items here, so pointers from the Add and Find methods become invalid.
    m_items.Clear();
    // Back before the first item, so that GetCurrentItem answers null instead of reaching into the
    // emptied list.
    m_cursor = -1;
}

// ---- Filling ----

void wxToolBarCustomisationInfo::ResetFill()
{
    // NextItem steps forward before it looks, so -1 makes it begin with item 0.
    m_cursor = -1;
    m_pendingSeparator = false;
    m_addedCount = 0;
}

void wxToolBarCustomisationInfo::StartFilling(wxToolBar* toolBar)
{
    // Kept for the length of one fill; NextItem drops it when the items run out, so the loop
    // should run until it answers false.
    m_toolBar = toolBar;
    ResetFill();
}

void wxToolBarCustomisationInfo::StartFilling(wxAuiToolBar* toolBar)
{
    // The plain toolbar is asked first wherever an item is added, so this one is used only while
    // m_toolBar is null.
    m_auiToolBar = toolBar;
    ResetFill();
}

// Advances to the next enabled item that is not a separator, remembering whether a separator was
// passed on the way. For Bold, separator, a disabled Print, separator, Save, the calls stop at
// Bold and then at Save, and the two separators become one.
bool wxToolBarCustomisationInfo::NextItem()
{
    const int count = GetItemCount();
    while (++m_cursor < count)
    {
        const wxToolBarCustomisationInfoItem* item = GetItem(m_cursor);
        if (item->IsSeparator())
            m_pendingSeparator = true;
        else if (item->IsEnabled())
            return true;
    }
    // Parked just behind the last item: further calls answer false again and GetCurrentItem gives
    // null.
    m_cursor = count;
    // The owner may destroy and rebuild its toolbar before the next fill.
    m_toolBar = nullptr;
    m_auiToolBar = nullptr;
    return false;
}

wxToolBarCustomisationInfoItem* wxToolBarCustomisationInfo::GetCurrentItem() const
{
    // There is no current item before the first NextItem or after the last one.
    if (m_cursor < 0 || m_cursor >= GetItemCount())
        return nullptr;
    return GetItem(m_cursor);
}

bool wxToolBarCustomisationInfo::IsCurrentTool() const
{
    // This query and the ones below answer false when there is no current item.
    const auto* item = GetCurrentItem();
    return item && item->GetType() == wxTOOLBAR_CUSTOMISATION_TOOL;
}

bool wxToolBarCustomisationInfo::IsCurrentSeparator() const
{
    const auto* item = GetCurrentItem();
    return item && item->IsSeparator();
}

bool wxToolBarCustomisationInfo::IsCurrentControl() const
{
    const auto* item = GetCurrentItem();
    return item && item->GetType() == wxTOOLBAR_CUSTOMISATION_CONTROL;
}

bool wxToolBarCustomisationInfo::IsCurrentEnabled() const
{
    const auto* item = GetCurrentItem();
    return item && item->IsEnabled();
}

// Must run before the item itself is added, so that a waiting separator lands in front of it.
// Since separators wait for a following item, none is left at the end of the toolbar.
bool wxToolBarCustomisationInfo::BeginAddingCurrent()
{
    // Neither pointer is set outside a fill, so nothing can be added then.
    if (!m_toolBar && !m_auiToolBar)
        return false;
    // Before the first addition a separator is dropped, so the toolbar does not begin with one.
    if (m_pendingSeparator && m_addedCount > 0)
    {
        if (m_toolBar)
            m_toolBar->AddSeparator();
        else
            m_auiToolBar->AddSeparator();
    }
    ++m_addedCount;
    m_pendingSeparator = false;
    return true;
}

bool wxToolBarCustomisationInfo::AddCurrentToolToPlainToolBar(const wxToolBarCustomisationInfoItem& item)
{
    const wxBitmap picture = ToolBarCustomisationPictureFor(item.GetBitmaps(), m_toolBar->GetToolBitmapSize());
    // Without a usable picture the tool is left out and the caller gets false.
    if (!picture.IsOk())
        return false;
    return m_toolBar->AddTool(item.GetId(), item.GetLabel(), picture, item.GetDisabledBitmap(),
                              wxItemKind(item.GetKind()), item.GetShortHelp(), item.GetLongHelp()) != nullptr;
}

bool wxToolBarCustomisationInfo::AddCurrentToolToAuiToolBar(const wxToolBarCustomisationInfoItem& item)
{
    const wxBitmap picture = ToolBarCustomisationPictureFor(item.GetBitmaps(), m_auiToolBar->GetToolBitmapSize());
    if (!picture.IsOk())
        return false;
    // The last argument is the client data, which is not used here.
    m_auiToolBar->AddTool(item.GetId(), item.GetLabel(), picture, item.GetDisabledBitmap(),
                          wxItemKind(item.GetKind()), item.GetShortHelp(), item.GetLongHelp(), nullptr);
    return true;
}

bool wxToolBarCustomisationInfo::AddCurrentToolToToolBar()
{
    const wxToolBarCustomisationInfoItem* item = GetCurrentItem();
    // The item is tested first, so without a current item neither a separator nor the count is
    // touched.
    if (!item || !BeginAddingCurrent())
        return false;
    // Realize is not called here; the owner does that once the toolbar is filled.
    return m_toolBar ? AddCurrentToolToPlainToolBar(*item) : AddCurrentToolToAuiToolBar(*item);
}

bool wxToolBarCustomisationInfo::AddControlToToolBar(wxControl* control)
{
    // The current item is not consulted, so the caller must pass the control that belongs to it. A
    // null control leaves the waiting separator for the next item.
    if (!control || !BeginAddingCurrent())
        return false;
    if (m_toolBar)
        return m_toolBar->AddControl(control) != nullptr;
    // This branch is reached only with m_auiToolBar set, because BeginAddingCurrent has refused
    // the case of no toolbar.
    m_auiToolBar->AddControl(control, wxEmptyString);
    return true;
}

// Answers the size of a picture that really exists, where possible, so that tools need no
// rescaling. The wanted size is first scaled for the window's display, and the first item stands
// for all the others.
wxSize wxToolBarCustomisationInfo::GetBestToolBitmapSize(const wxSize& size, const wxWindow* window) const
{
    const wxSize scaled = wxScaleSizeForDPI(size, window);
    if (GetItemCount() > 0)
    {
        wxMultiSizeBitmap& bitmaps = GetItem(0)->GetBitmaps();
        const int index = bitmaps.FindBestSizeIndex(scaled);
        if (index != -1)
        {
            const wxBitmap& picture = bitmaps.GetBitmapAt(index);
            // A broken picture is reported as a zero size and does not fall through to the general
            // icon size.
            return picture.IsOk() ? picture.GetSize() : wxSize(0, 0);
        }
    }
    // Reached when there are no items, or when the first one offers no size, as with a control.
    return wxGetBestIconSize(scaled);
}

// ---- Configuration ----

bool wxToolBarCustomisationInfo::Save(const wxString& prefix, wxConfigBase& config) const
{
    // The toolbar's own key is plain "Enabled". Item keys have the item's name and a space in
    // front, so the two do not clash.
    config.Write(ToolBarCustomisationJoinKey(prefix, "Enabled"), m_shown);
    config.Write(ToolBarCustomisationJoinKey(prefix, "UsingLabels"), m_usingLabels);
    for (const auto* item : m_items)
        if (!item->IsSeparator())
            config.Write(ToolBarCustomisationJoinKey(prefix, ToolBarCustomisationItemKey(*item)), item->IsEnabled());
    return true;
}

// Changes only what the configuration holds; anything absent keeps its present value. Call it
// after the items have been added, since it goes through the existing ones and later additions are
// not looked up.
bool wxToolBarCustomisationInfo::Load(const wxString& prefix, wxConfigBase& config)
{
    ToolBarCustomisationReadFlag(config, ToolBarCustomisationJoinKey(prefix, "Enabled"), m_shown);
    ToolBarCustomisationReadFlag(config, ToolBarCustomisationJoinKey(prefix, "UsingLabels"), m_usingLabels);
    for (auto* item : m_items)
    {
        // Save writes no key for a separator, so there is none to read.
        if (item->IsSeparator())
            continue;
        // Starts from the present flag, which a missing key then leaves in force.
        bool enabled = item->IsEnabled();
        ToolBarCustomisationReadFlag(config, ToolBarCustomisationJoinKey(prefix, ToolBarCustomisationItemKey(*item)),
                                     enabled);
        item->SetEnabled(enabled);
    }
    return true;
}

// ---- wxToolBarCustomisationManager ----

wxToolBarCustomisationManager::~wxToolBarCustomisationManager()
{
    ClearInfos();
}

// The manager takes ownership and deletes the info in ClearInfos. Each info may therefore be added
// only once and must come from new. Null is ignored.
void wxToolBarCustomisationManager::AddInfo(wxToolBarCustomisationInfo* info)
{
    if (info)
        m_infos.Append(info);
}

// Answers the first info with exactly that name, or null; the manager still owns it.
wxToolBarCustomisationInfo* wxToolBarCustomisationManager::FindInfo(const wxString& name) const
{
    for (auto* info : m_infos)
        if (info->GetName() == name)
            return info;
    return nullptr;
}

// Gives the position of the same info that FindInfo would return, or -1.
int wxToolBarCustomisationManager::FindInfoIndex(const wxString& name) const
{
    int position = 0;
    for (const auto* info : m_infos)
    {
        if (info->GetName() == name)
            return position;
        ++position;
    }
    return -1;
}

void wxToolBarCustomisationManager::ClearInfos()
{
    // The infos are deleted by hand, so the list must not be set to delete its contents too, or
    // Clear would delete them again.
    for (auto* info : m_infos)
        delete info;
    m_infos.Clear();
}

bool wxToolBarCustomisationManager::SaveAll(const wxString& prefix, wxConfigBase& config) const
{
    // Each info gets a group of its own: prefix "Bars" and an info named "Format" give
    // "Bars/Format/Enabled". Infos of the same name would overwrite each other's settings.
    for (const auto* info : m_infos)
        info->Save(ToolBarCustomisationJoinKey(prefix, info->GetName()), config);
    return true;
}

bool wxToolBarCustomisationManager::LoadAll(const wxString& prefix, wxConfigBase& config)
{
    // Uses the same keys as SaveAll, so the prefix must match. Only infos already added are
    // loaded.
    for (auto* info : m_infos)
        info->Load(ToolBarCustomisationJoinKey(prefix, info->GetName()), config);
    return true;
}
