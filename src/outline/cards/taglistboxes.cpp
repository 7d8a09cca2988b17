/*
 * Draws the rows of two HTML list boxes, one for icons and one for tags, and handles their check
 * marks. RefreshList takes the row count from the list the owner has set, and OnGetItem turns a
 * row into an HTML table when the base class asks for it. A left click in the check zone goes
 * through a shared hit test, flips the name in the checked set, repaints and sends the toggle
 * event. The check pictures belong to the class and not to one list, so each constructor acquires
 * them and the matching destructor releases them.
 */
#include "outline/cards/taglistboxes.h"

#include "controls/toolchecklistbox.h"
#include "foundation/files/fileurl.h"
#include "foundation/text/textescapes.h"
#include "foundation/ui/displayscale.h"
#include "outline/cards/cardicons.h"
#include "outline/model/cardtags.h"

#include <wx/filesys.h>
#include <wx/fs_mem.h>
#include <wx/log.h>

namespace
{
// The check zone of a row, in pixels at 96 dpi.
const int kTagListBoxesToggleZone = 25;

// The two check pictures one list box class keeps in the memory file system while any list of the
// class exists.
struct TagListBoxesCheckPictures
{
    const wxString checkedName;
    const wxString uncheckedName;
    int users = 0;

    // Counts the lists and makes the pictures for the first one alone. With two lists open users
    // is 2; closing one leaves 1 and the pictures stay, closing the other gives 0 and Release
    // removes them.
    void Acquire(wxWindow* window)
    {
        if (users++ > 0)
            return;
        // The handler serves the whole application and stays after Release, so it is added just
        // when nothing answers "memory:" paths yet.
        if (!wxFileSystem::HasHandlerForPath(wxT("memory:") + checkedName))
            wxFileSystem::AddHandler(new wxMemoryFSHandler);
        wxBitmap checked, unchecked;
        wxMakeCheckBoxPictures(window, checked, unchecked);
        wxLogNull quiet; // a name left over from an earlier list is replaced
        // AddFile refuses a name that is already loaded, so both names are removed first. Removing
        // a name that is not there logs an error, which the wxLogNull above swallows.
        wxMemoryFSHandler::RemoveFile(checkedName);
        wxMemoryFSHandler::RemoveFile(uncheckedName);
        wxMemoryFSHandler::AddFile(checkedName, checked, wxBITMAP_TYPE_PNG);
        wxMemoryFSHandler::AddFile(uncheckedName, unchecked, wxBITMAP_TYPE_PNG);
    }
    void Release()
    {
        // The first test stops an unmatched call before it can take the count below zero, which
        // would make the next Acquire miscount.
        if (users <= 0 || --users > 0)
            return;
        wxLogNull quiet;
        wxMemoryFSHandler::RemoveFile(checkedName);
        wxMemoryFSHandler::RemoveFile(uncheckedName);
    }
};

// The icon list never shows its pictures, but keeps them apart from the toolbar list's
// "checked.png" and "unchecked.png" so that closing one list never takes the other's away.
TagListBoxesCheckPictures& IconListBoxPictures()
{
    // One static object per class lets every list of the class share the count. The initializer
    // gives the two names; users starts at 0.
    static TagListBoxesCheckPictures pictures{wxT("cardicon_checked.png"), wxT("cardicon_unchecked.png")};
    return pictures;
}

TagListBoxesCheckPictures& TagListBoxPictures()
{
    static TagListBoxesCheckPictures pictures{wxT("tag_checked.png"), wxT("tag_unchecked.png")};
    return pictures;
}

long TagListBoxesStyle(long style)
{
    // A border the caller names is kept; the themed border is added when the style has no border
    // bits.
    if ((style & wxBORDER_MASK) == 0)
        style |= wxBORDER_THEME;
    return style;
}

// The row under a left click inside the check zone; wxNOT_FOUND for a click elsewhere.
int TagListBoxesCheckZoneRow(wxHtmlListBox* box, const wxMouseEvent& event)
{
    // At 96 dpi x = 24 still counts as the check zone and x = 25 does not. Below the last row the
    // hit test gives wxNOT_FOUND too.
    if (event.GetPosition().x >= wxScaleForDPI(kTagListBoxesToggleZone, box))
        return wxNOT_FOUND;
    return box->VirtualHitTest(event.GetPosition().y);
}

void TagListBoxesSendToggled(wxHtmlListBox* box, int row, int value)
{
    // ProcessEvent runs the owner's handler before it returns, so the checked set must be up to
    // date before this is called. The int carries the check state, hence the row travels in the
    // extra long.
    wxCommandEvent toggled(wxEVT_CHECKLISTBOX, box->GetId());
    toggled.SetEventObject(box);
    toggled.SetInt(value);
    toggled.SetExtraLong(row);
    box->GetEventHandler()->ProcessEvent(toggled);
}

wxString TagListBoxesFileUrl(const wxString& fileName)
{
    // The URL goes into an attribute in double quotes.
    wxString url = wxFilenameToFileURL(fileName);
    url.Replace(wxT("\""), wxT("%22"));
    return url;
}
} // namespace

