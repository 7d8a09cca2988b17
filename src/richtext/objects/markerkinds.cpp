/*
 * Provides embedded marks for bookmarks, non-breaking spaces and non-breaking hyphens. Each kind's
 * Init sets its name, its texts and an icon drawn in code. A bookmark object stores its name as a
 * link target in the "URL" property; insertion writes it there, and Edit, GetBookmarks and the
 * HTML and OpenDocument output parse it back out. The HTML output also depends on the list of
 * anchors already written, which must be cleared between documents. The character kinds hand out
 * fixed texts set up by InitCharacterKind.
 */
#include "richtext/objects/markerkinds.h"

#include "richtext/bookmarkdialog.h"
#include "richtext/bookmarks.h"
#include "richtext/objects/linkinfo.h"
#include "richtext/objects/specialobject.h"
#include "richtext/odt/odtwriter.h"

#include <wx/image.h>
#include <wx/intl.h>
#include <wx/msgdlg.h>
#include <wx/richtext/richtextctrl.h>

#include <initializer_list>

wxIMPLEMENT_CLASS(wxRichTextBookmarkObjectTemplate, wxRichTextSpecialObjectTemplate);
wxIMPLEMENT_CLASS(wxRichTextNonBreakingCharacterObjectTemplate, wxRichTextSpecialObjectTemplate);
wxIMPLEMENT_CLASS(wxRichTextNonBreakingSpaceObjectTemplate, wxRichTextNonBreakingCharacterObjectTemplate);
wxIMPLEMENT_CLASS(wxRichTextNonBreakingHyphenObjectTemplate, wxRichTextNonBreakingCharacterObjectTemplate);

namespace {

// A transparent picture of the size with black pixels at the listed (x, y) runs: each entry paints x0..x1
// on row y.
struct MarkerKindIconRun
{
    // Both ends of a run are included, so {0, 0, 1} is the single pixel at x 0 on row 1.
    int x0, x1, y;
};

wxBitmap MarkerKindBlackIcon(int width, int height, std::initializer_list<MarkerKindIconRun> runs)
{
    wxImage image(width, height);
    image.InitAlpha();
    // InitAlpha makes each pixel opaque, so the alpha bytes are zeroed before the runs are made
    // visible again.
    memset(image.GetAlpha(), 0, static_cast<size_t>(width) * height);
    for (const MarkerKindIconRun& run : runs)
        for (int x = run.x0; x <= run.x1; ++x)
        {
            image.SetRGB(x, run.y, 0, 0, 0);
            image.SetAlpha(x, run.y, 255);
        }
    return wxBitmap(image);
}

// Parses the whole target, so other parts do not end up in the name: chapter2.html;bookmark:scene4
// gives scene4.
wxString MarkerKindBookmarkOf(const wxRichTextSpecialObject& obj)
{
    return wxRichTextLinkInfo(obj.GetPropertyString(wxS("URL"))).GetBookmark();
}

// A null position means the caret; a pointer is used because 0 is itself a valid position.
bool MarkerKindInsertBookmark(wxRichTextSpecialObjectTemplates* templates, wxRichTextCtrl* ctrl,
                              const wxString& name, const long* position)
{
    wxRichTextSpecialObjectTemplate* kind = templates ? templates->FindTemplate(wxS("bookmark")) : nullptr;
    if (!kind)
        return false;
    wxRichTextSpecialObject obj(kind);
    if (!obj.IsValid())
        return false;
    // The key is needed because MarkerKindBookmarkOf finds the name by it; a bare name would be
    // read as an address.
    obj.SetPropertyString(wxS("URL"), wxS("bookmark:") + name);
    if (position)
        return kind->InsertObject(ctrl, obj, *position, wxRichTextAttr());
    return kind->InsertObjectAtCaret(ctrl, obj, wxRichTextAttr());
}

} // namespace

void wxRichTextBookmarkObjectTemplate::Init()
{
    // The base Init comes first because it resets the option and the attributes.
    wxRichTextSpecialObjectTemplate::Init();
    SetName(wxS("bookmark"));
    SetCaption(wxS("Bookmark object"));
    SetDescription(_("A bookmark that spans no content."));
    SetIcon(MakeIcon());
    AddDefaultProperty(wxS("URL"), wxString(), _("The bookmark."));
}

