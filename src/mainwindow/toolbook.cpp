#include "mainwindow/toolbook.h"

#include "controls/externalcontrollerbook.h"

#include <wx/aui/auibook.h>

bool qmTopLevelToolBook::AddPage(wxWindow* page, const wxString& caption, bool select, const wxBitmap* bitmap)
{
    if (m_notebook)
        return m_notebook->AddPage(page, caption, select, bitmap ? *bitmap : wxNullBitmap);
    // Page-selector mode shows no pictures.
    return m_controllerBook && m_controllerBook->AddPage(page, caption, select);
}

int qmTopLevelToolBook::GetSelection() const
{
    if (m_notebook)
        return m_notebook->GetSelection();
    return m_controllerBook ? m_controllerBook->GetSelection() : -1;
}

bool qmTopLevelToolBook::SetSelection(int index)
{
    if (index < 0 || static_cast<size_t>(index) >= GetPageCount())
        return false;
    if (m_notebook)
        m_notebook->SetSelection(index);
    else
        m_controllerBook->SetSelection(index);
    return true;
}

size_t qmTopLevelToolBook::GetPageCount() const
{
    if (m_notebook)
        return m_notebook->GetPageCount();
    return m_controllerBook ? m_controllerBook->GetPageCount() : 0;
}

wxWindow* qmTopLevelToolBook::GetPage(int index) const
{
    if (index < 0 || static_cast<size_t>(index) >= GetPageCount())
        return nullptr;
    return m_notebook ? m_notebook->GetPage(index) : m_controllerBook->GetPage(index);
}

wxWindow* qmTopLevelToolBook::GetCurrentPage() const
{
    return GetPage(GetSelection());
}

int qmTopLevelToolBook::FindPage(wxWindow* page) const
{
    if (m_notebook)
        return m_notebook->GetPageIndex(page);
    return m_controllerBook ? m_controllerBook->FindPage(page) : -1;
}

int qmTopLevelToolBook::FindPageByCaption(const wxString& caption) const
{
    for (size_t index = 0; index < GetPageCount(); ++index)
    {
        const wxString text = m_notebook ? m_notebook->GetPageText(index) : m_controllerBook->GetPageText(index);
        if (text == caption)
            return int(index);
    }
    return -1;
}