// ---- qmIconHtmlListBox ----

wxIMPLEMENT_CLASS(qmIconHtmlListBox, wxHtmlListBox);

wxBEGIN_EVENT_TABLE(qmIconHtmlListBox, wxHtmlListBox)
    EVT_LEFT_DOWN(qmIconHtmlListBox::OnLeftDown)
wxEND_EVENT_TABLE()

qmIconHtmlListBox::qmIconHtmlListBox(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size,
                                     long style)
{
    // This window does not exist until Create below, so the parent serves for drawing the
    // pictures.
    IconListBoxPictures().Acquire(parent);
    wxHtmlListBox::Create(parent, id, pos, size, TagListBoxesStyle(style), wxT("htmlListBox"));
}

qmIconHtmlListBox::~qmIconHtmlListBox()
{
    IconListBoxPictures().Release();
}

const wxString& qmIconHtmlListBox::GetCheckedPictureName()
{
    // The bare file name; whoever puts it in HTML has to add "memory:" in front.
    return IconListBoxPictures().checkedName;
}

const wxString& qmIconHtmlListBox::GetUncheckedPictureName()
{
    return IconListBoxPictures().uncheckedName;
}

void qmIconHtmlListBox::RefreshList()
{
    // Without an icon list the old row count stays, and OnGetItem answers those rows with
    // placeholder text.
    if (!m_icons)
        return;
    SetItemCount(m_icons->GetCount());
    // wxHtmlListBox keeps parsed rows. RefreshAll drops them, so changed entries are laid out anew
    // even when the count is the same.
    RefreshAll();
}

void qmIconHtmlListBox::SetChecked(const wxString& name, bool check, bool repaint)
{
    if (check)
    {
        if (m_icons && m_icons->FindIcon(name))
            m_checked.Add(name);
    }
    else
        m_checked.Remove(name);
    if (repaint)
        RefreshAll();
}

qmCardIcon* qmIconHtmlListBox::GetIcon(int index) const
{
    return m_icons ? m_icons->GetIcon(index) : nullptr;
}

wxString qmIconHtmlListBox::OnGetItem(size_t n) const
{
    if (!m_icons)
        return wxString::Format(wxT("<b>Item %d</b>"), static_cast<int>(n));
    const qmCardIcon* icon = GetIcon(static_cast<int>(n));
    if (!icon)
        return wxString();
    wxString name = icon->GetName();
    // A name such as "A<B" would otherwise be read as markup.
    wxEscapeXmlText(name);
    return wxString::Format(wxT("<font size=-1><table border=0><tr><td valign=center width=40 height=32>"
                                "<img src=\"%s\"></td><td valign=center>%s</td></tr></table></font>"),
                            TagListBoxesFileUrl(icon->GetFileName()), name);
}

void qmIconHtmlListBox::OnLeftDown(wxMouseEvent& event)
{
    event.Skip(); // the click also selects the row
    const int row = TagListBoxesCheckZoneRow(this, event);
    const qmCardIcon* icon = row == wxNOT_FOUND ? nullptr : GetIcon(row);
    if (!icon)
        return;
    const wxString name = icon->GetName();
    // The set is changed before the event goes out, so a handler that reads the checked names sees
    // the new state.
    SetChecked(name, !IsChecked(name), true);
    TagListBoxesSendToggled(this, row, 0);
}

// ---- qmPlotweaveTagHtmlListBox ----

wxIMPLEMENT_CLASS(qmPlotweaveTagHtmlListBox, wxHtmlListBox);

