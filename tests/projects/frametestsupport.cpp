/*
 * Builds a small document tree and the replies of a manager, a view and a module for tests to run
 * against. The manager moves its selection along the tree's parent, child and sibling links.
 * Several of its operations leave a text record, while the view and module append to a log the
 * test supplies, so the order of calls can be compared.
 */
#include "frametestsupport.h"

#include <wx/ffile.h>

wxIMPLEMENT_DYNAMIC_CLASS(FrameTestDocument, pmDocument);

namespace
{
char g_frameTestProjectTag;
} // namespace

pmProject* FrameTestProject()
{
    // The pointer leads to a char, so it may be compared and passed on but not dereferenced.
    return reinterpret_cast<pmProject*>(&g_frameTestProjectTag);
}

FrameTestTree::FrameTestTree()
{
    root = Add("Projects", FrameTestKind::Root, nullptr);
    project = Add("Project", FrameTestKind::ProjectRoot, root);
    folder = Add("Folder", FrameTestKind::Folder, project);
    inner = Add("Inner", FrameTestKind::Note, folder);
    loose = Add("Loose", FrameTestKind::Note, project);
}

// Pops in reverse order of creation, as a vector's own destructor promises no order.
FrameTestTree::~FrameTestTree()
{
    // Children first, so no document outlives its parent's list.
    while (!owned.empty())
        owned.pop_back();
}

FrameTestDocument* FrameTestTree::Add(const wxString& title, FrameTestKind kind, pmDocument* parent)
{
    owned.push_back(std::make_unique<FrameTestDocument>(title, kind));
    FrameTestDocument* document = owned.back().get();
    document->SetProject(kind == FrameTestKind::Root ? nullptr : FrameTestProject());
    // The size already counts the new document, so ids start at -1: root -1, Project 0, Folder 1,
    // Inner 2, Loose 3.
    document->SetFileId(static_cast<long>(owned.size()) - 2);
    if (parent)
        parent->AddChild(document);
    return document;
}

FrameTestManager::FrameTestManager()
{
    SetAppName("Quillmere");
}

bool FrameTestManager::CanPaste(pmDocument* parent, pmDocument* sibling)
{
    return m_clipboardDocument && parent && parent->IsFolder() && m_clipboardDocument != parent;
}

pmDocument* FrameTestManager::GetNextDocument(pmDocument* document, pmDocument*)
{
    if (!document->GetChildren().IsEmpty())
        return document->GetChildren().GetFirst()->GetData();
    // Climbs until some ancestor has a next sibling. From Inner it goes up to Folder and returns
    // Loose; from Loose it runs past the root and returns null.
    for (pmDocument* walk = document; walk; walk = walk->GetParent())
        if (pmDocument* next = walk->GetNextSibling())
            return next;
    return nullptr;
}

pmDocument* FrameTestManager::GetPreviousDocument(pmDocument* document)
{
    pmDocument* previous = document->GetPreviousSibling();
    if (!previous)
        return document->GetParent();
    // The last descendant comes just before the document in depth-first order: from Loose this
    // gives Inner, not Folder.
    while (!previous->GetChildren().IsEmpty())
        previous = previous->GetChildren().GetLast()->GetData();
    return previous;
}

bool FrameTestManager::GoToNextDocument(pmMultiDocumentContainerWindow*)
{
    pmDocument* next = m_selection ? GetNextDocument(m_selection, nullptr) : nullptr;
    if (!next)
        return false;
    m_selection = next;
    return true;
}

bool FrameTestManager::ShowDocument(pmDocument* document, pmMultiDocumentContainerWindow*, bool, pmDocument*)
{
    m_selection = document;
    return true;
}

pmDocument* FrameTestManager::CreateDocumentOfClass(const wxString& title, wxClassInfo* docClass, pmDocument* parent,
                                                    pmMultiDocumentContainerWindow*, long extra)
{
    Record(wxString::Format("create %s %s under %s kind %ld", docClass->GetClassName(), title, parent->GetTitle(),
                            extra));
    // Destroys the document of the previous call, so a returned pointer lasts until the next
    // creation. The parent is recorded but gets no child.
    m_created = std::make_unique<FrameTestDocument>(title);
    return m_created.get();
}

pmPrintOutcome FrameTestManager::SendHtmlFileToPrinter(const wxString& path, bool print)
{
    m_flagWhilePrinting = GetHtmlRenderingFlags();
    wxFFile file(path, "rb");
    wxString text;
    if (file.IsOpened() && file.ReadAll(&text, wxConvUTF8))
        m_printedPage = text.utf8_string();
    Record(print ? "print" : "preview");
    return m_printOutcome;
}

bool FrameTestView::ProcessEvent(wxEvent& event)
{
    m_log->push_back("view");
    if (m_accepts)
    {
        if (auto* update = wxDynamicCast(&event, wxUpdateUIEvent))
            update->Enable(true);
        return true;
    }
    return false;
}

bool FrameTestModule::ProcessEvent(wxEvent& event)
{
    m_log->push_back("module");
    // Runs before m_accepts is read, so the hook can still change the answer.
    if (m_whileAsked)
        m_whileAsked(event);
    return m_accepts;
}
