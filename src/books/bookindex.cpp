#include "books/bookindex.h"

#include "books/bookdocument.h"
#include "books/bookentry.h"
#include "books/bookview.h"
#include "books/bookwindow.h"
#include "foundation/encodings/accents.h"
#include "foundation/encodings/encodingdetect.h"
#include "foundation/kindcast.h"
#include "richtext/objects/richtexthelpers.h"
#include "richtext/textutilities.h"

#include <wx/filename.h>
#include <wx/intl.h>
#include <wx/log.h>

wxBEGIN_EVENT_TABLE(qmBookIndexFrame, wxFrame)
    EVT_CLOSE(qmBookIndexFrame::OnCloseWindow)
    EVT_ACTIVATE(qmBookIndexFrame::OnActivate)
wxEND_EVENT_TABLE()

namespace
{
const size_t BookIndexExcerptLength = 200;

// The plain text of an entry's first page; rich text is read through its XML.
wxString BookIndexPlainText(const qmBookEntry& entry)
{
    const pvProperty* value = entry.FindProperty(wxT("page-value"));
    if (!value)
        return wxString();
    const wxString text = value->GetValueString();
    return IsXmlText(text) ? RichTextXmlToPlainText(text) : text;
}

// An empty day may go only when its file holds one page that is plainly empty: marked as having nothing,
// or, without the mark, with no value at all. A page holding a picture is marked as having something, and
// an entry with further pages is kept whole.
bool BookIndexEntryIsDisposable(const qmBookEntry& entry)
{
    if (entry.GetPages().GetCount() != 1)
        return false;
    const pvProperties& properties = entry.GetPages().GetPage(0)->GetProperties();
    if (properties.FindProperty(wxT("page-exists")))
        return properties.GetPropertyString(wxT("page-exists")) == wxT("no");
    return properties.GetPropertyString(wxT("page-value")).empty();
}

void BookIndexAppendEntry(wxString& html, const wxString& name, const wxString& heading)
{
    html << wxT("<a href=\"") << EscapeHtmlText(name) << wxT("\">");
    wxAppendHtmlEscaped(html, heading);
    html << wxT("</a><br>\n");
}

void BookIndexAppendExcerpt(wxString& html, const wxString& text)
{
    wxString excerpt = text.Left(BookIndexExcerptLength);
    excerpt.Replace(wxT("&"), wxT("&amp;"));
    excerpt.Replace(wxT("<"), wxT("&lt;"));
    excerpt.Replace(wxT(">"), wxT("&gt;"));
    html << wxT("<table><tr><td width=50></td><td>") << excerpt << wxT("</td></tr></table><p>");
}
} // namespace

// ---- The contents page ----

wxString qmBookView::MakeContentsHtml(const wxString& title, bool journal)
{
    wxString html;
    html << wxT("<html><body BGCOLOR=\"#FFFFFF\" TEXT=\"#000000\" VLINK=\"#000000\" LINK=\"#000000\" "
                "ALINK=\"#000000\">\n");
    html << wxT("<table colspacing=0 cellpadding=0 width=\"90%\"><tr><td><font size=+2><b>") << title
         << wxT("</b></font></td><td align=right><font size=+2></font><a href=\"close\">") << _("Close")
         << wxT("</a></td></tr></table><p>");
    qmBookDocument* document = GetBookDocument();
    if (document)
    {
        CommitPageInEdit();
        const wxString shown = GetCurrentEntryName();
        wxArrayString names;
        if (document->GetEntryNames(names))
        {
            qmBookEntry entry;
            for (const wxString& name : names)
            {
                entry.ClearPages();
                entry.ResetFlags();
                entry.SetName(name);
                const bool loaded = entry.Load(document);
                if (!journal)
                {
                    BookIndexAppendEntry(html, name, GetEntryTitle(name));
                    const wxString text = loaded ? BookIndexPlainText(entry) : wxString();
                    if (!text.empty())
                        BookIndexAppendExcerpt(html, text);
                    continue;
                }
                if (!loaded || !entry.FindProperty(wxT("page-value")))
                    continue;
                const wxString text = BookIndexPlainText(entry);
                if (!text.empty())
                {
                    BookIndexAppendEntry(html, name, GetEntryTitle(name));
                    BookIndexAppendExcerpt(html, text);
                }
                else if (name != shown && BookIndexEntryIsDisposable(entry))
                {
                    const wxString path = entry.GetFilePath(document);
                    if (wxFileExists(path))
                        wxRemoveFile(path);
                }
            }
        }
    }
    html << wxT("</body></html>");
    return html;
}

// ---- The frame ----

qmBookIndexHtmlWindow::qmBookIndexHtmlWindow(wxWindow* parent)
    : wxHtmlWindow(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxBORDER_NONE, wxT("htmlWindow"))
{
    SetBorders(20);
}

void qmBookIndexHtmlWindow::OnLinkClicked(const wxHtmlLinkInfo& link)
{
    auto* frame = qmDynamicCast<qmBookIndexFrame>(wxGetTopLevelParent(this));
    if (!frame)
        return;
    const wxString target = link.GetHref();
    if (target != wxT("close") && frame->GetView())
        frame->GetView()->GoToEntryNamed(target);
    frame->Close(true);
}

wxRect qmBookIndexFrame::PlaceOverPage(const wxPoint& origin, const wxRect& pageRect)
{
    // The index covers the page less its punched margin and a pixel all round, from the window's left
    // edge: a page centred in a wide window is not followed.
    wxRect rect(origin.x + 25, origin.y, pageRect.width - 25, pageRect.height);
    return rect.Deflate(1);
}

qmBookIndexFrame::qmBookIndexFrame(qmBookView* view, wxWindow* /*parent*/, wxWindowID id, const wxPoint& pos,
                                   const wxSize& size, long /*style*/)
    : wxFrame(nullptr, id, wxString(), pos, size, wxBORDER_NONE | wxSTAY_ON_TOP | wxFRAME_NO_TASKBAR,
              wxT("frame")),
      m_view(view)
{
    m_htmlWindow = new qmBookIndexHtmlWindow(this);
    if (qmBookWindow* window = view ? view->GetBookWindow() : nullptr)
    {
        const wxRect rect = PlaceOverPage(window->ClientToScreen(wxPoint(0, 0)), window->GetPageRect());
        SetSize(rect.GetSize());
        Move(rect.GetPosition());
    }
    if (view)
        m_htmlWindow->SetPage(view->GetContentsHtml());
    Show();
    // The index closes when it loses the activation, so it must have it first: shown alone, the frame
    // stays inactive and a click outside it leaves it floating over whatever comes next.
    Raise();
    m_htmlWindow->SetFocus();
}

void qmBookIndexFrame::OnCloseWindow(wxCloseEvent& /*event*/)
{
    if (m_view && m_view->GetIndexFrame() == this)
        m_view->SetIndexFrame(nullptr);
    m_view = nullptr;
    Destroy();
}

void qmBookIndexFrame::OnActivate(wxActivateEvent& event)
{
    event.Skip();
    if (!event.GetActive() && !IsBeingDeleted())
        Close(true);
}