wxBEGIN_EVENT_TABLE(qmPlotweaveTagHtmlListBox, wxHtmlListBox)
    EVT_LEFT_DOWN(qmPlotweaveTagHtmlListBox::OnLeftDown)
wxEND_EVENT_TABLE()

qmPlotweaveTagHtmlListBox::qmPlotweaveTagHtmlListBox(wxWindow* parent, wxWindowID id, const wxPoint& pos,
                                                     const wxSize& size, long style)
{
    TagListBoxPictures().Acquire(parent);
    wxHtmlListBox::Create(parent, id, pos, size, TagListBoxesStyle(style), wxT("htmlListBox"));
}

qmPlotweaveTagHtmlListBox::~qmPlotweaveTagHtmlListBox()
{
    TagListBoxPictures().Release();
}

const wxString& qmPlotweaveTagHtmlListBox::GetCheckedPictureName()
{
    return TagListBoxPictures().checkedName;
}

const wxString& qmPlotweaveTagHtmlListBox::GetUncheckedPictureName()
{
    return TagListBoxPictures().uncheckedName;
}

void qmPlotweaveTagHtmlListBox::RefreshList()
{
    // Unlike the icon list, this one drops to no rows when its tag list is cleared.
    SetItemCount(m_tags ? m_tags->GetCount() : 0);
    RefreshAll();
}

void qmPlotweaveTagHtmlListBox::SetCheckedTags(const wxArrayString& names)
{
    // The old set goes first, so names must not be the array that GetCheckedTags returns: it would
    // be emptied before the loop reads it. Nothing is repainted here; the caller refreshes. With
    // "a" as the one tag, the names "a", "b", "a" leave just "a".
    m_checked.Clear();
    for (const wxString& name : names)
        if (m_tags && m_tags->FindTag(name))
            m_checked.Add(name);
}

void qmPlotweaveTagHtmlListBox::SetChecked(const wxString& name, bool check, bool repaint)
{
    if (check)
    {
        if (m_tags && m_tags->FindTag(name))
            m_checked.Add(name);
    }
    else
        m_checked.Remove(name);
    if (repaint)
        RefreshAll();
}

qmCardTag* qmPlotweaveTagHtmlListBox::GetTag(int index) const
{
    return m_tags ? m_tags->GetTag(index) : nullptr;
}

wxString qmPlotweaveTagHtmlListBox::OnGetItem(size_t n) const
{
    if (!m_tags)
        return wxString::Format(wxT("<b>Item %d</b>"), static_cast<int>(n));
    const qmCardTag* tag = GetTag(static_cast<int>(n));
    if (!tag)
        return wxString();
    // An icon name that finds no icon leaves its cell empty, but the cell keeps its width so that
    // the tag names stay in line.
    const qmCardIcon* icon = m_icons ? m_icons->FindIcon(tag->GetIconName()) : nullptr;
    const wxString check = wxString::Format(wxT("<img src=\"memory:%s\">"),
                                            IsChecked(tag->GetName()) ? GetCheckedPictureName()
                                                                      : GetUncheckedPictureName());
    wxString name = tag->GetName();
    wxEscapeXmlText(name);
    const wxString iconCell =
        icon ? wxString::Format(wxT("<img src=\"%s\">"), TagListBoxesFileUrl(icon->GetFileName())) : wxString();
    return wxString::Format(wxT("<font size=-1><table border=0 cellspacing=0 cellpadding=2><tr>"
                                "<td valign=center width=20 height=16>%s</td>"
                                "<td valign=center width=40 height=16>%s</td>"
                                "<td valign=center>%s</td></tr></table></font>"),
                            check, iconCell, name);
}

void qmPlotweaveTagHtmlListBox::OnLeftDown(wxMouseEvent& event)
{
    event.Skip(); // the click also selects the row
    const int row = TagListBoxesCheckZoneRow(this, event);
    const qmCardTag* tag = row == wxNOT_FOUND ? nullptr : GetTag(row);
    if (!tag)
        return;
    const wxString name = tag->GetName();
    // Worked out before the set changes, because the event has to report the new state and not the
    // one that was clicked.
    const bool nowChecked = !IsChecked(name);
    SetChecked(name, nowChecked, true);
    TagListBoxesSendToggled(this, row, nowChecked ? 1 : 0);
}
