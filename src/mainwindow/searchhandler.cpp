/*
 * Gives the search handlers their common ground: matching, snippets, locations, selecting a hit
 * again and the way to the main window. A handler finds a position with FindFrom, makes the
 * snippet from it with MakeContext and packs what it needs to return there with MakeItemLocation.
 * When the user picks the hit, ParseItemLocation unpacks those fields and SelectTextOccurrence can
 * count its way to the same match. The functions keep no state between calls.
 */
#include "mainwindow/searchhandler.h"

#include "foundation/encodings/encodingdetect.h"
#include "foundation/text/stringlists.h"
#include "foundation/ui/findwindowfocus.h"
#include "app/quillmereapp.h"
#include "foundation/kindcast.h"
#include "mainwindow/mainframe.h"
#include "outline/model/documentservices.h"
#include "toolhost/accessors.h"

#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/textctrl.h>

#include <cwctype>

namespace
{
const wxChar kSearchLocationSeparator = wxT('|');
const wxChar kSearchLocationEscape = wxT('\\');
const size_t kSearchContextMaxLength = 50;

// Letters and digits only: an underscore is no word character, so a whole-word search in
// SelectTextOccurrence accepts "plot" in "plot_one".
bool SearchHandlerIsWordChar(wxUniChar ch)
{
    return std::iswalnum(static_cast<wint_t>(ch.GetValue())) != 0;
}
} // namespace

bool qmSearchHandler::HasCategory(const wxString& category) const
{
    wxArrayString names;
    GetCategories(names);
    return names.Index(category, true) != wxNOT_FOUND;
}

// The match is reported relative to start, so start is added back: in "one two one" from 4, "one"
// is found at 4 in the rest, which gives 8.
int qmSearchHandler::FindFrom(const wxString& searchText, int flags, const wxString& text, int start)
{
    if (text.empty() || start < 0 || size_t(start) >= text.length())
        return -1;
    int pos = -1;
    if (!wxFindTextInStringFrom(text, size_t(start), searchText, (flags & wxGLOBAL_SEARCH_WHOLE_WORD) != 0,
                                (flags & wxGLOBAL_SEARCH_MATCH_CASE) != 0, &pos) ||
        pos < 0)
        return -1;
    return start + pos;
}

// The scan goes back from the position to the nearest sentence end or line break. For "He left.
// She stayed." and position 13 it stops behind the full stop, from is 8, and the snippet is "She
// stayed.". It is not cut at the next sentence end, only by length.
wxString qmSearchHandler::MakeContext(const wxString& text, int position)
{
    size_t from = 0;
    if (position > 0)
    {
        // Limited to the text's length, so that a position past the end cannot read outside the
        // text.
        const size_t last = std::min<size_t>(size_t(position), text.length());
        for (size_t i = last; i > 0; --i)
        {
            const wxUniChar ch = text[i - 1];
            if (ch == wxT('.') || ch == wxT('!') || ch == wxT('?') || ch == wxT('\n'))
            {
                from = i;
                break;
            }
        }
    }
    wxString context = text.Mid(from);
    // Trimmed before it is cut, so leading white space uses up none of the 50 characters.
    context.Trim(false);
    context.Truncate(kSearchContextMaxLength);
    context.Replace(wxT("\n"), wxT(" "));
    return context;
}

// Counts matches from the start of the control's text, moving on one character at a time, so
// overlapping ones count: "aa" in "aaa" matches at 0 and at 1. A match that fails the whole-word
// test is not counted, so the caller has to pass the flags under which the occurrence was
// numbered.
bool qmSearchHandler::SelectTextOccurrence(wxTextEntryBase* control, const wxString& searchText, int occurrence,
                                           bool matchCase, bool wholeWord)
{
    if (!control || searchText.empty())
        return false;
    wxString text = control->GetValue();
    wxString search = searchText;
    if (!matchCase)
    {
        text.MakeLower();
        search.MakeLower();
    }
    const size_t length = search.length();
    int count = 0;
    for (size_t pos = 0; pos + length <= text.length(); ++pos)
    {
        if (text.compare(pos, length, search) != 0)
            continue;
        // A neighbour is looked at only where there is one; the start and end of the text count as
        // word edges.
        if (wholeWord && ((pos > 0 && SearchHandlerIsWordChar(text[pos - 1])) ||
                          (pos + length < text.length() && SearchHandlerIsWordChar(text[pos + length]))))
            continue;
        if (count++ == occurrence)
        {
            // Only a text area can scroll to a position; other text entries just get the
            // selection.
            if (wxTextAreaBase* area = dynamic_cast<wxTextAreaBase*>(control))
                area->ShowPosition(long(pos));
            control->SetSelection(long(pos), long(pos + length));
            qmFocusFoundText(dynamic_cast<wxWindow*>(control));
            return true;
        }
    }
    return false;
}

