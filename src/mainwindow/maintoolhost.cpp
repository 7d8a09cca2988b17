#include "mainwindow/maintoolhost.h"

#include "mainwindow/mainframe.h"
#include "mainwindow/toolbook.h"

#include <wx/html/helpwnd.h>
#include <wx/splitter.h>

namespace
{
// The bookshelf window's help window, when the bookshelf is the toolkit's help window.
wxHtmlHelpWindow* MainToolHostBookshelf(qmMainFrame& frame)
{
    return wxDynamicCast(frame.m_bookshelfWindow, wxHtmlHelpWindow);
}
}

bool qmMainFrameToolHost::IsOutlinerOnly() const
{
    return m_frame.IsPlotweaveOnly();
}

bool qmMainFrameToolHost::SelectPageAt(int index, bool focus)
{
    qmTopLevelToolBook* book = m_frame.GetToolBook();
    if (!book || index < 0 || !book->SetSelection(index))
        return false;
    if (focus)
        if (wxWindow* page = book->GetPage(index))
            page->SetFocus();
    return true;
}

bool qmMainFrameToolHost::SelectToolPage(const wxString& caption, bool focus)
{
    qmTopLevelToolBook* book = m_frame.GetToolBook();
    return book && SelectPageAt(book->FindPageByCaption(caption), focus);
}

bool qmMainFrameToolHost::SelectToolPageOfWindow(wxWindow* window)
{
    qmTopLevelToolBook* book = m_frame.GetToolBook();
    if (!book)
        return false;
    for (size_t index = 0; index < book->GetPageCount(); ++index)
    {
        wxWindow* page = book->GetPage(int(index));
        if (page && (page == window || page->IsDescendant(window)))
            return SelectPageAt(int(index), false);
    }
    return false;
}

void qmMainFrameToolHost::SetWakeUpInterval(int milliseconds)
{
    m_frame.SetWakeUpInterval(milliseconds);
}

wxHtmlHelpController* qmMainFrameToolHost::GetBookshelfHelpController()
{
    wxHtmlHelpWindow* bookshelf = MainToolHostBookshelf(m_frame);
    return bookshelf ? bookshelf->GetController() : nullptr;
}

void qmMainFrameToolHost::ShowBookshelfPane()
{
    wxAuiPaneInfo& pane = m_frame.GetAuiManager().GetPane(wxT("Bookshelf"));
    if (!pane.IsOk())
        return;
    pane.Show();
    m_frame.GetAuiManager().Update();
}

void qmMainFrameToolHost::HideBookshelfNavigation()
{
    wxHtmlHelpWindow* bookshelf = MainToolHostBookshelf(m_frame);
    if (!bookshelf || !bookshelf->GetSplitterWindow() || !bookshelf->GetSplitterWindow()->IsSplit())
        return;
    // The page alone: the navigation side (contents, index, search) is folded away.
    bookshelf->GetSplitterWindow()->Unsplit(bookshelf->GetSplitterWindow()->GetWindow1());
}

wxString qmMainFrameToolHost::GetToolTitleForWindow(wxWindow* window)
{
    return m_frame.GetToolTitleForWindow(window);
}

void qmMainFrameToolHost::ToggleFullScreen()
{
    m_frame.SetFullScreenMode(!m_frame.IsFullScreen());
}

// Appearance reaches every main window, not only the primary one.
void qmMainFrameToolHost::ApplyEditorSettings()
{
    for (wxObject* object : qmMainFrame::sm_mainFrames)
        static_cast<qmMainFrame*>(object)->ApplyEditorSettings();
}

void qmMainFrameToolHost::ApplyJournalFont()
{
    for (wxObject* object : qmMainFrame::sm_mainFrames)
        static_cast<qmMainFrame*>(object)->ApplyJournalFont();
}

void qmMainFrameToolHost::ApplyNotebookFont()
{
    for (wxObject* object : qmMainFrame::sm_mainFrames)
        static_cast<qmMainFrame*>(object)->ApplyNotebookFont();
}
