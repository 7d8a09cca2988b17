/*
 * Holds a project entry as a plain list of named values and hands that list back when the project
 * is saved. The constructor drops the tree numbers, and WriteAttributes merges the remaining
 * values behind those of the base class. The view shows one static text instead of an editor, so
 * nothing flows from the page back into the document. Page and HTML export take their wording from
 * the same function.
 */
#include "projects/unknowndocument.h"

#include "projects/containers.h"
#include "projects/frameworkutils.h"

#include <wx/intl.h>
#include <wx/sizer.h>
#include <wx/panel.h>
#include <wx/stattext.h>
#include <wx/txtstrm.h>

wxIMPLEMENT_DYNAMIC_CLASS(pmUnknownDocument, pmDocument);
wxIMPLEMENT_DYNAMIC_CLASS(pmUnknownView, pmNoteView);

namespace
{
bool UnknownIsTreeNumber(const wxString& name)
{
    return name == "id" || name == "parent";
}
} // namespace

pmUnknownDocument::pmUnknownDocument(const std::vector<wxVariant>& records)
{
    for (const wxVariant& record : records)
        if (!UnknownIsTreeNumber(record.GetName()))
            m_records.push_back(record);
}

bool pmUnknownDocument::WriteAttributes(wxList& attributes)
{
    // The base class goes first because a name already in the list wins: a record read as "title"
    // is dropped if the base has just written a "title", so an old value cannot come back beside
    // the new one.
    pmDocument::WriteAttributes(attributes);
    for (const wxVariant& record : m_records)
    {
        bool written = false;
        // The cast is unchecked, so each object in the list must be a wxVariant.
        for (wxObject* object : attributes)
            written = written || static_cast<wxVariant*>(object)->GetName() == record.GetName();
        if (!written)
            attributes.Append(new wxVariant(record));
    }
    return true;
}

pmView* pmUnknownDocument::CreateView()
{
    return new pmUnknownView;
}

bool pmUnknownDocument::WriteHtmlBody(wxTextOutputStream& stream, int /*flags*/)
{
    stream << "<P>";
    pmWriteTextAsHtml(stream, pmUnknownDocumentText(GetTypeName()));
    stream << "</P>" << "\n";
    return true;
}

wxString pmUnknownDocumentText(const wxString& type)
{
    return wxString::Format(_("This program cannot show documents of the type \"%s\".\n\nThe document is kept as "
                              "it is, with its file, and saved with the others; a program that knows its type "
                              "can show it."),
                            type);
}

bool pmUnknownView::CreateWindows(wxWindow* parent)
{
    pmViewContainerWindow* container =
        CreateViewContainer(parent, wxPoint(-20, -20), wxSize(10, 10), wxCLIP_CHILDREN | wxNO_BORDER);
    auto* page = new wxPanel(container, wxID_ANY);
    m_text = new wxStaticText(page, wxID_ANY, wxEmptyString);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(m_text, 0, wxALL | wxEXPAND, 12);
    page->SetSizer(sizer);
    container->SetMainWindow(page);
    return true;
}

wxWindow* pmUnknownView::GetEditorWindow() const
{
    return m_text ? m_text->GetParent() : nullptr;
}

bool pmUnknownView::Activate()
{
    pmViewContainerWindow* container = GetViewContainer();
    pmDocument* document = GetDocument();
    if (!container || !m_text || !document)
        return false;
    container->Show();
    container->SetHeaderText(document->GetTitle());
    // The type read from the file, which the label must show as it is (an "&" is no mnemonic here).
    m_text->SetLabelText(pmUnknownDocumentText(document->GetTypeName()));
    // The new label may need more room than the empty one it was created with, so the sizer has to
    // run again.
    m_text->GetParent()->Layout();
    m_text->GetParent()->Show();
    return true;
}

bool pmUnknownView::Deactivate(bool hidePanel)
{
    if (hidePanel && GetPanel())
        GetPanel()->Hide();
    return true;
}