// The fields "a|b" and "7" become "a\|b|7": the escaped bar belongs to the field, the bare one
// separates.
wxString qmSearchHandler::MakeItemLocation(const wxArrayString& fields)
{
    wxString location;
    for (size_t i = 0; i < fields.GetCount(); ++i)
    {
        if (i > 0)
            location += kSearchLocationSeparator;
        for (wxUniChar ch : fields[i])
        {
            if (ch == kSearchLocationSeparator || ch == kSearchLocationEscape)
                location += kSearchLocationEscape;
            location += ch;
        }
    }
    return location;
}

// Reverses MakeItemLocation: whatever follows an escape is taken as it stands. An empty location
// gives one empty field, not an empty list, so callers must check the count before they use an
// index.
wxArrayString qmSearchHandler::ParseItemLocation(const wxString& location)
{
    wxArrayString fields;
    wxString field;
    bool escaped = false;
    for (wxUniChar ch : location)
    {
        if (escaped)
        {
            field += ch;
            escaped = false;
        }
        else if (ch == kSearchLocationEscape)
            escaped = true;
        else if (ch == kSearchLocationSeparator)
        {
            fields.Add(field);
            field.clear();
        }
        else
            field += ch;
    }
    // No separator follows the last field, so it is added here.
    fields.Add(field);
    return fields;
}

qmMainFrame* qmSearchHandler::GetDialogMainFrame() const
{
    wxWindow* window = GetWindow();
    return window ? qmDynamicCast<qmMainFrame>(window->GetParent()) : nullptr;
}

qmPlotweaveDocument* qmSearchHandler::GetDialogPlotweaveDocument() const
{
    qmMainFrame* frame = GetDialogMainFrame();
    return frame ? frame->GetPlotweaveDocument() : nullptr;
}

void qmSearchHandler::CommitPaneEdits(qmPlotweaveDocument* document)
{
    if (document)
        qmGetPlotweaveDocumentServices().CommitAllEdits(document);
}

qmMainFrame* qmSearchHandler::GetToolsMainFrame() const
{
    qmMainFrame* frame = GetMainFrame();
    return frame ? frame : GetDialogMainFrame();
}

wxIcon qmSearchHandler::MakeTileIcon(const wxColour& colour, const wxString& letter)
{
    wxBitmap bitmap(16, 16);
    {
        // The block ends the memory DC before the icon is made, because the bitmap must no longer
        // be selected into a DC when it is copied.
        wxMemoryDC dc(bitmap);
        dc.SetBackground(*wxWHITE_BRUSH);
        dc.Clear();
        dc.SetBrush(wxBrush(colour));
        dc.SetPen(wxPen(colour.ChangeLightness(60)));
        dc.DrawRoundedRectangle(0, 0, 16, 16, 3);
        dc.SetTextForeground(*wxWHITE);
        dc.SetFont(wxFont(wxFontInfo(8).Bold()));
        const wxSize extent = dc.GetTextExtent(letter);
        dc.DrawText(letter, (16 - extent.x) / 2, (16 - extent.y) / 2);
    }
    wxIcon icon;
    icon.CopyFromBitmap(bitmap);
    return icon;
}

wxString qmSearchHandler::PlainTextOf(const wxString& text)
{
    return IsXmlString(text) ? RichTextXmlToPlainText(text) : text;
}

void qmSearchHandler::ShowOutliner(qmMainFrame* frame)
{
    qmQuillmereApp* app = qmFindQuillmereApp();
    if (app && frame && frame->m_plotweaveWindow)
        app->ShowToolWindow(frame->m_plotweaveWindow);
}