wxBitmap wxRichTextBookmarkObjectTemplate::MakeIcon()
{
    wxImage image(16, 16);
    image.InitAlpha();
    memset(image.GetAlpha(), 0, 16 * 16);
    // A tag pointing right: a box with rounded left corners and a point on the right.
    for (int y = 3; y <= 12; ++y)
    {
        // Rows 7 and 8 are the two middle rows with distance 0, so their right edge is at 14; rows
        // 3 and 12 have distance 4 and end at 10, which forms the point.
        const int distanceFromMiddle = y <= 7 ? 7 - y : y - 8;
        const int right = 14 - distanceFromMiddle;
        const int left = (y == 3 || y == 12) ? 2 : 1;
        for (int x = left; x <= right; ++x)
        {
            const bool edge = y == 3 || y == 12 || x == left || x == right;
            if (edge)
                image.SetRGB(x, y, 0x00, 0x00, 0x63);
            else
                image.SetRGB(x, y, 0xBD, 0xBD, 0xFF);
            image.SetAlpha(x, y, 255);
        }
    }
    return wxBitmap(image);
}

bool wxRichTextBookmarkObjectTemplate::Edit(wxRichTextCtrl* ctrl, wxRichTextSpecialObject& obj,
                                            const wxRichTextRange& range, wxRichTextObject* object)
{
    if (!obj.IsValid())
        return false;
    wxRichTextLinkInfo link(obj.GetPropertyString(wxS("URL")));
    wxRichTextBookmarkDialog dialog(ctrl ? wxGetTopLevelParent(ctrl) : nullptr,
                                    wxRichTextBookmarkDialog::ID_BOOKMARK_DIALOG, _("Edit Bookmark"),
                                    wxDefaultPosition, wxSize(267, 185),
                                    wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxTAB_TRAVERSAL);
    dialog.SetBookmark(link.GetBookmark());
    const int answer = dialog.ShowModal();
    // Read-only is tested after the dialog closes, so a bookmark can still be looked at in a
    // control that cannot be changed. Without a control the test is skipped, and the removal below
    // answers false.
    if (ctrl && !ctrl->IsEditable())
        return false;
    if (answer == wxRichTextBookmarkDialog::ID_REMOVE_BOOKMARK)
        return ctrl && ctrl->Delete(range);
    if (answer != wxID_OK)
        return false;

    // Only the bookmark part is replaced: chapter2.html;bookmark:a with the new name b becomes
    // chapter2.html;bookmark:b.
    link.SetBookmark(dialog.GetBookmark());
    wxRichTextSpecialObject changed(obj);
    changed.SetPropertyString(wxS("URL"), link.MakeTarget());
    return ApplyEditedObject(ctrl, range, changed);
}

// Names are appended, so one array can collect the bookmarks of many objects.
bool wxRichTextBookmarkObjectTemplate::GetBookmarks(wxRichTextSpecialObject& obj, wxArrayString& bookmarks)
{
    const wxString bookmark = MarkerKindBookmarkOf(obj);
    if (bookmark.empty())
        return false;
    bookmarks.Add(bookmark);
    return true;
}

wxString wxRichTextBookmarkObjectTemplate::GetHTMLStart(wxRichTextSpecialObject& obj, wxRichTextObject* object,
                                                        int flags, wxRichTextParagraphLayoutBox* box,
                                                        wxRichTextODTHandler* writer)
{
    wxString name = MarkerKindBookmarkOf(obj);
    if (name.empty())
        name = wxS("unknown_bookmark");
    // The name is made valid before the lookup, so two names that become the same valid name share
    // one anchor, and objects without a name give at most one unknown_bookmark anchor per
    // document.
    MakeValidBookmarkName(name);
    if (m_writtenBookmarks.Index(name) != wxNOT_FOUND)
        return wxString();
    m_writtenBookmarks.Add(name);
    return wxS("<a ") + wxString((flags & 1) ? wxS("id") : wxS("name")) + wxS("=\"") + name + wxS("\"></a>");
}

