// What the scrapbook's exports share.
#pragma once

#include "projects/projectmanager.h"

#include <wx/arrstr.h>

class pmDocument;

// A scrap an export had to leave out, as its message lists it: its place in the tree and why (a picture
// that could not be read names its file).
wxString qmScrapLeftOutLine(pmDocument* scrap);
// The scrap's folders and title joined with "/", and its place among the scraps beside it of the same
// title when there are several, so the writer can find it in the tree.
wxString qmScrapPlaceInTree(pmDocument* scrap);
// The message naming those scraps, one a line, after saying that the others were exported.
wxString qmScrapLeftOutMessage(const wxArrayString& lines);

// The project framework's picture mode of HTML for the life of the object (restored afterwards, so
// later prints and pages do not take the export's mode).
class qmScrapHtmlRenderingMode
{
public:
    qmScrapHtmlRenderingMode(pmProjectManager* manager, int flags)
        : m_manager(manager), m_previous(manager ? manager->GetHtmlRenderingFlags() : 0)
    {
        if (m_manager)
            m_manager->SetHtmlRenderingFlags(flags);
    }
    ~qmScrapHtmlRenderingMode()
    {
        if (m_manager)
            m_manager->SetHtmlRenderingFlags(m_previous);
    }
    qmScrapHtmlRenderingMode(const qmScrapHtmlRenderingMode&) = delete;
    qmScrapHtmlRenderingMode& operator=(const qmScrapHtmlRenderingMode&) = delete;

private:
    pmProjectManager* m_manager;
    int m_previous;
};