wxString wxRichTextBookmarkObjectTemplate::GetODTStart(wxRichTextSpecialObject& obj, wxRichTextObject* object,
                                                       int flags, wxRichTextParagraphLayoutBox* box,
                                                       wxRichTextODTHandler* writer)
{
    const wxString name = MarkerKindBookmarkOf(obj);
    // Without a writer the pending name is empty, so an object without a bookmark then writes
    // nothing.
    const wxString pending = writer ? writer->GetPendingBookmark() : wxString();
    if (name == pending)
        return wxString();
    return wxS("<text:bookmark text:name=\"") + wxEscapeODTText(name) + wxS("\"/>");
}

bool wxRichTextBookmarkObjectTemplate::InsertBookmark(wxRichTextSpecialObjectTemplates* templates,
                                                      wxRichTextCtrl* ctrl, const wxString& name)
{
    return MarkerKindInsertBookmark(templates, ctrl, name, nullptr);
}

bool wxRichTextBookmarkObjectTemplate::InsertBookmarkAt(wxRichTextSpecialObjectTemplates* templates,
                                                        wxRichTextCtrl* ctrl, const wxString& name, long position)
{
    return MarkerKindInsertBookmark(templates, ctrl, name, &position);
}

void wxRichTextNonBreakingCharacterObjectTemplate::InitCharacterKind(const wxString& name, const wxString& caption,
                                                                     const wxString& description,
                                                                     const wxBitmap& icon, const wxString& html,
                                                                     const wxString& odt, const wxString& text,
                                                                     const wxString& message)
{
    wxRichTextSpecialObjectTemplate::Init();
    SetName(name);
    SetCaption(caption);
    SetDescription(description);
    SetIcon(icon);
    m_htmlText = html;
    m_odtText = odt;
    m_plainText = text;
    m_message = message;
}

bool wxRichTextNonBreakingCharacterObjectTemplate::Edit(wxRichTextCtrl* ctrl, wxRichTextSpecialObject& obj,
                                                        const wxRichTextRange& range, wxRichTextObject* object)
{
    if (!obj.IsValid())
        return false;
    wxMessageBox(m_message, _("Bindwell"), wxOK, ctrl ? wxGetTopLevelParent(ctrl) : nullptr);
    return true;
}

void wxRichTextNonBreakingSpaceObjectTemplate::Init()
{
    // OpenDocument is XML, which does not define the nbsp entity, so that form uses the numeric
    // reference.
    InitCharacterKind(wxS("nonbreakingspace"), wxS("Non-breaking space object"), _("A non-breaking space."),
                      MakeIcon(), wxS("&nbsp;"), wxS("&#160;"), wxS(" "), _("This is a non-breaking space."));
}

wxBitmap wxRichTextNonBreakingSpaceObjectTemplate::MakeIcon()
{
    // Runs are horizontal, so each upright stroke takes one entry per row, 0 to 3; the last entry
    // joins them along row 4.
    return MarkerKindBlackIcon(8, 5, {{0, 0, 0}, {0, 0, 1}, {0, 0, 2}, {0, 0, 3}, {7, 7, 0}, {7, 7, 1},
                                      {7, 7, 2}, {7, 7, 3}, {0, 7, 4}});
}

void wxRichTextNonBreakingHyphenObjectTemplate::Init()
{
    InitCharacterKind(wxS("nonbreakinghyphen"), wxS("Non-breaking hyphen object"), _("A non-breaking hyphen."),
                      MakeIcon(), wxS("&#8209;"), wxS("&#8209;"), wxS("-"), _("This is a non-breaking hyphen."));
}

wxBitmap wxRichTextNonBreakingHyphenObjectTemplate::MakeIcon()
{
    // The bar fills row 6 from 0 to 10, the ticks stand on rows 5 and 7, and the rest of the 13
    // rows stays transparent.
    return MarkerKindBlackIcon(11, 13, {{0, 0, 5}, {10, 10, 5}, {0, 10, 6}, {0, 0, 7}, {10, 10, 7}});
}
